// Helpers over the GUI framework: numbers in an element's property bag, elements created from
// layout references, the popup-window base of the plug-in's own popup windows and empty
// framework objects.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMCore.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKObject.h"

struct ICFFolioChooseWin;
struct IJMPptViewCtrl;

// Sets `pszKey` of the element's bag to the number, creating the bag when the element has
// none; nothing for a null element.
void SetElementDWordProp(IZKElement* pElement, LPCSTR pszKey, DWORD dwValue);
// Reads `pszKey` of the element's bag into *pdwValue (the caller presets it); nothing for a
// null element or output, an element without a bag, or a missing key.
void GetElementDWordProp(IZKElement* pElement, LPCSTR pszKey, DWORD* pdwValue);

// The properties a host item's title is drawn from (an element extension's GetProperties):
// "text" and "bShowCloseButton"; null when no bag could be made.
CJMComPtr<IJMData> NewItemTitleProperties(LPCWSTR pszText, BOOL bShowCloseButton);

// The framework's creation from a layout reference (callers put the plug-in's layout alias in
// front): with *ppElement null a new element, with an element the layout built into it. A
// null core is the host's plug-in core. The framework's HRESULT.
HRESULT CreateZKElementByXtml(LPCWSTR pszLayout, IZKElement** ppElement, IZKElement* pParent, IJMCore* pCore,
                              INT nFlag);

// Builds the layout into the existing element (its root's attributes and children), under
// pParent; a null core is the host's plug-in core. The framework's HRESULT.
HRESULT FillElementByXtml(LPCWSTR pszLayout, IZKElement* pExisting, IZKElement* pParent, IJMCore* pCore);

// The named descendant of the element as a member-list control, with one reference; FALSE and
// null when there is none.
BOOL FindChildMemberList(IZKElement* pParent, LPCWSTR pszName, IZKMemberListCtrl** ppList);

// Host objects the window controls hand to the framework, each made through the host core
// with its id as class and interface id (IUnknown, as the callers pass it on): the tab
// controls' and menus' external source {1C32A23B-...}, the font description {208308FE-...}.
// FALSE, and a null output, when the host has none.
FOLIO_DEFINE_GUID(CLSID_ExtSourceObject, "{1C32A23B-6DC4-41C5-958D-BA1F75E7ABE9}");
FOLIO_DEFINE_GUID(CLSID_FontObject, "{208308FE-CD22-4420-BF71-80396E326181}");
BOOL CreateExtSourceObject(IUnknown** ppSource);
BOOL CreateFontObject(IUnknown** ppFont);
// The host's tab-control interface {B8823205-...} of the element, or null.
FOLIO_DEFINE_GUID(IID_ExtTabCtrl, "{B8823205-8277-432E-A8EC-32AFBF58B5C4}");
CJMComPtr<IUnknown> QueryExtTabCtrl(IZKElement* pElement);
// The named descendant of pParent as the framework's child-frame interface {FCAA4CE1-...},
// with one reference; FALSE for a null parent, name or output, or when there is none.
FOLIO_DEFINE_GUID(IID_ChildFrameElement, "{FCAA4CE1-0CCE-4D72-BC81-E95F3CCB86D9}");
BOOL FindChildFrameElement(IZKElement* pParent, LPCWSTR pszName, IUnknown** ppOut);

// The presentation view (JMPptViewCtrl.h), made through the host core with its interface id as
// class and interface id; FALSE, and a null output, when there is no such class.
BOOL CreatePptViewCtrl(IJMPptViewCtrl** ppView);

// A new empty framework standard window (a top window: zk/ZKElement.h); TRUE on success.
BOOL CreateStandardWinObject(TopWindow** ppWin);

// A new framework background-draw object (zk/ZKElementLook.h); TRUE on success.
BOOL CreateBkgDraw(IZKBkgDraw** ppDraw);

// A new element from the layout, as interface I with one reference: S_OK when *ppOut is set,
// E_FAIL otherwise (a failed creation, or a root that does not answer I).
template <class I>
HRESULT CreateZKElementByXtml(LPCWSTR pszLayout, I** ppOut, IZKElement* pParent, IJMCore* pCore) {
    if (ppOut == nullptr) return E_FAIL;
    CJMComPtr<IZKElement> spElement;
    if (SUCCEEDED(CreateZKElementByXtml(pszLayout, &spElement, pParent, pCore, 0)) && spElement)
        spElement->QueryInterface(com::IidOf<I>(), reinterpret_cast<void**>(ppOut));
    return *ppOut != nullptr ? S_OK : E_FAIL;
}

// The base of the plug-in's own popup windows (T the derived window class): it wraps one
// framework popup window.
template <class T>
class TZKCustomPopupWin {
public:
    // Builds the layout into the wrapped window when there is one (that HRESULT); otherwise
    // creates the window from it: S_OK or E_FAIL.
    HRESULT CreateByXtml(LPCWSTR pszLayout, IZKElement* pParent, IJMCore* pCore) {
        if (m_spPopupWin) {
            IZKElement* pElement = m_spPopupWin.p();
            return CreateZKElementByXtml(pszLayout, &pElement, pParent, pCore, 0);
        }
        return CreateZKElementByXtml<IZKPopupWin>(pszLayout, &m_spPopupWin, pParent, pCore);
    }
    IZKPopupWin* GetPopupWin() const { return m_spPopupWin.p(); }

protected:
    TZKCustomPopupWin() = default;
    ~TZKCustomPopupWin() = default;

    CJMComPtr<IZKPopupWin> m_spPopupWin;
};

// The base of the plug-in's own standard windows (T the derived window class): its constructor
// makes the framework standard window it wraps (CreateStandardWinObject).
template <class T>
class TZKCustomStandardWin {
public:
    // Builds the layout into the wrapped window, or, when there is none, creates the window
    // from it: the framework's HRESULT, E_FAIL when no window resulted.
    HRESULT CreateByXtml(LPCWSTR pszLayout, IZKElement* pParent, IJMCore* pCore) {
        if (m_spStandardWin) return FillElementByXtml(pszLayout, m_spStandardWin, pParent, pCore);
        return CreateZKElementByXtml<TopWindow>(pszLayout, &m_spStandardWin, pParent, pCore);
    }
    TopWindow* GetStandardWin() const { return m_spStandardWin.p(); }

protected:
    TZKCustomStandardWin() { CreateStandardWinObject(&m_spStandardWin); }
    ~TZKCustomStandardWin() = default;

    CJMComPtr<TopWindow> m_spStandardWin;
};

namespace Util::ZK {

// An empty framework object whose class id is the interface's id (IZKControl, IZKPopupWin, ImageElement);
// TRUE when the framework's HRESULT is not negative.
template <class I>
BOOL CreateObject(I** ppOut) {
    return SUCCEEDED(CreateObject(com::IidOf<I>(), com::IidOf<I>(), reinterpret_cast<void**>(ppOut))) ? TRUE : FALSE;
}

// TRUE for an element the framework has not destroyed yet (FALSE for null).
BOOL IsValidZKElement(IZKElement* pElement);

}  // namespace Util::ZK

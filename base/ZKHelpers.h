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

// A new framework background-draw object (zk/ZKElementLook.h); TRUE on success.
BOOL CreateBkgDraw(IZKBkgDraw** ppDraw);

// A new host extension source object (through the plug-in core); TRUE on success.
BOOL CreateExtSourceObject(IUnknown** ppSource);
// The element's extension source interface (IZKExtTabCtrl), or null.
CJMComPtr<IUnknown> QueryExtTabCtrl(IZKElement* pElement);
// The named descendant of pParent as a frame, AddRef'd: TRUE when found; FALSE for a null
// parent, name or out, or when there is none.
BOOL FindChildFrameElement(IZKElement* pParent, LPCWSTR pszName, IUnknown** ppFrame);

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

namespace Util::ZK {

// An empty framework object whose class id is the interface's id (IZKControl, IZKPopupWin, ImageElement);
// TRUE when the framework's HRESULT is not negative.
template <class I>
BOOL CreateObject(I** ppOut) {
    return SUCCEEDED(CreateObject(com::IidOf<I>(), com::IidOf<I>(), reinterpret_cast<void**>(ppOut))) ? TRUE : FALSE;
}

}  // namespace Util::ZK

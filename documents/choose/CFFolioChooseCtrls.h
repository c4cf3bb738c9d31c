// The share choice window and its buttons. The window takes no activation and is worked with
// the keyboard alone: Tab and the arrows move the focus between its elements, Enter clicks the
// focused one, Escape ends the window. A button adds flag 4 to its state while it is checked.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"
#include "com/ComObject.h"
#include "zk/ZKElementForward.h"
#include "zk/ZKFocus.h"
#include "zk/ZKXtml.h"

FOLIO_DEFINE_GUID(CLSID_CFFolioChooseWin, "{CDA15482-615B-4B67-98F7-67DB659CA529}");
FOLIO_DEFINE_GUID(CLSID_CFFolioChooseButton, "{A51D2ED8-E7F2-426B-B7D1-5018966B6938}");

class CCFFolioChooseWin : public com::CComObjectRootEx,
                          public zk::TZKPopupWinForward<CCFFolioChooseWin, ICFFolioChooseWin>,
                          public IZKElementKind,
                          public IZKKeyDownHandler,
                          public IZKCreatable {
public:
    static constexpr LPCWSTR kClassName = L"CFFolioChooseWin";
    static constexpr const CLSID& kClassId = CLSID_CFFolioChooseWin;
    static constexpr INT kElementType = 11;

    CCFFolioChooseWin();
    ~CCFFolioChooseWin();

    IZKElement* ForwardTarget() const { return m_spWin.p(); }
    IUnknown* GetUnknown() { return static_cast<ICFFolioChooseWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    // IZKCreatable: the window goes under pParent.
    HRESULT STDMETHODCALLTYPE CreateUnder(IZKElement* pParent) override;
    HRESULT STDMETHODCALLTYPE GetElementType(INT* pnType) override;
    HRESULT STDMETHODCALLTYPE GetStateFlags(DWORD* pdwFlags) override;
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwVirtKey, BOOL* pbHandled, BOOL* pbOut) override;

    IZKElement* FocusedElement() const { return m_spFocused.p(); }

private:
    void MoveFocus(bool bForward);

    CJMComPtr<IZKElement> m_spWin;
    CJMComPtr<IZKElement> m_spFocused;
};

class CCFFolioChooseButton : public TZKCustomControl<CCFFolioChooseButton, ICFFolioChooseButton>,
                             public IZKElementKind {
public:
    static constexpr LPCWSTR kClassName = L"CFFolioChooseButton";
    static constexpr const CLSID& kClassId = CLSID_CFFolioChooseButton;
    static constexpr INT kElementType = 12;
    static constexpr DWORD kCheckedFlag = 4;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFFolioChooseButton, com::Via<IZKButton, ICFFolioChooseButton>,
                            com::Via<IZKControl, ICFFolioChooseButton>, IZKElementKind>(riid, ppv);
    }
    // Puts the button under pParent.
    HRESULT Create(IZKElement* pParent, IJMData* pData);

    HRESULT STDMETHODCALLTYPE GetElementType(INT* pnType) override;
    HRESULT STDMETHODCALLTYPE GetStateFlags(DWORD* pdwFlags) override;
};

// Whether the element can take the keyboard focus: visible, both display switches of its style
// on, not fully transparent, and at least 1 x 1 (by its size, else by its rectangle).
bool CanTakeFocus(IZKElement* pElement);

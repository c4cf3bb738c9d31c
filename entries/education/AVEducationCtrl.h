// CAVEducationCtrl: the feature-introduction bubble, a popup window with an icon, a title, a
// text, a button ("Oper") and a close box, built from "Conference\\CFTips.xml|EducationWin".
// The button raises framework event 0x10001 on the window; the close box, Escape and message
// 1003 from the window itself close it. As a framework window it is the element it built:
// element, event and message interfaces are that element's. UI thread only.
#pragma once

#include "base/ZKEventListenerHelper.h"
#include "base/ZKHelpers.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComObject.h"
#include "zk/ZKElementForward.h"

struct IAVEducationCtrl : IZKPopupWin {
    // 0 a plain bubble, any other a bubble with a pointer (taller top margin).
    virtual HRESULT STDMETHODCALLTYPE SetBubbleStyle(LONG nStyle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIcon(BSTR bsImagePath) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitle(BSTR bsTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAbstract(BSTR bsAbstract) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOperText(BSTR bsText) = 0;
};
FOLIO_DECLARE_IID(IAVEducationCtrl, "{8EE7EAC7-FE10-4E74-B0DE-D3CCE91832AB}");

FOLIO_DEFINE_GUID(CLSID_AVEducationCtrl, "{E26DA9FC-EE77-4DB7-8648-02840DA3BACB}");

// The event the bubble's button raises on the window.
constexpr DWORD kEducationOperEvent = 0x10001;

class CAVEducationCtrl : public com::CComObjectRootEx,
                         public zk::TZKPopupWinForward<CAVEducationCtrl, IAVEducationCtrl>,
                         public TZKCustomPopupWin<CAVEducationCtrl> {
public:
    CAVEducationCtrl() = default;
    ~CAVEducationCtrl();
    CAVEducationCtrl(const CAVEducationCtrl&) = delete;
    CAVEducationCtrl& operator=(const CAVEducationCtrl&) = delete;

    IUnknown* GetUnknown() { return static_cast<IAVEducationCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);
    IZKElement* ForwardTarget() const { return GetPopupWin(); }

    // Builds the window from its layout (no parent: a top-level window), finds its parts and
    // binds the two buttons; E_FAIL when the layout cannot be built.
    HRESULT STDMETHODCALLTYPE CreatePopup(IZKElement* pParent) override;

    // IAVEducationCtrl
    HRESULT STDMETHODCALLTYPE SetBubbleStyle(LONG nStyle) override;
    HRESULT STDMETHODCALLTYPE SetIcon(BSTR bsImagePath) override;
    HRESULT STDMETHODCALLTYPE SetTitle(BSTR bsTitle) override;
    HRESULT STDMETHODCALLTYPE SetAbstract(BSTR bsAbstract) override;
    HRESULT STDMETHODCALLTYPE SetOperText(BSTR bsText) override;

    HRESULT OnCloseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnOperClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnKeyMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnCloseMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                           BOOL* pbHandled);

private:
    // Releases the parts and removes every binding.
    void Uninit();

    CZKEventListenerHelper<CAVEducationCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CAVEducationCtrl> m_messageHelper{this};
    CJMComPtr<IZKElement> m_spInnerFrame;
    CJMComPtr<IZKElement> m_spTitle;
    CJMComPtr<IZKElement> m_spAbstract;
    CJMComPtr<IZKElement> m_spClose;
    CJMComPtr<IZKElement> m_spOper;
    CJMComPtr<IZKElement> m_spIcon;
    LONG m_nBubbleStyle = 0;
};

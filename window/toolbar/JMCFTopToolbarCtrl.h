// CJMCFTopToolbarCtrl: the strip at the top of the main control, built from
// "CFToolbar.xml|ConfTopToolbarFrame". Its "ShareBtn" opens the share chooser and its
// "AddMemberBtn" invites members (both as toolbar commands); "ConfTopToolBar" also shows the
// buttons other components contribute at the relation's extension id. It follows the toolbar
// states (the share button's enabled state and tip) and the skin (the buttons' checked look).
// UI thread only.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/NewSkinExt.h"
#include "base/adapters/ToolbarExts.h"
#include "zk/ToolbarObjects.h"

class CJMCFTopToolbarCtrl : public TZKCustomControl<CJMCFTopToolbarCtrl, IJMCFTopToolbarCtrl> {
public:
    static constexpr const CLSID& kClassId = CLSID_JMCFTopToolbarCtrl;
    static constexpr LPCWSTR kClassName = L"ToolbarCtrl";
    // The skin in which both own buttons show their checked look.
    static constexpr LONG kCheckedSkin = 2011;
    static constexpr DWORD kAllSupport = 7;
    // Where the presentation-share support flags come from (ConfUtil's by default).
    using SupportSource = HRESULT (*)(DWORD* pdwType);

    CJMCFTopToolbarCtrl();
    ~CJMCFTopToolbarCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFTopToolbarCtrl>(riid, ppv); }

    // IJMCFTopToolbarCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetTopToolbarState(LONG) override { return E_NOTIMPL; }
    // IZKElement: the listeners go and the account is forgotten, then the element.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    HRESULT OnUpdateToolbarState(LONG nState, LONG nReserved);
    HRESULT OnSkinActive(LONG nSkinId, LONG nArgA, LONG nArgB);
    HRESULT OnShareBtnClick(IJMData* pParam);
    HRESULT OnAddMemberBtnClick(IJMData* pParam);

    void SetSupportSource(SupportSource pfn) { m_pfnSupport = pfn; }

private:
    void ApplySkin(LONG nSkinId);
    void SetShareTip(LPCWSTR pszStringId);
    HRESULT SetupExtButtons();
    void UpdateShareFromShareState();

    DWORD m_dwUin = 0;
    LONG m_nChatType = 0;
    LONG m_nSessionType = 0;
    DWORD m_pptSupportType = 0;
    SupportSource m_pfnSupport = nullptr;
    CJMComPtr<IZKElement> m_pTopToolBar;
    CJMComPtr<IZKElement> m_pShareBtn;
    CJMComPtr<IZKElement> m_pAddMemberBtn;
    CJMComPtr<IZKExtButtonContainer> m_pExtButtons;
    CZKEventListenerHelper<CJMCFTopToolbarCtrl> m_listenerHelper{this};
    CCFUpdateToolbarStateExtPtr<CJMCFTopToolbarCtrl> m_spStateExt{this};
    CNewSkinExtPtr<CJMCFTopToolbarCtrl> m_spSkinExt{this};
};

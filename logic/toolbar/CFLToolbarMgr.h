// CCFLToolbarMgr: the session's logic between the conference toolbars and the share and camera
// logics. It turns the toolbars' commands and the drop menu's choices into the start-or-stop
// event 43, remembers which share the local user runs, stops one share before another starts
// and starts the waiting share once the first one's right is released, and tells every toolbar
// what to show (the CFToolbarDef::TState_* states at ICFUpdateToolbarStateExt).
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "ConfDropMenu.h"
#include "ConfLogic.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ToolbarExts.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"

class CCFLToolbarMgr : public com::CComObjectRootEx,
                       public TConfBaseLogic<IConfToolbarMgrLogic>,
                       public com::IProvideClassInfoImpl<>,
                       public VOnClickConfDropMenu {
public:
    FOLIO_COM_MAP(CCFLToolbarMgr, IConfToolbarMgrLogic, com::Via<IConfBaseLogic, IConfToolbarMgrLogic>,
                  com::Via<IDispatch, IConfToolbarMgrLogic>, IProvideClassInfo)

    CCFLToolbarMgr();
    ~CCFLToolbarMgr();

    // --- IConfBaseLogic ---
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    // --- IConfToolbarMgrLogic ---
    HRESULT STDMETHODCALLTYPE GetShareState(ULONGLONG* pullState) override;
    HRESULT STDMETHODCALLTYPE GetConfStatus(tagLastConfStatus* pStatus) override;
    HRESULT STDMETHODCALLTYPE ShareScreen() override;
    HRESULT STDMETHODCALLTYPE StartWhiteboard() override;
    HRESULT STDMETHODCALLTYPE ShareDoc() override;
    // --- the drop menu's owner callback ---
    HRESULT OnConfActionSelect(DWORD dwUin, INT nAction, IJMData* pData) override;

    IConfDropMenu* DropMenu() const { return m_dropMenu.get(); }

private:
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvt_OnMainPanelDestroy();
    HRESULT HandleEvt_OnGetSubVideoRightRet(IJMData* pData);
    HRESULT HandleEvent_ReleaseSubVideoRightRet(IJMData* pData);
    HRESULT HandleEvent_ShareUinChanged(IJMData* pData);
    HRESULT HandleEvt_StartOrStopFunction(IJMData* pData);
    HRESULT HandleEvt_OnUserJoinQuit(IJMData* pData);
    HRESULT HandleToolbarEvent(LONG nEvent, IJMData* pData);

    // One document share request; an empty path lets the user choose.
    void StartFolio(LPCWSTR pszPath);
    void BindViewElements();
    HRESULT OnVideoLayoutEvt(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitShareBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    // Hides the view assist frame unless the first view wants it; its hidden state (TRUE when
    // there is no panel or frame).
    BOOL UpdateViewFrameAssist();
    void RaiseToolbarState(LONG nState);
    HRESULT RaiseStartOrStop(std::initializer_list<std::pair<const char*, BOOL>> flags, IJMData* pBag = nullptr);
    CJMComPtr<IJMCFMainWinCtrl> PanelCtrl() const;

    ULONGLONG m_ullSubVideoType = kShareTypeNone;
    CZKEventListenerHelper<CCFLToolbarMgr> m_listenerHelper{this};
    CCFToolbarEventExtPtr<CCFLToolbarMgr> m_spToolbarEventExt{this};
    BOOL m_bToolbarEventRegistered = FALSE;
    std::unique_ptr<IConfDropMenu> m_dropMenu;
};

FOLIO_DEFINE_GUID(CLSID_CFLToolbarMgr, "{725B10A0-C21A-4F74-B340-AD7F0C81BD05}");

// CConfDiscEntry: the conference entry of discussion chats. It starts a discussion's
// conference from the chat toolbar's conference menu, the discussion's top-toolbar audio and
// video buttons and the chat's file entry; keeps the chat-toolbar items current; passes member
// changes into a running conference; closes it when the user leaves the discussion and asks
// before the user quits a discussion whose conference runs; reports the multi-person steps;
// and one second after a discussion conference closed points at the chat's settings button.
// For interview discussions it customises message heads and member choice and, through
// CExitConfDisc, leaves the discussion after the interview. The host creates one and hands
// it out as a service. UI thread only.
#pragma once

#include "IAVGSessionExtEvt.h"
#include "IConfDiscEntry.h"
#include "ConfDropMenu.h"
#include "IConfRoomInfo.h"
#include "IJMDiscussEventExt.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "base/adapters/JMConfExt.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/JMDiscussExts.h"
#include "base/adapters/JMPostLoginFlowExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/discussion/ExitConfDisc.h"
#include "entries/education/AVEducationCtrlMgr.h"
#include "entries/toolbar/AIOToolbarConfDropMenu.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfDiscEntry, "{71ABFB02-E080-420A-BE16-ACEB23FB1550}");

class CConfDiscEntry : public com::CComObjectRootEx,
                       public com::IDispatchImpl<IConfDiscEntry>,
                       public com::IDispatchImpl<IJMExtensionProvider>,
                       public com::IProvideClassInfoImpl<>,
                       public VOnClickConfDropMenu {
public:
    // The first timer's settings-bubble timer and its delay.
    static constexpr DWORD kSettingTipTimerId = 4;
    static constexpr DWORD kSettingTipAfterMs = 1000;
    // The interview notice timers of the second timer (ids: discussion numbers).
    static constexpr DWORD kHrInfoAfterMs = 500;
    // The pop-tip count stops growing here.
    static constexpr DWORD kMaxPopTips = 2;

    // Binds the adapters and registers the room, chat-frame, sidebar, member-change and
    // session-event listeners.
    CConfDiscEntry();
    ~CConfDiscEntry();
    CConfDiscEntry(const CConfDiscEntry&) = delete;
    CConfDiscEntry& operator=(const CConfDiscEntry&) = delete;

    FOLIO_COM_MAP(CConfDiscEntry, IConfDiscEntry, com::Via<IDispatch, IConfDiscEntry>, IJMExtensionProvider,
                  IJMComponent, IProvideClassInfo)

    // IConfDiscEntry: as OnConfActionSelect.
    HRESULT STDMETHODCALLTYPE StartDiscConf(DWORD dwDiscussUin, DWORD eStartType, IJMData* pData) override;

    // IJMComponent / IJMExtensionProvider
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // VOnClickConfDropMenu: the start of session {discussion, 1} after its checks; E_FAIL for
    // account 0, offline, an expired discussion or without the conference service.
    HRESULT OnConfActionSelect(DWORD dwDiscUin, INT eStartType, IJMData* pData) override;

    // What the entry owns, for its tests.
    CAVEducationCtrlMgr& EducationMgr() { return m_educationMgr; }
    CExitConfDisc& ExitConfDisc() { return m_exitConfDisc; }
    CAIOToolbarConfDropMenu& DropMenu() { return m_dropMenu; }
    DWORD TipDiscussion() const { return m_dwTipDiscUin; }

    // --- the callbacks of the adapters ---
    HRESULT OnTopToolbarGetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppOut);
    HRESULT OnTopToolbarEvent(REFGUID guidItem, LONG nEvent, IJMData* pEventData, IJMData* pQuery);
    HRESULT OnMemberMenuGetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppOut);
    HRESULT OnMemberMenuEvent(REFGUID guidItem, LONG nEvent, IJMData* pEventData, IJMData* pQuery);
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT QueryOtherDisUIShowAddMemBtnEdu(DWORD dwDiscussUin, BOOL* pbHandled);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnHrTimer(DWORD dwDiscussUin);
    HRESULT OnFinalLoginOK(BOOL bFirstLogin);
    HRESULT OnAddMems(DWORD dwDiscId, DWORD dwCmdUin, IJMArray* pArrayUin);
    HRESULT OnAddOneMem(DWORD dwDiscId, DWORD dwCmdUin, DWORD dwUin);
    HRESULT OnOneMemExit(DWORD dwDiscId, DWORD dwUin);
    HRESULT OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType, DWORD dwReserved);
    HRESULT OnPreexitDiscuss(DWORD dwGroupId, DWORD dwDiscussUin, IJMData* pData);
    HRESULT OnGetDiscussHandle(DWORD dwDiscussUin, IUnknown** ppHandle, BOOL* pbHandled);
    HRESULT IsSupportConfFile(BSTR bsFilePath, BOOL* pbSupport);
    HRESULT StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath);
    HRESULT OnSessionEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT GetSelectContactCtrlInfo(DWORD dwDiscussUin, IJMData** ppInfo, BOOL* pbHandled);
    HRESULT UpLoadDiscMember(DWORD dwDiscussUin, IJMArray* pRequest, IJMDiscussSink* pSink, BOOL* pbHandled);
    HRESULT UpdateDiscMemberName(DWORD dwDiscussUin, IJMArray* pMembers, IJMDiscussNoResultSink* pSink,
                                 BOOL* pbHandled);

private:
    // The member changes: invite when the user acted, then event 83 for every other account.
    HRESULT OnMembersAdded(DWORD dwDiscId, DWORD dwCmdUin, IJMArray* pArrayUin);
    // Raises the logic event in session {discussion, 1} with "ul64UserUin".
    static void CallWithMember(DWORD dwDiscId, LONG nEvent, DWORD dwUin);
    // The member of the member menu and the room control that mutes them; FALSE when the item
    // does not apply.
    static BOOL MemberMenuTarget(IJMData* pQuery, DWORD& dwMember, CJMComPtr<struct IAVGRoomCtrl>& spRoomCtrl);
    void CustomiseMsgHead(DWORD dwDiscUin, IJMData* pData);
    void CountPopTip();
    // An interview discussion's member-list node manager registers while its chat window is open.
    void SwitchInterviewNodeExt(DWORD dwUin, bool bStart);
    void PopupSettingTip();

    CZKElementExtPtr<CConfDiscEntry> m_spTopToolbarExt{this};
    CZKElementExtPtr<CConfDiscEntry> m_spMemberMenuExt{this};
    CZKEventListenerHelper<CConfDiscEntry> m_listenerHelper{this};
    CConfRoomInfoExtPtr<CConfDiscEntry> m_spRoomInfoExt{this};
    CYKChatFrameExtPtr<CConfDiscEntry> m_spChatFrameExt{this};
    CJMDiscussSidebarExtPtr<CConfDiscEntry> m_spSidebarExt{this};
    CJMTimerCallbackPtr<CConfDiscEntry> m_spTimer{this};
    CAVEducationCtrlMgr m_educationMgr;
    CJMTimerCallbackPtr<CConfDiscEntry> m_spHrTimer{this};
    CJMPostLoginFlowExtPtr<CConfDiscEntry> m_spPostLoginExt{this};
    CJMDiscussMemChangeExtPtr<CConfDiscEntry> m_spMemChangeExt{this};
    CJMDiscussEventExtPtr<CConfDiscEntry> m_spDiscussEventExt{this};
    CJMConfExtPtr<CConfDiscEntry> m_spConfExt{this};
    CAVGSessionExtEvtPtr<CConfDiscEntry> m_spSessionExt{this};
    DWORD m_pptSupportType = 7;
    DWORD m_dwTipDiscUin = 0;
    CJMDiscussHandlePtr<CConfDiscEntry> m_spDiscussHandle{this};
    CExitConfDisc m_exitConfDisc;
    CAIOToolbarConfDropMenu m_dropMenu{this};
};

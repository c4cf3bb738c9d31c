// CConfGroupEntry: the conference entry of group chats. A start from the group chat, its
// application box, its dynamic tab or its file entry passes through here on its way to the
// conference service: refused with a box while the group's own video or the sibling
// application runs, a document or a monitor asked for first, then the online check and the
// start of session {group, 3}. The host creates one and hands it out as a service. UI thread
// only.
#pragma once

#include <map>

#include "IAVGSessionExtEvt.h"
#include "IConfGroupDymicTabLogic.h"
#include "IConfGroupEntry.h"
#include "base/JMAsyncCallback.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/group/GroupEntryAdapters.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfGroupEntry, "{37F3AFC9-1CB8-4380-8BA7-D33486D2C6D2}");

// The group's applications in its application box, as the host numbers them.
constexpr DWORD kAppAudioId = 1104753436;       // audio
constexpr DWORD kAppVideoAllId = 101850586;     // video
constexpr DWORD kAppClassroomId = 101847385;    // classroom (open course)
constexpr DWORD kAppShareVideoId = 1104678497;  // start video
constexpr DWORD kAppShareDocId = 1104678499;    // start a document share
constexpr DWORD kAppShareScreenId = 1104678503; // start a screen share

class CConfGroupEntry : public com::CComObjectRootEx,
                        public com::IDispatchImpl<IConfGroupEntry>,
                        public com::IDispatchImpl<IJMExtensionProvider>,
                        public com::IProvideClassInfoImpl<> {
public:
    // Binds the adapters and registers the session, room and group listeners.
    CConfGroupEntry();
    ~CConfGroupEntry();
    CConfGroupEntry(const CConfGroupEntry&) = delete;
    CConfGroupEntry& operator=(const CConfGroupEntry&) = delete;

    FOLIO_COM_MAP(CConfGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>, IJMExtensionProvider,
                  IJMComponent, IProvideClassInfo)

    // IConfGroupEntry
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) override;
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nReason, INT nStatus) override;
    BOOL STDMETHODCALLTYPE CanStart(DWORD dwGroupUin, INT* pnReason) override;

    // IJMComponent: the start reads the presentation kinds the document picker offers.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: the adapter of each point the entry answers; E_NOINTERFACE else.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // The online check, then StartSession of {group, 3}; E_FAIL for group 0, offline or
    // without the conference service.
    HRESULT StartGroupConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions);
    // The whole group is muted and the user is neither its administrator nor its creator.
    BOOL IsAllBanningForSelf(DWORD dwGroupUin);
    // That, or the user is muted.
    BOOL IsSelfBanned(DWORD dwGroupUin);

    // The group whose screen share waits for the chooser's answer; 0 when none.
    DWORD ChooseUin() const { return m_dwChooseUin; }
    // The open-course switch of the server configuration.
    BOOL OpenCourseSwitch() const { return m_bOpenCourseSwitch; }
    // The groups whose session close waits for the next loop turn, for the tests.
    std::size_t PendingCloseCount() const { return m_mapPendingClose.size(); }

    // Framework event 102 of a menu item: the item's name and its "dwGroupUin" pick the start.
    // The menu item's name and group; FALSE (with the refusal's tip) when the group may not start.
    BOOL ReadStartableMenuItem(IZKElement* pItem, LPCWSTR pszMutedTip, LPCWSTR pszMutedAdminTip, std::wstring& strName,
                               DWORD& dwGroupUin);
    HRESULT OnAudioMenuClick(DWORD dwEventId, IZKElement* pItem, IJMData* pParam);
    HRESULT OnCourseMenuClick(DWORD dwEventId, IZKElement* pItem, IJMData* pParam);

private:
    // --- session, room, group and sidebar listeners ---
    HRESULT OnSessionEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT OnSessionExtEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT OnAsyncCall(DWORD dwCallId);
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    HRESULT OnGroupEvent(INT nEvent, DWORD dwGroupUin, IJMData* pData);
    HRESULT OnGroupSidebarTabChange(INT nEvent, IUnknown* pSource, IJMData* pData);
    HRESULT OnQueryInfoFrameHidden(INT nEvent, DWORD dwGroupUin, BOOL* pbHide, BOOL* pbSecond);
    HRESULT OnConfigEvt(DWORD dwValue, IJMData* pData, DWORD dwValue2);
    void ApplyGroupConfSwitch(IJMData* pData);
    void AddConfigSink();
    void RemoveConfigSink();

    // --- the application box and its menus ---
    HRESULT OnRunPluginApp(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4, DWORD dwValue5,
                           DWORD dwGroupUin);
    HRESULT OnRunApp(DWORD dwGroupUin, DWORD dwAppId, IJMData* pRequest, BOOL* pbHandled);
    HRESULT OnRunAppEvent(DWORD dwGroupUin, DWORD dwAppId, DWORD dwEventId, IZKElement* pSource, DWORD dwValue);
    void RunAudioOrVideoApp(DWORD dwGroupUin, DWORD dwAppId, IJMData* pRequest, BOOL* pbHandled);
    void RunClassroomApp(DWORD dwGroupUin, IJMData* pRequest, BOOL* pbHandled);
    void ShowAudioMenu(DWORD dwGroupUin, IZKElement* pSource);
    void ShowCourseMenu(DWORD dwGroupUin, IZKElement* pSource);
    // The group-video main user as the host's listeners report it; the report 0x800ABC6.
    BOOL ReportMainUser(DWORD dwGroupUin, DWORD dwGroupCode);
    // The whole group is muted for the user and no main user is reported: the box says so.
    BOOL IsMutedForOpenCourse(DWORD dwGroupUin);
    // The open course through the launcher, or the box that a group session is in the way.
    void StartOpenCourse(DWORD dwGroupUin, DWORD dwGroupCode, BOOL bSetStateTwo);
    // The course-record page of the group: its window brought forward, or opened.
    void OpenCourseRecord(DWORD dwGroupUin, DWORD dwGroupCode);
    HRESULT OnCourseRecordWndEvent(DWORD dwEventId, IZKElement* pWnd, IJMData* pParam);

    // --- the audio guide tip ---
    HRESULT OnTimer(DWORD dwTimerId);
    void ShowAudioGuideTip();
    void UpdateAudioGuideTipPos();
    void CloseAudioGuideTip();
    BOOL NeedShowAudioGuideTip();
    void MarkAudioGuideTipShown();
    CJMComPtr<IZKFrame> GetClientAreaFrame();

    // --- the group toolbar's dynamic tab ---
    HRESULT OnDymicBtnLocalModeEvt(INT nEvent, DWORD_PTR dwValue1, DWORD_PTR dwValue2);
    BOOL CreateGroupDymicTabLogic();

    HRESULT StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath);
    HRESULT OnChooseEvent(INT nFlag, IJMData* pData);

    // The own member's flags and mute time stamp in the group; FALSE when the group manager,
    // the group or the mute service is missing (*pnReason 1, 2 or 3).
    BOOL ReadOwnMemberState(DWORD dwGroupUin, BOOL& bSelfAdmin, BOOL& bSelfCreator, DWORD& dwMeTimeStamp,
                            BOOL* pbAllBanning, INT* pnReason);

    DWORD m_pptSupportType = 0;
    DWORD m_dwChooseUin = 0;
    BOOL m_bOpenCourseSwitch = FALSE;
    // Session closes of groups whose chat was closed, by group uin, each with its close bag.
    std::map<DWORD, CJMComPtr<IJMData>> m_mapPendingClose;
    CJMComPtr<IConfGroupDymicTabLogic> m_pDymicTabLogic;
    CJMComPtr<IZKFrame> m_pTipAnchor;
    CJMComPtr<IZKElement> m_pGuideTip;
    // Open course-record windows by group code.
    std::map<DWORD, CJMComPtr<IZKWin>> m_mapCourseRecordWnd;
    // The menu items' and course-record windows' events.
    CZKEventListenerHelper<CConfGroupEntry> m_eventHelper{this};

    CJMConfExtPtr<CConfGroupEntry> m_spConfExt{this};
    CGroupPluginAppExtPtr<CConfGroupEntry> m_spPluginAppExt{this};
    CGroupAppObjectExtPtr<CConfGroupEntry> m_spAppObjectExt{this};
    CChatFrameSidebarAVPanelExtPtr<CConfGroupEntry> m_spSidebarAVPanelExt{this};
    CAVGSessionExtEvtPtr<CConfGroupEntry> m_spSessionPreCheckExt{this};
    CAppGroupToolbarCtrlEvtExtPtr<CConfGroupEntry> m_spGroupToolbarExt{this};
    CAVGSessionExtEvtPtr<CConfGroupEntry> m_spSessionCloseExt{this};
    CConfRoomInfoExtPtr<CConfGroupEntry> m_spRoomInfoExt{this};
    CJMGroupEventExtPtr<CConfGroupEntry> m_spGroupEventExt{this};
    CChooseWindowSinkPtr<CConfGroupEntry> m_spChooseWindowSink{this};
    CJMTimerCallbackPtr<CConfGroupEntry> m_spTimer{this};
    CJMAsyncCallbackPtr<CConfGroupEntry> m_spAsync{this};
    CAppCSCMiscSinkPtr<CConfGroupEntry> m_spConfigSink{this};
};

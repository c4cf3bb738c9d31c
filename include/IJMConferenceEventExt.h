// The host's conference-event extension point: conference messages of discussions, system
// messages, conference events and conference status updates.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMConferenceEventExt : IUnknown {
    // A conference message of a discussion.
    virtual HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD dwDiscUin, DWORD dwFromUin, DWORD dwMsgType, IJMData* pMsg,
                                                    IJMData* pExtra) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData* pMsg) = 0;
    // A conference event (Conf::emEvt_...) of the session (uin, session type).
    virtual HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData* pData,
                                                BOOL* pbHandled) = 0;
    // The conference status of a chat changed; the bag holds "bsMainType", "bsSubType", "bsKey".
    virtual HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD dwUin, int nChatType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMConferenceEventExt, "{A67290C1-66FD-4153-B646-E19CD85A240D}");

namespace Conf {

// The session type of a discussion conference in conference events.
constexpr DWORD ECONFST_DISCUSS_AV = 1;

// Conference events (the third argument of OnConfEvt).
enum EConfEvent : DWORD {
    emEvt_BeginConf = 1,          // start this conference
    emEvt_CloseConfClick = 2,     // the user closed the conference window
    emEvt_ConfHasBegin = 3,       // raised by the main logic when the conference began
    emEvt_ConfHasEnd = 4,         // ... and when it ended
    emEvt_OpenConfAIO = 5,        // show the running conference in its chat window
    emEvt_GetMainPanelMode = 6,   // the bag gets "bMainPanelMode"
    emEvt_IsConfRunning = 7,      // the bag gets "bRunning"
    emEvt_GetSessionIcons = 8,    // the bag gets the session's recent-list and tab icons
};

}  // namespace Conf

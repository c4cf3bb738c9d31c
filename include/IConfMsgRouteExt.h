// The invitation event extension point: the chat-window entries hear of routed, ended and
// disposed invitations and are asked whether they know of one. Listeners register with no
// match data; the results of the calls are not read.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace Calyx::ConfMsgRoute {

enum EInviteEvt : int {
    IET_StartInvite = 1,      // an invitation was routed; the invitation bag
    IET_EndInvite = 2,        // the invitation ended; no bag
    IET_DisposeMsg = 3,       // its chain message was opened: "dwInviteUin", "dwStartType",
                              // "dwShareType", "dwInviteTime"
    IET_GetSidebarState = 4,  // an empty bag; a listener that knows of one sets "bHasInvite"
};

}  // namespace Calyx::ConfMsgRoute

struct IConfMsgRouteExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData) = 0;
};
FOLIO_DECLARE_IID(IConfMsgRouteExt, "{C12274CE-6C47-4EC5-8CCE-902CD2B5F2B7}");

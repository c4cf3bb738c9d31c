// The conference entry of group chats, reached with Util::Core::GetService.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Why a group conference may not start (CanStart).
enum EConfGroupStartRefusal : int {
    ConfGroupStart_Allowed = 0,
    ConfGroupStart_NoGroupService = 1,
    ConfGroupStart_UnknownGroup = 2,
    ConfGroupStart_NoMemberService = 3,
    ConfGroupStart_SelfMuted = 5,
    ConfGroupStart_SelfMutedAdmin = 6,
};

struct IConfGroupEntry : IDispatch {
    // Starts or joins the group's conference with that start type; `pArgs` (may be null) are
    // the start options ("bInvited" TRUE for an invitation being answered).
    virtual HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pArgs) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nCloseReason, INT nCloseStatus) = 0;
    // TRUE when the user may start or join a group conference; *pReason (written) says why not.
    virtual BOOL STDMETHODCALLTYPE CanStart(DWORD dwGroupUin, INT* pReason) = 0;
};
FOLIO_DECLARE_IID(IConfGroupEntry, "{9C012E27-3755-4099-A5C1-ED040FCF5E7E}");

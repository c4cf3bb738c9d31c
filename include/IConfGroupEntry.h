// The conference entry of group chats, reached as a host service: starts and closes a
// group's conference and tells whether the user may start one.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfGroupEntry : IDispatch {
    // Starts a conference of the start type in the group; pOptions may be null. S_OK also when
    // refused with a message box or when the monitor chooser was opened; S_FALSE when the
    // document choice was cancelled or the machine is too weak to share the screen.
    virtual HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) = 0;
    // Closes the group's session with the reason and status.
    virtual HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nReason, INT nStatus) = 0;
    // TRUE when the user may start a group conference; otherwise *pnReason (1 no group manager,
    // 2 no such group, 3 no mute service, 5 muted, 6 muted administrator).
    virtual BOOL STDMETHODCALLTYPE CanStart(DWORD dwGroupUin, INT* pnReason) = 0;
};
FOLIO_DECLARE_IID(IConfGroupEntry, "{9C012E27-3755-4099-A5C1-ED040FCF5E7E}");

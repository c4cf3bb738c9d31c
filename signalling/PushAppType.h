// What the push entries share: the user's auto-refuse switch of a conference's application
// type, and storing a pushed application information in its chat's room record.
#pragma once

#include "ConfSessionID.h"
#include "hearth/JMData.h"

// TRUE when the switch of the type is on: audio (1) switch 5, video (2) switch 6, share (3)
// switch 7. Other types have no switch.
BOOL IsAppTypeAutoRefused(DWORD dwAppType);

// The room record of `sessionID`, found or created by the conference service; null without
// the service or the record.
CJMComPtr<struct IConfRoomInfo> GetPushRoomInfo(const tagConfSessionID& sessionID);

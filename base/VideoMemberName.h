// The name a video view (a member video, a shared screen, a whiteboard) shows for a member:
// the first that is not empty of its group or discussion card name (chat type 1 or 3), the
// contact's remark, its nickname, and its number.
#pragma once

#include "hearth/JMString.h"

CJMStringW GetVideoMemberName(DWORD dwChatUin, INT nChatType, DWORD dwUin);

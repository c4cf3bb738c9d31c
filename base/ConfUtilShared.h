// Shared conference helpers of the entries and logics: a chat's running shares and pending
// invitation, the self-online check and the confirmation before a file of a chat's file entry
// is shared. Sessions are given as account number and session kind (1 discussion, 2 buddy,
// 3 group). They keep no state.
#pragma once

#include "com/ComTypes.h"

// TRUE while the user's own screen (1), document (3) or whiteboard (4) share runs in the
// session; *pbDocument (when given) TRUE for the document share.
BOOL IsShareRunningInSession(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument);
// TRUE at the first other member of the session's room who shares the screen or a document;
// *pbDocument (when given) tells for each member looked at whether it shares a document.
BOOL IsOtherMemberSharing(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument);
// Whether the invitation routing holds a pending invitation of the session's chat.
BOOL HasPendingInvite(DWORD dwUin, DWORD dwSessionType);
// TRUE when the own account is online; otherwise the blue tip
// "Conference_Tips_NotOnlineRequest" goes into that chat and the answer is FALSE.
BOOL IsSelfOnline(DWORD dwUin, int nChatType);
// Before a file of a chat's file entry is shared: FALSE (after a box) while another member
// shares, FALSE when the machine is too weak, TRUE while the own share runs, else the
// user's answer to the confirmation box.
BOOL CheckCanStartFileShare(DWORD dwUin, DWORD dwSessionType);

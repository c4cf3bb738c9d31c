// The joined users of a session: the user-list logic tells the listeners of this extension
// point the members who are in the conference, and answers their request for the list.
#pragma once

#include <vector>

#include "ConfSessionID.h"
#include "com/Unknown.h"

struct tagConfJoinedUserInfo {
    ULONGLONG u64Uin = 0;
    BOOL bSharing = FALSE;      // shares a screen (share state 3) or share kind 1
    BOOL bScreenShare = FALSE;  // share state 3
    BOOL bShareKind1 = FALSE;   // share state 1
    BOOL bVideoOn = FALSE;
    DWORD dwSpeak = 0;          // the last speaking state reported, 0 when none
    DWORD dwJoinTick = 0;       // tick count when the member was first listed
    BOOL bPhoneState = FALSE;   // the member's phone status is not 0
    friend bool operator==(const tagConfJoinedUserInfo&, const tagConfJoinedUserInfo&) = default;
};
using ConfJoinedUserList = std::vector<tagConfJoinedUserInfo>;

struct IConfJoinedUserInfoExt : IUnknown {
    // The session's joined users after a join, a change or a leave.
    virtual HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID csid,
                                                                  const ConfJoinedUserList& list) = 0;
    // The same list after a member's speaking state changed.
    virtual HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID csid,
                                                                   const ConfJoinedUserList& list) = 0;
    // A copy of the session's list; answered by that session's user list only (E_FAIL for
    // another session, the output untouched).
    virtual HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID csid, ConfJoinedUserList* pList) = 0;
};
FOLIO_DECLARE_IID(IConfJoinedUserInfoExt, "{36E44DF0-8666-47ED-92F0-014E5AFF0EE7}");

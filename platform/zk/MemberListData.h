// The data object of the host's member list (IZKMemberListCtrl::GetAttachData): what the list
// knows of a member, by a key of account and kind.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// A member's key: the account, its kind (1 an account, 2 a phone participant), two reserved
// fields and reserved bytes to 24 bytes; callers zero what they do not set.
struct tagZKMemberKey {
    ULONGLONG u64Uin = 0;
    DWORD dwKind = 0;
    DWORD dwReserved = 0;
    WORD wReserved = 0;
    BYTE cbReserved[6] = {};
};
static_assert(sizeof(tagZKMemberKey) == 24, "the member key is 24 bytes");

struct IZKMemberListData : IUnknown {
    // The member's data of the list of session account dwSessionUin: a new bag with
    // "bsText" (the shown name) and "bsHeadFile" (the avatar file); S_FALSE and null when
    // the list does not know the member.
    virtual HRESULT STDMETHODCALLTYPE GetMemberData(DWORD dwSessionUin, tagZKMemberKey key, IJMData** ppData) = 0;
};
FOLIO_DECLARE_IID(IZKMemberListData, "{7B686CBF-433A-4BFA-B3BD-1C96FE54EEF5}");

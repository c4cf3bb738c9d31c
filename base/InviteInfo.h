// CInviteInfo: one invitation on its way to a relation adapter, and the list of invitees it
// carries.
//
// Reference-counted: the count is 0 after construction and the creator takes the first
// reference (a CJMComPtr does); the last Release deletes the record.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

struct IConfRoomInfo;
struct IConfSession;

class CInviteInfo {
public:
    // Every field 0, strAllUins empty.
    CInviteInfo() = default;
    CInviteInfo(const CInviteInfo&) = delete;
    CInviteInfo& operator=(const CInviteInfo&) = delete;

    LONG AddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_SEQ_CST); }
    LONG Release() {
        const LONG n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        return n;
    }

    // Stores the start type and derives the application and share types: 2 video (2, 1);
    // 3 to 5 screen share (3, 1); 6 document share (3, 3); 9 whiteboard (3, 7); anything
    // else audio (1, 1).
    void SetStartType(int eType);

    // One log line of every field.
    CJMStringW ToString() const;

    int eStartType = 0;
    BOOL bPeerAutoJoin = FALSE;
    int emFromType = 0;
    DWORD dwRoomID = 0;
    ULONGLONG uConfId = 0;
    ULONGLONG uUin = 0;  // the relation's account, high half 0
    BOOL bRoomCreator = FALSE;
    DWORD dwRoomFlag = 0;
    DWORD dwCreateTime = 0;
    CJMComPtr<IJMBuffer> pBufKey;          // the room key
    CJMComPtr<IJMArray> pInviteAccounts;   // one bag per invitee
    CJMStringW strAllUins;                 // log text: a prefix, then "%lu;" per invitee
    DWORD dwCookie = 0;                    // the invite command's request cookie
    int emAppType = 0;
    int emShareType = 0;
    int emStartReason = 0;

private:
    ~CInviteInfo() = default;

    LONG m_nRef = 0;
};

// The invitee list of `pMembers` (account numbers, or member bags read by "dwUin" when
// bDataItems): one bag {"uint64_account", "uint32_account_type" = 1} per account that is not
// 0 and not the own one, and "%lu;" of each appended to *pstrAllUins (when given). A new
// array goes into *ppOut; a null member list gives an empty one. E_POINTER for a null
// output, E_OUTOFMEMORY when no array or bag can be had.
HRESULT BuildInviteAccountList(IJMArray* pMembers, BOOL bDataItems, IJMArray** ppOut, CJMStringW* pstrAllUins);

// The room part of an invitation: the session's start type (with the types it derives) and
// room-request flag, the room's id, key, conference id, flag (attribute 3) and creation time,
// and the from type given. What cannot be read stays 0.
void FillInviteRoomFields(CInviteInfo* pInfo, IConfSession* pSession, IConfRoomInfo* pRoomInfo, int emFromType);

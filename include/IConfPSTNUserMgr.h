// The phone participants of discussion conferences: per session the phone members as the room
// reports them, their masked display names and the nodes the member lists show. Reached as the
// service of this interface's id.
#pragma once

#include <vector>

#include "ConfSessionID.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// One phone member.
struct tagPSTNUserInfo {
    ULONGLONG u64Uin = 0;     // the member's tinyid; 0 is no member
    BYTE cStatus = 0;         // 1, 2 and 3: in the call; anything else (0 once gone): not
    ULONGLONG u64RoomId = 0;  // the room of the call

    // TRUE for the statuses of a member in the call.
    static BOOL IsInCall(BYTE cStatus) { return cStatus >= 1 && cStatus <= 3 ? TRUE : FALSE; }
    BOOL IsInCall() const { return IsInCall(cStatus); }
};

struct IConfPSTNUserMgr : IUnknown {
    // Does nothing; S_OK.
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD dwArg1, DWORD dwArg2) = 0;
    // A copy of the session's list; E_FAIL for an invalid session, a null output or no list.
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserList(tagConfSessionID csid, std::vector<tagPSTNUserInfo>* pList) = 0;
    // The display bag of one phone member (member type 2) of the discussion's running call;
    // E_FAIL for a null output, a discussion with no member in the call, or no such member.
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserNodeData(DWORD dwDiscussUin, ULONGLONG u64MemberUin,
                                                          BYTE cMemberType, DWORD dwReserved, IJMData** ppData) = 0;
    // Merges the room's report of phone members into the session's list; E_FAIL for an
    // invalid session.
    virtual HRESULT STDMETHODCALLTYPE AddPSTNUserList(tagConfSessionID csid,
                                                      const std::vector<tagPSTNUserInfo>& list) = 0;
    // Marks the listed members as gone (status 0); E_FAIL for an invalid session.
    virtual HRESULT STDMETHODCALLTYPE RemovePSTNUserList(tagConfSessionID csid,
                                                         const std::vector<tagPSTNUserInfo>& list) = 0;
    // Empties the session's list; E_FAIL for an invalid session.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllPSTNUser(tagConfSessionID csid) = 0;
    // Starts the look-up of the tinyid's account identifier; S_OK.
    virtual HRESULT STDMETHODCALLTYPE SendGetPhoneNum(tagConfSessionID csid, ULONGLONG u64TinyId) = 0;
    // The member-list nodes of the discussion's phone members in the call, in a new array;
    // E_FAIL when none is in the call.
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserNodeList(DWORD dwDiscussUin, IJMArray** ppNodes) = 0;
};
FOLIO_DECLARE_IID(IConfPSTNUserMgr, "{7778267A-5663-4B10-8A47-733AB19904B4}");

// The phone-participant manager: the members of a discussion conference who joined by
// telephone, reached as a host service by this id.
#pragma once

#include <vector>

#include "ConfSessionID.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// One phone member.
struct tagPSTNUserInfo {
    ULONGLONG u64Account = 0;  // the member's tinyid; 0 is no member
    BYTE cStatus = 0;          // 1, 2 and 3: in the call
    ULONGLONG u64RoomId = 0;
};

struct IConfPSTNUserMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD dwValue1, DWORD dwValue2) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserList(tagConfSessionID csid, std::vector<tagPSTNUserInfo>* pList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserNodeData(DWORD dwDiscussUin, ULONGLONG u64Member, BYTE cMemberType,
                                                          DWORD dwReserved, IJMData** ppData) = 0;
    // Merges the room's report of phone members into the session's list.
    virtual HRESULT STDMETHODCALLTYPE AddPSTNUserList(tagConfSessionID csid,
                                                      std::vector<tagPSTNUserInfo> members) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemovePSTNUserList(tagConfSessionID csid,
                                                         std::vector<tagPSTNUserInfo> members) = 0;
    // Drops every phone member of the session.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllPSTNUser(tagConfSessionID csid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendGetPhoneNum(tagConfSessionID csid, ULONGLONG u64TinyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPSTNUserNodeList(DWORD dwDiscussUin, IJMArray** ppNodes) = 0;
};
FOLIO_DECLARE_IID(IConfPSTNUserMgr, "{7778267A-5663-4B10-8A47-733AB19904B4}");

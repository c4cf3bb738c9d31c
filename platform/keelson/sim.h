// Control surface of the contact library for the host and the tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// Sets whether the group / discussion with this number exists.
FOLIO_EXPORT void SetGroupExist(DWORD dwGroupUin, bool exists);
FOLIO_EXPORT void SetDiscussExist(DWORD dwDiscussUin, bool exists);
// Member names in a group / discussion; an empty name removes it.
FOLIO_EXPORT void SetGroupMemShowName(DWORD dwGroupUin, DWORD dwMemberUin, const std::wstring& name);
FOLIO_EXPORT void SetDiscussMemShowName(DWORD dwDiscussUin, DWORD dwMemberUin, const std::wstring& name);
// Forgets every group, discussion, name and setting below (the contacts, the discussion
// manager's discussions, the auto-refuse switches and the mobile-client answers too).
FOLIO_EXPORT void Reset();

// The own account's status (Util::Contact::GetStatus: 10 online, 20 offline; others are online).
FOLIO_EXPORT void SetSelfStatus(DWORD dwStatus);

// The own account and public names (an empty name removes it); the YaHei font setting.
FOLIO_EXPORT void SetSelfUin(DWORD dwUin);
FOLIO_EXPORT void SetPublicName(DWORD dwUin, const std::wstring& name);
// The file of an account's public avatar (Util::Contact::GetPublicHeadFile); empty removes it.
FOLIO_EXPORT void SetPublicHeadFile(DWORD dwUin, const std::wstring& path);
// The remark the own account gave a contact (Util::Contact::GetContactShowName); empty removes it.
FOLIO_EXPORT void SetContactShowName(DWORD dwUin, const std::wstring& name);
FOLIO_EXPORT void SetYaHeiEnabled(bool enabled);
// The entries put on the recent-session list, in order.
struct SessionListEntry {
    std::wstring kind;
    std::wstring type;
    std::wstring key;
    friend bool operator==(const SessionListEntry&, const SessionListEntry&) = default;
};
FOLIO_EXPORT std::vector<SessionListEntry> SessionList();
FOLIO_EXPORT void ResetContacts();

// The discussion manager: a ready service object for the host core, and the discussions it knows.
struct DiscussInfo {
    std::wstring name;
    DWORD unavailable = 0;
    std::optional<INT> confState;  // none: the discussion reports no conference state
    std::optional<INT> confAttr;
    DWORD recvSetting = 0;  // how the own account receives its messages
    DWORD attrCode = 0;     // read by the host's discussion code check
    DWORD confSysAttr = 0;  // not 0: the discussion carries scheduled conferences
    DWORD creator = 0;
    std::wstring createTime{};  // as the host shows it
    std::wstring verifyCode{};  // as the server sends it (empty: the service answers a failure)
    DWORD msgType = 0;        // how its messages are received (2 and 3: blocked)
};
FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussMgr();
FOLIO_EXPORT void SetDiscussInfo(DWORD dwDiscussUin, const DiscussInfo& info);
FOLIO_EXPORT void RemoveDiscussInfo(DWORD dwDiscussUin);
FOLIO_EXPORT void ResetDiscussMgr();

}  // namespace keelson::sim

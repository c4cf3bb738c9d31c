// Control surface of the contact library for message routing: buddies, statuses and flags,
// group and discussion names and sizes, receive settings, the message-setting, privilege and
// discussion-check services, and the common server configuration files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

FOLIO_EXPORT void SetBuddy(DWORD dwUin, bool buddy);
FOLIO_EXPORT void SetNewFlag(DWORD dwUin, DWORD dwFlag, bool valid);
FOLIO_EXPORT void SetC2CAvoidance(DWORD dwUin, bool avoid);
// The account's value-added flag, and whether it is an interactive-live user.
FOLIO_EXPORT void SetVASFlag(DWORD dwUin, DWORD dwFlag, bool valid);
FOLIO_EXPORT void SetWistraUser(DWORD dwUin, bool wistra);

// Names (an empty one removes it), member counts and the own receive type of a group (read
// through its group object, which exists while SetGroupExist says so).
FOLIO_EXPORT void SetGroupName(DWORD dwGroupUin, const std::wstring& name);
FOLIO_EXPORT void SetDiscussName(DWORD dwDiscussUin, const std::wstring& name);
FOLIO_EXPORT void SetGroupMemCount(DWORD dwGroupUin, DWORD dwCount);
FOLIO_EXPORT void SetGroupReceiveType(DWORD dwGroupUin, int nType);

// The message-setting service answers `answer` (none: leaves the caller's preset) and records
// what it was asked; the value service gives `dwValue`.
FOLIO_EXPORT CJMComPtr<IUnknown> NewMsgSettingService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewMsgSettingValueService();
FOLIO_EXPORT void SetMsgSettingAnswer(std::optional<DWORD> answer);
FOLIO_EXPORT void SetMsgSettingValue(DWORD dwValue);
struct MsgSettingQuery {
    DWORD dwItem = 0;
    DWORD dwValue = 0;
    friend bool operator==(const MsgSettingQuery&, const MsgSettingQuery&) = default;
};
FOLIO_EXPORT std::vector<MsgSettingQuery> MsgSettingQueries();

// The privilege service (bits per account) and the discussion checks (answers per discussion,
// per code; 0 when not set).
FOLIO_EXPORT CJMComPtr<IUnknown> NewPrivilegeService();
FOLIO_EXPORT void SetPrivileges(DWORD dwUin, DWORD dwBits);
FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussCheckService();
FOLIO_EXPORT void SetDiscussCheck(DWORD dwDiscussUin, DWORD dwAnswer);
FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussCodeCheckService();
FOLIO_EXPORT void SetDiscussCodeCheck(DWORD dwCode, DWORD dwAnswer);

// The common server configuration: the files it holds, by (application, file).
FOLIO_EXPORT CJMComPtr<IUnknown> NewCscConfigMgr();
FOLIO_EXPORT void SetServerConfig(WORD wAppId, DWORD dwFileId, const std::string& content);
FOLIO_EXPORT void RemoveServerConfig(WORD wAppId, DWORD dwFileId);

// Forgets all of the above (keelson::sim::Reset does too).
FOLIO_EXPORT void ResetMsgRoute();

}  // namespace keelson::sim

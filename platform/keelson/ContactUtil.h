// The own account, contacts' public names, the recent-session list and the display settings.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Contact {

// The number of the account that is logged in; 0 before login.
FOLIO_EXPORT DWORD GetSelfUin();
// The status of an account; 20 is offline.
FOLIO_EXPORT DWORD GetStatus(DWORD dwUin);

// The name the own account gave the contact (its remark); empty when it has none.
FOLIO_EXPORT CJMStringW GetContactShowName(DWORD dwUin);
// The account's own nickname; empty when unknown.
FOLIO_EXPORT CJMStringW GetNickname(DWORD dwUin);
// The account's public name (Util::Misc::GetPublicNameEx) and the file of its public avatar
// (empty when unknown).
FOLIO_EXPORT CJMStringW GetPublicName(DWORD dwUin);
FOLIO_EXPORT CJMStringW GetPublicHeadFile(DWORD dwUin);
}  // namespace Util::Contact

namespace Util::Misc {

// The public name (nickname) of an account; empty when unknown.
FOLIO_EXPORT CJMStringW GetPublicNameEx(DWORD dwUin);
// TRUE when chat texts use the YaHei font face.
FOLIO_EXPORT BOOL IsEnableYaHei();
// Puts an entry on the host's recent-session list a moment later: its kind ("contact",
// "discuss", "group"), the entry type and its key.
FOLIO_EXPORT void AddToSessionListDelay(LPCWSTR pszKind, LPCWSTR pszType, LPCWSTR pszKey);

}  // namespace Util::Misc

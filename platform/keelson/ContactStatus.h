// The presence status of accounts: 10 online, 20 offline, others (away, busy, ...) the host's.
#pragma once

#include "com/Export.h"
#include "com/ComTypes.h"
#include "hearth/JMString.h"

namespace Util::Contact {

constexpr WORD kStatusOnline = 10;
constexpr WORD kStatusOffline = 20;

// The account's status word and its detail text.
FOLIO_EXPORT void GetStatus(DWORD dwUin, WORD& wStatus, CJMStringW& strDetail);
// TRUE unless the account's status is offline.
FOLIO_EXPORT BOOL IsOnline(DWORD dwUin);

}  // namespace Util::Contact

namespace keelson::sim {

// The status of an account (every account starts online with an empty detail text).
FOLIO_EXPORT void SetContactStatus(DWORD dwUin, WORD wStatus, const wchar_t* pszDetail = L"");
// Every account online again.
FOLIO_EXPORT void ResetContactStatus();

}  // namespace keelson::sim

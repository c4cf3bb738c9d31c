// The C run-time's local-time functions of the Windows subset. The emulated machine keeps its
// clock in UTC, so local time is UTC.
#pragma once

#include <ctime>
#include <cstddef>

#include "com/Export.h"
#include "win/WinTypes.h"

using errno_t = int;
using __time32_t = INT;

// The broken-down local time of `*pTime` (seconds since 1970); EINVAL for a null argument or a
// negative time, *pTm then set to -1 in every field.
FOLIO_EXPORT errno_t _localtime32_s(struct tm* pTm, const __time32_t* pTime);
// The asctime text of `*pTm`, "Wed Jan 02 02:03:55 1980\n": 25 characters and the
// terminator. EINVAL for a null argument or a field out of range, ERANGE for fewer than 26
// places; on an error the buffer (when there is one) is left empty.
FOLIO_EXPORT errno_t _wasctime_s(wchar_t* pBuffer, std::size_t nPlaces, const struct tm* pTm);
#define _tasctime_s _wasctime_s

/*
 * Turns a count of seconds into calendar fields, and such fields into the fixed-width asctime
 * text. Both functions report errors by return value.
 */
#include "win/Time.h"

#include <cerrno>
#include <cwchar>

errno_t _localtime32_s(struct tm* pTm, const __time32_t* pTime) {
    if (pTm == nullptr) return EINVAL;
    if (pTime == nullptr || *pTime < 0) {
        pTm->tm_sec = pTm->tm_min = pTm->tm_hour = pTm->tm_mday = pTm->tm_mon = pTm->tm_year = -1;
        pTm->tm_wday = pTm->tm_yday = pTm->tm_isdst = -1;
        return EINVAL;
    }
    const std::time_t t = static_cast<std::time_t>(*pTime);
    // The reentrant form fills the caller's record, so threads share no static buffer.
    if (gmtime_r(&t, pTm) == nullptr) return EINVAL;
    return 0;
}

errno_t _wasctime_s(wchar_t* pBuffer, std::size_t nPlaces, const struct tm* pTm) {
    if (pBuffer == nullptr || nPlaces == 0) return EINVAL;
    // Emptied before the remaining checks, so their error returns need no clean-up.
    pBuffer[0] = L'\0';
    if (pTm == nullptr) return EINVAL;
    if (nPlaces < 26) return ERANGE;
    // These bounds keep the two table look-ups below inside their arrays and the text at 25
    // characters: the largest year, 8099, prints as 9999, still four digits.
    if (pTm->tm_sec < 0 || pTm->tm_sec > 59 || pTm->tm_min < 0 || pTm->tm_min > 59 || pTm->tm_hour < 0 ||
        pTm->tm_hour > 23 || pTm->tm_mday < 1 || pTm->tm_mday > 31 || pTm->tm_mon < 0 || pTm->tm_mon > 11 ||
        pTm->tm_wday < 0 || pTm->tm_wday > 6 || pTm->tm_year < 0 || pTm->tm_year > 8099)
        return EINVAL;
    static constexpr const wchar_t* kDays[] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    static constexpr const wchar_t* kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                 L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    std::swprintf(pBuffer, nPlaces, L"%ls %ls %02d %02d:%02d:%02d %04d\n", kDays[pTm->tm_wday], kMonths[pTm->tm_mon],
                  pTm->tm_mday, pTm->tm_hour, pTm->tm_min, pTm->tm_sec, pTm->tm_year + 1900);
    return 0;
}

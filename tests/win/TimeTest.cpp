// The run-time's local time and its asctime text.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "win/Time.h"

namespace {

// Turns 32-bit times into broken-down local time and then into text, checking the exact text and
// the error codes for bad arguments. LocalTime feeds both tests. The expected texts need a local
// time without an offset from UTC, since time 0 must read as midnight.
struct tm LocalTime(__time32_t t) {
    struct tm value {};
    EXPECT_EQ(_localtime32_s(&value, &t), 0);
    return value;
}

TEST(WinTime, AscTimeIsTheFixedTwentyFiveCharacterText) {
    struct Case {
        const char* name;
        __time32_t t;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"the epoch", 0, L"Thu Jan 01 00:00:00 1970\n"},
        {"a day below ten is written with a zero", 315626635, L"Wed Jan 02 02:03:55 1980\n"},
        {"the last second a 32-bit time holds", 0x7FFFFFFF, L"Tue Jan 19 03:14:07 2038\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const struct tm value = LocalTime(c.t);
        // The text is 24 characters and a newline; the terminator makes 26, so 25 is refused with
        // ERANGE.
        wchar_t text[26];
        ASSERT_EQ(_tasctime_s(text, 26, &value), 0);
        EXPECT_EQ(std::wstring(text), c.text);
    }
}

TEST(WinTime, BadArgumentsLeaveTheBufferEmpty) {
    struct tm value = LocalTime(0);
    wchar_t text[26] = L"old";
    EXPECT_EQ(_wasctime_s(text, 25, &value), ERANGE);
    EXPECT_EQ(text[0], L'\0');
    text[0] = L'x';
    EXPECT_EQ(_wasctime_s(text, 26, nullptr), EINVAL);
    EXPECT_EQ(text[0], L'\0');
    // Months run from 0 to 11, so 12 is the first bad value.
    value.tm_mon = 12;
    EXPECT_EQ(_wasctime_s(text, 26, &value), EINVAL);
    EXPECT_EQ(_wasctime_s(nullptr, 26, &value), EINVAL);

    const __time32_t negative = -1;
    EXPECT_EQ(_localtime32_s(&value, &negative), EINVAL);
    // A refused time sets the fields to -1.
    EXPECT_EQ(value.tm_year, -1);
    EXPECT_EQ(_localtime32_s(&value, nullptr), EINVAL);
}

}  // namespace

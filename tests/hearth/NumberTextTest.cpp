// The host library's conversions between numbers and decimal text.
#include <gtest/gtest.h>

#include "hearth/NumberText.h"

namespace {

TEST(NumberText, DecimalTextToUInt32) {
    struct Case {
        const wchar_t* text;
        DWORD value;
    };
    // Leading spaces are skipped and reading stops at the first character that is not a digit, so
    // "12abc" gives 12. Null, a minus sign or no leading digit gives 0. Too large a number stays
    // at 0xFFFFFFFF; wrapping would turn 4294967296 into 0.
    const Case cases[] = {
        {nullptr, 0},          {L"", 0},           {L"5", 5},       {L"  30", 30},    {L"12abc", 12},
        {L"abc", 0},           {L"-3", 0},         {L"0042", 42},   {L"4294967295", 0xFFFFFFFF},
        {L"4294967296", 0xFFFFFFFF},               {L"99999999999999999999", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : L"(null)");
        EXPECT_EQ(Util::String::StrToUInt32(c.text), c.value);
    }
    EXPECT_EQ(Util::String::StrToUInt32(Util::String::UInt32ToStr(123456789).GetString()), 123456789u);
}

}  // namespace

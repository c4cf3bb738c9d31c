// The named-property formatter.
#include <gtest/gtest.h>

#include <string>

#include "hearth/FmtString.h"

namespace {

std::wstring Format(const CFmtString& fmt, LPCWSTR templ) { return fmt.DoFormat(templ).str(); }

TEST(FmtString, FillsEachNamedPropertyWhereverItStands) {
    CFmtString fmt;
    fmt.PropertyStr(L"NAME", L"Ada");
    fmt.PropertyDWord(L"USERCOUNT", 12, L"%lu");
    fmt.PropertyLong(L"CODE", -7, L"%d");
    struct Case {
        LPCWSTR templ;
        LPCWSTR expected;
    };
    // In the last case the first two dollar signs enclose no known name, so one of them stays as
    // text and the second is tried again as the start of $NAME$. An unknown name keeps both of its
    // signs.
    const Case kCases[] = {
        {L"$NAME$ and $USERCOUNT$ others", L"Ada and 12 others"},
        {L"$USERCOUNT$$USERCOUNT$", L"1212"},
        {L"code $CODE$!", L"code -7!"},
        {L"no placeholders", L"no placeholders"},
        {L"", L""},
        {L"$name$ is another name", L"$name$ is another name"},   // names are case-sensitive
        {L"costs $5 for $NAME$", L"costs $5 for Ada"},             // a lone $ stays
        {L"$UNSET$ stays, $NAME$ fills", L"$UNSET$ stays, Ada fills"},
        {L"trailing $", L"trailing $"},
        {L"$$NAME$", L"$Ada"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "template: " << std::string(c.templ, c.templ + std::wcslen(c.templ)));
        EXPECT_EQ(Format(fmt, c.templ), c.expected);
    }
    EXPECT_EQ(Format(fmt, nullptr), L"");
}

TEST(FmtString, WhatAPropertyPutsInIsNotReadAgain) {
    CFmtString fmt;
    fmt.PropertyStr(L"A", L"$B$");
    fmt.PropertyStr(L"B", L"b");
    // B is set to "b", so a second pass over the result would give [b].
    EXPECT_EQ(Format(fmt, L"[$A$]"), L"[$B$]");
    fmt.PropertyStr(L"A", L"again");
    EXPECT_EQ(Format(fmt, L"[$A$]"), L"[again]") << "setting a name again replaces it";
    // A null text sets the property to empty. It doesn't remove it, or $A$ would stay standing in
    // the result.
    fmt.PropertyStr(L"A", nullptr);
    EXPECT_EQ(Format(fmt, L"[$A$]"), L"[]");
}

TEST(FmtString, NumbersFollowTheirFormatAndAnUnsafeFormatFallsBackToDecimal) {
    struct Case {
        LPCWSTR format;
        DWORD value;
        LPCWSTR expected;
    };
    // A format is used when it holds exactly one conversion that reads a 32-bit number; otherwise
    // the value appears in plain decimal. %% prints a sign and reads nothing, so it doesn't count.
    // 4000000000 lies above the signed range and shows that the value stays unsigned; 37 is 2 * 16
    // + 5, hence 25 in hex.
    const Case kCases[] = {
        {L"%lu", 4000000000u, L"4000000000"},
        {L"%0.X", 37, L"25"},
        {L"%08X", 0xBEEF, L"0000BEEF"},
        {L"(%u)", 5, L"(5)"},
        {L"%s", 5, L"5"},          // would read a text
        {L"%I64u", 5, L"5"},       // would read 64 bits
        {L"%d %d", 5, L"5"},       // would read two numbers
        {L"%*d", 5, L"5"},         // would read a width
        {L"plain", 5, L"5"},       // no conversion
        {nullptr, 5, L"5"},
        {L"100%% %u", 5, L"100% 5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        // A new formatter for each case, so no property set by an earlier one can show through.
        CFmtString fmt;
        fmt.PropertyDWord(L"N", c.value, c.format);
        EXPECT_EQ(Format(fmt, L"$N$"), c.expected);
    }
    CFmtString fmt;
    // The fallback keeps the sign; read as unsigned, -3 would print as 4294967293.
    fmt.PropertyLong(L"N", -3, L"%ls");
    EXPECT_EQ(Format(fmt, L"$N$"), L"-3");
}

}  // namespace

#include <gtest/gtest.h>

#include "com/Unknown.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"

namespace {

TEST(JMString, ConstructsFromNullAndCountedText) {
    EXPECT_TRUE(CJMStringW(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    EXPECT_EQ(CJMStringW(L"abcdef", 3), L"abc");
    EXPECT_TRUE(CJMStringW(L"abc", -1).IsEmpty());
    EXPECT_TRUE(CJMStringW(nullptr, 4).IsEmpty());
    CJMStringW moved(L"text");
    CJMStringW target(std::move(moved));
    EXPECT_EQ(target, L"text");
    EXPECT_STREQ(static_cast<LPCWSTR>(target), L"text");
}

TEST(JMString, FormatsByTheWideRules) {
    CJMStringW s;
    s.Format(L"%s=%S:%lu", L"key", "val", 7u);
    EXPECT_EQ(s, L"key=val:7");
    s.AppendFormat(L"/%I64d", -9ll);
    EXPECT_EQ(s, L"key=val:7/-9");
    s.Format(L"[%s]", s.GetString());  // formatting its own text
    EXPECT_EQ(s, L"[key=val:7/-9]");

    CJMStringA a;
    a.Format("%s|%S", "n", L"\u00E9");
    EXPECT_EQ(a, "n|\xC3\xA9");
}

TEST(JMString, ComparesAndConcatenates) {
    const CJMStringW a(L"Alpha");
    EXPECT_TRUE(a == L"Alpha");
    EXPECT_TRUE(L"Alpha" == a);
    EXPECT_TRUE(a != L"alpha");
    EXPECT_TRUE(a < CJMStringW(L"Beta"));
    EXPECT_TRUE(L"Aa" < a);
    EXPECT_EQ(a.Compare(L"Alphb"), -1);
    EXPECT_EQ(a.Compare(nullptr), 1);
    EXPECT_EQ(a.CompareNoCase(L"aLPHA"), 0);
    EXPECT_LT(a.CompareNoCase(L"alphaz"), 0);
    EXPECT_GT(CJMStringA("b").CompareNoCase("A"), 0);
    EXPECT_EQ(a + L"-" + CJMStringW(L"x") + L'!', L"Alpha-x!");
    EXPECT_EQ(L">" + a, L">Alpha");
    CJMStringW b;
    b += L"1";
    b += static_cast<LPCWSTR>(nullptr);
    b += L'2';
    EXPECT_EQ(b, L"12");
}

TEST(JMString, SearchesAndCutsWithClampedArguments) {
    const CJMStringW s(L"a.b.c");
    EXPECT_EQ(s.Find(L'.'), 1);
    EXPECT_EQ(s.Find(L'.', 2), 3);
    EXPECT_EQ(s.Find(L'x'), -1);
    EXPECT_EQ(s.Find(L'.', 99), -1);
    EXPECT_EQ(s.Find(L'.', -1), -1);
    EXPECT_EQ(s.Find(L"b.c"), 2);
    EXPECT_EQ(s.Find(L"b", 3), -1);
    EXPECT_EQ(s.ReverseFind(L'.'), 3);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);

    EXPECT_EQ(s.Left(3), L"a.b");
    EXPECT_EQ(s.Left(99), L"a.b.c");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Mid(2), L"b.c");
    EXPECT_EQ(s.Mid(2, 1), L"b");
    EXPECT_EQ(s.Mid(-3, 2), L"a.");
    EXPECT_EQ(s.Mid(9), L"");
    EXPECT_EQ(s.Mid(1, 99), L".b.c");
    EXPECT_EQ(s.Right(2), L".c");
    EXPECT_EQ(s.Right(99), L"a.b.c");
    EXPECT_EQ(s.GetAt(4), L'c');
    EXPECT_EQ(s.GetAt(5), L'\0');
}

TEST(JMString, EditsInPlace) {
    CJMStringW s(L"one two one");
    EXPECT_EQ(s.Replace(L"one", L"1"), 2);
    EXPECT_EQ(s, L"1 two 1");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"1", L"11"), 2);  // no re-scan of inserted text
    EXPECT_EQ(s, L"11 two 11");
    EXPECT_EQ(s.Replace(L' ', L'_'), 2);
    EXPECT_EQ(s.MakeUpper(), L"11_TWO_11");
    EXPECT_EQ(s.MakeLower(), L"11_two_11");
    s.SetAt(0, L'X');
    s.SetAt(99, L'Y');
    EXPECT_EQ(s, L"X1_two_11");

    CJMStringW t(L" \t\r\n mid \n");
    EXPECT_EQ(CJMStringW(t).TrimLeft(), L"mid \n");
    EXPECT_EQ(CJMStringW(t).TrimRight(), L" \t\r\n mid");
    EXPECT_EQ(t.Trim(), L"mid");
    EXPECT_EQ(CJMStringW(L"--x--").Trim(L"-"), L"x");
    EXPECT_EQ(CJMStringW(L"----").Trim(L"-"), L"");
    t.Empty();
    EXPECT_TRUE(t.IsEmpty());
}

TEST(JMString, ConvertsBetweenWidths) {
    const CJMStringW w = CJMStringW::FromUtf8("gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(w, L"gr\u00FC\u00DF");
    EXPECT_EQ(CJMStringA::FromWide(w), "gr\xC3\xBC\xC3\x9F");
    EXPECT_TRUE(CJMStringW::FromUtf8(nullptr).IsEmpty());
    // ASCII-only case folding leaves UTF-8 bytes intact.
    EXPECT_EQ(CJMStringA("\xC3\xA9" "a").MakeUpper(), "\xC3\xA9" "A");
}

TEST(JMString, GetBSTRGivesANewCopy) {
    const CJMStringW s(L"text");
    CJMBSTR a;
    a.Attach(s.GetBSTR());
    CJMBSTR b;
    b.Attach(s.GetBSTR());
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_EQ(a.Length(), 4u);
    EXPECT_STREQ(a, L"text");
    CJMBSTR fromA;
    fromA.Attach(CJMStringA("\xC3\xA9").GetBSTR());
    EXPECT_STREQ(fromA, L"\u00E9");
}

TEST(JMBSTR, OwnsItsStringThroughEveryOperation) {
    CJMBSTR empty;
    EXPECT_EQ(empty.m_str, nullptr);
    EXPECT_EQ(empty.Length(), 0u);

    CJMBSTR a(L"abc");
    CJMBSTR copy(a);
    EXPECT_NE(copy.m_str, a.m_str);
    EXPECT_STREQ(copy, L"abc");

    // The address as an out parameter frees the old string (the sanitizer build sees a leak
    // otherwise) and takes the new one.
    BSTR* out = &a;
    EXPECT_EQ(a.m_str, nullptr);
    *out = SysAllocString(L"new");
    EXPECT_STREQ(a, L"new");

    CJMBSTR moved(std::move(a));
    EXPECT_EQ(a.m_str, nullptr);
    EXPECT_STREQ(moved, L"new");
    copy = moved;
    EXPECT_STREQ(copy, L"new");
    copy = L"assigned";
    EXPECT_STREQ(copy, L"assigned");
    copy = std::move(moved);
    EXPECT_STREQ(copy, L"new");

    BSTR taken = copy.Detach();
    EXPECT_EQ(copy.m_str, nullptr);
    copy.Attach(taken);
    EXPECT_EQ(copy.m_str, taken);

    EXPECT_EQ(copy.CopyTo(nullptr), E_POINTER);
    BSTR dup = nullptr;
    ASSERT_EQ(copy.CopyTo(&dup), S_OK);
    EXPECT_NE(dup, copy.m_str);
    EXPECT_STREQ(dup, L"new");
    SysFreeString(dup);
    copy.Empty();
    EXPECT_EQ(copy.m_str, nullptr);
}

}  // namespace

#include "hearth/JMCommPack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BYTE> Out(const CJMCommPack& pack) {
    CJMComPtr<IJMBuffer> spBuffer;
    EXPECT_TRUE(pack.GetBufferOut(&spBuffer));
    if (!spBuffer) return {};
    EXPECT_EQ(spBuffer->GetSize(), pack.GetOutSize());
    const BYTE* p = spBuffer->GetData();
    return p != nullptr ? std::vector<BYTE>(p, p + spBuffer->GetSize()) : std::vector<BYTE>();
}

TEST(JMCommPack, WritesEachWidthInTheOrderItsFlagSelects) {
    struct Case {
        const char* name;
        void (*write)(CJMCommPack&);
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"byte", [](CJMCommPack& p) { p.AddByte(0xA5); }, {0xA5}},
        {"word network", [](CJMCommPack& p) { p.AddWord(0x1234, 1); }, {0x12, 0x34}},
        {"word machine", [](CJMCommPack& p) { p.AddWord(0x1234, 0); }, {0x34, 0x12}},
        {"dword network", [](CJMCommPack& p) { p.AddDWord(0x12345678, 1); }, {0x12, 0x34, 0x56, 0x78}},
        {"dword machine", [](CJMCommPack& p) { p.AddDWord(0x12345678, 0); }, {0x78, 0x56, 0x34, 0x12}},
        {"u64 network", [](CJMCommPack& p) { p.AddUInt64(0x0102030405060708ull, 1); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"u64 machine", [](CJMCommPack& p) { p.AddUInt64(0x0102030405060708ull, 0); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"fields back to back",
         [](CJMCommPack& p) {
             p.AddUInt64(20002, 1);
             p.AddByte(1);
             p.AddDWord(0, 1);
         },
         {0, 0, 0, 0, 0, 0, 0x4E, 0x22, 0x01, 0, 0, 0, 0}},
        {"text as UTF-8, no head", [](CJMCommPack& p) { p.AddString(L"R\u00e9"); }, {'R', 0xC3, 0xA9}},
        {"raw bytes", [](CJMCommPack& p) {
             const BYTE raw[] = {9, 8, 7};
             p.AddBuffer(raw, 3);
             p.AddBuffer(nullptr, 5);
         }, {9, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMCommPack pack;
        c.write(pack);
        EXPECT_EQ(Out(pack), c.bytes);
    }
}

TEST(JMCommPack, AnEmptyPackerHandsOutAnEmptyBuffer) {
    CJMCommPack pack;
    EXPECT_TRUE(Out(pack).empty());
    EXPECT_FALSE(pack.GetBufferOut(nullptr));
}

TEST(JMCommPack, ReadsBackWhatItWroteInEitherOrder) {
    for (BOOL bNet : {TRUE, FALSE}) {
        SCOPED_TRACE(bNet);
        CJMCommPack out;
        out.AddByte(0xFE);
        out.AddWord(0xBEEF, bNet);
        out.AddDWord(0xDEADBEEF, bNet);
        out.AddUInt64(0x8000000000000001ull, bNet);
        const std::vector<BYTE> bytes = Out(out);

        CJMCommPack in;
        ASSERT_TRUE(in.SetBufferIn(bytes.data(), static_cast<DWORD>(bytes.size()), 1));
        BYTE b = 0;
        WORD w = 0;
        DWORD dw = 0;
        ULONGLONG u = 0;
        EXPECT_TRUE(in.GetByte(&b, 1));
        EXPECT_TRUE(in.GetWord(&w, bNet, 1));
        EXPECT_TRUE(in.GetDWord(&dw, bNet, 1));
        EXPECT_TRUE(in.GetUInt64(&u, bNet, 1));
        EXPECT_EQ(b, 0xFE);
        EXPECT_EQ(w, 0xBEEF);
        EXPECT_EQ(dw, 0xDEADBEEFu);
        EXPECT_EQ(u, 0x8000000000000001ull);
        EXPECT_EQ(in.GetLeftSize(), 0u);
    }
}

TEST(JMCommPack, ReadsNetworkOrderFromFixedBytes) {
    const BYTE bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    CJMCommPack in;
    ASSERT_TRUE(in.SetBufferIn(bytes, sizeof bytes, 1));
    ULONGLONG u = 0;
    DWORD dw = 0;
    WORD w = 0;
    ASSERT_TRUE(in.GetUInt64(&u, 1, 1));
    ASSERT_TRUE(in.GetDWord(&dw, 1, 1));
    ASSERT_TRUE(in.GetWord(&w, 1, 1));
    EXPECT_EQ(u, 0x123456789ABCDEF0ull);
    EXPECT_EQ(dw, 0x11223344u);
    EXPECT_EQ(w, 0x5566);
}

TEST(JMCommPack, AReadPastTheEndFailsAndChangesNothing) {
    const BYTE bytes[] = {1, 2, 3};
    CJMCommPack in;
    ASSERT_TRUE(in.SetBufferIn(bytes, sizeof bytes, 1));
    DWORD dw = 77;
    ULONGLONG u = 88;
    CJMStringW text(L"kept");
    EXPECT_FALSE(in.GetDWord(&dw, 1, 1));
    EXPECT_FALSE(in.GetUInt64(&u, 1, 1));
    EXPECT_FALSE(in.GetString(&text, 4));
    EXPECT_EQ(dw, 77u);
    EXPECT_EQ(u, 88u);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(in.GetLeftSize(), 3u);
    // The bytes still there read as before.
    WORD w = 0;
    BYTE b = 0;
    EXPECT_TRUE(in.GetWord(&w, 1, 1));
    EXPECT_EQ(w, 0x0102);
    EXPECT_TRUE(in.GetByte(&b, 1));
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(in.GetByte(&b, 1));
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(in.GetWord(nullptr, 1, 1));
}

TEST(JMCommPack, ALookWithoutMoveReadsTheSameFieldAgain) {
    const BYTE bytes[] = {0x00, 0x02, 0xAA};
    CJMCommPack in;
    ASSERT_TRUE(in.SetBufferIn(bytes, sizeof bytes, 1));
    WORD w = 0;
    EXPECT_TRUE(in.GetWord(&w, 1, 0));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(in.GetLeftSize(), 3u);
    w = 0;
    EXPECT_TRUE(in.GetWord(&w, 1, 1));
    EXPECT_EQ(w, 2);
    BYTE b = 0;
    EXPECT_TRUE(in.GetByte(&b, 0));
    EXPECT_TRUE(in.GetByte(&b, 1));
    EXPECT_EQ(b, 0xAA);
    EXPECT_EQ(in.GetLeftSize(), 0u);
}

TEST(JMCommPack, StringsReadTheirWholeLengthAsUtf8) {
    CJMCommPack out;
    out.AddString(L"Room \u4f1a");
    out.AddDWord(5, 1);
    const std::vector<BYTE> bytes = Out(out);
    ASSERT_EQ(bytes.size(), 8u + 4u);

    CJMCommPack in;
    ASSERT_TRUE(in.SetBufferIn(bytes.data(), static_cast<DWORD>(bytes.size()), 1));
    CJMStringW text;
    ASSERT_TRUE(in.GetString(&text, 8));
    EXPECT_STREQ(text, L"Room \u4f1a");
    DWORD dw = 0;
    EXPECT_TRUE(in.GetDWord(&dw, 1, 1));
    EXPECT_EQ(dw, 5u);
    EXPECT_TRUE(in.GetString(&text, 0));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(JMCommPack, LoadingRewindsAndACopyOutlivesItsSource) {
    std::vector<BYTE> source = {0, 0, 0, 1};
    CJMCommPack copied, lent;
    ASSERT_TRUE(copied.SetBufferIn(source.data(), 4, 1));
    ASSERT_TRUE(lent.SetBufferIn(source.data(), 4, 0));
    source[3] = 9;
    DWORD a = 0, b = 0;
    EXPECT_TRUE(copied.GetDWord(&a, 1, 1));
    EXPECT_TRUE(lent.GetDWord(&b, 1, 1));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 9u);

    ASSERT_TRUE(copied.SetBufferIn(source.data(), 2, 1));
    WORD w = 0;
    EXPECT_TRUE(copied.GetWord(&w, 1, 1));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(copied.GetLeftSize(), 0u);

    // Null data with a size is refused and leaves nothing to read.
    EXPECT_FALSE(copied.SetBufferIn(nullptr, 4, 1));
    EXPECT_EQ(copied.GetLeftSize(), 0u);
    EXPECT_TRUE(copied.SetBufferIn(nullptr, 0, 1));
}

TEST(JMCommPack, WritingLeavesTheInputAlone) {
    const BYTE bytes[] = {7};
    CJMCommPack pack;
    ASSERT_TRUE(pack.SetBufferIn(bytes, 1, 1));
    pack.AddDWord(0x01020304, 1);
    BYTE b = 0;
    EXPECT_TRUE(pack.GetByte(&b, 1));
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(pack.GetByte(&b, 1));
    EXPECT_EQ(Out(pack), (std::vector<BYTE>{1, 2, 3, 4}));
}

}  // namespace

/*
 * Drives a codec that turns a keyed data bag into a flat run of bytes and back, using two small
 * subclasses that list their fields. CodeJMData walks such a list to build the bytes and
 * DecodeBuffer walks it again to fill a new bag. The bytes carry no field names, so both
 * directions must list the same fields in the same order. The tests compare the output with bytes
 * written out by hand, then try missing keys, cut input, heads that do not fit and bad arguments.
 */
#include "hearth/CmdCodec.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "hearth/CmdCodecSim.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "testkit/BufferBytes.h"

namespace {

// One field of a test codec's list.
struct Field {
    const char* name;
    bool bString;
    // Read as a JM_DATA_TYPE for a number or a CMDFIELDTYPE for a string, as bString tells. It is
    // a plain INT so that a test can also pass a value the codec must refuse.
    INT type;
};

// A codec that lists the same fields for encoding and decoding.
class CListCodec final : public CCmdCodecBase {
public:
    explicit CListCodec(std::vector<Field> fields) : m_fields(std::move(fields)) {}

protected:
    HRESULT CodeEncodeFieldList() override { return CodeList(); }
    HRESULT CodeDecodeFieldList() override { return CodeList(); }

private:
    // The same calls serve both directions, because the base class knows whether it is encoding or
    // decoding. The first failing field ends the walk and its code becomes the result.
    HRESULT CodeList() {
        for (const Field& f : m_fields) {
            const HRESULT hr = f.bString ? CodeStringLenHead(f.name, static_cast<CMDFIELDTYPE>(f.type))
                                         : CodeNumber(f.name, static_cast<JM_DATA_TYPE>(f.type));
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }
    std::vector<Field> m_fields;
};

CJMComPtr<ICmdCodec> NewCodec(std::vector<Field> fields) {
    return CJMComPtr<ICmdCodec>(new (std::nothrow) CListCodec(std::move(fields)));
}

using folio::test::BufferOf;
using folio::test::BytesOf;

std::wstring TextOf(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return L"<none>";
    return bs.m_str;
}

// The order here is the order on the wire: 1 + 2 + 4 + 8 bytes of numbers, then a text behind a
// 2-byte head and one behind a 4-byte head. A change here needs the same change in
// kEveryKindBytes.
const std::vector<Field> kEveryKind = {
    {"cByte", false, JM_DATA_TYPE_BYTE},          {"wWord", false, JM_DATA_TYPE_WORD},
    {"dwDWord", false, JM_DATA_TYPE_DWORD},       {"ddwUInt64", false, JM_DATA_TYPE_UINT64},
    {"strShort", true, CMDFIELDTYPE_LENHEAD_WORD}, {"strLong", true, CMDFIELDTYPE_LENHEAD_DWORD},
};

// Each key is set with the setter of the type its list entry reads. A value of another type would
// travel as zero, as a test below shows.
CJMComPtr<IJMData> EveryKindBag() {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetByte("cByte", 0xAB);
    spData->SetWord("wWord", 0x1234);
    spData->SetDWord("dwDWord", 0x89ABCDEF);
    spData->SetUInt64("ddwUInt64", 0x0102030405060708ULL);
    spData->SetString("strShort", L"h\u00e9");  // two bytes in UTF-8 for the second letter
    spData->SetString("strLong", L"PC");
    return spData;
}

// The explicit lengths are needed because some pieces hold zero bytes, which would end a plain C
// string early. Heads count encoded bytes, not letters: the two letters of strShort take three
// bytes (68 C3 A9), so its head is 00 03. The whole is 1 + 2 + 4 + 8 + 5 + 6 = 26 bytes.
const std::string kEveryKindBytes = std::string("\xAB", 1) + std::string("\x12\x34", 2) +
                                    std::string("\x89\xAB\xCD\xEF", 4) +
                                    std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8) +
                                    std::string("\x00\x03h\xC3\xA9", 5) + std::string("\x00\x00\x00\x02PC", 6);

TEST(CmdCodecTest, EveryNumberTypeAndHeadKindInNetworkOrderAndBack) {
    CJMComPtr<ICmdCodec> spCodec = NewCodec(kEveryKind);
    CJMComPtr<IJMBuffer> spBytes;
    ASSERT_EQ(spCodec->CodeJMData(EveryKindBag(), &spBytes), S_OK);
    EXPECT_EQ(BytesOf(spBytes), kEveryKindBytes);

    CJMComPtr<IJMData> spBack;
    // The codec that encoded now decodes, so a walk must leave nothing behind that disturbs the
    // next one.
    ASSERT_EQ(spCodec->DecodeBuffer(spBytes, &spBack), S_OK);
    BYTE c = 0;
    WORD w = 0;
    DWORD dw = 0;
    ULONGLONG ddw = 0;
    EXPECT_EQ(spBack->GetByte("cByte", &c), S_OK);
    EXPECT_EQ(spBack->GetWord("wWord", &w), S_OK);
    EXPECT_EQ(spBack->GetDWord("dwDWord", &dw), S_OK);
    EXPECT_EQ(spBack->GetUInt64("ddwUInt64", &ddw), S_OK);
    EXPECT_EQ(c, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(dw, 0x89ABCDEFu);
    EXPECT_EQ(ddw, 0x0102030405060708ULL);
    EXPECT_EQ(TextOf(spBack, "strShort"), L"h\u00e9");
    EXPECT_EQ(TextOf(spBack, "strLong"), L"PC");
}

TEST(CmdCodecTest, RecordsTheListedNamesAndTypesOfTheLastWalk) {
    CJMComPtr<ICmdCodec> spCodec = NewCodec(kEveryKind);
    CJMComPtr<IJMBuffer> spBytes;
    ASSERT_EQ(spCodec->CodeJMData(EveryKindBag(), &spBytes), S_OK);
    const std::vector<CmdCodecField> fields = hearth::sim::CodedFields(spCodec);
    ASSERT_EQ(fields.size(), kEveryKind.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(kEveryKind[i].name);
        EXPECT_EQ(fields[i].name, kEveryKind[i].name);
        EXPECT_EQ(fields[i].bString, kEveryKind[i].bString);
        EXPECT_EQ(fields[i].type, kEveryKind[i].type);
    }
    // A second walk starts the record afresh.
    ASSERT_EQ(spCodec->CodeJMData(EveryKindBag(), &spBytes), S_OK);
    // Six again; a record that kept growing would hold twelve by now.
    EXPECT_EQ(hearth::sim::CodedFields(spCodec).size(), kEveryKind.size());
}

TEST(CmdCodecTest, MissingOrOtherTypedKeysTravelAsZeroAndEmpty) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetDWord("cByte", 7);  // a 32-bit value where the list reads 8 bits
    CJMComPtr<IJMBuffer> spBytes;
    ASSERT_EQ(NewCodec(kEveryKind)->CodeJMData(spData, &spBytes), S_OK);
    // A number that can't be read still takes its full width in zero bytes, and a missing text
    // leaves a zero head with nothing behind it, which makes 21 bytes. The 7 stored as a DWORD is
    // not narrowed into the byte field.
    EXPECT_EQ(BytesOf(spBytes), std::string(1 + 2 + 4 + 8 + 2 + 4, '\0'));
}

TEST(CmdCodecTest, EveryCutOfTheBytesIsRefused) {
    CJMComPtr<ICmdCodec> spCodec = NewCodec(kEveryKind);
    // Tries the lengths 0 to 25 of the 26 bytes. A cut between two fields fails as well: at 15 the
    // numbers are whole, but the head of strShort is missing.
    for (std::size_t n = 0; n < kEveryKindBytes.size(); ++n) {
        SCOPED_TRACE(n);
        CJMComPtr<IJMData> spBack;
        EXPECT_EQ(spCodec->DecodeBuffer(BufferOf(kEveryKindBytes.substr(0, n)), &spBack), E_FAIL);
        // A failed decode hands out no half-filled bag.
        EXPECT_FALSE(spBack);
    }
}

TEST(CmdCodecTest, AHeadLongerThanTheBytesIsRefused) {
    CJMComPtr<ICmdCodec> spCodec = NewCodec({{"strLong", true, CMDFIELDTYPE_LENHEAD_DWORD}});
    CJMComPtr<IJMData> spBack;
    // The head claims 4294967295 bytes while three follow. Added to the offset 4 in 32 bits, that
    // length would wrap round to 3 and seem to fit. The literal is in two parts because a hex
    // escape takes in every hex digit after it, and a, b and c are hex digits.
    EXPECT_EQ(spCodec->DecodeBuffer(BufferOf(std::string("\xFF\xFF\xFF\xFF" "abc", 7)), &spBack), E_FAIL);
    EXPECT_FALSE(spBack);
}

TEST(CmdCodecTest, ATextLongerThanItsHeadCanTellIsRefused) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    // 65536 letters of one byte each, one more than the 65535 a 16-bit head can tell.
    spData->SetString("strShort", std::wstring(0x10000, L'x').c_str());
    CJMComPtr<IJMBuffer> spBytes;
    EXPECT_EQ(NewCodec({{"strShort", true, CMDFIELDTYPE_LENHEAD_WORD}})->CodeJMData(spData, &spBytes), E_INVALIDARG);
    EXPECT_FALSE(spBytes);
    // The wider head carries it.
    EXPECT_EQ(NewCodec({{"strShort", true, CMDFIELDTYPE_LENHEAD_DWORD}})->CodeJMData(spData, &spBytes), S_OK);
    EXPECT_EQ(BytesOf(spBytes).size(), 4u + 0x10000u);
}

TEST(CmdCodecTest, UnknownTypesAndBadArgumentsFail) {
    CJMComPtr<IJMBuffer> spBytes;
    // The key x is not in the bag, but a missing key alone would succeed with a zero, so the error
    // comes from the type. The next line does the same for the head kind of a string.
    EXPECT_EQ(NewCodec({{"x", false, 5}})->CodeJMData(EveryKindBag(), &spBytes), E_INVALIDARG);
    EXPECT_EQ(NewCodec({{"x", true, 3}})->CodeJMData(EveryKindBag(), &spBytes), E_INVALIDARG);
    EXPECT_EQ(NewCodec(kEveryKind)->CodeJMData(nullptr, &spBytes), E_INVALIDARG);
    // A null place for the result has its own code, E_POINTER, while a null input gives
    // E_INVALIDARG.
    EXPECT_EQ(NewCodec(kEveryKind)->CodeJMData(EveryKindBag(), nullptr), E_POINTER);
    CJMComPtr<IJMData> spBack;
    EXPECT_EQ(NewCodec(kEveryKind)->DecodeBuffer(nullptr, &spBack), E_INVALIDARG);
}

// Buffers behind their heads, a signed number and UTF-16 texts switched on and off in a walk.
class CBufferCodec final : public CCmdCodecBase {
protected:
    HRESULT CodeEncodeFieldList() override { return CodeList(); }
    HRESULT CodeDecodeFieldList() override { return CodeList(); }

private:
    HRESULT CodeList() {
        CodeBufferLenHead("buf1", CMDFIELDTYPE_LENHEAD_BYTE);
        CodeBufferLenHead("buf2", CMDFIELDTYPE_LENHEAD_WORD);
        CodeNumber("i", JM_DATA_TYPE_INT);
        CodeNumber("c", JM_DATA_TYPE_CHAR);
        // The switch acts on the strings coded after it, so it has to go on before "wide" and off
        // again before "narrow". Left on, "narrow" would travel as 00 E9 instead of C3 A9.
        EnableUnicodeString(TRUE);
        CodeStringLenHead("wide", CMDFIELDTYPE_LENHEAD_WORD);
        EnableUnicodeString(FALSE);
        return CodeStringLenHead("narrow", CMDFIELDTYPE_LENHEAD_WORD);
    }
};

TEST(CmdCodecTest, BuffersSignedNumbersAndWideTexts) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetBuffer("buf1", BufferOf(std::string("\x00\xFF", 2)));
    spData->SetInt("i", -3);
    // Stored as a byte but listed as JM_DATA_TYPE_CHAR; the pair works together and gives the
    // single byte 07.
    spData->SetByte("c", 7);
    spData->SetString("wide", L"\u00e9\U0001F600");
    spData->SetString("narrow", L"\u00e9");
    // buf2 is never set, so it leaves a zero head of two bytes. The -3 is written in two's
    // complement, high byte first: FF FF FF FD. The head of "wide" counts bytes: one unit 00 E9
    // and the surrogate pair D8 3D DE 00 make 6.
    const std::string bytes = std::string("\x02\x00\xFF", 3) + std::string("\x00\x00", 2) +
                              std::string("\xFF\xFF\xFF\xFD", 4) + std::string("\x07", 1) +
                              std::string("\x00\x06\x00\xE9\xD8\x3D\xDE\x00", 8) + std::string("\x00\x02\xC3\xA9", 4);
    CJMComPtr<ICmdCodec> spCodec(new (std::nothrow) CBufferCodec());
    CJMComPtr<IJMBuffer> spBytes;
    ASSERT_EQ(spCodec->CodeJMData(spData, &spBytes), S_OK);
    EXPECT_EQ(BytesOf(spBytes), bytes);

    CJMComPtr<IJMData> spBack;
    ASSERT_EQ(spCodec->DecodeBuffer(spBytes, &spBack), S_OK);
    CJMComPtr<IJMBuffer> spBuf1;
    ASSERT_EQ(spBack->GetBuffer("buf1", &spBuf1), S_OK);
    EXPECT_EQ(BytesOf(spBuf1), std::string("\x00\xFF", 2));
    INT i = 0;
    EXPECT_EQ(spBack->GetInt("i", &i), S_OK);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(TextOf(spBack, "wide"), L"\u00e9\U0001F600");
    EXPECT_EQ(TextOf(spBack, "narrow"), L"\u00e9");
    // A buffer head past the bytes is a short answer.
    EXPECT_EQ(spCodec->DecodeBuffer(BufferOf(std::string("\x05\x00", 2)), &spBack), E_FAIL);
}

}  // namespace

#include "screenshare/ShareRoomCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "testkit/BufferBytes.h"
#include "hearth/CmdCodecSim.h"
#include "hearth/LogSink.h"
#include "hearth/sim.h"

namespace {

using std::string_literals::operator""s;

using folio::test::BufferOf;
using folio::test::BytesOf;

std::string BufferAt(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (FAILED(pData->GetBuffer(key, &spBuffer)) || !spBuffer) return "<none>";
    return BytesOf(spBuffer);
}

std::wstring TextAt(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return L"<none>";
    return bs.m_str;
}

CJMComPtr<ICmdCodec> NewCodec() {
    CJMComPtr<ICmdCodec> spCodec;
    EXPECT_EQ(CJMGVAppCmdCodecCS::CreateCodec(&spCodec), S_OK);
    return spCodec;
}

CJMComPtr<IJMData> Head(WORD wSubCmd) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetWord("GVAppCodecHead_wSubCmd", wSubCmd);
    spData->SetUInt64("GVAppCodecHead_llAccount", 0x0000000012345678ULL);
    spData->SetBuffer("GVAppCodecHead_sKey", BufferOf("k"));
    spData->SetDWord("GVAppCodecHead_dwRoomNum", 0x0A0B0C0D);
    return spData;
}

// The head of every request: sub command, account, 1-byte key length and key, room number.
std::string HeadBytes(WORD wSubCmd) {
    return std::string{static_cast<char>(wSubCmd >> 8), static_cast<char>(wSubCmd & 0xFF)} +
           "\x00\x00\x00\x00\x12\x34\x56\x78"s + "\x01k"s + "\x0A\x0B\x0C\x0D"s;
}

std::string Encode(IJMData* pData) {
    CJMComPtr<IJMBuffer> spBytes;
    EXPECT_EQ(NewCodec()->CodeJMData(pData, &spBytes), S_OK);
    return BytesOf(spBytes);
}

TEST(ShareRoomCodecTest, RequestsInWireOrder) {
    struct Case {
        WORD wSubCmd;
        void (*fill)(IJMData*);
        std::string body;
    };
    const std::vector<Case> cases = {
        {0x1F,
         [](IJMData* p) {
             p->SetBuffer("GVAppCodecBodyNotifyShare_bufKey", BufferOf("ab"));
             p->SetDWord("GVAppCodecBody_dwReserve", 5);
         },
         "\x02" "ab\x00\x00\x00\x05"s},
        {0x30,
         [](IJMData* p) {
             p->SetByte("GVAppCodecBodyCheckRoomInfo_cDataType", 3);
             p->SetBuffer("GVAppCodecBodyCheckRoomInfo_bufData", BufferOf("\x00\x00\x01\x02"s));
             p->SetUInt64("GVAppCodecBodyCheckRoomInfo_ullTagBitMap", 0x3F);
             p->SetBuffer("GVAppCodecBody_bufReserve", BufferOf(""));
             p->SetWord("GVAppCodecBody_wReserve", 0x0102);
         },
         "\x03\x04\x00\x00\x01\x02"s + "\x00\x00\x00\x00\x00\x00\x00\x3F"s + "\x00\x00"s + "\x01\x02"s},
        {0x35,
         [](IJMData* p) {
             p->SetByte("GVAppCodecBody_cTerminalType", 1);
             p->SetByte("GVAppCodecBodyGetTicketInfo_cGroupIdType", 2);
             p->SetDWord("GVAppCodecBodyGetTicketInfo_dwGroupID", 0x01020304);
             p->SetDWord("GVAppCodecBody_dwReserve", 0);
         },
         "\x01\x02\x01\x02\x03\x04\x00\x00\x00\x00"s},
        // The ticket is UTF-16 behind a 2-byte length of its bytes; the reserved word after it
        // would read as text if the codec stayed in UTF-16.
        {0xA1,
         [](IJMData* p) {
             p->SetByte("GVAppCodecBody_cTerminalType", 0);
             p->SetString("GVAppCodecBodyJoinRoomByTicket_sTicket", L"T\u00e9\U0001F600");
             p->SetDWord("GVAppCodecBody_dwReserve", 7);
         },
         "\x00\x00\x08\x00T\x00\xE9\xD8\x3D\xDE\x00"s + "\x00\x00\x00\x07"s},
        {0xA3,
         [](IJMData* p) {
             p->SetByte("GVAppCodecBody_cTerminalType", 4);
             p->SetString("GVAppCodecBodyJoinRoomByID_sDialNumber", L"12");
             p->SetDWord("GVAppCodecBody_dwReserve", 0);
         },
         "\x04\x00\x04\x00" "1\x00" "2\x00\x00\x00\x00"s},
        // An unknown sub command travels with its head alone.
        {0x77, [](IJMData* p) { p->SetDWord("GVAppCodecBody_dwReserve", 9); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wSubCmd);
        CJMComPtr<IJMData> spData = Head(c.wSubCmd);
        c.fill(spData);
        EXPECT_EQ(Encode(spData), HeadBytes(c.wSubCmd) + c.body);
    }
}

TEST(ShareRoomCodecTest, TicketAndCountAreCodedWithTheirTypes) {
    CJMComPtr<IJMData> spData = Head(0xA1);
    spData->SetString("GVAppCodecBodyJoinRoomByTicket_sTicket", L"ab");
    CJMComPtr<ICmdCodec> spCodec = NewCodec();
    CJMComPtr<IJMBuffer> spBytes;
    ASSERT_EQ(spCodec->CodeJMData(spData, &spBytes), S_OK);
    const std::vector<CmdCodecField> fields = hearth::sim::CodedFields(spCodec);
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[4].name, "GVAppCodecBody_cTerminalType");
    EXPECT_EQ(fields[4].type, JM_DATA_TYPE_BYTE);
    EXPECT_EQ(fields[5].name, "GVAppCodecBodyJoinRoomByTicket_sTicket");
    EXPECT_EQ(fields[5].type, CMDFIELDTYPE_LENHEAD_WORD);
    EXPECT_EQ(fields[6].type, JM_DATA_TYPE_DWORD);
}

// Answer head: sub command, signed result, 2-byte length and UTF-8 message.
std::string AnswerHead(WORD wSubCmd, const std::string& result = "\xFF\xFF\xFF\xFE"s) {
    return std::string{static_cast<char>(wSubCmd >> 8), static_cast<char>(wSubCmd & 0xFF)} + result +
           "\x00\x02ok"s;
}

std::string Item(WORD wTag, const std::string& value) {
    const auto n = static_cast<WORD>(value.size());
    return std::string{static_cast<char>(wTag >> 8), static_cast<char>(wTag & 0xFF), static_cast<char>(n >> 8),
                       static_cast<char>(n & 0xFF)} +
           value;
}

CJMComPtr<IJMData> Decode(const std::string& bytes, HRESULT* phr = nullptr) {
    CJMComPtr<IJMData> spData;
    const HRESULT hr = NewCodec()->DecodeBuffer(BufferOf(bytes), &spData);
    if (phr != nullptr) *phr = hr;
    return spData;
}

TEST(ShareRoomCodecTest, AnswerHeadAndBodies) {
    CJMComPtr<IJMData> spRet = Decode(AnswerHead(0x20) + "\x00\x00\x00\x09"s);
    ASSERT_TRUE(spRet);
    INT iRet = 0;
    DWORD dwReserve = 0;
    EXPECT_EQ(spRet->GetInt("GVAppCodecHead_iRetCode", &iRet), S_OK);
    EXPECT_EQ(iRet, -2);
    EXPECT_EQ(TextAt(spRet, "GVAppCodecHead_sRetMessage"), L"ok");
    EXPECT_EQ(spRet->GetDWord("GVAppCodecBody_dwReserve", &dwReserve), S_OK);
    EXPECT_EQ(dwReserve, 9u);

    CJMComPtr<IJMData> spTicket =
        Decode(AnswerHead(0x36, "\x00\x00\x00\x00"s) + "\x00\x02\x00" "9" "\x00\x04\x00h\x00t"s + "\x00\x00\x00\x01"s);
    ASSERT_TRUE(spTicket);
    EXPECT_EQ(TextAt(spTicket, "GVAppCodecBodyGetTicketInfoRet_sDialNumber"), L"9");
    EXPECT_EQ(TextAt(spTicket, "GVAppCodecBodyGetTicketInfoRet_sTicketUrl"), L"ht");
    EXPECT_EQ(spTicket->GetDWord("GVAppCodecBody_dwReserve", &dwReserve), S_OK);
    EXPECT_EQ(dwReserve, 1u);

    // The ticket answer: discussion, key, then the room servers by their count.
    CJMComPtr<IJMData> spJoin = Decode(AnswerHead(0xA2, "\x00\x00\x00\x00"s) + "\x00\x00\x01\x58"s + "\x00\x02kk"s +
                                       "\x00\x02"s + "\x7F\x00\x00\x01\x1F\x90\x01"s + "\x0A\x00\x00\x02\x00\x50\x00"s);
    ASSERT_TRUE(spJoin);
    DWORD dwDiscuss = 0;
    EXPECT_EQ(spJoin->GetDWord("GVAppCodecBodyJoinRoomByTicketRet_dwDiscussID", &dwDiscuss), S_OK);
    EXPECT_EQ(dwDiscuss, 0x158u);
    EXPECT_EQ(BufferAt(spJoin, "GVAppCodecBodyJoinRoomByTicketRet_bufKey"), "kk");
    CJMComPtr<IJMArray> spServers;
    ASSERT_EQ(spJoin->GetArray("arRoomServer", &spServers), S_OK);
    DWORD dwCount = 0;
    spServers->GetCount(&dwCount);
    ASSERT_EQ(dwCount, 2u);
    CJMComPtr<IJMData> spSecond;
    ASSERT_EQ(spServers->GetData(1, &spSecond), S_OK);
    DWORD dwIP = 0;
    WORD wPort = 0;
    BOOL bTCP = TRUE;
    spSecond->GetDWord("dwIP", &dwIP);
    spSecond->GetWord("wPort", &wPort);
    spSecond->GetBool("bTCP", &bTCP);
    EXPECT_EQ(dwIP, 0x0A000002u);
    EXPECT_EQ(wPort, 80);
    EXPECT_FALSE(bTCP);
    // A count of servers past the end is a short answer.
    HRESULT hr = S_OK;
    EXPECT_FALSE(Decode(AnswerHead(0xA2) + "\x00\x00\x00\x01\x00\x00"s + "\x00\x02"s + "\x7F\x00\x00\x01\x1F\x90\x01"s, &hr));
    EXPECT_EQ(hr, E_FAIL);
}

TEST(ShareRoomCodecTest, RoomCheckItemsByTag) {
    const std::string bytes = AnswerHead(0x31, "\x00\x00\x00\x00"s) + "\x00\x05"s + Item(1, "\x00\x00\x00\x2A"s) +
                              Item(7, "zz") + Item(0, "qq") + Item(3, "") + Item(3, "Room") +
                              "\x00\x01R"s + "\x00\x04"s;
    CJMComPtr<IJMData> spRet = Decode(bytes);
    ASSERT_TRUE(spRet);
    EXPECT_EQ(BufferAt(spRet, "GVInfoServerRet_bufDiscId"), "\x00\x00\x00\x2A"s);
    EXPECT_EQ(BufferAt(spRet, "GVInfoServerRet_bufRoomName"), "Room");
    for (LPCSTR key : {"GVInfoServerRet_bufRoomId", "GVInfoServerRet_bufRoomIndex", "GVInfoServerRet_bufRoomUserNum",
                       "GVInfoServerRet_bufGroupState"})
        EXPECT_EQ(spRet->HasField(key), S_FALSE) << key;
    EXPECT_EQ(BufferAt(spRet, "GVAppCodecBody_bufReserve"), "R");
    WORD wReserve = 0;
    EXPECT_EQ(spRet->GetWord("GVAppCodecBody_wReserve", &wReserve), S_OK);
    EXPECT_EQ(wReserve, 4);
    DWORD dwFields = 0;
    spRet->GetFieldCount(&dwFields);
    EXPECT_EQ(dwFields, 3u + 2u + 2u);  // head, two items, reserved buffer and word
}

TEST(ShareRoomCodecTest, RoomCheckWithoutItemsLogsTheCount) {
    std::vector<std::wstring> lines;
    hearth::sim::SetLogObserver([&](const hearth::CapturedLog& log) {
        if (log.tag == L"Calyx") lines.push_back(log.text);
    });
    CJMComPtr<IJMData> spRet = Decode(AnswerHead(0x31) + "\x00\x00"s + "\x00\x00"s + "\x00\x00"s);
    hearth::sim::SetLogObserver(nullptr);
    ASSERT_TRUE(spRet);
    DWORD dwFields = 0;
    spRet->GetFieldCount(&dwFields);
    EXPECT_EQ(dwFields, 5u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], L"GVAppSubCmd_CheckRoomInfoRet wTLVNum=[0]");
}

TEST(ShareRoomCodecTest, ServerCountsAndLengthsStopAtTheEnd) {
    const std::vector<std::string> cuts = {
        "\x00\x03"s + Item(2, "\x00\x00\x00\x01"s),           // fewer items than counted
        "\x00\x01\x00\x02\xFF\xFF\x00\x00\x00\x01"s,         // a length past the end
        "\x00\x01\x00\x02"s,                                 // an item cut in its head
        "\x00"s,                                             // the count cut
    };
    for (const std::string& body : cuts) {
        SCOPED_TRACE(testing::PrintToString(body));
        HRESULT hr = S_OK;
        EXPECT_FALSE(Decode(AnswerHead(0x31) + body, &hr));
        EXPECT_EQ(hr, E_FAIL);
    }
}

TEST(ShareRoomCodecTest, CopiesAreCodecsOfTheirOwn) {
    CJMGVAppCmdCodecCS original;
    original.AddRef();
    CJMGVAppCmdCodecCS copy(original);
    copy.AddRef();
    CJMGVAppCmdCodecCS assigned;
    assigned.AddRef();
    assigned = copy;
    for (ICmdCodec* pCodec : {static_cast<ICmdCodec*>(&copy), static_cast<ICmdCodec*>(&assigned)}) {
        CJMComPtr<IJMBuffer> spBytes;
        ASSERT_EQ(pCodec->CodeJMData(Head(0x77), &spBytes), S_OK);
        EXPECT_EQ(BytesOf(spBytes), HeadBytes(0x77));
        // Each keeps the count it had: one AddRef above, one here and its release.
        EXPECT_EQ(pCodec->AddRef(), 2u);
        pCodec->Release();
    }
}

}  // namespace

// The share-room manager against a fake command sender and a recording check listener.
#include "screenshare/ShareRoomMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "calyx/ShareRoomSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMCommPack.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/sim.h"
#include "screenshare/ShareRoomCodec.h"

namespace {

using folio::testkit::HostFixture;
using std::string_literals::operator""s;

// The account installed as the signed-in one. Requests must carry it in their head, and a push for
// kSelf + 1 must be turned away.
constexpr DWORD kSelf = 10001;

// Records what the manager sends and keeps the sink, so that a test can play the server by
// answering through it. Nothing is really sent: SendData returns hrSend whatever the request was.
class CFakeSender : public com::CComObjectRootEx, public IJMCSSender {
public:
    FOLIO_COM_MAP(CFakeSender, IJMCSSender)
    HRESULT STDMETHODCALLTYPE SendData(IJMData* pRequest, ICmdCodec* pCodec, IJMNetSendSink* pSink) override {
        requests.push_back(CJMComPtr<IJMData>(pRequest));
        CJMComPtr<IJMBuffer> spBytes;
        // The codec runs on the request as it is at the time of sending. The entry is true only
        // when a codec was given, the call succeeded and a buffer came out, so a request that
        // cannot be encoded shows up as false at the same index as in requests.
        encoded.push_back(pCodec != nullptr && SUCCEEDED(pCodec->CodeJMData(pRequest, &spBytes)) && spBytes);
        // Each send replaces the sink, so an answer can go only to the latest request, the one at
        // requests.back().
        sink = pSink;
        return hrSend;
    }
    std::vector<CJMComPtr<IJMData>> requests;
    std::vector<bool> encoded;
    CJMComPtr<IJMNetSendSink> sink;
    // Returned after the recording, so a request that fails is still found in requests.
    HRESULT hrSend = S_OK;
};

struct RoomCheck {
    tagRoomInfo info;
    // Copied while the callback runs, so a test need not follow the string pointer in info
    // afterwards. A null pointer becomes <null>, which keeps it apart from an empty name.
    std::wstring name;
};
struct TicketCheck {
    std::wstring ticket;
    INT iRetCode;
    DWORD dwDiscussId;
};

class CCheckListener : public com::CComObjectRootEx, public IShareRoomCheckListener {
public:
    FOLIO_COM_MAP(CCheckListener, IShareRoomCheckListener)
    HRESULT STDMETHODCALLTYPE OnRoomCheckRet(tagRoomInfo info) override {
        rooms.push_back({info, info.bstrRoomName != nullptr ? info.bstrRoomName : L"<null>"});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnTicketCheckRet(BSTR bstrTicket, INT iRetCode, DWORD dwDiscussId, IJMData*) override {
        tickets.push_back({bstrTicket != nullptr ? bstrTicket : L"<null>", iRetCode, dwDiscussId});
        return S_OK;
    }
    std::vector<RoomCheck> rooms;
    std::vector<TicketCheck> tickets;
};

// Takes the length from the string object, so zero bytes inside the data survive. An empty string
// still gives a buffer object, which is a different input from a null pointer.
CJMComPtr<IJMBuffer> Bytes(const std::string& bytes) {
    CJMComPtr<IJMBuffer> spBuffer;
    Util::Data::CreateJMBuffer(&spBuffer);
    spBuffer->SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    return spBuffer;
}

std::string BytesAt(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (FAILED(pData->GetBuffer(key, &spBuffer)) || !spBuffer) return "<none>";
    return std::string(reinterpret_cast<const char*>(spBuffer->GetData()), spBuffer->GetSize());
}

// Builds the number high byte first by shifting, independent of the byte order of the host: 0x55AA
// becomes 00 00 55 AA.
std::string Be32(DWORD v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

class ShareRoomMgrTest : public HostFixture {
protected:
    // The account, the sender and the listener are all in place before Initialize, so the manager
    // finds them whenever it looks. The simulated rooms are cleared first because tests count them
    // from zero.
    ShareRoomMgrTest() {
        keelson::sim::SetSelfUin(kSelf);
        calyx::sim::ResetShareRooms();
        com::MakeObject(m_spSender);
        com::MakeObject(m_spListener);
        Core().RegisterService(com::IidOf<IJMCSSender>(), m_spSender->GetUnknown());
        CoreRegisterExtension(com::IidOf<IShareRoomCheckListener>(), nullptr, m_spListener->GetUnknown());
        com::MakeObject(m_spMgr);
        m_spMgr->Initialize();
    }
    // The manager is wound down and released while the core still runs; the core goes last. A test
    // may already have called Uninitialize itself, so a second call has to be harmless.
    ~ShareRoomMgrTest() override {
        m_spMgr->Uninitialize();
        m_spMgr = nullptr;
        Core().Shutdown();
    }

    // The reply the codec would decode for the last request.
    void Reply(IJMData* pReply) { ASSERT_EQ(m_spSender->sink->OnRecvReply(pReply, m_spSender->requests.back()), S_OK); }

    CJMComPtr<com::CComObjectNoLock<CFakeSender>> m_spSender;
    CJMComPtr<com::CComObjectNoLock<CCheckListener>> m_spListener;
    CJMComPtr<com::CComObjectNoLock<CShareRoomMgr>> m_spMgr;
};

// Walks the four accepted check types and reads the request back field by field. Type 2 is the odd
// one out: it alone puts the number into the head and carries no command number.
TEST_F(ShareRoomMgrTest, RoomCheckRequestByCheckType) {
    keelson::sim::SetGroupCode(777, 0x55AA);
    struct Case {
        BYTE cType;
        DWORD dwRoomNum;
        bool bCmdNo;
        DWORD dwPacked;
    };
    // The last column is the number packed into the body. For type 3 the caller passes group 777
    // and the request must hold its code 0x55AA; for the others 42 goes through unchanged.
    const std::vector<Case> cases = {{1, 0, true, 42}, {2, 42, false, 42}, {3, 0, true, 0x55AA}, {4, 42, true, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cType));
        ASSERT_EQ(m_spMgr->CheckRoomInfo(c.cType, 9, c.cType == 3 ? 777 : 42), S_OK);
        IJMData* pRequest = m_spSender->requests.back();
        EXPECT_TRUE(m_spSender->encoded.back());
        WORD wSub = 0, wCmdNo = 0, wReserve = 0;
        // Starts at 99 because 0 is an expected value here: a head field that was never written
        // would otherwise pass.
        DWORD dwRoomNum = 99;
        ULONGLONG ullAccount = 0, ullMap = 0;
        BYTE cType = 0;
        pRequest->GetWord("GVAppCodecHead_wSubCmd", &wSub);
        pRequest->GetUInt64("GVAppCodecHead_llAccount", &ullAccount);
        pRequest->GetDWord("GVAppCodecHead_dwRoomNum", &dwRoomNum);
        pRequest->GetByte("GVAppCodecBodyCheckRoomInfo_cDataType", &cType);
        pRequest->GetUInt64("GVAppCodecBodyCheckRoomInfo_ullTagBitMap", &ullMap);
        pRequest->GetWord("GVAppCodecBody_wReserve", &wReserve);
        EXPECT_EQ(wSub, 0x30);
        EXPECT_EQ(ullAccount, kSelf);
        EXPECT_EQ(dwRoomNum, c.dwRoomNum);
        EXPECT_EQ(cType, c.cType);
        EXPECT_EQ(ullMap, 0x3Fu);
        EXPECT_EQ(wReserve, 9);
        // The result of GetWord tells whether the key exists at all, which is what the type 2 row
        // is about. The colon is part of the key.
        EXPECT_EQ(pRequest->GetWord("wCsCmdNo:", &wCmdNo) == S_OK, c.bCmdNo);
        if (c.bCmdNo) {
            EXPECT_EQ(wCmdNo, 0x1D6);
        }
        EXPECT_EQ(BytesAt(pRequest, "GVAppCodecBodyCheckRoomInfo_bufData"), Be32(c.dwPacked));
        EXPECT_EQ(BytesAt(pRequest, "GVAppCodecHead_sKey"), "");
    }
    // Type 5 has to be refused before anything is sent, so the number of requests must not move.
    const std::size_t sent = m_spSender->requests.size();
    EXPECT_EQ(m_spMgr->CheckRoomInfo(5, 0, 42), E_NOTIMPL);
    EXPECT_EQ(m_spSender->requests.size(), sent);
    EXPECT_TRUE(HasLog(L"Calyx", L"CheckRoomInfo(5, 42) unexpected CheckType"));
    // This entry stems from the last row of the loop: type 4, business type 9, number 42.
    EXPECT_TRUE(HasLog(L"CShareRoom", L"CheckRoomInfo | cSessionType=4, wBusinessType=9, dwRoomId/uin=42"));
}

// Covers two ways to fail for both checks: a sender that refuses, whose own result must come back
// unchanged, and no sender at all, which gives E_FAIL. Each has its own log text.
TEST_F(ShareRoomMgrTest, SenderFailuresAreReturned) {
    m_spSender->hrSend = E_ACCESSDENIED;
    EXPECT_EQ(m_spMgr->CheckRoomInfo(1, 0, 42), E_ACCESSDENIED);
    EXPECT_TRUE(HasLog(L"Calyx", L"CheckRoomInfo(1, 42) SendData Failed hr[0x80070005]"));
    EXPECT_EQ(m_spMgr->CheckTicketInfo(const_cast<BSTR>(L"t")), E_ACCESSDENIED);
    EXPECT_TRUE(HasLog(L"Calyx", L"Check Ticket Info SendData Failed hr[0x80070005]"));
    // Registering null takes the sender away, so from here on the service lookup fails and hrSend
    // plays no part.
    Core().RegisterService(com::IidOf<IJMCSSender>(), nullptr);
    EXPECT_EQ(m_spMgr->CheckRoomInfo(1, 0, 42), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx", L"CheckRoomInfo(1, 42) GetService IJMCSSender Failed"));
    EXPECT_EQ(m_spMgr->CheckTicketInfo(const_cast<BSTR>(L"t")), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx", L"Check Ticket Info Get Service Failed"));
}

// The items of a reply arrive as raw big-endian buffers, and the listener must see them as
// numbers, a wide string and a group number. The record also holds values that the reply does not
// carry.
TEST_F(ShareRoomMgrTest, RoomCheckAnswerFillsTheRecord) {
    keelson::sim::SetGroupCode(777, 0x55AA);
    // The reply built below names no check type, so the 3 later seen in cDataType can only come
    // from this request.
    ASSERT_EQ(m_spMgr->CheckRoomInfo(3, 0, 777), S_OK);
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    spReply->SetWord("GVAppCodecHead_wSubCmd", 0x31);
    // The reply names the group by its code. The mapping set above (777 to 0x55AA) is used
    // backwards, so the listener gets 777 and not 0x55AA.
    spReply->SetBuffer("GVInfoServerRet_bufDiscId", Bytes(Be32(0x55AA)));
    spReply->SetBuffer("GVInfoServerRet_bufRoomId", Bytes(Be32(5000)));
    // C3 A9 is the UTF-8 form of one character, U+00E9, so these five bytes must arrive as four
    // wide characters.
    spReply->SetBuffer("GVInfoServerRet_bufRoomName", Bytes("Caf\xC3\xA9"));
    // The s suffix is needed: as a plain C string the literal would end at its first zero byte and
    // the buffer would be empty. The eight bytes are one number, high half first: 1 and 2 give
    // 0x0000000100000002.
    spReply->SetBuffer("GVInfoServerRet_bufRoomIndex", Bytes("\x00\x00\x00\x01\x00\x00\x00\x02"s));
    spReply->SetBuffer("GVInfoServerRet_bufRoomUserNum", Bytes(Be32(3)));
    spReply->SetBuffer("GVInfoServerRet_bufGroupState", Bytes("\x01\x02"));  // not 4 bytes: left at 0
    Reply(spReply);
    ASSERT_EQ(m_spListener->rooms.size(), 1u);
    // Refers into the listener's vector, so it holds only until another answer is added there.
    const tagRoomInfo& info = m_spListener->rooms[0].info;
    EXPECT_EQ(info.cDataType, 3);
    EXPECT_EQ(info.dwDiscussOrUin, 777u);  // the group code turned back into the group
    EXPECT_EQ(info.dwReserved3, 3u);
    EXPECT_EQ(info.dwReserved1, 1u);
    EXPECT_EQ(info.dwReserved0, 0u);
    EXPECT_EQ(info.dwRoomId, 5000u);
    EXPECT_EQ(m_spListener->rooms[0].name, L"Caf\u00e9");
    EXPECT_EQ(info.ullRoomIndex, 0x0000000100000002ULL);
    EXPECT_EQ(info.dwRoomUserNum, 3u);
    EXPECT_EQ(info.dwGroupState, 0u);
}

// With no items in the reply the manager falls back on the number from the request, so the caller
// can still tell which check was answered. The room id stays 0 and the name stays null.
TEST_F(ShareRoomMgrTest, RoomCheckAnswerWithoutItemsReportsTheAskedId) {
    ASSERT_EQ(m_spMgr->CheckRoomInfo(1, 0, 4242), S_OK);
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    spReply->SetWord("GVAppCodecHead_wSubCmd", 0x31);
    Reply(spReply);
    ASSERT_EQ(m_spListener->rooms.size(), 1u);
    EXPECT_EQ(m_spListener->rooms[0].info.dwDiscussOrUin, 4242u);
    EXPECT_EQ(m_spListener->rooms[0].info.dwRoomId, 0u);
    EXPECT_EQ(m_spListener->rooms[0].name, L"<null>");
    // Another sub command reaches nobody.
    spReply->SetWord("GVAppCodecHead_wSubCmd", 0x20);
    Reply(spReply);
    EXPECT_EQ(m_spListener->rooms.size(), 1u);
    EXPECT_TRUE(m_spListener->tickets.empty());
}

// One request is sent and then answered several times over. The replies do not contain the ticket,
// so the text the listener gets back each time has to come from what the manager remembered of the
// request.
TEST_F(ShareRoomMgrTest, TicketCheckAndItsAnswers) {
    // 23 characters long: 7 up to and including the dash, then 16 letters. The log shows this as
    // TIC***(23).
    const std::wstring ticket = L"TICKET-abcdefghijklmnop";
    ASSERT_EQ(m_spMgr->CheckTicketInfo(const_cast<BSTR>(ticket.c_str())), S_OK);
    IJMData* pRequest = m_spSender->requests.back();
    EXPECT_TRUE(m_spSender->encoded.back());
    WORD wSub = 0, wCmdNo = 0;
    pRequest->GetWord("GVAppCodecHead_wSubCmd", &wSub);
    pRequest->GetWord("wCsCmdNo:", &wCmdNo);
    EXPECT_EQ(wSub, 0xA1);
    EXPECT_EQ(wCmdNo, 0x1C7);
    // The ticket must not reach the log in full; just its first three characters and its length
    // may appear.
    EXPECT_FALSE(HasLog(L"Calyx", ticket));
    EXPECT_TRUE(HasLog(L"Calyx", L"CheckTicketInfo(TIC***(23))"));

    struct Case {
        INT iRet;
        DWORD dwDisc;
        bool bKey;
        int servers;
        INT iExpected;
    };
    // A result of 0 is passed on only if the reply also has a discussion id, a key and at least
    // one server. Rows two to four each lack one of these and turn into 9. The last row lacks all
    // three but keeps its 5, so a result other than 0 is not replaced.
    const std::vector<Case> cases = {
        {0, 88, true, 1, 0}, {0, 88, true, 0, 9}, {0, 0, true, 1, 9}, {0, 88, false, 1, 9}, {5, 0, false, 0, 5}};
    for (const Case& c : cases) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetWord("GVAppCodecHead_wSubCmd", 0xA2);
        spReply->SetInt("GVAppCodecHead_iRetCode", c.iRet);
        spReply->SetDWord("GVAppCodecBodyJoinRoomByTicketRet_dwDiscussID", c.dwDisc);
        // The key is left out altogether in the rows without one, not added as an empty buffer.
        if (c.bKey) spReply->SetBuffer("GVAppCodecBodyJoinRoomByTicketRet_bufKey", Bytes("key"));
        CJMComPtr<IJMArray> spServers;
        // Made even for rows with no servers, so those replies hold an empty list and not a
        // missing one.
        spReply->NewArray("arRoomServer", &spServers);
        for (int i = 0; i < c.servers; ++i) {
            CJMComPtr<IJMData> spServer = Util::Data::NewData();
            spServer->SetDWord("dwIP", 0x7F000001);
            spServer->SetWord("wPort", 8000);
            spServers->AddData(spServer);
        }
        Reply(spReply);
        ASSERT_FALSE(m_spListener->tickets.empty());
        EXPECT_EQ(m_spListener->tickets.back().ticket, ticket);
        EXPECT_EQ(m_spListener->tickets.back().iRetCode, c.iExpected);
        EXPECT_EQ(m_spListener->tickets.back().dwDiscussId, c.dwDisc);
    }
    EXPECT_TRUE(HasLog(L"Calyx", L"RoomServer[0] 127.0.0.1:8000")) << "each server's dotted address";
    // Without a result the preset stands.
    CJMComPtr<IJMData> spBare = Util::Data::NewData();
    // Just the sub command is set. With no iRetCode in the bag the listener gets 10009, which
    // shows that a missing result is not taken for a 0.
    spBare->SetWord("GVAppCodecHead_wSubCmd", 0xA2);
    Reply(spBare);
    EXPECT_EQ(m_spListener->tickets.back().iRetCode, 10009);
}

// Lays out a push as the manager parses it: 2 bytes of sub command, 8 of account, 4 of room and 4
// more of zero, 18 bytes in all.
std::string Push(WORD wSub, ULONGLONG u64Uin, DWORD dwRoom) {
    CJMCommPack pack;
    pack.AddWord(wSub, TRUE);
    pack.AddUInt64(u64Uin, TRUE);
    pack.AddDWord(dwRoom, TRUE);
    pack.AddDWord(0, TRUE);
    CJMComPtr<IJMBuffer> spOut;
    pack.GetBufferOut(&spOut);
    return std::string(reinterpret_cast<const char*>(spOut->GetData()), spOut->GetSize());
}

// Pushes come in through the receiver extension. The first two are accepted; each of the rest
// breaks one condition and must come back with its own error.
TEST_F(ShareRoomMgrTest, ServerPushesReachTheRoomOfTheOwnAccount) {
    CJMComPtr<IUnknown> spUnk;
    ASSERT_EQ(m_spMgr->GetExtension(com::IidOf<IJMSYSReceiverExt>(), GUID_NULL, nullptr, &spUnk), S_OK);
    CJMComPtr<IJMSYSReceiverExt> spReceiver = com::QueryTo<IJMSYSReceiverExt>(spUnk.p());
    ASSERT_TRUE(spReceiver);

    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, Bytes(Push(0x21, kSelf, 600))), S_OK);
    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, Bytes(Push(0x22, kSelf, 600))), S_OK);
    // Well formed, but for another account.
    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, Bytes(Push(0x21, kSelf + 1, 601))), E_FAIL);
    // The command number is checked too: the same layout under 0xD9 is not taken.
    EXPECT_EQ(spReceiver->OnSysDataCome(0xD9, 0, Bytes(Push(0x21, kSelf, 602))), E_UNEXPECTED);
    // 17 of the 18 bytes: a push that is one byte short is refused as a whole, though its room
    // number could still be read.
    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, Bytes(Push(0x21, kSelf, 603).substr(0, 17))), E_FAIL);
    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, Bytes("")), E_INVALIDARG);
    EXPECT_EQ(spReceiver->OnSysDataCome(0xDA, 0, nullptr), E_INVALIDARG);

    // One room, made once and then stored: both pushes reached it.
    const auto rooms = calyx::sim::ShareRooms();
    // The refused pushes named rooms 601, 602 and 603, and none of them may leave a room behind.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].dwRoomId, 600u);
    ASSERT_EQ(rooms[0].pushes.size(), 2u);
    EXPECT_EQ(rooms[0].pushes[1].wSubCmd, 0x22);
    EXPECT_EQ(rooms[0].pushes[1].dwRoomId, 600u);
    CJMComPtr<IShareRoom> spRoom;
    ASSERT_EQ(m_spMgr->GetShareRoom(600, &spRoom), S_OK);
    // The same object and not merely an equal one: the push stored the room it made, so a later
    // lookup finds that one.
    EXPECT_EQ(spRoom.p(), rooms[0].pRoom);
    EXPECT_TRUE(HasLog(L"Calyx|AVG", L"InfoServer S2C : wSubCmd=0x22"));
}

// Follows the room map through its whole life: a lookup of an unknown number, storing, finding,
// removing, and the removal of the manager's own registration at the end.
TEST_F(ShareRoomMgrTest, InvitationsAndTheRoomMap) {
    CJMComPtr<IUnknown> spUnk;
    ASSERT_EQ(m_spMgr->GetExtension(com::IidOf<IAVGInvitePushExt>(), GUID_NULL, nullptr, &spUnk), S_OK);
    CJMComPtr<IAVGInvitePushExt> spInvite = com::QueryTo<IAVGInvitePushExt>(spUnk.p());
    ASSERT_TRUE(spInvite);
    // The manager does not hand this interface out through GetExtension, yet one registration for
    // it exists from the set-up until Uninitialize.
    EXPECT_EQ(m_spMgr->GetExtension(com::IidOf<IShareRoomExt>(), GUID_NULL, nullptr, &spUnk), E_NOTIMPL);
    EXPECT_EQ(RegistrationCount(com::IidOf<IShareRoomExt>()), 1u);

    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetDWord("dwRoomID", 700);
    EXPECT_EQ(spInvite->OnRecvData(2, 3, spBag), S_OK);
    // A null bag is refused and must not count as an invitation; the checks below still find
    // exactly one.
    EXPECT_EQ(spInvite->OnRecvData(2, 3, nullptr), E_INVALIDARG);
    auto rooms = calyx::sim::ShareRooms();
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_EQ(rooms[0].invitations.size(), 1u);
    EXPECT_EQ(rooms[0].invitations[0].dwVideoMode, 2u);
    EXPECT_EQ(rooms[0].invitations[0].dwAuthType, 3u);

    // An unknown room hands out a fresh object each time until one is stored.
    CJMComPtr<IShareRoom> spA, spB, spC;
    ASSERT_EQ(m_spMgr->GetShareRoom(800, &spA), S_OK);
    ASSERT_EQ(m_spMgr->GetShareRoom(800, &spB), S_OK);
    // Both rooms are held at this point, so different addresses really mean different objects.
    EXPECT_NE(spA.p(), spB.p());
    m_spMgr->SetShareRoom(800, spA);
    ASSERT_EQ(m_spMgr->GetShareRoom(800, &spC), S_OK);
    EXPECT_EQ(spC.p(), spA.p());
    m_spMgr->RemoveRoom(800);
    spC = nullptr;
    ASSERT_EQ(m_spMgr->GetShareRoom(800, &spC), S_OK);
    // spA still holds the removed room, so its memory cannot be reused and the new object is bound
    // to have another address.
    EXPECT_NE(spC.p(), spA.p());
    EXPECT_EQ(m_spMgr->GetShareRoom(800, nullptr), E_FAIL);

    // Called early to see the registration go; the fixture's destructor then calls it a second
    // time.
    m_spMgr->Uninitialize();
    EXPECT_EQ(RegistrationCount(com::IidOf<IShareRoomExt>()), 0u);
}

}  // namespace

/*
 * Feeds hand-built push data to three push entries and checks what they pass on to the conference
 * service. A test makes an entry, asks it for its listener through GetExtension, calls that
 * listener and compares the result code and a journal. The service and the rooms it hands out
 * write to the same journal, so one list shows the order of the room lookup and the save after it.
 * The fixture registers the service and the auto-refuse switches with the core, where the entries
 * find them, and sets up the simulated user. Tests with several cases clear the journal before
 * each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "HostFixture.h"
#include "IConfService.h"
#include "calyx/AppCs0x360.h"
#include "calyx/AVPushExt.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "signalling/ConfListPushExtEntry.h"
#include "signalling/ConfRoomDestroyPushExtEntry.h"
#include "signalling/DiscAppRecvPBExtEntry.h"
#include "tiller/sim.h"

namespace {

using Strings = std::vector<std::string>;

// A room record that tells what was stored in it.
class CRecordingRoomInfo : public folio::test::CConfRoomInfoStub {
public:
    // Borrowed from the service, which must outlive the room. It is used without a check in both
    // save methods, so it has to be set before the room is handed out.
    Strings* pJournal = nullptr;
    DWORD dwUin = 0;
    HRESULT STDMETHODCALLTYPE SaveAppInfoFrom0x95(IJMData* pData) override {
        DWORD dwCode = 0, dwAppType = 0;
        pData->GetDWord("dwCode", &dwCode);
        pData->GetDWord("dwAppType", &dwAppType);
        pJournal->push_back("0x95 " + std::to_string(dwUin) + " code=" + std::to_string(dwCode) +
                            " app=" + std::to_string(dwAppType));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveAppInfo(IJMData* pData) override {
        DWORD dwAppType = 0, dwShareType = 0;
        pData->GetDWord("dwAppType", &dwAppType);
        pData->GetDWord("dwShareType", &dwShareType);
        pJournal->push_back("app info " + std::to_string(dwUin) + " app=" + std::to_string(dwAppType) +
                            " share=" + std::to_string(dwShareType));
        return S_OK;
    }
};

// The conference service as far as the push entries use it.
class CPushService : public folio::test::CConfServiceStub {
public:
    Strings journal;
    // Makes a new room at each call, so a room carries nothing over from an earlier lookup; what
    // must last goes into the journal. The lookup is noted before the room exists, which puts the
    // "room" line ahead of the save line. The caller owns the reference that QueryInterface adds,
    // while the local one ends with this method. The created flag is optional and is always
    // reported as TRUE.
    HRESULT STDMETHODCALLTYPE GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo, BOOL* pbCreated) override {
        journal.push_back("room " + std::to_string(dwUin) + " " + std::to_string(nType));
        CJMComPtr<com::CComObjectNoLock<CRecordingRoomInfo>> spRoom;
        com::MakeObject(spRoom);
        spRoom->pJournal = &journal;
        spRoom->dwUin = dwUin;
        if (pbCreated != nullptr) *pbCreated = TRUE;
        return spRoom->QueryInterface(com::IidOf<IConfRoomInfo>(), reinterpret_cast<void**>(ppRoomInfo));
    }
    HRESULT STDMETHODCALLTYPE WriteRoomDestroyTips(tagConfSessionID csid, DWORD dwRoomID) override {
        journal.push_back("destroy tip " + std::to_string(csid.dwUin) + " " + std::to_string(csid.dwType) +
                          " room=" + std::to_string(dwRoomID));
        return S_OK;
    }
};

// The user's auto-refuse switches.
class CSwitches : public com::CComObjectRootEx, public IAutoRefuseService {
public:
    FOLIO_COM_MAP(CSwitches, IAutoRefuseService)
    std::map<DWORD, DWORD> on;
    // A switch that was never set reads as 0, so nothing is refused unless a test asks for it. The
    // count check comes first because indexing the map would add the missing number.
    HRESULT STDMETHODCALLTYPE GetSetting(DWORD dwNumber, DWORD* pdwValue) override {
        *pdwValue = on.count(dwNumber) != 0 ? on[dwNumber] : 0;
        return S_OK;
    }
};

class ServerPushEntriesTest : public folio::testkit::HostFixture {
protected:
    // The objects must be made before their unknowns are registered. Registration goes by
    // interface id, so an entry that asks the core for one of these services gets the fake without
    // knowing it.
    ServerPushEntriesTest() {
        com::MakeObject(m_spService);
        com::MakeObject(m_spSwitches);
        Core().RegisterService(com::IidOf<IConfService>(), m_spService->GetUnknown());
        Core().RegisterService(com::IidOf<IAutoRefuseService>(), m_spSwitches->GetUnknown());
        keelson::sim::SetSelfUin(kSelf);
    }
    // Open chats, contacts, group codes and the user's own number live in the simulators and not
    // in the fixture, so they would carry over into the next test unless reset here.
    ~ServerPushEntriesTest() override {
        keelson::sim::Reset();
        keelson::sim::ResetContacts();
        keelson::sim::ClearGroupCodes();
        tiller::sim::Reset();
    }

    // Fetches the listener in two steps: the entry returns a bare IUnknown, which is then queried
    // for the wanted interface. A failure is only noted here, because ASSERT macros cannot be used
    // in a function that returns a value; the callers therefore check the pointer with ASSERT_TRUE
    // before using it.
    template <class Entry, class Listener>
    static CJMComPtr<Listener> ListenerOf(Entry* pEntry) {
        CJMComPtr<IUnknown> spListener;
        EXPECT_EQ(pEntry->GetExtension(com::IidOf<Listener>(), GUID_NULL, nullptr, &spListener), S_OK);
        return com::QueryTo<Listener>(spListener.p());
    }

    static constexpr DWORD kSelf = 10001;
    CJMComPtr<com::CComObjectNoLock<CPushService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CSwitches>> m_spSwitches;
};

CJMComPtr<IJMData> ListElement(DWORD dwCode, DWORD dwAppType) {
    CJMComPtr<IJMData> spItem = Util::Data::NewData();
    spItem->SetDWord("dwCode", dwCode);
    spItem->SetDWord("dwAppType", dwAppType);
    spItem->SetDWord("dwUserCnt", 2);
    return spItem;
}

CJMComPtr<IJMArray> ListOf(std::initializer_list<CJMComPtr<IJMData>> items) {
    CJMComPtr<IJMArray> spList;
    Util::Data::CreateJMArray(&spList);
    for (const auto& item : items) spList->AddData(item);
    return spList;
}

TEST_F(ServerPushEntriesTest, ConferenceListStoresEachAcceptedConferenceOnceStarted) {
    CJMComPtr<com::CComObjectNoLock<CConfListPushExtEntry>> spEntry;
    ASSERT_EQ(com::MakeObject(spEntry), S_OK);
    // An interface that belongs to another push is turned down, so the entry answers for its own
    // listener and not for just any request.
    CJMComPtr<IUnknown> spOther;
    EXPECT_EQ(spEntry->GetExtension(com::IidOf<IAVGRoomDestroyPushExt>(), GUID_NULL, nullptr, &spOther), E_NOINTERFACE);
    CJMComPtr<IAVGConfListPushExt> spListener = ListenerOf<CConfListPushExtEntry, IAVGConfListPushExt>(spEntry);
    ASSERT_TRUE(spListener);

    CJMComPtr<IJMData> spPush = Util::Data::NewData();
    // The three discussions differ in application type, so that a single switch can drop the
    // middle one and show that the loop goes on after it.
    spPush->SetArray("arrDiscData", ListOf({ListElement(40001, 1), ListElement(40002, 2), ListElement(40003, 3)}));
    spPush->SetArray("arrGroupDisData", ListOf({ListElement(30001, 1)}));
    // The listener can be fetched before Initialize, but a good push is then answered with
    // E_NOTIMPL and, as the journal below shows, stores nothing.
    EXPECT_EQ(spListener->OnRecvData(spPush), E_NOTIMPL) << "not started";

    ASSERT_EQ(spEntry->Initialize(), S_OK);
    // Of the four elements this hits just 40002, whose application type is 2. Its lookup is
    // missing from the journal as well, so the refusal comes before the room is asked for.
    m_spSwitches->on[6] = 1;  // video refused
    EXPECT_EQ(spListener->OnRecvData(nullptr), E_INVALIDARG);
    EXPECT_EQ(spListener->OnRecvData(spPush), S_OK);
    // The refused video conference is skipped; the chats after it are still stored.
    EXPECT_EQ(m_spService->journal, (Strings{"room 40001 1", "0x95 40001 code=40001 app=1", "room 40003 1",
                                             "0x95 40003 code=40003 app=3", "room 30001 3",
                                             "0x95 30001 code=30001 app=1"}));
    std::vector<std::wstring> keys;
    // The session list is a second effect of the same push: the accepted conferences appear in it
    // as well, discussions before groups, and the refused 40002 does not.
    for (const auto& entry : keelson::sim::SessionList()) keys.push_back(entry.kind + L":" + entry.key);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"discuss:40001", L"discuss:40003", L"group:30001"}));

    // The same listener pointer is used on both sides of the stop, so the answer follows the
    // entry's state and not the moment at which the listener was fetched.
    ASSERT_EQ(spEntry->Uninitialize(), S_OK);
    EXPECT_EQ(spListener->OnRecvData(spPush), E_NOTIMPL) << "stopped";
}

TEST_F(ServerPushEntriesTest, RoomDestroyedWritesTheTipOnlyIntoAnOpenBuddyChatWithinTenMinutes) {
    CJMComPtr<com::CComObjectNoLock<CConfRoomDestroyPushExtEntry>> spEntry;
    ASSERT_EQ(com::MakeObject(spEntry), S_OK);
    CJMComPtr<IAVGRoomDestroyPushExt> spListener =
        ListenerOf<CConfRoomDestroyPushExtEntry, IAVGRoomDestroyPushExt>(spEntry);
    ASSERT_TRUE(spListener);
    EXPECT_EQ(spListener->OnRecvData(8, 3, nullptr), E_INVALIDARG);

    // An hour on the clock keeps the oldest close time, 601 seconds back, above zero. Near zero
    // the subtraction would turn into a huge DWORD and look like a time in the future.
    Advance(3600 * 1000);  // a regulated time well above the ages below
    const DWORD dwNow = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    struct Row {
        const char* name;
        DWORD dwVideoMode, dwAuthType;
        bool open;
        // Signed, since one row closes in the future: -5 gives a close time of dwNow + 5. The rows
        // at 600 and 601 seconds sit on either side of the limit.
        LONGLONG closedSecondsAgo;
        bool tip;
    } rows[] = {
        {"buddy, 600 s ago", 8, 3, true, 600, true},
        {"buddy, just now", 8, 3, true, 0, true},
        {"buddy, 601 s ago", 8, 3, true, 601, false},
        {"buddy, closing in the future", 8, 3, true, -5, false},
        {"buddy chat not open", 8, 3, false, 0, false},
        {"open group", 10, 1, true, 0, false},
        {"open discussion", 1, 2, true, 0, false},
        {"unknown relation", 8, 1, true, 0, false},
    };
    const DWORD dwUin = 20002;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The journal and the open chats are both cleared for each row; otherwise a chat opened
        // for one row would still be open in the row that needs it closed.
        m_spService->journal.clear();
        tiller::sim::Reset();
        const tagConfSessionID csid = MakeConfSessionIDFromRoom(dwUin, row.dwVideoMode, row.dwAuthType);
        // The chat is opened under the type that this row's own mode and relation give. The group
        // and discussion rows therefore fail because of their kind of chat, not because no chat is
        // open.
        if (row.open) tiller::sim::SetChatOpen(dwUin, csid.GetChatType(), true);
        CJMComPtr<IJMData> spSignal = Util::Data::NewData();
        // With 7 in the upper half the full value is 30064791074, while the journal must show
        // 20002.
        spSignal->SetUInt64("u64Uin", (ULONGLONG{7} << 32) | dwUin);  // only the low half names the chat
        spSignal->SetDWord("dwRoomID", 70001);
        spSignal->SetDWord("dwCloseTime", static_cast<DWORD>(dwNow - row.closedSecondsAgo));
        // The result is S_OK whether or not a tip is written, so the journal alone tells the rows
        // apart.
        EXPECT_EQ(spListener->OnRecvData(row.dwVideoMode, row.dwAuthType, spSignal), S_OK);
        EXPECT_EQ(m_spService->journal, row.tip ? Strings{"destroy tip 20002 2 room=70001"} : Strings{});
    }
}

CJMComPtr<IJMData> AppIdBag(ULONGLONG u64AppId) {
    CJMComPtr<IJMData> spAppId = Util::Data::NewData();
    spAppId->SetUInt64("uint64_app_id", u64AppId);
    return spAppId;
}

// Packs the fields the way a banner carries them: encoded to bytes, put in a buffer and stored as
// bytes_text. An empty field list gives the text that the receiver cannot decode.
CJMComPtr<IJMData> TipNotify(const std::vector<std::pair<std::string, DWORD>>& fields) {
    CJMComPtr<IJMData> spTip = Util::Data::NewData();
    const std::vector<BYTE> bytes = calyx::sim::EncodeAppInfo(fields);
    CJMComPtr<IJMBuffer> spText;
    Util::Data::CreateJMBuffer(&spText);
    spText->SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    spTip->SetBuffer("bytes_text", spText);
    return spTip;
}

// A discussion's body has sub command 3 and holds a single push message. A null tip leaves the tip
// field out altogether, which is a different case from a tip whose text does not decode.
CJMComPtr<IJMData> DiscussBanner(DWORD dwDiscUin, ULONGLONG u64AppId, CJMComPtr<IJMData> spTip) {
    CJMComPtr<IJMData> spPush = Util::Data::NewData();
    spPush->SetData("msg_app_id", AppIdBag(u64AppId));
    spPush->SetUInt64("uint64_conf_uin", dwDiscUin);
    if (spTip) spPush->SetData("msg_app_tip_notify", spTip);
    CJMComPtr<IJMData> spBody = Util::Data::NewData();
    spBody->SetDWord("uint32_sub_cmd", 3);
    spBody->SetData("msg_subcmd_0x3_push_body", spPush);
    return spBody;
}

// A group's body has sub command 1 and holds an array of push messages, possibly empty. The
// application id is fixed to 1104651886, the one accepted for groups; the same id in a
// discussion's body is refused as foreign.
CJMComPtr<IJMData> GroupBanner(std::initializer_list<std::pair<DWORD, CJMComPtr<IJMData>>> elements) {
    CJMComPtr<IJMArray> spList;
    Util::Data::CreateJMArray(&spList);
    for (const auto& [dwCode, spTip] : elements) {
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        spPush->SetData("msg_app_id", AppIdBag(1104651886));
        spPush->SetUInt64("uint64_group_code", dwCode);
        spPush->SetData("msg_app_tip_notify", spTip);
        spList->AddData(spPush);
    }
    CJMComPtr<IJMData> spBody = Util::Data::NewData();
    spBody->SetDWord("uint32_sub_cmd", 1);
    spBody->SetArray("rpt_msg_subcmd_0x1_push_body", spList);
    return spBody;
}

TEST_F(ServerPushEntriesTest, BannerPushStoresTheDecodedApplicationOfAnExistingChat) {
    CJMComPtr<com::CComObjectNoLock<CDiscAppRecvPBExtEntry>> spEntry;
    ASSERT_EQ(com::MakeObject(spEntry), S_OK);
    CJMComPtr<IJMSYSReceiverProtobufExt> spListener =
        ListenerOf<CDiscAppRecvPBExtEntry, IJMSYSReceiverProtobufExt>(spEntry);
    ASSERT_TRUE(spListener);
    keelson::sim::SetDiscussExist(40001, true);
    keelson::sim::SetGroupExist(30001, true);
    keelson::sim::SetGroupExist(30002, true);
    // A group's push names the group by its code, but rooms are looked up by uin, so the pairs
    // must be known beforehand: a banner for code 555 has to end up in room 30001.
    keelson::sim::SetGroupCode(30001, 555);
    keelson::sim::SetGroupCode(30002, 556);
    const auto video = TipNotify({{"dwAppType", 2}, {"dwShareType", 1}});

    struct Row {
        const char* name;
        WORD wMsgType;
        DWORD dwSubType;
        CJMComPtr<IJMData> spBody;
        HRESULT hr;
        Strings stored;
    } rows[] = {
        {"a discussion's banner", 0x210, 0x26, DiscussBanner(40001, 1101194733, video), S_OK,
         {"room 40001 1", "app info 40001 app=2 share=1"}},
        {"another message type", 0x211, 0x26, DiscussBanner(40001, 1101194733, video), E_FAIL, {}},
        {"another sub type", 0x210, 0x25, DiscussBanner(40001, 1101194733, video), E_FAIL, {}},
        {"no body", 0x210, 0x26, nullptr, E_INVALIDARG, {}},
        {"a foreign application", 0x210, 0x26, DiscussBanner(40001, 1104651886, video), E_FAIL, {}},
        {"no tip text", 0x210, 0x26, DiscussBanner(40001, 1101194733, nullptr), E_FAIL, {}},
        {"a text that does not decode", 0x210, 0x26, DiscussBanner(40001, 1101194733, TipNotify({})), E_FAIL, {}},
        {"an unknown discussion", 0x210, 0x26, DiscussBanner(40009, 1101194733, video), E_FAIL, {}},
        {"a group's banner: the first element only", 0x210, 0x26,
         GroupBanner({{555, TipNotify({{"dwAppType", 3}, {"dwShareType", 3}})}, {556, video}}), S_OK,
         {"room 30001 3", "app info 30001 app=3 share=3"}},
        {"a group banner without elements", 0x210, 0x26, GroupBanner({}), E_FAIL, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_spService->journal.clear();
        EXPECT_EQ(spListener->OnSysDataCome(row.wMsgType, row.dwSubType, nullptr, row.spBody), row.hr);
        // Checked for the failing rows as well: a refused banner must not even look up a room, so
        // their journal stays empty.
        EXPECT_EQ(m_spService->journal, row.stored);
    }

    // The share type is 255 when the text leaves it out.
    m_spService->journal.clear();
    EXPECT_EQ(spListener->OnSysDataCome(0x210, 0x26, nullptr, DiscussBanner(40001, 1101194733, TipNotify({{"dwAppType", 1}}))),
              S_OK);
    EXPECT_EQ(m_spService->journal, (Strings{"room 40001 1", "app info 40001 app=1 share=255"}));

    m_spService->journal.clear();
    m_spSwitches->on[7] = 1;  // shares refused
    EXPECT_EQ(spListener->OnSysDataCome(0x210, 0x26, nullptr,
                                        DiscussBanner(40001, 1101194733, TipNotify({{"dwAppType", 3}}))),
              E_FAIL);
    EXPECT_TRUE(m_spService->journal.empty());

    // Goes offline under the number that the fixture set as the user's own; the discussion still
    // exists, so the banner would otherwise have a chat to go to.
    keelson::sim::SetOnline(kSelf, false);
    EXPECT_EQ(spListener->OnSysDataCome(0x210, 0x26, nullptr, DiscussBanner(40001, 1101194733, video)), E_FAIL)
        << "offline";
    EXPECT_TRUE(m_spService->journal.empty());
}

}  // namespace

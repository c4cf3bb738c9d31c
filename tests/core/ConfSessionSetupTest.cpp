// The call set-up of a conference session: from Start to the conference, every failure on the
// way, the replies that come in the wrong state, the phone-conference wait, the interface
// servers and the tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomServer.h"
#include "SessionSetupFixture.h"
#include "basalt/sim.h"
#include "calyx/AppCs0x01_0x02.h"
#include "hearth/JMBSTR.h"
#include "hearth/TimeUtil.h"
#include "keelson/ReportSim.h"

namespace folio::test {
namespace {

using Kind = host::RoomRequest::Kind;
using Strings = std::vector<std::string>;

// The tests play the servers by hand with the Reply helpers or let the simulated ones answer while
// Advance moves the clock. They then compare the state, the last step, the journal, the tips and
// the step reports.
class ConfSessionSetupTest : public SessionSetupFixture {
protected:
    // The IP stack is a setting of the simulator, not of the fixture, and one test changes it to 2
    // and 3. Restoring it in the destructor also covers a test that an ASSERT ended early.
    ~ConfSessionSetupTest() override { basalt::sim::SetIpStack(1); }

    using SessionSetupFixture::Bag;

    // The step reports sent, as "id value text1".
    static Strings StepReports() {
        // A report without a code has an empty text1, so its line ends in a blank, as in
        // "0x80099B3 0 ". The buffer holds "0x", up to eight hexadecimal digits and the
        // terminator, 11 of its 16 characters.
        Strings out;
        for (const auto& r : keelson::sim::DataReports()) {
            char id[16];
            std::snprintf(id, sizeof id, "0x%X", r.reportId);
            std::string text1(r.text1.begin(), r.text1.end());
            out.push_back(std::string(id) + " " + std::to_string(r.value2) + " " + text1);
        }
        return out;
    }
    static std::vector<calyx::sim::ChatTip> Tips() { return calyx::sim::ChatTips(); }
    Strings Closes() const { return m_journal.Matching("close "); }

    // This overload would hide the fixture's own Bag if the using-declaration above did not bring
    // that in; the call Bag() without arguments relies on it. Values of other types are set on the
    // returned bag by the caller.
    static CJMComPtr<IJMData> Bag(std::initializer_list<std::pair<LPCSTR, INT>> ints) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : ints) spBag->SetInt(key, value);
        return spBag;
    }
};

// --- the road to the conference --------------------------------------------------------------

TEST_F(ConfSessionSetupTest, GroupAudioStartReachesTheConferenceThroughTheSimulatedServers) {
    // The two delays differ so that every hop can be seen on the clock: the application server
    // answers at 120 ms, the new room at 200 ms and the change to audio at 280 ms.
    host::AppServerOptions appOptions;
    appOptions.dwDelayMs = 120;
    host::CAppServer::Install(appOptions);
    host::RoomServerOptions roomOptions;
    roomOptions.dwDelayMs = 80;
    const auto spRoomServers = host::CRoomServer::Attach(m_avScript, roomOptions);
    NewSession();

    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(State(), 1u);
    EXPECT_EQ(LastStep(), 100);
    const calyx::sim::CsRequest create = LastCs("AppCs0x01_0x02");
    EXPECT_EQ(create.op, "RequestConfRoom");
    EXPECT_EQ(create.dwUin, kGroupUin);
    EXPECT_EQ(create.dwRelationType, 1u);
    EXPECT_EQ(create.dwSubType, 10u);

    Advance(119);
    EXPECT_EQ(State(), 1u) << "the application server answers after 120 ms";
    Advance(1);
    EXPECT_EQ(State(), 2u);
    EXPECT_EQ(LastStep(), 200);
    const host::RoomRequest* pNewRoom = LastRoom(Kind::NewRoom);
    ASSERT_NE(pNewRoom, nullptr);
    EXPECT_EQ(pNewRoom->key.size(), 16u) << "the room key of the reply goes to the room servers";
    EXPECT_EQ(pNewRoom->dwIPv4Servers, 2u);
    EXPECT_EQ(pNewRoom->bIPv6, FALSE);
    EXPECT_EQ(pNewRoom->dwVideoMode, 1u);

    // State and step move separately. The new room advances the step from 200 to 500, but the
    // state stays 2 until the change to audio is confirmed.
    Advance(80);
    EXPECT_EQ(State(), 2u);
    EXPECT_EQ(LastStep(), 500) << "the new room is there; the change to audio is asked for";
    DWORD dwRoomID = 0;
    m_spRoomInfo->get_RoomID(&dwRoomID);
    EXPECT_EQ(dwRoomID, 70001u);
    BOOL bCreator = FALSE;
    m_spSession->GetRoomRequestFlag(&bCreator);
    EXPECT_TRUE(bCreator);
    const calyx::sim::CsRequest sync = LastCs("AppCs0xC1_0xC2");
    EXPECT_EQ(sync.dwOperation, 1u);
    EXPECT_EQ(sync.dwRoomID, 70001u);
    EXPECT_EQ(sync.key.size(), 16u);

    // The journal checked below writes a state change as "event 2 old>new". Event 4 comes after
    // the change to 5, and the listeners' "session event" comes after event 4; the order is part
    // of what is tested.
    Advance(80);
    EXPECT_EQ(State(), 5u);
    EXPECT_EQ(LastStep(), 700);
    // The audio logic's enumeration is answered on the loop's next turn: it starts both streams.
    EXPECT_EQ(m_journal.lines, (Strings{"event 2 0>1", "event 2 1>2", "event 34", "event 2 2>5", "event 4",
                                        "session event 1 30001 3", "event 36", "event 36"}));
    EXPECT_EQ(spRoomServers->Members(), std::vector<ULONGLONG>{kSelfUin});
    EXPECT_EQ(StepReports(), Strings{"0x80099B3 0 "}) << "initiator, audio, connected";
    // Reaching the conference leaves an entry in the simulated registry that names the chat, here
    // the group.
    const CJMComPtr<IJMData> spFlag = keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1);
    ASSERT_TRUE(spFlag);
    DWORD dwFlagUin = 0;
    spFlag->GetDWord("MultiAVSessionUin", &dwFlagUin);
    EXPECT_EQ(dwFlagUin, kGroupUin);
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(Closes().empty());
    spRoomServers->Detach();
    host::CAppServer::Uninstall();
}

// The joining road runs through states 3 and 4 where the creating one uses 1 and 2; both end in 5.
// The steps on the way are 300, 400 and 500.
TEST_F(ConfSessionSetupTest, JoinEntersTheExistingRoom) {
    NewSession();
    MakeRunningRoom(55);
    ASSERT_EQ(S_OK, m_spSession->Start(0, nullptr));
    EXPECT_EQ(State(), 3u);
    EXPECT_EQ(LastStep(), 300);
    const calyx::sim::CsRequest accept = LastCs("AppCs0x05_0x06");
    EXPECT_EQ(accept.dwRoomID, 55u);
    EXPECT_EQ(accept.key, (std::vector<BYTE>{1, 2, 3, 4}));
    EXPECT_EQ(LastCs("AppCs0xC1_0xC2").dwRoomID, 55u) << "the join is synchronised with the request";
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 0u);

    // In a reply of the application server -2 is the good result, while in a room server's reply 0
    // is good and -2 is the time-out. Mixing them up turns a success case into a failure case.
    ReplyCs("AppCs0x05_0x06", -2, ServerReply("AppCs0x05_0x06"));
    EXPECT_EQ(State(), 4u);
    EXPECT_EQ(LastStep(), 400);
    const host::RoomRequest* pEnter = LastRoom(Kind::EnterRoom);
    ASSERT_NE(pEnter, nullptr);
    EXPECT_EQ(pEnter->dwRoomID, 55u);

    ReplyEnterRoom(0, nullptr);
    EXPECT_EQ(LastStep(), 500);
    DWORD dwAttr1 = 0;
    m_spRoomInfo->get_Attr1(&dwAttr1);
    EXPECT_EQ(dwAttr1, 1u) << "the room mode of the user manager";
    // Joining a room is not enough to be in the conference: the session stays in state 4 until the
    // change to audio is answered as well.
    ReplyState(0, nullptr);
    EXPECT_EQ(State(), 5u);
    EXPECT_EQ(m_journal.lines, (Strings{"event 2 0>3", "event 2 3>4", "event 1", "event 34", "event 2 4>5",
                                        "event 4", "session event 1 30001 3"}));
    EXPECT_EQ(StepReports(), Strings{"0x80099C3 0 "}) << "a receiver who joined an audio room";
}

TEST_F(ConfSessionSetupTest, CreatesOrJoinsByRoomKeyAndStartType) {
    struct Case {
        const char* name;
        DWORD dwRoomID;
        bool bKey;
        LONG nStartType;
        const char* job;
    };
    // A join needs start type 0, a room number and a key together. The last row has both number
    // and key, yet start type 4 makes it create.
    const Case kCases[] = {
        {"a room with number and key joins", 55, true, 0, "AppCs0x05_0x06"},
        {"a join into a room without a key creates", 55, false, 0, "AppCs0x01_0x02"},
        {"a join into a room without a number creates", 0, true, 0, "AppCs0x01_0x02"},
        {"a screen share into a running room creates", 55, true, 4, "AppCs0x01_0x02"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calyx::sim::ClearCsRequests();
        NewSession();
        MakeRunningRoom(55);
        // MakeRunningRoom fills in a complete room, number 55 with a key; this line and the next
        // take away what the case says is missing.
        m_spRoomInfo->put_RoomID(c.dwRoomID);
        if (!c.bKey) m_spRoomInfo->put_AttrObject(nullptr);
        EXPECT_EQ(S_OK, m_spSession->Start(c.nStartType, nullptr));
        const auto requests = calyx::sim::CsRequests();
        ASSERT_FALSE(requests.empty());
        // The first request is compared, because a join sends the synchronisation 0xC1 right after
        // its accept and the last one would name that job.
        EXPECT_EQ(requests.front().job, c.job);
    }
}

TEST_F(ConfSessionSetupTest, StartInTheConferenceRaisesTheStartTypeAgainAndSendsNothing) {
    ReachConference();
    // Reaching the conference has already sent requests, so the number before the second Start is
    // kept and compared instead of expecting none.
    const std::size_t requests = calyx::sim::CsRequests().size();
    m_journal.lines.clear();
    EXPECT_EQ(S_OK, m_spSession->Start(4, nullptr));
    EXPECT_EQ(m_journal.lines, (Strings{"event 3", "event 4"}));
    EXPECT_EQ(calyx::sim::CsRequests().size(), requests);
    DWORD dwStartType = 0;
    m_spSession->GetStartType(&dwStartType);
    EXPECT_EQ(dwStartType, 4u);
}

TEST_F(ConfSessionSetupTest, StartWithoutRoomInformationFails) {
    CJMComPtr<CSession> spSession;
    // The session is made directly and not through NewSession, so nobody gives it room
    // information. Start has to fail before it makes a logic object or sends a request.
    ASSERT_EQ(S_OK, com::MakeObject(spSession));
    EXPECT_EQ(E_FAIL, spSession->Start(1, nullptr));
    CJMComPtr<IUnknown> spLogic;
    EXPECT_EQ(E_FAIL, spSession->FindLogic(com::IidOf<IConfMainLogic>(), &spLogic)) << "no logic object was made";
    EXPECT_TRUE(calyx::sim::CsRequests().empty());
}

// --- the options of Start --------------------------------------------------------------------

TEST_F(ConfSessionSetupTest, StartOptionsFillTheGlobalBlockOnce) {
    struct Case {
        const char* name;
        LONG nStartType;
        bool bBagSaysCamOff;
        BOOL bCamExpected;
    };
    // For start types 2, 1 and 9 the bag says the opposite of the expected camera, which proves
    // that the type decides. For 4 and 6 the expected value is the bag's own.
    const Case kCases[] = {
        {"video enables the camera without reading the bag", 2, true, TRUE},
        {"audio leaves the camera off and reads nothing", 1, false, FALSE},
        {"a whiteboard leaves the camera off", 9, false, FALSE},
        {"a screen share takes the bag's camera", 4, true, FALSE},
        {"a share takes a camera the bag turns on", 6, false, TRUE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NewSession();
        CJMComPtr<IJMData> spArgs = Bag();
        // The field is named for the camera being off, so it is turned round here: true puts FALSE
        // into the bag.
        spArgs->SetBool("bEnableCam", c.bBagSaysCamOff ? FALSE : TRUE);
        spArgs->SetBool("bEnableMic", FALSE);
        spArgs->SetInt("nPPTIndex", 7);
        spArgs->SetBool("bInvited", TRUE);
        spArgs->SetInt("nFromType", 3);
        spArgs->SetDWord("hChooseMonitor", 0);
        spArgs->SetString("strFilePath", L"/docs/plan.doc");
        // The room starts with monitor 42 so that the 0 from the bag can be told from a value that
        // was not written at all.
        m_spRoomInfo->put_ChooseMonitor(42);
        m_spSession->Start(c.nStartType, spArgs);
        tagConfGlobalInfo* pGlobal = nullptr;
        m_spSession->GetGlobalInfo(&pGlobal);
        ASSERT_NE(pGlobal, nullptr);
        EXPECT_EQ(pGlobal->bEnableCam, c.bCamExpected);
        EXPECT_EQ(pGlobal->bEnableMic, FALSE);
        EXPECT_EQ(pGlobal->nPPTIndex, 7);
        EXPECT_EQ(pGlobal->bInvited, TRUE);
        EXPECT_EQ(pGlobal->nFromType, 3);
        DWORD hMonitor = 99;
        m_spRoomInfo->get_ChooseMonitor(&hMonitor);
        EXPECT_EQ(hMonitor, 0u) << "a monitor of 0 in the bag is written too";
        CJMBSTR bsPath;
        m_spRoomInfo->get_FilePath(&bsPath);
        EXPECT_EQ(std::wstring(bsPath.m_str), L"/docs/plan.doc");
    }

    // A block that is filled keeps what the first start wrote.
    NewSession();
    // The two starts offer 1 and 2 under the same key; the block must still read 1 after the
    // second.
    CJMComPtr<IJMData> spFirst = Bag({{"nPPTIndex", 1}});
    m_spSession->Start(1, spFirst);
    m_spSession->SetSessionState(0);
    CJMComPtr<IJMData> spSecond = Bag({{"nPPTIndex", 2}});
    m_spSession->Start(1, spSecond);
    tagConfGlobalInfo* pGlobal = nullptr;
    m_spSession->GetGlobalInfo(&pGlobal);
    EXPECT_EQ(pGlobal->nPPTIndex, 1);
}

// --- failures --------------------------------------------------------------------------------

// Every point where the set-up can fail: the prompt in the chat, the result code, the close the
// service is asked for and the step report.
TEST_F(ConfSessionSetupTest, EachFailureShowsItsPromptAndClosesWithItsCode) {
    using Drive = std::function<void()>;
    // The drive runs after a successful Start and must bring the session to its failing point by
    // itself. The other fields are what the failure has to leave behind.
    struct Case {
        const char* name;
        bool bJoin;  // the session joins a running room
        Drive drive;
        LONG nCode;
        DWORD dwStateAtClose;  // only for the trace
        std::wstring tip;      // the last tip; empty: none
        std::string report;    // the last step report; empty: none
    };
    // This builds a drive for the first reply. The result and the bag are captured by value,
    // because the drive runs in the loop below, long after this lambda has returned.
    auto appReply = [this](LONG nResult, CJMComPtr<IJMData> spReply) {
        return [this, nResult, spReply] { ReplyCs("AppCs0x01_0x02", nResult, spReply); };
    };
    // The two helpers below share the good road. This one stops where the session waits for the
    // new room, and toState goes on until it waits for the change to audio.
    auto toNewRoom = [this] { ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02")); };
    auto toState = [this, toNewRoom] {
        toNewRoom();
        ReplyNewRoom(0, nullptr);
    };
    tagAVGRoomErrInfo busy;
    busy.emErrCode = 7;
    busy.strErrMsg = L"busy";
    tagAVGRoomErrInfo gone;
    // This record has a code but no message. The pair of step 14 and code -10 has a prompt of its
    // own, so no message is needed for the tip.
    gone.emErrCode = -10;
    tagAVGChangeStateErrInfo refused;
    refused.nErrCode = 5;
    refused.strErrMsg = L"no audio";
    // With a failing result the session takes the code and the text from the reply's bag. The bag
    // with code 77 shows both in the generic tip; those with 18 and 29 lead to known prompts and
    // need no text.
    CJMComPtr<IJMData> spRefused = Bag({{"nRetCode", 77}});
    spRefused->SetString("strRetMsg", L"not allowed");
    CJMComPtr<IJMData> spNotFriend = Bag({{"nRetCode", 18}});
    CJMComPtr<IJMData> spRoomGone = Bag({{"nRetCode", 29}});

    // Time-outs end in 1001, replies without a record in 10001, and failures found on the
    // session's own side in 10000, which write no step report. A report reads id, step, code:
    // "0x80099B2 2 7" is a creator failing at step 2 with code 7, and joiners use 0x80099C2.
    const Case kCases[] = {
        {"the application request times out", false, appReply(-5, nullptr), 1001, 1,
         L"Timed out\r\napp 2/1001: Timed out", "0x80099B2 1 1001"},
        {"the application reply has no data", false, appReply(0, nullptr), 10001, 1,
         L"The conference could not start\r\napp 2/10001: Unknown error", "0x80099B2 1 10001"},
        {"the application server refuses with its code", false, appReply(3, spRefused), 77, 1,
         L"The conference could not start\r\napp 2/77: not allowed", "0x80099B2 1 77"},
        {"the application server refuses a stranger", false, appReply(3, spNotFriend), 18, 1,
         L"Conference_AppSrv_NorFriend", "0x80099B2 1 18"},
        {"the new room cannot be asked for", false,
         [this] {
             // The flag has to be set before the reply arrives, since handling that reply is what
             // asks for the new room. The session is still in state 1 then, so the tip names app 2
             // and not a room step.
             m_avScript->failNewRoom = true;
             ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
         },
         10000, 1, L"The conference could not start\r\napp 2/10000: Unknown error", ""},
        {"there is no audio/video logic object", false,
         [this] {
             m_avScript->failCreate = true;
             ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
         },
         10000, 1, L"The conference could not start\r\napp 2/10000: Unknown error", ""},
        {"the new room times out", false,
         [this, toNewRoom] {
             toNewRoom();
             ReplyNewRoom(-2, nullptr);
         },
         1001, 2, L"Timed out\r\nroom A/1001: Timed out", "0x80099B2 2 1001"},
        {"the new room fails with its code", false,
         [this, toNewRoom, busy] {
             toNewRoom();
             ReplyNewRoom(3, &busy);
         },
         7, 2, L"The conference could not start\r\nroom A/7: busy", "0x80099B2 2 7"},
        {"the new room fails without a record", false,
         [this, toNewRoom] {
             toNewRoom();
             ReplyNewRoom(3, nullptr);
         },
         10001, 2, L"The conference could not start\r\nroom A/10001: Unknown error", "0x80099B2 2 10001"},
        {"the change to audio cannot be asked for", false,
         [this, toNewRoom] {
             m_avScript->failChangeState = true;
             toNewRoom();
             ReplyNewRoom(0, nullptr);
         },
         10000, 2, L"The conference could not start\r\nroom A/10000: Unknown error", ""},
        {"the change to audio times out", false,
         [this, toState] {
             toState();
             ReplyState(-2, nullptr);
         },
         1001, 2, L"Timed out\r\nroom 25/1001: Timed out", "0x80099B2 5 1001"},
        {"the change to audio reaches another state", false,
         [this, toState] {
             toState();
             // The call itself succeeds with 0, but the state reached is 0 too and not the audio
             // state asked for, so it counts as a failure with 10000.
             ReplyState(0, nullptr, 0);
         },
         10000, 2, L"The conference could not start\r\nroom 25/10000: Unknown error", ""},
        {"the change to audio fails with its code", false,
         [this, toState, refused] {
             toState();
             ReplyState(3, &refused);
         },
         5, 2, L"The conference could not start\r\nroom 25/5: no audio", "0x80099B2 5 5"},
        {"there is no state logic", false,
         [this, toState] {
             toState();
             // Without its state logic the session cannot have one made: the host core has none.
             m_spSession->RemoveLogic(com::IidOf<IConfStateLogic>());
             ReplyState(0, nullptr);
         },
         10000, 2, L"The conference could not start\r\nroom 25/10000: Unknown error", ""},
        {"the conference to join is gone", true,
         [this, spRoomGone] { ReplyCs("AppCs0x05_0x06", 3, spRoomGone); }, 29, 3,
         L"Conference_AppSrv_RoomNotExist", "0x80099C2 3 29"},
        {"the room to enter is gone", true,
         [this, gone] {
             ReplyCs("AppCs0x05_0x06", -2, ServerReply("AppCs0x05_0x06"));
             // The record is captured by copy, so its address is good for as long as the drive
             // exists.
             ReplyEnterRoom(3, &gone);
         },
         -10, 4, L"Conference_AppSrv_RoomNotExist", "0x80099C2 4 -10"},
        {"the change to audio in the joined room cannot be asked for", true,
         [this] {
             // The switch is set ahead of the whole road, but it takes effect when the entered
             // room makes the session ask for audio. The tip therefore names room E, which is step
             // 14 in hexadecimal.
             m_avScript->failChangeState = true;
             ReplyCs("AppCs0x05_0x06", -2, ServerReply("AppCs0x05_0x06"));
             ReplyEnterRoom(0, nullptr);
         },
         10000, 4, L"The conference could not start\r\nroom E/10000: Unknown error", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Tips, reports and journal are compared as whole lists, so what an earlier case left must
        // go. Assigning a fresh script two lines down also clears the fail switches that a drive
        // has set.
        ResetWorld();
        m_journal.lines.clear();
        *m_avScript = host::ConfAVGLogicScript{};
        NewSession();
        if (c.bJoin) MakeRunningRoom(55);
        ASSERT_EQ(S_OK, m_spSession->Start(c.bJoin ? 0 : 1, nullptr));
        c.drive();

        EXPECT_EQ(LastResult(), c.nCode);
        // Comparing the full list demands exactly one close. Its line holds the chat, the session
        // type, the code and a 0.
        EXPECT_EQ(Closes(), Strings{"close 30001 3 " + std::to_string(c.nCode) + " 0"}) << "state " << c.dwStateAtClose;
        const auto tips = Tips();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips.back().text, c.tip);
        EXPECT_EQ(tips.back().dwUin, kGroupUin);
        EXPECT_EQ(tips.back().nChatType, 1);
        const Strings reports = StepReports();
        // An empty list reads as an empty string, so a case that expects no report fails as soon
        // as one is written.
        EXPECT_EQ(reports.empty() ? std::string() : reports.back(), c.report);
    }
}

TEST_F(ConfSessionSetupTest, RequestsThatCannotBeSentFailTheStart) {
    NewSession();
    // Here the request does not leave at all, unlike the table above where a reply fails. Start
    // itself returns the error, the state stays 0 and the report carries code 111 at step 1.
    m_spAdapterMgr->script->bRefuseRoomRequests = true;
    EXPECT_EQ(E_FAIL, m_spSession->Start(1, nullptr));
    EXPECT_EQ(State(), 0u);
    EXPECT_EQ(StepReports(), Strings{"0x80099B2 1 111"});

    // The reports are cleared and the room refusal is lifted, so the second half sees just the
    // failed accept.
    keelson::sim::ClearDataReports();
    m_spAdapterMgr->script->bRefuseRoomRequests = false;
    NewSession();
    MakeRunningRoom(55);
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer answer;
        // Without bSend the sending fails, which differs from a request that is sent and then
        // times out.
        answer.bSend = false;
        return answer;
    });
    EXPECT_EQ(E_FAIL, m_spSession->Start(0, nullptr));
    EXPECT_EQ(State(), 0u);
    EXPECT_EQ(StepReports(), Strings{"0x80099C2 3 111"});
    EXPECT_EQ(CsCount("AppCs0xC1_0xC2"), 0u) << "no synchronisation without the accept";
    EXPECT_TRUE(Tips().empty()) << "the caller of Start closes; the session shows nothing";
    EXPECT_TRUE(Closes().empty());
}

TEST_F(ConfSessionSetupTest, RepliesInAnotherStateAreReportedAndIgnored) {
    NewSession();
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    // Setting the state back does not withdraw the request on its way. That is why the next Start
    // returns S_FALSE and sends no second one.
    m_spSession->SetSessionState(0);  // as a close does
    EXPECT_EQ(S_FALSE, m_spSession->Start(1, nullptr)) << "the first request is still pending";
    EXPECT_EQ(State(), 0u);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 1u);

    ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
    EXPECT_EQ(State(), 0u);
    // Each handler checks the state before it looks at the result: 0 and -2 are good results here,
    // yet in state 0 the calls return S_FALSE. The code 222 is reported with the handler's own
    // step, in call order 2, 4, 5 and 3 after the 1 of the late reply. The report id stays the
    // creator's, even for the two accept handlers.
    EXPECT_EQ(S_FALSE, m_spSession->RoomRequest_OnCallback(0, nullptr, nullptr));
    EXPECT_EQ(S_FALSE, m_spSession->RoomAccept_OnCallback(0, nullptr, 1, 0, 0, 0));
    EXPECT_EQ(S_FALSE, m_spSession->ChangeToAudioState_OnCallback(0, nullptr, 1, 2, 0));
    EXPECT_EQ(S_FALSE, m_spSession->AppAccept_OnCallback(-2, 0, nullptr));
    EXPECT_EQ(StepReports(),
              (Strings{"0x80099B2 1 222", "0x80099B2 2 222", "0x80099B2 4 222", "0x80099B2 5 222", "0x80099B2 3 222"}));
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(Closes().empty());

    // The first reply cleared the pending request: a new start asks again.
    EXPECT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 2u);
}

TEST_F(ConfSessionSetupTest, BuddySessionsWriteNoStepReport) {
    NewSession(kBuddyUin, kSessionBuddy);
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(LastCs("AppCs0x01_0x02").op, "RequestBuddyRoom");
    // The same time-out in a group would report "0x80099B2 1 1001". For a buddy the tip and the
    // close remain and the report is left out.
    ReplyCs("AppCs0x01_0x02", -5, nullptr);
    EXPECT_EQ(Closes(), Strings{"close 20002 2 1001 0"});
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips().front().nChatType, 0);
    EXPECT_TRUE(StepReports().empty());
}

// --- the session going away while it shows a message -----------------------------------------

// Writing a tip may pump the host's loop, and whatever holds the session may let it go then.
// The reply must not touch the session afterwards (AddressSanitizer sees it if it does).
TEST_F(ConfSessionSetupTest, SessionReleasedWhileItsErrorIsShownIsNotTouchedAgain) {
    struct Case {
        const char* name;
        LONG nResult;
        INT nRetCode;  // 0: no reply bag
        std::size_t tips;
    };
    const Case kCases[] = {
        {"a time-out writes one grey tip", -5, 0, 1},
        {"a phone prompt writes a blue tip, then the generic one", 3, 42, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        m_journal.lines.clear();
        NewSession();
        ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
        // The observer empties m_spSession in the middle of the call, so the call is made through
        // a plain pointer. That pointer must not be used once the call has returned.
        CSession* pSession = m_spSession.p();
        // The observer runs while the tip is being written. The phone prompt writes two tips, so
        // on the second run the pointer is already empty and has to be tested.
        calyx::sim::SetChatTipObserver([this](const calyx::sim::ChatTip&) {
            if (m_spSession) m_spSession->ReleaseAdapterLogic();
            m_spSession = nullptr;  // the last reference but the one the session took itself
        });
        // The time-out case passes no bag, as its code comes from the result -5. In the other case
        // the result 3 makes the session read 42 from the bag.
        CJMComPtr<IJMData> spReply = c.nRetCode != 0 ? Bag({{"nRetCode", c.nRetCode}}) : nullptr;
        EXPECT_EQ(E_FAIL, pSession->AppRequest_OnCallback(c.nResult, 0, spReply));
        // The observer captures the fixture, so it is taken out before later tips can reach it.
        calyx::sim::SetChatTipObserver(nullptr);
        EXPECT_EQ(Tips().size(), c.tips);
        EXPECT_EQ(m_journal.Matching("logic released"), Strings{"logic released"}) << "the session is gone";
        EXPECT_TRUE(Closes().empty()) << "a session that is gone is not closed";
    }
}

TEST_F(ConfSessionSetupTest, SessionReleasedByTheConferenceEventStartsNothing) {
    NewSession();
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
    ReplyNewRoom(0, nullptr);
    // Event 4 is raised when the session has reached state 5 but before the listeners are told and
    // before a tick is due. Earlier events, such as the state changes, must pass, hence the test
    // for 4.
    m_spLogic->onEvent = [this](LONG nEvent, IJMData*) {
        if (nEvent != 4) return;
        m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
    };
    ReplyState(0, nullptr);
    EXPECT_FALSE(m_spSession);
    EXPECT_TRUE(m_journal.Matching("session event").empty()) << "no listener hears of a start";
    EXPECT_EQ(m_journal.Matching("logic released"), Strings{"logic released"});
    m_journal.lines.clear();
    // Two seconds would hold two ticks, at 800 and 1600 ms, if the timer had been started.
    Advance(2000);
    EXPECT_TRUE(m_journal.Matching("event 5").empty()) << "no tick runs";
}

// --- the tick --------------------------------------------------------------------------------

TEST_F(ConfSessionSetupTest, TickRaisesTheWholeSecondsSinceTheStartEvery800Ms) {
    NewSession();
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    Advance(2000);
    EXPECT_TRUE(m_journal.Matching("event 5").empty()) << "no tick before the conference";
    ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
    ReplyNewRoom(0, nullptr);
    ReplyState(0, nullptr);
    ASSERT_EQ(State(), 5u);
    DWORD dwStartTime = 0;
    m_spSession->GetStartTime(&dwStartTime);
    EXPECT_EQ(dwStartTime, static_cast<DWORD>(Util::Time::GetRegulatedTime()));

    m_spLogic->events.clear();
    // 3200 ms hold four ticks, at 800, 1600, 2400 and 3200 ms. Cut to whole seconds they give 0,
    // 1, 2 and 3.
    Advance(3200);
    std::vector<DWORD> seconds;
    for (const auto& [nEvent, spBag] : m_spLogic->events) {
        if (nEvent != 5) continue;
        // The start value 99 is not an expected second, so a bag without dwArg0 shows up in the
        // comparison.
        DWORD dwArg0 = 99;
        spBag->GetDWord("dwArg0", &dwArg0);
        seconds.push_back(dwArg0);
    }
    EXPECT_EQ(seconds, (std::vector<DWORD>{0, 1, 2, 3}));

    m_spSession->SetSessionState(0);
    EXPECT_EQ(m_journal.Matching("mutex"), Strings{"mutex 0 0 0 0"}) << "leaving the conference frees the devices";
    m_spLogic->events.clear();
    // Twice the tick's period passes, so a timer that was still running would be caught.
    Advance(1600);
    for (const auto& [nEvent, spBag] : m_spLogic->events) EXPECT_NE(nEvent, 5) << "the tick stopped with state 0";
}

TEST_F(ConfSessionSetupTest, StateChangeEventCarriesTheCloseStatus) {
    NewSession();
    tagConfGlobalInfo* pGlobal = nullptr;
    m_spSession->GetGlobalInfo(&pGlobal);
    ASSERT_NE(pGlobal, nullptr);
    // The status is set before the state changes, because the event raised by the change takes it
    // along as nArg0.
    pGlobal->bCloseStatus1 = TRUE;
    m_spSession->SetSessionState(3);
    ASSERT_FALSE(m_spLogic->events.empty());
    INT nArg0 = 0;
    EXPECT_EQ(S_OK, m_spLogic->events.back().second->GetInt("nArg0", &nArg0));
    EXPECT_EQ(nArg0, 1);
    m_spLogic->events.clear();
    m_spSession->SetSessionState(3);
    EXPECT_TRUE(m_spLogic->events.empty()) << "the same state again raises nothing";
}

// --- the interface servers -------------------------------------------------------------------

TEST_F(ConfSessionSetupTest, InterfaceServersOfTheReplyByIpStack) {
    struct Case {
        const char* name;
        INT nStack;
        DWORD dwNetType;
        Strings servers;  // "address port tcp ipv6", in list order
        BOOL bIPv6Asked;
    };
    // The stack decides which lists are read and their order, and the reply's net type decides the
    // IPv6 flag of the room request. The second row shows the difference: IPv6 servers come first,
    // yet net type 1 asks with FALSE.
    const Case kCases[] = {
        {"IPv4 only: the IPv6 list is not read", 1, 1, {"10.0.0.1 8000 0 0", "10.0.0.2 443 1 0"}, FALSE},
        {"IPv6 only: IPv6 first", 2, 1,
         {"2001:0db8:0000:0000:0000:0000:0000:0001 8000 0 1", "10.0.0.1 8000 0 0", "10.0.0.2 443 1 0"}, FALSE},
        {"dual stack reached over IPv6", 3, 2,
         {"2001:0db8:0000:0000:0000:0000:0000:0001 8000 0 1", "10.0.0.1 8000 0 0", "10.0.0.2 443 1 0"}, TRUE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The stack must be set before the reply is played, since the reply is what fills the
        // server list.
        basalt::sim::SetIpStack(c.nStack);
        NewSession();
        ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
        host::AppServerOptions options;
        options.dwNetType = c.dwNetType;
        ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02", options));
        DWORD dwCount = 0;
        tagInterfaceServer* pList = nullptr;
        m_spSession->GetInterfaceServerInfo(&dwCount, &pList);
        Strings servers;
        for (DWORD i = 0; i < dwCount; ++i) {
            const tagInterfaceServer& s = pList[i];
            // An IPv6 entry holds its address as text, an IPv4 one as a number with the first part
            // in the top byte: 0x0A000001 becomes 10.0.0.1.
            std::string addr = s.bIPv6 ? std::string(s.pszAddr)
                                       : std::to_string(s.dwIP >> 24) + "." + std::to_string((s.dwIP >> 16) & 0xFF) +
                                             "." + std::to_string((s.dwIP >> 8) & 0xFF) + "." +
                                             std::to_string(s.dwIP & 0xFF);
            servers.push_back(addr + " " + std::to_string(s.wPort) + " " + std::to_string(s.bTCP) + " " +
                              std::to_string(s.bIPv6));
        }
        EXPECT_EQ(servers, c.servers);
        const host::RoomRequest* pNewRoom = LastRoom(Kind::NewRoom);
        ASSERT_NE(pNewRoom, nullptr);
        EXPECT_EQ(pNewRoom->bIPv6, c.bIPv6Asked);
    }
}

TEST_F(ConfSessionSetupTest, ParseInterfaceServersDecodesEachEntry) {
    NewSession();
    // Makes one IPv6 entry in the layout of a reply: the address as raw bytes, the port and the
    // flag as DWORDs. IPv4 entries differ, with a WORD port and a BOOL for TCP.
    auto server6 = [](std::vector<BYTE> addr, DWORD dwPort, DWORD dwFlag) {
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        CJMComPtr<IJMBuffer> spAddr;
        Util::Data::CreateJMBuffer(&spAddr);
        spAddr->SetData(addr.data(), static_cast<DWORD>(addr.size()));
        spItem->SetBuffer("ipv6_addr", spAddr);
        spItem->SetDWord("port", dwPort);
        spItem->SetDWord("flag", dwFlag);
        return spItem;
    };
    CJMComPtr<IJMArray> spIPv6;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spIPv6));
    // Three bytes test the odd length: AB and 01 form the first group and FF stands alone, giving
    // "ab01:ff". The port 0x12345 does not fit a WORD and keeps 0x2345.
    spIPv6->AddData(server6({0xAB, 0x01, 0xFF}, 0x12345, 1));
    spIPv6->AddDWord(7);  // not a server: left out
    // An entry with an empty address still counts as a server, unlike the plain number before it,
    // and its flag 2 must not read as TCP.
    spIPv6->AddData(server6({}, 80, 2));
    CJMComPtr<IJMArray> spIPv4;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spIPv4));
    CJMComPtr<IJMData> spItem = Util::Data::NewData();
    spItem->SetDWord("dwIP", 0x01020304);
    spItem->SetWord("wPort", 9);
    spItem->SetBool("bTCP", TRUE);
    spIPv4->AddData(spItem);

    EXPECT_TRUE(m_spSession->ParseInterfaceServers(spIPv4, spIPv6));
    DWORD dwCount = 0;
    tagInterfaceServer* pList = nullptr;
    m_spSession->GetInterfaceServerInfo(&dwCount, &pList);
    // Two IPv6 entries and one IPv4 entry are left. The IPv6 ones come first although the IPv4
    // list is the first argument.
    ASSERT_EQ(dwCount, 3u);
    EXPECT_STREQ(pList[0].pszAddr, "ab01:ff") << "a colon after every second byte but the last";
    EXPECT_EQ(pList[0].wPort, 0x2345) << "the port is cut to 16 bits";
    EXPECT_EQ(pList[0].bTCP, TRUE);
    EXPECT_EQ(pList[0].dwIP, 0u);
    EXPECT_STREQ(pList[1].pszAddr, "");
    EXPECT_EQ(pList[1].bTCP, FALSE) << "only flag 1 is TCP";
    EXPECT_EQ(pList[2].dwIP, 0x01020304u);
    EXPECT_EQ(pList[2].wPort, 9);
    EXPECT_EQ(pList[2].bTCP, TRUE);
    EXPECT_EQ(pList[2].bIPv6, FALSE);

    // Nothing in either list keeps the servers of the last reply.
    CJMComPtr<IJMArray> spEmpty;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spEmpty));
    // An empty list and a missing one are both accepted, and the call still returns TRUE.
    EXPECT_TRUE(m_spSession->ParseInterfaceServers(spEmpty, nullptr));
    m_spSession->GetInterfaceServerInfo(&dwCount, &pList);
    EXPECT_EQ(dwCount, 3u);
}

// --- the phone-conference wait of a discussion ------------------------------------------------

TEST_F(ConfSessionSetupTest, DiscussionWaitsForItsPhoneConferenceAtMostFourQuestions) {
    // The third value, -1, leaves open whether the discussion has a phone conference. It stays so
    // for the whole test, and the session has to give up by itself.
    keelson::sim::SetDiscussInfo(kDiscussUin, {L"team", 0, -1, std::nullopt});
    NewSession(kDiscussUin, kSessionDiscuss);
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(State(), 0u);
    // Start asks the first question at once and the check repeats every 500 ms, so questions fall
    // at 0, 500 and 1000 ms. The fourth is due at 1500 ms, which the steps of 499 and 1 hit
    // exactly.
    Advance(1000);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 0u) << "three questions so far";
    Advance(499);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 0u);
    Advance(1);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 1u) << "the fourth question gives up";
    EXPECT_EQ(LastCs("AppCs0x01_0x02").dwRelationType, 2u);
    EXPECT_EQ(State(), 1u);
    const auto tips = Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
    EXPECT_EQ(tips[0].text, L"Conference_DsicConf_Text");
    EXPECT_EQ(tips[0].nChatType, 3);
    EXPECT_EQ(tips[0].nShowMs, 5000);
    // This is time for four more questions, so a check that went on would send a second request.
    Advance(2000);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 1u) << "the check stopped";
}

TEST_F(ConfSessionSetupTest, DiscussionWithPhoneConferenceStartsWithItsIds) {
    CFakeDiscFlagMgr discFlags;
    // The link is a bare pointer to a local object, so it is reset at the end of the test before
    // that object goes away.
    Folio::SetDiscFlagMgrLink(&discFlags);
    keelson::sim::SetDiscussInfo(kDiscussUin, {L"team", 0, -1, std::nullopt});
    NewSession(kDiscussUin, kSessionDiscuss);
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    // The first question found -1 and left the session waiting. The answer changes to 1 now, so
    // the question at 500 ms finds the phone conference.
    keelson::sim::SetDiscussInfo(kDiscussUin, {L"team", 0, 1, std::nullopt});
    Advance(500);
    ASSERT_TRUE(discFlags.spSink) << "the ready discussion asks for its ids";
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 0u);
    Advance(1500);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 0u) << "no more questions while the ids are fetched";

    // The conference id needs more than 32 bits: cut to a DWORD, 0x100000007 would arrive as 7.
    // The request and the room information must both hold the full value.
    discFlags.spSink->OnGetConfIdByDiscId(VPCConfJobResult_Success, kDiscussUin, 0x100000007ull, 88);
    const calyx::sim::CsRequest create = LastCs("AppCs0x01_0x02");
    EXPECT_EQ(create.uConfId, 0x100000007ull);
    EXPECT_EQ(create.uPstnAppId, 88u);
    ULONGLONG uConfId = 0, uPstnAppId = 0;
    m_spRoomInfo->get_AttrQuad(&uConfId, &uPstnAppId);
    EXPECT_EQ(uConfId, 0x100000007ull);
    EXPECT_EQ(uPstnAppId, 88u);
    // One entry means that the ids were fetched once, however many periods passed during the wait.
    EXPECT_EQ(discFlags.begun, std::vector<DWORD>{kDiscussUin});

    // A discussion without a phone conference, or one the host cannot tell, starts at once.
    discFlags.bPhoneConference = false;
    // The value 0 says outright that there is no phone conference, so the request goes out within
    // Start and no time has to pass.
    keelson::sim::SetDiscussInfo(kDiscussUin + 1, {L"plain", 0, 0, std::nullopt});
    NewSession(kDiscussUin + 1, kSessionDiscuss);
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(LastCs("AppCs0x01_0x02").dwUin, kDiscussUin + 1);
    // No information was set for this discussion, so the host has nothing to tell about it. That
    // counts as no phone conference and does not lead to waiting.
    NewSession(kDiscussUin + 2, kSessionDiscuss);
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(LastCs("AppCs0x01_0x02").dwUin, kDiscussUin + 2);
    Folio::SetDiscFlagMgrLink(nullptr);
}

}  // namespace
}  // namespace folio::test

// The discussion chat's conference entry: the start with its step records, member changes,
// leaving and quitting the discussion, the leave after an interview, the top-toolbar items,
// the settings bubble after a close, the extension answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfLogicEvents.h"
#include "ConfStubs.h"
#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "calyx/TipSim.h"
#include "entries/discussion/ConfDiscEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "signalling/MultiAVReport.h"
#include "vovido/ChatFrameExtMatch.h"
#include "zk/ElementExt.h"
#include "zk/sim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "tiller/MsgChain.h"
#include "tiller/sim.h"
#include "vovido/BubbleTipSim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"

namespace {

using folio::testkit::HostFixture;

constexpr DWORD kSelf = 10001;
constexpr DWORD kDisc = 40004;
constexpr DWORD kOther = 20002;
constexpr DWORD kThird = 30003;
// The confState value that makes a discussion an interview; MakeInterview writes it together with
// the attribute.
constexpr INT kHrDiscussState = 2;

// A room record with an application type and a user count.
class CRoom : public folio::test::CConfRoomInfoStub {
public:
    // With the user count this decides whether a start is a new conference or a join: 0 is new
    // whatever the count, 1 is new while nobody is in it, and 2 is a join even with no users.
    DWORD dwAppType = 0;
    DWORD dwUserCount = 0;
    // Matters in the file entry's test, where application type 3 with share type 3 leads to the
    // document message and share type 1 to the screen message.
    DWORD dwShareType = 0;
    HRESULT STDMETHODCALLTYPE get_ShareType(DWORD* p) override {
        *p = dwShareType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override {
        *p = dwAppType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_UserCount(DWORD* p) override {
        *p = dwUserCount;
        return S_OK;
    }
};

// A conference service that records what the entry asks of it.
class CRecordingService : public folio::test::CConfServiceStub {
public:
    // Pointer arguments are kept as yes or no, so the record holds no reference to bags or
    // sessions beyond the call.
    struct Start {
        tagConfSessionID csid;
        DWORD eStartType;
        bool bSessionOut;
        bool bWithData;
        bool bWithParam;
    };
    // Records the start and reports success without creating a session. bSessionOut thus tells
    // whether the caller asked for one back, not whether it got one.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** ppSession,
                                           IJMData* pData, CConfParam* pParam) override {
        starts.push_back({csid, eStartType, ppSession != nullptr, pData != nullptr, pParam != nullptr});
        return S_OK;
    }
    // Knows a single room, that of kDisc with session type 1, and fails for any other pair, so a
    // lookup with the wrong type looks like no room. The caller gets a reference of its own, as
    // COM requires of an out pointer.
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** pp) override {
        *pp = nullptr;
        if (!spRoom || dwUin != kDisc || nType != 1) return E_FAIL;
        *pp = spRoom.p();
        (*pp)->AddRef();
        return S_OK;
    }
    // Turns each event into one line, for example "40004/1 event 83 ul64UserUin=20002". A missing
    // bag or field shows as 0, and a query gets the ending " query", so an unexpected one breaks
    // the comparison.
    HRESULT STDMETHODCALLTYPE Call(DWORD dwUin, LONG nType, LONG nEvent, IJMData* pData, BOOL bQuery) override {
        ULONGLONG u64 = 0;
        if (pData != nullptr) pData->GetUInt64("ul64UserUin", &u64);
        calls.push_back(std::to_string(dwUin) + "/" + std::to_string(nType) + " event " + std::to_string(nEvent) +
                        " ul64UserUin=" + std::to_string(u64) + (bQuery ? " query" : ""));
        return S_OK;
    }
    // All invited accounts go into one line in the array's order. Two separate invitations would
    // therefore differ from one invitation of two accounts.
    HRESULT STDMETHODCALLTYPE InviteSessionUsers(tagConfSessionID csid, IJMArray* pUsers) override {
        std::string text = std::to_string(csid.dwUin) + "/" + std::to_string(csid.dwType) + " invite";
        DWORD n = 0;
        if (pUsers != nullptr) pUsers->GetCount(&n);
        for (DWORD i = 0; i < n; ++i) {
            DWORD dw = 0;
            pUsers->GetDWord(i, &dw);
            text += " " + std::to_string(dw);
        }
        calls.push_back(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG nReason, DWORD dwStatus) override {
        calls.push_back(std::to_string(csid.dwUin) + "/" + std::to_string(csid.dwType) + " close " +
                        std::to_string(nReason) + "," + std::to_string(dwStatus));
        return S_OK;
    }
    // Writes to the same list as CloseSession, which makes the order of closing and removing
    // visible to the tests.
    HRESULT STDMETHODCALLTYPE RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo**) override {
        calls.push_back(std::to_string(dwUin) + "/" + std::to_string(nType) + " remove room");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pb) override {
        *pb = bRunning && dwUin == kDisc && nType == 1 ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSession(DWORD, LONG, IConfSession**) override { return E_FAIL; }

    std::vector<Start> starts;
    std::vector<std::string> calls;
    CJMComPtr<IConfRoomInfo> spRoom;
    // Takes effect for kDisc with session type 1 alone; IsSessionRunning answers FALSE for other
    // pairs.
    bool bRunning = false;
};

// Puts back the simulators' shared state. It runs before and after each test, so neither an
// earlier test's remains nor this one's can change another result.
void ResetWorld() {
    vovido::sim::ClearMessageBoxes();
    // A handler may capture the fixture, as in the test that releases the entry during the box.
    // Left installed, it would be called after that fixture is gone.
    vovido::sim::SetMessageBoxHandler(nullptr);
    vovido::sim::ClearGuideBubbles();
    keelson::sim::ClearDataReports();
    keelson::sim::ResetPresence();
    keelson::sim::ResetDiscussMgr();
    keelson::sim::ClearDiscussCalls();
    keelson::sim::Reset();
    calyx::sim::ClearChatTips();
    tiller::sim::Reset();
}

// Builds an initialized entry against a recording conference service. Its defaults, the user
// online and kDisc existing with no room, let a start succeed, so a test changes just the
// condition it is about.
class ConfDiscEntryTest : public HostFixture {
public:
    // State first, then services, then the entry: the entry is created and initialized with the
    // core already able to answer it.
    ConfDiscEntryTest() {
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetOnline(kSelf, true);
        keelson::sim::SetDiscussExist(kDisc, true);
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        com::MakeObject(m_spEntry);
        m_spEntry->Initialize();
    }
    // Same order as needed in any teardown here: the entry is let go while the core still runs,
    // then the core stops, and the simulators are reset last.
    ~ConfDiscEntryTest() override {
        m_spEntry = nullptr;
        Core().Shutdown();
        ResetWorld();
    }

    CConfDiscEntry& Entry() { return *m_spEntry; }
    // No application type means no room at all, in which case the other two arguments are ignored.
    // Otherwise a new room replaces the former one, and the service's pointer keeps it alive after
    // this method returns.
    void SetRoom(std::optional<DWORD> appType, DWORD dwUsers, DWORD dwShareType = 0) {
        if (!appType) {
            m_spService->spRoom = nullptr;
            return;
        }
        CJMComPtr<com::CComObjectNoLock<CRoom>> spRoom;
        com::MakeObject(spRoom);
        spRoom->dwAppType = *appType;
        spRoom->dwUserCount = dwUsers;
        spRoom->dwShareType = dwShareType;
        m_spService->spRoom = static_cast<IConfRoomInfo*>(spRoom.p());
    }
    // The attribute tells the user's role: with 0 the user is a candidate, who leaves after the
    // close, and with 1 an interviewer, who stays.
    void MakeInterview(DWORD dwDisc, INT nAttr) {
        keelson::sim::DiscussInfo info;
        info.confState = kHrDiscussState;
        info.confAttr = nAttr;
        keelson::sim::SetDiscussInfo(dwDisc, info);
    }
    // The step records: report id, chat kind and value of each.
    static std::vector<std::string> Steps() {
        // Keeps the 32 report ids from 0x80099B0 to 0x80099CF and writes each as offset, chat kind
        // and value. Id 0x80099B1 with values 1 and 2 becomes "1:1:2". Other reports, such as the
        // toolbar's 0x80085F8, are left out.
        std::vector<std::string> out;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId >= 0x80099B0 && r.reportId <= 0x80099CF)
                out.push_back(std::to_string(r.reportId - 0x80099B0) + ":" + std::to_string(r.value1) + ":" +
                              std::to_string(r.value2));
        return out;
    }

    CJMComPtr<com::CComObjectNoLock<CRecordingService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CConfDiscEntry>> m_spEntry;
};

// Offsets of the step records from 0x80099B0: the initiator's click (audio 0, video 7) and the
// check before the request of an initiator (audio 1, video 8) and of a joiner (audio 17, video 26).
constexpr int kClickAudio = 0, kClickVideo = 7;
constexpr int kCheckAudio = 1, kCheckVideo = 8, kJoinCheckAudio = 17, kJoinCheckVideo = 26;

// The target of the host's item questions.
BSTR Default() {
    // Static, so the returned string stays valid for the whole run. It still belongs to this
    // object, and callers must not free it.
    static CJMBSTR bsDefault(L"default");
    return bsDefault;
}

// The expected counterpart of an item from Steps(), with the chat kind fixed at 1. Step(26, 1)
// gives "26:1:1".
std::string Step(int nOffset, DWORD dwValue) { return std::to_string(nOffset) + ":1:" + std::to_string(dwValue); }

// --- the start ------------------------------------------------------------------------------

TEST_F(ConfDiscEntryTest, StartsByRoomAndStartType) {
    // Five rooms are combined with four start types. The start itself looks the same in all
    // twenty; the room decides whether a click record is written, and the type decides which one.
    struct Room {
        const char* name;
        std::optional<DWORD> appType;
        DWORD users;
        bool isNew;
    } rooms[] = {
        {"no room", std::nullopt, 0, true},
        {"application 0", 0u, 4, true},
        {"application 1, nobody in it", 1u, 0, true},
        {"application 1 with users", 1u, 2, false},
        {"application 2", 2u, 0, false},
    };
    struct Type {
        DWORD eStartType;
        // Type 2 alone counts as video for the records; 1, 7 and 8 all use the audio offset.
        bool audio;
    } types[] = {{1, true}, {2, false}, {7, true}, {8, true}};
    for (const Room& room : rooms) {
        for (const Type& type : types) {
            SCOPED_TRACE(std::string(room.name) + ", start type " + std::to_string(type.eStartType));
            keelson::sim::ClearDataReports();
            m_spService->starts.clear();
            SetRoom(room.appType, room.users);
            EXPECT_EQ(Entry().OnConfActionSelect(kDisc, type.eStartType, nullptr), S_OK);
            ASSERT_EQ(m_spService->starts.size(), 1u);
            const auto& start = m_spService->starts[0];
            EXPECT_EQ(start.csid, tagConfSessionID(kDisc, 1));
            EXPECT_EQ(start.eStartType, type.eStartType);
            // The entry asks for no session back; it just sets the start going.
            EXPECT_FALSE(start.bSessionOut);
            EXPECT_TRUE(start.bWithData) << "an empty bag when none was given";
            EXPECT_FALSE(start.bWithParam);
            // A new conference writes exactly one record, "0:1:0" for audio or "7:1:0" for video.
            // Joining a running one writes none when it succeeds.
            EXPECT_EQ(Steps(), room.isNew ? std::vector<std::string>{Step(type.audio ? kClickAudio : kClickVideo, 0)}
                                          : std::vector<std::string>{});
        }
    }
}

TEST_F(ConfDiscEntryTest, RefusalsWriteTheirStepAndStartNothing) {
    // The checks stop at the first refusal, and the steps show how far each case got. Account 0
    // gets no further than the click, while offline and expired cases add a check record with
    // value 1 or 2. A joining user has no click record, just the check.
    struct Case {
        const char* name;
        DWORD dwDisc;
        bool online;
        bool exists;
        bool roomRuns;  // a room with users: not a new conference
        DWORD eStartType;
        std::vector<std::string> steps;
        bool expiredTip;
    } cases[] = {
        {"account 0", 0, true, true, false, 1, {Step(kClickAudio, 0)}, false},
        {"offline, new", kDisc, false, true, false, 1, {Step(kClickAudio, 0), Step(kCheckAudio, 1)}, false},
        {"offline, joining", kDisc, false, true, true, 2, {Step(kJoinCheckVideo, 1)}, false},
        {"expired discussion, new video", kDisc, true, false, false, 2, {Step(kClickVideo, 0), Step(kCheckVideo, 2)},
         true},
        {"expired discussion, joining audio", kDisc, true, false, true, 8, {Step(kJoinCheckAudio, 2)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearDataReports();
        calyx::sim::ClearChatTips();
        m_spService->starts.clear();
        // Set anew for each case, because the previous one may have left the user offline or the
        // discussion missing.
        keelson::sim::SetOnline(kSelf, c.online);
        keelson::sim::SetDiscussExist(kDisc, c.exists);
        // A room with application type 1 and three users makes the request a join, which moves the
        // check record from offset 1 or 8 to 17 or 26.
        SetRoom(c.roomRuns ? std::optional<DWORD>(1u) : std::nullopt, 3);
        EXPECT_EQ(Entry().OnConfActionSelect(c.dwDisc, c.eStartType, nullptr), E_FAIL);
        EXPECT_TRUE(m_spService->starts.empty());
        EXPECT_EQ(Steps(), c.steps);
        const auto tips = calyx::sim::ChatTips();
        if (c.expiredTip) {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
            EXPECT_EQ(tips[0].dwUin, kDisc);
            // Tips use the chat's own numbering, in which a discussion is 3; in a session id the
            // same discussion has type 1.
            EXPECT_EQ(tips[0].nChatType, 3);
            EXPECT_EQ(tips[0].text, L"Conference_Tips_DiscExpiredOrNotExist");
            EXPECT_EQ(tips[0].nStyle, 2);
            EXPECT_EQ(tips[0].nShowMs, 5000);
            EXPECT_TRUE(HasLog(L"Calyx|ConfDiscEntry", L"OnConfActionSelect, Disc no Exist, dwDiscUin[40004]"));
        } else if (!c.online) {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].text, L"Conference_Tips_NotOnlineRequest");
        } else {
            // What is left is account 0, which is refused without telling the user anything.
            EXPECT_TRUE(tips.empty());
        }
    }
}

TEST_F(ConfDiscEntryTest, StartDiscConfIsTheMenusAction) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // The menu's start type 4 has to arrive at the service unchanged.
    EXPECT_EQ(Entry().StartDiscConf(kDisc, 4, spBag), S_OK);
    ASSERT_EQ(m_spService->starts.size(), 1u);
    EXPECT_EQ(m_spService->starts[0].eStartType, 4u);
}

// --- member changes -------------------------------------------------------------------------

TEST_F(ConfDiscEntryTest, MemberChangesInviteOnlyForTheUserAndTellTheSessionOfOthers) {
    // Two rules meet here. An invitation is sent when the user did the adding, once for all
    // accounts. Event 83 is sent for each added account except the user's own, whoever added it.
    // With the user added alone by another member, neither applies.
    struct Case {
        const char* name;
        DWORD dwActor;
        std::vector<DWORD> added;  // one account: OnAddOneMem
        std::vector<std::string> calls;
    } cases[] = {
        {"the user adds two", kSelf, {kOther, kThird},
         {"40004/1 invite 20002 30003", "40004/1 event 83 ul64UserUin=20002", "40004/1 event 83 ul64UserUin=30003"}},
        {"another member adds two", kOther, {kThird, 50005},
         {"40004/1 event 83 ul64UserUin=30003", "40004/1 event 83 ul64UserUin=50005"}},
        {"another member adds the user and one", kOther, {kSelf, kThird}, {"40004/1 event 83 ul64UserUin=30003"}},
        {"the user adds one", kSelf, {kThird}, {"40004/1 invite 30003", "40004/1 event 83 ul64UserUin=30003"}},
        {"another adds the user alone", kOther, {kSelf}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spService->calls.clear();
        // A single account goes through OnAddOneMem and several through OnAddMems; both must lead
        // to the same kind of calls.
        if (c.added.size() == 1) {
            EXPECT_EQ(Entry().OnAddOneMem(kDisc, c.dwActor, c.added[0]), S_OK);
        } else {
            CJMComPtr<IJMArray> spArray;
            Util::Data::CreateJMArray(&spArray);
            for (DWORD dw : c.added) spArray->AddDWord(dw);
            EXPECT_EQ(Entry().OnAddMems(kDisc, c.dwActor, spArray), S_OK);
        }
        // Comparing the whole list also fixes the order: the invitation comes before the events
        // about the same accounts.
        EXPECT_EQ(m_spService->calls, c.calls);
    }
}

TEST_F(ConfDiscEntryTest, MemberChangesWithMissingArgumentsOrTheUserLeaving) {
    CJMComPtr<IJMArray> spArray;
    Util::Data::CreateJMArray(&spArray);
    spArray->AddDWord(kOther);
    // Each of the three calls lacks one argument: the discussion, the acting member or the array.
    // None may reach the service, which the empty list confirms.
    EXPECT_EQ(Entry().OnAddMems(0, kSelf, spArray), E_INVALIDARG);
    EXPECT_EQ(Entry().OnAddMems(kDisc, 0, spArray), E_INVALIDARG);
    EXPECT_EQ(Entry().OnAddMems(kDisc, kSelf, nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_spService->calls.empty());

    // Another member's exit is passed to the session as event 82, while the user's own is not.
    // Leaving the discussion as a whole is handled through OnDiscussEvent.
    EXPECT_EQ(Entry().OnOneMemExit(kDisc, kOther), S_OK);
    EXPECT_EQ(Entry().OnOneMemExit(kDisc, kSelf), S_OK);
    EXPECT_EQ(m_spService->calls, std::vector<std::string>{"40004/1 event 82 ul64UserUin=20002"});
}

// --- leaving the discussion -----------------------------------------------------------------

TEST_F(ConfDiscEntryTest, LeavingTheDiscussionClosesItsSessionAndClearsItsInvitations) {
    Core().RegisterService(com::IidOf<IJMMsgChainService>(), tiller::sim::NewMsgChainService());
    // Invitations are stored for two discussions, so clearing by message type alone would be
    // noticed.
    tiller::sim::StoreMsg(L"discuss", L"ConfInvite", L"40004");
    tiller::sim::StoreMsg(L"discuss", L"ConfInvite", L"40005");
    EXPECT_EQ(Entry().OnDiscussEvent(104, 0, kDisc, 1, 0), S_OK);
    // The session is closed with reason 1000 and status 3 before its room record is removed, and
    // the shared list fixes that order.
    EXPECT_EQ(m_spService->calls, (std::vector<std::string>{"40004/1 close 1000,3", "40004/1 remove room"}));
    EXPECT_TRUE(HasLog(L"Calyx|ConfDiscEntry", L"OnDiscussEvent | EVENT_LEAVE_DISCUSS | dwDiscID=40004"));
    EXPECT_EQ(tiller::sim::StoredMsgCount(L"discuss", L"ConfInvite", L"40004"), 0u);
    EXPECT_EQ(tiller::sim::StoredMsgCount(L"discuss", L"ConfInvite", L"40005"), 1u) << "another discussion's stays";
    m_spService->calls.clear();
    // The arguments are the same apart from the event number, so the number alone makes the
    // difference.
    EXPECT_EQ(Entry().OnDiscussEvent(103, 0, kDisc, 1, 0), S_OK);
    EXPECT_TRUE(m_spService->calls.empty()) << "other events close nothing";
}

TEST_F(ConfDiscEntryTest, PreexitAsksOnlyWhileTheConferenceRuns) {
    struct Case {
        const char* name;
        bool running;
        INT nAnswer;  // 0: no box expected
        BOOL bCancel;
    } cases[] = {
        {"OK: the user leaves", true, IDOK, FALSE},
        {"Cancel: the user stays", true, IDCANCEL, TRUE},
        {"no running session: no box", false, 0, FALSE},
    };
    // The box appears just while the session runs. Without one, bCancel is set to FALSE at once
    // and the host may go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearMessageBoxes();
        m_spService->bRunning = c.running;
        if (c.nAnswer != 0) vovido::sim::QueueMessageBoxAnswer(c.nAnswer);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // The value 7 equals neither TRUE nor FALSE, so a bag the entry did not touch would fail
        // the comparison.
        spBag->SetBool("bCancel", 7);  // overwritten either way
        EXPECT_EQ(Entry().OnPreexitDiscuss(0, kDisc, spBag), S_OK);
        BOOL bCancel = 7;
        spBag->GetBool("bCancel", &bCancel);
        EXPECT_EQ(bCancel, c.bCancel);
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.nAnswer != 0 ? 1u : 0u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].pParent, nullptr);
            EXPECT_EQ(boxes[0].text, L"Conference_MsgBox_ExitConfDiscuss");
            EXPECT_EQ(boxes[0].caption, L"Conference_Tips_InfoTitle");
            // 0x41 is OK and Cancel (1) with the information icon (0x40).
            EXPECT_EQ(boxes[0].uType, 0x41u);
        }
    }
    EXPECT_EQ(Entry().OnPreexitDiscuss(0, 0, Util::Data::NewData()), E_INVALIDARG);
    EXPECT_EQ(Entry().OnPreexitDiscuss(0, kDisc, nullptr), E_INVALIDARG);
}

// A message box runs its own message loop, during which the host may drop the last reference. The
// call must then finish without using the dead entry and still write the answer to the bag, and
// later calls through the kept extension must fail cleanly.
TEST_F(ConfDiscEntryTest, TheHostReleasesTheEntryWhileThePreexitBoxIsOpen) {
    m_spService->bRunning = true;
    CJMComPtr<IJMDiscussEventExt> spExt;
    {
        // The inner scope releases the untyped pointer again, so afterwards just spExt stands for
        // what the host holds.
        CJMComPtr<IUnknown> spUnknown;
        ASSERT_EQ(Entry().GetExtension(com::IidOf<IJMDiscussEventExt>(), GUID_NULL, nullptr, &spUnknown), S_OK);
        spExt = com::QueryTo<IJMDiscussEventExt>(spUnknown.p());
    }
    // Runs in place of the box, in the middle of OnPreexitDiscuss. Clearing the fixture's pointer
    // here releases the entry while its own method is still on the stack.
    vovido::sim::SetMessageBoxHandler([this](const vovido::sim::MessageBoxShown&) {
        m_spEntry = nullptr;  // the host lets go of the entry meanwhile
        return IDCANCEL;
    });
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(spExt->OnPreexitDiscuss(0, kDisc, spBag), S_OK);
    // Removed before the second call, which must return before any box; the handler also refers to
    // this fixture.
    vovido::sim::SetMessageBoxHandler(nullptr);
    BOOL bCancel = FALSE;
    spBag->GetBool("bCancel", &bCancel);
    EXPECT_TRUE(bCancel) << "the answer still reaches the host";
    // Shows that the call noticed after the box that the entry had been released, and so took the
    // guarded way out.
    EXPECT_TRUE(HasLog(L"Calyx|ConfDiscEntry", L"*** OnPreexitDiscuss | uRefCnt == 0"));
    EXPECT_EQ(spExt->OnPreexitDiscuss(0, kDisc, spBag), E_UNEXPECTED) << "the gone entry is not reached";
}

// --- the leave after an interview -----------------------------------------------------------

TEST_F(ConfDiscEntryTest, AnInterviewCandidateLeavesOneHundredMillisecondsAfterTheClose) {
    // The first case meets all the conditions, and each of the others breaks one: the close
    // reason, the user's role, the kind of discussion or the session type.
    struct Case {
        const char* name;
        std::optional<INT> attr;  // none: no interview discussion
        INT nReason;
        INT nSessionType;
        bool leaves;
    } cases[] = {
        {"interview, attribute 0", 0, 1000, 1, true},
        {"reason 1003 keeps the discussion", 0, 1003, 1, false},
        {"interviewer (attribute 1)", 1, 1000, 1, false},
        {"no interview", std::nullopt, 1000, 1, false},
        {"a buddy session", 0, 1000, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ResetDiscussMgr();
        keelson::sim::ClearDiscussCalls();
        // A discussion that is no interview still gets an info record, with default values. The
        // entry thus meets a known plain discussion and not an unknown one.
        if (c.attr) MakeInterview(kDisc, *c.attr);
        else keelson::sim::SetDiscussInfo(kDisc, keelson::sim::DiscussInfo{});
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nReason_Close", c.nReason);
        Entry().ExitConfDisc().OnSessionClosed(kDisc, c.nSessionType, spBag);
        // The delay is tested at its edge: after 99 ms no case has left, and one millisecond later
        // the candidate has.
        Advance(99);
        EXPECT_TRUE(keelson::sim::DiscussCalls().empty());
        Advance(1);
        const auto calls = keelson::sim::DiscussCalls();
        if (c.leaves) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], (keelson::sim::DiscussCall{L"quit", kDisc, 0, L"", 1}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // Holds for all cases, so a discussion that is not left must not stay on the waiting list
        // either.
        EXPECT_EQ(Entry().ExitConfDisc().PendingCount(), 0u);
    }
}

TEST_F(ConfDiscEntryTest, TwoClosesWithinTheDelayLeaveOnce) {
    MakeInterview(kDisc, 0);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetInt("nReason_Close", 1000);
    Entry().ExitConfDisc().OnSessionClosed(kDisc, 1, spBag);
    // The second close comes at 60 ms, and the leave is expected at 100 ms, counted from the
    // first. A repeated close neither adds an entry nor pushes the time back.
    Advance(60);
    Entry().ExitConfDisc().OnSessionClosed(kDisc, 1, spBag);
    EXPECT_EQ(Entry().ExitConfDisc().PendingCount(), 1u);
    Advance(40);
    EXPECT_EQ(keelson::sim::DiscussCalls().size(), 1u);
    // A timer of the second close would have run out at 160 ms. Moving on to 300 ms would bring a
    // second leave to light.
    Advance(200);
    EXPECT_EQ(keelson::sim::DiscussCalls().size(), 1u) << "the second close started no timer of its own";
}

TEST_F(ConfDiscEntryTest, ALeaveWithoutTheDiscussionLogsItsResult) {
    MakeInterview(kDisc, 0);
    // The bag carries no close reason, and the leave is still attempted: it takes reason 1003 to
    // prevent it, not a missing one.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    Entry().ExitConfDisc().OnSessionClosed(kDisc, 1, spBag);
    // The discussion disappears after the close but before the delay is over. The leave must
    // therefore look it up again when the timer fires; it finds nothing, asks for no quit and logs
    // result 2.
    keelson::sim::RemoveDiscussInfo(kDisc);
    Advance(100);
    EXPECT_TRUE(keelson::sim::DiscussCalls().empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfDiscEntry", L"OnExitResult | dwDiscUin=40004, nResult=2"));
}

// --- the top toolbar ------------------------------------------------------------------------

TEST_F(ConfDiscEntryTest, TopToolbarItemsAndTheirClicks) {
    const GUID audio = com::GuidFromText("{1BC3F4F6-05A0-48A1-90E8-7B5469297476}");
    const GUID video = com::GuidFromText("{C94B4E0B-ECD3-473D-AFEE-E5D7241C2740}");
    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    // Both the item's properties and its click take the discussion from dwUin in this bag. The
    // chat toolbar's menu, further below, uses dwDiscussUin instead.
    spQuery->SetDWord("dwUin", kDisc);
    struct Case {
        GUID item;
        const wchar_t* text;
        const wchar_t* texture;
        DWORD dwRealTimeValue;
        const wchar_t* report;
        DWORD eStartType;
    } cases[] = {
        {audio, L"Conference_TopToolbar_Text_MultiAudio4", L"Foliores:disc_topbar_audio.png", 0, L"0X8003D5D", 1},
        {video, L"Conference_TopToolbar_Text_MultiVideo4", L"Foliores:disc_topbar_video.png", 1, L"0X8003D60", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eStartType);
        CJMComPtr<IJMData> spOut;
        ASSERT_EQ(Entry().OnTopToolbarGetProperties(c.item, Default(), spQuery, &spOut), S_OK);
        CJMBSTR bsText, bsTexture;
        spOut->GetString("text", &bsText);
        spOut->GetString("texture", &bsTexture);
        // Starts as FALSE, so the item counts as enabled only if the entry wrote that.
        BOOL bEnable = FALSE;
        spOut->GetBool("enable", &bEnable);
        EXPECT_STREQ(bsText.m_str, c.text);
        EXPECT_STREQ(bsTexture.m_str, c.texture);
        EXPECT_TRUE(bEnable) << "the user is in no audio/video state";

        keelson::sim::ClearDataReports();
        m_spService->starts.clear();
        // Another event number is answered with S_OK too, so the result does not tell whether a
        // conference was started.
        EXPECT_EQ(Entry().OnTopToolbarEvent(c.item, 1, nullptr, spQuery), S_OK);
        EXPECT_TRUE(m_spService->starts.empty()) << "only event 0 acts";
        EXPECT_EQ(Entry().OnTopToolbarEvent(c.item, 0, nullptr, spQuery), S_OK);
        ASSERT_EQ(m_spService->starts.size(), 1u);
        EXPECT_EQ(m_spService->starts[0].eStartType, c.eStartType);
        const auto reports = keelson::sim::DataReports();
        ASSERT_FALSE(reports.empty());
        // The click's own report comes first and is sent in real time, with 0 for audio and 1 for
        // video. The start adds its step record after it, so just the first report is looked at.
        EXPECT_EQ(reports[0].reportId, 0x80085F8u);
        EXPECT_TRUE(reports[0].realTime);
        EXPECT_EQ(reports[0].value1, c.dwRealTimeValue);
    }
    CJMComPtr<IJMData> spOut;
    // An unknown item gives E_FAIL, while a missing bag or out pointer gives E_INVALIDARG, so the
    // two can be told apart.
    EXPECT_EQ(Entry().OnTopToolbarGetProperties(GUID_NULL, Default(), spQuery, &spOut), E_FAIL);
    EXPECT_EQ(Entry().OnTopToolbarGetProperties(audio, Default(), nullptr, &spOut), E_INVALIDARG);
    EXPECT_EQ(Entry().OnTopToolbarGetProperties(audio, Default(), spQuery, nullptr), E_INVALIDARG);
}

// --- the file entry and the room's updates --------------------------------------------------

TEST_F(ConfDiscEntryTest, AFileFromTheChatsFileEntry) {
    constexpr const wchar_t* kAsk = L"Conference_ErrorTips_FileEntry_Discuss";
    // What the room is doing decides which box appears. With no conference or a plain call the
    // user is asked, and OK starts the document action. If another member is already sharing, the
    // user is just informed and nothing starts. A buddy chat gets S_FALSE without a box.
    struct Case {
        const char* name;
        INT nChatType;
        std::optional<DWORD> appType;
        DWORD dwShareType;
        INT nAnswer;
        HRESULT hr;
        const wchar_t* box;  // null: none
        UINT uType;
        bool starts;
    } cases[] = {
        {"no conference yet, the user agrees", 3, std::nullopt, 0, IDOK, S_OK, kAsk, 0x41, true},
        {"a call runs, the user agrees", 3, 1u, 0, IDOK, S_OK, kAsk, 0x41, true},
        {"the user declines", 3, 1u, 0, IDCANCEL, S_OK, kAsk, 0x41, false},
        {"another member shares a document", 3, 3u, 3, 0, S_OK, L"Conference_ErrorTips_FileEntry_OtherFolio", 0x40,
         false},
        {"another member shares the screen", 3, 3u, 1, 0, S_OK, L"Conference_ErrorTips_FileEntry_OtherScreenShare",
         0x40, false},
        {"a buddy chat", 0, std::nullopt, 0, 0, S_FALSE, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearMessageBoxes();
        // An answer is queued just for the boxes that ask. 0 marks the cases where the reply does
        // not matter or no box appears.
        if (c.nAnswer != 0) vovido::sim::QueueMessageBoxAnswer(c.nAnswer);
        m_spService->starts.clear();
        SetRoom(c.appType, 2, c.dwShareType);
        CJMBSTR bsPath(L"osroot:/tmp/plan.pptx");
        // S_OK covers a start, a refusal by the user and a notice alike. S_FALSE is for chats that
        // are not discussions.
        EXPECT_EQ(Entry().StartFileConf(kDisc, c.nChatType, bsPath), c.hr);
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.box != nullptr ? 1u : 0u) << (boxes.empty() ? L"" : boxes[0].text);
        if (c.box != nullptr) {
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
            // 0x41 offers OK and Cancel, while 0x40 has an OK button alone, both with the
            // information icon.
            EXPECT_EQ(boxes[0].uType, c.uType);
        }
        ASSERT_EQ(m_spService->starts.size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(m_spService->starts[0].eStartType, 6u) << "the menu's document action";
        }
    }
    // Starts as TRUE to show that a missing path makes the entry write FALSE, while the call
    // itself succeeds.
    BOOL bSupport = TRUE;
    EXPECT_EQ(Entry().IsSupportConfFile(nullptr, &bSupport), S_OK);
    EXPECT_FALSE(bSupport);
}

TEST_F(ConfDiscEntryTest, RoomUpdatesOfDiscussionsRefreshTheChatToolbar) {
    CJMComPtr<com::CComObjectNoLock<CRoom>> spRoom;
    com::MakeObject(spRoom);
    // Type 2 is a buddy session and is passed over with S_FALSE. A discussion's id without a room
    // is an error instead.
    EXPECT_EQ(Entry().OnAppInfoUpdate(tagConfSessionID(kDisc, 2), spRoom), S_FALSE) << "a buddy's room";
    EXPECT_EQ(Entry().OnAppInfoUpdate(tagConfSessionID(kDisc, 1), nullptr), E_INVALIDARG);
    // Counts the recorded toolbar updates that name this discussion. It reads the whole timeline
    // each time, so the 0 below is needed as a starting point.
    auto updates = [this] {
        std::size_t n = 0;
        for (const auto& line : Timeline().Lines())
            if (line.category == "update" && line.text.find("{dwDiscussUin=40004}") != std::string::npos) ++n;
        return n;
    };
    // The two calls refused above must not have refreshed anything.
    EXPECT_EQ(updates(), 0u);
    EXPECT_EQ(Entry().OnAppInfoUpdate(tagConfSessionID(kDisc, 1), spRoom), S_OK);
    EXPECT_EQ(updates(), 3u) << "the discussion chat toolbar's three conference items";
}

// --- the settings bubble after a close ------------------------------------------------------

TEST_F(ConfDiscEntryTest, OneSecondAfterADiscussionSessionClosedTheSettingsBubblePops) {
    // The bubble needs an open chat to attach to; the last part of the test closes it to show
    // that.
    tiller::sim::SetChatOpen(kDisc, 3, true);
    CJMComPtr<IZKElement> spButton = zk::sim::FindElement(tiller::sim::ChatViewFrame(kDisc, 3), L"SettingBtn");
    ASSERT_TRUE(spButton);
    // The bubble points at the middle of the button's lower edge: x is (600 + 632) / 2 = 616 and y
    // is the bottom, 40.
    const RECT rc{600, 8, 632, 40};
    spButton->SetRect(&rc);
    CJMComPtr<IJMData> spClose = Util::Data::NewData();
    spClose->SetDWord("dwUin", kDisc);
    spClose->SetInt("nType", 1);
    spClose->SetInt("nReason_Close", 1000);

    EXPECT_EQ(Entry().OnSessionEvt(2, spClose), S_OK);
    // The first close would pop the bubble at 1000 ms. The second, at 500 ms, moves that to 1500
    // ms, so 999 ms later, at 1499, there is still none. Unlike the interview's leave, this timer
    // starts over.
    Advance(500);
    EXPECT_EQ(Entry().OnSessionEvt(2, spClose), S_OK) << "a second close restarts the timer";
    Advance(999);
    EXPECT_TRUE(vovido::sim::GuideBubbles().empty());
    Advance(1);
    const auto bubbles = vovido::sim::GuideBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].tipName, L"AVSettingBtnTips");
    EXPECT_EQ(bubbles[0].frameName, L"SettingBtn");
    EXPECT_EQ(bubbles[0].x, 616);
    EXPECT_EQ(bubbles[0].y, 40);
    EXPECT_EQ(Entry().TipDiscussion(), kDisc);

    // A buddy session or a closed chat gets none.
    vovido::sim::ClearGuideBubbles();
    spClose->SetInt("nType", 2);
    EXPECT_EQ(Entry().OnSessionEvt(2, spClose), S_FALSE);
    spClose->SetInt("nType", 1);
    tiller::sim::SetChatOpen(kDisc, 3, false);
    // The session type is right this time, so what prevents the bubble is the closed chat, and the
    // clock has to run the full second to show it.
    Entry().OnSessionEvt(2, spClose);
    Advance(1000);
    EXPECT_TRUE(vovido::sim::GuideBubbles().empty());
    // Event 0 and a missing bag count as bad arguments, in contrast to a buddy session, which is
    // merely passed over.
    EXPECT_EQ(Entry().OnSessionEvt(0, spClose), E_INVALIDARG);
    EXPECT_EQ(Entry().OnSessionEvt(2, nullptr), E_INVALIDARG);
}

// --- login ----------------------------------------------------------------------------------

TEST_F(ConfDiscEntryTest, TheFirstLoginReportsACallThatDidNotEnd) {
    // The fixture has no store of its own, and the session flag lives in one, so it must be
    // registered before the flag is set.
    Core().RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
    // Leaves the flag as a call that was cut off would: set, for kDisc, with no end recorded.
    ASSERT_TRUE(SetMultiAVSessionFlag(TRUE, kDisc, TRUE, TRUE));
    // FALSE says that this is not the first login. The flag must survive it, since the next call
    // still has to find it.
    EXPECT_EQ(Entry().OnFinalLoginOK(FALSE), S_OK);
    EXPECT_TRUE(Steps().empty()) << "a later login writes nothing";
    EXPECT_EQ(Entry().OnFinalLoginOK(TRUE), S_OK);
    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(Steps().size(), 1u);
    EXPECT_EQ(reports.back().reportId, 0x80099B6u) << "initiator, audio, crashed";
    EXPECT_EQ(reports.back().text1, L"40004");
    // The presets differ from a cleared flag, so bFlag turning FALSE has to come from the store.
    BOOL bFlag = TRUE, bAudio = FALSE, bDiscuss = FALSE, bInvoker = FALSE;
    DWORD dwUin = 1, dwTime = 1;
    GetMultiAVSessionFlag(&bFlag, &bAudio, &dwUin, &bDiscuss, &dwTime, &bInvoker);
    EXPECT_FALSE(bFlag) << "the flag is cleared";
    // Another first login finds the flag cleared and adds no record, so one broken call is
    // reported once.
    EXPECT_EQ(Entry().OnFinalLoginOK(TRUE), S_OK);
    EXPECT_EQ(Steps().size(), 1u);
}

// --- the extension answers --------------------------------------------------------------------

TEST_F(ConfDiscEntryTest, GetExtensionAnswersItsPointsWithOneReference) {
    const GUID points[] = {
        com::GuidFromText("{8C2B6918-4AB2-40DA-957C-1AFCE098DE65}"),
        com::GuidFromText("{62827D71-6161-4C2A-8DD2-BFF8898290AB}"),
        com::GuidFromText("{B1128658-3171-42D7-A829-544280346C1B}"),
        com::GuidFromText("{0E180D0C-BF92-46AA-B8AE-2463F66610F5}"),
        com::GuidFromText("{123D0179-9381-4A01-A8B2-901D3A2EFEE2}"),
        com::GuidFromText("{23BD9B37-D59B-4D12-8A79-8CEB85F7A907}"),
        com::GuidFromText("{2796694A-6608-4642-901E-2A99BA575067}"),
    };
    CJMComPtr<IUnknown> spTop;
    for (const GUID& point : points) {
        SCOPED_TRACE(&point - points);
        // A fresh pointer for each point, so one that is not filled in cannot pass with the
        // previous answer.
        CJMComPtr<IUnknown> spExt;
        ASSERT_EQ(Entry().GetExtension(point, GUID_NULL, nullptr, &spExt), S_OK);
        ASSERT_TRUE(spExt);
        // Holds the answer to the first point, which is compared with the third point's below.
        // Equal pointers mean that the adapter is shared and not made anew on each request.
        if (!spTop) spTop = spExt;
    }
    CJMComPtr<IUnknown> spSecond;
    Entry().GetExtension(points[2], GUID_NULL, nullptr, &spSecond);
    EXPECT_EQ(spSecond.p(), spTop.p()) << "the three top-toolbar points share one adapter";
    CJMComPtr<IUnknown> spNone;
    // The entry listens for these session events, as the registration test shows, but does not
    // hand the interface out here. The out pointer must stay null on refusal.
    EXPECT_EQ(Entry().GetExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, &spNone), E_NOINTERFACE);
    EXPECT_FALSE(spNone);
    // The conference menu answers first, at the discussion chat toolbar, reading the discussion's key.
    CJMComPtr<IUnknown> spMenuItems;
    ASSERT_EQ(Entry().GetExtension(com::GuidFromText("{73096E19-2142-4DD5-97DF-7C3F62578E2A}"), GUID_NULL, nullptr,
                                   &spMenuItems),
              S_OK);
    CJMComPtr<IZKElementExt> spItems = com::QueryTo<IZKElementExt>(spMenuItems.p());
    ASSERT_TRUE(spItems);
    // At this point the discussion is read from dwDiscussUin; the top toolbar's items use dwUin.
    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    spQuery->SetDWord("dwDiscussUin", kDisc);
    CJMComPtr<IJMData> spProps;
    EXPECT_EQ(spItems->GetProperties(com::GuidFromText("{EA6AF8BD-E52D-4E62-BF64-07EFE1446B72}"), Default(), spQuery,
                                     &spProps),
              S_OK);
    EXPECT_TRUE(spProps);
    // The rows hold report ids by position. Checking the first and the fifth catches a table that
    // belongs to another chat type or has been shifted.
    const auto& rows = Entry().DropMenu().GetReportIds();
    EXPECT_STREQ(rows[0], L"0X8004E4E");
    EXPECT_STREQ(rows[4], L"0X8003D5C");
}

TEST_F(ConfDiscEntryTest, ConstructionRegistersItsListenersAndTheChatFrameEventsInOrder) {
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussSidebarExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussMemChangeExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGSessionExtEvt>()), 1u);
    const auto matches = MatchData(com::IidOf<IYKChatFrameExt>());
    ASSERT_EQ(matches.size(), 1u);
    CJMComPtr<IJMData> spExpected;
    const INT events[] = {15, 58, 16, 14, 61, 65};
    ChatFrameExtMatch::MakeCfgData(events, &spExpected);
    // The host delivers a chat-frame event just if it matches the data given at registration. Each
    // of the six is tested alone, so a missing one is named in the failure.
    for (INT nEvent : events) {
        CJMComPtr<IJMData> spOne;
        ChatFrameExtMatch::CreateMatch(1, nEvent, &spOne);
        EXPECT_TRUE(ChatFrameExtMatch::IsMatched(matches[0], spOne)) << nEvent;
    }
    // Releasing the entry must take back its registrations, or the host would go on calling a
    // destroyed object. The fixture's destructor clears the pointer again, which does no harm.
    m_spEntry = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGSessionExtEvt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussMemChangeExt>()), 0u);
}

}  // namespace

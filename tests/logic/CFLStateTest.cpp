// The state logic over a scripted session and the host's engine logic: the two video rights
// as one table of what comes in (right events, share-room answers) and what goes out (engine
// calls, events 26 and 28), the own audio/video state, the query of the video types and the
// room connection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "HostFixture.h"
#include "ScriptedSession.h"
#include "keelson/sim.h"
#include "logic/state/CFLState.h"

namespace {

using namespace folio::test;
using Strings = std::vector<std::string>;

// The account the simulated client runs as. Tests use kSelf + 1 when they need another member or
// another account.
constexpr DWORD kSelf = 10001;

// Fixture wiring one state logic between two recorders: what it asks of the engine lands in
// m_engine->rightCalls, what it raises to the session lands in m_world.fired, and the two right
// answers are also kept as text in m_answers. Tests drive it through OnEvent, as the session
// would, and play the room with the host::Answer helpers.
class CFLStateTest : public folio::testkit::HostFixture {
public:
    CFLStateTest() : m_scripted(&m_world) {
        keelson::sim::SetSelfUin(kSelf);
        // The engine script has to be registered before CreateObject asks the core for
        // IConfAVGLogic, and m_world.avLogic has to be filled before Connect(1) below makes the
        // state logic advise its sink on it.
        host::RegisterConfAVGLogic(Core(), m_engine);
        CoreInterface()->CreateObject(com::IidOf<IConfAVGLogic>(), com::IidOf<IConfAVGLogic>(), m_world.avLogic.ppv());
        com::MakeObject(m_state);
        m_world.logic = static_cast<IConfStateLogic*>(m_state.p());
        // Turns an answer into one comparable string. A granted main right with type 1, result 0
        // and obtained type 2 becomes "26 1/0/2". A value missing from the bag shows as 99, which
        // no expected string contains, so a forgotten argument fails the comparison.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent != Evt_OnGetVideoRightRet && nEvent != Evt_OnReleaseVideoRightRet) return;
            std::string text = std::to_string(nEvent) + " ";
            for (const LogicArg::UInt64Key key : {LogicArg::ul64Arg0, LogicArg::ul64Arg1, LogicArg::ul64Arg2})
                text += (key.pszName == LogicArg::ul64Arg0.pszName ? "" : "/") +
                        std::to_string(LogicArg::Get(pData, key, 99));
            m_answers.push_back(text);
        };
        m_state->SetOwner(m_scripted.Owner());
        // Each test starts connected, with the sink advised. Clear then drops the "AdviseSink"
        // call this leaves behind, so expected call lists begin with the test's own calls.
        Connect(1);
        Clear();
    }
    // The test accounts are static and would carry over into the next test, so they are emptied
    // here. The references are dropped by hand because the members are destroyed only after this
    // body, which is too late for Core().Shutdown().
    ~CFLStateTest() override {
        CCFLState::SetShareTypeTestAccounts({});
        m_world.logic = nullptr;
        m_world.avLogic = nullptr;
        m_state = nullptr;
        Core().Shutdown();
    }

    // Sub-event 1 is a connected room and 2 a lost one; the logic answers E_FAIL to 3.
    HRESULT Connect(DWORD dwSub) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::u32SubEvtArg, dwSub);
        return m_state->OnEvent(Evt_OnRoomConnStateChanged, spBag);
    }
    // Sends a right event with the video type (1 main, 2 share) and the wanted sub type. The logic
    // reports "already held" by writing bArg0 into this same bag, so the flag is read back after
    // OnEvent; when nothing was written it reads FALSE.
    HRESULT Right(LONG nEvent, ULONGLONG u64Type, ULONGLONG u64Sub, BOOL* pbSame = nullptr) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, u64Type);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, u64Sub);
        const HRESULT hr = m_state->OnEvent(nEvent, spBag);
        if (pbSame != nullptr) *pbSame = LogicArg::Get(spBag, LogicArg::bArg0, FALSE);
        return hr;
    }
    HRESULT Ask(ULONGLONG u64Type, ULONGLONG u64Sub, BOOL* pbSame = nullptr) {
        return Right(Evt_GetVideoRight, u64Type, u64Sub, pbSame);
    }
    HRESULT Release(ULONGLONG u64Type) { return Right(Evt_ReleaseVideoRight, u64Type, 0); }
    // Asks for main type 2 and lets the room grant it: change type 3 with result 3. MainVideoType
    // goes from 0 to 1 while waiting and to 2 once granted.
    void HoldMain() {
        Ask(1, 2);
        host::AnswerMainState(*m_engine, 3, 3);
    }
    // Result 2 is the room's grant of a share. The sub type is kept from the request, so
    // HoldShare(3) leaves SubVideoType at 3.
    void HoldShare(ULONGLONG u64Sub) {
        Ask(2, u64Sub);
        host::AnswerShareRight(*m_engine, 2);
    }
    // Empties the right calls, the answers and the fired events, but not the room's list of
    // audio/video changes; the test that uses that list clears it itself.
    void Clear() {
        m_engine->rightCalls.clear();
        m_answers.clear();
        m_world.fired.clear();
    }
    int Count(LONG nEvent) const {
        int n = 0;
        for (const Fired& f : m_world.fired) n += f.nEvent == nEvent ? 1 : 0;
        return n;
    }
    // Returns main type first, share type second. A value the logic did not write would come back
    // as 99, not as a believable 0.
    std::pair<ULONGLONG, ULONGLONG> QueryVideoTypes() {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        BOOL bContinue = TRUE;
        EXPECT_EQ(m_state->OnQueryEvent(Evt_QueryVideoType, spBag, &bContinue), S_OK);
        EXPECT_FALSE(bContinue) << "the state logic answers the query";
        return {LogicArg::Get(spBag, LogicArg::ul64Arg0, 99), LogicArg::Get(spBag, LogicArg::ul64Arg1, 99)};
    }

    std::shared_ptr<host::ConfAVGLogicScript> m_engine = std::make_shared<host::ConfAVGLogicScript>();
    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLState>> m_state;
    Strings m_answers;  // "26 1/0/2": event, then ul64Arg0/ul64Arg1/ul64Arg2
};

// Each row is independent: the loop ends the session to get back to 0/0, brings the logic to the
// start state with given, forgets what that recorded, and then judges only what act causes.
TEST_F(CFLStateTest, TheRightsAsOneTableOfWhatComesInAndWhatGoesOut) {
    struct Case {
        const char* name;
        std::function<void(CFLStateTest&)> given;
        std::function<HRESULT(CFLStateTest&)> act;
        HRESULT hr;
        Strings calls;    // asked of the engine
        Strings answers;  // events 26 and 28
        INT nMain;        // MainVideoType afterwards
        DWORD dwSub;      // SubVideoType afterwards
    };
    const auto none = [](CFLStateTest&) {};
    const auto asked = [](CFLStateTest& t) { t.Ask(1, 2); };
    const auto held = [](CFLStateTest& t) { t.HoldMain(); };
    const auto givingBack = [](CFLStateTest& t) {
        t.HoldMain();
        t.Release(1);
    };
    const auto shareAsked = [](CFLStateTest& t) { t.Ask(2, 1); };
    const auto shareHeld = [](CFLStateTest& t) { t.HoldShare(1); };
    // Arguments are the change type (3 to take the main right, 1 to give it back) and the room's
    // result. The sink's HRESULT is returned, which is how the row with change type 2 can expect
    // E_FAIL.
    const auto mainAnswer = [](BYTE c, LONG r) {
        return [c, r](CFLStateTest& t) { return host::AnswerMainState(*t.m_engine, c, r); };
    };
    // Only 2 grants. 3 is reported as result 3 (busy) and 7 as result 1, and both put SubVideoType
    // back to 0.
    const auto shareAnswer = [](LONG r) {
        return [r](CFLStateTest& t) { return host::AnswerShareRight(*t.m_engine, r); };
    };
    // Result 2 takes the right away; with others the share stays held. The rows apply this to a
    // share that was never released, so the answer is handled without a request of ours being out.
    const auto releaseAnswer = [](LONG r) {
        return [r](CFLStateTest& t) { return host::AnswerShareRelease(*t.m_engine, r); };
    };
    // The room's results are translated on the way out. For a main request 1, 4 and 6 become 5, 6
    // and 3, and 9 becomes 4: mainAnswer(3, 4) gives "26 1/6/0". The last number is the type now
    // held for the main video, but for a share it is the type asked for, even after a refusal, as
    // in "26 2/3/1". A main right the room keeps after a release leaves MainVideoType at 1, not at
    // 2.
    const Case kCases[] = {
        {"the main right is asked for", none, [](CFLStateTest& t) { return t.Ask(1, 2); }, S_OK,
         {"ChangeMainState 3"}, {}, 1, 0},
        {"the main right is granted", asked, mainAnswer(3, 3), S_OK, {}, {"26 1/0/2"}, 2, 0},
        {"the main right is refused with 1", asked, mainAnswer(3, 1), S_OK, {}, {"26 1/5/0"}, 0, 0},
        {"the main right is refused with 4", asked, mainAnswer(3, 4), S_OK, {}, {"26 1/6/0"}, 0, 0},
        {"the main right is refused with 6", asked, mainAnswer(3, 6), S_OK, {}, {"26 1/3/0"}, 0, 0},
        {"the main right is refused with another result", asked, mainAnswer(3, 9), S_OK, {}, {"26 1/4/0"}, 0, 0},
        {"the main right is given back", held, [](CFLStateTest& t) { return t.Release(1); }, S_OK,
         {"ChangeMainState 1"}, {}, 1, 0},
        {"the room took it back", givingBack, mainAnswer(1, 2), S_OK, {}, {"28 1/0/0"}, 0, 0},
        {"the room kept it with 6", givingBack, mainAnswer(1, 6), S_OK, {}, {"28 1/3/1"}, 1, 0},
        {"the room kept it with another result", givingBack, mainAnswer(1, 5), S_OK, {}, {"28 1/4/1"}, 1, 0},
        {"a change of another type", held, mainAnswer(2, 3), E_FAIL, {}, {}, 2, 0},
        {"the share right is asked for", none, [](CFLStateTest& t) { return t.Ask(2, 1); }, S_OK,
         {"RequestSubVideo 1"}, {}, 0, 1},
        {"the share right is asked for again", shareAsked, [](CFLStateTest& t) { return t.Ask(2, 1); }, S_OK, {},
         {}, 0, 1},
        {"share type 0 asks nothing", none, [](CFLStateTest& t) { return t.Ask(2, 0); }, S_OK, {}, {}, 0, 0},
        {"the share right is granted", shareAsked, shareAnswer(2), S_OK, {}, {"26 2/0/1"}, 0, 1},
        {"the share right is busy", shareAsked, shareAnswer(3), S_OK, {}, {"26 2/3/1"}, 0, 0},
        {"the share right is refused", shareAsked, shareAnswer(7), S_OK, {}, {"26 2/1/1"}, 0, 0},
        {"the share right is given back", shareHeld, [](CFLStateTest& t) { return t.Release(2); }, S_OK,
         {"ReleaseSubVideo 1"}, {}, 0, 1},
        {"the room took the share right", shareHeld, releaseAnswer(2), S_OK, {}, {"28 2/0/1"}, 0, 0},
        {"the room kept the share right with 3", shareHeld, releaseAnswer(3), S_OK, {}, {"28 2/3/1"}, 0, 1},
        {"the room kept the share right otherwise", shareHeld, releaseAnswer(4), S_OK, {}, {"28 2/1/1"}, 0, 1},
        {"a release of no share right", none, [](CFLStateTest& t) { return t.Release(2); }, S_FALSE, {}, {}, 0, 0},
        {"a release of no main right", none, [](CFLStateTest& t) { return t.Release(1); }, E_FAIL, {}, {}, 0, 0},
        {"a right of another video type", none, [](CFLStateTest& t) { return t.Ask(3, 1); }, E_INVALIDARG, {}, {}, 0,
         0},
        {"a release of another video type", none, [](CFLStateTest& t) { return t.Release(3); }, E_INVALIDARG, {}, {},
         0, 0},
        {"a request without a bag", none,
         [](CFLStateTest& t) { return t.m_state->OnEvent(Evt_GetVideoRight, nullptr); }, E_INVALIDARG, {}, {}, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Ending the session resets both rights without asking the engine's consent. Without it a
        // row would start from the state the row before it left.
        m_state->OnEvent(Evt_OnSessionEnded, nullptr);
        c.given(*this);
        // Has to come after given, whose own calls and answers would otherwise be compared with
        // the row's lists.
        Clear();
        EXPECT_EQ(c.act(*this), c.hr);
        EXPECT_EQ(m_engine->rightCalls, c.calls);
        EXPECT_EQ(m_answers, c.answers);
        EXPECT_EQ(m_state->MainVideoType(), c.nMain);
        EXPECT_EQ(m_state->SubVideoType(), c.dwSub);
    }
}

// Repeating a request for the held type is answered on the spot through the bag. A caller waiting
// for event 26 would wait in vain here, so it has to look at the flag.
TEST_F(CFLStateTest, AskingTheMainRightItHoldsSetsTheFlagInTheSameBagAndRaisesNothing) {
    HoldMain();
    Clear();
    BOOL bSame = FALSE;
    EXPECT_EQ(Ask(1, 2, &bSame), S_OK);
    EXPECT_TRUE(bSame);
    EXPECT_TRUE(m_engine->rightCalls.empty());
    EXPECT_TRUE(m_world.fired.empty());

    // Starts as TRUE so that the FALSE below is known to come from the bag and not from the
    // variable's first value.
    BOOL bNotAsked = TRUE;
    Ask(1, 0, &bNotAsked);
    EXPECT_FALSE(bNotAsked) << "type 0 asks nothing and sets nothing";
    EXPECT_TRUE(m_engine->rightCalls.empty());
}

// The failure does not reach the caller: the event still returns S_OK and no right is marked as
// pending. MainVideoType stays 0 instead of going to 1, and the log line with E_FAIL (0x80004005)
// is the trace that remains.
TEST_F(CFLStateTest, AMainStateTheEngineDoesNotTakeLeavesTheRightAsItWas) {
    m_engine->hrChangeMainState = E_FAIL;
    EXPECT_EQ(Ask(1, 2), S_OK);
    EXPECT_EQ(m_engine->rightCalls, Strings{"ChangeMainState 3"});
    EXPECT_EQ(m_state->MainVideoType(), 0);
    EXPECT_TRUE(HasLog(L"Calyx|CFLState", L"ChangeMainState, ChangeType[3], hr[0x80004005]"));
}

TEST_F(CFLStateTest, ShareTypeFourReachesTheEngineAsThreeForEveryAccountUnlessATestSetNamesIt) {
    // Besides the usual account, the smallest value and both ends of the upper half of the DWORD
    // range are tried, so a signed comparison or a range of accounts would show up.
    for (DWORD dwSelf : {kSelf, DWORD{1}, DWORD{0x7FFFFFFF}, DWORD{0xFFFFFFFF}}) {
        SCOPED_TRACE(dwSelf);
        keelson::sim::SetSelfUin(dwSelf);
        // A second request while one is out asks nothing of the engine, so without this reset the
        // later accounts would record no call.
        m_state->OnEvent(Evt_OnSessionEnded, nullptr);
        Clear();
        Ask(2, 4);
        EXPECT_EQ(m_engine->rightCalls, Strings{"RequestSubVideo 3"});
        EXPECT_EQ(m_state->SubVideoType(), 4u) << "the share type is kept as asked";
    }
    // The list is matched against the account current at the request. The same logic object sends
    // 4 for kSelf + 1 and, once the account is switched back with the list unchanged, sends 3
    // again.
    CCFLState::SetShareTypeTestAccounts({kSelf + 1});
    keelson::sim::SetSelfUin(kSelf + 1);
    m_state->OnEvent(Evt_OnSessionEnded, nullptr);
    Clear();
    Ask(2, 4);
    EXPECT_EQ(m_engine->rightCalls, Strings{"RequestSubVideo 4"}) << "a configured test account";
    keelson::sim::SetSelfUin(kSelf);
    m_state->OnEvent(Evt_OnSessionEnded, nullptr);
    Clear();
    Ask(2, 4);
    EXPECT_EQ(m_engine->rightCalls, Strings{"RequestSubVideo 3"}) << "another account of the same run";
}

// The two rights are held side by side: taking the share does not touch the main type, giving {2,
// 3}.
TEST_F(CFLStateTest, TheQueryAnswersBothTypesAndZeroAfterTheSessionEnded) {
    HoldMain();
    HoldShare(3);
    EXPECT_EQ(QueryVideoTypes(), std::make_pair(ULONGLONG{2}, ULONGLONG{3}));
    m_state->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(QueryVideoTypes(), std::make_pair(ULONGLONG{0}, ULONGLONG{0}));

    // bContinue is set once and checked after both calls. Neither the null bag nor the unknown
    // query may clear it, or the session would take the query as answered.
    BOOL bContinue = TRUE;
    EXPECT_EQ(m_state->OnQueryEvent(Evt_QueryVideoType, nullptr, &bContinue), E_INVALIDARG);
    EXPECT_TRUE(bContinue);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(m_state->OnQueryEvent(Evt_QueryMainPanelControl, spBag, &bContinue), E_NOTIMPL);
    EXPECT_TRUE(bContinue) << "another query is left to the other logics";
}

// On a lost connection the rights are only forgotten locally. The call list holds "UnadviseSink"
// alone, with no ChangeMainState 1 or ReleaseSubVideo sent to a room that is gone.
TEST_F(CFLStateTest, TheRoomConnectionAdvisesAndUnadvisesTheSinkAndForgetsTheRights) {
    HoldMain();
    HoldShare(1);
    Clear();
    EXPECT_EQ(Connect(2), S_OK);
    EXPECT_EQ(m_engine->rightCalls, Strings{"UnadviseSink"});
    EXPECT_FALSE(m_engine->shareRoomSink);
    EXPECT_EQ(m_state->MainVideoType(), 0);
    EXPECT_EQ(m_state->SubVideoType(), 0u);
    EXPECT_EQ(host::AnswerShareRight(*m_engine, 2), E_FAIL) << "no sink hears the room now";

    // No Clear in between, so the list grows across the reconnect and shows the order. The unknown
    // sub-event 3 must add nothing, hence still two entries.
    EXPECT_EQ(Connect(1), S_OK);
    EXPECT_EQ(m_engine->rightCalls, (Strings{"UnadviseSink", "AdviseSink"}));
    EXPECT_TRUE(m_engine->shareRoomSink);
    EXPECT_EQ(Connect(3), E_FAIL);
    EXPECT_EQ(m_engine->rightCalls.size(), 2u);
}

// Three conditions have to meet before the right is given back: the account is our own, the event
// is a quit and the main right is held. Each earlier call breaks one of them.
TEST_F(CFLStateTest, TheOwnVideoLeavingGivesTheHeldMainRightBack) {
    const auto joinQuit = [this](DWORD dwUin, BOOL bJoined) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::dwArg0, dwUin);
        LogicArg::Set(spBag, LogicArg::bArg0, bJoined);
        return m_state->OnEvent(Evt_OnUserJoinQuit, spBag);
    };
    joinQuit(kSelf, FALSE);
    EXPECT_TRUE(m_engine->rightCalls.empty()) << "no right held";
    HoldMain();
    Clear();
    joinQuit(kSelf + 1, FALSE);
    joinQuit(kSelf, TRUE);
    EXPECT_TRUE(m_engine->rightCalls.empty()) << "another member, or the own video joining";
    joinQuit(kSelf, FALSE);
    EXPECT_EQ(m_engine->rightCalls, Strings{"ChangeMainState 1"});
}

TEST_F(CFLStateTest, TheOwnStateChangesByTheTableAndEveryChangeRaises34) {
    // The changes the room was asked for, each with the reply object through which the test later
    // plays the room's answer.
    auto& changes = m_engine->room->avStateChanges;
    // Reaches a state: 0 as built, 2 by EnterAudioState, 3 through an answered change.
    const auto reach = [this, &changes](INT nState) {
        m_state->OnEvent(Evt_OnSessionEnded, nullptr);
        if (nState == 2) m_state->EnterAudioState();
        if (nState == 3) {
            // State 3 needs the full round trip: the request puts the logic in state 1, and only
            // an answer with result 0 and reached state 3 moves it on.
            m_state->ChangeAVState(3);
            changes.back().spReply->OnChangeAVState(0, nullptr, 3, 3, 0);
        }
        // A request left unanswered is state 1. While it is out, another target gets S_FALSE and
        // sends nothing.
        if (nState == 1) m_state->ChangeAVState(2);
        ASSERT_EQ(m_state->AVState(), nState);
        changes.clear();
        Clear();
    };
    struct Case {
        INT nFrom;
        LONG nTarget;
        HRESULT hr;
        LONG nChangeType;  // asked of the room; 0 none
    };
    // The change type depends on the target: 2 asks for 1, 3 asks for 3, and 0 asks for 2. Going
    // to 0 is accepted from 2 but not from 3, and a target equal to the current state is invalid.
    const Case kCases[] = {
        {0, 2, S_OK, 1}, {0, 3, S_OK, 3}, {0, 0, E_INVALIDARG, 0}, {1, 2, S_FALSE, 0}, {2, 0, S_OK, 2},
        {2, 3, S_OK, 3}, {2, 2, E_INVALIDARG, 0}, {3, 2, S_OK, 1}, {3, 0, E_INVALIDARG, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nFrom) + " to " + std::to_string(c.nTarget));
        reach(c.nFrom);
        EXPECT_EQ(m_state->ChangeAVState(c.nTarget), c.hr);
        if (c.nChangeType == 0) {
            EXPECT_TRUE(changes.empty());
            EXPECT_EQ(Count(Evt_OnAVStateChanged), 0);
            EXPECT_EQ(m_state->AVState(), c.nFrom);
        } else {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].nChangeType, c.nChangeType);
            // The state moves to 1 as soon as the request is sent, with its own event 34; the
            // state reached comes with the answer and raises another.
            EXPECT_EQ(m_state->AVState(), 1);
            EXPECT_EQ(Count(Evt_OnAVStateChanged), 1);
        }
    }

    // The answer by result and the state the room reached.
    struct Answer {
        LONG nResult;
        LONG nReached;
        INT nState;
    };
    // With result 0 the reached state decides: 2 and 4 both end in 2, 3 in 3, and 1 in 0. With
    // result 5 the state falls to 0 although 2 was reported as reached.
    for (const Answer& a : {Answer{0, 2, 2}, Answer{0, 4, 2}, Answer{0, 3, 3}, Answer{0, 1, 0}, Answer{5, 2, 0}}) {
        SCOPED_TRACE(std::to_string(a.nResult) + " reached " + std::to_string(a.nReached));
        reach(0);
        m_state->ChangeAVState(2);
        Clear();
        changes.back().spReply->OnChangeAVState(a.nResult, nullptr, 1, a.nReached, 0);
        EXPECT_EQ(m_state->AVState(), a.nState);
        EXPECT_EQ(Count(Evt_OnAVStateChanged), 1);
        Clear();
        // The reply object is still held by the list, so it can be called twice. This answer would
        // lead to state 2; the rows that ended in 3 or 0 show it is ignored, and the event count
        // shows it for the others.
        changes.back().spReply->OnChangeAVState(0, nullptr, 1, 2, 0);
        EXPECT_EQ(m_state->AVState(), a.nState) << "a second answer finds no change out";
        EXPECT_EQ(Count(Evt_OnAVStateChanged), 0);
    }

    // A change that could not be sent must not leave the logic in state 1, where it would wait for
    // an answer that cannot come.
    reach(0);
    m_engine->room->failChangeAVState = true;
    EXPECT_EQ(m_state->ChangeAVState(2), E_FAIL) << "the room did not send it";
    EXPECT_EQ(m_state->AVState(), 0);
    EXPECT_EQ(Count(Evt_OnAVStateChanged), 0);
}

TEST_F(CFLStateTest, EnteringTheAudioStateRaises34AndTheCheckRefusesNull) {
    // Takes effect at once: the state is 2 on return, with no answer from the room to wait for.
    EXPECT_EQ(m_state->EnterAudioState(), S_OK);
    EXPECT_EQ(m_state->AVState(), 2);
    EXPECT_EQ(Count(Evt_OnAVStateChanged), 1);
    int nValue = 0;
    EXPECT_EQ(m_state->CheckArg(&nValue), S_OK);
    EXPECT_EQ(m_state->CheckArg(nullptr), E_INVALIDARG);
    // The end of the session resets the audio/video state as well as the two rights.
    m_state->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(m_state->AVState(), 0);
}

}  // namespace

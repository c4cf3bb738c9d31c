// The sub-video right base as its state table, row by row: what each state does with a request,
// a matching grant, a release and a release answer, with the machine rated 14 and 15; the
// reports of the screen share, the answers that do not match, and callbacks that ask again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "RoomServer.h"
#include "ReportRecorder.h"
#include "ScriptedSession.h"
#include "base/logic/CFLSubVideoLogicBase.h"
#include "ConfAVGLogicObject.h"
#include "calyx/VideoSim.h"
#include "logic/state/CFLState.h"

namespace {

using namespace folio::test;
using Strings = std::vector<std::string>;
using State = CCFLSubVideoLogicBase;

// A share logic that records what the base tells it.
class CRecordingShareLogic : public CCFLSubVideoLogicBase {
public:
    Strings heard;  // "get 1/0", "release 1/0": share type / result
    // Runs inside the base's callback, so a test can call back into the logic before the base has
    // finished handling the answer.
    std::function<void(CRecordingShareLogic&)> onAnswer;
    HRESULT OnGetSubVideoRightRet(LONG subType, ULONGLONG result) override { return Heard("get", subType, result); }
    HRESULT OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) override {
        return Heard("release", subType, result);
    }

private:
    HRESULT Heard(const char* what, LONG subType, ULONGLONG result) {
        // Recorded before onAnswer runs. If the hook triggers further answers, heard keeps them in
        // the order they arrived.
        heard.push_back(std::string(what) + " " + std::to_string(subType) + "/" + std::to_string(result));
        if (onAnswer) onAnswer(*this);
        return S_OK;
    }
};

// Fixture with the right base alone: events it raises are written to m_raised, calls to the share
// to heard and counted reports to m_reports. Nothing answers by itself; tests send the state
// logic's answers through Answer.
class CFLSubVideoLogicBaseTest : public folio::testkit::HostFixture {
public:
    CFLSubVideoLogicBaseTest() : m_scripted(&m_world) {
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        // Only the two requests get their values written out, other events just their number: a
        // request for share 1 is "25 2/1", and the event that follows it "37".
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            std::string text = std::to_string(nEvent);
            if (nEvent == Evt_GetVideoRight || nEvent == Evt_ReleaseVideoRight) {
                text += " " + std::to_string(LogicArg::Get(pData, LogicArg::ul64Arg0, 99));
                ULONGLONG u64Sub = 0;
                // Read directly from the bag so that an absent value can be told from a present
                // one. A release carries no share type and is therefore "27 2", without a slash.
                if (pData != nullptr && SUCCEEDED(pData->GetUInt64("ul64Arg1", &u64Sub))) text += "/" + std::to_string(u64Sub);
            }
            m_raised.push_back(text);
        };
        Renew();
    }
    ~CFLSubVideoLogicBaseTest() override {
        // The rated level belongs to the simulator, not to the fixture, so a test that lowered it
        // to 14 has to hand it back at a value that passes.
        calyx::sim::SetCPULevel(40);
        m_world.logic = nullptr;
        m_logic = nullptr;
        Core().Shutdown();
    }

    // A new object starts in the state None with an empty heard list. m_world.logic has to be
    // pointed at it too, or the session would go on talking to the one before.
    void Renew() {
        m_logic = nullptr;
        com::MakeObject(m_logic);
        m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_logic.p());
        m_logic->SetOwner(m_scripted.Owner());
    }
    // Brings a new object to a state with share type 1.
    void Reach(INT nState) {
        // Walks None, Getting, Got, Releasing with the real calls and stops at the wanted one. The
        // machine must be rated at least 15 meanwhile: at 14 GetSubVideoRight would not leave
        // None, and no later state could be reached.
        Renew();
        if (nState == State::emGRState_None) return;
        m_logic->GetSubVideoRight(1);
        if (nState == State::emGRState_Getting) return;
        Answer(Evt_OnGetVideoRightRet, 2, 0, 1);
        if (nState == State::emGRState_Got) return;
        m_logic->ReleaseSubVideoRight(1);
    }
    // Plays the answer of the state logic: video type (2 for a share), result (0 for success) and
    // share type, the same layout as events 26 and 28.
    HRESULT Answer(LONG nEvent, ULONGLONG u64Video, ULONGLONG u64Result, ULONGLONG u64Type) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, u64Video);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, u64Result);
        LogicArg::Set(spBag, LogicArg::ul64Arg2, u64Type);
        return m_logic->OnEvent(nEvent, spBag);
    }
    void Clear() {
        m_raised.clear();
        m_logic->heard.clear();
        m_reports->reports.clear();
    }

    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CRecordingShareLogic>> m_logic;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    Strings m_raised;  // "25 2/1", "27 2", "37"
};

// Every row checks all that a call can change: return value, new state, events raised, calls to
// the share and reports. An empty list is therefore a claim too, namely that nothing of that kind
// happened.
TEST_F(CFLSubVideoLogicBaseTest, TheStateTableRowByRow) {
    using Act = std::function<HRESULT(CFLSubVideoLogicBaseTest&)>;
    const Act get = [](CFLSubVideoLogicBaseTest& t) { return t.m_logic->GetSubVideoRight(1); };
    const Act release = [](CFLSubVideoLogicBaseTest& t) { return t.m_logic->ReleaseSubVideoRight(1); };
    // Despite the name it also serves for refusals: 0 is a grant, and another result such as 3
    // sends the state back to None and is passed to the share as it is.
    const auto granted = [](ULONGLONG u64Result) -> Act {
        return [u64Result](CFLSubVideoLogicBaseTest& t) { return t.Answer(Evt_OnGetVideoRightRet, 2, u64Result, 1); };
    };
    const auto released = [](ULONGLONG u64Result) -> Act {
        return [u64Result](CFLSubVideoLogicBaseTest& t) {
            return t.Answer(Evt_OnReleaseVideoRightRet, 2, u64Result, 1);
        };
    };
    struct Row {
        const char* name;
        INT nFrom;
        int nCPULevel;
        Act act;
        HRESULT hr;
        INT nTo;
        Strings raised;
        Strings heard;
        std::vector<std::wstring> reports;
    };
    // The report ids expected for an ask and for a release of the screen share.
    const std::wstring kGet = L"0X8006059", kRelease = L"0X800605E";
    // The limit lies between 14 and 15: at 14 an ask raises only "37", at 15 "25 2/1" comes first
    // and the state moves to Getting. In Got the rating does not matter, since the share is told
    // "get 1/0" at once. Asking during Getting or releasing during Releasing does nothing and
    // reports nothing. Releasing from None is answered locally with "release 1/0", and a failed
    // release still ends in None.
    const Row kRows[] = {
        {"none: ask on a slow machine", State::emGRState_None, 14, get, S_OK, State::emGRState_None, {"37"}, {}, {kGet}},
        {"none: ask", State::emGRState_None, 15, get, S_OK, State::emGRState_Getting, {"25 2/1", "37"}, {}, {kGet}},
        {"none: a grant", State::emGRState_None, 15, granted(0), E_FAIL, State::emGRState_None, {}, {}, {}},
        {"none: release", State::emGRState_None, 15, release, S_OK, State::emGRState_None, {}, {"release 1/0"},
         {kRelease}},
        {"none: a release answer", State::emGRState_None, 15, released(0), E_FAIL, State::emGRState_None, {}, {}, {}},
        {"getting: ask", State::emGRState_Getting, 15, get, S_OK, State::emGRState_Getting, {}, {}, {}},
        {"getting: granted", State::emGRState_Getting, 15, granted(0), S_OK, State::emGRState_Got, {}, {"get 1/0"},
         {}},
        {"getting: refused", State::emGRState_Getting, 15, granted(3), S_OK, State::emGRState_None, {}, {"get 1/3"},
         {}},
        {"getting: release", State::emGRState_Getting, 15, release, S_OK, State::emGRState_Releasing, {"27 2"}, {},
         {kRelease}},
        {"getting: a release answer", State::emGRState_Getting, 15, released(0), E_FAIL, State::emGRState_Getting, {},
         {}, {}},
        {"got: ask", State::emGRState_Got, 14, get, S_OK, State::emGRState_Got, {}, {"get 1/0"}, {kGet}},
        {"got: a grant", State::emGRState_Got, 15, granted(0), E_FAIL, State::emGRState_Got, {}, {}, {}},
        {"got: release", State::emGRState_Got, 15, release, S_OK, State::emGRState_Releasing, {"27 2"}, {},
         {kRelease}},
        {"got: a release answer", State::emGRState_Got, 15, released(0), E_FAIL, State::emGRState_Got, {}, {}, {}},
        {"releasing: ask on a slow machine", State::emGRState_Releasing, 14, get, S_OK, State::emGRState_Releasing,
         {"37"}, {}, {kGet}},
        {"releasing: ask", State::emGRState_Releasing, 15, get, S_OK, State::emGRState_Getting, {"25 2/1", "37"}, {},
         {kGet}},
        {"releasing: a grant is dropped", State::emGRState_Releasing, 15, granted(0), E_FAIL,
         State::emGRState_Releasing, {}, {}, {}},
        {"releasing: release", State::emGRState_Releasing, 15, release, S_OK, State::emGRState_Releasing, {}, {}, {}},
        {"releasing: released", State::emGRState_Releasing, 15, released(0), S_OK, State::emGRState_None, {},
         {"release 1/0"}, {}},
        {"releasing: the release failed", State::emGRState_Releasing, 15, released(3), S_OK, State::emGRState_None,
         {}, {"release 1/3"}, {}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Raised before Reach and lowered to the row's level only afterwards, because the way to
        // the start state needs a machine that passes.
        calyx::sim::SetCPULevel(40);
        Reach(row.nFrom);
        ASSERT_EQ(m_logic->RightState(), row.nFrom);
        calyx::sim::SetCPULevel(row.nCPULevel);
        // Drops what Reach itself raised and reported; a start in Getting, for example, has
        // already left "25 2/1" and "37".
        Clear();
        EXPECT_EQ(row.act(*this), row.hr);
        EXPECT_EQ(m_logic->RightState(), row.nTo);
        EXPECT_EQ(m_raised, row.raised);
        EXPECT_EQ(m_logic->heard, row.heard);
        EXPECT_EQ(m_reports->reports, row.reports);
        // The share type is kept exactly as long as the state is not None.
        EXPECT_EQ(m_logic->SubType(), row.nTo == State::emGRState_None ? 0 : 1);
    }
}

TEST_F(CFLSubVideoLogicBaseTest, TheMachineIsRatedForASmallVideoAndOnlyTheScreenShareIsReported) {
    // Forgets earlier ratings, so the single 320 by 240 entry below is known to come from this one
    // request.
    calyx::sim::ClearCPULevelQueries();
    EXPECT_EQ(m_logic->GetSubVideoRight(3), S_OK);
    EXPECT_EQ(calyx::sim::CPULevelQueries(), (std::vector<std::pair<int, int>>{{320, 240}}));
    EXPECT_EQ(m_raised, (Strings{"25 2/3", "37"}));
    EXPECT_TRUE(m_reports->reports.empty()) << "a document share is not counted";
    EXPECT_EQ(m_logic->ReleaseSubVideoRight(3), S_OK);
    EXPECT_TRUE(m_reports->reports.empty());

    // A fresh object, because the rating is taken when asking from None, and the one above is
    // already in Releasing.
    Renew();
    Clear();
    calyx::sim::SetCPULevel(14);
    m_logic->GetSubVideoRight(1);
    EXPECT_TRUE(HasLog(L"ShareScreenTCollect", L"Start GetSubVideoRight"));
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoLogicBase", L"nCPULevel=14"));
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoLogicBase", L"拒绝服务！[14]"));
}

TEST_F(CFLSubVideoLogicBaseTest, AnAnswerForAnotherShareOrVideoTypeLeavesTheRequestWaiting) {
    m_logic->GetSubVideoRight(1);
    Clear();
    // An answer that does not match returns S_OK like an accepted one, so the state and the empty
    // heard list are what show it was passed over. First the share type differs, then the video
    // type.
    EXPECT_EQ(Answer(Evt_OnGetVideoRightRet, 2, 0, 3), S_OK);
    EXPECT_EQ(Answer(Evt_OnGetVideoRightRet, 1, 0, 1), S_OK);
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Getting);
    EXPECT_TRUE(m_logic->heard.empty());

    // A grant without a result is a refusal; a release answer without one a failure.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    LogicArg::Set(spBag, LogicArg::ul64Arg0, 2);
    LogicArg::Set(spBag, LogicArg::ul64Arg2, 1);
    // With ul64Arg1 absent the result is taken as 2, never as 0, so an incomplete answer cannot
    // pass for a grant.
    m_logic->OnEvent(Evt_OnGetVideoRightRet, spBag);
    EXPECT_EQ(m_logic->heard, Strings{"get 1/2"});
    EXPECT_EQ(m_logic->RightState(), State::emGRState_None);
    Reach(State::emGRState_Releasing);
    Clear();
    CJMComPtr<IJMData> spRelease = Util::Data::NewData();
    LogicArg::Set(spRelease, LogicArg::ul64Arg0, 1);
    EXPECT_EQ(m_logic->OnEvent(Evt_OnReleaseVideoRightRet, spRelease), S_OK);
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Releasing) << "the main video's release is not this one";
    // The same bag again, now for the share. It names neither result nor share type: the missing
    // result counts as 1, and the type in "release 1/1" comes from the request the logic
    // remembers.
    LogicArg::Set(spRelease, LogicArg::ul64Arg0, 2);
    m_logic->OnEvent(Evt_OnReleaseVideoRightRet, spRelease);
    EXPECT_EQ(m_logic->heard, Strings{"release 1/1"});
    EXPECT_EQ(m_logic->OnEvent(Evt_OnSessionEnded, nullptr), S_OK) << "other events pass";
}

// In all three parts the base has to settle its own state before it calls the share. If it did so
// afterwards, it would overwrite the state the nested call has just set.
TEST_F(CFLSubVideoLogicBaseTest, ACallbackThatAsksAgainKeepsItsNewState) {
    // Refused, the share asks once more at once: the new request stands.
    m_logic->GetSubVideoRight(1);
    m_logic->onAnswer = [](CRecordingShareLogic& l) {
        l.onAnswer = nullptr;
        l.GetSubVideoRight(3);
    };
    // Result 1 refuses share 1. The state is None by the time the hook asks for share 3, so that
    // request goes out, and both Getting and type 3 survive the return from the callback.
    Answer(Evt_OnGetVideoRightRet, 2, 1, 1);
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Getting);
    EXPECT_EQ(m_logic->SubType(), 3);

    // Granted, the share gives it back at once: the release stands and its answer is heard.
    Reach(State::emGRState_Getting);
    m_logic->onAnswer = [](CRecordingShareLogic& l) {
        l.onAnswer = nullptr;
        l.ReleaseSubVideoRight(1);
    };
    // The hook finds the state Got and moves it to Releasing. Had the base set Got after the
    // callback, the release answer below would be refused with E_FAIL and the share would not hear
    // it.
    Answer(Evt_OnGetVideoRightRet, 2, 0, 1);
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Releasing);
    Answer(Evt_OnReleaseVideoRightRet, 2, 0, 1);
    EXPECT_EQ(m_logic->heard, (Strings{"get 1/0", "release 1/0"}));
    EXPECT_EQ(m_logic->RightState(), State::emGRState_None);

    // Released, the share starts the next one at once.
    Reach(State::emGRState_Releasing);
    m_logic->onAnswer = [](CRecordingShareLogic& l) {
        l.onAnswer = nullptr;
        l.GetSubVideoRight(3);
    };
    // Removes the events of the first share, so that m_raised holds only the request made from
    // inside the callback.
    Clear();
    Answer(Evt_OnReleaseVideoRightRet, 2, 0, 1);
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Getting);
    EXPECT_EQ(m_logic->SubType(), 3);
    EXPECT_EQ(m_raised, (Strings{"25 2/3", "37"}));
}

// Hands each event of the scripted session to both logics, in the session's order.
class CFanOut : public com::CComObjectRootEx, public com::IDispatchImpl<IConfBaseLogic> {
public:
    // The session may ask for IDispatch as well as for the logic interface; both lead to the same
    // IConfBaseLogic.
    FOLIO_COM_MAP(CFanOut, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>)
    std::vector<IConfBaseLogic*> logics;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override {
        // Results are dropped: a logic that refuses an event must not keep the next one from
        // seeing it.
        for (IConfBaseLogic* pLogic : logics) pLogic->OnEvent(nEvent, pData);
        return S_OK;
    }
    // Queries are not passed on, so the logics behind this object can be reached by events alone.
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
};

// The whole path of a share: the right base raises 25, the state logic turns it into an engine
// call, the room server answers on the timeline, the state logic raises 26, and the base tells the
// share. Giving it back takes the same way with 27 and 28.
TEST_F(CFLSubVideoLogicBaseTest, WithTheStateLogicAndTheRoomAWhiteboardShareIsGrantedAndGivenBack) {
    auto spEngine = std::make_shared<host::ConfAVGLogicScript>();
    host::RegisterConfAVGLogic(Core(), spEngine);
    CoreInterface()->CreateObject(com::IidOf<IConfAVGLogic>(), com::IidOf<IConfAVGLogic>(), m_world.avLogic.ppv());
    auto spServers = host::CRoomServer::Attach(spEngine, {}, &Timeline());
    CJMComPtr<com::CComObject<CCFLState>> spState;
    com::MakeObject(spState);
    spState->SetOwner(m_scripted.Owner());
    CJMComPtr<com::CComObjectNoLock<CFanOut>> spFanOut;
    com::MakeObject(spFanOut);
    // Plain pointers without a reference; spState and m_logic have to outlive their use here.
    spFanOut->logics = {static_cast<IConfStateLogic*>(spState.p()), static_cast<IConfSubVideoLogicBase*>(m_logic.p())};
    m_world.logic = static_cast<IConfBaseLogic*>(spFanOut.p());
    CJMComPtr<IJMData> spConnected = Util::Data::NewData();
    LogicArg::Set(spConnected, LogicArg::u32SubEvtArg, 1);
    // Makes the state logic advise its sink, the first entry in the call list below. Without a
    // sink the room's answers would not be heard.
    m_world.logic->OnEvent(Evt_OnRoomConnStateChanged, spConnected);

    m_logic->GetSubVideoRight(4);
    EXPECT_EQ(spEngine->rightCalls, (Strings{"AdviseSink", "RequestSubVideo 3"})) << "4 reaches the engine as 3";
    // The server answers on the simulated timeline, so time has to be moved on before the grant
    // can arrive.
    Advance(80);
    EXPECT_EQ(m_logic->heard, Strings{"get 4/0"}) << "the answer names the share type asked for";
    EXPECT_EQ(m_logic->RightState(), State::emGRState_Got);

    m_logic->ReleaseSubVideoRight(4);
    // Only the request is translated to 3; the release names 4, the type as the share asked for
    // it.
    EXPECT_EQ(spEngine->rightCalls.back(), "ReleaseSubVideo 4");
    Advance(80);
    EXPECT_EQ(m_logic->heard, (Strings{"get 4/0", "release 4/0"}));
    EXPECT_EQ(m_logic->RightState(), State::emGRState_None);
    EXPECT_EQ(spState->SubVideoType(), 0u);

    // The server, the fan-out and the state logic are local and end before the fixture does. The
    // session is therefore pointed back at m_logic and the state logic let go of its owner.
    // avLogic is released here because this fixture's destructor does not do it before shutting
    // the core down.
    spServers->Detach();
    m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_logic.p());
    spState->SetOwner(nullptr);
    m_world.avLogic = nullptr;
}

}  // namespace

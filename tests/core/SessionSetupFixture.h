// The world of a conference session's call set-up in a test: a conference service that
// records the closes, relation adapters that send the application request the way of their
// chat kind, the audio/video logic objects with their room requests, a session listener, the step reports and the host texts of the prompts. The servers answer only when a
// test tells them to (or installs the host's simulated ones).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdapterFakes.h"
#include "AppServer.h"
#include "ConfAVGLogicObject.h"
#include "ConfStubs.h"
#include "HostFixture.h"
#include "IAVGSessionExtEvt.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/CsJobSim.h"
#include "calyx/TipSim.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfSession.h"
#include "DiscFlagMgrLink.h"
#include "hearth/DataUtil.h"
#include "hearth/sim.h"
#include "keelson/DiscussMgr.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"

namespace folio::test {

constexpr DWORD kSelfUin = 10001;
constexpr DWORD kGroupUin = 30001;
constexpr DWORD kDiscussUin = 40001;
constexpr DWORD kBuddyUin = 20002;

// What the session did to the world, in order: "event 2 0>1", "event 34" (the state logic
// entered the audio state), "session start 30001 3", "close 30001 3 1001 0", ...
struct SetupJournal {
    // The fakes of one fixture all append to this same list, which is what lets a test compare the
    // order of events that come from different objects.
    std::vector<std::string> lines;
    // Keeps the journal's order. A prefix matches by characters, not by words: "event 2" finds
    // "event 2 0>1" but also "event 20", so end it with a space to get only the first. An empty
    // prefix returns every line.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

// The conference service: only its closes and mutual-exclusion checks.
class CRecordingService : public CConfServiceStub {
public:
    // Must be set right after the object is made; the methods use it without a check.
    SetupJournal* pJournal = nullptr;
    // Writes uin, type, reason and close status in that order, and does nothing else: the session
    // named in csid is not touched, so its state changes only by its own doing.
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG emReason, DWORD emCloseStatus) override {
        pJournal->lines.push_back("close " + std::to_string(csid.dwUin) + " " + std::to_string(csid.dwType) + " " +
                                  std::to_string(emReason) + " " + std::to_string(emCloseStatus));
        return S_OK;
    }
    // Answers S_OK each time, so this check does not stop a start. Entering with uin 30001, type 3
    // and start type 1 is written as "mutex 1 30001 3 1".
    HRESULT STDMETHODCALLTYPE CheckMutexAndPrompt(BOOL bEnter, tagConfSessionID csid, DWORD eStartType) override {
        pJournal->lines.push_back("mutex " + std::to_string(bEnter) + " " + std::to_string(csid.dwUin) + " " +
                                  std::to_string(csid.dwType) + " " + std::to_string(eStartType));
        return S_OK;
    }
};

// A logic object that writes the events it gets into the journal and keeps their bags.
class CJournalLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfBaseLogic> {
public:
    FOLIO_COM_MAP(CJournalLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>)
    SetupJournal* pJournal = nullptr;
    // Holds a reference to the bag itself and not a copy, so later changes to the bag show here.
    // The pointer is null for an event that came without data.
    std::vector<std::pair<LONG, CJMComPtr<IJMData>>> events;
    // Lets a test act in the middle of the session's own event handling, for instance to close the
    // session from inside an event.
    std::function<void(LONG, IJMData*)> onEvent;

    // A null owner marks the release of the logic. The line is written before the reference is
    // dropped, so it precedes anything that letting go of the owner sets off.
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        if (pOwner == nullptr) pJournal->lines.push_back("logic released");
        // The owner is held by a counted reference, so the logic keeps it alive until SetOwner is
        // called with null or another owner, or the logic itself is destroyed.
        if (m_spOwner.p() != pOwner) m_spOwner = pOwner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override {
        std::string line = "event " + std::to_string(nEvent);
        DWORD dwOld = 0, dwNew = 0;
        // Only event 2 gets its two arguments added, and only when both can be read: dwArg0 0 and
        // dwArg1 1 give "event 2 0>1". Otherwise the line is just "event 2".
        if (nEvent == 2 && pData != nullptr && SUCCEEDED(pData->GetDWord("dwArg0", &dwOld)) &&
            SUCCEEDED(pData->GetDWord("dwArg1", &dwNew)))
            line += " " + std::to_string(dwOld) + ">" + std::to_string(dwNew);
        // Journal and list are written before the callback runs, so events that the callback
        // itself causes come after this one in both.
        pJournal->lines.push_back(line);
        events.emplace_back(nEvent, pData);
        if (onEvent) onEvent(nEvent, pData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }

private:
    CJMComPtr<IUnknown> m_spOwner;
};

// Turns the events the session announces to its listeners into journal lines: event 1 for uin
// 30001 and type 3 becomes "session event 1 30001 3". A missing bag or field leaves 0 in its
// place.
class CJournalSessionListener : public com::CComObjectRootEx, public IAVGSessionExtEvt {
public:
    FOLIO_COM_MAP(CJournalSessionListener, IAVGSessionExtEvt)
    SetupJournal* pJournal = nullptr;
    HRESULT STDMETHODCALLTYPE OnSessionEvt(INT nEvt, IJMData* pEvtInfo) override {
        DWORD dwUin = 0;
        INT nType = 0;
        if (pEvtInfo != nullptr) {
            pEvtInfo->GetDWord("dwUin", &dwUin);
            pEvtInfo->GetInt("nType", &nType);
        }
        pJournal->lines.push_back("session event " + std::to_string(nEvt) + " " + std::to_string(dwUin) + " " +
                                  std::to_string(nType));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL*) override { return S_OK; }
};

// The per-discussion flag manager as the session sees it.
class CFakeDiscFlagMgr : public IDiscFlagMgrLink {
public:
    // What GetConfId answers. The fixture installs no flag manager of its own: a test that needs
    // one passes it to Folio::SetDiscFlagMgrLink, and ResetWorld takes it out again.
    bool bPhoneConference = true;
    std::vector<DWORD> begun;
    CJMComPtr<IConfJobSink> spSink;  // of the last GetConfId
    void OnSessionBegin(DWORD dwDiscUin) override { begun.push_back(dwDiscUin); }
    // The sink is kept whichever answer is given, so a test can deliver the result later, at a
    // moment it chooses.
    BOOL GetConfId(ULONGLONG, IConfJobSink* pSink) override {
        spSink = pSink;
        return bPhoneConference ? TRUE : FALSE;
    }
    void SetHrDiscRight(ULONGLONG, BOOL) override {}
    void SetHrDiscInfo(ULONGLONG, ULONGLONG, const CJMStringW&, const CJMStringW&, const CJMStringW&) override {}
    BOOL GetMemListNodeMgr(DWORD, CJMComPtr<IUnknown>*) override { return FALSE; }
};

// Lets a test walk through a call set-up one reply at a time. NewSession builds the session, Start
// sends the first request, and the Reply helpers answer the latest recorded request of their kind,
// which moves the session on to its next request. State, LastStep, LastResult and the journal then
// show where it stands.
class SessionSetupFixture : public folio::testkit::HostFixture {
protected:
    using CSession = com::CComObject<CConfSession>;
    using CRoomInfo = com::CComObjectNoLock<CConfRoomInfo>;

    SessionSetupFixture() {
        keelson::sim::SetSelfUin(kSelfUin);
        // Clears what an earlier test may have left in the simulators before anything is
        // registered.
        ResetWorld();
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_EQ(S_OK, com::MakeObject(m_spService));
        m_spService->pJournal = &m_journal;
        Core().RegisterService(com::IidOf<IConfService>(), m_spService->GetUnknown());
        EXPECT_EQ(S_OK, com::MakeObject(m_spAdapterMgr));
        m_spAdapterMgr->script->bSendRoomRequests = true;
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                               static_cast<IConfRelationAdapterMgr*>(m_spAdapterMgr.p()));
        // The script is shared with the logic objects: they put their room requests into it, and
        // LastRoom reads them from there.
        host::RegisterConfAVGLogic(Core(), m_avScript);
        EXPECT_EQ(S_OK, com::MakeObject(m_spListener));
        m_spListener->pJournal = &m_journal;
        Core().RegisterExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, m_spListener->GetUnknown());
        m_discussMgr = keelson::sim::NewDiscussMgr();
        Core().RegisterService(com::IidOf<IDiscussMgr>(), m_discussMgr);

        // The templates start with different words, so a prompt's text alone tells an application
        // server error from a room server error. Subcommand 1, code 5 and the message "Timed out"
        // would read "app 1/5: Timed out".
        hearth::sim::SetString(L"Folio", L"IDS_FMT_APPSVR_ERR", L"app $SUBCMD$/$ERRCODE$: $ERRMSG$");
        hearth::sim::SetString(L"Folio", L"IDS_FMT_ROOMSVR_ERR", L"room $SUBCMD$/$ERRCODE$: $ERRMSG$");
        hearth::sim::SetString(L"Folio", L"IDS_ERR_TIMEOUT", L"Timed out");
        hearth::sim::SetString(L"Folio", L"IDS_ERR_UNKNOWN", L"Unknown error");
        hearth::sim::SetString(L"Folio", L"IDS_ERR_COMMON", L"The conference could not start");
    }
    ~SessionSetupFixture() override {
        // Done before the fixture drops its reference and while the services and the journal still
        // exist. NewSession takes the same step before it replaces a session.
        if (m_spSession) m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
        m_spLogic = nullptr;
        // Comes after the session is gone, so that nothing it does on its way out is left in the
        // simulators.
        ResetWorld();
        Core().Shutdown();
        hearth::sim::ClearStringTables();
        keelson::sim::ResetDiscussMgr();
    }

    // Touches only state that lives outside the fixture, which is why it can be static and serve
    // both the constructor and the destructor.
    static void ResetWorld() {
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
        calyx::sim::ClearChatTips();
        calyx::sim::SetChatTipObserver(nullptr);
        keelson::sim::ClearDataReports();
        keelson::sim::ClearRegistry();
        Folio::SetDiscFlagMgrLink(nullptr);
    }

    // A new session of (uin, type) over a new room record, with the journal logic as its
    // first logic object; it becomes m_spSession.
    CSession* NewSession(DWORD dwUin = kGroupUin, DWORD dwType = kSessionGroup) {
        if (m_spSession) m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
        EXPECT_EQ(S_OK, com::MakeObject(m_spRoomInfo));
        // The record needs its identity before the session is initialised from it.
        m_spRoomInfo->SetSessionID(dwUin, dwType);
        EXPECT_EQ(S_OK, com::MakeObject(m_spSession));
        EXPECT_TRUE(m_spSession->InitWithRoomInfo(m_spRoomInfo));
        EXPECT_EQ(S_OK, com::MakeObject(m_spLogic));
        // Set before the session gets the logic, since SetOwner and OnEvent write to the journal
        // without a check.
        m_spLogic->pJournal = &m_journal;
        // The factory table takes a plain function, which cannot capture the fixture, so the logic
        // reaches it through this static.
        m_pLogicForFactory = m_spLogic;
        const tagConfLogicFactory kJournal[] = {{com::IidOf<IConfMainLogic>(), &CreateJournalLogic}};
        m_spSession->CreateStartLogics(kJournal);
        return m_spSession.p();
    }

    // The room of a running conference: its number, its key and one member.
    void MakeRunningRoom(DWORD dwRoomID) {
        // Works on the record of the latest NewSession, so that must have been called first. The
        // only member is the buddy: the user is not yet in this conference.
        CJMComPtr<IJMData> spAppInfo = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        // A failed ASSERT leaves this helper only and not the test that called it. The same holds
        // for the Reply helpers.
        ASSERT_TRUE(spAppInfo && SUCCEEDED(spAppInfo->NewArray("arUin64", &spUins)));
        spAppInfo->SetDWord("dwRoomID", dwRoomID);
        spAppInfo->SetDWord("dwAppType", 1);
        spAppInfo->SetDWord("dwUserNum", 1);
        spUins->AddUInt64(kBuddyUin);
        ASSERT_EQ(S_OK, m_spRoomInfo->SaveAppInfo(spAppInfo));
        m_spRoomInfo->put_RoomID(dwRoomID);
        CJMComPtr<IJMBuffer> spKey;
        const BYTE key[] = {1, 2, 3, 4};
        ASSERT_TRUE(Util::Data::CreateJMBuffer(&spKey));
        spKey->SetData(key, sizeof key);
        m_spRoomInfo->put_AttrObject(spKey);
    }

    DWORD State() {
        // 99 stays if the session writes nothing, so a failed query cannot be mistaken for state
        // 0.
        DWORD dwState = 99;
        m_spSession->GetSessionState(&dwState);
        return dwState;
    }
    LONG LastStep() {
        LONG nStep = 0;
        // Step and result come from one call that takes a null for the half not wanted; LastResult
        // passes the null the other way round.
        m_spSession->GetLastStep(&nStep, nullptr);
        return nStep;
    }
    LONG LastResult() {
        LONG nResult = 0;
        m_spSession->GetLastStep(nullptr, &nResult);
        return nResult;
    }

    // The last request of a job, or an empty one.
    static calyx::sim::CsRequest LastCs(const std::string& job) {
        // Walks the whole list and lets each match overwrite the one before, so the newest
        // remains. Returned by value, it stays valid when further requests are recorded.
        calyx::sim::CsRequest last;
        for (const auto& r : calyx::sim::CsRequests())
            if (r.job == job) last = r;
        return last;
    }
    static std::size_t CsCount(const std::string& job) {
        std::size_t n = 0;
        for (const auto& r : calyx::sim::CsRequests()) n += r.job == job ? 1 : 0;
        return n;
    }

    // The reply the host's application server gives the last request of `job`.
    static CJMComPtr<IJMData> ServerReply(const std::string& job, host::AppServerOptions options = {}) {
        // Builds the reply from the recorded request, so the job must have been sent already.
        // Nothing is delivered here; the result is meant for ReplyCs.
        return host::CAppServer::ConferenceReply(LastCs(job), job == "AppCs0x01_0x02", options);
    }
    // Delivers the reply of the last request of `job` and runs it.
    void ReplyCs(const std::string& job, LONG nResult, IJMData* pReply) {
        const calyx::sim::CsRequest request = LastCs(job);
        // Fails the test if the request's key is not pending, which is also how a job that was
        // never sent comes to light.
        ASSERT_TRUE(calyx::sim::DeliverCsReply(request.dwKey, nResult, pReply)) << job << " has no pending request";
        // Finishes the work the reply has queued, so the caller can check the outcome straight
        // away.
        RunUntilIdle();
    }

    // The last room request of a kind.
    host::RoomRequest* LastRoom(host::RoomRequest::Kind kind) {
        // The result points into the script's own list, or is null if no such request was made.
        // Take what is needed from it before the session can add another request.
        host::RoomRequest* last = nullptr;
        for (auto& r : m_avScript->roomRequests)
            if (r.kind == kind) last = &r;
        return last;
    }
    void ReplyNewRoom(LONG nResult, const tagAVGRoomErrInfo* pErr, DWORD dwRoomID = 70001) {
        host::RoomRequest* pRequest = LastRoom(host::RoomRequest::Kind::NewRoom);
        ASSERT_NE(pRequest, nullptr);
        tagAVGRoomRequestInfo room;
        room.RoomID = dwRoomID;
        room.bCreater = 1;
        room.dwTime = 1700000000;
        room.dwAttr3 = 9;
        // The callback is copied out first, because answering may make the session send a new
        // request and so change the list pRequest points into.
        CJMComPtr<IAVGRoomRequestCallback> spReply = pRequest->spNewRoomReply;
        // The room goes along only with result 0; with any other result the session gets the error
        // information and a null room.
        spReply->OnRoomRequest(nResult, pErr, nResult == 0 ? &room : nullptr);
    }
    void ReplyEnterRoom(LONG nResult, const tagAVGRoomErrInfo* pErr) {
        host::RoomRequest* pRequest = LastRoom(host::RoomRequest::Kind::EnterRoom);
        ASSERT_NE(pRequest, nullptr);
        CJMComPtr<IAVGRoomAcceptCallback> spReply = pRequest->spEnterRoomReply;
        // The room number is taken from the request, so the reply names the room the session asked
        // to enter.
        spReply->OnRoomAccept(nResult, pErr, pRequest->dwRoomID, 0, 1700000000, 0);
    }
    // The requested state is always passed as audio; nChangeRes is what the change is reported to
    // have led to, and a test varies it to get another outcome.
    void ReplyState(LONG nResult, const tagAVGChangeStateErrInfo* pErr, LONG nChangeRes = AVGState_AudioOn) {
        host::RoomRequest* pRequest = LastRoom(host::RoomRequest::Kind::ChangeAVState);
        ASSERT_NE(pRequest, nullptr);
        CJMComPtr<IAVGChangeAVStateCallback> spReply = pRequest->spStateReply;
        spReply->OnChangeAVState(nResult, pErr, AVGState_Audio, nChangeRes, 0);
    }

    // Drives a new group session to the conference (state 5) with the servers' plain replies.
    void ReachConference(LONG nStartType = 1) {
        NewSession();
        ASSERT_EQ(S_OK, m_spSession->Start(nStartType, nullptr));
        // The order is fixed, as each answer brings about the request that the next line answers.
        // Replying to the room before the application server would find no NewRoom request and
        // fail.
        ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
        ReplyNewRoom(0, nullptr);
        ReplyState(0, nullptr);
        // Also catches a failed step above, since the helpers' own ASSERTs do not stop this
        // method.
        ASSERT_EQ(State(), 5u);
    }

    static CJMComPtr<IJMData> Bag() { return Util::Data::NewData(); }

    // Declared first and so destroyed after the other fields, as the fakes hold plain pointers to
    // it.
    SetupJournal m_journal;
    std::shared_ptr<host::ConfAVGLogicScript> m_avScript = std::make_shared<host::ConfAVGLogicScript>();
    CJMComPtr<com::CComObjectNoLock<CRecordingService>> m_spService;
    FakeRelationAdapterMgrPtr m_spAdapterMgr;
    CJMComPtr<com::CComObjectNoLock<CJournalSessionListener>> m_spListener;
    CJMComPtr<IUnknown> m_discussMgr;
    CJMComPtr<CRoomInfo> m_spRoomInfo;
    CJMComPtr<CSession> m_spSession;
    CJMComPtr<com::CComObjectNoLock<CJournalLogic>> m_spLogic;

private:
    // Owns nothing: m_spLogic keeps the object alive. NewSession sets it anew just before
    // CreateStartLogics uses it.
    static inline CJournalLogic* m_pLogicForFactory = nullptr;
    static HRESULT CreateJournalLogic(IConfBaseLogic** ppLogic) {
        // Hands out the existing logic rather than a new one, with a reference of its own for the
        // session, so the test can read the same object through m_spLogic.
        return m_pLogicForFactory->QueryInterface(com::IidOf<IConfBaseLogic>(), reinterpret_cast<void**>(ppLogic));
    }
};

}  // namespace folio::test

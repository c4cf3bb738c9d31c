// Starting a conference through the conference service: the refusals in their order, a running
// session taking the request, another running conference closed or asked about, the
// listeners' veto and the audio/video mutual exclusion, with the reports of each outcome.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClassAliases.h"
#include "AdapterFakes.h"
#include "MainWinFakes.h"
#include "ConfAVGLogicObject.h"
#include "signalling/ConfParam.h"
#include "HostFixture.h"
#include "IAVGSessionExtEvt.h"
#include "IAVStreamStatusExt.h"
#include "SimulatedPeers.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/StartHookSim.h"
#include "calyx/TipSim.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "ConfStubs.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/DataReport.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/ReportSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/MessageBoxSim.h"
#include "win/sim.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"

namespace {

using folio::testkit::HostFixture;

constexpr DWORD kGroupUin = 30001;
constexpr DWORD kOtherGroupUin = 30002;
constexpr DWORD kDiscUin = 40001;
constexpr DWORD kBuddyUin = 20002;
// A session id pairs a uin with a session type, and that type is not the chat type the chats use:
// the tests expect session type 3 (group) to come out as chat type 1, type 1 (discussion) as chat
// type 3 and type 2 (buddy) as chat type 0.
const tagConfSessionID kGroup(kGroupUin, 3);
const tagConfSessionID kOtherGroup(kOtherGroupUin, 3);
const tagConfSessionID kDisc(kDiscUin, 1);
const tagConfSessionID kBuddy(kBuddyUin, 2);

// The multi-person step log ids this file meets: initiator or receiver, audio or video, step.
constexpr DWORD kStepInitiatorAudioPreCheck = 0x80099B1;   // 1_1_2
constexpr DWORD kStepReceiverAudioAccept = 0x80099C0;      // 0_1_11
constexpr DWORD kStepReceiverAudioPreCheck = 0x80099C1;    // 0_1_2
constexpr DWORD kStepReceiverVideoAccept = 0x80099C9;      // 0_0_11
constexpr DWORD kStepReceiverVideoPreCheck = 0x80099CA;    // 0_0_2
// Unlike the step ids above, this report does not go through the data report service, so it has to
// be read with PlainReportValues and not with StepReports.
constexpr DWORD kReportGroupVideoInTheWay = 0x800AB83;

// None of the relation keys set in the fixture is this one, so a holder under it stands for a
// feature other than a conference.
FOLIO_DEFINE_GUID(kScreenRecorderKey, "{5B9E0F1A-7C2D-4E3B-9A41-0C6D8E2F7A15}");

// A session that records what the service asked of it.
class CFakeSession : public folio::test::CConfSessionStub {
public:
    // One FireEvent call. The bag itself is kept, not a copy of its fields, so a test can read it
    // once the start has returned.
    struct Event {
        LONG nEvent;
        CJMComPtr<IJMData> spData;
    };

    // The call is recorded before the result is looked at, so a start that fails still shows in
    // `starts`. On success the fake takes state 5 and the given start type at once, with no
    // connecting phase in between.
    HRESULT STDMETHODCALLTYPE Start(LONG nStartType, IJMData* pArgs) override {
        starts.emplace_back(nStartType, CJMComPtr<IJMData>(pArgs));
        if (SUCCEEDED(startResult)) {
            state = 5;
            startType = static_cast<DWORD>(nStartType);
        }
        return startResult;
    }
    // The state drops to 0 before the hook runs, so a hook that calls back into the service meets
    // a session that has already ended.
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override {
        closes.emplace_back(nReason, dwCloseStatus);
        state = 0;
        if (onClose) onClose();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** ppRoomInfo) override {
        if (ppRoomInfo == nullptr) return E_POINTER;
        return room.CopyTo(ppRoomInfo);
    }
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        if (pdwState == nullptr) return E_INVALIDARG;
        *pdwState = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* pdwStartType) override {
        if (pdwStartType == nullptr) return E_INVALIDARG;
        *pdwStartType = startType;
        return S_OK;
    }
    // Recorded without touching `startType`: a test judges the request by `startTypeChanges`,
    // since GetStartType keeps answering the old value.
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG nStartType, BOOL bQuiet) override {
        startTypeChanges.emplace_back(nStartType, bQuiet);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override {
        events.push_back({nEvent, CJMComPtr<IJMData>(pData)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent15() override {
        ++fireEvent15;
        return S_OK;
    }
    // A null path is stored as an empty string, so that the call still counts as one entry.
    HRESULT STDMETHODCALLTYPE SetFilePath(BSTR bsPath) override {
        filePaths.emplace_back(bsPath != nullptr ? bsPath : L"");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetChooseMonitor(DWORD hMonitor) override {
        monitors.push_back(hMonitor);
        return S_OK;
    }

    CJMComPtr<IConfRoomInfo> room;
    DWORD state = 0;
    DWORD startType = 0;
    // What Start returns; the factory fills it from the fixture's m_hrStart when it makes the
    // session.
    HRESULT startResult = S_OK;
    std::vector<std::pair<LONG, CJMComPtr<IJMData>>> starts;
    std::vector<std::pair<LONG, DWORD>> closes;
    std::vector<std::pair<LONG, BOOL>> startTypeChanges;
    std::vector<Event> events;
    int fireEvent15 = 0;
    std::vector<std::wstring> filePaths;
    std::vector<DWORD> monitors;
    // Runs at the end of Close. The fixture clears it before it lets a service go, because a hook
    // may use the fixture's service pointer, which is about to be reset.
    std::function<void()> onClose;
};
using FakeSessionPtr = CJMComPtr<com::CComObjectNoLock<CFakeSession>>;

// A session listener that may veto starts.
class CSessionListener : public com::CComObjectRootEx, public IAVGSessionExtEvt {
public:
    FOLIO_COM_MAP(CSessionListener, IAVGSessionExtEvt)
    HRESULT STDMETHODCALLTYPE OnSessionEvt(INT nEvt, IJMData* pEvtInfo) override {
        // Any other event, and one without a bag, passes without a trace, so `preChecks` counts
        // pre-checks alone.
        if (nEvt != SessionExtEvt::SEE_SessionStartPreCheck || pEvtInfo == nullptr) return S_OK;
        DWORD dwUin = 0;
        INT nType = 0;
        BOOL bAudio = FALSE;
        pEvtInfo->GetDWord("dwUin", &dwUin);
        pEvtInfo->GetInt("nType", &nType);
        pEvtInfo->GetBool("bAudio", &bAudio);
        preChecks.push_back({dwUin, nType, bAudio});
        // The event's bag works in both directions: the listener reads what is to be started and
        // answers by writing bContinue. The return value stays S_OK either way, so the refusal
        // rests on the field alone.
        if (veto) pEvtInfo->SetBool("bContinue", FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL*) override { return S_OK; }

    struct PreCheck {
        DWORD dwUin;
        INT nType;
        BOOL bAudio;
    };
    // One entry per pre-check in the order of the calls, vetoed ones included, because the entry
    // is made before the veto is looked at.
    std::vector<PreCheck> preChecks;
    bool veto = false;
};

// Keeps the flags in the order they arrive; a test that runs several cases clears them between two
// cases.
class CStreamStatusListener : public com::CComObjectRootEx, public IAVStreamStatusExt {
public:
    FOLIO_COM_MAP(CStreamStatusListener, IAVStreamStatusExt)
    HRESULT STDMETHODCALLTYPE OnAVStreamStatusChanged(INT nFlag) override {
        flags.push_back(nFlag);
        return S_OK;
    }
    std::vector<INT> flags;
};

// One record of the step log. `chatKind` is 1 for a discussion and 2 for a group, and in these
// tests `value` is 0 with an accept step, 3 where the mutual exclusion refused and 4 where the
// session failed. Equality over all three fields lets whole logs be compared in order.
struct StepReport {
    DWORD id;
    DWORD chatKind;
    DWORD value;
    friend bool operator==(const StepReport&, const StepReport&) = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The id is in
// hex to match the constants above, and std::dec is needed again because the hex flag sticks to
// the stream: {0x80099B1, 2, 3} prints as 0x80099b1/2/3.
void PrintTo(const StepReport& r, std::ostream* os) {
    *os << std::hex << "0x" << r.id << std::dec << "/" << r.chatKind << "/" << r.value;
}

// The simulators keep their state outside the fixture. It is cleared on both sides of a test, or a
// mutex holder, a message box or a report left by one test would be counted by the next.
void ResetWorld() {
    calyx::sim::ResetMutex();
    calyx::sim::ClearChatTips();
    vovido::sim::ClearMessageBoxes();
    zk::sim::ClearMsgBoxesEx();
    keelson::sim::ClearDataReports();
    keelson::sim::ClearSyncReports();
    keelson::sim::ResetDiscussMgr();
    win::sim::ResetProcesses();
    tiller::sim::Reset();
    hearth::sim::ClearStringTables();
}

// The service of one test in a host that has every service the start asks for; sessions
// come from the fixture's factory.
class StartSessionTest : public HostFixture {
public:
    // The order matters: leftovers are cleared first, then the host gets its services, adapters
    // and texts, and the service under test is made and initialized last, so that whatever it
    // looks up from then on is in place.
    StartSessionTest() {
        ResetWorld();
        keelson::sim::SetSelfUin(10001);
        m_spMutexService = calyx::sim::NewAVMutexService();
        Core().RegisterService(com::IidOf<IAVMutexService>(), m_spMutexService);
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
        m_spGroupVideo = com::QueryTo<IGroupVideoService>(keelson::sim::NewGroupVideoService().p());
        Core().RegisterService(com::IidOf<IGroupVideoService>(), m_spGroupVideo);
        m_spHook = calyx::sim::NewStartSessionHookService();
        Core().RegisterService(com::IidOf<IStartSessionHookService>(), m_spHook);
        m_spRegistry = com::QueryTo<IRegistryService>(keelson::sim::NewRegistryService().p());
        Core().RegisterService(com::IidOf<IRegistryService>(), m_spRegistry);
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        keelson::sim::DiscussInfo discuss;
        discuss.name = L"Design review";
        // The name comes back in two places: in the log line a discussion's start writes, and in
        // the constructor's discussion record that the service can ask for by uin.
        keelson::sim::SetDiscussInfo(kDiscUin, discuss);
        // The chat-window entries' adapters (chat types 0 buddy, 1 group, 3 discussion): names,
        // mutual-exclusion texts (the group's whatever the start type) and keys.
        com::MakeObject(m_spAdapterMgr);
        constexpr int kAny = folio::test::CFakeRelationAdapterMgr::kAnyStartType;
        // Keyed by chat type and start type, where an exact start type goes before kAny. A
        // discussion started with type 2 reads "a discussion video call", with type 1 it falls
        // back to "a discussion call", and a group reads "a group call" for both.
        m_spAdapterMgr->mutexTexts = {{{0, kAny}, L"a buddy call"},
                                      {{1, kAny}, L"a group call"},
                                      {{3, 2}, L"a discussion video call"},
                                      {{3, kAny}, L"a discussion call"}};
        // The key a conference enters the mutual exclusion under, by chat type: a group takes
        // GroupAudio and a discussion takes Conference. Tests tell by this key which conference
        // holds the devices.
        m_spAdapterMgr->relationGuids = {{0, AVMUTEX_KEY_Buddy}, {1, AVMUTEX_KEY_GroupAudio}, {3, AVMUTEX_KEY_Conference}};
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(), m_spAdapterMgr->GetUnknown());
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), &zk::sim::CreateMsgBoxEx);

        hearth::sim::SetString(L"Folio", L"AVMutex_Conference", L"a conference");
        // $REQUEST$ is the call that wants to start and $BASE$ the one that holds the devices, as
        // in "a group call waits for a screen recording". The Singleton form is used when both
        // have the same key or the same text.
        hearth::sim::SetString(L"Folio", L"AVMutex_PromptFmt", L"$REQUEST$ waits for $BASE$");
        hearth::sim::SetString(L"Folio", L"AVMutex_PromptFmt_Singleton", L"$REQUEST$ runs already ($BASE$)");
        // Goes before the new call's text when both calls read alike in the confirmation, which
        // then says "another a group call". The trailing space is part of the text.
        hearth::sim::SetString(L"Folio", L"AVMutex_New", L"another ");
        hearth::sim::SetString(L"Folio", L"Conference_MsgBox_StartNewConf",
                               L"End $OLDCONF$ ($OLDMUTEXNAME$) for $NEWMUTEXNAME$?");

        // The factory belongs to the class and not to one service, so the earlier one is kept for
        // the destructor to put back. The lambda captures this fixture and must not be left in
        // place after it is gone.
        m_previousFactory = CConfService::SetSessionFactory([this](IConfRoomInfo* pRoom, IConfSession** ppSession) {
            // The start is expected to end with E_FAIL in this case, so the factory's own code
            // does not reach the caller.
            if (m_bFactoryFails) return E_OUTOFMEMORY;
            FakeSessionPtr spSession;
            com::MakeObject(spSession);
            spSession->room = pRoom;
            // Taken over once, when the session is made, so a test has to set m_hrStart before the
            // start; a later change has no effect on this session.
            spSession->startResult = m_hrStart;
            // The extra reference keeps the session readable after the service has dropped it,
            // which the checks on a closed conference need.
            m_made.push_back(spSession);
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
        com::MakeObject(m_spService);
        m_spService->Initialize();
    }
    // Hooks go first, so that a session closed while the service shuts down does not call back
    // into it. Then the service goes before the host it was registered against, and the factory is
    // put back once no service of this test can ask it for a session.
    ~StartSessionTest() override {
        for (const FakeSessionPtr& spSession : m_made) spSession->onClose = nullptr;
        // The pointer may be null already, as one test lets the service go itself. A test may also
        // have called Uninitialize before, so the service has to bear a second call.
        if (m_spService) m_spService->Uninitialize();
        m_spService = nullptr;
        Core().Shutdown();
        CConfService::SetSessionFactory(std::move(m_previousFactory));
        ResetWorld();
    }

    CConfService& Service() { return *m_spService; }
    // A new service in place of the old one, for the next case of a table.
    void Renew() {
        // Only the service and its sessions are replaced. The simulators and the registry keep
        // their contents, so each table test clears the reports, boxes, mutex or settings it
        // compares.
        for (const FakeSessionPtr& spSession : m_made) spSession->onClose = nullptr;
        // Old sessions are dropped from the list so that the next Running finds its own session at
        // the end.
        m_made.clear();
        m_spService->Uninitialize();
        m_spService = nullptr;
        com::MakeObject(m_spService);
        m_spService->Initialize();
    }

    HRESULT Start(const tagConfSessionID& csid, DWORD eStartType, IJMData* pData = nullptr,
                  IConfSession** ppSession = nullptr) {
        return Service().StartSession(csid, eStartType, ppSession, pData, m_spParam);
    }

    // A room record with an application and members, and a session over it in `dwState`.
    CFakeSession* Running(const tagConfSessionID& csid, DWORD dwAppType = 1, DWORD dwStartType = 1,
                          DWORD dwState = 5) {
        // One member makes the record read as a room in use. It is written before the session is
        // made, so the session starts out over a filled room.
        Room(csid, dwAppType, 1);
        CJMComPtr<IConfSession> spSession;
        // This reaches the test's factory, which appends to m_made; that is why the new session is
        // the last one below.
        EXPECT_EQ(Service().CreateSession(csid.dwUin, static_cast<LONG>(csid.dwType), &spSession, nullptr), S_OK);
        if (m_made.empty()) return nullptr;
        // State and start type are set by hand and Start is not called. So `starts` stays empty
        // and the mutual exclusion is not entered, and a test that needs a real holder has to go
        // through the Start helper instead.
        m_made.back()->state = dwState;
        m_made.back()->startType = dwStartType;
        return m_made.back();
    }
    // The ASSERT macros return from this helper alone, not from the test that called it, and they
    // need a function that returns void.
    void Room(const tagConfSessionID& csid, DWORD dwAppType, DWORD dwMembers) {
        CJMComPtr<IConfRoomInfo> spRoom;
        ASSERT_EQ(Service().GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom, nullptr), S_OK);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        spBag->NewArray("arUin64", &spUins);
        // The uins count up from 50000, so three members are 50000, 50001 and 50002, and zero
        // members give an empty list. The count stored below is the same number, which keeps the
        // record consistent.
        for (DWORD i = 0; i < dwMembers; ++i) spUins->AddUInt64(50000 + i);
        spBag->SetDWord("dwAppType", dwAppType);
        spBag->SetDWord("dwUserNum", dwMembers);
        ASSERT_EQ(spRoom->SaveAppInfo(spBag), S_OK);
    }
    // The service hands out an interface, so the fake behind it is found by comparing pointers
    // with the sessions the factory made. Null means that the service has no such session or that
    // the session is not one of the fakes.
    CFakeSession* SessionOf(const tagConfSessionID& csid) {
        CJMComPtr<IConfSession> spSession;
        if (FAILED(Service().GetSession(csid.dwUin, static_cast<LONG>(csid.dwType), &spSession))) return nullptr;
        for (const FakeSessionPtr& spMade : m_made)
            if (static_cast<IConfSession*>(spMade.p()) == spSession.p()) return spMade;
        return nullptr;
    }
    // The returned pointer and the registration share one object, so `veto` can be switched after
    // registering. The veto case in the refusal table drops the pointer at once and relies on the
    // registration to keep the listener alive.
    CJMComPtr<CSessionListener> AddSessionListener() {
        CJMComPtr<com::CComObjectNoLock<CSessionListener>> spListener;
        com::MakeObject(spListener);
        Core().RegisterExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, spListener->GetUnknown());
        return CJMComPtr<CSessionListener>(spListener.p());
    }

    // What went out.
    static std::vector<std::wstring> OpNames() {
        std::vector<std::wstring> names;
        for (const CJMComPtr<IJMData>& spRecord : keelson::sim::SyncReports()) {
            CJMStringW strName;
            Util::Data::GetJMDataStr(spRecord, "op_name", strName);
            names.emplace_back(strName.GetString());
        }
        return names;
    }
    // Step log records are the ones sent through the data report service; value1 holds the chat
    // kind and value2 the step's value. The order of sending is kept, which the expected lists
    // depend on.
    static std::vector<StepReport> StepReports() {
        std::vector<StepReport> steps;
        for (const keelson::sim::DataReportRecord& r : keelson::sim::DataReports())
            if (r.viaService) steps.push_back({r.reportId, r.value1, r.value2});
        return steps;
    }
    // The counterpart of StepReports: records that did not pass through the service, narrowed to
    // one report id, in the order they were sent.
    static std::vector<DWORD> PlainReportValues(DWORD dwReportId) {
        std::vector<DWORD> values;
        for (const keelson::sim::DataReportRecord& r : keelson::sim::DataReports())
            if (!r.viaService && r.reportId == dwReportId) values.push_back(r.value1);
        return values;
    }
    static std::vector<std::wstring> BlueTips() {
        std::vector<std::wstring> tips;
        for (const calyx::sim::ChatTip& tip : calyx::sim::ChatTips())
            if (tip.kind == calyx::sim::ChatTip::Kind::Blue) tips.push_back(tip.text);
        return tips;
    }
    // Reports the first holder's key, or nothing when the devices are free. Where it matters that
    // there is a single holder, the tests check the size of MutexHolders as well.
    static std::optional<GUID> Holder() {
        const auto holders = calyx::sim::MutexHolders();
        if (holders.empty()) return std::nullopt;
        return holders.front().key;
    }
    // Nothing comes back when the value cannot be read, while a stored 0 comes back as 0. The test
    // that uses it treats the two alike with value_or(0).
    std::optional<DWORD> Setting() const {
        DWORD dwValue = 0;
        if (FAILED(m_spRegistry->GetDWord(CConfService::kRegEnterScreenShareSel, &dwValue, 0))) return std::nullopt;
        return dwValue;
    }

    CJMComPtr<IUnknown> m_spMutexService;
    CJMComPtr<IGroupVideoService> m_spGroupVideo;
    CJMComPtr<IUnknown> m_spHook;
    CJMComPtr<IRegistryService> m_spRegistry;
    folio::test::FakeRelationAdapterMgrPtr m_spAdapterMgr;
    CJMComPtr<CConfParam> m_spParam{new CConfParam(TRUE, nullptr)};
    CConfService::SessionFactory m_previousFactory;
    // Fakes in the order they were made. Running takes the last one, and SessionOf searches all of
    // them.
    std::vector<FakeSessionPtr> m_made;
    // Read at each call of the factory, so a case can set it after the fixture has been built.
    bool m_bFactoryFails = false;
    HRESULT m_hrStart = S_OK;
    CJMComPtr<com::CComObject<CConfService>> m_spService;
};

// --- each check that refuses, in its order ---------------------------------------------------

const std::wstring kOpFail = L"startsession_fail";
// Sent when the mutual exclusion refuses, whether the library says no or the service itself holds
// the mutex. The form without "_callMutexFail" goes out when a running session takes the request
// or when the user cancels the confirmation.
const std::wstring kOpMutexFail = L"startsession_fail_alreadyHasOtherSession_callMutexFail";

// One way for a start to end without a session, with each sign it must leave. An empty list, a
// null text or an empty holder is checked too, as the absence of that sign.
struct RefusalCase {
    const char* name;
    DWORD eStartType;
    // Runs on the fresh fixture of its own test, just before the start, so the rows cannot
    // influence one another.
    std::function<void(StartSessionTest&)> arrange;
    // Not a sign of refusal by itself: when a group video is in the way the start returns S_OK and
    // yet hands out no session, so a caller has to look at the pointer as well.
    HRESULT hr;
    const wchar_t* boxText;  // the box over the chat, or none
    // Values of the plain report: 3 for a running group video or the sibling application, 4 for an
    // open course.
    std::vector<DWORD> inTheWayReports;
    const wchar_t* tip;      // the blue tip in the chat, or none
    std::vector<std::wstring> ops;
    std::vector<StepReport> steps;
    // Shows where a check stands: 0 for the group video checks, which end the start before the
    // hook is called, and 1 for every later refusal.
    int hookCalls;
    // The key that holds the devices afterwards. Where another feature held them it must still be
    // that feature's key, so a refused start may not push it out.
    std::optional<GUID> holder;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class StartRefusalTest : public StartSessionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StartRefusalTest, EndsTheStartWithItsSigns) {
    const RefusalCase& c = GetParam();
    c.arrange(*this);
    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(Start(kGroup, c.eStartType, nullptr, &spSession), c.hr);
    EXPECT_FALSE(spSession);
    // Holds for a session that was made and then failed to start as well: the service has to take
    // it out again.
    EXPECT_EQ(SessionOf(kGroup), nullptr) << "no session stays";

    const auto boxes = vovido::sim::MessageBoxes();
    if (c.boxText != nullptr) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.boxText);
        // The fixture sets no text for these strings, so the key itself is what the box shows.
        EXPECT_EQ(boxes[0].caption, L"Conference_GVideo_Active_Warning_Title");
        EXPECT_NE(boxes[0].pParent, nullptr) << "over the chat window";
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(PlainReportValues(kReportGroupVideoInTheWay), c.inTheWayReports);
    const auto tips = calyx::sim::ChatTips();
    if (c.tip != nullptr) {
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
        EXPECT_EQ(tips[0].text, c.tip);
        EXPECT_EQ(tips[0].dwUin, kGroupUin);
        // The session type of kGroup is 3, but the tip is addressed by chat type, which is 1 for a
        // group.
        EXPECT_EQ(tips[0].nChatType, 1);
        EXPECT_EQ(tips[0].nShowMs, 3000);
    } else {
        EXPECT_TRUE(tips.empty());
    }
    EXPECT_EQ(OpNames(), c.ops);
    EXPECT_EQ(StepReports(), c.steps);
    EXPECT_EQ(calyx::sim::StartSessionHookCalls(m_spHook), c.hookCalls);
    EXPECT_EQ(Holder(), c.holder) << "a refused or failed start holds nothing of its own";
}

// The rows follow the order of the checks. The group video checks come first and call no hook;
// then a listener's veto, which sends no report; then the mutual exclusion, with a tip, an op name
// and step value 3; last the session, with step value 4 and no tip. A session that fails to start
// reports startsession_fail twice, one that could not be made reports it once.
const RefusalCase kRefusals[] = {
    {"GroupVideoRuns", 1, [](StartSessionTest& t) { t.m_spGroupVideo->SetState(kGroupUin, 1); }, S_OK,
     L"Conference_GVideo_Active_Warning_Content", {3}, nullptr, {}, {}, 0, std::nullopt},
    {"OpenCourseRunsForAVideoStart", 2, [](StartSessionTest& t) { t.m_spGroupVideo->SetState(kGroupUin, 2); }, S_OK,
     L"Conference_GVideoOpenCourse_Active_Warning_Content", {4}, nullptr, {}, {}, 0, std::nullopt},
    {"SiblingApplicationRuns", 1, [](StartSessionTest&) { win::sim::StartProcess(L"PYXAPP.EXE"); }, S_OK,
     L"Conference_GVideo_Active_Warning_Content", {3}, nullptr, {}, {}, 0, std::nullopt},
    {"ListenerVetoes", 1, [](StartSessionTest& t) { t.AddSessionListener()->veto = true; }, CONF_E_START_BLOCKED,
     nullptr, {}, nullptr, {}, {}, 1, std::nullopt},
    {"AnotherFeatureHoldsTheDevices", 1,
     [](StartSessionTest&) { calyx::sim::HoldMutex(kScreenRecorderKey, L"a screen recording"); }, CONF_E_START_BLOCKED,
     nullptr, {}, L"a group call waits for a screen recording", {kOpMutexFail}, {{kStepInitiatorAudioPreCheck, 2, 3}},
     1, kScreenRecorderKey},
    {"TheGroupsOwnKeyHoldsThem", 1,
     [](StartSessionTest&) { calyx::sim::HoldMutex(AVMUTEX_KEY_GroupAudio, L"a recording"); }, CONF_E_START_BLOCKED,
     nullptr, {}, L"a group call runs already (a recording)", {kOpMutexFail}, {{kStepInitiatorAudioPreCheck, 2, 3}}, 1,
     AVMUTEX_KEY_GroupAudio},
    {"TheHolderShowsTheSameText", 1,
     [](StartSessionTest&) { calyx::sim::HoldMutex(kScreenRecorderKey, L"a group call"); }, CONF_E_START_BLOCKED,
     nullptr, {}, L"a group call runs already (a group call)", {kOpMutexFail}, {{kStepInitiatorAudioPreCheck, 2, 3}}, 1,
     kScreenRecorderKey},
    {"TheSessionFailsToStart", 1, [](StartSessionTest& t) { t.m_hrStart = E_FAIL; }, E_FAIL, nullptr, {}, nullptr,
     {kOpFail, kOpFail}, {{kStepInitiatorAudioPreCheck, 2, 4}}, 1, std::nullopt},
    {"TheSessionCannotBeMade", 1, [](StartSessionTest& t) { t.m_bFactoryFails = true; }, E_FAIL, nullptr, {}, nullptr,
     {kOpFail}, {{kStepInitiatorAudioPreCheck, 2, 4}}, 1, std::nullopt},
};
// The row's name becomes part of the test name, so it has to be unique and may hold letters,
// digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Checks, StartRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- a start that goes through --------------------------------------------------------------

TEST_F(StartSessionTest, AGroupStartMakesTheSessionStartsItAndHoldsTheMutexUnderTheGroupsKey) {
    // Moves the clock so that the enter time below is told apart from the clock's first value:
    // 1250 is these 250 on top of 1000.
    Advance(250);
    CJMComPtr<IJMData> spArgs = Util::Data::NewData();
    CJMComPtr<IConfSession> spSession;
    ASSERT_EQ(Start(kGroup, 1, spArgs, &spSession), S_OK);

    CFakeSession* pSession = SessionOf(kGroup);
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(spSession.p(), static_cast<IConfSession*>(pSession)) << "handed to the caller";
    ASSERT_EQ(pSession->starts.size(), 1u);
    // The start type reaches the session as it was given to the service.
    EXPECT_EQ(pSession->starts[0].first, 1);
    EXPECT_EQ(pSession->starts[0].second.p(), spArgs.p()) << "the whole start bag goes to the session";
    EXPECT_EQ(calyx::sim::StartSessionHookCalls(m_spHook), 1);

    const auto holders = calyx::sim::MutexHolders();
    // A single holder shows that the conference entered once, under one key.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].key, AVMUTEX_KEY_GroupAudio);
    EXPECT_EQ(holders[0].text, L"a group call") << "the key is renamed to the relation's text";

    const auto reports = keelson::sim::SyncReports();
    ASSERT_EQ(reports.size(), 1u);
    CJMStringW strOp;
    Util::Data::GetJMDataStr(reports[0], "op_name", strOp);
    EXPECT_EQ(strOp, L"startsession_success");
    ULONGLONG u64Enter = 0;
    EXPECT_EQ(reports[0]->GetUInt64("enter_time", &u64Enter), S_OK);
    EXPECT_EQ(u64Enter, 1250u) << "milliseconds of the service's clock when the session was started";
    // The success report goes out when the start succeeds, so there is an enter time but no quit
    // time yet.
    EXPECT_NE(reports[0]->HasField("quit_time"), S_OK);

    EXPECT_TRUE(StepReports().empty()) << "a start of a new conference writes no step of its own";
    EXPECT_TRUE(HasLog(L"ConfInterview", L"CConfService::InternalStartSession succeeded, dwUin[30001]")) << LogText();
}

TEST_F(StartSessionTest, TheListenersSeeWhatIsStartedAndWhetherItIsAudio) {
    CJMComPtr<CSessionListener> spListener = AddSessionListener();
    // Start types 1 and 9 are announced as audio, 2 and 6 as not audio. The four ids cover both
    // group uins, a discussion and a buddy chat, so uin and type can be seen to come from the
    // request.
    const struct {
        tagConfSessionID csid;
        DWORD eStartType;
        BOOL bAudio;
    } starts[] = {{kGroup, 1, TRUE}, {kDisc, 2, FALSE}, {kBuddy, 6, FALSE}, {kOtherGroup, 9, TRUE}};
    for (const auto& start : starts) {
        // The veto comes before the mutual exclusion and before any session is made, so four
        // starts can follow one another on one service without getting in each other's way.
        spListener->veto = true;  // keeps every start from going on
        EXPECT_EQ(Start(start.csid, start.eStartType), CONF_E_START_BLOCKED);
    }
    // An assertion and not an expectation, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(spListener->preChecks.size(), std::size(starts));
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spListener->preChecks[i].dwUin, starts[i].csid.dwUin);
        // Listeners get the session type, 3 for a group, and not the chat type.
        EXPECT_EQ(spListener->preChecks[i].nType, static_cast<INT>(starts[i].csid.dwType));
        EXPECT_EQ(spListener->preChecks[i].bAudio, starts[i].bAudio);
    }
    EXPECT_TRUE(OpNames().empty()) << "a veto is silent";
    EXPECT_TRUE(StepReports().empty());
}

TEST_F(StartSessionTest, TheStepLogCountsDiscussionsAndGroupsOnly) {
    // With the devices held, each start gets as far as the step log and then ends, so three starts
    // can be compared without a session being left.
    calyx::sim::HoldMutex(kScreenRecorderKey, L"a screen recording");
    EXPECT_EQ(Start(kDisc, 1), CONF_E_START_BLOCKED);
    EXPECT_EQ(Start(kGroup, 1), CONF_E_START_BLOCKED);
    EXPECT_EQ(Start(kBuddy, 1), CONF_E_START_BLOCKED);
    // Three refused starts but two records: the buddy start is refused like the others and writes
    // no step.
    const std::vector<StepReport> expected = {{kStepInitiatorAudioPreCheck, 1, 3}, {kStepInitiatorAudioPreCheck, 2, 3}};
    EXPECT_EQ(StepReports(), expected);
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"dwDiscUin[40001], bsDiscName[Design review], eStartType[1]")) << LogText();
}

TEST_F(StartSessionTest, JoiningARunningRoomTellsTheStreamListenersAndLogsTheAccept) {
    CJMComPtr<com::CComObjectNoLock<CStreamStatusListener>> spStreams;
    com::MakeObject(spStreams);
    Core().RegisterExtension(com::IidOf<IAVStreamStatusExt>(), GUID_NULL, nullptr, spStreams->GetUnknown());

    // The room's record decides what is logged, not the requested start type, which is 1 in all
    // three cases. With application type 2 and three members the steps are receiver video ones, an
    // accept with value 0 and then the pre-check with 3. With no members the start counts as the
    // initiator's: no accept, and the stream listeners hear nothing.
    struct {
        const char* name;
        DWORD dwAppType;
        DWORD dwMembers;
        std::vector<INT> flags;
        std::vector<StepReport> steps;
    } cases[] = {
        {"a running video room", 2, 3, {0}, {{kStepReceiverVideoAccept, 2, 0}, {kStepReceiverVideoPreCheck, 2, 3}}},
        {"a running audio room", 1, 2, {0}, {{kStepReceiverAudioAccept, 2, 0}, {kStepReceiverAudioPreCheck, 2, 3}}},
        {"an audio room nobody is in", 1, 0, {}, {{kStepInitiatorAudioPreCheck, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spStreams->flags.clear();
        keelson::sim::ClearDataReports();
        calyx::sim::HoldMutex(kScreenRecorderKey, L"a screen recording");  // ends each start at the mutex
        // Overwrites the record from the case before. The service need not be renewed, since a
        // refused start leaves no session behind.
        Room(kGroup, c.dwAppType, c.dwMembers);
        EXPECT_EQ(Start(kGroup, 1), CONF_E_START_BLOCKED);
        EXPECT_EQ(spStreams->flags, c.flags);
        EXPECT_EQ(StepReports(), c.steps);
    }
}

// --- a running session takes the request ------------------------------------------------------

TEST_F(StartSessionTest, ARunningSessionTakesTheRequestAndChangesItsStartType) {
    struct Case {
        const char* name;
        DWORD eStartType;
        const wchar_t* filePath;
        DWORD hMonitor;
        // The new start type and the quiet flag. The flag is TRUE in the cases that also fire a
        // toolbar-switch event and FALSE in those without one; a document start without a file is
        // one of the latter.
        std::pair<LONG, BOOL> change;
        std::vector<const char*> eventKeys;  // of the one toolbar-switch event, or none
    };
    const Case cases[] = {
        {"audio", 1, nullptr, 0, {1, FALSE}, {}},
        {"video", 2, nullptr, 0, {2, TRUE}, {"bOpenVideo", "bStartOrStopVideo"}},
        {"a document", 6, L"C:\\docs\\plan.pptx", 0, {6, TRUE},
         {"bChangeFolioHandleByToolbar", "bStartOrStopFolioHandleByToolbar"}},
        {"a document without its file", 6, nullptr, 0, {6, FALSE}, {}},
        {"the screen of a monitor", 4, nullptr, 0x10002, {4, FALSE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new service the session from the case before would still be there and would
        // bring its recorded calls along.
        Renew();
        keelson::sim::ClearSyncReports();
        keelson::sim::ClearDataReports();
        tiller::sim::Reset();
        // The room is made with application type 1 and one member, which is why the steps checked
        // below are the receiver's audio ones even when video is requested.
        CFakeSession* pRunning = Running(kGroup);
        ASSERT_NE(pRunning, nullptr);

        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        if (c.filePath != nullptr) spArgs->SetString("strFilePath", c.filePath);
        // The field is set only for the monitor case, so in the others its absence must lead to no
        // SetChooseMonitor call.
        if (c.hMonitor != 0) spArgs->SetDWord("hChooseMonitor", c.hMonitor);
        CJMComPtr<IConfSession> spSession;
        EXPECT_EQ(Start(kGroup, c.eStartType, spArgs, &spSession), S_OK);

        EXPECT_EQ(spSession.p(), static_cast<IConfSession*>(pRunning));
        EXPECT_TRUE(pRunning->starts.empty()) << "not started again";
        EXPECT_EQ(pRunning->startTypeChanges, (std::vector<std::pair<LONG, BOOL>>{c.change}));
        // Fired once for each request taken over, whatever the start type.
        EXPECT_EQ(pRunning->fireEvent15, 1);
        EXPECT_EQ(pRunning->filePaths,
                  c.filePath != nullptr ? std::vector<std::wstring>{c.filePath} : std::vector<std::wstring>{});
        EXPECT_EQ(pRunning->monitors, c.hMonitor != 0 ? std::vector<DWORD>{c.hMonitor} : std::vector<DWORD>{});
        if (c.eventKeys.empty()) {
            EXPECT_TRUE(pRunning->events.empty());
        } else {
            ASSERT_EQ(pRunning->events.size(), 1u);
            EXPECT_EQ(pRunning->events[0].nEvent, 43);
            for (const char* key : c.eventKeys) {
                BOOL bValue = FALSE;
                EXPECT_EQ(pRunning->events[0].spData->GetBool(key, &bValue), S_OK) << key;
                EXPECT_TRUE(bValue) << key;
            }
            // The path travels twice: through SetFilePath, and inside the event for the toolbar.
            if (c.filePath != nullptr) {
                CJMStringW strPath;
                EXPECT_TRUE(Util::Data::GetJMDataStr(pRunning->events[0].spData, "bsDocFilePath", strPath));
                EXPECT_EQ(strPath, c.filePath);
            }
        }
        EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{kGroupUin, 1, FALSE}}))
            << "the chat window is brought up";
        // The op name counts this as a failed start although the caller got S_OK and a session,
        // because no new conference was begun.
        EXPECT_EQ(OpNames(), std::vector<std::wstring>{L"startsession_fail_alreadyHasOtherSession"});
        const std::vector<StepReport> steps = {{kStepReceiverAudioAccept, 2, 0}, {kStepReceiverAudioPreCheck, 2, 3}};
        EXPECT_EQ(StepReports(), steps);
        EXPECT_EQ(Holder(), std::nullopt) << "the running session keeps what it had";
    }
}

// --- another running conference -------------------------------------------------------------

TEST_F(StartSessionTest, AnotherRunningConferenceIsEndedOrStaysAsTheUserDecides) {
    // One way of dealing with a conference that already runs when another is started, with what
    // must become of both.
    struct Case {
        const char* name;
        std::function<void(StartSessionTest&, IJMData*)> arrange;
        HRESULT hr;
        // Reason and status passed to Close. The reason is 1000 in each case, and the status tells
        // the ways apart: 1 when the start bag named a conference to end, 7 when the user's
        // setting or confirmation ended it.
        std::vector<std::pair<LONG, DWORD>> closes;  // of the other conference
        std::size_t boxes;
        // The stored choice not to be asked again. It is written when the box is confirmed with
        // the check box ticked; cancelling with it ticked stores nothing.
        std::optional<DWORD> setting;  // afterwards
    };
    // An answer queued for the box is the button, the check box state and a callback to run while
    // the box is open. Button 1 confirms and 2 cancels. In the last case there is no view frame to
    // ask over, so no box appears, the new conference starts and the running one is not closed.
    const Case cases[] = {
        {"the start bag names a conference to end",
         [](StartSessionTest&, IJMData* pArgs) {
             pArgs->SetDWord("dwUin_ToEnd", 77);  // only tested for being set
             pArgs->SetInt("nSessionType_ToEnd", 2);
         },
         S_OK, {{1000, 1}}, 0, std::nullopt},
        {"the user chose not to be asked",
         [](StartSessionTest& t, IJMData*) { t.m_spRegistry->SetDWord(CConfService::kRegEnterScreenShareSel, 1, 0); },
         S_OK, {{1000, 7}}, 0, 1},
        {"confirmed, not to be asked again",
         [](StartSessionTest&, IJMData*) { zk::sim::QueueMsgBoxExAnswer({1, true, nullptr}); }, S_OK, {{1000, 7}}, 1, 1},
        {"confirmed", [](StartSessionTest&, IJMData*) { zk::sim::QueueMsgBoxExAnswer({1, false, nullptr}); }, S_OK,
         {{1000, 7}}, 1, std::nullopt},
        {"cancelled", [](StartSessionTest&, IJMData*) { zk::sim::QueueMsgBoxExAnswer({2, true, nullptr}); },
         CONF_E_START_BLOCKED, {}, 1, std::nullopt},
        {"the chat has no view frame to ask over",
         [](StartSessionTest&, IJMData*) { tiller::sim::SetOpenRefused(kGroupUin, 1, true); }, S_OK, {}, 0,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        // A conference started in the case before entered the mutex, and its holder would refuse
        // this case's start.
        calyx::sim::ResetMutex();
        zk::sim::ClearMsgBoxesEx();
        keelson::sim::ClearSyncReports();
        tiller::sim::Reset();
        // The registry outlives Renew, so the choice stored by one case would silence the box in
        // the next. It is put back to 0 and not removed, hence the value_or(0) on both sides of
        // the comparison below.
        m_spRegistry->SetDWord(CConfService::kRegEnterScreenShareSel, 0, 0);
        CFakeSession* pOther = Running(kOtherGroup, 1, 2);
        ASSERT_NE(pOther, nullptr);
        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        // Has to come after the resets above, which would overwrite the setting that one of the
        // cases makes.
        c.arrange(*this, spArgs);

        EXPECT_EQ(Start(kGroup, 1, spArgs), c.hr);
        EXPECT_EQ(pOther->closes, c.closes);
        EXPECT_EQ(zk::sim::MsgBoxesEx().size(), c.boxes);
        EXPECT_EQ(Setting().value_or(0), c.setting.value_or(0));
        CFakeSession* pStarted = SessionOf(kGroup);
        if (c.hr == S_OK) {
            ASSERT_NE(pStarted, nullptr);
            EXPECT_EQ(pStarted->starts.size(), 1u);
        } else {
            EXPECT_EQ(pStarted, nullptr);
            EXPECT_EQ(OpNames(), std::vector<std::wstring>{L"startsession_fail_alreadyHasOtherSession"});
            // Running gave it state 5, and Close would have set it to 0.
            EXPECT_EQ(pOther->state, 5u) << "the first conference goes on";
        }
    }
}

TEST_F(StartSessionTest, TheConfirmationNamesTheConferenceToEndAndBothKindsOfCall) {
    m_spAdapterMgr->names[kOtherGroupUin] = std::wstring(40, L'W');  // far wider than 150 units
    m_spAdapterMgr->names[kDiscUin] = L"Design review";
    hearth::sim::SetString(L"Folio", L"Conference_MsgBox_InfoTitle", L"Conference");
    hearth::sim::SetString(L"Folio", L"Conference_MsgBox_CheckText", L"Do not ask again");

    // A null prompt marks the case with the overlong name. Its exact cut depends on the width of
    // the text, so that prompt is checked piece by piece.
    struct {
        const char* name;
        tagConfSessionID running;
        DWORD dwRunningStartType;
        const wchar_t* prompt;
    } cases[] = {
        {"two group calls read alike", kOtherGroup, 1, nullptr},
        {"a discussion's video call", kDisc, 2, L"End Design review (a discussion video call) for a group call?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        zk::sim::ClearMsgBoxesEx();
        Running(c.running, 1, c.dwRunningStartType);
        // No answer is queued, and the simulated box then ends as cancelled, so nothing is closed
        // and the prompt can be studied on its own.
        EXPECT_EQ(Start(kGroup, 1), CONF_E_START_BLOCKED);  // cancelled

        const auto boxes = zk::sim::MsgBoxesEx();
        ASSERT_EQ(boxes.size(), 1u);
        const zk::sim::MsgBoxExShown& box = boxes[0];
        EXPECT_EQ(box.name, L"MsgBoxEx");
        EXPECT_EQ(box.title, L"Conference");
        EXPECT_EQ(box.checkText, L"Do not ask again");
        EXPECT_TRUE(box.bCheckBoxVisible);
        EXPECT_FALSE(box.bCheckBoxChecked);
        EXPECT_EQ(box.dwStyle, 0x41u);
        EXPECT_EQ(box.parentName, L"ChatViewFrame") << "over the chat of the new conference";
        if (c.prompt != nullptr) {
            EXPECT_EQ(box.prompt, c.prompt);
        } else {
            // The prompt begins with "End ", four characters, and the name runs up to " (". If "
            // (" stood at index 20, this would take the 16 characters from index 4 on.
            const std::wstring cut = box.prompt.substr(4, box.prompt.find(L" (") - 4);
            // The name had 40 characters, so even with the dots the result has to be shorter than
            // that.
            EXPECT_LT(cut.size(), 40u);
            EXPECT_EQ(cut.substr(cut.size() - 3), L"...");
            EXPECT_EQ(box.prompt.substr(box.prompt.find(L" (")), L" (a group call) for another a group call?")
                << "the same text is told apart";
        }
    }
}

// --- the mutual exclusion -------------------------------------------------------------------

TEST_F(StartSessionTest, AConfirmedSecondConferenceGetsTheMutexTheFirstLeft) {
    // Started through the service and not set up by Running, because the first conference has to
    // hold the mutex for real before it can leave it.
    CJMComPtr<IConfSession> spFirst;
    ASSERT_EQ(Start(kOtherGroup, 1, nullptr, &spFirst), S_OK);
    CFakeSession* pFirst = SessionOf(kOtherGroup);
    ASSERT_NE(pFirst, nullptr);
    // As a session does when its state drops to 0.
    pFirst->onClose = [this] { m_spService->CheckMutexAndPrompt(FALSE, tagConfSessionID(0, 0), 0); };
    ASSERT_EQ(Holder(), AVMUTEX_KEY_GroupAudio);

    zk::sim::QueueMsgBoxExAnswer({1, false, nullptr});
    // While this start runs the box is confirmed, the first session is closed, its hook makes the
    // service leave the mutex, and then the discussion enters. If the closing came after entering,
    // the first conference would still be the holder and the start would be refused.
    EXPECT_EQ(Start(kDisc, 1), S_OK);
    EXPECT_EQ(pFirst->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 7}}));
    const auto holders = calyx::sim::MutexHolders();
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].key, AVMUTEX_KEY_Conference);
    EXPECT_EQ(holders[0].text, L"a discussion call");

    // Operation 3 enters and 0 leaves, so the three submits read as enter, leave, enter. The hook
    // leaves with the id (0, 0), so the group's key in the second one comes from what the service
    // remembered.
    const auto submits = calyx::sim::MutexSubmits();
    ASSERT_EQ(submits.size(), 3u);
    EXPECT_EQ(submits[0].key, AVMUTEX_KEY_GroupAudio);
    EXPECT_EQ(submits[0].dwOperation, 3u);
    EXPECT_EQ(submits[1].key, AVMUTEX_KEY_GroupAudio);
    EXPECT_EQ(submits[1].dwOperation, 0u) << "left under the key it entered with";
    EXPECT_EQ(submits[2].key, AVMUTEX_KEY_Conference);
    EXPECT_EQ(submits[2].dwOperation, 3u);
}

TEST_F(StartSessionTest, WhileTheServiceHoldsTheMutexEveryFurtherEnterIsRefusedInItsChat) {
    hearth::sim::SetString(L"Folio", L"AVMutex_MutexText_InConf", L"You are in a conference");
    // Enters the mutex directly, without any session, so that the refusals below come from the
    // service's own hold.
    ASSERT_EQ(m_spService->CheckMutexAndPrompt(TRUE, kGroup, 1), S_OK);

    // A direct call gets E_FAIL, while the start below turns the same refusal into
    // CONF_E_START_BLOCKED.
    EXPECT_EQ(m_spService->CheckMutexAndPrompt(TRUE, kDisc, 1), E_FAIL);
    EXPECT_EQ(Start(kBuddy, 2), CONF_E_START_BLOCKED) << "a start that reaches the mutual exclusion";
    const auto tips = calyx::sim::ChatTips();
    // Both refusals leave a tip, each in the chat that asked and not in the chat that holds the
    // devices.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].text, L"You are in a conference");
    EXPECT_EQ(tips[0].dwUin, kDiscUin);
    EXPECT_EQ(tips[0].nChatType, 3);
    EXPECT_EQ(tips[1].dwUin, kBuddyUin);
    EXPECT_EQ(tips[1].nChatType, 0);
    // The direct call sends no report; the single op name belongs to the start.
    EXPECT_EQ(OpNames(), std::vector<std::wstring>{kOpMutexFail});
    EXPECT_EQ(Holder(), AVMUTEX_KEY_GroupAudio) << "the first holder keeps it";
    EXPECT_EQ(calyx::sim::MutexSubmits().size(), 1u) << "refused without asking the library";

    // Leaving goes by the session that entered, whatever the caller names.
    ASSERT_EQ(m_spService->CheckMutexAndPrompt(FALSE, kBuddy, 0), S_OK);
    EXPECT_EQ(Holder(), std::nullopt);
    // The caller named the buddy chat, yet the key that was left is the group's.
    EXPECT_EQ(calyx::sim::MutexSubmits().back().key, AVMUTEX_KEY_GroupAudio);
    // Once the hold is given up the discussion that was refused before can enter, now with start
    // type 2 and so with the video text.
    EXPECT_EQ(m_spService->CheckMutexAndPrompt(TRUE, kDisc, 2), S_OK);
    EXPECT_EQ(Holder(), AVMUTEX_KEY_Conference);
    EXPECT_EQ(calyx::sim::MutexHolders()[0].text, L"a discussion video call");
}

TEST_F(StartSessionTest, LeavingGivesTheKeyBackItsTextForNoParticularCall) {
    // Start type 2 gives the key the video text, the first of the two renames counted below.
    ASSERT_EQ(m_spService->CheckMutexAndPrompt(TRUE, kDisc, 2), S_OK);
    ASSERT_EQ(m_spService->CheckMutexAndPrompt(FALSE, tagConfSessionID(0, 0), 0), S_OK);
    for (const calyx::sim::AVMutexKey& key : calyx::sim::RegisteredMutexKeys(m_spMutexService)) {
        if (key.key != AVMUTEX_KEY_Conference) continue;
        // One rename on entering, to "a discussion video call", and one on leaving, back to "a
        // discussion call", which is the text for any start type.
        EXPECT_EQ(key.renames, 2);
        EXPECT_EQ(key.text, L"a discussion call");
    }
}

// With the manager present a group gets the GroupAudio key and "a group call". Without it the
// service still takes part in the mutual exclusion, with the general key and the
// AVMutex_Conference string.
TEST_F(StartSessionTest, WithoutTheRelationManagerTheConferenceKeyAndTextAreUsed) {
    Core().UnregisterService(com::IidOf<IConfRelationAdapterMgr>());
    ASSERT_EQ(m_spService->CheckMutexAndPrompt(TRUE, kGroup, 1), S_OK);
    const auto holders = calyx::sim::MutexHolders();
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].key, AVMUTEX_KEY_Conference);
    EXPECT_EQ(holders[0].text, L"a conference");
}

// --- what runs while the confirmation is open -------------------------------------------------

TEST_F(StartSessionTest, TheServiceOutlivesItsLastOutsideReferenceWhileTheConfirmationIsOpen) {
    // A conference has to be running already, or no box would open and the callback would not run.
    Running(kOtherGroup);
    // The callback resets m_spService in the middle of the call, so the start goes through a plain
    // pointer. The service has to hold itself for the length of StartSession, or it would return
    // from the box into a destroyed object.
    CConfService* pService = m_spService.p();
    zk::sim::QueueMsgBoxExAnswer({2, false, [this] {
                                      m_spService->Uninitialize();
                                      m_spService = nullptr;  // the host lets the service go
                                  }});
    EXPECT_EQ(pService->StartSession(kGroup, 1, nullptr, nullptr, nullptr), CONF_E_START_BLOCKED);
    EXPECT_FALSE(m_spService);
}

TEST_F(StartSessionTest, ASecondStartWhileTheConfirmationIsOpenClosesTheFirstBox) {
    CFakeSession* pOther = Running(kOtherGroup);
    HRESULT hrNested = S_OK;
    // The callback runs while the outer box is open, so this second start is nested inside the
    // first one's StartSession call.
    zk::sim::QueueMsgBoxExAnswer({1, false, [&] { hrNested = Start(kDisc, 1); }});
    // Answers are used in the order they were queued: the outer box takes the first, the nested
    // one this.
    zk::sim::QueueMsgBoxExAnswer({2, false, nullptr});  // the nested start's box

    EXPECT_EQ(Start(kGroup, 1), CONF_E_START_BLOCKED) << "its box was closed, not confirmed";
    EXPECT_EQ(hrNested, CONF_E_START_BLOCKED);
    const auto boxes = zk::sim::MsgBoxesEx();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].bClosedByPlugin);
    // The queued answer was 1, but the box was closed from the program before it could count, so
    // it ends as a cancel.
    EXPECT_EQ(boxes[0].nButton, 2);
    EXPECT_FALSE(boxes[1].bClosedByPlugin);
    // Neither start was confirmed, so the conference that was running goes on.
    EXPECT_TRUE(pOther->closes.empty());
    EXPECT_EQ(zk::sim::OpenMsgBoxExCount(), 0);
}

TEST_F(StartSessionTest, UninitializeClosesAnOpenConfirmation) {
    Running(kOtherGroup);
    // The queued button 1 would confirm, but Uninitialize closes the box from within the callback,
    // so the start ends as cancelled.
    zk::sim::QueueMsgBoxExAnswer({1, false, [this] { m_spService->Uninitialize(); }});
    EXPECT_EQ(Start(kGroup, 1), CONF_E_START_BLOCKED);
    EXPECT_TRUE(zk::sim::MsgBoxesEx()[0].bClosedByPlugin);
}

// --- a real session -------------------------------------------------------------------------

TEST_F(StartSessionTest, ASessionCanOnlyBeMadeWithTheRelationAdapterManager) {
    CConfService::SetSessionFactory(nullptr);  // the service's own sessions
    // The service's own sessions depend on this manager, so making one now fails, where the fakes
    // of the other tests would not have minded.
    Core().UnregisterService(com::IidOf<IConfRelationAdapterMgr>());
    EXPECT_EQ(Start(kGroup, 1), E_FAIL);
    CJMComPtr<IConfSession> spSession;
    // The failed session is not left behind for a later start to find.
    EXPECT_EQ(Service().GetSession(kGroupUin, 3, &spSession), E_FAIL);
    EXPECT_EQ(OpNames(), std::vector<std::wstring>{kOpFail}) << "the session's own failure report is not sent";
    EXPECT_EQ(Holder(), std::nullopt);
}

TEST_F(StartSessionTest, AGroupAudioStartThroughTheDoorReachesTheConferenceWithTheSimulatedServers) {
    CConfService::SetSessionFactory(nullptr);
    // The relation adapters, the main-window fakes, the servers, and the
    // service where the session finds it.
    Core().UnregisterService(com::IidOf<IConfRelationAdapterMgr>());
    // The program's own manager takes the place of the fake one, so the key checked below comes
    // from the real group relation and not from the fixture's table.
    CJMComPtr<com::CComObjectNoLock<CConfRelationAdapterMgr>> spAdapterMgr;
    ASSERT_EQ(com::MakeObject(spAdapterMgr), S_OK);
    spAdapterMgr->Initialize();
    Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                           static_cast<IConfRelationAdapterMgr*>(spAdapterMgr.p()));
    folio::testkit::AddWindowClassAliases(Core());
    folio::testkit::OfferMainWinFakes(Core());
    // The script is shared by the registered logic and the simulated peers, which is how the
    // servers' answers reach the session.
    auto spScript = std::make_shared<host::ConfAVGLogicScript>();
    host::RegisterConfAVGLogic(Core(), spScript);
    // Driven by the fixture's timeline, so the answers arrive when the test advances the clock and
    // not while Start runs.
    host::CSimulatedPeers peers(spScript, Timeline());
    Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));

    CJMComPtr<IConfSession> spSession;
    ASSERT_EQ(Start(kGroup, 1, Util::Data::NewData(), &spSession), S_OK);
    ASSERT_TRUE(spSession);
    // Start returns before the conference stands; state 5 is checked only after this time has
    // passed on the simulated clock.
    Advance(600);
    DWORD dwState = 0;
    spSession->GetSessionState(&dwState);
    EXPECT_EQ(dwState, 5u) << LogText();
    EXPECT_EQ(Holder(), AVMUTEX_KEY_GroupAudio) << "the group relation's key";
    EXPECT_EQ(OpNames(), std::vector<std::wstring>{L"startsession_success"});

    // A second start of the same chat is taken by the running session.
    CJMComPtr<IConfSession> spAgain;
    // A start type of 2 is requested without a start bag, so the takeover has to work with a null
    // bag too.
    EXPECT_EQ(Start(kGroup, 2, nullptr, &spAgain), S_OK);
    EXPECT_EQ(spAgain.p(), spSession.p());
    DWORD dwStartType = 0;
    spSession->GetStartType(&dwStartType);
    // Unlike the fake, a real session does change the start type it reports.
    EXPECT_EQ(dwStartType, 2u);
    // The host stops offering the service here, before the destructor uninitializes and releases
    // it.
    Core().UnregisterService(com::IidOf<IConfService>());
}

}  // namespace

// The close of a conference session: what it tells the logic objects, the service and the
// listeners from each state, its reports and tips, the once-a-day blue tip, and a session
// that is started again after its close.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "IConfChoresMgr.h"
#include "KnownIds.h"
#include "ReportExt.h"
#include "SessionSetupFixture.h"
#include "hearth/JMBSTR.h"
#include "keelson/LinkServiceSim.h"
#include "tiller/sim.h"

namespace folio::test {
namespace {

using Strings = std::vector<std::string>;

// One day in milliseconds, 86,400,000. The product fits a 32-bit int, so it does not overflow
// before it becomes a DWORD.
constexpr DWORD kDay = 24 * 3600 * 1000;

// Cuts each wide character down to one char, so the result is right for plain ASCII alone. The
// texts compared in these tests are ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The service as the close sees it: the room-end tips and the marked rooms.
class CCloseService : public CRecordingService {
public:
    // Journals the session type (3 for a group), not the chat type. A close in room 55 reads
    // "destroy tips 30001 3 55".
    HRESULT STDMETHODCALLTYPE WriteRoomDestroyTips(tagConfSessionID csid, DWORD dwRoomID) override {
        pJournal->lines.push_back("destroy tips " + std::to_string(csid.dwUin) + " " + std::to_string(csid.dwType) +
                                  " " + std::to_string(dwRoomID));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MarkRoom(DWORD dwUin, LONG nType, DWORD dwRoomID, DWORD dwCreateTime) override {
        pJournal->lines.push_back("mark room " + std::to_string(dwUin) + " " + std::to_string(nType) + " " +
                                  std::to_string(dwRoomID) + " " + std::to_string(dwCreateTime));
        return S_OK;
    }
};

// The toolbar manager logic: fills the status record with what the conference was doing.
class CStatusToolbarMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfToolbarMgrLogic> {
public:
    // The Via entries let a query for IConfBaseLogic or IDispatch succeed through
    // IConfToolbarMgrLogic. CreateToolbarMgr depends on the first one, as it hands the object out
    // as IConfBaseLogic.
    FOLIO_COM_MAP(CStatusToolbarMgr, IConfToolbarMgrLogic, com::Via<IConfBaseLogic, IConfToolbarMgrLogic>,
                  com::Via<IDispatch, IConfToolbarMgrLogic>)
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetShareState(ULONGLONG*) override { return E_NOTIMPL; }
    // These fixed values come back in the journal as "audio=1 folio=1 plan.pptx page=4". They
    // differ from what the session's own toolbar manager reports, so a test can tell which of the
    // two filled the record.
    HRESULT STDMETHODCALLTYPE GetConfStatus(tagLastConfStatus* pStatus) override {
        if (pStatus == nullptr) return E_FAIL;
        pStatus->bAudio = TRUE;
        pStatus->bFolio = TRUE;
        pStatus->SetFilePath(L"plan.pptx");
        pStatus->nPPTIndex = 4;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShareScreen() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StartWhiteboard() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShareDoc() override { return E_NOTIMPL; }
};

// Records every stored status as "last status <uin> <chat> audio=<a> folio=<f> <path> page=<n>".
class CRecordingChoresMgr : public com::CComObjectRootEx, public IConfChoresMgr {
public:
    FOLIO_COM_MAP(CRecordingChoresMgr, IConfChoresMgr)
    SetupJournal* pJournal = nullptr;
    // Turns the record into text during the call, so nothing here refers to it afterwards. The
    // second number is the chat type, 1 for a group, while the service lines carry the session
    // type 3.
    HRESULT STDMETHODCALLTYPE SetLastConfStatus(DWORD dwUin, int nChatType, const tagLastConfStatus* pStatus) override {
        const tagLastConfStatus& status = *pStatus;
        const wchar_t* pszPath = status.FilePath();
        pJournal->lines.push_back("last status " + std::to_string(dwUin) + " " + std::to_string(nChatType) +
                                  " audio=" + std::to_string(status.bAudio) + " folio=" +
                                  std::to_string(status.bFolio) + " " + Narrow(pszPath) +
                                  " page=" + std::to_string(status.nPPTIndex));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLastConfStatus(DWORD, int, tagLastConfStatus*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoomAppType(DWORD, int, DWORD*, DWORD*) override { return E_NOTIMPL; }
};

class CRecordingReportListener : public com::CComObjectRootEx, public IReportExt {
public:
    FOLIO_COM_MAP(CRecordingReportListener, IReportExt)
    SetupJournal* pJournal = nullptr;
    // A null id is journaled as "report []" so that it shows up in a comparison instead of
    // crashing the conversion.
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        pJournal->lines.push_back("report [" + Narrow(reportId != nullptr ? reportId : L"") + "]");
        return S_OK;
    }
};

// Keeps the bag of the close event and whether the session said it was closing then.
class CCloseBagListener : public com::CComObjectRootEx, public IAVGSessionExtEvt {
public:
    // A plain pointer that holds no reference, so the listener does not prolong the session's
    // life. Whoever drops the session must clear it, as the fixture's destructor and the
    // dropped-session test do.
    FOLIO_COM_MAP(CCloseBagListener, IAVGSessionExtEvt)
    IConfSession* pSession = nullptr;
    // Holds a reference, so the bag can still be read, and compared by address with the bag of
    // event 6, after the close has returned.
    CJMComPtr<IJMData> spCloseBag;
    // ForgetSetup leaves this value alone; the next close event overwrites it. A close without
    // that event is noticed by the empty spCloseBag instead.
    BOOL bClosingSeen = FALSE;
    // IsClosing has to be sampled inside the callback, because it is false again once Close has
    // returned.
    HRESULT STDMETHODCALLTYPE OnSessionEvt(INT nEvt, IJMData* pEvtInfo) override {
        if (nEvt != SessionExtEvt::SEE_SessionClose) return S_OK;
        spCloseBag = pEvtInfo;
        bClosingSeen = pSession != nullptr ? pSession->IsClosing() : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL*) override { return S_OK; }
};

// The close bag as "uin type reason status fromOther" ("-" for a missing key).
std::string BagText(IJMData* pBag) {
    // The texts "none" for no bag and "-" for an absent key keep both apart from a stored zero. A
    // close without a conference gives "30001 3 1000 1 -", where the last key was not written at
    // all.
    if (pBag == nullptr) return "none";
    DWORD dwUin = 0, dwStatus = 0;
    INT nType = 0, nReason = 0;
    BOOL bFromOther = FALSE;
    std::string text;
    text += SUCCEEDED(pBag->GetDWord("dwUin", &dwUin)) ? std::to_string(dwUin) : "-";
    text += " " + (SUCCEEDED(pBag->GetInt("nType", &nType)) ? std::to_string(nType) : "-");
    text += " " + (SUCCEEDED(pBag->GetInt("nReason_Close", &nReason)) ? std::to_string(nReason) : "-");
    text += " " + (SUCCEEDED(pBag->GetDWord("dwCloseStatus", &dwStatus)) ? std::to_string(dwStatus) : "-");
    text += " " + (SUCCEEDED(pBag->GetBool("bFromOtherToNone", &bFromOther)) ? std::to_string(bFromOther) : "-");
    return text;
}

// The recorders registered here write into the one m_journal, as does the adapter hook. A single
// list therefore shows the order of calls across service, logic objects, adapter and listeners,
// and the tests compare it as a whole.
class ConfSessionCloseTest : public SessionSetupFixture {
protected:
    ConfSessionCloseTest() {
        EXPECT_EQ(S_OK, com::MakeObject(m_spCloseService));
        m_spCloseService->pJournal = &m_journal;
        Core().RegisterService(com::IidOf<IConfService>(), m_spCloseService->GetUnknown());
        // Journals the adapter's shutdown, so its place between the state change and the
        // listeners' close event can be checked.
        m_spAdapterMgr->script->onUninitialize = [this] { m_journal.lines.push_back("adapter close"); };
        EXPECT_EQ(S_OK, com::MakeObject(m_spChoresMgr));
        m_spChoresMgr->pJournal = &m_journal;
        Core().RegisterService(com::IidOf<IConfChoresMgr>(), m_spChoresMgr->GetUnknown());
        EXPECT_EQ(S_OK, com::MakeObject(m_spReports));
        m_spReports->pJournal = &m_journal;
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
        EXPECT_EQ(S_OK, com::MakeObject(m_spBagListener));
        Core().RegisterExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, m_spBagListener->GetUnknown());
        // The simulators keep their records outside the fixture, so they are cleared both here and
        // in the destructor. Otherwise one test's records could reach the next.
        keelson::sim::ClearLinkRecords();
        tiller::sim::Reset();
    }
    ~ConfSessionCloseTest() override {
        // This body runs before the base fixture's members are destroyed, so the listener gives up
        // its plain pointer before the session can go away.
        m_spBagListener->pSession = nullptr;
        tiller::sim::Reset();
        keelson::sim::ClearLinkRecords();
    }

    // A new session of (uin, type) with the journal logic and the toolbar manager logic.
    CSession* NewClosingSession(DWORD dwUin = kGroupUin, DWORD dwType = kSessionGroup) {
        NewSession(dwUin, dwType);
        const tagConfLogicFactory kToolbar[] = {{com::IidOf<IConfToolbarMgrLogic>(), &CreateToolbarMgr}};
        // Puts the test's toolbar manager in place before Start. The session then keeps it, which
        // is why the close stores page=4; without this step the session's own manager answers with
        // page=0.
        m_spSession->CreateStartLogics(kToolbar);
        m_spBagListener->pSession = m_spSession;
        return m_spSession.p();
    }

    // Drives a new session of (uin, type) to the given state: 1 and 2 on the way to a new
    // conference, 3 and 4 joining the running one of room 55, 5 in the new conference.
    void ReachState(DWORD dwState, DWORD dwUin = kGroupUin, DWORD dwType = kSessionGroup) {
        NewClosingSession(dwUin, dwType);
        if (dwState == 3 || dwState == 4) {
            // The room must be running before Start(0), which is the call that joins it.
            MakeRunningRoom(55);
            ASSERT_EQ(S_OK, m_spSession->Start(0, nullptr));
            if (dwState == 4) ReplyCs("AppCs0x05_0x06", -2, ServerReply("AppCs0x05_0x06"));
        } else {
            ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
            // State 5 is reached through state 2, so this reply is needed for both.
            if (dwState >= 2) ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
            if (dwState == 5) {
                // The new-room reply brings the room number, and the state reply after it
                // completes the step from 2 to 5.
                ReplyNewRoom(0, nullptr);
                ReplyState(0, nullptr);
            }
        }
        ASSERT_EQ(State(), dwState);
    }

    // Forgets what the set-up did, so that only the close shows.
    void ForgetSetup() {
        m_journal.lines.clear();
        m_spLogic->events.clear();
        calyx::sim::ClearChatTips();
        keelson::sim::ClearDataReports();
        keelson::sim::ClearLinkRecords();
        // With the old bag gone, a close that sends no event reads as "none" and cannot pass on an
        // earlier close's data.
        m_spBagListener->spCloseBag = nullptr;
    }

    // Step reports (through the data-report service) as "id value text1".
    static Strings StepReports() {
        Strings out;
        for (const auto& r : keelson::sim::DataReports()) {
            if (!r.viaService) continue;
            // Sixteen chars are enough: "0x", at most eight hex digits from %X, and the
            // terminating null.
            char id[16];
            std::snprintf(id, sizeof id, "0x%X", r.reportId);
            out.push_back(std::string(id) + " " + std::to_string(r.value2) + " " + Narrow(r.text1));
        }
        return out;
    }
    // Session data reports as "id self flag [info] [data]", the tick checked apart.
    static Strings SessionReports(DWORD dwTick) {
        Strings out;
        for (const auto& r : keelson::sim::DataReports()) {
            if (r.viaService) continue;
            char id[16];
            std::snprintf(id, sizeof id, "0x%X", r.reportId);
            EXPECT_EQ(r.value2, dwTick) << "the tick count of the close";
            out.push_back(std::string(id) + " " + std::to_string(r.value1) + " " + std::to_string(r.flag) + " [" +
                          Narrow(r.text1) + "] [" + Narrow(r.text2) + "]");
        }
        return out;
    }
    // Tips as "gray|blue uin chat text style/show/flag link".
    static Strings TipTexts() {
        Strings out;
        for (const auto& tip : calyx::sim::ChatTips()) {
            std::string line = tip.kind == calyx::sim::ChatTip::Kind::Gray ? "gray " : "blue ";
            line += std::to_string(tip.dwUin) + " " + std::to_string(tip.nChatType) + " " + Narrow(tip.text) + " " +
                    std::to_string(tip.nStyle) + "/" + std::to_string(tip.nShowMs) + "/" + std::to_string(tip.nFlag);
            // A link with an unexpected id prints "other-link", so the comparison fails with the
            // cause in view.
            if (!tip.linkText.empty())
                line += " " + Narrow(tip.linkText) + (tip.linkId == kConfLinkId ? " link" : " other-link");
            out.push_back(line);
        }
        return out;
    }
    // The nArg0 of the last state-change event, -1 when it had none.
    INT LastStateChangeArg0() const {
        INT nArg0 = -1;
        for (const auto& [nEvent, spBag] : m_spLogic->events)
            if (nEvent == 2) {
                // Starts afresh at each state change, so a value from an earlier one cannot stand
                // in for a later one that lacks it.
                nArg0 = -1;
                if (spBag) spBag->GetInt("nArg0", &nArg0);
            }
        return nArg0;
    }
    // True needs a stored entry with a readable value of false. The flag starts as TRUE and a
    // missing entry returns false, so a close that never wrote the flag does not pass.
    static bool MultiAVFlagCleared() {
        const CJMComPtr<IJMData> spFlag = keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1);
        BOOL bFlag = TRUE;
        return spFlag && SUCCEEDED(spFlag->GetBool("MultiAVSession", &bFlag)) && !bFlag;
    }
    // Offers a link service handing out a link object (or none).
    void OfferLinkService(bool bWithLink) {
        CJMComPtr<IJMData> spLink = Util::Data::NewData();
        Core().RegisterService(com::IidOf<ILinkUrlService>(),
                               keelson::sim::NewLinkUrlService(bWithLink ? spLink.p() : nullptr));
    }

    // Kept by their concrete types so that the fixture can set pJournal and the tests can read
    // what was recorded.
    CJMComPtr<com::CComObjectNoLock<CCloseService>> m_spCloseService;
    CJMComPtr<com::CComObjectNoLock<CRecordingChoresMgr>> m_spChoresMgr;
    CJMComPtr<com::CComObjectNoLock<CRecordingReportListener>> m_spReports;
    CJMComPtr<com::CComObjectNoLock<CCloseBagListener>> m_spBagListener;

private:
    // QueryInterface takes a reference for the caller before spLogic releases its own on return,
    // so the new object outlives this function.
    static HRESULT CreateToolbarMgr(IConfBaseLogic** ppLogic) {
        CJMComPtr<com::CComObjectNoLock<CStatusToolbarMgr>> spLogic;
        if (FAILED(com::MakeObject(spLogic))) return E_OUTOFMEMORY;
        return spLogic->QueryInterface(com::IidOf<IConfBaseLogic>(), reinterpret_cast<void**>(ppLogic));
    }
};

// --- a close from each state ----------------------------------------------------------------

TEST_F(ConfSessionCloseTest, CloseFromEachStateTellsEveryoneAndReturnsToNoConference) {
    const std::string kStatus = "last status 30001 1 audio=1 folio=1 plan.pptx page=4";
    const std::string kGrayTip = "gray 30001 1 Conference_SessionEnded 2/0/1";
    // The audio logic stops the capture and the playback at the session's end.
    const std::string kAudioStops = "event 36";
    // The single whiteboard, started with the conference, stops and gives the right back.
    const std::string kWhiteBoardStops = "event 27";
    // One row is one fresh session, closed with the given reason and status. The journal column is
    // compared in order, so it also fixes the sequence of the close.
    struct Case {
        DWORD dwState;
        LONG nReason;
        DWORD dwCloseStatus;
        Strings journal;
        Strings stepReports;
        std::string sessionReport;
        INT nArg0;
    };
    // Room-end tips appear once a room number is known (states 3, 4 and 5), the marked room and
    // the step report in state 5 alone. In "[30001;1700000000] [1;1000;5]" the parts are the uin,
    // the create time (0 before state 5), 1 for a session begun with Start(1) or 2 for Start(0),
    // the reason, and the state that was left. nArg0 is 1 just where the close status is 1.
    const Case cases[] = {
        {1, 10001, 0,
         {kStatus, "event 6", kAudioStops, kAudioStops, "event 2 1>0", "mutex 0 0 0 0", "adapter close", "session event 2 30001 3"},
         {},
         "0x8009F6F 10001 3 [30001;0] [1;10001;1]",
         -1},
        {2, 1001, 2,
         {kStatus, "event 6", kAudioStops, kAudioStops, "event 2 2>0", "mutex 0 0 0 0", "adapter close", "session event 2 30001 3"},
         {},
         "0x8009F6F 10001 3 [30001;0] [1;1001;2]",
         -1},
        {3, 10000, 0,
         {kStatus, "destroy tips 30001 3 55", "event 6", kAudioStops, kAudioStops, "event 2 3>0", "mutex 0 0 0 0", "adapter close",
          "session event 2 30001 3"},
         {},
         "0x8009F6F 10001 3 [30001;0] [2;10000;3]",
         -1},
        {4, 1001, 1,
         {kStatus, "destroy tips 30001 3 55", "event 6", kAudioStops, kAudioStops, "event 2 4>0", "mutex 0 0 0 0", "adapter close",
          "session event 2 30001 3"},
         {},
         "0x8009F6F 10001 3 [30001;0] [2;1001;4]",
         1},
        {5, 1000, 1,
         {kStatus, "destroy tips 30001 3 70001", "mark room 30001 3 70001 1700000000", "event 6", kAudioStops, kAudioStops, kWhiteBoardStops, "event 2 5>0",
          "mutex 0 0 0 0", "adapter close", "session event 2 30001 3"},
         {"0x80099B5 1000 1"},
         "0x8009F6F 10001 3 [30001;1700000000] [1;1000;5]",
         1},
        {5, 10000, 2,
         {kStatus, "destroy tips 30001 3 70001", "mark room 30001 3 70001 1700000000", "event 6", kAudioStops, kAudioStops, kWhiteBoardStops, "event 2 5>0",
          "mutex 0 0 0 0", "adapter close", "session event 2 30001 3"},
         {"0x80099B4 10000 2"},
         "0x8009F6F 10001 3 [30001;1700000000] [1;10000;5]",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.dwState) + ", reason " + std::to_string(c.nReason));
        ReachState(c.dwState);
        // The ASSERTs in ReachState return from that helper alone; without this check the loop
        // would go on with a session in the wrong state.
        if (HasFatalFailure()) return;
        ForgetSetup();
        // Read directly before the close, since SessionReports expects exactly this tick in the
        // report.
        const DWORD dwTick = GetTickCount();

        EXPECT_EQ(S_OK, m_spSession->Close(c.nReason, c.dwCloseStatus));

        EXPECT_EQ(m_journal.lines, c.journal);
        EXPECT_EQ(StepReports(), c.stepReports);
        EXPECT_EQ(SessionReports(dwTick), Strings{c.sessionReport});
        EXPECT_EQ(TipTexts(), Strings{kGrayTip});
        EXPECT_EQ(LastStateChangeArg0(), c.nArg0) << "the close status 1 travels with the state change";
        EXPECT_TRUE(MultiAVFlagCleared());
        EXPECT_EQ(BagText(m_spBagListener->spCloseBag),
                  "30001 3 " + std::to_string(c.nReason) + " " + std::to_string(c.dwCloseStatus) + " 1");
        // In a conference the single whiteboard's stop gives the sub-video right back too (27).
        ASSERT_EQ(m_spLogic->events.size(), c.dwState == 5 ? 5u : 4u) << "6, the audio logic's two 36, 2";
        EXPECT_EQ(m_spLogic->events[0].second.p(), m_spBagListener->spCloseBag.p())
            << "event 6 and the listeners get the same bag";
        EXPECT_TRUE(m_spBagListener->bClosingSeen) << "the session is closing while it tells the listeners";
        EXPECT_FALSE(m_spSession->IsClosing());

        EXPECT_EQ(State(), 0u);
        // Leaving a conference stores the close reason as the last result; a close from state 0
        // does not, as the next test shows.
        EXPECT_EQ(LastResult(), c.nReason);
        // The outputs start with values the close must not leave behind (TRUE here, 99 below), so
        // a getter that writes nothing fails the check.
        BOOL bCreator = TRUE;
        m_spSession->GetRoomRequestFlag(&bCreator);
        EXPECT_FALSE(bCreator);
        DWORD dwCount = 99;
        tagInterfaceServer* pList = nullptr;
        m_spSession->GetInterfaceServerInfo(&dwCount, &pList);
        EXPECT_EQ(dwCount, 0u);
        EXPECT_EQ(pList, nullptr);
        tagConfGlobalInfo* pGlobal = nullptr;
        ASSERT_EQ(S_OK, m_spSession->GetGlobalInfo(&pGlobal));
        EXPECT_FALSE(pGlobal->bCloseStatus1) << "the share values are reset at the end";
        EXPECT_FALSE(pGlobal->pInviteUins);
        // Logic objects, adapter logic and room information stay.
        CJMComPtr<IUnknown> spLogic;
        EXPECT_EQ(S_OK, m_spSession->FindLogic(com::IidOf<IConfMainLogic>(), &spLogic));
        CJMComPtr<IConfAdapterLogic> spAdapter;
        EXPECT_EQ(S_OK, m_spSession->GetAdapterLogic(&spAdapter));
        CJMComPtr<IConfRoomInfo> spRoomInfo;
        ASSERT_EQ(S_OK, m_spSession->GetRoomInfo(&spRoomInfo));
        EXPECT_EQ(spRoomInfo.p(), static_cast<IConfRoomInfo*>(m_spRoomInfo.p()));
    }
}

TEST_F(ConfSessionCloseTest, CloseWithoutConferenceOnlyClearsAndTellsTheListeners) {
    NewClosingSession();
    // A room number without a conference: the session stays in state 0. It shows that the room-end
    // tips depend on the number and not on the state.
    m_spRoomInfo->put_RoomID(77);
    // Gives the reset something to clear, so that the empty path after the close proves the reset
    // took place.
    m_spRoomInfo->put_FilePath(CJMBSTR(L"draft.docx"));
    ForgetSetup();

    EXPECT_EQ(S_OK, m_spSession->Close(1000, 1));

    EXPECT_EQ(m_journal.lines, (Strings{"destroy tips 30001 3 77", "adapter close", "session event 2 30001 3"}))
        << "no status, no event 6, no state change, no marked room";
    EXPECT_EQ(BagText(m_spBagListener->spCloseBag), "30001 3 1000 1 -");
    EXPECT_TRUE(keelson::sim::DataReports().empty());
    EXPECT_TRUE(calyx::sim::ChatTips().empty());
    EXPECT_TRUE(MultiAVFlagCleared());
    CJMBSTR bsPath;
    m_spRoomInfo->get_FilePath(&bsPath);
    EXPECT_EQ(bsPath.Length(), 0u) << "the share values are reset";
    EXPECT_EQ(State(), 0u);
    EXPECT_EQ(LastResult(), 10000) << "the last result stays";
}

// Counterpart of the test above: the same close in state 0, but with no room number set, so the
// "destroy tips" line is absent.
TEST_F(ConfSessionCloseTest, CloseWithoutRoomNumberWritesNoRoomEndTips) {
    NewClosingSession();
    ForgetSetup();
    EXPECT_EQ(S_OK, m_spSession->Close(1000, 0));
    EXPECT_EQ(m_journal.lines, (Strings{"adapter close", "session event 2 30001 3"}));
}

// --- the blue tip of a buddy or discussion close ------------------------------------------------

TEST_F(ConfSessionCloseTest, BlueTipOnTheFirstCloseOfTheDayWithTheChatOpenAndALink) {
    const std::string kBlueTip = " AV_BUDDY_VMIC_BLUE_TIP 2/-1/0 AV_BUDDY_VMIC_BLUE link";
    // The buddy and discussion rows meet all the conditions for the blue tip. The next three each
    // take away one: the open chat, the new day or the link object. The group row has all three
    // and still gets none, so the session type counts too.
    struct Case {
        const char* name;
        DWORD dwUin;
        DWORD dwType;
        int nChatType;
        bool bChatOpen;
        bool bNewDay;
        bool bLink;
        Strings tips;
        bool bReport;
    };
    const Case cases[] = {
        {"buddy", kBuddyUin, kSessionBuddy, 0, true, true, true, {"blue 20002 0" + kBlueTip}, true},
        {"discussion", kDiscussUin, kSessionDiscuss, 3, true, true, true,
         {"blue 40001 3" + kBlueTip, "gray 40001 3 Conference_SessionEnded 2/0/1"}, true},
        {"buddy, chat closed", kBuddyUin, kSessionBuddy, 0, false, true, true, {}, false},
        {"buddy, same day", kBuddyUin, kSessionBuddy, 0, true, false, true, {}, false},
        {"buddy, no link object", kBuddyUin, kSessionBuddy, 0, true, true, false, {}, false},
        {"group", kGroupUin, kSessionGroup, 1, true, true, true, {"gray 30001 1 Conference_SessionEnded 2/0/1"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before SetChatOpen, so it cannot undo the setting of this row.
        tiller::sim::Reset();
        tiller::sim::SetChatOpen(c.dwUin, c.nChatType, c.bChatOpen);
        OfferLinkService(c.bLink);
        // The day of the last close is behind us: this close is the first of its day.
        CConfSession::IsSpecTimes();
        // Moves 25 hours, not 24, so the local date changes even on a day lengthened by a clock
        // change: from 00:10 on a 25-hour day, 24 hours lead only to 23:10 of the same date. The
        // session is made after the jump and does not live through it.
        if (c.bNewDay) Clock().AdvanceMs(kDay + 3600 * 1000);
        ReachState(5, c.dwUin, c.dwType);
        if (HasFatalFailure()) return;
        ForgetSetup();

        EXPECT_EQ(S_OK, m_spSession->Close(1000, 0));

        EXPECT_EQ(TipTexts(), c.tips);
        // The report goes with the blue tip and is absent in the rows without one. A gray tip
        // alone does not cause it.
        EXPECT_EQ(m_journal.Matching("report"), c.bReport ? Strings{"report [0X8006925 ]"} : Strings{});
        EXPECT_EQ(m_journal.Matching("mark room").size(), 1u);
        if (c.dwType == kSessionBuddy) {
            EXPECT_TRUE(StepReports().empty()) << "a buddy session has no step log";
        }
    }
}

// A buddy session is stored under chat type 0 and the buddy's uin, where a group uses chat type 1.
TEST_F(ConfSessionCloseTest, BuddyCloseStoresTheStatusForTheBuddyChat) {
    ReachState(5, kBuddyUin, kSessionBuddy);
    ForgetSetup();
    EXPECT_EQ(S_OK, m_spSession->Close(1000, 0));
    EXPECT_EQ(m_journal.Matching("last status"), Strings{"last status 20002 0 audio=1 folio=1 plan.pptx page=4"});
}

// The session's own start list: its toolbar manager reads the audio logic's switch (on).
TEST_F(ConfSessionCloseTest, StatusComesFromTheSessionsOwnToolbarManager) {
    // NewSession is used without the test's toolbar manager, so Start supplies the session's own.
    // Its file path is empty, which leaves the two blanks before "page=0" in the expected line.
    NewSession();
    m_spBagListener->pSession = m_spSession;
    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    ForgetSetup();
    EXPECT_EQ(S_OK, m_spSession->Close(10001, 0));
    EXPECT_EQ(m_journal.Matching("last status"), Strings{"last status 30001 1 audio=1 folio=0  page=0"});
}

// --- once a day ---------------------------------------------------------------------------------

TEST_F(ConfSessionCloseTest, IsSpecTimesAnswersTrueOncePerLocalDate) {
    // The answer is ignored: the date is remembered across sessions and tests, so this first call
    // may give either result. After it, today counts as used.
    CConfSession::IsSpecTimes();
    EXPECT_FALSE(CConfSession::IsSpecTimes()) << "the same day";
    EXPECT_TRUE(HasLog(L"Calyx|ConfSession", L"[IsSpecTimes]bRet[0]"));

    // Up to the last second before the next local midnight, then across it.
    const std::time_t now = static_cast<std::time_t>(Clock().WallUs() / 1000000);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    std::tm midnight = local;
    // mktime normalizes a day past the end of the month into the next month, and tm_isdst = -1
    // lets it work out daylight saving for that date.
    midnight.tm_mday += 1;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;
    const std::time_t tMidnight = std::mktime(&midnight);
    // Makes sure the difference below is at least one second, so the unsigned conversion cannot
    // wrap.
    ASSERT_GT(tMidnight, now);
    // From 18:00:00 midnight is 21,600 seconds away, so the clock moves 21,599 seconds to
    // 23:59:59. The cast comes before the multiplication, which therefore runs in 64 bits.
    Clock().AdvanceMs(static_cast<std::uint64_t>(tMidnight - now - 1) * 1000);
    EXPECT_FALSE(CConfSession::IsSpecTimes()) << "23:59:59 of the same day";
    Clock().AdvanceMs(1000);
    EXPECT_TRUE(CConfSession::IsSpecTimes()) << "a new day";
    EXPECT_TRUE(HasLog(L"Calyx|ConfSession", L"[IsSpecTimes]bRet[1]"));
    EXPECT_FALSE(CConfSession::IsSpecTimes());
}

// --- after the close ----------------------------------------------------------------------------

TEST_F(ConfSessionCloseTest, ClosedSessionStartsAgainWithItsLogicAdapterAndRoom) {
    ReachState(5);
    ASSERT_EQ(S_OK, m_spSession->Close(1000, 0));
    ForgetSetup();
    // Drops the requests of the first conference, so the count of one below belongs to the second
    // start.
    calyx::sim::ClearCsRequests();
    m_avScript->roomRequests.clear();

    ASSERT_EQ(S_OK, m_spSession->Start(1, nullptr));
    EXPECT_EQ(State(), 1u);
    EXPECT_EQ(CsCount("AppCs0x01_0x02"), 1u) << "the adapter logic sends the request again";
    ReplyCs("AppCs0x01_0x02", -2, ServerReply("AppCs0x01_0x02"));
    // A room number other than the first conference's 70001 shows that the second close marks the
    // new room and not a remembered one.
    ReplyNewRoom(0, nullptr, 70002);
    ReplyState(0, nullptr);
    EXPECT_EQ(State(), 5u);
    EXPECT_EQ(m_journal.Matching("event 2"), (Strings{"event 2 0>1", "event 2 1>2", "event 2 2>5"}))
        << "the same logic object hears the new start";
    EXPECT_TRUE(m_journal.Matching("logic released").empty());
    EXPECT_EQ(m_journal.Matching("session event 1"), Strings{"session event 1 30001 3"});

    ForgetSetup();
    ASSERT_EQ(S_OK, m_spSession->Close(1000, 0));
    EXPECT_EQ(m_journal.Matching("mark room"), Strings{"mark room 30001 3 70002 1700000000"});
    EXPECT_EQ(State(), 0u);
}

TEST_F(ConfSessionCloseTest, SessionDroppedDuringItsCloseLivesUntilTheCloseEnds) {
    ReachState(5);
    ForgetSetup();
    // Taken as a plain pointer because the callback below drops m_spSession. It is good for the
    // call to Close but must not be used afterwards, when the session is destroyed.
    CSession* pSession = m_spSession.p();
    // Event 6 comes early in the close, before the state change and the listeners. Releasing the
    // session there leaves most of the work to be done by an object the test no longer holds.
    m_spLogic->onEvent = [this](LONG nEvent, IJMData*) {
        if (nEvent != 6) return;
        // Must come before the next line, which clears the pointer this call goes through.
        m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
        m_spBagListener->pSession = nullptr;
    };

    EXPECT_EQ(S_OK, pSession->Close(1000, 0));

    ASSERT_FALSE(m_journal.lines.empty());
    EXPECT_EQ(m_journal.lines.back(), "logic released") << "destroyed once the close is over";
    // The blank after the 2 keeps out "event 27", which a close from state 5 also journals.
    EXPECT_EQ(m_journal.Matching("event 2 "), Strings{"event 2 5>0"});
    EXPECT_EQ(m_journal.Matching("session event 2"), Strings{"session event 2 30001 3"});
    // The share-screen logic's log of the conference is sent when the logic goes.
    EXPECT_EQ(keelson::sim::DataReports().size(), 3u)
        << "the step report, the session data report and the screen-share log";
}

}  // namespace
}  // namespace folio::test

// The buddy chat's conference entry: the start and the accept, the toolbar's invite button,
// the refreshes of the chat toolbar, the file entry and what follows a buddy conference's close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuddyServiceStub.h"
#include "CreateMgrFixture.h"
#include "ConfChatToolbar.h"
#include "ICreateDiscMgr.h"
#include "zk/ElementExt.h"
#include "IConfMsgRouteExt.h"
#include "IConfMsgRouteMgr.h"
#include "calyx/AVCommEventExt.h"
#include "entries/buddy/ConfBuddyEntry.h"
#include "keelson/C2CService.h"
#include "keelson/C2CServiceSim.h"
#include "keelson/PresenceSim.h"
#include "vovido/BubbleTipSim.h"
#include "vovido/ChatFrameSim.h"
#include "vovido/sim.h"

namespace {

using folio::test::CBuddyService;
using folio::test::kBuddyUin;

// A failure code other than E_FAIL, so a test can tell that the service's own answer is handed
// back unchanged. The cast is needed because the value does not fit a signed HRESULT.
constexpr HRESULT kRefused = static_cast<HRESULT>(0x81000001);

// Stands in for the service that creates discussions. It answers only the plain StartCreate; the
// other two starts return E_NOTIMPL and record nothing, so a call that took one of them would
// leave the list empty.
class CRecordingCreateDiscMgr : public com::CComObjectRootEx, public com::IDispatchImpl<ICreateDiscMgr> {
public:
    FOLIO_COM_MAP(CRecordingCreateDiscMgr, ICreateDiscMgr, com::Via<IDispatch, ICreateDiscMgr>)
    HRESULT STDMETHODCALLTYPE StartCreate(INT nEntry, INT nStart, DWORD dwUin) override {
        // Recorded before the answer is given, so a start that is set to fail is still listed.
        calls.push_back({nEntry, nStart, dwUin});
        return hr;
    }
    HRESULT STDMETHODCALLTYPE StartCreateFromGroup(INT, INT, DWORD, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StartCreateEx(INT, INT, DWORD, INT, IUnknown*, BOOL, tagLastConfStatus*) override {
        return E_NOTIMPL;
    }
    struct Call {
        INT nEntry, nStart;
        DWORD dwUin;
        // Lets a test compare the whole list at once, which checks the arguments, the order and
        // the number of calls together.
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
    HRESULT hr = S_OK;
};

// A routing manager that says whether an invitation is pending.
class CPendingRouteMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMsgRouteMgr> {
public:
    FOLIO_COM_MAP(CPendingRouteMgr, IConfMsgRouteMgr)
    HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD, int, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD, int, BOOL, BOOL, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndAllMsgRoute() override { return S_OK; }
    // The answer is yes for every number and type, so this manager is registered only at the point
    // where a test wants the invitation to be waiting.
    HRESULT STDMETHODCALLTYPE GetInviteState(DWORD, int, BOOL* pbHasInvite) override {
        *pbHasInvite = TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD, int) override { return S_OK; }
};

class ConfBuddyEntryTest : public folio::test::CreateMgrFixture {
public:
    // The simulated services keep their state outside the fixture and are reset first. The
    // conference and discussion services are registered before Initialize, so the entry finds them
    // from its first call on.
    ConfBuddyEntryTest() {
        keelson::sim::ResetC2CServices();
        keelson::sim::ResetPresence();
        vovido::sim::ClearGuideBubbles();
        Core().RegisterService(com::IidOf<IBuddyPreStartService>(), keelson::sim::NewBuddyPreStartService());
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        com::MakeObject(m_spCreateDisc);
        Core().RegisterService(com::IidOf<ICreateDiscMgr>(), static_cast<ICreateDiscMgr*>(m_spCreateDisc.p()));
        com::MakeObject(m_spEntry);
        m_spEntry->Initialize();
    }
    ~ConfBuddyEntryTest() override {
        // A test may have uninitialized and released the entry itself, hence the check.
        if (m_spEntry) m_spEntry->Uninitialize();
        m_spEntry = nullptr;
        keelson::sim::ResetPresence();
        vovido::sim::ClearGuideBubbles();
    }

    // Plays the host: packs the number and the type into a bag and hands it to the first
    // registered listener, whose answer is returned. In the tests below event 1 is a start and 2 a
    // close, and type 2 is a buddy's session.
    HRESULT SessionEvt(INT nEvt, DWORD dwUin, INT nType) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwUin", dwUin);
        spBag->SetInt("nType", nType);
        return ListenersOf<IAVGSessionExtEvt>()[0]->OnSessionEvt(nEvt, spBag);
    }
    std::size_t ToolbarRefreshes(DWORD dwUin) const {
        std::size_t n = 0;
        for (const auto& update : const_cast<ConfBuddyEntryTest*>(this)->Core().UpdateItems()) {
            // Reset for each update, so one without data, or without a number in it, counts as 0
            // and not as the previous update's buddy.
            DWORD dw = 0;
            if (update.data) update.data->GetDWord("dwUin", &dw);
            n += dw == dwUin ? 1 : 0;
        }
        return n;
    }

    CJMComPtr<com::CComObjectNoLock<CBuddyService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CRecordingCreateDiscMgr>> m_spCreateDisc;
    CJMComPtr<com::CComObjectNoLock<CConfBuddyEntry>> m_spEntry;
};

TEST_F(ConfBuddyEntryTest, AStartGoesToTheConferenceServiceAsTheBuddysSession) {
    CJMComPtr<IJMData> spGiven = Util::Data::NewData();
    // Two starts, one with a bag and one without, show that a given bag reaches the service as the
    // same object and that a null one is replaced before the call.
    EXPECT_EQ(m_spEntry->StartBuddyConf(kBuddyUin, 2, spGiven), S_OK);
    EXPECT_EQ(m_spEntry->StartBuddyConf(kBuddyUin, 1, nullptr), S_OK);
    ASSERT_EQ(m_spService->starts.size(), 2u);
    EXPECT_EQ(m_spService->starts[0].csid, tagConfSessionID(kBuddyUin, kSessionBuddy));
    EXPECT_EQ(m_spService->starts[0].eStartType, 2u);
    EXPECT_EQ(m_spService->starts[0].spData.p(), spGiven.p());
    EXPECT_TRUE(m_spService->starts[1].spData) << "a bag is made when none is given";
    EXPECT_EQ(keelson::sim::BuddyPreStarts(), (std::vector<DWORD>{kBuddyUin, kBuddyUin}));
    EXPECT_TRUE(HasLog(L"Calyx|ConfBuddyEntry", L"StartBuddyConf | dwUin=20002, eStartType=2"));

    // Three refusals follow, each with one thing wrong: no number, the user offline, no conference
    // service. The user is set online again before the third, or that one would fail for the
    // second's reason.
    EXPECT_EQ(m_spEntry->StartBuddyConf(0, 2, nullptr), E_FAIL);
    keelson::sim::SetOnline(folio::test::kSelfUin, false);
    EXPECT_EQ(m_spEntry->StartBuddyConf(kBuddyUin, 2, nullptr), E_FAIL) << "offline";
    keelson::sim::SetOnline(folio::test::kSelfUin, true);
    Core().UnregisterService(com::IidOf<IConfService>());
    EXPECT_EQ(m_spEntry->StartBuddyConf(kBuddyUin, 2, nullptr), E_FAIL) << "no conference service";
    // Still the two starts from above: no refused call reached the service.
    EXPECT_EQ(m_spService->starts.size(), 2u);
}

TEST_F(ConfBuddyEntryTest, AnAcceptStartsWithType7AndTellsTheBuddyOnlyWhenTheStartWasNotRefused) {
    // The accept is a start followed by a command to the buddy. The command depends on the start's
    // result, so the two lists are checked side by side.
    EXPECT_EQ(m_spEntry->AcceptBuddyConf(kBuddyUin), S_OK);
    ASSERT_EQ(m_spService->starts.size(), 1u);
    EXPECT_EQ(m_spService->starts[0].eStartType, 7u);
    ASSERT_EQ(m_spService->embedCmds.size(), 1u);
    EXPECT_EQ(m_spService->embedCmds[0].wType, 1);
    EXPECT_EQ(m_spService->embedCmds[0].csid, tagConfSessionID(kBuddyUin, kSessionBuddy));
    EXPECT_FALSE(m_spService->embedCmds[0].bWithData);

    m_spService->hrStart = kRefused;
    EXPECT_EQ(m_spEntry->AcceptBuddyConf(kBuddyUin), kRefused);
    EXPECT_EQ(m_spService->embedCmds.size(), 1u) << "a refused accept sends no command";
    // S_FALSE is a success code, so the command goes out and the count rises from 1 to 2. A test
    // for S_OK alone in the entry would lose this case.
    m_spService->hrStart = S_FALSE;
    EXPECT_EQ(m_spEntry->AcceptBuddyConf(kBuddyUin), S_FALSE);
    EXPECT_EQ(m_spService->embedCmds.size(), 2u);

    // The drop menu's choice is a start of that type, whatever it answers.
    m_spService->hrStart = E_FAIL;
    // The service answers E_FAIL, yet the selection returns S_OK: the result of the start is not
    // passed on to the menu.
    EXPECT_EQ(m_spEntry->OnConfActionSelect(kBuddyUin, 9, nullptr), S_OK);
    EXPECT_EQ(m_spService->starts.back().eStartType, 9u);
}

TEST_F(ConfBuddyEntryTest, TheInviteButtonTurnsARunningBuddyConferenceIntoADiscussion) {
    IChatFrameToolbarExt* pToolbar = ListenersOf<IChatFrameToolbarExt>()[0];
    BOOL bHandled = FALSE;
    EXPECT_EQ(pToolbar->InviteUser(kBuddyUin, nullptr, 0, &bHandled), S_FALSE) << "no conference runs";
    m_spService->AddSession(kBuddyUin, kSessionBuddy, 5);
    // The session now runs, so the bag alone makes the entry decline. Neither of the two declined
    // calls may create a discussion or write a report.
    EXPECT_EQ(pToolbar->InviteUser(kBuddyUin, Util::Data::NewData(), 0, &bHandled), S_FALSE) << "with data";
    EXPECT_TRUE(m_spCreateDisc->calls.empty());
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(pToolbar->InviteUser(kBuddyUin, nullptr, 0, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    // Just one call, although the button was pressed three times, and the buddy's number is passed
    // along as the one to start from.
    EXPECT_EQ(m_spCreateDisc->calls, (std::vector<CRecordingCreateDiscMgr::Call>{{1, 2, kBuddyUin}}));
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0X80050F3"}));

    // When the creation fails the entry answers as if it had not acted: S_FALSE, with bHandled
    // left as it was. The flag is reset first because the earlier success had set it.
    m_spCreateDisc->hr = E_FAIL;
    bHandled = FALSE;
    EXPECT_EQ(pToolbar->InviteUser(kBuddyUin, nullptr, 0, &bHandled), S_FALSE);
    EXPECT_FALSE(bHandled);
}

TEST_F(ConfBuddyEntryTest, InvitationsAndTheBuddysAudioVideoStateRefreshTheToolbarOfBuddyChatsOnly) {
    // Drops whatever was queued while the fixture was set up, so the checks for an empty list
    // below see only this test's events.
    Core().ClearUpdateItems();
    IConfMsgRouteExt* pInvite = ListenersOf<IConfMsgRouteExt>()[0];
    EXPECT_EQ(pInvite->OnInviteEvt(30001, 1, 1, nullptr), S_FALSE) << "a group chat";
    // The type is a buddy's here but the number is 0, which is turned down as well.
    EXPECT_EQ(pInvite->OnInviteEvt(0, 0, 1, nullptr), S_FALSE);
    EXPECT_TRUE(Core().UpdateItems().empty());
    // Event 3 is accepted with S_OK but refreshes nothing, so the return value alone does not tell
    // whether the toolbar was updated.
    EXPECT_EQ(pInvite->OnInviteEvt(kBuddyUin, 0, 3, nullptr), S_OK);
    EXPECT_TRUE(Core().UpdateItems().empty()) << "only the start and the end of an invitation";
    EXPECT_EQ(pInvite->OnInviteEvt(kBuddyUin, 0, 1, nullptr), S_OK);
    EXPECT_EQ(pInvite->OnInviteEvt(kBuddyUin, 0, 2, nullptr), S_OK);
    // Events 1 and 2 each update three items, 2 x 3 = 6; the ignored calls before them add none.
    EXPECT_EQ(ToolbarRefreshes(kBuddyUin), 6u) << "three items each";

    IJMAVCommEventExt* pAVComm = ListenersOf<IJMAVCommEventExt>()[0];
    EXPECT_EQ(pAVComm->OnBuddyAVStatusUpdate(0, 1), S_FALSE);
    // Another buddy's number is used so that its three updates are counted apart from the six
    // above.
    EXPECT_EQ(pAVComm->OnBuddyAVStatusUpdate(20003, 1), S_OK);
    EXPECT_EQ(ToolbarRefreshes(20003), 3u);
}

TEST_F(ConfBuddyEntryTest, TwoClosesWithinASecondGiveOneBubbleInTheSecondChat) {
    // Both chats are open, so a bubble in the second one is the entry's choice and not the only
    // window left.
    tiller::sim::SetChatOpen(kBuddyUin, 0, true);
    tiller::sim::SetChatOpen(20003, 0, true);
    // The reference is kept so that the test can see the entry change the record later.
    folio::test::CAttrRoomInfo& room = m_spService->AddRoomInfo(kBuddyUin, kSessionBuddy);
    EXPECT_EQ(SessionEvt(0, kBuddyUin, 2), E_INVALIDARG);
    EXPECT_EQ(ListenersOf<IAVGSessionExtEvt>()[0]->OnSessionEvt(2, nullptr), E_INVALIDARG);
    EXPECT_EQ(SessionEvt(2, 30001, 3), S_FALSE) << "a group's session";
    EXPECT_EQ(SessionEvt(1, kBuddyUin, 2), S_OK);
    EXPECT_TRUE(m_spEntry->ClosedConferences().empty()) << "a start";

    // Taking this close as 0 ms, the refresh is due at 300 and the bubble at 1000. The second
    // close comes at 500 and sets both anew, to 800 and 1500.
    EXPECT_EQ(SessionEvt(2, kBuddyUin, 2), S_OK);
    Advance(500);
    EXPECT_EQ(room.attr2, 0u) << "300 ms later the room record's second attribute is cleared";
    EXPECT_EQ(SessionEvt(2, 20003, 2), S_OK);
    // The first close's own refresh ran at 300 ms and is dropped here. The three updates of the
    // first chat counted below therefore come from the second refresh, which goes through all
    // closed conferences.
    Core().ClearUpdateItems();
    Advance(300);
    EXPECT_EQ(ToolbarRefreshes(kBuddyUin), 3u) << "the closed set is not emptied";
    EXPECT_EQ(ToolbarRefreshes(20003), 3u);
    // This reaches 1499 ms, past the 1000 at which the first close alone would have shown a bubble
    // and one short of the new end.
    Advance(699);
    EXPECT_TRUE(vovido::sim::GuideBubbles().empty()) << "the second close restarted the bubble's second";
    Advance(1);
    const auto bubbles = vovido::sim::GuideBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].tipName, L"AVSettingBtnTips");
    EXPECT_EQ(bubbles[0].frameName, L"SettingBtn");
    // The bubble belongs to the last chat closed, while the closed set keeps both numbers.
    EXPECT_EQ(m_spEntry->TipUin(), 20003u);
    EXPECT_EQ(m_spEntry->ClosedConferences().size(), 2u);
    EXPECT_TRUE(HasLog(L"Calyx|ConfBuddyEntry", L"OnSessionExtEvt_SessionClose Evt [2] dwUin [20003]"));
}

TEST_F(ConfBuddyEntryTest, TheFileEntryOfOtherChatsIsIgnoredAndAPendingInvitationRefusesIt) {
    IJMConfExt* pConfExt = nullptr;
    CJMComPtr<IUnknown> spExt;
    // The file entry is fetched through GetExtension, the way a host would reach it, so the lookup
    // by interface is tested along with the call.
    ASSERT_EQ(m_spEntry->GetExtension(com::IidOf<IJMConfExt>(), GUID_NULL, nullptr, &spExt), S_OK);
    CJMComPtr<IJMConfExt> spConfExt = com::QueryTo<IJMConfExt>(spExt.p());
    pConfExt = spConfExt.p();
    ASSERT_NE(pConfExt, nullptr);
    CJMBSTR bsPath(L"/d/a.doc");
    // An ignored chat and a handled one both answer S_OK, so only the report tells them apart.
    EXPECT_EQ(pConfExt->StartFileConf(40004, 3, bsPath), S_OK);
    EXPECT_TRUE(Reports().empty()) << "a discussion's file entry";
    EXPECT_EQ(pConfExt->StartFileConf(kBuddyUin, 0, bsPath), S_OK);
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0X8004E4A"}));
    vovido::sim::ClearMessageBoxes();  // the share's own question

    // While the buddy's invitation waits, the file is not shared: a box says why.
    CJMComPtr<com::CComObjectNoLock<CPendingRouteMgr>> spRoute;
    com::MakeObject(spRoute);
    // Registered only now, after the share above went through without a waiting invitation. The
    // same call with the same arguments then gives a different outcome.
    Core().RegisterService(com::IidOf<IConfMsgRouteMgr>(), static_cast<IConfMsgRouteMgr*>(spRoute.p()));
    EXPECT_EQ(pConfExt->StartFileConf(kBuddyUin, 0, bsPath), S_OK);
    const auto boxes = vovido::sim::MessageBoxes();
    // The boxes were cleared after the first share, so this one can only come from the refusal.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Conference_ErrorTips_FileEntry_OtherFolio");
    EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
    EXPECT_EQ(boxes[0].uType, 0x40u);

    // The drop menu answers the chat toolbar's points before the entry's own.
    CJMComPtr<IUnknown> spToolbarItems;
    EXPECT_EQ(m_spEntry->GetExtension(EXT_BuddyChatToolbar, GUID_NULL, nullptr, &spToolbarItems), S_OK);
    EXPECT_TRUE(com::QueryTo<IZKElementExt>(spToolbarItems.p())) << "the menu's item listener";

    CJMComPtr<IUnknown> spPostLogin, spNone;
    // An interface may be offered with no handler behind it: the query succeeds and the call
    // answers E_NOTIMPL. An identifier the entry does not know fails at the query with
    // E_NOINTERFACE.
    EXPECT_EQ(m_spEntry->GetExtension(com::IidOf<IJMPostLoginFlowExt>(), GUID_NULL, nullptr, &spPostLogin), S_OK);
    EXPECT_EQ(com::QueryTo<IJMPostLoginFlowExt>(spPostLogin.p())->OnFinalLoginOK(TRUE), E_NOTIMPL)
        << "nothing is bound to it";
    EXPECT_EQ(m_spEntry->GetExtension(GUID_NULL, GUID_NULL, nullptr, &spNone), E_NOINTERFACE);
    ASSERT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u);
    // The match data of the registration names the chat frame events the entry wants, and 15 is
    // the only one.
    EXPECT_EQ(vovido::sim::ChatFrameEventsOf(MatchData(com::IidOf<IYKChatFrameExt>())[0]), (std::vector<INT>{15}));
}

TEST_F(ConfBuddyEntryTest, TheEntryLeavesEveryPointItRegisteredAt) {
    // Each point is counted before the entry leaves as well, because a count of 0 afterwards would
    // prove nothing if it had never registered.
    for (const IID& point : {com::IidOf<IYKChatFrameExt>(), com::IidOf<IConfMsgRouteExt>(),
                             com::IidOf<IAVGSessionExtEvt>(), com::IidOf<IChatFrameToolbarExt>(),
                             com::IidOf<IJMAVCommEventExt>()})
        EXPECT_EQ(RegistrationCount(point), 1u);
    m_spEntry->Uninitialize();
    // Released here so that the fixture's destructor does not uninitialize the entry a second
    // time.
    m_spEntry = nullptr;
    for (const IID& point : {com::IidOf<IYKChatFrameExt>(), com::IidOf<IConfMsgRouteExt>(),
                             com::IidOf<IAVGSessionExtEvt>(), com::IidOf<IChatFrameToolbarExt>(),
                             com::IidOf<IJMAVCommEventExt>()})
        EXPECT_EQ(RegistrationCount(point), 0u);
}

}  // namespace

// The conference panel of group chat sidebars: when it shows, its properties and control with
// the session's marquee inside, its refresh on room-record changes and its close answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfGlobalInfo.h"
#include "IConfSession.h"
#include "SidebarEntryFixture.h"
#include "entries/sidebar/CFGroupSidebarExtEntry.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "vovido/ChatFrameExt.h"
#include "zk/ElementExt.h"

namespace {

using folio::test::CMarqueeLogic;
using folio::test::SidebarEntryFixture;

constexpr DWORD kSelf = SidebarEntryFixture::kSelf;
constexpr DWORD kGroup = 30001;
constexpr DWORD kDisc = 40001;
// The first id names the panel as an item, the second the place in the chat sidebar that asks for
// it. Refreshes have to carry both, and the record-change test checks this.
const GUID kPanelItem = com::GuidFromText("{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}");
const GUID kChatSidebarPoint = com::GuidFromText("{8FE711E1-796A-46CB-B734-F31F962369BB}");

class CFGroupSidebarExtEntryTest : public SidebarEntryFixture {
public:
    // The group, the layout folder and the strings are set before the entry is made. The refresh
    // list is emptied last, so that each test counts its own refreshes and not those caused by the
    // setup.
    CFGroupSidebarExtEntryTest() {
        keelson::sim::SetGroupExist(kGroup, true);
        // The panel's control is built from a layout file under this alias. The test that points
        // it to a folder that does not exist gets E_FAIL instead of a panel.
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        hearth::sim::SetString(L"Folio", L"Conference_GroupConf_IndWnd_AIOSidebarTitie", L"Group conference");
        hearth::sim::SetString(L"Folio", L"AV_Commession", L"Conference");
        com::MakeObject(m_spEntry);
        CJMComPtr<IUnknown> spExt;
        m_spEntry->GetExtension(kChatSidebarPoint, GUID_NULL, nullptr, &spExt);
        m_spExt = com::QueryTo<IZKElementExt>(spExt.p());
        Core().ClearUpdateItems();
    }
    // The listener is let go before its entry. The string tables are set through free functions
    // and not through the fixture, so they are cleared here to keep them out of the next test.
    ~CFGroupSidebarExtEntryTest() override {
        m_spExt = nullptr;
        m_spEntry = nullptr;
        hearth::sim::ClearStringTables();
    }

    // Uses the right item and target, so callers vary just the bag. The out pointer is emptied
    // first; a result left from an earlier call would otherwise look like an answer to this one.
    HRESULT Properties(IJMData* pIn, CJMComPtr<IJMData>& spOut) {
        spOut = nullptr;
        CJMBSTR bsName(L"default");
        return m_spExt->GetProperties(kPanelItem, bsName.m_str, pIn, &spOut);
    }
    HRESULT Control(IJMData* pIn, IZKElement* pParent, CJMComPtr<IZKControl>& spOut) {
        spOut = nullptr;
        CJMBSTR bsName(L"default");
        return m_spExt->GetControl(kPanelItem, bsName.m_str, pIn, pParent, &spOut);
    }
    // The group's session, in state dwState with the UI mode nUIMode.
    CJMComPtr<IConfSession> Session(DWORD dwState, INT nUIMode) {
        // CreateSession also serves when the session exists, so bCreated is not looked at. On
        // failure the helper returns null, which is why callers that need the session assert it.
        CJMComPtr<IConfSession> spSession;
        BOOL bCreated = FALSE;
        if (FAILED(m_spService->CreateSession(kGroup, kSessionGroup, &spSession, &bCreated)) || !spSession)
            return nullptr;
        // State 0 means that the session is left as it was created; SetSessionState is not called
        // with 0. The tables below use 0 for a user who has not joined and 5 for one who has.
        if (dwState != 0) spSession->SetSessionState(static_cast<LONG>(dwState));
        tagConfGlobalInfo* pGlobal = nullptr;
        // The UI mode is written straight into the session's global information, without any
        // notification. The entry has to read it when it is asked.
        if (SUCCEEDED(spSession->GetGlobalInfo(&pGlobal)) && pGlobal != nullptr) pGlobal->nUIMode = nUIMode;
        return spSession;
    }
    // A null bag, a key that is not there and a null string all give an empty text, so a wrong bag
    // fails the comparison instead of crashing the test.
    static std::wstring Text(IJMData* pBag, LPCSTR pszKey) {
        CJMBSTR bs;
        if (pBag == nullptr || FAILED(pBag->GetString(pszKey, &bs)) || static_cast<BSTR>(bs) == nullptr) return L"";
        return static_cast<BSTR>(bs);
    }

    CJMComPtr<com::CComObjectNoLock<CCFGroupSidebarExtEntry>> m_spEntry;
    CJMComPtr<IZKElementExt> m_spExt;
};

TEST_F(CFGroupSidebarExtEntryTest, OnlyTheChatSidebarPointGetsThePanel) {
    CJMComPtr<IUnknown> spOut;
    EXPECT_EQ(m_spEntry->GetExtension(kChatSidebarPoint, GUID_NULL, nullptr, &spOut), S_OK);
    EXPECT_TRUE(com::QueryTo<IZKElementExt>(spOut.p()));
    spOut = nullptr;
    // The point is matched by its own id and not by interface: even the id of IZKElementExt, which
    // the panel does implement, is refused.
    EXPECT_EQ(m_spEntry->GetExtension(com::IidOf<IZKElementExt>(), GUID_NULL, nullptr, &spOut), E_NOINTERFACE);
    EXPECT_FALSE(spOut);
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(m_spEntry->GetUnknown()));
}

TEST_F(CFGroupSidebarExtEntryTest, ThePanelShowsWhileAConferenceRunsThatTheUserMaySee) {
    // Each case builds its world in a function because the world may be set up only after the
    // previous case has been cleared away.
    struct Case {
        const char* name;
        std::function<void()> world;
        BOOL bShow;
        const wchar_t* log;  // a record the answer leaves, or null
    };
    // The cases fix these rules. Without a running conference the panel is hidden. While not
    // joined, the UI mode does not count and the panel shows unless the user is alone in the room.
    // Once joined, being alone does not count and the mode decides: 2 hides the panel, 1 shows it.
    const Case cases[] = {
        {"no record", [] {}, FALSE, nullptr},
        {"application type 0", [this] { RunConference(kGroup, kSessionGroup, 0); }, FALSE, nullptr},
        {"a conference and no session", [this] { RunConference(kGroup, kSessionGroup); }, TRUE, nullptr},
        {"not joined, others in the room",
         [this] {
             RunConference(kGroup, kSessionGroup);
             Session(0, 0);
         },
         TRUE, nullptr},
        {"not joined and alone in the room",
         [this] {
             // The member list holds the user and nobody else. The same room with state 5 and mode
             // 1 shows the panel further down, so it is the state that makes the difference.
             RunConference(kGroup, kSessionGroup, 1, {kSelf});
             Session(0, 0);
         },
         FALSE, L"只有自己在房间"},
        {"joined, the main panel in the chat window",
         [this] {
             RunConference(kGroup, kSessionGroup);
             // State 5 with mode 2 hides the panel; either change alone, state 0 with mode 2 or
             // state 5 with mode 1, shows it.
             Session(5, 2);
         },
         FALSE, L"大界面状态不展示跑马灯"},
        {"joined, chat-window mode",
         [this] {
             RunConference(kGroup, kSessionGroup);
             Session(5, 1);
         },
         TRUE, nullptr},
        {"joined and alone, chat-window mode",
         [this] {
             RunConference(kGroup, kSessionGroup, 1, {kSelf});
             Session(5, 1);
         },
         TRUE, nullptr},
        {"main-panel mode while not joined",
         [this] {
             RunConference(kGroup, kSessionGroup);
             Session(0, 2);
         },
         TRUE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is closed first and queued work is run to its end; then the room record goes
        // and the logs are emptied. Each case thus starts with neither session nor record, and
        // HasLog cannot find a line of the case before.
        m_spService->CloseSession(tagConfSessionID(kGroup, kSessionGroup), 1000, 0);
        RunUntilIdle();
        CJMComPtr<IConfRoomInfo> spOld;
        m_spService->RemoveRoomInfo(kGroup, kSessionGroup, &spOld);
        ClearLogs();
        c.world();
        EXPECT_EQ(m_spEntry->CheckCanShowPMD(kGroup), c.bShow);
        EXPECT_TRUE(HasLog(L"Calyx|CFGroupSidebarExtEntry",
                           c.bShow ? L"CheckCanShowPMD bShow=1, dwUin=30001" : L"CheckCanShowPMD bShow=0, dwUin=30001"));
        if (c.log != nullptr) {
            EXPECT_TRUE(HasLog(L"Calyx|CFGroupSidebarExtEntry", c.log));
        }
        CJMComPtr<IJMData> spOut;
        // The properties follow the same decision: a shown panel gives S_OK with a bag, a hidden
        // one S_FALSE and no bag.
        EXPECT_EQ(Properties(HostBag(kChatGroup, kGroup), spOut), c.bShow ? S_OK : S_FALSE);
        EXPECT_EQ(static_cast<bool>(spOut), c.bShow != FALSE);
    }
    // This part takes the conference service away from the fixture, so it has to stay at the end
    // of the test. The entry must then answer FALSE instead of failing on a null service.
    Core().UnregisterService(com::IidOf<IConfService>());
    m_spService->Uninitialize();
    m_spService = nullptr;
    EXPECT_FALSE(m_spEntry->CheckCanShowPMD(kGroup)) << "no conference service";
}

TEST_F(CFGroupSidebarExtEntryTest, ThePropertiesNameThePanelAndItsFellowButton) {
    RunConference(kGroup, kSessionGroup);
    CJMComPtr<IJMData> spOut;
    ASSERT_EQ(Properties(HostBag(kChatGroup, kGroup), spOut), S_OK);
    ASSERT_TRUE(spOut);
    EXPECT_EQ(Text(spOut, "text"), L"Group conference");
    // The presets are the opposite of the expected values, so a key that the entry does not set
    // cannot pass by chance.
    BOOL bClose = TRUE, bFellow = FALSE;
    EXPECT_EQ(spOut->GetBool("bShowCloseButton", &bClose), S_OK);
    EXPECT_FALSE(bClose);
    EXPECT_EQ(spOut->GetBool("bFellowBtn", &bFellow), S_OK);
    EXPECT_TRUE(bFellow);

    CJMBSTR bsDefault(L"default"), bsOther(L"other");
    // Two kinds of refusal are kept apart. A wrong item, target or pointer is a bad argument and
    // gives E_INVALIDARG; a well-formed question about a discussion gives S_FALSE. The lambdas
    // share spOut, which the loop empties before each call.
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT hr;
    } refusals[] = {
        {"another item",
         [&] { return m_spExt->GetProperties(com::IidOf<IUnknown>(), bsDefault.m_str, HostBag(kChatGroup, kGroup), &spOut); },
         E_INVALIDARG},
        {"another target",
         [&] { return m_spExt->GetProperties(kPanelItem, bsOther.m_str, HostBag(kChatGroup, kGroup), &spOut); },
         E_INVALIDARG},
        {"no bag", [&] { return m_spExt->GetProperties(kPanelItem, bsDefault.m_str, nullptr, &spOut); }, E_INVALIDARG},
        {"no out",
         [&] { return m_spExt->GetProperties(kPanelItem, bsDefault.m_str, HostBag(kChatGroup, kGroup), nullptr); },
         E_INVALIDARG},
        {"a discussion", [&] { return Properties(HostBag(kChatDiscuss, kDisc), spOut); }, S_FALSE},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        spOut = nullptr;
        EXPECT_EQ(r.call(), r.hr);
        EXPECT_FALSE(spOut);
    }
}

TEST_F(CFGroupSidebarExtEntryTest, TheControlIsThePanelWithTheSessionsMarqueeInside) {
    RunConference(kGroup, kSessionGroup);
    CJMComPtr<IZKElement> spPage = zk::sim::NewTypedElement(L"frame", L"SidebarPage");
    CJMComPtr<IZKControl> spPanel;
    ASSERT_EQ(Control(HostBag(kChatGroup, kGroup), spPage, spPanel), S_OK);
    ASSERT_TRUE(spPanel);
    EXPECT_EQ(zk::sim::StateOf(spPanel).name, L"GroupConfSidebarCtrl");
    EXPECT_EQ(zk::sim::ParentOf(spPanel).p(), spPage.p());
    // The size is given twice, as the control's real size and as text in its property bag. Both
    // have to say 192 by 399 when the layout changes.
    SIZE size{};
    spPanel->GetSize(&size);
    EXPECT_EQ(size.cx, 192);
    EXPECT_EQ(size.cy, 399);
    CJMComPtr<IJMData> spBag;
    spPanel->GetPropertyBag(&spBag);
    ASSERT_TRUE(spBag);
    EXPECT_EQ(Text(spBag, "strMinWidth"), L"192");
    EXPECT_EQ(Text(spBag, "strMinHeight"), L"399");
    EXPECT_EQ(Text(spBag, "strTabButtonText"), L"Conference");
    DWORD dwUin = 0;
    spBag->GetDWord("dwUin", &dwUin);
    EXPECT_EQ(dwUin, kGroup);

    CJMComPtr<IZKElement> spContainer = zk::sim::FindElement(spPanel, L"CFSidebarExtContainer");
    ASSERT_TRUE(spContainer);
    ASSERT_TRUE(CMarqueeLogic::pLast);
    // The marquee's parent is the container inside the panel and not the sidebar page that was
    // passed in. A marquee put directly on the page would lie outside the panel.
    EXPECT_EQ(CMarqueeLogic::pLast->parents, (std::vector<IZKElement*>{spContainer.p()}));
    EXPECT_TRUE(zk::sim::FindElement(spContainer, L"SidebarCtrl")) << "the marquee sits in the container";
    EXPECT_TRUE(HasLog(L"Calyx|CFGroupSidebarExtEntry", L"CreateSubCtrl_PMD | dwUin=30001"));
    // RunConference makes just the room record, so a session found here was made while the control
    // was built.
    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(m_spService->GetSession(kGroup, kSessionGroup, &spSession), S_OK) << "the group's session is made";
}

TEST_F(CFGroupSidebarExtEntryTest, OfflineThePanelMakesNoSessionForItsMarquee) {
    RunConference(kGroup, kSessionGroup);
    m_pKeepConnected->SetSelfOnline(FALSE);
    // The record is written again so that a conference is known while the user is offline. Without
    // it the marquee would stay away for lack of a conference, and the test would show nothing
    // about being offline.
    RunConference(kGroup, kSessionGroup);  // (going offline reset the records)
    CJMComPtr<IZKElement> spPage = zk::sim::NewTypedElement(L"frame", L"SidebarPage");
    CJMComPtr<IZKControl> spPanel;
    EXPECT_EQ(Control(HostBag(kChatGroup, kGroup), spPage, spPanel), S_OK);
    EXPECT_TRUE(spPanel);
    CJMComPtr<IConfSession> spSession;
    EXPECT_NE(m_spService->GetSession(kGroup, kSessionGroup, &spSession), S_OK)
        << "the service let its sessions go when the user went offline; none is made behind it";
    // An empty pLast means that no marquee logic was created, while the panel itself was still
    // handed out with S_OK.
    EXPECT_FALSE(CMarqueeLogic::pLast);
}

TEST_F(CFGroupSidebarExtEntryTest, ThePanelStandsWithoutMarqueeAndFailsWithoutItsLayout) {
    // No conference: no session, so no marquee; the panel still comes.
    CJMComPtr<IZKElement> spPage = zk::sim::NewTypedElement(L"frame", L"SidebarPage");
    CJMComPtr<IZKControl> spPanel;
    EXPECT_EQ(Control(HostBag(kChatGroup, kGroup), spPage, spPanel), S_OK);
    EXPECT_TRUE(spPanel);
    EXPECT_FALSE(CMarqueeLogic::pLast);
    EXPECT_FALSE(HasLog(L"Calyx|CFGroupSidebarExtEntry", L"CreateSubCtrl_PMD"));

    // The helper has emptied spPanel, so the null seen after S_FALSE belongs to this call and not
    // to the panel made above.
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), spPage, spPanel), S_FALSE);
    EXPECT_FALSE(spPanel);
    CJMBSTR bsDefault(L"default");
    EXPECT_EQ(m_spExt->GetControl(kPanelItem, bsDefault.m_str, HostBag(kChatGroup, kGroup), nullptr, &spPanel),
              E_INVALIDARG);

    // Here the bag and the parent are valid and just the layout cannot be read, so E_FAIL comes
    // from the creation itself. The failure is intended, and its record is cleared at the end of
    // the test.
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/no-such-folder");
    EXPECT_EQ(Control(HostBag(kChatGroup, kGroup), spPage, spPanel), E_FAIL);
    EXPECT_FALSE(spPanel);
    zk::sim::ClearCreationFailures();
}

TEST_F(CFGroupSidebarExtEntryTest, EventsOfThePanelChangeNothing) {
    // Events pass the same checks as the properties: right item, a bag, a group chat. An accepted
    // one answers S_OK but must not cause a refresh.
    EXPECT_EQ(m_spExt->OnEvent(kPanelItem, 1, nullptr, HostBag(kChatGroup, kGroup)), S_OK);
    EXPECT_EQ(m_spExt->OnEvent(kPanelItem, 1, nullptr, HostBag(kChatDiscuss, kDisc)), S_FALSE);
    EXPECT_EQ(m_spExt->OnEvent(kPanelItem, 1, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_spExt->OnEvent(com::IidOf<IUnknown>(), 1, nullptr, HostBag(kChatGroup, kGroup)), E_INVALIDARG);
    EXPECT_TRUE(Core().UpdateItems().empty());
}

TEST_F(CFGroupSidebarExtEntryTest, AGroupsRecordChangeRefreshesItsPanelAndTheMarquee) {
    // Exactly one listener is expected here, so index 0 is sure to be the entry's.
    const auto listeners = Core().Registrations(com::IidOf<IConfRoomInfoExt>());
    ASSERT_EQ(listeners.size(), 1u);
    CJMComPtr<IConfRoomInfoExt> spExt = com::QueryTo<IConfRoomInfoExt>(listeners[0].listener.p());

    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(kDisc, kSessionDiscuss), nullptr), S_FALSE);
    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(20002, kSessionBuddy), nullptr), S_FALSE);
    EXPECT_TRUE(Core().UpdateItems().empty());

    // The refresh does not depend on the session. The call reports E_FAIL because there is no
    // marquee to tell, yet the panel's refresh has already been recorded.
    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(kGroup, kSessionGroup), nullptr), E_FAIL) << "no session";
    ASSERT_EQ(Core().UpdateItems().size(), 1u) << "the panel is refreshed all the same";
    const auto& update = Core().UpdateItems()[0];
    EXPECT_EQ(update.point, kChatSidebarPoint);
    EXPECT_EQ(update.item, kPanelItem);
    DWORD dwUin = 0;
    INT nType = -1;
    ASSERT_TRUE(update.data);
    // The refresh carries the chat's number and type, 30001 and 1, so that it names the one chat
    // whose panel has changed.
    update.data->GetDWord("dwUin", &dwUin);
    update.data->GetInt("nChatFrameType", &nType);
    EXPECT_EQ(dwUin, kGroup);
    EXPECT_EQ(nType, 1);

    // Saving the record raises the change itself; with a session and its logic the marquee
    // hears event 1.
    RunConference(kGroup, kSessionGroup);
    // A session alone is not enough: its sidebar logic is made on demand, and the listener must
    // not make it. The answer turns from E_FAIL to S_OK only after GetLogic below.
    CJMComPtr<IConfSession> spSession = Session(0, 0);
    ASSERT_TRUE(spSession);
    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(kGroup, kSessionGroup), nullptr), E_FAIL) << "no sidebar logic";
    CJMComPtr<IUnknown> spLogic;
    ASSERT_EQ(spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spLogic), S_OK);
    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(kGroup, kSessionGroup), nullptr), S_OK);
    // One event is recorded because the logic was made after the earlier changes; those are not
    // delivered later.
    EXPECT_EQ(CMarqueeLogic::pLast->events, (std::vector<LONG>{1}));
}

TEST_F(CFGroupSidebarExtEntryTest, AGroupChatMayCloseAndOtherChatsAreNotAnswered) {
    // The entry's listener is the last one (the conference service listens too).
    const auto listeners = Core().Registrations(com::IidOf<IYKChatFrameExt>());
    ASSERT_FALSE(listeners.empty());
    // The count is kept because other listeners share this interface. When the entry goes, it must
    // fall by one and not to zero.
    const std::size_t nBefore = listeners.size();
    CJMComPtr<IYKChatFrameExt> spExt = com::QueryTo<IYKChatFrameExt>(listeners.back().listener.p());
    // The preset 2 is neither TRUE nor FALSE, so a value that the listener has not touched can be
    // told from one it has set.
    struct Case {
        const char* name;
        int nChatType;
        BOOL bAsk;
        HRESULT hr;
        BOOL bCanClose;  // preset 2
    };
    // In a group chat the listener answers S_OK in both cases but writes TRUE only when bAsk is
    // FALSE. When asked with TRUE it leaves the 2 in place, so a caller has to preset the value.
    const Case cases[] = {
        {"a group chat, not asking", kChatGroup, FALSE, S_OK, TRUE},
        {"a group chat, asking", kChatGroup, TRUE, S_OK, 2},
        {"a discussion", kChatDiscuss, FALSE, S_FALSE, 2},
        {"a buddy chat", kChatBuddy, FALSE, S_FALSE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BOOL bCanClose = 2;
        EXPECT_EQ(spExt->OnComfirmCanCloseCF(kGroup, HostBag(c.nChatType, kGroup), c.bAsk, &bCanClose), c.hr);
        EXPECT_EQ(bCanClose, c.bCanClose);
    }
    EXPECT_EQ(spExt->OnEvent(kGroup, 15, HostBag(kChatGroup, kGroup)), E_FAIL) << "chat-window events are not taken";

    // The local spExt keeps the listener object alive after the entry has gone. Its registration
    // is withdrawn all the same, and a late question gets E_UNEXPECTED with nothing to act on.
    m_spExt = nullptr;
    m_spEntry = nullptr;
    EXPECT_EQ(Core().RegistrationCount(com::IidOf<IYKChatFrameExt>()), nBefore - 1);
    EXPECT_EQ(Core().RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 0u);
    BOOL bCanClose = 2;
    EXPECT_EQ(spExt->OnComfirmCanCloseCF(kGroup, HostBag(kChatGroup, kGroup), FALSE, &bCanClose), E_UNEXPECTED);
}

}  // namespace

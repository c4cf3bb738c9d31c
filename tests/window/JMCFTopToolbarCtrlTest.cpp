// The top toolbar: its creation by session type, support flags, skin and contributed-button
// pieces; the toolbar states; the skin changes; the two buttons' commands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ICFToolbarEventExt.h"
#include "ShareFakes.h"
#include "hearth/DataUtil.h"
#include "window/toolbar/JMCFTopToolbarCtrl.h"
#include "zk/ToolbarObjectsSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// One number plays both parts: it goes into the creation bag as "dwUin", and the contributed
// button's bag must later carry it as "dwUin" and as "dwDiscussUin", for session types 1, 2 and 3
// alike.
constexpr DWORD kUin = 30001;
constexpr GUID kExtId = com::GuidFromText("{F63B2634-C6AB-44C8-8581-3F12C45D9846}");

// Missing makes GetAdapterLogic itself fail, while ReadFails hands out an adapter whose id read
// fails. The creation table expects E_FAIL and no contributed button from both.
enum class Adapter { Present, Missing, ReadFails };

class CTopbarAdapter : public CConfAdapterLogicStub {
public:
    bool bReadFails = false;
    HRESULT STDMETHODCALLTYPE GetTopbarExtId(GUID* pId) override {
        // The failing path leaves *pId unwritten, so a caller has to go by the result and not by
        // the id.
        if (bReadFails) return E_FAIL;
        *pId = kExtId;
        return S_OK;
    }
};

class CTopbarSession : public CConfSessionStub {
public:
    Adapter adapter = Adapter::Present;
    CJMComPtr<IUnknown> spManager;
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** pp) override {
        if (adapter == Adapter::Missing) return E_FAIL;
        // Each call makes a new adapter. The reference taken by QueryInterface keeps it alive once
        // the local pointer goes, and bReadFails must be set before it is handed out.
        CJMComPtr<com::CComObjectNoLock<CTopbarAdapter>> sp;
        com::MakeObject(sp);
        sp->bReadFails = adapter == Adapter::ReadFails;
        return sp->QueryInterface(com::IidOf<IConfAdapterLogic>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID id, IUnknown** pp) override {
        // Two conditions have to hold: the id asked for is the toolbar manager's, and a test has
        // set spManager. Until then the toolbar sees a session without a manager, which the
        // presentation test uses as its first step.
        if (!(id == com::IidOf<IConfToolbarMgrLogic>()) || !spManager) return E_FAIL;
        return spManager.CopyTo(pp);
    }
};

// Every toolbar command: its number, its bag and the frame the bag names.
class CCommandLog : public com::CComObjectRootEx, public ICFToolbarEventExt {
public:
    FOLIO_COM_MAP(CCommandLog, ICFToolbarEventExt)
    struct Command {
        LONG nEvent;
        // A bare pointer without a reference, kept for identity checks against the click's bag or
        // null. Don't read through it unless the test still holds the bag itself.
        IJMData* pBag;
        // Read out while the event is being delivered, because the bag may be gone by the time a
        // test looks at the log.
        CJMComPtr<IUnknown> spFrame;
    };
    std::vector<Command> commands;
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) override {
        CJMComPtr<IUnknown> spFrame;
        // A null bag is a legal input, as the add-member command passes one on. The command is
        // still logged, with an empty frame.
        if (pData != nullptr) pData->GetPtr("pSourceFrame", &spFrame);
        commands.push_back({nEvent, pData, spFrame});
        return S_OK;
    }
};

// A global, because SetSupportSource takes the address of a plain function, which can't capture a
// fixture member. Build writes it before it creates the toolbar.
DWORD g_dwSupport = 7;
HRESULT SupportFlags(DWORD* pdwType) {
    *pdwType = g_dwSupport;
    return S_OK;
}

// The defaults describe a world in which the creation succeeds, so a case changes just the piece
// it is about.
struct World {
    DWORD dwSessionType = 3;
    DWORD dwSupport = 7;
    // The creation table expects face 1 for 2011, face 0 for 1000, and face 1 again when no skin
    // service is registered.
    std::optional<LONG> skin = 2011;  // none: no skin service
    bool container = true;
    bool source = true;
    Adapter adapter = Adapter::Present;
};

class TopToolbarFixture : public folio::testkit::HostFixture {
protected:
    // The toolbar is destroyed and released while the core still runs, then the core shuts down
    // and the elements are reset. The null check is needed because the state test has already let
    // its toolbar go.
    ~TopToolbarFixture() override {
        if (m_toolbar) m_toolbar->Destroy();
        m_toolbar = nullptr;
        Core().Shutdown();
        zk::sim::ResetElements();
    }

    // Registers the world's pieces first and creates the toolbar last, as the creation depends on
    // them. It asserts nothing: the outcome goes to m_hrCreate, so that failing worlds can be
    // examined too.
    void Build(const World& w) {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        // Leaving the factory out is how a case makes the container impossible to create, and the
        // source object below works the same way. Both end in E_FAIL with the toolbar's own
        // buttons already set up.
        if (w.container) {
            IJMCore* pCore = CoreInterface();
            // The core pointer is captured by value, since the factory is called long after this
            // block has ended.
            Core().RegisterObjectFactory(com::IidOf<IZKExtButtonContainer>(), [pCore](REFIID riid, void** out) {
                return zk::sim::NewExtButtonContainer(pCore)->QueryInterface(riid, out);
            });
        }
        if (w.source)
            Core().RegisterObjectFactory(com::IidOf<IZKExtSourceObject>(), [](REFIID riid, void** out) {
                return zk::sim::NewExtSourceObject()->QueryInterface(riid, out);
            });
        if (w.skin) {
            // Kept in a member as well as in the core, because the skin test needs the same object
            // to activate another skin.
            m_skins = zk::sim::NewSkinService(*w.skin);
            Core().RegisterService(com::IidOf<ISkinService>(), m_skins.p());
        }
        // Filed under kExtId, the id that the adapter hands out. That match is what brings the
        // "Files" button into the container and makes its "buttons" count "1".
        Core().RegisterExtension(kExtId, GUID_NULL, nullptr, zk::sim::NewExtButtonItem(L"Button", L"FilesBtn", L"Files"));
        com::MakeObject(m_session);
        m_session->adapter = w.adapter;
        com::MakeObject(m_service);
        // The session is keyed by number and session type together, so the type here has to agree
        // with "nSessionType" in the bag below.
        m_service->sessions[{kUin, static_cast<LONG>(w.dwSessionType)}] = static_cast<IConfSession*>(m_session.p());
        Core().RegisterService(com::IidOf<IConfService>(), m_service->GetUnknown());
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        com::MakeObject(m_commands);
        Core().RegisterExtension(com::IidOf<ICFToolbarEventExt>(), GUID_NULL, nullptr, m_commands->GetUnknown());

        // The flags and their source must be in place before Create, because the share button's
        // first tip and enabled state come from them.
        g_dwSupport = w.dwSupport;
        com::MakeObject(m_toolbar);
        m_toolbar->SetSupportSource(&SupportFlags);
        m_win = zk::sim::NewWin(L"TopWin");
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwUin", kUin);
        spBag->SetInt("nChatType", 1);
        spBag->SetInt("nSessionType", static_cast<INT>(w.dwSessionType));
        m_hrCreate = m_toolbar->Create(m_win, spBag);
    }
    CJMComPtr<IZKElement> Named(LPCWSTR pszName) { return zk::sim::FindElement(m_win, pszName); }
    zk::sim::ElementState State(LPCWSTR pszName) { return zk::sim::StateOf(Named(pszName)); }
    // Returns how many listeners were reached: 1 while the toolbar lives and 0 after its
    // destructor, which is how a test sees the registration end.
    std::size_t BroadcastState(LONG nState) {
        return Broadcast<ICFUpdateToolbarStateExt>(L"OnUpdateToolbarState",
                                                   [nState](ICFUpdateToolbarStateExt* p) { p->OnUpdateToolbarState(nState, 0); });
    }

    CJMComPtr<com::CComObjectNoLock<CJMCFTopToolbarCtrl>> m_toolbar;
    CJMComPtr<com::CComObjectNoLock<CTopbarSession>> m_session;
    CJMComPtr<com::CComObjectNoLock<CSessionService>> m_service;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    CJMComPtr<com::CComObjectNoLock<CCommandLog>> m_commands;
    CJMComPtr<ISkinService> m_skins;
    CJMComPtr<IZKWin> m_win;
    // Starts as a value that no case expects, so a test that forgot Build can't pass for a success
    // or an E_FAIL.
    HRESULT m_hrCreate = E_UNEXPECTED;
};

// One world and what must be seen after Create. The look of the two buttons is given for failing
// worlds as well, since they are set up even when the contributed part fails.
struct CreateCase {
    const char* what;
    World world;
    HRESULT hr;
    // Follows the session type: hidden for 3, shown for 1 and 2.
    bool bAddMemberHidden;
    const wchar_t* pszTip;
    bool bShareEnabled;
    INT nFace;
    const wchar_t* pszButtons;  // contributed buttons counted by the container, "" when it never ran
};

class TopToolbarCreateTest : public TopToolbarFixture, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(TopToolbarCreateTest, ButtonsTipsAndResult) {
    const CreateCase& c = GetParam();
    Build(c.world);
    // The expectations down to the "buttons" count hold for success and failure alike. Moving the
    // button set-up behind the container's creation would break the E_FAIL cases, which still
    // expect tip, face and visibility.
    EXPECT_EQ(m_hrCreate, c.hr);
    EXPECT_EQ(State(L"AddMemberBtn").hidden, c.bAddMemberHidden);
    EXPECT_EQ(State(L"ShareBtn").tooltip, c.pszTip);
    EXPECT_EQ(State(L"ShareBtn").enabled, c.bShareEnabled);
    EXPECT_FALSE(State(L"ShareBtn").hidden);
    EXPECT_EQ(State(L"ShareBtn").face, c.nFace);
    EXPECT_EQ(State(L"AddMemberBtn").face, c.nFace);
    EXPECT_EQ(zk::sim::AttributeOf(Named(L"ConfTopToolBar"), L"buttons"), c.pszButtons);
    if (c.hr == S_OK) {
        CJMComPtr<IZKElement> spFiles = Named(L"FilesBtn");
        ASSERT_TRUE(spFiles);
        EXPECT_EQ(zk::sim::AttributeOf(spFiles, L"template"), L"com.carvelo.calyx:conf_topbar_button");
        CJMComPtr<IJMData> spBag;
        spFiles->GetPropertyBag(&spBag);
        DWORD dwUin = 0, dwDiscuss = 0;
        ASSERT_TRUE(spBag);
        spBag->GetDWord("dwUin", &dwUin);
        spBag->GetDWord("dwDiscussUin", &dwDiscuss);
        EXPECT_EQ(dwUin, kUin);
        EXPECT_EQ(dwDiscuss, kUin);
        CJMComPtr<IUnknown> spSource;
        CJMComPtr<IZKExtSourceHost> spHost = com::QueryTo<IZKExtSourceHost>(Named(L"ConfTopToolBar").p());
        // The container has to carry a source object that holds the adapter's id; this is the link
        // between the session and the buttons contributed to it.
        ASSERT_EQ(spHost->GetExtSource(&spSource), S_OK);
        GUID id = GUID_NULL;
        com::QueryTo<IZKExtSourceObject>(spSource.p())->GetExtId(&id);
        EXPECT_EQ(id, kExtId);
    } else {
        EXPECT_FALSE(Named(L"FilesBtn"));
    }
}

// Shortens the table: a case names the session type and support flags, then the later pieces up to
// the one it changes.
World With(DWORD dwSessionType, DWORD dwSupport, std::optional<LONG> skin = 2011, bool container = true,
           bool source = true, Adapter adapter = Adapter::Present) {
    return World{dwSessionType, dwSupport, skin, container, source, adapter};
}

// The support flags choose the tip: 7 gives the normal one and an enabled button, 6 the
// unsupported system, 3 the old office version and 1 the failed load, each of these three with the
// button disabled. The tests are named by index because the descriptions contain spaces and
// commas, which GoogleTest doesn't accept in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopToolbarCreateTest,
    ::testing::Values(
        CreateCase{"group, all support", With(3, 7), S_OK, true, L"Conference_TopToolbar_Folio", true, 1, L"1"},
        CreateCase{"discussion, no presentations", With(1, 1), S_OK, false, L"Conference_PptToolbar_LoadPPTFailed",
                   false, 1, L"1"},
        CreateCase{"buddy, old office", With(2, 3), S_OK, false, L"Conference_PptToolbar_OldVsersion", false, 1, L"1"},
        CreateCase{"system not supported", With(3, 6), S_OK, true, L"Conference_PptToolar_OsNotSupportVersion", false,
                   1, L"1"},
        CreateCase{"no skin service", With(3, 7, std::nullopt), S_OK, true, L"Conference_TopToolbar_Folio", true, 1,
                   L"1"},
        CreateCase{"another skin", With(3, 7, 1000), S_OK, true, L"Conference_TopToolbar_Folio", true, 0, L"1"},
        CreateCase{"no container", With(3, 7, 2011, false), E_FAIL, true, L"Conference_TopToolbar_Folio", true, 1, L""},
        CreateCase{"no source object", With(3, 7, 2011, true, false), E_FAIL, true, L"Conference_TopToolbar_Folio",
                   true, 1, L""},
        CreateCase{"no relation adapter", With(3, 7, 2011, true, true, Adapter::Missing), E_FAIL, true,
                   L"Conference_TopToolbar_Folio", true, 1, L""},
        CreateCase{"its id unreadable", With(1, 7, 2011, true, true, Adapter::ReadFails), E_FAIL, false,
                   L"Conference_TopToolbar_Folio", true, 1, L""}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return "Case" + std::to_string(info.index); });

class TopToolbarTest : public TopToolbarFixture {};

TEST_F(TopToolbarTest, CreateNeedsItsBagAndItsToolBar) {
    // Build isn't called, so there is no window, service or bag. The fixture's destructor still
    // calls Destroy on this toolbar, which must therefore cope with one that was never created.
    com::MakeObject(m_toolbar);
    EXPECT_EQ(m_toolbar->Create(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(m_toolbar->SetTopToolbarState(1), E_NOTIMPL);
    // A state before the creation finds no button.
    EXPECT_EQ(m_toolbar->OnUpdateToolbarState(CFToolbarDef::TState_OtherSharing, 0), S_OK);
}

// The enabled state follows the sharing states with both flag values, but the tip changes just
// with 7. With 3 the tip about the old version has to survive each state.
TEST_F(TopToolbarTest, StatesMoveTheShareButtonAndItsTipOnlyWithFullSupport) {
    struct Case {
        DWORD dwSupport;
        const wchar_t* pszTipSharing;
        const wchar_t* pszTipAgain;
    } const cases[] = {{7, L"Conference_ShareRun_Info", L"Conference_VideoWin_ShareText"},
                       {3, L"Conference_PptToolbar_OldVsersion", L"Conference_PptToolbar_OldVsersion"}};
    for (const Case& c : cases) {
        Build(With(3, c.dwSupport));
        ASSERT_EQ(m_hrCreate, S_OK);
        // Exactly one listener also proves that the previous round's toolbar is no longer
        // registered.
        EXPECT_EQ(BroadcastState(CFToolbarDef::TState_OtherSharing), 1u);
        EXPECT_FALSE(State(L"ShareBtn").enabled) << c.dwSupport;
        EXPECT_EQ(State(L"ShareBtn").tooltip, c.pszTipSharing);
        BroadcastState(CFToolbarDef::TState_StopShare);
        EXPECT_TRUE(State(L"ShareBtn").enabled) << c.dwSupport;
        EXPECT_EQ(State(L"ShareBtn").tooltip, c.pszTipAgain);
        BroadcastState(CFToolbarDef::TState_CameraOpened);
        EXPECT_TRUE(State(L"ShareBtn").enabled) << "other states change nothing";
        BroadcastState(CFToolbarDef::TState_AcceptGetIn);
        EXPECT_FALSE(State(L"ShareBtn").enabled) << c.dwSupport;
        m_toolbar->Destroy();
        // Destroy alone isn't the point here: dropping the last reference runs the destructor,
        // which takes the toolbar off the listeners.
        m_toolbar = nullptr;
        EXPECT_EQ(BroadcastState(CFToolbarDef::TState_StopShare), 0u) << "the destructor unregisters";
        // The loop builds a second world in the same core, so this round's skin service is taken
        // out before the next Build registers its own.
        Core().UnregisterService(com::IidOf<ISkinService>());
    }
}

TEST_F(TopToolbarTest, ThePresentationStateFollowsTheOwnShare) {
    Build(With(3, 7));
    // Without the toolbar manager nothing changes.
    BroadcastState(CFToolbarDef::TState_AcceptGetIn);
    // The button was disabled one step earlier on purpose. Had it still been enabled, a state that
    // changes nothing would look the same as one that enables it.
    BroadcastState(CFToolbarDef::TState_SharePPT);
    EXPECT_FALSE(State(L"ShareBtn").enabled);
    CJMComPtr<com::CComObjectNoLock<CShareStateLogic>> spManager;
    com::MakeObject(spManager);
    // Set after the creation, and the next broadcast already sees it: the toolbar has to ask the
    // session at the time of the state and not keep an earlier answer.
    m_session->spManager = static_cast<IConfToolbarMgrLogic*>(spManager.p());
    BroadcastState(CFToolbarDef::TState_SharePPT);
    EXPECT_TRUE(State(L"ShareBtn").enabled) << "no own share";
    spManager->ullState = kShareTypeDocument;
    BroadcastState(CFToolbarDef::TState_SharePPT);
    EXPECT_FALSE(State(L"ShareBtn").enabled) << "the own presentation runs";
}

TEST_F(TopToolbarTest, SkinChangesSwitchBothButtonsLook) {
    Build(With(1, 7));
    ASSERT_EQ(State(L"ShareBtn").face, 1);
    // The result counts the listeners told, here the toolbar alone. Both buttons must change face,
    // from 1 to 0 and back again with 2011.
    EXPECT_EQ(zk::sim::ActivateSkin(CoreInterface(), m_skins, 1000), 1u);
    EXPECT_EQ(State(L"ShareBtn").face, 0);
    EXPECT_EQ(State(L"AddMemberBtn").face, 0);
    zk::sim::ActivateSkin(CoreInterface(), m_skins, 2011);
    EXPECT_EQ(State(L"ShareBtn").face, 1);
    EXPECT_EQ(State(L"AddMemberBtn").face, 1);
    // The other nine skin calls are not bound.
    CJMComPtr<INewkSkinExt> spSkinExt = ListenersOf<INewkSkinExt>().at(0);
    EXPECT_EQ(spSkinExt->OnSkinReset(), E_NOTIMPL);
    EXPECT_EQ(spSkinExt->OnColorChanged(0), E_NOTIMPL);
}

TEST_F(TopToolbarTest, TheButtonsRaiseTheirCommands) {
    Build(With(1, 7));
    // Click sends no bag. The share command must then make one, because it has to name its source
    // frame, whereas the add-member command further down passes the null on.
    ASSERT_TRUE(zk::sim::Click(Named(L"ShareBtn")));
    ASSERT_EQ(m_commands->commands.size(), 1u);
    EXPECT_EQ(m_commands->commands[0].nEvent, CFToolbarDef::TEvent_PopupConferenceChooseWin);
    ASSERT_NE(m_commands->commands[0].pBag, nullptr) << "a new bag without the click's";
    CJMComPtr<IZKFrame> spShare = com::QueryTo<IZKFrame>(Named(L"ShareBtn").p());
    // Both sides are brought to the same interface before the pointers are compared, since two
    // interfaces of one COM object may have different addresses.
    EXPECT_EQ(com::QueryTo<IZKFrame>(m_commands->commands[0].spFrame.p()).p(), spShare.p());
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X8004E5C"});

    CJMComPtr<IJMData> spClick = Util::Data::NewData();
    // Fires the event directly to supply a bag. The command must reuse that bag and add the frame
    // to it, not copy it.
    zk::sim::FireEvent(Named(L"ShareBtn"), ZKEvent_Click, spClick);
    ASSERT_EQ(m_commands->commands.size(), 2u);
    EXPECT_EQ(m_commands->commands[1].pBag, spClick.p()) << "the click's own bag";
    EXPECT_TRUE(m_commands->commands[1].spFrame);

    // The bag still holds the frame that the share click put in, so the checks below look at its
    // identity and say nothing about the frame.
    zk::sim::FireEvent(Named(L"AddMemberBtn"), ZKEvent_Click, spClick);
    ASSERT_TRUE(zk::sim::Click(Named(L"AddMemberBtn")));
    ASSERT_EQ(m_commands->commands.size(), 4u);
    EXPECT_EQ(m_commands->commands[2].nEvent, CFToolbarDef::TEvent_AddMember);
    EXPECT_EQ(m_commands->commands[2].pBag, spClick.p()) << "as it came";
    EXPECT_EQ(m_commands->commands[3].pBag, nullptr) << "null stays null";
}

}  // namespace

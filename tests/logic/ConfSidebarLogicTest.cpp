// The sidebar logic over a scripted session: the marquee shown or hidden by state, application
// type, UI mode, only-me and the user's role; its logo, text and buttons; the member-list
// container; the auto tip; the session events; the join, end and go-back buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "HostFixture.h"
#include "IConfEntryServiceMgr.h"
#include "IConfGroupEntry.h"
#include "IConfService.h"
#include "ReportRecorder.h"
#include "ScriptedSessionOf.h"
#include "calyx/TipSim.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "logic/sidebar/ConfSidebarLogic.h"
#include "vovido/SidebarDisplay.h"
#include "vovido/SidebarDisplaySim.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// These two numbers also stand as literals in expected strings such as "StartSession(30001, 3, 0,
// mic 1)" and "1,1,[1:10001]", so changing a constant means changing those strings too.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;

// Turns an element into text for the recorded calls. A null pointer becomes "null", so a test can
// expect an absent parent by name. The wide name is narrowed character by character, which keeps
// plain ASCII names intact but would mangle others.
std::string NameOf(IZKElement* pElement) {
    if (pElement == nullptr) return "null";
    const std::wstring name = zk::sim::StateOf(pElement).name;
    return std::string(name.begin(), name.end());
}

// The script and the record of one test. The room, adapter and session below read these fields at
// each call, so a test changes the scene by assigning a field between two calls, without
// rebuilding an object. The defaults describe a user already in the conference (state 5), with
// company and a brief text.
struct SidebarWorld : World {
    DWORD dwState = 5;
    // Matters for the logo with application type 3: the table in UpdateUITable expects the
    // screen-share logo for 1 and the Folio logo for 3.
    DWORD dwShareType = 1;
    std::wstring brief = L"Team talks";
    BOOL bOnlyMe = FALSE;
    int tabSelections = 0;
    std::vector<std::string> appInfos;      // SaveAppInfo bags
    std::vector<std::string> memberLists;   // ShowIndWndMemberList calls
};

class CSidebarRoom : public CRoom {
public:
    // 0x10 comes back as decimal 16 in the record of KickoutEverybody, which prints the room
    // number with std::to_string.
    HRESULT STDMETHODCALLTYPE get_RoomID(DWORD* p) override {
        *p = 0x10;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ShareType(DWORD* p) override {
        *p = Of()->dwShareType;
        return S_OK;
    }
    // An empty brief fails without touching the out parameter, which is how
    // HiddenCasesAndTheToolbar gets a marquee with nothing to say. Otherwise a fresh BSTR is
    // handed over and the caller has to free it.
    HRESULT STDMETHODCALLTYPE get_BriefText(BSTR* p) override {
        if (Of()->brief.empty()) return E_FAIL;
        *p = SysAllocString(Of()->brief.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL* p) override {
        *p = Of()->bOnlyMe;
        return S_OK;
    }
    // Flattens the bag to "application type,user number,[count:first uin]". One audio user with
    // uin 10001 gives "1,1,[1:10001]". The locals start at zero, so a missing array shows as
    // "[0:0]". Uins after the first are not recorded, though the count would reveal them.
    HRESULT STDMETHODCALLTYPE SaveAppInfo(IJMData* pInfo) override {
        DWORD dwApp = 0, dwNum = 0;
        ULONGLONG u64 = 0;
        CJMComPtr<IJMArray> spUins;
        pInfo->GetDWord("dwAppType", &dwApp);
        pInfo->GetDWord("dwUserNum", &dwNum);
        DWORD dwCount = 0;
        if (SUCCEEDED(pInfo->GetArray("arUin64", &spUins)) && spUins) {
            spUins->GetCount(&dwCount);
            spUins->GetUInt64(0, &u64);
        }
        Of()->appInfos.push_back(std::to_string(dwApp) + "," + std::to_string(dwNum) + ",[" + std::to_string(dwCount) +
                                 ":" + std::to_string(u64) + "]");
        return S_OK;
    }

private:
    // An unchecked downcast: it holds because the fixture points w at its SidebarWorld. Using this
    // room with a plain World would be undefined behaviour. The adapter and the session below
    // depend on the same rule.
    SidebarWorld* Of() const { return static_cast<SidebarWorld*>(w); }
};

class CSidebarAdapter : public CAdapter {
public:
    HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() override {
        ++Of()->tabSelections;
        return S_OK;
    }
    // Records "create,key,parent,argument", for example "1,1,CFSidebarMemberListContainer,null"
    // when the list is put into its container and "0,1,null,null" when it is taken down. The
    // argument is reduced to present or null, as its content is not compared.
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL bCreate, DWORD dwKey, IZKElement* pParent, IUnknown* pArg) override {
        Of()->memberLists.push_back(std::to_string(bCreate) + "," + std::to_string(dwKey) + "," +
                                    NameOf(pParent) + "," +
                                    (pArg != nullptr ? "arg" : "null"));
        return S_OK;
    }

private:
    SidebarWorld* Of() const { return static_cast<SidebarWorld*>(w); }
};

class CSidebarSession : public TScriptedSession<CSidebarRoom, CSidebarAdapter> {
public:
    // Read from the world at each call, so a table row or a test can move the session to another
    // state while the sidebar keeps the same session object.
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* p) override {
        *p = static_cast<SidebarWorld*>(w)->dwState;
        return S_OK;
    }
};

// Lets a test switch the main panel on and off through bVisible. Asking for the panel itself
// fails, so the sidebar has to get by on the visibility answer alone.
class CPanelLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfMainPanelLogic> {
public:
    FOLIO_COM_MAP(CPanelLogic, IConfMainPanelLogic, com::Via<IConfBaseLogic, IConfMainPanelLogic>,
                  com::Via<IDispatch, IConfMainPanelLogic>)
    BOOL bVisible = FALSE;
    HRESULT STDMETHODCALLTYPE IsMainPanelVisible(BOOL* p) override {
        *p = bVisible;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainPanel(IJMCFMainWinCtrl**) override { return E_FAIL; }
};

class CToolbarLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfToolbarLogic> {
public:
    FOLIO_COM_MAP(CToolbarLogic, IConfToolbarLogic, com::Via<IConfBaseLogic, IConfToolbarLogic>,
                  com::Via<IDispatch, IConfToolbarLogic>)
    std::vector<std::string> parents;
    // Notes which element was offered as the toolbar's parent, then fails and leaves the out
    // pointer alone. HiddenCasesAndTheToolbar expects the toolbar frame to be visible all the
    // same, so the frame must not depend on this call succeeding.
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement* pParent, IJMCFToolbar**) override {
        parents.push_back(NameOf(pParent));
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar**) override { return E_FAIL; }
};

class CService : public CConfServiceStub {
public:
    std::vector<std::string> calls;
    // Writes the call as text, for example "StartSession(30001, 3, 7, mic 1)". The microphone flag
    // is taken from the data bag and stays 0 if there is no bag or no such key. A caller that
    // passes pp or pParam gets ", out)" at the end, which makes the comparison with the expected
    // text fail.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** pp, IJMData* pData,
                                           CConfParam* pParam) override {
        BOOL bMic = FALSE;
        if (pData != nullptr) pData->GetBool("bEnableMic", &bMic);
        calls.push_back("StartSession(" + std::to_string(csid.dwUin) + ", " + std::to_string(csid.dwType) + ", " +
                        std::to_string(eStartType) + ", mic " + std::to_string(bMic) +
                        (pp == nullptr && pParam == nullptr ? ")" : ", out)"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE KickoutEverybody(tagConfSessionID csid, DWORD dwRoom) override {
        calls.push_back("KickoutEverybody(" + std::to_string(csid.dwUin) + ", " + std::to_string(csid.dwType) + ", " +
                        std::to_string(dwRoom) + ")");
        return S_OK;
    }
};

class CGroupEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupEntry> {
public:
    FOLIO_COM_MAP(CGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    INT nReason = 0;  // 0: may start
    HRESULT STDMETHODCALLTYPE StartConf(DWORD, INT, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD, INT, INT) override { return E_NOTIMPL; }
    // Any reason but 0 refuses the start, and the reason goes out through pn together with the
    // FALSE. pn is written without a check, so the caller must pass a valid pointer.
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT* pn) override {
        *pn = nReason;
        return nReason == 0 ? TRUE : FALSE;
    }
};

// Records the sidebar-join report as text. The other reports answer E_NOTIMPL and leave no trace,
// so calls holds nothing but sidebar joins.
class CGroupReports : public com::CComObjectRootEx, public IConfEntryGroupDataReportMgr {
public:
    FOLIO_COM_MAP(CGroupReports, IConfEntryGroupDataReportMgr)
    std::vector<std::string> calls;
    HRESULT STDMETHODCALLTYPE ReportAppBoxStart(DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReportRichMediaJoin(DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReportPluginAppOpen(DWORD, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReportSidebarJoin(DWORD dwGroup, int nChatType, DWORD dwApp, DWORD dwShare) override {
        calls.push_back("ReportSidebarJoin(" + std::to_string(dwGroup) + ", " + std::to_string(nChatType) + ", " +
                        std::to_string(dwApp) + ", " + std::to_string(dwShare) + ")");
        return S_OK;
    }
};

class CEntryServices : public com::CComObjectRootEx, public IConfEntryServiceMgr {
public:
    // The report manager is a separate object that the fixture must create right after this one,
    // since GetGroupDataReportMgr uses it without a null check. QueryInterface adds the reference
    // that the caller then owns.
    FOLIO_COM_MAP(CEntryServices, IConfEntryServiceMgr)
    CJMComPtr<com::CComObjectNoLock<CGroupReports>> reports;
    HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** pp) override {
        return reports->QueryInterface(com::IidOf<IConfEntryGroupDataReportMgr>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr**) override { return S_OK; }
};

// The usage reports sent, by id.

struct Shown {
    bool shown;
    std::wstring logo;  // the part after the resource folder
    std::wstring text;
    // One digit per element in the order given here, which must match the name list in Read().
    // "0001101" means that end 2, go back and the toolbar frame are shown, and the joins, end and
    // the combo are not.
    std::string buttons;  // the shown ones of join 1, join 2, end, end 2, go back, combo, toolbar frame
};

class ConfSidebarLogicTest : public folio::testkit::HostFixture {
protected:
    // Builds the default scene: application type 1, state 5 and UI mode 1, where the marquee
    // shows. The simulators keep their state outside the fixture, so they are reset before
    // anything is registered, or a test would start with leftovers of the one before it.
    ConfSidebarLogicTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        keelson::sim::Reset();
        keelson::sim::ResetHostMgrs();
        keelson::sim::SetSelfUin(kSelf);
        vovido::sim::ResetSidebarDisplay();
        calyx::sim::ClearChatTips();
        Core().RegisterService(com::IidOf<IKeepConnectedService>(),
                               calyx::sim::NewKeepConnectedService(&m_pKeepConnected));
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        com::MakeObject(m_usage);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_usage->GetUnknown());
        com::MakeObject(m_entryServices);
        // Has to follow the line above, because the pointer being filled is a member of the object
        // made there.
        com::MakeObject(m_entryServices->reports);
        Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(), static_cast<IConfEntryServiceMgr*>(m_entryServices.p()));
        Core().RegisterService(com::IidOf<ISidebarDisplayFlagService>(), vovido::sim::NewSidebarDisplayFlagService());
        Core().RegisterService(com::IidOf<ISidebarFoldService>(), vovido::sim::NewSidebarFoldService());
        com::MakeObject(m_service);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_service.p()));
        com::MakeObject(m_groupEntry);
        Core().RegisterService(com::IidOf<IConfGroupEntry>(), static_cast<IConfGroupEntry*>(m_groupEntry.p()));
        com::MakeObject(m_proxy);
        com::MakeObject(m_session);
        // The scripted objects hold plain pointers to m_world and m_global. These must be set
        // before the sidebar gets its owner below, since each scripted getter goes through them.
        m_session->w = &m_world;
        m_proxy->w = &m_world;
        m_proxy->session = m_session.p();
        m_world.pGlobalInfo = &m_global;
        m_world.dwAppType = 1;
        m_global.nUIMode = 1;
        com::MakeObject(m_panel);
        com::MakeObject(m_toolbar);
        // Other logics are looked up by interface id, so the pointer stored must be that very
        // interface. The static_cast picks it from the object's several bases.
        m_world.logics[com::IidOf<IConfMainPanelLogic>()] = static_cast<IConfMainPanelLogic*>(m_panel.p());
        m_world.logics[com::IidOf<IConfToolbarLogic>()] = static_cast<IConfToolbarLogic*>(m_toolbar.p());
        m_window = zk::sim::NewWin(L"ChatWindow");
        m_parent = zk::sim::NewFrame(L"SidebarFrame", m_window);
        com::MakeObject(m_sidebar);
        m_sidebar->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p()));
    }
    // The order matters: the sidebar goes first, while its session, the other logics and the
    // services still exist. The window is closed next, and the core, which holds the registered
    // services, is shut down after both. The cleared alias and the resets keep this test's
    // settings from reaching the next one.
    ~ConfSidebarLogicTest() override {
        m_sidebar = nullptr;
        m_world.logics.clear();
        if (m_window) m_window->Close();
        Core().Shutdown();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
        keelson::sim::ResetHostMgrs();
        vovido::sim::ResetSidebarDisplay();
    }

    // Asks for the sidebar under the fixture's usual parent. With ppOut the caller takes over the
    // reference through Detach, and gets null if the call failed to deliver a control. Without
    // ppOut the reference is released on return, so a test can call this just for the result and
    // the side effects.
    HRESULT Get(IZKControl** ppOut = nullptr) {
        CJMComPtr<IZKControl> spControl;
        const HRESULT hr = m_sidebar->GetSidebar(m_parent, &spControl);
        if (ppOut != nullptr) *ppOut = spControl.Detach();
        return hr;
    }
    // Searches the tree anew at each call and yields null if the name is not under m_parent. A
    // control that was moved to another frame is therefore no longer found here.
    CJMComPtr<IZKElement> Find(const std::wstring& name) const { return zk::sim::FindElement(m_parent, name); }
    // A missing element counts as not visible, so a false result does not prove that the element
    // exists and is hidden.
    bool Visible(const std::wstring& name) const {
        CJMComPtr<IZKElement> sp = Find(name);
        return sp && !zk::sim::StateOf(sp).hidden;
    }
    // Takes a snapshot of what the user would see, for comparison with a table row. If the control
    // was never created, shown is false, the texts stay empty and the buttons are all "0".
    Shown Read() const {
        Shown s;
        CJMComPtr<IZKElement> spCtrl = Find(L"SidebarCtrl");
        s.shown = spCtrl && !zk::sim::StateOf(spCtrl).hidden;
        if (CJMComPtr<IZKElement> spLogo = Find(L"imageLogo")) {
            s.logo = zk::sim::StateOf(spLogo).image;
            const std::size_t at = s.logo.find(L"Sidebar\\");
            // Skips the 8 characters of "Sidebar\", so a path ending in "Sidebar\AudioLogo.png" is
            // compared as "AudioLogo.png". If the folder is not in the path, the whole path stays
            // and shows up in the failure message.
            if (at != std::wstring::npos) s.logo = s.logo.substr(at + 8);
        }
        if (CJMComPtr<IZKElement> spText = Find(L"staticBrief")) s.text = zk::sim::StateOf(spText).text;
        for (const wchar_t* name : {L"btnJoinIn1", L"btnJoinIn2", L"btnEndAV", L"btnEndAV2", L"btnGoback",
                                    L"NetStateCombo", L"AVToolbarFrame"})
            s.buttons += Visible(name) ? "1" : "0";
        return s;
    }
    // Changes the role in the simulated group data only. Buttons already drawn stay as they are
    // until the sidebar updates again, which EndButtonsCheckTheAdministratorAgain makes use of.
    void Admin(bool admin) { keelson::sim::SetGroupMember(kGroup, kSelf, admin, false); }

    SidebarWorld m_world;
    tagConfGlobalInfo m_global;
    Calyx::CKeepConnected* m_pKeepConnected = nullptr;
    CJMComPtr<com::CComObjectNoLock<CService>> m_service;
    CJMComPtr<com::CComObjectNoLock<CGroupEntry>> m_groupEntry;
    CJMComPtr<com::CComObjectNoLock<CEntryServices>> m_entryServices;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_usage;
    CJMComPtr<com::CComObjectNoLock<CProxy>> m_proxy;
    CJMComPtr<com::CComObjectNoLock<CSidebarSession>> m_session;
    CJMComPtr<com::CComObjectNoLock<CPanelLogic>> m_panel;
    CJMComPtr<com::CComObjectNoLock<CToolbarLogic>> m_toolbar;
    CJMComPtr<IZKWin> m_window;
    CJMComPtr<IZKFrame> m_parent;
    CJMComPtr<com::CComObject<CConfSidebarLogic>> m_sidebar;
};

// The marquee over states, application types, share types, UI modes, only-me and the role:
// hidden, or its logo, text and the shown buttons (join 1, join 2, end, end 2, go back, combo,
// toolbar frame).
TEST_F(ConfSidebarLogicTest, UpdateUITable) {
    struct Row {
        const char* name;
        DWORD dwState, dwAppType, dwShareType;
        INT nUIMode;
        BOOL bOnlyMe;
        bool admin;
        Shown expected;
    };
    // An administrator gets end next to join while outside ("1010000"), but end 2 and go back
    // while inside ("0001111" for audio). The combo appears for audio inside and not for video.
    // Connecting differs too: audio shows no button at all, even to an administrator, while video
    // keeps join 1 and the brief text. Being alone hides the marquee outside but not inside.
    const Row rows[] = {
        {"audio in the conference", 5, 1, 1, 1, FALSE, false,
         {true, L"AudioLogo.png", L"Conference_AppInfo_SelfInAudioState", "0000011"}},
        {"audio in the conference, admin", 5, 1, 1, 1, FALSE, true,
         {true, L"AudioLogo.png", L"Conference_AppInfo_SelfInAudioState", "0001111"}},
        {"audio connecting", 3, 1, 1, 1, FALSE, true, {true, L"AudioLogo.png", L"Conference_AppInfo_Connecting", "0000000"}},
        {"audio outside", 0, 1, 1, 1, FALSE, false, {true, L"AudioLogo.png", L"Team talks", "1000000"}},
        {"audio outside, admin", 0, 1, 1, 0, FALSE, true, {true, L"AudioLogo.png", L"Team talks", "1010000"}},
        {"video outside, admin", 0, 2, 1, 1, FALSE, true, {true, L"VideoLogo.png", L"Team talks", "1010000"}},
        {"video in the conference", 5, 2, 1, 1, FALSE, true, {true, L"VideoLogo.png", L"Team talks", "0001101"}},
        {"video connecting", 2, 2, 1, 1, FALSE, false, {true, L"VideoLogo.png", L"Team talks", "1000000"}},
        {"screen share", 0, 3, 1, 1, FALSE, false, {true, L"ScreenShareLogo.png", L"Team talks", "1000000"}},
        {"document share", 0, 3, 3, 1, FALSE, false, {true, L"FolioLogo.png", L"Team talks", "1000000"}},
        {"only me outside", 0, 1, 1, 1, TRUE, false, {false, L"", L"", ""}},
        {"only me inside", 5, 1, 1, 1, TRUE, false, {true, L"AudioLogo.png", L"Conference_AppInfo_SelfInAudioState", "0000011"}},
        {"main-panel mode", 5, 1, 1, 2, FALSE, true, {false, L"", L"", ""}},
        {"application type 0", 5, 0, 1, 1, FALSE, true, {false, L"", L"", ""}},
    };
    // All rows run on one sidebar object, so each row also checks that the update clears what the
    // row before left behind. "Audio connecting", for instance, must take away the four elements
    // shown for the administrator just above it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_world.dwState = row.dwState;
        m_world.dwAppType = row.dwAppType;
        m_world.dwShareType = row.dwShareType;
        m_global.nUIMode = row.nUIMode;
        m_world.bOnlyMe = row.bOnlyMe;
        Admin(row.admin);
        CJMComPtr<IZKControl> spControl;
        EXPECT_EQ(Get(&spControl), row.expected.shown ? S_OK : E_FAIL);
        EXPECT_EQ(static_cast<bool>(spControl), row.expected.shown);
        const Shown s = Read();
        EXPECT_EQ(s.shown, row.expected.shown);
        // A hidden control may still carry the logo, text and buttons of an earlier row, so they
        // are not compared.
        if (!row.expected.shown) continue;
        EXPECT_EQ(s.logo, row.expected.logo);
        EXPECT_EQ(s.text, row.expected.text);
        EXPECT_EQ(s.buttons, row.expected.buttons);
    }
}

// Not online, no session or an empty brief: hidden; with the panel shown at state 5 the
// marquee shows untouched; otherwise the toolbar goes into its frame.
TEST_F(ConfSidebarLogicTest, HiddenCasesAndTheToolbar) {
    m_pKeepConnected->SetSelfOnline(FALSE);
    EXPECT_EQ(Get(), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSidebarLogic", L"UpdateUI, 不在线"));
    m_pKeepConnected->SetSelfOnline(TRUE);

    m_world.brief.clear();
    EXPECT_EQ(Get(), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSidebarLogic", L"bsBriefText[]"));
    m_world.brief = L"Team talks";

    EXPECT_EQ(Get(), S_OK);
    // An exact comparison with one entry: it also shows that the two failed calls above did not
    // ask for a toolbar.
    EXPECT_EQ(m_toolbar->parents, (std::vector<std::string>{"AVToolbarFrame"}));
    EXPECT_TRUE(Visible(L"AVToolbarFrame"));

    m_panel->bVisible = TRUE;
    // A marker text: a normal update would replace it with the audio wording. Its survival, and
    // the toolbar count staying at 1, show that the update stopped early although the call
    // succeeded.
    Find(L"staticBrief")->SetText(L"untouched");
    EXPECT_EQ(Get(), S_OK);
    EXPECT_EQ(zk::sim::StateOf(Find(L"staticBrief")).text, L"untouched");
    EXPECT_EQ(m_toolbar->parents.size(), 1u);

    m_panel->bVisible = FALSE;
    m_world.dwState = 0;
    EXPECT_EQ(Get(), S_OK);
    EXPECT_FALSE(Visible(L"AVToolbarFrame"));

    // Only the proxy's link is cut. The session object lives on in m_session, so this is a proxy
    // without a session and not a destroyed one.
    m_proxy->session = nullptr;
    EXPECT_EQ(Get(), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSidebarLogic", L"UpdateUI, GetSession fail"));
}

// The control is made once, under the parent, with the combo's four calls; the next parent
// gets the same control.
TEST_F(ConfSidebarLogicTest, CreatedOnceAndMovedToTheNextParent) {
    ASSERT_EQ(Get(), S_OK);
    // This reference is kept across the move below. Still counting four calls on it afterwards
    // shows that moving the control neither rebuilds the combo nor sets it up a second time.
    CJMComPtr<IZKElement> spCombo = Find(L"NetStateCombo");
    ASSERT_TRUE(spCombo);
    EXPECT_EQ(zk::sim::ControlCallsOf(spCombo),
              (std::vector<std::string>{"SetNetLevel 0", "SetShowMode 1", "SetNetLevel 41", "SetUin 30001 0"}));
    CJMComPtr<IZKFrame> spOther = zk::sim::NewFrame(L"OtherFrame", m_window);
    CJMComPtr<IZKControl> spControl;
    ASSERT_EQ(m_sidebar->GetSidebar(spOther, &spControl), S_OK);
    EXPECT_EQ(NameOf(zk::sim::ParentOf(spControl)), "OtherFrame");
    EXPECT_EQ(zk::sim::ControlCallsOf(spCombo).size(), 4u);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSidebarLogic", L"GetSidebar | 展示跑马灯"));

    // The host folds the sidebar while marquees are not shown in full: the display check hides it.
    vovido::sim::SetSidebarDisplayFlags(0);
    vovido::sim::SetSidebarFolded(kGroup, true);
    m_sidebar->OnSidebarEvent(1);
    EXPECT_FALSE(Read().shown);
    // The count runs from the start of the test, so it also shows that the two earlier GetSidebar
    // calls sent no update to the adapter.
    EXPECT_EQ(m_world.adapterUpdates, 1);

    // The framework destroys the control: the next call builds a new one.
    spControl->Destroy();
    EXPECT_TRUE(HasLog(L"Calyx|ConfSidebarLogic", L"OnSidebarDestroy"));
    // Drops the reference to the destroyed control before the pointer is used again as an out
    // parameter.
    spControl = nullptr;
    EXPECT_EQ(m_sidebar->GetSidebar(m_parent, &spControl), S_OK);
    // One creation from the first call and one after Destroy. The move to OtherFrame must not add
    // a third.
    EXPECT_EQ(CountLogs(L"Calyx|ConfSidebarLogic", L"创建跑马灯控件成功"), 2u);
}

// The member-list container: hidden without flag 2; shown with the list in UI mode 1; the
// list taken down in mode 2; only hidden in other modes.
TEST_F(ConfSidebarLogicTest, MemberListContainer) {
    struct Row {
        const char* name;
        BOOL bOwnWindow;
        INT nUIMode;
        std::vector<std::string> calls;
        bool visible;
    };
    const Row rows[] = {
        {"no own window", FALSE, 1, {}, false},
        {"chat-window mode", TRUE, 1, {"1,1,CFSidebarMemberListContainer,null"}, true},
        {"main-panel mode", TRUE, 2, {"0,1,null,null"}, false},
        {"no mode", TRUE, 0, {}, false},
    };
    ASSERT_EQ(Get(), S_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_world.memberLists.clear();
        // Starts each row from the opposite of what it expects: the container is hidden where it
        // should end up visible, and shown where it should end up hidden. A sidebar event that did
        // nothing would fail every row.
        Find(L"CFSidebarMemberListContainer")->SetHidden(row.visible);
        m_world.bOwnWindow = row.bOwnWindow;
        m_global.nUIMode = row.nUIMode;
        m_sidebar->OnSidebarEvent(2);
        EXPECT_EQ(m_world.memberLists, row.calls);
        EXPECT_EQ(Visible(L"CFSidebarMemberListContainer"), row.visible);
    }
}

// The tip: shown with its text, hidden after its time, by its close button once the sidebar
// event bound it, and kept without a time.
TEST_F(ConfSidebarLogicTest, AutoTip) {
    ASSERT_EQ(Get(), S_OK);
    m_sidebar->ShowAutoTip(L"hello", 3000);
    EXPECT_TRUE(Visible(L"AutoTip"));
    EXPECT_EQ(zk::sim::StateOf(Find(L"AutoTipText")).text, L"hello");
    // 2999 and then 1 make exactly 3000 ms, so the two checks pin the moment of hiding to the
    // millisecond.
    Advance(2999);
    EXPECT_TRUE(Visible(L"AutoTip"));
    Advance(1);
    EXPECT_FALSE(Visible(L"AutoTip"));

    // A time of 0 means no timer at all. Ten minutes of simulated time pass and the tip must still
    // be there, leaving the close button as the way to hide it.
    m_sidebar->ShowAutoTip(L"stays", 0);
    Advance(600000);
    EXPECT_TRUE(Visible(L"AutoTip"));
    zk::sim::Click(Find(L"AutoTipClose"));
    EXPECT_TRUE(Visible(L"AutoTip")) << "the close button is bound by event 16";
    // Binding needs the control to exist already, which the GetSidebar call at the top of this
    // test ensures. The same click that had no effect before now hides the tip.
    m_sidebar->OnEvent(Evt_OnCreateSidebar, nullptr);
    zk::sim::Click(Find(L"AutoTipClose"));
    EXPECT_FALSE(Visible(L"AutoTip"));
}

// Events 2, 15 and 16.
TEST_F(ConfSidebarLogicTest, SessionEvents) {
    EXPECT_EQ(m_sidebar->OnEvent(Evt_OnSessionStateChanged, nullptr), E_INVALIDARG);
    // Without a control the adapter still hears 0 and 5.
    m_sidebar->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 4}, {"dwArg1", 5}}));
    EXPECT_EQ(m_world.adapterUpdates, 1);
    ASSERT_EQ(Get(), S_OK);
    CJMComPtr<IZKElement> spCombo = Find(L"NetStateCombo");
    // The combo already holds its setup calls, so the count is taken here and only the calls after
    // it are compared further down.
    const std::size_t n = zk::sim::ControlCallsOf(spCombo).size();
    m_sidebar->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 2}, {"dwArg1", 3}}));
    EXPECT_EQ(zk::sim::ControlCallsOf(spCombo).size(), n);
    EXPECT_EQ(m_world.adapterUpdates, 1) << "state 3 changes nothing";
    // Entering state 5 sets the start time and starts the clock, and entering 0 stops it. Each of
    // the two also updates the adapter, which brings the count from 1 to 3.
    m_sidebar->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 4}, {"dwArg1", 5}}));
    m_sidebar->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 5}, {"dwArg1", 0}}));
    const auto calls = zk::sim::ControlCallsOf(spCombo);
    const std::vector<std::string> tail(calls.begin() + static_cast<std::ptrdiff_t>(n), calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "SetStartTime " + std::to_string(static_cast<DWORD>(Util::Time::GetRegulatedTime())),
                        "StartClock 1", "StartClock 0"}));
    EXPECT_EQ(m_world.adapterUpdates, 3);

    m_sidebar->OnEvent(Evt_ReshowMainPanel, nullptr);
    EXPECT_EQ(m_world.tabSelections, 1);
    // With the control hidden, the reshow event must leave the tab selection alone, so the count
    // stays at 1.
    Find(L"SidebarCtrl")->SetHidden(TRUE);
    m_sidebar->OnEvent(Evt_ReshowMainPanel, nullptr);
    EXPECT_EQ(m_world.tabSelections, 1);

    // Creating the sidebar turns mode 0 into chat-window mode 1 and saves the application info
    // with the user as the sole member. Mode 2 is a choice already made, so the second event below
    // must not overwrite it.
    m_global.nUIMode = 0;
    m_sidebar->OnEvent(Evt_OnCreateSidebar, nullptr);
    EXPECT_EQ(m_global.nUIMode, 1);
    EXPECT_EQ(m_world.appInfos, (std::vector<std::string>{"1,1,[1:10001]"}));
    m_global.nUIMode = 2;
    m_sidebar->OnEvent(Evt_OnCreateSidebar, nullptr);
    EXPECT_EQ(m_global.nUIMode, 2);
}

// Join: the group entry's refusals as blue tips, the group's sidebar-join report and the start as a visitor (7) or a member (0) with the microphone on.
TEST_F(ConfSidebarLogicTest, JoinButton) {
    // The join button belongs to a user outside the conference. In the default state 5 it would be
    // hidden.
    m_world.dwState = 0;
    ASSERT_EQ(Get(), S_OK);
    struct Row {
        const char* name;
        INT nReason;
        bool visitor;
        const wchar_t* tip;  // null: none
        const char* start;   // null: none
    };
    // Reason 2 is refused silently: no tip and no start. With reason 0 the start type depends on
    // the visitor flag, 7 for a visitor and 0 for a member.
    const Row rows[] = {
        {"muted", 5, false, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt", nullptr},
        {"reason 4", 4, false, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt2", nullptr},
        {"muted administrator", 6, false, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3", nullptr},
        {"no group", 2, false, nullptr, nullptr},
        {"member", 0, false, nullptr, "StartSession(30001, 3, 0, mic 1)"},
        {"visitor", 0, true, nullptr, "StartSession(30001, 3, 7, mic 1)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        calyx::sim::ClearChatTips();
        m_entryServices->reports->calls.clear();
        m_usage->reports.clear();
        m_service->calls.clear();
        m_groupEntry->nReason = row.nReason;
        keelson::sim::SetVisitorInPublicGroup(kGroup, row.visitor);
        EXPECT_TRUE(zk::sim::Click(Find(L"btnJoinIn1")));
        // The click itself is reported before its outcome matters, so the refused rows expect this
        // report as well.
        EXPECT_EQ(m_usage->reports, (std::vector<std::wstring>{L"0X8003D70"}));
        const auto tips = calyx::sim::ChatTips();
        // Must be an ASSERT, because tips[0] is read right below and would be out of bounds on an
        // empty list.
        ASSERT_EQ(tips.size(), row.tip != nullptr ? 1u : 0u);
        if (row.tip != nullptr) {
            EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
            EXPECT_EQ(tips[0].dwUin, kGroup);
            EXPECT_EQ(tips[0].nChatType, 1);
            EXPECT_EQ(tips[0].text, row.tip);
            EXPECT_EQ(tips[0].nStyle, 2);
            EXPECT_EQ(tips[0].nShowMs, 5000);
            EXPECT_EQ(tips[0].nFlag, 1);
        }
        EXPECT_EQ(m_service->calls, row.start != nullptr ? std::vector<std::string>{row.start} : std::vector<std::string>{});
        // The report names the group itself, not the chat type.
        EXPECT_EQ(m_entryServices->reports->calls, row.start != nullptr
                                                       ? std::vector<std::string>{"ReportSidebarJoin(30001, 1, 1, 1)"}
                                                       : std::vector<std::string>{});
    }
}

// The end buttons end the room for everybody only for an administrator, checked at the click.
TEST_F(ConfSidebarLogicTest, EndButtonsCheckTheAdministratorAgain) {
    Admin(true);
    ASSERT_EQ(Get(), S_OK);
    ASSERT_TRUE(Visible(L"btnEndAV2"));
    zk::sim::Click(Find(L"btnEndAV2"));
    EXPECT_EQ(m_service->calls, (std::vector<std::string>{"KickoutEverybody(30001, 3, 16)"}));
    // The role went while the button still shows.
    Admin(false);
    // The sidebar has not been updated since the role changed, so the button from the
    // administrator's view is still there. The click has to ask for the role again. Both end
    // buttons are tried, and the one call recorded earlier must remain the only one.
    zk::sim::Click(Find(L"btnEndAV2"));
    zk::sim::Click(Find(L"btnEndAV"));
    EXPECT_EQ(m_service->calls.size(), 1u);
}

// Go back: in chat-window mode without a box, in main-panel mode after the box's OK only.
TEST_F(ConfSidebarLogicTest, GoBackButton) {
    Admin(true);
    ASSERT_EQ(Get(), S_OK);
    vovido::sim::ClearMessageBoxes();
    zk::sim::Click(Find(L"btnGoback"));
    EXPECT_EQ(m_world.closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 15}}));
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    EXPECT_EQ(m_usage->reports, (std::vector<std::wstring>{L"0X8003D6C"}));

    // Emptied so that the check after the cancelled box proves that no close was sent, and the
    // last check sees the confirmed one alone.
    m_world.closes.clear();
    m_global.nUIMode = 2;
    vovido::sim::ClearMessageBoxes();
    // Answers are queued before the click, because the box is answered while the click is being
    // handled. 2 cancels the box and 1, queued further down, is its OK.
    vovido::sim::QueueMessageBoxAnswer(2);
    zk::sim::Click(Find(L"btnGoback"));
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"Conference_GoBackAIO_ConfirmWording");
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].uType, 0x41u);
    EXPECT_TRUE(m_world.closes.empty());
    EXPECT_EQ(m_usage->reports.size(), 1u) << "a cancelled box reports nothing";
    vovido::sim::QueueMessageBoxAnswer(1);
    zk::sim::Click(Find(L"btnGoback"));
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 2u);
    EXPECT_EQ(m_world.closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 15}}));
}

}  // namespace

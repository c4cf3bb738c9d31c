// The group chat's application box: its items by room, refusal and mute, the audio and course
// menus and their clicks with the reports in order, the open course, the course-record page
// and the audio guide tip.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "ClassAliases.h"
#include "GroupAppParts.h"
#include "GroupEntryWorld.h"
#include "HostFixture.h"
#include "IAVGSessionExtEvt.h"
#include "IConfGroupEntry.h"
#include "ChooserFake.h"
#include "base/NewRegistryData.h"
#include "base/ZKHelpers.h"
#include "keelson/CSCMgr.h"
#include "ReportRecorder.h"
#include "calyx/TipSim.h"
#include "entries/group/ConfGroupEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/sim.h"
#include "keelson/GroupBanSim.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/GroupBan.h"
#include "keelson/GroupVideoService.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/ReportSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSignSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/GroupChatExt.h"
#include "vovido/MessageBoxSim.h"
#include "vovido/UrlWindowSim.h"
#include "win/ForegroundSim.h"
#include "win/Foreground.h"
#include "zk/HostObjects.h"
#include "zk/PopupMenuSim.h"
#include "zk/sim.h"

namespace {

using folio::test::CWorldService;
using folio::testkit::HostFixture;

// The group has two numbers. Rooms, starts, launches and mutes are keyed by kGroup, while the
// group video state and the first value of the start and course reports use kCode. SetGroupCode in
// the fixture ties them together, so swapping one for the other in an expectation makes it fail.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kCode = 730001;

constexpr DWORD kAudio = 1104753436;
constexpr DWORD kVideo = 101850586;
constexpr DWORD kClassroom = 101847385;
constexpr DWORD kShareVideo = 1104678497;

// A listener that says whether a group session runs.
class CGroupSessionsRunning : public com::CComObjectRootEx, public IAVGSessionExtEvt {
public:
    FOLIO_COM_MAP(CGroupSessionsRunning, IAVGSessionExtEvt)
    HRESULT STDMETHODCALLTYPE OnSessionEvt(INT, IJMData*) override { return S_OK; }
    // Writes TRUE or nothing. With bRunning false the caller's value stays as it was, so this
    // listener cannot overwrite a TRUE already put there by another one.
    HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL* pbRunning) override {
        if (bRunning) *pbRunning = TRUE;
        return S_OK;
    }
    bool bRunning = false;
};

// Builds a host with simulated services around one CConfGroupEntry. Item clicks and item events go
// in through m_spApp, the extension the entry hands out; menu clicks can also be sent straight to
// m_spEntry. Results are read back from the recorders: starts, invitations, menus, tips, boxes,
// launches and reports.
class ConfGroupAppBoxTest : public HostFixture {
public:
    ConfGroupAppBoxTest() {
        // The simulators are reached through free functions and keep their state outside the
        // fixture, so they are emptied before anything is set up and again in the destructor.
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetGroupCode(kGroup, kCode);
        keelson::sim::SetGroupMember(kGroup, kSelf, false, false);
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        Core().RegisterService(com::IidOf<GroupBanMgr>(), keelson::sim::NewGroupBanMgr());
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
        // The same object is registered and kept, which lets a test seed the group video state and
        // read back what the entry wrote.
        m_spGroupVideo = com::QueryTo<IGroupVideoService>(keelson::sim::NewGroupVideoService().p());
        Core().RegisterService(com::IidOf<IGroupVideoService>(), m_spGroupVideo);
        Core().RegisterObjectFactory(com::IidOf<PopupMenu>(), &zk::sim::CreatePopupMenu);
        // Kept by its concrete type because the tests read and clear its starts, invited and rooms
        // directly, which the IConfService interface alone would not give them.
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
        com::MakeObject(m_spRunning);
        Core().RegisterExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, m_spRunning->GetUnknown());
        m_parts = std::make_unique<host::CGroupAppParts>(Core());
        // The entry is made after the services and parts it works with. No CSCMgr has been
        // registered at this point, so this entry runs with the open-course switch off; the test
        // that needs it on makes its own entry.
        com::MakeObject(m_spEntry);
        Core().RegisterService(com::IidOf<IConfGroupEntry>(), static_cast<IConfGroupEntry*>(m_spEntry.p()));
        CJMComPtr<IUnknown> sp;
        m_spEntry->GetExtension(com::IidOf<IGroupAppObjectExt>(), GUID_NULL, nullptr, &sp);
        m_spApp = com::QueryTo<IGroupAppObjectExt>(sp.p());
    }
    ~ConfGroupAppBoxTest() override {
        // Teardown runs against the order of construction: the entry's registration, the pointers
        // to it, the parts, and then the core. Shutting the core down earlier would leave the
        // entry alive in a host that is already gone.
        Core().UnregisterService(com::IidOf<IConfGroupEntry>());
        m_spApp = nullptr;
        m_spEntry = nullptr;
        m_parts.reset();
        Core().Shutdown();
        ResetWorld();
    }
    static void ResetWorld() {
        keelson::sim::ResetHostMgrs();
        keelson::sim::ResetGroupBan();
        keelson::sim::ClearGroupCodes();
        keelson::sim::ClearDataReports();
        keelson::sim::ClearRegistry();
        calyx::sim::ClearChatTips();
        vovido::sim::ClearMessageBoxes();
        vovido::sim::ClearUrlWindows();
        zk::sim::ClearPopupMenus();
        zk::sim::ResetElements();
        tiller::sim::Reset();
        hearth::sim::ClearStringTables();
    }

    // The ids of the numbered reports since the last clear, except the session steps.
    static std::vector<DWORD> ReportIds() {
        std::vector<DWORD> ids;
        for (const auto& r : keelson::sim::DataReports())
            if (!r.viaService) ids.push_back(r.reportId);
        return ids;
    }
    // Counts exactly the records ReportIds leaves out, so the two together account for every
    // recorded report.
    static std::size_t StepReports() {
        std::size_t n = 0;
        for (const auto& r : keelson::sim::DataReports()) n += r.viaService ? 1 : 0;
        return n;
    }
    CJMComPtr<IJMData> RequestWithSource(IUnknown* pSource) {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        // Without a source the key is left out altogether instead of being stored as null.
        if (pSource != nullptr) sp->SetPtr("pEventSource", pSource);
        return sp;
    }
    // The menu the last open shows, as its item names.
    static std::vector<std::wstring> LastMenu() {
        std::vector<std::wstring> names;
        const auto menus = zk::sim::PopupMenus();
        // No open menu gives an empty list, which is what the tests compare with when no menu may
        // appear. It also keeps back() from being called on an empty container.
        if (menus.empty()) return names;
        // An item without a name is listed by its text, so it still takes its place in the
        // compared order.
        for (const auto& item : menus.back().items) names.push_back(item.name.empty() ? item.text : item.name);
        return names;
    }
    // Adds mutes and never lifts one: passing false leaves an earlier mute in force. Loops
    // therefore call ResetGroupBan first. The administrator flag, by contrast, is rewritten on
    // every call and falls back to false when omitted.
    void Mute(bool bSelf, bool bWholeGroup, bool bAdmin = false) {
        keelson::sim::SetGroupMember(kGroup, kSelf, bAdmin, false);
        if (bSelf) keelson::sim::SetMemberBanTimeStamp(kGroup, kSelf, 500);
        if (bWholeGroup) keelson::sim::SetGroupAllBanning(kGroup, true);
    }

    CJMComPtr<IGroupVideoService> m_spGroupVideo;
    CJMComPtr<com::CComObjectNoLock<CWorldService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<com::CComObjectNoLock<CGroupSessionsRunning>> m_spRunning;
    // Held by pointer so the destructor can drop the parts after the entry and before the core
    // shuts down.
    std::unique_ptr<host::CGroupAppParts> m_parts;
    CJMComPtr<com::CComObjectNoLock<CConfGroupEntry>> m_spEntry;
    CJMComPtr<IGroupAppObjectExt> m_spApp;
};

// Compared as a whole vector, so the order of the items and the separator count as well as their
// names.
const std::vector<std::wstring> kAudioMenuItems = {L"MENU_ID_Audio", L"-", L"MENU_ID_SCREEN_FULL",
                                                   L"MENU_ID_WBOARD_SHAREL"};
const std::vector<std::wstring> kCourseMenuItems = {L"MENU_ID_OpenCourse", L"MENU_ID_CourseRecord"};

// --- the items ---------------------------------------------------------------------------

struct ItemCase {
    const char* name;
    DWORD dwAppId;
    DWORD dwRoomAppType;  // 0: no room
    bool bSelfMuted;
    bool bAdmin;
    bool bGroupMuted;
    // FALSE goes together with bRet in these cases: a personal mute leaves the item unhandled and
    // writes 1 to "Ret". A refusal because the whole group is muted still counts as handled.
    BOOL bHandled;
    bool bRet;                       // "Ret" 1 written
    // Pairs of group and start type as they reach the conference service; the cases have type 1
    // for audio and 2 for video.
    std::vector<std::pair<DWORD, DWORD>> starts;
    // Compared only when a start is expected, so its value means nothing in the other rows.
    BOOL bInvited;
    bool bMenu;
    LPCWSTR pszTip;                  // null: none
    LPCWSTR pszBox;                  // null: none
    std::vector<DWORD> reports;
};

TEST_F(ConfGroupAppBoxTest, EachItemStartsJoinsOpensTheMenuOrRefuses) {
    // The rows fix the order of the checks. A personal mute wins even while a room runs, as in the
    // third row. A muted group does not stop the audio menu from opening, and it stops video only
    // when there is no room to join. The start-video item goes through despite a personal mute.
    const ItemCase cases[] = {
        {"audio without a room opens the menu", kAudio, 0, false, false, false, TRUE, false, {}, FALSE, true,
         nullptr, nullptr, {}},
        {"audio while a room runs joins", kAudio, 1, false, false, false, TRUE, false, {{kGroup, 1}}, TRUE, false,
         nullptr, nullptr, {}},
        {"audio by a muted member", kAudio, 1, true, false, false, FALSE, true, {}, FALSE, false,
         L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt", nullptr, {}},
        {"audio by a muted administrator", kAudio, 0, true, true, false, FALSE, true, {}, FALSE, false,
         L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3", nullptr, {}},
        {"audio in a muted group opens the menu", kAudio, 0, false, false, true, TRUE, false, {}, FALSE, true,
         nullptr, nullptr, {}},
        {"video without a room starts", kVideo, 0, false, false, false, TRUE, false, {{kGroup, 2}}, FALSE, false,
         nullptr, nullptr, {0x800912B}},
        {"video in a muted group without a room", kVideo, 0, false, false, true, TRUE, false, {}, FALSE, false,
         nullptr, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt4", {}},
        {"video in a muted group with a room joins", kVideo, 2, false, false, true, TRUE, false, {{kGroup, 2}},
         FALSE, false, nullptr, nullptr, {0x800912B}},
        {"video by a muted member", kVideo, 0, true, false, false, FALSE, true, {}, FALSE, false,
         L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt", nullptr, {}},
        {"start video", kShareVideo, 0, true, false, false, TRUE, false, {{kGroup, 2}}, FALSE, false, nullptr,
         nullptr, {}},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs on the same entry and simulators. What the previous case left must go
        // first, above all its mutes, since Mute cannot take them away.
        keelson::sim::ResetGroupBan();
        keelson::sim::ClearDataReports();
        calyx::sim::ClearChatTips();
        vovido::sim::ClearMessageBoxes();
        zk::sim::ClearPopupMenus();
        m_spService->starts.clear();
        m_spService->invited.clear();
        m_spService->rooms.clear();
        m_spReports->reports.clear();
        Mute(c.bSelfMuted, c.bGroupMuted, c.bAdmin);
        if (c.dwRoomAppType != 0) m_spService->AddRoom(kGroup).dwAppType = c.dwRoomAppType;
        CJMComPtr<IZKFrame> spSource = zk::sim::NewFrame(L"AppItem");

        CJMComPtr<IJMData> spRequest = RequestWithSource(spSource);
        // Neither TRUE nor FALSE, so an output the call never wrote fails the comparison instead
        // of passing by luck.
        BOOL bHandled = -1;
        EXPECT_EQ(m_spApp->OnRunApp(kGroup, c.dwAppId, spRequest, &bHandled), S_OK);
        EXPECT_EQ(bHandled, c.bHandled);
        INT nRet = 0;
        spRequest->GetInt("Ret", &nRet);
        EXPECT_EQ(nRet, c.bRet ? 1 : 0);
        EXPECT_EQ(m_spService->starts, c.starts);
        // Calling front() on an empty vector is undefined, and without a start there is no
        // invitation flag to compare.
        if (!c.starts.empty()) {
            EXPECT_EQ(m_spService->invited.front(), c.bInvited);
        }
        EXPECT_EQ(LastMenu(), c.bMenu ? kAudioMenuItems : std::vector<std::wstring>{});
        const auto tips = calyx::sim::ChatTips();
        // An ASSERT leaves the test body, so tips[0] below is not read when the tip is missing.
        // The remaining cases are then skipped too.
        ASSERT_EQ(tips.size(), c.pszTip != nullptr ? 1u : 0u);
        if (c.pszTip != nullptr) {
            EXPECT_EQ(tips[0].text, c.pszTip);
        }
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.pszBox != nullptr ? 1u : 0u);
        if (c.pszBox != nullptr) {
            EXPECT_EQ(boxes[0].text, c.pszBox);
            EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
            EXPECT_EQ(boxes[0].uType, 0x40u);
        }
        EXPECT_EQ(ReportIds(), c.reports);
        // This text report comes through the IReportExt listener, not the numbered reports. It is
        // expected once even when the click is refused or just opens a menu; the start-video item
        // is exempt from the check.
        if (c.dwAppId != kShareVideo) {
            EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{L"0X800649C"});
        }
        // The step is checked only next to a numbered report. Joining a running audio room, for
        // example, starts a session with no numbered report, and its step count is left open here.
        if (!c.reports.empty()) {
            EXPECT_EQ(StepReports(), 1u) << "the start's step";
        }
    }
}

TEST_F(ConfGroupAppBoxTest, AnItemOfAnotherApplicationIsNotHandled) {
    // The -1 must survive: for an application id it does not know, the entry returns S_OK and
    // leaves the output alone, without writing FALSE. The request may be null on this path.
    BOOL bHandled = -1;
    EXPECT_EQ(m_spApp->OnRunApp(kGroup, 12345, nullptr, &bHandled), S_OK);
    EXPECT_EQ(bHandled, -1);
    EXPECT_TRUE(m_spService->starts.empty());
}

// Both 0x1007 and 0x1009 lead to the audio menu in these tests, provided the last argument is 0.
// Unlike a click on the item, the event neither joins a running room nor tells the user why
// nothing opens.
TEST_F(ConfGroupAppBoxTest, TheAudioItemsMenuEventOpensTheMenuOnlyWhenItMayAndNoRoomRuns) {
    CJMComPtr<IZKFrame> spSource = zk::sim::NewFrame(L"AudioItem");
    EXPECT_EQ(m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, spSource, 1), S_OK);
    EXPECT_EQ(zk::sim::PopupMenus().size(), 0u) << "a fifth value other than 0";
    EXPECT_EQ(m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1009, spSource, 0), S_OK);
    EXPECT_EQ(LastMenu(), kAudioMenuItems);
    EXPECT_EQ(ReportIds(), std::vector<DWORD>{0x8009128});
    // The report carries the group code 730001, not the group's own number 30001 that was passed
    // in.
    EXPECT_EQ(keelson::sim::DataReports()[0].value1, kCode);

    zk::sim::ClearPopupMenus();
    m_spService->AddRoom(kGroup).dwAppType = 1;
    EXPECT_EQ(m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, spSource, 0), S_OK);
    EXPECT_TRUE(zk::sim::PopupMenus().empty()) << "a room runs";
    // The room from the step before is still running, so both obstacles now apply. E_FAIL in place
    // of S_OK shows that the mute is checked before the room.
    Mute(true, false);
    EXPECT_EQ(m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, spSource, 0), E_FAIL);
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
    EXPECT_TRUE(calyx::sim::ChatTips().empty()) << "nothing shown";
}

TEST_F(ConfGroupAppBoxTest, TheClassroomWithTheSwitchOnAlwaysOpensTheCourseMenu) {
    CJMComPtr<IJMData> spConfig = Util::Data::NewData();
    // The configuration carries its id as text, and the same number is used to file it in the
    // simulator. The switch is one entry of the "Item" array, with the id "switch" and the value
    // "1".
    spConfig->SetString("id", L"4092");
    CJMComPtr<IJMArray> spItems;
    spConfig->NewArray("Item", &spItems);
    CJMComPtr<IJMData> spSwitch = Util::Data::NewData();
    spSwitch->SetString("id", L"switch");
    spSwitch->SetString("value", L"1");
    spItems->AddData(spSwitch);
    keelson::sim::SetCSCConfigData(4092, spConfig);
    // Must come before the entry below is made. The fixture's own entry was built without this
    // service, which is why a second one is used here.
    Core().RegisterService(com::IidOf<CSCMgr>(), keelson::sim::NewCSCMgr());
    CJMComPtr<com::CComObjectNoLock<CConfGroupEntry>> spEntry;
    com::MakeObject(spEntry);
    ASSERT_TRUE(spEntry->OpenCourseSwitch());
    CJMComPtr<IUnknown> sp;
    spEntry->GetExtension(com::IidOf<IGroupAppObjectExt>(), GUID_NULL, nullptr, &sp);
    CJMComPtr<IGroupAppObjectExt> spApp = com::QueryTo<IGroupAppObjectExt>(sp.p());

    Mute(true, false);  // no CanStart check with the switch on
    m_parts->SetMainUser(TRUE);
    CJMComPtr<IZKFrame> spSource = zk::sim::NewFrame(L"ClassItem");
    BOOL bHandled = FALSE;
    EXPECT_EQ(spApp->OnRunApp(kGroup, kClassroom, RequestWithSource(spSource), &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(LastMenu(), kCourseMenuItems);
    ASSERT_EQ(ReportIds(), std::vector<DWORD>{0x800ABC6});
    EXPECT_EQ(keelson::sim::DataReports()[0].value1, kCode);
    EXPECT_EQ(keelson::sim::DataReports()[0].value2, 1u) << "a main user";
    // The main-user question is asked once for this click, and with the group's own number,
    // although the report carries the code.
    EXPECT_EQ(m_parts->MainUserQueries(), std::vector<DWORD>{kGroup});

    zk::sim::ClearPopupMenus();
    // The menu event opens the course menu for the still muted member, where the audio item's
    // event would return E_FAIL.
    EXPECT_EQ(spApp->OnRunAppEvent(kGroup, kClassroom, 0x1007, spSource, 0), S_OK);
    EXPECT_EQ(LastMenu(), kCourseMenuItems);
    // The extension pointer goes before the entry it came from, in the same order as in the
    // fixture's destructor.
    spApp = nullptr;
    spEntry = nullptr;
}

struct ClassroomCase {
    const char* name;
    bool bSelfMuted;
    bool bGroupMuted;
    BOOL bMainUser;
    bool bSessionRunning;
    // Here a muted group leaves the item unhandled, unlike the video item, where the same refusal
    // counts as handled. A running group session also shows a box but does count as handled.
    BOOL bHandled;
    bool bLaunch;
    LPCWSTR pszBox;
};

TEST_F(ConfGroupAppBoxTest, TheClassroomWithTheSwitchOffStartsTheOpenCourse) {
    // A main user overrides the mute of the whole group, as the third and fourth rows show: the
    // same mute, with a box and no launch in one and a launch without a box in the other.
    const ClassroomCase cases[] = {
        {"plain member", false, false, FALSE, false, TRUE, true, nullptr},
        {"muted member", true, false, FALSE, false, FALSE, false, nullptr},
        {"muted group without a main user", false, true, FALSE, false, FALSE, false,
         L"Conference_GroupConf_AppBox_ClassRoom_Prompt5"},
        {"muted group with a main user", false, true, TRUE, false, TRUE, true, nullptr},
        {"a group session runs", false, false, FALSE, true, TRUE, false, L"GroupVideoAppDisabled"},
    };
    for (const ClassroomCase& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ResetGroupBan();
        vovido::sim::ClearMessageBoxes();
        calyx::sim::ClearChatTips();
        // The launcher's list keeps growing across the cases, so each case compares the difference
        // with the count taken here.
        const std::size_t launchesBefore = m_parts->LauncherStarts().size();
        Mute(c.bSelfMuted, c.bGroupMuted);
        m_parts->SetMainUser(c.bMainUser);
        m_spRunning->bRunning = c.bSessionRunning;
        // A value other than the 2 that the course menu's open course leaves behind, so the check
        // after the launch can tell the two ways in apart.
        m_spGroupVideo->SetState(kCode, 3);
        CJMComPtr<IJMData> spRequest = RequestWithSource(nullptr);
        BOOL bHandled = -1;
        m_spApp->OnRunApp(kGroup, kClassroom, spRequest, &bHandled);
        EXPECT_EQ(bHandled, c.bHandled);
        const auto& launches = m_parts->LauncherStarts();
        ASSERT_EQ(launches.size() - launchesBefore, c.bLaunch ? 1u : 0u);
        if (c.bLaunch) {
            // The launch has the same arguments as the one from the course menu; the two paths
            // differ in the group video state they write.
            EXPECT_EQ(launches.back(), (host::LauncherStart{23, 0, kGroup, 10000, 2}));
            DWORD dwState = 0;
            m_spGroupVideo->GetState(kCode, &dwState);
            EXPECT_EQ(dwState, 3u) << "written back unchanged";
        }
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.pszBox != nullptr ? 1u : 0u);
        if (c.pszBox != nullptr) {
            EXPECT_EQ(boxes[0].text, c.pszBox);
        }
        if (c.bSelfMuted) {
            ASSERT_EQ(calyx::sim::ChatTips().size(), 1u);
            EXPECT_EQ(calyx::sim::ChatTips()[0].text, L"Conference_GroupConf_AppBox_ClassRoom_Prompt");
        }
    }
    m_spRunning->bRunning = false;
}

// --- the menus ---------------------------------------------------------------------------

struct MenuClickCase {
    LPCWSTR pszItem;
    std::vector<DWORD> reports;  // in order, the step excluded
    // The third argument of the start, as the service records it. The screen item has 0 because
    // its start is held back until a window has been chosen.
    DWORD dwStartType;           // 0: none reaches the service
    bool bChooser;               // the start waits for the window chooser
};

TEST_F(ConfGroupAppBoxTest, AudioMenuClicksReportStartAndRecordTheirStep) {
    folio::testkit::OfferChooserFake(Core());
    folio::testkit::AddWindowClassAliases(Core());
    // Report order matters, since the lists are compared as vectors. The screen item sends three
    // reports before any window is chosen. An unknown item name is accepted with S_OK but reports
    // and starts nothing.
    const MenuClickCase cases[] = {
        {L"MENU_ID_Audio", {0x800912A}, 1, false},
        {L"MENU_ID_Video", {0x800912B}, 2, false},
        {L"MENU_ID_SCREEN_FULL", {0x800A4B6, 0x80090B3, 0x800912C}, 0, true},
        {L"MENU_ID_WBOARD_SHAREL", {0x80090B4, 0x8009134}, 9, false},
        {L"MENU_ID_Other", {}, 0, false},
    };
    for (const MenuClickCase& c : cases) {
        SCOPED_TRACE(std::string(c.pszItem, c.pszItem + std::wcslen(c.pszItem)));
        keelson::sim::ClearDataReports();
        m_spService->starts.clear();
        CJMComPtr<IZKElement> spItem = zk::sim::NewElement(c.pszItem);
        // The click learns its group from this property on the menu item; no other argument of the
        // call carries it.
        SetElementDWordProp(spItem, "dwGroupUin", kGroup);
        EXPECT_EQ(m_spEntry->OnAudioMenuClick(102, spItem, nullptr), S_OK);
        EXPECT_EQ(ReportIds(), c.reports);
        // One step per known click, however many numbered reports go with it: the screen item has
        // three reports and still a single step.
        EXPECT_EQ(StepReports(), c.reports.empty() ? 0u : 1u);
        if (c.dwStartType != 0)
            EXPECT_EQ(m_spService->starts, (std::vector<std::pair<DWORD, DWORD>>{{kGroup, c.dwStartType}}));
        else
            EXPECT_TRUE(m_spService->starts.empty());
        // Holds the group while a window choice is pending and is 0 otherwise. The whiteboard row,
        // which follows the screen row, also depends on the answer below having cleared it.
        EXPECT_EQ(m_spEntry->ChooseUin(), c.bChooser ? kGroup : 0u);
        // Ends the pending choice with no window. Left unanswered, it would carry kGroup into the
        // next case.
        if (c.bChooser) folio::testkit::AnswerChooser(Core(), 0, 0, 0, nullptr);
    }
}

TEST_F(ConfGroupAppBoxTest, TheScreenShareReportNamesTheUserAndTheEntry) {
    CJMComPtr<IZKElement> spItem = zk::sim::NewElement(L"MENU_ID_SCREEN_FULL");
    SetElementDWordProp(spItem, "dwGroupUin", kGroup);
    m_spEntry->OnAudioMenuClick(102, spItem, nullptr);
    ASSERT_FALSE(keelson::sim::DataReports().empty());
    // This report comes first of the three and carries the user's number in value1, where the
    // start and course reports carry the group code.
    const auto first = keelson::sim::DataReports()[0];
    EXPECT_EQ(first.reportId, 0x800A4B6u);
    EXPECT_EQ(first.value1, kSelf);
    EXPECT_EQ(first.text1, L"CConfGroupEntry");
    EXPECT_EQ(first.flag, 3u);
}

// Runs the whole path from the item's event through the simulated popup to the click, then checks
// that the click does its own mute check. A mute can begin while the menu is already open, so the
// check made on opening is not enough.
TEST_F(ConfGroupAppBoxTest, AMenuChoiceReachesItsClickAndRefusalsStopIt) {
    CJMComPtr<IZKFrame> spSource = zk::sim::NewFrame(L"AudioItem");
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, spSource, 0);
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"MENU_ID_Audio"));
    EXPECT_EQ(m_spService->starts, (std::vector<std::pair<DWORD, DWORD>>{{kGroup, 1}}));

    Mute(false, true);  // the whole group muted: the box
    // The menu still opens in a muted group; the refusal comes with the choice, as a box.
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, spSource, 0);
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"MENU_ID_WBOARD_SHAREL"));
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt1");
    // The one start is from the first choice, so the refused one added nothing.
    EXPECT_EQ(m_spService->starts.size(), 1u);

    CJMComPtr<IZKElement> spItem = zk::sim::NewElement(L"MENU_ID_Audio");
    SetElementDWordProp(spItem, "dwGroupUin", kGroup);
    // Both mutes are now in force, and the user gets the tip for the personal one. That mute is
    // therefore looked at before the mute of the whole group.
    keelson::sim::SetMemberBanTimeStamp(kGroup, kSelf, 500);
    m_spEntry->OnAudioMenuClick(102, spItem, nullptr);
    ASSERT_EQ(calyx::sim::ChatTips().size(), 1u);
    EXPECT_EQ(calyx::sim::ChatTips()[0].text, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt");
    EXPECT_EQ(m_spService->starts.size(), 1u);
}

TEST_F(ConfGroupAppBoxTest, TheOpenCourseOfTheCourseMenuSetsTheGroupVideoState) {
    CJMComPtr<IZKElement> spItem = zk::sim::NewElement(L"MENU_ID_OpenCourse");
    SetElementDWordProp(spItem, "dwGroupUin", kGroup);
    m_spEntry->OnCourseMenuClick(102, spItem, nullptr);
    ASSERT_EQ(m_parts->LauncherStarts().size(), 1u);
    EXPECT_EQ(m_parts->LauncherStarts()[0], (host::LauncherStart{23, 0, kGroup, 10000, 2}));
    DWORD dwState = 0;
    m_spGroupVideo->GetState(kCode, &dwState);
    // The menu's open course sets the state to 2 itself, whereas the classroom item writes back
    // the value it found.
    EXPECT_EQ(dwState, 2u);
    EXPECT_EQ(ReportIds(), std::vector<DWORD>{0x800ABFC});
    EXPECT_EQ(keelson::sim::DataReports()[0].value2, 2u) << "no main user";
}

// --- the course-record page --------------------------------------------------------------

class CourseRecordTest : public ConfGroupAppBoxTest {
public:
    // Gives every placeholder of the address a known source: the sign for $KEY$, the locale for
    // $LANG$, and the fixture's group code and user for the other two. The group name goes into
    // the window title.
    CourseRecordTest() {
        keelson::sim::SetValueAddedSign(L"0123456789ABCDEF0123456789ABCDEF");
        keelson::sim::SetLCID(1033);
        keelson::sim::SetGroupName(kGroup, L"Project group");
        SetUrl(L"https://course.example/record?gc=$GROUPCODE$&lang=$LANG$&uin=$UIN$&key=$KEY$");
    }
    void SetUrl(LPCWSTR pszUrl) {
        // The string is filed under the plugin's name, and a later call replaces the address set
        // by the constructor. ResetWorld clears the table after the test.
        hearth::sim::SetString(Core().PluginName().c_str(), L"URL_CourseRecord", pszUrl);
    }
    void ClickRecord() {
        CJMComPtr<IZKElement> spItem = zk::sim::NewElement(L"MENU_ID_CourseRecord");
        SetElementDWordProp(spItem, "dwGroupUin", kGroup);
        m_spEntry->OnCourseMenuClick(102, spItem, nullptr);
    }
};

TEST_F(CourseRecordTest, OneWindowPerGroupBroughtForwardOnASecondClickAndForgottenWhenClosed) {
    ClickRecord();
    // A copy of the list, so windows[0] still names the first window after later clicks and after
    // it has been closed.
    auto windows = vovido::sim::UrlWindows();
    ASSERT_EQ(windows.size(), 1u);
    // $GROUPCODE$ becomes 730001, the code, and not 30001; $UIN$ becomes the user's own 10001.
    EXPECT_EQ(windows[0].url,
              L"https://course.example/record?gc=730001&lang=1033&uin=10001&key=0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(windows[0].title, L"Group_CourseRecord\u2014Project group");
    EXPECT_EQ(windows[0].nWidth, 796);
    EXPECT_EQ(windows[0].nHeight, 566);
    EXPECT_EQ(windows[0].nModifyLevel, 15);
    EXPECT_EQ(windows[0].text, L"0");
    EXPECT_EQ(windows[0].nShowCmd, 5);
    EXPECT_EQ(ReportIds(), std::vector<DWORD>{0x800ABFD});
    // Searches for the first sixteen characters, so a key that was cut short in the log is found
    // as well.
    EXPECT_FALSE(HasLog(L"Calyx|ConfGroupEntry", L"0123456789ABCDEF")) << "the key is never logged";

    ClickRecord();
    ASSERT_EQ(vovido::sim::UrlWindows().size(), 1u) << "no second window";
    HWND hWnd = nullptr;
    windows[0].spWnd->GetHWND(&hWnd);
    EXPECT_EQ(GetForegroundWindow(), hWnd);

    ASSERT_TRUE(vovido::sim::CloseUrlWindow(windows[0].spWnd));
    ClickRecord();
    // The simulator's list keeps closed windows, so the count is the closed one plus the new one.
    EXPECT_EQ(vovido::sim::UrlWindows().size(), 2u) << "the closed window was forgotten";
}

TEST_F(CourseRecordTest, APageThatIsNotHttpsIsNotOpenedAndItsAddressNotLogged) {
    SetUrl(L"http://course.example/record?key=$KEY$");
    ClickRecord();
    EXPECT_TRUE(vovido::sim::UrlWindows().empty());
    // Proves that the refusal was logged, by the name of the string. Without this line the two
    // checks below would also pass on an empty log.
    EXPECT_TRUE(HasLog(L"Calyx|ConfGroupEntry", L"URL_CourseRecord"));
    EXPECT_FALSE(HasLog(L"Calyx|ConfGroupEntry", L"course.example"));
    EXPECT_FALSE(HasLog(L"Calyx|ConfGroupEntry", L"0123456789ABCDEF"));
}

// --- the audio guide tip -----------------------------------------------------------------

class GuideTipTest : public ConfGroupAppBoxTest {
public:
    GuideTipTest() {
        m_spDock = zk::sim::NewFrame(L"ChatFrameDockPanel");
        m_spClientArea = zk::sim::NewFrame(L"ClientAreaFrame", m_spDock);
        // The area starts at x = 20 and the item at 220, so the item lies at 220 - 20 = 200 inside
        // the area. The tip's expected position is counted from that 200.
        const RECT rcArea{20, 0, 600, 400};
        m_spClientArea->SetRect(&rcArea);
        m_spToolbar = zk::sim::NewFrame(L"AppBar", m_spDock);
        m_spAnchor = zk::sim::NewFrame(L"AudioItem", m_spToolbar);
        MoveAnchor(220);
    }
    void MoveAnchor(LONG left) {
        const RECT rc{left, 300, left + 30, 330};
        m_spAnchor->SetRect(&rc);
    }
    // Looks in the client area, the tip's parent, and not in the toolbar that holds the item. The
    // result is null while no tip exists.
    CJMComPtr<IZKElement> Tip() { return zk::sim::FindElement(m_spClientArea, L"GuidePicImageStatic"); }
    CJMComPtr<IZKFrame> m_spDock, m_spClientArea, m_spToolbar, m_spAnchor;
};

TEST_F(GuideTipTest, ShowsOnceHalfASecondAfterTheHoverFollowsTheItemAndGoesAfterThreeSeconds) {
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1001, m_spAnchor, 0);
    // One millisecond short of the delay; the single step that follows pins the tip to exactly
    // 500.
    Advance(499);
    EXPECT_FALSE(Tip());
    Advance(1);
    // Keeps the element alive past its removal from the tree, so its destroyed flag can still be
    // read at the end.
    CJMComPtr<IZKElement> spTip = Tip();
    ASSERT_TRUE(spTip);
    EXPECT_TRUE(zk::sim::StateOf(spTip).visible);
    EXPECT_NE(zk::sim::StateOf(spTip).image.find(L"Tips\\audio_guidetips.png"), std::wstring::npos);
    RECT rc{};
    spTip->GetRect(&rc);
    // With the item at 200 the tip runs from 123 to 310, which makes it 187 wide and 37 high.
    EXPECT_EQ(rc.left, 200 - 77);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 200 + 110);
    EXPECT_EQ(rc.bottom, 37);
    // The count is stored as soon as the tip shows, not when it goes, so closing it early would
    // not earn the user a second showing.
    CJMComPtr<IJMData> spConfig = keelson::sim::RegistryEntry(L"Audio_Config", 1);
    ASSERT_TRUE(spConfig);
    DWORD dwCount = 0;
    spConfig->GetDWord("dwTipShowCount", &dwCount);
    EXPECT_EQ(dwCount, 1u);

    MoveAnchor(250);
    Advance(100);
    spTip->GetRect(&rc);
    // The item now lies at 250 - 20 = 230, which puts the tip's left edge at 153.
    EXPECT_EQ(rc.left, 230 - 77) << "the tip follows the item";

    // Together with the 100 above this makes 3000 since the tip appeared, or 3500 since the hover.
    Advance(2900);
    EXPECT_FALSE(Tip());
    EXPECT_TRUE(zk::sim::StateOf(spTip).destroyed);

    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1001, m_spAnchor, 0);
    Advance(600);
    EXPECT_FALSE(Tip()) << "once per user";
}

TEST_F(GuideTipTest, TheAudioMenuClosesTheTip) {
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1001, m_spAnchor, 0);
    Advance(500);
    ASSERT_TRUE(Tip());
    // No time passes between showing the tip and this event, so its disappearance comes from the
    // menu and not from the three-second limit.
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1007, m_spAnchor, 0);
    EXPECT_FALSE(Tip());
    EXPECT_EQ(LastMenu(), kAudioMenuItems);
}

TEST_F(GuideTipTest, AUserWhoSawTheTipDoesNotSeeItAgain) {
    CJMComPtr<IJMData> spSeen = Util::Data::NewData();
    spSeen->SetDWord("dwTipShowCount", 1);
    // Written after the fixture has made the entry, so the count has to be read later than
    // construction for this test to hold.
    ASSERT_TRUE(SetNewRegistryData(L"Audio_Config", 1, spSeen));
    m_spApp->OnRunAppEvent(kGroup, kAudio, 0x1001, m_spAnchor, 0);
    // Goes past the 500 delay, so a tip that was merely late would have shown by now.
    Advance(600);
    EXPECT_FALSE(Tip());
}

}  // namespace

// The window-list chooser over the emulated desktop: which windows it lists and under which
// application's name, the rows of five with their titles, recycling while the list scrolls,
// Finish and Exit as share-screen events, and a window choice through the chooser manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassAliases.h"
#include "HostFixture.h"
#include "screenshare/ChooserRecorders.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "screenshare/choose/CFChooseWindowWin.h"
#include "screenshare/choose/ChooseWindowMgr.h"
#include "win/DisplaySim.h"
#include "win/Hook.h"
#include "win/ProcessImageSim.h"
#include "win/Window.h"
#include "win/sim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using folio::testkit::CShareEventRecorder;
using win::sim::FileVersion;

// Gives the handle as a decimal number, the form in which the recorded events and answers carry a
// window, so an expected text such as "2 2 " + Value(h) can be compared directly.
std::string Value(const void* h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }

// Builds a version resource with two translations that disagree. The given text stands under the
// first one listed and a decoy under the second, so an application name read from the wrong
// translation shows up in the lists the tests compare.
FileVersion Described(const std::wstring& description) {
    FileVersion version;
    version.translations = {{0x0804, 0x04B0}, {0x0409, 0x04B0}};
    version.texts = {{0x0804, 0x04B0, L"FileDescription", description},
                     {0x0409, 0x04B0, L"FileDescription", L"not the first translation"}};
    return version;
}

// The desktop, the processes, their images and the elements are global simulator state, so the
// fixture resets them after each test. Programs are started before Open, because the chooser lists
// the windows it finds while opening.
class CFChooseWindowWinTest : public HostFixture {
public:
    CFChooseWindowWinTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddConfiguredClassAliases(Core());
        com::MakeObject(m_spEvents);
        // The recorder is advised once and m_sinks is handed to each chooser that Open makes. A
        // test that opens several choosers therefore collects all their events in one vector and
        // clears it between rounds.
        m_sinks.Advise(m_spEvents);
    }
    // The chooser is closed and released before the elements and windows it works on are reset. A
    // test that never called Open has a null chooser, hence the check.
    ~CFChooseWindowWinTest() override {
        if (m_spChooser) m_spChooser->Close();
        m_spChooser = nullptr;
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
        win::sim::ResetWindows();
        win::sim::ResetProcesses();
        win::sim::ResetProcessImages();
    }

    // A program's process with `n` visible windows, each on top of the ones before.
    std::vector<HWND> Program(const std::wstring& exe, int n, const std::wstring& devicePath = L"") {
        const DWORD dwProcessId = win::sim::StartProcess(exe);
        // Without a device path the process keeps the simulator's own image path. The grouping
        // test counts on that being under C:\Programs, where it registers its version resources.
        if (!devicePath.empty()) win::sim::SetProcessImagePath(dwProcessId, devicePath);
        std::vector<HWND> windows;
        for (int i = 0; i < n; ++i) {
            // Each new window goes on top, so the returned vector runs opposite to the chooser's
            // list: of three windows, [2] is the topmost and becomes thumbnail 0.
            windows.push_back(win::sim::AddForeignWindow(L"AppWindow", dwProcessId));
            win::sim::SetWindowTitle(windows.back(), exe + L" " + std::to_wstring(i));
        }
        return windows;
    }
    void Open() {
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spChooser)));
        // The manager is passed by address. m_sinks is declared before m_spChooser, so it is
        // destroyed after it and outlives the chooser.
        m_spChooser->SetShareScreenSinkMgr(&m_sinks);
        ASSERT_EQ(m_spChooser->CreateChooser(nullptr, nullptr), S_OK);
        m_spChooser->Show(TRUE);
    }
    CJMComPtr<IZKElement> Find(const wchar_t* name) { return zk::sim::FindElement(m_spChooser->ForwardTarget(), name); }
    // Positions are checked relative to this frame and not to the screen. The frame is the
    // scrolled content, so a row keeps the same offset from its top at any scroll position.
    RECT FrameRect() {
        RECT rc{};
        Find(L"WindowListFrame")->GetRect(&rc);
        return rc;
    }
    // The rows the placed thumbnails belong to, in placing order, and the titles' rows by
    // their place.
    std::vector<DWORD> PlacedRows() {
        std::vector<DWORD> rows;
        for (const auto& spThumb : m_spChooser->UsedThumbnails()) {
            DWORD dwRow = 0;
            // The owner value of a thumbnail is the index of its row in Rows(), which shows the
            // recycling without comparing coordinates.
            spThumb->GetOwnerValue(&dwRow);
            rows.push_back(dwRow);
        }
        return rows;
    }
    std::vector<std::wstring> TitleTexts() {
        std::vector<std::wstring> texts;
        // The text sits in a child element of each title, looked up by the name "Tilte" exactly as
        // spelled here.
        for (const auto& spTitle : m_spChooser->UsedTitles())
            texts.push_back(zk::sim::StateOf(zk::sim::FindElement(spTitle, L"Tilte")).text);
        return texts;
    }
    // The index counts placed thumbnails in placing order, not windows. The event goes to the
    // inner "Thumbnail" element, as a user's action would: 1 selects, 2 unselects and 3 activates.
    void FireThumb(std::size_t i, DWORD dwEvent) {
        zk::sim::FireEvent(zk::sim::FindElement(com::QueryTo<IZKElement>(m_spChooser->UsedThumbnails()[i].p()),
                                                L"Thumbnail"),
                           dwEvent);
    }

    CJMComPtr<com::CComObjectNoLock<CShareEventRecorder>> m_spEvents;
    CShareScreenSinkMgr m_sinks;
    CJMComPtr<com::CComObjectNoLock<CCFChooseWindowWin>> m_spChooser;
};

TEST_F(CFChooseWindowWinTest, WindowsAreGroupedByTheirProgramsName) {
    // The far.exe process reports a device path on HarddiskVolume2, which has to be turned into D:
    // before its version can be read. The file of the same path on C: is a decoy that catches a
    // lookup falling back to the current drive.
    win::sim::SetDosDevices({{L"C:", L"\\Device\\HarddiskVolume1"}, {L"D:", L"\\Device\\HarddiskVolume2"}});
    win::sim::SetFileVersion(L"C:\\Programs\\editor.exe", Described(L"Text Editor"));
    win::sim::SetFileVersion(L"C:\\Programs\\viewer.exe", Described(L"Picture Viewer"));
    win::sim::SetFileVersion(L"C:\\Programs\\viewer64.exe", Described(L"Picture Viewer"));
    win::sim::SetFileVersion(L"D:\\Apps\\far.exe", Described(L"Far Program"));
    win::sim::SetFileVersion(L"C:\\Apps\\far.exe", Described(L"the current drive's file"));

    // The programs are started from the bottom of the z-order to the top, so the expected lists
    // below read in the reverse of this order.
    const std::vector<HWND> editor = Program(L"editor.exe", 12);
    const std::vector<HWND> viewer = Program(L"viewer.exe", 1);
    const std::vector<HWND> tool = Program(L"tool.exe", 2);  // no version resource
    const std::vector<HWND> viewer64 = Program(L"viewer64.exe", 1);
    const std::vector<HWND> far = Program(L"far.exe", 1, L"\\Device\\HarddiskVolume2\\Apps\\far.exe");
    // Left out: a tool window, a hidden window, a window whose process is gone.
    win::sim::SetWindowExStyle(tool[1], WS_EX_TOOLWINDOW);
    // ShowWindow takes the window out of the visible ones. Its program has no other window, so
    // "hidden.exe" must not appear as an application either.
    ShowWindow(Program(L"hidden.exe", 1)[0], SW_HIDE);
    // No process was started with this id, so there is no image to name the window by.
    win::sim::AddForeignWindow(L"Orphan", 0x7777);
    Open();

    // From the top of the z-order down: the newest window first.
    EXPECT_EQ(m_spChooser->Applications(),
              (std::vector<std::wstring>{L"Far Program", L"Picture Viewer", L"tool.exe", L"Text Editor"}));
    // Two executables with the same description share one entry. It takes its place from its
    // topmost window: viewer64 lies above tool.exe, so "Picture Viewer" precedes "tool.exe"
    // although viewer.exe itself lies below it.
    EXPECT_EQ(m_spChooser->WindowsOf(L"Picture Viewer"), (std::vector<HWND>{viewer64[0], viewer[0]}));
    EXPECT_EQ(m_spChooser->WindowsOf(L"tool.exe"), (std::vector<HWND>{tool[0]}));
    // The size is checked with ASSERT because front() on an empty list would be undefined.
    ASSERT_EQ(m_spChooser->WindowsOf(L"Text Editor").size(), 12u);
    EXPECT_EQ(m_spChooser->WindowsOf(L"Text Editor").front(), editor.back());

    using Row = CCFChooseWindowWin::Row;
    // A row is an application's index and the index of its first window. The editor is application
    // 3 and its 12 windows start rows at 0, 5 and 10; a row never mixes two applications, so the
    // first three hold one or two windows each.
    EXPECT_EQ(m_spChooser->Rows(), (std::vector<Row>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 5}, {3, 10}}));
    // Rows 0 to 3 are placed: one window each in the first three, five of the editor's.
    EXPECT_EQ(PlacedRows(), (std::vector<DWORD>{0, 1, 1, 2, 3, 3, 3, 3, 3}));
    // Each of the four placed rows begins an application, so there are four titles. The editor's
    // later rows would add none.
    EXPECT_EQ(TitleTexts(), (std::vector<std::wstring>{L"Far Program", L"Picture Viewer", L"tool.exe", L"Text Editor"}));
    EXPECT_FALSE(zk::sim::StateOf(Find(L"FinishBtn")).enabled);
}

// With a single program, what is left to check is the geometry: the column and row steps, the
// title strip and the size of the window around them.
TEST_F(CFChooseWindowWinTest, TheEditorsTwelveWindowsFillRowsOfFiveUnderOneTitle) {
    const std::vector<HWND> editor = Program(L"editor.exe", 12);
    Open();
    using Row = CCFChooseWindowWin::Row;
    EXPECT_EQ(m_spChooser->Rows(), (std::vector<Row>{{0, 0}, {0, 5}, {0, 10}}));
    // All three rows fit in the visible height, so all twelve thumbnails are placed: five, five
    // and two.
    EXPECT_EQ(PlacedRows(), (std::vector<DWORD>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(TitleTexts(), (std::vector<std::wstring>{L"editor.exe"}));

    SIZE szThumb{};
    m_spChooser->UsedThumbnails()[0]->GetSize(&szThumb);
    // A row is the thumbnail's height plus a strip of 35 above it. The strip is kept in rows
    // without a title too, so the row step is constant and a scroll position can be divided by it.
    const LONG cyRow = szThumb.cy + 35;
    const RECT rcFrame = FrameRect();
    RECT rc{};
    m_spChooser->UsedThumbnails()[7]->GetRect(&rc);  // row 1, third
    // Thumbnail 7 is 5 + 2, so it stands in row 1 with two columns before it, each a thumbnail's
    // width plus a gap of 15. Its top is one full row plus that row's own strip.
    EXPECT_EQ(rc.left - rcFrame.left, 2 * (szThumb.cx + 15));
    EXPECT_EQ(rc.top - rcFrame.top, cyRow + 35);
    m_spChooser->UsedTitles()[0]->GetRect(&rc);
    EXPECT_EQ(rc.top - rcFrame.top, 12);
    HANDLE hTarget = nullptr;
    m_spChooser->UsedThumbnails()[0]->GetTarget(&hTarget);
    EXPECT_EQ(hTarget, editor.back());

    SIZE szWin{};
    m_spChooser->GetSize(&szWin);
    // The window is as wide as five columns and a margin of 44. Its height counts four rows
    // although the list has only three.
    EXPECT_EQ(szWin.cx, (szThumb.cx + 15) * 5 + 44);
    EXPECT_EQ(szWin.cy, 4 * cyRow + 84);
    SIZE szFrame{};
    Find(L"WindowListFrame")->GetSize(&szFrame);
    EXPECT_EQ(szFrame.cy, 4 * cyRow) << "at least four rows high";
    EXPECT_FALSE(zk::sim::StateOf(m_spChooser->MarkWindow()).hidden) << "the desktop is marked";
}

TEST_F(CFChooseWindowWinTest, ScrollingRecyclesTheRowsThatLeaveAndPlacesTheOnesThatEnter) {
    // Fourteen programs of one window each: fourteen rows, each with its title.
    std::vector<std::wstring> names;
    for (int i = 0; i < 14; ++i) {
        // Each name goes in at the front because each new window goes on top. After the loop
        // names[0] is app13.exe, so names[r] is the application of row r.
        names.insert(names.begin(), L"app" + std::to_wstring(i) + L".exe");
        Program(names.front(), 1);
    }
    Open();
    ASSERT_EQ(m_spChooser->Rows().size(), 14u);
    SIZE szThumb{};
    m_spChooser->UsedThumbnails()[0]->GetSize(&szThumb);
    const LONG cyRow = szThumb.cy + 35;

    // The steps build on each other: each one starts from the scroll position the previous one
    // left.
    struct Step {
        const char* what;
        LONG nScrollSteps;  // 0: a jump to nJumpRow
        LONG nJumpRow;
        std::vector<DWORD> rows;  // placed, in placing order
    };
    // Rows that stay visible keep their place in the used list and entering rows are appended, so
    // one row up from 10 gives 10, 11, 12, 9. The last first row is 14 - 4 = 10, which is why two
    // rows down from 9 stop at 10 and not at 11.
    const Step steps[] = {
        {"one row down", 1, 0, {1, 2, 3, 4}},
        {"a jump to row 10", 0, 10, {10, 11, 12, 13}},
        {"one row up", -1, 0, {10, 11, 12, 9}},
        {"two rows down, held at the end", 2, 0, {10, 11, 12, 13}},
        {"back to the top", 0, 0, {0, 1, 2, 3}},
    };
    CJMComPtr<IZKScrollView> spView = com::QueryTo<IZKScrollView>(m_spChooser->ListView());
    ASSERT_TRUE(spView);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.nScrollSteps != 0) {
            ASSERT_TRUE(zk::sim::ScrollSteps(m_spChooser->ListView(), step.nScrollSteps));
        } else {
            // A jump sets the position in pixels, so the row number is multiplied by the row
            // height.
            const POINT pos{0, step.nJumpRow * cyRow};
            spView->SetScrollPos(&pos);
        }
        EXPECT_EQ(PlacedRows(), step.rows);
        // Each title shown is its row's application's, at its row.
        const std::vector<std::wstring> titles = TitleTexts();
        // Each program has one window and so each row has a title; the two lists match one to one.
        // The ASSERT keeps the index into step.rows in range.
        ASSERT_EQ(titles.size(), step.rows.size());
        for (std::size_t i = 0; i < titles.size(); ++i) {
            EXPECT_EQ(titles[i], names[step.rows[i]]);
            RECT rc{};
            m_spChooser->UsedTitles()[i]->GetRect(&rc);
            EXPECT_EQ(rc.top - FrameRect().top, static_cast<LONG>(step.rows[i]) * cyRow + 12);
            EXPECT_FALSE(zk::sim::StateOf(m_spChooser->UsedTitles()[i]).hidden);
        }
    }
    EXPECT_EQ(m_spChooser->FirstVisibleRow(), 0u);
}

TEST_F(CFChooseWindowWinTest, SelectionAndFinish) {
    const std::vector<HWND> editor = Program(L"editor.exe", 3);
    Open();
    // The newest window is thumbnail 0, so the first choice is editor[2] and the second editor[1].
    const HWND hFirst = editor[2], hSecond = editor[1];
    FireThumb(0, 1);
    EXPECT_EQ(m_spChooser->ChosenWindow(), hFirst);
    EXPECT_TRUE(zk::sim::StateOf(Find(L"FinishBtn")).enabled);
    // Only one window can be chosen. Selecting another moves the choice and also changes the face
    // of the thumbnail selected before.
    FireThumb(1, 1);
    EXPECT_EQ(m_spChooser->ChosenWindow(), hSecond);
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(com::QueryTo<IZKElement>(m_spChooser->UsedThumbnails()[0].p()),
                                                    L"Thumbnail"))
                  .face,
              2)
        << "the first is no longer selected";
    // Thumbnail 0 was no longer the chosen one at this point, yet its unselect event still drops
    // the choice of thumbnail 1 and disables Finish.
    FireThumb(0, 2);
    EXPECT_EQ(m_spChooser->ChosenWindow(), nullptr) << "unselecting any thumbnail clears the choice";
    EXPECT_FALSE(zk::sim::StateOf(Find(L"FinishBtn")).enabled);

    // A minimised window chosen is restored and raised before it is reported.
    ShowWindow(hSecond, SW_MINIMIZE);
    FireThumb(1, 1);
    ASSERT_TRUE(zk::sim::Click(Find(L"FinishBtn")));
    EXPECT_FALSE(IsIconic(hSecond));
    // The restore has to be the last ShowWindow call, so nothing hides or minimises the window
    // again before the event goes out.
    EXPECT_EQ(win::sim::ShowWindowCalls().back(), (win::sim::ShowCall{hSecond, SW_RESTORE}));
    EXPECT_EQ(GetTopWindow(nullptr), hSecond);
    // The recorded text holds the event number, the share mode and the data: here event 2 with
    // mode 2 and the window's handle.
    EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"2 2 " + Value(hSecond)}));
    EXPECT_TRUE(zk::sim::StateOf(m_spChooser->ForwardTarget()).hidden);
    EXPECT_TRUE(zk::sim::StateOf(m_spChooser->MarkWindow()).hidden);
}

TEST_F(CFChooseWindowWinTest, AWindowGoneBeforeFinishOrTheUsersCancelExits) {
    struct Case {
        const char* what;
        int nWay;  // 0 activation of a window that closed, 1 Escape, 2 the close button, 3 "ExitBtn"
    };
    // Four ways of leaving end in the same exit event, so each round opens a new chooser and
    // expects the same result.
    for (const Case& c : {Case{"window gone", 0}, Case{"Escape", 1}, Case{"close button", 2}, Case{"exit", 3}}) {
        SCOPED_TRACE(c.what);
        const std::vector<HWND> editor = Program(L"editor.exe", 2);
        Open();
        if (c.nWay == 0) {
            // The window is destroyed after the list was placed, so its thumbnail is still there.
            // Activating it must report an exit and not a choice of a dead handle.
            DestroyWindow(editor[1]);
            FireThumb(0, 3);
        } else if (c.nWay == 1) {
            m_spChooser->OnKeyDown(VK_ESCAPE, 0);
        } else if (c.nWay == 2) {
            ASSERT_TRUE(zk::sim::Click(Find(L"closebutton")));
            bool bRefused = false;
            // The simulator sends the framework's close request separately from the click. The
            // click is remembered, and the request that follows is turned into an exit and
            // refused.
            zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseWindowWin::kMsgCloseRequest, 0, &bRefused);
            EXPECT_TRUE(bRefused) << "the window stays for its creator";
        } else {
            ASSERT_TRUE(zk::sim::Click(Find(L"ExitBtn")));
        }
        EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"1 0 0"}));
        EXPECT_TRUE(zk::sim::StateOf(m_spChooser->MarkWindow()).hidden);
        m_spChooser->OnKeyDown(VK_ESCAPE, 0);
        EXPECT_EQ(m_spEvents->events.size(), 1u) << "Escape while hidden does nothing";
        // The recorder outlives the round, so it is emptied to keep the expectation of exactly one
        // event valid for the next way.
        m_spEvents->events.clear();
        m_spChooser->Close();
        m_spChooser = nullptr;
        win::sim::ResetDisplay();
    }
}

TEST_F(CFChooseWindowWinTest, ACloseRequestIsExitOnlyAfterTheCloseButton) {
    Program(L"editor.exe", 1);
    Open();
    // Starts with the opposite of the expected value, so the check passes only if the handler
    // writes the answer.
    bool bRefused = true;
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseWindowWin::kMsgCloseRequest, 0, &bRefused);
    EXPECT_FALSE(bRefused) << "not pressed: the framework closes as it will";
    ASSERT_TRUE(zk::sim::Click(Find(L"closebutton")));
    // With no sink manager there is nobody to report the exit to, so the request is let through
    // even though the button was pressed.
    m_spChooser->SetShareScreenSinkMgr(nullptr);
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseWindowWin::kMsgCloseRequest, 0, &bRefused);
    EXPECT_FALSE(bRefused) << "no list to tell";
    EXPECT_TRUE(m_spEvents->events.empty());
}

// Plays the code that asked the manager for a choice and writes each answer as "flag mode data". A
// null bag or a missing key leaves zeros in the text.
class CCaller : public com::CComObjectRootEx, public IChooseWindowSink {
public:
    FOLIO_COM_MAP(CCaller, IChooseWindowSink)
    HRESULT STDMETHODCALLTYPE OnChooseEvent(INT nFlag, IJMData* pData) override {
        DWORD dwMode = 0, dwWindow = 0;
        if (pData) {
            pData->GetDWord("eShareMode", &dwMode);
            pData->GetDWord("dwShareData", &dwWindow);
        }
        answers.push_back(std::to_string(nFlag) + " " + std::to_string(dwMode) + " " + std::to_string(dwWindow));
        return S_OK;
    }
    std::vector<std::string> answers;
};

// The manager makes its own chooser, so m_spChooser stays null here and the elements are reached
// by name through the manager's window.
TEST_F(CFChooseWindowWinTest, TheManagerAnswersAWindowChosenInTheList) {
    const std::vector<HWND> editor = Program(L"editor.exe", 2);
    CJMComPtr<com::CComObjectNoLock<CCFChooseWindowMgr>> spMgr;
    ASSERT_TRUE(SUCCEEDED(com::MakeObject(spMgr)));
    spMgr->Initialize();
    CJMComPtr<com::CComObjectNoLock<CCaller>> spCaller;
    com::MakeObject(spCaller);
    ASSERT_EQ(spMgr->Start(kShareModeWindow, nullptr, nullptr, spCaller), S_OK);
    CJMComPtr<IZKElement> spChooser = com::QueryTo<IZKElement>(spMgr->Chooser());
    ASSERT_TRUE(spChooser);
    BOOL bVisible = FALSE;
    spChooser->IsVisible(&bVisible);
    EXPECT_TRUE(bVisible) << "shown over the marked desktop";
    CJMComPtr<IZKElement> spList, spFirst, spFinish;
    ASSERT_EQ(spChooser->GetElementByName(L"WindowListFrame", &spList), S_OK);
    // The first child of the list frame is the first thumbnail placed, which is the topmost
    // window, editor[1].
    ASSERT_EQ(spList->GetChild(0, &spFirst), S_OK);
    zk::sim::FireEvent(zk::sim::FindElement(spFirst, L"Thumbnail"), 1);
    ASSERT_EQ(spChooser->GetElementByName(L"FinishBtn", &spFinish), S_OK);
    ASSERT_TRUE(zk::sim::Click(spFinish));
    EXPECT_EQ(spCaller->answers, (std::vector<std::string>{"1 2 " + Value(editor[1])}));
    // The manager goes back to mode 0 by itself once the choice is answered; the test makes no
    // call to stop it.
    EXPECT_EQ(spMgr->Mode(), 0) << "stopped";
    spMgr->Uninitialize();
}

}  // namespace

// The document view made through the host core over the host's web browser: creation, the
// browser's load with its setup and guard, the messages it passes to the browser, the view
// states and modes with the frozen picture, the printed area's alignment and the values and
// flags it hands to the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFDocViewCtrl.h"
#include "HostWebBrowser.h"
#include "base/ListenerAdapter.h"
#include "documents/PageFileKit.h"
#include "hearth/EncodeUtil.h"
#include "hearth/JMBSTR.h"
#include "tessel/Tessel.h"
#include "win/DisplaySim.h"
#include "win/Keyboard.h"
#include "win/WinUser.h"
#include "window/WindowFixture.h"
#include "zk/ZKElementFlags.h"

namespace {

using folio::test::WindowFixture;
namespace browser = host::browser;

// The end of each web load the view reports.
class LoadSink : public com::CComObjectRootEx, public IDocViewSink {
public:
    // A call without a bag is recorded as 0, so it still counts as a report and differs from the
    // 200 of a completed load.
    FOLIO_COM_MAP(LoadSink, IDocViewSink)
    HRESULT STDMETHODCALLTYPE OnResult(IJMData* pData) override {
        INT nStatus = 0;
        if (pData != nullptr) pData->GetInt("StatusCode", &nStatus);
        results.push_back(nStatus);
        return S_OK;
    }
    std::vector<INT> results;
};

// The document values the browser answers.
class ValueSink : public com::CComObjectRootEx, public IGetDocumentValueCallback {
public:
    // Keeps the answers in order of arrival, with the id and force flag they came with, so a test
    // can pair them with its requests.
    FOLIO_COM_MAP(ValueSink, IGetDocumentValueCallback)
    HRESULT STDMETHODCALLTYPE OnGetDocumentValue(LONG nId, LONG nValue, BOOL bForce) override {
        answers.push_back({nId, nValue, bForce});
        return S_OK;
    }
    struct Answer {
        LONG nId, nValue;
        BOOL bForce;
    };
    std::vector<Answer> answers;
};

// Makes a recorder and returns it in a smart pointer, so it can serve as a member initializer as
// well as a local.
template <class T>
CJMComPtr<com::CComObjectNoLock<T>> New() {
    CJMComPtr<com::CComObjectNoLock<T>> sp;
    com::MakeObject(sp);
    return sp;
}

// The view is made in the constructor but not created, so a test can check Create() itself.
// Listeners are attached before that, which lets m_events catch everything the three events bring
// from the start.
class CFDocViewCtrlTest : public WindowFixture {
protected:
    CFDocViewCtrlTest() {
        browser::Reset();
        host::OfferHostWebBrowser(Core());
        m_spView = Make<ICFDocViewCtrl>();
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kDocViewEvt_Scrolled, &CFDocViewCtrlTest::OnEvent);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kDocViewEvt_ModeChanging,
                                  &CFDocViewCtrlTest::OnEvent);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kViewEvt_Click, &CFDocViewCtrlTest::OnEvent);
        // The two pages differ in content on purpose: the frozen-picture test tells them apart by
        // their pixels.
        folio::test::WriteBytes(m_dir.File("a.htm"), folio::test::Bytes{'<', 'p', '>', 'a'});
        folio::test::WriteBytes(m_dir.File("b.htm"), folio::test::Bytes{'<', 'p', '>', 'b', 'b'});
    }
    ~CFDocViewCtrlTest() override {
        // The view is destroyed and released first, then the loop drains work it may have queued,
        // and the browser records are reset last because the view uses the browser until it is
        // gone.
        if (m_spView) m_spView->Destroy();
        m_spView = nullptr;
        RunUntilIdle();
        browser::Reset();
    }

public:
    HRESULT OnEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) {
        // The -1 marks an event that came without a bag or without "nMode", so it can't be taken
        // for one of the modes used here.
        INT nMode = -1;
        if (pParam != nullptr) pParam->GetInt("nMode", &nMode);
        m_events.push_back({dwEvent, nMode});
        return S_OK;
    }

protected:
    void CreateView() {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // 8589934593 is 2^33 + 1, so it does not fit into 32 bits. If it were cut down on the way
        // it would be logged as 1, and the log check in the creation test would fail.
        spBag->SetUInt64("u64ChatUin", 8589934593ull);
        spBag->SetDWord("dwChatType", 3);
        ASSERT_EQ(m_spView->Create(nullptr, spBag), S_OK);
    }
    void Load(const std::string& name) {
        // The string is freed when this helper returns, although the load may complete much later,
        // so the view cannot rely on the caller's buffer after the call.
        CJMBSTR bsPath(m_dir.WFile(name).c_str());
        ASSERT_EQ(m_spView->LoadDocWithWebKit(bsPath.m_str, m_spSink), S_OK);
    }
    // The file address a browser reports for a path of the test's folder.
    std::wstring FileUrl(const std::string& name) const { return L"file:///" + m_dir.WFile(name); }
    bool Hidden(const std::wstring& name) { return State(m_spView, name).hidden; }
    // Margins of "DocFrame", the frame that holds the document and gets printed.
    RECT Margins() {
        RECT rc{};
        Find(m_spView, L"DocFrame")->GetMargins(&rc);
        return rc;
    }
    // Returns a copy of the last browser made, or an empty record if there is none. A copy does
    // not follow later events, so tests call this again after each step they want to see.
    browser::BrowserRecord Newest() {
        const auto all = browser::Browsers();
        return all.empty() ? browser::BrowserRecord{} : all.back();
    }

    folio::test::TempDir m_dir;
    CJMComPtr<ICFDocViewCtrl> m_spView;
    CJMComPtr<com::CComObjectNoLock<LoadSink>> m_spSink = New<LoadSink>();
    std::vector<std::pair<DWORD, INT>> m_events;
    CZKEventListenerHelper<CFDocViewCtrlTest> m_helper{this};
};

TEST_F(CFDocViewCtrlTest, CreationNeedsItsBagAndItsLayout) {
    // A refused Create() leaves the object usable: the same view is created properly on the next
    // line.
    EXPECT_EQ(m_spView->Create(nullptr, nullptr), E_INVALIDARG);
    CreateView();
    EXPECT_TRUE(HasLog(L"Calyx|CCFDocViewCtrl", L"Create | u64ChatUin=8589934593, dwChatType=3"));
    for (const wchar_t* name : {L"ToolBarBtnLaserpen", L"ToolBarBtnDrawpen", L"ToolBarBtnEraser", L"TurnLeft",
                                L"TurnRight", L"OpenWhiteBoard"}) {
        SCOPED_TRACE(name);
        // Starts at 7 so that the 0 expected below must have been written by GetFlag and is not
        // just the initial value.
        DWORD dwFlag = 7;
        EXPECT_EQ(com::QueryTo<IZKElementFlags>(Find(m_spView, name).p())->GetFlag(&dwFlag), S_OK);
        EXPECT_EQ(dwFlag, 0u);
        EXPECT_TRUE(Send(Find(m_spView, name), 1001).handled);
    }

    // Redirects the layout prefix to the test folder, which holds two pages and no layout. It
    // comes last because a view created after it would find no layout either.
    zk::sim::SetXtmlAlias(L"Folioxtml:", m_dir.Path());
    CJMComPtr<ICFDocViewCtrl> spBroken = Make<ICFDocViewCtrl>();
    // Empty but not null, so it passes the argument check and creation gets as far as the missing
    // layout.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(spBroken->Create(nullptr, spBag), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CCFDocViewCtrl",
                       L"Create | *** CreateByXtml() failed, xtml=Folioxtml:Conference\\CFViewCtrl.xml|CFFolioViewCtrl"));
}

TEST_F(CFDocViewCtrlTest, ALoadMakesASetUpBrowserAndReportsItsFirstCompletion) {
    CreateView();
    // Must be set before the load. It holds the completion back for 80 so the state in between can
    // be examined.
    browser::SetLoadDelay(80);
    Load("a.htm");
    EXPECT_TRUE(Hidden(L"IEContainerFrame"));
    EXPECT_FALSE(Hidden(L"WebKitContainerFrame"));
    const browser::BrowserRecord made = Newest();
    ASSERT_TRUE(made.spSettings);
    EXPECT_EQ(made.parentName, L"WebKitContainerFrame");
    CJMBSTR bsUsage;
    made.spSettings->GetString("wkUsage", &bsUsage);
    EXPECT_STREQ(bsUsage.m_str, L"InfoCardHalvardFeedsPage");
    CJMComPtr<IJMData> spProperties;
    ASSERT_EQ(made.spSettings->GetData("properties", &spProperties), S_OK);
    // These flags sit in the nested "properties" bag, not at the top level. That bag also has its
    // own "wkUsage", with a value different from the outer one.
    for (const char* key : {"windowless", "blendnone", "encodingDetect"}) {
        INT n = 0;
        spProperties->GetInt(key, &n);
        EXPECT_EQ(n, 1) << key;
    }
    INT nQuality = 0;
    spProperties->GetInt("fontQuality", &nQuality);
    EXPECT_EQ(nQuality, 4);
    CJMBSTR bsInner;
    spProperties->GetString("wkUsage", &bsInner);
    EXPECT_STREQ(bsInner.m_str, L"OpenUrlWithWnd");
    // Compared as a sequence, so the order of the setup steps counts as well as their values.
    EXPECT_EQ(made.setup, (std::vector<std::string>{"text1 web", "text2 webkit", "call",
                                                    "id {47097D15-2089-466F-AE1C-FC21F647A128}", "value 1"}));
    EXPECT_EQ(made.navigations, std::vector<std::wstring>{FileUrl("a.htm")});
    // Loading itself already refreshes once, which is why the explicit RefreshBrowser() further
    // down brings the count to 2.
    EXPECT_EQ(made.refreshes, 1);
    EXPECT_TRUE(made.cancelled.empty()) << "the document itself passes the guard";

    // Checks the edge of the delay: nothing after 79, one report at 79 + 1 = 80.
    Advance(79);
    EXPECT_TRUE(m_spSink->results.empty());
    Advance(1);
    EXPECT_EQ(m_spSink->results, std::vector<INT>{200});
    // The refresh completes again in the browser, but the sink was served by the first completion
    // and must not hear a second one.
    m_spView->RefreshBrowser();
    Advance(100);
    EXPECT_EQ(Newest().refreshes, 2);
    EXPECT_EQ(m_spSink->results.size(), 1u) << "only the first completion of a load";

    // A second load replaces the browser and is reported again.
    Load("b.htm");
    const auto all = browser::Browsers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].destroyed);
    EXPECT_FALSE(all[1].destroyed);
    Advance(80);
    EXPECT_EQ(m_spSink->results.size(), 2u);

    m_spView->DestroyBrowserCtrl();
    EXPECT_TRUE(HasLog(L"Calyx|CCFDocViewCtrl", L"DestroyBrowserCtrl | Destroy Webkit Control"));
    EXPECT_TRUE(browser::Browsers().back().destroyed);
    EXPECT_FALSE(browser::NavigatePage(FileUrl("a.htm"))) << "no browser is left";
}

// The browser stays on the document and its own files from the first navigation on.
TEST_F(CFDocViewCtrlTest, TheGuardKeepsTheBrowserOnTheDocumentAndItsFiles) {
    CreateView();
    Load("a.htm");
    // Sent before time is advanced, so the guard must already be in force when the load starts and
    // not when it completes.
    EXPECT_FALSE(browser::NavigatePage(L"http://example.com/landing")) << "a redirect before the load completed";
    Advance(100);
    ASSERT_EQ(m_spSink->results.size(), 1u);
    // "abc.html" shares its first letter with "a.htm" but is neither that page nor inside
    // "a_files", so comparing beginnings loosely would let it through.
    EXPECT_FALSE(browser::NavigatePage(FileUrl("abc.html"))) << "a sibling that only begins like the document";
    EXPECT_FALSE(browser::NavigatePage(L"https://example.com/a.htm"));
    // What passes besides the page itself: files in the folder named after it with "_files", and
    // the page's own address followed by a fragment.
    EXPECT_TRUE(browser::NavigatePage(FileUrl("a_files/x.png")));
    EXPECT_TRUE(browser::NavigatePage(FileUrl("a.htm") + L"#part2"));
    const browser::BrowserRecord made = Newest();
    // Holds the refused addresses in order. The two permitted ones are absent, which shows they
    // were not cancelled along the way.
    EXPECT_EQ(made.cancelled, (std::vector<std::wstring>{L"http://example.com/landing", FileUrl("abc.html"),
                                                         L"https://example.com/a.htm"}));

    // A path of three characters is accepted with S_OK but does not become the guarded address, so
    // files belonging to a.htm still pass afterwards.
    CJMBSTR bsShort(L"a.b");
    ASSERT_EQ(m_spView->LoadDocWithWebKit(bsShort.m_str, m_spSink), S_OK);
    EXPECT_TRUE(browser::NavigatePage(FileUrl("a_files/y.png"))) << "a short path keeps the address it had";
}

TEST_F(CFDocViewCtrlTest, ScrollsValuesAndTheInputFlagGoToAndFromTheBrowser) {
    CreateView();
    CJMComPtr<com::CComObjectNoLock<ValueSink>> spValues = New<ValueSink>();
    // Both calls must be harmless before a load. The request is dropped rather than kept: two
    // answers are expected later, not three.
    m_spView->GetDocumentValue(8, spValues, FALSE);
    m_spView->SetInputFlag(TRUE);
    RunUntilIdle();
    EXPECT_TRUE(spValues->answers.empty()) << "nothing without a browser";

    Load("a.htm");
    Advance(100);
    // Sets the position that the two requests read back: id 8 answers 12 and id 9 answers 340. The
    // load before it raised none of the watched events, so the scroll is the first one recorded.
    ASSERT_TRUE(browser::ScrollPage(12, 340));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].first, kDocViewEvt_Scrolled);
    m_spView->GetDocumentValue(8, spValues, FALSE);
    m_spView->GetDocumentValue(9, spValues, TRUE);
    EXPECT_TRUE(spValues->answers.empty()) << "answered on a later turn";
    RunUntilIdle();
    ASSERT_EQ(spValues->answers.size(), 2u);
    EXPECT_EQ(spValues->answers[0].nValue, 12);
    EXPECT_EQ(spValues->answers[1].nId, 9);
    EXPECT_EQ(spValues->answers[1].nValue, 340);
    EXPECT_EQ(spValues->answers[1].bForce, TRUE);

    BOOL bSurface = FALSE;
    // The flag goes to two places, the browser and the annotation surface above it, and both are
    // checked because the surface decides whether pointer messages reach the browser.
    m_spView->SetInputFlag(TRUE);
    EXPECT_EQ(Newest().bInput, TRUE);
    com::QueryTo<IZKElementFlags>(Find(m_spView, L"AnnotationFrame").p())->GetInputFlag(&bSurface);
    EXPECT_EQ(bSurface, TRUE);
}

TEST_F(CFDocViewCtrlTest, PointerMessagesPassToTheBrowserWhileTheSurfaceLetsThemThrough) {
    CreateView();
    CJMComPtr<IZKElement> spSurface = Find(m_spView, L"AnnotationFrame");
    // Messages sent without a browser are lost, not saved up: the list checked below starts with
    // the first message after the load.
    for (DWORD dwMsg : {101u, 105u}) zk::sim::SendMessage(spSurface, dwMsg, 0);  // no browser yet
    Load("a.htm");
    // 107 is the one message of the five that is not passed on.
    for (DWORD dwMsg : {101u, 104u, 105u, 106u, 107u}) zk::sim::SendMessage(spSurface, dwMsg, 0);
    EXPECT_EQ(Newest().messages, (std::vector<DWORD>{101, 104, 105, 106}));

    // With a button down 104 is held back while 101 still passes, so the list grows by one entry.
    // The second button is tried on its own, because either of them has to stop 104.
    win::sim::SetKeyDown(0x01, true);
    zk::sim::SendMessage(spSurface, 104, 0);
    zk::sim::SendMessage(spSurface, 101, 0);
    win::sim::ReleaseAllKeys();
    win::sim::SetKeyDown(0x02, true);
    zk::sim::SendMessage(spSurface, 104, 0);
    win::sim::ReleaseAllKeys();
    EXPECT_EQ(Newest().messages, (std::vector<DWORD>{101, 104, 105, 106, 101})) << "104 only with no button held";

    // With the flag on, the surface keeps 105 and the count stays at 5; with it off again the same
    // message gets through and makes it 6.
    m_spView->SetInputFlag(TRUE);
    zk::sim::SendMessage(spSurface, 105, 0);
    EXPECT_EQ(Newest().messages.size(), 5u) << "the surface keeps its input";
    m_spView->SetInputFlag(FALSE);
    zk::sim::SendMessage(spSurface, 105, 0);
    EXPECT_EQ(Newest().messages.size(), 6u);

    // A click goes to the video layout in a compact form only.
    zk::sim::SendMessage(spSurface, 109, 0);
    EXPECT_TRUE(m_events.empty());
    // Changing the mode this way raises no event: the first one recorded is the click. Both clicks
    // count, the one on the surface and the one on the view itself.
    m_spView->SetViewMode(1);
    zk::sim::SendMessage(spSurface, 109, 0);
    zk::sim::SendMessage(com::QueryTo<IZKElement>(m_spView.p()), 109, 0);
    EXPECT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0].first, kViewEvt_Click);
}

TEST_F(CFDocViewCtrlTest, ViewStatesAndModes) {
    CreateView();
    struct Case {
        INT state;
        HRESULT hr;
        bool loadingHidden, docHidden;
    };
    // The rows run in order on one view, so each starts from the state the row before left. 3 and
    // -1 are refused and change nothing, and repeating 1 gives S_FALSE. Returning to 0 is a real
    // change, S_OK, yet the frames stay as state 2 set them.
    const Case cases[] = {{0, S_FALSE, true, true}, {3, S_FALSE, true, true}, {-1, S_FALSE, true, true},
                          {1, S_OK, false, true},   {1, S_FALSE, false, true}, {2, S_OK, true, false},
                          {3, S_FALSE, true, false}, {0, S_OK, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(m_spView->SetViewState(c.state), c.hr);
        EXPECT_EQ(Hidden(L"LoadingFrame"), c.loadingHidden);
        EXPECT_EQ(Hidden(L"DocFrame"), c.docHidden);
    }
    EXPECT_TRUE(HasLog(L"Calyx|CCFDocViewCtrl", L"SetViewState | eOldState=1, eNewState=2"));

    struct ModeCase {
        INT state, mode;
        bool panelHidden, autoShow;
    };
    // The tool bar panel shows for state 2 with mode 3 and is hidden in the other pairs. 7 is
    // stored and read back like the rest, but leaves the panel hidden.
    for (const ModeCase& c : {ModeCase{2, 3, false, true}, ModeCase{2, 2, true, false}, ModeCase{2, 7, true, false},
                              ModeCase{1, 3, true, false}, ModeCase{1, 1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.mode));
        m_spView->SetViewState(c.state);
        m_spView->SetViewMode(c.mode);
        EXPECT_EQ(Hidden(L"ToolbarPanel"), c.panelHidden);
        EXPECT_EQ(Look(m_spView, L"ToolbarPanel").autoShow, c.autoShow);
        INT nMode = 0;
        m_spView->GetViewMode(&nMode);
        EXPECT_EQ(nMode, c.mode);
    }
    // State 1 with mode 1: the loading frame's small form.
    EXPECT_TRUE(Hidden(L"BigMode"));
    EXPECT_FALSE(Hidden(L"SmallMode"));
    m_spView->SetViewMode(3);
    EXPECT_FALSE(Hidden(L"BigMode"));
    EXPECT_TRUE(Hidden(L"SmallMode"));
    EXPECT_EQ(m_spView->GetViewMode(nullptr), E_FAIL);
}

// Going compact freezes what is shown: the document's window when there is one, else a print
// of "DocFrame", which shows the browser's picture of the document.
TEST_F(CFDocViewCtrlTest, TheCompactFormsShowAFrozenPicture) {
    CreateView();
    // Fixes the size of the print, which is later compared with the frozen texture and told apart
    // from the 123 x 77 window.
    com::QueryTo<IZKElement>(m_spView.p())->SetSize(320, 240);
    Load("a.htm");
    Advance(100);
    m_spView->SetViewState(1);
    m_spView->SetViewState(2);
    // Asking for the mode the view already has is accepted but freezes nothing and raises no
    // event.
    EXPECT_EQ(m_spView->OnViewModeChanging(3), S_OK);
    EXPECT_TRUE(m_events.empty()) << "3 is the mode already";

    // A change takes two calls. This one announces the mode, takes the picture while the document
    // is still laid out in full and hides it; SetViewMode() then makes the mode current.
    ASSERT_EQ(m_spView->OnViewModeChanging(2), S_OK);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], (std::pair<DWORD, INT>{kDocViewEvt_ModeChanging, 2}));
    EXPECT_TRUE(Hidden(L"DocFrame"));
    const zk::sim::ElementPicture frozen = zk::sim::PictureOf(com::QueryTo<IZKElement>(m_spView.p()));
    ASSERT_TRUE(frozen.texture);
    EXPECT_EQ(frozen.imageMode, 4);
    SIZE size{};
    Tessel::GetTextureSize(frozen.texture, &size);
    EXPECT_EQ(size.cx, 320);
    // The print shows the document: another document freezes another picture.
    std::vector<BYTE> firstPixels(static_cast<std::size_t>(size.cx) * size.cy * 4);
    {
        int nPitch = 0;
        const BYTE* p = Tessel::LockTextureBits(frozen.texture, &nPitch);
        for (LONG y = 0; y < size.cy; ++y) std::copy_n(p + y * nPitch, size.cx * 4, firstPixels.begin() + y * size.cx * 4);
        Tessel::UnlockTextureBits(frozen.texture);
    }
    m_spView->SetViewMode(2);
    // Brings the document back before the second page is loaded, so that the next change has
    // something new to print.
    m_spView->OnViewModeChanging(3);
    EXPECT_FALSE(Hidden(L"DocFrame")) << "back to the full form over the shown document";
    m_spView->SetViewMode(3);
    Load("b.htm");
    Advance(100);
    m_spView->OnViewModeChanging(1);
    m_spView->SetViewMode(1);
    const zk::sim::ElementPicture second = zk::sim::PictureOf(com::QueryTo<IZKElement>(m_spView.p()));
    int nPitch = 0;
    const BYTE* p = Tessel::LockTextureBits(second.texture, &nPitch);
    bool bDiffers = false;
    // Uses the size of the first picture for both, which holds because the view was not resized in
    // between. Rows are compared without their padding, whose bytes mean nothing.
    for (LONG y = 0; y < size.cy && !bDiffers; ++y)
        bDiffers = !std::equal(p + y * nPitch, p + y * nPitch + size.cx * 4, firstPixels.begin() + y * size.cx * 4);
    Tessel::UnlockTextureBits(second.texture);
    EXPECT_TRUE(bDiffers);

    // With the document's own window, that window is captured.
    const HWND hDoc = win::sim::AddForeignWindow(L"OpusApp", 0);
    MoveWindow(hDoc, 10, 10, 123, 77, FALSE);
    m_spView->SetDocWindow(hDoc);
    m_spView->SetViewMode(3);
    m_spView->OnViewModeChanging(2);
    Tessel::GetTextureSize(zk::sim::PictureOf(com::QueryTo<IZKElement>(m_spView.p())).texture, &size);
    EXPECT_EQ(size.cx, 123);
    EXPECT_EQ(size.cy, 77);
    // A new loading from the shown state forgets the window.
    m_spView->SetViewState(1);
    m_spView->OnViewModeChanging(2);
    Tessel::GetTextureSize(zk::sim::PictureOf(com::QueryTo<IZKElement>(m_spView.p())).texture, &size);
    EXPECT_NE(size.cx, 123);
    DestroyWindow(hDoc);
}

TEST_F(CFDocViewCtrlTest, ThePrintedAreaIsAlignedForTheEncoder) {
    CreateView();
    m_spView->SetViewState(1);
    m_spView->SetViewState(2);
    // A raw pointer is enough because m_spView holds the view for the whole test.
    IZKElement* const pOwn = com::QueryTo<IZKElement>(m_spView.p());
    struct Case {
        LONG cx, cy;
        RECT aligned, adjusted;
    };
    // The aligned margins bring the three widths to 992: 1000 - 4 - 4, 992 - 0 and 1001 - 4 - 5,
    // where the odd pixel goes to the right. The height 601 loses one row at the top to become
    // 600.
    const Case cases[] = {{1000, 601, {4, 1, 4, 0}, {4, 0, 4, 0}}, {992, 600, {0, 0, 0, 0}, {1, 0, 0, 0}},
                          {1001, 600, {4, 0, 5, 0}, {4, 0, 4, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
        pOwn->SetSize(c.cx, c.cy);
        // The size change itself realigns the frame.
        RECT rc = Margins();
        EXPECT_EQ(rc.left, c.aligned.left);
        EXPECT_EQ(rc.top, c.aligned.top);
        EXPECT_EQ(rc.right, c.aligned.right);
        EXPECT_EQ(rc.bottom, c.aligned.bottom);
        // Setting the window, even to null, moves one margin away from its aligned value: the top
        // in the first case, the left in the second and the right in the third. The printed area
        // thus changes size each time, until AlignDocFrame() puts the aligned margins back.
        m_spView->SetDocWindow(nullptr);
        rc = Margins();
        EXPECT_EQ(rc.left, c.adjusted.left);
        EXPECT_EQ(rc.top, c.adjusted.top);
        EXPECT_EQ(rc.right, c.adjusted.right);
        m_spView->AlignDocFrame();
        rc = Margins();
        EXPECT_EQ(rc.left, c.aligned.left);
        EXPECT_EQ(rc.right, c.aligned.right);
    }
}

TEST_F(CFDocViewCtrlTest, LoadingTextByChatType) {
    CreateView();
    // Read from the layout before the calls, so the test does not depend on the wording.
    const std::wstring layoutText = State(m_spView, L"LoadingSubText").text;
    m_spView->SetLoadingText(30001, 1);
    m_spView->SetLoadingText(30001, 3);
    EXPECT_EQ(State(m_spView, L"LoadingSubText").text, layoutText);
    // The text does change for this pair, which shows that the two calls before it left the text
    // alone by choice and not because the element can't be reached.
    m_spView->SetLoadingText(10001, 2);
    EXPECT_EQ(State(m_spView, L"LoadingSubText").text, LoadPluginString(L"Conference_DocLoding_SubText_Buddy").str());
}

}  // namespace

// The receiving side's sub-video render over a scripted session and engine, the host's
// renderer, the recording main control with the real video layout, sub-video state control and
// watch control, and recording fakes of the two toolbar wrappers and the whiteboard view:
// which sharer changes start and stop, the render's calls in order, the names shown, the
// first frame and the sizes, the one-to-one toggle, the whiteboard in the watch control's
// place, the full-screen reports and the teardown of event 12.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "IAnnotationObj.h"
#include "ReportRecorder.h"
#include "ShareFakes.h"
#include "VideoCtrlFakes.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "logic/VideoFixture.h"
#include "screenshare/render/CFLSubVideoRender.h"

namespace {

using namespace folio::test;

// The remote account that shares in most tests. The number also stands as plain text in the
// expected call and log strings, such as "SetSubVideoRender 20002 1", so both must change
// together.
constexpr DWORD kSharer = 20002;

// "key=value" of the wrappers' integer keys the bag holds, in this order.
std::string Describe(IJMData* pData) {
    // The order here fixes the order of the text the tests compare. A key that is not listed never
    // shows up in a logged call, so a new wrapper key needs an entry before a test can see it.
    static const char* const kKeys[] = {"nMode",         "nWBoardMinPage", "nWBoardMaxPage", "nWBoardCurPage",
                                        "nWBoardFrameX", "nWBoardFrameY",  "nWBoardFrameCX", "nWBoardFrameCY",
                                        "nWBoardPaintCX", "nWBoardPaintCY"};
    std::string out;
    for (const char* pszKey : kKeys) {
        INT n = 0;
        // A null bag or a missing key adds nothing. A bag holding just nMode 8 gives " nMode=8"
        // with its leading space, so it can be appended directly to "ppt.Notify 1".
        if (pData != nullptr && SUCCEEDED(pData->GetInt(pszKey, &n)))
            out += std::string(" ") + pszKey + "=" + std::to_string(n);
    }
    return out;
}

// The calls both wrappers took, in order ("ppt.Notify 1 nMode=8", "wb.Init").
struct WrapperLog {
    std::vector<std::string> calls;
    // Wrappers alive now: the fixture's factories count up and the fakes' destructors count down,
    // so 0 means that all references to them are gone.
    int alive = 0;
};

// Stands in for the annotation toolbar and logs Init and Notify as text. The log pointer must be
// set right after creation, because the destructor writes through it without a null test.
class CFakeAnnotationWrapper : public com::CComObjectRootEx, public com::IDispatchImpl<IPPTAnnotationWrapper> {
public:
    FOLIO_COM_MAP(CFakeAnnotationWrapper, IPPTAnnotationWrapper, com::Via<IDispatch, IPPTAnnotationWrapper>)
    WrapperLog* log = nullptr;
    CJMComPtr<IZKElement> spFrame = zk::sim::NewElement(L"AnnotationFrame");
    ~CFakeAnnotationWrapper() { --log->alive; }
    HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, IUnknown*, IAppWBoardInfoSink*, BSTR bsMenu) override {
        // A missing frame is logged under different text, so a test that expects "ppt.Init" fails
        // when the render passes no element.
        log->calls.push_back(pFrame != nullptr ? "ppt.Init" : "ppt.Init (no frame)");
        menu = bsMenu != nullptr ? bsMenu : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override {
        log->calls.push_back("ppt.Notify " + std::to_string(nId) + Describe(pData));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG) override { return S_OK; }
    // Hands out one named element, which the render is expected to add as an overlay: it is the
    // "AnnotationFrame" in the expected renderer calls of a start.
    HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) override {
        pFrames->push_back(spFrame);
        return S_OK;
    }
    std::wstring menu;
};

// The whiteboard counterpart shares the same log as the annotation fake, so the order of calls
// across both toolbars can be compared. Its GetFrames adds no element to the list and still
// reports success.
class CFakeWhiteBoardWrapper : public com::CComObjectRootEx, public com::IDispatchImpl<IWhiteBoardWrapper> {
public:
    FOLIO_COM_MAP(CFakeWhiteBoardWrapper, IWhiteBoardWrapper, com::Via<IDispatch, IWhiteBoardWrapper>)
    WrapperLog* log = nullptr;
    ~CFakeWhiteBoardWrapper() { --log->alive; }
    HRESULT STDMETHODCALLTYPE Init(IZKElement*, IUnknown*, IAppWBoardInfoSink*, BOOL bSingle) override {
        log->calls.push_back("wb.Init single=" + std::to_string(bSingle));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override {
        log->calls.push_back("wb.Notify " + std::to_string(nId) + Describe(pData));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>*) override { return S_OK; }
};

class CFLSubVideoRenderTest : public VideoFixture {
protected:
    // Prepares everything a render may ask for before MakeRender runs at the end: string table,
    // names, user list, the three object factories, the report recorder and the panel.
    CFLSubVideoRenderTest() {
        Core().SetPluginName(L"Folio");
        std::string error;
        EXPECT_TRUE(hearth::sim::LoadStringTable(L"Folio", std::string(FOLIO_TEST_SOURCE_DIR) + "/host/config/strings.txt",
                                                 &error))
            << error;
        // The sharer is named by its public name alone: no remark left by an earlier test.
        keelson::sim::SetContactShowName(kSharer, L"");
        keelson::sim::SetPublicName(kSharer, L"Bertram");
        com::MakeObject(m_userList);
        m_world.logics[com::IidOf<IConfUserListLogic>()] = static_cast<IConfUserListLogic*>(m_userList.p());
        // Runs when the render creates its annotation toolbar. The local pointer holds the object
        // through QueryInterface, and the copy in m_annotation keeps it alive for the test even
        // after the render lets go.
        Core().RegisterObjectFactory(CLSID_PPTAnnotationWrapper, [this](REFIID riid, void** ppv) {
            CJMComPtr<com::CComObjectNoLock<CFakeAnnotationWrapper>> sp;
            com::MakeObject(sp);
            sp->log = &m_wrappers;
            // Counted before QueryInterface, so the count balances even if that call fails and the
            // destructor runs at once.
            ++m_wrappers.alive;
            m_annotation = sp;
            return sp->QueryInterface(riid, ppv);
        });
        Core().RegisterObjectFactory(CLSID_WhiteBoardWrapper, [this](REFIID riid, void** ppv) {
            CJMComPtr<com::CComObjectNoLock<CFakeWhiteBoardWrapper>> sp;
            com::MakeObject(sp);
            sp->log = &m_wrappers;
            ++m_wrappers.alive;
            return sp->QueryInterface(riid, ppv);
        });
        // The board view is not counted in the wrapper log. It starts with account 0, so a later
        // dwUin of 20002 can only have been set after its creation.
        Core().RegisterObjectFactory(CLSID_CFWhiteBoardViewCtrl, [this](REFIID riid, void** ppv) {
            CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> sp;
            com::MakeObject(sp);
            sp->Setup(0, kViewTypeShared, SIZE{0, 0}, true);
            m_board = sp;
            return sp->QueryInterface(riid, ppv);
        });
        CJMComPtr<com::CComObjectNoLock<CReportRecorder>> spReports;
        com::MakeObject(spReports);
        m_reports = spReports;
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
        MakePanel();
        // With mode 2 a sharer change starts rendering at once. With mode 1 the start is put off
        // until event 11, which one test below relies on.
        m_global.nUIMode = 2;
        MakeRender();
    }
    // The render gets its panel teardown event before it is released. The release has to happen
    // here: m_wrappers is declared after m_render and would be destroyed before it, while the
    // fakes' destructors still count down in it. A test that already dropped its render skips the
    // event.
    ~CFLSubVideoRenderTest() override {
        if (m_render) m_render->OnEvent(Evt_OnMainPanelDestroy, nullptr);
        m_render = nullptr;
        m_annotation = nullptr;
        m_board = nullptr;
    }

    // Publishes the new render in the scripted world and then gives it its owner. It can be called
    // again within a test to begin with fresh state, as the sharer table does for each case.
    void MakeRender() {
        com::MakeObject(m_render);
        m_world.logic = static_cast<IConfSubVideoRenderLogic*>(m_render.p());
        m_render->SetOwner(m_scripted.Owner());
    }
    HRESULT Event(LONG nEvent, IJMData* pData = nullptr) { return m_render->OnEvent(nEvent, pData); }
    // Event 29 as the user list raises it; the user list then names the new sharer.
    HRESULT SharerChanged(ULONGLONG u64Previous, ULONGLONG u64New, ULONGLONG u64Type) {
        // The user list is updated before the event goes out, so a handler that asks it for the
        // current sharer gets the new one. A start is (0, kSharer, type), an end is (kSharer, 0,
        // 0). Note that the type travels in argument 3, not 2.
        m_userList->u64Sharer = u64New;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, u64Previous);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, u64New);
        LogicArg::Set(spBag, LogicArg::ul64Arg3, u64Type);
        return Event(Evt_OnShareUinChanged, spBag);
    }
    // Raises a whiteboard event for the sharer. The show flag is in the bag for each event sent
    // this way, though the tests vary it only for event 47.
    HRESULT WhiteBoard(LONG nEvent, BOOL bShow = FALSE) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::u64UIN, kSharer);
        LogicArg::Set(spBag, LogicArg::bWhiteBoardShow, bShow);
        return Event(nEvent, spBag);
    }
    // The names of the layout's views in order ("WatchSubVideo" for the watch control).
    std::vector<std::string> Area() const {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        m_layout->GetVideoCtrlList(&views);
        std::vector<std::string> names;
        for (const auto& spView : views) {
            if (com::QueryTo<ICFWatchSubVideoCtrl>(spView.p()))
                names.push_back("watch");
            else if (com::QueryTo<ICFWhiteBoardViewCtrl>(spView.p()))
                names.push_back("board");
            else
                names.push_back("other");
        }
        return names;
    }
    // Gives null when the area holds no watch control, for instance while the whiteboard has its
    // place, so callers need a running share with the watch control visible.
    CJMComPtr<ICFWatchSubVideoCtrl> Watch() const {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        m_layout->GetVideoCtrlList(&views);
        for (const auto& spView : views)
            if (auto sp = com::QueryTo<ICFWatchSubVideoCtrl>(spView.p())) return sp;
        return nullptr;
    }
    zk::sim::ElementState WatchElement(LPCWSTR pszName) const {
        return zk::sim::StateOf(zk::sim::FindElement(com::QueryTo<IZKElement>(Watch().p()), pszName));
    }
    // The page the sub-video state control shows: "entering", "idle", "share" or "".
    std::string StatePage() const {
        CJMComPtr<IUnknown> spPart;
        m_panel->GetMainWinElement(1, &spPart);
        CJMComPtr<IZKElement> spState = com::QueryTo<IZKElement>(spPart.p());
        // The pages are tried in this order and the first one not hidden is the answer. The empty
        // string means that all three are hidden.
        for (const auto& [name, page] : {std::pair{L"EnteringPage", "entering"}, std::pair{L"IdlePage", "idle"},
                                         std::pair{L"SharePage", "share"}})
            if (!zk::sim::StateOf(zk::sim::FindElement(spState, name)).hidden) return page;
        return "";
    }
    std::vector<std::string> ReportIds() const {
        std::vector<std::string> ids;
        for (const std::wstring& id : m_reports->reports) ids.push_back(hearth::WideToUtf8(id));
        return ids;
    }
    // The scripted engine's calls about sub videos.
    std::vector<std::string> SubVideoCalls() const {
        std::vector<std::string> calls;
        // rfind with start position 0 can match only at the very beginning, which makes it a
        // prefix test. Other engine calls are left out, so tests need not know about them.
        for (const std::string& call : m_video->calls)
            if (call.rfind("SetSubVideoRender", 0) == 0) calls.push_back(call);
        return calls;
    }
    // Must keep returning void, because the ASSERT macros of gtest leave the function with a plain
    // return.
    void StartWatching() {
        ASSERT_EQ(SharerChanged(0, kSharer, kShareTypeScreen), S_OK);
        ASSERT_EQ(Area(), (std::vector<std::string>{"watch"}));
    }
    // Runs the UI loop until the sub video's first frame has been told.
    bool WaitForFirstFrame() {
        // Frames come in real time while the UI loop is driven by hand, so each round does both:
        // it advances the loop and then really sleeps. The picture area becoming visible is the
        // sign of the first frame. After 400 rounds, at least 0.8 seconds of sleep, it gives up
        // with false.
        for (int i = 0; i < 400; ++i) {
            Advance(10);
            if (!WatchElement(L"PictureArea").hidden) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    CJMComPtr<com::CComObjectNoLock<CCFLSubVideoRender>> m_render;
    CJMComPtr<com::CComObjectNoLock<CUserList>> m_userList;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    // The fakes hold a raw pointer to this log, so they must all be gone before it is destroyed.
    WrapperLog m_wrappers;
    // A second reference beside the render's own. While it is held the alive count cannot drop to
    // 0, so a test that checks for a full release has to clear it first.
    CJMComPtr<com::CComObjectNoLock<CFakeAnnotationWrapper>> m_annotation;
    CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> m_board;
};

// --- which sharer changes start and stop ---

TEST_F(CFLSubVideoRenderTest, SharerTable) {
    // One flag covers both results: a start puts the watch control in the area and records the
    // share type, a refusal leaves the area empty and the type 0.
    struct Case {
        const char* name;
        ULONGLONG u64Previous, u64New, u64Type;
        bool bStarts;
    };
    // The last case has the member's own number in its low 32 bits and one more bit above them. It
    // must start, so the comparison with the own account has to use all 64 bits; cut to a DWORD
    // the two would be equal.
    const Case cases[] = {
        {"another member shares its screen", 0, kSharer, kShareTypeScreen, true},
        {"the member itself shares", 0, kSelf, kShareTypeScreen, false},
        {"share type 0", 0, kSharer, 0, false},
        {"a high-half account counts", 0, 0x100000000ull | kSelf, kShareTypeDocument, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old render is released before a new one is made, so no share type or pending start
        // carries over from the previous case.
        m_render = nullptr;
        MakeRender();
        ASSERT_EQ(SharerChanged(c.u64Previous, c.u64New, c.u64Type), S_OK);
        EXPECT_EQ(Area(), c.bStarts ? std::vector<std::string>{"watch"} : std::vector<std::string>{});
        EXPECT_EQ(m_render->ShareType(), c.bStarts ? static_cast<DWORD>(c.u64Type) : 0u);
        // Empties the area that all cases share, so the next case, which may expect no views, does
        // not find this one's watch control.
        Event(Evt_OnMainPanelDestroy);
        EXPECT_EQ(Area(), std::vector<std::string>{});
    }
}

TEST_F(CFLSubVideoRenderTest, AnEndWithoutARecordedTypeStopsNothing) {
    ASSERT_EQ(SharerChanged(0, kSharer, 0), S_OK);  // no type recorded
    // Cleared after the refused start, so the empty list checked below speaks for the end alone.
    calyx::sim::ClearVideoRenderCalls();
    ASSERT_EQ(SharerChanged(kSharer, 0, 0), S_OK);
    EXPECT_EQ(calyx::sim::VideoRenderCalls(), std::vector<std::string>{});
    EXPECT_FALSE(HasLog(L"Calyx|CFLSubVideoRender", L"StopRender Uin[20002]"));
    // The own share ending stops nothing either, even with a type recorded.
    StartWatching();
    calyx::sim::ClearVideoRenderCalls();
    // The previous sharer is the member itself here. The recorded type belongs to the other
    // member's share, so the watch control has to stay where it is.
    ASSERT_EQ(SharerChanged(kSelf, 0, 0), S_OK);
    EXPECT_EQ(calyx::sim::VideoRenderCalls(), std::vector<std::string>{});
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
}

TEST_F(CFLSubVideoRenderTest, AStartBeforeTheMainPanelRunsAtEvent11) {
    m_global.nUIMode = 1;
    // S_FALSE tells a start that was put off from one that ran, which returns S_OK. The request is
    // kept in the pending flag, and nothing is placed in the area yet.
    ASSERT_EQ(SharerChanged(0, kSharer, kShareTypeScreen), S_FALSE);
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoRender", L"BeginShareVideo->Frame Not Created"));
    EXPECT_TRUE(m_render->IsStartPending());
    EXPECT_EQ(Area(), std::vector<std::string>{});
    m_global.nUIMode = 2;
    ASSERT_EQ(Event(Evt_OnMainPanelBeCreated), S_OK);
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
    EXPECT_EQ(SubVideoCalls(), (std::vector<std::string>{"SetSubVideoRender 20002 1"}));
    // The flag stays: a later panel renders the sharer again.
    EXPECT_TRUE(m_render->IsStartPending());
    // No sharer change is raised between the two panels. The second start comes from the flag that
    // stayed set, with the user list still naming the same sharer.
    Event(Evt_OnMainPanelDestroy);
    EXPECT_EQ(Area(), std::vector<std::string>{});
    ASSERT_EQ(Event(Evt_OnMainPanelBeCreated), S_OK);
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
}

// --- a start and a stop ---

TEST_F(CFLSubVideoRenderTest, AStartAndAStopInOrder) {
    // The renderer's call log is reached through free functions rather than a fixture member, so
    // it is emptied first to leave out calls made earlier.
    calyx::sim::ClearVideoRenderCalls();
    StartWatching();
    // The whole list is compared, so order and number both count: the picture is bound before
    // overlays, options and view mode are set on it.
    EXPECT_EQ(calyx::sim::VideoRenderCalls(),
              (std::vector<std::string>{"BindSubVideo 20002 VideoFrame", "AddOverlay 20002 ToolPanel",
                                        "AddOverlay 20002 UserInfoPanel", "AddOverlay 20002 AnnotationFrame",
                                        "SetRenderOption 20002 1 1", "SetRenderOption 20002 2 1",
                                        "SetViewMode 20002 1",
                                        // the watch control's one-to-one reset raises its toggle
                                        "SetViewMode 20002 1"}));
    EXPECT_EQ(SubVideoCalls(), (std::vector<std::string>{"SetSubVideoRender 20002 1"}));
    // A start tells the toolbar mode 8 and then 16, while the stop further down tells it 8 alone.
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"ppt.Init", "ppt.Notify 1 nMode=8", "ppt.Notify 1 nMode=16"}));
    EXPECT_EQ(m_annotation->menu, L"CFPptShareViewCtrl.xml|CFPPTAnnotationMenu");
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoRender", L"StartRender Uin[20002]"));
    // Loading, with the sharer's name and the screen text; the state control on its share page.
    EXPECT_FALSE(WatchElement(L"LoadingView").hidden);
    EXPECT_EQ(WatchElement(L"LoadingTip").text, L"Bertram is opening a shared screen ...");
    EXPECT_EQ(WatchElement(L"UserNameStatic").text, L"Bertram");
    EXPECT_EQ(StatePage(), "share");

    calyx::sim::ClearVideoRenderCalls();
    m_wrappers.calls.clear();
    ASSERT_EQ(SharerChanged(kSharer, 0, 0), S_OK);
    EXPECT_EQ(calyx::sim::VideoRenderCalls(), (std::vector<std::string>{"UnbindSubVideo 20002"}));
    // Unlike the renderer's log and the wrapper log, the engine's calls were not cleared before
    // the stop, so the start's registration is still listed in front of the removal.
    EXPECT_EQ(SubVideoCalls(), (std::vector<std::string>{"SetSubVideoRender 20002 1", "SetSubVideoRender 20002 0"}));
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"ppt.Notify 1 nMode=8"}));
    EXPECT_EQ(Area(), std::vector<std::string>{});
    EXPECT_EQ(StatePage(), "idle");
    EXPECT_EQ(m_render->ShareType(), 0u);
    EXPECT_TRUE(ReportIds().empty());
}

TEST_F(CFLSubVideoRenderTest, NamesAreCutAfterSixCharacters) {
    // Ten characters become six and an ellipsis. Seven stay whole: the cut form would also be
    // seven characters long, so cutting would save no room.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"abcdefghij", L"abcdef…"}, {L"abcdefg", L"abcdefg"}, {L"abc", L"abc"}, {L"", L""}};
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(hearth::WideToUtf8(name));
        EXPECT_EQ(std::wstring(CCFLSubVideoRender::ShortUserName(CJMStringW(name.c_str())).GetString()), shown);
    }
    // Set before the start, which is when the loading text is built. The fixture's constructor
    // puts the usual name back for the next test.
    keelson::sim::SetPublicName(kSharer, L"abcdefghij");
    StartWatching();
    EXPECT_EQ(WatchElement(L"LoadingTip").text, L"abcdef… is opening a shared screen ...");
}

// --- frames, sizes and the one-to-one toggle ---

TEST_F(CFLSubVideoRenderTest, TheEngineDeliversTheRegisteredSubVideo) {
    // The feed's width and height are the source of the 1280 by 720 that the renderer must report
    // below.
    m_video->subFrames.SetFeed(kSharer, calyx::sim::VideoFeed{1280, 720, 30, false});
    StartWatching();
    ASSERT_TRUE(WaitForFirstFrame());
    EXPECT_TRUE(WatchElement(L"LoadingView").hidden);
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoRender", L"Receive First Frame[20002] "));
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoRender", L"[Render_OnPaintSizeChange] Uin[20002]"));
    EXPECT_EQ(calyx::sim::VideoRenderLastSize(kSharer), (std::pair<DWORD, DWORD>{1280, 720}));
    // Unregistered at the stop: no more frames reach the renderer.
    ASSERT_EQ(SharerChanged(kSharer, 0, 0), S_OK);
    // The count is taken after the stop and compared again after a real wait, which gives the
    // engine time to deliver a frame if the sub video were still registered.
    const unsigned nDrawn = calyx::sim::VideoRenderFrames(kSharer);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(calyx::sim::VideoRenderFrames(kSharer), nDrawn);
    m_video->subFrames.Stop();
}

TEST_F(CFLSubVideoRenderTest, TheSizesReachTheAnnotationToolbar) {
    StartWatching();
    m_wrappers.calls.clear();
    // A frame of the sharer handed in as the engine does; the renderer tells its notices on
    // the UI loop.
    tagAVGVideoFrame frame;
    frame.dwWidth = 400;
    frame.dwHeight = 300;
    // Four bytes for each pixel, here 400 * 300 * 4 = 480000. The frame only points into this
    // vector, so the vector has to outlive the call that hands the frame in.
    std::vector<BYTE> pixels(400 * 300 * 4);
    frame.pData = pixels.data();
    frame.dwSize = static_cast<DWORD>(pixels.size());
    ASSERT_EQ(m_render->OnVideoFrame(kSharer, &frame, 0, 0, 0), S_OK);
    // Runs the notices that the frame posted to the UI loop. Before this the toolbar has been told
    // nothing about the frame.
    Advance(0);
    SIZE size{};
    CJMComPtr<IZKElement> spFrame;
    Watch()->GetVideoFrame(&spFrame);
    spFrame->GetSize(&size);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(m_wrappers.calls.size(), 3u);
    EXPECT_EQ(m_wrappers.calls[0], "ppt.Notify 13");
    // The frame fitted into the target, its ratio kept, centred.
    LONG cx = size.cx, cy = size.cx * 300 / 400;
    if (cy > size.cy) {
        cy = size.cy;
        cx = size.cy * 400 / 300;
    }
    EXPECT_EQ(m_wrappers.calls[1], "ppt.Notify 14 nWBoardFrameX=" + std::to_string((size.cx - cx) / 2) +
                                       " nWBoardFrameY=" + std::to_string((size.cy - cy) / 2) +
                                       " nWBoardFrameCX=" + std::to_string(cx) + " nWBoardFrameCY=" + std::to_string(cy));
    EXPECT_FALSE(WatchElement(L"PictureArea").hidden);
}

TEST_F(CFLSubVideoRenderTest, TheOneToOneToggleSetsTheViewMode) {
    StartWatching();
    calyx::sim::ClearVideoRenderCalls();
    CJMComPtr<IZKElement> spOneToOne = zk::sim::FindElement(com::QueryTo<IZKElement>(Watch().p()), L"OneToOne");
    ASSERT_TRUE(zk::sim::FireEvent(spOneToOne, ZKEvent_Click));  // off at start: now on
    ASSERT_TRUE(zk::sim::FireEvent(spOneToOne, ZKEvent_Click));
    EXPECT_EQ(calyx::sim::VideoRenderCalls(), (std::vector<std::string>{"SetViewMode 20002 2", "SetViewMode 20002 1"}));
    EXPECT_TRUE(HasLog(L"Calyx|CFLSubVideoRender", L"OnSubVideoCtrlEvent nId[65838]"));
    // Without a sharer the toggle is only recorded.
    m_userList->u64Sharer = 0;
    calyx::sim::ClearVideoRenderCalls();
    ASSERT_TRUE(zk::sim::FireEvent(spOneToOne, ZKEvent_Click));
    EXPECT_EQ(calyx::sim::VideoRenderCalls(), std::vector<std::string>{});
}

TEST_F(CFLSubVideoRenderTest, Event37EndsTheEnteringPage) {
    // The entering page is the state of a new panel before any event. Event 37 must lead to the
    // idle page even though nobody shares.
    ASSERT_EQ(StatePage(), "entering");
    ASSERT_EQ(Event(Evt_OnVideoCountChanged37), S_OK);
    EXPECT_EQ(StatePage(), "idle");
    // Other events are ignored.
    for (LONG nEvent : {Evt_OnSessionEnded, Evt_OnWhiteBoardUser48, Evt_OnWhiteBoardUser50, Evt_OnUserJoined})
        EXPECT_EQ(Event(nEvent), S_OK);
    EXPECT_EQ(Area(), std::vector<std::string>{});
    EXPECT_TRUE(m_wrappers.calls.empty());
}

// --- the member's whiteboard ---

TEST_F(CFLSubVideoRenderTest, TheWhiteBoardSwapsPlacesWithTheWatchControl) {
    StartWatching();
    m_wrappers.calls.clear();
    // Event 45 builds the board and its toolbar out of sight: the area still shows the watch
    // control until event 47 asks for the board.
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser45), S_OK);
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"wb.Init single=0", "wb.Notify 1 nMode=16",
                                                          "wb.Notify 12 nWBoardMinPage=1 nWBoardMaxPage=1 nWBoardCurPage=1"}));
    ASSERT_TRUE(m_board);
    EXPECT_EQ(m_board->dwUin, kSharer);
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
    m_wrappers.calls.clear();
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser47, TRUE), S_OK);
    EXPECT_EQ(Area(), (std::vector<std::string>{"board"}));
    EXPECT_TRUE(m_render->IsWhiteBoardShown());
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"wb.Notify 13"}));
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser47, FALSE), S_OK);
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
    EXPECT_FALSE(m_render->IsWhiteBoardShown());
    // Shown again, then the whiteboard ends: the watch control is back and the board gone.
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser47, TRUE), S_OK);
    // The whiteboard ends while it is on show, so the swap has to be undone before the board is
    // released; otherwise the area would be left without the watch control.
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser46), S_OK);
    EXPECT_EQ(Area(), (std::vector<std::string>{"watch"}));
    EXPECT_EQ(m_wrappers.alive, 1) << "only the annotation toolbar is left";
    EXPECT_TRUE(ReportIds().empty());
}

TEST_F(CFLSubVideoRenderTest, StoppingWhileTheWhiteBoardShowsReportsAndEmptiesTheArea) {
    StartWatching();
    // No event 45 came before, so showing has to create the board itself.
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser47, TRUE), S_OK);  // made on demand
    ASSERT_EQ(Area(), (std::vector<std::string>{"board"}));
    m_wrappers.calls.clear();
    ASSERT_EQ(SharerChanged(kSharer, 0, 0), S_OK);
    // The report depends on the board being visible at the stop; the plain start and stop test
    // above expects none.
    EXPECT_EQ(ReportIds(), (std::vector<std::string>{"0X8004D58"}));
    EXPECT_EQ(Area(), std::vector<std::string>{});
    EXPECT_FALSE(m_render->IsWhiteBoardShown());
    // The stop detaches the board from its sharer but keeps it. Its toolbar is therefore still
    // there to be told mode 16 when the next share starts, without a second Init.
    EXPECT_EQ(m_board->dwUin, 0u);
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"ppt.Notify 1 nMode=8", "wb.Notify 1 nMode=8"}));
    // A new share comes with the board hidden and told the new mode.
    m_wrappers.calls.clear();
    StartWatching();
    EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"ppt.Notify 1 nMode=16", "wb.Notify 1 nMode=16"}));
}

TEST_F(CFLSubVideoRenderTest, FullScreenReportsByEventAndEnterType) {
    struct Case {
        const char* name;
        LONG nEvent;
        INT nEnterType;  // -1: the key is missing
        bool bBoardShown;
        std::vector<std::string> reports;
    };
    // Event, enter type and a visible board decide together. Leaving with type 1 is reported,
    // entering with type 1 is not, and over the watch control nothing is. The toolbar notice 23
    // comes in each case, because event 45 has created the board before the loop.
    const Case cases[] = {
        {"entered by 0 over the board", Evt_OnFullScreenEntered, 0, true, {"0X8004D55"}},
        {"left by 0 over the board", Evt_OnFullScreenExited, 0, true, {"0X8004D56"}},
        {"left by 1 over the board", Evt_OnFullScreenExited, 1, true, {"0X8004D57"}},
        {"entered by 1 over the board", Evt_OnFullScreenEntered, 1, true, {}},
        {"no enter type", Evt_OnFullScreenExited, -1, true, {}},
        {"left by 0 over the watch control", Evt_OnFullScreenExited, 0, false, {}},
    };
    StartWatching();
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser45), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is switched before both logs are cleared, since showing it sends a toolbar
        // notice of its own that would spoil the comparison.
        WhiteBoard(Evt_OnWhiteBoardUser47, c.bBoardShown ? TRUE : FALSE);
        m_reports->reports.clear();
        m_wrappers.calls.clear();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (c.nEnterType >= 0) LogicArg::Set(spBag, LogicArg::nEnterType, c.nEnterType);
        ASSERT_EQ(Event(c.nEvent, spBag), S_OK);
        EXPECT_EQ(ReportIds(), c.reports);
        EXPECT_EQ(m_wrappers.calls, (std::vector<std::string>{"wb.Notify 23"}));
    }
}

// --- teardown ---

TEST_F(CFLSubVideoRenderTest, TheMainPanelGoesWithTheBoardShownAndAFirstFramePosted) {
    StartWatching();
    ASSERT_EQ(WhiteBoard(Evt_OnWhiteBoardUser47, TRUE), S_OK);
    // A first frame is on its way to the UI loop when the panel goes.
    tagAVGVideoFrame frame;
    frame.dwWidth = 64;
    frame.dwHeight = 48;
    std::vector<BYTE> pixels(64 * 48 * 4);
    frame.pData = pixels.data();
    frame.dwSize = static_cast<DWORD>(pixels.size());
    // The loop is not run after this call, so the notice of the first frame is still queued when
    // the panel is destroyed.
    ASSERT_EQ(m_render->OnVideoFrame(kSharer, &frame, 0, 0, 0), S_OK);
    CJMComPtr<ICFWatchSubVideoCtrl> spWatch;
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    m_layout->GetVideoCtrlList(&views);
    ASSERT_EQ(views.size(), 1u);
    // This reference keeps the board's element reachable after the teardown, so its listeners and
    // its destroyed state can still be read.
    CJMComPtr<IZKElement> spBoardElement = com::QueryTo<IZKElement>(views[0].p());
    m_wrappers.calls.clear();
    // Drops the test's own reference, leaving the render's as the one the teardown must release
    // for the count to reach 0.
    m_annotation = nullptr;
    ASSERT_EQ(Event(Evt_OnMainPanelDestroy), S_OK);
    EXPECT_EQ(ReportIds(), (std::vector<std::string>{"0X8004D58"}));
    EXPECT_EQ(SubVideoCalls(), (std::vector<std::string>{"SetSubVideoRender 20002 1", "SetSubVideoRender 20002 0"}));
    EXPECT_EQ(Area(), std::vector<std::string>{});
    EXPECT_EQ(m_wrappers.alive, 0) << "both wrappers released";
    EXPECT_EQ(zk::sim::ListenersOf(spBoardElement).events, 0u);
    EXPECT_TRUE(zk::sim::StateOf(spBoardElement).destroyed);
    // The posted first frame finds no watch control; then the render itself goes with a
    // notice still posted.
    Advance(0);
    EXPECT_FALSE(HasLog(L"Calyx|CFLSubVideoRender", L"Receive First Frame"));
    // Posts another notice while the render still exists. The world's pointer is then cleared
    // before the render is released, and the loop runs afterwards, so the notice is handled with
    // its target already gone.
    calyx::sim::TellFrameDrops(1, 2);
    m_world.logic = nullptr;
    m_render = nullptr;
    Advance(0);
    EXPECT_EQ(calyx::sim::LiveVideoRenders(), 0);
}

}  // namespace

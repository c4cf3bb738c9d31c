// The share-screen logic over a scripted session, a recording share-screen UI, a recording
// sharing panel and a recording screen video of the engine: a request against each running
// share, the choice of each mode, the machine rated too low, the right's results, the stream's
// start and stop with the data report, the session's end and the watching caption.
#include "screenshare/share/CFLShareScreenLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ChooseWindow.h"
#include "HostFixture.h"
#include "MainWinFakes.h"
#include "ClassAliases.h"
#include "ShareFakes.h"
#include "TCFVideoCtrl.h"
#include "base/ZKCustomControl.h"
#include "calyx/ScreenVideoSim.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "hearth/FmtString.h"
#include "hearth/StrConv.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/ScriptedSession.h"
#include "tiller/sim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;
using Log = std::vector<std::string>;

// kSelf is the user the logic runs as, kGroup the id of the session. The caption tests use them to
// tell the sharer from the people who watch.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;

// Turns a rectangle into text, so one comparison covers all four edges and a failure prints both
// rectangles.
std::string Text(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

std::string Narrow(LPCWSTR psz) { return hearth::WideToUtf8(psz != nullptr ? psz : L""); }

// The share-screen UI: what it was asked, and the sinks it was given.
class CFakeShareUI : public com::CComObjectRootEx, public ICFShareScreenUI {
public:
    FOLIO_COM_MAP(CFakeShareUI, ICFShareScreenUI)
    Log* log = nullptr;
    // The logic advises its sink here as it would on the real UI. Firing through this manager is
    // how the tests play the share frame's and the choosers' events.
    CShareScreenSinkMgr sinks;
    CJMComPtr<IJMData> lastBag;
    RECT rcLastShare{};       // "dwShareRect" of the last Show, read while it was shown
    UINT_PTR lastShareData = 0;
    RECT rcAuxiliary{};
    HRESULT STDMETHODCALLTYPE Show(DWORD dwRequest, BOOL bShow, HWND, IJMData* pData) override {
        // The bag is kept so that a test can read further keys after the call, such as
        // "bIsWaitingFirstUserJoin".
        lastBag = pData;
        ULONGLONG u64Rect = 0, u64Data = 0;
        // The bag carries the address of a RECT as a 64-bit number. The rectangle is copied during
        // the call, since the caller's RECT need not outlive it; a missing or zero address leaves
        // the previous copy in place.
        if (pData != nullptr && SUCCEEDED(pData->GetUInt64("dwShareRect", &u64Rect)) && u64Rect != 0)
            rcLastShare = *reinterpret_cast<const RECT*>(static_cast<UINT_PTR>(u64Rect));
        if (pData != nullptr && SUCCEEDED(pData->GetUInt64("dwShareData", &u64Data))) lastShareData = u64Data;
        return Record("ui Show " + std::to_string(dwRequest) + " " + std::to_string(bShow));
    }
    HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* p) override {
        sinks.Advise(p);
        return Record("ui Advise");
    }
    HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* p) override {
        sinks.Unadvise(p);
        return Record("ui Unadvise");
    }
    HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD*, BOOL) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR dwValue) override {
        rcAuxiliary = *reinterpret_cast<const RECT*>(dwValue);
        return Record("ui SetAuxiliaryValue");
    }
    // Accepted without an entry in the log, so the expected call orders don't depend on it.
    HRESULT STDMETHODCALLTYPE SetShareRect(const RECT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG a, IJMData*) override {
        return Record("ui UpdateToolbar " + std::to_string(a));
    }
    HRESULT STDMETHODCALLTYPE SetRegionWindow(ShareChooseModleWnd* p) override {
        return Record(p != nullptr ? "ui SetRegionWindow" : "ui SetRegionWindow null");
    }

private:
    // All fakes write to the one log of the fixture, which is what lets a test check the order
    // between the UI, the panel and the engine. The pointer must be set before the first call; the
    // factories do so right after making the object.
    HRESULT Record(std::string text) {
        log->push_back(std::move(text));
        return S_OK;
    }
};

// The sharing panel: a control with the elements the logic writes to.
class CFakeSharePanel : public TCFVideoCtrl<TZKCustomControl<CFakeSharePanel, ICFShareScreenCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"FakeSharePanel";
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // ICFVideoCtrl is answered by way of ICFShareScreenCtrl, so the panel can be asked for
        // under either interface.
        return QueryControl<ICFShareScreenCtrl, com::Via<ICFVideoCtrl, ICFShareScreenCtrl>>(riid, ppv);
    }
    Log* log = nullptr;
    CShareScreenSinkMgr sinks;

    // Makes the elements the logic looks up by name: the frame the preview is bound to, and a
    // title in each of the two tips. Both titles have the same name, so the tip above them tells
    // them apart.
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override {
        zk::sim::NewElement(L"PreviewFrame", GetOwnElement());
        for (LPCWSTR pszTip : {L"SharingTip", L"SharingTipSmall"})
            zk::sim::NewElement(L"ShareTitle", zk::sim::NewFrame(pszTip, GetOwnElement()));
        return Record("panel Create");
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* p) override {
        if (p != nullptr) *p = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_FAIL; }
    // The mode is added to the text only when a bag is given. A start therefore reads "panel
    // SetClockState 1 mode 3" and a stop, which passes none, "panel SetClockState 0".
    HRESULT STDMETHODCALLTYPE SetClockState(LONG nState, IJMData* pData) override {
        DWORD dwMode = 0;
        if (pData != nullptr) pData->GetDWord("nShareMode", &dwMode);
        return Record("panel SetClockState " + std::to_string(nState) + (pData ? " mode " + std::to_string(dwMode) : ""));
    }
    // Not logged, unlike the UI's Advise, so the panel's own subscription doesn't show in the call
    // orders.
    HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* p) override {
        sinks.Advise(p);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* p) override {
        sinks.Unadvise(p);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Relayout() override { return Record("panel Relayout"); }
    HRESULT STDMETHODCALLTYPE ExitShare() override { return Record("panel ExitShare"); }
    // Looks for the tip first and for the title inside it, because a search for "ShareTitle" from
    // the panel would find only one of the two. A tip without a title gives an empty text.
    std::wstring Caption(LPCWSTR pszTip) const {
        CJMComPtr<IZKElement> spTitle = zk::sim::FindElement(zk::sim::FindElement(GetOwnElement(), pszTip), L"ShareTitle");
        return spTitle ? zk::sim::StateOf(spTitle).text : L"";
    }

private:
    HRESULT Record(std::string text) {
        log->push_back(std::move(text));
        return S_OK;
    }
};

// The engine's screen video and user manager.
class CFakeScreenVideo : public com::CComObjectRootEx, public IAVGScreenVideo {
public:
    FOLIO_COM_MAP(CFakeScreenVideo, IAVGScreenVideo)
    Log* log = nullptr;
    // Keeps the render the logic hands to the engine, so a test can push a picture into it by
    // hand.
    CJMComPtr<IAVGVideoRender> target;
    RECT rcCapture{};
    HRESULT STDMETHODCALLTYPE SetPreview(BOOL b) override { return Record("engine SetPreview " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE SetRenderTarget(IAVGVideoRender* p) override {
        target = p;
        return Record(p != nullptr ? "engine SetRenderTarget" : "engine SetRenderTarget null");
    }
    HRESULT STDMETHODCALLTYPE SetEncodeSwitch(BOOL b) override { return Record("engine SetEncodeSwitch " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE StartCapture() override { return Record("engine StartCapture"); }
    HRESULT STDMETHODCALLTYPE StartSend() override { return Record("engine StartSend"); }
    HRESULT STDMETHODCALLTYPE StopCapture() override { return Record("engine StopCapture"); }
    HRESULT STDMETHODCALLTYPE StopSend() override { return Record("engine StopSend"); }
    HRESULT STDMETHODCALLTYPE ApplyAbility() override { return Record("engine ApplyAbility"); }
    // Copies the rectangle so the test can compare it after the call, and records only that the
    // call came. A null pointer is not expected here.
    HRESULT STDMETHODCALLTYPE SetCaptureRect(const RECT* p) override {
        rcCapture = *p;
        return Record("engine SetCaptureRect");
    }

private:
    HRESULT Record(std::string text) {
        log->push_back(std::move(text));
        return S_OK;
    }
};

// Supplies the user manager the logic configures before it captures. Only the ability option
// matters to the tests, and its size is logged as width x height.
class CFakeUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    FOLIO_COM_MAP(CFakeUserMgr, IAVGUserMgr)
    Log* log = nullptr;
    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG, tagAVGUserInfo**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetAbilityOption(tagAVGAbilityOption* p) override {
        log->push_back("engine SetAbilityOption " + std::to_string(p->dwCaptureWidth) + "x" +
                       std::to_string(p->dwCaptureHeight));
        return S_OK;
    }
};

class CFakeContext : public com::CComObjectRootEx, public IAVGContext {
public:
    FOLIO_COM_MAP(CFakeContext, IAVGContext)
    CJMComPtr<IAVGScreenVideo> video;
    CJMComPtr<IAVGUserMgr> users;
    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** pp) override { return users.CopyTo(pp); }
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl**) override { return E_FAIL; }
    // Fails with a null result when no video is set. The member can be replaced before a share
    // starts, which is how one test puts the simulated engine in place of the recording one.
    HRESULT STDMETHODCALLTYPE GetScreenVideo(IAVGScreenVideo** pp) override {
        *pp = nullptr;
        return video ? video.CopyTo(pp) : E_FAIL;
    }
};

// The entry to the engine's chain: the logic gets the context from here, and from the context the
// screen video and the user manager.
class CFakeAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CFakeAVLogic, IConfAVGLogic)
    CJMComPtr<IAVGContext> context;
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** pp) override { return context.CopyTo(pp); }
};

// Puts the logic into a scripted session in which its partners are fakes. Tests drive it through
// OnEvent and the UI's sinks and then read three records: m_log for calls made, m_raised for
// session events and m_reports for report ids.
class CFLShareScreenLogicTest : public folio::testkit::HostFixture {
protected:
    CFLShareScreenLogicTest() : m_scripted(&m_world) {
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        // A level at which sharing is allowed. The test of a weak machine lowers it to 14, so the
        // level is set again here and in the destructor.
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        // The second monitor begins at x = 1920 and is 1280 x 1024. Its size and left edge differ
        // from the primary one's, so a share of the wrong monitor shows in each rectangle and size
        // checked.
        win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}, {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}}});
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        // The logic obtains its UI through the host, so this factory decides which object it gets.
        // The fixture keeps a reference to the same object and gives it the log before it is
        // handed out.
        Core().RegisterObjectFactory(com::IidOf<ICFShareScreenUI>(), [this](REFIID riid, void** out) -> HRESULT {
            if (!m_bUIMakeable) return E_FAIL;
            m_ui = MakeFake<CFakeShareUI>();
            m_ui->log = &m_log;
            return m_ui->QueryInterface(riid, out);
        });
        Core().RegisterObjectFactory(com::IidOf<ICFShareScreenCtrl>(), [this](REFIID riid, void** out) -> HRESULT {
            if (!m_bPanelMakeable) return E_FAIL;
            // Each panel made is kept, since a test can initialise the logic more than once; the
            // current one is the last.
            m_panels.push_back(MakeFake<CFakeSharePanel>());
            m_panels.back()->log = &m_log;
            return m_panels.back()->QueryInterface(riid, out);
        });
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        // The review's render comes from the simulator, which records its calls and counts the
        // frames it gets. The clearing drops what earlier tests left.
        Core().RegisterObjectFactory(com::IidOf<IAVSDKVideoRender>(), &calyx::sim::CreateVideoRender);
        calyx::sim::ClearVideoRenderCalls();

        m_video->log = &m_log;
        m_users->log = &m_log;
        // Links the fakes into the chain the logic walks: from the audio-video logic to the
        // context, and from there to the video and the users.
        m_context->video = static_cast<IAVGScreenVideo*>(m_video.p());
        m_context->users = static_cast<IAVGUserMgr*>(m_users.p());
        m_avLogic->context = static_cast<IAVGContext*>(m_context.p());
        m_world.avLogic = m_avLogic->GetUnknown();
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        // The data report joins these two into one number, with the creation time in the upper 32
        // bits: 5 * 4294967296 + 7 = 21474836487.
        m_world.dwRoomID = 7;
        m_world.dwCreateTime = 5;
        m_world.logics[com::IidOf<IConfToolbarMgrLogic>()] = static_cast<IConfToolbarMgrLogic*>(m_toolbar.p());
        // Events the logic raises in the session end up in Fired as text.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) { Fired(nEvent, pData); };
        m_win = zk::sim::NewWin(L"ChatWin");
        m_mainCtrl = NewPanelFake(m_win, kGroup, 3);
        m_world.control = m_mainCtrl.p();

        com::MakeObject(m_logic);
        // The logic is attached last, after the world is complete, because from SetOwner on it can
        // ask the session for any of these parts.
        m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_logic.p());
        m_logic->SetOwner(m_scripted.Owner());
    }
    // Takes the logic out first: the session forgets it, it loses its owner, and only then is it
    // released. The fakes and the host follow, and the elements and the display are reset last,
    // when nothing refers to them.
    ~CFLShareScreenLogicTest() override {
        m_world.logic = nullptr;
        m_logic->SetOwner(nullptr);
        m_logic = nullptr;
        m_world.logics.clear();
        m_world.avLogic = nullptr;
        m_ui = nullptr;
        m_panels.clear();
        Core().Shutdown();
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
    }

    // Writes a raised event as one line. The event number comes first; a start-or-stop event adds
    // the flags found in its bag, and a share-info event adds its first argument and the left and
    // right edges of the rectangle.
    void Fired(LONG nEvent, IJMData* pData) {
        std::string text = std::to_string(nEvent);
        if (nEvent == Evt_StartOrStopFunction && pData != nullptr) {
            for (const char* key : {"bOpenShareScreen", "bStartOrStopShareScreen", "bChangeFolio", "bStartOrStopFolio",
                                    "bChangeSingleWBoard", "bStartOrStopSingelWBoard"}) {
                // A flag that is not in the bag adds nothing, so the text shows both which keys
                // were sent and their values. The fixed order of the key list makes it comparable,
                // as in "43 bChangeFolio=1 bStartOrStopFolio=0".
                BOOL b = FALSE;
                if (SUCCEEDED(pData->GetBool(key, &b))) text += std::string(" ") + key + "=" + std::to_string(b);
            }
        }
        if (nEvent == Evt_OnShareScreenInfo && pData != nullptr) {
            // The second argument is the address of a RECT, read here at once while the event is
            // being raised.
            const RECT& rc = *reinterpret_cast<const RECT*>(
                static_cast<UINT_PTR>(LogicArg::Get(pData, LogicArg::ul64Arg1, 0)));
            // The default of 9 is neither of the two expected values, so an argument left out of
            // the bag can't pass for 0 or 1.
            text += " " + std::to_string(LogicArg::Get(pData, LogicArg::ul64Arg0, 9)) + " " + std::to_string(rc.left) +
                    "," + std::to_string(rc.right);
        }
        m_raised.push_back(text);
    }

    // The main panel is there: the UI and the panel are made.
    void Init() { ASSERT_EQ(m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK); }
    static HMONITOR Monitor(std::size_t n) { return win::sim::MonitorHandle(n); }
    // The pre-window's choice of the whole second monitor.
    void ChooseMonitor() {
        // The pre-window event goes straight to the logic, while the choice comes through the UI's
        // sinks. Init must have run before, since it makes m_ui and has the logic advise itself
        // there.
        m_logic->OnShareScreenEvent(ShareEvt_OpenPreWindow, 3, reinterpret_cast<LONG_PTR>(Monitor(1)));
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Chosen, 3, reinterpret_cast<LONG_PTR>(Monitor(1)));
    }
    // Chosen, started by the frame, the right granted.
    void Share() {
        // Ends with the Started event. A test that needs the answer about the right sends it
        // afterwards with RightAnswer.
        Init();
        ChooseMonitor();
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Started, 3, 1234);
    }
    // Sends the answer to the request for the video right. The result is the second argument: 0
    // grants it, 1 and 3 end the share, and 2 is reported as a failure but lets the share go on.
    HRESULT RightAnswer(ULONGLONG u64Result) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, 2ull);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, u64Result);
        LogicArg::Set(spBag, LogicArg::ul64Arg2, 1ull);
        return m_logic->OnEvent(Evt_OnGetVideoRightRet, spBag);
    }
    // Compares the whole id as text, so the case and the leading "0X" must match what the logic
    // writes.
    bool Reported(LPCWSTR pszId) const {
        for (const std::wstring& r : m_reports->reports)
            if (r == pszId) return true;
        return false;
    }
    // Returns the log and leaves it empty, so the next look sees only the calls made since. Tests
    // also call it just to drop the entries of their setup.
    Log Take() { return std::exchange(m_log, {}); }
    bool Has(const std::string& text) const {
        for (const std::string& line : m_log)
            if (line == text) return true;
        return false;
    }

    // The session is built with this object's address, so the world is declared before it.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    Log m_log;
    Log m_raised;
    bool m_bUIMakeable = true;
    bool m_bPanelMakeable = true;
    CJMComPtr<com::CComObjectNoLock<CFakeShareUI>> m_ui;
    std::vector<CJMComPtr<com::CComObjectNoLock<CFakeSharePanel>>> m_panels;
    // The fakes are made by their initialisers and so exist before the constructor's body links
    // them together.
    CJMComPtr<com::CComObjectNoLock<CFakeScreenVideo>> m_video = MakeFake<CFakeScreenVideo>();
    CJMComPtr<com::CComObjectNoLock<CFakeUserMgr>> m_users = MakeFake<CFakeUserMgr>();
    CJMComPtr<com::CComObjectNoLock<CFakeContext>> m_context = MakeFake<CFakeContext>();
    CJMComPtr<com::CComObjectNoLock<CFakeAVLogic>> m_avLogic = MakeFake<CFakeAVLogic>();
    CJMComPtr<com::CComObjectNoLock<CShareStateLogic>> m_toolbar = MakeFake<CShareStateLogic>();
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports = MakeFake<CReportRecorder>();
    CJMComPtr<IZKWin> m_win;
    CJMComPtr<IJMCFMainWinCtrl> m_mainCtrl;
    CJMComPtr<com::CComObject<CCFLShareScreenLogic>> m_logic;
};

TEST_F(CFLShareScreenLogicTest, ARequestSettlesTheRunningShareFirst) {
    // One row is a state reported by the toolbar logic, the user's answer and what must follow: a
    // question, an order to stop the running share, a pending request, or the pre-window.
    struct Row {
        const char* name;
        ULONGLONG ullState;
        INT nAnswer;
        const char* box;      // text id of the question, or "" for none
        const char* stop;     // the stop bag raised, or "" for none
        bool bPending;        // the request waits as the pending share
        bool bPreWindow;      // the pre-window opens at once
    };
    // State 2 is the odd one: nothing is asked and no stop is raised, yet the request is kept as
    // pending and the pre-window stays closed.
    const Row rows[] = {
        {"nothing shared", 0, IDOK, "", "", false, true},
        {"a document, OK", 3, IDOK, "Conference_ErrorTips_DocToScreen", "43 bChangeFolio=1 bStartOrStopFolio=0", true,
         false},
        {"a document, Cancel", 3, IDCANCEL, "Conference_ErrorTips_DocToScreen", "", false, false},
        {"the own screen, OK", 1, IDOK, "Conference_ErrorTips_NowSharingScreen",
         "43 bOpenShareScreen=1 bStartOrStopShareScreen=0", true, false},
        {"the own screen, Cancel", 1, IDCANCEL, "Conference_ErrorTips_NowSharingScreen", "", false, false},
        {"a whiteboard, OK", 4, IDOK, "Conference_ErrorTips_WBoardToScreen",
         "43 bChangeSingleWBoard=1 bStartOrStopSingelWBoard=0", true, false},
        {"a whiteboard, Cancel", 4, IDCANCEL, "Conference_ErrorTips_WBoardToScreen", "", false, false},
        {"another state asks nothing", 2, IDOK, "", "", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One logic serves all rows. A pre-window left open by the first row would make the later
        // check for a closed one fail, and old pending data would look like a new request.
        m_logic->PreWindow().Close();
        m_global.nPendingSubVideoType = 0;
        m_global.pPendingShareData = nullptr;
        m_raised.clear();
        vovido::sim::ClearMessageBoxes();
        // The answer is queued before the request because the question is asked and answered
        // inside that call.
        vovido::sim::QueueMessageBoxAnswer(row.nAnswer);
        m_toolbar->ullState = row.ullState;

        // Cancelling is not a failure: the call returns S_OK in every row, and the difference
        // shows only in what it leaves behind.
        EXPECT_EQ(m_logic->SwitchToScreenShare(3, Monitor(1)), S_OK);

        const auto boxes = vovido::sim::MessageBoxes();
        if (*row.box == '\0') {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // The expected text is loaded from the same resource id, so the check is about which
            // message was asked and not about its wording.
            EXPECT_EQ(Narrow(boxes[0].text.c_str()), Narrow(LoadPluginString(hearth::Utf8ToWide(row.box).c_str())));
            EXPECT_EQ(Narrow(boxes[0].caption.c_str()), Narrow(LoadPluginString(L"AV_Frame_Tip")));
            EXPECT_EQ(boxes[0].uType, MB_OKCANCEL | MB_ICONINFORMATION);
        }
        EXPECT_EQ(m_raised, *row.stop == '\0' ? Log{} : Log{row.stop});
        EXPECT_EQ(m_global.nPendingSubVideoType, row.bPending ? 1 : 0);
        if (row.bPending) {
            ASSERT_TRUE(m_global.pPendingShareData);
            // The pending bag must hold what is needed to repeat the request later, which is the
            // mode and the monitor.
            EXPECT_EQ(LogicArg::Get(m_global.pPendingShareData, StartOrStopArg::eShareMode, 0u), 3u);
            // The monitor handle is read from the bag as 32 bits, so the expected handle is cut to
            // the same width.
            EXPECT_EQ(LogicArg::Get(m_global.pPendingShareData, StartOrStopArg::hChooseMonitor, 0u),
                      static_cast<DWORD>(reinterpret_cast<UINT_PTR>(Monitor(1))));
        }
        // The pre-window opens at once only when nothing is being shared. After an OK the running
        // share has to end first, and after a Cancel nothing happens.
        EXPECT_EQ(m_logic->PreWindow().Window() != nullptr, row.bPreWindow);
    }
    m_logic->PreWindow().Close();
}

TEST_F(CFLShareScreenLogicTest, WithoutTheToolbarManagerARequestFails) {
    // Without the toolbar logic the state of the running share can't be read, so the request is
    // turned down instead of being treated as if nothing were shared.
    m_world.logics.clear();
    EXPECT_EQ(m_logic->SwitchToScreenShare(3, Monitor(0)), E_FAIL);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetBool("bOpenShareScreen", TRUE);
    spBag->SetBool("bStartOrStopShareScreen", TRUE);
    EXPECT_EQ(m_logic->OnEvent(Evt_StartOrStopFunction, spBag), E_FAIL) << "no monitor in the bag";
    // A null bag gets its own code, E_INVALIDARG, unlike a bag that lacks the monitor.
    EXPECT_EQ(m_logic->OnEvent(Evt_StartOrStopFunction, nullptr), E_INVALIDARG);
}

TEST_F(CFLShareScreenLogicTest, AMonitorIsSharedWholeOrByARectangleOnIt) {
    Init();
    ChooseMonitor();
    // Mode 3 is shown with request 6, and the second number is bShow. The same request with 0
    // hides the frame when the share stops.
    EXPECT_TRUE(Has("ui Show 6 1"));
    EXPECT_EQ(m_ui->lastShareData, reinterpret_cast<UINT_PTR>(Monitor(1)));
    EXPECT_EQ(Text(m_ui->rcLastShare), Text(RECT{1920, 0, 3200, 1024})) << "the whole monitor";
    EXPECT_TRUE(Reported(L"0X8004011"));
    EXPECT_TRUE(Reported(L"0X8006058")) << "the log starts at the choice";
    // Event 25 asks for the right, and 30 announces the share with 1 and the monitor's edges. On a
    // machine rated too low only 37 is raised.
    EXPECT_EQ(m_raised, (Log{"25", "37", "30 1 1920,3200"}));

    RECT rcPart{2000, 100, 2800, 700};
    // In mode 3 the data can be a monitor handle or the address of a rectangle, and the logic has
    // to tell them apart. With a rectangle the frame follows it while the captured area stays the
    // monitor that holds it.
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Chosen, 3, reinterpret_cast<LONG_PTR>(&rcPart));
    EXPECT_EQ(Text(m_ui->rcLastShare), Text(rcPart)) << "a rectangle on the monitor";
    EXPECT_EQ(Text(m_logic->ShareRect()), Text(RECT{1920, 0, 3200, 1024})) << "the stream still covers the monitor";
    // Starts as TRUE, so the check holds only if the key is in the bag and set to FALSE.
    BOOL bWaiting = TRUE;
    m_ui->lastBag->GetBool("bIsWaitingFirstUserJoin", &bWaiting);
    EXPECT_EQ(bWaiting, FALSE);
}

TEST_F(CFLShareScreenLogicTest, AWindowAndARegionGoToTheirFrames) {
    Init();
    // Its centre is (300, 400), which lies on the primary monitor; hence the edges 0 and 1920 in
    // the event.
    RECT rcRegion{100, 200, 500, 600};
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Chosen, 1, reinterpret_cast<LONG_PTR>(&rcRegion));
    EXPECT_TRUE(Has("ui Show 4 1"));
    EXPECT_EQ(Text(m_ui->rcLastShare), Text(rcRegion));
    EXPECT_TRUE(Reported(L"0X800400F"));
    EXPECT_EQ(m_raised.back(), "30 1 0,1920") << "the primary monitor holds the region's centre";

    // An unknown mode is still stored as the current one, but it leads to no further request to
    // show a frame.
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Chosen, 7, 0);
    EXPECT_EQ(m_log.back(), "panel Create") << "another mode shows nothing";
    EXPECT_EQ(m_logic->ShareMode(), 7u);
}

TEST_F(CFLShareScreenLogicTest, AMachineRatedTooLowGetsNoFrameAndNoStream) {
    // Set before Init, so the low rating already holds when the logic is initialised and when the
    // choice arrives.
    calyx::sim::SetCPULevel(14);
    Init();
    Take();
    calyx::sim::ClearChatTips();
    ChooseMonitor();
    const auto tips = calyx::sim::ChatTips();
    ASSERT_EQ(tips.size(), 1u) << "the user is told why";
    EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
    EXPECT_EQ(tips[0].dwUin, kGroup);
    EXPECT_EQ(Narrow(tips[0].text.c_str()), Narrow(LoadPluginString(L"Conference_LowQualityPC_ErrorText")));
    // rfind with position 0 matches only at the start of a line. Calls to the panel are allowed;
    // showing a frame or touching the engine is not.
    for (const std::string& line : m_log) {
        EXPECT_NE(line.rfind("ui Show", 0), 0u) << line;
        EXPECT_NE(line.rfind("engine", 0), 0u) << line;
    }
    EXPECT_EQ(m_raised, (Log{"37"})) << "no right asked; 37 still raised";
    // The right must stay unasked, because a share that never starts would have no stop to give it
    // back.
    EXPECT_EQ(m_logic->RightState(), CCFLSubVideoLogicBase::emGRState_None);
    EXPECT_FALSE(m_logic->IsSharing());
}

TEST_F(CFLShareScreenLogicTest, TheStreamStartsAndStopsInItsOrder) {
    Init();
    ChooseMonitor();
    Take();
    // The setting must be on beforehand, or the checks that it is switched off and restored would
    // prove nothing.
    ASSERT_TRUE(win::sim::DragFullWindows());
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Started, 3, 1234);
    EXPECT_TRUE(m_logic->IsSharing());
    EXPECT_FALSE(win::sim::DragFullWindows()) << "no full-window drag while sharing";
    // The engine is given its size and rectangle before it starts to capture, and the preview's
    // render is attached only after the panel has been laid out. The size is the second monitor's:
    // 3200 - 1920 = 1280 by 1024.
    EXPECT_EQ(Take(), (Log{"engine SetAbilityOption 1280x1024", "engine SetCaptureRect", "engine SetEncodeSwitch 1",
                           "engine StartCapture", "engine StartSend", "engine SetPreview 1", "panel Relayout",
                           "engine SetRenderTarget", "panel SetClockState 1 mode 3"}));
    EXPECT_EQ(Text(m_video->rcCapture), Text(RECT{1920, 0, 3200, 1024}));
    EXPECT_TRUE(Reported(L"0X800605C"));
    const auto renderCalls = calyx::sim::VideoRenderCalls();
    // Looked up among the recorded calls without regard to order or to other calls. The own
    // preview is rendered under uin 0, which is also the index used to count its frames.
    EXPECT_NE(std::find(renderCalls.begin(), renderCalls.end(), "BindTarget 0 PreviewFrame"), renderCalls.end());
    EXPECT_NE(std::find(renderCalls.begin(), renderCalls.end(), "RenderUin 0"), renderCalls.end());
    // The engine's preview frames reach the review's render.
    ASSERT_TRUE(m_video->target);
    // A picture of 16 by 8 with four bytes a pixel, 512 bytes in all, passed to the render as the
    // engine would do it.
    std::vector<BYTE> pixels(16 * 8 * 4);
    tagAVGVideoFrame frame{16, 8, 0, pixels.data(), static_cast<DWORD>(pixels.size())};
    m_video->target->OnVideoFrame(0, &frame, 0, 0, 0);
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 1u);

    // An answer without a bag must be tolerated and change nothing; the real answer follows and
    // the share is still running after it.
    m_logic->OnEvent(Evt_OnGetVideoRightRet, nullptr);
    EXPECT_EQ(RightAnswer(0), S_OK);
    EXPECT_TRUE(Reported(L"0X800605B"));
    EXPECT_TRUE(m_logic->IsSharing());

    // Cleared right before the stop, so the one report found afterwards is the one the stop sends.
    keelson::sim::ClearDataReports();
    m_raised.clear();
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Stop, 0, 0);
    EXPECT_FALSE(m_logic->IsSharing());
    EXPECT_TRUE(win::sim::DragFullWindows()) << "restored";
    // The engine stops first, then the frame is hidden, and the panel leaves last. No picture is
    // thus produced for a view that is already gone.
    EXPECT_EQ(Take(), (Log{"engine StopCapture", "engine StopSend", "ui Show 6 0", "panel SetClockState 0",
                           "panel ExitShare"}));
    EXPECT_TRUE(Reported(L"0X800605D"));
    EXPECT_TRUE(Reported(L"0X800605E"));
    EXPECT_EQ(m_raised, (Log{"27"})) << "the right is given back";
    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, 0x8006064u);
    const std::string json = Narrow(reports[0].text1.c_str());
    // The report is searched for single fields, so the order of the fields and any further ones
    // don't matter.
    EXPECT_NE(json.find("\"m_BusinessSection\":5"), std::string::npos) << json;
    EXPECT_NE(json.find("\"m_dwCloseReason\":4"), std::string::npos) << json;
    EXPECT_NE(json.find("\"m_dwErrorCode\":0"), std::string::npos) << json;
    // The room number 7 in the lower half and the creation time 5 in the upper half: 5 * 2^32 + 7.
    EXPECT_NE(json.find("\"m_u64ExRoomID\":21474836487"), std::string::npos) << json;

    // Stopping must work only once: a repeated event may neither call the engine again nor hide
    // the frame twice.
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Stop, 0, 0);
    EXPECT_TRUE(Take().empty()) << "a second stop does nothing";
}

// The share menu listens for a new choice; the sharing panel's "choose again" asks for one.
class CRestartCounter : public com::CComObjectRootEx, public IReStartScreenShareSink {
public:
    FOLIO_COM_MAP(CRestartCounter, IReStartScreenShareSink)
    HRESULT STDMETHODCALLTYPE ReStartScreenShare() override {
        ++nRestarts;
        return S_OK;
    }
    int nRestarts = 0;
};

TEST_F(CFLShareScreenLogicTest, ChooseAgainAsksTheShareMenuForANewChoice) {
    CJMComPtr<com::CComObjectNoLock<CRestartCounter>> spMenu = MakeFake<CRestartCounter>();
    // The logic doesn't know the menu; it reaches whoever is registered for this interface with
    // the host.
    Core().RegisterExtension(com::IidOf<IReStartScreenShareSink>(), GUID_NULL, nullptr, spMenu->GetUnknown());
    Share();
    Take();
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_ChooseAgain, 3, 0);
    EXPECT_EQ(spMenu->nRestarts, 1);
    EXPECT_TRUE(Take().empty()) << "the running share goes on until a new choice is made";
    // The counter belongs to this test, so it is taken out of the host before the test lets go of
    // it.
    Core().UnregisterExtension(com::IidOf<IReStartScreenShareSink>(), spMenu->GetUnknown());
}

TEST_F(CFLShareScreenLogicTest, TheRightsResults) {
    struct Row {
        ULONGLONG u64Result;
        LPCWSTR pszReport;
        bool bStillSharing;
    };
    // Results 1, 2 and 3 share one report id, so only the state of the share tells them apart: it
    // goes on after 2 and has ended after 1 and 3.
    for (const Row& row : {Row{0, L"0X800605B", true}, Row{1, L"0X800605A", false}, Row{2, L"0X800605A", true},
                           Row{3, L"0X800605A", false}}) {
        SCOPED_TRACE(row.u64Result);
        m_reports->reports.clear();
        // The end of a round destroys the main panel, so the UI and the panel are made anew unless
        // the logic still counts as initialised.
        if (!m_logic->IsInit()) Init();
        ChooseMonitor();
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Started, 3, 1);
        ASSERT_TRUE(m_logic->IsSharing());
        EXPECT_EQ(RightAnswer(row.u64Result), S_OK);
        EXPECT_TRUE(Reported(row.pszReport));
        EXPECT_EQ(m_logic->IsSharing(), row.bStillSharing);
        m_logic->OnEvent(Evt_OnMainPanelDestroy, nullptr);
        // The answer to the release closes the round, so the next one starts by asking for the
        // right afresh.
        CJMComPtr<IJMData> spRelease = Util::Data::NewData();
        LogicArg::Set(spRelease, LogicArg::ul64Arg0, 2ull);
        LogicArg::Set(spRelease, LogicArg::ul64Arg1, 0ull);
        m_logic->OnEvent(Evt_OnReleaseVideoRightRet, spRelease);
    }
}

TEST_F(CFLShareScreenLogicTest, TheStoppedFrameKeepsTheModeOnlyForARestart) {
    Share();
    // The last argument tells a restart from an end: with 1 the mode stays 3 for the frame that
    // follows, with 0 it goes back to 0. Either way the share is first announced as over, with a 0
    // after event 30.
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Stopped, 65, 1);
    EXPECT_EQ(m_logic->ShareMode(), 3u);
    EXPECT_EQ(m_raised.back(), "30 0 1920,3200");
    m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Stopped, 65, 0);
    EXPECT_EQ(m_logic->ShareMode(), 0u);
}

TEST_F(CFLShareScreenLogicTest, TheSessionsEndCountsAnAbnormalEndAndStops) {
    // Reasons 1000 and 1003 count as normal ends and send no report; 2 stands for the abnormal
    // ones. The cleanup has to be the same for all three.
    for (LONG nEndReason : {1000L, 1003L, 2L}) {
        SCOPED_TRACE(nEndReason);
        m_reports->reports.clear();
        m_world.nEndReason = nEndReason;
        // Initialises the logic again in each round, which is possible because the session's end
        // has undone the previous initialisation.
        Share();
        m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
        EXPECT_EQ(Reported(L"0X8006065"), nEndReason == 2);
        EXPECT_FALSE(m_logic->IsSharing());
        EXPECT_TRUE(win::sim::DragFullWindows());
        EXPECT_FALSE(m_logic->IsInit());
        EXPECT_TRUE(Has("ui Unadvise"));
        CJMComPtr<IJMData> spRelease = Util::Data::NewData();
        LogicArg::Set(spRelease, LogicArg::ul64Arg0, 2ull);
        m_logic->OnEvent(Evt_OnReleaseVideoRightRet, spRelease);
        // Empties the log so that "ui Unadvise" in the next round can't be the entry of this one.
        Take();
    }
}

TEST_F(CFLShareScreenLogicTest, TheWatchingCaption) {
    Init();
    CFakeSharePanel* pPanel = m_panels.back().p();
    // Builds a list of joined users from plain numbers. The sharer is put in as well, since the
    // logic has to leave himself out when it looks for watchers.
    auto list = [](std::initializer_list<ULONGLONG> uins) {
        ConfJoinedUserList out;
        for (ULONGLONG u : uins) out.push_back(tagConfJoinedUserInfo{u});
        return out;
    };
    // Broadcasts the list under the session's own id. The id takes in the session type, so the
    // type has to be set before the call.
    auto tell = [&](const ConfJoinedUserList& l) {
        tagConfSessionID sid(m_world.dwUin, m_world.dwSessionType);
        FOLIO_BROADCAST(IConfJoinedUserInfoExt, OnConfJoinedUserListChanged(sid, l));
    };
    // In a session of type 2 a list with only the sharer gives the waiting text, and a second user
    // turns it into the sharing text. Type 1 has texts of its own for the same two cases.
    m_world.dwSessionType = 2;
    tell(list({kSelf}));
    EXPECT_EQ(Narrow(pPanel->Caption(L"SharingTip").c_str()), Narrow(LoadPluginString(L"Conference_DocLoding_SubText_Buddy")));
    // Both tips are written together; which of them is seen depends on the panel's size, so
    // neither may lag behind.
    EXPECT_EQ(pPanel->Caption(L"SharingTipSmall"), pPanel->Caption(L"SharingTip"));
    tell(list({kSelf, 20002}));
    EXPECT_EQ(Narrow(pPanel->Caption(L"SharingTip").c_str()), Narrow(LoadPluginString(L"Conference_Video_Sharing")));

    m_world.dwSessionType = 1;
    tell(list({kSelf}));
    EXPECT_EQ(Narrow(pPanel->Caption(L"SharingTip").c_str()), Narrow(LoadPluginString(L"Conference_Info_WaitOtherWatch")));
    tell(list({kSelf, 20002}));
    EXPECT_EQ(Narrow(pPanel->Caption(L"SharingTip").c_str()), Narrow(LoadPluginString(L"Conference_Video_Sharing_Other")))
        << "the panel is not the layout's current view";

    // The broadcast reaches every listener, so the logic must compare the session id and leave its
    // caption alone when the list belongs to another one.
    tagConfSessionID other(40002, 1);
    EXPECT_EQ(m_logic->OnEvent(0, nullptr), S_OK);
    const std::wstring before = pPanel->Caption(L"SharingTip");
    FOLIO_BROADCAST(IConfJoinedUserInfoExt, OnConfJoinedUserListChanged(other, list({20003})));
    EXPECT_EQ(pPanel->Caption(L"SharingTip"), before) << "another session's list";
}

}  // namespace

namespace {

// The engine's real stream: its pictures reach the review's render on the engine's thread
// while the share starts and stops again and again.
TEST_F(CFLShareScreenLogicTest, EngineFramesWhileTheShareStops) {
    auto script = std::make_shared<calyx::sim::ScreenVideoScript>();
    // At 200 pictures a second one is due every 5 milliseconds, which makes it likely that one is
    // on its way when the share stops.
    script->dwFps = 200;
    // Replaces the recording video before Init, so this share runs against an engine with a thread
    // of its own and m_video sees no calls.
    m_context->video = calyx::sim::NewScreenVideo(script);
    Init();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ChooseMonitor();
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Started, 3, 1);
        ASSERT_TRUE(m_logic->IsSharing());
        // The counter runs on over the rounds, so each round measures from its own starting value.
        const unsigned before = calyx::sim::VideoRenderFrames(0);
        // Waits for two more pictures, for at most 400 * 5 milliseconds, that is two seconds, and
        // goes on as soon as they are there.
        for (int i = 0; i < 400 && calyx::sim::VideoRenderFrames(0) < before + 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(calyx::sim::VideoRenderFrames(0), before + 2);
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_Stop, 0, 0);
        m_ui->sinks.Fire_OnShareScreenEvent(ShareEvt_CloseReview, 0, 0);
        // Read after the stop and the closing of the review have returned; from here on the count
        // must not move.
        const unsigned stopped = calyx::sim::VideoRenderFrames(0);
        // Fifteen milliseconds is three picture intervals, so a stream still running would be
        // noticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        EXPECT_EQ(calyx::sim::VideoRenderFrames(0), stopped) << "no picture after the stop";
        CJMComPtr<IJMData> spRelease = Util::Data::NewData();
        LogicArg::Set(spRelease, LogicArg::ul64Arg0, 2ull);
        m_logic->OnEvent(Evt_OnReleaseVideoRightRet, spRelease);
    }
    m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
    // Shows that the simulated engine really captured, so the rounds did not pass on an idle
    // stream.
    EXPECT_GT(script->captured, 0u);
}

}  // namespace

namespace {

// While the panel is the layout's current view a discussion names who watches: two names at
// most, the count from three on, and "yours" after them.
TEST_F(CFLShareScreenLogicTest, TheWatchingCaptionOfADiscussionWhileThePanelIsCurrent) {
    // Type and id are set before the share starts and must match the id in the broadcasts below,
    // or the lists would be taken for another session's.
    m_world.dwSessionType = 1;
    m_world.dwUin = 40001;
    keelson::sim::SetContactShowName(20002, L"Bea");
    keelson::sim::SetContactShowName(20003, L"Cal");
    keelson::sim::SetContactShowName(20004, L"Dee");
    // A started share makes the panel the layout's main view, which is what selects the captions
    // with names; after Init alone the other test gets the general text.
    Share();
    CFakeSharePanel* pPanel = m_panels.back().p();
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(m_mainCtrl, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayout);
    CJMComPtr<ICFVideoCtrl> spCurrent;
    spLayout->GetMainVideoCtrl(&spCurrent);
    // The interfaces are compared as pointers, so the panel is first cast to the one the layout
    // returns.
    ASSERT_EQ(spCurrent.p(), static_cast<ICFVideoCtrl*>(pPanel)) << "the panel is the only view";

    // The separator and the closing words come from the same resources the logic uses, so the
    // expected captions hold in whatever language is loaded.
    const std::wstring split = LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching_Split").GetString();
    const std::wstring yours = LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching_Yours").GetString();
    // Fills the template as the logic is expected to. COUNT is set only for the template that has
    // it, so a null count leaves the property out.
    auto format = [](LPCWSTR pszId, const std::wstring& names, LPCWSTR pszCount) {
        CFmtString fmt;
        fmt.PropertyStr(L"NAME", names.c_str());
        if (pszCount != nullptr) fmt.PropertyStr(L"COUNT", pszCount);
        return std::wstring(fmt.DoFormat(LoadPluginString(pszId).GetString()).GetString());
    };
    struct Row {
        std::vector<ULONGLONG> others;
        std::wstring caption;
    };
    // With three watchers the caption names Bea and Cal and gives the count 3: all who watch, not
    // just the one left unnamed. The sharer is in each list but is neither named nor counted.
    const Row rows[] = {
        {{}, LoadPluginString(L"Conference_Info_WaitOtherWatch").GetString()},
        {{20002}, format(L"Conference_FullScreen_TopToolbar_Watching", L"Bea", nullptr) + yours},
        {{20002, 20003}, format(L"Conference_FullScreen_TopToolbar_Watching", L"Bea" + split + L"Cal", nullptr) + yours},
        {{20002, 20003, 20004},
         format(L"Conference_FullScreen_TopToolbar_Watching_More", L"Bea" + split + L"Cal", L"3") + yours},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.others.size());
        // The sharer always comes first, followed by the row's watchers in the order in which
        // their names are expected.
        ConfJoinedUserList list{tagConfJoinedUserInfo{kSelf}};
        for (ULONGLONG u : row.others) list.push_back(tagConfJoinedUserInfo{u});
        FOLIO_BROADCAST(IConfJoinedUserInfoExt, OnConfJoinedUserListChanged(tagConfSessionID(40001, 1), list));
        EXPECT_EQ(Narrow(pPanel->Caption(L"SharingTip").c_str()), Narrow(row.caption.c_str()));
        EXPECT_EQ(pPanel->Caption(L"SharingTipSmall"), pPanel->Caption(L"SharingTip"));
        EXPECT_EQ(pPanel->Caption(L"SharingTip").find(L"Dee"), std::wstring::npos) << "the third is only counted";
    }
}

}  // namespace

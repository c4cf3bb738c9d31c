// The share-screen coordinator over recording windows made through the host core: the mode
// switch (same mode, another mode, a window that cannot be made), hiding, the auxiliary window
// and teardown.
#include "screenshare/share/CFShareScreenUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "base/adapters/ShareScreenSinks.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "screenshare/region/ShareChooseModleWnd.h"
#include "win/DisplaySim.h"
#include "zk/ZKElementForward.h"
#include "zk/sim.h"

namespace {

using Log = std::vector<std::string>;

// What every recording window keeps.
struct FakeWinRecord {
    // Starts every log line of this window and is the key that Made searches by.
    std::string name;
    Log* log = nullptr;
    // The pointer last handed over by SetShareScreenSinkMgr, kept without a reference. It goes
    // back to null when the coordinator detaches the window, so a test may fire through it only
    // while the window is attached.
    CShareScreenSinkMgr* pSinkMgr = nullptr;
    DWORD dwInfo = 0;

    // Appends "name: what" to the shared log and returns S_OK, so an override can record and
    // answer in one statement. The log pointer is not checked here: the factory in Offer sets it
    // before the window is handed out.
    HRESULT Record(const std::string& what) {
        log->push_back(name + ": " + what);
        return S_OK;
    }
};

// A recording window of interface I over a plain popup element: the share windows answer
// ICFShareFullWnd, the auxiliary window IShareAuxiliaryWin.
template <class I>
class TFakeWinBase : public com::CComObjectRootEx, public zk::TZKPopupWinForward<TFakeWinBase<I>, I>, public FakeWinRecord {
public:
    // Each window gets a popup element of its own. Element calls that are not overridden here go
    // to it through ForwardTarget and leave no line in the log.
    TFakeWinBase() : m_spElement(zk::sim::NewTypedElement(L"popupwindow", L"FakeShareWin")) {}
    IZKElement* ForwardTarget() { return m_spElement.p(); }

    // The owner is logged as a decimal number: hOwner 0x40 gives "Create 64" and a null owner
    // "Create 0".
    HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData*) override {
        return Record("Create " + std::to_string(reinterpret_cast<UINT_PTR>(hOwner)));
    }
    HRESULT STDMETHODCALLTYPE Show(BOOL b) override { return Record("Show " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE Close() override { return Record("Close"); }
    // Attaching and detaching are logged differently, so a test can see that the list is taken
    // away before the window closes.
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* p) override {
        pSinkMgr = p;
        return Record(p != nullptr ? "Sinks" : "Sinks null");
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG n) override { return Record("Limit " + std::to_string(n)); }

private:
    CJMComPtr<IZKElement> m_spElement;
};

// One class stands in for the region, window and monitor windows; only the name given by the
// factory tells them apart in the log.
class CFakeShareWin : public TFakeWinBase<ICFShareFullWnd> {
public:
    FOLIO_COM_MAP(CFakeShareWin, ICFShareFullWnd, IShareWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    HRESULT STDMETHODCALLTYPE StartShare(IJMData*) override { return Record("StartShare"); }
    HRESULT STDMETHODCALLTYPE StopShare() override { return Record("StopShare"); }
    // Only the presence of the bag is logged, not its contents.
    HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG n, IJMData* p) override {
        return Record("UpdateToolbar " + std::to_string(n) + (p != nullptr ? ",bag" : ",none"));
    }
};

// The auxiliary interface has no start or stop of its own here, so an auxiliary window logs only
// the shared calls and its two value calls.
class CFakeAuxWin : public TFakeWinBase<IShareAuxiliaryWin> {
public:
    FOLIO_COM_MAP(CFakeAuxWin, IShareAuxiliaryWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* p) override {
        *p = dwInfo;
        return Record("GetAuxiliaryInfo");
    }
    HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR u) override {
        return Record("SetAuxiliaryValue " + std::to_string(u));
    }
};

// Logs the event number and drops both arguments. The two reserved callbacks succeed without a
// trace, so a call to them would go unnoticed by these tests.
class CRecordingSink : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CRecordingSink, IShareScreenSink)
    Log* log = nullptr;
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR, LONG_PTR) override {
        log->push_back("sink: " + std::to_string(nEvent));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

class CFShareScreenUITest : public folio::testkit::HostFixture {
protected:
    // The factories have to be registered before a test calls Show, because the coordinator gets
    // its windows from the core by these ids. Region and window are keyed by class id, monitor and
    // auxiliary by their interface id.
    CFShareScreenUITest() {
        Offer<CFakeShareWin>(CLSID_ShareRegionWin, "region");
        Offer<CFakeShareWin>(CLSID_ShareWindowWin, "window");
        Offer<CFakeShareWin>(com::IidOf<ICFShareFullWnd>(), "monitor");
        Offer<CFakeAuxWin>(com::IidOf<IShareAuxiliaryWin>(), "aux");
        com::MakeObject(ui);
        Util::Data::CreateJMData(&spData);
    }
    ~CFShareScreenUITest() override { ui.Release(); }

    // Registers a factory that makes a TWin, names it, ties it to the fixture's log and notes it
    // in made. The lambda holds the fixture's address, so the factory can be used only while the
    // fixture lives.
    template <class TWin>
    void Offer(REFCLSID clsid, std::string name) {
        // The windows answer their class id as an interface of their own.
        Core().RegisterObjectFactory(clsid, [this, name, clsid](REFIID riid, void** out) -> HRESULT {
            // Looked up at each request, so a test can refuse a window and allow it again later.
            // It returns before anything is made, which leaves made unchanged.
            if (refused == name) return E_FAIL;
            CJMComPtr<com::CComObjectNoLock<TWin>> spWin;
            com::MakeObject(spWin);
            spWin->name = name;
            spWin->log = &log;
            // A raw pointer without a reference: after the return only the caller's reference
            // keeps the window, so the record can be read only while the coordinator holds it.
            made.push_back(spWin.p());
            // A request for the key itself is answered with IUnknown, because the class ids are
            // not in the interface maps.
            return spWin->QueryInterface(riid == clsid ? com::IidOf<IUnknown>() : riid, out);
        });
    }
    // Returns the first window made under that name, even if a later one has replaced it, and null
    // if there is none.
    FakeWinRecord* Made(const std::string& name) const {
        for (FakeWinRecord* p : made)
            if (p->name == name) return p;
        return nullptr;
    }

    // Shared by the windows and the sinks, so one comparison also proves the order between them.
    Log log;
    std::string refused;
    std::vector<FakeWinRecord*> made;
    CJMComPtr<com::CComObjectNoLock<CCFShareScreenUI>> ui;
    CJMComPtr<IJMData> spData;
    const HWND hOwner = reinterpret_cast<HWND>(0x40);
};

TEST_F(CFShareScreenUITest, MonitorTwiceKeepsOneFrameAndStartsItAgain) {
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    // The second Show adds only StartShare and Show; the sinks, the limit and Create belong to the
    // first one.
    EXPECT_EQ(log, (Log{"monitor: Sinks", "monitor: Limit 5", "monitor: Create 64", "monitor: StartShare",
                        "monitor: Show 1", "monitor: StartShare", "monitor: Show 1"}));
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(CFShareScreenUITest, AnotherModeClosesTheOldWindowFirst) {
    ASSERT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    log.clear();
    EXPECT_EQ(ui->Show(ShareUI_Window, TRUE, hOwner, spData), S_OK);
    // A mode switch detaches and closes the old window without StopShare, unlike hiding, where
    // StopShare comes first.
    EXPECT_EQ(log, (Log{"monitor: Sinks null", "monitor: Close", "window: Sinks", "window: Limit 5", "window: Create 64",
                        "window: StartShare", "window: Show 1"}));
    log.clear();
    ui->UpdateToolbar(1, spData);
    ui->UpdateToolbar(0, nullptr);
    EXPECT_EQ(log, (Log{"window: UpdateToolbar 1,bag", "window: UpdateToolbar 0,none"}));
}

TEST_F(CFShareScreenUITest, AWindowThatCannotBeMadeLeavesThePreviousOne) {
    ASSERT_EQ(ui->Show(ShareUI_Region, TRUE, hOwner, spData), S_OK);
    refused = "monitor";
    log.clear();
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), E_FAIL);
    // The region window was neither detached nor closed, so the new window must be obtained before
    // the old one is let go. The toolbar update below still reaches it.
    EXPECT_TRUE(log.empty());
    ui->UpdateToolbar(2, spData);
    EXPECT_EQ(log, (Log{"region: UpdateToolbar 2,bag"}));
}

TEST_F(CFShareScreenUITest, RequestsOutsideTheRangeDoNothing) {
    // These requests report success, so the empty made list is the real proof that nothing
    // happened.
    for (DWORD dwRequest : {0u, 3u, 8u, 100u}) {
        EXPECT_EQ(ui->Show(dwRequest, TRUE, hOwner, spData), S_OK) << dwRequest;
    }
    EXPECT_TRUE(made.empty());
}

TEST_F(CFShareScreenUITest, HidingWithTheAuxiliaryWindowOpenFiresCloseReviewFirst) {
    CJMComPtr<com::CComObjectNoLock<CRecordingSink>> spSink;
    com::MakeObject(spSink);
    spSink->log = &log;
    ui->Advise(spSink);
    ASSERT_EQ(ui->Show(ShareUI_Window, TRUE, hOwner, spData), S_OK);
    ASSERT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), S_OK);
    log.clear();
    EXPECT_EQ(ui->Show(ShareUI_Window, FALSE, nullptr, nullptr), S_OK);
    // Event 8 is fired while the window is still sharing. No "aux" line appears: the auxiliary
    // window stays open and is hidden separately further down.
    EXPECT_EQ(log, (Log{"sink: 8", "window: StopShare", "window: Sinks null", "window: Close"}));

    // The mode is back to none: the same request makes a new window.
    log.clear();
    ASSERT_EQ(ui->Show(ShareUI_Window, TRUE, hOwner, spData), S_OK);
    // A window that had been kept would begin with StartShare, as in the monitor test; "Sinks"
    // comes first only for a new one.
    EXPECT_EQ(log.front(), "window: Sinks");

    // Without the auxiliary window nothing is fired.
    ui->Show(ShareUI_Auxiliary, FALSE, nullptr, nullptr);
    log.clear();
    ui->Show(ShareUI_Window, FALSE, nullptr, nullptr);
    EXPECT_EQ(log.front(), "window: StopShare");
    ui->Unadvise(spSink);
}

TEST_F(CFShareScreenUITest, SharesReachTheSinksThroughTheWindowsList) {
    CJMComPtr<com::CComObjectNoLock<CRecordingSink>> spSink;
    com::MakeObject(spSink);
    spSink->log = &log;
    ui->Advise(spSink);
    ASSERT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    log.clear();
    Made("monitor")->pSinkMgr->Fire_OnShareScreenEvent(ShareEvt_Started, 3, 0);
    // This 3 is the event number. The second argument fired above is also 3, but the sink does not
    // record it.
    EXPECT_EQ(log, (Log{"sink: 3"}));
    ui->Unadvise(spSink);
    log.clear();
    Made("monitor")->pSinkMgr->Fire_OnShareScreenEvent(ShareEvt_Started, 3, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CFShareScreenUITest, AuxiliaryWindowInfoAndValue) {
    // Starts at 9 so that the 0 below must have been written by the failing call.
    DWORD dwValue = 9;
    EXPECT_EQ(ui->GetAuxiliaryInfo(&dwValue, FALSE), E_FAIL);
    EXPECT_EQ(dwValue, 0u);
    EXPECT_EQ(ui->SetAuxiliaryValue(2), E_FAIL);

    refused = "aux";
    EXPECT_EQ(ui->GetAuxiliaryInfo(&dwValue, TRUE), E_FAIL);
    EXPECT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), E_FAIL);
    refused.clear();

    EXPECT_EQ(ui->GetAuxiliaryInfo(&dwValue, TRUE), S_OK);
    ASSERT_NE(Made("aux"), nullptr);
    // Asking with TRUE makes the window without an owner, hence "Create 0", and does not show it.
    EXPECT_EQ(log, (Log{"aux: Sinks", "aux: Limit 5", "aux: Create 0", "aux: GetAuxiliaryInfo"}));
    Made("aux")->dwInfo = 7;
    EXPECT_EQ(ui->GetAuxiliaryInfo(&dwValue, FALSE), S_OK);
    EXPECT_EQ(dwValue, 7u);
    log.clear();
    EXPECT_EQ(ui->SetAuxiliaryValue(2), S_OK);
    EXPECT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), S_OK);
    // Show used the window that the query had made instead of making a second one.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(ui->Show(ShareUI_Auxiliary, FALSE, nullptr, nullptr), S_OK);
    EXPECT_EQ(log, (Log{"aux: SetAuxiliaryValue 2", "aux: Show 1", "aux: Sinks null", "aux: Close"}));
}

TEST_F(CFShareScreenUITest, TeardownStopsAndClosesEverything) {
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
    CJMComPtr<com::CComObjectNoLock<CRecordingSink>> spSink;
    com::MakeObject(spSink);
    spSink->log = &log;
    ui->Advise(spSink);
    ShareChooseModleWnd preWnd(nullptr);
    // The coordinator gets a plain pointer to a local object, so preWnd has to outlive ui; ui is
    // released well before the end of this test.
    ui->SetRegionWindow(&preWnd);
    ASSERT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    ASSERT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), S_OK);

    // The pre-window reports into the coordinator's list.
    preWnd.Show(3, win::sim::MonitorHandle(0));
    ASSERT_NE(preWnd.Window(), nullptr);
    log.clear();
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindInOpenWindows(L"FullModleBtn")));
    EXPECT_EQ(log, (Log{"sink: 2"}));

    // Opened again so that the teardown has a window to close.
    preWnd.Show(3, win::sim::MonitorHandle(0));
    log.clear();
    ui.Release();
    // The share window goes first, then the auxiliary one. Event 8 is not fired, although both
    // were open and the sink is still advised.
    EXPECT_EQ(log, (Log{"monitor: StopShare", "monitor: Sinks null", "monitor: Close", "aux: Sinks null", "aux: Close"}));
    // Closed and detached: shown again, its choice reaches nobody.
    EXPECT_EQ(preWnd.Window(), nullptr);
    preWnd.Show(3, win::sim::MonitorHandle(0));
    log.clear();
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindInOpenWindows(L"FullModleBtn")));
    EXPECT_TRUE(log.empty());
    preWnd.Close();
    zk::sim::ResetElements();
}

}  // namespace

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

namespace {

using Log = std::vector<std::string>;

// One recording window for every kind the coordinator makes.
class CFakeShareWin : public com::CComObjectRootEx, public ICFShareFullWnd, public IShareAuxiliaryWin {
public:
    FOLIO_COM_MAP(CFakeShareWin, ICFShareFullWnd, IShareWin, IShareAuxiliaryWin)
    std::string name;
    Log* log = nullptr;
    CShareScreenSinkMgr* pSinkMgr = nullptr;
    DWORD dwInfo = 0;

    HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData*) override {
        return Record("Create " + std::to_string(reinterpret_cast<UINT_PTR>(hOwner)));
    }
    HRESULT STDMETHODCALLTYPE ShowWindow(INT nCmd) override { return Record("ShowWindow " + std::to_string(nCmd)); }
    HRESULT STDMETHODCALLTYPE Close() override { return Record("Close"); }
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* p) override {
        pSinkMgr = p;
        return Record(p != nullptr ? "Sinks" : "Sinks null");
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(DWORD dw) override { return Record("Limit " + std::to_string(dw)); }
    HRESULT STDMETHODCALLTYPE StartShare(IJMData*) override { return Record("StartShare"); }
    HRESULT STDMETHODCALLTYPE StopShare() override { return Record("StopShare"); }
    HRESULT STDMETHODCALLTYPE UpdateToolbar(DWORD a, UINT_PTR b) override {
        return Record("UpdateToolbar " + std::to_string(a) + "," + std::to_string(b));
    }
    HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* p) override {
        *p = dwInfo;
        return Record("GetAuxiliaryInfo");
    }
    HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR dw) override { return Record("SetAuxiliaryValue " + std::to_string(dw)); }

private:
    HRESULT Record(const std::string& what) {
        log->push_back(name + ": " + what);
        return S_OK;
    }
};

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
    CFShareScreenUITest() {
        Offer(CLSID_ShareRegionWin, "region");
        Offer(CLSID_ShareWindowWin, "window");
        Offer(com::IidOf<ICFShareFullWnd>(), "monitor");
        Offer(com::IidOf<IShareAuxiliaryWin>(), "aux");
        com::MakeObject(ui);
        Util::Data::CreateJMData(&spData);
    }
    ~CFShareScreenUITest() override { ui.Release(); }

    void Offer(REFCLSID clsid, std::string name) {
        // The windows answer their class id as an interface of their own.
        Core().RegisterObjectFactory(clsid, [this, name, clsid](REFIID riid, void** out) -> HRESULT {
            if (refused == name) return E_FAIL;
            CJMComPtr<com::CComObjectNoLock<CFakeShareWin>> spWin;
            com::MakeObject(spWin);
            spWin->name = name;
            spWin->log = &log;
            made.push_back(spWin.p());
            return spWin->QueryInterface(riid == clsid ? com::IidOf<IUnknown>() : riid, out);
        });
    }
    CFakeShareWin* Made(const std::string& name) const {
        for (CFakeShareWin* p : made)
            if (p->name == name) return p;
        return nullptr;
    }

    Log log;
    std::string refused;
    std::vector<CFakeShareWin*> made;
    CJMComPtr<com::CComObjectNoLock<CCFShareScreenUI>> ui;
    CJMComPtr<IJMData> spData;
    const HWND hOwner = reinterpret_cast<HWND>(0x40);
};

TEST_F(CFShareScreenUITest, MonitorTwiceKeepsOneFrameAndStartsItAgain) {
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    EXPECT_EQ(log, (Log{"monitor: Sinks", "monitor: Limit 5", "monitor: Create 64", "monitor: StartShare",
                        "monitor: ShowWindow 5", "monitor: StartShare", "monitor: ShowWindow 5"}));
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(CFShareScreenUITest, AnotherModeClosesTheOldWindowFirst) {
    ASSERT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    log.clear();
    EXPECT_EQ(ui->Show(ShareUI_Window, TRUE, hOwner, spData), S_OK);
    EXPECT_EQ(log, (Log{"monitor: Sinks null", "monitor: Close", "window: Sinks", "window: Limit 5", "window: Create 64",
                        "window: StartShare", "window: ShowWindow 5"}));
    log.clear();
    ui->UpdateToolbar(3, 4);
    EXPECT_EQ(log, (Log{"window: UpdateToolbar 3,4"}));
}

TEST_F(CFShareScreenUITest, AWindowThatCannotBeMadeLeavesThePreviousOne) {
    ASSERT_EQ(ui->Show(ShareUI_Region, TRUE, hOwner, spData), S_OK);
    refused = "monitor";
    log.clear();
    EXPECT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), E_FAIL);
    EXPECT_TRUE(log.empty());
    ui->UpdateToolbar(1, 2);
    EXPECT_EQ(log, (Log{"region: UpdateToolbar 1,2"}));
}

TEST_F(CFShareScreenUITest, RequestsOutsideTheRangeDoNothing) {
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
    EXPECT_EQ(log, (Log{"sink: 8", "window: StopShare", "window: Sinks null", "window: Close"}));

    // The mode is back to none: the same request makes a new window.
    log.clear();
    ASSERT_EQ(ui->Show(ShareUI_Window, TRUE, hOwner, spData), S_OK);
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
    EXPECT_EQ(log, (Log{"sink: 3"}));
    ui->Unadvise(spSink);
    log.clear();
    Made("monitor")->pSinkMgr->Fire_OnShareScreenEvent(ShareEvt_Started, 3, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CFShareScreenUITest, AuxiliaryWindowInfoAndValue) {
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
    EXPECT_EQ(log, (Log{"aux: Sinks", "aux: Limit 5", "aux: Create 0", "aux: GetAuxiliaryInfo"}));
    Made("aux")->dwInfo = 7;
    EXPECT_EQ(ui->GetAuxiliaryInfo(&dwValue, FALSE), S_OK);
    EXPECT_EQ(dwValue, 7u);
    log.clear();
    EXPECT_EQ(ui->SetAuxiliaryValue(2), S_OK);
    EXPECT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), S_OK);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(ui->Show(ShareUI_Auxiliary, FALSE, nullptr, nullptr), S_OK);
    EXPECT_EQ(log, (Log{"aux: SetAuxiliaryValue 2", "aux: ShowWindow 5", "aux: Sinks null", "aux: Close"}));
}

TEST_F(CFShareScreenUITest, TeardownStopsAndClosesEverything) {
    CJMComPtr<com::CComObjectNoLock<CFakeShareWin>> spRegion;
    com::MakeObject(spRegion);
    spRegion->name = "overlay";
    spRegion->log = &log;
    ui->SetRegionWindow(static_cast<IShareWin*>(spRegion.p()));
    ASSERT_EQ(ui->Show(ShareUI_Monitor, TRUE, hOwner, spData), S_OK);
    ASSERT_EQ(ui->Show(ShareUI_Auxiliary, TRUE, hOwner, spData), S_OK);
    EXPECT_NE(spRegion->pSinkMgr, nullptr);
    log.clear();
    ui.Release();
    EXPECT_EQ(log, (Log{"monitor: StopShare", "monitor: Sinks null", "monitor: Close", "aux: Sinks null", "aux: Close",
                        "overlay: Sinks null", "overlay: Close"}));
}

}  // namespace

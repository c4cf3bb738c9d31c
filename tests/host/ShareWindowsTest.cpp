// The host's share windows as the share-screen UI drives them: each frame reports its start,
// its rectangle and its stop, the window share's frame follows its window, and nothing is
// fired without a sink list or for a share without its window or rectangle.
#include "ShareWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ShareWin.h"
#include "base/CoreUtil.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "win/DisplaySim.h"
#include "win/WinUser.h"

namespace {

using Log = std::vector<std::string>;

class CEventLog : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CEventLog, IShareScreenSink)
    Log events;
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        std::string text = std::to_string(nEvent) + " " + std::to_string(wParam);
        if (nEvent == ShareEvt_RectChanged) text += " " + win::sim::RectText(*reinterpret_cast<const RECT*>(lParam));
        events.push_back(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

class ShareWindowsTest : public folio::testkit::HostFixture {
protected:
    ShareWindowsTest() {
        host::OfferShareWindows(Core());
        com::MakeObject(m_log);
        m_sinks.Advise(m_log);
    }
    ~ShareWindowsTest() override {
        m_sinks.UnadviseAll();
        Core().Shutdown();
        win::sim::ResetDisplay();
    }
    template <class I>
    CJMComPtr<I> Make(REFCLSID clsid) {
        CJMComPtr<I> sp;
        Util::Core::CreateObject(clsid, com::IidOf<I>(), sp.ppv());
        if (sp) sp->SetShareScreenSinkMgr(&m_sinks);
        return sp;
    }

    CShareScreenSinkMgr m_sinks;
    CJMComPtr<com::CComObjectNoLock<CEventLog>> m_log;
};

TEST_F(ShareWindowsTest, TheRegionFrameReportsItsStartRectangleAndStop) {
    CJMComPtr<IShareWin> spWin = Make<IShareWin>(CLSID_ShareRegionWin);
    ASSERT_TRUE(spWin);
    EXPECT_EQ(spWin->StartShare(Util::Data::NewData()), E_FAIL) << "no rectangle";
    RECT rc{10, 20, 410, 320};
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetUInt64("dwShareRect", reinterpret_cast<UINT_PTR>(&rc));
    EXPECT_EQ(spWin->StartShare(spBag), S_OK);
    Advance(65000);
    EXPECT_EQ(spWin->StopShare(), S_OK);
    EXPECT_EQ(spWin->StopShare(), S_OK);
    EXPECT_EQ(m_log->events, (Log{"3 3", "9 1", "6 3 (10, 20, 410, 320)", "5 65"}));
    spWin->Close();
}

TEST_F(ShareWindowsTest, TheWindowFrameFollowsItsWindow) {
    const HWND hOther = win::sim::AddForeignWindow(L"Notepad", 4242);
    MoveWindow(hOther, 100, 100, 800, 600, TRUE);
    CJMComPtr<IShareWin> spWin = Make<IShareWin>(CLSID_ShareWindowWin);
    ASSERT_TRUE(spWin);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetUInt64("dwShareData", reinterpret_cast<UINT_PTR>(hOther));
    ASSERT_EQ(spWin->StartShare(spBag), S_OK);
    Advance(400);
    MoveWindow(hOther, 300, 200, 800, 600, TRUE);
    Advance(200);
    EXPECT_EQ(spWin->StopShare(), S_OK);
    MoveWindow(hOther, 0, 0, 800, 600, TRUE);
    Advance(400);
    EXPECT_EQ(m_log->events, (Log{"3 3", "9 1", "6 3 (100, 100, 900, 700)", "6 3 (300, 200, 1100, 800)", "5 0"}))
        << "one notice per move while it shares";
    spWin->Close();
}

TEST_F(ShareWindowsTest, TheWindowsBesideTheFramesAndAFrameWithoutSinks) {
    CJMComPtr<IShareAuxiliaryWin> spAux = Make<IShareAuxiliaryWin>(com::IidOf<IShareAuxiliaryWin>());
    CJMComPtr<IShareSecondWin> spSecond = Make<IShareSecondWin>(com::IidOf<IShareSecondWin>());
    ASSERT_TRUE(spAux && spSecond);
    DWORD dwInfo = 7;
    EXPECT_EQ(spAux->GetAuxiliaryInfo(&dwInfo), S_OK);
    EXPECT_EQ(dwInfo, 0u);
    RECT rc{1920, 0, 3200, 1024};
    EXPECT_EQ(spAux->SetAuxiliaryValue(reinterpret_cast<UINT_PTR>(&rc)), S_OK);
    EXPECT_EQ(spAux->SetAuxiliaryValue(0), E_INVALIDARG);
    EXPECT_EQ(spSecond->SetSharing(1), S_OK);
    EXPECT_EQ(spSecond->SetMonitorRect(1920, 0, 3200, 1024, 1), S_OK);
    bool placed = false, onMonitor = false;
    for (const auto& line : Timeline().Lines()) {
        placed |= line.category == "share window" && line.text == "auxiliary window placed on (1920, 0, 3200, 1024)";
        onMonitor |= line.category == "share window" && line.text == "second window on the monitor (1920, 0, 3200, 1024)";
    }
    EXPECT_TRUE(placed);
    EXPECT_TRUE(onMonitor);

    CJMComPtr<IShareWin> spWin = Make<IShareWin>(CLSID_ShareRegionWin);
    spWin->SetShareScreenSinkMgr(nullptr);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetUInt64("dwShareRect", reinterpret_cast<UINT_PTR>(&rc));
    EXPECT_EQ(spWin->StartShare(spBag), S_OK);
    EXPECT_TRUE(m_log->events.empty());
    spWin->Close();
    spAux->Close();
    spSecond->Close();
}

}  // namespace

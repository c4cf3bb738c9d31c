// The look of the framework's elements (padding, alignment, text format, cursor, background,
// auto-show panels), the background-draw object, the cursor service and the DPI scaling.
#include <gtest/gtest.h>

#include <vector>

#include "com/ComObject.h"
#include "zk/ZKDpi.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKObject.h"
#include "zk/sim.h"

namespace {

class CallBackRecorder : public com::CComObjectRootEx, public IAutoShowPanelCallBack {
public:
    FOLIO_COM_MAP(CallBackRecorder, IAutoShowPanelCallBack)
    HRESULT STDMETHODCALLTYPE OnAutoShowPanelEvent(DWORD dwEvent, IJMData*) override {
        events.push_back(dwEvent);
        return S_OK;
    }
    std::vector<DWORD> events;
};

class ZKElementLookTest : public ::testing::Test {
protected:
    ~ZKElementLookTest() override { zk::sim::ResetElements(); }
};

TEST_F(ZKElementLookTest, EveryElementKeepsItsLookAndTheSimReadsIt) {
    for (const wchar_t* tag : {L"frame", L"control", L"button", L"checkbutton", L"static", L"image", L"window"}) {
        SCOPED_TRACE(std::string(tag, tag + wcslen(tag)));
        CJMComPtr<IZKElement> spElement = zk::sim::NewTypedElement(tag, L"E");
        CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spElement.p());
        ASSERT_TRUE(spLook);
        const RECT padding{1, 2, 3, 4};
        EXPECT_EQ(spLook->SetPadding(&padding), S_OK);
        EXPECT_EQ(spLook->SetPadding(nullptr), E_POINTER);
        spLook->SetAlignment(5);
        spLook->SetTextFormat(0x8825);
        spLook->SetCursor(L"hand");
        spLook->SetAutoShow(7);
        const zk::sim::ElementLook look = zk::sim::LookOf(spElement);
        EXPECT_EQ(look.padding.top, 2);
        EXPECT_EQ(look.padding.bottom, 4);
        EXPECT_EQ(look.alignment, 5u);
        EXPECT_EQ(look.textFormat, 0x8825u);
        EXPECT_EQ(look.cursor, L"hand");
        EXPECT_TRUE(look.autoShow);
        BOOL bAuto = FALSE;
        spLook->GetAutoShow(&bAuto);
        EXPECT_EQ(bAuto, TRUE) << "a switch is TRUE or FALSE";
        spElement->Destroy();
    }
}

TEST_F(ZKElementLookTest, TheBackgroundIsAFrameworkObjectAndGoesWithTheElement) {
    CJMComPtr<IZKBkgDraw> spDraw;
    ASSERT_EQ(Util::ZK::CreateObject(com::IidOf<IZKBkgDraw>(), com::IidOf<IZKBkgDraw>(), spDraw.ppv()), S_OK);
    spDraw->SetColor(0x00336699);
    CJMComPtr<IZKElement> spElement = zk::sim::NewFrame(L"F");
    CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spElement.p());
    CJMComPtr<IUnknown> spHeld;
    EXPECT_EQ(spLook->GetBkgDraw(&spHeld), S_FALSE);
    ASSERT_EQ(spLook->SetBkgDraw(spDraw), S_OK);
    zk::sim::ElementLook look = zk::sim::LookOf(spElement);
    EXPECT_TRUE(look.hasBkgDraw);
    EXPECT_EQ(look.bkgColor, 0x00336699u);
    spElement->Destroy();
    EXPECT_FALSE(zk::sim::LookOf(spElement).hasBkgDraw);
}

TEST_F(ZKElementLookTest, AnAutoShowPanelShowsItselfOnlyWithItsSwitchOn) {
    CJMComPtr<com::CComObjectNoLock<CallBackRecorder>> spRecorder;
    ASSERT_EQ(com::MakeObject(spRecorder), S_OK);
    CJMComPtr<IZKElement> spHost = zk::sim::NewFrame(L"Host");
    CJMComPtr<IZKElement> spPanel = zk::sim::NewFrame(L"Panel", spHost);
    spPanel->SetHidden(TRUE);
    CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spPanel.p());
    spLook->SetAutoShowCallBack(spRecorder);
    spLook->SetAutoShowHost(spHost);
    EXPECT_EQ(zk::sim::LookOf(spPanel).autoShowHost, L"Host");
    EXPECT_FALSE(zk::sim::ShowAutoShowPanel(spPanel));
    EXPECT_TRUE(zk::sim::StateOf(spPanel).hidden);
    EXPECT_TRUE(spRecorder->events.empty());
    spLook->SetAutoShow(TRUE);
    EXPECT_TRUE(zk::sim::ShowAutoShowPanel(spPanel));
    EXPECT_FALSE(zk::sim::StateOf(spPanel).hidden);
    EXPECT_EQ(spRecorder->events, (std::vector<DWORD>{ZKEvent_AutoShowPanelShown}));
    // A destroyed panel keeps neither its callback nor its host.
    spPanel->Destroy();
    EXPECT_FALSE(zk::sim::RaiseAutoShowEvent(spPanel, ZKEvent_AutoShowPanelShown));
    EXPECT_FALSE(zk::sim::LookOf(spPanel).hasAutoShowHost);
}

TEST_F(ZKElementLookTest, TheCursorServiceLoadsFilesAndShowsACursor) {
    CJMComPtr<IZKCursorService> spCursors;
    ASSERT_EQ(Util::ZK::GetService(com::IidOf<IZKCursorService>(), com::IidOf<IZKCursorService>(), spCursors.ppv()),
              S_OK);
    EXPECT_EQ(spCursors->LoadCursorFromFile(nullptr), nullptr);
    EXPECT_EQ(spCursors->LoadCursorFromFile(L""), nullptr);
    const HCURSOR hHand = spCursors->LoadCursorFromFile(L"/res/hand.cur");
    const HCURSOR hFist = spCursors->LoadCursorFromFile(L"/res/fist.cur");
    ASSERT_NE(hHand, nullptr);
    EXPECT_NE(hHand, hFist);
    EXPECT_EQ(zk::sim::CursorFileOf(hFist), L"/res/fist.cur");
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"");
    spCursors->SetSystemCursor(hHand);
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"/res/hand.cur");

    CJMComPtr<IUnknown> spOther;
    EXPECT_EQ(Util::ZK::GetService(com::IidOf<IZKBkgDraw>(), com::IidOf<IUnknown>(), spOther.ppv()), E_NOINTERFACE);
    zk::sim::SetCursorServiceAvailable(false);
    CJMComPtr<IZKCursorService> spGone;
    EXPECT_TRUE(FAILED(Util::ZK::GetService(com::IidOf<IZKCursorService>(), com::IidOf<IZKCursorService>(), spGone.ppv())));
    EXPECT_FALSE(spGone);
    zk::sim::ResetElements();
    EXPECT_TRUE(zk::sim::CursorServiceAvailable());
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"");
}

TEST_F(ZKElementLookTest, ScaleXMultipliesByTheDisplayScale) {
    struct Case {
        int percent;
        LONG units, pixels;
    };
    for (const Case& c : {Case{100, 37, 37}, Case{150, 37, 55}, Case{200, -3, -6}, Case{125, 1, 1}}) {
        zk::sim::SetDPIScale(c.percent);
        EXPECT_EQ(Util::ZK::DPI::ScaleX(c.units), c.pixels) << c.percent << "% of " << c.units;
    }
}

}  // namespace

// The framework's scroll view: its scrolling switch, whether its children reach past it, a
// position held inside the overhang, its scroll bar, and alignments given in layout files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComObject.h"
#include "zk/ZKElement.h"
#include "zk/ZKLayout.h"
#include "zk/sim.h"

namespace {

class CScrollRecorder : public com::CComObjectRootEx, public IZKMessageListener {
public:
    FOLIO_COM_MAP(CScrollRecorder, IZKMessageListener)
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) override {
        if (pMsg != nullptr && pMsg->dwMsg == kZKMsgScrolled) told.push_back(static_cast<LONG>(pMsg->dwLParam));
        return S_OK;
    }
    std::vector<LONG> told;
};

class ZKScrollViewTest : public ::testing::Test {
protected:
    ~ZKScrollViewTest() override { zk::sim::ResetElements(); }
};

TEST_F(ZKScrollViewTest, ScrollsOnlyWhileOnAndTheContentReachesPastIt) {
    CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"W");
    spWin->SetSize(400, 200);
    CJMComPtr<IZKElement> spView = zk::sim::NewTypedElement(L"scrollview", L"Strip", spWin);
    ASSERT_TRUE(spView);
    spView->SetSize(300, 100);
    CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(spView.p());
    ASSERT_TRUE(spScroll);
    EXPECT_FALSE(com::QueryTo<IZKScrollView>(zk::sim::NewFrame(L"F").p())) << "a frame is no scroll view";

    CJMComPtr<IZKElement> spList = zk::sim::NewFrame(L"List", spView);
    com::QueryTo<IZKAttributeSupporter>(spList.p())->SetAttribute(L"layout", L"horizontal");
    for (int i = 0; i < 3; ++i) zk::sim::NewFrame((L"T" + std::to_wstring(i)).c_str(), spList)->SetSize(128, 96);

    BOOL b = TRUE;
    spScroll->CanScroll(&b);
    EXPECT_FALSE(b) << "scrolling is off";
    POINT pos{50, 7};
    spScroll->SetScrollPos(&pos);
    spScroll->GetScrollPos(&pos);
    EXPECT_EQ(pos.x, 0) << "nothing to scroll while off";

    spScroll->SetScrolling(TRUE);
    spScroll->IsScrolling(&b);
    EXPECT_TRUE(b);
    spScroll->CanScroll(&b);
    EXPECT_TRUE(b) << "384 wide in 300";
    pos = POINT{500, 9};
    spScroll->SetScrollPos(&pos);
    spScroll->GetScrollPos(&pos);
    EXPECT_EQ(pos.x, 84) << "held at the overhang";
    EXPECT_EQ(pos.y, 0);
    pos = POINT{-5, 0};
    spScroll->SetScrollPos(&pos);
    spScroll->GetScrollPos(&pos);
    EXPECT_EQ(pos.x, 0);

    // Wide enough: nothing to scroll; switching off drops the position.
    spView->SetSize(400, 100);
    spScroll->CanScroll(&b);
    EXPECT_FALSE(b);
    spView->SetSize(300, 100);
    pos = POINT{40, 0};
    spScroll->SetScrollPos(&pos);
    spScroll->SetScrolling(FALSE);
    spScroll->GetScrollPos(&pos);
    EXPECT_EQ(pos.x, 0);

    // One scroll bar, outside the tree.
    CJMComPtr<IZKElement> spBar, spAgain;
    ASSERT_EQ(spScroll->GetHScrollBar(&spBar), S_OK);
    ASSERT_EQ(spScroll->GetHScrollBar(&spAgain), S_OK);
    EXPECT_EQ(spBar.p(), spAgain.p());
    EXPECT_FALSE(zk::sim::ParentOf(spBar));
    EXPECT_EQ(spScroll->GetHScrollBar(nullptr), E_POINTER);
}

TEST_F(ZKScrollViewTest, ScrollsDownByItsStepAndTellsItsListeners) {
    CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"W");
    CJMComPtr<IZKElement> spView = zk::sim::NewTypedElement(L"scrollview", L"List", spWin);
    spView->SetSize(300, 100);
    zk::sim::NewFrame(L"Rows", spView)->SetSize(300, 450);
    CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(spView.p());
    ASSERT_TRUE(spScroll);
    spScroll->SetScrolling(TRUE);
    spScroll->SetScrollStep(0, 150);
    SIZE step{};
    spScroll->GetScrollStep(&step);
    EXPECT_EQ(step.cy, 150);

    CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spView.p());
    CJMComPtr<com::CComObjectNoLock<CScrollRecorder>> spListener;
    com::MakeObject(spListener);
    spMessages->AddMessageListener(spListener);
    const std::vector<LONG>& told = spListener->told;
    ASSERT_TRUE(zk::sim::ScrollSteps(spView, 2));
    ASSERT_TRUE(zk::sim::ScrollSteps(spView, 2));
    ASSERT_TRUE(zk::sim::ScrollSteps(spView, 1));
    ASSERT_TRUE(zk::sim::ScrollSteps(spView, -1));
    EXPECT_EQ(told, (std::vector<LONG>{300, 350, 200})) << "held at the overhang; no change, no message";
    EXPECT_FALSE(zk::sim::ScrollSteps(zk::sim::NewFrame(L"F"), 1));
}

TEST_F(ZKScrollViewTest, LayoutFilesMayGiveAnAlignmentInUpperCaseWords) {
    EXPECT_TRUE(zk::IsValidLayoutAttribute(L"align", L"HCENTERBOTTOM"));
    EXPECT_TRUE(zk::IsValidLayoutAttribute(L"align", L"CENTER"));
    EXPECT_FALSE(zk::IsValidLayoutAttribute(L"align", L""));
    EXPECT_FALSE(zk::IsValidLayoutAttribute(L"align", L"center"));
    EXPECT_FALSE(zk::IsValidLayoutAttribute(L"align", L"LEFT TOP"));
}

}  // namespace

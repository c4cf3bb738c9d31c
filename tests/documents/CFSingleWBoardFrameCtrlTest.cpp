// The single whiteboard's frame control made through the host core: its states, the view-mode
// request it fires without taking the mode, and the whiteboard area kept 16-aligned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WhiteBoardCtrls.h"
#include "window/WindowFixture.h"

namespace {

class CFSingleWBoardFrameCtrlTest : public folio::test::WindowFixture {
protected:
    CFSingleWBoardFrameCtrlTest() {
        m_spFrame = Make<IJMSingleWBoardFrame>();
        EXPECT_EQ(m_spFrame->Create(nullptr, nullptr), S_OK);
        m_spBoard = Find(m_spFrame, L"WhiteBoardFrame");
        m_spLoading = Find(m_spFrame, L"LoadingFrame");
    }
    static bool Hidden(IZKElement* p) {
        BOOL b = FALSE;
        p->IsHidden(&b);
        return b != FALSE;
    }
public:
    HRESULT OnFired(IJMData* pData) {
        INT nMode = -1;
        if (pData != nullptr) pData->GetInt("nMode", &nMode);
        m_fired.push_back(nMode);
        return S_OK;
    }

protected:
    std::vector<INT> m_fired;
    CJMComPtr<IJMSingleWBoardFrame> m_spFrame;
    CJMComPtr<IZKElement> m_spBoard, m_spLoading;
};

TEST_F(CFSingleWBoardFrameCtrlTest, StatesShowOneAreaAndOthersChangeNothing) {
    ASSERT_TRUE(m_spBoard);
    ASSERT_TRUE(m_spLoading);
    struct Case {
        INT state;
        bool loadingHidden, boardHidden;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, true, false}, Case{3, true, false}, Case{0, true, true}}) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(m_spFrame->SetFrameState(c.state), S_OK);
        EXPECT_EQ(Hidden(m_spLoading), c.loadingHidden);
        EXPECT_EQ(Hidden(m_spBoard), c.boardHidden);
    }
    CJMComPtr<IZKElement> spGot;
    EXPECT_EQ(m_spFrame->GetFrameElement(0, &spGot), S_OK);
    EXPECT_EQ(spGot.p(), m_spBoard.p());
    CJMComPtr<IZKElement> spNone;
    EXPECT_EQ(m_spFrame->GetFrameElement(1, &spNone), S_OK);
    EXPECT_FALSE(spNone);

    m_spLoading->Destroy();
    EXPECT_EQ(m_spFrame->SetFrameState(1), E_FAIL);
}

TEST_F(CFSingleWBoardFrameCtrlTest, ViewModeChangingFiresWithoutStoringTheMode) {
    CZKEventListenerHelper<CFSingleWBoardFrameCtrlTest> helper{this};
    helper.AddParamEventListener(com::QueryTo<IZKElement>(m_spFrame.p()), kWBoardEvt_ViewModeChanging,
                                 &CFSingleWBoardFrameCtrlTest::OnFired);
    m_spFrame->SetViewMode(3);
    EXPECT_EQ(m_spFrame->OnViewModeChanging(3), S_OK);
    EXPECT_TRUE(m_fired.empty());
    EXPECT_EQ(m_spFrame->OnViewModeChanging(1), S_OK);
    EXPECT_EQ(m_fired, std::vector<INT>{1});
    INT nMode = 0;
    EXPECT_EQ(m_spFrame->GetViewMode(&nMode), S_OK);
    EXPECT_EQ(nMode, 3);
    EXPECT_EQ(m_spFrame->GetViewMode(nullptr), E_FAIL);
    helper.RemoveAllListeners();
}

TEST_F(CFSingleWBoardFrameCtrlTest, ThePanelsExitButtonShowsWithTheFrame) {
    BOOL bAssist = FALSE;
    EXPECT_EQ(m_spFrame->NeedAssistFrame(&bAssist), S_OK);
    EXPECT_EQ(bAssist, TRUE);
    EXPECT_EQ(m_spFrame->NeedAssistFrame(nullptr), E_FAIL);
}

TEST_F(CFSingleWBoardFrameCtrlTest, WhiteBoardAreaMarginsKeepItSixteenAlignedAndEven) {
    struct Case {
        LONG cx, cy;
        RECT margins;
    };
    const Case cases[] = {
        {1000, 601, {4, 1, 4, 0}},
        {992, 600, {0, 0, 0, 0}},
        {1001, 600, {4, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        const RECT rc{0, 0, c.cx, c.cy};
        m_spBoard->SetRect(&rc);
        m_spBoard->SetSize(c.cx, c.cy);
        EXPECT_EQ(m_spFrame->AdjustWhiteBoardFrame(), S_OK);
        RECT m{-1, -1, -1, -1};
        m_spBoard->GetMargins(&m);
        EXPECT_EQ(m.left, c.margins.left);
        EXPECT_EQ(m.top, c.margins.top);
        EXPECT_EQ(m.right, c.margins.right);
        EXPECT_EQ(m.bottom, c.margins.bottom);
    }
    // A size, position or visibility change of the control adjusts the area too.
    for (DWORD dwMsg : {1101u, 1102u, 1108u}) {
        SCOPED_TRACE(dwMsg);
        const RECT rc{0, 0, 1000, 601}, none{0, 0, 0, 0};
        m_spBoard->SetRect(&rc);
        m_spBoard->SetMargins(&none);
        Send(m_spFrame, dwMsg);
        RECT m{};
        m_spBoard->GetMargins(&m);
        EXPECT_EQ(m.left, 4);
        EXPECT_EQ(m.top, 1);
        EXPECT_EQ(m.right, 4);
    }
    m_spBoard->Destroy();
    EXPECT_EQ(m_spFrame->AdjustWhiteBoardFrame(), E_FAIL);
}

}  // namespace

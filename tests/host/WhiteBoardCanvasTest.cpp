// The host's whiteboard canvas: the tools its notifications choose, the strokes the mouse
// draws with them, undo and clear, and the picture it hands out and paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WhiteBoardCanvas.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "tessel/sim.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKObject.h"
#include "zk/ZKTexture.h"

namespace {

constexpr DWORD kMove = 101, kDown = 105, kUp = 106, kChar = 205;
// Pixels and stroke colours read 0xAARRGGBB, here with full alpha. kRed is also the colour strokes
// get before any PenColor notification: the undo, eraser and paint tests expect it without setting
// it.
constexpr DWORD kRed = 0xFFED242B;
constexpr DWORD kBlue = 0xFF0000FF;

// Counts the change reports of the canvas. A test sets nChanges back to 0 just before the actions
// it wants to measure, so the count covers those alone.
class CSinkCounter : public com::CComObjectRootEx, public IAppWBoardInfoSink {
public:
    FOLIO_COM_MAP(CSinkCounter, IAppWBoardInfoSink)
    int nChanges = 0;
    HRESULT STDMETHODCALLTYPE OnTextureChanged() override {
        ++nChanges;
        return S_OK;
    }
};

class WhiteBoardCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(host::CreateWhiteBoardCanvas(com::IidOf<IWhiteBoardCanvas>(), m_spCanvas.ppv()), S_OK);
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spSink)));
        ASSERT_EQ(m_spCanvas->Init(nullptr, 0, m_spSink, nullptr), S_OK);
        // A 100 x 80 picture in the middle of a 120 x 100 area.
        CJMComPtr<IJMData> spSize = Util::Data::NewData();
        // The margins follow from the two sizes: (120 - 100) / 2 = 10 across and (100 - 80) / 2 =
        // 10 down. The mouse point (20, 30) of the area is therefore the picture's pixel (10, 20).
        spSize->SetInt(kWBoardKey_FrameCX, 120);
        spSize->SetInt(kWBoardKey_FrameCY, 100);
        spSize->SetInt(kWBoardKey_PaintCX, 100);
        spSize->SetInt(kWBoardKey_PaintCY, 80);
        m_spCanvas->Notify(WBoardNotify_PaintSize, spSize);
        // Set back last, so that a report caused by the setup itself cannot reach a test's count.
        m_spSink->nChanges = 0;
    }

    // An unchecked downcast, needed because the tests look at Strokes(). It holds only while
    // host::CreateWhiteBoardCanvas makes a CHostWhiteBoardCanvas; a different class behind the
    // interface would be undefined behaviour here.
    host::CHostWhiteBoardCanvas& Canvas() { return *static_cast<host::CHostWhiteBoardCanvas*>(m_spCanvas.p()); }

    void Switch(LONG nId, const char* pszKey, BOOL bOn) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool(pszKey, bOn);
        m_spCanvas->Notify(nId, spBag);
    }
    void NotifyValue(LONG nId, const char* pszKey, DWORD dwValue) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord(pszKey, dwValue);
        m_spCanvas->Notify(nId, spBag);
    }
    void SetMode(INT nMode) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt(kWBoardKey_Mode, nMode);
        m_spCanvas->Notify(WBoardNotify_Mode, spBag);
    }
    INT Tool() {
        INT nTool = -1;
        m_spCanvas->GetCurrentTool(&nTool);
        return nTool;
    }
    // A message at a point of the area (the picture starts at (10, 10)).
    bool Send(DWORD dwMsg, LONG x, LONG y) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        // The point travels in the two message parameters, x in dwKeyCode and y in dwParam2. For
        // kChar the same slot carries the character code, which is why the text test passes a
        // character as x.
        msg.dwKeyCode = static_cast<DWORD>(x);
        msg.dwParam2 = static_cast<DWORD>(y);
        BOOL bHandled = FALSE;
        m_spCanvas->OnMessage(nullptr, &msg, 0, 0, &bHandled);
        return bHandled != FALSE;
    }
    // A whole stroke: press, one move at the midpoint, release. From (20, 30) to (80, 30) the move
    // is at (50, 30); odd sums lose their half to integer division.
    void Drag(POINT from, POINT to) {
        Send(kDown, from.x, from.y);
        Send(kMove, (from.x + to.x) / 2, (from.y + to.y) / 2);
        Send(kUp, to.x, to.y);
    }
    // The bag carries the question in and the answer out. The canvas writes its verdict under a
    // second key, so the bag must be read after Notify returns.
    bool Answer(INT nOperation) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt(kWBoardKey_OperationType, nOperation);
        m_spCanvas->Notify(WBoardNotify_CanOperate, spBag);
        // Neither TRUE nor FALSE, so an answer that is never written counts as not valid.
        BOOL bValid = -1;
        spBag->GetBool(kWBoardKey_OperationValid, &bValid);
        return bValid == TRUE;
    }
    // The picture of notification 25, over the background when given (0x00BBGGRR).
    std::vector<DWORD> Picture(const DWORD* pBackground, SIZE* pSize = nullptr) {
        // The bag goes in with an optional background and comes back with a texture. With a null
        // pBackground the key is left out altogether, and the pixels no stroke covers stay
        // transparent.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (pBackground != nullptr) {
            CJMComPtr<IZKBkgDraw> spBkg;
            EXPECT_EQ(Util::ZK::CreateObject(com::IidOf<IZKBkgDraw>(), com::IidOf<IZKBkgDraw>(), spBkg.ppv()), S_OK);
            if (spBkg) spBkg->SetColor(*pBackground);
            spBag->SetPtr(kWBoardKey_BkgDraw, spBkg);
        }
        EXPECT_EQ(m_spCanvas->Notify(WBoardNotify_GetTexture, spBag), S_OK);
        CJMComPtr<IUnknown> spTexture;
        spBag->GetPtr(kWBoardKey_Texture, &spTexture);
        auto spObject = com::QueryTo<IZKTexture>(spTexture.p());
        // No texture gives an empty vector and leaves *pSize as it was, so callers that index the
        // pixels depend on a texture having come back.
        if (!spObject) return {};
        HGTEXTURE hTexture = nullptr;
        spObject->GetHandle(&hTexture);
        if (pSize != nullptr) Tessel::GetTextureSize(hTexture, pSize);
        return tessel::sim::TexturePixels(hTexture);
    }
    // A pixel of the picture (its own coordinates).
    DWORD PixelAt(const std::vector<DWORD>& pixels, LONG x, LONG y) { return pixels[static_cast<std::size_t>(y * 100 + x)]; }

    CJMComPtr<IWhiteBoardCanvas> m_spCanvas;
    CJMComPtr<com::CComObjectNoLock<CSinkCounter>> m_spSink;
};

TEST_F(WhiteBoardCanvasTest, EachToolNotificationChoosesItsToolAndReleasingItLeavesNone) {
    struct Case {
        LONG nId;
        const char* pszKey;
        INT nTool;
    } cases[] = {
        {WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, WBoardTool_Pen},
        {WBoardNotify_ArrowPen, kWBoardKey_EnableArrowPen, WBoardTool_Arrow},
        {WBoardNotify_Text, kWBoardKey_EnableText, WBoardTool_Text},
        {WBoardNotify_RectPen, kWBoardKey_EnableRectPen, WBoardTool_Rect},
        {WBoardNotify_RoundPen, kWBoardKey_EnableRoundPen, WBoardTool_Ellipse},
        {WBoardNotify_Eraser, kWBoardKey_EnableEraser, WBoardTool_Eraser},
    };
    EXPECT_EQ(Tool(), WBoardTool_None);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKey);
        Switch(c.nId, c.pszKey, TRUE);
        EXPECT_EQ(Tool(), c.nTool);
        // Switches off a tool that is not the current one: the pen as a rule, the eraser when the
        // pen itself is the case. An off notification may only clear the tool it names, otherwise
        // a late release would drop the tool chosen after it.
        Switch(WBoardNotify_DrawPen == c.nId ? WBoardNotify_Eraser : WBoardNotify_DrawPen,
               WBoardNotify_DrawPen == c.nId ? kWBoardKey_EnableEraser : kWBoardKey_EnableDrawPen, FALSE);
        EXPECT_EQ(Tool(), c.nTool) << "releasing another tool keeps this one";
        Switch(c.nId, c.pszKey, FALSE);
        EXPECT_EQ(Tool(), WBoardTool_None);
    }
    EXPECT_EQ(m_spCanvas->GetCurrentTool(nullptr), E_POINTER);

    CJMComPtr<IJMData> spMode = Util::Data::NewData();
    EXPECT_EQ(m_spCanvas->Notify(WBoardNotify_GetMode, spMode), S_OK);
    INT nMode = 0;
    spMode->GetInt(kWBoardKey_Mode, &nMode);
    EXPECT_EQ(nMode, kWBoardMode_Draw);
    // The mode comes back as the number that was set, and the reused bag has its old value
    // overwritten.
    SetMode(16);
    m_spCanvas->Notify(WBoardNotify_GetMode, spMode);
    spMode->GetInt(kWBoardKey_Mode, &nMode);
    EXPECT_EQ(nMode, 16);
}

// Each tool leaves its colour where its shape runs and nothing away from it.
TEST_F(WhiteBoardCanvasTest, EachToolDrawsItsShapeInTheColourAndWeightOfTheMoment) {
    // from and to are mouse points, on and off are pixels 10 less each way. The rectangle from
    // (20, 20) to (80, 70) covers (10, 10) to (70, 60) in the picture: (10, 35) lies on its left
    // edge and (40, 35) in its middle, which must stay empty because shapes are outlines. The
    // ellipse touches its top at (40, 10).
    struct Case {
        const char* name;
        LONG nId;
        const char* pszKey;
        POINT from, to;      // in the area
        POINT on, off;       // in the picture
    } cases[] = {
        {"pen", WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, {20, 30}, {80, 30}, {40, 20}, {40, 40}},
        {"rectangle", WBoardNotify_RectPen, kWBoardKey_EnableRectPen, {20, 20}, {80, 70}, {10, 35}, {40, 35}},
        {"ellipse", WBoardNotify_RoundPen, kWBoardKey_EnableRoundPen, {20, 20}, {80, 70}, {40, 10}, {40, 35}},
        {"arrow", WBoardNotify_ArrowPen, kWBoardKey_EnableArrowPen, {20, 50}, {90, 50}, {30, 40}, {30, 20}},
    };
    NotifyValue(WBoardNotify_PenColor, kWBoardKey_Color, kBlue);
    NotifyValue(WBoardNotify_PenWeight, kWBoardKey_Weight, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the stroke of the case before, since the checks below expect exactly one stroke.
        // The count is set back after it because clearing a stroke is a change too.
        m_spCanvas->Notify(WBoardNotify_Clear, nullptr);
        Switch(c.nId, c.pszKey, TRUE);
        m_spSink->nChanges = 0;
        Drag(c.from, c.to);
        EXPECT_EQ(m_spSink->nChanges, 1) << "one change a stroke, when it ends";
        ASSERT_EQ(Canvas().Strokes().size(), 1u);
        EXPECT_EQ(Canvas().Strokes()[0].dwWeight, 4u);
        const std::vector<DWORD> pixels = Picture(nullptr);
        ASSERT_EQ(pixels.size(), 100u * 80u);
        EXPECT_EQ(PixelAt(pixels, c.on.x, c.on.y), kBlue);
        EXPECT_EQ(PixelAt(pixels, c.off.x, c.off.y), 0u) << "transparent away from the stroke";
    }
}

TEST_F(WhiteBoardCanvasTest, OnlyTheDrawingModeWithAToolDraws) {
    EXPECT_FALSE(Send(kDown, 30, 30)) << "no tool";
    Switch(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, TRUE);
    // The pen stays chosen, so the mode alone is what stops the drag from leaving a stroke.
    SetMode(8);
    Drag({20, 20}, {60, 60});
    EXPECT_TRUE(Canvas().Strokes().empty());
    EXPECT_EQ(m_spSink->nChanges, 0);
    SetMode(kWBoardMode_Draw);
    EXPECT_TRUE(Send(kDown, 20, 20));
    EXPECT_TRUE(Send(kMove, 40, 40));
    // The stroke has had its press and a move but no release. Leaving the drawing mode drops it,
    // and the release that follows finds nothing to finish and goes unhandled.
    SetMode(2);  // a stroke under way ends unkept
    EXPECT_FALSE(Send(kUp, 60, 60));
    EXPECT_TRUE(Canvas().Strokes().empty());
}

TEST_F(WhiteBoardCanvasTest, UndoAndClearAreValidOnlyWithStrokes) {
    EXPECT_FALSE(Answer(kWBoardOperation_Undo));
    EXPECT_FALSE(Answer(kWBoardOperation_Clear));
    Switch(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, TRUE);
    Drag({20, 20}, {60, 20});
    // The two strokes differ in colour, so the one that survives the undo shows which was taken:
    // red was drawn first and must remain.
    NotifyValue(WBoardNotify_PenColor, kWBoardKey_Color, kBlue);
    Drag({20, 60}, {60, 60});
    EXPECT_TRUE(Answer(kWBoardOperation_Undo));
    EXPECT_TRUE(Answer(kWBoardOperation_Clear));
    EXPECT_FALSE(Answer(5)) << "not an operation";

    m_spSink->nChanges = 0;
    m_spCanvas->Notify(WBoardNotify_Undo, nullptr);
    ASSERT_EQ(Canvas().Strokes().size(), 1u);
    EXPECT_EQ(Canvas().Strokes()[0].dwColor, kRed) << "the last stroke goes";
    m_spCanvas->Notify(WBoardNotify_Clear, nullptr);
    EXPECT_TRUE(Canvas().Strokes().empty());
    // One report for the undo and one for the clear. The second round below finds no strokes and
    // must leave the count at 2.
    EXPECT_EQ(m_spSink->nChanges, 2);
    m_spCanvas->Notify(WBoardNotify_Undo, nullptr);
    m_spCanvas->Notify(WBoardNotify_Clear, nullptr);
    EXPECT_EQ(m_spSink->nChanges, 2) << "nothing to undo or clear changes nothing";
    EXPECT_FALSE(Answer(kWBoardOperation_Undo));
    EXPECT_EQ(m_spCanvas->Notify(WBoardNotify_CanOperate, nullptr), E_POINTER);
}

TEST_F(WhiteBoardCanvasTest, TheEraserClearsStrokesButNotTheBackground) {
    Switch(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, TRUE);
    NotifyValue(WBoardNotify_PenWeight, kWBoardKey_Weight, 8);
    Drag({20, 40}, {100, 40});
    // Choosing the eraser replaces the pen without the pen being switched off first.
    Switch(WBoardNotify_Eraser, kWBoardKey_EnableEraser, TRUE);
    // The pen stroke runs along picture row 30 from x 10 to 90, and the eraser down column 50 from
    // y 10 to 60. They cross at (50, 30), the pixel that must show the background again.
    Drag({60, 20}, {60, 70});
    const DWORD dwWhite = 0x00FFFFFF;
    const std::vector<DWORD> pixels = Picture(&dwWhite);
    EXPECT_EQ(PixelAt(pixels, 20, 30), kRed) << "left of the eraser";
    EXPECT_EQ(PixelAt(pixels, 50, 30), 0xFFFFFFFFu) << "under the eraser: the background";
    EXPECT_EQ(PixelAt(pixels, 80, 30), kRed);
    EXPECT_EQ(PixelAt(pixels, 20, 60), 0xFFFFFFFFu);
    // Undoing the eraser brings the stroke back.
    m_spCanvas->Notify(WBoardNotify_Undo, nullptr);
    // The eraser's drag is kept as a stroke of its own, so a single undo takes back the erasing
    // and leaves the pen's stroke whole.
    EXPECT_EQ(PixelAt(Picture(&dwWhite), 50, 30), kRed);
}

TEST_F(WhiteBoardCanvasTest, TheTextToolWritesTypedCharactersInTheTextColour) {
    NotifyValue(WBoardNotify_TextColor, kWBoardKey_Color, kBlue);
    NotifyValue(WBoardNotify_TextHeight, kWBoardKey_Height, 20);
    Switch(WBoardNotify_Text, kWBoardKey_EnableText, TRUE);
    // With the text tool the drag only places the text. The press at (20, 30) becomes the picture
    // point (10, 20), where the search for ink starts.
    Drag({20, 30}, {70, 70});
    EXPECT_EQ(m_spSink->nChanges, 0) << "an empty text shows nothing yet";
    for (wchar_t c : std::wstring(L"WWx")) Send(kChar, static_cast<LONG>(c), 0);
    Send(kChar, 8, 0);  // backspace
    // Three letters and the backspace make the four changes expected below; this character adds
    // neither text nor a change.
    Send(kChar, 13, 0);  // a control character is no text
    ASSERT_EQ(Canvas().Strokes().size(), 1u);
    EXPECT_EQ(Canvas().Strokes()[0].text, L"WW");
    // A text keeps its height in the field that holds the line weight of the other tools.
    EXPECT_EQ(Canvas().Strokes()[0].dwWeight, 20u);
    EXPECT_EQ(m_spSink->nChanges, 4);
    const std::vector<DWORD> pixels = Picture(nullptr);
    int nInk = 0;
    for (LONG y = 20; y < 45; ++y)
        for (LONG x = 10; x < 60; ++x)
            if ((PixelAt(pixels, x, y) >> 24) != 0) {
                ++nInk;
                // Alpha is masked off, so a partly covered pixel at a letter's edge passes only if
                // its colour is the full blue, not a blue scaled down by its coverage.
                EXPECT_EQ(PixelAt(pixels, x, y) & 0x00FFFFFF, kBlue & 0x00FFFFFF);
            }
    EXPECT_GT(nInk, 20) << "the letters are drawn from the text's point";
    for (LONG x = 0; x < 100; ++x) EXPECT_EQ(PixelAt(pixels, x, 70) >> 24, 0u);
    // Another tool ends the typing.
    Switch(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, TRUE);
    EXPECT_FALSE(Send(kChar, L'Z', 0));
}

TEST_F(WhiteBoardCanvasTest, ThePictureHasThePaintSizeAndIsPaintedCentredInTheArea) {
    Switch(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, TRUE);
    // A press and release on one point must still leave ink. The area point (10, 10) is pixel (0,
    // 0) of the picture, so an error of the offset would move the dot or lose it.
    Drag({10, 10}, {10, 10});  // a dot at the picture's corner
    SIZE size{};
    const DWORD dwWhite = 0x00FFFFFF;
    const std::vector<DWORD> pixels = Picture(&dwWhite, &size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 80);
    EXPECT_EQ(PixelAt(pixels, 0, 0), kRed);
    EXPECT_EQ(PixelAt(pixels, 99, 79), 0xFFFFFFFFu);

    HGCANVAS hCanvas = Tessel::CreateCanvas(120, 100, 0);
    tagZKMessage paint;
    paint.dwMsg = ZKMsg_Paint;
    // The paint message brings the canvas to draw on. The dot must land at (10, 10) of it, while
    // (0, 0) lies in the margin and keeps the 0 it had.
    paint.hCanvas = hCanvas;
    BOOL bHandled = FALSE;
    m_spCanvas->OnMessage(nullptr, &paint, 0, 0, &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 10, 10), kRed);
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 0, 0), 0u);
    Tessel::DeleteCanvas(hCanvas);

    // Without any size the picture takes the composer's default.
    CJMComPtr<IWhiteBoardCanvas> spBare;
    // This canvas gets neither Init nor a PaintSize notification, so asking for the texture must
    // work without a sink and without a size.
    ASSERT_EQ(host::CreateWhiteBoardCanvas(com::IidOf<IWhiteBoardCanvas>(), spBare.ppv()), S_OK);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBare->Notify(WBoardNotify_GetTexture, spBag);
    CJMComPtr<IUnknown> spTexture;
    spBag->GetPtr(kWBoardKey_Texture, &spTexture);
    auto spObject = com::QueryTo<IZKTexture>(spTexture.p());
    ASSERT_TRUE(spObject);
    SIZE bare{};
    spObject->GetSize(&bare);
    EXPECT_EQ(bare.cx, 472);
    EXPECT_EQ(bare.cy, 354);
}

}  // namespace

// The host's annotation object: tools chosen by notification, strokes from the drawing
// surface's mouse messages drawn into the texture it hands out, undo, clear and the eraser,
// the answers to the mode and operation queries, and the texture callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "AnnotationObject.h"
#include "HostFixture.h"
#include "HostFrameworkObjects.h"
#include "IAnnotationObj.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "tessel/Tessel.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace {

class CCountingSink : public com::CComObjectRootEx, public IAppWBoardInfoSink {
public:
    FOLIO_COM_MAP(CCountingSink, IAppWBoardInfoSink)
    int changes = 0;
    HRESULT STDMETHODCALLTYPE OnTextureChanged() override {
        ++changes;
        return S_OK;
    }
};

class AnnotationObjectTest : public folio::testkit::HostFixture {
protected:
    // The call record is cleared first because a test expects Init at its front. The framework
    // objects must be offered before CreateObject can find the annotation object, and the sink and
    // frames must exist before Init receives them.
    AnnotationObjectTest() {
        host::ClearAnnotationObjectCalls();
        host::OfferHostFrameworkObjects(Core());
        com::MakeObject(m_spSink);
        m_spFrame = zk::sim::NewFrame(L"DocView");
        m_spSurface = zk::sim::NewFrame(L"AnnotationFrame", m_spFrame);
        m_spSurface->SetSize(200, 100);
        Core().CreateObject(com::IidOf<IAnnotationObj>(), com::IidOf<IAnnotationObj>(), reinterpret_cast<void**>(&m_spObj));
        // Guarded so that a missing object shows up in the test's own ASSERT_TRUE instead of
        // crashing the constructor.
        if (m_spObj) m_spObj->Init(m_spFrame, 0, m_spSink.p(), nullptr);
    }

    // Without a key the object gets an empty bag, which differs from the null that some tests pass
    // to Notify directly.
    void Notify(LONG nId, const char* key = nullptr, INT nValue = 0) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (key != nullptr) spBag->SetInt(key, nValue);
        m_spObj->Notify(nId, spBag);
    }
    void Enable(LONG nId, const char* key, BOOL bOn) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool(key, bOn);
        m_spObj->Notify(nId, spBag);
    }
    // The position travels in fields named for other things: x in dwKeyCode and y in dwParam2.
    void Mouse(DWORD dwMsg, INT x, INT y) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        msg.dwKeyCode = static_cast<DWORD>(x);
        msg.dwParam2 = static_cast<DWORD>(y);
        m_spObj->OnMessage(m_spSurface, &msg, 0, 0, nullptr);
    }
    // A stroke is message 105 at the start, then 101 and 106 both at the end point.
    void Line(INT x0, INT y0, INT x1, INT y1) {
        Mouse(105, x0, y0);
        Mouse(101, x1, y1);
        Mouse(106, x1, y1);
    }
    INT Tool() {
        INT n = -1;
        m_spObj->GetCurrentTool(&n);
        return n;
    }
    // The texture of notification 5 (null when none came) with its size.
    HGTEXTURE Texture(SIZE* pSize) {
        // The same bag carries the request in and the answer out: bTextureHandle asks for the
        // texture, and the object puts pTexture into it.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bTextureHandle", TRUE);
        m_spObj->Notify(5, spBag);
        CJMComPtr<IUnknown> spObject;
        if (FAILED(spBag->GetPtr("pTexture", &spObject)) || !spObject) return nullptr;
        CJMComPtr<IZKTexture> spTexture = com::QueryTo<IZKTexture>(spObject.p());
        HGTEXTURE h = nullptr;
        if (!spTexture || FAILED(spTexture->GetHandle(&h)) || h == nullptr) return nullptr;
        // The extra reference keeps the handle usable after the bag and spTexture are released on
        // return. The caller owns it and must pass it to DeleteTexture.
        Tessel::AddRefTexture(h);
        Tessel::GetTextureSize(h, pSize);
        return h;
    }
    // Rows are nPitch bytes apart and a pixel takes 4 bytes, so (100, 50) lies at 50 * nPitch +
    // 400. The value is copied out before the unlock, after which the pointer must not be used.
    static std::uint32_t Pixel(HGTEXTURE h, int x, int y) {
        int nPitch = 0;
        const BYTE* p = Tessel::LockTextureBits(h, &nPitch);
        const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(p + y * nPitch + x * 4);
        Tessel::UnlockTextureBits(h);
        return px;
    }
    BOOL Valid(INT nOperation) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nOperationType", nOperation);
        m_spObj->Notify(3, spBag);
        // Starts at -1 so that a query left unanswered does not read as FALSE.
        BOOL b = -1;
        spBag->GetBool("bOperationValid", &b);
        return b;
    }

    // Members are destroyed in reverse order, so the annotation object's pointer is released
    // before those of the frames and the sink given to Init.
    CJMComPtr<com::CComObjectNoLock<CCountingSink>> m_spSink;
    CJMComPtr<IZKFrame> m_spFrame;
    CJMComPtr<IZKFrame> m_spSurface;
    CJMComPtr<IAnnotationObj> m_spObj;
};

TEST_F(AnnotationObjectTest, ToolsFollowTheirNotifications) {
    ASSERT_TRUE(m_spObj) << "the host offers the annotation object by its id";
    EXPECT_EQ(Tool(), 1);
    Enable(17, "bEnableDrawPen", TRUE);
    EXPECT_EQ(Tool(), 3);
    Enable(16, "bEnableLaserPen", FALSE);
    EXPECT_EQ(Tool(), 3) << "switching off another tool leaves the pen";
    Enable(18, "bEnableEraser", TRUE);
    EXPECT_EQ(Tool(), 7);
    // Switching off the tool in use goes back to tool 1, unlike switching off one that is not in
    // use, as above.
    Enable(18, "bEnableEraser", FALSE);
    EXPECT_EQ(Tool(), 1);
    Enable(16, "bEnableLaserPen", TRUE);
    EXPECT_EQ(Tool(), 2);

    // Notification 1 sets the mode; notification 2 writes it into the caller's bag, which goes in
    // empty.
    Notify(1, "nMode", 4);
    CJMComPtr<IJMData> spMode = Util::Data::NewData();
    m_spObj->Notify(2, spMode);
    INT nMode = 0;
    EXPECT_TRUE(SUCCEEDED(spMode->GetInt("nMode", &nMode)));
    EXPECT_EQ(nMode, 4);
    const auto calls = host::AnnotationObjectCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Init");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Notify 17 {bEnableDrawPen=true}"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Notify 2 {nMode=4}"), calls.end()) << "the answer is recorded";
}

TEST_F(AnnotationObjectTest, PenStrokesAreDrawnInTheirColourIntoTheTexture) {
    ASSERT_TRUE(m_spObj);
    SIZE size{};
    HGTEXTURE hEmpty = Texture(&size);
    ASSERT_NE(hEmpty, nullptr);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 100);
    EXPECT_EQ(Pixel(hEmpty, 50, 50), 0u) << "nothing drawn yet";
    Tessel::DeleteTexture(hEmpty);

    Enable(16, "bEnableLaserPen", TRUE);
    // The same mouse messages as for a pen stroke, so the tool alone decides that no stroke is
    // stored.
    Line(10, 10, 190, 10);
    EXPECT_EQ(host::AnnotationObjectStrokes(), 0u) << "the laser pointer draws nothing";
    Enable(17, "bEnableDrawPen", TRUE);
    CJMComPtr<IJMData> spColour = Util::Data::NewData();
    spColour->SetDWord("dwColor", 0xFF0000FF);
    m_spObj->Notify(10, spColour);
    Line(20, 50, 180, 50);
    EXPECT_GT(m_spSink->changes, 0) << "the plug-in hears that the picture changed";
    EXPECT_EQ(host::AnnotationObjectStrokes(), 1u);

    HGTEXTURE h = Texture(&size);
    ASSERT_NE(h, nullptr);
    // The stroke runs from x = 20 to 180 at y = 50, so (100, 50) is its middle; (100, 80) is 30
    // pixels below it.
    EXPECT_EQ(Pixel(h, 100, 50), 0xFF0000FFu) << "on the stroke";
    EXPECT_EQ(Pixel(h, 100, 80), 0u) << "away from it";
    Tessel::DeleteTexture(h);

    // The painted content centred in the surface: the texture covers it alone.
    CJMComPtr<IJMData> spSizes = Util::Data::NewData();
    // A 100 by 50 content centred in a 200 by 100 surface leaves margins of 50 and 25. Those are
    // taken off surface coordinates, and the texture shrinks to the content's size.
    spSizes->SetInt("nWBoardFrameCX", 200);
    spSizes->SetInt("nWBoardFrameCY", 100);
    spSizes->SetInt("nWBoardPaintCX", 100);
    spSizes->SetInt("nWBoardPaintCY", 50);
    m_spObj->Notify(15, spSizes);
    // Clears the earlier stroke, so the pixel checked below can come only from the one drawn under
    // the new sizes. The pen and its colour stay as they were.
    m_spObj->Notify(9, nullptr);
    Line(20, 50, 180, 50);
    h = Texture(&size);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 50);
    EXPECT_EQ(Pixel(h, 50, 25), 0xFF0000FFu) << "the surface's point (100, 50) is the content's (50, 25)";
    Tessel::DeleteTexture(h);
}

TEST_F(AnnotationObjectTest, UndoClearAndTheEraserTakeStrokesBack) {
    ASSERT_TRUE(m_spObj);
    // Without strokes both operations are invalid; the three strokes below make both valid.
    EXPECT_FALSE(Valid(8));
    EXPECT_FALSE(Valid(7));
    Enable(17, "bEnableDrawPen", TRUE);
    Line(10, 20, 190, 20);
    Line(10, 60, 190, 60);
    Line(10, 90, 190, 90);
    EXPECT_TRUE(Valid(8));
    EXPECT_TRUE(Valid(7));
    EXPECT_FALSE(Valid(5)) << "only undo and clear are operations";

    // The last stroke is the one at y = 90. The one at y = 60 must survive, as the eraser needs it
    // next.
    m_spObj->Notify(8, nullptr);
    EXPECT_EQ(host::AnnotationObjectStrokes(), 2u) << "undo takes the last stroke";
    SIZE size{};
    HGTEXTURE h = Texture(&size);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(Pixel(h, 100, 60), 0u);
    EXPECT_EQ(Pixel(h, 100, 90), 0u);
    Tessel::DeleteTexture(h);

    Enable(18, "bEnableEraser", TRUE);
    EXPECT_EQ(Tool(), 7);
    // Crosses the stroke at y = 60 only around its middle, from x = 95 to 105. Its left part at x
    // = 20 stays, so the eraser removes pixels of a stroke and not the stroke as a whole.
    Line(95, 60, 105, 60);
    h = Texture(&size);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Pixel(h, 100, 60), 0u) << "the eraser clears what it crosses";
    EXPECT_NE(Pixel(h, 20, 60), 0u) << "and nothing else";
    EXPECT_NE(Pixel(h, 100, 20), 0u);
    Tessel::DeleteTexture(h);

    // Clear removes what undo and the eraser left, after which operation 8 is invalid again as at
    // the start.
    m_spObj->Notify(9, nullptr);
    EXPECT_EQ(host::AnnotationObjectStrokes(), 0u);
    EXPECT_FALSE(Valid(8));
}

}  // namespace

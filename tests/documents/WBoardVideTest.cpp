// The annotation frame composer: its pixels against a source-over reference drawn with the
// canvas library, the laser pointer followed over centred and scaled content, recomposition
// only on a change, the whiteboard picture and its sizes, the push timers and the owner's
// callback adapter they go through.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "documents/annotation/CFFolioSink.h"
#include "documents/annotation/WBoardVide.h"
#include "calyx/AVGVideoLogic.h"
#include "com/ComObject.h"
#include "hearth/JMTimerSim.h"
#include "hearth/FileUtil.h"
#include "testkit/HostFixture.h"
#include "win/CursorSim.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

struct SentFrame {
    INT nFormat = 0;
    // A copy, because the sender's buffer may be reused or freed after the call returns.
    std::vector<BYTE> bytes;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    // Starts at a value other than 0, so the 0 a test expects has to come from the call.
    DWORD dwReserved = 99;
};

class CRecordingVideo : public com::CComObjectRootEx, public IAVGVideoLogic {
public:
    FOLIO_COM_MAP(CRecordingVideo, IAVGVideoLogic)
    std::vector<SentFrame> sent;
    HRESULT STDMETHODCALLTYPE InputVideoFrame(INT nFormat, const BYTE* pData, DWORD dwSize, DWORD dwWidth,
                                              DWORD dwHeight, DWORD dwReserved) override {
        sent.push_back({nFormat, std::vector<BYTE>(pData, pData + dwSize), dwWidth, dwHeight, dwReserved});
        return S_OK;
    }
};

// Builds a texture from pixels packed row after row, four bytes each; px has to hold cx * cy
// entries. The caller owns the handle and must delete it or hand it on.
HGTEXTURE TextureOf(LONG cx, LONG cy, const Pixels& px) {
    HGTEXTURE h = Tessel::CreateTexture(cx, cy, 0);
    BYTE* p = Tessel::LockTextureBits(h, nullptr);
    std::memcpy(p, px.data(), px.size() * 4);
    Tessel::UnlockTextureBits(h);
    return h;
}

Pixels PixelsOf(HGTEXTURE h) {
    SIZE size{};
    Tessel::GetTextureSize(h, &size);
    // One factor is widened before the multiplication, so the pixel count is not computed in
    // 32-bit signed arithmetic.
    Pixels px(static_cast<std::size_t>(size.cx) * size.cy);
    const BYTE* p = Tessel::LockTextureBits(h, nullptr);
    std::memcpy(px.data(), p, px.size() * 4);
    Tessel::UnlockTextureBits(h);
    return px;
}

Pixels Gradient(LONG cx, LONG cy, std::uint32_t seed) {
    Pixels px(static_cast<std::size_t>(cx) * cy);
    // The alpha byte is always 0xFF, so a base picture is opaque and blending over it leaves it
    // opaque. The product wraps around, which is well defined for unsigned numbers. The seed
    // shifts the colours: pixel 0 with seed 7 is 0xFF000007, with seed 8 it is 0xFF000008.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * 2654435761u + seed) & 0xFFFFFFu);
    return px;
}

// A stroke band of half-transparent and opaque pixels over an otherwise empty annotation.
Pixels Stroke(LONG cx, LONG cy) {
    Pixels px(static_cast<std::size_t>(cx) * cy, 0);
    // The band is three rows high, starts a quarter of the way down and leaves two columns free on
    // both sides. At 400 x 300 it covers rows 75 to 77 and columns 2 to 397. Odd columns are half
    // transparent, even ones opaque, so both kinds of blending are exercised.
    for (LONG y = cy / 4; y < cy / 4 + 3; ++y)
        for (LONG x = 2; x < cx - 2; ++x) px[static_cast<std::size_t>(y) * cx + x] = (x % 2 ? 0x80FF0000u : 0xFF00FF00u);
    return px;
}

class COwner : public CGetTextureHost {
public:
    // Empty means that there is no annotation. Otherwise it must match size, which is used to
    // build the texture.
    Pixels annotation;
    SIZE size{};
    int asked = 0;
    // Neither TRUE nor FALSE until the composer asks. Since -1 counts as true, a later
    // EXPECT_FALSE also proves that the question was put.
    BOOL lastWhiteBoard = -1;
    // Makes a new texture for each answer and keeps no handle to it, so the one who asked has to
    // dispose of it. When FALSE is returned, the out parameter is left untouched.
    BOOL GetAnnotationTexture(BOOL bWhiteBoard, HGTEXTURE* phTexture) override {
        ++asked;
        lastWhiteBoard = bWhiteBoard;
        if (annotation.empty()) return FALSE;
        *phTexture = TextureOf(size.cx, size.cy, annotation);
        return TRUE;
    }
};

class CSinkOwner {
public:
    CJMComPtr<IAVGVideoLogic> spVideo;
    // Setting spVideo to null is how a test takes the video away while the timers are still
    // running.
    HRESULT OnGetVideoLogic(IAVGVideoLogic** pp) {
        if (!spVideo) return E_FAIL;
        *pp = spVideo.p();
        (*pp)->AddRef();
        return S_OK;
    }
    // Only event 1 writes through the two pointers. Any other event succeeds without touching
    // them, so null would be fine there.
    HRESULT OnFolioEvent(LONG nEvent, void* p1, void* p2) {
        if (nEvent != 1) return S_OK;
        *static_cast<DWORD*>(p1) = 4242;
        *static_cast<LONG*>(p2) = -1;
        return S_OK;
    }
};

class WBoardVideTest : public folio::testkit::HostFixture {
protected:
    WBoardVideTest() {
        hearth::sim::SetPathAlias(L"platformres", std::wstring(L"" FOLIO_TEST_SOURCE_DIR) + L"/res/platformres");
        com::MakeObject(m_spVideo);
        m_sinkOwner.spVideo = m_spVideo.p();
        m_spSink->BindOnGetVideoLogic(&CSinkOwner::OnGetVideoLogic);
        m_spWin = zk::sim::NewWin(L"ShareWin");
        // The window's corner at (100, 50) is the offset that PointAt adds: element point (120,
        // 80) becomes screen point (220, 130). The element fills the window, so its own corner
        // adds nothing.
        const RECT rcWin{100, 50, 100 + 400, 50 + 300};
        m_spWin->SetRect(&rcWin);
        m_spElement = zk::sim::NewElement(L"AnnotationFrame", m_spWin);
        const RECT rc{0, 0, 400, 300};
        m_spElement->SetRect(&rc);
        m_spVide = std::make_unique<CWBoardVide>(&m_owner);
        m_spVide->Attach(m_spWin, m_spSink.p());
    }
    ~WBoardVideTest() override {
        // The composer goes first, because its timers send through the sink; only then is the sink
        // cut off from its owner. The cursor and the path alias are global simulation state and
        // are put back for the next test.
        m_spVide.reset();
        m_spSink.Teardown();
        win::sim::SetCursorPosition(0, 0);
        hearth::sim::SetPathAlias(L"platformres", L"");
    }

    // The cursor at a point of the annotation element.
    void PointAt(LONG x, LONG y) { win::sim::SetCursorPosition(100 + x, 50 + y); }

    Pixels Compose() {
        const BYTE* p = nullptr;
        DWORD n = 0;
        SIZE size{};
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value. After a failure n stays 0 and the result is empty.
        EXPECT_TRUE(m_spVide->ComposeFrame(&p, &n, &size));
        Pixels px(n / 4);
        // The pixels are copied out because the pointer leads into the composer's buffer, which
        // the next composition may change. Nothing is copied for an empty frame, where the pointer
        // may still be null.
        if (n > 0) std::memcpy(px.data(), p, n);
        m_size = size;
        return px;
    }

    // The same frame drawn with the canvas library: base copied, annotation and laser blended.
    static Pixels Reference(LONG cx, LONG cy, const Pixels& base, const Pixels& annotation, const RECT* prcLaser) {
        HGCANVAS hCanvas = Tessel::CreateCanvas(cx, cy, 0);
        HGTEXTURE hBase = TextureOf(cx, cy, base);
        // Copied and not blended, so the canvas takes over the base as it is, whatever it held
        // before. Annotation and laser then go on top in this order, which is the order the
        // composer has to keep.
        Tessel::DrawTexture(hCanvas, hBase, nullptr, nullptr, Tessel::kDrawCopy);
        Tessel::DeleteTexture(hBase);
        if (!annotation.empty()) {
            HGTEXTURE hAnn = TextureOf(cx, cy, annotation);
            Tessel::DrawTexture(hCanvas, hAnn, nullptr, nullptr, Tessel::kDrawBlend);
            Tessel::DeleteTexture(hAnn);
        }
        if (prcLaser != nullptr) {
            // The same image file that the path alias makes available to the composer, so both
            // sides draw identical laser pixels.
            HGTEXTURE hLaser = Util::ZK::CreateTextureFromFile(L"platformres:ChatFrame\\WBoard\\laser.png", 1, 1);
            EXPECT_NE(hLaser, nullptr);
            Tessel::DrawTexture(hCanvas, hLaser, prcLaser, nullptr, Tessel::kDrawBlend);
            Tessel::DeleteTexture(hLaser);
        }
        HGTEXTURE hOut = Tessel::GetTexture(hCanvas);
        Pixels px = PixelsOf(hOut);
        // This handle was obtained from the canvas and is released, before the canvas itself is
        // deleted. The textures created above are deleted instead.
        Tessel::ReleaseTexture(hOut);
        Tessel::DeleteCanvas(hCanvas);
        return px;
    }

    void SetSource(LONG cx, LONG cy, const Pixels& px) {
        // Passes the byte count next to the size, so the composer can compare the two; a later
        // test makes them disagree.
        m_spVide->SetSource(reinterpret_cast<const BYTE*>(px.data()), static_cast<DWORD>(px.size() * 4), SIZE{cx, cy},
                            Tessel::kFormatEngineARGB);
    }

    COwner m_owner;
    CSinkOwner m_sinkOwner;
    CCFFolioSinkPtr<CSinkOwner> m_spSink{&m_sinkOwner};
    CJMComPtr<com::CComObjectNoLock<CRecordingVideo>> m_spVideo;
    CJMComPtr<IZKWin> m_spWin;
    CJMComPtr<IZKElement> m_spElement;
    // Held by pointer so that a test can destroy the composer early and look at the timers
    // afterwards.
    std::unique_ptr<CWBoardVide> m_spVide;
    SIZE m_size{};
};

TEST_F(WBoardVideTest, FolioSinkAdapterForwardsAnswersUnboundAndGoneOwner) {
    DWORD dwRoom = 0;
    LONG nChatType = 0;
    // An unbound callback answers E_NOTIMPL and leaves the outputs alone, so a caller can rely on
    // its own starting values.
    EXPECT_EQ(m_spSink->OnFolioEvent(1, &dwRoom, &nChatType), E_NOTIMPL);
    EXPECT_EQ(dwRoom, 0u);
    m_spSink->BindOnFolioEvent(&CSinkOwner::OnFolioEvent);
    EXPECT_EQ(m_spSink->OnFolioEvent(1, &dwRoom, &nChatType), S_OK);
    EXPECT_EQ(dwRoom, 4242u);
    EXPECT_EQ(nChatType, -1);
    EXPECT_EQ(m_spSink->OnRaiseLogicEvent(43, nullptr), E_NOTIMPL);
    EXPECT_EQ(m_spSink->OnGetMainWin(nullptr), E_NOTIMPL);
    EXPECT_EQ(m_spSink->OnGetSDKLogic(nullptr), E_NOTIMPL);
    EXPECT_EQ(m_spSink->OnGetConfSession(nullptr), E_NOTIMPL);

    // The second reference keeps the adapter itself alive through Teardown, as a component that
    // still holds the sink would.
    CJMComPtr<ICFFolioSink> spHeld(m_spSink.p());
    m_spSink.Teardown();
    dwRoom = 0;
    // The handler is still bound, yet the owner is gone. The answer changes to E_UNEXPECTED, and
    // the room number stays 0 instead of becoming 4242.
    EXPECT_EQ(spHeld->OnFolioEvent(1, &dwRoom, &nChatType), E_UNEXPECTED);
    EXPECT_EQ(dwRoom, 0u);
    CJMComPtr<IAVGVideoLogic> spVideo;
    EXPECT_EQ(spHeld->OnGetVideoLogic(&spVideo), E_UNEXPECTED);
    EXPECT_FALSE(spVideo);
}

TEST_F(WBoardVideTest, ComposesBaseAnnotationAndLaserAsSourceOver) {
    m_owner.size = SIZE{400, 300};
    m_owner.annotation = Stroke(400, 300);
    const Pixels base = Gradient(400, 300, 7);
    SetSource(400, 300, base);
    m_spVide->SetLaser(TRUE);
    PointAt(120, 80);
    const Pixels out = Compose();
    EXPECT_EQ(m_size.cx, 400);
    EXPECT_EQ(m_size.cy, 300);
    // The laser picture is 32 x 32 and centred on the pointer: 120 - 16 = 104 and 80 - 16 = 64, up
    // to 136 and 96. Output and element have the same size here, so nothing is scaled.
    const RECT rcLaser{104, 64, 136, 96};
    EXPECT_EQ(out, Reference(400, 300, base, m_owner.annotation, &rcLaser));
    EXPECT_EQ(m_spVide->LaserPosition().x, 120);
    EXPECT_FALSE(m_owner.lastWhiteBoard);

    // Without an annotation and with the laser off, the frame is the base picture.
    m_owner.annotation.clear();
    m_spVide->SetLaser(FALSE);
    EXPECT_EQ(Compose(), base);
}

TEST_F(WBoardVideTest, LaserFollowsCentredScaledContentAndSkipsPointsOutsideIt) {
    struct Case {
        SIZE paint;
        POINT element;  // cursor in element coordinates
        bool drawn;
        RECT laser;     // in the 800 x 600 output
    };
    // The first row doubles (100, 50) to (200, 100) and takes off 16, which gives (184, 84). In
    // the second the content starts at (100, 75) and the scale is 800 / 200 = 4, so (200, 150)
    // becomes (400, 300) and the laser starts at (384, 284). The last two points miss the content
    // by one pixel, at x = 99 and y = 226.
    const Case cases[] = {
        // Content is the element (400 x 300), scaled twice to the output.
        {{0, 0}, {100, 50}, true, {184, 84, 216, 116}},
        // Paint size 200 x 150 centred in the element: (100, 75) is its corner.
        {{200, 150}, {200, 150}, true, {384, 284, 416, 316}},
        {{200, 150}, {300, 225}, true, {784, 584, 816, 616}},   // the far edge counts as inside
        {{200, 150}, {99, 150}, false, {}},
        {{200, 150}, {200, 226}, false, {}},
    };
    const Pixels base = Gradient(800, 600, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paint.cx) + " " + std::to_string(c.element.x) + "," + std::to_string(c.element.y));
        // A new composer for each row, so no paint size, laser place or finished frame carries
        // over from the row before.
        CWBoardVide vide(&m_owner);
        vide.Attach(m_spWin, m_spSink.p());
        vide.SetPaintSize(c.paint.cx, c.paint.cy);
        vide.SetSource(reinterpret_cast<const BYTE*>(base.data()), 800 * 600 * 4, SIZE{800, 600},
                       Tessel::kFormatEngineARGB);
        vide.SetLaser(TRUE);
        PointAt(c.element.x, c.element.y);
        const BYTE* p = nullptr;
        DWORD n = 0;
        ASSERT_TRUE(vide.ComposeFrame(&p, &n, nullptr));
        // Checked before the pixels are read, because the range below is built from n.
        ASSERT_EQ(n, 800u * 600 * 4);
        const Pixels out(reinterpret_cast<const std::uint32_t*>(p), reinterpret_cast<const std::uint32_t*>(p) + n / 4);
        EXPECT_EQ(out, Reference(800, 600, base, {}, c.drawn ? &c.laser : nullptr));
    }
}

TEST_F(WBoardVideTest, RecomposesOnlyOnChangeAndDropsTheLaserWhenItLeavesTheContent) {
    const Pixels base = Gradient(400, 300, 11);
    HGTEXTURE hBase = TextureOf(400, 300, base);
    // SetBaseTexture takes over one handle reference and the test goes on using the texture, so it
    // needs a second one. The DeleteTexture at the end gives that back.
    Tessel::AddRefTexture(hBase);  // ours, to repaint behind the composer's back
    m_spVide->SetBaseTexture(hBase);
    m_spVide->SetLaser(TRUE);
    PointAt(50, 50);
    const RECT rcLaser{34, 34, 66, 66};
    EXPECT_EQ(Compose(), Reference(400, 300, base, {}, &rcLaser));

    const Pixels repainted = Gradient(400, 300, 99);
    // Changes the pixels without telling the composer. The new picture can show up only if a frame
    // is really composed again, which is how the test tells reuse from recomposition.
    BYTE* pBits = Tessel::LockTextureBits(hBase, nullptr);
    std::memcpy(pBits, repainted.data(), repainted.size() * 4);
    Tessel::UnlockTextureBits(hBase);
    // Nothing moved and no annotation came: the composed frame stands.
    EXPECT_EQ(Compose(), Reference(400, 300, base, {}, &rcLaser));
    // The pointer leaves the content: a change, composed again without the laser.
    PointAt(500, 50);
    // x = 500 lies beyond the 400 wide element. The repainted base appears now, so the loss of the
    // laser alone was enough to compose again.
    EXPECT_EQ(Compose(), repainted);
    // The annotation changed: composed again.
    m_owner.size = SIZE{400, 300};
    m_owner.annotation = Stroke(400, 300);
    // Filling in the owner's pixels is not an announcement by itself; this call tells the composer
    // to fetch the annotation again.
    m_spVide->OnTextureChanged();
    EXPECT_EQ(Compose(), Reference(400, 300, repainted, m_owner.annotation, nullptr));
    Tessel::DeleteTexture(hBase);
}

TEST_F(WBoardVideTest, ZeroSizedElementDrawsNoLaser) {
    const RECT rcNone{0, 0, 0, 0};
    m_spElement->SetRect(&rcNone);
    // Without a width or height there is nothing to scale the cursor by. Since the far edge counts
    // as inside, the point (0, 0) would otherwise pass as a hit.
    m_spElement->SetSize(0, 0);
    const Pixels base = Gradient(64, 48, 5);
    SetSource(64, 48, base);
    m_spVide->SetLaser(TRUE);
    PointAt(0, 0);
    EXPECT_EQ(Compose(), base);
}

TEST_F(WBoardVideTest, SourceEqualToTheLastKeepsTheBaseAndAMisfitDropsIt) {
    const Pixels base = Gradient(40, 30, 1);
    SetSource(40, 30, base);
    m_spVide->SetLaser(TRUE);
    PointAt(10, 10);
    // The laser gets its place only while a frame is composed, so without this call the position
    // below would still be unplaced.
    Compose();
    EXPECT_EQ(m_spVide->LaserPosition().x, 10);
    SetSource(40, 30, base);  // same bytes: no new base, the laser keeps its place
    EXPECT_EQ(m_spVide->LaserPosition().x, 10);
    const Pixels other = Gradient(40, 30, 2);
    SetSource(40, 30, other);
    // New bytes make a new base and take the laser's place away until the next composition reads
    // the cursor again.
    EXPECT_EQ(m_spVide->LaserPosition().x, CWBoardVide::kLaserUnplaced);
    const RECT rcLaser{-15, -15, 17, 17};  // placed again: (10, 10) of 400 x 300 is (1, 1) here
    EXPECT_EQ(Compose(), Reference(40, 30, other, {}, &rcLaser));

    // A buffer one row short of its size leaves no base picture.
    m_spVide->SetSource(reinterpret_cast<const BYTE*>(other.data()), 40 * 29 * 4, SIZE{40, 30},
                        Tessel::kFormatEngineARGB);
    // 40 * 29 * 4 = 4640 bytes were given where 4800 are needed. The earlier base is dropped too,
    // so no stale picture is returned. All three out pointers may be null.
    EXPECT_FALSE(m_spVide->ComposeFrame(nullptr, nullptr, nullptr));
    std::vector<BYTE> frame;
    EXPECT_FALSE(m_spVide->GetFrame(&frame, nullptr));
}

TEST_F(WBoardVideTest, LaserHiddenAndShownAgainIsPlacedAtTheNextComposition) {
    const Pixels base = Gradient(400, 300, 4);
    SetSource(400, 300, base);
    m_spVide->SetLaser(TRUE);
    PointAt(200, 100);
    Compose();
    m_spVide->SetLaserHidden(TRUE);
    EXPECT_EQ(m_spVide->LaserPosition().y, CWBoardVide::kLaserHidden);
    EXPECT_EQ(Compose(), base);
    m_spVide->SetLaserHidden(FALSE);
    const RECT rcLaser{184, 84, 216, 116};
    // The cursor has not moved since the laser was hidden, and still it is drawn. Showing it again
    // must count as a change of its own.
    EXPECT_EQ(Compose(), Reference(400, 300, base, {}, &rcLaser));
    m_spVide->SetLaser(FALSE);
    EXPECT_EQ(m_spVide->LaserPosition().x, CWBoardVide::kLaserOff);
    EXPECT_EQ(Compose(), base);
}

TEST_F(WBoardVideTest, WhiteBoardFramesTakeTheFirstKnownSize) {
    struct Case {
        SIZE frame, texture, board, expected;
    };
    // The order of choice is the frame size, then the annotation texture, then the size given to
    // SetWhiteBoard, and last 472 x 354. The fourth row has a width of 640 but no height, so the
    // frame size is passed over and the texture's 160 x 120 is used.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {472, 354}},
        {{0, 0}, {0, 0}, {320, 240}, {320, 240}},
        {{0, 0}, {160, 120}, {320, 240}, {160, 120}},
        {{640, 0}, {160, 120}, {320, 240}, {160, 120}},  // a frame size needs both sides
        {{640, 480}, {160, 120}, {320, 240}, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expected.cx));
        m_spVideo->sent.clear();
        m_owner.size = c.texture;
        // A texture size of zero leaves the annotation empty, so the owner answers FALSE and the
        // next source of a size is tried.
        m_owner.annotation = c.texture.cx > 0 ? Stroke(c.texture.cx, c.texture.cy) : Pixels{};
        CWBoardVide vide(&m_owner);
        vide.Attach(m_spWin, m_spSink.p());
        vide.SetFrameWidth(c.frame.cx);
        vide.SetFrameHeight(c.frame.cy);
        vide.SetWhiteBoard(c.board, TRUE);
        // One timer period, which is why exactly one frame is expected.
        Advance(200);
        ASSERT_EQ(m_spVideo->sent.size(), 1u);
        const SentFrame& f = m_spVideo->sent[0];
        EXPECT_EQ(f.nFormat, 8);
        EXPECT_EQ(f.dwReserved, 0u);
        EXPECT_EQ(f.dwWidth, static_cast<DWORD>(c.expected.cx));
        EXPECT_EQ(f.dwHeight, static_cast<DWORD>(c.expected.cy));
        // Fatal, since the comparisons below read that many bytes. The fallback size, for
        // instance, needs 472 * 354 * 4 = 668352.
        ASSERT_EQ(f.bytes.size(), static_cast<std::size_t>(c.expected.cx) * c.expected.cy * 4);
        EXPECT_TRUE(m_owner.lastWhiteBoard);
        // White under the stroke; the first pixel is never painted.
        std::uint32_t first = 0;
        std::memcpy(&first, f.bytes.data(), 4);
        EXPECT_EQ(first, 0xFFFFFFFFu);
        // Pixels are compared only where the annotation is not scaled, as Reference builds its
        // texture at the output size. The 640 x 480 row therefore checks just sizes and the white
        // corner.
        if (c.texture.cx == c.expected.cx && c.texture.cy == c.expected.cy) {
            Pixels white(m_owner.annotation.size(), 0xFFFFFFFFu);
            Pixels expected = Reference(c.expected.cx, c.expected.cy, white, m_owner.annotation, nullptr);
            EXPECT_EQ(std::memcmp(f.bytes.data(), expected.data(), f.bytes.size()), 0);
        }
    }
}

TEST_F(WBoardVideTest, WhiteBoardTimerSendsTheFrozenFrameWhenNotLiveAndNothingWithoutVideo) {
    const Pixels base = Gradient(64, 48, 8);
    SetSource(64, 48, base);
    // Keeps the current 64 x 48 picture. With live off the timer sends this one, so the sent width
    // is 64 and not the whiteboard's 320.
    m_spVide->SnapshotFrame();
    m_spVide->SetLive(FALSE);
    // Counted before the whiteboard timer starts, so the last check does not depend on how many
    // other timers exist.
    const std::size_t timersBefore = hearth::sim::ActiveTimerCount();
    m_spVide->SetWhiteBoard(SIZE{320, 240}, TRUE);
    Advance(400);
    ASSERT_EQ(m_spVideo->sent.size(), 2u);
    EXPECT_EQ(m_spVideo->sent[0].dwWidth, 64u);
    EXPECT_EQ(std::memcmp(m_spVideo->sent[0].bytes.data(), base.data(), base.size() * 4), 0);

    m_sinkOwner.spVideo = nullptr;
    // Called directly because the result of a timer run by Advance cannot be seen. The ticks that
    // follow show that the failure sends nothing either.
    EXPECT_EQ(m_spVide->OnTimer(CWBoardVide::kTimerWhiteBoard), E_FAIL);
    Advance(400);
    EXPECT_EQ(m_spVideo->sent.size(), 2u);
    // The timer has to end here even though there is no video to send to.
    m_spVide->SetWhiteBoard(SIZE{}, FALSE);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), timersBefore);
}

TEST_F(WBoardVideTest, PushTimerSendsThePushFrameAndRefusesAnEmptyOne) {
    // There is no push frame yet, so the start is refused. The long wait that follows shows that
    // no timer was left running.
    EXPECT_FALSE(m_spVide->StartPush(TRUE));
    const std::size_t timersBefore = hearth::sim::ActiveTimerCount();
    Advance(1000);
    EXPECT_TRUE(m_spVideo->sent.empty());

    const std::vector<BYTE> frame(16 * 8 * 4, 0x5A);
    const SIZE size{16, 8};
    m_spVide->SetPushFrame(frame.data(), static_cast<DWORD>(frame.size()), &size);
    EXPECT_TRUE(m_spVide->StartPush(TRUE));
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), timersBefore + 1);
    // Three periods of 200, hence three frames.
    Advance(600);
    ASSERT_EQ(m_spVideo->sent.size(), 3u);
    EXPECT_EQ(m_spVideo->sent[2].bytes, frame);
    EXPECT_EQ(m_spVideo->sent[2].dwWidth, 16u);
    EXPECT_EQ(m_spVideo->sent[2].dwHeight, 8u);

    std::vector<BYTE> got;
    SIZE gotSize{};
    // There is no base picture in this test, so the frame returned can only be the push frame.
    EXPECT_TRUE(m_spVide->GetFrame(&got, &gotSize));
    EXPECT_EQ(got, frame);
    // Stopping also discards the push frame, which is why it has to be set again before the next
    // start.
    EXPECT_TRUE(m_spVide->StartPush(FALSE));
    EXPECT_FALSE(m_spVide->GetFrame(&got, &gotSize));  // no push frame, no base
    Advance(600);
    EXPECT_EQ(m_spVideo->sent.size(), 3u);

    // The destructor ends every timer it set.
    m_spVide->SetPushFrame(frame.data(), static_cast<DWORD>(frame.size()), &size);
    m_spVide->StartPush(TRUE);
    m_spVide->SetWhiteBoard(SIZE{}, TRUE);
    // Both the push timer and the whiteboard timer are running at this point. One left behind
    // would later call into a destroyed composer.
    m_spVide.reset();
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), timersBefore);
}

}  // namespace

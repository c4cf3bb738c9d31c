// Canvases and textures: handles and their references, pixels, shapes, copies and scaling.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/Gdi.h"
#include "win/GdiSim.h"

namespace {

using tessel::sim::CanvasPixel;
using tessel::sim::TexturePixel;

// Colours are written as 0xAARRGGBB, so the leading FF makes all three of these opaque.
constexpr DWORD kRed = 0xFFFF0000u;
constexpr DWORD kBlue = 0xFF0000FFu;
constexpr DWORD kWhite = 0xFFFFFFFFu;

// The canvas as text, one character a pixel: '.' transparent, '#' the colour, '?' other.
std::string Picture(HGCANVAS c, DWORD color) {
    SIZE size{};
    Tessel::GetCanvasSize(c, &size);
    std::string out;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const DWORD p = CanvasPixel(c, x, y);
            // A dot needs all 32 bits to be zero. A pixel with alpha 0 but some colour left in it
            // shows as '?', as does a partly covered edge.
            out += p == 0 ? '.' : (p == color ? '#' : '?');
        }
        out += '\n';
    }
    return out;
}

// Owns its handle and deletes it at the end of the scope, so a test that stops early at an ASSERT
// leaks nothing. Use it in place: a copy would delete the same handle a second time.
struct Canvas {
    HGCANVAS h;
    Canvas(int cx, int cy, DWORD flags = 0) : h(Tessel::CreateCanvas(cx, cy, flags)) {}
    ~Canvas() { Tessel::DeleteCanvas(h); }
};

// Compares the live handles after each test with the count before it, so handles held elsewhere do
// not matter. Canvas objects local to a test are gone by the time TearDown runs, so they count as
// released.
class TesselTest : public ::testing::Test {
protected:
    void SetUp() override {
        textures = tessel::sim::LiveTextures();
        canvases = tessel::sim::LiveCanvases();
    }
    void TearDown() override {
        EXPECT_EQ(tessel::sim::LiveTextures(), textures) << "a texture leaked";
        EXPECT_EQ(tessel::sim::LiveCanvases(), canvases) << "a canvas leaked";
    }
    std::size_t textures = 0;
    std::size_t canvases = 0;
};

TEST_F(TesselTest, SizesOutsideTheLimitsMakeNothing) {
    // Each side may be 1 to 16384, and the area is limited too: in the last pair both sides are
    // allowed, but 16384 x 4097 is still refused.
    const SIZE bad[] = {{0, 5}, {5, 0}, {-1, 5}, {16385, 1}, {1, 16385}, {16384, 4097}};
    for (const SIZE& s : bad) {
        SCOPED_TRACE(std::to_string(s.cx) + " x " + std::to_string(s.cy));
        EXPECT_EQ(Tessel::CreateTexture(s.cx, s.cy, 0), nullptr);
        EXPECT_EQ(Tessel::CreateCanvas(s.cx, s.cy, 0), nullptr);
    }
    EXPECT_EQ(Tessel::CreateTextureEx(4, 4, 3), nullptr) << "an unknown format";
    HGTEXTURE t = Tessel::CreateTextureEx(3, 2, Tessel::kFormatEngineARGB);
    ASSERT_NE(t, nullptr);
    // Three pixels of four bytes each, with no padding behind the row.
    EXPECT_EQ(Tessel::GetTexturePitch(t), 12);
    EXPECT_EQ(TexturePixel(t, 2, 1), 0u) << "starts transparent black";
    EXPECT_TRUE(Tessel::DeleteTexture(t));
}

// Calls on a dead handle must fail with the plain answer of their kind, FALSE, 0 or null. That
// holds for a second delete too, so deleting twice does no harm to the counts.
TEST_F(TesselTest, ADeletedHandleIsRefusedAndNeverTouched) {
    HGTEXTURE t = Tessel::CreateTexture(2, 2, 0);
    ASSERT_TRUE(Tessel::DeleteTexture(t));
    SIZE size{};
    EXPECT_FALSE(Tessel::DeleteTexture(t));
    EXPECT_FALSE(Tessel::GetTextureSize(t, &size));
    EXPECT_EQ(Tessel::LockTextureBits(t, nullptr), nullptr);
    EXPECT_EQ(Tessel::GetTexturePitch(t), 0);

    HGCANVAS c = Tessel::CreateCanvas(2, 2, 0);
    ASSERT_TRUE(Tessel::DeleteCanvas(c));
    EXPECT_FALSE(Tessel::DeleteCanvas(c));
    EXPECT_FALSE(Tessel::SetColor(c, kRed));
    EXPECT_FALSE(Tessel::DrawPoint(c, 0, 0));
    EXPECT_EQ(Tessel::GetCanvasHandle(c), nullptr);
    EXPECT_EQ(Tessel::GetTexture(c), nullptr);
    EXPECT_EQ(Tessel::CanvasToTexture(c), nullptr);
}

TEST_F(TesselTest, TheCanvasTextureSharesItsPixelsAndOutlivesTheCanvas) {
    HGCANVAS c = Tessel::CreateCanvas(4, 4, 0);
    HGTEXTURE t = Tessel::GetTexture(c);
    ASSERT_NE(t, nullptr);
    // One reference belongs to the canvas and one to the caller of GetTexture. Deleting the canvas
    // drops the first, and the release at the end drops the last, which ends the texture.
    EXPECT_EQ(tessel::sim::TextureRefs(t), 2);
    RECT all{0, 0, 4, 4};
    Tessel::FillSolidRect(c, &all, kRed);
    EXPECT_EQ(TexturePixel(t, 3, 3), kRed) << "drawing after GetTexture shows in it";
    ASSERT_TRUE(Tessel::DeleteCanvas(c));
    EXPECT_EQ(TexturePixel(t, 0, 0), kRed);
    EXPECT_TRUE(Tessel::ReleaseTexture(t));
    EXPECT_FALSE(tessel::sim::IsTexture(t));
}

TEST_F(TesselTest, CanvasToTextureEndsTheCanvasAndKeepsItsFilter) {
    HGCANVAS c = Tessel::CreateCanvas(3, 3, 0);
    ASSERT_TRUE(Tessel::SetCanvasFilter(c, Tessel::kFilterSmooth));
    Tessel::SetColor(c, kBlue);
    Tessel::DrawPoint(c, 1, 1);
    // The canvas gives its texture away and its handle dies with the call, so there is no
    // DeleteCanvas here. The single reference left is the caller's, and one delete is enough.
    HGTEXTURE t = Tessel::CanvasToTexture(c);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(tessel::sim::IsCanvas(c));
    EXPECT_EQ(tessel::sim::TextureRefs(t), 1);
    EXPECT_EQ(Tessel::GetTextureFilter(t), Tessel::kFilterSmooth);
    EXPECT_EQ(TexturePixel(t, 1, 1), kBlue);
    Tessel::DeleteTexture(t);
}

TEST_F(TesselTest, LockedBitsAreThePixelsRowByRow) {
    HGTEXTURE t = Tessel::CreateTexture(3, 2, 0);
    int pitch = 0;
    BYTE* bits = Tessel::LockTextureBits(t, &pitch);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(pitch, 12);
    // A lock is exclusive: a second one gets null until the first is released, and an unlock
    // without a lock is refused.
    EXPECT_EQ(Tessel::LockTextureBits(t, nullptr), nullptr) << "locked already";
    // B, G, R, A in memory: pixel (1, 1).
    const BYTE pixel[4] = {0x33, 0x22, 0x11, 0x80};
    // Row 1 starts at byte 12 and column 1 lies 4 bytes further, so the write goes to bytes 16 to
    // 19. Read as a little-endian DWORD they give 0x80112233.
    std::memcpy(bits + pitch + 4, pixel, 4);
    EXPECT_TRUE(Tessel::UnlockTextureBits(t));
    EXPECT_FALSE(Tessel::UnlockTextureBits(t));
    EXPECT_EQ(TexturePixel(t, 1, 1), 0x80112233u);
    EXPECT_EQ(TexturePixel(t, 1, 0), 0u);
    Tessel::DeleteTexture(t);
}

TEST_F(TesselTest, CopyTextureTakesThePartAndClipsAtBothEnds) {
    // Source: 4 x 1 of distinct pixels.
    HGTEXTURE src = tessel::sim::TextureFromPixels(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    struct Case {
        const char* name;
        int x;
        // In source coordinates, with the right and bottom edges not included. It is ignored when
        // whole is set, as a null part then stands for the entire source.
        RECT part;
        bool whole;
        std::vector<DWORD> expect;  // the 3 x 1 target afterwards
    };
    const Case cases[] = {
        {"all of it, cut at the target's right edge", 0, {}, true, {0xFF000001, 0xFF000002, 0xFF000003}},
        {"a part to an offset", 1, {2, 0, 4, 1}, false, {0, 0xFF000003, 0xFF000004}},
        {"a part reaching left of the target", -1, {0, 0, 3, 1}, false, {0xFF000002, 0xFF000003, 0}},
        {"a part reaching past the source", 0, {3, 0, 9, 1}, false, {0xFF000004, 0, 0}},
        {"a part outside the source", 0, {5, 0, 9, 1}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new, transparent target for each case, so every zero in the expected pixels marks a
        // place the copy did not reach.
        HGTEXTURE dst = Tessel::CreateTexture(3, 1, 0);
        // Clipping is no failure: the call returns TRUE even when nothing is left to copy. With x
        // = -1 and columns 0 to 2, the first pixel would land at -1 and is dropped, while the
        // second and third land at 0 and 1.
        EXPECT_TRUE(Tessel::CopyTexture(dst, c.x, 0, src, c.whole ? nullptr : &c.part));
        EXPECT_EQ(tessel::sim::TexturePixels(dst), c.expect);
        Tessel::DeleteTexture(dst);
    }
    Tessel::DeleteTexture(src);
}

TEST_F(TesselTest, ResizeNearestRepeatsPixelsAndSmoothAverages) {
    // A 4 x 2 source: left half red, right half blue.
    HGTEXTURE src = tessel::sim::TextureFromPixels(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});

    // Twice the size each way, so every source pixel becomes a 2 x 2 block: column 3 comes from
    // source column 1, still red, and column 4 from column 2, already blue.
    HGTEXTURE big = Tessel::ResizeTexture(src, 8, 4, Tessel::kResizeNearest);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(TexturePixel(big, 3, 3), kRed);
    EXPECT_EQ(TexturePixel(big, 4, 0), kBlue);

    // Shrunk to 1 x 1 the average of all: half red, half blue.
    HGTEXTURE one = Tessel::ResizeTexture(src, 1, 1, Tessel::kResizeSmooth);
    // Half of 255 is 127.5, which is rounded up to 0x80 in both red and blue.
    EXPECT_EQ(TexturePixel(one, 0, 0), 0xFF800080u);
    // Shrunk to 2 x 1 each half keeps its own colour.
    HGTEXTURE two = Tessel::ResizeTexture(src, 2, 1, 4);
    // Each target pixel covers a block of one colour, so the average is that colour exactly.
    EXPECT_EQ(tessel::sim::TexturePixels(two), (std::vector<DWORD>{kRed, kBlue}));
    // Grown smoothly, the pixels at the seam lie between the two colours.
    HGTEXTURE wide = Tessel::ResizeTexture(src, 8, 2, Tessel::kResizeSmooth);
    EXPECT_EQ(TexturePixel(wide, 0, 0), kRed);
    // The centre of column 3 falls at 1.75 in the source, between the centres of red pixel 1 at
    // 1.5 and blue pixel 2 at 2.5. The test asks for a mixture but does not fix its exact value.
    const DWORD seam = TexturePixel(wide, 3, 0);
    EXPECT_NE(seam, kRed);
    EXPECT_NE(seam, kBlue);
    EXPECT_EQ(seam >> 24, 0xFFu);

    // Fully transparent pixels do not darken the average of the others.
    HGTEXTURE holes = tessel::sim::TextureFromPixels(2, 1, {kWhite, 0x00000000});
    HGTEXTURE avg = Tessel::ResizeTexture(holes, 1, 1, Tessel::kResizeSmooth);
    // Alpha is the plain average of 255 and 0, but the colour is weighted by alpha, so the empty
    // pixel adds no black and white stays white. Without the weights the result would be a grey.
    EXPECT_EQ(TexturePixel(avg, 0, 0), 0x80FFFFFFu);

    // A refused size returns null, so there is nothing from this call to delete below.
    EXPECT_EQ(Tessel::ResizeTexture(src, 0, 1, 3), nullptr);
    for (HGTEXTURE t : {src, big, one, two, wide, holes, avg}) Tessel::DeleteTexture(t);
}

TEST_F(TesselTest, StrokedRectangleOfWidthOneLiesOnItsCoordinates) {
    Canvas c(7, 6);
    Tessel::SetColor(c.h, kRed);
    Tessel::SetDrawStyle(c.h, Tessel::kDrawStyleStroke);
    // The arguments are x, y, width and height. The outline runs through column 1 + 4 = 5 and row
    // 1 + 3 = 4 themselves, so it spans 5 x 4 pixels, one more each way than the size given.
    Tessel::DrawRectangle(c.h, 1, 1, 4, 3);
    EXPECT_EQ(Picture(c.h, kRed),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
}

TEST_F(TesselTest, FilledShapesCoverTheirArea) {
    Canvas c(7, 7);
    Tessel::SetColor(c.h, kBlue);
    Tessel::SetDrawStyle(c.h, Tessel::kDrawStyleFill);
    // Filled, a 2 x 3 rectangle covers exactly 2 x 3 pixels, without the extra row and column that
    // a stroke has.
    Tessel::DrawRectangle(c.h, 0, 0, 2, 3);
    // A pixel belongs to the disc when its distance is below the radius: the corner (3, 3) is 1.41
    // away and is filled, while (4, 2) is exactly 2 away and stays empty.
    Tessel::DrawCircle(c.h, 4, 4, 2);
    EXPECT_EQ(Picture(c.h, kBlue),
              "##.....\n"
              "##.....\n"
              "##.....\n"
              "...###.\n"
              "...###.\n"
              "...###.\n"
              ".......\n");
}

TEST_F(TesselTest, ARingIsABandOfTheStrokeWidth) {
    Canvas c(9, 9);
    Tessel::SetColor(c.h, kRed);
    Tessel::SetDrawStyle(c.h, Tessel::kDrawStyleStroke);
    Tessel::SetStrokeWidth(c.h, 2);
    // The stroke lies half inside and half outside the radius, 3 - 1 to 3 + 1. Pixel (2, 1) is
    // 3.61 away and is drawn, (1, 1) is 4.24 away and is not, and (3, 3) at 1.41 belongs to the
    // hole.
    Tessel::DrawCircle(c.h, 4, 4, 3);
    // Distances from 2 up to (not including) 4 from the centre.
    EXPECT_EQ(Picture(c.h, kRed),
              ".........\n"
              "..#####..\n"
              ".#######.\n"
              ".##...##.\n"
              ".##...##.\n"
              ".##...##.\n"
              ".#######.\n"
              "..#####..\n"
              ".........\n");
}

TEST_F(TesselTest, PointsAreSquaresOrDiscsOfTheStrokeWidth) {
    Canvas c(12, 6);
    Tessel::SetColor(c.h, kRed);
    // The stroke width is the size of a point, and the cap gives its shape. A width of 5 reaches 2
    // pixels to each side of the centre; with the round cap the corners drop out, being 2.83 away
    // and so beyond 2.5.
    Tessel::SetStrokeWidth(c.h, 5);
    Tessel::SetStrokeCap(c.h, Tessel::kCapSquare);
    Tessel::DrawPoint(c.h, 2, 2);
    Tessel::SetStrokeCap(c.h, Tessel::kCapRound);
    Tessel::DrawPoint(c.h, 8, 2);
    EXPECT_EQ(Picture(c.h, kRed),
              "#####..###..\n"
              "#####.#####.\n"
              "#####.#####.\n"
              "#####.#####.\n"
              "#####..###..\n"
              "............\n");
}

TEST_F(TesselTest, SaveAndRestoreBracketTheDrawingState) {
    Canvas c(3, 1);
    Tessel::SetColor(c.h, kRed);
    ASSERT_TRUE(Tessel::Save(c.h));
    Tessel::SetColor(c.h, kBlue);
    Tessel::SetStrokeWidth(c.h, 3);
    // A width of 3 around the middle pixel covers the whole canvas. After the restore the point is
    // one pixel wide again, so the blue on both sides shows that the width came back and not just
    // the colour.
    Tessel::DrawPoint(c.h, 1, 0);
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h), (std::vector<DWORD>{kBlue, kBlue, kBlue}));
    ASSERT_TRUE(Tessel::Restore(c.h));
    Tessel::DrawPoint(c.h, 1, 0);
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h), (std::vector<DWORD>{kBlue, kRed, kBlue}))
        << "colour and width came back";
    EXPECT_FALSE(Tessel::Restore(c.h)) << "nothing saved";
}

TEST_F(TesselTest, SmoothingGivesEdgesPartialCoverage) {
    Canvas c(9, 9);
    Tessel::SetColor(c.h, kRed);
    Tessel::SetSmooth(c.h, TRUE);
    // The radius ends inside the pixel at (4, 0), which reaches from 3.5 to 4.5 away from the
    // centre, so that pixel is covered only in part.
    Tessel::DrawCircle(c.h, 4, 4, 3.7f);
    EXPECT_EQ(CanvasPixel(c.h, 4, 4), kRed) << "inside fully covered";
    const DWORD edge = CanvasPixel(c.h, 4, 0);  // its centre 4 from the circle's
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_LT(edge >> 24, 0xFFu);
    EXPECT_EQ(edge & 0xFFFFFF, 0xFF0000u) << "the colour stays, only alpha falls";
    EXPECT_EQ(CanvasPixel(c.h, 0, 0), 0u);
}

TEST_F(TesselTest, DrawingBlendsOverWhatIsThere) {
    Canvas c(1, 1);
    RECT all{0, 0, 1, 1};
    Tessel::FillSolidRect(c.h, &all, kWhite);
    Tessel::SetColor(c.h, 0x80000000u);
    Tessel::DrawPoint(c.h, 0, 0);
    // The black has alpha 128, so 255 - 128 = 127 of the white remains, which is 0x7F. The alpha
    // adds up to 255 again, as the ground was opaque.
    EXPECT_EQ(CanvasPixel(c.h, 0, 0), 0xFF7F7F7Fu);
}

TEST_F(TesselTest, FillsClipAndTheAlphaModeWritesOnlyAlpha) {
    Canvas c(3, 2);
    // Cut to the canvas this leaves columns 0 and 1 of row 1, which are pixels 3 and 4 in the
    // list.
    RECT over{-5, 1, 2, 9};
    EXPECT_TRUE(Tessel::FillSolidRect(c.h, &over, 0x40123456u));
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h), (std::vector<DWORD>{0, 0, 0, 0x40123456u, 0x40123456u, 0}))
        << "no blending, clipped to the canvas";
    RECT all{0, 0, 3, 2};
    // Just the top byte of the colour is used: 0x40123456 becomes 0xFF123456, and the empty pixels
    // turn into opaque black.
    EXPECT_TRUE(Tessel::FillSolidRectEx(c.h, &all, 0xFF000000u, Tessel::kFillAlphaOnly));
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h),
              (std::vector<DWORD>{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF123456u, 0xFF123456u, 0xFF000000u}));
    // A null rectangle is refused here, while DrawTexture takes null as the whole canvas.
    EXPECT_FALSE(Tessel::FillSolidRect(c.h, nullptr, kRed));
}

TEST_F(TesselTest, DrawTextureStretchesCopiesOrBlends) {
    HGTEXTURE tex = tessel::sim::TextureFromPixels(2, 1, {kRed, 0x80FFFFFFu});
    Canvas c(4, 2);
    RECT all{0, 0, 4, 2};
    Tessel::FillSolidRect(c.h, &all, kBlue);

    // With both rectangles null, the whole 2 x 1 texture goes over the whole 4 x 2 canvas, so each
    // of its pixels fills a 2 x 2 block. The blue ground disappears even under the
    // half-transparent white.
    EXPECT_TRUE(Tessel::DrawTexture(c.h, tex, nullptr, nullptr, Tessel::kDrawCopy));
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h),
              (std::vector<DWORD>{kRed, kRed, 0x80FFFFFFu, 0x80FFFFFFu, kRed, kRed, 0x80FFFFFFu, 0x80FFFFFFu}))
        << "copy stretches over the whole canvas, alpha included";

    Tessel::FillSolidRect(c.h, &all, kBlue);
    // The target covers only the right half of the top row, so (1, 0) and (3, 1) just outside it
    // must keep the ground colour.
    RECT right{2, 0, 4, 1};
    RECT secondPixel{1, 0, 2, 1};
    EXPECT_TRUE(Tessel::DrawTexture(c.h, tex, &right, &secondPixel, Tessel::kDrawBlend));
    EXPECT_EQ(CanvasPixel(c.h, 1, 0), kBlue);
    // White at alpha 128 adds 128 to each channel and leaves 127 of the blue: 128 + 127 = 255 in
    // blue, and 128, or 0x80, in red and green.
    EXPECT_EQ(CanvasPixel(c.h, 2, 0), 0xFF8080FFu) << "half white over blue";
    EXPECT_EQ(CanvasPixel(c.h, 3, 1), kBlue);
    Tessel::DeleteTexture(tex);
}

TEST_F(TesselTest, AtItsOwnSizeATextureLandsPixelForPixel) {
    HGTEXTURE tex = tessel::sim::TextureFromPixels(2, 1, {kRed, 0x80FFFFFFu});
    Canvas c(4, 2);
    RECT all{0, 0, 4, 2};
    Tessel::FillSolidRect(c.h, &all, kBlue);
    // From (1, 0) of the texture two wide: its second pixel, then nothing of it.
    const RECT to{1, 1, 3, 2};
    // As wide as the target, so nothing is scaled, but its second column lies beyond the texture
    // and has no pixel to give.
    const RECT from{1, 0, 3, 1};
    EXPECT_TRUE(Tessel::DrawTexture(c.h, tex, &to, &from, Tessel::kDrawBlend));
    // The blended pixel is at index 5, which is row 1, column 1. Its neighbour at index 6 stays
    // blue, because blending a transparent pixel changes nothing.
    EXPECT_EQ(tessel::sim::CanvasPixels(c.h),
              (std::vector<DWORD>{kBlue, kBlue, kBlue, kBlue, kBlue, 0xFF8080FFu, kBlue, kBlue}));
    EXPECT_TRUE(Tessel::DrawTexture(c.h, tex, &to, &from, Tessel::kDrawCopy));
    EXPECT_EQ(CanvasPixel(c.h, 1, 1), 0x80FFFFFFu);
    EXPECT_EQ(CanvasPixel(c.h, 2, 1), 0u) << "a copy writes the transparent outside too";
    Tessel::DeleteTexture(tex);
}

TEST_F(TesselTest, TheSmoothFilterSamplesBetweenPixelsWhenScaling) {
    HGTEXTURE tex = tessel::sim::TextureFromPixels(2, 1, {kRed, kBlue});
    for (const DWORD filter : {DWORD{0}, Tessel::kFilterSmooth}) {
        SCOPED_TRACE(filter);
        // The filter is set through the creation flags here, so each round needs a canvas of its
        // own.
        Canvas c(8, 1, filter);
        Tessel::DrawTexture(c.h, tex, nullptr, nullptr, Tessel::kDrawCopy);
        // The centre of column 3 falls at 0.875 in the texture. That is still inside red pixel 0,
        // but already past its centre at 0.5, so the nearest pixel is red and a smooth sample has
        // some blue in it.
        const DWORD mid = CanvasPixel(c.h, 3, 0);
        if (filter == 0)
            EXPECT_EQ(mid, kRed);
        else
            EXPECT_TRUE(mid != kRed && mid != kBlue) << std::hex << mid;
        // The outer columns lie beyond the centres of the outer texture pixels, so even the smooth
        // filter has nothing to mix there.
        EXPECT_EQ(CanvasPixel(c.h, 0, 0), kRed);
        EXPECT_EQ(CanvasPixel(c.h, 7, 0), kBlue);
    }
    Tessel::DeleteTexture(tex);
}

TEST_F(TesselTest, EachDrawingCallIsRecordedWithItsStateAndTheTexturesLabel) {
    Canvas c(8, 8);
    HGTEXTURE icon = tessel::sim::SolidTexture(2, 2, kRed);
    ASSERT_TRUE(tessel::sim::SetTextureLabel(icon, "pool texture 3"));
    HGTEXTURE plain = tessel::sim::SolidTexture(2, 2, kRed);
    Tessel::SetColor(c.h, 0xFF00AEFFu);
    Tessel::SetDrawStyle(c.h, Tessel::kDrawStyleStroke);
    // Drawn before the width and smoothing are set, so its entry must show width 1 and no
    // "smooth". An entry keeps the state at the time of the call, and later changes do not alter
    // it.
    Tessel::DrawRectangle(c.h, 1, 2, 3.5f, 4);
    Tessel::SetSmooth(c.h, TRUE);
    Tessel::SetStrokeWidth(c.h, 2);
    Tessel::DrawCircle(c.h, 4, 4, 3);
    Tessel::DrawPoint(c.h, 0, 0);
    const RECT all{0, 0, 8, 8};
    Tessel::FillSolidRectEx(c.h, &all, 0xFF000000u, Tessel::kFillAlphaOnly);
    const RECT box{2, 2, 6, 6};
    const RECT part{0, 0, 1, 1};
    // Without a source part the entry has no "from" rectangle. The second draw passes one and uses
    // a texture without a label, which is listed simply as "texture".
    Tessel::DrawTexture(c.h, icon, &box, nullptr, 1);
    Tessel::DrawTexture(c.h, plain, &box, &part, 4);
    EXPECT_EQ(tessel::sim::DrawsOf(c.h), (std::vector<std::string>{
                                             "DrawRectangle (1, 2, 3.5, 4) #FF00AEFF style 1 width 1",
                                             "DrawCircle (4, 4, 3) #FF00AEFF style 1 width 2 smooth",
                                             "DrawPoint (0, 0) #FF00AEFF style 1 width 2 smooth",
                                             "FillAlpha (0, 0, 8, 8) #FF000000",
                                             "DrawTexture pool texture 3 (2, 2, 6, 6) mode 1",
                                             "DrawTexture texture (2, 2, 6, 6) from (0, 0, 1, 1) mode 4",
                                         }));
    tessel::sim::ClearDraws(c.h);
    EXPECT_TRUE(tessel::sim::DrawsOf(c.h).empty());
    Tessel::DeleteTexture(icon);
    Tessel::DeleteTexture(plain);
}

TEST_F(TesselTest, ACanvasWrittenAsAPngReadsBackAsItsPixels) {
    Canvas c(3, 1);
    const RECT first{0, 0, 1, 1};
    Tessel::FillSolidRect(c.h, &first, 0x80FF8000u);
    Tessel::SetColor(c.h, kBlue);
    Tessel::DrawPoint(c.h, 2, 0);
    const std::string path = (std::filesystem::temp_directory_path() / "folio-tessel.png").string();
    ASSERT_TRUE(tessel::sim::WritePng(c.h, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Bytes in the order B, G, R, A make a little-endian DWORD of the form 0xAARRGGBB, the same as
    // CanvasPixels, so the two lists can be compared directly.
    image.format = PNG_FORMAT_BGRA;
    std::vector<DWORD> back(image.width * image.height);
    // A null background keeps the alpha as stored, and a row stride of 0 means rows without
    // padding, which fits the vector's size of width times height.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, tessel::sim::CanvasPixels(c.h));
    std::filesystem::remove(path);
    EXPECT_FALSE(tessel::sim::WritePng(c.h, "/no/such/folder/x.png"));
    // A handle that was valid once: writing has to notice that the texture is gone and report
    // failure, as it does for a folder that does not exist.
    HGTEXTURE gone = tessel::sim::SolidTexture(1, 1, kRed);
    Tessel::DeleteTexture(gone);
    EXPECT_FALSE(tessel::sim::WritePng(gone, path));
}

TEST_F(TesselTest, TheCanvasDeviceContextTakesACopyFromTheDesktop) {
    win::sim::ResetDesktop();
    // The patch is 2 x 2 pixels but the copy below takes 3 x 3, so the last row and column come
    // from the desktop around it.
    win::sim::FillDesktop(RECT{100, 50, 102, 52}, 0x00ABCDEFu);
    Canvas c(3, 3);
    HDC screen = GetDC(nullptr);
    HDC dc = Tessel::GetCanvasHandle(c.h);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(BitBlt(dc, 0, 0, 3, 3, screen, 100, 50, SRCCOPY | CAPTUREBLT));
    ReleaseDC(nullptr, screen);
    // The copy brings the alpha of the screen pixel along, here 0, so the picture would count as
    // transparent. The alpha-only fill further down makes it opaque and leaves the colour alone.
    EXPECT_EQ(CanvasPixel(c.h, 1, 1), 0x00ABCDEFu);
    EXPECT_EQ(CanvasPixel(c.h, 2, 2), 0xFF3A6EA5u) << "the plain desktop beside it";
    RECT all{0, 0, 3, 3};
    Tessel::FillSolidRectEx(c.h, &all, 0xFF000000u, Tessel::kFillAlphaOnly);
    EXPECT_EQ(CanvasPixel(c.h, 0, 0), 0xFFABCDEFu);
    // The simulated desktop is shared by all tests, so the patch is removed again.
    win::sim::ResetDesktop();
}

// Runs without the leak-counting fixture and deletes its own handles. Unlike the list of draws in
// the test above, this record also holds the state setters, Save and Restore, in the order of the
// calls.
TEST(TesselCallsTest, DrawingCallsAreRecordedInOrderPerCanvas) {
    HGCANVAS c = Tessel::CreateCanvas(8, 8, 0);
    HGCANVAS other = Tessel::CreateCanvas(8, 8, 0);
    HGTEXTURE t = tessel::sim::SolidTexture(2, 2, kRed);
    Tessel::Save(c);
    Tessel::SetColor(c, 0xFF00AEFF);
    Tessel::SetStrokeWidth(c, 2.5f);
    Tessel::SetSmooth(c, TRUE);
    Tessel::SetDrawStyle(c, Tessel::kDrawStyleStroke);
    Tessel::SetStrokeCap(c, Tessel::kCapSquare);
    Tessel::SetStrokeJoin(c, Tessel::kJoinRound);
    Tessel::DrawRectangle(c, 1, 2, 3, 4);
    Tessel::DrawCircle(c, 4, 4, 3);
    Tessel::DrawPoint(c, 5, 6);
    const RECT rc{0, 0, 8, 8};
    Tessel::FillSolidRectEx(c, &rc, 0xFF000000, Tessel::kFillAlphaOnly);
    Tessel::DrawTexture(c, t, &rc, nullptr, Tessel::kDrawBlend);
    Tessel::Restore(c);
    Tessel::Restore(c);  // nothing saved: refused, still recorded
    // The drawing entries repeat the colour, style, width and smoothing set before them, while cap
    // and join appear only in their own entries. The second Restore is listed like the first, so
    // the record shows what was called and not what succeeded.
    const std::vector<std::string> expected = {"Save",
                                               "SetColor FF00AEFF",
                                               "SetStrokeWidth 2.5",
                                               "SetSmooth 1",
                                               "SetDrawStyle 1",
                                               "SetStrokeCap 2",
                                               "SetStrokeJoin 1",
                                               "DrawRectangle (1, 2, 3, 4) #FF00AEFF style 1 width 2.5 smooth",
                                               "DrawCircle (4, 4, 3) #FF00AEFF style 1 width 2.5 smooth",
                                               "DrawPoint (5, 6) #FF00AEFF style 1 width 2.5 smooth",
                                               "FillAlpha (0, 0, 8, 8) #FF000000",
                                               "DrawTexture texture (0, 0, 8, 8) mode 4",
                                               "Restore",
                                               "Restore"};
    EXPECT_EQ(tessel::sim::CanvasCalls(c), expected);
    // Made alongside the first canvas but never drawn on, so an entry here would mean that calls
    // are not kept apart by canvas.
    EXPECT_TRUE(tessel::sim::CanvasCalls(other).empty());
    tessel::sim::ClearCanvasCalls(c);
    EXPECT_TRUE(tessel::sim::CanvasCalls(c).empty());
    Tessel::DeleteTexture(t);
    Tessel::DeleteCanvas(c);
    Tessel::DeleteCanvas(other);
    EXPECT_TRUE(tessel::sim::CanvasCalls(c).empty()) << "a deleted canvas is not read";
}

}  // namespace

// Canvases and textures: rasters, the drawing state and the shapes.
#include "tessel/Tessel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstdint>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <mutex>
#include <set>
#include <vector>

#include <png.h>

#include "tessel/Raster.h"
#include "tessel/sim.h"
#include "win/Surface.h"

// What an HGTEXTURE points to. It starts with one reference, owned by whoever created it, and
// Release deletes it when the count reaches zero. The registry's mutex guards the count.
struct HGTEXTURE__ {
    tessel::Raster raster;
    DWORD filter = 0;
    int refs = 1;
    // Set between LockTextureBits and UnlockTextureBits; while it is set, a second lock fails.
    bool locked = false;
    std::string label;  // what tests and the host call it (tessel/sim.h)
};

namespace {

// The part of a canvas that Save pushes and Restore brings back as a whole. A new canvas starts
// with an opaque black fill, a stroke one pixel wide and no smoothing.
struct DrawState {
    std::uint32_t color = 0xFF000000u;
    float strokeWidth = 1.0f;
    bool smooth = false;
    int style = Tessel::kDrawStyleFill;
    // Read by DrawPoint, where round gives a disc and other values a square.
    int cap = Tessel::kCapButt;
    // Read by the stroke of DrawRectangle, where only the round join changes the outline.
    int join = Tessel::kJoinMiter;
};

}  // namespace

struct HGCANVAS__ {
    HGTEXTURE texture = nullptr;  // the canvas's own raster; the canvas holds one reference
    // Combined with the texture's own filter in DrawTexture. It is outside DrawState, so Save and
    // Restore leave it alone.
    DWORD filter = 0;
    DrawState state;
    std::vector<DrawState> saved;
    // Draws into the raster's pixels; made by CreateCanvas and ended by EndCanvas.
    HDC hdc = nullptr;
    std::deque<std::string> draws;  // the drawing calls, oldest first (tessel/sim.h)
    std::deque<std::string> calls;  // every drawing and state call as made (CanvasCalls)
};

namespace {

constexpr int kMaxSide = 16384;
// 67,108,864 pixels, or 256 MiB at four bytes each. A 16384 x 4096 texture just reaches it, while
// 16384 x 8192 is refused although both sides are within kMaxSide.
constexpr long long kMaxPixels = 1ll << 26;

// The live handles. The entry points look a handle up here by address before they follow it, so
// null or an unlisted handle fails the call without being dereferenced.
struct Registry {
    std::mutex mu;
    std::set<HGTEXTURE> textures;
    std::set<HGCANVAS> canvases;
};

Registry& TheRegistry() {
    // Allocated once and never freed, so that handles can still be released by static destructors
    // while the process exits.
    static auto* registry = new Registry;
    return *registry;
}

// Takes the registry's mutex for the lookup alone. It must not be called with that mutex held,
// since std::mutex is not recursive; functions that need both do their own lookup.
bool Known(HGTEXTURE h) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return h != nullptr && r.textures.count(h) != 0;
}

bool Known(HGCANVAS h) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return h != nullptr && r.canvases.count(h) != 0;
}

// Returns a wholly transparent texture with one reference for the caller, or null when a side is
// below 1 or a limit is exceeded.
HGTEXTURE NewTexture(int cx, int cy, DWORD filter) {
    if (cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide || static_cast<long long>(cx) * cy > kMaxPixels)
        return nullptr;
    auto* t = new HGTEXTURE__;
    t->raster.Resize(cx, cy);
    t->filter = filter;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    r.textures.insert(t);
    return t;
}

// Gives up one reference; true whenever the handle was live, whether or not this was the last one.
bool Release(HGTEXTURE h) {
    Registry& r = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(r.mu);
        if (h == nullptr || r.textures.count(h) == 0) return false;
        if (--h->refs > 0) return true;
        // Unlisted under the same lock that dropped the count, so no later lookup can find the
        // texture while it is being deleted.
        r.textures.erase(h);
    }
    delete h;
    return true;
}

using win::surface::Over;

std::uint32_t WithCoverage(std::uint32_t color, float coverage) {
    const auto a = static_cast<std::uint32_t>(std::lround(static_cast<float>(color >> 24) * coverage));
    return (color & 0x00FFFFFFu) | (std::min<std::uint32_t>(a, 255) << 24);
}

// Paints a shape given by whether a point lies inside it, over the pixels of its bounds.
template <typename Inside>
void PaintShape(HGCANVAS c, float left, float top, float right, float bottom, const Inside& inside) {
    tessel::Raster& raster = c->texture->raster;
    // The bounds are widened a little and cut to the raster. The margin takes in pixels whose
    // smooth samples reach over the edge, so `inside` is also asked about points outside the
    // shape.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(raster.width, static_cast<int>(std::ceil(right)) + 2);
    const int y1 = std::min(raster.height, static_cast<int>(std::ceil(bottom)) + 2);
    const std::uint32_t color = c->state.color;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float coverage = 0;
            if (!c->state.smooth) {
                // Without smoothing a pixel is tested at its integer coordinate, so a band from 2
                // to 5 paints pixels 2, 3 and 4.
                coverage = inside(static_cast<float>(x), static_cast<float>(y)) ? 1.0f : 0.0f;
            } else {
                // Sixteen samples at offsets -0.375, -0.125, 0.125 and 0.375 around the pixel's
                // coordinate, in each direction. A left edge at 2 has half of pixel 2's samples
                // (2.125 and 2.375) inside, so that pixel gets coverage 8 / 16 = 0.5.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(static_cast<float>(x) - 0.375f + 0.25f * static_cast<float>(sx),
                                   static_cast<float>(y) - 0.375f + 0.25f * static_cast<float>(sy)))
                            ++hits;
                coverage = static_cast<float>(hits) / 16.0f;
            }
            if (coverage <= 0) continue;
            std::uint32_t& px = raster.At(x, y);
            px = Over(px, WithCoverage(color, coverage));
        }
    }
}

// Half-open, so two shapes that share an edge do not both claim a point on it.
bool InBand(float v, float a, float b) { return v >= a && v < b; }

// Numbers as the records show them: integers plainly, others with their fraction.
std::string Num(double v) {
    // The stream keeps its default six significant digits: 20 gives "20", 2.5 gives "2.5", and
    // 1234567 gives "1.23457e+06".
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Hex(DWORD v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

std::string RectText(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

std::string LabelOf(HGTEXTURE t) { return t->label.empty() ? "texture" : t->label; }

// Limit for each of a canvas's two records; beyond it the oldest entry makes way for the new one.
constexpr std::size_t kMaxDraws = 4096;

// Notes a call as made (a drawing call as its draw record).
void NoteCall(HGCANVAS c, std::string text) {
    if (c->calls.size() == kMaxDraws) c->calls.pop_front();
    c->calls.push_back(std::move(text));
}

void Record(HGCANVAS c, std::string text) {
    // The text goes into both records, which are then cleared separately: ClearDraws leaves
    // `calls` alone and ClearCanvasCalls leaves `draws` alone.
    NoteCall(c, text);
    if (c->draws.size() == kMaxDraws) c->draws.pop_front();
    c->draws.push_back(std::move(text));
}

// A shape's record: its name, the numbers, then the colour and the state that shaped it.
void RecordShape(HGCANVAS c, const char* name, std::initializer_list<float> numbers) {
    std::string text = name;
    text += " (";
    bool first = true;
    for (float n : numbers) {
        text += (first ? "" : ", ") + Num(n);
        first = false;
    }
    const DrawState& st = c->state;
    // A point at (3, 4.5) in opaque blue reads "DrawPoint (3, 4.5) #FF0000FF", followed by the
    // style and the width.
    text += ") #" + Hex(st.color) + " style " + std::to_string(st.style) + " width " + Num(st.strokeWidth);
    if (st.smooth) text += " smooth";
    Record(c, std::move(text));
}

// Cuts a rectangle to 0..width and 0..height. False when nothing is left, which covers empty and
// inverted input; `out` is written either way.
bool Clip(const RECT& in, int width, int height, RECT* out) {
    out->left = std::max<LONG>(in.left, 0);
    out->top = std::max<LONG>(in.top, 0);
    out->right = std::min<LONG>(in.right, width);
    out->bottom = std::min<LONG>(in.bottom, height);
    return out->left < out->right && out->top < out->bottom;
}

}  // namespace

namespace tessel {

void Raster::Resize(int cx, int cy) {
    width = cx;
    height = cy;
    // Discards the old content, leaving transparent pixels, and may move the storage. NewTexture
    // calls this before anyone can hold a pointer to the pixels.
    pixels.assign(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0u);
}

std::uint32_t Raster::Sample(double x, double y, bool smooth) const {
    if (!smooth) {
        // Floor rather than a plain cast, which would round towards zero. Clamping lets points
        // outside take the edge pixel, and needs a raster at least one pixel wide and high.
        const int ix = std::clamp(static_cast<int>(std::floor(x)), 0, width - 1);
        const int iy = std::clamp(static_cast<int>(std::floor(y)), 0, height - 1);
        return At(ix, iy);
    }
    // Bilinear between the centres of the four nearest pixels, the colour weighted by alpha.
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    // Weights of the right and lower neighbours. At x = 2.5, the centre of pixel 2, wx is 0 and
    // pixel 2 counts alone; at x = 2.0, fx is 1.5 and pixels 1 and 2 count half each.
    const double wx = fx - ix;
    const double wy = fy - iy;
    double acc[4] = {0, 0, 0, 0};  // a, r*a, g*a, b*a
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const double w = (i ? wx : 1 - wx) * (j ? wy : 1 - wy);
            if (w == 0) continue;
            // Neighbours past the border repeat the edge pixel, so edges do not fade out.
            const std::uint32_t p = At(std::clamp(ix + i, 0, width - 1), std::clamp(iy + j, 0, height - 1));
            // Weighting the colour by alpha keeps the colour of a transparent pixel from tinting
            // its neighbours.
            const double a = static_cast<double>(p >> 24) * w;
            acc[0] += a;
            acc[1] += a * ((p >> 16) & 0xFF);
            acc[2] += a * ((p >> 8) & 0xFF);
            acc[3] += a * (p & 0xFF);
        }
    }
    return Pack(acc);
}

std::uint32_t Raster::Pack(const double acc[4]) {
    // A fully transparent result has no colour to recover, and the divisions below need a nonzero
    // alpha.
    if (acc[0] <= 0) return 0;
    const auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    // Dividing by the alpha undoes the weighting. Opaque red averaged with a transparent pixel
    // gives {127.5, 127.5 * 255, 0, 0}, which packs to 0x80FF0000.
    return (channel(acc[0]) << 24) | (channel(acc[1] / acc[0]) << 16) | (channel(acc[2] / acc[0]) << 8) |
           channel(acc[3] / acc[0]);
}

}  // namespace tessel

namespace Tessel {

// ---- textures

HGTEXTURE CreateTexture(int cx, int cy, DWORD dwFilter) { return NewTexture(cx, cy, dwFilter); }

// Both accepted formats get the same 32-bit raster; any other format gives null.
HGTEXTURE CreateTextureEx(int cx, int cy, int nFormat) {
    if (nFormat != kFormatARGB32 && nFormat != kFormatEngineARGB) return nullptr;
    return NewTexture(cx, cy, 0);
}

// The same as ReleaseTexture: it gives up one reference, so the texture lives on while others hold
// it.
BOOL DeleteTexture(HGTEXTURE hTexture) { return Release(hTexture) ? TRUE : FALSE; }
BOOL ReleaseTexture(HGTEXTURE hTexture) { return Release(hTexture) ? TRUE : FALSE; }

BOOL AddRefTexture(HGTEXTURE hTexture) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Looked up and counted under one lock; with Known followed by a separate increment, another
    // thread could release the texture in between.
    if (hTexture == nullptr || r.textures.count(hTexture) == 0) return FALSE;
    ++hTexture->refs;
    return TRUE;
}

BOOL GetTextureSize(HGTEXTURE hTexture, SIZE* pSize) {
    if (pSize == nullptr || !Known(hTexture)) return FALSE;
    *pSize = SIZE{hTexture->raster.width, hTexture->raster.height};
    return TRUE;
}

int GetTexturePitch(HGTEXTURE hTexture) { return Known(hTexture) ? hTexture->raster.width * 4 : 0; }

BOOL SetTextureFilter(HGTEXTURE hTexture, DWORD dwFilter) {
    if (!Known(hTexture)) return FALSE;
    hTexture->filter = dwFilter;
    return TRUE;
}

DWORD GetTextureFilter(HGTEXTURE hTexture) { return Known(hTexture) ? hTexture->filter : 0; }

// Hands out the raster's own memory, so writes take effect directly. The pointer is good only
// while the texture lives; the pitch is in bytes, and pnPitch may be null.
BYTE* LockTextureBits(HGTEXTURE hTexture, int* pnPitch) {
    if (!Known(hTexture) || hTexture->locked) return nullptr;
    hTexture->locked = true;
    if (pnPitch != nullptr) *pnPitch = hTexture->raster.width * 4;
    return reinterpret_cast<BYTE*>(hTexture->raster.pixels.data());
}

BOOL UnlockTextureBits(HGTEXTURE hTexture) {
    if (!Known(hTexture) || !hTexture->locked) return FALSE;
    hTexture->locked = false;
    return TRUE;
}

// Copies pixels as they are, alpha included, without blending. A part that falls wholly outside
// either texture is not an error: nothing is copied and the result is TRUE.
BOOL CopyTexture(HGTEXTURE hDst, int x, int y, HGTEXTURE hSrc, const RECT* prcSrc) {
    if (!Known(hDst) || !Known(hSrc)) return FALSE;
    const tessel::Raster& src = hSrc->raster;
    tessel::Raster& dst = hDst->raster;
    RECT part{0, 0, src.width, src.height};
    if (prcSrc != nullptr && !Clip(*prcSrc, src.width, src.height, &part)) return TRUE;
    // Where the part lands, clipped to the target; the source moves along with the clip.
    const int dx = x - (prcSrc != nullptr ? prcSrc->left : 0);
    // Measured from the unclipped source corner, so cut-off rows are skipped, not shifted: with
    // prcSrc->top = -2 and y = 10, dy is 12 and source row 0 lands on row 12.
    const int dy = y - (prcSrc != nullptr ? prcSrc->top : 0);
    RECT target{part.left + dx, part.top + dy, part.right + dx, part.bottom + dy};
    RECT clipped{};
    if (!Clip(target, dst.width, dst.height, &clipped)) return TRUE;
    // Copying within one texture reads from a copy, because rows already written could be read
    // again as source and memcpy does not allow overlap.
    const std::vector<std::uint32_t> copy = hSrc == hDst ? src.pixels : std::vector<std::uint32_t>{};
    const std::vector<std::uint32_t>& from = hSrc == hDst ? copy : src.pixels;
    for (LONG row = clipped.top; row < clipped.bottom; ++row) {
        // Goes back from the clipped target to the source by subtracting the same offsets, so the
        // index stays within the clipped part.
        const std::size_t s = static_cast<std::size_t>(row - dy) * src.width + (clipped.left - dx);
        std::memcpy(&dst.At(clipped.left, row), &from[s], sizeof(std::uint32_t) * (clipped.right - clipped.left));
    }
    return TRUE;
}

// Makes a new texture for the caller to release and leaves the source unchanged. The filter is
// carried over, the label is not; qualities from kResizeSmooth upwards are smooth.
HGTEXTURE ResizeTexture(HGTEXTURE hSrc, int cx, int cy, int nQuality) {
    if (!Known(hSrc)) return nullptr;
    HGTEXTURE out = NewTexture(cx, cy, hSrc->filter);
    if (out == nullptr) return nullptr;
    tessel::ScaleInto(hSrc->raster, out->raster, nQuality >= kResizeSmooth);
    return out;
}

// ---- canvases

HGCANVAS CreateCanvas(int cx, int cy, DWORD dwFlags) {
    // The reference made here becomes the canvas's own. The flags serve as the first filter of
    // both the texture and the canvas.
    HGTEXTURE texture = NewTexture(cx, cy, dwFlags);
    if (texture == nullptr) return nullptr;
    auto* c = new HGCANVAS__;
    c->texture = texture;
    c->filter = dwFlags;
    // The callback captures the canvas and looks up its raster when called, so the DC must be
    // ended before the canvas is deleted.
    c->hdc = win::surface::CreateSurfaceDC([c](win::surface::Pixels* p) {
        tessel::Raster& raster = c->texture->raster;
        *p = win::surface::Pixels{raster.pixels.data(), raster.width, raster.height, raster.width};
        return true;
    });
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    r.canvases.insert(c);
    return c;
}

namespace {

// Takes the canvas out of the registry and ends it; its texture reference is handed back.
HGTEXTURE EndCanvas(HGCANVAS hCanvas) {
    Registry& r = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(r.mu);
        // The erase is both the check and the claim: when two calls end the same canvas, only one
        // of them gets past this line.
        if (hCanvas == nullptr || r.canvases.erase(hCanvas) == 0) return nullptr;
    }
    win::surface::DeleteSurfaceDC(hCanvas->hdc);
    HGTEXTURE texture = hCanvas->texture;
    delete hCanvas;
    return texture;
}

}  // namespace

BOOL DeleteCanvas(HGCANVAS hCanvas) {
    HGTEXTURE texture = EndCanvas(hCanvas);
    if (texture == nullptr) return FALSE;
    // Drops the canvas's reference only; a texture handed out by GetTexture stays alive for its
    // holders.
    Release(texture);
    return TRUE;
}

// Ends the canvas and passes its texture reference to the caller, who must release it. The filter
// is read first, because EndCanvas deletes the canvas, and it carries over what SetCanvasFilter
// set since creation.
HGTEXTURE CanvasToTexture(HGCANVAS hCanvas) {
    const DWORD filter = Known(hCanvas) ? hCanvas->filter : 0;
    HGTEXTURE texture = EndCanvas(hCanvas);
    if (texture != nullptr) texture->filter = filter;
    return texture;
}

BOOL GetCanvasSize(HGCANVAS hCanvas, SIZE* pSize) {
    if (!Known(hCanvas)) return FALSE;
    return GetTextureSize(hCanvas->texture, pSize);
}

BOOL SetCanvasFilter(HGCANVAS hCanvas, DWORD dwFilter) {
    if (!Known(hCanvas)) return FALSE;
    hCanvas->filter = dwFilter;
    return TRUE;
}

DWORD GetCanvasFilter(HGCANVAS hCanvas) { return Known(hCanvas) ? hCanvas->filter : 0; }

HDC GetCanvasHandle(HGCANVAS hCanvas) { return Known(hCanvas) ? hCanvas->hdc : nullptr; }

HGTEXTURE GetTexture(HGCANVAS hCanvas) {
    if (!Known(hCanvas)) return nullptr;
    // The added reference is the caller's to release. The texture is still the one the canvas
    // draws on, so later drawing shows in it.
    AddRefTexture(hCanvas->texture);
    return hCanvas->texture;
}

BOOL Save(HGCANVAS hCanvas) {
    if (!Known(hCanvas)) return FALSE;
    NoteCall(hCanvas, "Save");
    hCanvas->saved.push_back(hCanvas->state);
    return TRUE;
}

BOOL Restore(HGCANVAS hCanvas) {
    if (!Known(hCanvas)) return FALSE;
    // Noted before the stack is checked, so a Restore without a matching Save appears in
    // CanvasCalls although it returns FALSE and changes nothing.
    NoteCall(hCanvas, "Restore");
    if (hCanvas->saved.empty()) return FALSE;
    hCanvas->state = hCanvas->saved.back();
    hCanvas->saved.pop_back();
    return TRUE;
}

namespace {

// The common path of the state setters: check the handle, note the call, then let `set` change the
// current state. States already saved are not touched.
template <typename Set>
BOOL SetState(HGCANVAS hCanvas, std::string call, Set set) {
    if (!Known(hCanvas)) return FALSE;
    NoteCall(hCanvas, std::move(call));
    set(hCanvas->state);
    return TRUE;
}

}  // namespace

BOOL SetColor(HGCANVAS hCanvas, DWORD dwArgb) {
    return SetState(hCanvas, "SetColor " + Hex(dwArgb), [&](DrawState& s) { s.color = dwArgb; });
}
BOOL SetStrokeWidth(HGCANVAS hCanvas, float fWidth) {
    // Written as a negation so that NaN is refused along with negative widths. Zero is allowed,
    // and strokes then paint nothing.
    if (!(fWidth >= 0)) return FALSE;
    return SetState(hCanvas, "SetStrokeWidth " + Num(fWidth), [&](DrawState& s) { s.strokeWidth = fWidth; });
}
BOOL SetSmooth(HGCANVAS hCanvas, BOOL bSmooth) {
    return SetState(hCanvas, bSmooth != FALSE ? "SetSmooth 1" : "SetSmooth 0", [&](DrawState& s) { s.smooth = bSmooth != FALSE; });
}
BOOL SetDrawStyle(HGCANVAS hCanvas, int nStyle) {
    // The value is stored unchecked; one that matches none of the kDrawStyle constants makes
    // rectangles and circles paint nothing, though they are still recorded.
    return SetState(hCanvas, "SetDrawStyle " + std::to_string(nStyle), [&](DrawState& s) { s.style = nStyle; });
}
BOOL SetStrokeCap(HGCANVAS hCanvas, int nCap) {
    return SetState(hCanvas, "SetStrokeCap " + std::to_string(nCap), [&](DrawState& s) { s.cap = nCap; });
}
BOOL SetStrokeJoin(HGCANVAS hCanvas, int nJoin) {
    return SetState(hCanvas, "SetStrokeJoin " + std::to_string(nJoin), [&](DrawState& s) { s.join = nJoin; });
}

BOOL DrawRectangle(HGCANVAS hCanvas, float x, float y, float w, float h) {
    if (!Known(hCanvas)) return FALSE;
    RecordShape(hCanvas, "DrawRectangle", {x, y, w, h});
    // Negative sizes extend to the left or up: x = 10 with w = -4 covers 6 to 10. The record above
    // keeps the numbers as given.
    const float l = std::min(x, x + w), r = std::max(x, x + w);
    const float t = std::min(y, y + h), b = std::max(y, y + h);
    const int style = hCanvas->state.style;
    if (style == kDrawStyleFill || style == kDrawStyleFillAndStroke)
        PaintShape(hCanvas, l, t, r, b, [=](float px, float py) { return InBand(px, l, r) && InBand(py, t, b); });
    if (style == kDrawStyleStroke || style == kDrawStyleFillAndStroke) {
        const float hw = hCanvas->state.strokeWidth / 2;
        if (hw <= 0) return TRUE;
        // Round joins cut the outer corners to quarter circles.
        const bool round = hCanvas->state.join == kJoinRound;
        PaintShape(hCanvas, l - hw, t - hw, r + hw, b + hw, [=](float px, float py) {
            // The stroke straddles the edge. For a side from 10 to 20 and width 2, outer is 9 to
            // 21 and inner 11 to 19, which leaves the bands 9 to 11 and 19 to 21.
            const bool outer = InBand(px, l - hw, r + hw) && InBand(py, t - hw, b + hw);
            // When the stroke is wider than the rectangle, this band is empty and the whole outer
            // area is painted.
            const bool inner = InBand(px, l + hw, r - hw) && InBand(py, t + hw, b - hw);
            if (!outer || inner) return false;
            if (!round) return true;
            // The nearest point of the rectangle. For points within it or beside a straight edge
            // the distance stays inside the stroke, so the test below trims only the outer
            // corners.
            const float cx = px < l ? l : (px > r ? r : px);
            const float cy = py < t ? t : (py > b ? b : py);
            return (px - cx) * (px - cx) + (py - cy) * (py - cy) < hw * hw;
        });
    }
    return TRUE;
}

BOOL DrawCircle(HGCANVAS hCanvas, float cx, float cy, float fRadius) {
    if (!Known(hCanvas) || fRadius < 0) return FALSE;
    RecordShape(hCanvas, "DrawCircle", {cx, cy, fRadius});
    const int style = hCanvas->state.style;
    if (style == kDrawStyleFill || style == kDrawStyleFillAndStroke) {
        const float r2 = fRadius * fRadius;
        PaintShape(hCanvas, cx - fRadius, cy - fRadius, cx + fRadius, cy + fRadius, [=](float px, float py) {
            // Squared distances save the root. The strict comparison makes a circle of radius 0
            // fill nothing.
            return (px - cx) * (px - cx) + (py - cy) * (py - cy) < r2;
        });
    }
    if (style == kDrawStyleStroke || style == kDrawStyleFillAndStroke) {
        const float hw = hCanvas->state.strokeWidth / 2;
        // Clamped because the radius is squared below: radius 1 with width 4 would give inner =
        // -1, whose square would leave a hole in the middle.
        const float inner = std::max(0.0f, fRadius - hw), outer = fRadius + hw;
        PaintShape(hCanvas, cx - outer, cy - outer, cx + outer, cy + outer, [=](float px, float py) {
            const float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
            return d2 >= inner * inner && d2 < outer * outer;
        });
    }
    return TRUE;
}

BOOL DrawPoint(HGCANVAS hCanvas, float x, float y) {
    if (!Known(hCanvas)) return FALSE;
    RecordShape(hCanvas, "DrawPoint", {x, y});
    // A point is as large as the stroke width, centred on (x, y) and painted whatever the draw
    // style is.
    const float hw = hCanvas->state.strokeWidth / 2;
    if (hCanvas->state.cap == kCapRound) {
        PaintShape(hCanvas, x - hw, y - hw, x + hw, y + hw,
                   [=](float px, float py) { return (px - x) * (px - x) + (py - y) * (py - y) < hw * hw; });
    } else {
        PaintShape(hCanvas, x - hw, y - hw, x + hw, y + hw,
                   [=](float px, float py) { return InBand(px, x - hw, x + hw) && InBand(py, y - hw, y + hw); });
    }
    return TRUE;
}

BOOL FillSolidRect(HGCANVAS hCanvas, const RECT* pRect, DWORD dwArgb) {
    return FillSolidRectEx(hCanvas, pRect, dwArgb, 0);
}

// Writes the colour without blending, so a fill with alpha 0 erases. It takes neither the colour
// nor the style from the canvas's state.
BOOL FillSolidRectEx(HGCANVAS hCanvas, const RECT* pRect, DWORD dwArgb, DWORD dwMode) {
    if (!Known(hCanvas) || pRect == nullptr) return FALSE;
    // Recorded before clipping, so the record shows the rectangle as given even when nothing of it
    // is on the canvas.
    Record(hCanvas, std::string(dwMode & kFillAlphaOnly ? "FillAlpha " : "FillSolidRect ") + RectText(*pRect) + " #" +
                        Hex(dwArgb));
    tessel::Raster& raster = hCanvas->texture->raster;
    RECT area{};
    if (!Clip(*pRect, raster.width, raster.height, &area)) return TRUE;
    const bool alphaOnly = (dwMode & kFillAlphaOnly) != 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            std::uint32_t& px = raster.At(x, y);
            // Alpha only keeps the colour and replaces the alpha: 0xFF123456 filled with
            // 0x80000000 becomes 0x80123456.
            px = alphaOnly ? (px & 0x00FFFFFFu) | (dwArgb & 0xFF000000u) : dwArgb;
        }
    }
    return TRUE;
}

BOOL DrawTexture(HGCANVAS hCanvas, HGTEXTURE hTexture, const RECT* prcDst, const RECT* prcSrc, int nMode) {
    if (!Known(hCanvas) || !Known(hTexture)) return FALSE;
    const tessel::Raster& src = hTexture->raster;
    tessel::Raster& dst = hCanvas->texture->raster;
    // A null rectangle stands for the whole texture here, and for the whole canvas below.
    const RECT from = prcSrc != nullptr ? *prcSrc : RECT{0, 0, src.width, src.height};
    const RECT to = prcDst != nullptr ? *prcDst : RECT{0, 0, dst.width, dst.height};
    Record(hCanvas, "DrawTexture " + LabelOf(hTexture) + " " + RectText(to) +
                        (prcSrc != nullptr ? " from " + RectText(from) : std::string()) + " mode " + std::to_string(nMode));
    const LONG fw = from.right - from.left, fh = from.bottom - from.top;
    const LONG tw = to.right - to.left, th = to.bottom - to.top;
    // Empty or inverted rectangles are recorded and count as success, but draw nothing; the
    // divisions by tw and th further down rely on this.
    if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) return TRUE;
    RECT area{};
    if (!Clip(to, dst.width, dst.height, &area)) return TRUE;
    // The flag on either the texture or the canvas is enough, and it matters only when the size
    // changes.
    const bool smooth = ((hTexture->filter | hCanvas->filter) & kFilterSmooth) != 0 && (fw != tw || fh != th);
    // Drawing a canvas's texture into itself reads from a copy.
    tessel::Raster copy;
    // Both branches are lvalues, so `source` refers to `copy` or to `src`, and the raster is
    // duplicated only when a canvas draws its own texture.
    const tessel::Raster& source = hTexture == hCanvas->texture ? (copy = src) : src;
    if (fw == tw && fh == th) {
        // At its own size: pixel for pixel (what lies outside the texture is transparent).
        for (LONG y = area.top; y < area.bottom; ++y) {
            // Counted from the unclipped `to`, so a part cut off at the canvas edge is skipped
            // instead of moving the picture.
            const LONG sy = from.top + (y - to.top);
            for (LONG x = area.left; x < area.right; ++x) {
                const LONG sx = from.left + (x - to.left);
                const bool inTexture = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
                const std::uint32_t p = inTexture ? source.At(sx, sy) : 0;
                std::uint32_t& out = dst.At(x, y);
                // Copy mode replaces the pixel even with a transparent one, so whatever lies
                // outside the texture erases the canvas there.
                out = nMode == kDrawCopy ? p : Over(out, p);
            }
        }
        return TRUE;
    }
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            // Maps the centre of the target pixel into the source. Two pixels drawn four wide give
            // 0.25, 0.75, 1.25 and 1.75, so each source pixel appears twice.
            const double sx = from.left + (x - to.left + 0.5) * fw / tw;
            const double sy = from.top + (y - to.top + 0.5) * fh / th;
            std::uint32_t p = 0;
            // Tested first because Sample would repeat the edge pixel for points outside, where
            // transparency is wanted. Smooth sampling may still take in neighbours just beyond
            // `from`.
            if (sx >= 0 && sy >= 0 && sx < source.width && sy < source.height) p = source.Sample(sx, sy, smooth);
            std::uint32_t& out = dst.At(x, y);
            out = nMode == kDrawCopy ? p : Over(out, p);
        }
    }
    return TRUE;
}

}  // namespace Tessel

namespace tessel {

void ScaleInto(const Raster& src, Raster& dst, bool smooth) {
    // Source pixels per target pixel, above 1 when shrinking. The target must not be empty.
    const double kx = static_cast<double>(src.width) / dst.width;
    const double ky = static_cast<double>(src.height) / dst.height;
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            if (!smooth) {
                dst.At(x, y) = src.Sample((x + 0.5) * kx, (y + 0.5) * ky, false);
                continue;
            }
            // Bilinear sampling is used when neither side shrinks; if only one does, both go
            // through the averaging below.
            if (kx <= 1 && ky <= 1) {
                dst.At(x, y) = src.Sample((x + 0.5) * kx, (y + 0.5) * ky, true);
                continue;
            }
            // Shrinking: the average of the source area the pixel covers, weighted by overlap.
            const double x0 = x * kx, x1 = (x + 1) * kx, y0 = y * ky, y1 = (y + 1) * ky;
            double acc[4] = {0, 0, 0, 0};
            double total = 0;
            for (int sy = static_cast<int>(std::floor(y0)); sy < std::min<double>(std::ceil(y1), src.height); ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                // Five pixels shrunk to two make kx 2.5: the first target pixel covers 0 to 2.5
                // and weighs source pixels 0, 1 and 2 by 1, 1 and 0.5; the second weighs 2, 3 and
                // 4 by 0.5, 1 and 1.
                for (int sx = static_cast<int>(std::floor(x0)); sx < std::min<double>(std::ceil(x1), src.width);
                     ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    if (w <= 0) continue;
                    const std::uint32_t p = src.At(sx, sy);
                    const double a = static_cast<double>(p >> 24) * w;
                    acc[0] += a;
                    acc[1] += a * ((p >> 16) & 0xFF);
                    acc[2] += a * ((p >> 8) & 0xFF);
                    acc[3] += a * (p & 0xFF);
                    total += w;
                }
            }
            // Turns the sums into averages over the covered area; Pack then divides the colours by
            // the averaged alpha.
            if (total > 0)
                for (double& v : acc) v /= total;
            dst.At(x, y) = Raster::Pack(acc);
        }
    }
}

}  // namespace tessel

namespace tessel::sim {

namespace {

const Raster* RasterOf(HGTEXTURE h) { return Known(h) ? &h->raster : nullptr; }

}  // namespace

DWORD TexturePixel(HGTEXTURE hTexture, int x, int y) {
    const Raster* r = RasterOf(hTexture);
    // Outside the raster, or for an unknown handle, the answer is 0, the same as for a transparent
    // black pixel.
    if (r == nullptr || x < 0 || y < 0 || x >= r->width || y >= r->height) return 0;
    return r->At(x, y);
}

DWORD CanvasPixel(HGCANVAS hCanvas, int x, int y) {
    return Known(hCanvas) ? TexturePixel(hCanvas->texture, x, y) : 0;
}

std::vector<DWORD> TexturePixels(HGTEXTURE hTexture) {
    const Raster* r = RasterOf(hTexture);
    if (r == nullptr) return {};
    return std::vector<DWORD>(r->pixels.begin(), r->pixels.end());
}

std::vector<DWORD> CanvasPixels(HGCANVAS hCanvas) {
    return Known(hCanvas) ? TexturePixels(hCanvas->texture) : std::vector<DWORD>{};
}

HGTEXTURE TextureFromPixels(int cx, int cy, const std::vector<DWORD>& pixels) {
    // The signs are checked before the casts, which would turn a negative side into a huge number.
    // The pixel count must match exactly.
    if (cx < 1 || cy < 1 || pixels.size() != static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy))
        return nullptr;
    HGTEXTURE t = NewTexture(cx, cy, 0);
    if (t != nullptr) std::copy(pixels.begin(), pixels.end(), t->raster.pixels.begin());
    return t;
}

HGTEXTURE SolidTexture(int cx, int cy, DWORD dwArgb) {
    // The sides are raised to 0 so that a negative one cannot ask for an enormous vector;
    // TextureFromPixels then refuses it.
    return TextureFromPixels(cx, cy, std::vector<DWORD>(static_cast<std::size_t>(std::max(cx, 0)) * std::max(cy, 0), dwArgb));
}

std::vector<std::string> CanvasCalls(HGCANVAS hCanvas) {
    if (!Known(hCanvas)) return {};
    return std::vector<std::string>(hCanvas->calls.begin(), hCanvas->calls.end());
}

void ClearCanvasCalls(HGCANVAS hCanvas) {
    if (Known(hCanvas)) hCanvas->calls.clear();
}

bool IsTexture(HGTEXTURE hTexture) { return Known(hTexture); }

bool WritePng(HGTEXTURE hTexture, const std::string& path) {
    const Raster* r = RasterOf(hTexture);
    if (r == nullptr) return false;
    // Zeroed first, since libpng's simplified interface expects unused fields to be 0.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(r->width);
    image.height = static_cast<png_uint_32>(r->height);
    // B, G, R, A in memory: the pixels as they are.
    image.format = PNG_FORMAT_BGRA;
    // Row stride 0 tells libpng that the rows follow each other without padding, as they do in
    // Raster.
    return png_image_write_to_file(&image, path.c_str(), 0, r->pixels.data(), 0, nullptr) != 0;
}

bool WritePng(HGCANVAS hCanvas, const std::string& path) { return Known(hCanvas) && WritePng(hCanvas->texture, path); }

bool SetTextureLabel(HGTEXTURE hTexture, const std::string& label) {
    if (!Known(hTexture)) return false;
    // Used by later DrawTexture records; those already made keep their text. An empty label shows
    // there as "texture".
    hTexture->label = label;
    return true;
}

std::string TextureLabel(HGTEXTURE hTexture) { return Known(hTexture) ? hTexture->label : std::string(); }

std::vector<std::string> DrawsOf(HGCANVAS hCanvas) {
    if (!Known(hCanvas)) return {};
    return std::vector<std::string>(hCanvas->draws.begin(), hCanvas->draws.end());
}

void ClearDraws(HGCANVAS hCanvas) {
    if (Known(hCanvas)) hCanvas->draws.clear();
}
bool IsCanvas(HGCANVAS hCanvas) { return Known(hCanvas); }

int TextureRefs(HGTEXTURE hTexture) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Read under the lock that guards the count. A live texture has at least 1, so 0 means an
    // unknown handle.
    return hTexture != nullptr && r.textures.count(hTexture) != 0 ? hTexture->refs : 0;
}

std::size_t LiveTextures() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Includes the textures that live canvases hold as their own rasters.
    return r.textures.size();
}

std::size_t LiveCanvases() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.canvases.size();
}

}  // namespace tessel::sim

/*
 * Walks a window's element tree and paints it into a cairo picture that is saved as a PNG.
 * DrawWindowPicture checks the size, draws the window's own box and lets DrawChildren go down the
 * tree, a parent before its children, so that children lie on top. DrawBox picks the colours and
 * lays the element's own look over the fill, taken from a temporary Tessel canvas whose pixels
 * SurfaceOf converts for cairo. Failures of the window, its size or the file come back as false
 * with a text, while an element whose look cannot be had just keeps its plain box.
 */
#include "WindowPicture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <memory>

#include "hearth/StrConv.h"
#include "tessel/sim.h"
#include "zk/ZKLayout.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace host {

namespace {

struct TagColours {
    const wchar_t* tag;
    BoxColours colours;
};

// Tags are compared exactly, upper and lower case included, from the top down.
constexpr TagColours kTagColours[] = {
    {L"window", kWindowColours},         {L"popupwindow", kWindowColours}, {L"frame", kFrameColours},
    {L"control", kControlColours},       {L"button", kButtonColours},      {L"checkbutton", kCheckButtonColours},
    {L"tabcontrol", kTabColours},        {L"tabbutton", kTabColours},      {L"memberlist", kListColours},
    {L"combo", kComboColours},           {L"volumecontrol", kVolumeColours}, {L"sidebar", kSidebarColours},
    {L"image", kImageColours},           {L"static", kStaticColours},      {L"msgview", kMessageViewColours},
};

// The font caches of the process go at its exit, when no picture is drawn any more, so that a
// leak checker sees them freed.
void ReleaseFontCaches() {
    // Cairo must go first: its font caches hold fontconfig objects, which FcFini expects to be
    // released already.
    cairo_debug_reset_static_data();
    FcFini();
}

bool IsWindowTag(const std::wstring& tag) { return tag == L"window" || tag == L"popupwindow"; }

void Ink(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// The narrowing casts keep the lowest eight bits, so no masks are needed: 0x3060A0 gives 0x30,
// 0x60 and 0xA0.
Rgb RgbOf(unsigned rgb) {
    return Rgb{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
               static_cast<unsigned char>(rgb)};
}

// When centred, (x, y) is the top left of a box of cx by cy; otherwise it is where the baseline
// starts, and cx and cy are not used.
void Write(cairo_t* cr, const std::string& text, double size, const Rgb& ink, double x, double y, bool centred,
           double cx, double cy) {
    if (text.empty()) return;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    Ink(cr, ink);
    if (centred) {
        cairo_text_extents_t extents{};
        cairo_text_extents(cr, text.c_str(), &extents);
        // The extents describe the ink relative to the baseline's start, so the bearings are taken
        // off to centre the ink itself. With a box 20 high, ink 8 high and a y bearing of -8, the
        // baseline lands at y + 14 and the ink fills y + 6 to y + 14.
        x += (cx - extents.width) / 2 - extents.x_bearing;
        y += (cy - extents.height) / 2 - extents.y_bearing;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A cairo picture of the texture's pixels (cairo's are premultiplied).
SurfacePtr SurfaceOf(HGTEXTURE hTexture) {
    SIZE size{};
    // An empty pointer tells DrawElementLayer to leave the layer out.
    if (!Tessel::GetTextureSize(hTexture, &size)) return SurfacePtr(nullptr, &cairo_surface_destroy);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy), &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return SurfacePtr(nullptr, &cairo_surface_destroy);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const std::vector<DWORD> pixels = tessel::sim::TexturePixels(hTexture);
    for (LONG y = 0; y < size.cy; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (LONG x = 0; x < size.cx; ++x) {
            // The source rows follow each other without padding, while cairo's rows lie stride
            // bytes apart.
            const DWORD p = pixels[static_cast<std::size_t>(y) * size.cx + x];
            const std::uint32_t a = p >> 24;
            // Multiplies by alpha with rounding: colour 200 at alpha 128 gives (25600 + 127) / 255
            // = 100. At alpha 0 every channel becomes 0.
            const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    }
    // Cairo has to be told that its pixels were written directly, or it may go on using what it
    // knew of them before.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The element's picture and what its painter draws, over its box.
void DrawElementLayer(cairo_t* cr, IZKElement* pElement, double x, double y, double cx, double cy) {
    HGCANVAS hCanvas = Tessel::CreateCanvas(static_cast<int>(cx), static_cast<int>(cy), 0);
    if (hCanvas == nullptr) return;
    // The look is drawn at the canvas's own origin; cairo moves it to the element's place when it
    // paints the layer.
    if (Util::ZK::DrawElementLook(pElement, hCanvas, 0, 0)) {
        HGTEXTURE hTexture = Tessel::GetTexture(hCanvas);
        if (SurfacePtr layer = SurfaceOf(hTexture)) {
            cairo_set_source_surface(cr, layer.get(), x, y);
            cairo_paint(cr);
        }
        // SurfaceOf copied the pixels, so nothing needs the texture any more. It is released
        // before the canvas it came from.
        Tessel::ReleaseTexture(hTexture);
    }
    Tessel::DeleteCanvas(hCanvas);
}

// The element's box at (x, y, cx, cy), then what it holds.
void DrawBox(cairo_t* cr, IZKElement* pElement, double x, double y, double cx, double cy) {
    const zk::sim::ElementState state = zk::sim::StateOf(pElement);
    // Later choices win: the type gives both colours, a readable fill attribute replaces the fill,
    // and a disabled element loses both to the grey pair, its fill attribute included.
    BoxColours colours = ColoursOfTag(state.type);
    unsigned rgb = 0;
    if (zk::ParseFillColour(zk::sim::AttributeOf(pElement, zk::kFillAttr), rgb)) colours.fill = RgbOf(rgb);
    if (!state.enabled) colours = kDisabledColours;

    cairo_save(cr);
    cairo_rectangle(cr, x, y, cx, cy);
    // Cuts long texts and the look at the box's edge. The restore at the end lifts the clip, so
    // children drawn later may reach beyond their parent.
    cairo_clip(cr);
    Ink(cr, colours.fill);
    cairo_paint(cr);
    DrawElementLayer(cr, pElement, x, y, cx, cy);
    cairo_set_line_width(cr, 1);
    Ink(cr, colours.border);
    // Half a pixel in and one pixel less puts the line on the outermost pixels: a box from 10 to
    // 50 gets lines centred at 10.5 and 49.5.
    cairo_rectangle(cr, x + 0.5, y + 0.5, cx - 1, cy - 1);
    cairo_stroke(cr);
    if (state.type == L"checkbutton" && state.face != 0) {
        Ink(cr, kCheckMark);
        // A filled triangle over the border; in a box at (0, 0) that is 100 wide its corners are
        // (90, 0), (100, 0) and (100, 10).
        cairo_move_to(cr, x + cx - kCheckMarkSide, y);
        cairo_line_to(cr, x + cx, y);
        cairo_line_to(cr, x + cx, y + kCheckMarkSide);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The texts come last, so neither the look nor the border covers them. The name's baseline
    // lies 8 below the top edge.
    Write(cr, hearth::WideToUtf8(state.name), 7, kNameInk, x + 2, y + 8, false, cx, cy);
    Write(cr, hearth::WideToUtf8(state.text), 11, kTextInk, x, y, true, cx, cy);
    cairo_restore(cr);
}

// The shown children of an element, each at its rectangle in the window.
void DrawChildren(cairo_t* cr, IZKElement* pParent) {
    for (const CJMComPtr<IZKElement>& spChild : zk::sim::ChildrenOf(pParent)) {
        const zk::sim::ElementState state = zk::sim::StateOf(spChild);
        // The continue also passes over the recursion below, so a destroyed element is left out
        // with its whole subtree.
        if (state.hidden || state.destroyed || IsWindowTag(state.type)) continue;
        RECT rc{};
        spChild->GetRect(&rc);
        // An element without an area gets no box, but its children are still visited, as each has
        // a rectangle of its own.
        if (rc.right > rc.left && rc.bottom > rc.top)
            DrawBox(cr, spChild, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        DrawChildren(cr, spChild);
    }
}

}  // namespace

BoxColours ColoursOfTag(const std::wstring& tag) {
    for (const TagColours& t : kTagColours)
        if (tag == t.tag) return t.colours;
    return kFrameColours;
}

bool DrawWindowPicture(IZKElement* pWindow, const std::string& path, long& cx, long& cy, std::string& error) {
    if (pWindow == nullptr) {
        error = "no window";
        return false;
    }
    RECT rc{};
    pWindow->GetRect(&rc);
    // Set before the check, so the caller sees the size even when it is refused; a null window
    // leaves both values untouched.
    cx = rc.right - rc.left;
    cy = rc.bottom - rc.top;
    // The upper limit also keeps the casts to int below in range.
    if (cx <= 0 || cy <= 0 || cx > kMaxPictureSide || cy > kMaxPictureSide) {
        error = "the window's size " + std::to_string(cx) + " x " + std::to_string(cy) + " cannot be drawn";
        return false;
    }
    // A function's static is initialised once, so the release is registered with the first picture
    // and not again for later ones.
    static const bool s_bReleaseAtExit = std::atexit(ReleaseFontCaches) == 0;
    (void)s_bReleaseAtExit;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cx), static_cast<int>(cy)),
        &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "no picture of " + std::to_string(cx) + " x " + std::to_string(cy);
        return false;
    }
    {
        // The context ends with this block, before the surface is flushed and written.
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
        Ink(cr.get(), kPictureBackground);
        cairo_paint(cr.get());
        // The window's rectangle serves for its size alone; its box starts at the picture's
        // origin.
        DrawBox(cr.get(), pWindow, 0, 0, static_cast<double>(cx), static_cast<double>(cy));
        DrawChildren(cr.get(), pWindow);
    }
    cairo_surface_flush(surface.get());
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(written);
        return false;
    }
    return true;
}

bool WriteTexturePng(HGTEXTURE hTexture, const std::string& path, std::string& error) {
    // Checked apart from the writing, so a bad handle and a file that cannot be written give
    // different errors.
    if (!tessel::sim::IsTexture(hTexture)) {
        error = "no texture to write";
        return false;
    }
    if (!tessel::sim::WritePng(hTexture, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace host

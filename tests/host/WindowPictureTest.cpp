// Pictures of the open windows: the boxes of a small window checked as pixels of its PNG,
// and the "snapshot" step that writes them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostOptions.h"
#include "ScenarioSteps.h"
#include "SnapshotSteps.h"
#include "TestFiles.h"
#include "WindowPicture.h"
#include "testkit/StepKit.h"
#include "tessel/sim.h"
#include "zk/ZKLayout.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

// Failures print the colours.
namespace host {
// It stands in namespace host because the test library finds the operator through the namespace of
// Rgb. The int casts matter: an unsigned char would be printed as a character.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace host

namespace {

using hosttest::TempFolder;

// A PNG read back.
class CPicture {
public:
    // Cairo answers a missing or broken file with a surface in an error state, not with null. The
    // surface can therefore be destroyed in every case, but Ok() has to be checked before pixels
    // are read.
    explicit CPicture(const std::string& path)
        : m_surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy) {}
    bool Ok() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(m_surface.get()); }
    int Height() const { return cairo_image_surface_get_height(m_surface.get()); }
    // The point must lie inside the picture, as nothing checks it. The flush comes first because
    // Cairo requires it before a surface's memory is read directly.
    host::Rgb At(int x, int y) const {
        cairo_surface_flush(m_surface.get());
        // Rows are a stride apart, counted in bytes, which may be more than the width times four.
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface.get()) + y * cairo_image_surface_get_stride(m_surface.get());
        // Each pixel is a 32-bit number in the machine's byte order with red in bits 16 to 23, so
        // the shifts work on any byte order: 0xFFA0B0C0 gives A0, B0, C0. The top byte is dropped.
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        return host::Rgb{static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                         static_cast<unsigned char>(pixel)};
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
};

// The rectangle is in window coordinates even for a child of a frame: "Inner" at (20, 70) lies
// within "Panel", which starts at (10, 60), and is not moved by it.
CJMComPtr<IZKElement> Place(const wchar_t* tag, const wchar_t* name, IZKElement* pParent, RECT rc,
                            const wchar_t* text = nullptr) {
    CJMComPtr<IZKElement> spElement = zk::sim::NewTypedElement(tag, name, pParent);
    spElement->SetRect(&rc);
    if (text != nullptr) spElement->SetText(text);
    return spElement;
}

// The test window: 240 x 120, a button, a disabled button, a hidden frame holding a button,
// a checked check button and a frame with a fill of its own.
CJMComPtr<IZKElement> TestWindow(const wchar_t* name = L"TestWin") {
    CJMComPtr<IZKElement> win = com::QueryTo<IZKElement>(zk::sim::NewWin(name).p());
    win->SetSize(240, 120);
    Place(L"button", L"Ok", win, {10, 10, 90, 50}, L"OK");
    Place(L"button", L"Off", win, {100, 10, 180, 50}, L"Off")->SetEnabled(FALSE);
    CJMComPtr<IZKElement> panel = Place(L"frame", L"Panel", win, {10, 60, 110, 110});
    Place(L"button", L"Inner", panel, {20, 70, 60, 100}, L"In");
    // Only the frame is hidden; the button inside keeps its own shown state. A painter that looked
    // at each element alone would still draw it, which the pixel at (50, 95) would reveal.
    panel->SetHidden(TRUE);
    CJMComPtr<IZKElement> check = Place(L"checkbutton", L"Check", win, {130, 60, 230, 110}, L"Mute");
    // Face 1 is the checked state, and SetFace(0) takes the mark away again.
    check->SetFace(1);
    CJMComPtr<IZKElement> tinted = Place(L"frame", L"Tinted", win, {190, 10, 230, 50});
    com::QueryTo<IZKAttributeSupporter>(tinted.p())->SetAttribute(zk::kFillAttr, L"#336699");
    return win;
}

class WindowPictureTest : public folio::testkit::HostFixture {
protected:
    // The simulated elements outlive a test, and windows are numbered in opening order. Leftovers
    // would shift the file names, so they are cleared on both sides, and the snapshot folder is
    // emptied at the end for the same reason.
    WindowPictureTest() { zk::sim::ResetElements(); }
    ~WindowPictureTest() override {
        host::SetSnapshotFolder("");
        zk::sim::ResetElements();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    // The timeline is not emptied between steps, so the lines of all steps of a test add up in the
    // order they were written.
    std::vector<std::string> Snapshots() {
        std::vector<std::string> out;
        for (const auto& line : Timeline().Lines())
            if (line.category == "snapshot") out.push_back(line.text);
        return out;
    }

    TempFolder m_dir;
    host::CStepKinds m_kinds;
};

TEST_F(WindowPictureTest, EachShownBoxHasTheColoursOfItsKindAndTheHiddenFrameIsBackground) {
    CJMComPtr<IZKElement> win = TestWindow();
    const std::string path = m_dir.Path("win.png");
    long cx = 0, cy = 0;
    std::string error;
    ASSERT_TRUE(host::DrawWindowPicture(win, path, cx, cy, error)) << error;
    EXPECT_EQ(cx, 240);
    EXPECT_EQ(cy, 120);

    CPicture picture(path);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Width(), 240);
    EXPECT_EQ(picture.Height(), 120);
    // The points sit where only one box can colour them. The check mark at (227, 63) is 3 in from
    // the right edge 230 and 3 down from 60; the plain button is read near the same corner, at
    // (86, 13), to show that it has no mark. Right edges are exclusive: the box from 100 to 180
    // has its last column at 179.
    const struct {
        const char* where;
        int x, y;
        host::Rgb colour;
    } pixels[] = {
        {"the window's border", 0, 60, host::kWindowColours.border},
        {"between the boxes", 120, 55, host::kPictureBackground},
        {"the button", 80, 45, host::kButtonColours.fill},
        {"the button's border", 10, 45, host::kButtonColours.border},
        {"the button's top right corner, unmarked", 86, 13, host::kButtonColours.fill},
        {"the disabled button", 170, 45, host::kDisabledColours.fill},
        {"the disabled button's border", 179, 45, host::kDisabledColours.border},
        {"the hidden frame's place", 100, 105, host::kPictureBackground},
        {"the place of the button in the hidden frame", 50, 95, host::kPictureBackground},
        {"the check button", 140, 105, host::kCheckButtonColours.fill},
        {"the check button's border", 130, 100, host::kCheckButtonColours.border},
        {"the check mark", 227, 63, host::kCheckMark},
        {"the frame with its own fill", 225, 45, host::Rgb{0x33, 0x66, 0x99}},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(picture.At(p.x, p.y), p.colour);
    }

    // Unchecked, the corner is the check button's own; shown, the frame is drawn.
    zk::sim::FindElement(win, L"Check")->SetFace(0);
    zk::sim::FindElement(win, L"Panel")->SetHidden(FALSE);
    ASSERT_TRUE(host::DrawWindowPicture(win, path, cx, cy, error)) << error;
    // The second drawing replaced the file under the same path, so it has to be read anew; the
    // first CPicture still holds the old pixels.
    CPicture again(path);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.At(227, 63), host::kCheckButtonColours.fill);
    EXPECT_EQ(again.At(100, 105), host::kFrameColours.fill);
    EXPECT_EQ(again.At(50, 95), host::kButtonColours.fill);
}

TEST_F(WindowPictureTest, AnElementsTextureAndItsPainterShowOverItsBox) {
    CJMComPtr<IZKElement> win = TestWindow();
    // A 2 x 1 texture stretched over the "Ok" button: left half red, right half blue at half
    // alpha over the button's fill.
    CJMComPtr<IZKTextureSupporter> spPicture = com::QueryTo<IZKTextureSupporter>(zk::sim::FindElement(win, L"Ok").p());
    spPicture->SetImageMode(kZKImageModeStretch);
    // The button is 80 wide from x = 10, so the seam of the two texels falls at x = 50. The points
    // at 30 and 70 lie well to each side, away from any smoothing there.
    spPicture->SetTexture(tessel::sim::TextureFromPixels(2, 1, {0xFFFF0000u, 0x800000FFu}));
    const std::string path = m_dir.Path("tex.png");
    long cx = 0, cy = 0;
    std::string error;
    ASSERT_TRUE(host::DrawWindowPicture(win, path, cx, cy, error)) << error;
    CPicture picture(path);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.At(30, 40), (host::Rgb{0xFF, 0, 0}));
    const host::Rgb fill = host::kButtonColours.fill;
    // The expected mix for alpha 0x80 = 128 of 255, rounded: blue 255 over 0 gives (0 * 127 + 255
    // * 128 + 127) / 255 = 128. The comparison allows a difference of 1, since the drawing may
    // round in another order.
    const auto half = [](unsigned char under, unsigned char over) {
        return static_cast<unsigned char>((under * 127 + over * 128 + 127) / 255);
    };
    const host::Rgb blended = picture.At(70, 40);
    EXPECT_NEAR(blended.r, half(fill.r, 0), 1);
    EXPECT_NEAR(blended.b, half(fill.b, 0xFF), 1);
    EXPECT_EQ(picture.At(10, 45), host::kButtonColours.border) << "the border over the picture";

    // A texture written as a PNG reads back as its pixels.
    HGTEXTURE t = tessel::sim::TextureFromPixels(2, 1, {0xFF102030u, 0xFFA0B0C0u});
    ASSERT_TRUE(host::WriteTexturePng(t, m_dir.Path("t.png"), error)) << error;
    // Deleted here on purpose: the last check passes the same stale handle and expects a refusal.
    Tessel::DeleteTexture(t);
    CPicture written(m_dir.Path("t.png"));
    ASSERT_TRUE(written.Ok());
    EXPECT_EQ(written.At(1, 0), (host::Rgb{0xA0, 0xB0, 0xC0}));
    EXPECT_FALSE(host::WriteTexturePng(t, m_dir.Path("gone.png"), error)) << "a deleted texture";
}

TEST_F(WindowPictureTest, AWindowWithoutASizeOrAFileThatCannotBeWrittenIsAnError) {
    CJMComPtr<IZKElement> empty = com::QueryTo<IZKElement>(zk::sim::NewWin(L"Empty").p());
    long cx = 0, cy = 0;
    std::string error;
    EXPECT_FALSE(host::DrawWindowPicture(empty, m_dir.Path("empty.png"), cx, cy, error));
    EXPECT_NE(error.find("0 x 0"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("empty.png")));
    // Emptied so that the next search cannot succeed on the text of the failure before.
    error.clear();
    EXPECT_FALSE(host::DrawWindowPicture(TestWindow(), m_dir.Path("no/such/folder.png"), cx, cy, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(WindowPictureTest, TheSnapshotStepNamesEachFileWithItsWindowAndSize) {
    // Without a folder nothing is drawn, and the step says so.
    TestWindow(L"First");
    host::StepResult r = Run(R"({"kind": "snapshot"})");
    // A scenario with snapshot steps still passes when no folder is set; the message then names
    // the option that would turn the pictures on.
    EXPECT_TRUE(r.passed);
    EXPECT_NE(r.message.find("--snapshots"), std::string::npos) << r.message;
    EXPECT_TRUE(Snapshots().empty());

    const std::string folder = m_dir.Path("pictures");
    host::SetSnapshotFolder(folder);
    r = Run(R"({"kind": "snapshot", "window": "First", "file": "first.png"})");
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(Snapshots(), (std::vector<std::string>{folder + "/first.png: window \"First\", 240 x 120"}));
    EXPECT_EQ(CPicture(folder + "/first.png").Width(), 240);

    // Every open window, numbered in opening order; a window without a size is only noted.
    zk::sim::NewWin(L"Sizeless");
    CJMComPtr<IZKElement> second = TestWindow(L"Second");
    // The picture follows the window's size, not its children: the check button now lies beyond
    // the 100 x 50 area.
    second->SetSize(100, 50);
    ASSERT_TRUE(Run(R"({"kind": "snapshot"})").passed);
    const std::vector<std::string> lines = Snapshots();
    // One line from the named snapshot above and three from this step, one for each open window.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], folder + "/snapshot-2-1.png: window \"First\", 240 x 120");
    EXPECT_EQ(lines[2], "window \"Sizeless\" has no size: not drawn");
    // The last number is the window's place among the open ones, not a count of files. "Sizeless"
    // uses up 2 although it gets no picture, so "Second" is 3.
    EXPECT_EQ(lines[3], folder + "/snapshot-2-3.png: window \"Second\", 100 x 50");
    EXPECT_EQ(CPicture(folder + "/snapshot-2-3.png").Height(), 50);

    r = Run(R"({"kind": "snapshot", "window": "Nowhere"})");
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("no open window \"Nowhere\""), std::string::npos) << r.message;
    // A window asked for by name must be drawn, so the missing size that was only noted above
    // fails the step here.
    r = Run(R"({"kind": "snapshot", "window": "Sizeless"})");
    EXPECT_FALSE(r.passed);

    // The end of a run draws every open window as "end".
    std::string error;
    EXPECT_TRUE(host::SnapshotAtEnd(Timeline(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder + "/end-1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/end-3.png"));
}

TEST_F(WindowPictureTest, TheFileIsAPlainNameInTheFolder) {
    // Each name breaks the rule in its own way: a step upwards, an absolute path, a subfolder, a
    // leading dot, nothing at all, a blank. The error must name the "file" field.
    for (const char* bad : {"../up.png", "/tmp/x.png", "a/b.png", ".hidden", "", "a b.png"}) {
        SCOPED_TRACE(bad);
        const std::string error =
            folio::testkit::StepError(m_kinds, std::string(R"({"kind": "snapshot", "file": ")") + bad + "\"}");
        EXPECT_NE(error.find("file"), std::string::npos) << error;
    }
    EXPECT_NE(folio::testkit::StepError(m_kinds, R"({"kind": "snapshot", "window": ""})").find("window"),
              std::string::npos);
    EXPECT_EQ(folio::testkit::StepError(m_kinds, R"({"kind": "snapshot", "file": "tile_2-a.png"})"), "");
}

TEST(SnapshotOptions, TheFolderAndTheEndPictureComeFromTheCommandLine) {
    const host::HostOptions defaults;
    host::HostOptions got;
    std::string error;
    ASSERT_TRUE(host::ParseHostOptions({"--snapshots", "pics", "--snapshot-end"}, defaults, got, error)) << error;
    EXPECT_EQ(got.snapshots, "pics");
    EXPECT_TRUE(got.snapshotEnd);
    // got still holds "pics" from the first call, yet the option is refused for want of a folder.
    // Parsing thus starts from defaults, not from what the result held before.
    EXPECT_FALSE(host::ParseHostOptions({"--snapshot-end"}, defaults, got, error));
    EXPECT_EQ(error, "--snapshot-end needs --snapshots DIR");
    // The option is the last argument and lacks its value.
    EXPECT_FALSE(host::ParseHostOptions({"--snapshots"}, defaults, got, error));
}

}  // namespace

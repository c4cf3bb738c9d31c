// Pictures of the host's open windows: a window's element tree drawn to a PNG. Each shown
// element is a box at its rectangle, its border and fill by its type (the colours below),
// greyed when disabled, a check button that is checked with a mark in its top right corner;
// a "fill" layout attribute ("#RRGGBB") gives the fill instead. The name is written small at
// the top left, the text in the middle. Hidden elements are left out with what they hold, and
// so are windows inside the tree (they are pictures of their own). Over its fill an element's
// picture (its texture) and what its painter draws on the paint message show.
#pragma once

#include <string>

#include "tessel/Tessel.h"
#include "zk/ZKElement.h"

namespace host {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct BoxColours {
    Rgb border;
    Rgb fill;
};

// Under every window: what shows where no element is drawn. A window is filled with it.
constexpr Rgb kPictureBackground{0xF7, 0xF7, 0xF7};
constexpr BoxColours kWindowColours{{0x40, 0x40, 0x40}, kPictureBackground};
constexpr BoxColours kFrameColours{{0xA0, 0xA0, 0xA0}, {0xE8, 0xEC, 0xF0}};
constexpr BoxColours kControlColours{{0x78, 0x90, 0xA8}, {0xDD, 0xE6, 0xEE}};
constexpr BoxColours kButtonColours{{0x30, 0x60, 0xA0}, {0xBC, 0xD4, 0xF0}};
constexpr BoxColours kCheckButtonColours{{0x30, 0x70, 0x40}, {0xC8, 0xE8, 0xC8}};
constexpr BoxColours kTabColours{{0x80, 0x60, 0x30}, {0xF0, 0xE0, 0xC0}};
constexpr BoxColours kListColours{{0x60, 0x60, 0x90}, {0xE0, 0xE0, 0xF4}};
constexpr BoxColours kComboColours{{0x90, 0x50, 0x70}, {0xF0, 0xD8, 0xE4}};
constexpr BoxColours kVolumeColours{{0x50, 0x70, 0x70}, {0xD4, 0xEC, 0xEC}};
constexpr BoxColours kSidebarColours{{0x70, 0x60, 0x50}, {0xEC, 0xE4, 0xDC}};
constexpr BoxColours kImageColours{{0xB0, 0x80, 0x00}, {0xFF, 0xF2, 0xC0}};
constexpr BoxColours kStaticColours{{0xC8, 0xC8, 0xC8}, {0xFC, 0xFC, 0xFC}};
constexpr BoxColours kMessageViewColours{{0x5A, 0x5A, 0x5A}, {0xFF, 0xFF, 0xFF}};
constexpr BoxColours kDisabledColours{{0xB4, 0xB4, 0xB4}, {0xDC, 0xDC, 0xDC}};
constexpr Rgb kCheckMark{0xE0, 0x50, 0x20};
constexpr Rgb kNameInk{0x70, 0x70, 0x70};
constexpr Rgb kTextInk{0x20, 0x20, 0x20};
// The mark's side, in pixels.
constexpr int kCheckMarkSide = 10;
// The largest side a picture may have.
constexpr long kMaxPictureSide = 16384;

// The colours of an element type (its layout tag); a frame's for an unknown one.
BoxColours ColoursOfTag(const std::wstring& tag);

// Draws the window to a PNG at `path`; its size in `cx`, `cy`. False with `error` when the
// window has no size or the file cannot be written.
bool DrawWindowPicture(IZKElement* pWindow, const std::string& path, long& cx, long& cy, std::string& error);

// Writes the texture's pixels (a canvas's through Tessel::GetTexture) as a PNG at `path`.
bool WriteTexturePng(HGTEXTURE hTexture, const std::string& path, std::string& error);

}  // namespace host

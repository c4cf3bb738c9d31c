// The framework's layout pass: each element's rectangle from its own place and the layout
// attributes of the tree (text attributes of the elements, also given in layout files):
//
//   "layout" of a parent  "none" (or unset): each child at its own place: its alignment
//                         inside the parent when it has one, else the rectangle code gave
//                         it, else the parent's top left corner moved by its margins; its
//                         size is its own (the rectangle code gave it, else SetSize);
//                         "horizontal" / "vertical": the shown children one after the
//                         other in child order, each its own width (height) plus margins, a
//                         child without a height (width) as high (wide) as the parent;
//                         such a parent without a size is as large as its shown children
//   "dock" of a child     in a "none" parent, the shown docked children in order take
//                         their room off what is left of the parent: "1" a column at the
//                         left (its own width), "2" a row at the top (its own height), "4"
//                         all that is left
//   "fill"                the colour a picture of the window fills the element with,
//                         "#RRGGBB" (not read here)
//
// Rectangles are in the coordinates of the element's window: a window is placed on the
// screen, its children from (0, 0). The pass runs synchronously after each change of a size,
// a rectangle, a margin, the hidden state, the children or a layout attribute, over the
// whole tree that holds the changed element; then message 1101 goes to each element whose
// rectangle changed its size (first word its width, second its height), in tree order.
#pragma once

#include <string>

#include "win/WinTypes.h"

namespace zk {

class CZKSimElement;

// The framework's size-changed message.
constexpr DWORD kMsgSizeChanged = 1101;

// The attributes above; whether a name is one of them, and whether a layout file may give it
// that value (also an alignment, in upper-case words).
inline constexpr const wchar_t* kLayoutAttr = L"layout";
inline constexpr const wchar_t* kDockAttr = L"dock";
inline constexpr const wchar_t* kFillAttr = L"fill";
inline constexpr const wchar_t* kAlignAttr = L"align";
bool IsLayoutAttribute(const std::wstring& name);
bool IsValidLayoutAttribute(const std::wstring& name, const std::wstring& value);
// "#RRGGBB" as 0xRRGGBB; false for anything else.
bool ParseFillColour(const std::wstring& value, unsigned& rgb);

// The element's alignment inside a "none" parent, empty for none: "LEFT", "RIGHT" or
// "CENTER"/"HCENTER" across, "TOP", "BOTTOM" or "CENTER"/"VCENTER" down, in one word
// ("CENTER" centres both ways, "RIGHTBOTTOM" is the bottom right corner). Read from the
// element's kAlignAttr text attribute, which also starts a pass when code sets it.
std::wstring AlignmentOf(const CZKSimElement& element);

// Lays out the tree that holds `pChanged` and sends the size-changed messages. Nothing for a
// destroyed element. A listener may change the tree again: that pass runs at once, but past a
// depth of passes inside passes the messages stop, so that listeners that keep resizing each
// other end.
void Relayout(CZKSimElement* pChanged);

}  // namespace zk

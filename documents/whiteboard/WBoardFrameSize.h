// The whiteboard area's size: kept 16 pixels wide and even high through its margins, so that
// its picture encodes without padding, and the 4:3 picture painted inside it.
#pragma once

#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace WBoardFrameSize {

// Sets the area's margins to (0, 0, 0, 0), reads its size and, when the width is no multiple
// of 16 or the height is odd, takes the rest off through the margins (rx / 2, ry, rx - rx / 2,
// 0). The size read, in the units the framework works in at the moment.
SIZE AlignFrame(IZKElement* pFrame);

// The largest 4:3 picture inside the frame, its width cut to a multiple of 16 and its height
// to an even number.
SIZE PaintSize(SIZE frame);

}  // namespace WBoardFrameSize

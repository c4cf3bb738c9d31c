// Rectangle arithmetic of the capture windows.
#pragma once

#include "win/WinTypes.h"

namespace Capture {

inline LONG Width(const RECT& rc) { return rc.right - rc.left; }
inline LONG Height(const RECT& rc) { return rc.bottom - rc.top; }
// No width or no height.
inline bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
inline RECT Offset(const RECT& rc, LONG dx, LONG dy) {
    return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}
inline RECT Inflate(const RECT& rc, LONG d) { return RECT{rc.left - d, rc.top - d, rc.right + d, rc.bottom + d}; }
// The common part of both; the empty rectangle at (0, 0) when they do not meet.
inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT rc{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return IsEmpty(rc) ? RECT{0, 0, 0, 0} : rc;
}
inline bool Equal(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Left at most right, top at most bottom.
inline RECT Normalize(const RECT& rc) {
    return RECT{rc.left < rc.right ? rc.left : rc.right, rc.top < rc.bottom ? rc.top : rc.bottom,
                rc.left < rc.right ? rc.right : rc.left, rc.top < rc.bottom ? rc.bottom : rc.top};
}
// The point lies in the rectangle, its right and bottom edges outside.
inline bool Contains(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

}  // namespace Capture

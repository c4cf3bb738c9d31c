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

}  // namespace Capture

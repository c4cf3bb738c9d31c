// The framework's anchor object: places a rectangle of a given size against the edges of
// reference rectangles. Each AddAnchor fixes what its flags name (an edge or a centre line
// of the reference, moved by the offset); GetAnchorResult fills in the rest from the size.
// An axis with both edges fixed spans between them; with one, the size runs from it; with
// the centre, it is centred there; with nothing, it starts at 0.
#pragma once

#include <optional>

#include "zk/ZKText.h"
#include "win/WinTypes.h"

class CZKAnchor {
public:
    static constexpr DWORD kLeft = 0x01;
    static constexpr DWORD kTop = 0x02;
    static constexpr DWORD kRight = 0x04;
    static constexpr DWORD kBottom = 0x08;
    static constexpr DWORD kHCenter = 0x10;
    static constexpr DWORD kVCenter = 0x20;

    void AddAnchor(DWORD dwFlags, const RECT& rcRef, POINT ptOffset) {
        if (dwFlags & kLeft) m_left = rcRef.left + ptOffset.x;
        if (dwFlags & kRight) m_right = rcRef.right + ptOffset.x;
        if (dwFlags & kHCenter) m_centerX = (rcRef.left + rcRef.right) / 2 + ptOffset.x;
        if (dwFlags & kTop) m_top = rcRef.top + ptOffset.y;
        if (dwFlags & kBottom) m_bottom = rcRef.bottom + ptOffset.y;
        if (dwFlags & kVCenter) m_centerY = (rcRef.top + rcRef.bottom) / 2 + ptOffset.y;
    }

    RECT GetAnchorResult(SIZE size) const {
        RECT rc{};
        Place(m_left, m_right, m_centerX, size.cx, &rc.left, &rc.right);
        Place(m_top, m_bottom, m_centerY, size.cy, &rc.top, &rc.bottom);
        return rc;
    }
    // The size from a part that measures itself (no limits); an empty size without one.
    RECT GetAnchorResult(IZKCalcSizeSupporter* pSizeSource) const {
        SIZE size{};
        if (pSizeSource == nullptr || FAILED(pSizeSource->CalcSize(-1, -1, &size))) size = SIZE{};
        return GetAnchorResult(size);
    }

private:
    static void Place(std::optional<LONG> low, std::optional<LONG> high, std::optional<LONG> center, LONG extent,
                      LONG* pLow, LONG* pHigh) {
        if (low && high) {
            *pLow = *low;
            *pHigh = *high;
        } else if (low) {
            *pLow = *low;
            *pHigh = *low + extent;
        } else if (high) {
            *pLow = *high - extent;
            *pHigh = *high;
        } else if (center) {
            *pLow = *center - extent / 2;
            *pHigh = *pLow + extent;
        } else {
            *pLow = 0;
            *pHigh = extent;
        }
    }

    std::optional<LONG> m_left, m_right, m_centerX, m_top, m_bottom, m_centerY;
};

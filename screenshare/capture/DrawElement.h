// The drawing elements of the region overlay: the chosen rectangle with its outline, its
// round handles and its square control points, and the hit tests that tell which handle or
// edge lies under the mouse. The capture states make one on the stack per drawing or hit
// test.
#pragma once

#include "tessel/Tessel.h"
#include "win/WinTypes.h"

namespace Capture {

// Hit codes of a selection.
enum EHitCode : int {
    Hit_None = 0,
    Hit_Left = 1,
    Hit_Right = 2,
    Hit_Top = 3,
    Hit_Bottom = 4,
    Hit_TopLeft = 5,
    Hit_TopRight = 6,
    Hit_BottomLeft = 7,
    Hit_BottomRight = 8,
    Hit_Inside = 9,
};

// The normalised rectangle spanned by two points.
RECT RectFromTwoPoints(POINT p1, POINT p2);

class DrawElement {
public:
    virtual ~DrawElement() = default;
    virtual void SetColor(DWORD dwArgb) { m_dwColor = dwArgb; }
    virtual void SetLineWidth(INT nWidth) { m_nLineWidth = nWidth; }
    virtual void SetTag(INT nTag) { m_nTag = nTag; }
    virtual void GetColor(DWORD* pdwArgb) const {
        if (pdwArgb != nullptr) *pdwArgb = m_dwColor;
    }
    virtual INT GetLineWidth() const { return m_nLineWidth; }
    virtual void SetMark(bool bMark) { m_bMark = bMark; }
    virtual void SetSmooth(bool bSmooth) { m_bSmooth = bSmooth; }
    virtual void OnPoint(LONG, LONG) {}
    virtual void Draw(HGCANVAS hCanvas) const = 0;
    virtual void GetRect(RECT* pRect) const = 0;
    virtual int HitTest(POINT pt) const = 0;
    virtual void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    virtual bool IsSelected() const { return m_bSelected; }
    virtual bool IsFixed() const { return m_bFixed; }
    virtual INT QueryValue(INT) const { return 0; }
    virtual bool QueryFlag() const { return false; }
    virtual void Resize(int, LONG, LONG, LONG, LONG, LONG, LONG) {}
    virtual void GetMoveOrigin(POINT* pPoint) const {
        if (pPoint != nullptr) *pPoint = m_ptMoveOrigin;
    }
    virtual INT GetKind() const { return m_nKind; }
    virtual INT Move(LONG, LONG) { return 1; }
    virtual INT SetMoveOrigin(LONG, LONG) { return 1; }

    // The fields the creators set directly.
    bool m_bMark = false;
    bool m_bSmooth = false;
    DWORD m_dwColor = 0xFF000000;
    INT m_nLineWidth = 1;
    INT m_nTag = 0;
    bool m_bSelected = false;
    bool m_bFixed = false;
    POINT m_ptMoveOrigin{0, 0};
    DWORD m_dwHandleFill = 0xFFFFFFFF;
    DWORD m_dwHandleOutline = 0xFAFF0000;
    INT m_nKind = 0;

protected:
    DrawElement() = default;
};

// A rectangle with an outline and, while selected, eight round handles; hit-tested by its
// exact edges.
class StandardRectangle : public DrawElement {
public:
    static constexpr INT kKind = 4;

    explicit StandardRectangle(const RECT& rc) : m_rect(rc) { m_nKind = kKind; }

    // The outline; while selected also eight round handles (rings, then their fills).
    void Draw(HGCANVAS hCanvas) const override;
    void GetRect(RECT* pRect) const override {
        if (pRect != nullptr) *pRect = m_rect;
    }
    int HitTest(POINT pt) const override;
    // (x, y) is the mouse, the four numbers the rectangle when the drag began.
    void Resize(int nHitCode, LONG x, LONG y, LONG left, LONG top, LONG right, LONG bottom) override;
    INT Move(LONG x, LONG y) override;
    INT SetMoveOrigin(LONG x, LONG y) override {
        m_ptMoveOrigin = POINT{x, y};
        return 0;
    }

    RECT m_rect;
};

// A standard rectangle that also has eight square control points, hit-tested with a
// tolerance before its edges.
class CtrlPointRectangle : public StandardRectangle {
public:
    static constexpr INT kKind = 0;
    static constexpr int kPointCount = 8;

    CtrlPointRectangle(LONG left, LONG top, LONG right, LONG bottom)
        : StandardRectangle(RECT{left, top, right, bottom}) {
        m_nKind = kKind;
    }

    // The standard drawing, then the eight control points.
    void Draw(HGCANVAS hCanvas) const override;
    int HitTest(POINT pt) const override;
    // The code of the last control point closer than 5 pixels, else 0.
    virtual int HitTestNear(POINT pt) const;

    struct ControlPoint {
        POINT pt;
        int nHitCode;
    };
    // The control points in their fixed order.
    void GetControlPoints(ControlPoint (&points)[kPointCount]) const;

    INT m_nPointSize = 0;
    DWORD m_dwPointColor = 0;
};

}  // namespace Capture

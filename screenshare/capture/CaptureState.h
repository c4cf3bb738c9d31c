// The capture states of the region overlay: what a press, a drag and a release mean while the
// user marks a region, how the region is drawn and which cursor shows. The overlay owns one
// state at a time and replaces it through its SwitchState; a state never deletes itself.
//
// The operations marked "not called" complete the states' operation table; the overlay never
// calls them and they do nothing (or answer a constant).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screenshare/capture/CaptureStateOwner.h"
#include "tessel/Tessel.h"
#include "win/WinTypes.h"

namespace Capture {

class DrawElement;

enum ECaptureStateKind : int { State_Select = 0, State_Adjust = 1, State_Null = 2 };
// The third argument of OnDrag.
enum EDragPhase : int { Drag_Down = 0, Drag_Move = 1, Drag_Up = 2 };

// Outline and control points of the chosen region; handle and repaint margin; the size a
// click without a drag gives.
constexpr INT kSelectionOutlineWidth = 1;
constexpr INT kControlPointSize = 5;
constexpr LONG kInvalidateMargin = 5;
constexpr LONG kClickRegionSize = 100;

class CaptureState {
public:
    virtual ~CaptureState() = default;
    virtual int GetKind() const = 0;
    virtual void OnHook2(DWORD) {}  // not called
    virtual void OnDrag(POINT ptDown, POINT pt, int nPhase) {
        (void)ptDown, (void)pt, (void)nPhase;
    }
    virtual void OnLButtonDown(POINT) {}
    virtual void OnLButtonUp(POINT) {}
    virtual void OnHook6(DWORD) {}  // not called
    virtual void OnHook7(DWORD) {}  // not called
    virtual void OnHook8(DWORD) {}  // not called
    virtual void OnKeyDown(UINT) {}
    virtual void OnKeyUp(UINT) {}
    // The point in screen coordinates (the system cursor's position).
    virtual void OnSetCursor(POINT) {}
    virtual void Draw(HGCANVAS) {}
    virtual void GetStateData(RECT* pData) const {
        if (pData != nullptr) *pData = m_rect;
    }
    virtual void SetRect(const RECT& rc) { m_rect = rc; }
    virtual void GetRect(RECT* pRect) const {
        if (pRect != nullptr) *pRect = m_rect;
    }
    virtual void GetPoints(std::vector<POINT>* pPoints) const {  // not called
        if (pPoints != nullptr) pPoints->clear();
    }
    virtual void OnEnter(int nKind, int nPreviousKind, const RECT& data) {
        (void)nKind, (void)nPreviousKind, (void)data;
    }
    virtual void OnLeave(int nNextKind) { (void)nNextKind; }
    // A new texture of the chosen part of the screen shot (the caller owns it); null when the
    // rectangle is empty.
    virtual HGTEXTURE GetSelectedTexture();
    virtual void GetName(std::wstring* pName) const {
        if (pName != nullptr) pName->clear();
    }
    virtual void OnHook21(DWORD, DWORD) {}  // not called
    virtual void OnEnd() {}
    virtual INT OnHook23() { return 0; }    // not called
    virtual void OnHook24() {}              // not called
    virtual INT OnHook25() { return 0; }    // not called
    virtual INT OnHook26() { return 1; }    // not called

    ICaptureStateOwner* Owner() const { return m_pOwner; }

protected:
    CaptureState(const RECT& rc, ICaptureStateOwner* pOwner) : m_rect(rc), m_pOwner(pOwner) {}
    // Asks the owner to repaint the rectangle grown by the margin, in client coordinates.
    void InvalidateInflated(const RECT& rc) const;
    // The rectangle undimmed from the screen shot, then its outline and control points.
    void DrawRegion(HGCANVAS hCanvas, const RECT& rc) const;

    RECT m_rect;
    ICaptureStateOwner* m_pOwner;  // not owned
};

// Drags out a new rectangle.
class SelectState : public CaptureState {
public:
    SelectState(const RECT& rc, ICaptureStateOwner* pOwner) : CaptureState(rc, pOwner) {}
    int GetKind() const override { return State_Select; }
    void OnDrag(POINT ptDown, POINT pt, int nPhase) override;
    void Draw(HGCANVAS hCanvas) override { DrawRegion(hCanvas, m_dragRect); }
    void OnLButtonUp(POINT pt) override;

    RECT m_lastRect{0, 0, 0, 0};
    RECT m_dragRect{0, 0, 0, 0};
    POINT m_ptDown{0, 0};
};

// Moves the rectangle or drags one of its handles or edges.
class AdjustState : public CaptureState {
public:
    AdjustState(const RECT& rc, ICaptureStateOwner* pOwner);
    int GetKind() const override { return State_Adjust; }
    void OnDrag(POINT ptDown, POINT pt, int nPhase) override;
    void OnSetCursor(POINT pt) override;
    void Draw(HGCANVAS hCanvas) override { DrawRegion(hCanvas, m_rect); }
    void OnEnter(int nKind, int nPreviousKind, const RECT& data) override;
    void OnLeave(int nNextKind) override;

    // Not called by the overlay.
    virtual void DeleteElement(DrawElement* pElement);
    virtual void DeleteSelection(DrawElement* pElement);
    virtual void CopyRect(RECT* pRect) const;
    virtual void CopyRectOut(RECT* pRect) const;
    virtual void EndCapture();
    virtual bool AnswerTrue() const { return true; }
    virtual bool AnswerFalse() const { return false; }
    virtual INT AnswerZero() const { return 0; }
    virtual void OnHook35(DWORD) {}
    virtual void OnHook36(DWORD) {}
    virtual void OnHook37(DWORD) {}
    virtual void OnHook38(DWORD) {}
    virtual void OnHook39(DWORD) {}
    virtual void OnHook40(DWORD) {}
    virtual void OnHook41(DWORD) {}
    virtual void OnHook42(DWORD) {}
    virtual void OnHook43(DWORD) {}
    virtual void OnHook44(DWORD) {}
    virtual void OnHook45(DWORD) {}
    virtual void OnHook46(DWORD) {}

    POINT m_ptDown{0, 0};
    RECT m_startRect{0, 0, 0, 0};
    int m_nHitCode = 0;
    RECT m_lastRect{0, 0, 0, 0};
};

// Does nothing.
class NullState : public CaptureState {
public:
    NullState(const RECT& rc, ICaptureStateOwner* pOwner) : CaptureState(rc, pOwner) {}
    int GetKind() const override { return State_Null; }
    HGTEXTURE GetSelectedTexture() override { return nullptr; }
};

// The selection cursor of the overlay: cursor resource 202 of the host's "Optic.dll", which
// the host process has loaded (looked up, never loaded here); null without it.
HCURSOR SelectionCursor();

// Kind 0 a SelectState, 1 an AdjustState, any other a NullState; null when memory runs out.
std::unique_ptr<CaptureState> CreateCaptureState(int nKind, const RECT& rc, ICaptureStateOwner* pOwner);

}  // namespace Capture

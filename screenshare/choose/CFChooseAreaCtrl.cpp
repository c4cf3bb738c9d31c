#include "screenshare/choose/CFChooseAreaCtrl.h"

#include <cmath>
#include <string>

#include "ChooseWindow.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/VirtualWorkArea.h"
#include "base/ZKHelpers.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/choose/ChooseAreaGeometry.h"
#include "screenshare/choose/ChooserParts.h"
#include "win/Cursor.h"
#include "win/Gdi.h"
#include "win/Hook.h"
#include "win/WinUser.h"
#include "zk/DPIScale.h"
#include "zk/ZKElementLook.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFChooseAreaCtrl";
constexpr LPCWSTR kLayout = L"GVShareScreen.xml|ChooseAreaWnd2";
constexpr LPCWSTR kCursorFile = L"GroupVideo\\ShareScreen\\cursor_arrow.cur";
constexpr LPCWSTR kMouseTipWindow = L"GroupVideo\\ShareScreen\\MouseTip_window.png";
constexpr LPCWSTR kMouseTipRect = L"GroupVideo\\ShareScreen\\MouseTip_rect.png";
constexpr LPCWSTR kBorderWindow = L"GroupVideo\\ShareScreen\\ChoseWindow_border.gft";
constexpr LPCWSTR kBorderArea = L"GroupVideo\\ShareScreen\\ChoseArea_border.gft";
// The selection frame's picture, read by the framework when it draws the frame.
constexpr LPCWSTR kImageAttr = L"image";
constexpr LPCWSTR kSizeTipsId = L"IDS_FMT_SizeTips_New";
constexpr LPCWSTR kMaxSizeId = L"GVL_ShareAreaMaxSize";
// The overlay's children that carry the chooser's cursor: the mask pieces and the frame.
constexpr DWORD kCursorChildren = 5;

void SetCursorOf(IZKElement* pElement, LPCWSTR pszCursor) {
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(pElement)) spLook->SetCursor(pszCursor);
}

SIZE SizeOf(IZKElement* pElement) {
    SIZE size{0, 0};
    if (pElement != nullptr) pElement->GetSize(&size);
    return size;
}

RECT MonitorRectAt(POINT pt) {
    RECT rc{0, 0, 0, 0};
    GetMonitorRectFromPoint(pt.x, pt.y, &rc, FALSE);
    return rc;
}

POINT CentreOf(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

CJMStringW SizeText(LPCWSTR pszId, LONG cx, LONG cy) {
    CFmtString fmt;
    fmt.PropertyLong(L"WIDTH", cx, L"%d");
    fmt.PropertyLong(L"HEIGHT", cy, L"%d");
    return fmt.DoFormat(LoadPluginString(pszId).GetString());
}

std::string RectText(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

}  // namespace

CCFChooseAreaCtrl::~CCFChooseAreaCtrl() { Teardown(); }

HRESULT CCFChooseAreaCtrl::InternalQueryInterface(REFIID riid, void** ppv) {
    const HRESULT hr =
        com::detail::QueryEntries<CCFChooseAreaCtrl, ICFChooseAreaCtrl, IChooseWin, IShareScreenBaseWin, IZKPopupWin,
                                  IZKWin, IZKControl, IZKFrame, IZKElement, com::Via<IDispatch, ICFChooseAreaCtrl>,
                                  IJMDump>(this, riid, ppv);
    if (SUCCEEDED(hr) || ppv == nullptr || !m_spWin) return hr;
    if (riid == com::IidOf<IZKEventSupporter>() || riid == com::IidOf<IZKMessageSupporter>() ||
        riid == com::IidOf<IZKAttributeSupporter>() || riid == com::IidOf<IZKElementLook>())
        return m_spWin->QueryInterface(riid, ppv);
    return hr;
}

HRESULT CCFChooseAreaCtrl::CreateChooser(HWND, IJMData*) {
    Teardown();
    const CJMStringW strLayout = ConfUtil::GetXtmlRoot() + kLayout;
    CJMComPtr<IZKPopupWin> spWin;
    CreateZKElementByXtml<IZKPopupWin>(strLayout.GetString(), &spWin, nullptr, nullptr);
    if (!spWin) {
        FOLIO_AVLOG(1, kTag, L"[%p]Create, no layout %s", this, strLayout.GetString());
        return E_FAIL;
    }
    m_spWin = spWin;

    m_strCursor = ResFile(kCursorFile);
    DWORD dwCount = 0;
    m_spWin->GetChildCount(&dwCount);
    for (DWORD i = 0; i < dwCount && i < kCursorChildren; ++i) {
        CJMComPtr<IZKElement> spChild;
        if (FAILED(m_spWin->GetChild(i, &spChild)) || !spChild) continue;
        SetCursorOf(spChild, m_strCursor.GetString());
        if (i < m_masks.size())
            m_masks[i] = spChild;
        else
            m_spFrame = spChild;
    }
    m_spToolbar = ChooserParts::Find(m_spWin, L"Toolbar");
    m_spInfoTip = ChooserParts::Find(m_spWin, L"InfoTip");
    m_spMouseTip = ChooserParts::Find(m_spWin, L"MouseTip");
    m_listenerHelper.AddEventListenerByName(m_spToolbar, L"Finish", ZKEvent_Click, &CCFChooseAreaCtrl::OnFinishClick);
    m_listenerHelper.AddEventListenerByName(m_spToolbar, L"Exit", ZKEvent_Click, &CCFChooseAreaCtrl::OnExitClick);

    m_msgHelper.AddElement(m_spWin);
    if (m_spFrame) m_msgHelper.AddElement(m_spFrame);
    for (IZKElement* pElement : {static_cast<IZKElement*>(m_spWin.p()), m_spFrame.p()}) {
        if (pElement == nullptr) continue;
        for (DWORD dwMsg : {Msg_MouseMove, Msg_LButtonDown, Msg_LButtonUp, Msg_RButton, Msg_LButtonDblClk, Msg_KeyDown,
                            Msg_VisibilityChange})
            m_msgHelper.AddMessageListener(pElement, dwMsg, &CCFChooseAreaCtrl::OnMessage);
    }
    m_spWin->GetHWND(&m_hOverlay);
    FOLIO_AVLOG(2, kTag, L"[%p]Create, hWnd[%p]", this, m_hOverlay);
    Reset();
    return S_OK;
}

CJMStringW CCFChooseAreaCtrl::ResFile(LPCWSTR pszRelative) const {
    CJMStringW strPath = ConfUtil::MakeResPath(pszRelative);
    ConfUtil::ToPureFilePath(strPath);
    return strPath;
}

void CCFChooseAreaCtrl::Teardown() {
    m_listenerHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
}

HRESULT CCFChooseAreaCtrl::Close() {
    Teardown();
    const CJMComPtr<IZKPopupWin> spWin = m_spWin;
    return spWin ? spWin->Close() : S_OK;
}

HRESULT CCFChooseAreaCtrl::Dump(BSTR* pbsText) {
    if (pbsText == nullptr) return E_POINTER;
    const std::string text = std::string(m_bWindowMode ? "window mode" : "rectangle mode") +
                             (m_bLocked ? ", locked" : "") + (m_bAreaDone ? ", area done" : "") +
                             (m_bDragging ? ", dragging" : "") + ", picked " +
                             std::to_string(reinterpret_cast<UINT_PTR>(m_hPicked)) + " " + RectText(m_rcPicked) +
                             ", selection " + RectText(m_rcSelection);
    *pbsText = SysAllocString(std::wstring(text.begin(), text.end()).c_str());
    return S_OK;
}

void CCFChooseAreaCtrl::ShowElement(IZKElement* pElement, bool bShow) {
    if (pElement != nullptr) pElement->SetHidden(bShow ? FALSE : TRUE);
}

void CCFChooseAreaCtrl::Reset() {
    m_hPicked = nullptr;
    m_bWindowMode = TRUE;
    m_bLocked = false;
    m_hDesktop = GetDesktopWindow();
    m_bDragging = false;
    m_bAreaDone = false;
    m_bArmed = FALSE;
    m_rcPicked = RECT{0, 0, 0, 0};
    m_rcSelection = RECT{0, 0, 0, 0};
    GetVirtualWorkArea().GetVirtualScreenRect(&m_rcVirtualScreen);
    ApplyLook(false);
    ShowElement(m_spToolbar, false);
    ShowElement(m_spMouseTip, true);
    ShowElement(ChooserParts::Find(m_spInfoTip, L"SizeTip"), false);
    ShowElement(ChooserParts::Find(m_spInfoTip, L"WarningTip"), false);
    if (m_spWin) {
        CDPIScaleIgnoreHelper dpiIgnore;
        m_spWin->MoveTo(m_rcVirtualScreen.left, m_rcVirtualScreen.top);
    }
    Layout();
}

void CCFChooseAreaCtrl::ApplyLook(bool bRectangle) {
    if (CJMComPtr<ImageElement> spTip = com::QueryTo<ImageElement>(m_spMouseTip.p()))
        spTip->SetImage(ResFile(bRectangle ? kMouseTipRect : kMouseTipWindow).GetString());
    if (CJMComPtr<IZKAttributeSupporter> spFrame = com::QueryTo<IZKAttributeSupporter>(m_spFrame.p()))
        spFrame->SetAttribute(kImageAttr, ResFile(bRectangle ? kBorderArea : kBorderWindow).GetString());
    DWORD dwCount = 0;
    if (m_spFrame) m_spFrame->GetChildCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spHandle;
        if (SUCCEEDED(m_spFrame->GetChild(i, &spHandle)) && spHandle) ShowElement(spHandle, bRectangle);
    }
}

void CCFChooseAreaCtrl::StartRectangle() {
    ApplyLook(true);
    ShowElement(ChooserParts::Find(m_spInfoTip, L"WarningTip"), false);
    ShowElement(ChooserParts::Find(m_spInfoTip, L"SizeTip"), true);
    m_bDragging = true;
    m_bAreaDone = false;
    m_bWindowMode = FALSE;
}

bool CCFChooseAreaCtrl::StandsForMonitor(HWND hWnd) const {
    if (hWnd == nullptr) return false;
    bool bFills = hWnd == m_hDesktop;
    RECT rc{0, 0, 0, 0};
    if (!bFills && GetWindowRect(hWnd, &rc))
        bFills = Capture::Equal(rc, MonitorRectAt(CentreOf(rc))) || Capture::Equal(rc, m_rcVirtualScreen);
    return bFills && !IsZoomed(hWnd);
}

HWND CCFChooseAreaCtrl::WindowUnder(POINT pt) const {
    // The overlay itself is left out of the query.
    EnableWindow(m_hOverlay, FALSE);
    const HWND hWnd = ChildWindowFromPointEx(m_hDesktop, pt, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    EnableWindow(m_hOverlay, TRUE);
    return hWnd;
}

RECT CCFChooseAreaCtrl::ShownRect() const {
    return ChooseArea::ClampInto(m_bWindowMode ? m_rcPicked : m_rcSelection, m_rcVirtualScreen);
}

void CCFChooseAreaCtrl::PlaceAt(IZKElement* pElement, POINT pt) {
    if (pElement == nullptr) return;
    const SIZE size = SizeOf(pElement);
    const LONG x = pt.x - m_rcVirtualScreen.left, y = pt.y - m_rcVirtualScreen.top;
    const RECT rc{x, y, x + size.cx, y + size.cy};
    pElement->SetRect(&rc);
}

void CCFChooseAreaCtrl::Layout() {
    if (!m_spWin) return;
    const RECT& vs = m_rcVirtualScreen;
    const RECT rc = ShownRect();
    m_spWin->SetSize(Capture::Width(vs), Capture::Height(vs));
    const std::array<SIZE, 4> sizes = ChooseArea::MaskPieceSizes(vs, rc);
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (m_masks[i]) m_masks[i]->SetSize(sizes[i].cx, sizes[i].cy);
    if (m_spFrame) {
        const RECT rcFrame = Capture::Offset(rc, -vs.left, -vs.top);
        m_spFrame->SetRect(&rcFrame);
    }
    if (!m_bWindowMode) {
        PlaceToolbar(m_rcSelection, kAreaMargin);
        UpdateSizeTip();
    }
}

void CCFChooseAreaCtrl::MoveMouseTip(POINT pt) {
    PlaceAt(m_spMouseTip, ChooseArea::MouseTipPos(m_rcVirtualScreen, pt, SizeOf(m_spMouseTip)));
}

void CCFChooseAreaCtrl::PlaceToolbar(const RECT& rcTarget, LONG nMargin) {
    const RECT rc = Capture::Normalize(rcTarget);
    PlaceAt(m_spToolbar, ChooseArea::ToolbarPos(rc, SizeOf(m_spToolbar), nMargin, MonitorRectAt(CentreOf(rc))));
}

void CCFChooseAreaCtrl::PlaceInfoTip() {
    PlaceAt(m_spInfoTip, ChooseArea::InfoTipPos(m_rcVirtualScreen, ShownRect(), SizeOf(m_spInfoTip)));
}

void CCFChooseAreaCtrl::UpdateSizeTip() {
    const RECT rc = ChooseArea::ClampInto(m_rcSelection, m_rcVirtualScreen);
    const LONG cx = Capture::Width(rc), cy = Capture::Height(rc);
    if (CJMComPtr<IZKElement> spSize = ChooserParts::Find(m_spInfoTip, L"Size"))
        spSize->SetText(SizeText(kSizeTipsId, cx, cy).GetString());
    if (m_nLimitMode == kLimitMaxSize) {
        if (CJMComPtr<IZKElement> spMax = ChooserParts::Find(m_spInfoTip, L"MaxSize")) {
            const bool bTooLarge = cx > kMaxWidth || cy > kMaxHeight;
            if (bTooLarge) spMax->SetText(SizeText(kMaxSizeId, kMaxWidth, kMaxHeight).GetString());
            ShowElement(spMax, bTooLarge);
        }
    }
    PlaceInfoTip();
}

void CCFChooseAreaCtrl::RunHitTest(POINT pt) {
    m_dwHit = ChooseArea::HitCode(m_rcBands, pt);
    if (!ChooseArea::CursorChanges(m_dwHit)) return;
    const LPCWSTR pszCursor = ChooseArea::CursorOfHit(m_dwHit);
    SetCursorOf(m_spFrame, pszCursor != nullptr ? pszCursor : m_strCursor.GetString());
}

bool CCFChooseAreaCtrl::OnSelectionFrame(IZKElement* pElement, POINT pt) const {
    if (!m_spFrame) return false;
    if (com::QueryTo<IZKElement>(pElement).p() == com::QueryTo<IZKElement>(m_spFrame.p()).p()) return true;
    // The overlay hears the pointer over its children too: the frame covers the shown rectangle.
    BOOL bVisible = FALSE;
    m_spFrame->IsVisible(&bVisible);
    return bVisible && Capture::Contains(ShownRect(), pt);
}

void CCFChooseAreaCtrl::Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    ChooserParts::Fire(m_pSinkMgr, nEvent, wParam, lParam);
}

void CCFChooseAreaCtrl::Hide() {
    if (m_spWin) m_spWin->Show(FALSE);
}

void CCFChooseAreaCtrl::Finish() {
    // The window may be released by a listener of the event.
    const CJMComPtr<ICFChooseAreaCtrl> spSelf = this;
    if (!m_bWindowMode) {
        m_rcSelection = ChooseArea::FinishRect(m_rcSelection, m_rcVirtualScreen);
        FOLIO_AVLOG(2, kTag, L"[%p]Finish, rect(%d, %d, %d, %d)", this, m_rcSelection.left, m_rcSelection.top,
                    m_rcSelection.right, m_rcSelection.bottom);
        Fire(ShareEvt_Chosen, kShareModeRegion, reinterpret_cast<LONG_PTR>(&m_rcSelection));
    } else if (StandsForMonitor(m_hPicked)) {
        FOLIO_AVLOG(2, kTag, L"[%p]Finish, monitor(%d, %d, %d, %d)", this, m_rcPicked.left, m_rcPicked.top,
                    m_rcPicked.right, m_rcPicked.bottom);
        Fire(ShareEvt_Chosen, kShareModeMonitor, reinterpret_cast<LONG_PTR>(&m_rcPicked));
    } else {
        FOLIO_AVLOG(2, kTag, L"[%p]Finish, hWnd[%p]", this, m_hPicked);
        Fire(ShareEvt_Chosen, kShareModeWindow, static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(m_hPicked)));
    }
    Hide();
}

void CCFChooseAreaCtrl::Exit() {
    const CJMComPtr<ICFChooseAreaCtrl> spSelf = this;
    FOLIO_AVLOG(2, kTag, L"[%p]Exit", this);
    Hide();
    Fire(ShareEvt_ChooserLeft, 0, 0);
}

HRESULT CCFChooseAreaCtrl::OnFinishClick(DWORD, IZKElement*, IJMData*) {
    Finish();
    return S_OK;
}

HRESULT CCFChooseAreaCtrl::OnExitClick(DWORD, IZKElement*, IJMData*) {
    Exit();
    return S_OK;
}

void CCFChooseAreaCtrl::OnMouseMove(POINT pt) {
    if (m_bArmed && m_bWindowMode &&
        std::hypot(static_cast<double>(pt.x - m_ptLast.x), static_cast<double>(pt.y - m_ptLast.y)) > kDragStart) {
        m_bArmed = FALSE;
        StartRectangle();
    }
    if (m_bWindowMode) {
        if (m_bLocked) return;
        MoveMouseTip(pt);
        const HWND hWnd = WindowUnder(pt);
        if (hWnd == nullptr || !IsWindow(hWnd)) {
            m_hPicked = nullptr;
            m_rcPicked = RECT{0, 0, 0, 0};
        } else {
            m_hPicked = hWnd;
            if (StandsForMonitor(hWnd))
                m_rcPicked = MonitorRectAt(pt);
            else
                GetWindowRect(hWnd, &m_rcPicked);
        }
        Layout();
    } else if (m_bDragging) {
        ChooseArea::DragTo(m_rcSelection, m_bAreaDone ? m_dwHit : ChooseArea::Hit_Right | ChooseArea::Hit_Bottom, pt,
                           &m_ptLast, m_rcVirtualScreen);
        Layout();
    } else if (m_bAreaDone) {
        RunHitTest(pt);
    } else {
        MoveMouseTip(pt);
    }
}

void CCFChooseAreaCtrl::OnLButtonDown(POINT pt, BOOL* pbHandled) {
    if (m_bWindowMode) {
        m_bArmed = TRUE;
        m_ptLast = pt;
        if (!m_bAreaDone) {
            m_bDragging = true;
            m_rcSelection = RECT{pt.x, pt.y, pt.x, pt.y};
            ShowElement(m_spMouseTip, false);
        } else if (m_dwHit != ChooseArea::Hit_None) {
            m_bDragging = true;
        }
        if (m_hPicked != nullptr && !m_bLocked) {
            if (!StandsForMonitor(m_hPicked)) {
                BringWindowToTop(m_hPicked);
                // The overlay stays above the window just raised.
                if (CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spWin.p())) spTop->PopUp();
            }
            m_bLocked = true;
            ShowElement(m_spMouseTip, false);
            ShowElement(m_spToolbar, true);
            if (CJMComPtr<IZKAttributeSupporter> spFrame = com::QueryTo<IZKAttributeSupporter>(m_spFrame.p()))
                spFrame->SetAttribute(kImageAttr, ResFile(kBorderArea).GetString());
            PlaceToolbar(m_rcPicked, kWindowMargin);
        }
        return;
    }
    m_ptLast = pt;
    if (!m_bAreaDone) {
        m_rcSelection = RECT{pt.x, pt.y, pt.x, pt.y};
        m_bDragging = true;
        if (pbHandled != nullptr) *pbHandled = TRUE;
        ShowElement(m_spMouseTip, false);
        ShowElement(ChooserParts::Find(m_spInfoTip, L"SizeTip"), true);
    } else {
        RunHitTest(pt);
        m_bDragging = true;
    }
}

void CCFChooseAreaCtrl::OnLButtonUp() {
    m_bArmed = FALSE;
    if (m_bWindowMode) {
        if (m_hPicked != nullptr && (static_cast<DWORD>(GetWindowLongW(m_hPicked, GWL_EXSTYLE)) & WS_EX_LAYERED) != 0) {
            ShowElement(ChooserParts::Find(m_spInfoTip, L"WarningTip"), true);
            PlaceInfoTip();
        }
        return;
    }
    if (!m_bDragging) return;
    m_bDragging = false;
    if (m_rcSelection.left == m_rcSelection.right && m_rcSelection.top == m_rcSelection.bottom) {
        ShowElement(ChooserParts::Find(m_spInfoTip, L"SizeTip"), false);
        ShowElement(m_spMouseTip, true);
        ShowElement(m_spToolbar, false);
        m_rcSelection = RECT{0, 0, 0, 0};
        Layout();
        return;
    }
    // Drawn up or left of the press point, the rectangle is kept the right way round, so
    // that its edges grab and it finishes as drawn.
    m_rcSelection = Capture::Normalize(m_rcSelection);
    m_bAreaDone = true;
    m_rcBands = ChooseArea::EdgeBands(m_rcSelection);
    PlaceToolbar(m_rcSelection, kAreaMargin);
    ShowElement(m_spToolbar, true);
}

HRESULT CCFChooseAreaCtrl::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    // Held: Finish and Exit tell listeners that may let the chooser go.
    const CJMComPtr<ICFChooseAreaCtrl> spSelf = this;
    // Pointer messages carry a point of the overlay, whose corner is the virtual screen's.
    const POINT pt{static_cast<LONG>(pMsg->dwKeyCode) + m_rcVirtualScreen.left,
                   static_cast<LONG>(pMsg->dwParam2) + m_rcVirtualScreen.top};
    switch (pMsg->dwMsg) {
        case Msg_MouseMove: OnMouseMove(pt); break;
        case Msg_LButtonDown: OnLButtonDown(pt, pbHandled); break;
        case Msg_LButtonUp: OnLButtonUp(); break;
        case Msg_RButton:
            if (!m_bAreaDone)
                Exit();
            else if (!OnSelectionFrame(pElement, pt))
                Reset();
            break;
        case Msg_LButtonDblClk:
            if ((m_bAreaDone || m_bLocked) && OnSelectionFrame(pElement, pt)) Finish();
            break;
        case Msg_KeyDown:
            if (pMsg->dwKeyCode == VK_ESCAPE) OnKeyDown(VK_ESCAPE, 0);
            break;
        case Msg_VisibilityChange:
            if (pMsg->dwKeyCode == 0)
                Reset();
            else if (!m_bWindowMode)
                SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            break;
        default: break;
    }
    return S_OK;
}

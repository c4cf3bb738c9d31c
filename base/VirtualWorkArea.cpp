#include "base/VirtualWorkArea.h"

#include <algorithm>

#include "base/FolioLog.h"
#include "win/Module.h"

namespace {

constexpr LPCWSTR kTag = L"VirtualWorkArea";
constexpr LPCWSTR kMonitorWndClass = L"CVirtualWorkArea_MonitorWnd";
constexpr LPCWSTR kTransformWndClass = L"CVirtualWorkArea_TransformWnd";
constexpr int kHiddenWndSize = 100;
// The work area of last resort.
constexpr RECT kDefaultWorkArea{0, 0, 1440, 1080};

int SizeOf(const std::vector<RECT>& v) { return static_cast<int>(v.size()); }

HMONITOR SystemPrimaryMonitor() { return MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY); }

// The system's primary work area, else the default one (logged).
RECT FallbackWorkArea() {
    RECT rc{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0)) return rc;
    FOLIO_LOG(2, kTag, L"SystemParametersInfo return FALSE");
    return kDefaultWorkArea;
}

CVirtualWorkArea g_virtualWorkArea;

}  // namespace

CVirtualWorkArea& GetVirtualWorkArea() { return g_virtualWorkArea; }

CVirtualWorkArea::CVirtualWorkArea() {
    m_hUser32 = Util::Sys::SafeLoadLibrary(L"User32.dll");
    if (m_hUser32 == nullptr) return;
    m_pfnLogicalToPhysicalPoint = reinterpret_cast<PFN_LogicalToPhysicalPoint>(
        GetProcAddress(m_hUser32, "LogicalToPhysicalPointForPerMonitorDPI"));
    m_pfnSetThreadDpiAwarenessContext = reinterpret_cast<PFN_SetThreadDpiAwarenessContext>(
        GetProcAddress(m_hUser32, "SetThreadDpiAwarenessContext"));
}

CVirtualWorkArea::~CVirtualWorkArea() {
    if (m_hUser32 != nullptr) FreeLibrary(m_hUser32);
    if (m_hMonitorWnd != nullptr) DestroyWindow(m_hMonitorWnd);
    if (m_hTransformWnd != nullptr) DestroyWindow(m_hTransformWnd);
}

void CVirtualWorkArea::AddDisplayChangeSink(IVirtualWorkAreaSink* pSink) { m_vecSinks.push_back(pSink); }

void CVirtualWorkArea::RemoveDisplayChangeSink(IVirtualWorkAreaSink* pSink) {
    auto it = std::find(m_vecSinks.begin(), m_vecSinks.end(), pSink);
    if (it != m_vecSinks.end()) m_vecSinks.erase(it);
}

HRESULT CVirtualWorkArea::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context,
                                                       DPI_AWARENESS_CONTEXT* pPrevious) {
    if (m_pfnSetThreadDpiAwarenessContext == nullptr) return E_FAIL;
    const DPI_AWARENESS_CONTEXT previous = m_pfnSetThreadDpiAwarenessContext(context);
    if (pPrevious != nullptr) *pPrevious = previous;
    return S_OK;
}

HMONITOR CVirtualWorkArea::GetPrimaryMonitor() {
    PrepareQuery();
    for (std::size_t i = 0; i < m_vrcMonitor.size(); ++i)
        if (m_vrcMonitor[i].left == 0 && m_vrcMonitor[i].top == 0) return m_vhMonitor[i];
    return nullptr;
}

BOOL CVirtualWorkArea::GetPrimaryMonitorRect(RECT* pRect) {
    PrepareQuery();
    if (pRect == nullptr) return FALSE;
    for (const RECT& rc : m_vrcMonitor) {
        if (rc.left != 0 || rc.top != 0) continue;
        *pRect = rc;
        return TRUE;
    }
    return FALSE;
}

BOOL CVirtualWorkArea::GetVirtualScreenRect(RECT* pRect) {
    PrepareQuery();
    if (pRect == nullptr || m_vrcMonitor.empty()) return TRUE;
    RECT rcUnion = m_vrcMonitor.front();
    for (const RECT& rc : m_vrcMonitor) {
        rcUnion.left = std::min(rcUnion.left, rc.left);
        rcUnion.top = std::min(rcUnion.top, rc.top);
        rcUnion.right = std::max(rcUnion.right, rc.right);
        rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
    }
    *pRect = rcUnion;
    return TRUE;
}

BOOL CVirtualWorkArea::GetWorkAreas(std::vector<RECT>& vrcWorkArea) {
    PrepareQuery();
    vrcWorkArea = m_vrcWorkArea;
    if (vrcWorkArea.empty()) vrcWorkArea.push_back(FallbackWorkArea());
    return TRUE;
}

BOOL CVirtualWorkArea::GetWorkAreaList(std::vector<RECT>& vrcWorkArea, std::size_t nMaxCount) {
    GetWorkAreas(vrcWorkArea);
    if (vrcWorkArea.size() > nMaxCount) vrcWorkArea.resize(nMaxCount);
    return TRUE;
}

BOOL CVirtualWorkArea::GetWorkAreasAndMonitors(std::vector<RECT>& vrcWorkArea, std::vector<HMONITOR>& vhMonitor) {
    PrepareQuery();
    vrcWorkArea = m_vrcWorkArea;
    vhMonitor = m_vhMonitor;
    if (vrcWorkArea.empty()) {
        vrcWorkArea.assign(1, FallbackWorkArea());
        vhMonitor.assign(1, SystemPrimaryMonitor());
    }
    return TRUE;
}

BOOL CVirtualWorkArea::IsMultiMonitor() {
    Refresh();
    return m_vhMonitor.size() > 1 ? TRUE : FALSE;
}

void CVirtualWorkArea::ScreenDisplayChange() {
    FOLIO_LOG(2, kTag, L"ScreenDisplayChange");
    m_bDirty = TRUE;
    // A sink may remove itself or another while it is told: each is told only while registered.
    const std::vector<IVirtualWorkAreaSink*> sinks = m_vecSinks;
    for (IVirtualWorkAreaSink* pSink : sinks)
        if (std::find(m_vecSinks.begin(), m_vecSinks.end(), pSink) != m_vecSinks.end()) pSink->OnScreenDisplayChange();
}

HRESULT CVirtualWorkArea::LogicalToPhysicalRect(RECT* pRect) {
    if (pRect == nullptr) return E_INVALIDARG;
    if (m_pfnLogicalToPhysicalPoint == nullptr) return S_FALSE;
    if (m_hTransformWnd == nullptr) m_hTransformWnd = CreateHiddenWindow(kTransformWndClass, DefWindowProcW);
    MoveWindow(m_hTransformWnd, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
               FALSE);
    POINT ptTopLeft{pRect->left, pRect->top};
    POINT ptBottomRight{pRect->right, pRect->bottom};
    m_pfnLogicalToPhysicalPoint(m_hTransformWnd, &ptTopLeft);
    m_pfnLogicalToPhysicalPoint(m_hTransformWnd, &ptBottomRight);
    *pRect = RECT{ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
    return S_OK;
}

void CVirtualWorkArea::Refresh() {
    if (!m_bDirty) return;
    m_bDirty = FALSE;
    if (m_hMonitorWnd == nullptr) m_hMonitorWnd = CreateHiddenWindow(kMonitorWndClass, MonitorWndProc);
    UpdateVirtualWorkArea(TRUE);
}

void CVirtualWorkArea::PrepareQuery() {
    Refresh();
    UpdateVirtualWorkArea(FALSE);
}

void CVirtualWorkArea::UpdateVirtualWorkArea(BOOL bForce) {
    FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea step 1 bForce: %d, m_vrcWorkArea.size(): %d, m_bLastGetError: %d",
              bForce, SizeOf(m_vrcWorkArea), m_bLastGetError);
    BOOL bRet = TRUE;
    if (bForce || m_vrcWorkArea.empty() || m_bLastGetError) {
        ClearArrays();
        HDC hdc = GetDC(nullptr);
        bRet = EnumDisplayMonitors(hdc, nullptr, &CVirtualWorkArea::CallbackScreen, reinterpret_cast<LPARAM>(this));
        ReleaseDC(nullptr, hdc);
        FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea After EnumDisplayMonitors bret: %d, m_vrcWorkArea.size(): %d", bRet,
                  SizeOf(m_vrcWorkArea));
        m_bLastGetError = !bRet || m_vrcWorkArea.empty() ? TRUE : FALSE;
    }

    FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea step 2 bret: %d, m_vrcWorkArea.size(): %d, m_bLastGetError: %d", bRet,
              SizeOf(m_vrcWorkArea), m_bLastGetError);
    if (!bRet || m_vrcWorkArea.empty()) {
        ClearArrays();
        RECT rc{};
        if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0) && rc.right - rc.left > 0 && rc.bottom - rc.top > 0) {
            FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea SystemParametersInfo rc(%d, %d, %d, %d)", rc.left, rc.top,
                      rc.right, rc.bottom);
            RECT rcPhysical = rc;
            LogicalToPhysicalRect(&rcPhysical);
            FileMonitor(rc, rcPhysical, rc, rcPhysical, SystemPrimaryMonitor());
        }
    }

    FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea step 3 m_vrcWorkArea.size(): %d", SizeOf(m_vrcWorkArea));
    if (m_vrcWorkArea.empty()) {
        const RECT& rc = kDefaultWorkArea;
        FOLIO_LOG(2, kTag, L"UpdateVirtualWorkArea make default work area(%d, %d, %d, %d)", rc.left, rc.top, rc.right,
                  rc.bottom);
        FileMonitor(rc, rc, rc, rc, SystemPrimaryMonitor());
    }
}

void CVirtualWorkArea::ClearArrays() {
    m_vrcWorkArea.clear();
    m_vrcPhysicalWorkArea.clear();
    m_vrcMonitor.clear();
    m_vrcPhysicalMonitor.clear();
    m_vhMonitor.clear();
}

void CVirtualWorkArea::FileMonitor(const RECT& rcWork, const RECT& rcPhysicalWork, const RECT& rcMonitor,
                                   const RECT& rcPhysicalMonitor, HMONITOR hMonitor) {
    m_vrcWorkArea.push_back(rcWork);
    m_vrcPhysicalWorkArea.push_back(rcPhysicalWork);
    m_vrcMonitor.push_back(rcMonitor);
    m_vrcPhysicalMonitor.push_back(rcPhysicalMonitor);
    m_vhMonitor.push_back(hMonitor);
}

BOOL CVirtualWorkArea::CallbackScreen(HMONITOR hMonitor, HDC hdc, RECT* /*prcMonitor*/, LPARAM dwData) {
    auto* pThis = reinterpret_cast<CVirtualWorkArea*>(dwData);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (pThis == nullptr || !GetMonitorInfoW(hMonitor, &info)) return TRUE;
    const int index = SizeOf(pThis->m_vrcWorkArea);
    const RECT& rcWork = info.rcWork;
    const RECT& rcMonitor = info.rcMonitor;
    FOLIO_LOG(2, kTag, L"CallbackScreen, index[%d], hMonitor[%p], hdc[%p]", index, hMonitor, hdc);
    FOLIO_LOG(2, kTag, L"CallbackScreen, index[%d], rcWork(%d, %d, %d, %d)", index, rcWork.left, rcWork.top,
              rcWork.right, rcWork.bottom);
    FOLIO_LOG(2, kTag, L"CallbackScreen, index[%d], rcMonitor(%d, %d, %d, %d)", index, rcMonitor.left, rcMonitor.top,
              rcMonitor.right, rcMonitor.bottom);
    RECT rcPhysicalWork = rcWork;
    RECT rcPhysicalMonitor = rcMonitor;
    pThis->LogicalToPhysicalRect(&rcPhysicalWork);
    pThis->LogicalToPhysicalRect(&rcPhysicalMonitor);
    FOLIO_LOG(2, kTag, L"CallbackScreen, index[%d], rcPhysicalWork(%d, %d, %d, %d)", index, rcPhysicalWork.left,
              rcPhysicalWork.top, rcPhysicalWork.right, rcPhysicalWork.bottom);
    FOLIO_LOG(2, kTag, L"CallbackScreen, index[%d], rcPhysicalMonitor(%d, %d, %d, %d)", index,
              rcPhysicalMonitor.left, rcPhysicalMonitor.top, rcPhysicalMonitor.right, rcPhysicalMonitor.bottom);
    pThis->FileMonitor(rcWork, rcPhysicalWork, rcMonitor, rcPhysicalMonitor, hMonitor);
    return TRUE;
}

LRESULT CVirtualWorkArea::MonitorWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_SETTINGCHANGE || uMsg == WM_DISPLAYCHANGE) GetVirtualWorkArea().ScreenDisplayChange();
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

HWND CVirtualWorkArea::CreateHiddenWindow(LPCWSTR pszClassName, WNDPROC pfnWndProc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = pfnWndProc;
    wc.lpszClassName = pszClassName;
    RegisterClassExW(&wc);  // the class stays registered once made
    HWND hWnd = CreateWindowExW(0, pszClassName, L"", 0, 0, 0, kHiddenWndSize, kHiddenWndSize, nullptr, nullptr,
                                nullptr, nullptr);
    if (hWnd != nullptr) ShowWindow(hWnd, SW_HIDE);
    return hWnd;
}

#include "screenshare/choose/CFChooseWindowWin.h"

#include <algorithm>
#include <cwchar>

#include "ChooseWindow.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "screenshare/choose/ChooserParts.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/VirtualWorkArea.h"
#include "hearth/DataUtil.h"
#include "win/Gdi.h"
#include "win/Hook.h"
#include "win/Process.h"
#include "win/ProcessImage.h"
#include "win/ToolHelp.h"
#include "win/Window.h"
#include "zk/ZKXtml.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFChooseWindowWin";
constexpr DWORD kFirstThumbEvent = 0;
constexpr DWORD kLastThumbEvent = 4;
constexpr DWORD kPathChars = 260;

CJMStringW LayoutOf(LPCWSTR pszRoot) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"ConfShareScreen.xml|";
    strLayout += pszRoot;
    return strLayout;
}

// The description of the program's version resource, through its first translation; empty
// when it has none.
std::wstring FileDescription(const std::wstring& path) {
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeW(path.c_str(), &dwHandle);
    if (dwSize == 0) return L"";
    std::vector<BYTE> block(dwSize);
    if (!GetFileVersionInfoW(path.c_str(), dwHandle, dwSize, block.data())) return L"";
    LPVOID pTranslation = nullptr;
    UINT cbTranslation = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &pTranslation, &cbTranslation) ||
        pTranslation == nullptr || cbTranslation < 2 * sizeof(WORD))
        return L"";
    const WORD* pPair = static_cast<const WORD*>(pTranslation);
    wchar_t szSubBlock[64] = {};
    std::swprintf(szSubBlock, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", pPair[0], pPair[1]);
    LPVOID pText = nullptr;
    UINT cchText = 0;
    if (!VerQueryValueW(block.data(), szSubBlock, &pText, &cchText) || pText == nullptr || cchText == 0) return L"";
    // The length counts the terminator; a text held to it.
    return std::wstring(static_cast<const wchar_t*>(pText), wcsnlen(static_cast<const wchar_t*>(pText), cchText));
}

}  // namespace

CCFChooseWindowWin::~CCFChooseWindowWin() { Teardown(); }

HRESULT CCFChooseWindowWin::CreateChooser(HWND hOwner, IJMData*) {
    FOLIO_AVLOG(2, kTag, L"[%p]Create, hOwner[%p]", this, hOwner);
    CJMComPtr<IZKElement> spMark;
    if (FAILED(CreateZKElementByXtml(LayoutOf(L"CFMarkWnd").GetString(), &spMark, nullptr, nullptr, 0)) || !spMark)
        return E_FAIL;
    m_spMarkWin = spMark;
    if (FAILED(CreateByXtml(LayoutOf(L"CFChooseWindowWnd").GetString(), m_spMarkWin, nullptr)) || !m_spStandardWin)
        return E_FAIL;

    m_spListFrame = ChooserParts::Find(m_spStandardWin, L"WindowListFrame");
    if (!m_spListFrame) return E_FAIL;
    for (std::size_t i = 0; i < kThumbnailCount; ++i) {
        CJMComPtr<ICFWindowThumbnail> spThumb = ChooserParts::NewThumbnail(m_spListFrame);
        if (!spThumb) continue;
        for (DWORD dwEvent = kFirstThumbEvent; dwEvent <= kLastThumbEvent; ++dwEvent)
            m_listenerHelper.AddEventListener(spThumb, dwEvent, &CCFChooseWindowWin::OnThumbnailEvent);
        m_freeThumbnails.push_back(spThumb);
    }
    if (m_freeThumbnails.empty()) return E_FAIL;

    m_freeThumbnails.front()->GetSize(&m_szThumbnail);
    m_cxRow = (m_szThumbnail.cx + kGap) * static_cast<LONG>(kRowLength);
    m_cyRow = m_szThumbnail.cy + kThumbTop;
    m_cyView = static_cast<LONG>(kVisibleRows) * m_cyRow;
    m_spStandardWin->SetSize(m_cxRow + kFrameExtraX, m_cyView + kFrameExtraY);

    for (std::size_t i = 0; i < kTitleCount; ++i) {
        CJMComPtr<IZKElement> spTitle;
        if (FAILED(CreateZKElementByXtml(LayoutOf(L"WindowTilte").GetString(), &spTitle, m_spListFrame, nullptr, 0)) ||
            !spTitle)
            continue;
        spTitle->SetHidden(TRUE);
        spTitle->SetSize(m_cxRow, kTitleHeight);
        m_freeTitles.push_back(spTitle);
    }

    m_listenerHelper.AddEventListenerByName(m_spStandardWin, L"FinishBtn", ZKEvent_Click,
                                            &CCFChooseWindowWin::OnFinishClick);
    m_listenerHelper.AddEventListenerByName(m_spStandardWin, L"ExitBtn", ZKEvent_Click, &CCFChooseWindowWin::OnExitClick);
    m_listenerHelper.AddEventListenerByName(m_spStandardWin, L"closebutton", ZKEvent_Click,
                                            &CCFChooseWindowWin::OnCloseClick);
    // The window's own close button, not the monitor chooser's.
    if (CJMComPtr<IZKElement> spClose = ChooserParts::Find(m_spStandardWin, L"closebutton"))
        spClose->SetHidden(FALSE);
    if (CJMComPtr<IZKElement> spOther = ChooserParts::Find(m_spStandardWin, L"CloseBtn")) spOther->SetHidden(TRUE);
    m_msgHelper.AddElement(m_spStandardWin);
    m_msgHelper.AddMessageListener(m_spStandardWin, kMsgCloseRequest, &CCFChooseWindowWin::OnWindowMessage);
    m_msgHelper.AddMessageListener(m_spStandardWin, kMsgVisibilityChange, &CCFChooseWindowWin::OnWindowMessage);

    m_spListView = ChooserParts::Find(m_spStandardWin, L"WindowListView");
    CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(m_spListView.p());
    if (!spScroll) return E_FAIL;
    // The list scrolls down by rows.
    m_spListView->SetSize(m_cxRow, m_cyView);
    spScroll->SetScrolling(TRUE);
    spScroll->SetScrollStep(0, m_cyRow);
    m_msgHelper.AddElement(m_spListView);
    m_msgHelper.AddMessageListener(m_spListView, kMsgScrolled, &CCFChooseWindowWin::OnViewMessage);

    FillVolumeMap();
    FillList();
    return S_OK;
}

void CCFChooseWindowWin::FillVolumeMap() {
    // Without the drives' devices a program on another drive than the current one could not be
    // named by its version resource.
    m_volumeMap.clear();
    for (wchar_t cDrive = L'A'; cDrive <= L'Z'; ++cDrive) {
        const wchar_t szDrive[3] = {cDrive, L':', L'\0'};
        wchar_t szDevice[kPathChars] = {};
        if (QueryDosDeviceW(szDrive, szDevice, kPathChars) == 0 || szDevice[0] == L'\0') continue;
        m_volumeMap.emplace(szDevice, szDrive);
    }
}

void CCFChooseWindowWin::FillList() {
    if (m_bBuilt) return;
    RECT rcVirtual{};
    GetVirtualWorkArea().GetVirtualScreenRect(&rcVirtual);
    m_spMarkWin->SetRect(&rcVirtual);
    m_spMarkWin->SetHidden(FALSE);

    if (CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(m_spListView.p())) {
        const POINT ptTop{0, 0};
        spScroll->SetScrollPos(&ptTop);
    }
    RECT rcPrimary{};
    if (SUCCEEDED(GetMonitorRectFromPoint(0, 0, &rcPrimary, FALSE))) {
        SIZE size{};
        m_spStandardWin->GetSize(&size);
        m_spStandardWin->MoveTo((rcPrimary.left + rcPrimary.right - size.cx) / 2,
                                (rcPrimary.top + rcPrimary.bottom - size.cy) / 2);
    }

    ListWindows();
    m_rows.clear();
    for (std::size_t nApp = 0; nApp < m_applicationOrder.size(); ++nApp) {
        const std::size_t nWindows = m_groups[m_applicationOrder[nApp]].size();
        for (std::size_t nFirst = 0; nFirst < nWindows; nFirst += kRowLength) m_rows.push_back(Row{nApp, nFirst});
    }

    ChooserParts::Enable(m_spStandardWin, L"FinishBtn", FALSE);
    m_spListFrame->SetSize(m_cxRow, m_cyRow * static_cast<LONG>(std::max(kVisibleRows, m_rows.size())));
    m_nFirstVisibleRow = 0;
    for (std::size_t nRow = 0; nRow < kVisibleRows && nRow < m_rows.size(); ++nRow) PlaceRow(nRow);
    m_bBuilt = TRUE;
}

void CCFChooseWindowWin::ListWindows() {
    m_groups.clear();
    m_nameCache.clear();
    m_applicationOrder.clear();
    for (HWND hWnd = GetTopWindow(GetDesktopWindow()); hWnd != nullptr; hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hWnd)) continue;
        if ((static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE)) & WS_EX_TOOLWINDOW) != 0) continue;
        DWORD dwProcessId = 0;
        GetWindowThreadProcessId(hWnd, &dwProcessId);
        std::wstring name;
        if (!ApplicationName(dwProcessId, &name)) continue;
        std::vector<HWND>& windows = m_groups[name];
        if (windows.empty()) m_applicationOrder.push_back(name);
        windows.push_back(hWnd);
    }
}

std::wstring CCFChooseWindowWin::ImagePath(DWORD dwProcessId) const {
    const HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwProcessId);
    if (hProcess == nullptr) return L"";
    wchar_t szImage[kPathChars] = {};
    const DWORD cch = GetProcessImageFileNameW(hProcess, szImage, kPathChars);
    CloseHandle(hProcess);
    if (cch == 0) return L"";
    std::wstring path(szImage, cch);
    // The volume's device ("\Device\HarddiskVolume1", before the third backslash) becomes its
    // drive; an unknown one is dropped, leaving the path on the current drive.
    std::size_t nThird = std::wstring::npos;
    for (std::size_t pos = 0, n = 0; (pos = path.find(L'\\', pos)) != std::wstring::npos; ++pos)
        if (++n == 3) {
            nThird = pos;
            break;
        }
    if (nThird == std::wstring::npos) return path;
    const auto it = m_volumeMap.find(path.substr(0, nThird));
    return (it != m_volumeMap.end() ? it->second : std::wstring()) + path.substr(nThird);
}

BOOL CCFChooseWindowWin::ApplicationName(DWORD dwProcessId, std::wstring* pName) {
    if (auto it = m_nameCache.find(dwProcessId); it != m_nameCache.end()) {
        *pName = it->second;
        return TRUE;
    }
    const std::wstring path = ImagePath(dwProcessId);
    if (path.empty()) return FALSE;
    std::wstring name = FileDescription(path);
    if (name.empty()) {
        const std::size_t nSlash = path.rfind(L'\\');
        name = nSlash == std::wstring::npos ? path : path.substr(nSlash + 1);
    }
    if (name.empty()) return FALSE;
    m_nameCache[dwProcessId] = name;
    *pName = name;
    return TRUE;
}

void CCFChooseWindowWin::PlaceRow(std::size_t nRow) {
    if (nRow >= m_rows.size()) return;
    const Row& row = m_rows[nRow];
    const std::wstring& application = m_applicationOrder[row.nApplication];
    const std::vector<HWND>& windows = m_groups[application];
    RECT rcFrame{};
    m_spListFrame->GetRect(&rcFrame);
    const LONG y = rcFrame.top + static_cast<LONG>(nRow) * m_cyRow;

    if (row.nFirstWindow == 0 && !m_freeTitles.empty()) {
        CJMComPtr<IZKElement> spTitle = m_freeTitles.back();
        m_freeTitles.pop_back();
        if (CJMComPtr<IZKElement> spText = ChooserParts::Find(spTitle, L"Tilte"))
            spText->SetText(application.c_str());
        const RECT rcTitle{rcFrame.left, y + kTitleTop, rcFrame.left + m_cxRow, y + kTitleTop + kTitleHeight};
        spTitle->SetRect(&rcTitle);
        spTitle->SetHidden(FALSE);
        m_usedTitles.emplace_back(spTitle, nRow);
    }

    LONG k = 0;
    for (std::size_t i = row.nFirstWindow; i < windows.size() && k < static_cast<LONG>(kRowLength); ++i) {
        const HWND hWnd = windows[i];
        if (!IsWindow(hWnd)) continue;
        if (m_freeThumbnails.empty()) break;
        CJMComPtr<ICFWindowThumbnail> spThumb = m_freeThumbnails.front();
        m_freeThumbnails.erase(m_freeThumbnails.begin());
        const LONG x = rcFrame.left + (m_szThumbnail.cx + kGap) * k;
        const RECT rc{x, y + kThumbTop, x + m_szThumbnail.cx, y + kThumbTop + m_szThumbnail.cy};
        spThumb->SetRect(&rc);
        spThumb->SetHidden(FALSE);
        spThumb->SetTarget(hWnd);
        spThumb->SetOwnerValue(static_cast<DWORD>(nRow));
        m_usedThumbnails.push_back(spThumb);
        if (hWnd == m_hChosenWindow) {
            spThumb->SetState(kStateSelected);
            m_spSelected = spThumb;
        }
        ++k;
    }
}

void CCFChooseWindowWin::RecycleRow(std::size_t nRow) {
    if (nRow >= m_rows.size()) return;
    for (auto it = m_usedThumbnails.begin(); it != m_usedThumbnails.end();) {
        DWORD dwRow = 0;
        (*it)->GetOwnerValue(&dwRow);
        if (dwRow != nRow) {
            ++it;
            continue;
        }
        CJMComPtr<ICFWindowThumbnail> spThumb = *it;
        it = m_usedThumbnails.erase(it);
        HANDLE hTarget = nullptr;
        spThumb->GetTarget(&hTarget);
        if (hTarget != nullptr && hTarget == m_hChosenWindow) {
            spThumb->SetState(kStateNormal);
            m_spSelected = nullptr;
        }
        spThumb->SetHidden(TRUE);
        spThumb->SetTarget(nullptr);
        m_freeThumbnails.push_back(spThumb);
    }
    // The title placed for this row goes with it.
    for (auto it = m_usedTitles.begin(); it != m_usedTitles.end(); ++it) {
        if (it->second != nRow) continue;
        it->first->SetHidden(TRUE);
        m_freeTitles.push_back(it->first);
        m_usedTitles.erase(it);
        break;
    }
}

void CCFChooseWindowWin::UpdateUsedThumbnails() {
    for (const CJMComPtr<ICFWindowThumbnail>& spThumb : m_usedThumbnails) spThumb->UpdateThumbnail();
}

HRESULT CCFChooseWindowWin::OnViewMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg == nullptr || pMsg->dwMsg != kMsgScrolled || !m_bBuilt || m_cyRow <= 0) return S_OK;
    CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(m_spListView.p());
    if (!spScroll) return S_OK;
    POINT pos{};
    spScroll->GetScrollPos(&pos);
    const std::size_t nNew = static_cast<std::size_t>(std::max<LONG>(0, pos.y) / m_cyRow);
    const std::size_t nOld = m_nFirstVisibleRow;
    if (nNew == nOld) return S_OK;
    m_nFirstVisibleRow = nNew;
    const std::size_t d = nNew > nOld ? nNew - nOld : nOld - nNew;
    if (d >= kVisibleRows) {
        for (std::size_t i = 0; i < kVisibleRows; ++i) RecycleRow(nOld + i);
        UpdateUsedThumbnails();
        for (std::size_t i = 0; i < kVisibleRows; ++i) PlaceRow(nNew + i);
    } else if (nNew > nOld) {
        for (std::size_t i = 0; i < d; ++i) RecycleRow(nOld + i);
        UpdateUsedThumbnails();
        for (std::size_t i = 0; i < d; ++i) PlaceRow(nOld + kVisibleRows + i);
    } else {
        for (std::size_t i = 0; i < d; ++i) RecycleRow(nNew + kVisibleRows + i);
        UpdateUsedThumbnails();
        for (std::size_t i = 0; i < d; ++i) PlaceRow(nNew + i);
    }
    return S_OK;
}

HRESULT CCFChooseWindowWin::GetHWND(HWND* phWnd) { return m_spStandardWin ? m_spStandardWin->GetHWND(phWnd) : E_FAIL; }

HRESULT CCFChooseWindowWin::Show(BOOL bShow) {
    if (!m_spStandardWin) return E_FAIL;
    // The chooser stands in the mark window, which shows with it.
    if (bShow && m_spMarkWin) m_spMarkWin->SetHidden(FALSE);
    return m_spStandardWin->Show(bShow);
}

HRESULT CCFChooseWindowWin::MoveTo(LONG x, LONG y) { return m_spStandardWin ? m_spStandardWin->MoveTo(x, y) : E_FAIL; }

HRESULT CCFChooseWindowWin::Close() {
    const CJMComPtr<ICFChooseWindowWin> spSelf = this;
    Teardown();
    const HRESULT hr = m_spStandardWin ? m_spStandardWin->Close() : S_OK;
    if (CJMComPtr<IZKWin> spMark = com::QueryTo<IZKWin>(m_spMarkWin.p())) spMark->Close();
    return hr;
}

std::vector<HWND> CCFChooseWindowWin::WindowsOf(const std::wstring& application) const {
    const auto it = m_groups.find(application);
    return it != m_groups.end() ? it->second : std::vector<HWND>{};
}

std::vector<CJMComPtr<IZKElement>> CCFChooseWindowWin::UsedTitles() const {
    std::vector<CJMComPtr<IZKElement>> titles;
    for (const auto& entry : m_usedTitles) titles.push_back(entry.first);
    return titles;
}

void CCFChooseWindowWin::HideAll() {
    if (m_spMarkWin) m_spMarkWin->SetHidden(TRUE);
    if (m_spStandardWin) m_spStandardWin->SetHidden(TRUE);
}

void CCFChooseWindowWin::Finish() {
    const HWND hWnd = m_hChosenWindow;
    FOLIO_AVLOG(2, kTag, L"[%p]Finish, hWnd[%p]", this, hWnd);
    if (hWnd != nullptr && IsWindow(hWnd) && IsWindowVisible(hWnd)) {
        if (IsIconic(hWnd)) ShowWindow(hWnd, SW_RESTORE);
        BringWindowToTop(hWnd);
        ChooserParts::Fire(m_pSinkMgr, ShareEvt_Chosen, kShareModeWindow,
                           static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(hWnd)));
    } else {
        Exit();
    }
    HideAll();
}

void CCFChooseWindowWin::Exit() {
    FOLIO_AVLOG(2, kTag, L"[%p]Exit", this);
    ChooserParts::Fire(m_pSinkMgr, ShareEvt_ChooserLeft, 0, 0);
    HideAll();
}

HRESULT CCFChooseWindowWin::OnFinishClick(DWORD, IZKElement*, IJMData*) {
    Finish();
    return S_OK;
}

HRESULT CCFChooseWindowWin::OnExitClick(DWORD, IZKElement*, IJMData*) {
    Exit();
    return S_OK;
}

HRESULT CCFChooseWindowWin::OnCloseClick(DWORD, IZKElement*, IJMData*) {
    m_bClosePressed = TRUE;
    return S_OK;
}

HRESULT CCFChooseWindowWin::OnThumbnailEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    DWORD dwHandle = 0;
    if (pParam) pParam->GetDWord("strWindowHandle", &dwHandle);
    const HWND hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(dwHandle));
    if (dwEventId == kThumbSelected) {
        m_hChosenWindow = hWnd;
        const CJMComPtr<ICFWindowThumbnail> spThumb = ChooserParts::ThumbnailOf(m_usedThumbnails, pElement);
        if (m_spSelected && m_spSelected != spThumb) m_spSelected->SetState(kStateNormal);
        m_spSelected = spThumb;
        ChooserParts::Enable(m_spStandardWin, L"FinishBtn", TRUE);
    } else if (dwEventId == kThumbUnselected) {
        m_hChosenWindow = nullptr;
        m_spSelected = nullptr;
        ChooserParts::Enable(m_spStandardWin, L"FinishBtn", FALSE);
    } else if (dwEventId == kThumbActivated) {
        m_hChosenWindow = hWnd;
        Finish();
    }
    return S_OK;
}

HRESULT CCFChooseWindowWin::OnWindowMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    if (pMsg->dwMsg == kMsgCloseRequest) {
        if (m_bClosePressed && m_pSinkMgr != nullptr) {
            Exit();
            // Refused: the window stays for its creator to close.
            pMsg->dwKeyCode = 1;
            if (pbHandled) *pbHandled = TRUE;
            m_bClosePressed = FALSE;
        }
    } else if (pMsg->dwMsg == kMsgVisibilityChange) {
        if (m_spMarkWin) m_spMarkWin->SetHidden(pMsg->dwKeyCode == 0 ? FALSE : TRUE);
    }
    return S_OK;
}

void CCFChooseWindowWin::Teardown() {
    m_listenerHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
}

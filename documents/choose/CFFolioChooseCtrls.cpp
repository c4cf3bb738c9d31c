#include "documents/choose/CFFolioChooseCtrls.h"

#include "hearth/DataUtil.h"
#include "win/Keyboard.h"
#include "zk/ZKObject.h"

namespace {

constexpr DWORD kVkTab = 0x09;
constexpr DWORD kVkEnter = 0x0D;
constexpr int kVkShift = 0x10;
constexpr DWORD kVkEscape = 0x1B;
constexpr DWORD kVkLeft = 0x25;
constexpr DWORD kVkUp = 0x26;
constexpr DWORD kVkRight = 0x27;
constexpr DWORD kVkDown = 0x28;
// The focus walk gives up after this many steps of the element cursor.
constexpr int kMaxFocusSteps = 101;
constexpr DWORD kAllStates = 0xFFFF;

bool SameElement(IZKElement* a, IZKElement* b) {
    return com::QueryTo<IUnknown>(a).p() == com::QueryTo<IUnknown>(b).p();
}

}  // namespace

bool CanTakeFocus(IZKElement* pElement) {
    if (pElement == nullptr) return false;
    BOOL bVisible = FALSE;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(pElement);
    if (!spFrame || FAILED(spFrame->IsVisible(&bVisible)) || !bVisible) return false;
    Util::ZK::StyleDisplay display;
    if (FAILED(Util::ZK::GetStyleDisplay(pElement, &display)) || !display.bShow || !display.bDisplay) return false;
    if (display.nAlpha <= 0) return false;
    SIZE size{};
    pElement->GetSize(&size);
    if (size.cx == 0 && size.cy == 0) {
        RECT rc{};
        pElement->GetRect(&rc);
        return rc.right - rc.left >= 1 && rc.bottom - rc.top >= 1;
    }
    return size.cx >= 1 && size.cy >= 1;
}

// --- the window ---

CCFFolioChooseWin::CCFFolioChooseWin() {
    Util::ZK::CreateObject(com::IidOf<IZKPopupWin>(), com::IidOf<IZKElement>(), m_spWin.ppv());
    if (m_spWin) Util::ZK::SetElementController(m_spWin, GetUnknown());
}

CCFFolioChooseWin::~CCFFolioChooseWin() {
    if (m_spWin) Util::ZK::ForgetElementController(m_spWin, GetUnknown());
}

HRESULT CCFFolioChooseWin::InternalQueryInterface(REFIID riid, void** ppv) {
    // The window stands for its framework window: the rest of its interfaces are that window's.
    const HRESULT hr =
        com::detail::QueryEntries<CCFFolioChooseWin, ICFFolioChooseWin, com::Via<IDispatch, ICFFolioChooseWin>,
                                  IZKElementKind, IZKKeyDownHandler, IZKCreatable>(this, riid, ppv);
    if (SUCCEEDED(hr) || ppv == nullptr) return hr;
    return m_spWin ? m_spWin->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

HRESULT CCFFolioChooseWin::CreateUnder(IZKElement* pParent) {
    if (!m_spWin) return E_FAIL;
    return pParent != nullptr ? pParent->AddChild(m_spWin, 0) : S_OK;
}

HRESULT CCFFolioChooseWin::GetElementType(INT* pnType) {
    if (pnType == nullptr) return E_POINTER;
    *pnType = kElementType;
    return S_OK;
}

HRESULT CCFFolioChooseWin::GetStateFlags(DWORD* pdwFlags) {
    if (pdwFlags == nullptr) return E_POINTER;
    *pdwFlags = Util::ZK::GetFrameworkStateFlags(m_spWin);
    return S_OK;
}

HRESULT CCFFolioChooseWin::OnKeyDown(DWORD dwVirtKey, BOOL* pbHandled, BOOL* pbOut) {
    if (dwVirtKey == kVkEscape) {
        if (pbOut != nullptr) *pbOut = TRUE;
        if (m_spWin) Util::ZK::EndWindow(m_spWin, 0);
    }
    if (pbHandled != nullptr && *pbHandled) return S_OK;
    switch (dwVirtKey) {
    case kVkTab:
        MoveFocus((GetKeyState(kVkShift) & 0x8000) == 0);
        break;
    case kVkRight:
    case kVkDown:
        MoveFocus(true);
        break;
    case kVkLeft:
    case kVkUp:
        MoveFocus(false);
        break;
    case kVkEnter:
        if (m_spFocused) {
            if (pbHandled != nullptr) *pbHandled = TRUE;
            CJMComPtr<IJMData> spBag;
            Util::Data::CreateJMData(&spBag);
            // Kept while its click runs: a click may end the window.
            CJMComPtr<IZKElement> spFocused = m_spFocused;
            if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spFocused.p()))
                spEvents->FireEvent(ZKEvent_Click, spBag);
        }
        break;
    default:
        break;
    }
    return S_OK;
}

void CCFFolioChooseWin::MoveFocus(bool bForward) {
    IZKElement* const pStart = m_spFocused ? m_spFocused.p() : m_spWin.p();
    if (pStart == nullptr) return;
    CJMComPtr<IZKElementCursor> spCursor;
    if (FAILED(Util::ZK::CreateElementCursor(pStart, &spCursor)) || !spCursor) return;
    CJMComPtr<IZKElement> spFound;
    for (int i = 0; i < kMaxFocusSteps; ++i) {
        if (bForward)
            spCursor->MoveNext();
        else
            spCursor->MovePrev();
        CJMComPtr<IZKElement> spAt;
        if (FAILED(spCursor->GetCurrent(&spAt)) || !spAt || SameElement(spAt, pStart)) break;
        if (CanTakeFocus(spAt)) {
            spFound = spAt;
            break;
        }
    }
    if (!spFound) return;
    const bool bChanged = !m_spFocused || !SameElement(m_spFocused, spFound);
    if (m_spFocused && bChanged) Util::ZK::SetElementState(m_spFocused, 0, kAllStates, 0);
    Util::ZK::SetElementState(spFound, 1, kAllStates, 0);
    m_spFocused = spFound;
    if (bChanged)
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spFound.p()))
            spEvents->FireEvent(ZKEvent_FocusGot, nullptr);
}

// --- the button ---

HRESULT CCFFolioChooseButton::Create(IZKElement* pParent, IJMData*) {
    if (!m_spOwnElement) return E_FAIL;
    CJMComPtr<IZKElement> spHolder;
    if (pParent != nullptr && m_spOwnElement->GetParent(&spHolder) == S_FALSE) return pParent->AddChild(m_spOwnElement, 0);
    return S_OK;
}

HRESULT CCFFolioChooseButton::GetElementType(INT* pnType) {
    if (pnType == nullptr) return E_POINTER;
    *pnType = kElementType;
    return S_OK;
}

HRESULT CCFFolioChooseButton::GetStateFlags(DWORD* pdwFlags) {
    if (pdwFlags == nullptr) return E_POINTER;
    *pdwFlags = Util::ZK::GetFrameworkStateFlags(m_spOwnElement);
    if (*pdwFlags != 0) return S_OK;
    INT nCheck = 0;
    if (m_spOwnElement && SUCCEEDED(m_spOwnElement->GetFace(&nCheck)) && (nCheck & 1) != 0) *pdwFlags |= kCheckedFlag;
    return S_OK;
}

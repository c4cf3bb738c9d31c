#include "window/toolbar/JMCFToolbar.h"

#include "window/toolbar/BubbleTipBuilder.h"

#include <algorithm>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/DataBag.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "zk/ZKDpi.h"

namespace {

constexpr LPCWSTR kLayout = L"CFToolbar.xml|CFToolbar";
constexpr LPCWSTR kRootName = L"CFToolbar";
constexpr LPCWSTR kGoBackBtn = L"GoBackBtn";
constexpr LPCWSTR kVolumeCtrl = L"VolumnCtrl";
constexpr LPCWSTR kCameraBtn = L"OpenCameraBtn";
constexpr LPCWSTR kTipsStyle = L"CF_AVTips";
constexpr LONG kTipsType = 6;
// The tool bar's own size while the go-back button is hidden, and its sizing setting.
constexpr LONG kHiddenWidth = 100;
constexpr LONG kHiddenHeight = 24;
constexpr LPCWSTR kAutoSizeAttr = L"autosize";
constexpr LPCWSTR kArrowSide = L"BOTTOMLEFT";
constexpr INT kShowCommand = 5;
constexpr LONG kMeasurePadding = 16;
constexpr LONG kLogLevel = 3;

// The report of a tip type, shown and clicked; null for a type without reports.
struct TipReports {
    LONG nType;
    LPCWSTR pszShown;
    LPCWSTR pszClicked;
};
constexpr TipReports kTipReports[] = {
    {16, L"0X80044D4", L"0X80044D8"},
    {17, L"0X80044D5", L"0X80044D9"},
    {18, L"0X80044D6", L"0X80044DA"},
    {4, L"0X80044D7", L"0X80044DB"},
};

CFBubbleTipCopy CopyOf(const CFBubbleTipInfo& tip) {
    CFBubbleTipCopy copy;
    copy.nPosType = tip.nPosType;
    copy.text = tip.pszText != nullptr ? tip.pszText : L"";
    copy.linkText = tip.pszLinkText != nullptr ? tip.pszLinkText : L"";
    copy.nInterval = tip.nInterval;
    copy.nBubbleTipType = tip.nBubbleTipType;
    return copy;
}

}  // namespace

CJMCFToolbar::CJMCFToolbar() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CJMCFToolbar::OnTimer);
}

CJMCFToolbar::~CJMCFToolbar() {
    m_listenerHelper.RemoveAllListeners();
    m_spTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    if (m_spBubble) m_spBubble->CloseBubble();
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"CJMCFToolbar[%p], Create | CreateByXtml FAILED", this);
        return E_FAIL;
    }
    // The toolbar logic and the host find the bar by its layout's name.
    GetOwnElement()->SetName(kRootName);
    if (CJMComPtr<IZKElement> spTipsStatic = GetElementFromChild(kToolbarTipsStatic)) {
        CJMComPtr<IZKTipsObject> spTips;
        if (Util::Core::CreateObject(com::IidOf<IZKTipsObject>(), com::IidOf<IZKTipsObject>(), spTips.ppv()) && spTips &&
            SUCCEEDED(spTips->Attach(spTipsStatic))) {
            spTips->SetTipsType(kTipsType);
            spTips->SetStyleName(kTipsStyle);
            m_spTips = spTips;
        }
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::Destroy() {
    m_listenerHelper.RemoveAllListeners();
    JMTimer::EraseTimerCallback(m_spTimer.p());
    DropBubble();
    return TZKCustomControl::Destroy();
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::SetGoBackBtnHidden(BOOL bHidden) {
    if (CJMComPtr<IZKElement> spGoBack = GetElementFromChild(kGoBackBtn)) spGoBack->SetHidden(bHidden);
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(GetOwnElement()))
        spAttributes->SetAttribute(kAutoSizeAttr, bHidden ? L"0" : L"1");
    if (bHidden && GetOwnElement() != nullptr) GetOwnElement()->SetSize(kHiddenWidth, kHiddenHeight);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::ShowBubbleTip(CFBubbleTipInfo tip) {
    m_queue.push_back(CopyOf(tip));
    if (!m_spBubble) StartShowTimer();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::RemoveBubbleTip(LONG nPosType) {
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [nPosType](const CFBubbleTipCopy& tip) { return tip.nPosType == nPosType; }),
                  m_queue.end());
    if (m_bOnShow && m_tipOnShow.nPosType == nPosType) CloseBubbleTip();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::CloseBubbleTip() {
    if (!m_spBubble) return S_OK;
    CJMComPtr<IZKBubbleTip> spBubble = m_spBubble;
    DropBubble();
    spBubble->CloseBubble();
    StartShowTimer();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFToolbar::SetTipsState(LONG nState) {
    if (m_spTips) m_spTips->SetTipsState(nState);
    return S_OK;
}

void CJMCFToolbar::StartShowTimer() { JMTimer::SetTimeout(kShowDelayMs, m_spTimer.p(), kShowTimer); }

HRESULT CJMCFToolbar::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kShowTimer) ShowNextTip();
    return S_OK;
}

void CJMCFToolbar::ShowNextTip() {
    if (m_spBubble || m_queue.empty()) return;
    m_tipOnShow = m_queue.front();
    m_queue.pop_front();
    m_bOnShow = TRUE;
    if (InternalShowBubbleTip(m_tipOnShow)) return;
    // A tip that cannot be shown gives way to the next one.
    m_bOnShow = FALSE;
    m_tipOnShow = CFBubbleTipCopy{};
    StartShowTimer();
}

BOOL CJMCFToolbar::InternalShowBubbleTip(const CFBubbleTipCopy& tip) {
    DoDataReport(TRUE, tip.nBubbleTipType);
    CBubbleTipParts parts;
    if (!NewBubbleTip(tip.text.c_str(), tip.linkText.c_str(), tip.nInterval, parts)) return FALSE;
    m_listenerHelper.AddParamEventListener(parts.spRichText, ZKEvent_RichLinkClick, &CJMCFToolbar::OnLinkClick);

    // A filler of blanks sizes the bubble around the rich text.
    const LONG n = BubbleFillerCount(tip.text.c_str(), tip.linkText.c_str(), kMeasurePadding,
                                     tip.linkText.empty() ? -2 : 1, LogTag().c_str(), L"CJMCFToolbar", this);
    if (n < 0) {
        m_listenerHelper.RemoveEventListener(parts.spRichText, ZKEvent_RichLinkClick);
        parts.spBubble->CloseBubble();
        return FALSE;
    }
    SetBubbleFiller(parts.spBubble, n);
    const POINT anchor = AnchorOf(tip.nPosType);
    parts.spBubble->SetAnchor(anchor.x, anchor.y, kArrowSide);
    parts.spBubble->ShowBubble(kShowCommand);
    m_spBubble = parts.spBubble;
    m_spBubbleElement = parts.spBubbleElement;
    m_spRichText = parts.spRichText;
    m_listenerHelper.AddParamEventListener(m_spBubbleElement, ZKEvent_BubbleClosed, &CJMCFToolbar::OnBubbleClosed);
    m_listenerHelper.AddParamEventListener(m_spBubbleElement, ZKEvent_BubbleClosedAlt, &CJMCFToolbar::OnBubbleClosed);
    RaiseEvent(kToolbarEvt_BubbleShown, Util::Data::NewData());
    return TRUE;
}

POINT CJMCFToolbar::AnchorOf(LONG nPosType) const {
    POINT pt{0, 0};
    CJMComPtr<IZKElement> spVolume = GetElementFromChild(kVolumeCtrl);
    CJMComPtr<IZKElement> spCamera = GetElementFromChild(kCameraBtn);
    if (!spVolume || !spCamera) return pt;
    RECT rc{};
    LONG dx = 0;
    switch (nPosType) {
        case 1:
            spVolume->GetRect(&rc);
            dx = 11;
            break;
        case 2:
            spVolume->GetRect(&rc);
            dx = 47;
            break;
        case 3:
            spCamera->GetRect(&rc);
            dx = 11;
            break;
        default:
            return pt;
    }
    pt.x = rc.left + Util::ZK::DPI::ScaleX(dx);
    pt.y = rc.top + Util::ZK::DPI::ScaleX(2);
    return pt;
}

void CJMCFToolbar::DropBubble() {
    if (m_spBubbleElement) {
        m_listenerHelper.RemoveEventListener(m_spBubbleElement, ZKEvent_BubbleClosed);
        m_listenerHelper.RemoveEventListener(m_spBubbleElement, ZKEvent_BubbleClosedAlt);
    }
    if (m_spRichText) m_listenerHelper.RemoveEventListener(m_spRichText, ZKEvent_RichLinkClick);
    m_spBubble = nullptr;
    m_spBubbleElement = nullptr;
    m_spRichText = nullptr;
    m_bOnShow = FALSE;
    m_tipOnShow = CFBubbleTipCopy{};
}

HRESULT CJMCFToolbar::OnLinkClick(IJMData*) {
    DoDataReport(FALSE, m_tipOnShow.nBubbleTipType);
    const CFBubbleTipCopy clicked = m_tipOnShow;
    CloseBubbleTip();
    RaiseEvent(kToolbarEvt_BubbleLink, BagWithInt("nBubbleTipType", clicked.nBubbleTipType));
    return S_OK;
}

HRESULT CJMCFToolbar::OnBubbleClosed(IJMData*) {
    if (m_spBubble) DropBubble();
    RaiseEvent(kToolbarEvt_BubbleClosed, Util::Data::NewData());
    StartShowTimer();
    return S_OK;
}

void CJMCFToolbar::DoDataReport(BOOL bShowOrClick, LONG nBubbleType) {
    FOLIO_AVLOG(kLogLevel, L"Calyx|ToolbarCtrl", L"DoDataReport bShowOrClick %d nBubbleType %d", bShowOrClick,
                nBubbleType);
    for (const TipReports& reports : kTipReports) {
        if (reports.nType != nBubbleType) continue;
        Util::Core::SendReport(bShowOrClick ? reports.pszShown : reports.pszClicked);
        return;
    }
}

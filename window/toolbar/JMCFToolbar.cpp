#include "window/toolbar/JMCFToolbar.h"

#include <algorithm>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "zk/ZKDpi.h"

namespace {

constexpr LPCWSTR kLayout = L"CFToolbar.xml|CFToolbar";
constexpr LPCWSTR kRootName = L"CFToolbar";
constexpr LPCWSTR kBubbleLayout = L"CFToolbar.xml|BubExtText";
constexpr LPCWSTR kGoBackBtn = L"GoBackBtn";
constexpr LPCWSTR kVolumeCtrl = L"VolumnCtrl";
constexpr LPCWSTR kCameraBtn = L"OpenCameraBtn";
constexpr LPCWSTR kTipsStyle = L"CF_AVTips";
constexpr LONG kTipsType = 6;
// The tool bar's own size while the go-back button is hidden, and its sizing setting.
constexpr LONG kHiddenWidth = 100;
constexpr LONG kHiddenHeight = 24;
constexpr LPCWSTR kAutoSizeAttr = L"autosize";
constexpr LONG kBubbleWidth = 390;
constexpr LONG kTextPixels = 8;
constexpr INT kTextSetting = 9;
constexpr DWORD kBlack = 0xFF000000;
constexpr LPCWSTR kArrowCursor = L"arrow";
constexpr LPCWSTR kLinkNode = L"RSLinkTextHandNode";
constexpr LPCWSTR kLinkId = L"OpeLink";
constexpr LPCWSTR kPeriod = L"Conference_Period";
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
    CJMComPtr<IZKBubbleTip> spBubble;
    const GUID& id = com::IidOf<IZKBubbleTip>();
    if (FAILED(Util::ZK::CreateObject(id, id, spBubble.ppv())) || !spBubble) return FALSE;
    for (INT nSwitch = 1; nSwitch <= 3; ++nSwitch) spBubble->SetSwitch(nSwitch, TRUE);
    spBubble->SetInterval(tip.nInterval);
    spBubble->SetSwitch(4, TRUE);
    spBubble->SetMaxWidth(kBubbleWidth);

    CJMComPtr<IZKElement> spBubbleElement = com::QueryTo<IZKElement>(spBubble.p());
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kBubbleLayout;
    CJMComPtr<IZKRichText> spRich;
    if (!spBubbleElement || FAILED(CreateZKElementByXtml<IZKRichText>(strLayout.GetString(), &spRich, spBubbleElement,
                                                                       nullptr))) {
        spBubble->CloseBubble();
        return FALSE;
    }
    spRich->SetRichSetting(kTextSetting, Util::ZK::DPI::Unscale(kTextPixels));
    CJMComPtr<IUnknown> spFont;
    CreateFontObject(&spFont);
    spRich->SetDefaultFont(spFont);
    spRich->AppendRun(tip.text.c_str(), kBlack, kArrowCursor);
    const BOOL bLink = tip.linkText.empty() ? FALSE : TRUE;
    if (bLink) {
        spRich->AppendLink(kLinkNode, tip.linkText.c_str(), kLinkId);
        spRich->AppendRun(LoadPluginString(kPeriod).GetString(), kBlack, kArrowCursor);
    }
    CJMComPtr<IZKElement> spRichElement = com::QueryTo<IZKElement>(spRich.p());
    m_listenerHelper.AddParamEventListener(spRichElement, ZKEvent_RichLinkClick, &CJMCFToolbar::OnLinkClick);

    // A filler of blanks sizes the bubble around the rich text.
    const LONG w1 = static_cast<LONG>(ConfUtil::Misc::GetTextWidth(L" "));
    const LONG w2 = static_cast<LONG>(ConfUtil::Misc::GetTextWidth((tip.text + tip.linkText).c_str())) + kMeasurePadding;
    FOLIO_AVLOG(kLogLevel, LogTag().c_str(), L"CJMCFToolbar[%p], InternalShowBubbleTip, Width %d %d", this, w1, w2);
    const LONG n = w1 > 0 ? w2 / w1 + (bLink ? 1 : -2) : -1;
    if (n < 0) {
        m_listenerHelper.RemoveEventListener(spRichElement, ZKEvent_RichLinkClick);
        spBubble->CloseBubble();
        return FALSE;
    }
    std::wstring filler(static_cast<std::size_t>(n), L' ');
    filler += L"\r\n";
    spBubble->SetBubbleText(filler.c_str());
    const POINT anchor = AnchorOf(tip.nPosType);
    spBubble->SetAnchor(anchor.x, anchor.y, kArrowSide);
    spBubble->ShowBubble(kShowCommand);
    m_spBubble = spBubble;
    m_spBubbleElement = spBubbleElement;
    m_spRichText = spRichElement;
    m_listenerHelper.AddParamEventListener(spBubbleElement, ZKEvent_BubbleClosed, &CJMCFToolbar::OnBubbleClosed);
    m_listenerHelper.AddParamEventListener(spBubbleElement, ZKEvent_BubbleClosedAlt, &CJMCFToolbar::OnBubbleClosed);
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
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("nBubbleTipType", clicked.nBubbleTipType);
    RaiseEvent(kToolbarEvt_BubbleLink, spBag);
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

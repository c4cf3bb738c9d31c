#include "documents/views/CCFDocViewCtrl.h"

#include "base/CaptureImage.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "documents/views/DocAddressGuard.h"
#include "documents/views/ShareViewParts.h"
#include "hearth/DataUtil.h"
#include "win/Keyboard.h"
#include "zk/DPIScale.h"
#include "zk/ZKElementFlags.h"
#include "zk/ZKFrameMsg.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kLayout = L"CFViewCtrl.xml|CFFolioViewCtrl";
constexpr LPCWSTR kToolbarPanel = L"ToolbarPanel";
constexpr LPCWSTR kAnnotationFrame = L"AnnotationFrame";
constexpr LPCWSTR kLoadingFrame = L"LoadingFrame";
constexpr LPCWSTR kIEContainerFrame = L"IEContainerFrame";
constexpr LPCWSTR kWebKitContainerFrame = L"WebKitContainerFrame";
constexpr LPCWSTR kBrowserHostId = L"{47097D15-2089-466F-AE1C-FC21F647A128}";

constexpr DWORD kMsgMouseMove = 101;
constexpr DWORD kMsgMouse104 = 104;
constexpr DWORD kMsgButtonDown = 105;
constexpr DWORD kMsgButtonUp = 106;
constexpr DWORD kMsgClick = 109;
constexpr DWORD kMsgSize = 1101;
constexpr DWORD kMsgPosition = 1102;
constexpr DWORD kMsgVisibility = 1108;
constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;

// The framework's print of an element with all its layers, into a texture.
constexpr DWORD kPrintAllLayers = 0x3001F;
constexpr INT kPrintMode = 1;
constexpr LONG kBrowserScrolled = 1;

bool KeyHeld(int nVirtKey) { return (GetKeyState(nVirtKey) & 0x8000) != 0; }

void Hide(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// The element's width and height as laid out (its size when it has no rectangle yet).
SIZE LaidOutSize(IZKElement* pElement) {
    RECT rc{};
    if (SUCCEEDED(pElement->GetRect(&rc)) && rc.right > rc.left && rc.bottom > rc.top)
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    SIZE size{};
    pElement->GetSize(&size);
    return size;
}

CJMComPtr<IJMData> BrowserSettings() {
    CJMComPtr<IJMData> spSettings = Util::Data::NewData();
    CJMComPtr<IJMData> spProperties = Util::Data::NewData();
    if (!spSettings || !spProperties) return spSettings;
    spSettings->SetString("wkUsage", L"InfoCardHalvardFeedsPage");
    spProperties->SetInt("windowless", 1);
    spProperties->SetInt("blendnone", 1);
    spProperties->SetString("wkUsage", L"OpenUrlWithWnd");
    spProperties->SetInt("fontQuality", 4);
    spProperties->SetInt("encodingDetect", 1);
    spSettings->SetData("properties", spProperties);
    return spSettings;
}

}  // namespace

CCFDocViewCtrl::~CCFDocViewCtrl() {
    m_hDocWindow = nullptr;
    m_listenerHelper.RemoveAllListeners();
    m_messageListener.RemoveAllListeners();
    m_buttonListener.RemoveAllListeners();
    DestroyBrowserCtrl();
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::Create(IZKElement* pParent, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    pData->GetUInt64("u64ChatUin", &m_u64ChatUin);
    pData->GetDWord("dwChatType", &m_dwChatType);
    FOLIO_AVLOG(2, LogTag().c_str(), L"Create | u64ChatUin=%I64u, dwChatType=%lu", m_u64ChatUin, m_dwChatType);
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"Create | *** CreateByXtml() failed, xtml=%s", strLayout.GetString());
        return E_FAIL;
    }
    m_spToolbarPanel = GetElementFromChild(kToolbarPanel);
    m_spAnnotation = GetElementFromChild(kAnnotationFrame);
    m_buttonListener.RemoveAllListeners();
    ShareView::QuietToolbarButtons(m_buttonListener, m_spToolbarPanel, &CCFDocViewCtrl::OnQuietMessage);

    m_messageListener.RemoveAllListeners();
    if (m_spAnnotation && SUCCEEDED(m_messageListener.AddElement(m_spAnnotation))) {
        for (DWORD dwMsg : {kMsgMouseMove, kMsgMouse104, kMsgButtonDown, kMsgButtonUp, kMsgClick})
            m_messageListener.AddMessageListener(m_spAnnotation, dwMsg, &CCFDocViewCtrl::OnSurfaceMessage);
    }
    IZKElement* const pOwn = GetOwnElement();
    if (SUCCEEDED(m_messageListener.AddElement(pOwn))) {
        for (DWORD dwMsg : {kMsgClick, kMsgSize, kMsgPosition, kMsgVisibility})
            m_messageListener.AddMessageListener(pOwn, dwMsg, &CCFDocViewCtrl::OnOwnMessage);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::Destroy() {
    m_buttonListener.RemoveAllListeners();
    return TZKCustomControl::Destroy();
}

HRESULT CCFDocViewCtrl::OnQuietMessage(IZKElement*, tagZKMessage*, DWORD, DWORD, BOOL* pbHandled) {
    return ShareView::AnswerQuietMessage(pbHandled);
}

bool CCFDocViewCtrl::SurfaceTakesInput() const {
    BOOL bInput = FALSE;
    if (CJMComPtr<IZKElementFlags> spFlags = com::QueryTo<IZKElementFlags>(m_spAnnotation.p()))
        spFlags->GetInputFlag(&bInput);
    return bInput != FALSE;
}

HRESULT CCFDocViewCtrl::OnSurfaceMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg->dwMsg == kMsgClick) {
        OnClick();
        return S_OK;
    }
    if (!m_spBrowser || SurfaceTakesInput()) return S_OK;
    if (pMsg->dwMsg == kMsgMouse104 && (KeyHeld(kVkLButton) || KeyHeld(kVkRButton))) return S_OK;
    Util::ZK::DispatchFrameMsg(m_spBrowser, pMsg, 1);
    return S_OK;
}

HRESULT CCFDocViewCtrl::OnOwnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg->dwMsg == kMsgClick)
        OnClick();
    else
        AlignDocFrame();
    return S_OK;
}

void CCFDocViewCtrl::OnClick() {
    if (m_nViewMode != kVideoViewFull) RaiseEvent(kViewEvt_Click, nullptr);
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::OnViewModeChanging(INT nMode) {
    if (nMode == m_nViewMode) return S_OK;
    CJMComPtr<IZKElement> spDocFrame = DocFrame();
    if (nMode != kVideoViewFull) {
        if (m_hDocWindow != nullptr) {
            CaptureWindowToImage(GetOwnElement(), m_hDocWindow, kCaptureCopyFromScreen, nullptr);
        } else if (spDocFrame) {
            if (HGTEXTURE hPrint = Util::ZK::PrintFrame(spDocFrame, kPrintAllLayers, kPrintMode)) {
                CJMComPtr<IZKTextureSupporter> spPicture = com::QueryTo<IZKTextureSupporter>(GetOwnElement());
                if (spPicture && SUCCEEDED(spPicture->SetTexture(hPrint)))
                    spPicture->SetImageMode(kZKImageModeStretch);
                else
                    Tessel::DeleteTexture(hPrint);
            }
        }
    }
    RaiseEvent(kDocViewEvt_ModeChanging, ShareView::ModeBag(nMode));
    Hide(spDocFrame, nMode == kVideoViewFull && m_nViewState == 2 ? FALSE : TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::SetViewMode(INT nMode) {
    if (nMode == m_nViewMode) return S_OK;
    m_nViewMode = nMode;
    ApplyViewMode();
    return S_OK;
}

void CCFDocViewCtrl::ApplyViewMode() {
    ShareView::ModeLayout layout;
    layout.pToolbarPanel = m_spToolbarPanel.p();
    const CJMComPtr<IZKElement> spLoading = GetElementFromChild(kLoadingFrame);
    layout.pLoading = spLoading.p();
    ShareView::ApplyModeLayout(layout, m_nViewMode, m_nViewState);
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::SetLoadingText(DWORD, INT nChatType) {
    ShareView::SetBuddyLoadingText(GetOwnElement(), nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::GetViewMode(INT* pnMode) {
    if (pnMode == nullptr) return E_FAIL;
    *pnMode = m_nViewMode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::SetViewState(INT nState) {
    if (nState < 0 || nState > 2 || nState == m_nViewState) return S_FALSE;
    const INT nOld = m_nViewState;
    m_nViewState = nState;
    FOLIO_AVLOG(2, LogTag().c_str(), L"SetViewState | eOldState=%ld, eNewState=%ld", nOld, nState);
    switch (nState) {
        case 0: m_hDocWindow = nullptr; break;
        case 1:
            if (nOld == 2) m_hDocWindow = nullptr;
            Hide(GetElementFromChild(kLoadingFrame), FALSE);
            Hide(DocFrame(), TRUE);
            break;
        case 2:
            Hide(GetElementFromChild(kLoadingFrame), TRUE);
            Hide(DocFrame(), FALSE);
            break;
        default: break;
    }
    ApplyViewMode();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::SetDocWindow(HWND hWnd) {
    m_hDocWindow = hWnd;
    return AdjustDocFrame();
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::LoadDocWithWebKit(BSTR bsPath, IDocViewSink* pSink) {
    const CJMStringW strPath(bsPath != nullptr ? bsPath : L"");
    Hide(GetElementFromChild(kIEContainerFrame), TRUE);
    CJMComPtr<IZKElement> spContainer = GetElementFromChild(kWebKitContainerFrame);
    Hide(spContainer, FALSE);
    ReleaseBrowser();

    CJMComPtr<IJMWebBrowserCtrl> spBrowser;
    if (Util::Core::CreateObject(com::IidOf<IJMWebBrowserCtrl>(), com::IidOf<IJMWebBrowserCtrl>(), spBrowser.ppv()) &&
        spBrowser) {
        spBrowser->CreateCtrl(spContainer, BrowserSettings());
        spBrowser->SetupText1(L"web");
        spBrowser->SetupText2(L"webkit");
        spBrowser->SetupCall();
        spBrowser->SetupId(kBrowserHostId);
        spBrowser->SetupValue(1);
        m_listenerHelper.AddParamEventListener(spBrowser, kWebBrowserEvt_DocumentComplete,
                                               &CCFDocViewCtrl::OnDocumentComplete);
        m_listenerHelper.AddParamEventListener(spBrowser, kWebBrowserEvt_BeforeNavigate,
                                               &CCFDocViewCtrl::OnBeforeNavigate);
        m_listenerHelper.AddParamEventListener(spBrowser, kWebBrowserEvt_Browser, &CCFDocViewCtrl::OnBrowserEvent);
        m_spBrowser = spBrowser;
    }
    m_spLoadSink = pSink;
    // The guard knows the document before the browser asks about its first navigation.
    if (strPath.GetLength() > 3) m_strDocAddress = DocAddressGuard::MakeDocumentAddress(strPath);
    if (m_spBrowser) {
        m_spBrowser->Navigate(strPath.GetString());
        m_spBrowser->Refresh(0);
    }
    m_bLoaded = FALSE;
    return S_OK;
}

HRESULT CCFDocViewCtrl::OnDocumentComplete(IJMData* pParam) {
    if (m_bLoaded) return S_OK;
    m_bLoaded = TRUE;
    if (m_spLoadSink) {
        const CJMComPtr<IDocViewSink> spSink = m_spLoadSink;
        spSink->OnResult(pParam);
    }
    return S_OK;
}

HRESULT CCFDocViewCtrl::OnBeforeNavigate(IJMData* pParam) {
    if (pParam == nullptr) return S_OK;
    CJMBSTR bsUrl;
    pParam->GetString("URL", &bsUrl);
    const CJMStringW strUrl(bsUrl.m_str != nullptr ? bsUrl.m_str : L"");
    if (DocAddressGuard::IsAllowedNavigation(m_strDocAddress, strUrl)) return S_OK;
    pParam->SetInt("cancel", 1);
    pParam->SetBool("bCancel", TRUE);
    return S_OK;
}

HRESULT CCFDocViewCtrl::OnBrowserEvent(IJMData* pParam) {
    LONG nType = 0;
    if (pParam != nullptr) {
        INT n = 0;
        if (SUCCEEDED(pParam->GetInt("type", &n))) nType = n;
    }
    if (nType == kBrowserScrolled) RaiseEvent(kDocViewEvt_Scrolled, nullptr);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::RefreshBrowser() {
    if (m_spBrowser) m_spBrowser->Refresh(0);
    return S_OK;
}

void CCFDocViewCtrl::ReleaseBrowser() {
    if (!m_spBrowser) return;
    const CJMComPtr<IJMWebBrowserCtrl> spBrowser = std::move(m_spBrowser);
    m_spBrowser = nullptr;
    m_listenerHelper.RemoveListenersOf(spBrowser);
    spBrowser->Destroy();
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::DestroyBrowserCtrl() {
    if (!m_spBrowser) return S_OK;
    FOLIO_AVLOG(2, LogTag().c_str(), L"DestroyBrowserCtrl | Destroy Webkit Control");
    ReleaseBrowser();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::AdjustDocFrame() {
    CJMComPtr<IZKElement> spFrame = DocFrame();
    if (!spFrame) return E_FAIL;
    CDPIScaleIgnoreHelper unscaled;
    // The frame's whole width, whatever margins it has now.
    RECT rcOld{};
    spFrame->GetMargins(&rcOld);
    const LONG h = (LaidOutSize(spFrame).cx + rcOld.left + rcOld.right) % 16 / 2;
    const RECT rcMargins{h == 0 ? 1 : h, 0, h, 0};
    spFrame->SetMargins(&rcMargins);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::AlignDocFrame() {
    CJMComPtr<IZKElement> spFrame = DocFrame();
    if (!spFrame) return E_FAIL;
    CDPIScaleIgnoreHelper unscaled;
    const RECT rcNone{0, 0, 0, 0};
    spFrame->SetMargins(&rcNone);
    const SIZE size = LaidOutSize(spFrame);
    const LONG r = size.cx % 16, q = size.cy % 2;
    if (r != 0 || q != 0) {
        const RECT rcMargins{r / 2, q, r - r / 2, 0};
        spFrame->SetMargins(&rcMargins);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback, BOOL bForce) {
    if (m_spBrowser) m_spBrowser->GetDocumentValue(nId, pCallback, bForce);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFDocViewCtrl::SetInputFlag(BOOL bInput) {
    if (!m_spBrowser) return S_OK;
    m_spBrowser->SetInputFlag(bInput);
    if (CJMComPtr<IZKElementFlags> spFlags = com::QueryTo<IZKElementFlags>(m_spAnnotation.p()))
        spFlags->SetInputFlag(bInput);
    return S_OK;
}

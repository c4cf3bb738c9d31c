/*
 * Builds the frame from its layout, switches between its loading and whiteboard areas, and
 * realigns the whiteboard area whenever the own element reports a size, position or visibility
 * change. Create must succeed first, because the other methods look their child elements up by
 * name at each call. The view mode changes in two steps: OnViewModeChanging just announces the
 * wanted mode, and SetViewMode stores it.
 */
#include "documents/whiteboard/CFSingleWBoardFrameCtrl.h"

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "documents/whiteboard/WBoardFrameSize.h"
#include "hearth/DataUtil.h"
#include "zk/DPIScale.h"

namespace {

constexpr LPCWSTR kLayout = L"CFSingleWhiteBoardCtrl.xml|CFSingleWhiteBoardCtrl";
constexpr LPCWSTR kLoadingFrame = L"LoadingFrame";
constexpr LPCWSTR kWhiteBoardFrame = L"WhiteBoardFrame";
// The framework's size, position and visibility changes.
constexpr DWORD kMsgSize = 1101;
constexpr DWORD kMsgPosition = 1102;
constexpr DWORD kMsgVisibility = 1108;

}  // namespace

CFSingleWBoardFrameCtrl::~CFSingleWBoardFrameCtrl() { m_messageHelper.RemoveAllListeners(); }

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Create | CreateByXtml FAILED");
        return E_FAIL;
    }
    IZKElement* const pOwn = GetOwnElement();
    // Old registrations are dropped first, so calling Create again does not leave two listeners on
    // an element. If AddElement fails, Create still succeeds, but the frame is then aligned only
    // by direct calls to AdjustWhiteBoardFrame.
    m_messageHelper.RemoveAllListeners();
    if (SUCCEEDED(m_messageHelper.AddElement(pOwn))) {
        for (DWORD dwMsg : {kMsgSize, kMsgPosition, kMsgVisibility})
            m_messageHelper.AddMessageListener(pOwn, dwMsg, &CFSingleWBoardFrameCtrl::OnMessage);
    }
    return S_OK;
}

HRESULT CFSingleWBoardFrameCtrl::OnMessage(IZKElement*, tagZKMessage*, DWORD, DWORD, BOOL*) {
    AdjustWhiteBoardFrame();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::OnViewModeChanging(INT nMode) {
    // m_nViewMode is left alone here, so the same request raises the event again until SetViewMode
    // has stored the mode.
    if (nMode == m_nViewMode) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("nMode", nMode);
    RaiseEvent(kWBoardEvt_ViewModeChanging, spBag);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::SetViewMode(INT nMode) {
    m_nViewMode = nMode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::GetViewMode(INT* pnMode) {
    if (pnMode == nullptr) return E_FAIL;
    *pnMode = m_nViewMode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::AdjustWhiteBoardFrame() {
    CJMComPtr<IZKElement> spFrame = GetElementFromChild(kWhiteBoardFrame);
    if (!spFrame) return E_FAIL;
    // Lives until the method returns, so both the measuring and the margins set in AlignFrame fall
    // within its scope.
    CDPIScaleIgnoreHelper unscaled;
    WBoardFrameSize::AlignFrame(spFrame);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::GetFrameElement(INT nId, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_POINTER;
    // Only id 0 names a frame. For another id the result is S_OK and *ppElement stays as the
    // caller left it, so the caller must set it to null beforehand.
    if (nId != 0) return S_OK;
    CJMComPtr<IZKElement> spFrame = GetElementFromChild(kWhiteBoardFrame);
    *ppElement = spFrame.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSingleWBoardFrameCtrl::SetFrameState(INT nState) {
    CJMComPtr<IZKElement> spLoading = GetElementFromChild(kLoadingFrame);
    CJMComPtr<IZKElement> spBoard = GetElementFromChild(kWhiteBoardFrame);
    // Both areas must exist before either is touched, so a failure leaves the visible state
    // unchanged. State 0 hides both, 1 shows loading, 2 shows the whiteboard, and other values
    // change nothing.
    if (!spLoading || !spBoard) return E_FAIL;
    switch (nState) {
        case 0: spLoading->SetHidden(TRUE); spBoard->SetHidden(TRUE); break;
        case 1: spLoading->SetHidden(FALSE); spBoard->SetHidden(TRUE); break;
        case 2: spLoading->SetHidden(TRUE); spBoard->SetHidden(FALSE); break;
        default: break;
    }
    return S_OK;
}

#include "entries/education/AVEducationCtrl.h"

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"

namespace {

constexpr LPCWSTR kLayout = L"Conference\\CFTips.xml|EducationWin";
constexpr LPCWSTR kBackground = L"Conference\\EducationCtrl\\bubblebkg.gft";

constexpr DWORD kMsgKey = 203;
constexpr DWORD kKeyEscape = 27;
constexpr DWORD kMsgClose = 1003;

constexpr RECT kMarginsPlain{8, 14, 14, 14};
constexpr RECT kMarginsPointer{8, 22, 14, 14};

}  // namespace

CAVEducationCtrl::~CAVEducationCtrl() { Uninit(); }

HRESULT CAVEducationCtrl::InternalQueryInterface(REFIID riid, void** ppv) {
    const HRESULT hr =
        com::detail::QueryEntries<CAVEducationCtrl, IAVEducationCtrl, com::Via<IDispatch, IAVEducationCtrl>>(this, riid,
                                                                                                           ppv);
    if (SUCCEEDED(hr)) return hr;
    IZKPopupWin* const pWin = GetPopupWin();
    return pWin != nullptr ? pWin->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::CreatePopup(IZKElement* pParent) {
    CJMStringW strLayout = ConfUtil::GetXtmlRoot();
    strLayout += kLayout;
    if (FAILED(CreateByXtml(strLayout.GetString(), pParent, nullptr)) || GetPopupWin() == nullptr) return E_FAIL;
    IZKElement* const pRoot = GetPopupWin();
    ::GetElementByName<IZKElement>(pRoot, L"InnerFrame", &m_spInnerFrame);
    ::GetElementByName<IZKElement>(pRoot, L"Title", &m_spTitle);
    ::GetElementByName<IZKElement>(pRoot, L"Abstract", &m_spAbstract);
    ::GetElementByName<IZKElement>(pRoot, L"Close", &m_spClose);
    ::GetElementByName<IZKElement>(pRoot, L"Oper", &m_spOper);
    ::GetElementByName<IZKElement>(pRoot, L"Icon", &m_spIcon);
    if (m_spClose) m_listenerHelper.AddEventListener(m_spClose, ZKEvent_Click, &CAVEducationCtrl::OnCloseClick);
    if (m_spOper) m_listenerHelper.AddEventListener(m_spOper, ZKEvent_Click, &CAVEducationCtrl::OnOperClick);
    if (SUCCEEDED(m_messageHelper.AddElement(pRoot))) {
        m_messageHelper.AddMessageListener(pRoot, kMsgKey, &CAVEducationCtrl::OnKeyMessage);
        m_messageHelper.AddMessageListener(pRoot, kMsgClose, &CAVEducationCtrl::OnCloseMessage);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::SetBubbleStyle(LONG nStyle) {
    if (nStyle == m_nBubbleStyle) return S_OK;
    m_nBubbleStyle = nStyle;
    if (IZKPopupWin* pWin = GetPopupWin()) pWin->SetBkImage(ConfUtil::MakeResPath(kBackground).GetString());
    if (m_spInnerFrame) m_spInnerFrame->SetMargins(nStyle == 0 ? &kMarginsPlain : &kMarginsPointer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::SetIcon(BSTR bsImagePath) {
    CJMComPtr<ImageElement> spImage = com::QueryTo<ImageElement>(m_spIcon.p());
    if (spImage) return spImage->SetImage(bsImagePath != nullptr ? bsImagePath : L"");
    return m_spIcon ? m_spIcon->SetText(bsImagePath != nullptr ? bsImagePath : L"") : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::SetTitle(BSTR bsTitle) {
    return m_spTitle ? m_spTitle->SetText(bsTitle != nullptr ? bsTitle : L"") : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::SetAbstract(BSTR bsAbstract) {
    return m_spAbstract ? m_spAbstract->SetText(bsAbstract != nullptr ? bsAbstract : L"") : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CAVEducationCtrl::SetOperText(BSTR bsText) {
    return m_spOper ? m_spOper->SetText(bsText != nullptr ? bsText : L"") : E_FAIL;
}

HRESULT CAVEducationCtrl::OnCloseClick(DWORD, IZKElement*, IJMData*) { return Close(); }

HRESULT CAVEducationCtrl::OnOperClick(DWORD, IZKElement*, IJMData* pParam) {
    CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(GetPopupWin());
    return spEvents ? spEvents->FireEvent(kEducationOperEvent, pParam) : E_FAIL;
}

HRESULT CAVEducationCtrl::OnKeyMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr || pMsg->dwKeyCode != kKeyEscape) return 0;
    if (pbHandled != nullptr) *pbHandled = TRUE;
    Close();
    return S_OK;
}

HRESULT CAVEducationCtrl::OnCloseMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    CJMComPtr<IZKElement> spSelf = com::QueryTo<IZKElement>(GetPopupWin());
    if (pMsg == nullptr || pMsg->dwWParam != 0 || pElement != spSelf.p()) return 0;
    if (pbHandled != nullptr) *pbHandled = TRUE;
    Close();
    return S_OK;
}

void CAVEducationCtrl::Uninit() {
    m_spInnerFrame = nullptr;
    m_spTitle = nullptr;
    m_spAbstract = nullptr;
    m_spClose = nullptr;
    m_spOper = nullptr;
    m_spIcon = nullptr;
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
}

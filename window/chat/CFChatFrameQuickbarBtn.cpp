/*
 * Builds the quick bar's buttons from one template and runs the screen-capture button. Create
 * takes the chat control from the bag, builds the element from its layout, dresses it and hooks
 * the button's event; the capture button then adds its tooltip and message listeners, which need
 * the finished element. Clicks and tooltip messages arrive through those listeners: a click starts
 * a capture and puts the focus back into the input edit, a message rebuilds the tooltip. Destroy
 * removes the listeners before the base class tears the control down.
 */
#include "window/chat/CFChatFrameQuickbarBtn.h"

#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "win/Foreground.h"
#include "zk/HostObjects.h"

namespace {

// Two interface pointers of one COM object can differ, so both are first turned into IUnknown, the
// one interface whose pointer identifies the object. Two null pointers do not count as the same
// object.
bool SameObject(IUnknown* pFirst, IUnknown* pSecond) {
    if (pFirst == nullptr || pSecond == nullptr) return false;
    CJMComPtr<IUnknown> spFirst = com::QueryTo<IUnknown>(pFirst);
    CJMComPtr<IUnknown> spSecond = com::QueryTo<IUnknown>(pSecond);
    return spFirst && spFirst == spSecond;
}

}  // namespace

// A missing bag, chat control or layout fails the creation. After that nothing does: a button
// without attributes or pictures is still created.
template <class T, class I>
HRESULT STDMETHODCALLTYPE TCFChatFrameQuickbarBtn<T, I>::Create(IZKElement* pParent, IJMData* pData) {
    CJMComPtr<IUnknown> spCtrl;
    if (pData == nullptr || FAILED(pData->GetPtr("pChatFrameCtrl", &spCtrl))) return E_FAIL;
    m_pChatFrameCtrl = com::QueryTo<ICFChatFrameCtrl>(spCtrl.p());
    if (!m_pChatFrameCtrl) return E_FAIL;
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(this->CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, Base::LogTag().c_str(), L"CreateByXtml Faild.");
        return E_FAIL;
    }
    IZKElement* pOwn = this->GetOwnElement();
    pOwn->SetName(T::kClassName);
    CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pOwn);
    if (spAttributes) spAttributes->SetAttribute(L"style", kStyle);
    const RECT margins{T::kLeftMargin, 0, 0, 0};
    pOwn->SetMargins(&margins);
    if (spAttributes) spAttributes->SetAttribute(L"align", kPlacement);
    // The face button passes 0x3 with ZKStyle_PushButton added, the other two plain 0x3.
    pOwn->SetStyle(kFlags | (T::kExtraFlag ? kExtraFlagBit : 0));
    // The normal, hover and down pictures, one per face of the button.
    CJMComPtr<IZKFaceImages> spFaceImages = com::QueryTo<IZKFaceImages>(pOwn);
    for (INT nFace = 0; nFace < 3; ++nFace) {
        CJMComPtr<ImageObj> spImage;
        // nFace is both the index into T::kImages and the face number, so the order of the
        // pictures matters. A picture that cannot be created leaves its face unset and the loop
        // goes on.
        if (!Util::Core::CreateObject(&spImage) || !spImage) continue;
        CJMStringW strPath = ConfUtil::GetResFolioDir();
        strPath += T::kImages[nFace];
        spImage->LoadFromFile(strPath.GetString());
        if (spFaceImages) spFaceImages->SetFaceImage(nFace, spImage);
    }
    SetTooltipText(LoadPluginString(T::kTooltipId).GetString());
    // The listener and its handler belong to T, hence the cast; T::kEventId decides which event
    // counts as a press.
    static_cast<T*>(this)->m_eventListener.AddParamEventListener(pOwn, T::kEventId, &T::OnButtonEvent);
    return S_OK;
}

// The listeners go first, so no event reaches the button while the base class takes its element
// down.
template <class T, class I>
HRESULT STDMETHODCALLTYPE TCFChatFrameQuickbarBtn<T, I>::Destroy() {
    static_cast<T*>(this)->m_eventListener.RemoveAllListeners();
    return Base::Destroy();
}

template <class T, class I>
CJMComPtr<IUnknown> TCFChatFrameQuickbarBtn<T, I>::InputEdit() const {
    CJMComPtr<IUnknown> spEdit;
    if (m_pChatFrameCtrl) m_pChatFrameCtrl->GetInputEdit(&spEdit);
    return spEdit;
}

template <class T, class I>
void TCFChatFrameQuickbarBtn<T, I>::FocusEdit(IUnknown* pEdit) {
    if (CJMComPtr<IZKFrameOps> spOps = com::QueryTo<IZKFrameOps>(pEdit)) spOps->SetFocus();
}

// Goes from the element to its frame, the frame's window and that window's handle. The result is
// null when a step fails, so callers must allow for it.
template <class T, class I>
HWND TCFChatFrameQuickbarBtn<T, I>::OwnWindow() const {
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(this->GetOwnElement());
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (spFrame && SUCCEEDED(spFrame->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    return hWnd;
}

// The template's bodies are in this file and the header only declares them, so each button class
// needs its line here or its methods will not link.
template class TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarFaceBtn, ICFChatFrameQuickbarFaceBtn>;
template class TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarPictureBtn, ICFChatFrameQuickbarPictureBtn>;
template class TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarScrCapBtn, ICFChatFrameQuickbarScrCapBtn>;

// --- the screen-capture button ---

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarScrCapBtn::Create(IZKElement* pParent, IJMData* pData) {
    const HRESULT hr = TCFChatFrameQuickbarBtn::Create(pParent, pData);
    if (FAILED(hr)) return hr;
    // The tooltip names the hot key from the start.
    UpdateScrCapTooltip(FALSE);
    m_msgListener.AddElement(GetOwnElement());
    m_msgListener.AddMessageListener(GetOwnElement(), kTipUpdateMsg, &CCFChatFrameQuickbarScrCapBtn::OnOwnMessage);
    m_msgListener.AddMessageListener(GetOwnElement(), kTipRefreshMsg, &CCFChatFrameQuickbarScrCapBtn::OnOwnMessage);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarScrCapBtn::Destroy() {
    m_msgListener.RemoveAllListeners();
    // Releases the chat control now, not when the button object dies; InputEdit gives null from
    // here on.
    m_pChatFrameCtrl = nullptr;
    return TCFChatFrameQuickbarBtn::Destroy();
}

// The values are written although the result is E_NOTIMPL. Either pointer may be null.
HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarScrCapBtn::GetEventValues(DWORD* pdwValue1, DWORD* pdwValue2) {
    if (pdwValue1 != nullptr) *pdwValue1 = 0;
    if (pdwValue2 != nullptr) *pdwValue2 = 1;
    return E_NOTIMPL;
}

HRESULT CCFChatFrameQuickbarScrCapBtn::OnButtonEvent(IJMData*) {
    Util::Core::SendReport(L"0X80037D9");
    CJMComPtr<IYKScreenCaptureService> spCapture;
    // Only a failed StartCapture ends the click here and leaves the focus alone. When the service
    // is missing, the code goes on to the edit.
    if (Util::Core::GetService(&spCapture) && spCapture && FAILED(spCapture->StartCapture(0, 1))) return S_OK;
    CJMComPtr<IUnknown> spEdit = InputEdit();
    if (!spEdit) return S_OK;
    if (CJMComPtr<IYKChatInputEditInsert> spInsert = com::QueryTo<IYKChatInputEditInsert>(spEdit.p()))
        spInsert->PrepareCapture();
    // Activating a window can move the focus, so the edit gets it afterwards.
    SetActiveWindow(OwnWindow());
    FocusEdit(spEdit);
    return S_OK;
}

// Compares object identity and not pointers, so messages of other elements are ignored.
HRESULT CCFChatFrameQuickbarScrCapBtn::OnOwnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD,
                                                    BOOL* pbHandled) {
    if (pMsg == nullptr || !SameObject(pElement, GetOwnElement())) return S_OK;
    if (pMsg->dwMsg == kTipUpdateMsg) return OnTipUpdateMessage(pElement, pMsg, pbHandled);
    if (pMsg->dwMsg == kTipRefreshMsg) return OnTipRefreshMessage(pElement, pMsg, pbHandled);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarScrCapBtn::OnTipRefreshMessage(IZKElement*, tagZKMessage*, BOOL*) {
    UpdateScrCapTooltip(TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarScrCapBtn::OnTipUpdateMessage(IZKElement*, tagZKMessage*, BOOL*) {
    UpdateScrCapTooltip(FALSE);
    return S_OK;
}

// Builds the tooltip as text, space, hot key: "Capture" and "Ctrl+A" give "Capture Ctrl+A".
// Without the hot key service the plain text is used. The key is read anew on each call, so a
// changed hot key shows after the next message.
void CCFChatFrameQuickbarScrCapBtn::UpdateScrCapTooltip(BOOL bClearFirst) {
    if (bClearFirst) SetTooltipText(L"");
    CJMStringW strText = LoadPluginString(kTooltipId);
    CJMComPtr<IYKHotKeyService> spHotKeys;
    if (Util::Core::GetService(&spHotKeys) && spHotKeys) {
        CJMBSTR bsKey;
        spHotKeys->GetHotKeyText(kHotKeyName, &bsKey);
        strText += L" ";
        if (bsKey.m_str != nullptr) strText += bsKey.m_str;
    }
    SetTooltipText(strText.GetString());
}

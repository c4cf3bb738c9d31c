/*
 * Records what program code does to a simulated inline editor or button, and lets a caller start
 * and end an edit as a user would. The editor setters store their value in the shared state and
 * append a line to its call log, in call order; the text look setters only store. TextPartsOf
 * hands out a copy of that state, while BeginInlineEdit and EndInlineEdit go through the element's
 * public interfaces.
 */
#include "zk/ZKSimTextParts.h"

#include "hearth/StrConv.h"
#include "zk/ZKSimElement.h"

namespace zk {

CZKSimTextParts::CZKSimTextParts(IZKElement* pOuter, bool bInline, bool bButton)
    : m_pOuter(pOuter), m_bInline(bInline), m_bButton(bButton) {}

// An inline editor answers two interfaces and a button one; with both flags off the result is null
// for every id.
IUnknown* CZKSimTextParts::Find(REFIID riid) {
    if (m_bInline && riid == com::IidOf<IZKInlineEdit>()) return static_cast<IZKInlineEdit*>(this);
    if (m_bInline && riid == com::IidOf<IZKActivatable>()) return static_cast<IZKActivatable*>(this);
    if (m_bButton && riid == com::IidOf<IZKTextLook>()) return static_cast<IZKTextLook*>(this);
    return nullptr;
}

// The owner window comes from the element's IZKFrame. Without that interface the result is E_FAIL
// and *pp is not written.
HRESULT CZKSimTextParts::GetOwnerWin(IZKWin** pp) {
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_pOuter);
    return spFrame ? spFrame->GetOwnerWin(pp) : E_FAIL;
}

HRESULT CZKSimTextParts::SetCueText(LPCWSTR pszText) {
    // Null is stored as an empty text, so the log line is then "cue " with nothing after it.
    m_state.cueText = pszText != nullptr ? pszText : L"";
    m_state.calls.push_back("cue " + hearth::WideToUtf8(m_state.cueText));
    return S_OK;
}
HRESULT CZKSimTextParts::SetEditMode(INT nMode) {
    m_state.nMode = nMode;
    m_state.calls.push_back("mode " + std::to_string(nMode));
    return S_OK;
}
HRESULT CZKSimTextParts::SetTextLimit(INT nLimit) {
    m_state.nLimit = nLimit;
    m_state.calls.push_back("limit " + std::to_string(nLimit));
    return S_OK;
}
HRESULT CZKSimTextParts::SetButtonName(LPCWSTR pszName) {
    m_state.buttonName = pszName != nullptr ? pszName : L"";
    m_state.calls.push_back("button " + hearth::WideToUtf8(m_state.buttonName));
    return S_OK;
}
HRESULT CZKSimTextParts::SetMaxWidth(LONG nWidth) {
    m_state.nMaxWidth = nWidth;
    m_state.calls.push_back("maxWidth " + std::to_string(nWidth));
    return S_OK;
}
HRESULT CZKSimTextParts::IsEditing(BOOL* pbEditing) {
    if (pbEditing == nullptr) return E_POINTER;
    *pbEditing = m_state.editing ? TRUE : FALSE;
    return S_OK;
}
HRESULT CZKSimTextParts::SetEditing(BOOL bEditing) {
    // BOOL may be any nonzero number; it is reduced to true here and logged as 1, so SetEditing(2)
    // logs "editing 1".
    m_state.editing = bEditing != FALSE;
    m_state.calls.push_back("editing " + std::to_string(bEditing != FALSE ? 1 : 0));
    return S_OK;
}
HRESULT CZKSimTextParts::Update(DWORD dwFlag) {
    m_state.calls.push_back("update " + std::to_string(dwFlag));
    return S_OK;
}
HRESULT CZKSimTextParts::GetCommitObject(IUnknown** ppObject) {
    if (ppObject == nullptr) return E_POINTER;
    *ppObject = static_cast<IZKActivatable*>(this);
    // The reference is counted on the element, and the caller's Release goes there too.
    AddRef();
    return S_OK;
}
HRESULT CZKSimTextParts::Activate(INT nHow) {
    m_state.calls.push_back("commit " + std::to_string(nHow));
    return S_OK;
}
HRESULT CZKSimTextParts::SetTextFont(IUnknown* pFont) {
    m_state.spFont = pFont;
    return S_OK;
}
HRESULT CZKSimTextParts::SetTextFlag(DWORD dwMask, BOOL bOn) {
    // Only the bits in the mask change: with flags 5, mask 2 on gives 7, and mask 4 off gives 1.
    m_state.dwFlags = bOn != FALSE ? (m_state.dwFlags | dwMask) : (m_state.dwFlags & ~dwMask);
    return S_OK;
}

}  // namespace zk

namespace zk::sim {

TextPartsState TextPartsOf(IZKElement* pElement) {
    CZKSimElement* const pSim = CZKSimElement::From(pElement);
    CZKSimTextParts* const pParts = pSim != nullptr ? pSim->TextParts() : nullptr;
    return pParts != nullptr ? pParts->State() : TextPartsState{};
}

bool BeginInlineEdit(IZKElement* pEditor) {
    CJMComPtr<IZKInlineEdit> spEdit = com::QueryTo<IZKInlineEdit>(pEditor);
    if (!spEdit) return false;
    spEdit->SetEditing(TRUE);
    return true;
}

bool EndInlineEdit(IZKElement* pEditor, const std::wstring& text) {
    CJMComPtr<IZKInlineEdit> spEdit = com::QueryTo<IZKInlineEdit>(pEditor);
    CJMComPtr<CZKSimElement> spSim(CZKSimElement::From(pEditor));
    if (!spEdit || !spSim) return false;
    // The text is set while the editor is still editing, and the event comes last, so a handler
    // finds the final text and IsEditing false.
    spEdit->SetText(text.c_str());
    spEdit->SetEditing(FALSE);
    spSim->FireEvent(ZKEvent_InlineEditEnd, nullptr);
    return true;
}

}  // namespace zk::sim

/*
 * Builds the toolbar's elements from the layout and hands out its parts by index. Create must have
 * succeeded first, because GetChildElement and Measure look up named elements in the tree it
 * builds.
 */
#include "documents/views/PptToolbarCtrl.h"

#include <iterator>

#include "base/ConfUtil.h"
#include "documents/views/ShareViewParts.h"

namespace {

constexpr LPCWSTR kLayout = L"CFPptShareViewCtrl.xml|PptShareTipCtrl";
constexpr LPCWSTR kToolbar = L"PptToobar";
// The position here is the index GetChildElement takes, so reordering changes what callers get: 0
// is TurnLeft, 4 is PageNum, and 7 is already out of range.
constexpr LPCWSTR kChildren[] = {L"TurnLeft", L"TurnRight", L"EnterFSBtn", L"ExitShareBtn",
                                 L"PageNum",  L"SiwtchBtn", L"PptTurn"};

}  // namespace

HRESULT STDMETHODCALLTYPE CPptToolbarCtrl::Create(IZKElement* pParent, DWORD) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) return E_FAIL;
    ShareView::SetFrameworkFlag(GetOwnElement(), 1);
    m_spFrame = pParent;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CPptToolbarCtrl::GetChildElement(INT nIndex, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_FAIL;
    *ppElement = nullptr;
    if (nIndex < 0 || nIndex >= static_cast<INT>(std::size(kChildren))) return E_FAIL;
    *ppElement = GetElementFromChild(kChildren[nIndex]).Detach();
    // Detach has passed the reference to the caller, who must release it.
    return *ppElement != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPptToolbarCtrl::Measure(LONG cx, LONG cy, SIZE* pSize) {
    if (pSize == nullptr) return E_FAIL;
    // The inner toolbar element is measured, not the control around it.
    CJMComPtr<IZKCalcSizeSupporter> spMeasure = com::QueryTo<IZKCalcSizeSupporter>(GetElementFromChild(kToolbar).p());
    if (!spMeasure) return E_FAIL;
    return spMeasure->CalcSize(cx, cy, pSize);
}

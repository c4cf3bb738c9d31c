/*
 * Holds the helpers that the shared views call to lay out a view mode, quiet buttons and show
 * loading text. The functions keep no state: they work on the elements passed in and look up named
 * children on each call, so a missing child is skipped. ApplyModeLayout does the main work and
 * must be called again whenever the mode or state changes.
 */
#include "documents/views/ShareViewParts.h"

#include "ShareViewEvents.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "zk/ZKElementFlags.h"
#include "zk/ZKElementLook.h"

namespace ShareView {

namespace {

constexpr LPCWSTR kLoadingSubText = L"LoadingSubText";
constexpr LPCWSTR kBuddyLoadingText = L"Conference_DocLoding_SubText_Buddy";
constexpr LPCWSTR kBigMode = L"BigMode";
constexpr LPCWSTR kSmallMode = L"SmallMode";
constexpr LPCWSTR kWordingStatic = L"WordingStatic";

// The preset FALSE makes an element count as visible if the query writes nothing.
bool IsHidden(IZKElement* pElement) {
    BOOL bHidden = FALSE;
    pElement->IsHidden(&bHidden);
    return bHidden != FALSE;
}

void Hide(IZKElement* pRoot, LPCWSTR pszName, BOOL bHidden) {
    if (CJMComPtr<IZKElement> sp = Child(pRoot, pszName)) sp->SetHidden(bHidden);
}

}  // namespace

HRESULT AnswerQuietMessage(BOOL* pbHandled) {
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return 0;
}

void SetFrameworkFlag(IZKElement* pElement, DWORD dwFlag) {
    if (CJMComPtr<IZKElementFlags> spFlags = com::QueryTo<IZKElementFlags>(pElement)) spFlags->SetFlag(dwFlag);
}

void SetBuddyLoadingText(IZKElement* pRoot, INT nChatType) {
    if (nChatType != 0 && nChatType != 2) return;
    if (CJMComPtr<IZKElement> spText = Child(pRoot, kLoadingSubText))
        spText->SetText(LoadPluginString(kBuddyLoadingText).GetString());
}

HRESULT ApplyModeLayout(const ModeLayout& layout, INT nViewMode, INT nViewState) {
    IZKElement* const pPanel = layout.pToolbarPanel;
    if (pPanel == nullptr) return E_FAIL;
    // A mode outside these three leaves the panel as it was, yet the loading frame below still
    // takes its small form. In full mode, state 2 shows the panel and state 1 hides it.
    const bool bCompact = nViewMode == kVideoViewTile || nViewMode == kVideoViewThumbnail;
    const bool bFull = nViewMode == kVideoViewFull;
    CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(pPanel);
    if (bCompact) {
        pPanel->SetHidden(TRUE);
        if (spLook) spLook->SetAutoShow(FALSE);
    } else if (bFull) {
        const bool bShown = nViewState == 2;
        pPanel->SetHidden(bShown ? FALSE : TRUE);
        if (spLook) spLook->SetAutoShow(bShown ? TRUE : FALSE);
    }
    // A hidden loading frame keeps its old form, so a later call must lay it out once it is
    // visible.
    if (layout.pLoading != nullptr && !IsHidden(layout.pLoading)) {
        Hide(layout.pLoading, kBigMode, bFull ? FALSE : TRUE);
        Hide(layout.pLoading, kSmallMode, bFull ? TRUE : FALSE);
    }
    if (layout.pMask != nullptr && !IsHidden(layout.pMask)) Hide(layout.pMask, kWordingStatic, bFull ? FALSE : TRUE);
    return S_OK;
}

// Accepts a null root, so callers can pass an unchecked lookup result.
CJMComPtr<IZKElement> Child(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> sp;
    if (pRoot != nullptr) pRoot->GetElementByName(pszName, &sp);
    return sp;
}

CJMComPtr<IJMData> ModeBag(INT nMode) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("nMode", nMode);
    return spBag;
}

}  // namespace ShareView

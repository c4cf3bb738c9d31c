/*
 * Decides whether the buddy sidebar has anything to show by walking the items of its tab control.
 * The contact tab is hidden on the way, and each remaining button other than the chat-frame tab
 * counts.
 */
#include "entries/sidebar/ConfSidebarLogicWrappers.h"

#include "ZKElementHelper.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"

namespace {

constexpr LPCWSTR kTabCtrlName = L"YKSidebarTabCtrl";
constexpr LPCWSTR kContactTabName = L"ContactControlTabBtn";
// The conference's chat-frame tab.
constexpr LPCWSTR kChatFrameTabName = L"{1849EE7E-8A1B-4EE5-823C-BC3CAE30857C}";

}  // namespace

HRESULT STDMETHODCALLTYPE CConfBuddySidebarLogic::CheckSidebarTabs(IZKElement* pSidebar, DWORD, DWORD, BOOL* pbShow) {
    if (pbShow == nullptr) return E_INVALIDARG;
    CJMComPtr<IYKSidebarCtrl> spSidebarCtrl = com::QueryTo<IYKSidebarCtrl>(pSidebar);
    if (!spSidebarCtrl) return E_FAIL;
    CJMComPtr<TabCtrlElement> spTabCtrl;
    if (!GetElementByName<TabCtrlElement>(spSidebarCtrl, kTabCtrlName, &spTabCtrl) || !spTabCtrl) return E_FAIL;

    DWORD dwCount = 0;
    spTabCtrl->GetItemCount(&dwCount);
    DWORD dwCounted = 0;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spItem;
        // Items that can't be fetched, or aren't tab buttons, are passed over and don't count.
        if (FAILED(spTabCtrl->GetItem(i, &spItem)) || !spItem) continue;
        CJMComPtr<TabButtonElement> spButton = com::QueryTo<TabButtonElement>(spItem.p());
        if (!spButton) continue;
        CJMBSTR bsName;
        spButton->GetName(&bsName.m_str);
        const CJMStringW strName(bsName.m_str != nullptr ? bsName.m_str : L"");
        if (strName == kContactTabName) {
            spButton->SetHidden(TRUE);
            continue;
        }
        // The name is the text of ITEM_ChatFrameTab in ChatFrameToSidebarMgr.cpp, so the two must
        // change together. With only this tab and the contact tab the count stays 0 and the answer
        // is FALSE; one more tab makes it TRUE.
        if (strName == kChatFrameTabName) continue;
        ++dwCounted;
    }
    *pbShow = dwCounted > 0 ? TRUE : FALSE;
    return S_OK;
}

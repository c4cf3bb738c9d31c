// What the shared document and presentation views have in common: the annotation toolbar's
// buttons they quiet for the framework, the buddy chats' loading text and the layout of a
// view mode over their toolbar panel and loading frame. UI thread only.
#pragma once

#include "base/ZKMessageListenerHelper.h"
#include "zk/ZKElement.h"

namespace ShareView {

// The toolbar panel's buttons that answer framework message 1001 themselves.
inline constexpr LPCWSTR kQuietButtons[] = {L"ToolBarBtnLaserpen", L"ToolBarBtnDrawpen", L"ToolBarBtnEraser",
                                            L"TurnLeft",           L"TurnRight",         L"OpenWhiteBoard"};
constexpr DWORD kMsgQuiet = 1001;

// Listens to message 1001 of each of those buttons under the panel (each one found also gets
// the framework flag 0); the handler answers it. Nothing without a panel.
template <class T>
void QuietToolbarButtons(CZKMessageListenerHelper<T>& helper, IZKElement* pPanel,
                         typename CZKMessageListenerHelper<T>::FullHandler pfn);
// The answer of the handler: the message ends there with a zero result.
HRESULT AnswerQuietMessage(BOOL* pbHandled);

// For chat types 0 and 2 (buddy chats) the "LoadingSubText" under the root shows
// "Conference_DocLoding_SubText_Buddy"; other types leave it.
void SetBuddyLoadingText(IZKElement* pRoot, INT nChatType);

// The elements a view mode lays out.
struct ModeLayout {
    IZKElement* pToolbarPanel = nullptr;  // required
    IZKElement* pLoading = nullptr;       // holds "BigMode" and "SmallMode"
    IZKElement* pMask = nullptr;          // holds "WordingStatic" (the presentation view's)
};
// Modes 1 and 2 hide the panel and switch its auto-show off; mode 3 shows it (auto-show on)
// only in view state 2; the loading frame, when not hidden, shows its big form in mode 3 and
// its small one otherwise; the mask's wording shows in mode 3 only. E_FAIL without a panel.
HRESULT ApplyModeLayout(const ModeLayout& layout, INT nViewMode, INT nViewState);

// The element's framework flag (zk/ZKElementFlags.h); nothing for an element without one.
void SetFrameworkFlag(IZKElement* pElement, DWORD dwFlag);
// The named descendant, or null.
CJMComPtr<IZKElement> Child(IZKElement* pRoot, LPCWSTR pszName);
// A bag {"nMode"}, or null when none could be made.
CJMComPtr<IJMData> ModeBag(INT nMode);

}  // namespace ShareView

template <class T>
void ShareView::QuietToolbarButtons(CZKMessageListenerHelper<T>& helper, IZKElement* pPanel,
                                    typename CZKMessageListenerHelper<T>::FullHandler pfn) {
    if (pPanel == nullptr) return;
    for (LPCWSTR pszName : kQuietButtons) {
        CJMComPtr<IZKElement> spButton = Child(pPanel, pszName);
        if (!spButton || FAILED(helper.AddElement(spButton))) continue;
        helper.AddMessageListener(spButton, kMsgQuiet, pfn);
        SetFrameworkFlag(spButton, 0);
    }
}

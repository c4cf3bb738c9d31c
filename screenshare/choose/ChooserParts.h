// What the choosers share: the event list and limit mode their creator gives them, Escape
// while they show, their parts by name, their thumbnails made through the host core inside
// the list, the thumbnail an event came from, and the share-screen events they fire.
#pragma once

#include <vector>

#include "ShareScreenWin.h"
#include "com/ComPtr.h"
#include "win/Hook.h"

namespace ChooserParts {

// TChooseWin<T, Base>: a chooser's answers to its creator (Base is its framework forward over
// its chooser interface; T the chooser, whose ForwardTarget() is its window and whose Exit()
// cancels it, a friend of this class): it keeps the event list (not held) and the limit mode,
// and Escape while the window shows is Exit.
template <class T, class Base>
class TChooseWin : public Base {
public:
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) override {
        m_pSinkMgr = pSinkMgr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG nLimitMode) override {
        m_nLimitMode = nLimitMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwVirtualKey, DWORD) override {
        if (dwVirtualKey != static_cast<DWORD>(VK_ESCAPE)) return S_OK;
        T* pThis = static_cast<T*>(this);
        IZKElement* pWin = pThis->ForwardTarget();
        if (pWin == nullptr) return S_OK;
        BOOL bHidden = TRUE;
        pWin->IsHidden(&bHidden);
        if (!bHidden) pThis->Exit();
        return S_OK;
    }

protected:
    CShareScreenSinkMgr* m_pSinkMgr = nullptr;  // not owned
    LONG m_nLimitMode = 0;
};

// The named descendant, or null.
CJMComPtr<IZKElement> Find(IZKElement* pParent, LPCWSTR pszName);
void Enable(IZKElement* pParent, LPCWSTR pszName, BOOL bEnable);
// A thumbnail made through the host core by its interface id, built hidden inside pList; null
// when either fails.
CJMComPtr<ICFWindowThumbnail> NewThumbnail(IZKElement* pList);
// The thumbnail whose element pElement is, among those; null for none.
CJMComPtr<ICFWindowThumbnail> ThumbnailOf(const std::vector<CJMComPtr<ICFWindowThumbnail>>& thumbnails,
                                          IZKElement* pElement);
// Fires into the list when one is set.
void Fire(CShareScreenSinkMgr* pSinkMgr, LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);

}  // namespace ChooserParts

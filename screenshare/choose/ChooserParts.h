// What the monitor chooser and the window-list chooser share: their parts by name, their
// thumbnails made through the host core inside the list, the thumbnail an event came from,
// and the share-screen events they fire.
#pragma once

#include <vector>

#include "ShareScreenWin.h"
#include "com/ComPtr.h"

namespace ChooserParts {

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

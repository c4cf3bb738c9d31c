// The host's and the tests' side of the toolbar objects (zk/ToolbarObjects.h).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMCore.h"
#include "zk/ToolbarObjects.h"

namespace zk::sim {

// New host objects, as the host core hands them out: the font description, the tip object,
// the source object and the contributed-button container, which reads the points of `pCore`.
FOLIO_EXPORT CJMComPtr<IUnknown> NewFontDesc();
FOLIO_EXPORT CJMComPtr<IUnknown> NewTipsObject();
FOLIO_EXPORT CJMComPtr<IUnknown> NewExtSourceObject();
FOLIO_EXPORT CJMComPtr<IUnknown> NewExtButtonContainer(IJMCore* pCore);
// A contributed button: an item listener for an extension point.
FOLIO_EXPORT CJMComPtr<IUnknown> NewExtButtonItem(const std::wstring& type, const std::wstring& name,
                                                  const std::wstring& text);

// The skin service, showing `nSkinId`; a new skin: the service shows it, then every listener
// at the INewkSkinExt point of `pCore` hears OnSkinActive (how many did).
FOLIO_EXPORT CJMComPtr<ISkinService> NewSkinService(LONG nSkinId);
FOLIO_EXPORT std::size_t ActivateSkin(IJMCore* pCore, ISkinService* pService, LONG nSkinId);

// What a bubble window was given and where it stands. `element` is its window (null for
// another object).
struct BubbleState {
    CJMComPtr<IZKElement> element;
    std::vector<bool> switches;  // 1 to 4 at 0 to 3
    LONG interval = 0;
    LONG maxWidth = 0;
    std::wstring text;
    LONG x = 0, y = 0;
    std::wstring arrow;
    INT showCommand = -1;
    bool shown = false;
    bool closed = false;
};
FOLIO_EXPORT BubbleState BubbleStateOf(IUnknown* pBubble);
// The bubbles shown and not yet closed, oldest first.
FOLIO_EXPORT std::vector<BubbleState> OpenBubbles();
// Bubbles made since the last ResetBubbles, and forgetting them (open ones stay open).
FOLIO_EXPORT int BubblesCreated();
FOLIO_EXPORT void ResetBubbles();

// The user clicks the link of that id in a rich text: ZKEvent_RichLinkClick {"strLinkId"}.
// False when the element is no rich text or has no such link.
FOLIO_EXPORT bool ClickLink(IZKElement* pRichText, const std::wstring& linkId);

}  // namespace zk::sim

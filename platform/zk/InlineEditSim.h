// The host's and the tests' side of the inline editor and of the text look (zk/ZKInlineEdit.h).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// What an element's text parts were given.
struct TextPartsState {
    // The inline editor's settings, in the order they were made ("cue <text>", "mode 2",
    // "limit 48", "button <name>", "maxWidth 240", "update 0", "editing 0", "commit 1").
    std::vector<std::string> calls;
    std::wstring cueText;
    INT nMode = 0;
    INT nLimit = 0;
    std::wstring buttonName;
    LONG nMaxWidth = 0;
    bool editing = false;
    // The text look: the font given (null: none) and the flags on.
    CJMComPtr<IUnknown> spFont;
    DWORD dwFlags = 0x1;
};
// An empty state for an element without text parts.
FOLIO_EXPORT TextPartsState TextPartsOf(IZKElement* pElement);

// The user opens an inline editor's edit box; false for another element.
FOLIO_EXPORT bool BeginInlineEdit(IZKElement* pEditor);
// The user ends the edit with `text`: the editor shows it, closes the edit box and raises
// ZKEvent_InlineEditEnd. False for another element.
FOLIO_EXPORT bool EndInlineEdit(IZKElement* pEditor, const std::wstring& text);

}  // namespace zk::sim

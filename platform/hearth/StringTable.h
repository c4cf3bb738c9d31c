// The plug-ins' user texts by string id.
//
// A table is UTF-8 text, one `id=text` per line; `#` starts a comment line, blank lines
// are skipped, and the text may hold the escapes \n, \t and \\. Tables are loaded through
// hearth/sim.h.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMString.h"

// The text of `id` in the table of `pluginName`; the id itself when either is missing.
CJMStringW JMLoadString(LPCWSTR id, LPCWSTR pluginName);

namespace JMStringBundle {

// The text of a bundle key "module:id" (the id in the table of that module); the key itself
// when the table lacks it or the key has no module.
FOLIO_EXPORT CJMStringW LoadStringW(LPCWSTR pszKey);

}  // namespace JMStringBundle

namespace hearth {

struct StringTableLine {
    std::wstring id;
    std::wstring text;
};

// Parses a table's content. False on the first bad line, with "line N: reason" in
// `error`; `out` then holds nothing.
bool ParseStringTable(const std::string& content, std::vector<StringTableLine>& out, std::string* error);

}  // namespace hearth

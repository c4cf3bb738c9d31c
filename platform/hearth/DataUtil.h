// Helpers over the host's property bags.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace Util::Data {

// A new empty bag, array or buffer with one reference; FALSE (and null) on failure or for
// a null out pointer.
BOOL CreateJMData(IJMData** out);
BOOL CreateJMArray(IJMArray** out);
BOOL CreateJMBuffer(IJMBuffer** out);

// A new empty bag, or null when memory ran out.
CJMComPtr<IJMData> NewData();

// TRUE when `data` holds `key` with a value of any type.
BOOL HasField(IJMData* data, LPCSTR key);

// TRUE when `key` held a text, which is then in `out`; `out` is untouched otherwise.
BOOL GetJMDataStr(IJMData* data, LPCSTR key, CJMStringW& out);

// Copies the typed value of `key` in `from` to `newKey` (or `key` when null) in `to`;
// FALSE when `from` has no such key or a bag is null. Children are shared, not copied.
BOOL CopyJMDataField(IJMData* from, IJMData* to, LPCSTR key, LPCSTR newKey);

}  // namespace Util::Data

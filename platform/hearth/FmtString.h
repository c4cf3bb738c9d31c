// CFmtString: the host's named-property formatter.
//
// Properties are set by name; DoFormat replaces each "$NAME$" of a template by the text of
// the property NAME. A "$" that does not open the name of a set property stays as it is,
// and what a property puts in is not read again. Names are case-sensitive; setting a name
// again replaces its text.
#pragma once

#include <map>
#include <string>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMString.h"

class FOLIO_EXPORT CFmtString {
public:
    void PropertyStr(LPCWSTR pszName, LPCWSTR pszText);
    // The number printed with `pszFormat`, a wide format with one integer conversion of 32
    // bits or less ("%d", "%lu", "%08X", ...); any other format prints it as "%ld" or "%lu".
    void PropertyLong(LPCWSTR pszName, LONG nValue, LPCWSTR pszFormat = L"%ld");
    void PropertyDWord(LPCWSTR pszName, DWORD dwValue, LPCWSTR pszFormat = L"%lu");

    CJMStringW DoFormat(LPCWSTR pszTemplate) const;

private:
    std::map<std::wstring, std::wstring, std::less<>> m_properties;
};

/*
 * Loads the caption and the text by id from the module's string table and passes them to the plain
 * message box, whose pressed button it returns; null ids and a null module become empty strings.
 */
#include "vovido/MsgBox.h"

#include "hearth/StringTable.h"

namespace Util::MsgBox {

INT Show(IUnknown* pParent, LPCWSTR pszModule, LPCWSTR pszCaptionId, LPCWSTR pszTextId, UINT uType) {
    const LPCWSTR pszModuleName = pszModule != nullptr ? pszModule : L"";
    const CJMStringW strCaption = JMLoadString(pszCaptionId != nullptr ? pszCaptionId : L"", pszModuleName);
    const CJMStringW strText = JMLoadString(pszTextId != nullptr ? pszTextId : L"", pszModuleName);
    return Util::Misc::MessageBoxW(pParent, strText.GetString(), strCaption.GetString(), uType);
}

}  // namespace Util::MsgBox

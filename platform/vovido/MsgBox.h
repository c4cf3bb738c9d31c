// The host's message box over string ids: the caption and the text are loaded from the
// string table of a module (as "platform") and shown as Util::Misc::MessageBoxW shows them.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "vovido/MessageBox.h"

namespace Util::MsgBox {

// The pressed button.
FOLIO_EXPORT INT Show(IUnknown* pParent, LPCWSTR pszModule, LPCWSTR pszCaptionId, LPCWSTR pszTextId,
                      UINT uType = MB_OK);

}  // namespace Util::MsgBox

// The host's chat input box: putting a picture file into the input box of an open chat.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::ChatRichEdit {

// Puts the picture at pszFileName into the input box of the chat (u64ChatUin, nChatType);
// TRUE when the host took it.
FOLIO_EXPORT BOOL ImageIntoEditRECtrl(ULONGLONG u64ChatUin, INT nChatType, LPCWSTR pszFileName);

}  // namespace Util::ChatRichEdit

// Machine checks before a share and the document picker.
#pragma once

#include "ConfSessionID.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

namespace ConfUtil {

namespace DocComm {

// Writes 7 (every presentation share kind); E_INVALIDARG for a null output.
HRESULT GetPptSupportType(DWORD* pdwType);

namespace PPT {

// TRUE when the processor is strong enough to share a presentation or document; otherwise
// the tip "Conference_LowQualityPC_ErrorText" goes into the session's chat and FALSE.
BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID);

}  // namespace PPT

}  // namespace DocComm

namespace ScreenShare {

// The same check before a screen share.
BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID);

}  // namespace ScreenShare

// The document picker over hParent for the session's chat: TRUE with the chosen file's full
// name in *pstrPath (when given) when the user chose one; FALSE on a weak machine (after its
// tip) or when the user cancelled. dwPptSupport is not read.
BOOL StartDiscConf(const tagConfSessionID& sessionID, HWND hParent, DWORD dwPptSupport, CJMStringW* pstrPath);

}  // namespace ConfUtil

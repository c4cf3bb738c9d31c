// The host's extended message box as one call: content, title and style over an owner frame
// (or none), the check box as a bag asks for it.
#pragma once

#include "hearth/JMData.h"
#include "zk/ZKElement.h"

namespace Util::Misc {

// Shows the box modally. pData (may be null) may carry "strCheckText" (shows the check box
// with that text) and "bChecked"; the result bag's "bCheckButtonRetVal" is copied back into
// it. *pnResult (may be null) gets the pressed button. E_FAIL without a box.
HRESULT MessageBoxExW(IZKElement* pFrame, LPCWSTR pszText, LPCWSTR pszTitle, DWORD dwStyle, IJMData* pData,
                      INT* pnResult);

}  // namespace Util::Misc

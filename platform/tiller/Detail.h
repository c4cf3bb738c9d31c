// Inside the chat library: pieces of its simulated world that others in it reset.
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"

namespace tiller::detail {

void ResetMsgStore();
// A new pack element of a kind other than text (MsgElems.h); E_INVALIDARG for a kind the
// packs do not know.
HRESULT NewMsgElem(BYTE kind, CJMComPtr<IUnknown>& spElem);

}  // namespace tiller::detail

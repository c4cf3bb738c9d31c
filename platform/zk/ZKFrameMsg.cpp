#include "zk/ZKFrameMsg.h"

#include "com/ComPtr.h"

namespace Util::ZK {

HRESULT DispatchFrameMsg(IZKElement* pTarget, tagZKMessage* pMsg, INT) {
    if (pTarget == nullptr || pMsg == nullptr) return E_INVALIDARG;
    CJMComPtr<IZKMessageSupporter> spMessages;
    if (FAILED(pTarget->QueryInterface(com::IidOf<IZKMessageSupporter>(), spMessages.ppv())) || !spMessages)
        return E_INVALIDARG;
    tagZKMessage copy = *pMsg;
    return spMessages->SendMessage(&copy, 0, 0, nullptr);
}

}  // namespace Util::ZK

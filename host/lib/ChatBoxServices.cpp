#include "ChatBoxServices.h"

#include "HostCore.h"
#include "keelson/LinkService.h"
#include "keelson/LinkServiceSim.h"
#include "tiller/PicPreprocess.h"
#include "tiller/PicPreprocessSim.h"
#include "vovido/ChatBoxExt.h"

namespace host {

void OfferChatBoxServices(CHostCore& core) {
    core.NameGuid(com::IidOf<IPreprocessPicThread>(), "IPreprocessPicThread");
    core.NameGuid(com::IidOf<UrlCheckService>(), "UrlCheckService");
    core.NameGuid(com::IidOf<MsgMgrService>(), "MsgMgrService");
    core.NameGuid(com::IidOf<IJMLinkActionExt>(), "IJMLinkActionExt");
    core.NameGuid(com::IidOf<IYKChatFrameEvt>(), "IYKChatFrameEvt");
    core.NameGuid(com::IidOf<IYKStoreFaceExt>(), "IYKStoreFaceExt");
    core.NameGuid(com::IidOf<ICFFontExtPoint>(), "ICFFontExtPoint");
    core.NameGuid(com::IidOf<IChatBoxMsgCntChgExt>(), "IChatBoxMsgCntChgExt");
    core.NameGuid(com::IidOf<IAppChatBoxExt>(), "IAppChatBoxExt");
    core.NameGuid(com::IidOf<IJMSendRichPicObjMsgExt>(), "IJMSendRichPicObjMsgExt");
    core.RegisterObjectFactory(com::IidOf<IPreprocessPicThread>(), [](REFIID riid, void** out) -> HRESULT {
        CJMComPtr<IUnknown> spWorker = tiller::sim::NewPreprocessPicThread();
        return spWorker ? spWorker->QueryInterface(riid, out) : E_OUTOFMEMORY;
    });
    core.RegisterService(com::IidOf<UrlCheckService>(), keelson::sim::NewUrlCheckService());
    core.RegisterService(com::IidOf<MsgMgrService>(), keelson::sim::NewMsgMgrService());
}

}  // namespace host

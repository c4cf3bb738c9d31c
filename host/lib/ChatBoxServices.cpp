/*
 * Registers with the core what the conference chat box and its tab pages ask the host for, so it
 * has to run before they ask. Services are single objects made here and shared by their users,
 * while the picture worker, the tab button and the line painter are registered as factories that
 * make a new object for each request. Naming an id only makes it readable; several of the ids
 * named here are given no object by this code.
 */
#include "ChatBoxServices.h"

#include "HostCore.h"
#include "keelson/LinkService.h"
#include "keelson/LinkServiceSim.h"
#include "tiller/PicPreprocess.h"
#include "tiller/PicPreprocessSim.h"
#include "tiller/DiscussPageMgr.h"
#include "tiller/DiscussPageMgrSim.h"
#include "vovido/ChatBoxExt.h"
#include "vovido/DiscSidebarExt.h"
#include "zk/LinePainter.h"
#include "zk/LinePainterSim.h"
#include "zk/TabButtonObject.h"
#include "zk/TabButtonObjectSim.h"

namespace host {

namespace {

// CreateObject of `id` hands out a new object of `New`.
template <CJMComPtr<IUnknown> (*New)()>
void RegisterHostObject(CHostCore& core, REFCLSID id) {
    // The maker is a template argument, not a captured value, so the lambda needs no state and
    // each maker gets a factory of its own.
    core.RegisterObjectFactory(id, [](REFIID riid, void** out) -> HRESULT {
        CJMComPtr<IUnknown> spObject = New();
        // The query gives the caller its own reference before spObject drops the local one, so the
        // object survives the return.
        return spObject ? spObject->QueryInterface(riid, out) : E_OUTOFMEMORY;
    });
}

}  // namespace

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
    // The interface id doubles as the class id, so callers create the worker by the id of the
    // interface they want.
    RegisterHostObject<&tiller::sim::NewPreprocessPicThread>(core, com::IidOf<IPreprocessPicThread>());
    core.RegisterService(com::IidOf<UrlCheckService>(), keelson::sim::NewUrlCheckService());
    core.RegisterService(com::IidOf<MsgMgrService>(), keelson::sim::NewMsgMgrService());
    // The conference tab pages: the tab buttons of item points and the discussion pages.
    core.NameGuid(com::IidOf<IZKTabButtonObject>(), "IZKTabButtonObject");
    core.NameGuid(com::IidOf<IDiscussPageService>(), "IDiscussPageService");
    core.NameGuid(com::IidOf<IYKDiscSidebarExt>(), "IYKDiscSidebarExt");
    RegisterHostObject<&zk::sim::NewTabButtonObject>(core, com::IidOf<IZKTabButtonObject>());
    core.RegisterService(com::IidOf<IDiscussPageService>(), tiller::sim::NewDiscussPageService());
    // The separator over a chat moved into the sidebar.
    core.NameGuid(com::IidOf<IZKLinePainter>(), "IZKLinePainter");
    RegisterHostObject<&zk::sim::NewLinePainter>(core, com::IidOf<IZKLinePainter>());
}

}  // namespace host

#include "HostServices.h"

#include "HostEventSteps.h"
#include "ReportServices.h"

#include "HostCore.h"
#include "IAVGSessionExtEvt.h"
#include "ICVPExt.h"
#include "IConfRoomInfo.h"
#include "IJMConferenceEventExt.h"
#include "calyx/AVCommEventExt.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/CscMgr.h"
#include "calyx/CscMgrSim.h"
#include "calyx/KeepConnected.h"
#include "calyx/StartHookSim.h"
#include "keelson/LoginKeyService.h"
#include "keelson/LoginSim.h"
#include "keelson/ReportSim.h"
#include "calyx/sim.h"
#include "keelson/CscConfig.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LoginFlowExt.h"
#include "keelson/MsgRouteSim.h"
#include "tiller/ChatSessionService.h"
#include "tiller/ChatSessionServiceSim.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/GroupVideoService.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "vovido/ChatFrameExt.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"

namespace host {

void OfferHostServices(CHostCore& core) {
    core.NameGuid(com::IidOf<IYKChatFrameExt>(), "IYKChatFrameExt");
    core.NameGuid(com::IidOf<IJMConferenceEventExt>(), "IJMConferenceEventExt");
    core.NameGuid(com::IidOf<IJMAVCommEventExt>(), "IJMAVCommEventExt");
    core.NameGuid(com::IidOf<IJMDataRouteFilterExt>(), "IJMDataRouteFilterExt");
    core.NameGuid(com::IidOf<IAVGSessionExtEvt>(), "IAVGSessionExtEvt");
    core.NameGuid(com::IidOf<IAVMutexService>(), "IAVMutexService");
    core.NameGuid(com::IidOf<IKeepConnectedService>(), "IKeepConnectedService");
    core.NameGuid(com::IidOf<IGroupVideoService>(), "IGroupVideoService");
    core.NameGuid(com::IidOf<IStartSessionHookService>(), "IStartSessionHookService");
    core.NameGuid(com::IidOf<IRegistryService>(), "IRegistryService");
    core.NameGuid(com::IidOf<IJMMsgBoxEx>(), "IJMMsgBoxEx");

    core.RegisterService(com::IidOf<IKeepConnectedService>(), calyx::sim::NewKeepConnectedService());
    core.RegisterService(com::IidOf<IAVMutexService>(), calyx::sim::NewAVMutexService());
    // What a conference start asks of the host before it goes on.
    core.RegisterService(com::IidOf<IGroupVideoService>(), keelson::sim::NewGroupVideoService());
    core.RegisterService(com::IidOf<IStartSessionHookService>(), calyx::sim::NewStartSessionHookService());
    core.RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
    core.RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), &zk::sim::CreateMsgBoxEx);
    // Usage reports and the login information of the web-service requests.
    core.NameGuid(com::IidOf<IDataReportService>(), "IDataReportService");
    core.RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
    core.NameGuid(SID_LoginKeyService, "ILoginKeyService");
    core.RegisterService(SID_LoginKeyService, keelson::sim::NewLoginInfo("host-session-key"));
    // The command sender and the link services of the room commands and links.
    OfferRoomCommandServices(core);
    // The quality reports' service and what they read.
    OfferReportServices(core);
    // The discussions that links join, the names members show in them, the server files.
    core.NameGuid(com::IidOf<IDiscussMgr>(), "IDiscussMgr");
    core.NameGuid(com::IidOf<IDiscussRemarkMgr>(), "IDiscussRemarkMgr");
    core.NameGuid(com::IidOf<ICSCMgr>(), "ICSCMgr");
    core.RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
    core.RegisterService(com::IidOf<IDiscussRemarkMgr>(), keelson::sim::NewDiscussRemarkMgr());
    core.RegisterService(com::IidOf<ICSCMgr>(), calyx::sim::NewCscMgr());
    // Links handed to the host go to the listeners its components provide.
    core.NameGuid(com::IidOf<ICVPExt>(), "ICVPExt");
    core.NameGuid(com::IidOf<IConfRoomInfoExt>(), "IConfRoomInfoExt");
    core.RaiseExtensionPoint(com::IidOf<ICVPExt>());
    // Scheduled conferences: the server configuration's files, the messages sent as the user,
    // and the listeners the scheduled-conference manager provides.
    core.NameGuid(com::IidOf<ICscConfigMgr>(), "ICscConfigMgr");
    core.NameGuid(com::IidOf<IChatSessionService>(), "IChatSessionService");
    core.NameGuid(com::IidOf<IJMPostLoginFlowExt>(), "IJMPostLoginFlowExt");
    core.NameGuid(com::IidOf<IJMCommonServerConfigMgrExt>(), "IJMCommonServerConfigMgrExt");
    core.RegisterService(com::IidOf<ICscConfigMgr>(), keelson::sim::NewCscConfigMgr());
    core.RegisterService(com::IidOf<IChatSessionService>(), tiller::sim::NewChatSessionService());
    core.RaiseExtensionPoint(com::IidOf<IJMPostLoginFlowExt>());
    core.RaiseExtensionPoint(com::IidOf<IJMCommonServerConfigMgrExt>());
    core.RaiseExtensionPoint(com::IidOf<IJMConferenceEventExt>());
}

}  // namespace host

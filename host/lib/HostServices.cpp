#include "HostServices.h"

#include "HostCore.h"
#include "IAVGSessionExtEvt.h"
#include "IJMConferenceEventExt.h"
#include "calyx/AVCommEventExt.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "keelson/DataRouteFilterExt.h"
#include "vovido/ChatFrameExt.h"

namespace host {

void OfferHostServices(CHostCore& core) {
    core.NameGuid(com::IidOf<IYKChatFrameExt>(), "IYKChatFrameExt");
    core.NameGuid(com::IidOf<IJMConferenceEventExt>(), "IJMConferenceEventExt");
    core.NameGuid(com::IidOf<IJMAVCommEventExt>(), "IJMAVCommEventExt");
    core.NameGuid(com::IidOf<IJMDataRouteFilterExt>(), "IJMDataRouteFilterExt");
    core.NameGuid(com::IidOf<IAVGSessionExtEvt>(), "IAVGSessionExtEvt");
    core.NameGuid(com::IidOf<IAVMutexService>(), "IAVMutexService");
    core.NameGuid(com::IidOf<IKeepConnectedService>(), "IKeepConnectedService");

    core.RegisterService(com::IidOf<IKeepConnectedService>(), calyx::sim::NewKeepConnectedService());
    core.RegisterService(com::IidOf<IAVMutexService>(), calyx::sim::NewAVMutexService());
}

}  // namespace host

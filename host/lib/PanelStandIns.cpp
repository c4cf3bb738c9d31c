#include "PanelStandIns.h"

#include "PanelStandInsKit.h"

#include "ConfWindowCtrl.h"
#include "HostCore.h"

namespace host {

void OfferPanelStandIns(CHostCore& core) {
    standin::SetCore(&core);
    // The main control makes the video area and the member states by interface id, mapped as
    // the configuration maps them (also for a test's core, which reads no configuration).
    core.AddClassAlias(com::IidOf<ICFVideoLayoutCtrl>(), CLSID_CFVideoLayoutCtrl);
    core.AddClassAlias(com::IidOf<ICFSubVideoStateCtrl>(), CLSID_CFSubVideoStateCtrl);
    core.AddClassAlias(com::IidOf<ICFMemStateLogic>(), CLSID_CFMemStateLogic);
}

std::vector<std::string> PanelStandInCalls() { return standin::Calls(); }
void ClearPanelStandInCalls() { standin::Calls().clear(); }
void AddPanelStandInCall(std::string call) { standin::Calls().push_back(std::move(call)); }

}  // namespace host

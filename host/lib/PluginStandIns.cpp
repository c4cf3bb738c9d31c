#include "PluginStandIns.h"

#include "HostCore.h"
#include "PanelStandIns.h"

namespace host {

void OfferPluginStandIns(CHostCore& core) {
    OfferPanelStandIns(core);
}

}  // namespace host

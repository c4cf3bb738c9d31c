/*
 * Fills a test's core with class aliases, either the whole set read from the host's configuration
 * under the source directory or three fixed ones for window tests.
 */
#include "ClassAliases.h"

#include <gtest/gtest.h>

#include "ConfWindowCtrl.h"
#include "HostObjectKit.h"
#include "PluginConfig.h"

namespace folio::testkit {

bool AddConfiguredClassAliases(host::CHostCore& core) {
    host::PluginConfig config;
    std::string error;
    if (!host::ReadPluginConfig(std::string(FOLIO_TESTKIT_SOURCE_DIR) + "/host/config/folio.json", config, error)) {
        // ADD_FAILURE marks the test as failed but lets it run on, so the caller has to act on the
        // false. No alias has been added by then.
        ADD_FAILURE() << "the plug-in configuration: " << error;
        return false;
    }
    for (const host::ClassAlias& alias : config.aliases) core.AddClassAlias(alias.id, alias.clsid);
    return true;
}

void AddWindowClassAliases(host::CHostCore& core) {
    host::hostobj::SetCore(&core);
    core.AddClassAlias(com::IidOf<ICFVideoLayoutCtrl>(), CLSID_CFVideoLayoutCtrl);
    core.AddClassAlias(com::IidOf<ICFSubVideoStateCtrl>(), CLSID_CFSubVideoStateCtrl);
    core.AddClassAlias(com::IidOf<ICFMemStateLogic>(), CLSID_CFMemStateLogic);
}

}  // namespace folio::testkit

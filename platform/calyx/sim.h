// Control surface of the audio/video library for the host and the tests.
#pragma once

#include "com/Export.h"
#include "hearth/JMCore.h"

namespace calyx::sim {

// Makes `core` the one GetPluginCore hands out and holds a reference to it; null uninstalls
// (the previous core is released either way).
FOLIO_EXPORT void InstallPluginCore(IJMCore* core);

}  // namespace calyx::sim

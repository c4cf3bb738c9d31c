// Control surface of the audio/video library for the host and the tests.
#pragma once

#include "calyx/KeepConnected.h"
#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMCore.h"

namespace calyx::sim {

// Makes `core` the one GetPluginCore hands out and holds a reference to it; null uninstalls
// (the previous core is released either way).
FOLIO_EXPORT void InstallPluginCore(IJMCore* core);

// A keep-connected service for the host core, and (when asked) the object it hands out, which
// lives as long as the service; its SetSelfOnline plays a presence change.
FOLIO_EXPORT CJMComPtr<IUnknown> NewKeepConnectedService(Calyx::CKeepConnected** ppKeepConnected = nullptr);

}  // namespace calyx::sim

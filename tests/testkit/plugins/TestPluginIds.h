// The classes, interfaces and extension point of the small test plug-in libraries.
#pragma once

#include "com/Unknown.h"

namespace testplugin {

// A component that logs its start and stop and registers one listener at kPoint while running.
FOLIO_DEFINE_GUID(kComponentClass, "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F01}");
// The service the component provides (its interface id).
FOLIO_DEFINE_GUID(kServiceId, "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F02}");
FOLIO_DEFINE_GUID(kPoint, "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03}");
// A class the libraries do not have.
FOLIO_DEFINE_GUID(kAbsentClass, "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F04}");

// The log tag of every record the libraries write.
inline constexpr const wchar_t* kTag = L"TestPlugin";

}  // namespace testplugin

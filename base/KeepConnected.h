// The plug-in's way to the host's keep-connected object (own presence and its listeners).
#pragma once

#include "calyx/KeepConnected.h"
#include "com/Export.h"

class CKeepConnected {
public:
    // The object the host's keep-connected service hands out; null without the service.
    FOLIO_EXPORT static Calyx::CKeepConnected* GetInstance();

    CKeepConnected() = delete;
};

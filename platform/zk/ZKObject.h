// Creation of the GUI framework's own objects.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"

namespace Util::ZK {

// A new framework object of class `clsid` as interface `riid`: REGDB_E_CLASSNOTREG for a
// class the framework does not have, E_NOINTERFACE when the object lacks `riid`.
FOLIO_EXPORT HRESULT CreateObject(REFCLSID clsid, REFIID riid, void** ppv);

}  // namespace Util::ZK

// Creation of the GUI framework's own objects.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"

namespace Util::ZK {

// The framework's empty standard window: its id is class and interface id; made here it is a
// "window" element, and that id asks for its TopWindow.
FOLIO_DEFINE_GUID(CLSID_ZKStandardWin, "{5EF9D731-6286-480C-9084-7EED19371A70}");

// A new framework object of class `clsid` as interface `riid`: REGDB_E_CLASSNOTREG for a
// class the framework does not have, E_NOINTERFACE when the object lacks `riid`.
FOLIO_EXPORT HRESULT CreateObject(REFCLSID clsid, REFIID riid, void** ppv);

}  // namespace Util::ZK

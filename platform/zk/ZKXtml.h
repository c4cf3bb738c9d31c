// Creation of elements from the layout files of the GUI framework.
//
// A layout reference is "<alias><path>|<root>": an alias the host named a folder for (see
// zk/sim.h), a file path below that folder with "\\" between its parts, a vertical bar and
// the name of one of the file's top-level elements.
#pragma once

#include "com/Export.h"
#include "hearth/JMCore.h"
#include "zk/ZKElement.h"

namespace Util::ZK {

// With *ppElement null, builds a new element from the layout's root, appends it to pParent
// when one is given and hands it out with one reference; with *ppElement an element, builds
// the root's attributes and children into it. pCore and nFlag are not read. E_POINTER for a
// null ppElement; E_INVALIDARG for a reference without "|"; E_FAIL for an unknown alias, a
// missing or unreadable file, a missing root, an unknown tag or attribute (each recorded for
// zk::sim::CreationFailures); nothing is built then.
FOLIO_EXPORT HRESULT RawCreateZKElementByXtml(LPCWSTR pszLayout, IZKElement** ppElement, IZKElement* pParent,
                                              IJMCore* pCore, INT nFlag);

}  // namespace Util::ZK

// Creation of elements from the layout files of the GUI framework.
//
// A layout reference is "<alias><path>|<root>": an alias the host named a folder for (see
// zk/sim.h), a file path below that folder with "\\" between its parts, a vertical bar and
// the name of one of the file's top-level elements.
#pragma once

#include "com/Export.h"
#include "hearth/JMCore.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The create operation of a control a layout node names by class id: builds the control
// under pParent.
struct IZKCreatable : IUnknown {
    // Creates the control under pParent as its own create operation does with no data.
    virtual HRESULT STDMETHODCALLTYPE CreateUnder(IZKElement* pParent) = 0;
};
FOLIO_DECLARE_IID(IZKCreatable, "{5C1E8A47-2B93-4D06-9F7A-3E64D1B8C520}");

namespace Util::ZK {

// With *ppElement null, builds a new element from the layout's root, appends it to pParent
// when one is given and hands it out with one reference; with *ppElement an element, builds
// the root's attributes and children into it. A node with a "classid" attribute is a control
// of that class, made by pCore (or, without one, the core the host installed) and created
// under the node's parent; a class that cannot be made leaves the node out (recorded). nFlag
// is not read. E_POINTER for a
// null ppElement; E_INVALIDARG for a reference without "|"; E_FAIL for an unknown alias, a
// missing or unreadable file, a missing root, an unknown tag or attribute (each recorded for
// zk::sim::CreationFailures); nothing is built then.
FOLIO_EXPORT HRESULT RawCreateZKElementByXtml(LPCWSTR pszLayout, IZKElement** ppElement, IZKElement* pParent,
                                              IJMCore* pCore, INT nFlag);

// The control an element stands for: QueryInterface on the element answers the control's
// interfaces the element lacks. Not held: the control forgets itself as it goes (only the
// control it names is forgotten).
FOLIO_EXPORT HRESULT SetElementController(IZKElement* pElement, IUnknown* pController);
FOLIO_EXPORT HRESULT ForgetElementController(IZKElement* pElement, IUnknown* pController);

}  // namespace Util::ZK

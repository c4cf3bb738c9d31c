// TElementForward<I>: a host object answering a control interface I (derived from IZKElement) whose
// framework operations go to an element of the framework it holds; the object adds I's own
// operations. Its other interfaces (events, messages) come from the element (QueryInner).
#pragma once

#include "com/ComObject.h"
#include "zk/ZKElementForward.h"

namespace host {

template <class I>
class TElementForward : public zk::TZKElementForward<TElementForward<I>, I> {
public:
    IZKElement* ForwardTarget() const { return m_spInner.p(); }

protected:
    // The element's other interfaces (events, messages) come from the element itself.
    HRESULT QueryInner(REFIID riid, void** ppv) {
        return m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    CJMComPtr<IZKElement> m_spInner;
};

}  // namespace host

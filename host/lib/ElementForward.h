// TElementForward<I>: the framework operations of a stand-in control, forwarded to the element
// the stand-in built from its layout.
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

// A scripted session whose room information and relation adapter are classes of a test's own
// (derived from CRoom and CAdapter), over a world that may carry more than World does.
#pragma once

#include "ScriptedSession.h"

namespace folio::test {

template <class Room, class Adapter>
class TScriptedSession : public CSession {
public:
    bool roomInfo = true;  // false: GetRoomInfo fails
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** pp) override {
        *pp = nullptr;
        if (!roomInfo) return E_FAIL;
        return Make<Room, IConfRoomInfo>(pp);
    }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** pp) override {
        *pp = nullptr;
        if (!w->adapter) return E_FAIL;
        return Make<Adapter, IConfAdapterLogic>(pp);
    }

private:
    template <class T, class I>
    HRESULT Make(I** pp) {
        CJMComPtr<com::CComObjectNoLock<T>> object;
        com::MakeObject(object);
        object->w = w;
        return object->QueryInterface(com::IidOf<I>(), reinterpret_cast<void**>(pp));
    }
};

}  // namespace folio::test

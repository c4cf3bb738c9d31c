#include "PluginStandIns.h"

#include "ConfLogic.h"
#include "HostCore.h"
#include "com/ComObject.h"

namespace host {

namespace {

class CStandInStateLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfStateLogic> {
public:
    FOLIO_COM_MAP(CStandInStateLogic, IConfStateLogic, com::Via<IConfBaseLogic, IConfStateLogic>,
                  com::Via<IDispatch, IConfStateLogic>)

    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        if (m_spOwner.p() != pOwner) m_spOwner = pOwner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnterAudioState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CheckArg(void* pArg) override { return pArg != nullptr ? S_OK : E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE ChangeAVState(LONG) override { return E_NOTIMPL; }

private:
    CJMComPtr<IUnknown> m_spOwner;
};

}  // namespace

void OfferPluginStandIns(CHostCore& core) {
    if (!core.HasClass(com::IidOf<IConfStateLogic>())) {
        core.NoteStandIn(com::IidOf<IConfStateLogic>(), "IConfStateLogic",
                         "a state logic that only takes the change to the audio state");
        core.NameGuid(com::IidOf<IConfBaseLogic>(), "IConfBaseLogic");
        core.RegisterObjectFactory(com::IidOf<IConfStateLogic>(), [](REFIID riid, void** out) -> HRESULT {
            if (out == nullptr) return E_POINTER;
            *out = nullptr;
            CJMComPtr<com::CComObjectNoLock<CStandInStateLogic>> spLogic;
            const HRESULT hr = com::MakeObject(spLogic);
            return FAILED(hr) ? hr : spLogic->QueryInterface(riid, out);
        });
    }
}

}  // namespace host

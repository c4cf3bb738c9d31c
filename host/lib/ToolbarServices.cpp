/*
 * Registers with the core the object factories, the skin service and the two extensions that
 * toolbars use, and later takes the extensions back. A static record keeps the extension objects
 * between the two calls, because unregistering needs the same pointers that were registered.
 * WithdrawToolbarServices therefore has to get the same core as OfferToolbarServices.
 */
#include "ToolbarServices.h"

#include <string>

#include "HostCore.h"
#include "ICFToolbarEventExt.h"
#include "com/ComObject.h"
#include "zk/ToolbarObjectsSim.h"

namespace host {

namespace {

// The id at which a group's top toolbar shows contributed buttons.
constexpr GUID kGroupTopbarExtId = com::GuidFromText("{F63B2634-C6AB-44C8-8581-3F12C45D9846}");

// The maker is a template argument, so the lambda captures nothing and one function serves all
// makers that take no parameters.
template <CJMComPtr<IUnknown> (*New)()>
void RegisterToolbarObject(CHostCore& core, REFCLSID id) {
    core.RegisterObjectFactory(id, [](REFIID riid, void** out) -> HRESULT {
        CJMComPtr<IUnknown> spObject = New();
        // QueryInterface gives the caller its own reference; the local one is released on return,
        // so an object that lacks the requested interface goes away here.
        return spObject ? spObject->QueryInterface(riid, out) : E_OUTOFMEMORY;
    });
}

// The host's own view of the toolbar states the plug-in tells its toolbars: a "toolbar" line each.
class CHostToolbarStateWatch : public com::CComObjectRootEx, public ICFUpdateToolbarStateExt {
public:
    FOLIO_COM_MAP(CHostToolbarStateWatch, ICFUpdateToolbarStateExt)
    const CHostCore* pCore = nullptr;
    HRESULT STDMETHODCALLTYPE OnUpdateToolbarState(LONG nState, LONG) override {
        if (pCore != nullptr) pCore->Tell("toolbar", "toolbar state " + std::to_string(nState));
        return S_OK;
    }
};

// What the host itself registered, so that it can take it back before the core's leftover check.
struct HostRegistrations {
    // Only compared with the core passed to WithdrawToolbarServices, not used to reach it.
    CHostCore* pCore = nullptr;
    CJMComPtr<IUnknown> spFilesButton;
    CJMComPtr<IUnknown> spStateWatch;
};

// One record for the whole process: a second offer overwrites it, so withdraw the first one
// before.
HostRegistrations& Registered() {
    static HostRegistrations registered;
    return registered;
}

}  // namespace

void OfferToolbarServices(CHostCore& core) {
    core.NameGuid(com::IidOf<IZKFontDesc>(), "IZKFontDesc");
    core.NameGuid(com::IidOf<IZKTipsObject>(), "IZKTipsObject");
    core.NameGuid(com::IidOf<IZKExtSourceObject>(), "ExtSourceObject");
    core.NameGuid(com::IidOf<IZKExtButtonContainer>(), "IZKExtButtonContainer");
    core.NameGuid(com::IidOf<ISkinService>(), "ISkinService");
    core.NameGuid(com::IidOf<INewkSkinExt>(), "INewkSkinExt");
    core.NameGuid(kGroupTopbarExtId, "GroupTopbarButtons");
    RegisterToolbarObject<&zk::sim::NewFontDesc>(core, com::IidOf<IZKFontDesc>());
    RegisterToolbarObject<&zk::sim::NewTipsObject>(core, com::IidOf<IZKTipsObject>());
    RegisterToolbarObject<&zk::sim::NewExtSourceObject>(core, com::IidOf<IZKExtSourceObject>());
    IJMCore* const pCore = &core;
    // This maker needs the core, which RegisterToolbarObject has no way to pass, hence a capturing
    // lambda. It keeps a plain pointer, so the core must outlive the factory.
    core.RegisterObjectFactory(com::IidOf<IZKExtButtonContainer>(), [pCore](REFIID riid, void** out) -> HRESULT {
        CJMComPtr<IUnknown> spObject = zk::sim::NewExtButtonContainer(pCore);
        return spObject ? spObject->QueryInterface(riid, out) : E_OUTOFMEMORY;
    });
    core.RegisterService(com::IidOf<ISkinService>(), zk::sim::NewSkinService(kHostSkinId).p());
    // The group's files button, contributed by a host component.
    HostRegistrations& registered = Registered();
    // The state watch starts as null and is filled in below only if it could be created;
    // withdrawing skips whatever is null.
    registered = HostRegistrations{&core, zk::sim::NewExtButtonItem(L"Button", L"GroupFilesBtn", L"Files"), nullptr};
    core.RegisterExtension(kGroupTopbarExtId, GUID_NULL, nullptr, registered.spFilesButton.p());
    CJMComPtr<com::CComObjectNoLock<CHostToolbarStateWatch>> spWatch;
    if (SUCCEEDED(com::MakeObject(spWatch))) {
        // Set before the watch is registered, so that it can already pass on the first state it is
        // told; with a null pCore it stays silent.
        spWatch->pCore = &core;
        registered.spStateWatch = spWatch->GetUnknown();
        core.RegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), GUID_NULL, nullptr, registered.spStateWatch.p());
    }
}

void WithdrawToolbarServices(CHostCore& core) {
    // Moving the record out and clearing it first makes a second call harmless: pCore is then null
    // and the test below returns. The local copy keeps the objects alive until they are
    // unregistered.
    HostRegistrations registered = std::move(Registered());
    Registered() = HostRegistrations{};
    if (registered.pCore != &core) return;
    if (registered.spFilesButton) core.UnregisterExtension(kGroupTopbarExtId, registered.spFilesButton.p());
    if (registered.spStateWatch)
        core.UnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), registered.spStateWatch.p());
}

}  // namespace host

/*
 * Keeps the simulated host's tables of object factories, services, components and extension
 * points, and answers the plug-in's calls on them. Creating a component runs plug-in code that may
 * call straight back in, so entries are copied or moved out of the tables before such calls and
 * looked up again afterwards. A component comes up through StartComponents or on demand through
 * GetService, and both end in CreateComponent, which records the start order that StopComponents
 * later reverses. StopComponents bars further creation but leaves lookups working, and Shutdown
 * then empties the tables. What was still held or registered by then is kept for the caller's
 * report. Events go out as text through Emit.
 */
#include "HostCore.h"

#include "calyx/AVExtensionEntry.h"

#include <algorithm>

#include "DataText.h"
#include "HostExtensionEntry.h"
#include "HostExtensionPoint.h"
#include "HostObjectKit.h"
#include "calyx/AVExtensionEntry.h"
#include "hearth/StrConv.h"
#include "quillon/MessageLoop.h"

namespace host {

namespace {

// The "no component" result of ComponentFor. It is the largest size_t, so no real index equals it.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The answers of a class source that does not have the class.
bool ClassMissing(HRESULT hr) { return hr == CLASS_E_CLASSNOTAVAILABLE || hr == REGDB_E_CLASSNOTREG; }

// COM promises one fixed pointer per object only for IUnknown. Registering and unregistering both
// compare this pointer, so a listener registered through one interface is still found when it is
// withdrawn through another. If the query gives nothing, the pointer itself serves as the
// identity.
CJMComPtr<IUnknown> IdentityOf(IUnknown* p) {
    auto identity = com::QueryTo<IUnknown>(p);
    return identity ? identity : CJMComPtr<IUnknown>(p);
}

}  // namespace

const char* ComponentStateText(ComponentState state) {
    switch (state) {
        case ComponentState::Configured: return "not created";
        case ComponentState::Creating: return "being created";
        case ComponentState::Running: return "running";
        case ComponentState::Missing: return "class not registered";
        case ComponentState::Failed: return "failed";
        case ComponentState::Stopped: return "stopped";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

CHostCore::CHostCore() = default;

CHostCore::~CHostCore() {
    // For a core that is dropped without an explicit Shutdown; after one, this call returns at
    // once.
    Shutdown();
    // The host objects' calls must not reach a core that is gone.
    if (hostobj::Core() == this) hostobj::SetCore(nullptr);
}

void CHostCore::Emit(std::string_view category, const std::string& text) const {
    // Without a sink the text is dropped, so a core can work before SetEventSink or without it.
    if (m_sink) m_sink(category, text);
}

// Replaces an earlier name, unlike AddComponent, which keeps the name that is there.
void CHostCore::NameGuid(REFGUID id, std::string name) { m_names[id] = std::move(name); }

std::string CHostCore::Describe(REFGUID id) const {
    auto it = m_names.find(id);
    // An id without a name, or with an empty one, reads as the bare GUID, with no trailing blank.
    if (it == m_names.end() || it->second.empty()) return GuidText(id);
    return GuidText(id) + " " + it->second;
}

std::string CHostCore::ComponentLabel(const Component& c) const {
    std::string label = GuidText(c.config.clsid);
    if (!c.config.name.empty()) label += " " + hearth::WideToUtf8(c.config.name);
    return label;
}

// --- objects ---------------------------------------------------------------------------

void CHostCore::RegisterObjectFactory(REFCLSID clsid, ObjectFactory factory) {
    m_factories[clsid] = std::move(factory);
}

void CHostCore::UnregisterObjectFactory(REFCLSID clsid) {
    auto it = m_factories.find(clsid);
    // An unknown class is no error.
    if (it == m_factories.end()) return;
    // The factory is moved out and destroyed on return, after its entry is gone, so whatever its
    // captured objects do on release meets a table without it.
    ObjectFactory gone = std::move(it->second);
    m_factories.erase(it);
}

void CHostCore::AddClassAlias(REFGUID id, REFCLSID clsid) { m_aliases[id] = clsid; }

CLSID CHostCore::AliasTarget(REFCLSID clsid) const {
    auto alias = m_aliases.find(clsid);
    // Follows one step only: with A aliased to B and B to C, asking for A gives B.
    return alias != m_aliases.end() ? alias->second : clsid;
}

bool CHostCore::HasClass(REFCLSID clsid) {
    if (m_shutDown) return false;
    const CLSID target = AliasTarget(clsid);
    // A registered factory counts as having the class without being called. Otherwise the class
    // source must actually deliver a class factory, which is released again on return; no instance
    // is created.
    if (m_factories.count(target) != 0) return true;
    if (!m_classSource) return false;
    CJMComPtr<IClassFactory> factory;
    return SUCCEEDED(m_classSource(target, com::IidOf<IClassFactory>(), factory.ppv())) && factory;
}

void CHostCore::NoteHostObject(REFGUID id, const std::string& name, const std::string& what) {
    NameGuid(id, name + " (host object)");
    Emit("host", GuidText(id) + " " + name + ": the host's own object, " + what);
}

// Asks the library's class source for the class factory and lets that create the object. Factories
// registered with the host are not looked at here, so a component's class always comes from the
// class source, whatever CreateObject would do with the same id.
HRESULT CHostCore::CreateFromClassSource(REFCLSID clsid, REFIID riid, void** out) {
    *out = nullptr;
    if (!m_classSource) return REGDB_E_CLASSNOTREG;
    CJMComPtr<IClassFactory> factory;
    HRESULT hr = m_classSource(clsid, com::IidOf<IClassFactory>(), factory.ppv());
    if (FAILED(hr)) return hr;
    if (!factory) return E_UNEXPECTED;
    hr = factory->CreateInstance(nullptr, riid, out);
    // A success without an object becomes a failure, so callers may use the pointer after checking
    // the HRESULT alone. CreateComponent relies on this.
    if (SUCCEEDED(hr) && *out == nullptr) hr = E_UNEXPECTED;
    return hr;
}

HRESULT STDMETHODCALLTYPE CHostCore::CreateObject(REFCLSID clsid, REFIID riid, void** out) {
    FOLIO_DCHECK_UI_THREAD();
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_shutDown) return E_UNEXPECTED;
    const CLSID target = AliasTarget(clsid);

    HRESULT hr;
    // The host's own factories come before the plug-in's class source, so registering one replaces
    // the library's class of the same id for CreateObject.
    if (auto it = m_factories.find(target); it != m_factories.end()) {
        ObjectFactory factory = it->second;  // a copy: the factory may change the table
        hr = factory(riid, out);
        if (SUCCEEDED(hr) && *out == nullptr) hr = E_UNEXPECTED;
        if (FAILED(hr) && *out != nullptr) *out = nullptr;
    } else {
        hr = CreateFromClassSource(target, riid, out);
    }
    std::string text = Describe(clsid);
    // The text names the id that was asked for and, if an alias redirected it, the class that was
    // really used.
    if (!(target == clsid)) text += " as " + Describe(target);
    text += " for " + Describe(riid);
    if (SUCCEEDED(hr))
        Emit("object", "created " + text);
    else
        Emit("object", "cannot create " + text + (ClassMissing(hr) ? ": class not registered (" + HresultText(hr) + ")"
                                                                   : ": " + HresultText(hr)));
    return hr;
}

// --- services and components -----------------------------------------------------------

void CHostCore::RegisterService(REFGUID id, IUnknown* service) {
    // Registering null withdraws the service, so the table never holds an empty pointer from here.
    if (service == nullptr) {
        UnregisterService(id);
        return;
    }
    // The replaced service is kept until the method returns. Its last release may run code that
    // asks for this id, and that must already find the new service.
    CJMComPtr<IUnknown> previous = std::exchange(m_services[id], CJMComPtr<IUnknown>(service));
    Emit("service", "host service " + Describe(id));
}

void CHostCore::UnregisterService(REFGUID id) {
    auto it = m_services.find(id);
    if (it == m_services.end()) return;
    CJMComPtr<IUnknown> gone = std::move(it->second);
    m_services.erase(it);
}

void CHostCore::AddComponent(ComponentConfig config) {
    if (!config.name.empty()) {
        // emplace leaves an existing name alone: a name given earlier through NameGuid stays, and
        // of two components offering the same service the first one names it.
        m_names.emplace(config.clsid, hearth::WideToUtf8(config.name));
        for (const GUID& s : config.services) m_names.emplace(s, hearth::WideToUtf8(config.name));
    }
    Component c;
    c.config = std::move(config);
    m_components.push_back(std::move(c));
}

std::size_t CHostCore::ComponentFor(REFGUID id) const {
    // The search goes in configuration order, so if two components list the same service, the
    // first one provides it.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        const auto& services = m_components[i].config.services;
        if (std::find(services.begin(), services.end(), id) != services.end()) return i;
    }
    return npos;
}

HRESULT CHostCore::CreateComponent(std::size_t index) {
    // Set before any plug-in code runs. If the constructor asks for one of this component's own
    // services, GetService sees this state and refuses instead of creating the component a second
    // time.
    m_components[index].state = ComponentState::Creating;
    const CLSID clsid = m_components[index].config.clsid;
    CJMComPtr<IUnknown> object;
    const HRESULT hr = CreateFromClassSource(clsid, com::IidOf<IUnknown>(), object.ppv());
    // Taken again after the call: the plug-in's code ran meanwhile.
    Component& c = m_components[index];
    if (FAILED(hr)) {
        const bool missing = ClassMissing(hr);
        // Neither state is tried again: StartComponents and GetService create only from
        // Configured.
        c.state = missing ? ComponentState::Missing : ComponentState::Failed;
        Emit("component",
             ComponentLabel(c) + (missing ? ": class not registered" : ": creation failed, " + HresultText(hr)));
        return hr;
    }
    c.object = object;
    c.component = com::QueryTo<IJMComponent>(object.p());
    c.state = ComponentState::Running;  // from here on its services resolve to it, also from its own Initialize
    // Own copies of the pointer and the label: Initialize may change the component list, after
    // which the reference `c` could dangle. It is not used past that call.
    CJMComPtr<IJMComponent> component = c.component;
    const std::string label = ComponentLabel(c);
    if (!component) {
        // Recorded although there is nothing to uninitialise, because StopComponents releases only
        // the components in the start order.
        m_startOrder.push_back(index);
        Emit("component", "created " + label + " (no IJMComponent: not initialised)");
        CollectAVListeners(index);
        return S_OK;
    }
    Emit("component", "created " + label);
    const HRESULT init = component->Initialize();
    // A failed Initialize is reported but does not undo the creation. The component stays Running,
    // is asked for its listeners and gets its Uninitialize at the stop.
    if (FAILED(init)) Emit("component", label + ": Initialize returned " + HresultText(init));
    RegisterProvidedListeners(object, label);
    // Recorded once started: a component that another one brought up from its Initialize
    // stands before it, and so stops after it.
    m_startOrder.push_back(index);
    // Example: A's Initialize asks for a service of B, so B is created, initialised and recorded
    // first. The order is then B, A, and the stop runs A, B, so A can still use B in its
    // Uninitialize.
    CollectAVListeners(index);
    return S_OK;
}

// The audio/video plug-in level asks an entry for its listener of each push point it raises.
void CHostCore::CollectAVListeners(std::size_t index) {
    // A copy, since GetExtension below runs plug-in code while the loop is under way.
    const std::vector<IID> points = m_components[index].config.avPoints;
    if (points.empty()) return;
    const std::string label = ComponentLabel(m_components[index]);
    CJMComPtr<IAVExtensionEntry> entry = com::QueryTo<IAVExtensionEntry>(m_components[index].object.p());
    if (!entry) {
        Emit("av level", label + " is no audio/video extension entry");
        return;
    }
    for (const IID& point : points) {
        CJMComPtr<IUnknown> listener;
        const HRESULT hr = entry->GetExtension(point, GUID_NULL, nullptr, &listener);
        if (FAILED(hr) || !listener) {
            Emit("av level", label + " gives no listener of " + Describe(point) + ": " + HresultText(hr));
            continue;
        }
        // Held twice on purpose: this list answers AVListeners, while the registration below
        // serves lookups at the point. StopComponents clears both.
        m_avListeners.push_back({point, listener});
        Emit("av level", label + " listens to " + Describe(point));
        // Registered at the point it serves, so the broadcasts of the point reach it too.
        if (SUCCEEDED(RegisterExtension(point, GUID_NULL, nullptr, listener)))
            m_providedListeners.emplace_back(point, listener);
    }
}

std::vector<IID> CHostCore::AVPoints() const {
    // Points in configuration order, with one that several components name listed once.
    std::vector<IID> points;
    for (const Component& c : m_components)
        for (const IID& point : c.config.avPoints)
            if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    return points;
}

std::vector<CJMComPtr<IUnknown>> CHostCore::AVListeners(REFIID point) const {
    std::vector<CJMComPtr<IUnknown>> listeners;
    for (const AVListener& l : m_avListeners)
        if (l.point == point) listeners.push_back(l.listener);
    return listeners;
}

void CHostCore::RaiseExtensionPoint(REFIID point) {
    // Raising a point twice has no further effect. The list is read when a component has been
    // initialised, so a point raised later is not asked of components that are already up.
    if (std::find(m_raised.begin(), m_raised.end(), point) == m_raised.end()) m_raised.push_back(point);
}

void CHostCore::RegisterProvidedListeners(IUnknown* object, const std::string& label) {
    CJMComPtr<IJMExtensionProvider> provider = com::QueryTo<IJMExtensionProvider>(object);
    if (!provider) return;
    const std::vector<IID> raised = m_raised;  // a copy: the plug-in's code runs in between
    for (const IID& point : raised) {
        CJMComPtr<IUnknown> listener;
        const HRESULT hr = provider->GetExtension(point, GUID_NULL, nullptr, &listener);
        // Stricter than FAILED: S_FALSE also means there is no listener here.
        if (hr != S_OK || !listener) continue;
        Emit("component", label + " provides its listener of " + Describe(point));
        if (SUCCEEDED(RegisterExtension(point, GUID_NULL, nullptr, listener)))
            m_providedListeners.emplace_back(point, listener);
    }
}

std::vector<std::pair<std::string, CJMComPtr<IUnknown>>> CHostCore::RunningComponents() const {
    std::vector<std::pair<std::string, CJMComPtr<IUnknown>>> out;
    // Goes by start order, not configuration order. A component still inside its Initialize is
    // already Running but not yet recorded, so it is left out.
    for (const std::size_t i : m_startOrder) {
        const Component& c = m_components[i];
        if (c.state == ComponentState::Running && c.object) out.emplace_back(ComponentLabel(c), c.object);
    }
    return out;
}

void CHostCore::StartComponents() {
    FOLIO_DCHECK_UI_THREAD();
    // Stopping is final: m_stopping is not reset here, so a start after a stop does nothing.
    if (m_shutDown || m_stopping) return;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        // Components that an earlier one brought up on demand are no longer Configured and are
        // skipped. A failed creation does not keep the later ones from starting.
        if (m_components[i].state == ComponentState::Configured) CreateComponent(i);
    }
}

void CHostCore::StopComponents() {
    FOLIO_DCHECK_UI_THREAD();
    // Services of running components still resolve after this; only Configured ones can no longer
    // be created.
    m_stopping = true;  // nothing is created on demand any more
    m_avListeners.clear();  // the audio/video level lets go of its listeners first
    // The listeners the host fetched from its components go first, as they came.
    auto provided = std::move(m_providedListeners);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. With the lists
    // empty, the second call that Shutdown makes finds nothing to stop.
    m_providedListeners.clear();
    for (const auto& [point, listener] : provided) UnregisterExtension(point, listener);
    provided.clear();
    std::vector<std::size_t> order = std::move(m_startOrder);
    m_startOrder.clear();
    std::reverse(order.begin(), order.end());
    // Every component is stopped before any is released: they may still call each other.
    for (std::size_t index : order) {
        CJMComPtr<IJMComponent> component = m_components[index].component;
        if (!component) continue;
        // The states stay Running through this whole loop, so GetService still hands out the other
        // components, including those already uninitialised.
        const HRESULT hr = component->Uninitialize();
        Emit("component", "stopped " + ComponentLabel(m_components[index]) +
                              (FAILED(hr) ? ": Uninitialize returned " + HresultText(hr) : std::string()));
    }
    for (std::size_t index : order) {
        Component& c = m_components[index];
        // Set before the release, so that calls from the component's destructor no longer find it
        // through GetService.
        c.state = ComponentState::Stopped;
        const std::string label = ComponentLabel(c);
        CJMComPtr<IJMComponent> component = std::move(c.component);
        CJMComPtr<IUnknown> object = std::move(c.object);
        // The host's second reference must go first, or it would be counted as held elsewhere.
        // With it gone, a result of 2 from the last Release means two references the core does not
        // hold in this component's entry.
        component = nullptr;
        // The count left by the host's last reference tells who else still holds the component.
        const ULONG left = object.Detach()->Release();
        if (left != 0) m_heldAtRelease.emplace_back(label, left);
        Emit("component", "released " + label + (left != 0 ? ", " + std::to_string(left) + " references left elsewhere" : ""));
    }
}

ComponentState CHostCore::StateOf(REFCLSID clsid) const {
    for (const Component& c : m_components)
        if (c.config.clsid == clsid) return c.state;
    // An unknown class gets the same answer as a configured one not yet created. After Shutdown
    // the list is empty, so this is the answer for any class.
    return ComponentState::Configured;
}

CJMComPtr<IUnknown> CHostCore::ComponentObject(REFCLSID clsid) const {
    for (const Component& c : m_components)
        if (c.config.clsid == clsid && c.state == ComponentState::Running) return c.object;
    return nullptr;
}

// A host service answers its id; one that does not (looked up by class id) is handed out as it is.
bool CHostCore::HandOutHostService(REFGUID id, void** out) {
    auto it = m_services.find(id);
    if (it == m_services.end()) return false;
    CJMComPtr<IUnknown> service = it->second;
    // On success QueryInterface has added the caller's reference and the local one goes on return.
    // On failure the local reference itself passes to the caller, so the caller owns exactly one
    // either way.
    if (FAILED(service->QueryInterface(id, out))) *out = service.Detach();
    return true;
}

HRESULT STDMETHODCALLTYPE CHostCore::GetService(REFGUID id, void** out) {
    FOLIO_DCHECK_UI_THREAD();
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_shutDown) return E_UNEXPECTED;
    // A host service wins over a component that lists the same id.
    if (HandOutHostService(id, out)) return S_OK;
    const std::size_t index = ComponentFor(id);
    if (index == npos) return E_NOINTERFACE;
    switch (m_components[index].state) {
        case ComponentState::Configured:
            // Without this, a component asking for a service in its Uninitialize could start a new
            // component that the running stop, whose order is already taken, would miss.
            if (m_stopping) return E_NOINTERFACE;
            Emit("service", Describe(id) + " asked for: creating its component");
            if (FAILED(CreateComponent(index))) return E_NOINTERFACE;
            break;
        case ComponentState::Running: break;
        case ComponentState::Creating:
            // Asked for from inside its own construction: there is no object yet.
            Emit("service", Describe(id) + " asked for while its component is being created");
            return E_UNEXPECTED;
        default: return E_NOINTERFACE;
    }
    // Looked up again by index, as CreateComponent may just have filled it in and run plug-in
    // code.
    CJMComPtr<IUnknown> object = m_components[index].object;
    if (!object) return E_NOINTERFACE;
    return object->QueryInterface(id, out);
}

// The counterpart of GetService that never creates: a component that is not up yet gives
// E_NOINTERFACE and stays as it is.
HRESULT STDMETHODCALLTYPE CHostCore::QueryComponent(REFGUID id, void** out) {
    FOLIO_DCHECK_UI_THREAD();
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_shutDown) return E_UNEXPECTED;
    if (HandOutHostService(id, out)) return S_OK;
    const std::size_t index = ComponentFor(id);
    if (index == npos || m_components[index].state != ComponentState::Running) return E_NOINTERFACE;
    CJMComPtr<IUnknown> object = m_components[index].object;
    return object->QueryInterface(id, out);
}

// --- extension points ------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CHostCore::GetExtensionPoint(REFIID point, IUnknown** out) {
    FOLIO_DCHECK_UI_THREAD();
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_shutDown) return E_UNEXPECTED;
    std::vector<CJMComPtr<IJMExtensionEntry>> entries;
    if (auto it = m_points.find(point); it != m_points.end()) {
        entries.reserve(it->second.size());
        for (const Registration& r : it->second) {
            CJMComPtr<com::CComObjectNoLock<CHostExtensionEntry>> entry;
            const HRESULT hr = com::MakeObject(entry, r.listener.p(), r.match.p());
            if (FAILED(hr)) return hr;
            entries.emplace_back(entry.p());
        }
    }
    // The listing is built from the registrations of this moment. A point nobody registered at
    // gives an empty listing and S_OK, not an error.
    CJMComPtr<com::CComObjectNoLock<CHostExtensionPoint>> listing;
    const HRESULT hr = com::MakeObject(listing, std::move(entries));
    if (FAILED(hr)) return hr;
    *out = static_cast<IJMExtensionPoint*>(listing.Detach());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostCore::RegisterExtension(REFIID point, REFGUID key, IJMData* match, IUnknown* listener) {
    FOLIO_DCHECK_UI_THREAD();
    if (listener == nullptr) return E_INVALIDARG;
    if (m_shutDown) return E_UNEXPECTED;
    CJMComPtr<IUnknown> identity = IdentityOf(listener);
    Registration r{key, CJMComPtr<IUnknown>(listener), identity.p(), CJMComPtr<IJMData>(match)};
    auto& list = m_points[point];
    // Duplicates are not filtered: the same listener registered twice stands twice, and the number
    // in the text is the count with the new entry included.
    list.push_back(std::move(r));
    std::string text = "at " + Describe(point) + " (" + std::to_string(list.size()) + ")";
    if (!(key == GUID_NULL)) text += " key " + GuidText(key);
    if (match != nullptr) text += " match " + DescribeData(match);
    Emit("register", text);
    return S_OK;
}

void CHostCore::DropRegistrations(REFIID point, const std::function<bool(const Registration&)>& which,
                                  std::vector<Registration>& removed) {
    auto it = m_points.find(point);
    if (it == m_points.end()) return;
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end();) {
        if (which(*r)) {
            // Moved to the caller's list rather than destroyed here. Dropping a last reference may
            // call back into the core, which must not happen while this loop holds iterators into
            // the table.
            removed.push_back(std::move(*r));
            r = list.erase(r);
        } else {
            ++r;
        }
    }
    // An emptied point is removed, so Shutdown does not report it as left over.
    if (list.empty()) m_points.erase(it);
}

HRESULT STDMETHODCALLTYPE CHostCore::UnregisterExtensionByKey(REFIID point, REFGUID key) {
    FOLIO_DCHECK_UI_THREAD();
    std::vector<Registration> removed;
    DropRegistrations(point, [&](const Registration& r) { return r.key == key; }, removed);
    // S_FALSE tells the caller that nothing matched, yet it still passes SUCCEEDED.
    if (removed.empty()) return S_FALSE;
    Emit("unregister", "at " + Describe(point) + " by key " + GuidText(key) + " (" + std::to_string(removed.size()) +
                           " removed, " + std::to_string(RegistrationCount(point)) + " left)");
    return S_OK;  // `removed` lets go of the listeners here, with the table already consistent
}

HRESULT STDMETHODCALLTYPE CHostCore::UnregisterExtension(REFIID point, IUnknown* listener) {
    FOLIO_DCHECK_UI_THREAD();
    if (listener == nullptr) return E_INVALIDARG;
    CJMComPtr<IUnknown> identity = IdentityOf(listener);
    std::vector<Registration> removed;
    // Takes out each registration of the object at this point, whatever its key. The object's
    // registrations at other points stay.
    DropRegistrations(point, [&](const Registration& r) { return r.identity == identity.p(); }, removed);
    if (removed.empty()) return S_FALSE;
    Emit("unregister", "at " + Describe(point) + " (" + std::to_string(RegistrationCount(point)) + " left)");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostCore::UpdateExtensionItem(REFIID point, REFGUID item, BSTR target, IJMData* data) {
    FOLIO_DCHECK_UI_THREAD();
    if (m_shutDown) return E_UNEXPECTED;
    // The length comes from the BSTR itself, so embedded zero characters survive; a null target
    // becomes an empty string.
    UpdateItemRecord record{point, item, target != nullptr ? std::wstring(target, SysStringLen(target)) : std::wstring(),
                            CJMComPtr<IJMData>(data)};
    Emit("update", "at " + Describe(point) + " item " + Describe(item) + " target \"" + hearth::WideToUtf8(record.target) +
                       "\" " + DescribeData(data));
    // The history gets a copy, and the asker below works on the local record, so it stays valid
    // even if the plug-in's code adds updates or the list is cleared.
    m_updates.push_back(record);
    if (m_itemAsker) {
        const ItemAsker asker = m_itemAsker;  // a copy: the plug-in's code runs in between
        asker(record);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostCore::GetPluginName(BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocStringLen(m_pluginName.data(), static_cast<UINT>(m_pluginName.size()));
    // The string is a fresh BSTR that the caller must free with SysFreeString.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

std::vector<RegistrationInfo> CHostCore::Registrations(REFIID point) const {
    // The pointers are copied with their references, so the caller may go through the result while
    // listeners come and go in the table.
    std::vector<RegistrationInfo> out;
    if (auto it = m_points.find(point); it != m_points.end())
        for (const Registration& r : it->second) out.push_back({r.key, r.listener, r.match});
    return out;
}

std::size_t CHostCore::RegistrationCount(REFIID point) const {
    auto it = m_points.find(point);
    return it == m_points.end() ? 0 : it->second.size();
}

std::vector<IID> CHostCore::Points() const {
    std::vector<IID> out;
    for (const auto& [point, list] : m_points)
        if (!list.empty()) out.push_back(point);
    return out;
}

void CHostCore::ClearUpdateItems() {
    // Emptied before the records are destroyed, because letting go of their data may run foreign
    // code that reaches this list again.
    std::vector<UpdateItemRecord> gone = std::move(m_updates);
    m_updates.clear();
}

void CHostCore::Shutdown() {
    if (m_shutDown) return;
    StopComponents();
    // Set only after the components have stopped, since their Uninitialize may still need services
    // and registrations. From here on the calls that check it answer E_UNEXPECTED.
    m_shutDown = true;
    // Take everything out first, then let it go: releases may call back into the core.
    auto points = std::move(m_points);
    m_points.clear();
    for (const auto& [point, list] : points) {
        // The listeners fetched from components were withdrawn by StopComponents, so these are
        // registrations that nobody took back. The counts are noted before the release, for
        // LeftAtShutdown.
        m_leftAtShutdown.emplace_back(point, list.size());
        Emit("leftover", std::to_string(list.size()) + " registration(s) still at " + Describe(point) +
                             " at shutdown: released by the host");
    }
    auto services = std::move(m_services);
    m_services.clear();
    auto updates = std::move(m_updates);
    m_updates.clear();
    auto factories = std::move(m_factories);
    m_factories.clear();
    auto components = std::move(m_components);
    m_components.clear();
    // Kept in a local until the method returns, so the class source outlives the objects released
    // below.
    ClassObjectSource source = std::move(m_classSource);
    m_classSource = nullptr;
    points.clear();
    services.clear();
    updates.clear();
    factories.clear();
    components.clear();
}

}  // namespace host

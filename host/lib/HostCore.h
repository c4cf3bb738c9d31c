// The host's plug-in core: objects by class id, services by id, the plug-in's components and
// the extension points with their registrations.
//
// Everything runs on the UI thread. The core never calls out while it changes its own state,
// and what it lets go (listeners, bags, components) is released after the change, so a
// listener's release or a plug-in call may come back into the core.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/JMCore.h"

namespace host {

// Where plug-in classes come from: DllGetClassObject of a loaded library, or a test's own.
using ClassObjectSource = std::function<HRESULT(REFCLSID clsid, REFIID riid, void** out)>;
// A host-own class: creates an object and queries it for riid.
using ObjectFactory = std::function<HRESULT(REFIID riid, void** out)>;
// Receives the core's events for the timeline: a category ("register", "component", ...) and a text.
using CoreEventSink = std::function<void(std::string_view category, const std::string& text)>;

// A component of the plug-in configuration: created at start or on first demand for a service it provides.
struct ComponentConfig {
    CLSID clsid = GUID_NULL;
    std::vector<GUID> services;
    std::wstring name;
    // The push points the audio/video plug-in level asks this entry for (IAVExtensionEntry).
    std::vector<IID> avPoints;
};

enum class ComponentState {
    Configured,  // not created yet
    Creating,    // inside its class factory
    Running,     // created (and initialised when it is an IJMComponent)
    Missing,     // the class source does not have the class
    Failed,      // creation failed otherwise
    Stopped,     // uninitialised and released
};

// "running", "class not registered", ...
const char* ComponentStateText(ComponentState state);

struct RegistrationInfo {
    GUID key = GUID_NULL;
    CJMComPtr<IUnknown> listener;
    CJMComPtr<IJMData> match;
};

struct UpdateItemRecord {
    IID point = GUID_NULL;
    GUID item = GUID_NULL;
    std::wstring target;
    CJMComPtr<IJMData> data;
};

// Asked at each item refresh the plug-in makes, after it is recorded.
using ItemAsker = std::function<void(const UpdateItemRecord&)>;

class CHostCore : public com::CComObjectRootEx, public IJMCore {
public:
    CHostCore();
    ~CHostCore();
    FOLIO_COM_MAP(CHostCore, IJMCore)

    // IJMCore
    HRESULT STDMETHODCALLTYPE CreateObject(REFCLSID clsid, REFIID riid, void** out) override;
    HRESULT STDMETHODCALLTYPE GetService(REFGUID id, void** out) override;
    HRESULT STDMETHODCALLTYPE QueryComponent(REFGUID id, void** out) override;
    HRESULT STDMETHODCALLTYPE GetExtensionPoint(REFIID point, IUnknown** out) override;
    HRESULT STDMETHODCALLTYPE RegisterExtension(REFIID point, REFGUID key, IJMData* match, IUnknown* listener) override;
    HRESULT STDMETHODCALLTYPE UnregisterExtensionByKey(REFIID point, REFGUID key) override;
    HRESULT STDMETHODCALLTYPE UnregisterExtension(REFIID point, IUnknown* listener) override;
    HRESULT STDMETHODCALLTYPE UpdateExtensionItem(REFIID point, REFGUID item, BSTR target, IJMData* data) override;
    HRESULT STDMETHODCALLTYPE GetPluginName(BSTR* out) override;

    // Set-up.
    void SetPluginName(std::wstring name) { m_pluginName = std::move(name); }
    const std::wstring& PluginName() const { return m_pluginName; }
    void SetClassObjectSource(ClassObjectSource source) { m_classSource = std::move(source); }
    void SetEventSink(CoreEventSink sink) { m_sink = std::move(sink); }
    // A readable name for a GUID in the timeline (points, classes, services).
    void NameGuid(REFGUID id, std::string name);
    // "{GUID} Name", or the bare GUID text.
    std::string Describe(REFGUID id) const;

    // Host-own classes, tried before the plug-in's; replaces a factory of the same id.
    void RegisterObjectFactory(REFCLSID clsid, ObjectFactory factory);
    void UnregisterObjectFactory(REFCLSID clsid);
    // CreateObject of `id` creates class `clsid` (the configuration maps interface ids used as
    // class ids to their classes).
    void AddClassAlias(REFGUID id, REFCLSID clsid);
    // Whether CreateObject of `clsid` finds a class (the host's own or the plug-in's), asked
    // without creating an object or telling the timeline.
    bool HasClass(REFCLSID clsid);
    // Names `id` "<name> (host object)" and tells the timeline that the host offers this
    // object of its own framework, with `what`.
    void NoteHostObject(REFGUID id, const std::string& name, const std::string& what);
    // Tells the timeline what a host object did.
    void Tell(std::string_view category, const std::string& text) const { Emit(category, text); }

    // Host services, found by GetService and QueryComponent before any component. GetService
    // queries the service for the id and, when the id is not one of its interface ids, hands
    // out `service` itself: register it as the interface the plug-in expects under that id.
    void RegisterService(REFGUID id, IUnknown* service);
    void UnregisterService(REFGUID id);

    // An extension point the host raises: every component it starts that is an
    // IJMExtensionProvider is asked for its listener of the point, and what it gives is
    // registered there (and unregistered when the components stop).
    void RaiseExtensionPoint(REFIID point);
    const std::vector<IID>& RaisedPoints() const { return m_raised; }

    // Components.
    void AddComponent(ComponentConfig config);
    // Creates and initialises every configured component not yet created, in configuration order.
    void StartComponents();
    // Uninitialises the running components in the reverse order of their start, then releases
    // them; from then on no component is created on demand.
    void StopComponents();
    ComponentState StateOf(REFCLSID clsid) const;
    // The running components, in start order: each one's label and object.
    std::vector<std::pair<std::string, CJMComPtr<IUnknown>>> RunningComponents() const;
    // The running component of class `clsid`, or null.
    CJMComPtr<IUnknown> ComponentObject(REFCLSID clsid) const;
    // What each released component still had: its name and the count its last Release returned.
    const std::vector<std::pair<std::string, ULONG>>& ReleasedWithReferences() const { return m_heldAtRelease; }
    // The registrations the plug-in left at shutdown: each point and how many.
    const std::vector<std::pair<IID, std::size_t>>& LeftAtShutdown() const { return m_leftAtShutdown; }

    // The audio/video plug-in level: the listeners the started entries gave for `point`, in
    // start order; released before the components stop.
    std::vector<CJMComPtr<IUnknown>> AVListeners(REFIID point) const;
    // The points the host asks the configured entries for at that level, each once.
    std::vector<IID> AVPoints() const;

    // What is registered.
    std::vector<RegistrationInfo> Registrations(REFIID point) const;
    std::size_t RegistrationCount(REFIID point) const;
    std::vector<IID> Points() const;  // points with at least one registration
    const std::vector<UpdateItemRecord>& UpdateItems() const { return m_updates; }
    void ClearUpdateItems();
    // Who asks the item's listeners again at each refresh (null: nobody, the refresh is only
    // recorded).
    void SetItemAsker(ItemAsker asker) { m_itemAsker = std::move(asker); }

    // Stops the components, then lets go of everything the core holds (registrations left by
    // the plug-in are reported, then released). The core answers nothing afterwards.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

private:
    bool HandOutHostService(REFGUID id, void** out);
    void CollectAVListeners(std::size_t index);
    struct AVListener {
        IID point;
        CJMComPtr<IUnknown> listener;
    };
    struct Registration {
        GUID key;
        CJMComPtr<IUnknown> listener;
        IUnknown* identity;  // the listener's IUnknown; held alive by `listener`
        CJMComPtr<IJMData> match;
    };
    struct Component {
        ComponentConfig config;
        ComponentState state = ComponentState::Configured;
        CJMComPtr<IUnknown> object;
        CJMComPtr<IJMComponent> component;
    };

    void Emit(std::string_view category, const std::string& text) const;
    std::string ComponentLabel(const Component& c) const;
    // The class CreateObject of `clsid` creates (see AddClassAlias).
    CLSID AliasTarget(REFCLSID clsid) const;
    HRESULT CreateFromClassSource(REFCLSID clsid, REFIID riid, void** out);
    HRESULT CreateComponent(std::size_t index);
    // Registers the listeners a started component provides for the raised points.
    void RegisterProvidedListeners(IUnknown* object, const std::string& label);
    // The index of the component providing service `id`, or npos.
    std::size_t ComponentFor(REFGUID id) const;
    void DropRegistrations(REFIID point, const std::function<bool(const Registration&)>& which,
                           std::vector<Registration>& removed);

    std::wstring m_pluginName;
    ClassObjectSource m_classSource;
    CoreEventSink m_sink;
    std::map<GUID, std::string> m_names;
    std::map<GUID, ObjectFactory> m_factories;
    std::map<GUID, CLSID> m_aliases;
    std::map<GUID, CJMComPtr<IUnknown>> m_services;
    std::vector<Component> m_components;
    std::vector<std::size_t> m_startOrder;
    std::vector<AVListener> m_avListeners;
    std::vector<std::pair<std::string, ULONG>> m_heldAtRelease;
    std::vector<std::pair<IID, std::size_t>> m_leftAtShutdown;
    std::map<GUID, std::vector<Registration>> m_points;
    std::vector<UpdateItemRecord> m_updates;
    ItemAsker m_itemAsker;
    std::vector<IID> m_raised;
    std::vector<std::pair<IID, CJMComPtr<IUnknown>>> m_providedListeners;
    bool m_stopping = false;
    bool m_shutDown = false;
};

}  // namespace host

/*
 * Turns the plug-in's JSON configuration into a checked PluginConfig and hands it to the host
 * core. Control runs one way: the file is parsed, the top-level fields are fetched, relative paths
 * are resolved, then each component and alias is read and compared with those before it. The first
 * failure stops the parse with a message, and the caller's configuration is replaced only when the
 * whole document has passed. Applying the result to a core is a separate step.
 */
#include "PluginConfig.h"

#include <filesystem>

#include "JsonObject.h"
#include "hearth/StrConv.h"

namespace host {

namespace {

// The caps also bound the duplicate checks below, which compare each entry with the earlier ones;
// exactly 1024 components or 64 services still pass.
constexpr std::size_t kMaxComponents = 1024;
constexpr std::size_t kMaxServices = 64;

// Builds the place shown in messages: the third component of conf.json is reported as "conf.json:
// components[2]", as the index counts from 0.
std::string Indexed(const std::string& where, const char* array, std::size_t i) {
    return where + ": " + array + "[" + std::to_string(i) + "]";
}

// The GUID texts of an optional array field, at most kMaxServices of them.
bool ReadGuidList(CJsonObject& entry, const char* field, const Json::Value* list, std::vector<GUID>& out,
                  std::string& error) {
    // An absent optional array leaves the pointer null, which counts as an empty list.
    if (list == nullptr) return true;
    if (list->size() > kMaxServices) return entry.Fail(field, "more than " + std::to_string(kMaxServices) + " entries");
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string where = entry.PathOf(std::string(field) + "[" + std::to_string(i) + "]");
        const Json::Value& v = (*list)[i];
        GUID id{};
        if (!v.isString()) {
            error = where + ": expected a GUID text";
            return false;
        }
        // GUIDs already appended stay in `out` on failure; the parser then drops the whole
        // component with them.
        if (!ParseGuidField(v.asString(), where, id, error)) return false;
        out.push_back(id);
    }
    return true;
}

}  // namespace

// The string tables, the layout folder and the path aliases are not passed on here; a caller that
// needs them reads the fields itself.
void PluginConfig::ApplyTo(CHostCore& core) const {
    core.SetPluginName(pluginName);
    for (const ComponentConfig& c : components) core.AddComponent(c);
    for (const ClassAlias& a : aliases) {
        core.AddClassAlias(a.id, a.clsid);
        // An alias without a name is still registered, but its GUID gets no name in the core.
        if (!a.name.empty()) core.NameGuid(a.id, a.name);
    }
}

bool ReadPluginConfig(const std::string& path, PluginConfig& out, std::string& error) {
    Json::Value root;
    if (!ReadJsonFile(path, root, error)) return false;
    return ParsePluginConfig(root, path, out, error);
}

bool ParsePluginConfig(const Json::Value& root, const std::string& path, PluginConfig& out, std::string& error) {
    // The field readers share `error` by reference, so an old message is cleared before they
    // start.
    error.clear();
    // Filled locally and moved to `out` at the very end, so a failed parse leaves the caller's
    // object untouched.
    PluginConfig config;
    config.path = path;
    CJsonObject top(root, path, error);
    std::string name;
    const Json::Value* components = nullptr;
    const Json::Value* aliases = nullptr;
    top.String("pluginName", name, true);
    top.String("stringTable", config.stringTable, false);
    top.String("layoutDir", config.layoutDir, false);
    top.Array("components", components, true);
    top.Array("aliases", aliases, false);
    std::vector<std::pair<std::string, std::string>> moduleTables;
    std::vector<std::pair<std::string, std::string>> pathAliases;
    top.TextMap("moduleStringTables", moduleTables, false);
    top.TextMap("pathAliases", pathAliases, false);
    // Problems from the reads above stop the parse here. Only after this line may `components` be
    // dereferenced, since it is a required array.
    if (!top.Finish()) return false;
    // With the path "conf/plugin.json", "../resources/strings.txt" becomes
    // "resources/strings.txt"; an absolute file is only normalised. Whether the file exists is not
    // checked.
    const auto resolved = [&path](const std::string& file) {
        std::filesystem::path out(file);
        if (out.is_relative()) out = std::filesystem::path(path).parent_path() / out;
        return out.lexically_normal().string();
    };
    for (const auto& [module, file] : moduleTables) {
        if (module.empty()) return top.Fail("moduleStringTables", "a module without a name");
        config.moduleStringTables.emplace_back(hearth::Utf8ToWide(module), resolved(file));
    }
    for (const auto& [alias, folder] : pathAliases) {
        if (alias.empty() || folder.empty()) return top.Fail("pathAliases", "an alias or a folder without a name");
        config.pathAliases.emplace_back(hearth::Utf8ToWide(alias), resolved(folder));
    }
    if (name.empty()) return top.Fail("pluginName", "must not be empty");
    config.pluginName = hearth::Utf8ToWide(name);
    // Empty means none and has to stay empty: resolved, it would turn into the configuration's own
    // folder.
    if (!config.stringTable.empty()) config.stringTable = resolved(config.stringTable);
    if (!config.layoutDir.empty()) config.layoutDir = resolved(config.layoutDir);

    if (components->size() > kMaxComponents) return top.Fail("components", "more than " + std::to_string(kMaxComponents) + " entries");
    for (Json::ArrayIndex i = 0; i < components->size(); ++i) {
        CJsonObject entry((*components)[i], Indexed(path, "components", i), error);
        ComponentConfig component;
        std::string componentName;
        const Json::Value* services = nullptr;
        const Json::Value* avPoints = nullptr;
        entry.Guid("classId", component.clsid, true);
        entry.String("name", componentName, false);
        entry.Array("services", services, false);
        entry.Array("avPoints", avPoints, false);
        if (!entry.Finish()) return false;
        component.name = hearth::Utf8ToWide(componentName);
        if (!ReadGuidList(entry, "services", services, component.services, error)) return false;
        if (!ReadGuidList(entry, "avPoints", avPoints, component.avPoints, error)) return false;
        // Class ids and services must be unique across components. The check runs before
        // push_back, so a component is not compared with itself; a service in components[0] and
        // again in components[3] fails at the later one.
        for (const ComponentConfig& earlier : config.components) {
            if (earlier.clsid == component.clsid) return entry.Fail("classId", "listed twice: " + com::FormatGuidA(component.clsid));
            for (const GUID& s : component.services)
                for (const GUID& t : earlier.services)
                    if (s == t) return entry.Fail("services", "service " + com::FormatGuidA(s) + " is already provided by an earlier component");
        }
        config.components.push_back(std::move(component));
    }

    if (aliases != nullptr) {
        if (aliases->size() > kMaxComponents) return top.Fail("aliases", "more than " + std::to_string(kMaxComponents) + " entries");
        for (Json::ArrayIndex i = 0; i < aliases->size(); ++i) {
            CJsonObject entry((*aliases)[i], Indexed(path, "aliases", i), error);
            ClassAlias alias;
            entry.Guid("id", alias.id, true);
            entry.Guid("classId", alias.clsid, true);
            entry.String("name", alias.name, false);
            if (!entry.Finish()) return false;
            // Only `id` must be unique; several ids may lead to one class, and that class need not
            // be among the components.
            for (const ClassAlias& earlier : config.aliases)
                if (earlier.id == alias.id) return entry.Fail("id", "listed twice: " + com::FormatGuidA(alias.id));
            config.aliases.push_back(std::move(alias));
        }
    }
    out = std::move(config);
    return true;
}

}  // namespace host

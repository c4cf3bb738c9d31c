// The plug-in configuration: the plug-in's name, its string table and the components the
// host creates.
//
//   {
//     "pluginName": "Folio",
//     "stringTable": "../resources/strings.txt",     (optional; relative to this file)
//     "moduleStringTables": { "platform": "platform-strings.txt" }
//                                                     (optional; the host's own string modules)
//     "layoutDir": "../../res/xtml",                  (optional; the folder of the plug-in's
//                                                     layout alias, relative to this file)
//     "pathAliases": { "platformres": "../../res/platformres" }
//                                                     (optional; the host's path aliases and
//                                                     their folders, relative to this file)
//     "components": [
//       { "classId": "{...}", "name": "CConfService", "services": ["{...}"] },
//       { "classId": "{...}", "name": "CConfListPushExtEntry", "avPoints": ["{...}"] }
//                          (an entry of the audio/video plug-in level: the push points it is
//                           asked for)
//     ],
//     "aliases": [                                    (optional)
//       { "id": "{...}", "classId": "{...}", "name": "..." }
//     ]
//   }
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "HostCore.h"

namespace host {

struct ClassAlias {
    GUID id = GUID_NULL;
    CLSID clsid = GUID_NULL;
    std::string name;
};

struct PluginConfig {
    std::string path;
    std::wstring pluginName;
    std::string stringTable;  // resolved against the file's folder; empty when none
    std::string layoutDir;    // the same
    // The string tables of the host's own modules: (module name, file resolved the same way).
    std::vector<std::pair<std::wstring, std::string>> moduleStringTables;
    // The host's path aliases ("platformres"): (alias, folder resolved the same way).
    std::vector<std::pair<std::wstring, std::string>> pathAliases;
    std::vector<ComponentConfig> components;
    std::vector<ClassAlias> aliases;

    // Hands the name, the components and the aliases to `core`.
    void ApplyTo(CHostCore& core) const;
};

// False with a message naming the file and the field.
bool ReadPluginConfig(const std::string& path, PluginConfig& out, std::string& error);
bool ParsePluginConfig(const Json::Value& root, const std::string& path, PluginConfig& out, std::string& error);

}  // namespace host

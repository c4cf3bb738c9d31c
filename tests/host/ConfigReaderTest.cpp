// The plug-in configuration reader: what it takes, and every kind of bad input it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "PluginConfig.h"
#include "TestFiles.h"

namespace {

using hosttest::TempFolder;

// Writes small JSON texts into a temporary folder, has host::ReadPluginConfig read them and
// compares the filled configuration or the error text. A path goes in, the result says whether the
// file was taken, and config and error are filled by the call. The accepting tests assert that
// result first, because the fields mean something only after a successful read. The refusing tests
// look for fragments of the error, so a reworded message breaks them only where it drops the file,
// the field or the reason. One test also reads the host's real configuration from the source tree,
// so it depends on that folder's contents.
TEST(ConfigReader, ReadsNameStringTableComponentsAndAliases) {
    TempFolder dir;
    const std::string path = dir.Write("folio.json", R"({
      "pluginName": "Folio",
      "stringTable": "res/strings.txt",
      "components": [
        { "classId": "{5A8A3696-3182-45BE-8B15-03EA91C472C6}", "name": "CConfService",
          "services": ["{BA396C6D-D183-44A4-8A45-DF00EB592002}"] },
        { "classId": "ccd395cd-1615-4062-98ad-14b441ae91d3",
          "avPoints": ["{AA1EC253-6E6C-4488-ADB9-4696FEEE1710}"] }
      ],
      "aliases": [ { "id": "{ED6EE3DC-C4B2-4986-B223-BF0CB24E9CC3}",
                     "classId": "{D2FB33E4-5AB2-4158-BFB3-225A7B367012}", "name": "chooser" } ]
    })");
    host::PluginConfig config;
    std::string error;
    ASSERT_TRUE(host::ReadPluginConfig(path, config, error)) << error;
    EXPECT_EQ(config.pluginName, L"Folio");
    EXPECT_EQ(config.stringTable, dir.Path("res/strings.txt")) << "relative to the configuration's folder";
    // Asserted, not just expected, because the lines below index both entries; with one component
    // read, components[1] would be out of range.
    ASSERT_EQ(config.components.size(), 2u);
    EXPECT_EQ(config.components[0].clsid, com::GuidFromText("{5A8A3696-3182-45BE-8B15-03EA91C472C6}"));
    EXPECT_EQ(config.components[0].name, L"CConfService");
    ASSERT_EQ(config.components[0].services.size(), 1u);
    EXPECT_EQ(config.components[0].services[0], com::GuidFromText("{BA396C6D-D183-44A4-8A45-DF00EB592002}"));
    // The file spells this id in lower case and without braces, while the expected value has
    // capitals and braces. Both spellings must give the same GUID.
    EXPECT_EQ(config.components[1].clsid, com::GuidFromText("{CCD395CD-1615-4062-98AD-14B441AE91D3}"));
    // The second component has no "services" and the first no "avPoints". A list left out reads as
    // an empty one and is not an error.
    EXPECT_TRUE(config.components[1].services.empty());
    EXPECT_EQ(config.components[1].avPoints,
              std::vector<GUID>{com::GuidFromText("{AA1EC253-6E6C-4488-ADB9-4696FEEE1710}")});
    EXPECT_TRUE(config.components[0].avPoints.empty());
    ASSERT_EQ(config.aliases.size(), 1u);
    // An alias carries two ids, its own "id" and the "classId" it leads to; clsid must hold the
    // second.
    EXPECT_EQ(config.aliases[0].clsid, com::GuidFromText("{D2FB33E4-5AB2-4158-BFB3-225A7B367012}"));
}

TEST(ConfigReader, ResolvesPathAliasesAgainstTheFilesFolder) {
    TempFolder dir;
    const std::string path = dir.Write("folio.json", R"({
      "pluginName": "Folio", "components": [],
      "pathAliases": { "platformres": "res/platform", "abs": "/opt/pictures" }
    })");
    host::PluginConfig config;
    std::string error;
    ASSERT_TRUE(host::ReadPluginConfig(path, config, error)) << error;
    // The whole list is compared, order included. The file names "platformres" first, yet "abs" is
    // expected first, so callers don't get the order of the file. The relative folder is joined to
    // the configuration's folder, while the absolute "/opt/pictures" stays as written.
    EXPECT_EQ(config.pathAliases, (std::vector<std::pair<std::wstring, std::string>>{
                                      {L"abs", "/opt/pictures"}, {L"platformres", dir.Path("res/platform")}}));

    // The host's own configuration names a folder that holds the laser pointer's picture.
    host::PluginConfig shipped;
    // FOLIO_TEST_SOURCE_DIR is set by the build, so this read works from whatever folder the test
    // is started in.
    ASSERT_TRUE(host::ReadPluginConfig(std::string(FOLIO_TEST_SOURCE_DIR) + "/host/config/folio.json", shipped, error))
        << error;
    // Stays false both when the alias is absent and when its folder lacks the picture, so either
    // one fails the test.
    bool bFound = false;
    for (const auto& [alias, folder] : shipped.pathAliases)
        if (alias == L"platformres")
            bFound = std::filesystem::exists(std::filesystem::path(folder) / "ChatFrame" / "WBoard" / "laser.png");
    EXPECT_TRUE(bFound);
}

TEST(ConfigReader, RefusesBadInputNamingTheFileAndTheField) {
    // One valid classId pair without the braces around it. Cases splice it into a component so
    // that the reader gets past the class id and meets the fault placed after it, such as the 7 in
    // "avPoints".
    const std::string good = R"("classId": "{5A8A3696-3182-45BE-8B15-03EA91C472C6}")";
    struct Case {
        const char* name;
        std::string text;
        // A part of the expected message, not all of it: for broken JSON the case asks for "not
        // valid JSON" and leaves the rest of the text open.
        std::string fragment;
    } cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"a repeated key", R"({"pluginName": "F", "pluginName": "G", "components": []})", "not valid JSON"},
        {"trailing text", R"({"pluginName": "F", "components": []} x)", "not valid JSON"},
        {"not an object", "[]", "the top level must be an object"},
        {"no name", R"({"components": []})", "pluginName: missing"},
        {"a name of another type", R"({"pluginName": 3, "components": []})", "pluginName: expected a text, got a number"},
        {"an empty name", R"({"pluginName": "", "components": []})", "pluginName: must not be empty"},
        {"no components", R"({"pluginName": "F"})", "components: missing"},
        {"components not a list", R"({"pluginName": "F", "components": {}})", "components: expected an array"},
        {"a component not an object", R"({"pluginName": "F", "components": [3]})", "components[0]: expected an object"},
        {"a component without a class", R"({"pluginName": "F", "components": [{"name": "x"}]})",
         "components[0].classId: missing"},
        {"a bad class id", R"({"pluginName": "F", "components": [{"classId": "{5A8A3696-3182}"}]})",
         "components[0].classId: not a GUID"},
        {"a bad service id", R"({"pluginName": "F", "components": [{)" + good + R"(, "services": ["{BA396C6D-D183-44A4-8A45-DF00EB592002}", "x"]}]})",
         "components[0].services[1]: not a GUID"},
        {"a service not a text", R"({"pluginName": "F", "components": [{)" + good + R"(, "services": [1]}]})",
         "components[0].services[0]: expected a GUID text"},
        {"a bad push point", R"({"pluginName": "F", "components": [{)" + good + R"(, "avPoints": [7]}]})",
         "components[0].avPoints[0]: expected a GUID text"},
        {"a misspelt field", R"({"pluginName": "F", "components": [{)" + good + R"(, "nmae": "x"}]})",
         "components[0].nmae: unknown field"},
        {"an unknown top field", R"({"pluginName": "F", "components": [], "colour": 1})", "colour: unknown field"},
        {"a class listed twice", R"({"pluginName": "F", "components": [{)" + good + "}, {" + good + "}]}",
         "components[1].classId: listed twice"},
        {"a service provided twice",
         R"({"pluginName": "F", "components": [{)" + good +
             R"(, "services": ["{BA396C6D-D183-44A4-8A45-DF00EB592002}"]}, {"classId": "{CCD395CD-1615-4062-98AD-14B441AE91D3}", "services": ["{BA396C6D-D183-44A4-8A45-DF00EB592002}"]}]})",
         "components[1].services: service {BA396C6D-D183-44A4-8A45-DF00EB592002} is already provided"},
        {"an alias without a class", R"({"pluginName": "F", "components": [], "aliases": [{"id": "{BA396C6D-D183-44A4-8A45-DF00EB592002}"}]})",
         "aliases[0].classId: missing"},
        {"a path alias without a folder", R"({"pluginName": "F", "components": [], "pathAliases": {"x": ""}})",
         "pathAliases: an alias or a folder without a name"},
        {"a path alias not a text", R"({"pluginName": "F", "components": [], "pathAliases": {"x": 1}})",
         "pathAliases: \"x\": expected a text"},
        {"a string table not a text", R"({"pluginName": "F", "components": [], "stringTable": 1})",
         "stringTable: expected a text"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        // All cases run through the same expectations, so the case's name in the trace is what
        // tells a failing one from the others.
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("config.json", c.text);
        // Both are made anew for each case. Shared ones could carry an earlier case's error or
        // components into this one and hide a wrong result.
        host::PluginConfig config;
        std::string error;
        EXPECT_FALSE(host::ReadPluginConfig(path, config, error));
        // A search that may only start at position 0 is a test for a prefix: the message has to
        // begin with the full path, a colon and a space.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // In "a class listed twice" components[0] is valid and the fault shows up at
        // components[1]. The good first entry must not be left behind in config.
        EXPECT_TRUE(config.components.empty()) << "nothing is taken from a refused file";
    }
}

TEST(ConfigReader, RefusesAMissingOrOversizedFile) {
    TempFolder dir;
    host::PluginConfig config;
    std::string error;
    // Path only names a place in the folder; nothing was written there, so opening it has to fail.
    EXPECT_FALSE(host::ReadPluginConfig(dir.Path("none.json"), config, error));
    EXPECT_NE(error.find("none.json: cannot open the file"), std::string::npos) << error;

    // The text is well-formed JSON of 5,242,898 bytes: 5 MiB of x and 18 characters around them.
    // It also lacks "components", so the size has to be judged before the fields, or the message
    // would name the missing field instead.
    const std::string big = dir.Write("big.json", "{\"pluginName\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}");
    EXPECT_FALSE(host::ReadPluginConfig(big, config, error));
    // Both reads share one error string. Looking for "big.json" makes sure the text comes from the
    // second read and not from the first.
    EXPECT_NE(error.find("big.json: larger than"), std::string::npos) << error;
}

}  // namespace

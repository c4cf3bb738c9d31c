// Host paths: the preset aliases resolve to their folders whatever their case, and folders made
// and deleted through an alias land in the folder it names.
#include "hearth/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// An empty TMPDIR counts as unset. The path is widened byte by byte, which suits ASCII paths.
std::wstring TempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string root = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    return std::wstring(root.begin(), root.end());
}

// TMPDIR may or may not end in a slash, so one is added where it is missing. The folder must not
// be empty, as back() needs a last character.
std::wstring Joined(const std::wstring& folder, const std::wstring& rest) {
    return folder + (folder.back() == L'/' ? L"" : L"/") + rest;
}

TEST(FileUtilTest, PresetAliasesResolveWithoutRegardToCase) {
    const std::wstring tmp = TempRoot();
    // A backslash right after the colon is optional and gives no second separator. The last case
    // merely begins like an alias, so it comes back unchanged, backslash included.
    struct Case {
        const wchar_t* in;
        std::wstring out;
    } cases[] = {
        {L"UserSysWinTemp:Folio\\a.txt", Joined(tmp, L"Folio/a.txt")},
        {L"GlobalSysTemp:Folio\\b", Joined(tmp, L"Folio/b")},
        {L"GlobalSysRoot:\\Conference\\PowerPoint", Joined(tmp, L"folio-root/Conference/PowerPoint")},
        {L"globalsysroot:Conference", Joined(tmp, L"folio-root/Conference")},
        {L"GlobalSysRootX:\\a", L"GlobalSysRootX:\\a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.out.begin(), c.out.end()));
        EXPECT_EQ(FS::ConvertToPureFile(c.in), CJMStringW(c.out));
    }
}

TEST(FileUtilTest, FoldersUnderTheDataRootAreMadeAndDeletedWhereItPoints) {
    // The process id keeps test runs at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("folio-fileutil-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    hearth::sim::SetPathAlias(L"GlobalSysRoot", root.wstring());
    const CJMStringW cache = L"GlobalSysRoot:\\Conference\\PowerPoint";

    EXPECT_FALSE(FS::IsFolder(cache));
    // Neither the root nor Conference exists yet, so the missing parents have to be made too.
    EXPECT_TRUE(FS::CreateFolder(cache));
    EXPECT_TRUE(std::filesystem::is_directory(root / "Conference" / "PowerPoint"));
    EXPECT_TRUE(FS::IsFolder(cache));
    EXPECT_TRUE(FS::DeleteFolder(cache));
    EXPECT_FALSE(std::filesystem::exists(root / "Conference" / "PowerPoint"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "Conference")) << "only the folder named goes";
    EXPECT_FALSE(FS::DeleteFolder(cache)) << "nothing left to delete";

    // The alias setting outlives this test, so it goes back to the folder the alias test expects.
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    hearth::sim::SetPathAlias(L"GlobalSysRoot", Joined(TempRoot(), L"folio-root"));
    std::filesystem::remove_all(root);
}

}  // namespace

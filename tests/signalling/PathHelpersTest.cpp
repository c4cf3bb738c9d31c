/*
 * Checks how the path helpers answer for the plug-in's temp folder and how they turn alias paths
 * into plain ones, with the UserSysWinTemp alias pointed at a folder of the tests' own.
 */
#include <gtest/gtest.h>

#include "signalling/MultiAVReport.h"
#include "hearth/FileUtil.h"
#include "testkit/HostFixture.h"

namespace {

class PathHelpersTest : public folio::testkit::HostFixture {
protected:
    PathHelpersTest() { hearth::sim::SetPathAlias(L"UserSysWinTemp", L"/var/tmp/host"); }
    // The alias is set through a global call, not in the fixture, so it is pointed at /tmp again
    // before the next test runs.
    ~PathHelpersTest() override { hearth::sim::SetPathAlias(L"UserSysWinTemp", L"/tmp"); }
};

TEST_F(PathHelpersTest, TempFolderOfThePlugInAsAPlainPath) {
    CJMStringW path;
    GetUserTempOsPath(&path, FALSE);
    EXPECT_EQ(path, CJMStringW(L"/var/tmp/host/Folio/"));
    GetUserTempOsPath(&path, TRUE);
    EXPECT_EQ(path, CJMStringW(L"osroot:/var/tmp/host/Folio/"));
    GetUserTempOsPath(nullptr, TRUE);  // no output: nothing happens
}

TEST_F(PathHelpersTest, ConvertsKnownAliasesOnly) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"UserSysWinTemp:Folio\\doc\\a.pptx", L"/var/tmp/host/Folio/doc/a.pptx"},
        {L"osroot:/home/u/a.doc", L"/home/u/a.doc"},
        {L"NoSuchAlias:x\\y", L"NoSuchAlias:x\\y"},
        {L"/plain/path", L"/plain/path"},
    };
    // A known alias is replaced and the backslashes behind it become slashes; an unknown one
    // leaves the whole text as it was, backslash included.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        CJMStringW path(c.in);
        ConvertToPureFileInPlace(path);
        EXPECT_EQ(path, CJMStringW(c.out));
    }
}

}  // namespace

// The host's check that every point a running component answers is raised or listed with why.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostFixture.h"
#include "ICVPExt.h"
#include "PointCheck.h"
#include "TestFiles.h"
#include "core/ConfChoresMgr.h"
#include "signalling/DiscConfCarveloProtoExt.h"

namespace {

// Checks that the host accounts for the extension points its components answer: a point must be
// raised by the host or listed with the reason why it is not, and a listing must not outlive its
// reason. The first test starts two components and runs CheckAnsweredPoints on them with different
// listings, before and after the point is raised. The second feeds small files to GuidsInSources,
// the scan that collects GUIDs from source text. This id belongs to a point that neither component
// answers.
constexpr GUID kOther = com::GuidFromText("{5A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}");

bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

class PointCheckTest : public folio::testkit::HostFixture {};

TEST_F(PointCheckTest, AnAnsweredPointIsRaisedOrListedAndAListingIsNeverStale) {
    const GUID cvp = com::IidOf<ICVPExt>();
    // One row gives the listing and says whether the point is raised first, then a fragment of the
    // expected answered line and of the expected problem. An empty string means that there must be
    // none.
    struct Case {
        const char* name;
        bool raise;
        std::vector<host::UnraisedPoint> without;
        const char* answered;  // empty: none expected
        const char* problem;   // empty: none expected
    } cases[] = {
        {"neither raised nor listed", false, {}, "", "which the host neither raises nor lists"},
        {"listed with its reason", false, {{cvp, "the links", "no links in this host"}}, ": no occasion (no links in this host)", ""},
        {"raised", true, {}, ": raised", ""},
        {"listed yet raised", true, {{cvp, "the links", "no links"}}, ": raised", "the links is listed as having no occasion but the host asks for it"},
        {"listed yet answered by nobody", true, {{kOther, "a lost point", "gone"}}, ": raised",
         "a lost point is listed as having no occasion but no component answers it"},
    };
    AddComponent(CLSID_ConfChoresMgr);  // a provider that gives nothing
    AddComponent(CLSID_DiscConfCarveloProtoExt);
    StartComponents();
    // The cases without the raise come first: a point once raised stays raised.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raising lasts for the life of the core, so the later rows build on the first raise and
        // just repeat it.
        if (c.raise) Core().RaiseExtensionPoint(cvp);
        host::CHostCore& core = Core();
        // Both ids are asked about in each row, but kOther is answered by nobody. So there is at
        // most one answered line, the one for the ICVPExt point.
        const host::PointCheck check = host::CheckAnsweredPoints(core, {kOther, cvp}, c.without);
        // Tests the first character for the end of the string, that is, whether the row expects an
        // answered line. In the first row the point counts as a problem and must not appear as
        // answered as well.
        if (*c.answered != '\0') {
            ASSERT_EQ(check.answered.size(), 1u);
            EXPECT_NE(check.answered[0].find(c.answered), std::string::npos) << check.answered[0];
        } else {
            EXPECT_TRUE(check.answered.empty());
        }
        // A row that expects a problem needs one line containing its text; otherwise the list has
        // to be empty, and its first line is printed if it is not.
        if (*c.problem != '\0')
            EXPECT_TRUE(Mentions(check.problems, c.problem)) << (check.problems.empty() ? "" : check.problems[0]);
        else
            EXPECT_TRUE(check.problems.empty()) << check.problems[0];
    }
}

TEST(PointCheckSources, FindsEachGuidOfTheSourcesOnce) {
    hosttest::TempFolder dir;
    dir.Write("a.h", "FOLIO_DECLARE_IID(IA, \"{9A275DA9-52D4-4686-A345-E9C9F61CDE96}\");\n");
    // The first GUID is the one from a.h in lower case, so the scan must ignore case to count it
    // once. The second is new although it stands in a comment.
    dir.Write("b.cpp", "// {9a275da9-52d4-4686-a345-e9c9f61cde96} again, and {0E4CEF4A-FF88-43D1-B594-367632B4A96A}\n");
    // A well-formed GUID in a file type the scan does not read, so it must not be found.
    dir.Write("c.txt", "{B04B2457-545B-4BB6-A988-377693073731}\n");
    // The last group has five digits instead of twelve, so this is not a GUID and must be skipped.
    dir.Write("d.h", "{0E4CEF4A-FF88-43D1-B594-36763} is cut short\n");
    // The second folder does not exist; the scan has to pass over it and still return what the
    // first one holds.
    const std::vector<GUID> found = host::GuidsInSources({dir.Path(""), dir.Path("missing")});
    // Four GUID-like texts beyond the first reduce to two results: the repeat, the text file's and
    // the cut one drop out. The order follows a.h, then b.cpp.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], com::GuidFromText("{9A275DA9-52D4-4686-A345-E9C9F61CDE96}"));
    EXPECT_EQ(found[1], com::GuidFromText("{0E4CEF4A-FF88-43D1-B594-367632B4A96A}"));
}

}  // namespace

/*
 * Checks how the conference host is chosen and which addresses may carry the cookie. The switch
 * test runs first over plain command-line texts and then against the real command line of the
 * process. The fixture tests put texts into the simulated string table and call the functions that
 * choose the host, judge an address or fill a template, so a test has to set its texts before the
 * call. The command line is fixed for the whole run, so expectations that depend on it consult
 * FOLIO_EXPECT_DEBUGHOST.
 */
#include "signalling/ConfHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "HostFixture.h"
#include "hearth/FmtString.h"
#include "hearth/sim.h"
#include "win/CommandLine.h"

namespace {

TEST(ConfHost, TheSwitchCountsOnlyAsAWholeArgument) {
    // The rows follow the Windows quoting rules. Plain quotes vanish when the line is split, so
    // "/debughost" in quotes still matches, while "a /debughost" is one argument with a space in
    // it and does not. Backslash-escaped quotes stay part of the argument, which then differs from
    // the switch. Case matters too.
    struct Case {
        const wchar_t* line;
        BOOL debug;
    } cases[] = {
        {L"host.exe /debughost", TRUE},
        {L"host.exe /other /debughost /more", TRUE},
        {L"host.exe \t /debughost  ", TRUE},
        {L"host.exe \"/debughost\"", TRUE},
        {L"\"C:\\Program Files\\host.exe\" /debughost", TRUE},
        {L"host.exe /debughostx", FALSE},
        {L"host.exe x/debughost", FALSE},
        {L"host.exe /DEBUGHOST", FALSE},
        {L"host.exe \"a /debughost\"", FALSE},
        {L"host.exe \\\"/debughost\\\"", FALSE},
        {L"host.exe /url=http://x.test/?a=/debughost", FALSE},
        {L"/debughost", FALSE},  // the program's own name
        {L"", FALSE},
        {nullptr, FALSE},
    };
    for (const Case& c : cases) {
        // The last row passes a null pointer, so the trace needs a text of its own for it.
        SCOPED_TRACE(c.line != nullptr ? c.line : L"(null)");
        EXPECT_EQ(IsDebugHostCommandLine(c.line), c.debug);
    }
}

// The texts come from the plug-in's table, named by the host core.
class ConfHostTable : public folio::testkit::HostFixture {
protected:
    // Clearing after each test keeps a text from leaking into the next one; the test without a
    // test host relies on that id being unset.
    ~ConfHostTable() override { hearth::sim::ClearStringTables(); }
    static void Set(LPCWSTR id, LPCWSTR text) { hearth::sim::SetString(L"Folio", id, text); }
};

// The program runs once as it is and once with the switch (FOLIO_EXPECT_DEBUGHOST set).
TEST_F(ConfHostTable, FollowsTheCommandLineOfTheProcess) {
    const bool expectDebug = std::getenv("FOLIO_EXPECT_DEBUGHOST") != nullptr;
    // Stops at once if the environment and the real command line disagree, since the expectations
    // below would then be checked against the wrong mode.
    ASSERT_EQ(IsDebugHostCommandLine(GetCommandLineW()), expectDebug ? TRUE : FALSE) << GetCommandLineW();

    Set(kConfUrlHostId, L"https://conf.test");
    Set(kConfUrlTestHostId, L"https://test.conf.test");
    EXPECT_EQ(GetConfHost().str(), expectDebug ? L"https://test.conf.test" : L"https://conf.test");
    // The test of the command line is kept; the texts are read at every call.
    Set(kConfUrlHostId, L"https://other.conf.test");
    // Both ids change, so in either mode a host text remembered from the first call would show up
    // as a mismatch.
    Set(kConfUrlTestHostId, L"https://test2.conf.test");
    EXPECT_EQ(GetConfHost().str(), expectDebug ? L"https://test2.conf.test" : L"https://other.conf.test");
}

// The cookie goes only where the conference host or the sign-link host is, compared after
// parsing: scheme, host and port.
TEST_F(ConfHostTable, OnlyTheConferenceAndSignLinkHostsMayCarryTheCookie) {
    struct Case {
        const wchar_t* confHost;
        const wchar_t* signHost;
        const wchar_t* url;
        BOOL allowed;
    } cases[] = {
        {L"https://conf.test", L"127.0.0.1:9000", L"https://conf.test/cgi-bin/x?a=1", TRUE},
        {L"https://conf.test", L"127.0.0.1:9000", L"HTTPS://CONF.TEST/", TRUE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://conf.test:443/x", TRUE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://conf.test:8443/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"http://conf.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://other.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://conf.test.other.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://conf.test@other.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://other.test/?h=conf.test", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"http://127.0.0.1:9000/cgi-bin/dc/x?k=1", TRUE},
        {L"https://conf.test", L"127.0.0.1:9000", L"https://127.0.0.1:9000/x", TRUE},
        {L"https://conf.test", L"127.0.0.1:9000", L"http://127.0.0.1:9001/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"http://127.0.0.1/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"http://localhost:9000/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"ftp://conf.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"conf.test/x", FALSE},
        {L"https://conf.test", L"127.0.0.1:9000", L"", FALSE},
        {L"http://127.0.0.1:8080", L"", L"http://127.0.0.1:8080/cgi-bin/x", TRUE},
        {L"http://127.0.0.1:8080", L"", L"http://127.0.0.1:8081/cgi-bin/x", FALSE},
        {L"http://127.0.0.1:8080", L"", L"https://127.0.0.1:8080/cgi-bin/x", FALSE},
        {L"http://127.0.0.1:8080", L"", L"http://127.0.0.2:8080/cgi-bin/x", FALSE},
        {L"https://conf.test", L"sign.test", L"https://sign.test/cgi-bin/dc/x", TRUE},
        {L"https://conf.test", L"sign.test", L"http://sign.test/cgi-bin/dc/x", FALSE},
        {L"https://conf.test", L"sign.test", L"https://sign.test:444/cgi-bin/dc/x", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.url) + L" with " + c.confHost + L" and " + c.signHost);
        // Both ids are written for each row because the table keeps its texts between rows. An
        // empty sign-link text leaves the conference host as the one that can match.
        Set(kConfUrlHostId, c.confHost);
        Set(kConfSignLinkHostId, c.signHost);
        EXPECT_EQ(IsConfUrlAllowed(c.url), c.allowed);
    }
}

TEST_F(ConfHostTable, WithoutATestHostTheSwitchKeepsTheHost) {
    // The test host is left unset on purpose: in the run with the switch, the lookup must fall
    // back to the normal host.
    Set(kConfUrlHostId, L"https://conf.test");
    EXPECT_EQ(GetConfHost().str(), L"https://conf.test");
}

TEST_F(ConfHostTable, FormatsATemplateWithTheHost) {
    Set(kConfUrlHostId, L"https://conf.test");
    Set(L"CONFERENCE_URL_PLUGIN_GetThing", L"$HOST$/cgi-bin/thing?discid=$discid$&name=$name$");
    CFmtString props;
    props.PropertyDWord(L"discid", 42, L"%lu");
    // The value is already percent-encoded and must arrive as a%20b; encoding it again would give
    // a%2520b.
    props.PropertyStr(L"name", L"a%20b");
    const CJMStringW url = FormatConfUrl(L"CONFERENCE_URL_PLUGIN_GetThing", props);
    // The full address is compared just in the run without the switch; the missing template below
    // is checked in both runs.
    if (std::getenv("FOLIO_EXPECT_DEBUGHOST") == nullptr) {
        EXPECT_EQ(url.str(), L"https://conf.test/cgi-bin/thing?discid=42&name=a%20b");
    }
    EXPECT_EQ(FormatConfUrl(L"CONFERENCE_URL_PLUGIN_Missing", props).str(), L"") << "a missing template gives no address";
}

}  // namespace

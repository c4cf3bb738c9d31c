#include "signalling/ConfHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "HostFixture.h"
#include "hearth/FmtString.h"
#include "hearth/sim.h"
#include "win/CommandLine.h"

namespace {

TEST(ConfHost, TheSwitchCountsOnlyAsAWholeArgument) {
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
        SCOPED_TRACE(c.line != nullptr ? c.line : L"(null)");
        EXPECT_EQ(IsDebugHostCommandLine(c.line), c.debug);
    }
}

TEST(ConfHost, OnlyHttpsOrLoopbackAddressesMayCarryTheCookie) {
    struct Case {
        const wchar_t* url;
        BOOL allowed;
    } cases[] = {
        {L"https://conf.test/cgi-bin/x?a=1", TRUE},
        {L"HTTPS://conf.test/", TRUE},
        {L"http://127.0.0.1:8080/cgi-bin/x", TRUE},
        {L"http://127.10.0.3/x", TRUE},
        {L"http://localhost:99/x", TRUE},
        {L"http://LOCALHOST/x", TRUE},
        {L"http://[::1]:8080/x", TRUE},
        {L"http://conf.test/cgi-bin/x", FALSE},
        {L"http://127.0.0.1.conf.test/x", FALSE},
        {L"http://localhost.conf.test/x", FALSE},
        {L"http://127.0.0.1@conf.test/x", FALSE},
        {L"http://conf.test/?h=127.0.0.1", FALSE},
        {L"http://[::2]/x", FALSE},
        {L"ftp://127.0.0.1/x", FALSE},
        {L"127.0.0.1/x", FALSE},
        {L"", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsConfUrlAllowed(c.url), c.allowed);
    }
}

// The texts come from the plug-in's table, named by the host core.
class ConfHostTable : public folio::testkit::HostFixture {
protected:
    ~ConfHostTable() override { hearth::sim::ClearStringTables(); }
    static void Set(LPCWSTR id, LPCWSTR text) { hearth::sim::SetString(L"Folio", id, text); }
};

// The program runs once as it is and once with the switch (FOLIO_EXPECT_DEBUGHOST set).
TEST_F(ConfHostTable, FollowsTheCommandLineOfTheProcess) {
    const bool expectDebug = std::getenv("FOLIO_EXPECT_DEBUGHOST") != nullptr;
    ASSERT_EQ(IsDebugHostCommandLine(GetCommandLineW()), expectDebug ? TRUE : FALSE) << GetCommandLineW();

    Set(kConfUrlHostId, L"https://conf.test");
    Set(kConfUrlTestHostId, L"https://test.conf.test");
    EXPECT_EQ(GetConfHost().str(), expectDebug ? L"https://test.conf.test" : L"https://conf.test");
    // The test of the command line is kept; the texts are read at every call.
    Set(kConfUrlHostId, L"https://other.conf.test");
    Set(kConfUrlTestHostId, L"https://test2.conf.test");
    EXPECT_EQ(GetConfHost().str(), expectDebug ? L"https://test2.conf.test" : L"https://other.conf.test");
}

TEST_F(ConfHostTable, WithoutATestHostTheSwitchKeepsTheHost) {
    Set(kConfUrlHostId, L"https://conf.test");
    EXPECT_EQ(GetConfHost().str(), L"https://conf.test");
}

TEST_F(ConfHostTable, FormatsATemplateWithTheHost) {
    Set(kConfUrlHostId, L"https://conf.test");
    Set(L"CONFERENCE_URL_PLUGIN_GetThing", L"$HOST$/cgi-bin/thing?discid=$discid$&name=$name$");
    CFmtString props;
    props.PropertyDWord(L"discid", 42, L"%lu");
    props.PropertyStr(L"name", L"a%20b");
    const CJMStringW url = FormatConfUrl(L"CONFERENCE_URL_PLUGIN_GetThing", props);
    if (std::getenv("FOLIO_EXPECT_DEBUGHOST") == nullptr) {
        EXPECT_EQ(url.str(), L"https://conf.test/cgi-bin/thing?discid=42&name=a%20b");
    }
    EXPECT_EQ(FormatConfUrl(L"CONFERENCE_URL_PLUGIN_Missing", props).str(), L"") << "a missing template gives no address";
}

}  // namespace

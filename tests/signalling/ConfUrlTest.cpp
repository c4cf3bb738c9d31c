/*
 * Checks which redirect addresses count as sign links, what signature is cut from them, how an
 * address is split into scheme, host and port, and how paths and fragments are masked. IsSignLink
 * decides by the host the caller passes in, and SignatureOfRedirect gives an empty text for an
 * address of another host. Apart from the origin test, which reuses one object on purpose, the
 * cases are independent tables.
 */
#include "signalling/ConfUrl.h"

#include <gtest/gtest.h>

#include <string>

#include "signalling/SecretText.h"

namespace {

// The port is part of the host text, which is why the same name on 8081 is refused.
constexpr wchar_t kSignHost[] = L"sign.conf.test:8080";

// Scheme, host and path must match from the first character to the last, so a leading blank or a
// line break inside is enough to fail.
TEST(SignLink, TheWholeAddressMatchesTheHostIgnoringCase) {
    struct Case {
        const wchar_t* url;
        BOOL sign;
    } cases[] = {
        {L"http://sign.conf.test:8080/cgi-bin/dc/join?k=SIG", TRUE},
        {L"https://sign.conf.test:8080/cgi-bin/dc/x", TRUE},
        {L"HTTPS://SIGN.CONF.TEST:8080/CGI-BIN/DC/JOIN?K=SIG", TRUE},
        {L"http://sign.conf.test:8080/cgi-bin/dc/", FALSE},       // nothing after the path
        {L"http://signxconf.test:8080/cgi-bin/dc/join", FALSE},   // a dot is a dot
        {L"http://other.test/cgi-bin/dc/join?k=SIG", FALSE},
        {L"http://sign.conf.test:8081/cgi-bin/dc/join?k=SIG", FALSE},
        {L"http://sign.conf.test:8080/cgi-bin/other/join?k=SIG", FALSE},
        {L"ftp://sign.conf.test:8080/cgi-bin/dc/join?k=SIG", FALSE},
        {L" http://sign.conf.test:8080/cgi-bin/dc/join?k=SIG", FALSE},
        {L"http://sign.conf.test:8080/cgi-bin/dc/join\n?k=SIG", FALSE},
        {L"", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsSignLink(c.url, kSignHost), c.sign);
    }
    EXPECT_FALSE(IsSignLink(L"http://sign.conf.test:8080/cgi-bin/dc/join", L"")) << "no host set: no sign link";
    EXPECT_FALSE(IsSignLink(L"http://a(/cgi-bin/dc/join", L"a(")) << "a host that makes no pattern";
    // The address is well formed and 45 characters over the limit, whatever the limit is, so
    // length alone decides.
    const std::wstring tooLong = L"http://sign.conf.test:8080/cgi-bin/dc/join?k=" + std::wstring(kMaxSignLinkChars, L'S');
    EXPECT_FALSE(IsSignLink(tooLong.c_str(), kSignHost));
}

// The text is searched, not parsed as a query. In "park=1?k=SIG" the first "k=" ends the word
// "park", so the result is "1?k=SIG", and later parameters stay in the signature. The address
// match ignores case but this search does not.
TEST(SignLink, TheSignatureIsEverythingAfterTheFirstKEquals) {
    struct Case {
        const wchar_t* url;
        const wchar_t* sig;
    } cases[] = {
        {L"http://sign.conf.test:8080/cgi-bin/dc/join?k=SIG-1", L"SIG-1"},
        {L"http://sign.conf.test:8080/cgi-bin/dc/join?k=SIG-1&from=web&x=k=2", L"SIG-1&from=web&x=k=2"},
        {L"http://sign.conf.test:8080/cgi-bin/dc/join?a=1&k=", L""},
        {L"http://sign.conf.test:8080/cgi-bin/dc/park=1?k=SIG", L"1?k=SIG"},
        {L"http://sign.conf.test:8080/cgi-bin/dc/join?K=SIG", L""},  // "k=" itself is written in lower case
        {L"http://other.test/cgi-bin/dc/join?k=SIG", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SignatureOfRedirect(c.url, kSignHost).str(), c.sig);
    }
    // A "k=" at the very start: the address is no sign link with this host, nor with one that
    // would let it match.
    EXPECT_EQ(SignatureOfRedirect(L"k=http://sign.conf.test:8080/cgi-bin/dc/x", kSignHost).str(), L"");
}

TEST(ConfUrlOriginTest, ReadsSchemeHostAndDefaultPort) {
    ConfUrlOrigin origin;
    // User info and path are dropped, scheme and host become lower case, and https without a port
    // yields 443.
    ASSERT_TRUE(ParseConfUrlOrigin(L"HTTPS://User@Conf.Test/x?y", origin));
    EXPECT_EQ(origin, (ConfUrlOrigin{"https", "conf.test", "443"}));
    ASSERT_TRUE(ParseConfUrlOrigin(L"http://127.0.0.1:9000", origin));
    EXPECT_EQ(origin, (ConfUrlOrigin{"http", "127.0.0.1", "9000"}));
    // Copied after a successful parse, so the failures below are compared with real values, not
    // with an empty origin.
    const ConfUrlOrigin before = origin;
    EXPECT_FALSE(ParseConfUrlOrigin(L"ftp://conf.test/", origin));
    EXPECT_FALSE(ParseConfUrlOrigin(L"conf.test/x", origin));
    EXPECT_FALSE(ParseConfUrlOrigin(L"", origin));
    EXPECT_EQ(origin, before) << "a failed parse leaves the origin";
    EXPECT_TRUE(IsLoopbackUrlHost("127.1.2.3"));
    EXPECT_TRUE(IsLoopbackUrlHost("[::1]"));
    EXPECT_FALSE(IsLoopbackUrlHost("127.0.0.1.conf.test"));
}

// The number is the length as written: a%20b counts 5, not the 3 characters it decodes to. Host
// and port stay readable, and a fragment is masked like a path segment.
TEST(SecretText, MasksTicketsInPathsButKeepsPlainNames) {
    struct Case {
        const wchar_t* url;
        const wchar_t* masked;
    } cases[] = {
        {L"http://127.0.0.1:9000/TK-5c1e9d0a7b3f", L"http://127.0.0.1:9000/TK-***(15)"},
        {L"http://short.test/a/TK-5c1e9d0a7b3f?x=1", L"http://short.test/a/TK-***(15)?x=***(1)"},
        {L"https://conf.test/cgi-bin/dc/join?k=SIG-0123456789", L"https://conf.test/cgi-bin/dc/join?k=SIG***(14)"},
        {L"https://conf.test/x#TK-5c1e9d0a7b3f", L"https://conf.test/x#TK-***(15)"},
        {L"https://conf.test/a%20b", L"https://conf.test/***(5)"},
        {L"https://conf.test", L"https://conf.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ConfLog::MaskUrl(c.url).str(), c.masked);
    }
}

}  // namespace

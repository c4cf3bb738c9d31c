// The document address made from a path and the guard over the browser's navigations: the
// document, its own files and places inside it pass; anything else, compared decoded, does not.
#include <gtest/gtest.h>

#include <string>

#include "documents/views/DocAddressGuard.h"
#include "hearth/EncodeUtil.h"

namespace {

std::wstring Encoded(const std::wstring& text) { return Util::Encode::EncodeUrl(CJMStringW(text), TRUE, FALSE).str(); }

TEST(DocAddressGuardTest, TheDocumentAddressOfAPath) {
    struct Case {
        const wchar_t* path;
        std::wstring address;
    };
    const Case cases[] = {
        {L"D:\\docs\\a.htm", Encoded(L"file:///D:/docs/a")},
        {L"D:\\docs.old\\readme", Encoded(L"file:///D:/docs.old/readme")},  // its last "." before its last "/"
        {L"D:\\my docs\\b.c.pdf", Encoded(L"file:///D:/my docs/b.c")},
        {L"a.htm", Encoded(L"file:///a")},
        {L"a.b", L""},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(DocAddressGuard::MakeDocumentAddress(c.path).str(), c.address) << c.path;
}

TEST(DocAddressGuardTest, OnlyTheDocumentAndItsOwnFilesPass) {
    const CJMStringW doc = DocAddressGuard::MakeDocumentAddress(L"D:\\docs\\a.htm");
    struct Case {
        const wchar_t* url;
        bool allowed;
    };
    const Case cases[] = {
        {L"file:///D:/docs/a.htm", true},
        {L"file:///D:/docs/a", true},
        {L"file:///D:/docs/a_files/x.png", true},
        {L"file:///D:/docs/a/x.png", true},
        {L"file:///D:/docs/a.htm#part2", true},
        {L"file:///D:/docs/a?page=2", true},
        {L"FILE:///d:/DOCS/A.HTM", true},                     // as the file system compares
        {L"file:///D:/docs/a%5Ffiles/x.png", true},           // decoded before the comparison
        {L"file%3A%2F%2F%2FD%3A%2Fdocs%2Fa.htm", true},      // an address reported encoded
        {L"file:///D:\\docs\\a.htm", true},
        {L"file:///D:/docs/abc.html", false},                 // only begins like the document
        {L"file:///D:/docs/a-b.htm", false},
        {L"file:///D:/docs/", false},
        {L"file:///D:/docs/b.htm", false},
        {L"http://example.com/", false},
        {L"https://D:/docs/a.htm", false},
        {L"javascript:alert(1)", false},
        {L"about:blank", false},
        {L"", false},
        {L"file:///D:/docs/a_files/../../secret.txt", false},  // climbs out of the document's files
        {L"file:///D:/docs/a_files/%2E%2E/%2E%2E/secret.txt", false},
        {L"file:///D:/docs/a_files/./x.png", true},
        {L"file:///D:/docs/a%00.exe", false},
        {L"file:///D:/docs/x/../a.htm", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocAddressGuard::IsAllowedNavigation(doc, c.url), c.allowed) << std::wstring(c.url);
    EXPECT_FALSE(DocAddressGuard::IsAllowedNavigation(CJMStringW(), L"file:///D:/docs/a.htm"))
        << "nothing passes before there is a document address";
}

TEST(DocAddressGuardTest, ANormalAddressIsDecodedWithItsDotsResolved) {
    EXPECT_EQ(DocAddressGuard::NormalFileAddress(L"file:///D:/a/b/../c/./d%20e.htm").str(), L"file:///D:/a/c/d e.htm");
    EXPECT_EQ(DocAddressGuard::NormalFileAddress(L"file:///../../x").str(), L"file:///x");
    EXPECT_EQ(DocAddressGuard::NormalFileAddress(L"file:///D:/a/../b#x/../y").str(), L"file:///D:/b#x/../y");
    EXPECT_EQ(DocAddressGuard::NormalFileAddress(L"http://D:/a").str(), L"");
}

}  // namespace

// Session ids and chat types, the numeric helpers and the MD5 digest of texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ConfSessionID.h"
#include "base/ConfUtil.h"
#include "base/Md5.h"

namespace {

TEST(ConfSessionIdConversion, SessionTypesAndChatTypesMapBothWays) {
    const struct {
        DWORD sessionType;
        int chatType;
    } toChat[] = {{1, 3}, {2, 0}, {3, 1}, {0, -1}, {4, -1}, {0xFFFFFFFFu, -1}};
    for (const auto& c : toChat) {
        SCOPED_TRACE(c.sessionType);
        EXPECT_EQ(ConfUtil::ConfSessionTypeToChatType(c.sessionType), c.chatType);
        EXPECT_EQ(tagConfSessionID(77, c.sessionType).GetChatType(), c.chatType);
    }

    const struct {
        DWORD uin;
        int chatType;
        tagConfSessionID id;
    } toSession[] = {
        {123, 0, {123, 2}}, {123, 1, {123, 3}}, {123, 3, {123, 1}},
        {123, 2, {0, 0}},  // a temporary buddy has no session
        {123, -1, {0, 0}},  {123, 4, {0, 0}},   {0, 1, {0, 3}},
    };
    for (const auto& c : toSession) {
        SCOPED_TRACE(::testing::Message() << c.uin << "/" << c.chatType);
        const tagConfSessionID id = MakeConfSessionID(c.uin, c.chatType);
        EXPECT_EQ(id.dwUin, c.id.dwUin);
        EXPECT_EQ(id.dwType, c.id.dwType);
        if (c.id.dwType != 0) {
            EXPECT_EQ(id.GetChatType(), c.chatType) << "the round trip gives the chat type back";
        }
    }
}

TEST(ConfSessionIdConversion, IdsOrderByUinThenType) {
    const std::set<tagConfSessionID> ids = {{5, 3}, {4, 9}, {5, 1}, {4, 2}, {5, 1}};
    const std::vector<tagConfSessionID> expected = {{4, 2}, {4, 9}, {5, 1}, {5, 3}};
    EXPECT_EQ(std::vector<tagConfSessionID>(ids.begin(), ids.end()), expected);
    EXPECT_NE(tagConfSessionID(5, 1), tagConfSessionID(5, 3));
}

TEST(ConfUtilNumbers, PstnStatusAndRangeLevel) {
    const std::pair<int, int> node[] = {{0, 1}, {1, 2}, {2, 1}, {-1, 1}, {100, 1}};
    for (const auto& [status, state] : node) EXPECT_EQ(ConfUtil::MapPstnStatusToNodeState(status), state) << status;

    const std::pair<int, int> levels[] = {{-1, 0}, {0, 0}, {1, 1}, {7, 1}, {8, 2},
                                          {11, 2}, {12, 3}, {20, 3}, {21, 0}, {1000, 0}};
    for (const auto& [count, level] : levels) EXPECT_EQ(ConfUtil::Misc::GetRangeLevel(count), level) << count;
}

TEST(ConfUtilNumbers, FitSizeToRatio) {
    const struct {
        SIZE in;
        LONG cx, cy;
        BOOL result;
        SIZE out;
    } cases[] = {
        {{100, 100}, 16, 9, TRUE, {96, 54}},    // the width limits
        {{100, 30}, 16, 9, TRUE, {53, 30}},     // the height limits
        {{160, 90}, 16, 9, TRUE, {160, 90}},    // exact ratio: the width branch, already a multiple of 8
        {{107, 1000}, 4, 3, TRUE, {104, 78}},   // width cut to a multiple of 8
        {{1000, 107}, 4, 3, TRUE, {136, 102}},  // height cut to a multiple of 6
        {{0, 100}, 16, 9, FALSE, {0, 100}},
        {{100, 0}, 16, 9, FALSE, {100, 0}},
        {{100, 100}, 0, 9, TRUE, {100, 100}},
        {{100, 100}, 16, 0, TRUE, {100, 100}},
        {{-100, 100}, 16, 9, TRUE, {-96, -54}},  // truncation toward zero
        {{2000000000, 2000000000}, 16, 9, TRUE, {2000000000, 1125000000}},  // no overflow in the comparison
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.cx << "x" << c.in.cy << " " << c.cx << ":" << c.cy);
        SIZE size = c.in;
        EXPECT_EQ(ConfUtil::Misc::FitSizeToRatio(size, c.cx, c.cy), c.result);
        EXPECT_EQ(size.cx, c.out.cx);
        EXPECT_EQ(size.cy, c.out.cy);
    }
}

std::string Hex(const BYTE (&digest)[16]) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (BYTE b : digest) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, PublishedTestSuite) {
    const struct {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto* bytes = reinterpret_cast<const BYTE*>(c.message);
        const std::size_t size = std::char_traits<char>::length(c.message);
        BYTE digest[16];
        Folio::Md5Digest(bytes, size, digest);
        EXPECT_EQ(Hex(digest), c.digest);

        // The same bytes in uneven pieces, some across a block's end.
        Folio::CMd5 md5;
        std::size_t done = 0;
        for (std::size_t piece = 1; done < size; piece = piece * 3 + 1) {
            const std::size_t n = std::min(piece, size - done);
            md5.Update(bytes + done, n);
            done += n;
        }
        md5.Final(digest);
        EXPECT_EQ(Hex(digest), c.digest) << "fed in pieces";
    }
}

// The digests of the texts' UTF-16LE bytes were computed apart from this code, with Python:
//   hashlib.md5(text.encode('utf-16-le')).hexdigest()
TEST(Md5, StringDigestIsOverUtf16LittleEndianCodeUnits) {
    const struct {
        std::wstring text;
        const char* digest;
    } cases[] = {
        {L"", "d41d8cd98f00b204e9800998ecf8427e"},
        {L"a", "4144e195f46de78a3623da7364d04f11"},
        {L"abc", "ce1473cf80c6b3fda8e3dfc006adc315"},
        {L"message digest", "6f9ab83227f65f9b86c380e2c9c33031"},
        {L"\u4F1A\u8BAE", "dce64d2d9116695b9fb5c7025f71bc6d"},     // two CJK characters
        {L"x\U0001F600y", "cc3a186d3a1afdc3b307eabf50799892"},    // a surrogate pair
        {std::wstring(27, L'D'), "197a3b4e2fac07a92aed26b3c4cb5b70"},  // 54 bytes: the length fits the block
        {std::wstring(28, L'B'), "c006b87d4e8cb77e341f89a19b066d82"},  // 56 bytes: the length needs a block
        {std::wstring(32, L'C'), "1c50950087e3af5e74a3260adf5e1816"},  // 64 bytes: one whole block
        {std::wstring(40, L'A'), "bbcb70aed60cc56b7b74928f4ead7db7"},
        {std::wstring(150, L'\u00E9') + std::wstring(151, L'z'), "363e88c657ed6e7b44f0646b9ea4ad02"},  // 602 bytes
        {std::wstring(200, L'q') + L"\U0001F600", "73f327b5152a9ae4176f3aad733add6e"},  // a pair after a long run
        {std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b", "282b743f0e572bf22d391b8091638d62"},  // lone: U+FFFD
        {[] {
             std::wstring text;
             for (int i = 0; i < 70; ++i) text += L"\uFFFF\uE000";
             return text;
         }(),
         "2810c57a4dba7573abf758ce705c6155"},  // the edges of the plane around the surrogates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const CJMStringW digest = ConfUtil::Misc::GetStringMD5(CJMStringW(c.text));
        EXPECT_EQ(std::wstring(digest.GetString()), std::wstring(c.digest, c.digest + 32));
    }
}

}  // namespace

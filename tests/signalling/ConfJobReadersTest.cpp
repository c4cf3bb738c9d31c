/*
 * Checks the functions that turn a parsed conference reply into values and a numeric result code.
 * Reply builds the input through the real ParseConfJobReply, so the rows also depend on what that
 * parser copies or leaves out. Each table then calls one reader and compares its code together
 * with its output parameters, which are preset where it matters whether a failing reader clears
 * them or leaves them alone.
 */
#include "signalling/ConfJobReaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A reply as the job sees it: a usable body (status 0) or an unusable one.
ConfJobReply Reply(const std::string& body, INT httpCode = HttpStatus_Ok) {
    // For an unusable status the body is not parsed, so the codes stay at their defaults of 0. The
    // readers must then refuse the reply because of httpCode, even when the row's body looks good.
    ConfJobReply reply;
    reply.httpCode = httpCode;
    if (httpCode == HttpStatus_Ok || httpCode == HttpStatus_OtherSuccess)
        ParseConfJobReply(&reply, reinterpret_cast<const BYTE*>(body.data()), static_cast<DWORD>(body.size()));
    return reply;
}

constexpr wchar_t kShortHost[] = L"s.conf.test:81";

TEST(DiscTicketReply, TheCodeFollowsTheRootsFields) {
    struct Case {
        const char* name;
        std::string body;
        INT httpCode;
        INT result;
        const wchar_t* ticket;
    } cases[] = {
        {"a short link", R"({"v_time":1,"r":0,"url":"http://s.conf.test:81/TK-9"})", 0, 0, L"TK-9"},
        {"another 2xx status", R"({"v_time":1,"r":0,"url":"http://s.conf.test:81/TK-9"})", 1, 0, L"TK-9"},
        {"an unusable answer", R"({"v_time":1,"r":0,"url":"http://s.conf.test:81/TK-9"})", 2, 10, L""},
        {"a failed retcode", R"({"retcode":3,"v_time":1,"r":0,"url":"http://s.conf.test:81/TK-9"})", 0, 10, L""},
        {"a root that is no object", R"([1,2])", 0, 11, L""},
        {"no v_time", R"({"r":0,"url":"http://s.conf.test:81/TK-9"})", 0, 12, L""},
        {"a quoted v_time", R"({"v_time":"1","r":0,"url":"http://s.conf.test:81/TK-9"})", 0, 12, L""},
        {"no r", R"({"v_time":1,"url":"http://s.conf.test:81/TK-9"})", 0, 13, L""},
        {"r not 0", R"({"v_time":1,"r":2,"url":"http://s.conf.test:81/TK-9"})", 0, 14, L""},
        {"r not 0 and no v_time", R"({"r":2,"url":"http://s.conf.test:81/TK-9"})", 0, 14, L""},
        {"no url", R"({"v_time":1,"r":0})", 0, 15, L""},
        {"no url and no v_time", R"({"r":0})", 0, 15, L""},
        {"an empty url", R"({"v_time":1,"r":0,"url":""})", 0, 16, L""},
        {"the secure scheme", R"({"v_time":1,"r":0,"url":"https://s.conf.test:81/TK-9"})", 0, 17, L""},
        {"another host", R"({"v_time":1,"r":0,"url":"http://x.conf.test:81/TK-9"})", 0, 17, L""},
        {"the host without a slash", R"({"v_time":1,"r":0,"url":"http://s.conf.test:81"})", 0, 17, L""},
        {"the host as a prefix", R"({"v_time":1,"r":0,"url":"http://s.conf.test:812/TK-9"})", 0, 17, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A preset value shows that the reader empties the ticket when it fails; an untouched
        // parameter would still read "stale".
        CJMStringW ticket = L"stale";
        EXPECT_EQ(ReadDiscTicketReply(Reply(c.body, c.httpCode), kShortHost, ticket), c.result);
        EXPECT_EQ(ticket.str(), c.ticket);
    }
}

TEST(ConfIdReply, ReadsTheDecimalTextsAndLeavesTheRest) {
    // Three outcomes are told apart: a decimal text is read over the full unsigned 64-bit range, a
    // missing field or one that is no text leaves the caller's value, and a text that is not
    // decimal sets 0. So "5x" gives 0, neither 5 nor the preset 7.
    struct Case {
        const char* name;
        std::string body;
        ULONGLONG confId;
        ULONGLONG appId;
    } cases[] = {
        {"both", R"({"retcode":0,"result":{"confidshort":"18446744073709551615","pstnappid":"1400"}})",
         18446744073709551615ull, 1400},
        {"numbers, not texts", R"({"retcode":0,"result":{"confidshort":5,"pstnappid":6}})", 7, 8},
        {"no result", R"({"v":1})", 7, 8},
        {"a failed reply", R"({"retcode":1,"result":{"confidshort":"5"}})", 7, 8},
        {"not decimal", R"({"retcode":0,"result":{"confidshort":"5x","pstnappid":"-1"}})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Presets that differ from 0 and from each other, so an untouched value cannot be mistaken
        // for a failed conversion or for the other id.
        ULONGLONG confId = 7, appId = 8;
        ReadConfIdReply(Reply(c.body), confId, appId);
        EXPECT_EQ(confId, c.confId);
        EXPECT_EQ(appId, c.appId);
    }
}

TEST(MemberNameReply, ANameWithoutTaskFlagsKeepsEight) {
    // The rows fix the order of the checks. The verdict on the reply comes first (82), then the
    // need for a result object (81), then the name (83). A missing or non-text name ends the read
    // before stask, so the flags stay 8; an empty name still lets stask "1" through, giving flags
    // 1 along with code 83.
    struct Case {
        const char* name;
        std::string body;
        INT httpCode;
        INT result;
        const wchar_t* member;
        DWORD flags;
    } cases[] = {
        {"name and flags", R"({"retcode":0,"result":{"name":"Ann","stask":"12"}})", 0, 0, L"Ann", 12},
        {"a name without stask", R"({"retcode":0,"result":{"name":"Ann"}})", 0, 0, L"Ann", 8},
        {"stask without a name", R"({"retcode":0,"result":{"stask":"1"}})", 0, 83, L"", 8},
        {"an empty name", R"({"retcode":0,"result":{"name":"","stask":"1"}})", 0, 83, L"", 1},
        {"a name that is no text", R"({"retcode":0,"result":{"name":5,"stask":"1"}})", 0, 83, L"", 8},
        {"a name in UTF-8", "{\"retcode\":0,\"result\":{\"name\":\"J\xC3\xB6rg\"}}", 0, 0, L"J\u00F6rg", 8},
        {"no result object", R"({"retcode":0,"result":[1]})", 0, 81, L"", 8},
        {"no retcode (so no result)", R"({"result":{"name":"Ann"}})", 0, 81, L"", 8},
        {"a failed result_code", R"({"retcode":0,"result":{"result_code":4,"name":"Ann"}})", 0, 82, L"", 8},
        {"an unusable answer", R"({"retcode":0,"result":{"name":"Ann"}})", 3, 82, L"", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMStringW name;
        // The caller supplies the default flags; the reader replaces them only when it gets as far
        // as a stask text.
        DWORD flags = kConfDefaultMemberTaskFlags;
        EXPECT_EQ(ReadMemberNameReply(Reply(c.body, c.httpCode), name, flags), c.result);
        EXPECT_EQ(name.str(), c.member);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST(SmallReplies, VknNameUploadAndInterviewData) {
    CJMStringW name;
    EXPECT_EQ(ReadVknNameReply(Reply(R"({"retcode":0,"result":{"vkn_name":"Me"}})"), name), 0);
    EXPECT_EQ(name.str(), L"Me");
    // Each failure has its own code: 34 for a name that is no text, 31 for a result that is no
    // object, 30 for a failed retcode.
    EXPECT_EQ(ReadVknNameReply(Reply(R"({"retcode":0,"result":{"vkn_name":1}})"), name), 34);
    EXPECT_EQ(ReadVknNameReply(Reply(R"({"retcode":0,"result":"x"})"), name), 31);
    EXPECT_EQ(ReadVknNameReply(Reply(R"({"retcode":9})"), name), 30);

    // Nothing inside the result is needed here, but the object itself is: an empty one passes and
    // a missing one gives 71. The last call has a good body with an HTTP error, so its 70 comes
    // from the status.
    EXPECT_EQ(ReadUploadMemberNameReply(Reply(R"({"retcode":0,"result":{}})")), 0);
    EXPECT_EQ(ReadUploadMemberNameReply(Reply(R"({"retcode":0})")), 71);
    EXPECT_EQ(ReadUploadMemberNameReply(Reply(R"({"retcode":0,"result":{}})", HttpStatus_HttpError)), 70);

    ConfHrInfoReply info;
    // The sender's number travels as decimal text, so "20002" has to become the integer 20002.
    EXPECT_EQ(ReadHrConfInfoReply(Reply(R"({"retcode":0,"result":{"disc_name_card":"Card","name_card_sender_uin":"20002",)"
                                        R"("name_card_sender_name":"Bo","name_card_sender_header":"https://img.test/a.png",)"
                                        R"("name_card_sender_header_md5":"ab12"}})"),
                                  info),
              0);
    EXPECT_EQ(info.nameCard.str(), L"Card");
    EXPECT_EQ(info.dwSenderUin, 20002u);
    EXPECT_EQ(info.senderName.str(), L"Bo");
    EXPECT_EQ(info.header.str(), L"https://img.test/a.png");
    EXPECT_EQ(info.headerMd5.str(), L"ab12");
    ConfHrInfoReply empty;
    // A field of the wrong type is skipped without failing the read: the code is still 0 and the
    // number keeps its initial 0.
    EXPECT_EQ(ReadHrConfInfoReply(Reply(R"({"retcode":0,"result":{"name_card_sender_uin":20002}})"), empty), 0);
    EXPECT_EQ(empty.dwSenderUin, 0u) << "a number that is no text is not read";
    EXPECT_EQ(ReadHrConfInfoReply(Reply(R"({"retcode":0})"), empty), 91);
    EXPECT_EQ(ReadHrConfInfoReply(Reply(R"({"retcode":1})"), empty), 92);
}

}  // namespace

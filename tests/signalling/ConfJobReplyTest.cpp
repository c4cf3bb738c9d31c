/*
 * Checks how a raw reply body becomes a ConfJobReply and how that reply is judged.
 * ParseConfJobReply gets bytes and a length, decodes the text, and fills the two codes and the
 * copied result; IsConfJobReplyOk then combines those codes with the HTTP status that the caller
 * set beforehand. Parse state and verdict are separate: a body that is not even JSON still counts
 * as good here, because it carries no failing code.
 */
#include "signalling/ConfJobReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The code of a body parsed without it.
constexpr INT kAbsent = -1777789;

// Takes the size explicitly because building a string from a bare pointer would stop at the first
// zero byte, and the rows with embedded zeros need the bytes behind it.
std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

// One body with the expected parse state, codes, verdict and type of the copied result. A null
// text means that the decoded text is not compared, while L"" demands an empty one.
struct ReplyCase {
    const char* name;
    std::string body;
    INT state;
    INT retcode;
    INT resultCode;
    BOOL ok;                  // with a usable body (completion status 0)
    Json::ValueType result;   // the type of the copied "result"
    const wchar_t* text = nullptr;  // the decoded text, when it matters
};

TEST(ConfJobReply, ParsesEveryKindOfBody) {
    // A code counts only as a plain integer that fits 32 bits: -2147483648 is taken, while
    // 2147483648, 0.0, 5e0 and "0" leave it absent. An absent code does not fail the reply. The
    // result is copied, and its result_code read, only when retcode is present and 0, so
    // {"result":{"result_code":3}} yields neither. Text ends at the first zero byte: of the 27
    // bytes in that row, the first 13 are parsed. In "\0 5" the space keeps the 5 out of the octal
    // escape.
    const ReplyCase cases[] = {
        {"good", R"({"retcode":0,"result":{"result_code":0,"id":7}})", kConfReplyParsed, 0, 0, TRUE, Json::objectValue},
        {"failed retcode keeps result null", R"({"retcode":5,"result":{"result_code":0}})", kConfReplyParsed, 5, kAbsent,
         FALSE, Json::nullValue},
        {"failed result_code", R"({"retcode":0,"result":{"result_code":7}})", kConfReplyParsed, 0, 7, FALSE,
         Json::objectValue},
        {"no retcode", R"({"result":{"result_code":3}})", kConfReplyParsed, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"retcode as a string", R"({"retcode":"0","result":{"result_code":3}})", kConfReplyParsed, kAbsent, kAbsent,
         TRUE, Json::nullValue},
        {"result_code as a string", R"({"retcode":0,"result":{"result_code":"7"}})", kConfReplyParsed, 0, kAbsent, TRUE,
         Json::objectValue},
        {"retcode with a fraction", R"({"retcode":0.0})", kConfReplyParsed, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"retcode with an exponent", R"({"retcode":5e0})", kConfReplyParsed, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"retcode past 32 bits", R"({"retcode":2147483648})", kConfReplyParsed, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"retcode far past 32 bits", R"({"retcode":18446744073709551615})", kConfReplyParsed, kAbsent, kAbsent, TRUE,
         Json::nullValue},
        {"retcode at the 32-bit minimum", R"({"retcode":-2147483648})", kConfReplyParsed, INT(0x80000000u), kAbsent,
         FALSE, Json::nullValue},
        {"result_code past 32 bits", R"({"retcode":0,"result":{"result_code":-2147483649}})", kConfReplyParsed, 0,
         kAbsent, TRUE, Json::objectValue},
        {"result that is an array", R"({"retcode":0,"result":[1,2]})", kConfReplyParsed, 0, kAbsent, TRUE,
         Json::arrayValue},
        {"result that is null", R"({"retcode":0,"result":null})", kConfReplyParsed, 0, kAbsent, TRUE, Json::nullValue},
        {"cut by a zero byte", Bytes("{\"retcode\":0}\0{\"retcode\":9}", 27), kConfReplyParsed, 0, kAbsent, TRUE,
         Json::nullValue, L"{\"retcode\":0}"},
        {"a zero byte inside the document", Bytes("{\"retcode\":\0 5}", 15), kConfReplyNotAnObject, kAbsent, kAbsent,
         TRUE, Json::nullValue, L"{\"retcode\":"},
        {"root is an array", R"([{"retcode":5}])", kConfReplyNotAnObject, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"root is a number", "42", kConfReplyNotAnObject, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"root is a string", R"("retcode")", kConfReplyNotAnObject, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"root is the literal null", "null", kConfReplyParsed, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"nesting past the parser's limit", std::string(5000, '[') + R"({"retcode":0})", kConfReplyNotAnObject, kAbsent,
         kAbsent, TRUE, Json::nullValue},
        {"not JSON", "<html>busy</html>", kConfReplyNotAnObject, kAbsent, kAbsent, TRUE, Json::nullValue},
        {"empty body", "", kConfReplyNotAnObject, kAbsent, kAbsent, TRUE, Json::nullValue, L""},
        {"comments", "/* reply */ {\"retcode\":0, // code\n \"result\":{\"result_code\":0}}", kConfReplyParsed, 0, 0,
         TRUE, Json::objectValue},
        {"UTF-8 text", "{\"retcode\":0,\"result\":{\"name\":\"\xE4\xB8\xAD\"}}", kConfReplyParsed, 0, kAbsent, TRUE,
         Json::objectValue, L"{\"retcode\":0,\"result\":{\"name\":\"\x4E2D\"}}"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConfJobReply reply;
        reply.httpCode = HttpStatus_Ok;
        // The full size is passed, bytes after a zero included, so the cut has to happen inside
        // the parser.
        EXPECT_EQ(ParseConfJobReply(&reply, reinterpret_cast<const BYTE*>(c.body.data()),
                                    static_cast<DWORD>(c.body.size())),
                  c.state);
        EXPECT_EQ(reply.retcode, c.retcode);
        EXPECT_EQ(reply.result_code, c.resultCode);
        EXPECT_EQ(IsConfJobReplyOk(&reply), c.ok);
        // Comparing the type tells a result that was never copied (null) from an object or array
        // that was.
        EXPECT_EQ(reply.result.type(), c.result);
        if (c.text != nullptr) {
            EXPECT_EQ(reply.text.str(), c.text);
        }
    }
}

TEST(ConfJobReply, AnUnusableBodyIsNeverGood) {
    // The completion leaves an unparsed reply at its defaults: codes 0, nothing else.
    for (INT httpCode : {HttpStatus_HttpError, HttpStatus_Transport, HttpStatus_TooLarge, HttpStatus_BadRedirect}) {
        SCOPED_TRACE(httpCode);
        // Both codes are 0 in a fresh reply, so the FALSE below can come only from the HTTP
        // status.
        ConfJobReply reply;
        reply.httpCode = httpCode;
        EXPECT_EQ(IsConfJobReplyOk(&reply), FALSE);
    }
    ConfJobReply good;
    // Any usable status will do, and a reply that was never parsed passes on its default codes. A
    // null reply is simply not good.
    good.httpCode = HttpStatus_OtherSuccess;
    EXPECT_EQ(IsConfJobReplyOk(&good), TRUE);
    EXPECT_EQ(IsConfJobReplyOk(nullptr), FALSE);
}

TEST(ConfJobReply, ParsingAgainStartsFromTheNewBody) {
    // The same object is parsed twice. The first body leaves result_code 4 and a result object;
    // the second has neither, so anything still there afterwards would be left over from the
    // first. The expected value is the absent marker, not 0.
    ConfJobReply reply;
    const std::string first = R"({"retcode":0,"result":{"result_code":4}})";
    ParseConfJobReply(&reply, reinterpret_cast<const BYTE*>(first.data()), static_cast<DWORD>(first.size()));
    ASSERT_EQ(reply.result_code, 4);
    const std::string second = R"({"retcode":1})";
    ParseConfJobReply(&reply, reinterpret_cast<const BYTE*>(second.data()), static_cast<DWORD>(second.size()));
    EXPECT_EQ(reply.retcode, 1);
    EXPECT_EQ(reply.result_code, kAbsent);
    EXPECT_TRUE(reply.result.isNull());
}

}  // namespace

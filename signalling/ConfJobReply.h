// The reply of one web-service request: the body as text and as JSON, and the two result
// codes every reply of the service carries.
#pragma once

#include <json/json.h>

#include "com/ComTypes.h"
#include "hearth/HttpClient.h"
#include "hearth/JMString.h"

// "retcode" or "result_code" of a body that was parsed without it.
constexpr INT kConfReplyCodeAbsent = -1777789;

struct ConfJobReply {
    CHttpClient* client = nullptr;  // the job's client (it holds the answer's headers)
    INT httpCode = 0;               // the client's completion status; 0 or 1: the body is usable
    CJMStringW text;                // the body up to its first zero byte, from UTF-8
    Json::Value root;
    Json::Value result;  // a copy of root's "result" when "retcode" is 0
    INT retcode = 0;     // kConfReplyCodeAbsent when parsed without one; 0 when not parsed
    INT result_code = 0;
};

// Parse state of ParseConfJobReply.
constexpr INT kConfReplyNotParsed = -1;
constexpr INT kConfReplyNotAnObject = 0;
constexpr INT kConfReplyParsed = 1;

// Fills text, root, retcode, result and result_code from the client's body; the parse state.
INT ParseConfJobReply(ConfJobReply* pReply);
// The same from the given bytes.
INT ParseConfJobReply(ConfJobReply* pReply, const BYTE* pData, DWORD dwSize);

// TRUE for a number written as a plain integer that fits 32 signed bits (not a fraction, an
// exponent or a quoted number).
BOOL IsConfJsonInt32(const Json::Value& value);

// TRUE for a usable body whose "retcode" and "result_code" are each 0 or absent.
BOOL IsConfJobReplyOk(const ConfJobReply* pReply);

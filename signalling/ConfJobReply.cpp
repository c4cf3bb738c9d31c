#include "signalling/ConfJobReply.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "signalling/ConfBuffer.h"
#include "com/ComPtr.h"
#include "hearth/StrConv.h"

namespace {

bool ReadsAsCode(const Json::Value& object, const char* key, INT& out) {
    const Json::Value* member = object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
    if (member == nullptr || !IsConfJsonInt32(*member)) return false;
    out = member->asInt();
    return true;
}

}  // namespace

BOOL IsConfJsonInt32(const Json::Value& value) {
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt() ? TRUE : FALSE;
}

INT ParseConfJobReply(ConfJobReply* pReply) {
    if (pReply == nullptr) return kConfReplyNotParsed;
    const BYTE* pData = nullptr;
    DWORD dwSize = 0;
    if (pReply->client == nullptr || !pReply->client->GetDownloadBuffer(&pData, &dwSize)) {
        pData = nullptr;
        dwSize = 0;
    }
    return ParseConfJobReply(pReply, pData, dwSize);
}

INT ParseConfJobReply(ConfJobReply* pReply, const BYTE* pData, DWORD dwSize) {
    if (pReply == nullptr) return kConfReplyNotParsed;
    pReply->retcode = kConfReplyCodeAbsent;
    pReply->result_code = kConfReplyCodeAbsent;
    pReply->result = Json::Value();

    CJMComPtr<IJMBuffer> spBody;
    CreateJMBuffer(&spBody, pData, dwSize);
    std::string body;
    if (spBody && spBody->GetSize() != 0) {
        const char* bytes = reinterpret_cast<const char*>(spBody->GetData());
        const void* zero = std::memchr(bytes, 0, spBody->GetSize());
        body.assign(bytes, zero != nullptr ? static_cast<const char*>(zero) - bytes : spBody->GetSize());
    }
    pReply->text = CJMStringW(hearth::Utf8ToWide(body));

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    bool parsed = false;
    try {
        parsed = reader->parse(body.data(), body.data() + body.size(), &root, &error);
    } catch (const std::exception&) {
        parsed = false;  // the parser throws past its nesting limit: not a document of the service
    }
    pReply->root = parsed ? root : Json::Value();
    if (!parsed || !(root.isObject() || root.isNull())) return kConfReplyNotAnObject;

    ReadsAsCode(pReply->root, "retcode", pReply->retcode);
    if (pReply->retcode == 0) {
        static constexpr char kResult[] = "result";
        const Json::Value* result =
            pReply->root.isObject() ? pReply->root.find(kResult, kResult + sizeof(kResult) - 1) : nullptr;
        pReply->result = result != nullptr ? *result : Json::Value();
        if (pReply->result.isObject() || pReply->result.isNull())
            ReadsAsCode(pReply->result, "result_code", pReply->result_code);
    }
    return kConfReplyParsed;
}

BOOL IsConfJobReplyOk(const ConfJobReply* pReply) {
    if (pReply == nullptr) return FALSE;
    if (pReply->httpCode != HttpStatus_Ok && pReply->httpCode != HttpStatus_OtherSuccess) return FALSE;
    const bool retOk = pReply->retcode == 0 || pReply->retcode == kConfReplyCodeAbsent;
    const bool resultOk = pReply->result_code == 0 || pReply->result_code == kConfReplyCodeAbsent;
    return retOk && resultOk ? TRUE : FALSE;
}

#include "signalling/ConfJobReaders.h"

#include <cstring>

#include "hearth/StrConv.h"
#include "signalling/DecimalText.h"

namespace {

const Json::Value* Member(const Json::Value& object, const char* key) {
    return object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
}

// The member as wide text when it is a JSON string.
bool ReadText(const Json::Value& object, const char* key, CJMStringW& out) {
    const Json::Value* member = Member(object, key);
    if (member == nullptr || !member->isString()) return false;
    out = CJMStringW(hearth::Utf8ToWide(member->asString()));
    return true;
}

bool ReadDecimal(const Json::Value& object, const char* key, ULONGLONG u64Max, ULONGLONG& out) {
    CJMStringW text;
    if (!ReadText(object, key, text)) return false;
    out = ConfText::ParseDecimal(text, u64Max);
    return true;
}

VPCConfJobResult Result(INT nCode) { return static_cast<VPCConfJobResult>(nCode); }

}  // namespace

VPCConfJobResult ReadDiscTicketReply(const ConfJobReply& reply, const CJMStringW& shortLinkHost, CJMStringW& ticket) {
    ticket.Empty();
    if (!IsConfJobReplyOk(&reply)) return Result(ConfTicket_BadReply);
    if (!reply.root.isObject() && !reply.root.isNull()) return Result(ConfTicket_NotAnObject);
    INT nCode = 0;
    const Json::Value* time = Member(reply.root, "v_time");
    if (time == nullptr || !IsConfJsonInt32(*time)) nCode = ConfTicket_NoTime;
    const Json::Value* ret = Member(reply.root, "r");
    INT nRet = 0;
    if (ret == nullptr || !IsConfJsonInt32(*ret))
        nCode = ConfTicket_NoRet;
    else
        nRet = ret->asInt();
    if (nRet != 0) nCode = ConfTicket_RetNotZero;
    CJMStringW url;
    if (!ReadText(reply.root, "url", url)) nCode = ConfTicket_NoUrl;
    if (nCode != 0) return Result(nCode);
    if (url.IsEmpty()) return Result(ConfTicket_EmptyUrl);
    constexpr int kHostAt = 7;  // after "http://"
    const int nHost = shortLinkHost.GetLength();
    if (nHost == 0 || url.GetLength() <= kHostAt + nHost || url.Mid(kHostAt, nHost) != shortLinkHost ||
        url.GetAt(kHostAt + nHost) != L'/')
        return Result(ConfTicket_OtherUrl);
    ticket = url.Mid(kHostAt + nHost + 1);
    return VPCConfJobResult_Success;
}

void ReadConfIdReply(const ConfJobReply& reply, ULONGLONG& u64ConfId, ULONGLONG& u64PstnAppId) {
    if (!IsConfJobReplyOk(&reply) || !reply.result.isObject()) return;
    ReadDecimal(reply.result, "confidshort", ~0ull, u64ConfId);
    ReadDecimal(reply.result, "pstnappid", ~0ull, u64PstnAppId);
}

VPCConfJobResult ReadHrConfInfoReply(const ConfJobReply& reply, ConfHrInfoReply& info) {
    if (!IsConfJobReplyOk(&reply)) return Result(ConfHr_BadReply);
    if (!reply.result.isObject()) return Result(ConfHr_NotAnObject);
    ReadText(reply.result, "disc_name_card", info.nameCard);
    ULONGLONG u64Sender = 0;
    if (ReadDecimal(reply.result, "name_card_sender_uin", 0xFFFFFFFFull, u64Sender))
        info.dwSenderUin = static_cast<DWORD>(u64Sender);
    ReadText(reply.result, "name_card_sender_name", info.senderName);
    ReadText(reply.result, "name_card_sender_header", info.header);
    ReadText(reply.result, "name_card_sender_header_md5", info.headerMd5);
    return VPCConfJobResult_Success;
}

VPCConfJobResult ReadMemberNameReply(const ConfJobReply& reply, CJMStringW& name, DWORD& dwTaskFlags) {
    if (!IsConfJobReplyOk(&reply)) return Result(ConfMemberName_BadReply);
    if (!reply.result.isObject()) return Result(ConfMemberName_NotAnObject);
    if (ReadText(reply.result, "name", name)) {
        ULONGLONG u64Flags = 0;
        if (ReadDecimal(reply.result, "stask", 0xFFFFFFFFull, u64Flags)) dwTaskFlags = static_cast<DWORD>(u64Flags);
    }
    return name.IsEmpty() ? Result(ConfMemberName_EmptyName) : VPCConfJobResult_Success;
}

VPCConfJobResult ReadVknNameReply(const ConfJobReply& reply, CJMStringW& name) {
    if (!IsConfJobReplyOk(&reply)) return Result(ConfVkn_BadReply);
    if (!reply.result.isObject()) return Result(ConfVkn_NotAnObject);
    if (!ReadText(reply.result, "vkn_name", name)) return Result(ConfVkn_NoName);
    return VPCConfJobResult_Success;
}

VPCConfJobResult ReadUploadMemberNameReply(const ConfJobReply& reply) {
    if (!IsConfJobReplyOk(&reply)) return Result(ConfUpload_BadReply);
    if (!reply.result.isObject()) return Result(ConfUpload_NotAnObject);
    return VPCConfJobResult_Success;
}

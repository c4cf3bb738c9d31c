/*
 * Settles which kind of chat a callback's data bag speaks of and checks the account number against
 * that kind. PrepareCallback runs the chain: the type is read from the bag and written back, the
 * account is looked up, and a mismatch ends in a log record with the call stack and a report.
 * Nothing is kept between calls; what changes is the caller's bag.
 */
#include "base/adapters/YKChatFrameExt.h"

#include "base/FolioLog.h"
#include "base/CoreUtil.h"
#include "hearth/JMString.h"
#include "keelson/GroupUtil.h"
#include "keelson/MiscUtil.h"

namespace Folio::ChatFrameCheck {

using namespace ::ChatFrame;

namespace {

constexpr LPCSTR kChatFrameTypeKey = "nChatFrameType";
constexpr LPCSTR kChatTypeKey = "nChatType";

// The format takes the account, the type's name and the stack text, in that order; PrepareCallback
// passes them so, and a new text must keep the same three places.
struct CallbackText {
    LPCWSTR pszMismatchFormat;
    LPCWSTR pszReportId;
};

constexpr CallbackText kOnEventText = {
    L"CYKChatFrameExtPtr::OnEvent孪生账号冲突检查发现: uin:%u与类型:%s不匹配. 堆栈信息:%s",
    L"0x8003D80",
};
constexpr CallbackText kOnComfirmCanCloseCFText = {
    L"CYKChatFrameExtPtr::OnComfirmCanCloseCF孪生账号冲突检查发现: uin:%u与类型:%s不匹配. 堆栈信息:%s",
    L"0x8003D81",
};

// A twin-account state that says the number belongs to an account of the other kind.
bool IsTakenByTwin(DWORD dwState) { return dwState == 1 || dwState == 2; }

}  // namespace

INT NormaliseChatType(IJMData* pData) {
    if (pData == nullptr) return CF_UnknownChatType;
    struct Probe {
        LPCSTR pszKey;
        INT nTypeCode;
    };
    // The order is the precedence, and the first hit ends the search. A bag with nChatType as a
    // DWORD and nChatFrameType as an INT yields the latter, since both probes of that key come
    // first.
    static constexpr Probe kProbes[] = {
        {kChatFrameTypeKey, JMDT_DWord},
        {kChatFrameTypeKey, JMDT_Int},
        {kChatTypeKey, JMDT_DWord},
        {kChatTypeKey, JMDT_Int},
    };
    INT nChatType = CF_UnknownChatType;
    bool bFound = false;
    for (const Probe& probe : kProbes) {
        if (pData->IsFieldType(probe.pszKey, probe.nTypeCode) != S_OK) continue;
        if (probe.nTypeCode == JMDT_DWord) {
            // Preset to the unknown type, so a read that leaves the variable alone still converts
            // back to CF_UnknownChatType.
            DWORD dwValue = static_cast<DWORD>(CF_UnknownChatType);
            pData->GetDWord(probe.pszKey, &dwValue);
            nChatType = static_cast<INT>(dwValue);
        } else {
            pData->GetInt(probe.pszKey, &nChatType);
        }
        bFound = true;
        break;
    }
    if (!bFound) return CF_UnknownChatType;
    // A bag that came with one key leaves with both, so a handler sees the same type whichever key
    // it reads.
    for (LPCSTR pszKey : {kChatFrameTypeKey, kChatTypeKey}) {
        pData->SetDWord(pszKey, static_cast<DWORD>(nChatType));
        pData->SetInt(pszKey, nChatType);
    }
    return nChatType;
}

// Without the twin-account service the answer is false for every type, buddy chats included.
bool IsAccountOfChatType(DWORD dwUin, INT nChatType) {
    CJMComPtr<ITwinAccountService> spTwin;
    if (!GetTwinAccountService(spTwin) || !spTwin) return false;
    // Asked on demand: a number already found among the groups or discussions of the wanted kind
    // needs no call to the service.
    auto twinState = [&] {
        DWORD dwState = 0;
        spTwin->GetAccountState(dwUin, &dwState);
        return dwState;
    };
    switch (nChatType) {
        case CF_BuddyChatType:
        case CF_TempChatType:
            return true;
        case CF_GroupChatType:
            if (Util::Group::IsGroupExist(dwUin)) return true;
            if (IsTakenByTwin(twinState())) return false;
            // A number found in neither list still fits. With twin state 0 and no such group or
            // discussion, it passes as either type.
            return !Util::Group::IsDiscussExist(dwUin);
        case CF_DiscussChatType:
            if (Util::Group::IsDiscussExist(dwUin)) return true;
            if (IsTakenByTwin(twinState())) return false;
            return !Util::Group::IsGroupExist(dwUin);
        default:
            return false;
    }
}

LPCWSTR ChatTypeName(INT nChatType) {
    switch (nChatType) {
        case CF_UnknownChatType: return L"CF_UnknownChatType";
        case CF_BuddyChatType: return L"CF_BuddyChatType";
        case CF_GroupChatType: return L"CF_GroupChatType";
        case CF_TempChatType: return L"CF_TempChatType";
        case CF_DiscussChatType: return L"CF_DiscussChatType";
        default: return L"";
    }
}

void PrepareCallback(ECallback which, DWORD dwUin, IJMData* pData) {
    // Comes before the test for account 0, so the bag is normalised even when no check follows.
    const INT nChatType = NormaliseChatType(pData);
    if (dwUin == 0 || IsAccountOfChatType(dwUin, nChatType)) return;
    const CallbackText& text = which == ECallback::OnEvent ? kOnEventText : kOnComfirmCanCloseCFText;
    const CJMStringW strStack = Util::Misc::GetCurrentStackInfo();
    CJMStringW strMessage;
    strMessage.Format(text.pszMismatchFormat, dwUin, ChatTypeName(nChatType), strStack.GetString());
    FOLIO_LOG(2, L"ChatFrameType", L"%s", strMessage);
    Util::Core::SendReport(text.pszReportId);
}

}  // namespace Folio::ChatFrameCheck

#include "signalling/InviteRouteBag.h"

#include "ConfStartType.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactState.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfMsgRouteMgr";

constexpr BYTE kNoShare = 255;

}  // namespace

namespace InviteRoute {

LPCWSTR ChatTypeToRouteKind(int nChatType) {
    switch (nChatType) {
        case 0:
        case 2:
            return L"buddy";
        case 1:
            return L"group";
        case 3:
            return L"discuss";
        default:
            return nullptr;
    }
}

int RouteKindToChatType(LPCWSTR pszKind, DWORD dwUin) {
    if (pszKind == nullptr) return -1;
    const CJMStringW strKind(pszKind);
    if (strKind == L"buddy") return Util::Contact::IsBuddy(dwUin) ? 0 : 2;
    if (strKind == L"group") return 1;
    if (strKind == L"discuss") return 3;
    return -1;
}

CJMStringW ChatKey(DWORD dwUin) { return Util::String::UInt32ToStr(dwUin); }

CInviteReserve::CInviteReserve(IJMData* pPush) {
    if (pPush == nullptr || FAILED(pPush->GetBuffer("bufReserve", &m_spBuffer)) || !m_spBuffer) {
        m_spBuffer = nullptr;
        return;
    }
    m_pData = m_spBuffer->GetData();
    m_dwSize = m_pData != nullptr ? m_spBuffer->GetSize() : 0;
}

BOOL BuildInviteRouteBag(IJMData* pPush, IJMData* pRoute) {
    if (pRoute == nullptr) return FALSE;
    DWORD dwTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    WORD wAuthType = 0;
    ULONGLONG u64Uin = 0;
    if (pPush != nullptr) {
        pPush->GetDWord("dwTime", &dwTime);
        pPush->GetWord("wAuthType", &wAuthType);
        pPush->GetUInt64("u64Uin", &u64Uin);
    }
    const CInviteReserve reserve(pPush);
    const BYTE byAutoJoin = reserve.At(kReserveAutoJoinByte, 0);
    BYTE byStartType = reserve.At(kReserveStartTypeByte, 0);
    const BYTE byTermType = reserve.At(kReserveTermTypeByte, 0);
    // The share byte comes after the start byte: a shorter buffer has none.
    const BYTE byShareType = byStartType == ESTART_SHARE ? reserve.At(kReserveShareTypeByte, kNoShare) : kNoShare;
    FOLIO_AVLOG(2, kTag,
                L"StartMsgRoute, dwTime[%lu], wAuthType[%u], u64Uin[%I64u], dwReserveLen[%lu], byAutoJoin[%u], "
                L"byStartType[%u], byTermType[%u], byShareType[%u]",
                dwTime, wAuthType, u64Uin, reserve.Size(), byAutoJoin, byStartType, byTermType, byShareType);
    if (byStartType == 0) byStartType = 1;

    pRoute->SetDWord("dwTime", dwTime);
    pRoute->SetWord("wAuthType", wAuthType);
    pRoute->SetDWord("dwSenderUin", static_cast<DWORD>(u64Uin & 0xFFFFFFFFu));
    pRoute->SetByte("byStartType", byStartType);
    pRoute->SetByte("byTermType", byTermType);
    pRoute->SetByte("byShareType", byShareType);
    if (IsAutoJoinReason(byAutoJoin)) pRoute->SetBool("bNeedAutoJoin", TRUE);
    return TRUE;
}

CJMComPtr<IJMData> CopyBag(IJMData* pFrom) {
    CJMComPtr<IJMData> spCopy = Util::Data::NewData();
    DWORD dwCount = 0;
    if (!spCopy || pFrom == nullptr || FAILED(pFrom->GetFieldCount(&dwCount))) return spCopy;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMBSTR bsName;
        if (FAILED(pFrom->GetFieldName(i, &bsName)) || bsName.m_str == nullptr) continue;
        const std::string strName = hearth::WideToUtf8(bsName.m_str);
        Util::Data::CopyJMDataField(pFrom, spCopy, strName.c_str(), nullptr);
    }
    return spCopy;
}

}  // namespace InviteRoute

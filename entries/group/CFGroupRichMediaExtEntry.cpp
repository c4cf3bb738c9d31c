/*
 * Turns invitation events of a group into a chat card and keeps that card in step with the
 * conference. An event either writes the card at once or parks it under the group's number until
 * onAfterWriteMsg reports that the host's message is in the chat. A second map, under the same
 * key, remembers whether the room emptied while the card was waiting. Room updates clear the card,
 * and a click on it leads to the group entry's StartConf.
 */
#include "entries/group/CFGroupRichMediaExtEntry.h"

#include <utility>

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IConfEntryServiceMgr.h"
#include "IConfGroupEntry.h"
#include "IConfRoomInfo.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "entries/group/GroupStartTips.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "win/WinTypes.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFGroupRichMediaExtEntry";
constexpr LPCWSTR kReportCardClick = L"0X80064A0";
constexpr int kEvtWriteCardNow = 5;

// Looked up for each use and not kept. The result is null when the manager or the service is not
// available, so callers test it.
CJMComPtr<IConfEntryRichMediaMgr> CardObject() {
    CJMComPtr<IConfEntryServiceMgr> spServiceMgr;
    CJMComPtr<IConfEntryRichMediaMgr> spCards;
    if (GetConfEntryServiceMgr(spServiceMgr) && spServiceMgr) spServiceMgr->GetRichMediaMgr(&spCards);
    return spCards;
}

CJMComPtr<IConfEntryGroupDataReportMgr> ApplicationObject() {
    CJMComPtr<IConfEntryServiceMgr> spServiceMgr;
    CJMComPtr<IConfEntryGroupDataReportMgr> spApp;
    if (GetConfEntryServiceMgr(spServiceMgr) && spServiceMgr) spServiceMgr->GetGroupDataReportMgr(&spApp);
    return spApp;
}

// Null data, or a key that GetDWord does not fill, reads as 0. The callers therefore treat 0 as
// "not given".
DWORD ReadDWord(IJMData* pData, LPCSTR key) {
    DWORD dwValue = 0;
    if (pData != nullptr) pData->GetDWord(key, &dwValue);
    return dwValue;
}

}  // namespace

CCFGroupRichMediaExtEntry::CCFGroupRichMediaExtEntry() {
    if (m_spInviteExt) m_spInviteExt->BindOnInviteEvt(&CCFGroupRichMediaExtEntry::OnInviteEvt);
    if (m_spClickExt) {
        m_spClickExt->BindOnRichMediaMsgCtrlClick(&CCFGroupRichMediaExtEntry::OnRichMediaMsgCtrlClick);
        // Registration comes after the binding, so the host cannot call an adapter that has no
        // handler yet.
        CoreRegisterExtension(com::IidOf<IRichMediaMsgCtrlExt>(), nullptr, m_spClickExt->GetUnknown());
    }
    if (m_spRoomInfoExt) {
        m_spRoomInfoExt->BindOnAppInfoUpdate(&CCFGroupRichMediaExtEntry::OnAppInfoUpdate);
        CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoExt->GetUnknown());
    }
    if (m_spMsgWrittenExt) {
        m_spMsgWrittenExt->BindonAfterWriteMsg(&CCFGroupRichMediaExtEntry::onAfterWriteMsg);
        CoreRegisterExtension(com::IidOf<IAppMoreMsgItemEventExt>(), nullptr, m_spMsgWrittenExt->GetUnknown());
    }
}

// Each registered adapter is unregistered as part of its teardown. The invitation adapter needs no
// such step, because it was never registered and is handed out by GetExtension.
CCFGroupRichMediaExtEntry::~CCFGroupRichMediaExtEntry() {
    m_spInviteExt.Teardown();
    m_spClickExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IRichMediaMsgCtrlExt>(), p->GetUnknown()); });
    m_spRoomInfoExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
    m_spMsgWrittenExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IAppMoreMsgItemEventExt>(), p->GetUnknown()); });
    m_mapPendingCards.clear();
    m_mapInviteFlags.clear();
}

HRESULT STDMETHODCALLTYPE CCFGroupRichMediaExtEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    if (point != com::IidOf<IConfMsgRouteExt>() || !m_spInviteExt) return E_NOINTERFACE;
    IUnknown* pListener = m_spInviteExt->GetUnknown();
    // The caller receives a reference of its own and has to release it.
    pListener->AddRef();
    *out = pListener;
    return S_OK;
}

// 1 means an invitation has started, 0 that the room emptied afterwards, and -1 that nothing is
// recorded.
int CCFGroupRichMediaExtEntry::InviteFlag(DWORD dwGroupUin) const {
    auto it = m_mapInviteFlags.find(dwGroupUin);
    return it == m_mapInviteFlags.end() ? -1 : static_cast<int>(it->second);
}

HRESULT CCFGroupRichMediaExtEntry::OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData) {
    using namespace Calyx::ConfMsgRoute;
    if (dwUin == 0 || nChatType != kChatGroup) return S_FALSE;
    if (pEvtData != nullptr) {
        BOOL bNeedAutoJoin = FALSE;
        pEvtData->GetBool("bNeedAutoJoin", &bNeedAutoJoin);
        FOLIO_AVLOG(2, kTag, L"ConfMsgRouteEvt_OnInviteEvt::bNeedAutoJoin[%d]", bNeedAutoJoin);
        // An invitation that joins by itself leaves neither a flag nor a card.
        if (bNeedAutoJoin) return S_FALSE;
    }
    if (eEvt == IET_StartInvite) {
        m_mapInviteFlags[dwUin] = 1;
        return S_OK;
    }
    // Other events are accepted without effect. The two that pass differ only in when the card is
    // written.
    if (eEvt != IET_DisposeMsg && eEvt != kEvtWriteCardNow) return S_OK;

    CJMComPtr<IConfEntryRichMediaMgr> spCards = CardObject();
    if (!spCards) return S_OK;
    const DWORD dwInviteUin = ReadDWord(pEvtData, "dwInviteUin");
    const DWORD dwStartType = ReadDWord(pEvtData, "dwStartType");
    const DWORD dwShareType = ReadDWord(pEvtData, "dwShareType");
    const DWORD dwInviteTime = ReadDWord(pEvtData, "dwInviteTime");
    CJMStringW strName;
    // Without an inviter the name stays empty and the title is the tip text alone. The sender then
    // falls back to the user's own number.
    if (dwInviteUin != 0) strName = Util::Group::GetGroupMemShowName(dwUin, dwInviteUin);

    CJMStringW strText, strIcon;
    CJMComPtr<IJMData> spCardData = Util::Data::NewData();
    if (spCardData) {
        spCardData->SetDWord("dwStartType", dwStartType);
        spCardData->SetDWord("dwShareType", dwShareType);
        spCardData->SetDWord("dwInviteTime", dwInviteTime);
        // Fills both strings from the start and share types. They stay empty when no data object
        // could be made.
        ConfUtil::GetInviteTipInfo(tagConfSessionID(dwUin, kSessionGroup), dwStartType, dwShareType,
                                   ConfUtil::InviteTip_GroupTab, strText, strIcon);
    }
    const CJMStringW strTitle = strName + strText;
    const DWORD dwSender = dwInviteUin != 0 ? dwInviteUin : Util::Contact::GetSelfUin();

    // The immediate card bypasses the pending map, so a card already waiting for this group stays
    // there.
    if (eEvt == kEvtWriteCardNow) {
        spCards->WriteRichMediaMsg(dwUin, kChatGroup, dwSender, strTitle, CJMBSTR(strIcon.GetString()), spCardData);
        return S_OK;
    }
    auto spCard = std::make_unique<PendingCard>(
        PendingCard{GetTickCount(), dwUin, kChatGroup, dwSender, strTitle, strIcon, spCardData});
    // try_emplace leaves an existing entry alone, and the assignment further down replaces its
    // card and frees the old one. Each group thus has at most one waiting card, the latest.
    auto [it, inserted] = m_mapPendingCards.try_emplace(dwUin, nullptr);
    if (!inserted)
        FOLIO_AVLOG(2, kTag,
                    L"不太可能到达这里，邀请信息只会展示一条的，后面有新的邀请到来的时候，就把就的删掉");
    it->second = std::move(spCard);
    return S_OK;
}

HRESULT CCFGroupRichMediaExtEntry::onAfterWriteMsg(DWORD, DWORD dwUin, int nChatType) {
    if (nChatType != kChatGroup) return E_FAIL;
    auto it = m_mapPendingCards.find(dwUin);
    // This is called for any message written in the group, so having no waiting card is the normal
    // case.
    if (it == m_mapPendingCards.end()) return S_OK;
    // Out of the map before the card is written: writing it is a message of its own.
    const std::unique_ptr<PendingCard> spCard = std::move(it->second);
    m_mapPendingCards.erase(it);

    CJMComPtr<IConfEntryRichMediaMgr> spCards = CardObject();
    if (!spCards || !spCard) return S_OK;
    spCards->WriteRichMediaByInviteTime(spCard->dwGroupUin, nChatType, spCard->dwInviteUin, spCard->strTitle,
                                        CJMBSTR(spCard->strIcon.GetString()), spCard->spCardData);
    auto flag = m_mapInviteFlags.find(dwUin);
    if (flag != m_mapInviteFlags.end()) {
        // Example: the invitation sets the flag to 1 and the room empties before the host's
        // message is written, which sets it to 0. The card written just above is then cleared at
        // once. With the flag still at 1 the card stays.
        if (flag->second == 0) spCards->ClearRichMedia(dwUin, nChatType);
        // The flag matters only while a card waits. Later room updates clear the card directly.
        m_mapInviteFlags.erase(flag);
    }
    return S_OK;
}

HRESULT CCFGroupRichMediaExtEntry::OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo) {
    if (sessionID.GetChatType() != kChatGroup) return S_FALSE;
    if (pRoomInfo == nullptr) return E_FAIL;
    DWORD dwUserCount = 0, dwAppType = 0;
    pRoomInfo->get_UserCount(&dwUserCount);
    pRoomInfo->get_AppType(&dwAppType);
    FOLIO_AVLOG(2, kTag, L"OnAppInfoUpdate csid[%lu %d] dwUnserCnt[%lu] appType[%d]", sessionID.dwUin,
                static_cast<int>(sessionID.dwType), dwUserCount, static_cast<int>(dwAppType));
    // Both values must be non-zero for a running conference: 3 users with application type 0 count
    // as ended. Values the getters leave untouched are 0 and count as ended too.
    if (dwUserCount != 0 && dwAppType != 0) return S_OK;
    if (CJMComPtr<IConfEntryRichMediaMgr> spCards = CardObject()) spCards->ClearRichMedia(sessionID.dwUin, kChatGroup);
    auto flag = m_mapInviteFlags.find(sessionID.dwUin);
    // Only an existing flag is changed. Creating one here would mark a group that has no
    // invitation under way.
    if (flag != m_mapInviteFlags.end()) flag->second = 0;
    return S_OK;
}

HRESULT CCFGroupRichMediaExtEntry::OnRichMediaMsgCtrlClick(DWORD dwUin, int nChatType, IJMData* pBizData) {
    if (nChatType != kChatGroup) return S_FALSE;
    if (dwUin == 0) return S_OK;
    const DWORD dwStartType = ReadDWord(pBizData, "dwStartType");
    if (pBizData != nullptr) {
        if (CJMComPtr<IConfEntryGroupDataReportMgr> spApp = ApplicationObject())
            spApp->ReportRichMediaJoin(dwUin, dwStartType, ReadDWord(pBizData, "dwShareType"));
        Util::Core::SendReport(kReportCardClick);
    }
    // Start type 1 joins as audio. Every other value, including the 0 read from missing data,
    // joins as ESTART_VISITOR.
    const INT eStartType = dwStartType == 1 ? ESTART_AUDIO : ESTART_VISITOR;

    CJMComPtr<IConfGroupEntry> spEntry;
    if (!Util::Core::GetService(&spEntry) || !spEntry) return S_OK;
    INT nReason = 0;
    // The card may be clicked long after it was written, so permission is asked at the click. A
    // refusal is explained by a tip chosen by reason code.
    if (!spEntry->CanStart(dwUin, &nReason)) {
        WriteGroupRefusalTip(dwUin, nReason,
                             {{5, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt"},
                              {4, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt2"},
                              {6, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3"}});
        return E_FAIL;
    }
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    // Marks the start as an answer to an invitation. If no data object could be made, StartConf
    // receives null options.
    if (spOptions) spOptions->SetBool("bInvited", TRUE);
    spEntry->StartConf(dwUin, eStartType, spOptions);
    return S_OK;
}

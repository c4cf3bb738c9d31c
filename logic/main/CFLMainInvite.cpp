// The invitations of CCFLMain: the listed users at the first start of a room this side
// requested, the late invitation of waiting accounts once they are members of the group, the
// watch over an unanswered one-to-one invitation, and the invitation notice in the chat.
#include "logic/main/CFLMain.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/InviteInfo.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "hearth/NumberText.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "tiller/ChatSession.h"
#include "tiller/ChatState.h"
#include "tiller/MsgPack.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLMain";
constexpr int kLogLevel = 2;

constexpr INT kEventMemberChangeDetail = 29;  // EVENT_MEMBER_CHANGE_DETAIL
constexpr LONG kCloseReason = 1000;
constexpr DWORD kCloseInviteUnanswered = 12;
constexpr DWORD kInviteMsgShowType = 23;

constexpr LPCWSTR kLogInviteFailed = L"InviteUser | *** FAILED! (pRoomInfo=%p)";

// The account number of a list item: a 32-bit number, or the low half of a 64-bit one.
BOOL ReadUinAt(IJMArray* pList, DWORD dwIndex, DWORD* pdwUin) {
    // The 32-bit read is tried first and the 64-bit one only when it fails; a 64-bit entry of
    // 0x100000005 comes out as 5. If neither works, the result is FALSE and *pdwUin keeps its old
    // value.
    DWORD dwUin = 0;
    ULONGLONG u64Uin = 0;
    if (SUCCEEDED(pList->GetDWord(dwIndex, &dwUin))) {
        *pdwUin = dwUin;
        return TRUE;
    }
    if (SUCCEEDED(pList->GetUInt64(dwIndex, &u64Uin))) {
        *pdwUin = static_cast<DWORD>(u64Uin);
        return TRUE;
    }
    return FALSE;
}

// A null list or a failed count reads as 0, so callers can loop over a list they did not get
// without a check of their own.
DWORD CountOf(IJMArray* pList) {
    DWORD dwCount = 0;
    if (pList == nullptr || FAILED(pList->GetCount(&dwCount))) return 0;
    return dwCount;
}

// Removes every account of the list that `isMember` names; an entry after a removed one is
// read in its turn, so that two members in a row both go.
template <class F>
void RemoveMembers(IJMArray* pList, F&& isMember) {
    // The count is read again each round because RemoveAt shrinks the list. With 5, 7, 9 and the
    // members 5 and 7, index 0 is removed twice, then 9 is kept and the loop ends at 1. An entry
    // that cannot be read stays in the list and is stepped over.
    for (DWORD i = 0; i < CountOf(pList);) {
        DWORD dwUin = 0;
        if (ReadUinAt(pList, i, &dwUin) && isMember(dwUin))
            pList->RemoveAt(i);
        else
            ++i;
    }
}

// The abstract text of the invitation notice by start type.
LPCWSTR InviteAbstractId(DWORD dwStartType) {
    // Types 3, 4 and 5 share the screen text; a type without a case of its own, such as 1 or 6,
    // gets the audio text.
    switch (dwStartType) {
        case 2: return L"Conference_Tips_InviteAbstract_Video";
        case 3:
        case 4:
        case 5: return L"Conference_Tips_InviteAbstract_ScreenShare";
        case 9: return L"Conference_Tips_InviteAbstract_WhiteboardShare";
        default: return L"Conference_Tips_InviteAbstract_Audio";
    }
}

}  // namespace

void CCFLMain::StartInviteListeners() {
    if (!m_spGroupEventExt) return;
    // The handler is bound before the adapter is registered, so that the first event delivered
    // already finds OnGroupEvent.
    m_spGroupEventExt->BindOnGroupEvent(&CCFLMain::OnGroupEvent);
    CoreRegisterExtension(com::IidOf<IJMGroupEventExt>(), nullptr, m_spGroupEventExt->GetUnknown());
}

void CCFLMain::StopInviteListeners() {
    m_spGroupEventExt.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IJMGroupEventExt>(), pAdapter->GetUnknown()); });
    // Accounts still waiting for the partial round are dropped, and a kTimerPartialInvite tick
    // that comes later finds no list and does nothing. The lock is needed because OnGroupEvent and
    // that timer use the same pointer.
    Util::CJMAutoSpinLock lock(m_inviteLock);
    m_spPendingInvites = nullptr;
}

// The notice goes out only after an invitation that was sent: a session that invites nobody
// writes nothing into the chat or its history.
void CCFLMain::InviteListedUsers() {
    if (FAILED(InviteUser())) return;
    // Erasing first leaves a single pending notice when this runs twice within the delay.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerInviteTip);
    JMTimer::SetTimeout(kInviteTipDelayMs, m_spTimerCallback, kTimerInviteTip);
}

HRESULT CCFLMain::InviteUser() { return InternalInviteUser(nullptr); }

HRESULT CCFLMain::InviteUser(IJMArray* pInviteAccounts) {
    // Null has to be refused here: InternalInviteUser takes it as the sign for the full round and
    // would invite the listed users instead.
    if (pInviteAccounts == nullptr) return E_INVALIDARG;
    return InternalInviteUser(pInviteAccounts);
}

// Null starts the full round, a list the partial one for those accounts. The session, room, global
// info and adapter are fetched first, and a missing one ends the call with nothing sent. The flags
// and the watch timer are touched only after the adapter has accepted the invitation, so a failed
// call starts no wait for an answer.
HRESULT CCFLMain::InternalInviteUser(IJMArray* pInviteAccounts) {
    const BOOL bPartial = pInviteAccounts != nullptr ? TRUE : FALSE;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (!GetSession(&spSession) || FAILED(spSession->GetRoomInfo(&spRoomInfo)) || !spRoomInfo) {
        FOLIO_AVLOG(kLogLevel, kTag, kLogInviteFailed, spRoomInfo.p());
        return E_FAIL;
    }
    tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr();
    if (pGlobalInfo == nullptr) {
        FOLIO_AVLOG(kLogLevel, kTag, kLogInviteFailed, spRoomInfo.p());
        return E_FAIL;
    }
    // A side that came in through an invitation must not send its own. The E_FAIL also keeps
    // InviteListedUsers from arming the chat notice.
    if (pGlobalInfo->bInvited == 1) {
        FOLIO_AVLOG(kLogLevel, kTag, L"InviteUser | *** FAILED! (pRoomInfo=%p) | 通过邀请进房的，不应该再发出邀请!",
                    spRoomInfo.p());
        return E_FAIL;
    }
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (!GetAdapterLogic(&spAdapter)) {
        FOLIO_AVLOG(kLogLevel, kTag, kLogInviteFailed, spRoomInfo.p());
        return E_FAIL;
    }
    CJMComPtr<CInviteInfo> spInfo(new (std::nothrow) CInviteInfo());
    if (!spInfo) return E_OUTOFMEMORY;
    FillInviteRoomFields(spInfo, spSession, spRoomInfo, pGlobalInfo->nFromType);
    // A partial round goes out without the peer's automatic join, whatever the global setting
    // says.
    if (bPartial) {
        spInfo->pInviteAccounts = pInviteAccounts;
        spInfo->bPeerAutoJoin = FALSE;
    } else {
        spInfo->bPeerAutoJoin = pGlobalInfo->bPeerAutoJoin;
    }
    spInfo->strAllUins = L"InviteUser:";

    // The global list is pruned in place: members leave it, and the rest is the waiting list
    // against which OnGroupEvent matches new members. This comes before the send, so the list
    // stays pruned even if InviteUsers fails.
    if (pGlobalInfo->pInviteUins) {
        tagConfSessionID sessionID;
        spRoomInfo->get_SessionID(&sessionID);
        const DWORD dwGroupUin = sessionID.dwUin;
        // The two lookups take their arguments in opposite order, account first in the partial
        // round and group first in the full one. Both are DWORDs, so a swap would go unnoticed.
        if (bPartial)
            RemoveMembers(pGlobalInfo->pInviteUins, [&](DWORD dwUin) { return Util::Group::IsGroupMember(dwUin, dwGroupUin); });
        else
            RemoveMembers(pGlobalInfo->pInviteUins,
                          [&](DWORD dwUin) { return Util::Group::IsUinExistInGroupMemberList(dwGroupUin, dwUin); });
    }

    if (FAILED(spAdapter->InviteUsers(spInfo))) {
        FOLIO_AVLOG(kLogLevel, kTag, kLogInviteFailed, spRoomInfo.p());
        return E_FAIL;
    }
    pGlobalInfo->bHasInvited = 1;
    pGlobalInfo->bWaitingAnswer = 1;
    // Each accepted round starts the 60 s watch afresh. It is an interval and keeps firing until
    // HandleEvt_OnUserListChanged erases it.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerInviteWatch);
    JMTimer::SetInterval(kInviteWatchPeriodMs, m_spTimerCallback, kTimerInviteWatch);
    BOOL bWaitPanel = FALSE;
    if (SUCCEEDED(spAdapter->GetFlag(0, &bWaitPanel)) && bWaitPanel) {
        SetBuddyWaitText(TRUE);
    }
    return S_OK;
}

HRESULT CCFLMain::HandleEvt_OnUserListChanged() {
    BOOL bHasInvited = FALSE;
    if (tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr()) {
        pGlobalInfo->bWaitingAnswer = 0;
        bHasInvited = pGlobalInfo->bHasInvited;
    }
    // Erased even when no invitation was recorded, because a changed user list ends the wait. Left
    // running, the next tick could close a one-to-one session that has been answered.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerInviteWatch);
    CJMComPtr<IConfAdapterLogic> spAdapter;
    BOOL bWaitPanel = FALSE;
    if (bHasInvited && GetAdapterLogic(&spAdapter) && SUCCEEDED(spAdapter->GetFlag(0, &bWaitPanel)) && bWaitPanel) {
        SetBuddyWaitText(FALSE);
    }
    return S_OK;
}

void CCFLMain::SetBuddyWaitText(BOOL bWaiting) {
    CJMComPtr<IConfAdapterLogic> spAdapter;
    // Without a main panel or an adapter the text is skipped silently; the invitation itself does
    // not depend on it.
    if (!m_spMainPanelCtrl || !GetAdapterLogic(&spAdapter)) return;
    CJMStringW strName;
    spAdapter->GetDisplayName(&strName);
    CFmtString props;
    props.PropertyStr(L"NAME", strName.GetString());
    const CJMStringW strText =
        props.DoFormat(LoadPluginString(bWaiting ? L"Conference_Buddy_WaitText" : L"Conference_Buddy_AcceptText"));
    CJMBSTR bsText(strText.GetString());
    m_spMainPanelCtrl->ShowErrorTip(bsText, bWaiting ? FALSE : TRUE, TRUE);
}

HRESULT CCFLMain::OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData) {
    if (dwGroupId == 0) return E_INVALIDARG;
    tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr();
    // pWaiting is borrowed from the global info and edited in place below. A missing list counts
    // as empty and ends the call before the event is looked at.
    IJMArray* pWaiting = pGlobalInfo != nullptr ? pGlobalInfo->pInviteUins.p() : nullptr;
    const DWORD dwWaiting = CountOf(pWaiting);
    if (dwWaiting == 0) return S_OK;
    if (GetUin() != dwGroupId || nEvent != kEventMemberChangeDetail || pData == nullptr) return S_OK;

    CJMComPtr<IJMArray> spNewUins;
    pData->GetArray("arrNewUin", &spNewUins);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLMain::OnGroupEvent, EVENT_MEMBER_CHANGE_DETAIL, dwGroupId[%lu], pNewArraySize[%d], "
                L"waitingListSize[%d] ",
                dwGroupId, static_cast<int>(CountOf(spNewUins)), static_cast<int>(dwWaiting));
    int nAppended = 0;
    for (DWORD i = 0; i < CountOf(spNewUins); ++i) {
        DWORD dwNewUin = 0;
        if (!ReadUinAt(spNewUins, i, &dwNewUin)) continue;
        BOOL bWaiting = FALSE;
        // Taking the account off the waiting list is also the test whether it was waiting. With 5,
        // 5, 8 waiting and 5, 5 new, the first 5 removes both entries and is appended once; the
        // second finds none and is skipped.
        RemoveMembers(pWaiting, [&](DWORD dwUin) {
            if (dwUin != dwNewUin) return false;
            bWaiting = TRUE;
            return true;
        });
        if (!bWaiting) continue;
        CJMComPtr<IJMData> spAccount = Util::Data::NewData();
        if (!spAccount) continue;
        spAccount->SetUInt64("uint64_account", dwNewUin);
        spAccount->SetDWord("uint32_account_type", 1);
        // The lock covers both the creation of the list and the append, since
        // OnTimer_StartInvitePartial may take the list away in between.
        Util::CJMAutoSpinLock lock(m_inviteLock);
        if (!m_spPendingInvites && (!Util::Data::CreateJMArray(&m_spPendingInvites) || !m_spPendingInvites)) continue;
        m_spPendingInvites->AddData(spAccount);
        ++nAppended;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMain::OnGroupEvent, EVENT_MEMBER_CHANGE_DETAIL, pArrUinSize[%d]", nAppended);
    // Accounts from several events within the delay gather in one list, which the timer then takes
    // as a whole.
    if (nAppended != 0) JMTimer::SetTimeout(kPartialInviteDelayMs, m_spTimerCallback, kTimerPartialInvite);
    return S_OK;
}

BOOL CCFLMain::OnInviteTimer(DWORD dwTimerId) {
    switch (dwTimerId) {
        case kTimerInviteWatch: OnTimer_InviteWatch(); return TRUE;
        case kTimerPartialInvite: OnTimer_StartInvitePartial(); return TRUE;
        case kTimerInviteTip: OnTimer_InviteTipMsg(); return TRUE;
        default: return FALSE;
    }
}

// An unanswered invitation ends the session only when it is one-to-one; a group session stays
// open. bWaitingAnswer is not consulted, so stopping this timer is what protects an answered call.
void CCFLMain::OnTimer_InviteWatch() {
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    BOOL bOneToOne = FALSE;
    if (!GetSession(&spSession) || !GetAdapterLogic(&spAdapter)) return;
    if (SUCCEEDED(spAdapter->GetOneToOneFlag2(&bOneToOne)) && bOneToOne)
        spSession->Close(kCloseReason, kCloseInviteUnanswered);
}

void CCFLMain::OnTimer_StartInvitePartial() {
    CJMComPtr<IJMArray> spPending;
    {
        // The list is taken out under the lock and used after it is released, so that no other
        // thread spins while InviteUser calls into the session and the adapter.
        Util::CJMAutoSpinLock lock(m_inviteLock);
        spPending = std::move(m_spPendingInvites);
        m_spPendingInvites = nullptr;
    }
    // A second tick, or one after StopInviteListeners, finds nothing to invite.
    if (!spPending) return;
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMain::OnTimer_StartInvitePartial");
    InviteUser(spPending);
}

HRESULT CCFLMain::OnTimer_InviteTipMsg() {
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (!GetSession(&spSession) || FAILED(spSession->GetRoomInfo(&spRoomInfo)) || !spRoomInfo) return S_OK;
    tagConfSessionID sessionID;
    spRoomInfo->get_SessionID(&sessionID);
    const DWORD dwUin = sessionID.dwUin;
    const DWORD dwTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();

    CJMComPtr<IJMMsgPack> spPack;
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) return E_FAIL;
    ConfUtil::FillDefaultMsgFont(spPack, dwTime);
    ConfUtil::FillMsgTextFormat(spPack, LoadPluginString(InviteAbstractId(GetStartType())), FALSE);
    CJMComPtr<IJMData> spOptions = ConfUtil::NewInviteMsgOptions(dwTime, dwSelfUin);
    if (!spOptions) return E_FAIL;
    const CJMStringW strKey = Util::String::UInt32ToStr(dwUin);

    // Session types other than discussion, group and buddy get no notice and still return S_OK.
    switch (sessionID.dwType) {
        case kSessionDiscuss:
        case kSessionGroup: {
            const BOOL bGroup = sessionID.dwType == kSessionGroup ? TRUE : FALSE;
            const LPCWSTR pszKind = bGroup ? L"group" : L"discuss";
            const int nChatType = bGroup ? 1 : 3;
            ConfUtil::TrackInviteMsg(pszKind, bGroup ? L"groupConfInvite" : L"discConfInvite", strKey, spOptions);
            // Only an open chat window is written to directly; the session list entry and the
            // saved message follow in either case.
            if (Util::ChatSession::IsChatSessionOpen(dwUin, nChatType))
                Util::ChatSession::WriteMsgInChatSession(dwUin, nChatType, spPack, kInviteMsgShowType, spOptions, 1);
            Util::Misc::AddToSessionListDelay(pszKind, L"msg", strKey);
            Util::Msg::SaveMsg194(pszKind, dwSelfUin, dwSelfUin, dwUin, spPack, spOptions, nullptr);
            break;
        }
        case kSessionBuddy: {
            BOOL bRoomRequest = FALSE;
            spSession->GetRoomRequestFlag(&bRoomRequest);
            if (Util::ChatSession::IsChatSessionOpen(dwUin, 0)) {
                CJMComPtr<IJMData> spMsgData = Util::Data::NewData();
                if (spMsgData) {
                    spMsgData->SetDWord("dwSenderUin", bRoomRequest ? dwSelfUin : dwUin);
                    spOptions->SetData("iMsgData", spMsgData);
                }
                Util::ChatSession::WriteMsgInChatSession(dwUin, 0, spPack, kInviteMsgShowType, spOptions, 1);
            }
            Util::Misc::AddToSessionListDelay(L"contact", L"buddy", strKey);
            // The second argument of SaveMsg194 follows the same choice as dwSenderUin above:
            // oneself when this side requested the room, otherwise the peer. The first argument is
            // the opposite party.
            if (bRoomRequest)
                Util::Msg::SaveMsg194(L"buddy", dwUin, dwSelfUin, dwUin, spPack, spOptions, nullptr);
            else
                Util::Msg::SaveMsg194(L"buddy", dwSelfUin, dwUin, dwUin, spPack, spOptions, nullptr);
            break;
        }
        default: break;
    }
    return S_OK;
}

// The invitation in the chat and in the host's routing: the chat message, the answers to the
// route filter, the pop-up tip's showing and closing, and the route sink.
#include "signalling/ConfMsgRouteMgr.h"

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupInfo.h"
#include "keelson/MsgSettingServices.h"
#include "signalling/DecimalText.h"
#include "signalling/InviteRouteBag.h"
#include "tiller/ChatSession.h"
#include "tiller/ChatState.h"
#include "tiller/MsgChain.h"
#include "tiller/MsgPack.h"
#include "tiller/PopupTip.h"
#include "tiller/TrackMsg.h"
#include "win/Window.h"

using InviteRoute::ChatKey;
using InviteRoute::ChatTypeToRouteKind;
using InviteRoute::HostService;
using InviteRoute::kConfInvite;

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfMsgRouteMgr";
// CloseTip in ConfMsgRouteMgr.cpp looks tips up by its own constant with this text; if the two
// differ, tips shown here can no longer be closed there.
constexpr LPCWSTR kTipType = L"strTIPSTYPE_INSTANTMSG";
constexpr DWORD kTipAutoShowSeconds = 15;
constexpr DWORD kInviteMsgShowType = 23;
constexpr DWORD kInviteSound = 2;
constexpr LPCWSTR kReportTipShow = L"0X8003E2B";
constexpr LPCWSTR kReportTipWhileMinimised = L"0X8004302";

bool IsRoutedChatType(int nChatType) { return nChatType == 0 || nChatType == 1 || nChatType == 3; }

// Compares a wide string with a narrow key, exactly and with regard to case. A shorter text stops
// at its own terminator, which differs from the next key character, and the last test refuses a
// longer one: against the key "abc", both "ab" and "abcd" fail.
bool Is(BSTR bs, LPCSTR pszKey) {
    if (bs == nullptr) return false;
    for (; *pszKey != '\0'; ++pszKey, ++bs)
        if (*bs != static_cast<wchar_t>(*pszKey)) return false;
    return *bs == L'\0';
}

// A receive setting under which the host shows nothing of its own for the chat.
bool IsQuietDiscussSetting(DWORD dwSetting) { return dwSetting == 2 || dwSetting == 3; }
bool IsQuietGroupType(int nType) { return nType == 2 || nType == 3 || nType == 4; }

}  // namespace

// Asked about one behaviour at a time. The result flag is both input and output: it is changed
// only where this code has an answer, and otherwise keeps the value it came with. The return value
// is S_OK throughout and carries no decision.
HRESULT CConfMsgRouteMgr::OnMsgRoute(BSTR bsRouteType, BSTR bsSubType, BSTR bsKey, BSTR bsBehavior, BOOL* pbResult,
                                     IJMData* pData) {
    if (pbResult == nullptr || bsSubType == nullptr || CJMStringW(bsSubType) != kConfInvite) return S_OK;
    const DWORD dwUin = static_cast<DWORD>(ConfText::ParseDecimal(CJMStringW(bsKey), 0xFFFFFFFFull));
    const int nChatType = InviteRoute::RouteKindToChatType(bsRouteType, dwUin);
    if (nChatType < 0) return S_OK;
    // Dispose is left out on purpose of the check: a chat set to quiet loses sound, tip and tray,
    // but its message still reaches the dispose branch below.
    const bool bQuietable = Is(bsBehavior, Folio::MsgRoute::kBehaviorPlaySound) ||
                            Is(bsBehavior, Folio::MsgRoute::kBehaviorShowTip) ||
                            Is(bsBehavior, Folio::MsgRoute::kBehaviorAddTray);

    // Unlike the quiet cases, an active view does not return here. The TRUE set now is what the
    // dispose branch below reads when it decides to take the message off the chain.
    if (Util::ChatSession::IsChatViewActived(dwUin, nChatType)) {
        *pbResult = TRUE;
    } else if (nChatType == 3) {
        if (bQuietable) {
            CJMComPtr<IDiscussMgr> spDiscussMgr;
            CJMComPtr<IJMDiscuss> spDiscuss;
            DWORD dwSetting = 0;
            // Each step has to succeed before the chat counts as quiet. If the discussion or its
            // setting cannot be read, the invitation is treated as a normal one.
            if (GetDiscussMgr(spDiscussMgr) && spDiscussMgr && SUCCEEDED(spDiscussMgr->GetDiscuss(dwUin, &spDiscuss)) &&
                spDiscuss && SUCCEEDED(spDiscuss->GetRecvSetting(&dwSetting)) && IsQuietDiscussSetting(dwSetting)) {
                *pbResult = TRUE;
                return S_OK;
            }
        }
    } else if (nChatType == 1) {
        CJMComPtr<IUnknown> spGroup;
        // For a group that cannot be found, no behaviour is carried out and the result flag stays
        // as it came.
        if (!Util::Group::GetGroupObject(dwUin, &spGroup) || !spGroup) return S_OK;
        if (bQuietable) {
            const int nType = Util::Group::CMsgPrevent(spGroup).GetSelfConfigTypeEx();
            FOLIO_AVLOG(2, kTag, L"OnMsgRoute, dwGroupUin[%lu], nRecvType[%d]", dwUin, nType);
            if (IsQuietGroupType(nType)) {
                *pbResult = TRUE;
                return S_OK;
            }
        }
    }

    const LPCWSTR pszKind = ChatTypeToRouteKind(nChatType);
    if (Is(bsBehavior, Folio::MsgRoute::kBehaviorPlaySound)) {
        // The flag is set only when a sound service was there to be called; otherwise the value
        // passed in stands.
        if (CJMComPtr<IJMSoundService> spSound = HostService<IJMSoundService>()) {
            spSound->PlaySound(kInviteSound);
            *pbResult = TRUE;
        }
    } else if (Is(bsBehavior, Folio::MsgRoute::kBehaviorDispose)) {
        const CJMStringW strKey = ChatKey(dwUin);
        // The value may come from the caller or from the active-view case above. The chat goes on
        // the recent-session list in both cases, whether or not the message is disposed.
        if (*pbResult) {
            if (CJMComPtr<IJMMsgChainService> spChains = HostService<IJMMsgChainService>()) {
                CJMBSTR bsKind(pszKind), bsChatKey(strKey);
                spChains->DisposeMsg(bsKind, bsSubType, bsChatKey, pData);
            }
        }
        Util::Misc::AddToSessionListDelay(pszKind, L"msg", strKey);
    } else if (Is(bsBehavior, Folio::MsgRoute::kBehaviorShowTip)) {
        // Showing the tip leaves the result flag alone. The report after it separates tips shown
        // while the chat's window is minimised from the rest.
        ShowPopupTip(dwUin, nChatType, pData);
        if (IsIconic(Util::ChatSession::GetChatSessionMainHWnd(dwUin, nChatType)))
            Util::Core::SendReport(kReportTipWhileMinimised);
    }
    return S_OK;
}

// Writes its display options into the caller's bag and passes that same bag to the tip service.
// The bag must carry dwUin and nChatType, as FillInviteEvtBag sets them, because the tip's timer
// handler identifies the chat by them.
void CConfMsgRouteMgr::ShowPopupTip(DWORD dwUin, int nChatType, IJMData* pData) {
    CJMComPtr<IJMPopupTipService> spTips = HostService<IJMPopupTipService>();
    if (!spTips || pData == nullptr) return;
    FOLIO_AVLOG(2, kTag, L"ShowPopupTip, dwUin[%lu], nChatType[%d]", dwUin, nChatType);
    pData->SetDWord("dwAutoShowTime", kTipAutoShowSeconds);
    pData->SetBool("bCustomTitleTips", TRUE);
    pData->SetBool("bNoNeedClear", TRUE);
    CJMBSTR bsType(kTipType), bsKey(ChatKey(dwUin));
    // The sink's slots are bound in Initialize and emptied in Uninitialize, so the tip's callbacks
    // reach this object only between the two.
    spTips->ShowTip(m_spTipSink.p(), pData, bsType, bsKey, 1, 1);
    Util::Core::SendReport(kReportTipShow);
}

HRESULT CConfMsgRouteMgr::OnTipTimerNeedDestroy(IZKFrame*, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    // If the bag has no chat type, -1 remains and CloseTip returns without doing anything, since
    // -1 is not a routed type.
    int nChatType = -1;
    pData->GetDWord("dwUin", &dwUin);
    pData->GetInt("nChatType", &nChatType);
    FOLIO_AVLOG(2, kTag, L"OnTimerNeedDestroy, dwUin[%lu], nChatType[%d]", dwUin, nChatType);
    CloseTip(dwUin, nChatType);
    return S_OK;
}

void CConfMsgRouteMgr::ShowInviteTipsInChatSession(DWORD dwUin, int nChatType, DWORD dwSenderUin, BYTE byStartType,
                                                   BYTE byShareType, IJMData* pRoute, BOOL bSave, BOOL bWrite) {
    const LPCWSTR pszKind = ChatTypeToRouteKind(nChatType);
    if (pszKind == nullptr) return;
    // The current time is only a starting value, for a call without a route bag. The time in the
    // bag is preferred, so the message carries the moment of the invitation and not that of its
    // arrival.
    DWORD dwTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    if (pRoute != nullptr) pRoute->GetDWord("dwTime", &dwTime);
    CJMStringW strText, strIcon;
    ConfUtil::GetInviteTipInfo(MakeConfSessionID(dwUin, nChatType), byStartType, byShareType,
                               ConfUtil::InviteTip_ChatMessage, strText, strIcon);
    FOLIO_AVLOG(2, kTag, L"ShowInviteTipsInChatSession, dwUin[%lu], nChatType[%d], bSave[%d], bWrite[%d], strText[%s]",
                dwUin, nChatType, bSave, bWrite, strText.GetString());

    CJMComPtr<IJMMsgPack> spPack;
    // Without a message pack nothing at all happens: no tracking, no text in the chat, no list
    // entry and no saved message.
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) return;
    ConfUtil::FillDefaultMsgFont(spPack, dwTime);
    ConfUtil::FillMsgTextFormat(spPack, strText, FALSE);

    CJMComPtr<IJMData> spOptions = ConfUtil::NewInviteMsgOptions(dwTime, dwSenderUin);
    if (!spOptions) return;
    const CJMStringW strKey = ChatKey(dwUin);
    // Tracking runs before writing and saving because all three share the options bag, so whatever
    // tracking adds to it goes along with the message. The two key texts are the ones
    // ClearMsgChain uses to convert the tracked message later.
    if (nChatType == 1 || nChatType == 3)
        ConfUtil::TrackInviteMsg(pszKind, nChatType == 1 ? L"groupConfInvite" : L"discConfInvite", strKey, spOptions);
    // TryStartMsgRoute passes its open state here, so a closed chat gets the message through the
    // saved history alone. The session list entry below does not depend on either flag.
    if (bWrite)
        Util::ChatSession::WriteMsgInChatSession(dwUin, nChatType, spPack, kInviteMsgShowType, spOptions, 1);
    Util::Misc::AddToSessionListDelay(pszKind, L"msg", strKey);
    if (bSave)
        Util::Msg::SaveMsg194(pszKind, Util::Contact::GetSelfUin(), dwSenderUin, dwUin, spPack, spOptions, nullptr);
}

// Performs the same two steps as the dispose branch of OnMsgRoute, but without asking a result
// flag first.
void CConfMsgRouteMgr::DisposeChainMsg(DWORD dwUin, int nChatType, IJMData* pData) {
    const LPCWSTR pszKind = ChatTypeToRouteKind(nChatType);
    if (pszKind == nullptr) return;
    const CJMStringW strKey = ChatKey(dwUin);
    if (CJMComPtr<IJMMsgChainService> spChains = HostService<IJMMsgChainService>()) {
        CJMBSTR bsKind(pszKind), bsSubType(kConfInvite), bsKey(strKey);
        spChains->DisposeMsg(bsKind, bsSubType, bsKey, pData);
    }
    Util::Misc::AddToSessionListDelay(pszKind, L"msg", strKey);
}

BOOL CConfMsgRouteMgr::SinkTakes(int nChatType) const { return m_spRouteSink && IsRoutedChatType(nChatType); }

// TRUE says that a sink was called, not that it acted on the click; the result of OnCtrlClick is
// not passed on.
BOOL CConfMsgRouteMgr::TellRouteSink(LPCWSTR pszCtrl, DWORD dwUin, int nChatType, IJMData* pData) {
    if (!SinkTakes(nChatType)) return FALSE;
    CJMComPtr<IConfMsgRouteSink> spSink = m_spRouteSink;  // the sink may set another meanwhile
    CJMBSTR bsCtrl(pszCtrl);
    spSink->OnCtrlClick(bsCtrl, dwUin, nChatType, pData);
    return TRUE;
}

BOOL CConfMsgRouteMgr::IsJoinRefusedForDiscuss(DWORD dwDiscussUin) {
    constexpr DWORD kDiscussAVPrivilege = 0x40;
    BOOL bHasPrivilege = TRUE;  // without the service nothing is refused
    if (CJMComPtr<IPrivilegeService> spPrivilege = HostService<IPrivilegeService>())
        spPrivilege->HasPrivilege(Util::Contact::GetSelfUin(), kDiscussAVPrivilege, &bHasPrivilege);
    // The privilege alone is enough to let the user in; the two discussion checks below matter
    // only for a user without it.
    if (bHasPrivilege) return FALSE;
    // The zeros decide what happens when a service is absent: a check that could not be made keeps
    // 0 and therefore counts as not passed.
    DWORD dwCheck = 0, dwCodeCheck = 0, dwCode = 0;
    if (CJMComPtr<IDiscussCheckService> spCheck = HostService<IDiscussCheckService>())
        spCheck->CheckDiscuss(dwDiscussUin, 0, &dwCheck);
    // If the discussion cannot be fetched, the code stays 0 and is still given to the code check,
    // which then decides on 0.
    CJMComPtr<IDiscussMgr> spDiscussMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (GetDiscussMgr(spDiscussMgr) && spDiscussMgr && SUCCEEDED(spDiscussMgr->GetDiscuss(dwDiscussUin, &spDiscuss)) &&
        spDiscuss)
        spDiscuss->GetAttrCode(&dwCode);
    if (CJMComPtr<IDiscussCodeCheckService> spCodeCheck = HostService<IDiscussCodeCheckService>())
        spCodeCheck->CheckCode(dwCode, &dwCodeCheck);
    // Both checks must pass. With dwCheck 1 and dwCodeCheck 0 the join is refused, and so it is
    // with dwCheck 2 and dwCodeCheck 1, because the first must be exactly 1 while the second may
    // be any value but 0.
    const BOOL bPasses = dwCheck == 1 && dwCodeCheck != 0 ? TRUE : FALSE;
    FOLIO_AVLOG(2, kTag, L"IsJoinRefusedForDiscuss, dwDiscussUin[%lu], dwCheck[%lu], dwCodeCheck[%lu]", dwDiscussUin,
                dwCheck, dwCodeCheck);
    return bPasses ? FALSE : TRUE;
}

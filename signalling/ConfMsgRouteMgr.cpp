/*
 * Turns a pushed room invitation into a bag of route values, then either writes it straight into a
 * chat that is in front or hands it to the host's link route manager with a set of behaviours. The
 * host answers through the listeners bound in the constructor and in Initialize, so control comes
 * back here when a chain message is opened or deleted or the chat was read on another terminal.
 * The pending map, keyed by account and chat type, ties this together: StartMsgRoute adds to it,
 * EndMsgRoute and EndAllMsgRoute take away, GetInviteState looks it up. Changes of state go out as
 * broadcast events through RaiseInviteEvt.
 */
#include "signalling/ConfMsgRouteMgr.h"

#include <vector>

#include "IConfRelationAdapterMgr.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVPushExt.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/XmlConvert.h"
#include "keelson/ContactState.h"
#include "keelson/ContactUtil.h"
#include "keelson/CscConfig.h"
#include "keelson/GroupInfo.h"
#include "keelson/LinkService.h"
#include "keelson/MsgSettingServices.h"
#include "signalling/DecimalText.h"
#include "signalling/InviteRouteBag.h"
#include "signalling/MultiAVReport.h"
#include "tiller/ChatSession.h"
#include "tiller/ChatState.h"
#include "tiller/TrackMsg.h"
#include "win/Window.h"

using namespace Calyx::ConfMsgRoute;
using InviteRoute::ChatKey;
using InviteRoute::ChatTypeToRouteKind;
using InviteRoute::HostService;
using InviteRoute::kConfInvite;

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfMsgRouteMgr";
constexpr LPCWSTR kTipType = L"strTIPSTYPE_INSTANTMSG";
// Initialize makes one route filter registration and one chain disposer registration for each kind
// listed here, so a new kind has to be added to this list before its messages can match.
constexpr LPCWSTR kRouteKinds[] = {L"buddy", L"discuss", L"group"};

// Own statuses under which the message settings decide about tip and sound.
constexpr DWORD kStatusAskSettingsA = 50;
constexpr DWORD kStatusAskSettingsB = 70;
constexpr DWORD kMsgSettingItem = 15;

// The common server configuration of the group threshold.
constexpr WORD kCscAppId = 2;
constexpr DWORD kCscGroupFile = 19;

// Any other type, including the -1 that tagRouteValues starts with, is neither routed, cleared nor
// given a tip to close.
bool IsRoutedChatType(int nChatType) { return nChatType == 0 || nChatType == 1 || nChatType == 3; }

BOOL IsMinimised(DWORD dwUin, int nChatType) { return IsIconic(Util::ChatSession::GetChatSessionMainHWnd(dwUin, nChatType)); }

// Whatever is not a group counts as a discussion, so callers test for type 1 or 3 before asking.
int MultiAVChatKind(int nChatType) { return nChatType == 1 ? kMultiAVChatGroup : kMultiAVChatDiscuss; }

}  // namespace

CConfMsgRouteMgr::CConfMsgRouteMgr() {
    m_spMultiTerminal->BindOnRecvReadMsgNotifyForGroup(&CConfMsgRouteMgr::OnRecvReadMsgNotifyForGroup);
    m_spMultiTerminal->BindOnRecvReadMsgNotifyForDiscuss(&CConfMsgRouteMgr::OnRecvReadMsgNotifyForDiscuss);
}

// The adapters were built with a pointer to this object and are handed to the host as COM objects,
// so they may live longer than the manager. They are torn down before the members go, so that no
// late call has to find a destroyed object.
CConfMsgRouteMgr::~CConfMsgRouteMgr() {
    m_spRouteFilter.Teardown();
    m_spChainDispose.Teardown();
    m_spChainEvt.Teardown();
    m_spTipSink.Teardown();
    m_spMultiTerminal.Teardown();
}

HRESULT CConfMsgRouteMgr::Initialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Initialize", this);
    CoreRegisterExtension(com::IidOf<IMutilTerminalMsgMgrEventExt>(), nullptr, m_spMultiTerminal->GetUnknown());
    // The same filter object is registered once per route kind, and only the match data differs.
    // The match is a flat bag of kind, level and subtype, so OnMsgRoute is asked about conference
    // invitations at this level.
    for (LPCWSTR pszKind : kRouteKinds) {
        CJMComPtr<IJMData> spMatch = Util::Data::NewData();
        if (spMatch) {
            spMatch->SetString("route", pszKind);
            spMatch->SetString("level", kRouteLevel);
            spMatch->SetString("subtype", kConfInvite);
        }
        m_spRouteFilter->BindOnMsgRoute(&CConfMsgRouteMgr::OnMsgRoute);
        CoreRegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), spMatch, m_spRouteFilter->GetUnknown());
    }
    // The disposer expects a different shape from the filter above: the kind and subtype sit in an
    // item of an "info" array, not in the bag itself.
    for (LPCWSTR pszKind : kRouteKinds) {
        CJMComPtr<IJMData> spMatch = Util::Data::NewData();
        CJMComPtr<IJMArray> spInfo;
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        if (spMatch && spItem && SUCCEEDED(spMatch->NewArray("info", &spInfo)) && spInfo) {
            spItem->SetString("maintype", pszKind);
            spItem->SetString("subtype", kConfInvite);
            spInfo->AddData(spItem);
        }
        m_spChainDispose->BindOnDisposeMsg(&CConfMsgRouteMgr::OnDisposeMsg);
        CoreRegisterExtension(com::IidOf<IJMMsgChainDisposeExt>(), spMatch, m_spChainDispose->GetUnknown());
    }
    // Registered without match data, so deletions of other message types can arrive too;
    // OnDeleteMsgChain sorts them out by main type.
    CoreRegisterExtension(com::IidOf<IJMMsgChainEvtExt>(), nullptr, m_spChainEvt->GetUnknown());
    m_spChainEvt->BindOnDeleteMsgChain(&CConfMsgRouteMgr::OnDeleteMsgChain);
    // The tip sink is bound here but not registered with the core. ShowPopupTip passes it to the
    // tip service along with each tip.
    m_spTipSink->BindOnInitUpdate(&CConfMsgRouteMgr::OnTipInitUpdate);
    m_spTipSink->BindOnMessage(&CConfMsgRouteMgr::OnTipMessage);
    m_spTipSink->BindOnTimerNeedDestroy(&CConfMsgRouteMgr::OnTipTimerNeedDestroy);
    return S_OK;
}

HRESULT CConfMsgRouteMgr::Uninitialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize", this);
    CoreUnregisterExtension(com::IidOf<IJMDataRouteFilterExt>(), m_spRouteFilter->GetUnknown());
    CoreUnregisterExtension(com::IidOf<IJMMsgChainDisposeExt>(), m_spChainDispose->GetUnknown());
    CoreUnregisterExtension(com::IidOf<IJMMsgChainEvtExt>(), m_spChainEvt->GetUnknown());
    CoreUnregisterExtension(com::IidOf<IMutilTerminalMsgMgrEventExt>(), m_spMultiTerminal->GetUnknown());
    // Only the slots that Initialize binds again are emptied. The two multi-terminal slots are
    // bound in the constructor alone, so emptying them here would leave them dead after a restart.
    m_spChainEvt->EmptySlots();
    m_spTipSink->EmptySlots();
    return S_OK;
}

// It serves no point: no object, and the caller's out value stays as the caller set it.
HRESULT CConfMsgRouteMgr::GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) { return S_OK; }

// The smart pointer keeps a reference to the sink until another one is set. Passing null removes
// it, after which TellRouteSink answers FALSE.
HRESULT CConfMsgRouteMgr::SetMsgRouteSink(IConfMsgRouteSink* pSink) {
    m_spRouteSink = pSink;
    return S_OK;
}

// --- routing ---------------------------------------------------------------------------------

HRESULT CConfMsgRouteMgr::StartMsgRoute(DWORD dwUin, int nChatType, IJMData* pPush) {
    FOLIO_AVLOG(2, kTag, L"[%p]StartMsgRoute, dwUin[%lu], nChatType[%d]", this, dwUin, nChatType);
    CJMComPtr<IJMData> spRoute = Util::Data::NewData();
    if (!spRoute) return E_OUTOFMEMORY;
    InviteRoute::BuildInviteRouteBag(pPush, spRoute);
    // The authentication type in the bag decides whether there is a known route kind at all, but
    // the clearing itself uses the caller's chat type.
    WORD wAuthType = 0;
    spRoute->GetWord("wAuthType", &wAuthType);
    // An older invitation message of the chat goes before the new one is written.
    if (ChatTypeToRouteKind(AVGNetwork::API::AuthTypeToChatType(wAuthType)) != nullptr)
        ClearMsgChain(dwUin, nChatType, TRUE);
    // Marked after the clearing, because deleting the old chain can come back through
    // OnDeleteMsgChain into EndMsgRoute, which erases this key. Marked before routing, so that a
    // listener calling GetInviteState during the start event already gets TRUE. Only the key
    // matters; the value 1 is not read.
    m_mapPending[{dwUin, nChatType}] = 1;
    return TryStartMsgRoute(dwUin, nChatType, spRoute);
}

// Gives E_FAIL for an invitation that cannot be placed, S_FALSE for a dropped repeat and S_OK once
// it was shown or handed on.
HRESULT CConfMsgRouteMgr::TryStartMsgRoute(DWORD dwUin, int nChatType, IJMData* pRoute) {
    if (pRoute == nullptr) return E_INVALIDARG;
    tagRouteValues v;
    WORD wAuthType = 0;
    pRoute->GetWord("wAuthType", &wAuthType);
    // Two chat types are in play from here on. The one derived from the authentication type
    // chooses the window, the message and the route, while the caller's nChatType goes into the
    // events and matches the key of the pending map.
    v.nChatType = AVGNetwork::API::AuthTypeToChatType(wAuthType);
    pRoute->GetDWord("dwTime", &v.dwTime);
    pRoute->GetDWord("dwSenderUin", &v.dwSenderUin);
    pRoute->GetByte("byStartType", &v.byStartType);
    pRoute->GetByte("byTermType", &v.byTermType);
    pRoute->GetByte("byShareType", &v.byShareType);
    pRoute->GetBool("bNeedAutoJoin", &v.bNeedAutoJoin);
    FOLIO_AVLOG(2, kTag,
                L"TryStartMsgRoute, dwUin[%lu], nChatType[%d], eChatType[%d], dwTime[%lu], dwSenderUin[%lu], "
                L"byStartType[%u], byTermType[%u], byShareType[%u], bNeedAutoJoin[%d]",
                dwUin, nChatType, v.nChatType, v.dwTime, v.dwSenderUin, v.byStartType, v.byTermType, v.byShareType,
                v.bNeedAutoJoin);
    if (ChatTypeToRouteKind(v.nChatType) == nullptr || dwUin == 0 || v.dwSenderUin == 0) return E_FAIL;

    // A repeat must agree in all five values, and the sender must carry the filter flag. With the
    // flag valid, the same invitation with dwTime 1000 is dropped the second time, while one with
    // dwTime 1001 goes through. Only the latest invitation is remembered, so in the sequence A, B,
    // A the second A is not seen as a repeat.
    const tagLastInvite invite{v.dwTime, v.nChatType, dwUin, v.dwSenderUin, v.byStartType};
    if (Util::Contact::IsNewFlagValid(v.dwSenderUin, kRepeatFilterFlag) && invite.dwTime == m_lastInvite.dwTime &&
        invite.nChatType == m_lastInvite.nChatType && invite.dwSenderUin == m_lastInvite.dwSenderUin &&
        invite.byStartType == m_lastInvite.byStartType && invite.dwUin == m_lastInvite.dwUin) {
        FOLIO_AVLOG(2, kTag, L"TryStartMsgRoute, repeated invitation dropped, dwSenderUin[%lu]", v.dwSenderUin);
        return S_FALSE;
    }
    // Stored only after the checks above, so an invitation rejected with E_FAIL does not push out
    // the remembered one.
    m_lastInvite = invite;

    const int e = v.nChatType;
    const BOOL bOpen = Util::ChatSession::IsChatSessionOpen(dwUin, e);
    if (bOpen && Util::ChatSession::IsHandleMsgByChat(dwUin, e)) {
        if (e == 1 || e == 3)
            MultiAVReport::ReportStep(FALSE, MultiAVStep_ShownActive, v.byStartType == 1 ? TRUE : FALSE,
                                      MultiAVChatKind(e), 0, nullptr, nullptr);
        if (e == 1) {
            // A group chat in front shows the message only.
            ShowInviteTipsInChatSession(dwUin, 1, v.dwSenderUin, v.byStartType, v.byShareType, pRoute, TRUE, TRUE);
            return S_OK;
        }
        // A chat can be open and handle its own messages while its window is minimised. Such an
        // invitation falls through to the routing below, so that the user still gets a reminder
        // outside the window. Groups have returned already, whatever the state of their window.
        if (!IsMinimised(dwUin, e)) {
            ShowInviteTipsInChatSession(dwUin, e, v.dwSenderUin, v.byStartType, v.byShareType, pRoute, TRUE, bOpen);
            RaiseInviteEvt(dwUin, nChatType, IET_StartInvite, NewInviteEvtBag(dwUin, nChatType, v));
            return S_OK;
        }
        FOLIO_AVLOG(2, kTag, L"TryStartMsgRoute, chat minimised, dwUin[%lu], nChatType[%d]", dwUin, e);
    }

    // Not in front: stored, written only into an open chat, and routed.
    ShowInviteTipsInChatSession(dwUin, e, v.dwSenderUin, v.byStartType, v.byShareType, pRoute, TRUE, bOpen);
    // One bag serves both the event and the route. Listeners see it before RouteInvite adds the
    // main type and subtype, and anything they write into it travels on to the host. If it could
    // not be created, the event still goes out with null and RouteInvite does nothing.
    CJMComPtr<IJMData> spRouteData = NewRouteData(dwUin, nChatType, v);
    RaiseInviteEvt(dwUin, nChatType, IET_StartInvite, spRouteData);
    RouteInvite(dwUin, nChatType, v, spRouteData);
    return S_OK;
}

// These key names are a contract with code that reads the bag later: OnDisposeMsg copies the
// inviter, time, start type and share type under the same names, and OnTipTimerNeedDestroy reads
// dwUin and nChatType. The byte values are widened to DWORD, so readers must fetch them as DWORD
// as well.
void CConfMsgRouteMgr::FillInviteEvtBag(IJMData* pBag, DWORD dwUin, int nChatType, const tagRouteValues& v) {
    if (pBag == nullptr) return;
    pBag->SetDWord("dwInviteTime", v.dwTime);
    pBag->SetDWord("dwInviteUin", v.dwSenderUin);
    pBag->SetDWord("dwInviteType", 1);
    pBag->SetDWord("dwUin", dwUin);
    pBag->SetInt("nChatType", nChatType);
    pBag->SetDWord("dwStartType", v.byStartType);
    pBag->SetDWord("dwShareType", v.byShareType);
    pBag->SetDWord("dwTermType", v.byTermType);
    pBag->SetBool("bNeedAutoJoin", v.bNeedAutoJoin);
}

CJMComPtr<IJMData> CConfMsgRouteMgr::NewInviteEvtBag(DWORD dwUin, int nChatType, const tagRouteValues& v) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    FillInviteEvtBag(spBag, dwUin, nChatType, v);
    return spBag;
}

CJMComPtr<IJMData> CConfMsgRouteMgr::NewRouteData(DWORD dwUin, int nChatType, const tagRouteValues& v) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return spData;
    // The key names the chat by its account. OnMsgRoute, OnDisposeMsg and OnDeleteMsgChain parse
    // the key they receive as a decimal number to get the account back.
    spData->SetString("key", ChatKey(dwUin));
    spData->SetBool("bMsgNoResume", TRUE);
    // The plug-in's general conference name is only the starting value; the relation adapter
    // manager may replace it with a text for this chat. The result fills the MUTEXNAME placeholder
    // of the preview template.
    CJMStringW strMutexName = LoadPluginString(L"AVMutex_Conference");
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (GetConfRelationAdapterMgr(spAdapterMgr) && spAdapterMgr)
        spAdapterMgr->GetMutexText(dwUin, nChatType, &strMutexName, 0);
    CFmtString fmt;
    fmt.PropertyStr(L"MUTEXNAME", strMutexName);
    spData->SetString("MSGBOX_bsPreviewMsgText", fmt.DoFormat(LoadPluginString(L"Conference_MsgRoute_MsgPreView2")));
    CJMComPtr<IJMData> spMsgData;
    if (SUCCEEDED(spData->NewData("iMsgData", &spMsgData)) && spMsgData)
        spMsgData->SetDWord("dwSenderUin", v.dwSenderUin);
    FillInviteEvtBag(spData, dwUin, nChatType, v);
    return spData;
}

// Chooses the behaviours the host is to apply and passes the invitation on. It returns quietly
// when there is no route data, no route manager or no routed chat type; the chat message has been
// handled by then.
void CConfMsgRouteMgr::RouteInvite(DWORD dwUin, int nChatType, const tagRouteValues& v, IJMData* pRouteData) {
    const int e = v.nChatType;
    CJMComPtr<ILinkRouteMgr> spRouteMgr;
    if (pRouteData == nullptr || !IsRoutedChatType(e) || !GetLinkRouteMgr(spRouteMgr) || !spRouteMgr) return;
    const LPCWSTR pszKind = ChatTypeToRouteKind(e);
    pRouteData->SetString("maintype", pszKind);
    pRouteData->SetString("subtype", kConfInvite);
    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    if (!spBehavior) return;
    CJMBSTR bsKind(pszKind);

    if (e == 1) {
        const DWORD dwMemCount = Util::Group::GetGroupMemCount(dwUin);
        const DWORD dwThreshold = GetShowTipsMemCount();
        // The comparison is strict: with the default threshold of 10, a group of 10 members takes
        // the ordinary path below and a group of 11 takes this one. It returns before the status
        // and message settings are looked at, and without the reminder report.
        if (dwMemCount > dwThreshold) {
            FOLIO_AVLOG(2, kTag, L"RouteInvite, big group, dwMemCount[%lu], dwThreshold[%lu]", dwMemCount,
                        dwThreshold);
            spBehavior->SetBool(Folio::MsgRoute::kBehaviorShowTip, TRUE);
            spBehavior->SetBool(Folio::MsgRoute::kBehaviorPlaySound, TRUE);
            spBehavior->SetBool(Folio::MsgRoute::kBehaviorAddTray, FALSE);
            spBehavior->SetBool(Folio::MsgRoute::kBehaviorDispose, FALSE);
            spRouteMgr->Route(bsKind, pRouteData, spBehavior, nullptr);
            return;
        }
    }

    // The avoidance flag is looked up for chat type 0 alone; for groups and discussions bAvoid
    // stays FALSE, and so does the tray behaviour.
    const BOOL bAvoid = e == 0 && Util::Misc::C2CAvodiance::GetC2CAvoidanceFlag(dwUin);
    if (bAvoid) pRouteData->SetDWord("dwMsgNotifyType", 2);
    BOOL bTipAndSound = FALSE;
    const DWORD dwStatus = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
    if (dwStatus == kStatusAskSettingsA || dwStatus == kStatusAskSettingsB) {
        // The answer starts at 1, which means no tip and sound from this side, so a missing
        // settings service leaves bTipAndSound FALSE. Only an answer of 0 turns it on.
        DWORD dwAnswer = 1;
        CJMComPtr<IMsgSettingService> spSetting = HostService<IMsgSettingService>();
        if (spSetting) {
            DWORD dwValue = 0;
            // Without the value service the query is still made, with 0 as its value.
            if (CJMComPtr<IMsgSettingValueService> spValue = HostService<IMsgSettingValueService>())
                spValue->GetValue(&dwValue);
            spSetting->QuerySetting(kMsgSettingItem, dwValue, &dwAnswer);
        }
        bTipAndSound = dwAnswer == 0 ? TRUE : FALSE;
    }
    // Either reason is enough for tip and sound, but the tray follows avoidance alone. With own
    // status 50, an answer of 0 and no avoidance, the flags are tip TRUE, sound TRUE, tray FALSE
    // and dispose FALSE.
    spBehavior->SetBool(Folio::MsgRoute::kBehaviorShowTip, bTipAndSound || bAvoid ? TRUE : FALSE);
    spBehavior->SetBool(Folio::MsgRoute::kBehaviorPlaySound, bTipAndSound || bAvoid ? TRUE : FALSE);
    spBehavior->SetBool(Folio::MsgRoute::kBehaviorAddTray, bAvoid);
    spBehavior->SetBool(Folio::MsgRoute::kBehaviorDispose, FALSE);
    FOLIO_AVLOG(2, kTag, L"RouteInvite, dwUin[%lu], nChatType[%d], dwStatus[%lu], bAvoid[%d], bTipAndSound[%d]",
                dwUin, nChatType, dwStatus, bAvoid, bTipAndSound);
    spRouteMgr->Route(bsKind, pRouteData, spBehavior, nullptr);
    if (e == 1 || e == 3)
        MultiAVReport::ReportStep(FALSE, MultiAVStep_TipReminder, v.byStartType == 1 ? TRUE : FALSE,
                                  MultiAVChatKind(e), 0, nullptr, nullptr);
}

// Reads the configuration anew at each call, so a changed file counts from the next group
// invitation on. Any missing service, buffer or array leads to the default of 10.
DWORD CConfMsgRouteMgr::GetShowTipsMemCount() {
    CJMComPtr<ICscConfigMgr> spConfig = HostService<ICscConfigMgr>();
    CJMComPtr<IJMData> spRaw;
    CJMComPtr<IJMBuffer> spContent;
    if (!spConfig || FAILED(spConfig->GetRawData(kCscAppId, kCscGroupFile, &spRaw)) || !spRaw ||
        FAILED(spRaw->GetBuffer("CommonServerConfig_bufContent", &spContent)) || !spContent)
        return kDefaultShowTipsMemCount;
    const BYTE* pBytes = spContent->GetData();
    const DWORD dwSize = spContent->GetSize();
    // The buffer's own size bounds the text, so the bytes need no terminating zero.
    std::wstring strXml = pBytes != nullptr ? hearth::Utf8ToWide(std::string_view(
                                                  reinterpret_cast<const char*>(pBytes), dwSize))
                                            : std::wstring();
    // A UTF-8 byte order mark decodes to this one character. It is dropped so that the text handed
    // to the XML conversion starts with the markup.
    if (!strXml.empty() && strXml[0] == L'\xFEFF') strXml.erase(0, 1);
    CJMComPtr<IJMData> spConf;
    CJMComPtr<IJMArray> spGroupConf;
    DWORD dwCount = 0;
    if (!Util::Convert::ConvertXMLStrToJMData(CJMStringW(strXml), &spConf) || !spConf ||
        FAILED(spConf->GetArray("GroupConf", &spGroupConf)) || !spGroupConf || FAILED(spGroupConf->GetCount(&dwCount)))
        return kDefaultShowTipsMemCount;
    // The first entry that has the field wins and entries without it are skipped: for no field,
    // then 20, then 50, the result is 20. A configured 0 is taken as it is and makes every group
    // with at least one member a big one.
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        CJMStringW strCount;
        if (FAILED(spGroupConf->GetData(i, &spItem)) || !spItem ||
            !Util::Data::GetJMDataStr(spItem, "ShowTipsMemCount", strCount))
            continue;
        return static_cast<DWORD>(ConfText::ParseDecimal(strCount, 0xFFFFFFFFull));
    }
    return kDefaultShowTipsMemCount;
}

void CConfMsgRouteMgr::RaiseInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData) {
    FOLIO_AVLOG(2, kTag, L"RaiseInviteEvt, dwUin[%lu], nChatType[%d], eEvt[%d]", dwUin, nChatType, eEvt);
    // The same bag goes to the listeners and stays with the caller, so a listener can also answer
    // through it, as GetInviteState relies on.
    FOLIO_BROADCAST(IConfMsgRouteExt, OnInviteEvt(dwUin, nChatType, eEvt, pEvtData));
}

// --- ending ----------------------------------------------------------------------------------

HRESULT CConfMsgRouteMgr::EndMsgRoute(DWORD dwUin, int nChatType, BOOL bClearMsgChain, BOOL bCloseTip,
                                      BOOL bNotify) {
    FOLIO_AVLOG(2, kTag, L"EndMsgRoute, dwUin[%lu], nChatType[%d], bClearMsgChain[%d], bCloseTip[%d], bNotify[%d]",
                dwUin, nChatType, bClearMsgChain, bCloseTip, bNotify);
    // Message and tip are touched only while the invitation is pending, whereas the end event
    // below goes out on request even when nothing was found.
    auto it = m_mapPending.find({dwUin, nChatType});
    if (it != m_mapPending.end()) {
        // Clearing may re-enter this method through OnDeleteMsgChain. That inner call passes FALSE
        // for clearing, so it cannot recurse again; it closes the tip and erases the entry, and
        // the outer erase then finds nothing, which is harmless.
        if (bClearMsgChain) ClearMsgChain(dwUin, nChatType, TRUE);
        if (bCloseTip) CloseTip(dwUin, nChatType);
        m_mapPending.erase({dwUin, nChatType});  // by key: the calls above may have changed the map
    }
    if (bNotify) RaiseInviteEvt(dwUin, nChatType, IET_EndInvite, nullptr);
    return S_OK;
}

HRESULT CConfMsgRouteMgr::EndAllMsgRoute() {
    FOLIO_AVLOG(2, kTag, L"EndAllMsgRoute, dwCount[%lu]", static_cast<DWORD>(m_mapPending.size()));
    std::map<std::pair<DWORD, int>, DWORD> pending;
    // The map is emptied before any listener runs. A listener that starts or ends an invitation
    // from its event therefore changes the new map and not the one being walked, and
    // GetInviteState no longer finds the ended ones pending. The chain messages are left in place;
    // only the tips are closed.
    pending.swap(m_mapPending);
    for (const auto& [chat, value] : pending) {
        CloseTip(chat.first, chat.second);
        RaiseInviteEvt(chat.first, chat.second, IET_EndInvite, nullptr);
    }
    return S_OK;
}

HRESULT CConfMsgRouteMgr::GetInviteState(DWORD dwUin, int nChatType, BOOL* pbHasInvite) {
    if (dwUin == 0 || pbHasInvite == nullptr) return E_INVALIDARG;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // Listeners are asked on each call, even when the map alone would settle the answer. Either
    // source is enough: a pending entry here, or a listener that set bHasInvite in the bag.
    RaiseInviteEvt(dwUin, nChatType, IET_GetSidebarState, spBag);
    BOOL bListenerKnows = FALSE;
    if (spBag) spBag->GetBool("bHasInvite", &bListenerKnows);
    *pbHasInvite = m_mapPending.count({dwUin, nChatType}) != 0 || bListenerKnows ? TRUE : FALSE;
    return S_OK;
}

// Reports to the sink under the control name "ignore", the same way a pressed tip element is
// reported. The pending entry, the tip and the chain message are not touched here, and S_OK comes
// back even when no sink is set.
HRESULT CConfMsgRouteMgr::IgnoreInvite(DWORD dwUin, int nChatType) {
    FOLIO_AVLOG(2, kTag, L"IgnoreInvite, dwUin[%lu], nChatType[%d]", dwUin, nChatType);
    if (!IsRoutedChatType(nChatType)) return E_FAIL;
    TellRouteSink(L"ignore", dwUin, nChatType, Util::Data::NewData());
    return S_OK;
}

void CConfMsgRouteMgr::ClearMsgChain(DWORD dwUin, int nChatType, BOOL bTrackConvert) {
    if (!IsRoutedChatType(nChatType)) return;
    const LPCWSTR pszKind = ChatTypeToRouteKind(nChatType);
    const CJMStringW strKey = ChatKey(dwUin);
    // Groups and discussions have a tracked copy of the message, made in
    // ShowInviteTipsInChatSession. It is converted before the chain is cleared, and the two key
    // texts must stay equal to the ones used for tracking there.
    if ((nChatType == 1 || nChatType == 3) && bTrackConvert) {
        if (CJMComPtr<IJMTrackMsgService> spTrack = HostService<IJMTrackMsgService>()) {
            CJMComPtr<IJMData> spConvert = Util::Data::NewData();
            if (spConvert)
                spConvert->SetString("strTrackConvertMsgKey", nChatType == 1 ? L"groupConfInvite" : L"discConfInvite");
            CJMBSTR bsKind(pszKind), bsKey(strKey);
            spTrack->ConvertTrackMsg(bsKind, bsKey, spConvert);
        }
    }
    Msg::ClearMsg(dwUin, pszKind, kConfInvite);
}

void CConfMsgRouteMgr::CloseTip(DWORD dwUin, int nChatType) {
    if (!IsRoutedChatType(nChatType)) return;
    CJMComPtr<IJMPopupTipService> spTips = HostService<IJMPopupTipService>();
    if (!spTips) return;
    // The tip is found by this pair of type and key, so both must be built exactly as in
    // ShowPopupTip.
    CJMBSTR bsType(kTipType), bsKey(ChatKey(dwUin));
    spTips->CloseTip(bsType, bsKey, 1);
}

// --- host chain events -----------------------------------------------------------------------

HRESULT CConfMsgRouteMgr::OnDeleteMsgChain(BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMData*) {
    if (bsMainType == nullptr || CJMStringW(bsMainType) != kConfInvite) return S_OK;
    const DWORD dwUin = static_cast<DWORD>(ConfText::ParseDecimal(CJMStringW(bsKey), 0xFFFFFFFFull));
    const int nChatType = InviteRoute::RouteKindToChatType(bsKind, dwUin);
    FOLIO_AVLOG(2, kTag, L"OnDeleteMsgChain, dwUin[%lu], nChatType[%d]", dwUin, nChatType);
    // The chain is already going, so it is not cleared again; the tip is closed and no end event
    // is raised. A negative chat type stands for a route kind that could not be mapped.
    if (dwUin != 0 && nChatType >= 0) EndMsgRoute(dwUin, nChatType, FALSE, TRUE, FALSE);
    return S_OK;
}

HRESULT CConfMsgRouteMgr::OnDisposeMsg(BSTR bsKind, BSTR, BSTR bsKey, IJMArray* pMessages) {
    const DWORD dwUin = static_cast<DWORD>(ConfText::ParseDecimal(CJMStringW(bsKey), 0xFFFFFFFFull));
    const int nChatType = InviteRoute::RouteKindToChatType(bsKind, dwUin);
    FOLIO_AVLOG(2, kTag, L"OnDisposeMsg, dwUin[%lu], nChatType[%d]", dwUin, nChatType);
    if (dwUin == 0 || nChatType < 0) return S_OK;
    // The window is opened before the event is raised, so that listeners reacting to it can find
    // the chat.
    if (!Util::ChatSession::IsChatSessionOpen(dwUin, nChatType)) Util::ChatSession::OpenChatSession(dwUin, nChatType, nullptr);
    CJMComPtr<IJMData> spFirst;
    // Only the first message of the chain supplies the details. With no messages the event still
    // goes out, with an empty bag.
    if (pMessages != nullptr) pMessages->GetData(0, &spFirst);
    CJMComPtr<IJMData> spEvt = Util::Data::NewData();
    if (spFirst && spEvt)
        for (LPCSTR pszKey : {"dwInviteUin", "dwStartType", "dwShareType", "dwInviteTime"})
            Util::Data::CopyJMDataField(spFirst, spEvt, pszKey, nullptr);
    RaiseInviteEvt(dwUin, nChatType, IET_DisposeMsg, spEvt);
    return S_OK;
}

HRESULT CConfMsgRouteMgr::OnRecvReadMsgNotifyForGroup(DWORD dwGroupUin) {
    // Nothing but the chain is cleared here. If the host reports that deletion, OnDeleteMsgChain
    // closes the tip and drops the pending entry.
    ClearMsgChain(dwGroupUin, 1, TRUE);
    return S_OK;
}

HRESULT CConfMsgRouteMgr::OnRecvReadMsgNotifyForDiscuss(DWORD dwDiscussUin) {
    // Type 3 selects the discussion chain, with its own tracking key, so an equal number used by a
    // group is not affected.
    ClearMsgChain(dwDiscussUin, 3, TRUE);
    return S_OK;
}

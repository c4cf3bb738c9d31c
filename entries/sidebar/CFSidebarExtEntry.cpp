/*
 * Shows a discussion's conference marquee from its room record and fetches the record's data when
 * it is missing or marked as needed. GetProperties and GetControl both start such a fetch and then
 * answer at once from what is known; the reply comes later to FetchAppInfo_OnCallback, which has
 * SaveAppInfos store it. The resulting record change returns as OnAppInfoUpdate and refreshes the
 * item, so that the host asks again. The shared state is m_jobs, keyed by chat, which keeps a
 * second fetch from starting while one is pending. GetControl may create the session, whereas
 * OnEvent works only with an existing one.
 */
#include "entries/sidebar/CFSidebarExtEntry.h"

#include <memory>
#include <new>

#include "ConfLogic.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/KeepConnected.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/Presence.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFSidebarExtEntry";
constexpr LPCWSTR kTarget = L"default";
constexpr LPCWSTR kMarqueeTextId = L"MVideo_Icon_Text";
constexpr LPCWSTR kDiscussPluginPanel = L"DiscussPluginPanel";

// The reply of a fetch that carries application information.
constexpr LONG kResultWithData = -2;
// The user's own status event that means coming online.
constexpr int kStatusEventOnline = 1;

// Application types and the auto-refuse switch that keeps each off the marquee.
struct AutoRefuseRow {
    DWORD dwAppType;
    DWORD dwSwitch;
};
// Type 1 is looked up under switch 5, type 2 under 6 and type 3 under 7. A type without a row,
// such as 4, is not refused by any switch.
constexpr AutoRefuseRow kAutoRefuse[] = {{3, 7}, {1, 5}, {2, 6}};

// The setting is queried at each call, so a switch the user changes applies to the next reply
// without a restart.
BOOL IsAutoRefused(DWORD dwAppType) {
    for (const AutoRefuseRow& row : kAutoRefuse)
        if (row.dwAppType == dwAppType) return QueryAutoRefuseSetting(row.dwSwitch) != 0 ? TRUE : FALSE;
    return FALSE;
}

// The chat of the host's bag: its chat-frame type (-1 when missing) and account (0).
struct HostChat {
    int nChatFrameType = -1;
    DWORD dwUin = 0;
};
// A null bag yields type -1 and account 0, and the callers' comparison with kChatDiscuss then
// turns it away.
HostChat ReadHostChat(IJMData* pIn) {
    HostChat chat;
    if (pIn != nullptr) {
        pIn->GetInt("nChatFrameType", &chat.nChatFrameType);
        pIn->GetDWord("dwUin", &chat.dwUin);
    }
    return chat;
}

// GetProperties and GetControl ask for both id and name; OnEvent gets no name and compares the id
// alone.
bool IsMarqueeItem(REFGUID guidItem, BSTR bsName) {
    return guidItem == ITEM_SidebarMarquee && bsName != nullptr && std::wstring_view(bsName) == kTarget;
}

// The session kind of a chat-frame type, as the marquee converts it: discussion 1, group 3.
DWORD MarqueeSessionType(int nChatFrameType) {
    // Chat types and session kinds number things differently: 1 is a group as a chat type but a
    // discussion as a session kind. Passing a chat type unconverted to the service would therefore
    // ask for the wrong session. An unknown type, such as the -1 of a missing one, becomes
    // kSessionNone.
    switch (nChatFrameType) {
        case kChatDiscuss: return kSessionDiscuss;
        case kChatGroup: return kSessionGroup;
        default: return kSessionNone;
    }
}

// With bCreate false the logic is only looked for, and null comes back if the session has none.
// The session is used unchecked, so it must not be null.
CJMComPtr<IConfSidebarLogic> SidebarLogicOf(IConfSession* pSession, bool bCreate) {
    CJMComPtr<IUnknown> spLogic;
    const GUID& key = com::IidOf<IConfSidebarLogic>();
    const HRESULT hr = bCreate ? pSession->GetLogic(key, &spLogic) : pSession->FindLogic(key, &spLogic);
    if (FAILED(hr) || !spLogic) return nullptr;
    return com::QueryTo<IConfSidebarLogic>(spLogic.p());
}

}  // namespace

// Binding precedes registration, so the first notification already finds its handler. The job
// callback is not registered anywhere: FetchAppInfo hands it to each job.
CCFSidebarExtEntry::CCFSidebarExtEntry() {
    m_spElementExt->BindGetProperties(&CCFSidebarExtEntry::GetProperties);
    m_spElementExt->BindGetControl(&CCFSidebarExtEntry::GetControl);
    m_spElementExt->BindOnEvent(&CCFSidebarExtEntry::OnEvent);
    m_spJobCallback->BindOnCallback(&CCFSidebarExtEntry::FetchAppInfo_OnCallback);
    m_spRoomInfoListener->BindOnAppInfoUpdate(&CCFSidebarExtEntry::OnAppInfoUpdate);
    m_spContactStatusListener->BindOnContactIMStatusEvt(&CCFSidebarExtEntry::OnContactIMStatusEvt);
    CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoListener->GetUnknown());
    CoreRegisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), nullptr, m_spContactStatusListener->GetUnknown());
}

CCFSidebarExtEntry::~CCFSidebarExtEntry() {
    // The host may still hold the item's listener and the job's listener: both answer
    // E_UNEXPECTED from now on.
    m_spElementExt.Teardown();
    m_spRoomInfoListener.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
    m_spContactStatusListener.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), p->GetUnknown()); });
    // The callback is cut off before the jobs go, so a reply arriving meanwhile cannot enter
    // FetchAppInfo_OnCallback and change m_jobs while it is being emptied.
    m_spJobCallback.Teardown();
    m_jobs.RemoveAll();
}

// The point is not examined, so the same listener is returned for any of them; AddRef gives the
// caller a reference of its own to release.
HRESULT CCFSidebarExtEntry::GetExtension(REFIID, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<IZKElementExt*>(m_spElementExt.p());
    (*out)->AddRef();
    return S_OK;
}

void CCFSidebarExtEntry::RefreshMarquee() { RefreshSidebarMarquee(); }

// --- the marquee item ----------------------------------------------------------------------------

HRESULT CCFSidebarExtEntry::GetProperties(REFGUID guidItem, BSTR bsName, IJMData* pIn, IJMData** ppOut) {
    if (!IsMarqueeItem(guidItem, bsName) || pIn == nullptr || ppOut == nullptr) return E_INVALIDARG;
    const HostChat chat = ReadHostChat(pIn);
    if (chat.nChatFrameType != kChatDiscuss) return S_FALSE;
    // The result is ignored on purpose of the flow: E_FAIL also means that a fetch is already
    // pending, and the answer below comes from the present record either way.
    if (NeedFetchAppInfo(chat.dwUin, chat.nChatFrameType)) FetchAppInfo(chat.dwUin, chat.nChatFrameType);

    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return S_FALSE;
    DWORD dwAppType = 0;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (SUCCEEDED(spService->FindRoomInfo(chat.dwUin, static_cast<LONG>(MarqueeSessionType(chat.nChatFrameType)),
                                          &spRoom)) &&
        spRoom) {
        spRoom->get_AppType(&dwAppType);
        FOLIO_AVLOG(2, kTag, L"[%p]GetProperties | dwUin=%lu, nChatFrameType=%d, eAppType=%ld", this, chat.dwUin,
                    chat.nChatFrameType, static_cast<LONG>(dwAppType));
    }
    // S_OK with *ppOut untouched means the item is valid but has nothing to show; S_FALSE above
    // means it does not belong to this kind of chat. A caller has to look at *ppOut, not just at
    // the result.
    if (dwAppType == 0) return S_OK;
    CJMComPtr<IJMData> spOut = NewItemTitleProperties(LoadPluginString(kMarqueeTextId).GetString(), FALSE);
    if (!spOut) return S_OK;
    *ppOut = spOut.Detach();
    return S_OK;
}

HRESULT CCFSidebarExtEntry::GetControl(REFGUID guidItem, BSTR bsName, IJMData* pIn, IZKElement* pParent,
                                       IZKControl** ppControl) {
    if (!IsMarqueeItem(guidItem, bsName) || pIn == nullptr || pParent == nullptr || ppControl == nullptr) {
        FOLIO_AVLOG(2, kTag, L"[%p]GetControl, 不是跑马灯的扩展", this);
        return E_INVALIDARG;
    }
    // Checked before CreateSession, because a session made while offline would outlive the ones
    // the service has let go. The host gets S_OK without a control; OnContactIMStatusEvt refreshes
    // the item once the user is online.
    Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance();
    if (pKeepConnected == nullptr || !pKeepConnected->IsSelfOnline()) {
        FOLIO_AVLOG(2, kTag, L"[%p]GetControl, 自己离线了", this);
        return S_OK;
    }
    const HostChat chat = ReadHostChat(pIn);
    if (chat.nChatFrameType != kChatDiscuss) return S_FALSE;
    if (NeedFetchAppInfo(chat.dwUin, chat.nChatFrameType)) FetchAppInfo(chat.dwUin, chat.nChatFrameType);

    // The service wants the session kind, while the fetch above takes the chat type as the host
    // gave it.
    const LONG nSessionType = static_cast<LONG>(MarqueeSessionType(chat.nChatFrameType));
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->CreateSession(chat.dwUin, nSessionType, &spSession, nullptr)) || !spSession) {
        FOLIO_AVLOG(2, kTag, L"[%p]GetControl, 没有跑马灯, dwUin[%lu],  ECONF_SESSION_TYPE[%d]", this, chat.dwUin,
                    nSessionType);
        return E_FAIL;
    }
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spLogic)) || !spLogic) {
        FOLIO_AVLOG(2, kTag, L"[%p]GetControl, 获取Logic失败, dwUin[%lu]", this, chat.dwUin);
        return E_FAIL;
    }
    CJMComPtr<IConfSidebarLogic> spSidebar = com::QueryTo<IConfSidebarLogic>(spLogic.p());
    if (!spSidebar) return E_FAIL;
    CJMComPtr<IZKControl> spControl;
    const HRESULT hr = spSidebar->GetSidebar(pParent, &spControl);
    FOLIO_AVLOG(2, kTag, L"[%p]GetControl, dwUin[%lu], nChatFrameType[%d], pControl[%p], hr[0x%X]", this, chat.dwUin,
                chat.nChatFrameType, spControl.p(), static_cast<DWORD>(hr));
    // The control decides whether anything is handed over, and hr is returned as the logic gave
    // it. The size is announced first because Detach empties spControl.
    if (spControl) {
        NotifySidebarSize(spControl);
        *ppControl = spControl.Detach();
    }
    return hr;
}

// A visible control announces a minimum width of 192 in two places: in the bag of the discussion's
// plug-in panel and in a bag sent to the sidebar control. A hidden one skips the panel and sends
// the notification with a null bag, so no width is asked for.
void CCFSidebarExtEntry::NotifySidebarSize(IZKControl* pControl) {
    BOOL bHidden = FALSE;
    pControl->IsHidden(&bHidden);
    CJMComPtr<IJMData> spSize;
    if (!bHidden) {
        spSize = Util::Data::NewData();
        if (spSize) spSize->SetString("strMinWidth", kMinWidth);
        CJMComPtr<IYKChatPluginHost> spHost = FindAncestorAnswering<IYKChatPluginHost>(pControl);
        CJMComPtr<IZKElement> spHostElement = com::QueryTo<IZKElement>(spHost.p());
        CJMComPtr<IZKFrame> spPanel;
        if (spHostElement && GetElementByName<IZKFrame>(spHostElement, kDiscussPluginPanel, &spPanel) && spPanel) {
            // The panel's own bag; a panel without one gets a new bag.
            CJMComPtr<IJMData> spPanelBag;
            spPanel->GetPropertyBag(&spPanelBag);
            if (!spPanelBag && (spPanelBag = Util::Data::NewData())) spPanel->SetPropertyBag(spPanelBag);
            // Just this one value is written, so whatever else the panel's own bag holds is kept.
            if (spPanelBag) spPanelBag->SetString("strMinWidth", kMinWidth);
        }
        // bCheckSize goes into the notification's bag alone and not into the panel's.
        if (spSize) spSize->SetBool("bCheckSize", TRUE);
    }
    // The pointer returned by FindAncestorSidebarCtrl is a temporary that lives to the end of this
    // statement, long enough for QueryTo to take its own reference.
    CJMComPtr<IYKSidebarNotify> spSidebar = com::QueryTo<IYKSidebarNotify>(FindAncestorSidebarCtrl(pControl).p());
    if (spSidebar) spSidebar->Notify(kSizeNotification, spSize);
}

HRESULT CCFSidebarExtEntry::OnEvent(REFGUID guidItem, LONG nEvent, IJMData*, IJMData* pQuery) {
    if (guidItem != ITEM_SidebarMarquee || pQuery == nullptr) return E_INVALIDARG;
    const HostChat chat = ReadHostChat(pQuery);
    if (chat.nChatFrameType != kChatDiscuss) return S_FALSE;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    // GetSession, not CreateSession: an event should not bring a session into being, so without
    // one the answer is E_FAIL.
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->GetSession(chat.dwUin, static_cast<LONG>(MarqueeSessionType(chat.nChatFrameType)),
                                     &spSession)) ||
        !spSession)
        return E_FAIL;
    CJMComPtr<IConfSidebarLogic> spSidebar = SidebarLogicOf(spSession, false);
    if (!spSidebar) return E_FAIL;
    // The sidebar logic's event takes the number; the item's data carries nothing for it.
    return spSidebar->OnSidebarEvent(nEvent);
}

// --- the application information -----------------------------------------------------------------

BOOL CCFSidebarExtEntry::NeedFetchAppInfo(DWORD dwUin, int nChatType) {
    // Without a service or a record there is nothing to show yet, so the answer is TRUE. With a
    // record, a non-zero Attr2 is the mark that its data must be fetched.
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->FindRoomInfo(dwUin, static_cast<LONG>(MarqueeSessionType(nChatType)), &spRoom)) || !spRoom)
        return TRUE;
    DWORD dwNeed = 0;
    spRoom->get_Attr2(&dwNeed);
    return dwNeed != 0 ? TRUE : FALSE;
}

HRESULT CCFSidebarExtEntry::FetchAppInfo(DWORD dwUin, int nChatType) {
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    // One job per chat: GetProperties and GetControl can both ask for the same discussion in quick
    // succession, and the second request stops here.
    if (m_jobs.FindJob(csid) != nullptr) return E_FAIL;
    // The nothrow form returns null when memory runs out, which is what the next test relies on.
    std::unique_ptr<AppCs0x360::CCsJob> pJob(new (std::nothrow) AppCs0x360::CCsJob());
    if (!pJob) return E_FAIL;
    const HRESULT hr = pJob->FetchAppInfo(dwUin, nChatType, m_spJobCallback, nullptr);
    FOLIO_AVLOG(2, kTag, L"FetchAppInfo, pJob[%p], dwUin[%lu], nChatType[%d], hr[0x%x]", pJob.get(), dwUin, nChatType,
                static_cast<DWORD>(hr));
    // A job that could not be sent is deleted by the unique_ptr and has not been entered in
    // m_jobs, so the next request may try again.
    if (FAILED(hr)) return E_FAIL;
    // Ownership passes to m_jobs here and pJob is empty afterwards. The key is built as in
    // FetchAppInfo_OnCallback, which has to find the same entry to remove it.
    m_jobs.AddJob(csid, std::move(pJob));
    return S_OK;
}

bool CCFSidebarExtEntry::IsFetchPending(DWORD dwUin, int nChatType) const {
    return m_jobs.FindJob(MakeConfSessionID(dwUin, nChatType)) != nullptr;
}

HRESULT CCFSidebarExtEntry::FetchAppInfo_OnCallback(LONG nResult, DWORD, IJMData* pReply) {
    if (pReply == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    INT nChatType = -1;
    pReply->GetDWord("dwUin", &dwUin);
    pReply->GetInt("nChatType", &nChatType);
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    const BOOL bOnline = Util::Contact::IsOnline(Util::Contact::GetSelfUin());
    // Logged before the removal, since FindJob would no longer find the job after it. The removal
    // in turn precedes the checks below, so a discarded reply also frees the chat for a new fetch.
    FOLIO_AVLOG(2, kTag, L"FetchAppInfo_OnCallback, pJob[%p], dwUin[%lu], nChatType[%d], nResult[%d], IsOnline[%d]",
                m_jobs.FindJob(csid), dwUin, nChatType, nResult, bOnline);
    // The job goes inside its own answer: the channel holds nothing of it by now.
    m_jobs.RemoveJob(csid);
    if (!bOnline) return E_FAIL;
    // The user may have left the discussion while the request was under way; its reply must not
    // fill a record for a chat that is gone.
    if (!ConfUtil::IsChatTargetExist(csid.dwUin, csid.GetChatType())) {
        FOLIO_AVLOG(2, kTag, L"FetchAppInfo_OnCallback, dwUin[%lu], nChatType[%d], 但已经退出了", dwUin, nChatType);
        return E_FAIL;
    }
    // Results other than -2 end normally with S_OK, and the room record stays as it was.
    if (nResult != kResultWithData) return S_OK;
    SaveAppInfos(dwUin, nChatType, pReply);
    return S_OK;
}

// Each element is judged on its own, and a skipped one does not stop the rest. For dwUin 100 with
// switch 5 on, an element of discussion 200 is skipped as foreign, one of 100 with type 1 is
// refused, and one of 100 with type 4 is stored.
void CCFSidebarExtEntry::SaveAppInfos(DWORD dwUin, int nChatType, IJMData* pReply) {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IJMArray> spInfos;
    if (!GetConfService(spService) || !spService || FAILED(pReply->GetArray("arAppInfo", &spInfos)) || !spInfos) return;
    DWORD dwCount = 0;
    spInfos->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spInfo;
        if (FAILED(spInfos->GetData(i, &spInfo)) || !spInfo) continue;
        DWORD dwDiscUin = 0, dwAppType = 0;
        spInfo->GetDWord("dwDiscUin", &dwDiscUin);
        spInfo->GetDWord("dwAppType", &dwAppType);
        // Only what the fetch asked for: another discussion's element would fill a record the
        // user did not ask about.
        if (dwDiscUin != dwUin) {
            FOLIO_AVLOG(2, kTag, L"FetchAppInfo_OnCallback, dwDiscUin[%lu] is not the fetched dwUin[%lu], skipped",
                        dwDiscUin, dwUin);
            continue;
        }
        // A refused type is dropped before the record is requested, so it neither reaches
        // SaveAppInfo nor makes the marquee appear.
        if (IsAutoRefused(dwAppType)) {
            FOLIO_AVLOG(2, kTag, L"OnSysDataCome | 自动拒绝跑马灯数据, dwAppType=%lu, dwUin=%lu", dwAppType, dwUin,
                        dwDiscUin);
            continue;
        }
        // The record of the discussion's session: the chat type converts to its session kind.
        const tagConfSessionID csid = MakeConfSessionID(dwDiscUin, nChatType);
        // The readers use FindRoomInfo and accept finding nothing; here a record is required to
        // write into, so GetRoomInfo is called and the element is skipped if that fails.
        CJMComPtr<IConfRoomInfo> spRoom;
        if (FAILED(spService->GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom, nullptr)) || !spRoom)
            continue;
        spRoom->SaveAppInfo(spInfo);
    }
}

// --- the listeners ---------------------------------------------------------------------------------

HRESULT CCFSidebarExtEntry::OnAppInfoUpdate(tagConfSessionID, IConfRoomInfo*) {
    // The session id is not looked at, so a group's change refreshes the item too; GetProperties
    // then sorts out chats that are not discussions.
    RefreshMarquee();
    return S_OK;
}

HRESULT CCFSidebarExtEntry::OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData*) {
    // Both conditions matter: a contact coming online, or another status event of the user,
    // changes nothing here. The refresh makes up for the control GetControl withheld while
    // offline.
    if (nType == kStatusEventOnline && dwUin == Util::Contact::GetSelfUin()) RefreshMarquee();
    return S_OK;
}

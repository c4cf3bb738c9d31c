/*
 * Gives buddy chats, discussions and groups their own answers to one conference adapter interface:
 * names, texts, member lists, invitees, room requests and chat-window changes. NewRelationAdapter
 * picks the class by session type, and each class hands the shared base a constant relation
 * record. Initialize must run before the calls that use the account, because they read m_dwUin
 * rather than take it as an argument. Discussions and groups also bind to the session found in
 * their parameters at that point. The buddy adapter alone keeps a pending state, a container
 * waiting for the chat's quick bar, which an event, Uninitialize or the destructor ends.
 */
#include "entries/adapters/ConfRelationAdapters.h"

#include <memory>

#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "DiscFlagMgrLink.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfEntryServiceMgr.h"
#include "ICreateGroupMgr.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "IGroupSelectContactExt.h"
#include "IJMDiscussEventExt.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ConfHelpers.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/CscMgr.h"
#include "keelson/C2CService.h"
#include "vovido/ChatFrameExtMatch.h"
#include "entries/sidebar/ConfSidebarLogicWrappers.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "keelson/ContactUtil.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupInfo.h"
#include "keelson/GroupMgr.h"
#include "base/HostAccess.h"
#include "zk/ZKElement.h"

namespace {

FOLIO_DEFINE_GUID(kBuddyTopbarExtId, "{3E0A9DEE-8D6A-4B7E-A748-B7F61D0DD466}");
FOLIO_DEFINE_GUID(kDiscTopbarExtId, "{8ACFD15E-0D24-4394-994F-14B7A7948DF8}");
FOLIO_DEFINE_GUID(kGroupTopbarExtId, "{F63B2634-C6AB-44C8-8581-3F12C45D9846}");

constexpr LPCWSTR kTagBuddy = L"Calyx|ConfBuddy";
constexpr LPCWSTR kTagDisc = L"Calyx|ConfService";
constexpr LPCWSTR kTagGroup = L"Calyx|ConfGroup";
constexpr LPCWSTR kTagDiscInvitees = L"Calyx|Conf|Adapter|Discuss";

// String ids, resolved through LoadPluginString at the time of use, so no text is held here.
constexpr LPCWSTR kIdGoBack = L"Conference_Toolbar_Text_GoBack";
constexpr LPCWSTR kIdHandup = L"Conference_Toolbar_Text_Handup";
constexpr LPCWSTR kIdBuddyWaiting = L"Conference_Buddy_TopToolbar_WaitingText";
constexpr LPCWSTR kIdDiscGroupWaiting = L"Conference_DiscGroup_TopToolbar_WaitingText";
constexpr LPCWSTR kIdGroupMutex = L"AVMutex_Group_Audio";

// The buddy's quick bar exists once this element is in the chat window.
constexpr LPCWSTR kBuddyQuickbarBuilt = L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}";
constexpr LPCWSTR kGroupInfoTabBtn = L"GroupInfoTabBtn";
// Element names that ShowRelationPanels looks up one by one; a name the container doesn't have is
// skipped there.
constexpr LPCWSTR kGroupSidePanels[] = {L"GroupNoticeCenter", L"GroupAppContainerFrame", L"GroupMemOnlineCount",
                                        L"GroupSearch"};

// Room requests: the buddy's video mode; the discussion's and group's value and video mode.
constexpr DWORD kBuddyRoomVideoMode = 8;
// The client-to-client tip sent before a buddy invitation, and the chat event of a built quick bar.
constexpr LPCSTR kInviteTipMsgType = "carvelo.im.s2c.msgtype0x211.submsgtype0x10.MsgBody";
constexpr DWORD kInviteTipCmd = 16;
// Used twice: as the filter when the extension is registered and as the test in OnChatFrameEvent.
// The two must agree, or the wait would never end by the event.
constexpr INT kChatFrameQuickbarBuilt = 61;
constexpr WORD kDiscRoomValue = 2;
constexpr DWORD kDiscRoomVideoMode = 1;
constexpr WORD kGroupRoomValue = 1;
constexpr DWORD kGroupRoomVideoMode = 10;
constexpr DWORD kRoomAudioMode = 0;

constexpr DWORD kAccountTypeUin = 1;

// The records are filled by position, so a field inserted in the middle of tagAdapterRelation
// shifts each value after it. The last text is a format string that takes one long.
const tagAdapterRelation kBuddy = {kChatBuddy, kTagBuddy, 1, &kBuddyTopbarExtId, TRUE, FALSE, TRUE, FALSE,
                                   kIdHandup, L"InviteUser_OnCallback Buddy | nResult=%ld"};
const tagAdapterRelation kDisc = {kChatDiscuss, kTagDisc, 1, &kDiscTopbarExtId, FALSE, FALSE, FALSE, FALSE,
                                  kIdGoBack, L"InviteUser_OnCallback | nResult=%ld"};
const tagAdapterRelation kGroup = {kChatGroup, kTagGroup, 2, &kGroupTopbarExtId, FALSE, FALSE, FALSE, TRUE,
                                   kIdGoBack, L"InviteUser_OnCallback Buddy | nResult=%ld"};

// Mutual-exclusion texts by start type; the last row is every other start type.
struct MutexTextRow {
    // Both ends are inclusive, so {3, 5} covers 3, 4 and 5.
    int nFirst;
    int nLast;
    LPCWSTR pszId;
};
// The closing row {0, -1} is an empty range that no number fits; it is reached by position, not by
// matching, and so has to stay last.
constexpr MutexTextRow kBuddyMutexTexts[] = {
    {1, 1, L"AVMutex_Buddy_Share_Voice"},  {2, 2, L"AVMutex_Buddy_Share_Video"},
    {3, 5, L"AVMutex_Buddy_Share_Screen"}, {6, 6, L"AVMutex_Buddy_Share_Doc"},
    {9, 9, L"AVMutex_Buddy_Share_Wboard"}, {0, -1, L"AVMutex_Buddy"},
};
constexpr MutexTextRow kDiscMutexTexts[] = {
    {1, 1, L"AVMutex_Conference_Voice"},        {2, 2, L"AVMutex_Conference_Video"},
    {3, 5, L"AVMutex_Conference_Share_Screen"}, {6, 6, L"AVMutex_Conference_Share_Doc"},
    {9, 9, L"AVMutex_Conference_Share_Wboard"}, {0, -1, L"AVMutex_Conference"},
};

// The first row whose range holds the start type wins, and the last row is the fallback. With the
// buddy rows, 4 falls in {3, 5} and gives "AVMutex_Buddy_Share_Screen", while 7 fits no row and
// gives "AVMutex_Buddy".
template <std::size_t N>
LPCWSTR MutexTextId(const MutexTextRow (&rows)[N], int eStartType) {
    // Stops one row short, so the fallback row is never compared.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (eStartType >= rows[i].nFirst && eStartType <= rows[i].nLast) return rows[i].pszId;
    return rows[N - 1].pszId;
}

// Shared end of the GetMutexText methods; the null check for their out pointer is made here, so
// they don't repeat it.
HRESULT LoadTextInto(CJMStringW* pText, LPCWSTR pszId) {
    if (pText == nullptr) return E_INVALIDARG;
    *pText = LoadPluginString(pszId);
    return S_OK;
}

// The caller owns the new string and frees it with SysFreeString. An empty text still gives a
// valid BSTR of length 0, so a null result means that the allocation failed.
HRESULT NewBstr(BSTR* pbsText, const CJMStringW& strText) {
    if (pbsText == nullptr) return E_INVALIDARG;
    *pbsText = SysAllocString(strText.GetString());
    return *pbsText != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A member list handed out only when it has members.
HRESULT HandOutMembers(CJMComPtr<IJMArray>& spMembers, IJMArray** ppList) {
    // The count starts at 0 and a null list is tested first, so a missing list, a failed count and
    // an empty list all end as E_FAIL with *ppList untouched. ppList itself isn't tested; the
    // callers do that before they fetch anything.
    DWORD dwCount = 0;
    // On success the reference moves to the caller, and spMembers is empty afterwards.
    if (!spMembers || FAILED(spMembers->GetCount(&dwCount)) || dwCount == 0) return E_FAIL;
    *ppList = spMembers.Detach();
    return S_OK;
}

// Makes a sidebar wrapper around the host's logic and returns it as IUnknown. Null means that
// either the object couldn't be made or it refused the host logic; a half-set wrapper is released
// here and doesn't get out.
template <class Wrapper>
CJMComPtr<IUnknown> NewWrapperOf(IUnknown* pHostLogic) {
    CJMComPtr<com::CComObjectNoLock<Wrapper>> spWrapper;
    if (FAILED(com::MakeObject(spWrapper))) return nullptr;
    if (FAILED(spWrapper->SetWrappedLogic(pHostLogic))) return nullptr;
    return CJMComPtr<IUnknown>(spWrapper->GetUnknown());
}

// The member-add event of a discussion's listeners.
constexpr DWORD EVENT_DISCUSS_MEMBERADD = 29;
constexpr LPCWSTR kDiscussMemList = L"DiscussMemList";

// A new do-nothing logic of the relation, handed to the target's special-logic slot.
HRESULT HandOverSpecialLogic(IUnknown* pTarget) {
    if (pTarget == nullptr) return E_INVALIDARG;
    CJMComPtr<IConfSpecialLogicTarget> spTarget = com::QueryTo<IConfSpecialLogicTarget>(pTarget);
    if (!spTarget) return E_NOINTERFACE;
    CJMComPtr<IConfBaseLogic> spLogic;
    if (!Util::Core::CreateObject(CLSID_CFLGroupSpecMisc, com::IidOf<IConfBaseLogic>(), spLogic.ppv()) || !spLogic)
        return E_FAIL;
    spTarget->SetSpecialLogic(spLogic);
    return S_OK;
}

// The member list's data to the target's member-list hand-over (the member-state logic).
void AttachListData(IZKMemberListCtrl* pList, IUnknown* pTarget) {
    CJMComPtr<ICFMemStateLogic> spTarget = com::QueryTo<ICFMemStateLogic>(pTarget);
    CJMComPtr<IUnknown> spData;
    if (pList == nullptr || !spTarget || FAILED(pList->GetAttachData(&spData)) || !spData) return;
    spTarget->SetMemberListData(spData);
}

// The session's sidebar logic, when it has one (none is made).
CJMComPtr<IConfSidebarLogic> FindSidebarLogic(IConfSession* pSession) {
    CJMComPtr<IUnknown> spLogic;
    if (pSession == nullptr || FAILED(pSession->FindLogic(com::IidOf<IConfSidebarLogic>(), &spLogic)) || !spLogic)
        return nullptr;
    return com::QueryTo<IConfSidebarLogic>(spLogic.p());
}

// The smart pointer of the concrete type drops its reference on return, which leaves the returned
// interface pointer holding the object. Null when the object can't be made.
template <class Adapter>
CJMComPtr<IConfAdapterLogic> NewAdapter() {
    CJMComPtr<com::CComObjectNoLock<Adapter>> spAdapter;
    if (FAILED(com::MakeObject(spAdapter))) return nullptr;
    return CJMComPtr<IConfAdapterLogic>(static_cast<IConfAdapterLogic*>(spAdapter.p()));
}

}  // namespace

// --- buddy ---------------------------------------------------------------------------------

CConfBuddyAdapterLogic::CConfBuddyAdapterLogic()
    : CConfAdapterLogicBase(kBuddy), m_dwSelfUin(Util::Contact::GetSelfUin()) {
    // Bound once for the adapter's lifetime; OnAddMember passes this same sink to the create-group
    // manager.
    if (m_spCreateGroupSink) m_spCreateGroupSink->BindOnSelContactFinish(&CConfBuddyAdapterLogic::OnSelContactFinish);
}

CConfBuddyAdapterLogic::~CConfBuddyAdapterLogic() {
    // The order matters: ending the wait unregisters the extension through m_spChatFrameExt, so it
    // has to come before that pointer is torn down. Both helpers were built with a pointer to this
    // adapter and are shut down before its members go.
    StopQuickbarWait();
    m_spChatFrameExt.Teardown();
    m_spCreateGroupSink.Teardown();
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::OnAddMember(tagLastConfStatus* pStatus) {
    CJMComPtr<ICreateGroupMgr> spMgr;
    if (!Util::Core::GetService(&spMgr) || !spMgr) return E_FAIL;
    // The sink is how the manager's later question reaches OnSelContactFinish, which can still
    // cancel the start.
    return spMgr->StartCreateEx(m_dwUin, m_spCreateGroupSink.p(), pStatus);
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::UpdateAVPanel() {
    UpdateBuddyConfToolbarItems(m_dwUin);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::Uninitialize() {
    // A repeated call does no harm: without a waiting container StopQuickbarWait returns at once.
    StopQuickbarWait();
    return E_NOTIMPL;
}

// The flag is only ever raised here. When the buddy session still runs, the caller's own value
// stays as it was, so the caller has to set it beforehand.
HRESULT CConfBuddyAdapterLogic::OnSelContactFinish(DWORD dwUin, BOOL* pbCancelStartSession) {
    // Starts as FALSE, so a conference service that can't be reached counts as "not running" and
    // cancels the start.
    BOOL bRunning = FALSE;
    CJMComPtr<IConfService> spService;
    if (QueryConfService(spService) && spService) spService->IsSessionRunning(dwUin, kSessionBuddy, &bRunning);
    if (!bRunning && pbCancelStartSession != nullptr) *pbCancelStartSession = TRUE;
    if (pbCancelStartSession != nullptr)
        FOLIO_AVLOG(2, kTagBuddy,
                    L"CConfBuddyAdapterLogic::OnSelContactFinish, 双人转多人回包, dwUin[%lu], bCancelStartSession[%d]",
                    dwUin, *pbCancelStartSession);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::GetDisplayName(CJMStringW* pName) {
    if (pName == nullptr) return E_INVALIDARG;
    *pName = Util::Misc::GetPublicNameEx(m_dwUin);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::GetMutexText(CJMStringW* pText, int eStartType) {
    return LoadTextInto(pText, MutexTextId(kBuddyMutexTexts, eStartType));
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::GetWaitingText(BSTR* pbsText) {
    // Tested before the name is fetched and the text formatted, so a call without an out pointer
    // costs nothing.
    if (pbsText == nullptr) return E_INVALIDARG;
    CJMStringW strName;
    GetDisplayName(&strName);
    CFmtString fmt;
    // The loaded template refers to the buddy's name as the property NAME, so this key must match
    // the one in the text resource.
    fmt.PropertyStr(L"NAME", strName.GetString());
    return NewBstr(pbsText, fmt.DoFormat(LoadPluginString(kIdBuddyWaiting).GetString()));
}

// Builds a new array on each call and passes its reference to the caller. No manager is asked, as
// the members of a one-to-one chat are known.
HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::GetMemberList(IJMArray** ppList) {
    if (ppList == nullptr) return E_INVALIDARG;
    CJMComPtr<IJMArray> spList;
    if (!Util::Data::CreateJMArray(&spList) || !spList) return E_FAIL;
    spList->AddDWord(m_dwUin);
    spList->AddDWord(Util::Contact::GetSelfUin());
    *ppList = spList.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                                              IJMCallbackKey* pCallback) {
    if (pJob == nullptr) return E_INVALIDARG;
    AppCs0x01_0x02::TLVRecord tlv;
    // If the buffer can't be made, the request still goes out, with a record that has no value.
    if (Util::Data::CreateJMBuffer(&tlv.spValue) && tlv.spValue) {
        // The account in network order, as every packed command field.
        const BYTE account[4] = {static_cast<BYTE>(dwUin >> 24), static_cast<BYTE>(dwUin >> 16),
                                 static_cast<BYTE>(dwUin >> 8), static_cast<BYTE>(dwUin)};
        // Highest byte first whatever the machine's order: account 123456789 is 0x075BCD15 and is
        // stored as 07 5B CD 15.
        tlv.spValue->SetData(account, sizeof(account));
    }
    return pJob->RequestRoomSvrPC_Buddy(dwUin, kBuddyRoomVideoMode, kRoomAudioMode, pCallback, nullptr, &tlv);
}

// Three outcomes: the quick bar is there and is switched now; a wait is already running and only
// its container and visibility are replaced; or a new wait is registered. S_OK therefore doesn't
// mean that anything has become visible yet.
HRESULT STDMETHODCALLTYPE CConfBuddyAdapterLogic::ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) {
    if (pContainer == nullptr) return E_INVALIDARG;
    CJMComPtr<IZKElement> spBuilt;
    if (GetElementByName<IZKElement>(pContainer, kBuddyQuickbarBuilt, &spBuilt)) {
        SetQuickbarExtVisible(kChatBuddy, bShow, pContainer);
        return S_OK;
    }
    // The visibility asked for is applied once the quick bar exists; a later ask replaces it.
    m_bWaitingShow = bShow;
    // A held container means that the extension is already registered. Leaving here keeps it from
    // being registered a second time, which the single unregister in StopQuickbarWait would not
    // balance.
    if (m_spWaitingContainer) {
        m_spWaitingContainer = pContainer;
        return S_OK;
    }
    // Without the extension object no event could arrive, so no container is kept and
    // IsWaitingForQuickbar stays FALSE.
    if (!m_spChatFrameExt) return S_OK;
    m_spWaitingContainer = pContainer;
    // The handler is bound before the registration, so an event that comes in right after it finds
    // its target. It has to be bound anew for each wait, because StopQuickbarWait empties the
    // slots.
    m_spChatFrameExt->BindOnEvent(&CConfBuddyAdapterLogic::OnChatFrameEvent);
    static constexpr INT kQuickbarEvents[] = {kChatFrameQuickbarBuilt};
    CJMComPtr<IJMData> spMatch;
    // The match data limits the registration to the one event that is awaited.
    ChatFrameExtMatch::MakeCfgData(kQuickbarEvents, &spMatch);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());
    return S_OK;
}

// The container doubles as the "registered" mark: it is cleared first, then the extension is
// unregistered and its handler unbound. Calls without a wait are no-ops.
void CConfBuddyAdapterLogic::StopQuickbarWait() {
    if (!m_spWaitingContainer) return;
    m_spWaitingContainer = nullptr;
    if (!m_spChatFrameExt) return;
    CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExt->GetUnknown());
    m_spChatFrameExt->EmptySlots();
}

HRESULT CConfBuddyAdapterLogic::OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // Starts at -1 so that data without a chat type isn't taken for a buddy chat.
    INT nChatType = -1;
    pData->GetInt("nChatFrameType", &nChatType);
    // Events of other accounts, chat types or kinds are answered with S_OK and leave the wait in
    // place.
    if (dwUin != m_dwUin || nChatType != kChatBuddy || nEvent != kChatFrameQuickbarBuilt) return S_OK;
    if (!m_spWaitingContainer) return E_FAIL;
    // A reference of its own is needed, because StopQuickbarWait clears the member while the
    // container is still to be used two lines below.
    const CJMComPtr<IZKElement> spContainer = m_spWaitingContainer;
    StopQuickbarWait();
    SetQuickbarExtVisible(kChatBuddy, m_bWaitingShow, spContainer);
    return S_OK;
}

void CConfBuddyAdapterLogic::BeforeInvite(CInviteInfo*) {
    // An account of 0 means there is no buddy to tell, and the user's own account would get a tip
    // from itself.
    if (m_dwUin != 0 && m_dwUin != Util::Calyx::GetSelfUin()) SendInviteTip();
}

// Best effort: if the data object or the message service can't be had, the tip is dropped and the
// invitation isn't told.
void CConfBuddyAdapterLogic::SendInviteTip() {
    CJMComPtr<IJMData> spTip;
    if (!CreateCoreData(spTip) || !spTip) return;
    spTip->SetUInt64("uint64_to_uin", m_dwUin);
    spTip->SetUInt64("uint64_from_uin", Util::Calyx::GetSelfUin());
    spTip->SetDWord("uint32_cc_cmd", kInviteTipCmd);
    spTip->SetDWord("uint32_cc_type", 1);
    spTip->SetDWord("uint32_tiptype", 1);
    CJMComPtr<IC2CMsgService> spC2C;
    if (Util::Core::GetService(&spC2C) && spC2C) spC2C->SendC2CMsg(spTip, kInviteTipMsgType, 0);
}

// Produces a list with one record, the buddy. The list and the record are made before pInfo is
// touched, so a failure leaves it as it came.
void CConfBuddyAdapterLogic::BuildInvitees(CInviteInfo* pInfo) {
    CJMComPtr<IJMArray> spList;
    CJMComPtr<IJMData> spAccount = Util::Data::NewData();
    if (!Util::Data::CreateJMArray(&spList) || !spList || !spAccount) return;
    spAccount->SetUInt64("uint64_account", m_dwUin);
    spAccount->SetDWord("uint32_account_type", kAccountTypeUin);
    spList->AddData(spAccount);
    pInfo->pInviteAccounts = spList;
    // Each account is followed by a semicolon, also the last: buddy 10001 adds "10001;" to
    // whatever the string already holds.
    pInfo->strAllUins.AppendFormat(L"%lu;", m_dwUin);
}

void CConfBuddyAdapterLogic::DeriveStartReason(CInviteInfo* pInfo) {
    // Only from-type 3 sets a reason; for other values emStartReason keeps what it had.
    if (pInfo->emFromType == 3) pInfo->emStartReason = 3;
}

CJMComPtr<IUnknown> CConfBuddyAdapterLogic::WrapHostSidebarLogic(IUnknown* pHostLogic) {
    return NewWrapperOf<CConfBuddySidebarLogic>(pHostLogic);
}

// --- discussion ----------------------------------------------------------------------------

CConfDiscAdapterLogic::CConfDiscAdapterLogic() : CConfAdapterLogicBase(kDisc) {}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::Initialize(DWORD dwUin, IJMData* pParams) {
    // The base comes first, since BindSession reads both m_dwUin and the session from the
    // parameters. Having no session yet isn't an error: BindSession's S_FALSE is not passed on,
    // and it can be called again later.
    CConfAdapterLogicBase::Initialize(dwUin, pParams);
    BindSession();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::GetDisplayName(CJMStringW* pName) {
    if (pName == nullptr) return E_INVALIDARG;
    *pName = Util::Group::GetDiscussName(m_dwUin);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::GetMutexText(CJMStringW* pText, int eStartType) {
    return LoadTextInto(pText, MutexTextId(kDiscMutexTexts, eStartType));
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::GetWaitingText(BSTR* pbsText) {
    return NewBstr(pbsText, LoadPluginString(kIdDiscGroupWaiting));
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::GetMemberList(IJMArray** ppList) {
    if (ppList == nullptr) return E_INVALIDARG;
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    // Each step needs the one before it, and the short-circuit keeps spMgr from being used when it
    // is null.
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_dwUin, &spDiscuss)) || !spDiscuss)
        return E_FAIL;
    CJMComPtr<IJMArray> spMembers;
    if (FAILED(spDiscuss->GetMemberList(&spMembers))) return E_FAIL;
    return HandOutMembers(spMembers, ppList);
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                                             IJMCallbackKey* pCallback) {
    if (pJob == nullptr) return E_INVALIDARG;
    return pJob->RequestRoomSvrPC_Conference(dwUin, kDiscRoomValue, kDiscRoomVideoMode, kRoomAudioMode, pCallback,
                                             nullptr, nullptr);
}

// An unknown discussion is logged and leaves the invitation's list unset. Otherwise one call
// builds the account records and the matching text in strAllUins, and the list is stored only if
// that call succeeds.
void CConfDiscAdapterLogic::BuildInvitees(CInviteInfo* pInfo) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_dwUin, &spDiscuss)) || !spDiscuss) {
        FOLIO_AVLOG(2, kTagDiscInvitees, L"*** QueryDiscuss (uin=%lu) failed!", m_dwUin);
        return;
    }
    CJMComPtr<IJMArray> spMembers;
    spDiscuss->GetMemberList(&spMembers);
    CJMComPtr<IJMArray> spInvitees;
    if (SUCCEEDED(BuildInviteAccountList(spMembers, TRUE, &spInvitees, &pInfo->strAllUins)))
        pInfo->pInviteAccounts = spInvitees;
}

CJMComPtr<IUnknown> CConfDiscAdapterLogic::WrapHostSidebarLogic(IUnknown* pHostLogic) {
    return NewWrapperOf<CConfDiscussSidebarLogic>(pHostLogic);
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::OnAddMember(tagLastConfStatus*) {
    // The adapter opens no window itself; whoever listens to discussion events reacts to the
    // member-add for this account.
    FOLIO_BROADCAST(IJMDiscussEventExt, OnDiscussEvent(EVENT_DISCUSS_MEMBERADD, 0, m_dwUin, 0, 0));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::UpdateAVPanel() {
    FOLIO_AVLOG(3, Relation().pszTag, L"CCFSidebarExtEntry::UpdateAVPanel");
    RefreshSidebarMarquee();
    UpdateDiscussConfToolbarItems(m_dwUin);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::CreateSpecialLogic(IUnknown* pTarget) {
    return HandOverSpecialLogic(pTarget);
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::BindSession() {
    CJMComPtr<IConfSession> spSession = SessionInParams();
    // S_FALSE tells the caller that nothing was bound because there is no session, as opposed to
    // S_OK for an earlier or new binding.
    if (!spSession) return S_FALSE;
    // Keeps InitNodeMgr from being run again when Initialize and a later caller both ask for the
    // binding.
    if (m_spDiscFlagObject) return S_OK;
    // The entry service manager makes the flag manager on the first request.
    CJMComPtr<IConfEntryServiceMgr> spEntryServices;
    // Called for its effect alone, so that the link fetched on the next line has a manager behind
    // it; swapping the two would break the first binding.
    if (GetConfEntryServiceMgr(spEntryServices) && spEntryServices) spEntryServices->GetDiscFlagMgr(nullptr);
    IDiscFlagMgrLink* pFlagMgr = Folio::GetDiscFlagMgrLink();
    CJMComPtr<IUnknown> spObject;
    if (pFlagMgr == nullptr || !pFlagMgr->GetMemListNodeMgr(m_dwUin, std::addressof(spObject)) || !spObject) return S_OK;
    // Kept only once the manager has delivered an object, so a call that got none leaves the way
    // open for another try.
    m_spDiscFlagObject = spObject;
    if (CJMComPtr<IConfDiscMemListNodeMgrLogic> spNodeMgr = com::QueryTo<IConfDiscMemListNodeMgrLogic>(spObject.p()))
        spNodeMgr->InitNodeMgr(m_dwUin, spSession);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscAdapterLogic::AttachMemberList(IZKElement* pParent, IUnknown* pTarget) {
    if (pParent == nullptr || pTarget == nullptr) return E_FAIL;
    CJMComPtr<IZKMemberListCtrl> spList;
    // A parent without the list is no error: S_OK comes back and the target gets nothing.
    if (GetElementByName<IZKMemberListCtrl>(pParent, kDiscussMemList, &spList) && spList)
        AttachListData(spList, pTarget);
    return S_OK;
}

// --- group ---------------------------------------------------------------------------------

CConfGroupAdapterLogic::CConfGroupAdapterLogic() : CConfAdapterLogicBase(kGroup) {}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::Initialize(DWORD dwUin, IJMData* pParams) {
    // As with discussions, the account and parameters have to be in place before BindSession looks
    // for the session.
    CConfAdapterLogicBase::Initialize(dwUin, pParams);
    BindSession();
    return S_OK;
}

// With a session, the handle is reached in steps: the session's control, its frame interface, the
// frame's owner window, then the HWND. A failure on that path is returned and doesn't fall back to
// the chat's window.
HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::GetMainHWnd(HWND* phWnd) {
    if (phWnd == nullptr) return E_INVALIDARG;
    CJMComPtr<IConfSession> spSession = SessionInParams();
    if (!spSession) return CConfAdapterLogicBase::GetMainHWnd(phWnd);
    CJMComPtr<IUnknown> spControl;
    HRESULT hr = spSession->GetControl(&spControl);
    if (FAILED(hr)) return hr;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spControl.p());
    CJMComPtr<IZKWin> spWin;
    // hr still holds GetControl's success when the frame is missing, so that case needs E_FAIL. A
    // failed GetOwnerWin returns its own code, and a success without a window becomes E_FAIL too,
    // so a success code never leaves *phWnd unset here.
    if (!spFrame || FAILED(hr = spFrame->GetOwnerWin(&spWin)) || !spWin) return FAILED(hr) ? hr : E_FAIL;
    return spWin->GetHWND(phWnd);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::GetDisplayName(CJMStringW* pName) {
    if (pName == nullptr) return E_INVALIDARG;
    *pName = Util::Group::GetGroupName(m_dwUin, 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::GetMutexText(CJMStringW* pText, int) {
    return LoadTextInto(pText, kIdGroupMutex);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::GetWaitingText(BSTR* pbsText) {
    return NewBstr(pbsText, LoadPluginString(kIdDiscGroupWaiting));
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::GetMemberList(IJMArray** ppList) {
    if (ppList == nullptr) return E_INVALIDARG;
    CJMComPtr<GroupMgr> spMgr;
    CJMComPtr<IJMGroup> spGroup;
    // Covers no manager, a failed lookup and an unknown group alike; *ppList is left as it was.
    if (!Util::Core::GetService(&spMgr) || !spMgr || FAILED(spMgr->GetGroup(m_dwUin, &spGroup)) || !spGroup)
        return E_FAIL;
    CJMComPtr<IJMArray> spMembers;
    if (FAILED(spGroup->GetMemberList(&spMembers))) return E_FAIL;
    return HandOutMembers(spMembers, ppList);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                                              IJMCallbackKey* pCallback) {
    if (pJob == nullptr) return E_INVALIDARG;
    // The same request as for a discussion, told apart by its numbers: value 1 with video mode 10
    // here, value 2 with video mode 1 there. No extra record is sent, unlike for a buddy.
    return pJob->RequestRoomSvrPC_Conference(dwUin, kGroupRoomValue, kGroupRoomVideoMode, kRoomAudioMode, pCallback,
                                             nullptr, nullptr);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::HideInfoTabBtn(BOOL bHide, IZKElement* pContainer) {
    if (pContainer == nullptr) return E_INVALIDARG;
    CJMComPtr<IZKElement> spButton;
    // A container without the button still gives S_OK.
    if (GetElementByName<IZKElement>(pContainer, kGroupInfoTabBtn, &spButton) && spButton)
        spButton->SetHidden(bHide ? TRUE : FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::ShowRelationPanels(BOOL bShow, IZKElement* pContainer) {
    if (pContainer == nullptr) return E_INVALIDARG;
    // The flag is turned round, as the elements know "hidden" and not "shown": bShow TRUE calls
    // SetHidden(FALSE). One missing panel doesn't stop the rest.
    for (LPCWSTR pszName : kGroupSidePanels) {
        CJMComPtr<IZKElement> spPanel;
        if (GetElementByName<IZKElement>(pContainer, pszName, &spPanel) && spPanel)
            spPanel->SetHidden(bShow ? FALSE : TRUE);
    }
    return S_OK;
}

CJMComPtr<IUnknown> CConfGroupAdapterLogic::WrapHostSidebarLogic(IUnknown* pHostLogic) {
    return NewWrapperOf<CConfGroupSidebarLogic>(pHostLogic);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::OnAddMember(tagLastConfStatus*) {
    // The contact picker is left to the listeners; the conference status passed in is not used for
    // groups.
    FOLIO_BROADCAST(IGroupSelectContactExt, OnGShowSelectContact(m_dwUin));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::UpdateAVPanel() {
    // Runs before the session is looked up, so the panel is handled even when the method then
    // returns S_FALSE.
    ShowGroupSidebarConfPanel(m_dwUin);
    CJMComPtr<IConfSidebarLogic> spSidebar = FindSidebarLogic(SessionInParams());
    if (!spSidebar) return S_FALSE;
    CJMComPtr<IZKControl> spControl;
    spSidebar->GetSidebar(nullptr, &spControl);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::SelectSidebarConfTab() {
    SelectGroupSidebarConfTab(m_dwUin);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::CreateSpecialLogic(IUnknown* pTarget) {
    return HandOverSpecialLogic(pTarget);
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::AttachMemberList(IZKElement* pParent, IUnknown* pTarget) {
    if (pParent == nullptr || pTarget == nullptr) return E_FAIL;
    // The list is the one this adapter holds, not one searched for under pParent, which is only
    // checked for null. Without a held list nothing is attached and the result is still S_OK.
    if (m_spIndList) AttachListData(m_spIndList, pTarget);
    return S_OK;
}

// Null also comes back when the chosen adapter can't be created, so callers have to test the
// result even for a known session type.
CJMComPtr<IConfAdapterLogic> NewRelationAdapter(DWORD dwSessionType) {
    switch (dwSessionType) {
        case kSessionBuddy: return NewAdapter<CConfBuddyAdapterLogic>();
        case kSessionDiscuss: return NewAdapter<CConfDiscAdapterLogic>();
        case kSessionGroup: return NewAdapter<CConfGroupAdapterLogic>();
        default: return nullptr;
    }
}

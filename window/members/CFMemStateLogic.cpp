/*
 * Keeps the users who joined one conference session, leaves out the own account, and shows them on
 * the attached info panels. The joined-user events, and a pull made when a panel is attached,
 * replace the whole list; Resort then derives the sharing flags and the display order. A list
 * change redraws the panels, while a state change updates the items they already show. Events of
 * another session are refused, so SetSessionID has to come first for a panel to get its members.
 */
#include "window/members/CFMemStateLogic.h"

#include <algorithm>

#include "ZKElementHelper.h"
#include "base/CoreUtil.h"
#include "calyx/CscMgr.h"
#include "zk/ZKLayoutPanel.h"

namespace {

constexpr LPCWSTR kForward = L"Forward";
constexpr LPCWSTR kBackward = L"Backward";
constexpr LPCWSTR kUsersPanel = L"UsersPanel";
constexpr LPCWSTR kWaitingText = L"WaitingText";
constexpr LPCWSTR kVideoUserinfo = L"VideoUserinfo";
constexpr DWORD kMsgSizeChanged = 1101;
// The waiting text's style bit of the floating toolbar's panel.
constexpr DWORD kWaitingTextStyleBit = 0x1;
// The joined-user point's pull, by the name of the method the listeners implement.
constexpr LPCWSTR kPullMethod = L"OnGetConfJoinedUserList(m_csid, vecJoinedUserInfo)";

// Number and type count together: the same number under two types means two sessions.
bool SameSession(const tagConfSessionID& a, const tagConfSessionID& b) {
    return a.dwUin == b.dwUin && a.dwType == b.dwType;
}

// Panels are recognised by comparing pointers, so both sides must have gone through this same
// query first. AttachInfoPanel, EntryOf and OnPanelRemoved all depend on it.
CJMComPtr<IZKElement> CanonicalOf(IZKElement* pElement) { return com::QueryTo<IZKElement>(pElement); }

}  // namespace

CCFMemStateLogic::CCFMemStateLogic() {
    if (!m_spJoinedUserExt) return;
    // Both handlers are bound before the registration, so the first event already finds them.
    m_spJoinedUserExt->BindOnConfJoinedUserListChanged(&CCFMemStateLogic::OnConfJoinedUserListChanged);
    m_spJoinedUserExt->BindOnConfJoinedUserStateChanged(&CCFMemStateLogic::OnConfJoinedUserStateChanged);
    m_bRegistered = CoreRegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), nullptr,
                                          m_spJoinedUserExt->GetUnknown());
}

CCFMemStateLogic::~CCFMemStateLogic() {
    // Leaves the extension point first so that no new event comes in, then removes the listeners
    // while the panels they watch are still held. m_bRegistered keeps a failed registration from
    // being undone.
    if (m_bRegistered && m_spJoinedUserExt)
        CoreUnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), m_spJoinedUserExt->GetUnknown());
    m_spJoinedUserExt.Teardown();
    m_msgHelper.RemoveAllListeners();
    m_listenerHelper.RemoveAllListeners();
    m_vecPanels.clear();
    m_deqMembers.clear();
    m_pMemberListData = nullptr;
}

HRESULT STDMETHODCALLTYPE CCFMemStateLogic::AttachInfoPanel(IZKElement* pPanel, LONG nType, IJMData*) {
    CJMComPtr<IZKElement> spPanel = CanonicalOf(pPanel);
    if (!spPanel) return E_INVALIDARG;
    // Refusing a panel that is already attached, before anything is registered, keeps its
    // listeners from being added twice.
    if (EntryOf(spPanel) != nullptr) return E_FAIL;
    InfoPanelEntry entry;
    entry.pPanel = spPanel;
    entry.nType = nType;
    entry.dwTextColor = nType == kPanelTopTools ? kWhite : kBlack;
    // Stored before the refresh at the end, which draws just the panels found in this list.
    m_vecPanels.push_back(entry);

    // The destroy event is what takes the entry out again; without it the vector would keep
    // holding a dead panel.
    m_listenerHelper.AddEventListener(spPanel, ZKEvent_Destroy, &CCFMemStateLogic::OnPanelRemoved);
    m_listenerHelper.AddEventListenerByName(spPanel, kForward, ZKEvent_Click, &CCFMemStateLogic::OnForwardClick);
    m_listenerHelper.AddEventListenerByName(spPanel, kBackward, ZKEvent_Click, &CCFMemStateLogic::OnBackwardClick);
    CJMComPtr<IZKLayoutPanel> spUsers;
    // The users panel and its parent are both watched for size messages, and a listener is added
    // only where AddElement succeeded. A panel without a users panel is still attached.
    if (GetElementByName<IZKLayoutPanel>(spPanel, kUsersPanel, &spUsers) && spUsers) {
        CJMComPtr<IZKElement> spUsersElement = com::QueryTo<IZKElement>(spUsers.p());
        if (SUCCEEDED(m_msgHelper.AddElement(spUsersElement)))
            m_msgHelper.AddMessageListener(spUsersElement, kMsgSizeChanged, &CCFMemStateLogic::OnUsersPanelMsg);
        CJMComPtr<IZKElement> spParent;
        if (SUCCEEDED(spUsersElement->GetParent(&spParent)) && spParent &&
            SUCCEEDED(m_msgHelper.AddElement(spParent)))
            m_msgHelper.AddMessageListener(spParent, kMsgSizeChanged, &CCFMemStateLogic::OnUsersPanelParentMsg);
    }
    // Big and small mode exist for the floating panel alone; other types keep the mode their entry
    // started with.
    if (nType == kPanelFloating) {
        m_listenerHelper.AddEventListener(spPanel, kInfoPanelEvt_BigMode, &CCFMemStateLogic::OnPanelBigMode);
        m_listenerHelper.AddEventListener(spPanel, kInfoPanelEvt_SmallMode, &CCFMemStateLogic::OnPanelSmallMode);
        CJMComPtr<StaticElement> spWaiting;
        if (GetElementByName<StaticElement>(spPanel, kWaitingText, &spWaiting) && spWaiting) {
            DWORD dwStyle = 0;
            spWaiting->GetStyle(&dwStyle);
            // Added to the present style, so the other style bits stay.
            spWaiting->SetStyle(dwStyle | kWaitingTextStyleBit);
        }
    }

    // The list as the joined-user sources have it now.
    ConfJoinedUserList list;
    wchar_t szMethod[Util::Core::kMethodNameChars];
    // GetExtensions looks the sources up by method name, which is written here from the call text
    // in kPullMethod.
    Util::Core::MethodNameOfCall(kPullMethod, szMethod);
    for (const CJMComPtr<IConfJoinedUserInfoExt>& spSource :
         Util::Core::GetExtensions<IConfJoinedUserInfoExt>(nullptr, szMethod))
        spSource->OnGetConfJoinedUserList(m_csid, &list);
    // Goes through the event handler so that the pulled list is sorted like any other. This
    // redraws the panels attached earlier too, and if no source answers, the empty list replaces
    // the old one.
    OnConfJoinedUserListChanged(m_csid, list);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFMemStateLogic::SetMemberListData(IUnknown* pData) {
    if (m_pMemberListData.p() != pData) m_pMemberListData = pData;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFMemStateLogic::SetSessionID(const tagConfSessionID* pcsid) {
    // Null keeps the present session. The members are not cleared either; they stay until the next
    // event or attached panel replaces them.
    if (pcsid != nullptr) m_csid = *pcsid;
    return S_OK;
}

HRESULT CCFMemStateLogic::OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list) {
    if (!SameSession(csid, m_csid)) return E_FAIL;
    m_deqMembers.assign(list.begin(), list.end());
    Resort();
    RefreshAllPanels();
    return S_OK;
}

// Keeps the items on the panels and refreshes their state. An item's property bag names its user,
// who is looked up in the new list. Items of users who are gone stay untouched, and new users get
// no item here; that is the work of OnConfJoinedUserListChanged.
HRESULT CCFMemStateLogic::OnConfJoinedUserStateChanged(tagConfSessionID csid, const ConfJoinedUserList& list) {
    if (!SameSession(csid, m_csid)) return E_FAIL;
    m_deqMembers.assign(list.begin(), list.end());
    Resort();
    const std::vector<InfoPanelEntry> panels = m_vecPanels;
    for (const InfoPanelEntry& entry : panels) {
        CJMComPtr<IZKLayoutPanel> spUsers;
        if (!GetElementByName<IZKLayoutPanel>(entry.pPanel, kUsersPanel, &spUsers) || !spUsers) continue;
        CJMComPtr<IZKElement> spUsersElement = com::QueryTo<IZKElement>(spUsers.p());
        DWORD dwCount = 0;
        spUsersElement->GetChildCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IZKElement> spItem;
            CJMComPtr<IJMData> spBag;
            ULONGLONG u64Uin = 0;
            // An item without a property bag or a u64Uin value cannot be matched to a member and
            // is passed over.
            if (FAILED(spUsersElement->GetChild(i, &spItem)) || !spItem || FAILED(spItem->GetPropertyBag(&spBag)) ||
                !spBag || FAILED(spBag->GetUInt64("u64Uin", &u64Uin)))
                continue;
            auto it = std::find_if(m_deqMembers.begin(), m_deqMembers.end(),
                                   [u64Uin](const tagConfJoinedUserInfo& r) { return r.u64Uin == u64Uin; });
            if (it != m_deqMembers.end()) UpdateItemState(spItem, *it);
        }
        // Once for the whole panel, after its items have their new state.
        spUsers->Update(0);
    }
    return S_OK;
}

void CCFMemStateLogic::Resort() {
    m_bShareDoc = m_bShareScreen = FALSE;
    m_bSelfSharing = FALSE;
    // The record's third and fourth fields are the kind of its share: a document or
    // presentation (share state 3), the screen (share state 1).
    const ULONGLONG u64Self = Util::Calyx::GetSelfUin();
    for (const tagConfJoinedUserInfo& record : m_deqMembers) {
        // The own record has to be read before it is erased below; its share kind holds unless
        // another member shares as well.
        if (record.bSharing == FALSE || record.u64Uin != u64Self) continue;
        m_bSelfSharing = TRUE;
        m_bShareDoc = record.bScreenShare;
        m_bShareScreen = record.bShareKind1;
        break;
    }
    auto itSelf = std::find_if(m_deqMembers.begin(), m_deqMembers.end(),
                               [u64Self](const tagConfJoinedUserInfo& r) { return r.u64Uin == u64Self; });
    if (itSelf != m_deqMembers.end()) m_deqMembers.erase(itSelf);

    m_bOtherSharing = FALSE;
    // Another member's share overwrites the kind taken from the own one, while m_bSelfSharing
    // stays set.
    for (const tagConfJoinedUserInfo& record : m_deqMembers) {
        if (record.bSharing == FALSE) continue;
        m_bOtherSharing = TRUE;
        m_bShareDoc = record.bScreenShare;
        m_bShareScreen = record.bShareKind1;
        break;
    }
    // One member needs no order. The sharing flags have to be set by now, so this return cannot
    // move further up.
    if (m_deqMembers.size() == 1) return;

    std::vector<tagConfJoinedUserInfo> sorted(m_deqMembers.begin(), m_deqMembers.end());
    // The largest join tick comes first. std::sort is not stable, so members with equal ticks may
    // come out in either order.
    std::sort(sorted.begin(), sorted.end(), [](const tagConfJoinedUserInfo& a, const tagConfJoinedUserInfo& b) {
        return a.dwJoinTick > b.dwJoinTick;
    });
    m_deqMembers.clear();
    // Two passes put members with video first and keep the tick order within both groups. Ticks 9
    // and 5 without video and 7 with it give 7, 9, 5; if 5 is sharing, the step below makes it 5,
    // 7, 9.
    for (const tagConfJoinedUserInfo& record : sorted)
        if (record.bVideoOn != FALSE) m_deqMembers.push_back(record);
    for (const tagConfJoinedUserInfo& record : sorted)
        if (record.bVideoOn == FALSE) m_deqMembers.push_back(record);
    auto itSharer = std::find_if(m_deqMembers.begin(), m_deqMembers.end(),
                                 [](const tagConfJoinedUserInfo& r) { return r.bSharing != FALSE; });
    if (itSharer != m_deqMembers.end() && itSharer != m_deqMembers.begin()) {
        // Copied before the erase, which invalidates the iterator.
        const tagConfJoinedUserInfo sharer = *itSharer;
        m_deqMembers.erase(itSharer);
        m_deqMembers.push_front(sharer);
    }
}

void CCFMemStateLogic::RefreshAllPanels() {
    // A display may reach the framework, which may detach a panel meanwhile.
    const std::vector<InfoPanelEntry> panels = m_vecPanels;
    for (const InfoPanelEntry& entry : panels) {
        // Small mode goes first and shows its summary whatever the number of members. The waiting
        // text means that nobody but the own account has joined.
        if (entry.bSmallMode)
            ShowSmallModeSummary(entry.pPanel);
        else if (m_deqMembers.empty())
            ShowWaitingText(entry);
        else
            ShowMembers(entry);
        UpdatePaging(entry.pPanel);
    }
}

// The result points into m_vecPanels, so attaching or removing a panel invalidates it; use it at
// once and do not keep it.
CCFMemStateLogic::InfoPanelEntry* CCFMemStateLogic::EntryOf(IZKElement* pPanel) {
    CJMComPtr<IZKElement> spPanel = CanonicalOf(pPanel);
    for (InfoPanelEntry& entry : m_vecPanels)
        if (entry.pPanel.p() == spPanel.p()) return &entry;
    return nullptr;
}

HRESULT CCFMemStateLogic::OnPanelRemoved(DWORD, IZKElement* pElement, IJMData*) {
    CJMComPtr<IZKElement> spPanel = CanonicalOf(pElement);
    auto it = std::find_if(m_vecPanels.begin(), m_vecPanels.end(),
                           [&](const InfoPanelEntry& entry) { return entry.pPanel.p() == spPanel.p(); });
    if (it != m_vecPanels.end()) m_vecPanels.erase(it);
    return S_OK;
}

HRESULT CCFMemStateLogic::OnPanelBigMode(DWORD, IZKElement* pElement, IJMData*) {
    SetMode(pElement, FALSE);
    return S_OK;
}

HRESULT CCFMemStateLogic::OnPanelSmallMode(DWORD, IZKElement* pElement, IJMData*) {
    SetMode(pElement, TRUE);
    return S_OK;
}

void CCFMemStateLogic::SetMode(IZKElement* pPanel, BOOL bSmallMode) {
    // Other session types store no mode and go straight to the refresh.
    if (m_csid.dwType == kSessionDiscuss || m_csid.dwType == kSessionBuddy || m_csid.dwType == kSessionGroup) {
        CJMComPtr<StaticElement> spWaiting;
        CJMComPtr<IZKFrame> spUserinfo;
        // Both elements must be found before either is changed; if one is missing, the mode stays
        // and no refresh follows.
        if (!GetElementByName<StaticElement>(pPanel, kWaitingText, &spWaiting) ||
            !GetElementByName<IZKFrame>(pPanel, kVideoUserinfo, &spUserinfo))
            return;
        spWaiting->SetHidden(FALSE);
        spUserinfo->SetHidden(TRUE);
        // Has to be stored before the refresh, which reads it to choose between the summary and
        // the normal display.
        if (InfoPanelEntry* pEntry = EntryOf(pPanel)) pEntry->bSmallMode = bSmallMode;
    }
    RefreshAllPanels();
}

/*
 * Carries out what the relation adapters share, steered by the tagAdapterRelation each one passes
 * to the constructor. Initialize binds the account and the bag that the window lookups,
 * invitations and session lookup later read, and it may be called again to rebind. InviteUsers
 * sends through SendInvite, which calls the relation's virtual steps and keeps the running job in
 * m_pInviteJob. While that job exists further invitations wait in a queue, and OnInviteCallback
 * clears it and sends the next. The remaining methods answer from the relation's record or adjust
 * elements of the chat window.
 */
#include "entries/adapters/ConfAdapterLogicBase.h"

#include <new>

#include "IConfSession.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "keelson/HostFeature.h"
#include "tiller/ChatSession.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kGoBackBtn = L"GoBackBtn";

// The quick-bar extension elements of each chat type's window, written as the host names them.
constexpr LPCWSTR kBuddyQuickbarExt[] = {
    L"9B9076AA-65B5-4254-A329-34A818C48904",   L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}",
    L"{BB45D802-7E1B-4ABD-821E-6D9BB3DDF923}", L"6ADF6D03-C603-4889-A402-30DAED07A558",
    L"{6CEE7336-D8D3-4574-8C27-BCA70C105BAB}", L"7121341E-02A3-43B0-AB72-49D43913C64E",
    L"QuickbarExtFrame",
};
// The lists overlap: "QuickbarExtFrame", for one, stands in all three. A change to a shared
// element has to be made in each list that names it.
constexpr LPCWSTR kDiscussQuickbarExt[] = {
    L"{BB45D802-7E1B-4ABD-821E-6D9BB3DDF923}", L"7651F741-1FEC-4638-B0E8-32ACE1EC0D91",
    L"2C8434BA-7F79-4104-9900-9FBA1A042434",   L"9AD21608-66C7-45AA-941A-FF3F153ED0D8",
    L"7121341E-02A3-43B0-AB72-49D43913C64E",   L"QuickbarExtFrame",
};
constexpr LPCWSTR kGroupQuickbarExt[] = {
    L"9B9076AA-65B5-4254-A329-34A818C48904",   L"{3865E7A0-AD1E-444C-8446-8810A2F49ACB}",
    L"{8CEF8E70-8939-4ec3-A027-475F3CE4462B}", L"7121341E-02A3-43B0-AB72-49D43913C64E",
    L"QuickbarExtFrame",
};

// N is deduced from the array, so names can be added to a list without a count to keep in step. A
// name that is not found is skipped and the rest are still handled.
template <std::size_t N>
void SetEachVisible(const LPCWSTR (&names)[N], BOOL bVisible, IZKElement* pContainer) {
    for (LPCWSTR pszName : names) {
        CJMComPtr<IZKElement> spElement;
        if (GetElementByName<IZKElement>(pContainer, pszName, &spElement) && spElement)
            spElement->SetHidden(bVisible ? FALSE : TRUE);
    }
}

}  // namespace

void SetQuickbarExtVisible(int nChatType, BOOL bVisible, IZKElement* pContainer) {
    if (pContainer == nullptr) return;
    switch (nChatType) {
        case kChatBuddy: SetEachVisible(kBuddyQuickbarExt, bVisible, pContainer); break;
        case kChatDiscuss: SetEachVisible(kDiscussQuickbarExt, bVisible, pContainer); break;
        case kChatGroup: SetEachVisible(kGroupQuickbarExt, bVisible, pContainer); break;
        default: break;
    }
}

CConfAdapterLogicBase::CConfAdapterLogicBase(const tagAdapterRelation& relation) : m_relation(relation) {
    // The reply object was made with this adapter in its member initializer; here it learns which
    // method takes the reply.
    if (m_spInviteReply) m_spInviteReply->BindOnCallback(&CConfAdapterLogicBase::OnInviteCallback);
}

CConfAdapterLogicBase::~CConfAdapterLogicBase() {
    // The job goes first, then the reply object that points back at this adapter. Invitations
    // still waiting are dropped unsent with the queue.
    m_pInviteJob.reset();
    m_spInviteReply.Teardown();
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::Initialize(DWORD dwUin, IJMData* pParams) {
    m_dwUin = dwUin;
    // The bag is replaced even by null, so rebinding without one makes SessionInParams return null
    // from then on.
    if (m_spParams.p() != pParams) m_spParams = pParams;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::GetChatFrameWin(IZKWin** ppWin) {
    if (ppWin == nullptr) return E_INVALIDARG;
    // A lookup that succeeds but yields no window counts as a failure, so S_OK means *ppWin can be
    // used.
    return SUCCEEDED(ConfUtil::GetChatFrameWin(m_dwUin, m_relation.nChatType, ppWin)) && *ppWin != nullptr ? S_OK
                                                                                                            : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::GetMainHWnd(HWND* phWnd) {
    if (phWnd != nullptr) *phWnd = Util::ChatSession::GetChatSessionMainHWnd(m_dwUin, m_relation.nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::InviteUsers(CInviteInfo* pInfo) {
    if (pInfo == nullptr) return E_INVALIDARG;
    // Stamped before the busy check, so a waiting record carries the account that was bound when
    // it was asked for, even if the adapter is rebound before it is sent.
    pInfo->uUin = m_dwUin;
    if (m_pInviteJob) {
        FOLIO_AVLOG(2, m_relation.pszTag, L"InviteUsers, 上次任务还未结束, %s", pInfo->ToString());
        // The queue holds its own reference until the record's turn comes. S_FALSE tells the
        // caller that the invitation is queued; how its later sending turns out is not reported
        // back here.
        m_waitingInvites.emplace_back(pInfo);
        return S_FALSE;
    }
    return SendInvite(pInfo);
}

HRESULT CConfAdapterLogicBase::SendInvite(CInviteInfo* pInfo) {
    std::unique_ptr<AppCs0x103_0x104::CCsJob> pJob(new (std::nothrow) AppCs0x103_0x104::CCsJob());
    if (!pJob) return E_NOTIMPL;

    DWORD dwInvitees = 0;
    // The count stays 0 when there is no list at all, so a missing list and an empty one both lead
    // to BuildInvitees.
    if (pInfo->pInviteAccounts) pInfo->pInviteAccounts->GetCount(&dwInvitees);
    if (dwInvitees == 0) BuildInvitees(pInfo);
    BeforeInvite(pInfo);
    // Without bPeerAutoJoin the start reason goes out as the caller set it.
    if (pInfo->bPeerAutoJoin) DeriveStartReason(pInfo);

    const HRESULT hr = pJob->InviteUser_Conference(
        pInfo->pInviteAccounts, pInfo->dwRoomID, pInfo->uConfId, pInfo->dwRoomFlag, pInfo->bRoomCreator,
        m_relation.dwInviteVideoMode, pInfo->emAppType, pInfo->emShareType, pInfo->emStartReason, 0, pInfo->pBufKey,
        m_spInviteReply, &pInfo->dwCookie, pInfo->dwCreateTime);
    // Only a job that started is kept, and keeping it is what marks the adapter as busy. A failed
    // one is destroyed on return, which leaves the way free for the next invitation.
    if (SUCCEEDED(hr)) m_pInviteJob = std::move(pJob);
    FOLIO_AVLOG(2, m_relation.pszTag, L"InviteUser 发出邀请： %s", pInfo->ToString());
    return hr;
}

void CConfAdapterLogicBase::DeriveStartReason(CInviteInfo* pInfo) {
    // Type 2 gives reason 2, and any other type, such as 0 or 5, gives 1.
    pInfo->emStartReason = pInfo->emFromType == 2 ? 2 : 1;
}

HRESULT CConfAdapterLogicBase::OnInviteCallback(LONG nResult, DWORD, IJMData*) {
    FOLIO_AVLOG(2, m_relation.pszTag, m_relation.pszInviteReplyLog, nResult);
    // Reset whatever nResult says, since a refused invitation must not block the queue. With B and
    // C waiting, the reply to A sends B; if B starts, the loop ends and C waits for B's reply, and
    // if B fails, C is tried at once.
    m_pInviteJob.reset();
    // The next waiting invitation goes out now; one that cannot be sent gives way to the next.
    while (!m_pInviteJob && !m_waitingInvites.empty()) {
        // Copied out before pop_front, which drops the queue's reference, so the record stays
        // alive through SendInvite.
        const CJMComPtr<CInviteInfo> spInfo = m_waitingInvites.front();
        m_waitingInvites.pop_front();
        SendInvite(spInfo);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::GetOneToOneFlag(BOOL* pbFlag) {
    if (pbFlag == nullptr) return E_INVALIDARG;
    *pbFlag = m_relation.bOneToOne;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::GetTopbarExtId(GUID* pId) {
    if (pId == nullptr) return E_INVALIDARG;
    *pId = *m_relation.pTopbarExtId;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::GetFlag(int nIndex, BOOL* pbFlag) {
    if (pbFlag == nullptr) return E_INVALIDARG;
    switch (nIndex) {
        case 0: *pbFlag = m_relation.bFlag0; return S_OK;
        case 1: *pbFlag = m_relation.bFlag1; return S_OK;
        // The host feature is asked on each call, so this answer can change while the adapter
        // lives; indexes 0 and 1 are fixed by the relation.
        case 2: *pbFlag = m_relation.bFlag2AlwaysOn ? TRUE : IsHostFeatureOn(); return S_OK;
        default: return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) {
    SetQuickbarExtVisible(m_relation.nChatType, bShow, pContainer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::WrapSidebarLogic(IZKElement* pSidebar) {
    if (pSidebar == nullptr) return E_INVALIDARG;
    CJMComPtr<IYKSidebarCtrl> spSidebarCtrl = com::QueryTo<IYKSidebarCtrl>(pSidebar);
    if (!spSidebarCtrl) return E_FAIL;
    CJMComPtr<IUnknown> spHostLogic;
    if (FAILED(spSidebarCtrl->GetSidebarLogic(&spHostLogic)) || !spHostLogic) return E_FAIL;
    // The control has not been touched up to here, so each failure leaves the host's logic in
    // place. On success the wrapper takes its seat and holds the host logic it replaces.
    CJMComPtr<IUnknown> spWrapper = WrapHostSidebarLogic(spHostLogic);
    if (!spWrapper) return E_FAIL;
    return spSidebarCtrl->SetSidebarLogic(spWrapper);
}

HRESULT STDMETHODCALLTYPE CConfAdapterLogicBase::CreateGoBackBtn(IZKElement* pParent) {
    CJMComPtr<IZKElement> spButton;
    // The button is looked up, not made: it must already be in pParent to get the relation's text.
    // The result is S_OK even when it is absent.
    if (GetElementByName<IZKElement>(pParent, kGoBackBtn, &spButton) && spButton)
        spButton->SetText(LoadPluginString(m_relation.pszGoBackTextId).GetString());
    return S_OK;
}

CJMComPtr<IConfSession> CConfAdapterLogicBase::SessionInParams() const {
    if (!m_spParams) return nullptr;
    CJMComPtr<IUnknown> spUnknown;
    if (FAILED(m_spParams->GetPtr("pConfSession", &spUnknown)) || !spUnknown) return nullptr;
    return com::QueryTo<IConfSession>(spUnknown.p());
}

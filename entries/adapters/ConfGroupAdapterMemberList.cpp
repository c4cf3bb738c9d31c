// The group adapter's session work: its node manager, and the member list of the
// conference's own window with its event handler.
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "entries/adapters/ConfRelationAdapters.h"
#include "hearth/JMBSTR.h"

namespace {

constexpr LPCWSTR kTagGroup = L"Calyx|ConfGroup";
constexpr LPCWSTR kIndListName = L"CFMemberList";
constexpr DWORD kIndListModeFlag = 1;
constexpr INT kIndListMode = 1;

}  // namespace

// The listener goes before the objects, so a destroy event raised while they are released cannot
// call into an adapter that is being destroyed.
CConfGroupAdapterLogic::~CConfGroupAdapterLogic() {
    m_listListener.RemoveAllListeners();
    ReleaseMemberListObjects();
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::BindSession() {
    if (!m_spParams) return S_FALSE;
    CJMComPtr<IConfSession> spSession = SessionInParams();
    if (!spSession) return S_FALSE;
    // The first node manager stays, with the session it was given, until ReleaseMemberListObjects
    // clears it; later calls change nothing.
    if (m_spNodeMgr) return S_OK;
    CJMComPtr<IConfGroupMemListNodeMgrLogic> spNodeMgr;
    // S_OK also covers a manager that could not be created, so the result does not prove that
    // m_spNodeMgr is set. A later call tries again.
    if (!CreateWindowObject(CLSID_ConfGroupMemListNodeMgrLogic, &spNodeMgr) || !spNodeMgr) return S_OK;
    m_spNodeMgr = spNodeMgr;
    m_spNodeMgr->InitNodeMgr(m_dwUin, spSession);
    m_spNodeMgr->SetExtPointId(kIndWndMemListModeId);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::ShowIndWndMemberList(BOOL bCreate, DWORD dwKey, IZKElement* pParent,
                                                                       IUnknown* pArg) {
    if (bCreate) {
        if (pParent == nullptr) return E_FAIL;
        if (!CreateIndWndMemberList(pParent, pArg) || !m_spIndList) return E_FAIL;
        // Needed for a list that already exists, because CreateIndWndMemberList then returns
        // without looking at pParent.
        ConfUtil::Misc::ReparentElement(pParent, m_spIndList);
        m_dwIndListKey = dwKey;
        return S_OK;
    }
    // Only the key of the latest show can take the list away. If it was shown under 5 and then
    // under 7, a late hide with 5 does nothing.
    if (dwKey == m_dwIndListKey && m_spIndList) {
        CJMComPtr<IZKElement> spParent;
        // This only takes the list out of the tree; m_spIndList keeps it, and the next show puts
        // the same list under its new parent.
        if (SUCCEEDED(m_spIndList->GetParent(&spParent)) && spParent) spParent->RemoveChild(m_spIndList);
    }
    return S_OK;
}

BOOL CConfGroupAdapterLogic::CreateIndWndMemberList(IZKElement* pParent, IUnknown* pArg) {
    FOLIO_AVLOG(2, kTagGroup, L"[%p]CreateIndWndMemberList [%p]", this, m_spIndList.p());
    if (m_spIndList) {
        if (m_spIndListHandler) m_spIndListHandler->SetTitleElement(pArg);
        return TRUE;
    }
    // The result is ignored: the list is built even when there is no session to bind.
    BindSession();
    CJMComPtr<IZKMemberListCtrl> spList;
    if (!Util::Core::CreateObject(&spList) || !spList) return FALSE;
    spList->CreateList(pParent, 0);
    CJMBSTR bsName(kIndListName);
    spList->SetListName(bsName.m_str);
    spList->SetModeFlag(kIndListModeFlag);

    CJMComPtr<IConfMemListItemSource> spSource;
    if (Util::Core::CreateObject(&spSource) && spSource) {
        spSource->Bind(m_dwUin, spList);
        spList->SetItemSource(spSource);
    }
    spList->SetListMode(kIndListMode, m_dwUin, kIndWndMemListModeId);

    m_spIndListHandler = nullptr;
    CJMComPtr<IConfIndMemListEvtHandler> spHandler;
    // The handler is optional. Without it the list is still created and the call succeeds.
    if (CreateWindowObject(CLSID_ConfGroupIndMemListEvtHandler, &spHandler) && spHandler) {
        m_spIndListHandler = spHandler;
        m_spIndListHandler->Init(m_dwUin, spList, pArg);
    }
    // Set only once the list is built, so a failed creation above leaves the member null and the
    // next call starts afresh.
    m_spIndList = spList;
    m_listListener.AddParamEventListener(m_spIndList, ZKEvent_Destroy, &CConfGroupAdapterLogic::OnIndWndMemListDestroy);
    return TRUE;
}

HRESULT CConfGroupAdapterLogic::OnIndWndMemListDestroy(IJMData*) {
    FOLIO_AVLOG(2, kTagGroup, L"[%p]OnIndWndMemListDestroy [%p]", this, m_spIndList.p());
    ReleaseMemberListObjects();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupAdapterLogic::Uninitialize() {
    // The order matters: with the listener gone, Destroy does not come back through
    // OnIndWndMemListDestroy, and the local reference keeps the list alive for the length of the
    // call.
    m_listListener.RemoveAllListeners();
    if (CJMComPtr<IZKMemberListCtrl> spList = m_spIndList) spList->Destroy();
    ReleaseMemberListObjects();
    return S_OK;
}

void CConfGroupAdapterLogic::ReleaseMemberListObjects() {
    m_spIndList = nullptr;
    m_spIndListHandler = nullptr;
    // The node manager goes with the list, so the next creation gets a new one from BindSession,
    // tied to the session then in the bag.
    m_spNodeMgr = nullptr;
}

/*
 * Makes relation adapters and passes questions on to them. Initialize has to run first, because
 * the lookups by chat type return the three shared adapters it creates and fail without them.
 * CreateAdapterLogic instead makes a separate adapter for its caller, bound to an account and a
 * bag. Questions about an account first bind the shared adapter to it, so the shared adapters
 * carry state from one call to the next.
 */
#include "entries/adapters/ConfRelationAdapterMgr.h"

#include "IConfAdapterLogic.h"
#include "core/ConfService.h"
#include "entries/adapters/ConfRelationAdapters.h"

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::Initialize() {
    // Adapters are created by session type but looked up by chat type; SharedAdapter ties the two
    // numberings together.
    m_spBuddyAdapter = NewRelationAdapter(kSessionBuddy);
    m_spDiscAdapter = NewRelationAdapter(kSessionDiscuss);
    m_spGroupAdapter = NewRelationAdapter(kSessionGroup);
    return S_OK;
}

// The pointer is borrowed: no reference is added, and one that is handed outside needs its own
// AddRef.
IConfAdapterLogic* CConfRelationAdapterMgr::SharedAdapter(int nChatType) const {
    switch (nChatType) {
        case kChatBuddy: return m_spBuddyAdapter.p();
        case kChatDiscuss: return m_spDiscAdapter.p();
        case kChatGroup: return m_spGroupAdapter.p();
        default: return nullptr;
    }
}

IConfAdapterLogic* CConfRelationAdapterMgr::BoundSharedAdapter(DWORD dwUin, int nChatType) const {
    IConfAdapterLogic* pAdapter = SharedAdapter(nChatType);
    // There is one object per relation, so the binding lasts only until the next question. A
    // caller that keeps the adapter it got for account 100 finds it bound to 200 once someone asks
    // about 200.
    if (pAdapter != nullptr) pAdapter->Initialize(dwUin, nullptr);
    return pAdapter;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::CreateAdapterLogic(DWORD dwUin, int nSessionType,
                                                                      IConfAdapterLogic** ppLogic, IJMData* pParams) {
    if (ppLogic == nullptr) return E_INVALIDARG;
    *ppLogic = nullptr;
    // Checked before the cast, which would turn -1 into 4294967295.
    if (nSessionType < 0) return E_FAIL;
    // A new adapter for each call, so its binding is not disturbed by the shared ones. Detach
    // passes the only reference held here to the caller.
    CJMComPtr<IConfAdapterLogic> spAdapter = NewRelationAdapter(static_cast<DWORD>(nSessionType));
    if (!spAdapter) return E_FAIL;
    spAdapter->Initialize(dwUin, pParams);
    *ppLogic = spAdapter.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::GetRelationAdapter(DWORD dwUin, int nChatType,
                                                                      IConfAdapterLogic** ppLogic) {
    if (ppLogic == nullptr) return E_INVALIDARG;
    IConfAdapterLogic* pAdapter = BoundSharedAdapter(dwUin, nChatType);
    if (pAdapter == nullptr) return E_FAIL;
    pAdapter->AddRef();
    *ppLogic = pAdapter;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::GetDisplayName(DWORD dwUin, int nChatType, CJMStringW* pName) {
    IConfAdapterLogic* pAdapter = BoundSharedAdapter(dwUin, nChatType);
    if (pAdapter == nullptr) return E_FAIL;
    // The adapter's own result is dropped, here and in GetMutexText and GetFlag; S_OK says only
    // that the chat type has an adapter.
    pAdapter->GetDisplayName(pName);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::GetMutexText(DWORD dwUin, int nChatType, CJMStringW* pText,
                                                                int eStartType) {
    if (pText == nullptr) return E_FAIL;
    IConfAdapterLogic* pAdapter = BoundSharedAdapter(dwUin, nChatType);
    if (pAdapter == nullptr) return E_FAIL;
    // The start type counts only for buddy and discussion; for a group 0 is passed whatever the
    // caller gave.
    pAdapter->GetMutexText(pText, nChatType == kChatGroup ? 0 : eStartType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::GetRelationGuid(DWORD, int nChatType, GUID* pGuid) {
    if (pGuid == nullptr) return E_FAIL;
    switch (nChatType) {
        case kChatBuddy: *pGuid = AVMUTEX_KEY_Buddy; return S_OK;
        case kChatDiscuss: *pGuid = AVMUTEX_KEY_Conference; return S_OK;
        case kChatGroup: *pGuid = AVMUTEX_KEY_GroupAudio; return S_OK;
        default: return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::CanInviteSessionUsers(tagConfSessionID sessionID, BOOL* pbFlag1,
                                                                         BOOL* pbFlag2) {
    // Any other session type leaves both outputs untouched, so they may be read only after S_OK.
    // Either pointer may be null.
    if (sessionID.dwType != kSessionDiscuss) return E_NOTIMPL;
    if (pbFlag1 != nullptr) *pbFlag1 = TRUE;
    if (pbFlag2 != nullptr) *pbFlag2 = TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfRelationAdapterMgr::GetFlag(tagConfSessionID sessionID, int nIndex, BOOL* pbFlag) {
    if (pbFlag == nullptr) return E_FAIL;
    // Taken without binding, as no account is at hand; the adapter keeps the account of the last
    // question.
    IConfAdapterLogic* pAdapter = SharedAdapter(sessionID.GetChatType());
    if (pAdapter == nullptr) return E_FAIL;
    pAdapter->GetFlag(nIndex, pbFlag);
    return S_OK;
}

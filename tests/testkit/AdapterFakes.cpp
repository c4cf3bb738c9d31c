/*
 * Runs conference code against scripted relation adapters and lookup tables. The manager logs each
 * creation request, builds an adapter and gives it the account, session kind and shared script.
 * That adapter consults the script when asked for a room or shut down, and passes a permitted room
 * request on to a real adapter. The manager's other answers come from tables the test fills.
 */
#include "AdapterFakes.h"

#include "entries/adapters/ConfRelationAdapters.h"

namespace folio::test {

HRESULT STDMETHODCALLTYPE CFakeAdapterLogic::RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUinOfRoom,
                                                         IJMCallbackKey* pCallback) {
    // The switch comes before the argument check, so with sending off even a null job gives
    // E_NOTIMPL. An adapter without a script counts as switched off.
    if (!script || !script->bSendRoomRequests) return E_NOTIMPL;
    if (pJob == nullptr) return E_INVALIDARG;
    if (script->bRefuseRoomRequests) return E_FAIL;
    // The request itself is the real adapter's of the same kind.
    if (!spRoomRequester) spRoomRequester = NewRelationAdapter(static_cast<DWORD>(nSessionType));
    if (!spRoomRequester) return E_FAIL;
    return spRoomRequester->RequestRoom(pJob, dwUinOfRoom, pCallback);
}

HRESULT STDMETHODCALLTYPE CFakeAdapterLogic::Uninitialize() {
    // The bag goes first, so onUninitialize runs when this adapter no longer keeps the session
    // alive through it.
    spParams = nullptr;
    if (script && script->onUninitialize) script->onUninitialize();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeRelationAdapterMgr::CreateAdapterLogic(DWORD dwUin, int nSessionType,
                                                                      IConfAdapterLogic** ppLogic, IJMData* pParams) {
    CJMComPtr<IUnknown> spInBag;
    if (pParams != nullptr) pParams->GetPtr("pConfSession", &spInBag);
    // Logged before any check, so refused calls count too. COM gives an object one IUnknown
    // identity, so the stored pointer can be compared, but no reference backs it after this
    // statement.
    requests.push_back({dwUin, nSessionType, com::QueryTo<IUnknown>(spInBag.p()).p()});
    if (ppLogic == nullptr) return E_INVALIDARG;
    *ppLogic = nullptr;
    if (bRefuseCreate) return E_FAIL;
    CJMComPtr<com::CComObjectNoLock<CFakeAdapterLogic>> spLogic;
    if (FAILED(com::MakeObject(spLogic))) return E_OUTOFMEMORY;
    spLogic->dwUin = dwUin;
    spLogic->nSessionType = nSessionType;
    spLogic->script = script;
    if (script->bKeepParams) spLogic->spParams = pParams;
    *ppLogic = spLogic.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeRelationAdapterMgr::GetDisplayName(DWORD dwUin, int, CJMStringW* pName) {
    if (pName == nullptr) return E_INVALIDARG;
    const auto it = names.find(dwUin);
    *pName = it != names.end() ? it->second.c_str() : L"";
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeRelationAdapterMgr::GetMutexText(DWORD, int nChatType, CJMStringW* pText,
                                                                int eStartType) {
    if (pText == nullptr) return E_FAIL;
    auto it = mutexTexts.find({nChatType, eStartType});
    // An exact start type wins over the wildcard: with entries {1, 2} and {1, -1}, start type 2
    // takes the first and 5 the second.
    if (it == mutexTexts.end()) it = mutexTexts.find({nChatType, kAnyStartType});
    if (it == mutexTexts.end()) return E_FAIL;
    *pText = it->second.c_str();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeRelationAdapterMgr::GetRelationGuid(DWORD, int nChatType, GUID* pGuid) {
    if (pGuid == nullptr) return E_FAIL;
    const auto it = relationGuids.find(nChatType);
    if (it == relationGuids.end()) return E_FAIL;
    *pGuid = it->second;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeRelationAdapterMgr::GetFlag(tagConfSessionID sessionID, int nIndex, BOOL* pbFlag) {
    // Logged even when the answer is E_FAIL.
    flagAsked.emplace_back(sessionID, nIndex);
    const auto it = flags.find(nIndex);
    if (pbFlag == nullptr || it == flags.end()) return E_FAIL;
    *pbFlag = it->second;
    return S_OK;
}

}  // namespace folio::test

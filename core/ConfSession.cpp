/*
 * Keeps the conference logic objects of one session, passes events and queries to them, and
 * answers the plain queries about the session. AddLogic gives each object a number and the owner
 * proxy and files it in the order list and the key map; FindLogic, GetLogic and RemoveLogic go
 * from key to number to object. FireEvent and QueryEvent walk a counted snapshot in number order,
 * so handlers can change the store during the walk. The constructor binds the callbacks that bring
 * replies, timers and proxy calls back into the session, and the destructor cuts them off in a
 * fixed order.
 */
#include "core/ConfSession.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ConfShareLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/AppCs0x05_0x06.h"
#include "calyx/AppCs0xC1_0xC2.h"
#include "calyx/ConfAVGLogic.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "zk/ZKElement.h"

namespace {

// The first entry of the order list whose number is not below `dwNumber`.
template <class List>
auto LowerBound(List& logics, DWORD dwNumber) {
    // Needs the list ascending by number. With 1, 3, 4 in the list, asking for 2 gives the entry
    // of 3, so a caller that wants an exact match must compare the number again, as FindNumber
    // does.
    return std::lower_bound(logics.begin(), logics.end(), dwNumber,
                            [](const auto& entry, DWORD n) { return entry.first < n; });
}

// The logic objects of one event walk, in order, each with a reference of the walk's own; the
// null entries are left out. Up to kInline objects live on the stack.
class CLogicSnapshot {
public:
    template <class List>
    explicit CLogicSnapshot(const List& logics) {
        // The size test counts null entries too, so the array can't be overrun: 32 entries fit
        // inline, 33 take the heap even if some of them are null.
        if (logics.size() > kInline) {
            m_heap.reset(new IConfBaseLogic*[logics.size()]);
            m_pFirst = m_heap.get();
        }
        for (const auto& entry : logics) {
            IConfBaseLogic* pLogic = entry.second.p();
            if (pLogic == nullptr) continue;
            pLogic->AddRef();
            m_pFirst[m_count++] = pLogic;
        }
    }
    // If a handler removed an object during the walk, this may be its last reference, so the
    // object dies here and not while its own handler is still running.
    ~CLogicSnapshot() {
        for (std::size_t i = 0; i < m_count; ++i) m_pFirst[i]->Release();
    }
    // A copy would release every object twice, and its m_pFirst could point into the other
    // snapshot's inline array.
    CLogicSnapshot(const CLogicSnapshot&) = delete;
    CLogicSnapshot& operator=(const CLogicSnapshot&) = delete;

    IConfBaseLogic* const* begin() const { return m_pFirst; }
    IConfBaseLogic* const* end() const { return m_pFirst + m_count; }

private:
    static constexpr std::size_t kInline = 32;
    IConfBaseLogic* m_inline[kInline];
    std::unique_ptr<IConfBaseLogic*[]> m_heap;
    IConfBaseLogic** m_pFirst = m_inline;
    std::size_t m_count = 0;
};

}  // namespace

CConfSession::CConfSession() {
    if (m_spOwnerProxy) {
        m_spOwnerProxy->BindGetSession(&CConfSession::Proxy_GetSession);
        m_spOwnerProxy->BindGetGlobalInfo(&CConfSession::Proxy_GetGlobalInfo);
    }
    if (m_spAppRequestReply) m_spAppRequestReply->BindOnCallback(&CConfSession::AppRequest_OnCallback);
    if (m_spAppAcceptReply) m_spAppAcceptReply->BindOnCallback(&CConfSession::AppAccept_OnCallback);
    if (m_spSyncReply) m_spSyncReply->BindOnCallback(&CConfSession::SyncJoin_OnCallback);
    if (m_spRoomRequestCallback) m_spRoomRequestCallback->BindOnRoomRequest(&CConfSession::RoomRequest_OnCallback);
    if (m_spRoomAcceptCallback) m_spRoomAcceptCallback->BindOnRoomAccept(&CConfSession::RoomAccept_OnCallback);
    if (m_spChangeAVStateCallback)
        m_spChangeAVStateCallback->BindOnChangeAVState(&CConfSession::ChangeToAudioState_OnCallback);
    if (m_spTickTimer) m_spTickTimer->BindOnTimer(&CConfSession::OnTimer);
    if (m_spPstnCheckTimer) m_spPstnCheckTimer->BindOnTimer(&CConfSession::OnCheckPstnConfTimer);
    if (m_spJobSink) m_spJobSink->BindOnGetConfIdByDiscId(&CConfSession::OnGetConfIdByDiscId);
}

CConfSession::~CConfSession() {
    // Weak references and the proxy go first: nothing that runs from here on, the logic
    // objects' SetOwner among it, can reach a session that is half gone.
    m_weakThis.Revoke();
    m_spOwnerProxy.Teardown();
    m_spChangeAVStateCallback.Teardown();
    m_spJobSink.Teardown();

    m_spTickTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback, kTickTimerId); });
    // Their replies never come now.
    m_pAppRequestJob.reset();
    m_pAppAcceptJob.reset();
    m_pSyncJob.reset();
    m_interfaceServers.Clear();
    m_dwLogicCounter = 0;
    // The members are emptied before the first SetOwner(nullptr), so an object that looks into the
    // store from there finds nothing, and the loop runs over a list no one else can change.
    LogicOrderList logics = std::move(m_logics);
    m_logics.clear();
    m_mapLogicKeys.clear();
    for (auto& [dwNumber, spLogic] : logics)
        if (spLogic) spLogic->SetOwner(nullptr);
    // Drops the list's references now, while the room information and the adapter logic still
    // exist.
    logics.clear();
    m_spPstnCheckTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback, kPstnCheckTimerId); });
    m_spAppRequestReply.Teardown();
    m_spRoomRequestCallback.Teardown();
    m_spAppAcceptReply.Teardown();
    m_spSyncReply.Teardown();
    m_spRoomAcceptCallback.Teardown();
    m_spRoomInfo = nullptr;
    m_spAdapterLogic = nullptr;
}

// --- set-up ------------------------------------------------------------------------------

BOOL CConfSession::InitWithRoomInfo(IConfRoomInfo* pRoomInfo) {
    // A null argument clears the stored room information and ends in FALSE on the next line.
    if (m_spRoomInfo.p() != pRoomInfo) m_spRoomInfo = pRoomInfo;
    if (!m_spRoomInfo) return FALSE;
    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);

    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (!GetConfRelationAdapterMgr(spAdapterMgr) || !spAdapterMgr) return FALSE;
    CJMComPtr<IJMData> spParams = Util::Data::NewData();
    if (!spParams) return FALSE;
    // The session has several base classes, so the cast fixes which interface pointer goes into
    // the bag; a reader has to take it back as IConfSession.
    spParams->SetPtr("pConfSession", static_cast<IConfSession*>(this));
    // The call's own result is not read: whether m_spAdapterLogic was filled decides the return
    // value.
    spAdapterMgr->CreateAdapterLogic(sessionID.dwUin, static_cast<int>(sessionID.dwType), &m_spAdapterLogic,
                                     spParams);
    return m_spAdapterLogic ? TRUE : FALSE;
}

BOOL CConfSession::GetAVLogic(IConfAVGLogic** ppAVLogic) {
    if (ppAVLogic == nullptr) return FALSE;
    *ppAVLogic = nullptr;
    // GetLogic hands out a plain IUnknown, so a second QueryInterface is needed to get the typed
    // pointer. That one carries the caller's reference; the one in spLogic ends with this method.
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(GetLogic(com::IidOf<IConfAVGLogic>(), &spLogic)) || !spLogic) return FALSE;
    return SUCCEEDED(spLogic->QueryInterface(com::IidOf<IConfAVGLogic>(), reinterpret_cast<void**>(ppAVLogic))) &&
                   *ppAVLogic != nullptr
               ? TRUE
               : FALSE;
}

void CConfSession::CreateStartLogics(std::span<const tagConfLogicFactory> factories) {
    for (const tagConfLogicFactory& factory : factories) {
        // The key is looked up again for each row, so a key listed twice, or registered meanwhile
        // by an earlier row's object, keeps its first object.
        if (factory.pfnCreate == nullptr || m_mapLogicKeys.count(factory.key) != 0) continue;
        CJMComPtr<IConfBaseLogic> spLogic;
        if (FAILED(factory.pfnCreate(&spLogic)) || !spLogic) continue;
        AddLogic(factory.key, spLogic);
    }
}

// --- the logic store ---------------------------------------------------------------------

void CConfSession::AddLogic(REFGUID key, IConfBaseLogic* pLogic) {
    // Incremented before use, so the first object gets number 1.
    const DWORD dwNumber = ++m_dwLogicCounter;
    // The object is in neither the list nor the map yet, so a lookup of its own key from inside
    // SetOwner does not find it.
    pLogic->SetOwner(static_cast<IConfSessionProxy*>(m_spOwnerProxy.p()));
    // The position is looked up only after SetOwner, which may add objects of its own. If this
    // call took number 5 and a nested one has already stored 6, the entry of 5 goes in before 6
    // and the list stays sorted; a position found earlier could also have been invalidated by the
    // nested insert.
    const auto at = LowerBound(m_logics, dwNumber);
    if (at != m_logics.end() && at->first == dwNumber) {
        if (at->second.p() != pLogic) at->second = pLogic;
    } else {
        m_logics.emplace(at, dwNumber, pLogic);  // the end, as numbers only grow
    }
    m_mapLogicKeys[key] = dwNumber;
}

CConfSession::LogicOrderList::iterator CConfSession::FindNumber(DWORD dwNumber) {
    const auto it = LowerBound(m_logics, dwNumber);
    return it != m_logics.end() && it->first == dwNumber ? it : m_logics.end();
}

// The pointer is borrowed and holds only as long as the list entry does. A key whose number has
// left the list gives null, which happens while RemoveLogic runs the object's SetOwner.
IConfBaseLogic* CConfSession::LogicOfKey(REFGUID key) {
    auto itKey = m_mapLogicKeys.find(key);
    if (itKey == m_mapLogicKeys.end()) return nullptr;
    auto itLogic = FindNumber(itKey->second);
    return itLogic != m_logics.end() ? itLogic->second.p() : nullptr;
}

HRESULT CConfSession::FindLogic(REFGUID key, IUnknown** ppLogic) {
    if (ppLogic == nullptr) return E_INVALIDARG;
    *ppLogic = nullptr;
    IConfBaseLogic* pLogic = LogicOfKey(key);
    if (pLogic == nullptr) return E_FAIL;
    pLogic->AddRef();
    *ppLogic = static_cast<IUnknown*>(pLogic);
    return S_OK;
}

HRESULT CConfSession::GetLogic(REFGUID key, IUnknown** ppLogic) {
    // Two share logics answer this interface: it names no single object.
    if (key == com::IidOf<IConfSubVideoLogicBase>()) return E_FAIL;
    if (ppLogic == nullptr) return E_INVALIDARG;
    *ppLogic = nullptr;
    // A registered key is not created a second time. During RemoveLogic's SetOwner the key still
    // stands while its number is gone, so the answer then is FindLogic's E_FAIL and not a new
    // object.
    if (m_mapLogicKeys.count(key) != 0) return FindLogic(key, ppLogic);
    CJMComPtr<IConfBaseLogic> spLogic;
    // The key doubles as the class id of the object to create.
    if (!Util::Core::CreateObject(key, com::IidOf<IConfBaseLogic>(), spLogic.ppv()) || !spLogic) return E_FAIL;
    // The list takes its own reference here; the one in spLogic passes to the caller through
    // Detach.
    AddLogic(key, spLogic);
    *ppLogic = static_cast<IUnknown*>(spLogic.Detach());
    return S_OK;
}

HRESULT CConfSession::RemoveLogic(REFGUID key) {
    auto itKey = m_mapLogicKeys.find(key);
    // Removing an unknown key counts as success, so a repeated call does no harm.
    if (itKey == m_mapLogicKeys.end()) return S_OK;
    const DWORD dwNumber = itKey->second;
    CJMComPtr<IConfBaseLogic> spLogic;
    if (auto itLogic = FindNumber(dwNumber); itLogic != m_logics.end()) {
        // The reference moves out before the erase, so the object outlives its list entry. An
        // event fired from its SetOwner no longer reaches it, while a walk already under way still
        // does through its snapshot.
        spLogic = std::move(itLogic->second);
        m_logics.erase(itLogic);
    }
    if (spLogic) spLogic->SetOwner(nullptr);
    // The object's SetOwner may have registered the key anew: only the old number goes.
    if (itKey = m_mapLogicKeys.find(key); itKey != m_mapLogicKeys.end() && itKey->second == dwNumber)
        m_mapLogicKeys.erase(itKey);
    return S_OK;
}

// --- events ------------------------------------------------------------------------------

HRESULT CConfSession::FireEvent(LONG nEvent, IJMData* pData) {
    // The snapshot holds its own references; the walk touches nothing of the session, which a
    // handler may drop.
    const CLogicSnapshot logics(m_logics);
    // An object added during the walk misses this event, and one removed during it still gets it.
    // All objects share one bag, so a later one sees what an earlier one wrote.
    for (IConfBaseLogic* pLogic : logics) pLogic->OnEvent(nEvent, pData);
    return S_OK;
}

HRESULT CConfSession::QueryEvent(LONG nEvent, IJMData* pData) {
    const CLogicSnapshot logics(m_logics);
    for (IConfBaseLogic* pLogic : logics) {
        // Set anew for each object: one that leaves the flag alone passes the query on. The return
        // value does not say whether anyone answered; the caller has to look into the bag.
        BOOL bContinue = TRUE;
        pLogic->OnQueryEvent(nEvent, pData, &bContinue);
        if (!bContinue) break;
    }
    return S_OK;
}

HRESULT CConfSession::FireEvent15() { return FireEvent(kEvt15, nullptr); }

HRESULT CConfSession::PostEvent73(IJMData* pData) {
    if (pData != nullptr) QueryEvent(kQuery73, pData);
    return S_OK;
}

// The answering logic object puts its control into the bag under "pControl". The pointer handed
// out is the IZKFrame one although the parameter says IUnknown, and the caller owns its reference.
HRESULT CConfSession::GetControl(IUnknown** ppControl) {
    if (ppControl == nullptr) return E_POINTER;
    *ppControl = nullptr;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return E_OUTOFMEMORY;
    QueryEvent(kQueryControl, spData);
    CJMComPtr<IUnknown> spControl;
    const HRESULT hr = spData->GetPtr("pControl", &spControl);
    if (FAILED(hr)) return hr;
    if (!spControl) return E_FAIL;
    return spControl->QueryInterface(com::IidOf<IZKFrame>(), reinterpret_cast<void**>(ppControl));
}

// Null when no bag could be made, and an empty bag without room information. A reader must take a
// missing key as "not set", since empty paths and a zero monitor are left out.
CJMComPtr<IJMData> CConfSession::NewShareArgs() const {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData || !m_spRoomInfo) return spData;
    CJMBSTR bsFilePath;
    m_spRoomInfo->get_FilePath(&bsFilePath);
    if (bsFilePath.Length() != 0) spData->SetString("strFilePath", bsFilePath);
    DWORD hMonitor = 0;
    m_spRoomInfo->get_ChooseMonitor(&hMonitor);
    if (hMonitor != 0) spData->SetDWord("hChooseMonitor", hMonitor);
    return spData;
}

HRESULT CConfSession::ChangeStartType(LONG nStartType, BOOL bQuiet) {
    // The type is stored in any state, but only a session in state 5 raises events for it; in
    // state 3, for example, the call ends right after this.
    m_dwStartType = static_cast<DWORD>(nStartType);
    if (m_dwSessionState != 5) return S_OK;
    // A handler of event 3 may drop the last reference to the session.
    const Folio::TWeakRef<CConfSession> spWeakThis = m_weakThis.GetWeakRef();
    FireEvent(kEvtStartTypeChanged, nullptr);
    // The liveness test has to come before any member is touched. A quiet change stops after event
    // 3 and does not send the share arguments.
    if (!spWeakThis->IsAlive() || bQuiet) return S_OK;
    CJMComPtr<IJMData> spArgs = NewShareArgs();
    // No second liveness test follows, because nothing of the session is used after this event.
    FireEvent(kEvtShareArgs, spArgs);
    return S_OK;
}

// --- plain queries -----------------------------------------------------------------------

HRESULT CConfSession::ReleaseAdapterLogic() {
    m_spAdapterLogic = nullptr;
    return S_OK;
}

HRESULT CConfSession::GetRoomInfo(IConfRoomInfo** ppRoomInfo) {
    if (ppRoomInfo == nullptr) return E_POINTER;
    *ppRoomInfo = nullptr;
    if (!m_spRoomInfo) return E_FAIL;
    return m_spRoomInfo.CopyTo(ppRoomInfo);
}

HRESULT CConfSession::GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) {
    if (!m_spRoomInfo) return E_FAIL;
    return m_spRoomInfo->GetGlobalInfo(ppGlobalInfo);
}

HRESULT CConfSession::GetRoomRequestFlag(BOOL* pbCreator) {
    if (pbCreator != nullptr) *pbCreator = m_bRoomRequestCreator;
    return S_OK;
}

HRESULT CConfSession::GetSessionState(DWORD* pdwState) {
    if (pdwState == nullptr) return E_INVALIDARG;
    *pdwState = m_dwSessionState;
    return S_OK;
}

BOOL CConfSession::SetStateWatch(IConfSessionStateWatch* pWatch) {
    // One watch at a time: a different one is refused until the present one is cleared with null,
    // while setting the same one again succeeds. The pointer is not counted, so a watch must be
    // cleared before it is destroyed.
    if (pWatch != nullptr && m_pStateWatch != nullptr && m_pStateWatch != pWatch) return FALSE;
    m_pStateWatch = pWatch;
    return TRUE;
}

HRESULT CConfSession::GetStartType(DWORD* pdwStartType) {
    if (pdwStartType == nullptr) return E_INVALIDARG;
    *pdwStartType = m_dwStartType;
    return S_OK;
}

HRESULT CConfSession::GetAdapterLogic(IConfAdapterLogic** ppLogic) {
    if (ppLogic == nullptr) return E_INVALIDARG;
    *ppLogic = nullptr;
    if (!m_spAdapterLogic) return E_FAIL;
    return m_spAdapterLogic.CopyTo(ppLogic);
}

HRESULT CConfSession::GetLastStep(LONG* pStep, LONG* pResult) {
    // Either pointer may be null, but not both. Before any result is stored, the result reads
    // 10000.
    if (pStep == nullptr && pResult == nullptr) return E_INVALIDARG;
    if (pStep != nullptr) *pStep = m_nLastStep;
    if (pResult != nullptr) *pResult = m_nLastResult;
    return S_OK;
}

// TRUE only while Close is running, including its event 6 and its broadcast.
BOOL CConfSession::IsClosing() { return m_bClosing; }

HRESULT CConfSession::GetInterfaceServerInfo(DWORD* pdwCount, tagInterfaceServer** ppList) {
    // The list pointer comes straight from the session's own list, which Close clears, so use it
    // at once and don't keep it. If either argument is null nothing is written, and the result is
    // still S_OK.
    if (pdwCount != nullptr && ppList != nullptr) {
        *pdwCount = m_interfaceServers.Count();
        *ppList = m_interfaceServers.Items();
    }
    return S_OK;
}

HRESULT CConfSession::GetStartTime(DWORD* pdwStartTime) {
    if (pdwStartTime == nullptr) return E_INVALIDARG;
    *pdwStartTime = m_dwStartTime;
    return S_OK;
}

HRESULT CConfSession::SetFilePath(BSTR bsPath) {
    if (m_spRoomInfo) m_spRoomInfo->put_FilePath(bsPath);
    return S_OK;
}

HRESULT CConfSession::SetChooseMonitor(DWORD hMonitor) {
    if (!m_spRoomInfo) return S_OK;
    DWORD hStored = 0;
    m_spRoomInfo->get_ChooseMonitor(&hStored);
    // Written only when it differs, so setting the same monitor again does not reach the room
    // information.
    if (hStored != hMonitor) m_spRoomInfo->put_ChooseMonitor(hMonitor);
    return S_OK;
}

// --- the owner proxy ---------------------------------------------------------------------

HRESULT CConfSession::Proxy_GetSession(IConfSession** ppSession) {
    if (ppSession == nullptr) return E_INVALIDARG;
    // The temporary pointer makes CopyTo hand out a counted reference, which the logic object
    // asking through the proxy has to release.
    return CJMComPtr<IConfSession>(static_cast<IConfSession*>(this)).CopyTo(ppSession);
}

HRESULT CConfSession::Proxy_GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) {
    if (!m_spRoomInfo) return E_FAIL;
    return m_spRoomInfo->GetGlobalInfo(ppGlobalInfo);
}

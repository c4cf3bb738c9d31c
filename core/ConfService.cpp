/*
 * Keeps the conference sessions and their room records in maps keyed by session id, and takes a
 * start request through its checks to a running session. StartSession first tries refusals and a
 * handover to a session already running under the same id, then deals with another running
 * session, asks listeners, enters the audio/video mutex and only then calls InternalStartSession.
 * CloseSession closes a session and drops its entry once the room has no application left.
 * Sessions, boxes and listeners can call back into the service, so the code holds local references
 * or empties a container before it calls them. The constructor and Initialize each register part
 * of the event adapters; Uninitialize has to run before destruction to undo its share.
 */
#include "core/ConfService.h"

#include <utility>

#include "ConfStartType.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/KeepConnected.h"
#include "IAVStreamStatusExt.h"
#include "IConfRelationAdapterMgr.h"
#include "signalling/MultiAVReport.h"
#include "signalling/SessionStepReport.h"
#include "calyx/AVMutex.h"
#include "calyx/AVServices.h"
#include "calyx/ChatTip.h"
#include "calyx/KeepConnected.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfSession.h"
#include "core/ConfStartRefusal.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataReport.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/UserSettings.h"
#include "keelson/Version.h"
#include "quillon/MessageLoop.h"
#include "tiller/ChatSession.h"
#include "vovido/ChatFrameExtMatch.h"
#include "vovido/MessageBox.h"
#include "win/ToolHelp.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfService";

// The chat-window events the service listens to: window created, window closed, key pressed.
constexpr INT kChatFrameEvents[] = {15, 16, 19};

// What the service's Uninitialize passes to every session it closes.
constexpr LONG kCloseReasonNormal = 1000;
constexpr DWORD kCloseStatusServiceStops = 4;

struct MutexKeyText {
    const GUID* pKey;
    LPCWSTR pszStringId;
};
// The table stores only the address of each key and the id of its text. RegisterMutexKeys loads
// the texts and registers row by row, so a further key needs nothing but a new row.
constexpr MutexKeyText kMutexKeys[] = {
    {&AVMUTEX_KEY_Conference, L"AVMutex_Conference"},
    {&AVMUTEX_KEY_Buddy, L"AVMutex_Buddy"},
    {&AVMUTEX_KEY_GroupAudio, L"AVMutex_Group_Audio"},
};
// The level and the further value every key is registered with.
constexpr DWORD kMutexKeyLevel = 6;
constexpr DWORD kMutexKeyReserved = 0;

// What the service's own closes pass to a session.
constexpr LONG kCloseReasonStartFailed = 10000;
constexpr DWORD kCloseStatusEndForNewStart = 1;     // the start bag named a conference to end
constexpr DWORD kCloseStatusEndAfterConfirm = 7;    // confirmed, or the setting not to ask
constexpr DWORD kCloseStatusStartFailed = 9;

// The logic event that switches a share or the camera as the toolbar would.
constexpr LONG kEvtToolbarSwitch = 43;

// Values of the start's step-log step 2.
constexpr DWORD kPreCheckOtherSession = 3;
constexpr DWORD kPreCheckStartFailed = 4;

// The confirmation box.
constexpr ULONG kConfirmNameWidth = 150;
constexpr DWORD kConfirmBoxStyle = 0x41;
// Blue tips of the mutual exclusion.
constexpr INT kMutexTipStyle = 2;
constexpr INT kMutexTipShowMs = 3000;
constexpr INT kMutexTipFlag = 1;

constexpr LPCWSTR kTagInterview = L"ConfInterview";

// String ids.
constexpr LPCWSTR kIdMutexNew = L"AVMutex_New";
constexpr LPCWSTR kIdStartNewConf = L"Conference_MsgBox_StartNewConf";
constexpr LPCWSTR kIdCheckText = L"Conference_MsgBox_CheckText";
constexpr LPCWSTR kIdInfoTitle = L"Conference_MsgBox_InfoTitle";
constexpr LPCWSTR kIdMutexInConf = L"AVMutex_MutexText_InConf";
constexpr LPCWSTR kIdMutexConference = L"AVMutex_Conference";
constexpr LPCWSTR kIdPromptFmtSingleton = L"AVMutex_PromptFmt_Singleton";
constexpr LPCWSTR kIdPromptFmt = L"AVMutex_PromptFmt";

// The default session factory. The room is handed over before the interface is queried, so a
// session that cannot take its room never leaves this function: the local pointer releases it and
// *ppSession stays null.
HRESULT CreateConfSession(IConfRoomInfo* pRoomInfo, IConfSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    CJMComPtr<com::CComObject<CConfSession>> spSession;
    const HRESULT hr = com::MakeObject(spSession);
    if (FAILED(hr)) return hr;
    if (!spSession->InitWithRoomInfo(pRoomInfo)) return E_FAIL;
    return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
}

// Returns a reference to a function-local static, which is built on first use. SetSessionFactory
// swaps through that reference, while the code that makes sessions copies the factory first.
CConfService::SessionFactory& SessionFactoryInUse() {
    static CConfService::SessionFactory factory = &CreateConfSession;
    return factory;
}

// A null session reads as state 0, and so does a getter that writes nothing. Callers treat 0 as
// not running, so they need no null check of their own.
DWORD SessionStateOf(IConfSession* pSession) {
    DWORD dwState = 0;
    if (pSession != nullptr) pSession->GetSessionState(&dwState);
    return dwState;
}

}  // namespace

// An empty factory restores CreateConfSession, so the stored one can always be called. The
// previous factory is returned so that the caller can put it back later.
CConfService::SessionFactory CConfService::SetSessionFactory(SessionFactory factory) {
    if (!factory) factory = &CreateConfSession;
    return std::exchange(SessionFactoryInUse(), std::move(factory));
}

// Handlers are bound before the adapters are registered, so an event raised straight after
// registration already finds its slot filled.
CConfService::CConfService() {
    FOLIO_AVLOG(2, kTag, L"[%p]CConfService", this);
    m_spRouteFilterExt->BindOnRouteData(&CConfService::OnRouteData);
    m_spSessionExtEvt->BindOnSessionEvt(&CConfService::OnSessionEvt);
    m_spSessionExtEvt->BindOnIsAnyGroupSessionRunning(&CConfService::OnIsAnyGroupSessionRunning);
    m_spCallbackKey->BindOnCallback(&CConfService::OnCallback);
    m_spAVCommEventExt->BindOnBuddyForceCloseSession(&CConfService::OnBuddyForceCloseSession);
    m_spKeepConnectedCallback->BindCloseAllConfWhenSelfStatusChanged(
        &CConfService::CloseAllConfWhenSelfStatusChanged);
    m_spKeepConnectedCallback->BindUpdateAllStatusWhenSelfStatusChanged(
        &CConfService::UpdateAllStatusWhenSelfStatusChanged);

    // The bag describes the route filter by route name and level, both passed as text. If no bag
    // can be made, the filter is still registered, with a null description.
    CJMComPtr<IJMData> spRouteBag = Util::Data::NewData();
    if (spRouteBag) {
        spRouteBag->SetString("route", L"strLinkRouteName");
        spRouteBag->SetString("level", L"60");
    }
    CoreRegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), spRouteBag, m_spRouteFilterExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IAVGSessionExtEvt>(), nullptr, m_spSessionExtEvt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IJMAVCommEventExt>(), nullptr, m_spAVCommEventExt->GetUnknown());

    // The instance may be null, so the sink is added only when there is one; the destructor makes
    // the same check before it removes the sink.
    if (Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance())
        pKeepConnected->AddSink(m_spKeepConnectedCallback);
}

// Takes back what the constructor registered. It closes no session and does not unregister the
// chat-window and conference event adapters: Uninitialize does that and must have run before the
// last reference goes.
CConfService::~CConfService() {
    FOLIO_AVLOG(2, kTag, L"[%p]~CConfService", this);
    m_spKeepConnectedCallback->EmptySlots();
    if (Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance())
        pKeepConnected->RemoveSink(m_spKeepConnectedCallback);

    CoreUnregisterExtension(com::IidOf<IJMDataRouteFilterExt>(), m_spRouteFilterExt->GetUnknown());
    m_spRouteFilterExt->EmptySlots();

    m_spSessionExtEvt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IAVGSessionExtEvt>(), m_spSessionExtEvt->GetUnknown());

    m_spAVCommEventExt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IJMAVCommEventExt>(), m_spAVCommEventExt->GetUnknown());

    m_spNetSendSink->EmptySlots();

    // Every adapter loses its owner before it is released: a raiser that still holds one
    // gets E_UNEXPECTED from now on.
    m_spKeepConnectedCallback.Teardown();
    m_spRouteFilterExt.Teardown();
    m_spSessionExtEvt.Teardown();
    m_spAVCommEventExt.Teardown();
    m_spNetSendSink.Teardown();
    m_spCallbackKey.Teardown();
    m_spChatFrameExt.Teardown();
    m_spConfEventExt.Teardown();
}

// --- component ---------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::Initialize() {
    // Chat-window and conference events are hooked up here and not in the constructor, so they
    // reach the service only between Initialize and Uninitialize.
    FOLIO_AVLOG(2, kTag, L"[%p]Initialize", this);
    m_spChatFrameExt->BindOnComfirmCanCloseCF(&CConfService::OnComfirmCanCloseCF);
    m_spChatFrameExt->BindOnEvent(&CConfService::OnEvent);
    CJMComPtr<IJMData> spMatch;
    ChatFrameExtMatch::MakeCfgData(kChatFrameEvents, &spMatch);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());

    m_spConfEventExt->BindOnConfEvt(&CConfService::OnConfEvt);
    CoreRegisterExtension(com::IidOf<IJMConferenceEventExt>(), nullptr, m_spConfEventExt->GetUnknown());

    // The send sink is only bound, not registered as an extension, so Uninitialize has just its
    // slots to empty.
    m_spNetSendSink->BindOnRecvReply(&CConfService::OnRecvReply);
    m_spNetSendSink->BindOnTimeOut(&CConfService::OnTimeOut);

    RegisterMutexKeys();
    return S_OK;
}

// Runs once from Initialize. A missing mutex service is logged and nothing more, so Initialize
// still succeeds. The texts set here are general ones; CheckMutexAndPrompt later renames the key
// it uses.
void CConfService::RegisterMutexKeys() {
    CJMComPtr<IAVMutexService> spMutex;
    if (!GetAVMutexService(spMutex) || !spMutex) {
        FOLIO_AVLOG(2, kTag, L"[%p]Initialize, no audio/video mutex service", this);
        return;
    }
    for (const MutexKeyText& key : kMutexKeys) {
        const CJMStringW strText = LoadPluginString(key.pszStringId);
        spMutex->RegisterMutexKey(*key.pKey, strText.GetString(), kMutexKeyLevel, kMutexKeyReserved);
    }
}

// Shuts down in a fixed order: open boxes, sessions, rooms, then the event adapters. The adapters
// stay bound while the sessions close, so events raised by a close are still handled.
HRESULT STDMETHODCALLTYPE CConfService::Uninitialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize, sessions[%u], rooms[%u]", this,
                static_cast<DWORD>(m_mapSession.size()), static_cast<DWORD>(m_mapRoomInfo.size()));
    // A box in the list belongs to a ConfirmCloseSession that is still waiting in DoModal, so it
    // is closed before the sessions it asks about.
    CloseConfirmBoxes();

    // Taken out first: a session's close may come back into the service.
    if (!m_mapSession.empty()) {
        // The local map holds the references for the whole loop, so a session stays alive through
        // its own Close and the release of its adapter logic. Null entries are skipped.
        const CConfSessionMap::Map sessions = m_mapSession.TakeAll();
        for (const auto& [csid, spSession] : sessions) {
            if (!spSession) continue;
            const HRESULT hr = spSession->Close(kCloseReasonNormal, kCloseStatusServiceStops);
            FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize, Close dwUin[%lu], eType[%lu], hr[0x%08X]", this, csid.dwUin,
                        csid.dwType, static_cast<DWORD>(hr));
            // Out of the map, as RemoveSession leaves it: the adapter holds the session.
            spSession->ReleaseAdapterLogic();
        }
    }
    {
        // Swapped into a local map that dies at the end of this block. The records are released
        // when the member map is already empty, so code run by a release cannot meet a
        // half-cleared map.
        std::map<tagConfSessionID, CJMComPtr<IConfRoomInfo>> rooms;
        rooms.swap(m_mapRoomInfo);
    }

    // The slots go first, so an event raised while the adapter is being unregistered no longer
    // reaches a handler.
    m_spChatFrameExt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExt->GetUnknown());
    m_spConfEventExt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IJMConferenceEventExt>(), m_spConfEventExt->GetUnknown());
    m_spNetSendSink->EmptySlots();

    // Both counts are read again after the clean-up. A number other than 0 means that a callback
    // added an entry while the sessions or rooms were being let go.
    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize done, sessions[%u], rooms[%u]", this,
                static_cast<DWORD>(m_mapSession.size()), static_cast<DWORD>(m_mapRoomInfo.size()));
    return S_OK;
}

// --- sessions ------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::Call(DWORD dwUin, LONG nType, LONG nEvent, IJMData* pData, BOOL bQuery) {
    // Passes an event to the session with this id: bQuery chooses QueryEvent, otherwise FireEvent,
    // and the session's own result is returned. A null bag is refused before the lookup.
    if (pData == nullptr) return E_FAIL;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end()) {
        FOLIO_AVLOG(2, kTag, L"[CConfService::Call]Can not find the session.");
        return E_FAIL;
    }
    if (!it->second) {
        FOLIO_AVLOG(2, kTag, L"[CConfService::Call]the session is null");
        // An entry without a session is dropped as soon as it is met, so the next Call for this id
        // ends in the lookup above.
        m_mapSession.Take(it);
        return E_FAIL;
    }
    // Held across the call: a logic object may end the session meanwhile.
    CJMComPtr<IConfSession> spSession = it->second;
    return bQuery ? spSession->QueryEvent(nEvent, pData) : spSession->FireEvent(nEvent, pData);
}

// Running means three things together: an entry exists, it holds a session, and the state is not
// 0. A session that was created but has state 0 does not count.
BOOL CConfService::IsRunningSession(const tagConfSessionID& csid) {
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end() || !it->second) return FALSE;
    return SessionStateOf(it->second) != 0 ? TRUE : FALSE;
}

// This query and the two below return S_OK in every case and skip the write when the pointer is
// null. The answer lies in *pbRunning, not in the result code.
HRESULT STDMETHODCALLTYPE CConfService::IsAnySessionRunning(BOOL* pbRunning) {
    if (pbRunning != nullptr) *pbRunning = m_mapSession.AnyRunning();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pbRunning) {
    if (pbRunning != nullptr) *pbRunning = IsRunningSession(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsBuddySessionRunning(DWORD dwUin, BOOL* pbRunning) {
    // The session type is fixed at 2, so a running session of another type under the same account
    // does not count here.
    return IsSessionRunning(dwUin, 2, pbRunning);
}

// Makes a session without starting it, and only for a room that already has an application. The
// room is checked before the session map, so a room with application type 0 gives E_FAIL even when
// a session for the id exists.
HRESULT STDMETHODCALLTYPE CConfService::CreateSession(DWORD dwUin, LONG nType, IConfSession** ppSession,
                                                      BOOL* pbCreated) {
    if (ppSession == nullptr) return E_INVALIDARG;
    *ppSession = nullptr;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));

    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwAppType = 0;
    // FindRoomInfo is used and not GetRoomInfo, because the latter would create a record and a
    // refused request would leave it behind in the map.
    if (FAILED(FindRoomInfo(dwUin, nType, &spRoomInfo)) || !spRoomInfo ||
        FAILED(spRoomInfo->get_AppType(&dwAppType)) || dwAppType == 0) {
        FOLIO_AVLOG(2, kTag, L"[%p]CreateSession, dwUin[%lu], eType[%d], no room with an application, pRoomInfo[%p]",
                    this, dwUin, nType, spRoomInfo);
        return E_FAIL;
    }

    // One id has one session: an existing one is handed out with a reference of its own, and
    // *pbCreated tells the caller that it is not new.
    if (auto it = m_mapSession.find(csid); it != m_mapSession.end() && it->second) {
        if (pbCreated != nullptr) *pbCreated = FALSE;
        return it->second.CopyTo(ppSession);
    }

    CJMComPtr<IConfSession> spSession;
    const SessionFactory factory = SessionFactoryInUse();  // a copy: the factory may replace itself
    const HRESULT hr = factory(spRoomInfo, &spSession);
    if (FAILED(hr) || !spSession) {
        FOLIO_AVLOG(3, kTag, L"[%p]CreateSession, dwUin[%lu], eType[%d], the session cannot be made, hr[0x%08X]", this,
                    dwUin, nType, static_cast<DWORD>(hr));
        return E_FAIL;
    }
    // Stored only after the factory has succeeded, so a failure leaves the map as it was. The map
    // keeps its own reference; the local one passes to the caller through Detach below.
    m_mapSession.Put(csid, spSession);
    FOLIO_AVLOG(2, kTag, L"[%p]CreateSession, dwUin[%lu], eType[%d], pSession[%p]", this, dwUin, nType, spSession);
    if (pbCreated != nullptr) *pbCreated = TRUE;
    *ppSession = spSession.Detach();
    return S_OK;
}

// Only looks up and never creates. An entry with a null session is reported like a missing one.
HRESULT STDMETHODCALLTYPE CConfService::GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    auto it = m_mapSession.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapSession.end() || !it->second) return E_FAIL;
    return it->second.CopyTo(ppSession);
}

// Finds a session by account and chat type when the session type is not known. If several session
// types share the chat type, the lowest one wins. Without a match *ppRoomInfo is null, but
// *pdwType and *pdwState keep what the caller put there, so the return value must be checked
// first.
BOOL CConfService::FindSessionByChat(DWORD dwUin, INT nChatType, DWORD* pdwType, DWORD* pdwState,
                                     IConfRoomInfo** ppRoomInfo) {
    if (ppRoomInfo != nullptr) *ppRoomInfo = nullptr;
    // Ordered by account first: the account's sessions lie together, from its lowest kind.
    for (auto it = m_mapSession.lower_bound(tagConfSessionID(dwUin, 0));
         it != m_mapSession.end() && it->first.dwUin == dwUin; ++it) {
        // With the keys (100,2), (100,5) and (200,1) and account 100, the loop begins at the first
        // key not below (100,0), visits types 2 and 5 and stops at account 200.
        const auto& [csid, spSession] = *it;
        if (csid.GetChatType() != nChatType) continue;
        if (pdwType != nullptr) *pdwType = csid.dwType;
        if (pdwState != nullptr) *pdwState = SessionStateOf(spSession);
        if (ppRoomInfo != nullptr) {
            // Uses find and not the index operator, which would insert an empty record. A session
            // without a room still returns TRUE, with *ppRoomInfo left null.
            if (auto room = m_mapRoomInfo.find(csid); room != m_mapRoomInfo.end()) room->second.CopyTo(ppRoomInfo);
        }
        return TRUE;
    }
    return FALSE;
}

// Takes the session out of the map and releases its adapter logic, but does not close it. A caller
// that still has to close it asks for ppRemoved, which receives the reference the map held.
BOOL CConfService::RemoveSession(const tagConfSessionID& csid, IConfSession** ppRemoved) {
    if (ppRemoved != nullptr) *ppRemoved = nullptr;
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end()) return FALSE;
    // The entry is gone before ReleaseAdapterLogic runs, so code called from there that looks up
    // this id no longer finds the session.
    CJMComPtr<IConfSession> spSession = m_mapSession.Take(it);
    FOLIO_AVLOG(2, kTag, L"[%p]RemoveSession, dwUin[%lu], eType[%lu], pSession[%p]", this, csid.dwUin, csid.dwType,
                spSession);
    if (spSession) spSession->ReleaseAdapterLogic();
    // Without ppRemoved the local pointer drops the map's reference on return, which destroys the
    // session if nobody else holds one.
    if (ppRemoved != nullptr) *ppRemoved = spSession.Detach();
    return TRUE;
}

// --- rooms ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo,
                                                    BOOL* pbCreated) {
    // Finds the room record or makes one, so a successful call always yields a record. Code that
    // only wants to know whether a room exists must use FindRoomInfo, or it will add an entry to
    // the map.
    if (ppRoomInfo == nullptr) return E_INVALIDARG;
    *ppRoomInfo = nullptr;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));
    if (auto it = m_mapRoomInfo.find(csid); it != m_mapRoomInfo.end() && it->second) {
        if (pbCreated != nullptr) *pbCreated = FALSE;
        return it->second.CopyTo(ppRoomInfo);
    }
    CJMComPtr<com::CComObject<CConfRoomInfo>> spRoom;
    // The id is set before the record enters the map, so no lookup can return a record without its
    // id. If either step fails, nothing has been stored.
    if (FAILED(com::MakeObject(spRoom)) || FAILED(spRoom->SetSessionID(csid.dwUin, csid.dwType))) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo(spRoom.p());
    // The index operator also refills an entry that was present with a null pointer, which the
    // lookup above treats as missing.
    m_mapRoomInfo[csid] = spRoomInfo;
    FOLIO_AVLOG(2, kTag, L"[%p]GetRoomInfo, created, dwUin[%lu], eType[%d], pRoomInfo[%p]", this, dwUin, nType,
                spRoomInfo);
    if (pbCreated != nullptr) *pbCreated = TRUE;
    *ppRoomInfo = spRoomInfo.Detach();
    return S_OK;
}

// Looks up without creating. On failure *ppRoomInfo is null, and the callers in this class test
// both the result and the pointer.
HRESULT STDMETHODCALLTYPE CConfService::FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) {
    if (ppRoomInfo == nullptr) return E_POINTER;
    *ppRoomInfo = nullptr;
    auto it = m_mapRoomInfo.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapRoomInfo.end() || !it->second) return E_FAIL;
    return it->second.CopyTo(ppRoomInfo);
}

// A missing entry gives S_FALSE, which passes the SUCCEEDED test. A caller that must know whether
// something was removed has to compare with S_OK or look at *ppOld.
HRESULT STDMETHODCALLTYPE CConfService::RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppOld) {
    if (ppOld != nullptr) *ppOld = nullptr;
    auto it = m_mapRoomInfo.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapRoomInfo.end()) return S_FALSE;
    // The reference is moved out before the erase, so the record outlives its entry: it goes to
    // the caller, or is released on return when the map is already in order.
    CJMComPtr<IConfRoomInfo> spOld = std::move(it->second);
    m_mapRoomInfo.erase(it);
    FOLIO_AVLOG(2, kTag, L"[%p]RemoveRoomInfo, dwUin[%lu], eType[%d], pRoomInfo[%p]", this, dwUin, nType, spOld);
    if (ppOld != nullptr) *ppOld = spOld.Detach();
    return S_OK;
}

// Remembers one particular room under the session id. A second mark for the same id replaces the
// first, and the room record need not exist yet.
HRESULT STDMETHODCALLTYPE CConfService::MarkRoom(DWORD dwUin, LONG nType, DWORD dwRoomID, DWORD dwCreateTime) {
    m_mapMarkedRoom[tagConfSessionID(dwUin, static_cast<DWORD>(nType))] = tagMarkedRoom{dwRoomID, dwCreateTime};
    FOLIO_AVLOG(2, kTag, L"[%p]MarkRoom, dwUin[%lu], eType[%d], dwRoomID[%lu], dwCreateTime[%lu]", this, dwUin, nType,
                dwRoomID, dwCreateTime);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsMarkedRoom(DWORD dwUin, LONG nType, BOOL* pbMarked) {
    // Tells whether the marked room is still the current one. No mark or no room is not an error:
    // the result is S_OK with FALSE.
    if (pbMarked == nullptr) return E_INVALIDARG;
    *pbMarked = FALSE;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));
    auto mark = m_mapMarkedRoom.find(csid);
    if (mark == m_mapMarkedRoom.end()) return S_OK;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(FindRoomInfo(dwUin, nType, &spRoomInfo)) || !spRoomInfo) return S_OK;
    DWORD dwAppType = 0, dwRoomID = 0, dwCreateTime = 0;
    spRoomInfo->get_AppType(&dwAppType);
    spRoomInfo->get_RoomID(&dwRoomID);
    spRoomInfo->get_CreateTime(&dwCreateTime);
    // Room id and creation time must both match. With a mark of room 7 created at 1000, a record
    // for room 7 created at 2000 is another room and gives FALSE, as does a record without an
    // application.
    if (dwAppType != 0 && dwRoomID == mark->second.dwRoomID && dwCreateTime == mark->second.dwCreateTime)
        *pbMarked = TRUE;
    return S_OK;
}

// --- helpers -------------------------------------------------------------------------------

ULONGLONG CConfService::GetMsClock() {
    // The counter's frequency does not change while the system runs, so it is asked for once and
    // kept. If it cannot be had, the clock returns 0 and the next call tries again.
    if (m_llPerfFrequency == 0) {
        LARGE_INTEGER liFrequency{};
        if (QueryPerformanceFrequency(&liFrequency)) m_llPerfFrequency = liFrequency.QuadPart;
        if (m_llPerfFrequency <= 0) return 0;
    }
    LARGE_INTEGER liCounter{};
    QueryPerformanceCounter(&liCounter);
    const ULONGLONG ullCounter = static_cast<ULONGLONG>(liCounter.QuadPart);
    const ULONGLONG ullFrequency = static_cast<ULONGLONG>(m_llPerfFrequency);
    // Whole seconds and the rest are scaled separately, because multiplying the full counter by
    // 1000 could overflow. At a frequency of 10,000,000 a counter of 123,456,789 gives 12 * 1000
    // plus 3,456,789 * 1000 / 10,000,000, that is 12,345 ms.
    return ullCounter / ullFrequency * 1000 + ullCounter % ullFrequency * 1000 / ullFrequency;
}

// Version 9.5 becomes 905. The numbers stay distinct and in order only while the minor version is
// below 100: 9.100 would give 1000, the same as 10.0.
DWORD CConfService::GetClientVersionNumber() { return Version::GetMajorVer() * 100 + Version::GetMinorVer(); }

// The list is emptied before any box is closed. Once its box is done, ConfirmCloseSession erases
// from the member list, and that must not disturb the loop running here.
void CConfService::CloseConfirmBoxes() {
    std::vector<CJMComPtr<IJMMsgBoxEx>> boxes;
    boxes.swap(m_vecConfirmBoxes);
    for (const CJMComPtr<IJMMsgBoxEx>& spBox : boxes)
        if (spBox) spBox->Close();
}

// --- starting a session --------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::StartSession(tagConfSessionID csid, DWORD eStartType,
                                                     IConfSession** ppSession, IJMData* pData, CConfParam* pParam) {
    // S_OK does not by itself mean that a session runs, because a refused start returns it too,
    // with *ppSession left null. CONF_E_START_BLOCKED stands for a declined box, a veto or a
    // failed mutex check, and E_FAIL for a start that was tried and failed.
    FOLIO_DCHECK_UI_THREAD();
    if (ppSession != nullptr) *ppSession = nullptr;
    FOLIO_AVLOG(2, kTag, L"[%p]StartSession, dwUin[%lu], eType[%lu], eStartType[%lu], pData[%p], pParam[%p]", this,
                csid.dwUin, csid.dwType, eStartType, pData, pParam);
    // The boxes and listeners below run host code, which may let the service go meanwhile.
    CJMComPtr<IConfService> spSelf(this);

    // Both refusals tell the user themselves and come before the start hook, so the hook does not
    // hear of a start refused here.
    if (RefuseForGroupVideo(csid, eStartType)) return S_OK;
    if (RefuseForSiblingApp(csid, eStartType)) return S_OK;

    CJMComPtr<IStartSessionHookService> spHook;
    if (GetStartSessionHookService(spHook) && spHook) spHook->OnStartSession();

    // Serves the log line only. If the name of the discussion cannot be found, it is logged as
    // empty and the start goes on.
    if (csid.dwType == kSessionDiscuss) {
        CJMComPtr<IDiscussMgr> spDiscussMgr;
        if (GetDiscussMgr(spDiscussMgr) && spDiscussMgr) {
            CJMComPtr<IJMDiscuss> spDiscuss;
            CJMBSTR bsDiscName;
            if (SUCCEEDED(spDiscussMgr->GetDiscuss(csid.dwUin, &spDiscuss)) && spDiscuss) spDiscuss->GetName(&bsDiscName);
            FOLIO_AVLOG(2, kTag, L"StartSession, dwDiscUin[%lu], bsDiscName[%s], eStartType[%d]", csid.dwUin,
                        bsDiscName.m_str != nullptr ? bsDiscName.m_str : L"", eStartType);
        }
    }

    // A FALSE from this step is acted on only after the next block, so the stream broadcast and
    // the accepted step also happen when a running session takes the request over.
    BOOL bContinue = TRUE;
    StartInRunningSession(bContinue, csid, eStartType, ppSession, pData);

    {
        CJMComPtr<IConfRoomInfo> spRoomInfo;
        DWORD dwAppType = 0;
        DWORD dwUserCount = 0;
        if (SUCCEEDED(FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) && spRoomInfo) {
            spRoomInfo->get_AppType(&dwAppType);
            spRoomInfo->get_UserCount(&dwUserCount);
            // Type 0 means no application, and type 1 with no users is left out as well. Type 1
            // with 3 users passes, and so does type 2 with 0 users.
            if (dwAppType != 0 && !(dwAppType == 1 && dwUserCount == 0)) {
                const INT nAVStreamStatusFlag = 0;
                FOLIO_BROADCAST(IAVStreamStatusExt, OnAVStreamStatusChanged(nAVStreamStatusFlag));
                WriteStartStepLog(csid, eStartType, MultiAVStep_Accepted, 0, L"", L"");
            }
        }
    }

    // The running session has already taken the request, and *ppSession holds it if the caller
    // asked for it. The reports note the existing session, but for the caller this is a success.
    if (!bContinue) {
        WriteSessionReport(pParam, ConfStep::kStartSessionFailAlreadyHasOtherSession, 0, 0);
        WriteStartStepLog(csid, eStartType, MultiAVStep_PreCheckFailed, kPreCheckOtherSession, L"", L"");
        return S_OK;
    }

    // Both values stay 0 when there is no bag, and CheckOtherSessionRunning then turns to the
    // confirmation step.
    DWORD dwUinToEnd = 0;
    INT nTypeToEnd = 0;
    if (pData != nullptr) {
        pData->GetDWord("dwUin_ToEnd", &dwUinToEnd);
        pData->GetInt("nSessionType_ToEnd", &nTypeToEnd);
    }
    CheckOtherSessionRunning(bContinue, csid, dwUinToEnd, nTypeToEnd, eStartType);
    if (!bContinue) {
        WriteSessionReport(pParam, ConfStep::kStartSessionFailAlreadyHasOtherSession, 0, 0);
        WriteStartStepLog(csid, eStartType, MultiAVStep_PreCheckFailed, kPreCheckOtherSession, L"", L"");
        return CONF_E_START_BLOCKED;
    }

    // Listeners are asked before the mutex is entered, so a veto can return at once with no mutex
    // to leave.
    if (!SessionStartPreCheck(csid.dwUin, csid.dwType, eStartType)) {
        FOLIO_AVLOG(2, kTag, L"[%p]StartSession, vetoed by a session listener, dwUin[%lu]", this, csid.dwUin);
        return CONF_E_START_BLOCKED;
    }

    // From here on the mutex is held, and each failing path must leave it again. An enter that
    // fails gives back its own claim, so this branch makes no leave call.
    if (FAILED(CheckMutexAndPrompt(TRUE, csid, eStartType))) {
        WriteSessionReport(pParam, ConfStep::kStartSessionFailAlreadyHasOtherSessionCallMutexFail, 0, 0);
        WriteStartStepLog(csid, eStartType, MultiAVStep_PreCheckFailed, kPreCheckOtherSession, L"", L"");
        return CONF_E_START_BLOCKED;
    }

    if (SUCCEEDED(InternalStartSession(csid, eStartType, ppSession, pData, pParam))) return S_OK;

    // Leaves the mutex entered above. The id passed here plays no part: when leaving, the method
    // uses the id it stored on entering.
    CheckMutexAndPrompt(FALSE, tagConfSessionID(0, 0), eStartType);
    WriteSessionReport(pParam, ConfStep::kStartSessionFail, 0, 0);
    WriteStartStepLog(csid, eStartType, MultiAVStep_PreCheckFailed, kPreCheckStartFailed, L"", L"");
    return E_FAIL;
}

// GroupVideoRefusalText returns the id of the box text, or null when nothing stands in the way.
// TRUE means that the start is refused and the user has been told.
BOOL CConfService::RefuseForGroupVideo(const tagConfSessionID& csid, DWORD eStartType) {
    DWORD dwState = 0;
    const LPCWSTR pszContentId = ConfStartRefusal::GroupVideoRefusalText(csid.dwUin, &dwState);
    if (pszContentId == nullptr) return FALSE;
    FOLIO_AVLOG(2, kTag, L"[%p]StartSession, the group's video runs, dwUin[%lu], dwState[%lu]", this, csid.dwUin,
                dwState);
    ConfStartRefusal::ShowStartRefusedBox(csid.dwUin, csid.GetChatType(), eStartType, pszContentId);
    return TRUE;
}

// The check does not depend on the session: any start is refused while the other program runs. The
// id only decides which chat the box belongs to.
BOOL CConfService::RefuseForSiblingApp(const tagConfSessionID& csid, DWORD eStartType) {
    if (!ConfStartRefusal::IsSiblingAppRunning()) return FALSE;
    FOLIO_AVLOG(2, kTag, L"[%p]StartSession, %s runs, dwUin[%lu]", this, ConfStartRefusal::kSiblingAppExe, csid.dwUin);
    ConfStartRefusal::ShowStartRefusedBox(csid.dwUin, csid.GetChatType(), eStartType,
                                          ConfStartRefusal::kIdGVideoContent);
    return TRUE;
}

// Hands a start request to the session already running under the same id. bContinue comes back
// FALSE only when that was done; with no entry, a null one or state 0 it stays TRUE and
// StartSession goes on.
void CConfService::StartInRunningSession(BOOL& bContinue, const tagConfSessionID& csid, DWORD eStartType,
                                         IConfSession** ppSession, IJMData* pData) {
    bContinue = TRUE;
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end() || !it->second) return;
    // Held: the events below may end the session.
    CJMComPtr<IConfSession> spSession = it->second;
    // A session in state 0 is kept but not running. It is left alone here, and
    // InternalStartSession later starts that same object instead of making a new one.
    if (SessionStateOf(spSession) == 0) return;
    FOLIO_AVLOG(2, kTag, L"[%p]StartInRunningSession, dwUin[%lu], eType[%lu], eStartType[%lu]", this, csid.dwUin,
                csid.dwType, eStartType);

    Util::ChatSession::OpenChatSession(csid.dwUin, csid.GetChatType(), nullptr);

    CJMStringW strFilePath;
    DWORD hChooseMonitor = 0;
    if (pData != nullptr) {
        Util::Data::GetJMDataStr(pData, "strFilePath", strFilePath);
        pData->GetDWord("hChooseMonitor", &hChooseMonitor);
    }
    // Path and monitor are set before the start type changes and the switch event fires, so the
    // session already has them when it handles either. An empty path or a monitor of 0 leaves the
    // session's earlier value untouched.
    if (!strFilePath.IsEmpty()) {
        CJMBSTR bsFilePath(strFilePath.GetString());
        spSession->SetFilePath(bsFilePath);
    }
    if (hChooseMonitor != 0) spSession->SetChooseMonitor(hChooseMonitor);

    // Only two cases pass TRUE and fire the switch event: a document share with a path, and video.
    // A document share without a path, like the remaining start types, just changes the start type
    // with FALSE.
    if (eStartType == ESTART_DOC_SHARE && !strFilePath.IsEmpty()) {
        spSession->ChangeStartType(static_cast<LONG>(eStartType), TRUE);
        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        if (spArgs) {
            spArgs->SetBool("bChangeFolioHandleByToolbar", TRUE);
            spArgs->SetBool("bStartOrStopFolioHandleByToolbar", TRUE);
            spArgs->SetString("bsDocFilePath", strFilePath.GetString());
            spSession->FireEvent(kEvtToolbarSwitch, spArgs);
        }
    } else if (eStartType == ESTART_DOC_SHARE) {
        spSession->ChangeStartType(static_cast<LONG>(eStartType), FALSE);
    } else if (eStartType == ESTART_VIDEO) {
        spSession->ChangeStartType(static_cast<LONG>(eStartType), TRUE);
        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        if (spArgs) {
            spArgs->SetBool("bOpenVideo", TRUE);
            spArgs->SetBool("bStartOrStopVideo", TRUE);
            spSession->FireEvent(kEvtToolbarSwitch, spArgs);
        }
    } else {
        spSession->ChangeStartType(static_cast<LONG>(eStartType), FALSE);
    }

    spSession->FireEvent15();
    if (ppSession != nullptr) spSession.CopyTo(ppSession);
    bContinue = FALSE;
}

// Looks for a running session under any other id. bContinue turns FALSE only if the user declines
// in ConfirmCloseSession.
void CConfService::CheckOtherSessionRunning(BOOL& bContinue, const tagConfSessionID& csid, DWORD dwUinToEnd,
                                            INT nTypeToEnd, DWORD eStartType) {
    bContinue = TRUE;
    BOOL bFound = FALSE;
    tagConfSessionID csidToClose;
    // The loop only copies the id and leaves at the first hit in map order. Closing inside it
    // would change the map under the iterator.
    for (const auto& [id, spSession] : m_mapSession) {
        if (id == csid || !spSession || SessionStateOf(spSession) == 0) continue;
        csidToClose = id;
        bFound = TRUE;
        break;
    }
    FOLIO_AVLOG(2, kTag, L"CheckOtherSessionRunning, Start[%lu, %d], End[%lu, %d], bContinue[%d], csidToClose[%lu, %d]",
                csid.dwUin, csid.dwType, dwUinToEnd, nTypeToEnd, bContinue, csidToClose.dwUin, csidToClose.dwType);
    if (!bFound) return;
    // Both values must be set to skip the question: the running session found above is then closed
    // at once. With account 100 and type 0, for example, the confirmation step still runs.
    if (dwUinToEnd != 0 && nTypeToEnd != 0) {
        CloseSession(csidToClose, kCloseReasonNormal, kCloseStatusEndForNewStart);
        return;
    }
    ConfirmCloseSession(bContinue, csidToClose, csid, eStartType);
}

// Asks whether the running session may be ended for the new one. The method writes bContinue only
// as FALSE, after an answer other than OK, so the caller must have set it to TRUE.
void CConfService::ConfirmCloseSession(BOOL& bContinue, const tagConfSessionID& csidToClose,
                                       const tagConfSessionID& csidToStart, DWORD eStartType) {
    const int nChatTypeToStart = csidToStart.GetChatType();
    const int nChatTypeToClose = csidToClose.GetChatType();
    // The box takes its parent frame from the chat that is starting, so that chat is opened first
    // if it is not open yet.
    if (!Util::ChatSession::IsChatSessionOpen(csidToStart.dwUin, nChatTypeToStart))
        Util::ChatSession::OpenChatSession(csidToStart.dwUin, nChatTypeToStart, nullptr);

    CJMComPtr<IRegistryService> spRegistry;
    GetRegistryService(spRegistry);
    // Stays 0 without the registry service, which means asking. The value becomes 1 when the user
    // ticks the check box and confirms, and later calls then close the old session without a box.
    DWORD dwReg = 0;
    if (spRegistry) spRegistry->GetDWord(kRegEnterScreenShareSel, &dwReg, 0);
    // Serves as a tag that links the log line before the box with the one after it.
    const ULONGLONG u64Confirm = GetTickCount64();
    FOLIO_AVLOG(2, kTag,
                L"[%p]ConfirmCloseSession[%I64u], dwUinToClose[%lu], dwUinToStart[%lu], eChatTypeToStart[%d], dwReg[%lu]",
                this, u64Confirm, csidToClose.dwUin, csidToStart.dwUin, nChatTypeToStart, dwReg);
    if (dwReg != 0) {
        CloseSession(csidToClose, kCloseReasonNormal, kCloseStatusEndAfterConfirm);
        return;
    }

    CJMComPtr<IZKFrame> spFrame;
    if (FAILED(Util::ChatSession::GetChatSessionViewFrame(csidToStart.dwUin, nChatTypeToStart, &spFrame)) || !spFrame) {
        FOLIO_AVLOG(2, kTag, L"ConfirmCloseSession, get frame fail");
        return;
    }

    CJMStringW strName;
    CJMStringW strOldMutexName;
    CJMStringW strNewMutexName;
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (GetConfRelationAdapterMgr(spAdapterMgr) && spAdapterMgr) {
        // The mutex text depends on the start type, so the old session is asked for the type it
        // was started with. If its entry has gone meanwhile, 0 is used.
        DWORD dwOldStartType = 0;
        if (auto it = m_mapSession.find(csidToClose); it != m_mapSession.end() && it->second)
            it->second->GetStartType(&dwOldStartType);
        spAdapterMgr->GetDisplayName(csidToClose.dwUin, nChatTypeToClose, &strName);
        spAdapterMgr->GetMutexText(csidToClose.dwUin, nChatTypeToClose, &strOldMutexName,
                                   static_cast<int>(dwOldStartType));
        spAdapterMgr->GetMutexText(csidToStart.dwUin, nChatTypeToStart, &strNewMutexName,
                                   static_cast<int>(eStartType));
    }
    CJMStringW strCutName;
    ConfUtil::Misc::GetLimitedWidthText(kConfirmNameWidth, strName, strCutName);
    // Two sessions of the same kind have the same text, and the prompt could not tell them apart.
    // In that case the new one gets a prefix, while differing texts are used as they are.
    if (strNewMutexName == strOldMutexName) strNewMutexName = LoadPluginString(kIdMutexNew) + strNewMutexName;

    // The property names have to match the placeholders in the prompt string, so a change to one
    // needs the same change in the other.
    CFmtString fmt;
    fmt.PropertyStr(L"OLDCONF", strCutName.GetString());
    fmt.PropertyStr(L"NEWMUTEXNAME", strNewMutexName.GetString());
    fmt.PropertyStr(L"OLDMUTEXNAME", strOldMutexName.GetString());
    const CJMStringW strPrompt = fmt.DoFormat(LoadPluginString(kIdStartNewConf).GetString());

    CJMComPtr<IJMMsgBoxEx> spBox;
    if (!CreateMsgBoxEx(spBox) || !spBox) {
        FOLIO_AVLOG(3, kTag, L"ConfirmCloseSession, no message box");
        return;
    }
    spBox->Create(spFrame, 0);
    spBox->SetCheckBoxVisible(TRUE);
    spBox->SetCheckText(LoadPluginString(kIdCheckText).GetString());
    spBox->SetName(L"MsgBoxEx");
    spBox->SetPromptText(strPrompt.GetString());
    spBox->SetTitle(LoadPluginString(kIdInfoTitle).GetString());
    spBox->SetStyle(kConfirmBoxStyle);
    // Older boxes are closed before this one is listed. In the opposite order the call would close
    // its own box.
    CloseConfirmBoxes();
    m_vecConfirmBoxes.push_back(spBox);

    INT nRetVal = 0;
    CJMComPtr<IJMData> spResult;
    // A modal box keeps messages running, so other calls can enter the service before it returns.
    // What was read from the maps earlier may be out of date afterwards.
    spBox->DoModal(spFrame, &nRetVal, &spResult);
    // Removed by identity and not by position, because CloseConfirmBoxes may have emptied the list
    // meanwhile. If the box is no longer there, nothing is erased.
    std::erase_if(m_vecConfirmBoxes, [&](const CJMComPtr<IJMMsgBoxEx>& spOpen) { return spOpen.p() == spBox.p(); });

    BOOL bCheckButtonRetVal = FALSE;
    if (spResult) spResult->GetBool("bCheckButtonRetVal", &bCheckButtonRetVal);
    FOLIO_AVLOG(2, kTag, L"[%p]uConfirmCloseSession[%I64u], ShowMsgBox, nRetVal[%d], bCheckButtonRetVal[%d]", this,
                u64Confirm, nRetVal, bCheckButtonRetVal);
    // Anything but OK counts as a no, including a box closed by other means. The old session then
    // keeps running and the new start is blocked.
    if (nRetVal != IDOK) {
        bContinue = FALSE;
        return;
    }
    // Stored only after OK, so a ticked check box on a declined prompt has no lasting effect.
    if (bCheckButtonRetVal && spRegistry) spRegistry->SetDWord(kRegEnterScreenShareSel, 1, 0);
    // The session is looked up afresh by id. If it ended while the box was open, CloseSession
    // merely returns E_FAIL and the new start goes on.
    CloseSession(csidToClose, kCloseReasonNormal, kCloseStatusEndAfterConfirm);
}

// Asks the session listeners through one shared bag, in which a listener vetoes by setting
// bContinue to FALSE. If the bag cannot be made, the start is allowed.
BOOL CConfService::SessionStartPreCheck(DWORD dwUin, DWORD dwType, DWORD eStartType) {
    CJMComPtr<IJMData> pEvtInfo = Util::Data::NewData();
    if (!pEvtInfo) return TRUE;
    pEvtInfo->SetDWord("dwUin", dwUin);
    pEvtInfo->SetInt("nType", static_cast<INT>(dwType));
    // Start types 2 to 6 are announced as not audio and the others as audio: type 1 gives TRUE, 4
    // gives FALSE and 7 gives TRUE again.
    pEvtInfo->SetBool("bAudio", eStartType >= 2 && eStartType <= 6 ? FALSE : TRUE);
    FOLIO_BROADCAST(IAVGSessionExtEvt, OnSessionEvt(SessionExtEvt::SEE_SessionStartPreCheck, pEvtInfo));
    // Set to TRUE beforehand, so a bag that nobody answered counts as consent.
    BOOL bContinue = TRUE;
    pEvtInfo->GetBool("bContinue", &bContinue);
    return bContinue != FALSE ? TRUE : FALSE;
}

// Starts from the general conference text and lets the adapter manager put a more specific one in
// its place. Without the manager the general text is the result.
CJMStringW CConfService::MutexTextOf(const tagConfSessionID& csid, DWORD eStartType) {
    CJMStringW strText = LoadPluginString(kIdMutexConference);
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (GetConfRelationAdapterMgr(spAdapterMgr) && spAdapterMgr)
        spAdapterMgr->GetMutexText(csid.dwUin, csid.GetChatType(), &strText, static_cast<int>(eStartType));
    return strText;
}

// Enters or leaves the mutex for a session. An enter returns E_FAIL when the mutex is taken, with
// a tip if there is a text to show; a leave always returns S_OK.
HRESULT STDMETHODCALLTYPE CConfService::CheckMutexAndPrompt(BOOL bEnter, tagConfSessionID csid, DWORD eStartType) {
    FOLIO_DCHECK_UI_THREAD();
    // When leaving, the id stored on entering counts and not the argument, so the same key is
    // given back. It is copied here because the stored id is cleared a few lines below.
    const tagConfSessionID csidUsed = bEnter ? csid : m_csidAVMutex;
    FOLIO_AVLOG(2, kTag, L"[%p]CheckMutexAndPrompt, bEnter[%d], dwUin[%lu], eType[%lu], eStartType[%lu], bInAVMutex[%d]",
                this, bEnter, csidUsed.dwUin, csidUsed.dwType, eStartType, m_bInAVMutex);
    // A second enter is turned away before flag and id are touched, so the session that holds the
    // mutex keeps its claim.
    if (bEnter && m_bInAVMutex) {
        Util::Calyx::WriteBlueTipEx(csid.dwUin, csid.GetChatType(), LoadPluginString(kIdMutexInConf).GetString(),
                                    kMutexTipStyle, kMutexTipShowMs, L"", GUID_NULL, kMutexTipFlag);
        return E_FAIL;
    }
    // The flag is set before Submit and taken back if that fails. Should another enter come in
    // during Submit, it meets the flag and stops above.
    m_bInAVMutex = bEnter ? TRUE : FALSE;
    m_csidAVMutex = bEnter ? csid : tagConfSessionID(0, 0);

    tagAvMtxSubmitInfo request{};
    request.guidKey = AVMUTEX_KEY_Conference;
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    // A session may have a mutex key of its own; the conference key remains if none can be had.
    // Enter and leave derive the key from the same id, so both address the same entry.
    if (GetConfRelationAdapterMgr(spAdapterMgr) && spAdapterMgr) {
        GUID relationKey = request.guidKey;
        if (SUCCEEDED(spAdapterMgr->GetRelationGuid(csidUsed.dwUin, csidUsed.GetChatType(), &relationKey)))
            request.guidKey = relationKey;
    }
    request.dwOperation = bEnter ? AVMTX_OP_ENTER : AVMTX_OP_LEAVE;
    const LONG nResult = Calyx::Mutex::Submit(&request);
    FOLIO_AVLOG(2, kTag, L"[%p]CheckMutexAndPrompt, Submit, dwOperation[%lu], nResult[%d]", this, request.dwOperation,
                nResult);

    // Only an enter is judged by the result; for a leave it is just logged. Without a holder text
    // there is nothing to name, and the enter fails without a tip.
    if (bEnter && nResult != 0) {
        m_bInAVMutex = FALSE;
        if (request.pszHolderText == nullptr) return E_FAIL;
        // Copied before anything else runs: the text belongs to the mutex table.
        const CJMStringW strHolderText(request.pszHolderText);
        const CJMStringW strOwnText = MutexTextOf(csid, eStartType);
        // An equal text or an equal key picks the singleton prompt. If the request reads "video
        // call" and the holder reads "voice call" under another key, the general prompt is used.
        const BOOL bSingleton = strHolderText == strOwnText || request.guidHolderKey == request.guidKey;
        CFmtString fmt;
        fmt.PropertyStr(L"REQUEST", strOwnText.GetString());
        fmt.PropertyStr(L"BASE", strHolderText.GetString());
        const CJMStringW strTip =
            fmt.DoFormat(LoadPluginString(bSingleton ? kIdPromptFmtSingleton : kIdPromptFmt).GetString());
        Util::Calyx::WriteBlueTipEx(csid.dwUin, csid.GetChatType(), strTip.GetString(), kMutexTipStyle,
                                    kMutexTipShowMs, L"", GUID_NULL, kMutexTipFlag);
        return E_FAIL;
    }

    CJMComPtr<IAVMutexService> spMutexService;
    // Replaces the name of the key with the text for this session and start type. A leave passes
    // through here too, with the id that was stored on entering.
    if (GetAVMutexService(spMutexService) && spMutexService)
        spMutexService->RenameMutexKey(request.guidKey, MutexTextOf(csidUsed, eStartType).GetString());
    return S_OK;
}

// Starts the session for this id, reusing an existing object or making one. *ppSession is written
// on success only, and a failure returns E_FAIL whatever Start reported.
HRESULT CConfService::InternalStartSession(const tagConfSessionID& csid, DWORD eStartType, IConfSession** ppSession,
                                           IJMData* pData, CConfParam* pParam) {
    // Checked before GetRoomInfo, which would otherwise create a room record for account 0.
    if (csid.dwUin == 0) {
        FOLIO_AVLOG(3, kTag, L"InternalStartSession, *** eStartType[%d]", eStartType);
        return E_FAIL;
    }
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo, nullptr)) || !spRoomInfo)
        return E_FAIL;

    CJMComPtr<IConfSession> spSession;
    if (auto it = m_mapSession.find(csid); it != m_mapSession.end()) spSession = it->second;
    // Remembered because a failed start is cleaned up differently for a new session than for a
    // reused one.
    const BOOL bCreated = spSession ? FALSE : TRUE;
    if (bCreated) {
        const SessionFactory factory = SessionFactoryInUse();  // a copy: the factory may replace itself
        if (FAILED(factory(spRoomInfo, &spSession)) || !spSession) {
            FOLIO_AVLOG(3, kTag, L"[%p]InternalStartSession, the session cannot be made, dwUin[%lu]", this, csid.dwUin);
            return E_FAIL;
        }
        // In the map before Start runs, so that calls coming back into the service during the
        // start can find the session by its id.
        m_mapSession.Put(csid, spSession);
    }

    // Taken before Start, so the reported enter time does not include the time the start itself
    // takes.
    const ULONGLONG u64EnterTime = GetMsClock();
    const HRESULT hr = spSession->Start(static_cast<LONG>(eStartType), pData);
    if (SUCCEEDED(hr)) {
        FOLIO_LOG(2, kTagInterview, L"CConfService::InternalStartSession succeeded, dwUin[%lu]", csid.dwUin);
        WriteSessionReport(pParam, ConfStep::kStartSessionSuccess, u64EnterTime, 0);
        // Replaced only after a success, so a failed start leaves the parameters of the last good
        // one in place.
        m_spLastStartParam = pParam;
        if (ppSession != nullptr) spSession.CopyTo(ppSession);
        return S_OK;
    }

    FOLIO_LOG(2, kTagInterview, L"CConfService::InternalStartSession failed, dwUin[%lu]", csid.dwUin);
    WriteSessionReport(pParam, ConfStep::kStartSessionFail, 0, 0);
    // A new session is closed while still in the map, and CloseSession keeps the entry if the room
    // still has an application. A reused session leaves the map in any case and is closed
    // afterwards; spRemoved keeps it alive until then.
    if (bCreated) {
        CloseSession(csid, kCloseReasonStartFailed, kCloseStatusStartFailed);
    } else {
        CJMComPtr<IConfSession> spRemoved;
        RemoveSession(csid, &spRemoved);
        if (spRemoved) spRemoved->Close(kCloseReasonStartFailed, kCloseStatusStartFailed);
    }
    return E_FAIL;
}

// The parameters are optional in StartSession, so the null check sits here and the callers can
// report without one.
void CConfService::WriteSessionReport(CConfParam* pParam, LPCWSTR pszOpName, ULONGLONG u64EnterTime,
                                      ULONGLONG u64QuitTime) {
    if (pParam == nullptr) return;
    ReportConfStep(pParam, pszOpName, u64EnterTime, u64QuitTime);
}

// Logs a step for discussion and group sessions only; for other types it returns without a trace.
void CConfService::WriteStartStepLog(const tagConfSessionID& csid, DWORD eStartType, int nStep, DWORD dwCode,
                                     LPCWSTR pszText1, LPCWSTR pszText2) {
    int nChatKind = 0;
    if (csid.dwType == kSessionDiscuss)
        nChatKind = kMultiAVChatDiscuss;
    else if (csid.dwType == kSessionGroup)
        nChatKind = kMultiAVChatGroup;
    else
        return;
    // FindRoomInfo is used so that writing a log does not create a room record.
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwAppType = 0;
    DWORD dwUserCount = 0;
    if (SUCCEEDED(FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) && spRoomInfo) {
        spRoomInfo->get_AppType(&dwAppType);
        spRoomInfo->get_UserCount(&dwUserCount);
    }
    BOOL bInitiator = TRUE;
    BOOL bAudio = FALSE;
    // An empty or missing room means that the user opens the conference, and the start type tells
    // whether it is audio. Otherwise the user joins and the room decides: type 1 with 3 users
    // gives bInitiator FALSE and bAudio TRUE, whatever the start type.
    if (!spRoomInfo || dwAppType == 0 || dwUserCount == 0) {
        bAudio = eStartType == ESTART_AUDIO || eStartType == ESTART_ACCEPT || eStartType == ESTART_AUDIO_MAINPANEL;
    } else {
        bInitiator = FALSE;
        bAudio = dwAppType == 1 ? TRUE : FALSE;
    }
    MultiAVReport::ReportStep(bInitiator, nStep, bAudio, nChatKind, dwCode, pszText1, pszText2);
}

// --- ending sessions -----------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::CloseSession(tagConfSessionID csid, LONG emReason, DWORD emCloseStatus) {
    // Closes the session but removes its entry only when the room has no application left.
    // Otherwise the object stays in the map, and a later start under this id reuses it. E_FAIL
    // means there was no session to close; the result of Close itself is not passed on.
    FOLIO_AVLOG(2, kTag, L"[%p]CloseSession, dwUin[%lu], eSessionType[%d], emReason[%d], emCloseStatus[%d]", this,
                csid.dwUin, csid.dwType, emReason, emCloseStatus);
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end()) {
        FOLIO_AVLOG(2, kTag, L"CloseSession, ***Can not find the session.");
        return E_FAIL;
    }
    if (!it->second) {
        FOLIO_AVLOG(2, kTag, L"CloseSession, ***Session is NULL");
        return E_FAIL;
    }
    // Held across the close, which may come back into the service.
    CJMComPtr<IConfSession> spSession = it->second;
    spSession->Close(emReason, emCloseStatus);

    // The room is asked of the session and not of the room map, whose record the close may have
    // removed. No room, a failing getter and application type 0 all lead to the removal.
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwAppType = 0;
    if (FAILED(spSession->GetRoomInfo(&spRoomInfo)) || !spRoomInfo || FAILED(spRoomInfo->get_AppType(&dwAppType)) ||
        dwAppType == 0) {
        // Only the session that was closed: the close may have put another in its place.
        if (auto now = m_mapSession.find(csid); now != m_mapSession.end() && now->second.p() == spSession.p())
            RemoveSession(csid);
    }
    return S_OK;
}

#include "core/ConfService.h"

#include <utility>

#include "FolioLog.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfSession.h"
#include "core/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/StringTable.h"
#include "keelson/Version.h"
#include "vovido/ChatFrameExtMatch.h"
#include "win/WinTypes.h"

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
constexpr MutexKeyText kMutexKeys[] = {
    {&AVMUTEX_KEY_Conference, L"AVMutex_Conference"},
    {&AVMUTEX_KEY_Buddy, L"AVMutex_Buddy"},
    {&AVMUTEX_KEY_GroupAudio, L"AVMutex_Group_Audio"},
};
// The level and the further value every key is registered with.
constexpr DWORD kMutexKeyLevel = 6;
constexpr DWORD kMutexKeyReserved = 0;

HRESULT CreateConfSession(IConfRoomInfo* pRoomInfo, IConfSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    CJMComPtr<com::CComObject<CConfSession>> spSession;
    const HRESULT hr = com::MakeObject(spSession);
    if (FAILED(hr)) return hr;
    if (!spSession->InitWithRoomInfo(pRoomInfo)) return E_FAIL;
    return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
}

CConfService::SessionFactory& SessionFactoryInUse() {
    static CConfService::SessionFactory factory = &CreateConfSession;
    return factory;
}

DWORD SessionStateOf(IConfSession* pSession) {
    DWORD dwState = 0;
    if (pSession != nullptr) pSession->GetSessionState(&dwState);
    return dwState;
}

}  // namespace

CConfService::SessionFactory CConfService::SetSessionFactory(SessionFactory factory) {
    if (!factory) factory = &CreateConfSession;
    return std::exchange(SessionFactoryInUse(), std::move(factory));
}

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

    CJMComPtr<IJMData> spRouteBag = Util::Data::NewData();
    if (spRouteBag) {
        spRouteBag->SetString("route", L"strLinkRouteName");
        spRouteBag->SetString("level", L"60");
    }
    CoreRegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), spRouteBag, m_spRouteFilterExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IAVGSessionExtEvt>(), nullptr, m_spSessionExtEvt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IJMAVCommEventExt>(), nullptr, m_spAVCommEventExt->GetUnknown());

    if (CKeepConnected* pKeepConnected = CKeepConnected::GetInstance())
        pKeepConnected->AddSink(m_spKeepConnectedCallback);
}

CConfService::~CConfService() {
    FOLIO_AVLOG(2, kTag, L"[%p]~CConfService", this);
    m_spKeepConnectedCallback->EmptySlots();
    if (CKeepConnected* pKeepConnected = CKeepConnected::GetInstance())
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
    FOLIO_AVLOG(2, kTag, L"[%p]Initialize", this);
    m_spChatFrameExt->BindOnComfirmCanCloseCF(&CConfService::OnComfirmCanCloseCF);
    m_spChatFrameExt->BindOnEvent(&CConfService::OnEvent);
    CJMComPtr<IJMData> spMatch;
    ChatFrameExtMatch::MakeCfgData(kChatFrameEvents, &spMatch);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());

    m_spConfEventExt->BindOnConfEvt(&CConfService::OnConfEvt);
    CoreRegisterExtension(com::IidOf<IJMConferenceEventExt>(), nullptr, m_spConfEventExt->GetUnknown());

    m_spNetSendSink->BindOnRecvReply(&CConfService::OnRecvReply);
    m_spNetSendSink->BindOnTimeOut(&CConfService::OnTimeOut);

    RegisterMutexKeys();
    return S_OK;
}

void CConfService::RegisterMutexKeys() {
    CJMComPtr<IAVMutexService> spMutex;
    if (!GetAVMutexService(spMutex) || !spMutex) {
        FOLIO_AVLOG(2, kTag, L"[%p]Initialize, no audio/video mutex service", this);
        return;
    }
    const CJMStringW strPluginName = CoreGetPluginName();
    for (const MutexKeyText& key : kMutexKeys) {
        const CJMStringW strText = JMLoadString(key.pszStringId, strPluginName.GetString());
        spMutex->RegisterMutexKey(*key.pKey, strText.GetString(), kMutexKeyLevel, kMutexKeyReserved);
    }
}

HRESULT STDMETHODCALLTYPE CConfService::Uninitialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize, sessions[%u], rooms[%u]", this,
                static_cast<DWORD>(m_mapSession.size()), static_cast<DWORD>(m_mapRoomInfo.size()));
    CloseConfirmBoxes();

    // Taken out first: a session's close may come back into the service.
    if (!m_mapSession.empty()) {
        std::map<tagConfSessionID, CJMComPtr<IConfSession>> sessions;
        sessions.swap(m_mapSession);
        for (const auto& [csid, spSession] : sessions) {
            if (!spSession) continue;
            const HRESULT hr = spSession->Close(kCloseReasonNormal, kCloseStatusServiceStops);
            FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize, Close dwUin[%lu], eType[%lu], hr[0x%08X]", this, csid.dwUin,
                        csid.dwType, static_cast<DWORD>(hr));
        }
    }
    {
        std::map<tagConfSessionID, CJMComPtr<IConfRoomInfo>> rooms;
        rooms.swap(m_mapRoomInfo);
    }

    m_spChatFrameExt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExt->GetUnknown());
    m_spConfEventExt->EmptySlots();
    CoreUnregisterExtension(com::IidOf<IJMConferenceEventExt>(), m_spConfEventExt->GetUnknown());
    m_spNetSendSink->EmptySlots();

    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize done, sessions[%u], rooms[%u]", this,
                static_cast<DWORD>(m_mapSession.size()), static_cast<DWORD>(m_mapRoomInfo.size()));
    return S_OK;
}

// --- sessions ------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::Call(DWORD dwUin, LONG nType, LONG nEvent, IJMData* pData, BOOL bQuery) {
    if (pData == nullptr) return E_FAIL;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end()) {
        FOLIO_AVLOG(2, kTag, L"[CConfService::Call]Can not find the session.");
        return E_FAIL;
    }
    if (!it->second) {
        FOLIO_AVLOG(2, kTag, L"[CConfService::Call]the session is null");
        m_mapSession.erase(it);
        return E_FAIL;
    }
    // Held across the call: a logic object may end the session meanwhile.
    CJMComPtr<IConfSession> spSession = it->second;
    return bQuery ? spSession->QueryEvent(nEvent, pData) : spSession->FireEvent(nEvent, pData);
}

BOOL CConfService::IsRunningSession(const tagConfSessionID& csid) {
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end() || !it->second) return FALSE;
    return SessionStateOf(it->second) != 0 ? TRUE : FALSE;
}

HRESULT STDMETHODCALLTYPE CConfService::IsAnySessionRunning(BOOL* pbRunning) {
    if (pbRunning == nullptr) return S_OK;
    BOOL bRunning = FALSE;
    for (const auto& [csid, spSession] : m_mapSession) {
        if (spSession && SessionStateOf(spSession) != 0) {
            bRunning = TRUE;
            break;
        }
    }
    *pbRunning = bRunning;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pbRunning) {
    if (pbRunning != nullptr) *pbRunning = IsRunningSession(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsBuddySessionRunning(DWORD dwUin, BOOL* pbRunning) {
    return IsSessionRunning(dwUin, 2, pbRunning);
}

HRESULT STDMETHODCALLTYPE CConfService::CreateSession(DWORD dwUin, LONG nType, IConfSession** ppSession,
                                                      BOOL* pbCreated) {
    if (ppSession == nullptr) return E_INVALIDARG;
    *ppSession = nullptr;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));

    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwAppType = 0;
    if (FAILED(FindRoomInfo(dwUin, nType, &spRoomInfo)) || !spRoomInfo ||
        FAILED(spRoomInfo->get_AppType(&dwAppType)) || dwAppType == 0) {
        FOLIO_AVLOG(2, kTag, L"[%p]CreateSession, dwUin[%lu], eType[%d], no room with an application, pRoomInfo[%p]",
                    this, dwUin, nType, spRoomInfo);
        return E_FAIL;
    }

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
    m_mapSession[csid] = spSession;
    FOLIO_AVLOG(2, kTag, L"[%p]CreateSession, dwUin[%lu], eType[%d], pSession[%p]", this, dwUin, nType, spSession);
    if (pbCreated != nullptr) *pbCreated = TRUE;
    *ppSession = spSession.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    auto it = m_mapSession.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapSession.end() || !it->second) return E_FAIL;
    return it->second.CopyTo(ppSession);
}

BOOL CConfService::FindSessionByChat(DWORD dwUin, INT nChatType, DWORD* pdwType, DWORD* pdwState,
                                     IConfRoomInfo** ppRoomInfo) {
    if (ppRoomInfo != nullptr) *ppRoomInfo = nullptr;
    for (const auto& [csid, spSession] : m_mapSession) {
        if (csid.dwUin != dwUin || csid.GetChatType() != nChatType) continue;
        if (pdwType != nullptr) *pdwType = csid.dwType;
        if (pdwState != nullptr) *pdwState = SessionStateOf(spSession);
        if (ppRoomInfo != nullptr) {
            if (auto room = m_mapRoomInfo.find(csid); room != m_mapRoomInfo.end()) room->second.CopyTo(ppRoomInfo);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CConfService::RemoveSession(const tagConfSessionID& csid, IConfSession** ppRemoved) {
    if (ppRemoved != nullptr) *ppRemoved = nullptr;
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end()) return FALSE;
    CJMComPtr<IConfSession> spSession = std::move(it->second);
    m_mapSession.erase(it);
    FOLIO_AVLOG(2, kTag, L"[%p]RemoveSession, dwUin[%lu], eType[%lu], pSession[%p]", this, csid.dwUin, csid.dwType,
                spSession);
    if (spSession) spSession->ReleaseAdapterLogic();
    if (ppRemoved != nullptr) *ppRemoved = spSession.Detach();
    return TRUE;
}

// --- rooms ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo,
                                                    BOOL* pbCreated) {
    if (ppRoomInfo == nullptr) return E_INVALIDARG;
    *ppRoomInfo = nullptr;
    const tagConfSessionID csid(dwUin, static_cast<DWORD>(nType));
    if (auto it = m_mapRoomInfo.find(csid); it != m_mapRoomInfo.end() && it->second) {
        if (pbCreated != nullptr) *pbCreated = FALSE;
        return it->second.CopyTo(ppRoomInfo);
    }
    CJMComPtr<com::CComObject<CConfRoomInfo>> spRoom;
    if (FAILED(com::MakeObject(spRoom)) || FAILED(spRoom->SetSessionID(csid.dwUin, csid.dwType))) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo(spRoom.p());
    m_mapRoomInfo[csid] = spRoomInfo;
    FOLIO_AVLOG(2, kTag, L"[%p]GetRoomInfo, created, dwUin[%lu], eType[%d], pRoomInfo[%p]", this, dwUin, nType,
                spRoomInfo);
    if (pbCreated != nullptr) *pbCreated = TRUE;
    *ppRoomInfo = spRoomInfo.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) {
    if (ppRoomInfo == nullptr) return E_POINTER;
    *ppRoomInfo = nullptr;
    auto it = m_mapRoomInfo.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapRoomInfo.end() || !it->second) return E_FAIL;
    return it->second.CopyTo(ppRoomInfo);
}

HRESULT STDMETHODCALLTYPE CConfService::RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppOld) {
    if (ppOld != nullptr) *ppOld = nullptr;
    auto it = m_mapRoomInfo.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
    if (it == m_mapRoomInfo.end()) return S_FALSE;
    CJMComPtr<IConfRoomInfo> spOld = std::move(it->second);
    m_mapRoomInfo.erase(it);
    FOLIO_AVLOG(2, kTag, L"[%p]RemoveRoomInfo, dwUin[%lu], eType[%d], pRoomInfo[%p]", this, dwUin, nType, spOld);
    if (ppOld != nullptr) *ppOld = spOld.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::MarkRoom(DWORD dwUin, LONG nType, DWORD dwRoomID, DWORD dwCreateTime) {
    m_mapMarkedRoom[tagConfSessionID(dwUin, static_cast<DWORD>(nType))] = tagMarkedRoom{dwRoomID, dwCreateTime};
    FOLIO_AVLOG(2, kTag, L"[%p]MarkRoom, dwUin[%lu], eType[%d], dwRoomID[%lu], dwCreateTime[%lu]", this, dwUin, nType,
                dwRoomID, dwCreateTime);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfService::IsMarkedRoom(DWORD dwUin, LONG nType, BOOL* pbMarked) {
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
    if (dwAppType != 0 && dwRoomID == mark->second.dwRoomID && dwCreateTime == mark->second.dwCreateTime)
        *pbMarked = TRUE;
    return S_OK;
}

// --- helpers -------------------------------------------------------------------------------

ULONGLONG CConfService::GetMsClock() {
    if (m_llPerfFrequency == 0) {
        LARGE_INTEGER liFrequency{};
        if (QueryPerformanceFrequency(&liFrequency)) m_llPerfFrequency = liFrequency.QuadPart;
        if (m_llPerfFrequency <= 0) return 0;
    }
    LARGE_INTEGER liCounter{};
    QueryPerformanceCounter(&liCounter);
    const ULONGLONG ullCounter = static_cast<ULONGLONG>(liCounter.QuadPart);
    const ULONGLONG ullFrequency = static_cast<ULONGLONG>(m_llPerfFrequency);
    return ullCounter / ullFrequency * 1000 + ullCounter % ullFrequency * 1000 / ullFrequency;
}

DWORD CConfService::GetClientVersionNumber() { return Version::GetMajorVer() * 100 + Version::GetMinorVer(); }

void CConfService::CloseConfirmBoxes() {
    std::vector<CJMComPtr<IJMMsgBoxEx>> boxes;
    boxes.swap(m_vecConfirmBoxes);
    for (const CJMComPtr<IJMMsgBoxEx>& spBox : boxes)
        if (spBox) spBox->Close();
}

// --- completed with the start, the ends and room commands, and the host events --------------

// Completed with the start of a session.
HRESULT STDMETHODCALLTYPE CConfService::CheckMutexAndPrompt(BOOL, tagConfSessionID, DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CConfService::StartSession(tagConfSessionID, DWORD, IConfSession** ppSession, IJMData*,
                                                     CConfParam*) {
    if (ppSession != nullptr) *ppSession = nullptr;
    return E_NOTIMPL;
}

// Completed with the ends of sessions and the room commands.
HRESULT STDMETHODCALLTYPE CConfService::CloseSession(tagConfSessionID, LONG, DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CConfService::KickoutEverybody(tagConfSessionID, DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CConfService::SendEmbedCmd(WORD, tagConfSessionID, IJMData*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CConfService::InviteSessionUsers(tagConfSessionID, IJMArray*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CConfService::WriteRoomDestroyTips(tagConfSessionID, DWORD) { return E_NOTIMPL; }
HRESULT CConfService::OnCallback(LONG, DWORD, IJMData*) { return E_NOTIMPL; }
HRESULT CConfService::OnRecvReply(IJMData*, IJMData*) { return E_NOTIMPL; }
HRESULT CConfService::OnTimeOut(IJMData*) { return E_NOTIMPL; }

// Completed with the host events.
HRESULT CConfService::OnConfEvt(DWORD, DWORD, DWORD, IJMData*, BOOL*) { return E_NOTIMPL; }
HRESULT CConfService::OnEvent(DWORD, INT, IJMData*) { return E_NOTIMPL; }
HRESULT CConfService::OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) { return E_NOTIMPL; }
HRESULT CConfService::OnRouteData(BSTR, IJMData*, IJMData*) { return E_NOTIMPL; }
HRESULT CConfService::OnSessionEvt(INT, IJMData*) { return E_NOTIMPL; }
HRESULT CConfService::OnIsAnyGroupSessionRunning(BOOL*) { return E_NOTIMPL; }
HRESULT CConfService::OnBuddyForceCloseSession(DWORD, BOOL*, DWORD) { return E_NOTIMPL; }
HRESULT CConfService::CloseAllConfWhenSelfStatusChanged() { return E_NOTIMPL; }
HRESULT CConfService::UpdateAllStatusWhenSelfStatusChanged() { return E_NOTIMPL; }

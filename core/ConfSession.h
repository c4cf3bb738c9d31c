// CConfSession: one conference in one chat (buddy, discussion or group).
//
// The session owns the conference logic objects and is the only channel between them: it
// raises an event to all of them, sends a query event to one after another until one
// answers, and hands one of them another by its key. Every logic object gets the session's
// owner proxy, never the session itself.
//
// The logic store is two maps: the order map holds every logic object under the number it
// got when it was added (numbers grow and are never reused while the session lives), the key
// map points each key at one number. The event walks run on a copy of the order map, so a
// handler may add or remove logic objects, or drop the session, without breaking the walk.
//
// UI thread only; no lock.
#pragma once

#include <map>
#include <memory>
#include <span>

#include "ConfLogic.h"
#include "IConfAdapterLogic.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "InterfaceServer.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "core/ConfSessionProxy.h"
#include "core/ConfSessionStartList.h"
#include "core/JMTimerCallback.h"
#include "core/WeakOwner.h"

struct IConfAVGLogic;

class CConfSession : public com::CComObjectRootEx,
                     public com::IDispatchImpl<IConfSession>,
                     public com::IProvideClassInfoImpl<> {
public:
    CConfSession();
    ~CConfSession();
    CConfSession(const CConfSession&) = delete;
    CConfSession& operator=(const CConfSession&) = delete;

    FOLIO_COM_MAP(CConfSession, IConfSession, com::Via<IDispatch, IConfSession>, IProvideClassInfo)

    // Called once by the conference service right after creation: keeps the room
    // information and has the relation adapter manager create the adapter logic of the
    // session's chat kind. TRUE when the adapter logic was set.
    BOOL InitWithRoomInfo(IConfRoomInfo* pRoomInfo);
    // The host's audio/video logic object of this session, created on first demand.
    BOOL GetAVLogic(IConfAVGLogic** ppAVLogic);
    // Runs the factories in order: a key already registered is passed over, as is a row
    // without a factory; a factory that fails adds nothing. Start runs the session's start
    // list through here.
    void CreateStartLogics(std::span<const tagConfLogicFactory> factories);

    // IConfSession
    HRESULT STDMETHODCALLTYPE Start(LONG nStartType, IJMData* pArgs) override;
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override;
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override;
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** ppRoomInfo) override;
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) override;
    HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL* pbCreator) override;
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override;
    HRESULT STDMETHODCALLTYPE SetSessionState(LONG nState) override;
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* pdwStartType) override;
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG nStartType, BOOL bQuiet) override;
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** ppControl) override;
    HRESULT STDMETHODCALLTYPE PostEvent73(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** ppLogic) override;
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** ppLogic) override;
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** ppLogic) override;
    HRESULT STDMETHODCALLTYPE RemoveLogic(REFGUID key) override;
    HRESULT STDMETHODCALLTYPE FireEvent15() override;
    HRESULT STDMETHODCALLTYPE GetLastStep(LONG* pStep, LONG* pResult) override;
    BOOL STDMETHODCALLTYPE IsClosing() override;
    HRESULT STDMETHODCALLTYPE GetInterfaceServerInfo(DWORD* pdwCount, tagInterfaceServer** ppList) override;
    HRESULT STDMETHODCALLTYPE GetStartTime(DWORD* pdwStartTime) override;
    HRESULT STDMETHODCALLTYPE SetFilePath(BSTR bsPath) override;
    HRESULT STDMETHODCALLTYPE SetChooseMonitor(DWORD hMonitor) override;

private:
    // Events the session raises itself.
    enum : LONG {
        kEvtStartTypeChanged = 3,
        kEvtShareArgs = 4,
        kEvt15 = 15,
        kQueryControl = 72,
        kQuery73 = 73,
    };

    using LogicOrderMap = std::map<DWORD, CJMComPtr<IConfBaseLogic>>;

    // The owner proxy's two answers.
    HRESULT Proxy_GetSession(IConfSession** ppSession);
    HRESULT Proxy_GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo);

    // Gives the object the next number and the owner proxy, and registers it under the key.
    void AddLogic(REFGUID key, IConfBaseLogic* pLogic);
    // The object registered under the key, or null.
    CJMComPtr<IConfBaseLogic> LogicOfKey(const LogicOrderMap& logics, REFGUID key) const;
    // The bag of event 4: the room's file path and chosen monitor, each only when set.
    CJMComPtr<IJMData> NewShareArgs() const;

    // The state is driven by the call set-up; tests reach it through this.
    friend class CConfSessionTestAccess;

    LogicOrderMap m_mapLogics;
    std::map<GUID, DWORD> m_mapLogicKeys;
    CJMComPtr<IConfAdapterLogic> m_spAdapterLogic;
    CJMComPtr<IConfRoomInfo> m_spRoomInfo;
    BOOL m_bRoomRequestCreator = FALSE;
    CConfSessionProxyPtr<CConfSession> m_spOwnerProxy{this};
    DWORD m_dwLogicCounter = 0;
    DWORD m_dwSessionState = 0;
    DWORD m_dwStartType = 0;
    LONG m_nLastStep = 0;
    LONG m_nLastResult = 10000;
    std::unique_ptr<tagInterfaceServer[]> m_pInterfaceServers;
    DWORD m_dwInterfaceServerCount = 0;
    // The request jobs with their reply adapters, the room callbacks and the job sink come
    // with the call set-up.
    DWORD m_dwStartTime = 0;
    CJMTimerCallbackPtr<CConfSession> m_spTickTimer{this};          // timer number 0
    Folio::TWeakOwner<CConfSession> m_weakThis{this};
    BOOL m_bClosing = FALSE;
    CJMTimerCallbackPtr<CConfSession> m_spPstnCheckTimer{this};     // timer number 1
    DWORD m_dwPstnCheckCount = 0;
    DWORD m_dwAppTypeAtStart = 0;
    DWORD m_dwInitiatorKind = 0;
};

// The class of the conference session.
FOLIO_DEFINE_GUID(CLSID_ConfSession, "{B75C21CE-793C-48EB-9B3E-29F7DB59C6C5}");

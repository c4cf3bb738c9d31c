// One conference in one chat (buddy, discussion or group): owns the conference logic objects
// and relays events between them.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfRoomInfo;
struct IConfAdapterLogic;
struct tagConfGlobalInfo;
struct tagInterfaceServer;

struct IConfSession : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Start(LONG nStartType, IJMData* pArgs) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() = 0;
    // AddRef'd; E_POINTER for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** ppRoomInfo) = 0;
    // The address of the room information's global information block.
    virtual HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) = 0;
    // Whether this user created the room.
    virtual HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL* pbCreator) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSessionState(LONG nState) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStartType(DWORD* pdwStartType) = 0;
    virtual HRESULT STDMETHODCALLTYPE ChangeStartType(LONG nStartType, BOOL bQuiet) = 0;
    // The main-panel control, as the logic objects answer query event 72.
    virtual HRESULT STDMETHODCALLTYPE GetControl(IUnknown** ppControl) = 0;
    // Sends query event 73 with the caller's bag.
    virtual HRESULT STDMETHODCALLTYPE PostEvent73(IJMData* pData) = 0;
    // Raises an event to every logic object.
    virtual HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) = 0;
    // Sends a query event until a logic object answers it.
    virtual HRESULT STDMETHODCALLTYPE QueryEvent(LONG nEvent, IJMData* pData) = 0;
    // The logic object registered under the key; never creates.
    virtual HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** ppLogic) = 0;
    // The logic object of the key, created through the host core when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** ppLogic) = 0;
    // The relation adapter logic; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** ppLogic) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveLogic(REFGUID key) = 0;
    virtual HRESULT STDMETHODCALLTYPE FireEvent15() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastStep(LONG* pStep, LONG* pResult) = 0;
    // The closing flag itself.
    virtual BOOL STDMETHODCALLTYPE IsClosing() = 0;
    // The servers of the last application reply; the session keeps the list.
    virtual HRESULT STDMETHODCALLTYPE GetInterfaceServerInfo(DWORD* pdwCount, tagInterfaceServer** ppList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStartTime(DWORD* pdwStartTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFilePath(BSTR bsPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetChooseMonitor(DWORD hMonitor) = 0;
};
FOLIO_DECLARE_IID(IConfSession, "{D32FD084-112B-4068-ADCA-4D31ACC97B4C}");

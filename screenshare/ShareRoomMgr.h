// CShareRoomMgr: room and ticket checks at the room information server, their answers to the
// check listeners, and the share rooms of the user's rooms, which the server's pushes and the
// invitation pushes reach. Host-created; UI thread only.
#pragma once

#include <map>

#include "IShareRoomMgr.h"
#include "base/JMAsyncCallback.h"
#include "base/adapters/AVGPushExt.h"
#include "base/adapters/JMNetSendSink.h"
#include "base/adapters/ShareRoomAdapters.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

class CShareRoomMgr : public com::CComObjectRootEx,
                      public com::IDispatchImpl<IJMExtensionProvider>,
                      public IShareRoomMgr,
                      public com::IProvideClassInfoImpl<> {
public:
    CShareRoomMgr();
    ~CShareRoomMgr();
    CShareRoomMgr(const CShareRoomMgr&) = delete;
    CShareRoomMgr& operator=(const CShareRoomMgr&) = delete;

    FOLIO_COM_MAP(CShareRoomMgr, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>, IJMExtensionProvider,
                  IShareRoomMgr, IProvideClassInfo)

    // Binds the adapters and registers the share-room event listener; stop unregisters it.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // The system-data listener and the invitation-push listener; E_NOTIMPL for another point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    HRESULT STDMETHODCALLTYPE GetShareRoom(DWORD dwRoomId, IShareRoom** ppRoom) override;
    HRESULT STDMETHODCALLTYPE CheckRoomInfo(BYTE cCheckType, WORD wBusinessType, DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE CheckTicketInfo(BSTR bstrTicket) override;
    HRESULT STDMETHODCALLTYPE SetShareRoom(DWORD dwRoomId, IShareRoom* pRoom) override;
    HRESULT STDMETHODCALLTYPE RemoveRoom(DWORD dwRoomId) override;

    HRESULT OnRecvReply(IJMData* pReply, IJMData* pRequest);
    HRESULT OnTimeOut(IJMData* pRequest);
    HRESULT OnSysDataCome(WORD wCmd, DWORD dwSeq, IJMBuffer* pBuf);
    HRESULT OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);
    HRESULT OnIShareRoomExtEvent(DWORD dwEvent, IJMData* pData);
    // Bound for the host's asynchronous calls; none asks anything of the manager.
    HRESULT OnAsyncCall(DWORD dwCallId);

private:
    void OnRoomCheckRet(IJMData* pReply, IJMData* pRequest);
    void OnTicketCheckRet(IJMData* pReply, IJMData* pRequest);
    HRESULT PassToRoom(DWORD dwRoomId, CJMComPtr<IShareRoom>& spRoom);

    CShareRoomExtPtr<CShareRoomMgr> m_spShareRoomExt{this};
    CJMSYSReceiverExtPtr<CShareRoomMgr> m_spSysReceiver{this};
    CJMNetSendSinkPtr<CShareRoomMgr> m_spSendSink{this};
    CAVGInvitePushExtPtr<CShareRoomMgr> m_spInvitePush{this};
    CJMAsyncCallbackPtr<CShareRoomMgr> m_spAsync{this};
    std::map<DWORD, CJMComPtr<IShareRoom>> m_rooms;
};

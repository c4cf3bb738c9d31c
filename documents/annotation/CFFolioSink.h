// The listener adapter an owner of share sessions keeps for ICFFolioSink; the sessions and
// annotation layers get the adapter, never the owner itself.
#pragma once

#include "ICFFolioSink.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "base/ListenerAdapter.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComPtr.h"
#include "zk/ZKElement.h"

FOLIO_ADAPTER_KIND(CCFFolioSink, ICFFolioSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnFolioEvent, (LONG nEvent, void* p1, void* p2), (nEvent, p1, p2))
    FOLIO_ADAPTER_CALLBACK(OnRaiseLogicEvent, (LONG nEvent, IJMData* pData), (nEvent, pData))
    FOLIO_ADAPTER_CALLBACK(OnGetMainWin, (IZKElement** ppMainWin), (ppMainWin))
    FOLIO_ADAPTER_CALLBACK(OnGetVideoLogic, (IAVGVideoLogic** ppVideoLogic), (ppVideoLogic))
    FOLIO_ADAPTER_CALLBACK(OnGetSDKLogic, (IUnknown** ppSDKLogic), (ppSDKLogic))
    FOLIO_ADAPTER_CALLBACK(OnGetConfSession, (IConfSession** ppSession), (ppSession))
};
FOLIO_ADAPTER_PTR(CCFFolioSink);

// What both owners answer through their logic base (TConfBaseLogic): the session's conference
// window control, the engine session's video logic, the engine logic itself and the session;
// E_FAIL when there is nothing to give.
namespace FolioSinkAnswers {

template <class TLogic>
HRESULT MainWin(const TLogic& logic, IZKElement** ppMainWin) {
    if (ppMainWin == nullptr) return E_POINTER;
    *ppMainWin = nullptr;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    if (!logic.GetSession(&spSession) || FAILED(spSession->GetControl(&spControl)) || !spControl) return E_FAIL;
    return SUCCEEDED(spControl->QueryInterface(com::IidOf<IZKElement>(), reinterpret_cast<void**>(ppMainWin))) &&
                   *ppMainWin != nullptr
               ? S_OK
               : E_FAIL;
}

template <class TLogic>
HRESULT VideoLogic(const TLogic& logic, IAVGVideoLogic** ppVideoLogic) {
    return logic.GetVideoLogic(ppVideoLogic) ? S_OK : E_FAIL;
}

template <class TLogic>
HRESULT SDKLogic(const TLogic& logic, IUnknown** ppSDKLogic) {
    if (ppSDKLogic == nullptr) return E_FAIL;
    *ppSDKLogic = nullptr;
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!logic.GetAVLogic(&spAVLogic)) return E_FAIL;
    *ppSDKLogic = static_cast<IUnknown*>(spAVLogic.Detach());
    return S_OK;
}

template <class TLogic>
HRESULT ConfSession(const TLogic& logic, IConfSession** ppSession) {
    return logic.GetSession(ppSession) ? S_OK : E_FAIL;
}

}  // namespace FolioSinkAnswers

// What a share session or layer reads of its conference through the owner's sink.
namespace FolioSinkQuery {

// The session the owner serves; null without a sink or a session.
inline CJMComPtr<IConfSession> Session(ICFFolioSink* pSink) {
    CJMComPtr<IConfSession> spSession;
    if (pSink == nullptr || FAILED(pSink->OnGetConfSession(&spSession))) spSession = nullptr;
    return spSession;
}

// That session's room; null when there is none.
inline CJMComPtr<IConfRoomInfo> Room(ICFFolioSink* pSink) {
    CJMComPtr<IConfRoomInfo> spRoom;
    CJMComPtr<IConfSession> spSession = Session(pSink);
    if (!spSession || FAILED(spSession->GetRoomInfo(&spRoom))) spRoom = nullptr;
    return spRoom;
}

// The room's account and chat type; false, the outputs untouched, without a room.
inline bool RoomChat(ICFFolioSink* pSink, DWORD* pdwUin, INT* pnChatType) {
    CJMComPtr<IConfRoomInfo> spRoom = Room(pSink);
    if (!spRoom) return false;
    DWORD dwUin = 0, dwChatType = 0;
    spRoom->get_Uin(&dwUin);
    spRoom->get_ChatType(&dwChatType);
    *pdwUin = dwUin;
    *pnChatType = static_cast<INT>(dwChatType);
    return true;
}

}  // namespace FolioSinkQuery

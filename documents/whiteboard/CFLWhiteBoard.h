// CCFLWhiteBoard: the session's whiteboard channel. At the conference's start it makes the
// channel, attaches it to the engine and asks for the state; events 51 to 54 become the own
// commands, and the channel's events become logic events 45 to 50 (45-47 another member's
// whiteboard, 48-50 the own command confirmed). Event 55 puts a picture into the chat's input.
#pragma once

#include "ConfDocLogic.h"
#include "WhiteBoardEmbedChn.h"
#include "base/ListenerAdapter.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"

FOLIO_ADAPTER_KIND(CWhiteBoardEmbedChnProtocolSink, IWhiteBoardEmbedChnProtocolSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnWhiteBoardStart, (DWORD bRemote, ULONGLONG u64Uin), (bRemote, u64Uin))
    FOLIO_ADAPTER_CALLBACK(OnWhiteBoardStop, (DWORD bRemote, ULONGLONG u64Uin), (bRemote, u64Uin))
    FOLIO_ADAPTER_CALLBACK(OnWhiteBoardShow, (DWORD bRemote, ULONGLONG u64Uin, BOOL bShow), (bRemote, u64Uin, bShow))
};
FOLIO_ADAPTER_PTR(CWhiteBoardEmbedChnProtocolSink);

class CCFLWhiteBoard : public com::CComObjectRootEx,
                       public TConfBaseLogic<IConfWhiteBoardLogic>,
                       public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLWhiteBoard, IConfWhiteBoardLogic, com::Via<IConfBaseLogic, IConfWhiteBoardLogic>,
                  com::Via<IDispatch, IConfWhiteBoardLogic>, IProvideClassInfo)

    CCFLWhiteBoard();
    ~CCFLWhiteBoard();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

private:
    HRESULT HandleEvt_SessionStart();
    HRESULT HandleEvt_SessionEnd();
    HRESULT HandleEvt_ImageIntoChat(IJMData* pData);

    HRESULT OnWhiteBoardStart(DWORD bRemote, ULONGLONG u64Uin);
    HRESULT OnWhiteBoardStop(DWORD bRemote, ULONGLONG u64Uin);
    HRESULT OnWhiteBoardShow(DWORD bRemote, ULONGLONG u64Uin, BOOL bShow);
    // Raises the own event or the other member's one, by the remote flag.
    void RaiseUserEvent(DWORD bRemote, LONG nOwnEvent, LONG nRemoteEvent, ULONGLONG u64Uin, const BOOL* pbShow);

    CJMComPtr<IWhiteBoardEmbedChnProtocol> m_spChannel;
    CWhiteBoardEmbedChnProtocolSinkPtr<CCFLWhiteBoard> m_spSink{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLWhiteBoard, "{6408947C-3AC1-49C4-9B79-565529237D1F}");

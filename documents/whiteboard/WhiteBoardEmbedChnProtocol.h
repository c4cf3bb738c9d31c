// CWhiteBoardEmbedChnProtocol: the whiteboard channel of a session over the engine's embedded
// channel (commands, replies, pushes) and the whiteboard room's data (heartbeats).
//
// Replies, pushes and heartbeats may arrive on engine threads: there they are only copied or
// parsed and posted to the UI loop, where the sinks, the timers and the last remote sharer
// live.
#pragma once

#include <mutex>
#include <vector>

#include "ComSinkContainer.h"
#include "WhiteBoardEmbedChn.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/AVEmbedChannel.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "quillon/TaskFactory.h"

using CWhiteBoardEmbedChnProtocolSinkMgr = CComSinkContainer<IWhiteBoardEmbedChnProtocolSink>;

class CWhiteBoardEmbedChnProtocol : public com::CComObjectRootEx,
                                    public IWhiteBoardEmbedChnProtocol,
                                    public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CWhiteBoardEmbedChnProtocol, IWhiteBoardEmbedChnProtocol, IProvideClassInfo)

    static constexpr DWORD kTimerHeartBeat = 1;
    static constexpr DWORD kTimerWatch = 2;
    static constexpr DWORD kHeartBeatMs = 5000;
    static constexpr DWORD kWatchMs = 30000;

    CWhiteBoardEmbedChnProtocol();
    ~CWhiteBoardEmbedChnProtocol();

    HRESULT STDMETHODCALLTYPE Attach(IUnknown* pAVLogic) override;
    HRESULT STDMETHODCALLTYPE Advise(IWhiteBoardEmbedChnProtocolSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Unadvise(IWhiteBoardEmbedChnProtocolSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Start(DWORD dwUinLow, DWORD dwUinHigh) override;
    HRESULT STDMETHODCALLTYPE Interrupt(DWORD dwUinLow, DWORD dwUinHigh) override;
    HRESULT STDMETHODCALLTYPE Show(DWORD dwUinLow, DWORD dwUinHigh, BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE RequestState(DWORD dwUinLow, DWORD dwUinHigh) override;

    DWORD LastRemoteSharer() const { return m_dwLastRemoteSharer; }

private:
    // Engine threads.
    HRESULT OnEmbedChnReply(LONG eResult, WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwContext);
    HRESULT OnEmbedChnS2CPush(WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwReserved1, DWORD dwReserved2);
    HRESULT OnRecvData(DWORD dwSenderId, DWORD dwArg1, DWORD dwArg2, DWORD dwArg3, const BYTE* pData, DWORD dwSize);

    // UI thread.
    void HandleReply(LONG eResult, std::vector<BYTE> data);
    void HandlePush(WORD wType, std::vector<BYTE> data);
    void RecvHeartBeat();
    void SendHeartBeat();
    void OnHeartBeatTimeout();
    HRESULT OnTimer(DWORD dwTimerId);

    HRESULT SendCmd(ULONGLONG u64Uin, BYTE cCmd);
    BOOL IsRoomMember(ULONGLONG u64Uin) const;
    void KeepRoomLogic(IAVGWBoardRoomLogic* pRoomLogic);
    CJMComPtr<IAVGWBoardRoomLogic> RoomLogic() const;

    DWORD m_dwLastRemoteSharer = 0;
    CWhiteBoardEmbedChnProtocolSinkMgr m_sinks;
    CJMComPtr<IAVGRoomSession> m_spRoomSender;
    CConfEmbedDispatchSingPtr<CWhiteBoardEmbedChnProtocol> m_spPushSink{this};
    CAVEmbedCmdCallbackPtr<CWhiteBoardEmbedChnProtocol> m_spCmdCallback{this};
    CAppWBoardRoomLogicSinkPtr<CWhiteBoardEmbedChnProtocol> m_spRoomSink{this};
    mutable std::mutex m_roomLock;  // the kept room logic, read on engine threads
    CJMComPtr<IAVGWBoardRoomLogic> m_spWBoardRoom;
    CJMComPtr<IConfAVGLogic> m_spAVLogic;
    const BYTE m_cHeartBeatMarker;
    CJMTimerCallbackPtr<CWhiteBoardEmbedChnProtocol> m_spTimer{this};
    // Last: revoked before any other member goes.
    Quillon::ScopedRunnableMethodFactory<CWhiteBoardEmbedChnProtocol> m_taskFactory{this};
};

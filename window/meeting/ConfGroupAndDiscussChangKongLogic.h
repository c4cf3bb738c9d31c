// ConfGroupAndDiscussChangKongLogic: meeting control on one member's side of a group or
// discussion conference. It sends the room's and one member's microphone commands and the
// own microphone's state over the room's embedded channel, applies the server's pushes to
// the own microphone (with the toolbar's volume control and the audio logic kept in step and
// a bubble tip naming who changed it), debounces and reports the own microphone's noise,
// relays other members' noise, and raises its events to the member rows and the menu.
//
// Threads: the push sinks and the engine's replies arrive on the engine's threads; they copy
// what they got and post it to the UI loop through the task factory, revoked at teardown.
// Everything else runs on the UI thread.
#pragma once

#include "IConfGroupAndDiscussChangKongLogic.h"
#include "IConfSession.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCommPack.h"
#include "hearth/JMString.h"
#include "quillon/TaskFactory.h"
#include "window/meeting/ChangkongAdapters.h"
#include "window/meeting/ChangkongNoisyRule.h"
#include "zk/ZKElement.h"

struct IConfAudioLogic;

class ConfGroupAndDiscussChangKongLogic : public com::CComObjectRootEx,
                                          public com::IDispatchImpl<IConfGroupAndDiscussChangKongLogic>,
                                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(ConfGroupAndDiscussChangKongLogic, IConfGroupAndDiscussChangKongLogic,
                  com::Via<IConfMemListNodeMgrLogic, IConfGroupAndDiscussChangKongLogic>,
                  com::Via<IDispatch, IConfGroupAndDiscussChangKongLogic>, IProvideClassInfo)

    static constexpr DWORD kTimerRefresh = 100;  // noise refresh and clearing, every 5000 ms
    static constexpr DWORD kTimerEnergy = 101;   // microphone energy while recording, every 200 ms
    static constexpr DWORD kRefreshMs = 5000;
    static constexpr DWORD kEnergyMs = 200;

    ConfGroupAndDiscussChangKongLogic();
    ~ConfGroupAndDiscussChangKongLogic();

    // --- IConfMemListNodeMgrLogic, IConfGroupAndDiscussChangKongLogic ---
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwUin, IConfSession* pSession) override;
    HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE* pcMicOff) override;
    HRESULT STDMETHODCALLTYPE SetSelfMicOff(BYTE cMicOff) override;
    HRESULT STDMETHODCALLTYPE SetIsGroup(BOOL bGroup) override;
    HRESULT STDMETHODCALLTYPE AdviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) override;
    HRESULT STDMETHODCALLTYPE UnadviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) override;
    HRESULT STDMETHODCALLTYPE NotifyServerDiscussOwnerChangeSomeoneMic(ULONGLONG u64Uin, BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE NotifyServerDiscussOwnerChangeRoomMicState(BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE NotifySelfMicNoisy(BOOL bNoisy) override;
    HRESULT STDMETHODCALLTYPE SendServerIAmGroupAdmin() override;
    HRESULT STDMETHODCALLTYPE NotifyServerLocalMicStateChange(BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE RefreshRoomMicState() override;
    HRESULT STDMETHODCALLTYPE SetChangkongAdminState(BOOL bAdmin) override;
    HRESULT STDMETHODCALLTYPE StartChangkong() override;
    HRESULT STDMETHODCALLTYPE StopChangkong() override;

    // --- engine callbacks (engine threads) ---
    HRESULT OnEmbedChnReply(LONG eResult, WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwContext);
    HRESULT OnEmbedChnS2CPush(WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwReserved1, DWORD dwReserved2);
    HRESULT OnS2CMicNoisy(ULONGLONG u64FromUin, BOOL bNoisy);
    HRESULT OnModifyGAdmin(LONG eResult, DWORD dwReserved);
    HRESULT OnNotifySelfMicNoisyCallback(LONG eResult, DWORD dwReserved);

    // --- UI thread ---
    HRESULT OnQuillonMainThread_S2CPush(WORD wSubSendCmd, IJMBuffer* pBuffer);
    HRESULT OnVolumnEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pBag);
    HRESULT OnTimerCallback(DWORD dwTimerId);

    // For the tests and the host.
    const ChangkongNoisyConfig& NoisyConfig() const { return m_noisyRule.Config(); }
    LONG PreMicStateOpen() const { return m_nPreMicStateOpen; }

private:
    // The room's and the engine's parts; each FALSE (or null) when a step gives nothing.
    BOOL GetAVLogic(IConfAVGLogic** ppOut) const;
    BOOL GetAVContext(IAVGContext** ppOut) const;
    HRESULT GetAVSession(IAVGRoomSession** ppOut) const;
    BOOL GetAudioDevice(IAVGLocalAudioDevice** ppOut) const;
    BOOL GetVolumnCtrl(IVolumeCtrl** ppOut) const;
    BOOL GetAudioLogic(IConfAudioLogic** ppOut) const;
    BOOL IsSelf(ULONGLONG u64Uin) const;
    BOOL IsRoomMember(ULONGLONG u64Uin) const;
    BOOL IsLocalRecording() const;

    void ChangeLocalMicState(BOOL bOpen, ULONGLONG u64Operator);
    BOOL ChangeLocalAudioDeviceState(BOOL bOpen);
    void UpdateMicCtrlAndTip(BOOL bOpen, ULONGLONG u64Operator);
    void ShowOperatorTip(LPCWSTR pszTextId, ULONGLONG u64Operator);
    CJMStringW GetMemberTipName(ULONGLONG u64Uin) const;
    BOOL IsMicDeviceEnable() const;
    BOOL IsLocalMicOpen() const;

    BOOL SendChangkongCmd(WORD wCmd, const CJMCommPack& pack);
    HRESULT OnS2CMeetingModeChange(const BYTE* pData, DWORD dwSize);
    HRESULT OnS2CSetMicByAdmin(const BYTE* pData, DWORD dwSize);
    HRESULT OnS2CNotifyUncontrol(const BYTE* pData, DWORD dwSize);
    // The local side of a remote open or close, with the mend for a microphone the user had off.
    HRESULT ApplyRemoteMicChange(BOOL bOpen, ULONGLONG u64Operator, BOOL bRaiseChangeMic, LPCWSTR pszDoneTag);
    void ShowRefuseTip(const CJMStringW& strText);
    void ShowChangeFailedTip(ULONGLONG u64Operator);

    void OnQuillonMainThread_SendError(WORD wSubSendCmd);
    void OnQuillonMainThread_AdminFailed();
    void OnQuillonMainThread_MicNoisy(ULONGLONG u64FromUin, bool bNoisy);
    void ReportNoisyClosed();

    void InitChangkongConfig();
    HRESULT ReadCSCRawData(WORD wAppId, DWORD dwFileId, IJMData** ppOut);
    HRESULT ParseCSCRawData(IJMData* pCfg, ChangkongNoisyConfig& config);

    template <class Method, class... Args>
    void PostToMainThread(Method pfn, Args&&... args);

    DWORD m_dwUin = 0;
    BOOL m_bAdmin = FALSE;
    BOOL m_bDiscuss = FALSE;
    CJMComPtr<IConfSession> m_spSession;
    CAVEmbedCmdCallbackPtr<ConfGroupAndDiscussChangKongLogic> m_spEmbedCallback{this};
    CConfEmbedDispatchSingPtr<ConfGroupAndDiscussChangKongLogic> m_spPushSink{this};
    CConfGroupAndDiscussChangKongLogicEventMgr m_sinks;
    CZKEventListenerHelper<ConfGroupAndDiscussChangKongLogic> m_eventBinder{this};
    CAVGModifyGAdminCallbackPtr<ConfGroupAndDiscussChangKongLogic> m_spAdminCallback{this};
    BOOL m_bNotifySelfGroupAdmin = FALSE;
    LONG m_nPreMicStateOpen = -1;
    // A remote close stopped a microphone that was recording; only then may a remote open
    // start it again.
    BOOL m_bStoppedByRemote = FALSE;
    CAVGAudioReportStateCallbackPtr<ConfGroupAndDiscussChangKongLogic> m_spNoisyReportCallback{this};
    CConfMicNoisyDispatchSinkPtr<ConfGroupAndDiscussChangKongLogic> m_spNoisySink{this};
    CChangkongNoisyRule m_noisyRule;
    CJMTimerCallbackPtr<ConfGroupAndDiscussChangKongLogic> m_spTimer{this};
    // Last: revoked before any other member goes.
    Quillon::ScopedRunnableMethodFactory<ConfGroupAndDiscussChangKongLogic> m_taskFactory{this};
};

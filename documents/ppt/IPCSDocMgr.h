// IPCSDocMgr: the process-wide manager of the presentation helper process. It makes the
// shared block (include/PptShareBlock.h), starts the helper, writes the session's commands
// into the command record and polls the callback record every 100 ms on the UI thread,
// handing each new message to the session's callback.
#pragma once

#include "base/FolioWide.h"
#include "base/JMTimerCallback.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

class IPCSDocMgr {
public:
    // Called with the session's context and a 560-byte callback record; for code 12 it writes
    // the user's answer (1 for OK) at offset 12 of that record.
    using Callback = void (*)(void* pContext, BYTE* pRecord);

    static constexpr DWORD kPollTimerId = 101;
    static constexpr DWORD kPollIntervalMs = 100;
    static constexpr DWORD kStageOk = 200;
    static constexpr DWORD kStageNoSharedMemory = 201;
    static constexpr DWORD kStageKeptPowerPoint = 202;
    static constexpr DWORD kStageNoHelper = 203;
    // A counter above this many polls means the helper stopped resetting it.
    static constexpr DWORD kMaxPollsUnanswered = 300;
    static constexpr DWORD kMaxSlideCount = 10000;
    static constexpr DWORD kMaxSlideSide = 16384;

    static IPCSDocMgr* GetInstance();

    IPCSDocMgr();
    ~IPCSDocMgr();
    IPCSDocMgr(const IPCSDocMgr&) = delete;
    IPCSDocMgr& operator=(const IPCSDocMgr&) = delete;

    HRESULT Init(Callback pfnCallback, void* pContext);
    HRESULT GetInitError(DWORD* pdwStage, DWORD* pdwCode) const;
    // The caller's record (1064 bytes) is left with code 0 and the own account at offset 8.
    HRESULT SendCommand(BYTE* pRecord);
    void UnInit();
    BOOL CreateOrbDocProcess();
    HRESULT OnTimer(DWORD dwTimerId);

    bool IsInitialised() const { return m_bInitialised; }
    // The helper's path as started: "<plug-in>:bin\" in its real form and "OrbExternal.exe".
    static CJMStringW HelperPath();

private:
    bool OpenSharedMemory(Callback pfnCallback, void* pContext);
    void CloseSharedMemory();
    // False when the record is not one the helper may send; it may be mended in place.
    bool CheckCallback(BYTE* pRecord) const;

    CJMTimerCallbackPtr<IPCSDocMgr> m_spTimer{this};
    HANDLE m_hMapping = nullptr;
    BYTE* m_pCommand = nullptr;
    BYTE* m_pCallback = nullptr;
    Callback m_pfnCallback = nullptr;
    void* m_pContext = nullptr;
    DWORD m_dwStage = kStageOk;
    DWORD m_dwCode = 0;
    DWORD m_dwHelperProcessId = 0;
    bool m_bInitialised = false;
};

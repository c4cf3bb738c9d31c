// The multi-person call step log: each step of a call in a discussion or group, from the first
// click to its end, as one "multiav" log record and, where the step has a report id, one data
// report; and the persistent flag of a call in progress.
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "hearth/JMString.h"
#include "keelson/DataReport.h"

enum EMultiAVStep : int {
    MultiAVStep_Click = 1,             // initiator: chose to start (value 0)
    MultiAVStep_PreCheckFailed = 2,    // a check before the request failed (value: which)
    MultiAVStep_RequestFailed = 3,     // a server request failed (value: which; text: how)
    MultiAVStep_Connected = 4,         // value 0
    MultiAVStep_EndedUnexpectedly = 5, // value: the close reason
    MultiAVStep_EndedNormally = 6,     // value: the close reason (1000)
    MultiAVStep_Crashed = 7,           // value: time stored in the flag; text: its account number
    MultiAVStep_PushArrived = 8,       // receiver
    MultiAVStep_TipReminder = 9,       // receiver: the chat was not active, the tip reminds
    MultiAVStep_ShownActive = 10,      // receiver: the active chat showed the invitation
    MultiAVStep_Accepted = 11,         // receiver: clicked accept (value 0)
};

// Chat kinds of ReportStep.
constexpr int kMultiAVChatDiscuss = 1;
constexpr int kMultiAVChatGroup = 2;

namespace MultiAVReport {

// Writes one step; texts may be null (read as empty). Without the data-report service
// nothing is written.
void ReportStep(BOOL bInitiator, int nStep, BOOL bAudio, int nChatKind, DWORD dwValue, const wchar_t* pszText1,
                const wchar_t* pszText2);

}  // namespace MultiAVReport

// The flag of a call in progress in the host's settings store ("MultiAVSessionFlag").
// Stores the call with the current server time; TRUE when the store accepted it.
BOOL SetMultiAVSessionFlag(BOOL bAudio, DWORD dwUin, BOOL bDiscuss, BOOL bInvoker);
// FALSE when pbFlag, pbAudio, pdwTargetUin or pdwTime is null. Without a stored flag the flag,
// number and time become 0 and the other outputs keep what the caller preset.
BOOL GetMultiAVSessionFlag(BOOL* pbFlag, BOOL* pbAudio, DWORD* pdwTargetUin, BOOL* pbDiscuss, DWORD* pdwTime,
                           BOOL* pbInvoker);
// Stores the flag with every key false or 0; TRUE when the store accepted it.
BOOL ClearMultiAVSessionFlag();

// The host's data-report service.
BOOL GetDataReportService(CJMComPtr<IDataReportService>& spService);

// Paths for document sharing: the plain file-system form of a host path, in place.
void ConvertToPureFileInPlace(CJMStringW& path);
// The plug-in's temporary folder as a plain path, prefixed with "osroot:" when bWithRoot is set.
void GetUserTempOsPath(CJMStringW* pOut, BOOL bWithRoot);

#include "signalling/MultiAVReport.h"

#include <map>
#include <string>

#include "base/FolioLog.h"
#include "base/NewRegistryData.h"
#include "base/CoreUtil.h"
#include "base/ConfUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/TimeUtil.h"

namespace {

constexpr wchar_t kFlagEntry[] = L"MultiAVSessionFlag";
constexpr DWORD kFlagEntryType = 1;
constexpr char kKeySession[] = "MultiAVSession";
constexpr char kKeyUin[] = "MultiAVSessionUin";
constexpr char kKeyAudio[] = "MultiAVSessionAudio";
constexpr char kKeyDiscuss[] = "MultiAVSessionDiscuss";
constexpr char kKeyTime[] = "MultiAVSessionTime";
constexpr char kKeyInvoker[] = "MultiAVSessionInvoker";

// Key "initiator_audio_step" to report id.
const std::map<std::wstring, DWORD>& ReportIds() {
    static const std::map<std::wstring, DWORD> ids = {
        {L"1_1_1", 0x80099B0},  {L"1_1_2", 0x80099B1},  {L"1_1_3", 0x80099B2},  {L"1_1_4", 0x80099B3},
        {L"1_1_5", 0x80099B4},  {L"1_1_6", 0x80099B5},  {L"1_1_7", 0x80099B6},  {L"1_0_1", 0x80099B7},
        {L"1_0_2", 0x80099B8},  {L"1_0_3", 0x80099B9},  {L"1_0_4", 0x80099BA},  {L"1_0_5", 0x80099BB},
        {L"1_0_6", 0x80099BC},  {L"1_0_7", 0x80099BD},  {L"0_1_8", 0x80099BE},  {L"0_1_9", 0x80099BF},
        {L"0_1_10", 0x8009A1F}, {L"0_1_11", 0x80099C0}, {L"0_1_2", 0x80099C1},  {L"0_1_3", 0x80099C2},
        {L"0_1_4", 0x80099C3},  {L"0_1_5", 0x80099C4},  {L"0_1_6", 0x80099C5},  {L"0_1_7", 0x80099C6},
        {L"0_0_8", 0x80099C7},  {L"0_0_9", 0x80099C8},  {L"0_0_10", 0x8009A20}, {L"0_0_11", 0x80099C9},
        {L"0_0_2", 0x80099CA},  {L"0_0_3", 0x80099CB},  {L"0_0_4", 0x80099CC},  {L"0_0_5", 0x80099CD},
        {L"0_0_6", 0x80099CE},  {L"0_0_7", 0x80099CF},
    };
    return ids;
}

// Report id to the text the log record carries.
const std::map<DWORD, std::wstring>& Descriptions() {
    static const std::map<DWORD, std::wstring> texts = {
        {0x80099B0, L"ui邀请点击"},
        {0x80099B1, L"发送协议前检查"},
        {0x80099B2, L"发送协议"},
        {0x80099B3, L"建立连接了"},
        {0x80099B4, L"意外退出了"},
        {0x80099B5, L"正常退出"},
        {0x80099B6, L"crash了"},
        {0x80099B7, L"ui邀请点击"},
        {0x80099B8, L"发送协议前检查"},
        {0x80099B9, L"发送协议"},
        {0x80099BA, L"建立连接了"},
        {0x80099BB, L"意外退出了"},
        {0x80099BC, L"正常退出"},
        {0x80099BD, L"crash了"},
        {0x80099BE, L"收到push通知"},
        {0x80099BF, L"AIO未激活-ui层面开始提醒了"},
        {0x8009A1F, L"AIO激活场景-收到界面表现"},
        {0x80099C0, L"点击接受"},
        {0x80099C1, L"发送协议前检查"},
        {0x80099C2, L"发送协议"},
        {0x80099C3, L"建立连接"},
        {0x80099C4, L"意外退出"},
        {0x80099C5, L"正常退出"},
        {0x80099C6, L"crash了"},
        {0x80099C7, L"收到push通知"},
        {0x80099C8, L"AIO未激活-ui层面开始提醒了"},
        {0x8009A20, L"AIO激活场景-收到界面表现"},
        {0x80099C9, L"点击接受"},
        {0x80099CA, L"发送协议前检查"},
        {0x80099CB, L"发送协议"},
        {0x80099CC, L"建立连接"},
        {0x80099CD, L"意外退出"},
        {0x80099CE, L"正常退出"},
        {0x80099CF, L"crash了"},
    };
    return texts;
}

BOOL StoreFlag(BOOL bSession, DWORD dwUin, BOOL bAudio, BOOL bDiscuss, DWORD dwTime, BOOL bInvoker) {
    CJMComPtr<IJMData> spFlag = Util::Data::NewData();
    if (!spFlag) return FALSE;
    spFlag->SetBool(kKeySession, bSession);
    spFlag->SetDWord(kKeyUin, dwUin);
    spFlag->SetBool(kKeyAudio, bAudio);
    spFlag->SetBool(kKeyDiscuss, bDiscuss);
    spFlag->SetDWord(kKeyTime, dwTime);
    spFlag->SetBool(kKeyInvoker, bInvoker);
    return SetNewRegistryData(kFlagEntry, kFlagEntryType, spFlag);
}

}  // namespace

namespace MultiAVReport {

void ReportStep(BOOL bInitiator, int nStep, BOOL bAudio, int nChatKind, DWORD dwValue, const wchar_t* pszText1,
                const wchar_t* pszText2) {
    CJMComPtr<IDataReportService> spService;
    if (!GetDataReportService(spService) || !spService) return;

    CJMStringW strKey;
    strKey.Format(L"%d_%d_%d", bInitiator, bAudio, nStep);
    DWORD dwReportId = 0;  // a step without an id is logged with 0
    if (auto it = ReportIds().find(strKey.str()); it != ReportIds().end()) {
        dwReportId = it->second;
        spService->DataReport(dwReportId, static_cast<DWORD>(nChatKind), dwValue, pszText1, pszText2, 3);
    }

    const wchar_t* pszRole = bInitiator != 0 ? L"发起方" : L"接收方";
    const wchar_t* pszMedium = bAudio != 0 ? L"音频" : L"视频";
    const wchar_t* pszKind = nChatKind == kMultiAVChatDiscuss ? L"讨论组" : L"群";
    const auto desc = Descriptions().find(dwReportId);
    const wchar_t* pszDesc = desc != Descriptions().end() ? desc->second.c_str() : L"";
    CJMStringW strValue;
    strValue.Format(L"%u", dwValue);
    FOLIO_LOG(2, L"multiav", L"%u-%s-%s-%s-%s-%s-%s-%s", dwReportId, pszRole, pszMedium, pszKind, pszDesc, strValue,
              pszText1 != nullptr ? pszText1 : L"", pszText2 != nullptr ? pszText2 : L"");
}

}  // namespace MultiAVReport

BOOL SetMultiAVSessionFlag(BOOL bAudio, DWORD dwUin, BOOL bDiscuss, BOOL bInvoker) {
    const DWORD dwNow = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    return StoreFlag(TRUE, dwUin, bAudio, bDiscuss, dwNow, bInvoker);
}

BOOL GetMultiAVSessionFlag(BOOL* pbFlag, BOOL* pbAudio, DWORD* pdwTargetUin, BOOL* pbDiscuss, DWORD* pdwTime,
                           BOOL* pbInvoker) {
    if (pbFlag == nullptr || pbAudio == nullptr || pdwTargetUin == nullptr || pdwTime == nullptr) return FALSE;
    CJMComPtr<IJMData> spFlag;
    if (!GetNewRegistryData(kFlagEntry, kFlagEntryType, &spFlag) || !spFlag) {
        *pbFlag = FALSE;
        *pdwTargetUin = 0;
        *pdwTime = 0;
        return TRUE;
    }
    spFlag->GetBool(kKeySession, pbFlag);
    spFlag->GetDWord(kKeyUin, pdwTargetUin);
    spFlag->GetBool(kKeyAudio, pbAudio);
    if (pbDiscuss != nullptr) spFlag->GetBool(kKeyDiscuss, pbDiscuss);
    spFlag->GetDWord(kKeyTime, pdwTime);
    if (pbInvoker != nullptr) spFlag->GetBool(kKeyInvoker, pbInvoker);
    return TRUE;
}

BOOL ClearMultiAVSessionFlag() { return StoreFlag(FALSE, 0, FALSE, FALSE, 0, FALSE); }

BOOL GetDataReportService(CJMComPtr<IDataReportService>& spService) {
    return Util::Core::GetService(com::IidOf<IDataReportService>(), spService.ppv());
}

void ConvertToPureFileInPlace(CJMStringW& path) { path = FS::ConvertToPureFile(path); }

void GetUserTempOsPath(CJMStringW* pOut, BOOL bWithRoot) {
    if (pOut == nullptr) return;
    const CJMStringW path = FS::ConvertToPureFile(ConfUtil::GetUserTempDir());
    *pOut = bWithRoot ? CJMStringW(L"osroot:") + path : path;
}

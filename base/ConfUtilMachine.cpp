/*
 * Decides whether this machine is strong enough for a share and lets the user pick a document to
 * share. Both strength checks go through CheckCpuLevel, which also shows the refusal tip in the
 * session's chat, so callers need only stop on FALSE. StartDiscConf runs that check first, then
 * builds its filter from what the document application link reports.
 */
#include "base/ConfUtilMachine.h"

#include "DocAppLink.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/ChatTip.h"
#include "calyx/VideoUtil.h"
#include "vovido/FileDialog.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx";
constexpr LPCWSTR kIdLowQualityPC = L"Conference_LowQualityPC_ErrorText";
constexpr INT kCpuLevelWidth = 320;
constexpr INT kCpuLevelHeight = 240;
// The lowest level that passes: 15 is accepted, 14 is refused.
constexpr INT kMinCpuLevel = 15;
constexpr INT kTipStyle = 2;
constexpr INT kTipShowMs = 3000;
constexpr INT kTipFlag = 1;
constexpr DWORD kPptSupportAll = 7;

constexpr INT kDocKindPresentation = 3;
constexpr DWORD kFileDialogFlags = 0x21800;
constexpr INT kFileDialogChosen = 1;

// The format must take exactly one integer, the measured level; it is all that differs between the
// two public checks.
BOOL CheckCpuLevel(const tagConfSessionID& sessionID, LPCWSTR pszLogFormat) {
    const INT nCPULevel = Util::Video::GetCPULevel(kCpuLevelWidth, kCpuLevelHeight);
    FOLIO_AVLOG(2, kTag, pszLogFormat, nCPULevel);
    if (nCPULevel >= kMinCpuLevel) return TRUE;
    Util::Calyx::WriteBlueTipEx(sessionID.dwUin, sessionID.GetChatType(), LoadPluginString(kIdLowQualityPC).GetString(),
                                kTipStyle, kTipShowMs, L"", GUID_NULL, kTipFlag);
    return FALSE;
}

}  // namespace

namespace ConfUtil {

HRESULT DocComm::GetPptSupportType(DWORD* pdwType) {
    if (pdwType == nullptr) return E_INVALIDARG;
    *pdwType = kPptSupportAll;
    return S_OK;
}

BOOL DocComm::PPT::CheckForLowQualityPC(const tagConfSessionID& sessionID) {
    return CheckCpuLevel(sessionID, L"ConfUtil::DocComm::PPT::CheckForLowQualityPC | nCPULevel=%d");
}

BOOL ScreenShare::CheckForLowQualityPC(const tagConfSessionID& sessionID) {
    return CheckCpuLevel(sessionID, L"ConfUtil::ScreenShare::CheckForLowQualityPC | nCPULevel=%d");
}

BOOL StartDiscConf(const tagConfSessionID& sessionID, HWND hParent, DWORD, CJMStringW* pstrPath) {
    if (!DocComm::PPT::CheckForLowQualityPC(sessionID)) return FALSE;

    // The link may be null. The filter then has no presentation patterns but keeps both the old
    // and new Word and Excel ones, starting "*.doc;*.docx;*.xls;*.xlsx;".
    IDocAppLink* pDocApps = GetDocAppLink();
    CJMStringW strFileSuffix;
    if (pDocApps != nullptr && pDocApps->IsDocTypeAppInstalled(kDocKindPresentation)) strFileSuffix += L"*.ppt;*.pptx;";
    strFileSuffix += pDocApps != nullptr && pDocApps->IsWordOffice11() ? L"*.doc;" : L"*.doc;*.docx;";
    strFileSuffix += pDocApps != nullptr && pDocApps->IsExcelOffice11() ? L"*.xls;" : L"*.xls;*.xlsx;";
    strFileSuffix += L"*.pdf;*.xml;*.html;*.htm;*.txt";
    CJMStringW strFilter;
    strFilter.Format(L"Document Files (%s)|%s||", strFileSuffix.GetString(), strFileSuffix.GetString());

    FOLIO_AVLOG(2, kTag, L"StartDiscConf | before CJMFileDialog::DoModal(), strFileSuffix[%s]", strFileSuffix);
    CJMFileDialog dialog(TRUE, nullptr, nullptr, nullptr, kFileDialogFlags, strFilter.GetString(), hParent, 1, nullptr);
    const INT nRet = dialog.DoModal();
    FOLIO_AVLOG(2, kTag, L"StartDiscConf | after CJMFileDialog::DoModal(), nRet=%ld", nRet);
    // The path is copied only after a choice, so a cancelled dialog leaves the caller's text
    // alone.
    if (nRet == kFileDialogChosen && pstrPath != nullptr) *pstrPath = dialog.GetPathName();
    return nRet == kFileDialogChosen ? TRUE : FALSE;
}

}  // namespace ConfUtil

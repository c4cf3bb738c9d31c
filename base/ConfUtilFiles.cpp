// Resource paths, document files and the document picker.
#include "base/ConfUtilFiles.h"

#include "ConfDocLogic.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/FileStatus.h"
#include "hearth/FileUtil.h"
#include "vovido/FileDialog.h"
#include "win/Process.h"
#include "win/ProcessImage.h"
#include "win/ToolHelp.h"
#include "win/WinFile.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfUtil";

// Every presentation share kind.
constexpr DWORD kPptSupportAll = 7;
// The exit code a lingering presentation program is ended with.
constexpr UINT kSlideShowExitCode = 4;
// The document picker: an open dialog that asks for an existing file.
constexpr DWORD kDocDialogFlags = OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;  // 0x21800
constexpr int kDocDialogMode = 1;

// Extensions of shareable files: the kind of application each needs, or none for the kinds
// every machine shows.
struct ShareableExtension {
    // Written without the dot, because ExtensionOf returns the part after it.
    LPCWSTR pszExt;
    int nDocType;  // 0: no application needed
};
constexpr ShareableExtension kShareableExtensions[] = {
    {L"ppt", kDocTypePowerPoint}, {L"pptx", kDocTypePowerPoint}, {L"doc", kDocTypeWord}, {L"docx", kDocTypeWord},
    {L"xls", kDocTypeExcel},      {L"xlsx", kDocTypeExcel},      {L"pdf", kDocTypePdf},  {L"txt", 0},
    {L"xml", 0},                  {L"html", 0},                  {L"htm", 0},
};

// Takes what follows the last dot, so "a.b.pdf" gives "pdf" and a path without a dot gives an
// empty text. A dot in a folder name alone, as in "x.y\file", gives "y\file", which matches no
// table row.
CJMStringW ExtensionOf(const CJMStringW& path) {
    const int nDot = path.ReverseFind(L'.');
    return nDot < 0 ? CJMStringW() : path.Mid(nDot + 1);
}

// The picker's suffix list, by what the machine can open.
CJMStringW DocFileSuffixes() {
    CJMStringW strSuffix;
    // Only the presentation patterns depend on an installed application. The Word and Excel
    // patterns are offered in any case, and the next two checks merely drop the newer .docx and
    // .xlsx forms.
    if (IsDocTypeAppInstalled(kDocTypePowerPoint)) strSuffix += L"*.ppt;*.pptx;";
    strSuffix += IsWordOffice11() ? L"*.doc;" : L"*.doc;*.docx;";
    strSuffix += IsExcelOffice11() ? L"*.xls;" : L"*.xls;*.xlsx;";
    // Each earlier piece ends in a semicolon and this last one does not, so the joined list stays
    // well formed whichever pieces were added.
    strSuffix += L"*.pdf;*.xml;*.html;*.htm;*.txt";
    return strSuffix;
}

// Tries the known frame classes in table order with any window title; the first hit wins, and null
// means no such window is open.
HWND FindPowerPointWindow() {
    for (LPCWSTR pszClass : kPowerPointFrameClasses)
        if (HWND hWnd = FindWindowW(pszClass, nullptr)) return hWnd;
    return nullptr;
}

}  // namespace

namespace ConfUtil {

CJMStringW MakeResPath(LPCWSTR pszRelative) { return CoreGetPluginName() + L"res:" + pszRelative; }

CJMStringW GetResFolioDir() { return MakeResPath(L"\\Folio\\"); }

void ToOsRootPath(CJMStringW& path) { path = CJMStringW(L"osroot:") + FS::ConvertToPureFile(path); }

void ToPureFilePath(CJMStringW& path) { path = FS::ConvertToPureFile(path); }

CJMStringW& GetOsRootUserTempDir(CJMStringW& strDir, BOOL bKeepAlias) {
    // Starts from the alias form, which both branches then convert in place; the returned
    // reference is the caller's own strDir.
    strDir = GetUserTempDir();
    if (bKeepAlias) {
        ToOsRootPath(strDir);
    } else {
        ToPureFilePath(strDir);
    }
    return strDir;
}

void CountedPairCopy(CountedPair& target, const CountedPair& source) {
    target = source;
    // The count lives in memory shared by all holders, so it is raised through the copied pointer.
    // The source must keep its own count during the call, and a target that already holds one must
    // give it back first, because the assignment overwrites it.
    if (target.pnCount != nullptr) InterlockedIncrement(target.pnCount);
}

ULONGLONG GetFileSize(const CJMStringW& path) {
    FS::FileStatus status;
    if (!FS::GetStatus(path, &status)) return 0;
    return status.u64Size;
}

BOOL CheckFileExist(const CJMStringW& path) {
    // Mode 0 asks only whether the path exists, not whether it may be read or written.
    const BOOL bFind = _waccess(path.GetString(), 0) == 0 ? TRUE : FALSE;
    FOLIO_AVLOG(2, kTag, L"CheckFileExist | path=%s, bFind=%d", path, bFind);
    return bFind;
}

BOOL StartDiscConf(const tagConfSessionID& sessionID, HWND hParent, DWORD /*dwReserved*/, CJMStringW* pstrPath) {
    // The machine check comes before the dialog, so a refused user sees its tip and no picker.
    if (!DocComm::PPT::CheckForLowQualityPC(sessionID)) return FALSE;
    const CJMStringW strFileSuffix = DocFileSuffixes();
    CJMStringW strFilter;
    // The pattern list goes in twice: first as the text the user reads, then after the bar as the
    // filter itself. The double bar ends the filter.
    strFilter.Format(L"Document Files (%s)|%s||", strFileSuffix.GetString(), strFileSuffix.GetString());
    FOLIO_AVLOG(2, kTag, L"StartDiscConf | before CJMFileDialog::DoModal(), strFileSuffix[%s]", strFileSuffix);
    CJMFileDialog dialog(TRUE, nullptr, nullptr, nullptr, kDocDialogFlags, strFilter.GetString(), hParent,
                         kDocDialogMode, nullptr);
    const INT nRet = dialog.DoModal();
    FOLIO_AVLOG(2, kTag, L"StartDiscConf | after CJMFileDialog::DoModal(), nRet=%ld", nRet);
    // Any result but 1 counts as not chosen and leaves *pstrPath as it was.
    if (nRet != 1) return FALSE;
    if (pstrPath != nullptr) *pstrPath = dialog.GetPathName();
    return TRUE;
}

namespace DocComm {

BOOL IsShareableDocFile(const CJMStringW& path) {
    if (!CheckFileExist(path)) return FALSE;
    const CJMStringW strExt = ExtensionOf(path);
    for (const ShareableExtension& ext : kShareableExtensions) {
        if (strExt.Compare(ext.pszExt) != 0) continue;
        // The first matching row decides. "txt" passes at once, while "pdf" passes only if an
        // application for it is installed.
        return ext.nDocType == 0 ? TRUE : IsDocTypeAppInstalled(ext.nDocType);
    }
    return FALSE;
}

HRESULT GetPptSupportType(DWORD* pdwType) {
    if (pdwType == nullptr) return E_INVALIDARG;
    *pdwType = kPptSupportAll;
    return S_OK;
}

namespace PPT {

// Answers 0 on every path, so a caller can't tell from it whether a process was ended.
DWORD KillSlideShowProcess() {
    HWND hWnd = FindPowerPointWindow();
    if (hWnd == nullptr) return 0;
    // Only the registered presentation program is ended, never another program whose window
    // looks like its frame.
    CJMStringW strExe;
    // Without a registered program path there is nothing to compare the window's process with, so
    // nothing is ended.
    if (!GetDocTypeAppPath(kDocTypePowerPoint, &strExe)) return 0;
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    // Ending the process needs the terminate right and reading its image path the query right. If
    // the window has vanished meanwhile, the id stays 0 and the open fails.
    if (HANDLE hProcess = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, dwProcessId)) {
        wchar_t szImage[MAX_PATH] = {};
        DWORD cchImage = MAX_PATH;
        // Both conditions must hold: a failed path query also leaves the process running. Case is
        // ignored, as Windows paths may differ in it.
        if (QueryFullProcessImageNameW(hProcess, 0, szImage, &cchImage) && strExe.CompareNoCase(szImage) == 0)
            TerminateProcess(hProcess, kSlideShowExitCode);
        else
            FOLIO_AVLOG(2, kTag, L"KillSlideShowProcess | pid[%lu] is not %s, left running", dwProcessId,
                        strExe.GetString());
        CloseHandle(hProcess);
    }
    return 0;
}

HRESULT HasPowerPointWindow(BOOL* pbHasWindow) { return MicrosoftOfficeLibrary::Powerpoint::IsRunning(pbHasWindow); }

HRESULT SaveAllPresentations() { return MicrosoftOfficeLibrary::Powerpoint::SaveAllPresentations(); }

}  // namespace PPT

}  // namespace DocComm

}  // namespace ConfUtil

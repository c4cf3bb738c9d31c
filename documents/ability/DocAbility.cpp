/*
 * Opens one document at a time for a document share: text, PDF, XML and web pages are answered
 * directly, while word-processor and spreadsheet files are exported first. SetFilePath stores the
 * path and its kind and must come before OpenFile, which keeps the sink and answers or starts an
 * export. The export's answer arrives as a window message, and OnExportResult passes it on only
 * when its path equals the awaited one in m_strExpFilePath. CloseFile clears the path, the awaited
 * export and the sink, so a late answer finds nothing to match.
 */
#include "documents/ability/DocAbility.h"

#include <cwchar>

#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "documents/office/OfficeLocal.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/TimeUtil.h"
#include "quillon/MessageLoop.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/WinUser.h"

namespace {

namespace Office = MicrosoftOfficeLibrary;

constexpr LPCWSTR kTag = L"Calyx|CDocAbility";
constexpr LPCWSTR kWndClass = L"DOC_ABILITY_WNDCLASS";
constexpr LPCWSTR kWndName = L"DOC_ABILITY_WNDNAME";
constexpr int kWndSize = 100;

struct SuffixType {
    LPCWSTR pszSuffix;
    int eDocType;
};

// First match wins.
constexpr SuffixType kSuffixTypes[] = {
    {L"doc", kDocTypeWord},  {L"docx", kDocTypeWord},        {L"xls", kDocTypeExcel}, {L"xlsx", kDocTypeExcel},
    {L"ppt", kDocTypePowerPoint}, {L"pptx", kDocTypePowerPoint}, {L"txt", kDocTypeText}, {L"pdf", kDocTypePdf},
    {L"wps", kDocTypeWps},   {L"dps", kDocTypeDps},          {L"et", kDocTypeEt},     {L"xml", kDocTypeXml},
    {L"html", kDocTypeHtml}, {L"htm", kDocTypeHtm},          {L"mht", kDocTypeMht},
};

// Kinds the web view shows as they are.
bool IsShownAsIs(int eDocType) {
    switch (eDocType) {
        case kDocTypeText:
        case kDocTypePdf:
        case kDocTypeXml:
        case kDocTypeHtml:
        case kDocTypeHtm:
        case kDocTypeMht:
            return true;
        default:
            return false;
    }
}

// What differs between the word processor's export and the spreadsheet's.
struct ExportApp {
    LPCWSTR pszStart;          // the log of a start
    LPCWSTR pszStartFailed;    // the log of a thread that could not start
    LPCWSTR pszFailedReport;   // the report of a failed export
    LPCWSTR pszNoAppReport;    // the report of a program that cannot be started
    // Takes the source path, the export path, the format and the window that receives
    // WM_EXPORT_NOTIFY.
    HRESULT (*pfnAsyncExport)(LPCWSTR, LPCWSTR, DWORD, HWND);
    // Finds a finished export by its export path and gives its error code, node, message and
    // description.
    HRESULT (*pfnResultOf)(LPCWSTR, DWORD*, DWORD*, BSTR*, BSTR*);
    HRESULT (*pfnIsSupported)(BOOL*, DWORD, BOOL);
};

// Sent for either program, after its own pszNoAppReport.
constexpr LPCWSTR kNoAutomationReport = L"0X8004E6C";

// Both start texts must keep the same placeholders in the same order, a long and two strings,
// because AsyncExportAsFormat fills either with one argument list.
const ExportApp kWordExport = {
    L"AsyncExportWordAsFormat | eExpFmt=%ld, strWord=%s, strExp=%s",
    L"AsyncExportWordAsFormat | *** MicrosoftOfficeLibrary::WordLocal::AsyncExportAsFormat() failed",
    L"0X8004E59",
    L"0X8005084",
    &Office::WordLocal::AsyncExportAsFormat,
    &Office::WordLocal::GetExportResultOf,
    &Office::WordLocal::IsSupportByCOMAPI,
};

const ExportApp kExcelExport = {
    L"AsyncExportExcelAsFormat | eExpFmt=%ld, strExcel=%s, strExp=%s",
    L"AsyncExportExcelAsFormat | *** MicrosoftOfficeLibrary::ExcelLocal::AsyncExportAsFormat() failed",
    L"0X8004E5A",
    L"0X8005085",
    &Office::ExcelLocal::AsyncExportAsFormat,
    &Office::ExcelLocal::GetExportResultOf,
    &Office::ExcelLocal::IsSupportByCOMAPI,
};

// Null for a kind without an exporter. OnExportResult tests for that; AsyncExportAsFormat uses the
// result at once, so it may be called only with the word-processor or spreadsheet kind.
const ExportApp* ExportAppOf(int eDocType) {
    if (eDocType == kDocTypeWord) return &kWordExport;
    if (eDocType == kDocTypeExcel) return &kExcelExport;
    return nullptr;
}

// The one instance while it lives, for the window procedure.
CDocAbility* g_pInstance = nullptr;

}  // namespace

// The first call also creates the message window. Windows delivers a window's messages to the
// thread that created it, so that call must come from the UI thread.
CDocAbility* CDocAbility::GetInstance() {
    static CDocAbility s_instance;
    return &s_instance;
}

CDocAbility::CDocAbility() {
    g_pInstance = this;
    CreateMessageWindow();
}

CDocAbility::~CDocAbility() {
    CloseFile();
    // The window goes before its class, because UnregisterClassW fails while a window of the class
    // exists.
    if (m_hMsgWnd != nullptr) DestroyWindow(m_hMsgWnd);
    m_hMsgWnd = nullptr;
    // The class names a procedure of this library, which may be unloaded and loaded again.
    UnregisterClassW(kWndClass, GetModuleHandleW(nullptr));
    m_spSink.Release();
    g_pInstance = nullptr;
}

void CDocAbility::CreateMessageWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &CDocAbility::MessageWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kWndClass;
    // The result is not tested here: without a registered class CreateWindowExW fails, and that is
    // logged.
    RegisterClassExW(&wc);
    m_hMsgWnd = CreateWindowExW(0, kWndClass, kWndName, 0, 0, 0, kWndSize, kWndSize, nullptr, nullptr, wc.hInstance,
                                this);
    if (m_hMsgWnd == nullptr) {
        FOLIO_AVLOG(2, kTag, L"CreateMessageWindow | *** CreateWindowEx() failed, err=%lu", GetLastError());
        return;
    }
    ShowWindow(m_hMsgWnd, SW_HIDE);
    FOLIO_AVLOG(2, kTag, L"CreateMessageWindow | hMsgWnd=0x%08X",
                static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_hMsgWnd)));
}

LRESULT CALLBACK CDocAbility::MessageWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == Office::WM_EXPORT_NOTIFY) {
        auto* pszBuffer = reinterpret_cast<wchar_t*>(lParam);
        const CJMStringW strPath(pszBuffer != nullptr ? pszBuffer : L"");
        const BOOL bResult = static_cast<BOOL>(wParam);
        FOLIO_AVLOG(2, kTag, L"MessageWndProc | WM_EXPORT_NOTIFY received, bResult=%ld, lpBuffer=%p, nLenth=%lu",
                    bResult, static_cast<const void*>(pszBuffer), static_cast<DWORD>(strPath.GetLength()));
        // The message hands over ownership of the text, which must come from new[]. It is copied
        // into strPath first and freed here even when the answer is then dropped.
        delete[] pszBuffer;
        if (g_pInstance != nullptr && hWnd == g_pInstance->m_hMsgWnd) g_pInstance->OnExportResult(bResult, strPath);
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

BOOL CDocAbility::SetFilePath(const CJMStringW& strPath) {
    if (m_strFilePath.CompareNoCase(strPath) == 0) return FALSE;
    // Comes before the new path is stored, because CloseFile empties m_strFilePath. It also
    // releases the sink, so a new file needs a new OpenFile call.
    CloseFile();
    m_strFilePath = strPath;
    m_strExpFilePath.Empty();
    m_eDocType = GetDocType(m_strFilePath);
    FOLIO_AVLOG(2, kTag, L"SetFilePath | eDocType=%ld, path=%s", m_eDocType, m_strFilePath);
    return TRUE;
}

int CDocAbility::GetDocType() {
    // Unknown also serves as the mark for "not worked out yet", so a file of unknown kind is
    // looked up again on each call.
    if (m_eDocType == kDocTypeUnknown) m_eDocType = GetDocType(m_strFilePath);
    return m_eDocType;
}

// "report.final.DOCX" gives the suffix "DOCX" and so the word-processor kind. A dot in a folder
// name does not mislead it: "v1.doc\readme" gives "doc\readme", which matches no entry.
int CDocAbility::GetDocType(const CJMStringW& strPath) {
    const int nDot = strPath.ReverseFind(L'.');
    if (nDot < 0) return kDocTypeUnknown;
    const CJMStringW strSuffix = strPath.Mid(nDot + 1);
    for (const SuffixType& entry : kSuffixTypes)
        if (strSuffix.CompareNoCase(entry.pszSuffix) == 0) return entry.eDocType;
    return kDocTypeUnknown;
}

BOOL CDocAbility::OpenFile(IDocAbilitySink* pSink) {
    FOLIO_DCHECK_UI_THREAD();
    if (pSink == nullptr) return FALSE;
    m_spSink = pSink;
    return DoOpenFile();
}

// FALSE has two meanings. For a kind answered here the sink has been told as well; for an export
// that could not start the return value is the only notice.
BOOL CDocAbility::DoOpenFile() {
    const int eDocType = GetDocType();
    if (eDocType == kDocTypeWord)
        return AsyncExportWordAsFormat(IsDocTypeAppInstalled(kDocTypePdf) ? kWordFormatPdf : kWordFormatHtml);
    if (eDocType == kDocTypeExcel) return AsyncExportExcelAsFormat(kExcelFormatHtml);
    const BOOL bResult = IsShownAsIs(eDocType) ? TRUE : FALSE;
    // The sink may close the file inside its call.
    const CJMComPtr<IDocAbilitySink> spSink = m_spSink;
    // A copy, because a CloseFile inside the sink's call empties m_strFilePath.
    CJMBSTR bsPath(m_strFilePath.GetString());
    spSink->OnOpenFileResult(bsPath, bResult, nullptr);
    return bResult;
}

void CDocAbility::CloseFile() {
    if (!m_strFilePath.IsEmpty()) FOLIO_AVLOG(2, kTag, L"CloseFile() %s", m_strFilePath);
    // Deletes the whole temporary folder, also when no file is held, so an exported page that is
    // still shown loses its file here.
    DeleteTempDirectory();
    m_strFilePath.Empty();
    // No export is awaited for a closed file: its answer is dropped.
    m_strExpFilePath.Empty();
    m_eDocType = kDocTypeUnknown;
    m_spSink.Release();
}

BOOL CDocAbility::CheckFileExist(const CJMStringW& strPath) { return ConfUtil::CheckFileExist(strPath); }

BOOL CDocAbility::IsDocTypeAppInstalled(int eDocType) { return ::IsDocTypeAppInstalled(eDocType); }

BOOL CDocAbility::IsWordOffice11() { return ::IsWordOffice11(); }

BOOL CDocAbility::IsExcelOffice11() { return ::IsExcelOffice11(); }

BOOL CDocAbility::AsyncExportWordAsFormat(DWORD eExpFmt) { return AsyncExportAsFormat(kDocTypeWord, eExpFmt); }

BOOL CDocAbility::AsyncExportExcelAsFormat(DWORD eExpFmt) { return AsyncExportAsFormat(kDocTypeExcel, eExpFmt); }

BOOL CDocAbility::AsyncExportAsFormat(int eDocType, DWORD eExpFmt) {
    const ExportApp& app = *ExportAppOf(eDocType);
    if (m_strFilePath.IsEmpty() || !CheckFileExist(m_strFilePath)) return FALSE;
    // Earlier exports are removed before a new one starts. A folder that cannot be emptied is only
    // logged; one that cannot be created ends the attempt.
    if (CreateTempDirectory(TRUE).IsEmpty()) return FALSE;

    CJMStringW strTime;
    strTime.Format(L"%lu", static_cast<DWORD>(Util::Time::GetRegulatedTime()));
    // The name is the MD5 of file name and time: "a.docx" at time 1000 hashes the text
    // "a.docx1000". A later export of the same file thus gets another name, which lets
    // OnExportResult tell its answer from an earlier one.
    const CJMStringW strName = ConfUtil::Misc::GetStringMD5(Util::FS::GetFileName(m_strFilePath) + strTime) + L".orb";
    // The exporter is given exactly this text, so the path in its answer can be compared with it.
    m_strExpFilePath = FS::ConvertToPureFile(GetTempDirectory() + L"\\" + strName);

    FOLIO_AVLOG(2, kTag, app.pszStart, static_cast<LONG>(eExpFmt), m_strFilePath, m_strExpFilePath);
    if (FAILED(app.pfnAsyncExport(m_strFilePath.GetString(), m_strExpFilePath.GetString(), eExpFmt, m_hMsgWnd))) {
        FOLIO_AVLOG(2, kTag, app.pszStartFailed);
        return FALSE;
    }
    return TRUE;
}

void CDocAbility::OnExportResult(BOOL bResult, const CJMStringW& strOutFilePath) {
    FOLIO_DCHECK_UI_THREAD();
    FOLIO_AVLOG(2, kTag, L"OnExportResult | bResult=%ld, strOutFilePath=%s, strExpFilePath=%s", bResult,
                strOutFilePath, m_strExpFilePath);
    const ExportApp* pApp = ExportAppOf(GetDocType());
    // An answer is dropped when no export is awaited, when it names another path, or when the kind
    // of the file held has no exporter.
    if (m_strExpFilePath.IsEmpty() || m_strExpFilePath.CompareNoCase(strOutFilePath) != 0 || pApp == nullptr) {
        FOLIO_AVLOG(2, kTag, L"OnExportResult | *** 转换后的文件路径不匹配，直接忽略");
        return;
    }

    // The result kept for this export's own output, whatever ran since.
    DWORD dwErrCode = 0;
    DWORD dwErrNode = 0;
    CJMBSTR bsErrMsg;
    CJMBSTR bsErrDesc;
    pApp->pfnResultOf(m_strExpFilePath.GetString(), &dwErrCode, &dwErrNode, &bsErrMsg, &bsErrDesc);
    const CJMStringW strErrMsg(bsErrMsg.m_str != nullptr ? bsErrMsg.m_str : L"");
    const CJMStringW strErrDesc(bsErrDesc.m_str != nullptr ? bsErrDesc.m_str : L"");
    FOLIO_AVLOG(2, kTag, L"OnExportResult | hErrCode=0x%08X, dwErrNode=%lu, strErrMsg=%s, strErrDesc=%s", dwErrCode,
                dwErrNode, strErrMsg, strErrDesc);

    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    // The bag is filled on success as well as on failure. If it cannot be created, the sink is
    // still called, with a null bag.
    if (spBag) {
        CJMStringW strErrorCode;
        // The code goes out as text and as a number: 5 becomes "0x00000005" beside dwErrorCode 5.
        strErrorCode.Format(L"0x%08X", dwErrCode);
        spBag->SetString("strErrorCode", strErrorCode.GetString());
        spBag->SetString("strErrorMessage", strErrMsg.GetString());
        spBag->SetString("strErrorDescription", strErrDesc.GetString());
        spBag->SetDWord("dwErrorCode", dwErrCode);
        spBag->SetDWord("dwErrorNode", dwErrNode);
    }

    // These reports do not change the answer to the sink. A failed export sends one, and three
    // when the program cannot be automated.
    if (!bResult) {
        Util::Core::SendReport(pApp->pszFailedReport);
        // Preset to TRUE, so a check that writes nothing counts as supported.
        BOOL bSupported = TRUE;
        pApp->pfnIsSupported(&bSupported, 0, FALSE);
        if (!bSupported) {
            Util::Core::SendReport(pApp->pszNoAppReport);
            Util::Core::SendReport(kNoAutomationReport);
        }
    }

    // The answer is given once; the sink may open another file inside its call.
    CJMBSTR bsExpPath(m_strExpFilePath.GetString());
    // Emptied before the call: a sink that opens another file sets a new awaited path, which
    // emptying it afterwards would wipe out.
    m_strExpFilePath.Empty();
    const CJMComPtr<IDocAbilitySink> spSink = m_spSink;
    if (spSink) spSink->OnOpenFileResult(bsExpPath, bResult, spBag);
}

CJMStringW CDocAbility::GetTempDirectory() {
    CJMStringW strDir;
    strDir.Format(L"\\%s", L"Folio");
    return CJMStringW(L"GlobalSysTemp:") + strDir;
}

CJMStringW CDocAbility::CreateTempDirectory(BOOL bClear) {
    const CJMStringW strDir = GetTempDirectory();
    // A failed deletion does not stop the method, so old files may remain beside the new export.
    if (bClear && !FS::DeleteFolder(strDir))
        FOLIO_AVLOG(2, kTag, L"CreateTempDirectory | *** FS::DeleteDirectory() failed, strDir=%s", strDir);
    if (!FS::CreateFolder(strDir)) {
        FOLIO_AVLOG(2, kTag, L"CreateTempDirectory | *** FS::CreateDirectory() failed, strDir=%s", strDir);
        return CJMStringW();
    }
    return FS::ConvertToPureFile(strDir);
}

void CDocAbility::DeleteTempDirectory() {
    const CJMStringW strDir = GetTempDirectory();
    if (!FS::DeleteFolder(strDir))
        FOLIO_AVLOG(2, kTag, L"DeleteTempDirectory | *** FS::DeleteDirectory() failed, strDir=%s", strDir);
}

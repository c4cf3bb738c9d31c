// The word processor's and the spreadsheet's export by late-bound automation. Both programs
// run the same steps; their differences are one table each. Every export gets its own
// parameters and result record; the module state is locked and each finished result is kept
// under its output path, so a later export cannot change what an earlier one reports.
#include "documents/office/OfficeLocal.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/ComRuntime.h"
#include "office/DocApps.h"
#include "win/FileApi.h"
#include "win/Module.h"
#include "win/Thread.h"
#include "win/WinUser.h"

namespace MicrosoftOfficeLibrary {

namespace {

std::wstring FormatV(LPCWSTR pszFormat, va_list args) {
    std::vector<wchar_t> buffer(512);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), pszFormat, copy);
        va_end(copy);
        if (n >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() >= 65536) return std::wstring(pszFormat);
        buffer.resize(buffer.size() * 4);
    }
}

std::wstring Format(LPCWSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    std::wstring text = FormatV(pszFormat, args);
    va_end(args);
    return text;
}

// What differs between the two programs.
struct AppTraits {
    LPCWSTR tag;
    LPCWSTR application;
    const GUID* const* classes;
    LPCWSTR collection;
    LPCWSTR newerExtension;
    DWORD saveFormat;
    LPCWSTR threadTrace;
    LPCWSTR asyncOk;
    LPCWSTR asyncFailed;
    LPCWSTR quitFailed;
    LPCWSTR opened;
    LPCWSTR exported;
    LPCWSTR closed;
    LPCWSTR cleanupCaught;
    // Start failed, version too low, no newer format, [1] [2] [3] open failed, unknown.
    LPCWSTR userTexts[7];
    // The collection's message, trace and raise texts.
    LPCWSTR collectionFailed[3];
};

const AppTraits kWord = {
    L"Office | WordLocal",
    L"Word.Application",
    OfficeDocApps::kWordClasses,
    L"Documents",
    L".docx",
    8,
    L"WordExportThread | ExportAsFormat() returned (0x%08X)",
    L"AsyncExportAsPDF | CreateThread() OK, dwThreadId=%lu",
    L"AsyncExportAsPDF | *** CreateThread() failed, err=%lu",
    L"IsSupportByCOMAPI | *** Exception caugth when quit Word.Application.",
    L"Document is opened.",
    L"[1]Document is exported.",
    L"Document is closed.",
    L"*** Exception caught [3]!",
    {L"加载Word组建失败，请检查Word是否正确安装。", L"Word版本过低，请升级到2003或更高版本。",
     L"Word版本过低，无法解析docx类型文档。", L"[1]打开Word文档失败。", L"[2]打开Word文档失败。",
     L"[3]打开Word文档失败。", L"打开Word文档失败: 未知错误。"},
    {L"[1]Get Documents failed 0x%08X", L"*** Get Documents failed, err=%ls, desc=%ls", L"Get Documents failed."},
};

const AppTraits kExcel = {
    L"Office | ExcelLocal",
    L"Excel.Application",
    OfficeDocApps::kExcelClasses,
    L"Workbooks",
    L".xlsx",
    44,
    L"ExcelExportThread | ExportAsFormat() returned (0x%08X)",
    L"AsyncExportAsHtml | CreateThread() OK, dwThreadId=%lu",
    L"AsyncExportAsHtml | *** CreateThread() failed, err=%lu",
    L"IsSupport | *** Exception caught when quit Excel.Application.",
    L"Workbook is opened.",
    L"Workbook is exported.",
    L"Workbook is closed.",
    L"*** Exception caught [2]!",
    {L"加载Excel组建失败，请检查Excel是否正确安装。", L"Excel版本过低，请升级到2003或更高版本。",
     L"Excel版本过低，无法解析xlsx类型文档。", L"[1]打开Excel文档失败。", L"[2]打开Excel文档失败。",
     L"[3]打开Excel文档失败。", L"打开Excel文档失败: 未知错误。"},
    {L"[1]Get Workbooks failed 0x%08X", L"*** Get Workbooks failed, err=%ls, desc=%ls", L"Get Workbooks failed."},
};

enum EUserText { kTextStart, kTextVersion, kTextNewer, kTextOpen1, kTextOpen2, kTextOpen3, kTextUnknown };
enum ESupport : DWORD { kSupportUnknown = 0, kSupportYes = 1, kSupportNo = 2 };

struct ExportRecord {
    HRESULT hr = S_OK;
    DWORD dwNode = 0;
    std::wstring message;
    std::wstring description;
};

class CComInit {
public:
    CComInit() { CoInitialize(nullptr); }
    ~CComInit() { CoUninitialize(); }
    CComInit(const CComInit&) = delete;
    CComInit& operator=(const CComInit&) = delete;
};

VARIANT BoolArg(bool b) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = b ? -1 : 0;
    return v;
}

VARIANT I4Arg(LONG l) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = l;
    return v;
}

class CLocalApp;

// One export's own copy of what it was asked, and its own result.
struct ExportJob {
    ExportJob(CLocalApp* app, LPCWSTR pszInput, LPCWSTR pszOutput, DWORD format, HWND hWnd)
        : pApp(app), input(pszInput ? pszInput : L""), output(pszOutput ? pszOutput : L""), dwFormat(format),
          hMsgWnd(hWnd) {}
    CLocalApp* pApp;
    std::wstring input;
    std::wstring output;
    DWORD dwFormat;
    HWND hMsgWnd;
    DWORD dwReserved = 0;
    ExportRecord record;
};

class CLocalApp {
public:
    explicit CLocalApp(const AppTraits& traits) : t(traits) {}

    const AppTraits& t;

    DWORD Support() {
        std::lock_guard<std::mutex> lock(m_mu);
        return m_dwSupport;
    }
    void SetSupport(DWORD dwSupport) {
        std::lock_guard<std::mutex> lock(m_mu);
        m_dwSupport = dwSupport;
    }
    double Version() {
        std::lock_guard<std::mutex> lock(m_mu);
        return m_dblVersion;
    }
    void SetVersion(double dbl) {
        std::lock_guard<std::mutex> lock(m_mu);
        m_dblVersion = dbl;
    }

    // The result of a check or an export, also as the module's last one.
    void SetExportResult(ExportRecord& own, HRESULT hr, const std::wstring& message, const std::wstring& description) {
        own.hr = hr;
        own.message = message;
        own.description = description;
        std::lock_guard<std::mutex> lock(m_mu);
        m_last.hr = hr;
        m_last.message = message;
        m_last.description = description;
    }
    void SetNode(ExportRecord& own, DWORD dwNode) {
        own.dwNode = dwNode;
        std::lock_guard<std::mutex> lock(m_mu);
        m_last.dwNode = dwNode;
    }
    void Keep(const ExportJob& job) {
        std::lock_guard<std::mutex> lock(m_mu);
        m_byOutput[job.output] = job.record;
    }
    ExportRecord Last() {
        std::lock_guard<std::mutex> lock(m_mu);
        return m_last;
    }
    bool Kept(const std::wstring& output, ExportRecord* pRecord) {
        std::lock_guard<std::mutex> lock(m_mu);
        auto it = m_byOutput.find(output);
        if (it == m_byOutput.end()) return false;
        *pRecord = it->second;
        return true;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(m_mu);
        m_dwSupport = kSupportUnknown;
        m_dblVersion = 0;
        m_last = ExportRecord{};
        m_byOutput.clear();
    }

    // The three classes in turn; *pbOffice TRUE when the suite's own one answered.
    HRESULT CreateApplication(CJMComPtr<IDispatch>& spApp, BOOL* pbOffice) {
        HRESULT hr = E_FAIL;
        for (int i = 0; i < 3; ++i) {
            hr = CoCreateInstance(*t.classes[i], nullptr, CLSCTX_LOCAL_SERVER, com::IidOf<IDispatch>(),
                                  reinterpret_cast<void**>(&spApp));
            if (SUCCEEDED(hr) && spApp != nullptr) {
                *pbOffice = i == 0 ? TRUE : FALSE;
                return hr;
            }
        }
        spApp = nullptr;
        return FAILED(hr) ? hr : E_FAIL;
    }

    HRESULT IsSupport(BOOL* pbSupported, BOOL bRecheck);
    HRESULT AsyncExport(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd,
                        LPTHREAD_START_ROUTINE pfnThread);
    HRESULT Export(ExportJob& job);

private:
    std::mutex m_mu;
    DWORD m_dwSupport = kSupportUnknown;
    double m_dblVersion = 0;
    ExportRecord m_last;
    std::map<std::wstring, ExportRecord> m_byOutput;
};

// Destroyed with the library, so an unload leaves none of their records behind.
CLocalApp& Word() {
    static CLocalApp app(kWord);
    return app;
}

CLocalApp& Excel() {
    static CLocalApp app(kExcel);
    return app;
}

HRESULT CLocalApp::IsSupport(BOOL* pbSupported, BOOL bRecheck) {
    if (pbSupported == nullptr) return E_INVALIDARG;
    const DWORD dwSupport = Support();
    if (!bRecheck && dwSupport != kSupportUnknown) {
        *pbSupported = dwSupport == kSupportYes ? TRUE : FALSE;
        return S_OK;
    }
    CComInit com;
    ExportRecord record;
    SetExportResult(record, S_OK, L"", L"");
    CJMComPtr<IDispatch> spApp;
    BOOL bOffice = FALSE;
    const HRESULT hr = CreateApplication(spApp, &bOffice);
    if (FAILED(hr)) {
        SetExportResult(record, hr, Format(L"CoCreateInstance failed 0x%08X", static_cast<unsigned>(hr)),
                        t.userTexts[kTextStart]);
        OfficeTrace(t.tag, L"IsSupportByCOMAPI | *** CoCreateInstance() failed, err=%ls, desc=%ls",
                    record.message.c_str(), record.description.c_str());
        OfficeTrace(t.tag, L"IsSupportByCOMAPI | *** Exception caught when start %ls.", t.application);
        SetSupport(kSupportNo);
        *pbSupported = FALSE;
    } else {
        SetSupport(kSupportYes);
        *pbSupported = TRUE;
        OfficeTrace(t.tag, L"IsSupportByCOMAPI | CoCreateInstance() OK");
    }
    if (spApp != nullptr) {
        if (FAILED(AutoInvoke(DISPATCH_METHOD, nullptr, spApp, L"Quit", 0)))
            OfficeTrace(t.tag, L"%ls", t.quitFailed);
        OfficeTrace(t.tag, L"IsSupportByCOMAPI | %ls is quit.", t.application);
    }
    return hr;
}

HRESULT CLocalApp::AsyncExport(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd,
                               LPTHREAD_START_ROUTINE pfnThread) {
    auto* pJob = new ExportJob(this, pszInput, pszOutput, dwFormat, hMsgWnd);
    SetNode(pJob->record, kNodeAccepted);
    SetExportResult(pJob->record, S_OK, L"", L"");
    DWORD dwThreadId = 0;
    HANDLE hThread = CreateThread(nullptr, 0, pfnThread, pJob, 0, &dwThreadId);
    if (hThread == nullptr) {
        SetNode(pJob->record, kNodeNoThread);
        OfficeTrace(t.tag, t.asyncFailed, static_cast<unsigned long>(GetLastError()));
        delete pJob;
        return E_FAIL;
    }
    OfficeTrace(t.tag, t.asyncOk, static_cast<unsigned long>(dwThreadId));
    CloseHandle(hThread);
    return S_OK;
}

HRESULT CLocalApp::Export(ExportJob& job) {
    ExportRecord& rec = job.record;
    SetNode(rec, kNodeStarted);
    SetExportResult(rec, S_OK, L"", L"");
    // The caller's format is the one saved with, and the one traced.
    OfficeTrace(t.tag, L"ExportAsFormatByCOMAPI | bsInFilePath=%ls, bsOutFilePath=%ls, eExpFmt=%ld, hMsgWnd=0x%08X",
                job.input.c_str(), job.output.c_str(), static_cast<long>(job.dwFormat),
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(job.hMsgWnd)));
    CComInit com;
    const VARIANT vTrue = BoolArg(true);
    const VARIANT vFalse = BoolArg(false);
    VARIANT vMissing;
    VariantInit(&vMissing);
    vMissing.vt = VT_ERROR;
    vMissing.scode = DISP_E_PARAMNOTFOUND;
    VARIANT vInput;
    VariantInit(&vInput);
    vInput.vt = VT_BSTR;
    vInput.bstrVal = SysAllocString(job.input.c_str());
    VARIANT vOutput;
    VariantInit(&vOutput);
    vOutput.vt = VT_BSTR;
    vOutput.bstrVal = SysAllocString(job.output.c_str());

    CJMComPtr<IDispatch> spApp;
    CJMComPtr<IDispatch> spCollection;
    CJMComPtr<IDispatch> spItem;
    LONG lSecurity = 0;
    LONG lValidation = 0;
    bool bSecurityKept = false;
    bool bValidationKept = false;
    double dblVersion = 0;
    HRESULT hr = S_OK;

    auto fail = [&](HRESULT hrRecorded, LPCWSTR pszMessage, LPCWSTR pszDescription, LPCWSTR pszTrace) {
        SetExportResult(rec, hrRecorded, Format(pszMessage, static_cast<unsigned>(hrRecorded)), pszDescription);
        OfficeTrace(t.tag, pszTrace, rec.message.c_str(), rec.description.c_str());
        return false;
    };
    // Steps that stop the export return false, as a raised failure.
    auto body = [&]() -> bool {
        BOOL bUseOfficeComponent = FALSE;
        hr = CreateApplication(spApp, &bUseOfficeComponent);
        if (FAILED(hr)) {
            SetNode(rec, kNodeNoApplication);
            SetSupport(kSupportNo);
            return fail(hr, L"CoCreateInstance failed 0x%08X", t.userTexts[kTextStart],
                        L"*** CoCreateInstance() failed, err=%ls, desc=%ls");
        }
        SetSupport(kSupportYes);
        OfficeTrace(t.tag, L"%ls is started, bUseOfficeComponent=%ld", t.application,
                    static_cast<long>(bUseOfficeComponent));

        SetVersion(0);
        VARIANT vVersion;
        VariantInit(&vVersion);
        hr = AutoInvoke(DISPATCH_PROPERTYGET, &vVersion, spApp, L"Version", 0);
        if (SUCCEEDED(hr) && vVersion.vt == VT_BSTR && vVersion.bstrVal != nullptr)
            dblVersion = std::wcstod(vVersion.bstrVal, nullptr);
        VariantClear(&vVersion);
        SetVersion(dblVersion);
        OfficeTrace(t.tag, L"%ls is %0.2f, hr=0x%08lx", t.application == kWord.application ? L"Word.Version" : L"Excel.Version",
                    dblVersion, static_cast<unsigned long>(static_cast<DWORD>(hr)));

        if (bUseOfficeComponent) {
            if (dblVersion < 11.0) {
                // A version read without error still fails the export.
                if (SUCCEEDED(hr)) hr = E_FAIL;
                SetNode(rec, kNodeVersionTooLow);
                return fail(hr, L"Check version failed 0x%08X", t.userTexts[kTextVersion],
                            L"*** Version check failed, err=%ls, desc=%ls");
            }
            const std::size_t dot = job.input.rfind(L'.');
            const std::wstring ext = dot == std::wstring::npos ? L"" : job.input.substr(dot);
            if (dblVersion == 11.0 && ext.size() >= 5) {
                bool same = true;
                for (std::size_t i = 0; i < 5; ++i)
                    same = same && static_cast<wchar_t>(std::towlower(ext[i])) == t.newerExtension[i];
                if (same) {
                    hr = E_FAIL;
                    SetNode(rec, kNodeNewerFormat);
                    return fail(E_FAIL, L"Version check failed 0x%08X", t.userTexts[kTextNewer],
                                L"*** Version check failed, err=%ls, desc=%ls");
                }
            }
        }

        for (LPCWSTR pszName : {L"Visible", L"DisplayAlerts", L"ShowWindowsInTaskbar"})
            AutoInvoke(DISPATCH_PROPERTYPUT, nullptr, spApp, pszName, 1, I4Arg(0));
        VARIANT vValue;
        VariantInit(&vValue);
        if (SUCCEEDED(AutoInvoke(DISPATCH_PROPERTYGET, &vValue, spApp, L"AutomationSecurity", 0)) && vValue.vt == VT_I4) {
            lSecurity = vValue.lVal;
            bSecurityKept = true;
        }
        VariantClear(&vValue);
        AutoInvoke(DISPATCH_PROPERTYPUT, nullptr, spApp, L"AutomationSecurity", 1, I4Arg(3));
        if (dblVersion >= 14.0) {
            if (SUCCEEDED(AutoInvoke(DISPATCH_PROPERTYGET, &vValue, spApp, L"FileValidation", 0)) && vValue.vt == VT_I4) {
                lValidation = vValue.lVal;
                bValidationKept = true;
            }
            VariantClear(&vValue);
            AutoInvoke(DISPATCH_PROPERTYPUT, nullptr, spApp, L"FileValidation", 1, I4Arg(1));
        }

        VARIANT vObject;
        VariantInit(&vObject);
        hr = AutoInvoke(DISPATCH_PROPERTYGET, &vObject, spApp, t.collection, 0);
        if (FAILED(hr) || vObject.vt != VT_DISPATCH || vObject.pdispVal == nullptr) {
            VariantClear(&vObject);
            if (SUCCEEDED(hr)) hr = E_FAIL;
            fail(hr, t.collectionFailed[0], t.userTexts[kTextOpen1], t.collectionFailed[1]);
            return false;
        }
        spCollection = vObject.pdispVal;
        VariantClear(&vObject);

        hr = AutoInvoke(DISPATCH_METHOD, &vObject, spCollection, L"Open", 3, vTrue, vMissing, vInput);
        if (FAILED(hr) || vObject.vt != VT_DISPATCH || vObject.pdispVal == nullptr) {
            VariantClear(&vObject);
            if (SUCCEEDED(hr)) hr = E_FAIL;
            SetNode(rec, kNodeOpenFailed);
            return fail(hr, L"[2]Open file failed 0x%08X", t.userTexts[kTextOpen2], L"*** Open() failed, err=%ls, desc=%ls");
        }
        spItem = vObject.pdispVal;
        VariantClear(&vObject);
        OfficeTrace(t.tag, L"%ls", t.opened);

        hr = AutoInvoke(DISPATCH_METHOD, nullptr, spItem, L"SaveAs", 2, I4Arg(static_cast<LONG>(job.dwFormat)), vOutput);
        if (FAILED(hr)) {
            SetNode(rec, kNodeSaveFailed);
            return fail(hr, L"[3]Export file failed 0x%08X", t.userTexts[kTextOpen3],
                        L"*** SaveAs() failed, err=%ls, desc=%ls");
        }
        OfficeTrace(t.tag, L"%ls", t.exported);
        SetNode(rec, kNodeExported);
        return true;
    };

    if (!body()) {
        if (rec.dwNode == kNodeStarted) SetNode(rec, kNodeOther);
        if (hr == S_OK) {
            hr = E_FAIL;
            SetExportResult(rec, E_FAIL, L"Unknown error code.", t.userTexts[kTextUnknown]);
        }
        OfficeTrace(t.tag, L"*** Exception caught [1]!");
    }

    // The result is kept before the caller hears of it.
    Keep(job);
    if (job.hMsgWnd != nullptr) {
        const std::size_t n = job.output.size();
        auto* pszPath = new wchar_t[n + 1];
        std::wmemcpy(pszPath, job.output.c_str(), n + 1);
        const BOOL bResult = SUCCEEDED(hr) ? TRUE : FALSE;
        if (PostMessageW(job.hMsgWnd, WM_EXPORT_NOTIFY, static_cast<WPARAM>(bResult), reinterpret_cast<LPARAM>(pszPath))) {
            OfficeTrace(t.tag,
                        L"NotifyExportResult | Post message of export result (WM_EXPORT_NOTIFY) to window (0x%08X), "
                        L"bResult=%ld, szOutFilePath=(%p,%lu,%ls)",
                        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(job.hMsgWnd)), static_cast<long>(bResult),
                        static_cast<void*>(pszPath), static_cast<unsigned long>(n), job.output.c_str());
        } else {
            OfficeTrace(t.tag, L"NotifyExportResult | *** PostMessage (WM_EXPORT_NOTIFY) failed, err=%lu",
                        static_cast<unsigned long>(GetLastError()));
            delete[] pszPath;
        }
    }

    // Clean-up: a failing step skips the rest of it.
    auto cleanUp = [&]() -> bool {
        if (spItem != nullptr) {
            if (FAILED(AutoInvoke(DISPATCH_METHOD, nullptr, spItem, L"Close", 1, vFalse))) return false;
            OfficeTrace(t.tag, L"%ls", t.closed);
        }
        if (spApp != nullptr) {
            // Only what was read is put back.
            if (bSecurityKept &&
                FAILED(AutoInvoke(DISPATCH_PROPERTYPUT, nullptr, spApp, L"AutomationSecurity", 1, I4Arg(lSecurity))))
                return false;
            if (dblVersion >= 14.0 && bValidationKept &&
                FAILED(AutoInvoke(DISPATCH_PROPERTYPUT, nullptr, spApp, L"FileValidation", 1, I4Arg(lValidation))))
                return false;
            if (FAILED(AutoInvoke(DISPATCH_METHOD, nullptr, spApp, L"Quit", 0))) return false;
            OfficeTrace(t.tag, L"%ls is quit.", t.application);
        }
        return true;
    };
    if (!cleanUp()) OfficeTrace(t.tag, L"%ls", t.cleanupCaught);

    spItem = nullptr;
    spCollection = nullptr;
    spApp = nullptr;
    VariantClear(&vInput);
    VariantClear(&vOutput);
    return hr;
}

DWORD RunExportThread(LPVOID lpParameter) {
    auto* pJob = static_cast<ExportJob*>(lpParameter);
    CLocalApp& app = *pJob->pApp;
    const HRESULT hr = app.Export(*pJob);
    OfficeTrace(app.t.tag, app.t.threadTrace, static_cast<unsigned>(hr));
    delete pJob;
    return 1;
}

DWORD WordExportThread(LPVOID lpParameter) { return RunExportThread(lpParameter); }
DWORD ExcelExportThread(LPVOID lpParameter) { return RunExportThread(lpParameter); }

HRESULT GetResult(const ExportRecord& rec, DWORD* pdwErrorCode, DWORD* pdwErrorNode, BSTR* pbsMessage,
                  BSTR* pbsDescription) {
    if (pdwErrorCode != nullptr) *pdwErrorCode = static_cast<DWORD>(rec.hr);
    if (pdwErrorNode != nullptr) *pdwErrorNode = rec.dwNode;
    if (pbsMessage != nullptr) *pbsMessage = SysAllocString(rec.message.c_str());
    if (pbsDescription != nullptr) *pbsDescription = SysAllocString(rec.description.c_str());
    return S_OK;
}

}  // namespace

void OfficeTrace(LPCWSTR pszTag, LPCWSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const std::wstring message = FormatV(pszFormat, args);
    va_end(args);
    OutputDebugStringW(Format(L"%ls | %ls\r\n", pszTag, message.c_str()).c_str());
}

HRESULT AutoInvoke(WORD wFlags, VARIANT* pResult, IDispatch* pDisp, LPCWSTR pszName, int nArgs, ...) {
    if (pDisp == nullptr) {
        OfficeTrace(L"Office", L"AutoInvoke | *** INVALID parameter, pDisp == NULL");
        return E_INVALIDARG;
    }
    DISPID dispId = 0;
    auto* pszLookup = const_cast<LPWSTR>(pszName);
    HRESULT hr = pDisp->GetIDsOfNames(GUID_NULL, &pszLookup, 1, LOCALE_USER_DEFAULT, &dispId);
    if (FAILED(hr)) {
        OfficeTrace(L"Office", L"AutoInvoke | *** IDispatch::GetIDsOfNames(\"%ls\") failed w/err 0x%08lx", pszName,
                    static_cast<unsigned long>(static_cast<DWORD>(hr)));
        return hr;
    }
    const int nCount = nArgs < 0 ? 0 : nArgs;
    std::vector<VARIANT> args(static_cast<std::size_t>(nCount) + 1);
    va_list list;
    va_start(list, nArgs);
    for (int i = 0; i < nCount; ++i) args[static_cast<std::size_t>(i)] = va_arg(list, VARIANT);
    va_end(list);
    DISPID dispidNamed = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(nCount), 0};
    if ((wFlags & DISPATCH_PROPERTYPUT) != 0) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &dispidNamed;
    }
    hr = pDisp->Invoke(dispId, GUID_NULL, LOCALE_SYSTEM_DEFAULT, wFlags, &params, pResult, nullptr, nullptr);
    if (FAILED(hr))
        OfficeTrace(L"Office", L"AutoInvoke | *** IDispatch::Invoke(\"%ls\"=%08lx) failed w/err 0x%08lx", pszName,
                    static_cast<unsigned long>(static_cast<DWORD>(dispId)), static_cast<unsigned long>(static_cast<DWORD>(hr)));
    return hr;
}

#define FOLIO_OFFICE_LOCAL_DEFINE(Space, App, Thread)                                                          \
    namespace Space {                                                                                          \
    HRESULT IsSupportByCOMAPI(BOOL* pbSupported, DWORD, BOOL bRecheck) { return App().IsSupport(pbSupported, bRecheck); } \
    HRESULT AsyncExportAsFormat(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd) {           \
        return App().AsyncExport(pszInput, pszOutput, dwFormat, hMsgWnd, &Thread);                            \
    }                                                                                                          \
    HRESULT GetExportResult(DWORD* pdwErrorCode, DWORD* pdwErrorNode, BSTR* pbsMessage, BSTR* pbsDescription) { \
        return GetResult(App().Last(), pdwErrorCode, pdwErrorNode, pbsMessage, pbsDescription);               \
    }                                                                                                          \
    HRESULT GetExportResultOf(LPCWSTR pszOutput, DWORD* pdwErrorCode, DWORD* pdwErrorNode, BSTR* pbsMessage,   \
                              BSTR* pbsDescription) {                                                          \
        ExportRecord rec;                                                                                      \
        if (pszOutput == nullptr || !App().Kept(pszOutput, &rec)) return S_FALSE;                             \
        return GetResult(rec, pdwErrorCode, pdwErrorNode, pbsMessage, pbsDescription);                        \
    }                                                                                                          \
    HRESULT ExportAsFormatByCOMAPI(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd) {        \
        ExportJob job(&App(), pszInput, pszOutput, dwFormat, hMsgWnd);                                         \
        return App().Export(job);                                                                              \
    }                                                                                                          \
    DWORD SupportState() { return App().Support(); }                                                           \
    double Version() { return App().Version(); }                                                               \
    void ResetState() { App().Reset(); }                                                                       \
    }

FOLIO_OFFICE_LOCAL_DEFINE(WordLocal, Word, WordExportThread)
FOLIO_OFFICE_LOCAL_DEFINE(ExcelLocal, Excel, ExcelExportThread)

#undef FOLIO_OFFICE_LOCAL_DEFINE

}  // namespace MicrosoftOfficeLibrary

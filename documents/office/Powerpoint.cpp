// The presentation program driven by automation: its version and the files it opens, a copy
// kept started in advance on a thread of its own, the export of slides as pictures and the
// saving of every open presentation. Traces go to the debugger output.
#include <atomic>
#include <cwchar>
#include <string>

#include "ConfDocLogic.h"
#include "com/ComPtr.h"
#include "com/ComRuntime.h"
#include "hearth/JMBSTR.h"
#include "office/PowerPoint.h"
#include "win/FileApi.h"
#include "win/Thread.h"
#include "win/ToolHelp.h"

namespace MicrosoftOfficeLibrary::Powerpoint {

namespace {

constexpr LPCWSTR kGetVersion = L"MicrosoftOfficeLibrary::Powerpoint::GetVersion";
constexpr LPCWSTR kGetSupportedFileTypes = L"MicrosoftOfficeLibrary::Powerpoint::GetSupportedFileTypes";
constexpr LPCWSTR kExport = L"MicrosoftOfficeLibrary::Powerpoint::Export";
constexpr LPCWSTR kPrestartThread = L"PrestartThread";

constexpr double kVersionMin = 1.0;
constexpr double kVersionMax = 999.9000244140625;
constexpr double kVersionWithOpenXml = 11.0;
constexpr double kVersionAssumed = 12.0;
constexpr LPCWSTR kFileTypesOld = L"*.ppt;*.pps;*.pptm;*.ppsm;*.pot;*.potm;";
constexpr LPCWSTR kFileTypesNew = L"*.ppt;*.pps;*.pptm;*.ppsm;*.pot;*.potm;*.pptx;*.ppsx;*.potx;";
constexpr DWORD kOutputWidth = 960;
constexpr DWORD kEndPrestartWaitMs = 100;

enum EAvailability : DWORD { kAvailabilityUnknown = 0, kAvailabilityNone = 1, kAvailabilityReady = 2 };
enum EPrestartMode : DWORD { kModeProbe = 0, kModeKeep = 1 };

// The module state: read and written by the UI thread and the prestart and probe threads.
std::atomic<DWORD> g_dwAvailability{kAvailabilityUnknown};
std::atomic<double> g_dblVersion{0};
std::atomic<HANDLE> g_hPrestartThread{nullptr};
std::atomic<DWORD> g_dwPrestartMode{kModeProbe};
std::atomic<DWORD> g_dwPrestartArgument{0};

struct PrestartParams {
    DWORD dwMode;
    DWORD dwArgument;
};

void Trace(LPCWSTR pszOperation, const std::wstring& text) {
    OutputDebugStringW((std::wstring(L"Folio | ") + pszOperation + text).c_str());
}

// The description of the thread's last automation error, else the system's text for the code.
std::wstring AutomationErrorText(HRESULT hr) {
    std::wstring description;
    if (GetErrorDescription(&description) && !description.empty()) return description;
    return ErrorMessageOf(hr);
}

void TraceAutomationError(LPCWSTR pszCall, HRESULT hr) {
    OutputDebugStringW(
        (std::wstring(L"Folio | ") + pszCall + L" | " + kExport + L" | " + AutomationErrorText(hr)).c_str());
}

class CComInit {
public:
    CComInit() { CoInitialize(nullptr); }
    ~CComInit() { CoUninitialize(); }
    CComInit(const CComInit&) = delete;
    CComInit& operator=(const CComInit&) = delete;
};

HRESULT CreatePowerPoint(CJMComPtr<PowerPoint::_Application>& spApp) {
    spApp = nullptr;
    CJMComPtr<IUnknown> spUnknown;
    HRESULT hr = CoCreateInstance(PowerPoint::CLSID_Application, nullptr, CLSCTX_ALL, com::IidOf<IUnknown>(),
                                  reinterpret_cast<void**>(&spUnknown));
    if (FAILED(hr)) return hr;
    hr = OleRun(spUnknown);
    if (FAILED(hr)) return hr;
    hr = spUnknown->QueryInterface(com::IidOf<PowerPoint::_Application>(), reinterpret_cast<void**>(&spApp));
    if (SUCCEEDED(hr) && spApp == nullptr) hr = E_FAIL;
    return hr;
}

// The version number of the application's Version text; 0 when out of range.
double ReadVersion(PowerPoint::_Application* pApp, std::wstring* pText) {
    BSTR bsVersion = nullptr;
    if (FAILED(pApp->get_Version(&bsVersion)) || bsVersion == nullptr) return 0;
    const std::wstring text = bsVersion;
    SysFreeString(bsVersion);
    if (pText != nullptr) *pText = text;
    const double dblVersion = std::wcstod(text.c_str(), nullptr);
    return dblVersion <= kVersionMin || dblVersion >= kVersionMax ? 0 : dblVersion;
}

DWORD StartPrestartThread(DWORD dwMode, DWORD dwArgument) {
    g_dwPrestartMode = dwMode;
    g_dwPrestartArgument = dwArgument;
    auto* pParams = new PrestartParams{dwMode, dwArgument};
    const HANDLE hThread = CreateThread(nullptr, 0, &PrestartThread, pParams, 0, nullptr);
    if (hThread == nullptr) {
        delete pParams;
        return FALSE;
    }
    CloseHandle(hThread);
    return TRUE;
}

}  // namespace

DWORD PrestartThread(LPVOID lpParameter) {
    PrestartParams params{kModeKeep, 0};
    const bool bHasParams = lpParameter != nullptr;
    if (bHasParams) {
        params = *static_cast<PrestartParams*>(lpParameter);
        delete static_cast<PrestartParams*>(lpParameter);
    }
    CComInit comInit;
    CJMComPtr<PowerPoint::_Application> spApp;
    CJMComPtr<PowerPoint::Presentations> spPresentations;
    if (FAILED(CreatePowerPoint(spApp)) || FAILED(spApp->get_Presentations(&spPresentations)) ||
        spPresentations == nullptr) {
        g_dwAvailability = kAvailabilityNone;
        return 0;
    }
    // The version before the availability: a query that sees the program as ready reads it.
    g_dblVersion = ReadVersion(spApp, nullptr);
    g_dwAvailability = kAvailabilityReady;
    Trace(kPrestartThread, L" | PrestartThread Completed");
    if (params.dwMode == kModeKeep || !bHasParams) {
        // Wait, holding the application, until EndPrestart resumes this thread; a thread already
        // waiting keeps its place and this one lets the application go.
        const HANDLE hSelf = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetCurrentThreadId());
        HANDLE hNone = nullptr;
        if (hSelf != nullptr) {
            if (g_hPrestartThread.compare_exchange_strong(hNone, hSelf)) {
                SuspendThread(hSelf);
                HANDLE hExpected = hSelf;
                g_hPrestartThread.compare_exchange_strong(hExpected, nullptr);
            } else {
                CloseHandle(hSelf);
            }
        }
    }
    // A probe leaves a waiting prestart thread recorded: it is the only way to resume it.
    return 0;
}

HRESULT GetVersion(double* pdblVersion, DWORD, BOOL bRefresh) {
    if (pdblVersion == nullptr) return E_INVALIDARG;
    if (!bRefresh && g_dblVersion.load() != 0) {
        *pdblVersion = g_dblVersion;
        return S_OK;
    }
    CComInit comInit;
    CJMComPtr<PowerPoint::_Application> spApp;
    if (FAILED(CreatePowerPoint(spApp))) {
        Trace(kGetVersion, L" | FAILED(hr) || NULL == pPptApp ");
        g_dwAvailability = kAvailabilityNone;
        *pdblVersion = 0;
        return E_FAIL;
    }
    std::wstring text;
    const double dblVersion = ReadVersion(spApp, &text);
    g_dblVersion = dblVersion;
    g_dwAvailability = kAvailabilityReady;
    *pdblVersion = dblVersion;
    Trace(kGetVersion, L" | strVersion = " + text);
    return S_OK;
}

HRESULT GetSupportedFileTypes(wchar_t* pszBuffer, DWORD* pdwCount, DWORD dwArgument) {
    if (pdwCount == nullptr) return E_INVALIDARG;
    double dblVersion = 0;
    if (g_hPrestartThread.load() == nullptr) {
        Trace(kGetSupportedFileTypes, L" | NULL == g_hPrestartThread");
        if (g_dwAvailability.load() != kAvailabilityUnknown) {
            dblVersion = g_dblVersion;
        } else {
            dblVersion = kVersionAssumed;
            StartPrestartThread(kModeProbe, dwArgument);
        }
    } else {
        Trace(kGetSupportedFileTypes, L" | NULL != g_hPrestartThread");
        GetVersion(&dblVersion, 0, TRUE);
    }
    if (dblVersion <= kVersionMin) {
        if (pszBuffer != nullptr && *pdwCount > 0) pszBuffer[0] = L'\0';
        *pdwCount = 0;
        Trace(kGetSupportedFileTypes, L" | Version_Min >= dblVersion");
        return E_FAIL;
    }
    const LPCWSTR pszTypes = dblVersion > kVersionWithOpenXml ? kFileTypesNew : kFileTypesOld;
    Trace(kGetSupportedFileTypes, std::wstring(L" | szFileTypes = ") + pszTypes);
    const auto dwLength = static_cast<DWORD>(std::wcslen(pszTypes));
    if (pszBuffer == nullptr || *pdwCount == 0) {
        *pdwCount = dwLength;
        return S_OK;
    }
    if (*pdwCount < dwLength + 1) {
        *pdwCount = dwLength;
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    }
    std::wmemcpy(pszBuffer, pszTypes, dwLength + 1);
    *pdwCount = dwLength;
    return S_OK;
}

HRESULT Prestart(DWORD dwMode, DWORD dwArgument) {
    if (g_hPrestartThread.load() != nullptr) return 1;
    return StartPrestartThread(dwMode, dwArgument) ? S_OK : E_FAIL;
}

void EndPrestart() {
    const HANDLE hThread = g_hPrestartThread.exchange(nullptr);
    if (hThread != nullptr) {
        ResumeThread(hThread);
        WaitForSingleObject(hThread, kEndPrestartWaitMs);
        CloseHandle(hThread);
    }
    g_dwAvailability = kAvailabilityUnknown;
}

HRESULT Export(LPCWSTR pszSource, LPCWSTR pszDestination, LPCWSTR pszFilter, DWORD, DWORD,
               ExportOptions* pOptions) {
    const std::wstring strSource = pszSource == nullptr ? L"" : pszSource;
    const std::wstring strDestination = pszDestination == nullptr ? L"" : pszDestination;
    Trace(kExport, L" | strSrc = " + strSource + L", strDst = " + strDestination);
    CComInit comInit;
    CJMComPtr<PowerPoint::_Application> spApp;
    HRESULT hr = CreatePowerPoint(spApp);
    if (FAILED(hr)) {
        g_dwAvailability = kAvailabilityNone;
        return hr;
    }
    g_dwAvailability = kAvailabilityReady;
    CJMComPtr<PowerPoint::Presentations> spPresentations;
    hr = spApp->get_Presentations(&spPresentations);
    if (FAILED(hr) || spPresentations == nullptr) return FAILED(hr) ? hr : E_FAIL;
    CJMComPtr<PowerPoint::_Presentation> spPresentation;
    {
        CJMBSTR bsSource(strSource.c_str());
        hr = spPresentations->Open(bsSource.m_str, PowerPoint::msoCTrue, PowerPoint::msoFalse, PowerPoint::msoFalse,
                                   &spPresentation);
    }
    if (FAILED(hr)) TraceAutomationError(L"Open", hr);
    if (spPresentation == nullptr) return FAILED(hr) ? hr : E_FAIL;

    PowerPoint::PpSlideSizeType emType = PowerPoint::ppSlideSizeOnScreen;
    float fHeight = 0;
    float fWidth = 0;
    CJMComPtr<PowerPoint::PageSetup> spPageSetup;
    if (SUCCEEDED(spPresentation->get_PageSetup(&spPageSetup)) && spPageSetup != nullptr) {
        spPageSetup->get_SlideSize(&emType);
        spPageSetup->get_SlideHeight(&fHeight);
        spPageSetup->get_SlideWidth(&fWidth);
    }
    const auto nHeight = static_cast<LONGLONG>(fHeight);
    const auto nWidth = static_cast<LONGLONG>(fWidth);
    DWORD dwType = static_cast<DWORD>(emType);
    if (nHeight != 0 && nWidth != 0) {
        if (nWidth * 9 == nHeight * 16)
            dwType = PowerPoint::ppSlideSizeOnScreen16x9;
        else if (nWidth * 10 == nHeight * 16)
            dwType = PowerPoint::ppSlideSizeOnScreen16x10;
    }
    const DWORD dwOutputHeight = dwType == PowerPoint::ppSlideSizeOnScreen16x9    ? 540
                                 : dwType == PowerPoint::ppSlideSizeOnScreen16x10 ? 600
                                                                                  : 720;
    if (pOptions != nullptr && pOptions->guidId == IID_ExportOptions) {
        pOptions->dwSlideSizeType = dwType;
        pOptions->dwOutputWidth = kOutputWidth;
        pOptions->dwOutputHeight = dwOutputHeight;
    }
    {
        CJMBSTR bsDestination(strDestination.c_str());
        CJMBSTR bsFilter(pszFilter == nullptr ? L"" : pszFilter);
        hr = spPresentation->Export(bsDestination.m_str, bsFilter.m_str, static_cast<INT>(kOutputWidth),
                                    static_cast<INT>(dwOutputHeight));
    }
    if (FAILED(hr)) TraceAutomationError(L"Export", hr);
    spPresentation->Close();
    return hr;
}

HRESULT SaveAllPresentations() {
    CComInit comInit;
    CJMComPtr<PowerPoint::_Application> spApp;
    HRESULT hr = CreatePowerPoint(spApp);
    if (FAILED(hr)) return hr;
    CJMComPtr<PowerPoint::Presentations> spPresentations;
    INT nCount = 0;
    if (FAILED(spApp->get_Presentations(&spPresentations)) || spPresentations == nullptr ||
        FAILED(spPresentations->get_Count(&nCount)))
        return E_FAIL;
    for (INT i = 1; i <= nCount; ++i) {
        VARIANT index{};
        index.vt = VT_I4;
        index.lVal = i;
        CJMComPtr<PowerPoint::_Presentation> spPresentation;
        if (FAILED(spPresentations->Item(index, &spPresentation)) || spPresentation == nullptr ||
            FAILED(spPresentation->Save()))
            return E_FAIL;
    }
    return S_OK;
}

}  // namespace MicrosoftOfficeLibrary::Powerpoint

#include "IPCSDocMgr.h"

#include <cstring>
#include <memory>
#include <string>

#include "PptShareBlock.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/FileUtil.h"
#include "keelson/ContactUtil.h"
#include "win/FileApi.h"
#include "win/Module.h"
#include "win/Process.h"
#include "win/WinError.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|IPCSDocMgr";
constexpr WORD kShowWindow = 5;  // SW_SHOW

namespace Block = PptShareBlock;

// True when the text field of `chars` units holds its terminator.
bool TextFits(const BYTE* pRecord, std::size_t offset, std::size_t chars) {
    for (std::size_t i = 0; i < chars; ++i)
        if (pRecord[offset + 2 * i] == 0 && pRecord[offset + 2 * i + 1] == 0) return true;
    return false;
}

// The callback's address for the log.
const void* AddressOf(IPCSDocMgr::Callback pfn) {
    const void* p = nullptr;
    static_assert(sizeof(p) == sizeof(pfn));
    std::memcpy(&p, &pfn, sizeof(p));
    return p;
}

}  // namespace

IPCSDocMgr* IPCSDocMgr::GetInstance() {
    static const std::unique_ptr<IPCSDocMgr> s_instance = std::make_unique<IPCSDocMgr>();
    return s_instance.get();
}

IPCSDocMgr::IPCSDocMgr() { m_spTimer->BindOnTimer(&IPCSDocMgr::OnTimer); }

IPCSDocMgr::~IPCSDocMgr() {
    UnInit();
    m_spTimer.Teardown();
}

HRESULT IPCSDocMgr::Init(Callback pfnCallback, void* pContext) {
    if (m_bInitialised) {
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr Init fail, pFun[%p], 原pFun[%p], 原CCFPptShareLogic[%p]",
                    pContext, AddressOf(pfnCallback), AddressOf(m_pfnCallback),
                    m_pContext);
        return E_FAIL;
    }
    m_dwStage = kStageOk;
    m_dwCode = 0;
    m_pfnCallback = nullptr;
    m_pContext = nullptr;
    FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr Init, pFun[%p]", pContext,
                AddressOf(pfnCallback));
    if (pfnCallback == nullptr) return E_FAIL;
    if (!OpenSharedMemory(pfnCallback, pContext)) return E_FAIL;

    BOOL bHasWindow = FALSE;
    ConfUtil::DocComm::PPT::HasPowerPointWindow(&bHasWindow);
    if (bHasWindow) {
        if (pContext != nullptr) {
            BYTE record[Block::kCallbackSize] = {};
            Block::WriteWord(record, Block::Cb::kCode, Block::Cb::kClosePrompt);
            Block::WriteWord(record, Block::Cb::kValue, 1);
            pfnCallback(pContext, record);
            if (Block::ReadWord(record, Block::Cb::kValue) != 1) {
                // The prompt is modal: an Init made meanwhile keeps what it set up.
                const bool bOtherInit = m_pfnCallback != nullptr && m_pContext != nullptr &&
                                        (m_pfnCallback != pfnCallback || m_pContext != pContext);
                if (!bOtherInit) {
                    m_dwStage = kStageKeptPowerPoint;
                    m_dwCode = 0;
                    CloseSharedMemory();
                }
                return E_FAIL;
            }
        }
        ConfUtil::DocComm::PPT::SaveAllPresentations();
        ConfUtil::DocComm::PPT::KillSlideShowProcess();
    }

    if (!CreateOrbDocProcess()) {
        CloseSharedMemory();
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr Init, CreateOrbDocProcess failed", pContext);
        return E_FAIL;
    }
    m_pfnCallback = pfnCallback;
    m_pContext = pContext;
    JMTimer::SetInterval(kPollIntervalMs, m_spTimer, kPollTimerId);
    m_bInitialised = true;
    return S_OK;
}

HRESULT IPCSDocMgr::GetInitError(DWORD* pdwStage, DWORD* pdwCode) const {
    if (pdwStage != nullptr) *pdwStage = m_dwStage;
    if (pdwCode != nullptr) *pdwCode = m_dwCode;
    return S_OK;
}

bool IPCSDocMgr::OpenSharedMemory(Callback pfnCallback, void* pContext) {
    // Kept apart until the block is known to be new: an Init made from inside the prompt of
    // another finds that one's block, and must let go of its own handles only.
    HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         static_cast<DWORD>(Block::kBlockSize), Block::kName);
    const DWORD dwError = GetLastError();
    if (hMapping == nullptr) {
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr::CreateFileMapping Failed tMemName[%s] ErrorCode[%lu]",
                    m_pContext, Block::kName, dwError);
        m_dwStage = kStageNoSharedMemory;
        m_dwCode = dwError;
        return false;
    }
    auto* pView = static_cast<BYTE*>(MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, Block::kBlockSize));
    if (pView == nullptr) {
        m_dwCode = GetLastError();
        m_dwStage = kStageNoSharedMemory;
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr::MapViewOfFile Failed. ErrorCode[%lu]", m_pContext,
                    m_dwCode);
        CloseHandle(hMapping);
        return false;
    }
    if (dwError == ERROR_ALREADY_EXISTS) {
        const DWORD dwAccount = Block::ReadWord(pView, Block::Cmd::kAccount);
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr::CreateFileMapping. [%s] has been created by [%lu]!",
                    m_pContext, Block::kName, dwAccount);
        UnmapViewOfFile(pView);
        CloseHandle(hMapping);
        m_dwStage = kStageNoSharedMemory;
        m_dwCode = dwError;
        if (pfnCallback != nullptr && pContext != nullptr) {
            BYTE record[Block::kCallbackSize] = {};
            Block::WriteWord(record, Block::Cb::kCode, Block::Cb::kAlreadyShared);
            Block::WriteWord(record, Block::Cb::kValue, dwAccount);
            pfnCallback(pContext, record);
        }
        return false;
    }
    m_hMapping = hMapping;
    m_pCommand = pView;
    m_pCallback = pView + Block::kCallbackOffset;
    std::memset(pView, 0, Block::kBlockSize);
    return true;
}

void IPCSDocMgr::CloseSharedMemory() {
    if (m_hMapping == nullptr) return;
    if (m_pCommand != nullptr) UnmapViewOfFile(m_pCommand);
    m_pCommand = nullptr;
    m_pCallback = nullptr;
    CloseHandle(m_hMapping);
    m_hMapping = nullptr;
}

CJMStringW IPCSDocMgr::HelperPath() {
    return FS::ConvertToPureFile(CoreGetPluginName() + L":bin\\") + L"OrbExternal.exe";
}

BOOL IPCSDocMgr::CreateOrbDocProcess() {
    const CJMStringW strPath = HelperPath();
    FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], CreateOrbDocProcess, path[%s]", m_pContext, strPath.GetString());
    // The full path names the program, so a path with spaces cannot start another one; the
    // command line carries it quoted.
    std::wstring strCommandLine = L"\"" + std::wstring(strPath.GetString()) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = kShowWindow;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(strPath.GetString(), strCommandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &info)) {
        m_dwCode = GetLastError();
        m_dwStage = kStageNoHelper;
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], CreateOrbDocProcess failed, err[%lu]", m_pContext, m_dwCode);
        return FALSE;
    }
    m_dwHelperProcessId = info.dwProcessId;
    FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], CreateOrbDocProcess suc, dwProcId[%lu]", m_pContext,
                info.dwProcessId);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return TRUE;
}

HRESULT IPCSDocMgr::SendCommand(BYTE* pRecord) {
    if (m_pCommand == nullptr || m_pCallback == nullptr || pRecord == nullptr) return E_FAIL;
    const DWORD dwCode = Block::ReadWord(pRecord, Block::Cmd::kCode);
    if (dwCode == Block::Cmd::kOpen && (!TextFits(pRecord, Block::Cmd::kPath, Block::kTextChars) ||
                                        !TextFits(pRecord, Block::Cmd::kCacheFolder, Block::kTextChars)))
        return E_INVALIDARG;  // a path the helper would read past its field
    Block::WriteWord(pRecord, Block::Cmd::kCode, 0);
    Block::WriteWord(pRecord, Block::Cmd::kAccount, Util::Contact::GetSelfUin());
    std::memcpy(m_pCommand, pRecord, Block::kCommandSize);
    Block::WriteWord(m_pCommand, Block::Cmd::kCode, dwCode);
    return S_OK;
}

bool IPCSDocMgr::CheckCallback(BYTE* pRecord) const {
    const DWORD dwCode = Block::ReadWord(pRecord, Block::Cb::kCode);
    if (dwCode > Block::Cb::kLastCode) return false;
    if (dwCode == Block::Cb::kOpenResult &&
        (Block::ReadWord(pRecord, Block::Cb::kSlideCount) > kMaxSlideCount ||
         Block::ReadWord(pRecord, Block::Cb::kWidth) > kMaxSlideSide ||
         Block::ReadWord(pRecord, Block::Cb::kHeight) > kMaxSlideSide)) {
        // Kept as a failed open, so the session leaves its opening state.
        Block::WriteWord(pRecord, Block::Cb::kResult, 0);
        for (std::size_t offset : {Block::Cb::kWindow, Block::Cb::kSlide, Block::Cb::kSlideCount, Block::Cb::kWidth,
                                   Block::Cb::kHeight})
            Block::WriteWord(pRecord, offset, 0);
    }
    if (dwCode == Block::Cb::kActivateWindow) {
        auto* hWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(Block::ReadWord(pRecord, Block::Cb::kWindow)));
        DWORD dwOwner = 0;
        if (hWnd == nullptr || GetWindowThreadProcessId(hWnd, &dwOwner) == 0 || dwOwner == 0 ||
            dwOwner != m_dwHelperProcessId)
            return false;
    }
    return true;
}

HRESULT IPCSDocMgr::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kPollTimerId) return S_OK;
    BYTE record[Block::kCallbackSize] = {};
    if (m_pCommand != nullptr && m_pCallback != nullptr) {
        std::memcpy(record, m_pCallback, Block::kCallbackSize);
        Block::WriteWord(m_pCallback, Block::Cb::kCode, 0);
        Block::WriteWord(m_pCallback, Block::Cb::kPollCounter, Block::ReadWord(m_pCallback, Block::Cb::kPollCounter) + 1);
        Block::WriteWord(m_pCommand, Block::Cmd::kReserved, 0);
    }
    // The text always ends inside its field.
    record[Block::Cb::kText + Block::Cb::kTextBytes - 2] = 0;
    record[Block::Cb::kText + Block::Cb::kTextBytes - 1] = 0;
    const DWORD dwCode = Block::ReadWord(record, Block::Cb::kCode);
    const DWORD dwCounter = Block::ReadWord(record, Block::Cb::kPollCounter);
    if (dwCode == Block::Cb::kStopped || dwCounter > kMaxPollsUnanswered) {
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], 子进程已退出: scCmd[%d], nNotifyCnt[%d]", m_pContext,
                    static_cast<int>(dwCode), static_cast<int>(dwCounter));
        Block::WriteWord(record, Block::Cb::kCode, Block::Cb::kStopped);
    } else if (dwCode != 0 && !CheckCallback(record)) {
        FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr::OnTimer, callback dropped: scCmd[%lu]", m_pContext,
                    dwCode);
        return S_OK;
    }
    if (Block::ReadWord(record, Block::Cb::kCode) != 0 && m_pContext != nullptr && m_pfnCallback != nullptr)
        m_pfnCallback(m_pContext, record);
    return S_OK;
}

void IPCSDocMgr::UnInit() {
    if (!m_bInitialised) return;
    FOLIO_AVLOG(2, kTag, L"CCFPptShareLogic[%p], IPCSDocMgr UnInit, pFun[%p]", m_pContext,
                AddressOf(m_pfnCallback));
    m_bInitialised = false;
    BYTE stop[Block::kCommandSize] = {};
    Block::WriteWord(stop, Block::Cmd::kCode, Block::Cmd::kStop);
    SendCommand(stop);
    CloseSharedMemory();
    m_pfnCallback = nullptr;
    m_pContext = nullptr;
    m_dwHelperProcessId = 0;
    JMTimer::EraseTimerCallback(m_spTimer, kPollTimerId);
}

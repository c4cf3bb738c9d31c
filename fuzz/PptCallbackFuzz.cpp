// The presentation helper's callback records: the input is written into the callback block as
// the helper would, and the manager's poll reads it. What reaches the session must be a known
// code with bounded slide numbers, a window of the helper and a terminated text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "PptShareBlock.h"
#include "documents/ppt/IPCSDocMgr.h"
#include "win/FileApi.h"
#include "win/ProcessSim.h"
#include "win/WinUser.h"

namespace {

namespace Block = PptShareBlock;

DWORD g_dwHelper = 0;

void Check(void*, BYTE* pRecord) {
    const DWORD dwCode = Block::ReadWord(pRecord, Block::Cb::kCode);
    if (dwCode == 0 || dwCode > Block::Cb::kLastCode) std::abort();
    if (dwCode == Block::Cb::kOpenResult &&
        (Block::ReadWord(pRecord, Block::Cb::kSlideCount) > IPCSDocMgr::kMaxSlideCount ||
         Block::ReadWord(pRecord, Block::Cb::kWidth) > IPCSDocMgr::kMaxSlideSide ||
         Block::ReadWord(pRecord, Block::Cb::kHeight) > IPCSDocMgr::kMaxSlideSide))
        std::abort();
    if (dwCode == Block::Cb::kActivateWindow) {
        DWORD dwOwner = 0;
        auto* hWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(Block::ReadWord(pRecord, Block::Cb::kWindow)));
        GetWindowThreadProcessId(hWnd, &dwOwner);
        if (dwOwner != g_dwHelper) std::abort();
    }
    if (pRecord[Block::kCallbackSize - 2] != 0 || pRecord[Block::kCallbackSize - 1] != 0) std::abort();
}

// The helper's own view of the block, made once the manager runs.
BYTE* HelperBlock() {
    static BYTE* s_pBlock = [] {
        win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), [](DWORD pid) { g_dwHelper = pid; });
        static int s_context = 0;
        if (FAILED(IPCSDocMgr::GetInstance()->Init(&Check, &s_context))) std::abort();
        HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                             static_cast<DWORD>(Block::kBlockSize), Block::kName);
        return static_cast<BYTE*>(MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, Block::kBlockSize));
    }();
    return s_pBlock;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BYTE* pBlock = HelperBlock();
    BYTE* pCallback = pBlock + Block::kCallbackOffset;
    std::memset(pCallback, 0, Block::kCallbackSize);
    std::memcpy(pCallback, data, size < Block::kCallbackSize ? size : Block::kCallbackSize);
    IPCSDocMgr::GetInstance()->OnTimer(IPCSDocMgr::kPollTimerId);
    if (Block::ReadWord(pCallback, Block::Cb::kCode) != 0) std::abort();
    return 0;
}

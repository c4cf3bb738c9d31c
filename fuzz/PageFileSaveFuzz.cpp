// A page file arriving in ranges from a server: any bytes saved by the download stream into a
// local file of about their size, the header first, then each page from where it stopped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "documents/pagefile/HttpDocTlvStream.h"
#include "documents/pagefile/PageFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 0x100000) return 0;
    // The local file is one byte longer than the file, or up to 31 bytes shorter.
    const std::size_t shorter = data[0] % 32;
    const std::size_t local = std::max<std::size_t>(1, size + 1 > shorter ? size + 1 - shorter : 1);
    std::vector<BYTE> localData(local, 0);
    auto* pStream = new CHttpDocTlvStream;
    if (SUCCEEDED(pStream->SetData(localData.data(), static_cast<DWORD>(localData.size())))) {
        const std::size_t first = std::min<std::size_t>(size, CHttpDocTlvStream::kMaxRangeBytes);
        pStream->SaveReceived(CHttpDocTlvStream::kPageHeader, std::vector<BYTE>(data, data + first), 0);
        // Each page gets what the server holds from the page's position on.
        for (int page = 0; page < 4; ++page) {
            const std::size_t at = std::min<std::size_t>(size, static_cast<std::size_t>(page) * 97 + first / 2);
            if (at >= size) break;
            pStream->SaveReceived(page, std::vector<BYTE>(data + at, data + size), 0);
        }
        BOOL bComplete = FALSE;
        pStream->IsDownloadComplete(&bComplete);
    }
    pStream->Release();
    return 0;
}

// A page file from a peer: any bytes through the reader's header checks, the page checks and
// the page decoding of every index, and the same bytes as a picture for the image object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "documents/pagefile/DocTlvStream.h"
#include "hearth/DataUtil.h"
#include "zk/ImageObjSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<BYTE> bytes(data, data + size);  // the reader may write bad-page marks into it
    auto* pReader = new CDocTlvStream;
    if (SUCCEEDED(pReader->SetData(bytes.data(), static_cast<DWORD>(bytes.size()))) &&
        SUCCEEDED(pReader->LoadHeader())) {
        BOOL bDone = FALSE;
        pReader->IsDocComplete(&bDone);
        DWORD dwCount = 0;
        if (SUCCEEDED(pReader->GetTotalPageCount(&dwCount))) {
            for (DWORD i = 0; i <= dwCount; ++i) {
                BOOL bValid = FALSE;
                pReader->IsPageValid(i, &bValid);
                CJMComPtr<IUnknown> spImage;
                pReader->GetPageData(i, &spImage, nullptr);
            }
        }
    }
    pReader->Release();

    CJMComPtr<ImageObj> spImage;
    CJMComPtr<IJMBuffer> spBuffer;
    if (SUCCEEDED(zk::sim::CreateImageObj(com::IidOf<ImageObj>(), reinterpret_cast<void**>(&spImage))) &&
        Util::Data::CreateJMBuffer(&spBuffer) && SUCCEEDED(spBuffer->SetData(data, static_cast<DWORD>(size))))
        spImage->LoadFromBuffer(spBuffer);
    return 0;
}

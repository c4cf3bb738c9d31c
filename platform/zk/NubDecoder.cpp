#include "zk/NubDecoder.h"

#include <filesystem>
#include <string>

#include "hearth/FileUtil.h"
#include "hearth/StrConv.h"
#include "zk/HostObjects.h"

struct NubStub {
    std::wstring path;  // the host path
};

namespace {

// What a made decoder holds: nothing beyond a mark that it was made.
struct NubDecoderState {
    bool bMade = true;
};

}  // namespace

NubStub* nubCreateStub(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0') return nullptr;
    const std::wstring path = hearth::Utf8ToWide(pszPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(FS::ConvertToPureFile(CJMStringW(path)).str()), ec))
        return nullptr;
    return new NubStub{path};
}

void nubDeleteStub(NubStub* pStub) { delete pStub; }

BOOL nubCreateDecoder(NubDecoderContext* pContext) {
    if (pContext == nullptr) return FALSE;
    *pContext = NubDecoderContext{};
    pContext->pDecoder = new NubDecoderState;
    return TRUE;
}

BOOL nubReadImageInfo(NubDecoderContext* pContext) {
    if (pContext == nullptr || pContext->pDecoder == nullptr || pContext->pStub == nullptr) return FALSE;
    return ReadImageFileInfo(pContext->pStub->path.c_str(), &pContext->dwFormat, &pContext->dwWidth,
                             &pContext->dwHeight);
}

void nubDestroyDecoder(NubDecoderContext* pContext) {
    if (pContext == nullptr) return;
    delete static_cast<NubDecoderState*>(pContext->pDecoder);
    pContext->pDecoder = nullptr;
}

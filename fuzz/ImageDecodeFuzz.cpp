// A picture file's bytes through the framework's decoders (PNG and JPEG into 32-bit pixels),
// and the decoded picture scaled smoothly as the texture library does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tessel/Tessel.h"
#include "zk/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<BYTE> bytes(data, data + size);
    int cx = 0, cy = 0;
    std::vector<std::uint32_t> pixels;
    if (!zk::DecodeArgb(bytes, &cx, &cy, &pixels)) return 0;
    if (pixels.size() != static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy)) __builtin_trap();
    HGTEXTURE hTexture = Tessel::CreateTexture(cx, cy, 0);
    if (BYTE* bits = Tessel::LockTextureBits(hTexture, nullptr)) {
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
        Tessel::UnlockTextureBits(hTexture);
    }
    HGTEXTURE hSmall = Tessel::ResizeTexture(hTexture, cx / 3 + 1, cy / 2 + 1, Tessel::kResizeSmooth);
    Tessel::DeleteTexture(hSmall);
    Tessel::DeleteTexture(hTexture);
    return 0;
}

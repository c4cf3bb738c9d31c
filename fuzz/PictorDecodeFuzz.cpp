// An image file's bytes through the image library's decoders (BMP and GIF of its own, JPEG and
// PNG through the framework's), every frame read, then written again as BMP and GIF.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictor/Pictor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CxImage image;
    if (!image.Decode(data, static_cast<DWORD>(size), CXIMAGE_FORMAT_UNKNOWN)) return 0;
    if (image.GetWidth() == 0 || image.GetHeight() == 0 || image.GetNumFrames() < 1) __builtin_trap();
    for (long n = 0; n < image.GetNumFrames(); ++n) {
        image.SetFrame(n);
        image.GetPixelColor(image.GetWidth() - 1, image.GetHeight() - 1);
    }
    // Small pictures only: the encoders are not what is fuzzed.
    if (static_cast<std::uint64_t>(image.GetWidth()) * image.GetHeight() <= 4096) {
        std::vector<BYTE> out;
        image.Encode(CXIMAGE_FORMAT_BMP, out);
        image.Encode(CXIMAGE_FORMAT_GIF, out);
    }
    return 0;
}

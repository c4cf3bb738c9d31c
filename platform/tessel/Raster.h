// The pixels of a texture (inside the library).
#pragma once

#include <cstdint>
#include <vector>

namespace tessel {

// 0xAARRGGBB, not premultiplied, rows top to bottom without padding.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    void Resize(int cx, int cy);
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The colour at a point of the raster (pixel i spans [i, i + 1)): the pixel under it, or
    // smoothly between the nearest pixel centres.
    std::uint32_t Sample(double x, double y, bool smooth) const;
    // {alpha, red * alpha, green * alpha, blue * alpha} back to a pixel.
    static std::uint32_t Pack(const double acc[4]);
};

// Scales `src` to the size `dst` has.
void ScaleInto(const Raster& src, Raster& dst, bool smooth);

}  // namespace tessel

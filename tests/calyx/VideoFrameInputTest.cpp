// The share stream's frame input of the scripted video logic: each picture is recorded with
// its format, byte count, size and how much of it is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "calyx/VideoEngineSim.h"

namespace {

TEST(VideoFrameInputTest, EachFrameIsRecordedWithItsFormatCountAndSize) {
    auto script = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<IAVGVideoLogic> spVideo = calyx::sim::NewVideoLogic(script);
    ASSERT_TRUE(spVideo);
    // Eight pixels of four bytes make the 32 bytes passed with the first frame.
    const std::vector<DWORD> pixels(4 * 2, 0xFF112233);
    const auto* pBytes = reinterpret_cast<const BYTE*>(pixels.data());
    EXPECT_EQ(spVideo->InputVideoFrame(8, pBytes, 32, 4, 2, 0), S_OK);
    // Accepted although one pixel would need 4 bytes: the 3 bytes are recorded and the first pixel
    // is reported as 0 instead of being read past the given count.
    EXPECT_EQ(spVideo->InputVideoFrame(8, pBytes, 3, 1, 1, 0), S_OK);
    EXPECT_EQ(spVideo->InputVideoFrame(8, nullptr, 16, 2, 2, 0), E_POINTER);

    ASSERT_EQ(script->inputFrames.size(), 2u) << "a frame without bytes is refused unrecorded";
    const calyx::sim::InputFrame& first = script->inputFrames[0];
    EXPECT_EQ(first.nFormat, 8);
    EXPECT_EQ(first.dwSize, 32u);
    EXPECT_EQ(first.dwWidth, 4u);
    EXPECT_EQ(first.dwHeight, 2u);
    EXPECT_EQ(first.dwFirstPixel, 0xFF112233u);
    EXPECT_EQ(script->inputFrames[1].dwFirstPixel, 0u) << "fewer than 4 bytes have no pixel";
    // Pictures go into their own list, so feeding frames does not disturb a test that compares the
    // recorded calls.
    EXPECT_TRUE(script->calls.empty());
}

TEST(VideoFrameInputTest, InkedCountsThePixelsThatAreNotWhite) {
    auto script = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<IAVGVideoLogic> spVideo = calyx::sim::NewVideoLogic(script);
    std::vector<DWORD> pixels(4 * 2, 0xFFFFFFFF);
    pixels[1] = 0xFF000000;
    // Counted as drawn on, because all 32 bits are compared, alpha included; together with pixel 1
    // that makes the 2 expected below.
    pixels[6] = 0x00FFFFFF;  // transparent white is not the white background
    const auto* pBytes = reinterpret_cast<const BYTE*>(pixels.data());
    spVideo->InputVideoFrame(8, pBytes, 32, 4, 2, 0);
    // Reuses the same buffer for the second picture. The first frame's count must still be 2
    // afterwards, so it has to be worked out during the call and not from the buffer later.
    std::fill(pixels.begin(), pixels.end(), 0xFFFFFFFF);
    spVideo->InputVideoFrame(8, pBytes, 32, 4, 2, 0);
    ASSERT_EQ(script->inputFrames.size(), 2u);
    EXPECT_EQ(script->inputFrames[0].dwInked, 2u);
    EXPECT_EQ(script->inputFrames[1].dwInked, 0u);
}

}  // namespace

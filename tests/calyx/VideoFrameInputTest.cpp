// The share stream's frame input of the scripted video logic: each picture is recorded with
// its format, byte count and size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "calyx/VideoEngineSim.h"

namespace {

TEST(VideoFrameInputTest, EachFrameIsRecordedWithItsFormatCountAndSize) {
    auto script = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<IAVGVideoLogic> spVideo = calyx::sim::NewVideoLogic(script);
    ASSERT_TRUE(spVideo);
    const std::vector<DWORD> pixels(4 * 2, 0xFF112233);
    const auto* pBytes = reinterpret_cast<const BYTE*>(pixels.data());
    EXPECT_EQ(spVideo->InputVideoFrame(8, pBytes, 32, 4, 2, 0), S_OK);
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
    EXPECT_TRUE(script->calls.empty());
}

}  // namespace

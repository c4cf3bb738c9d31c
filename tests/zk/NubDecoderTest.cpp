// The host's image decoder in its calling form: stub, context, image information.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <png.h>

#include "com/ComPtr.h"
#include "zk/HostObjects.h"
#include "zk/ImageObjSim.h"
#include "zk/NubDecoder.h"

namespace {

class NubDecoderTest : public ::testing::Test {
protected:
    NubDecoderTest() { std::filesystem::create_directories(m_dir); }
    ~NubDecoderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // The host path of a new file in the test's folder.
    std::string Picture(const std::string& name, DWORD dwFormat, DWORD dwWidth, DWORD dwHeight) {
        const std::string native = (m_dir / name).string();
        EXPECT_TRUE(zk::sim::WriteImageFile(native, dwFormat, dwWidth, dwHeight, 4096));
        return "OSRoot:" + native;
    }
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("folio-nub-" + std::to_string(::getpid()));
};

TEST_F(NubDecoderTest, TheContextCarriesTheWholeStubPointer) {
    static_assert(sizeof(NubDecoderContext::pStub) == sizeof(void*));
    NubStub* pStub = nubCreateStub(Picture("a.png", kImageFormatPng, 640, 480).c_str());
    ASSERT_NE(pStub, nullptr);
    NubDecoderContext context;
    ASSERT_TRUE(nubCreateDecoder(&context));
    context.pStub = pStub;
    EXPECT_EQ(context.pStub, pStub) << "read back as stored";
    // Heap addresses of this process lie above 4 GiB: 32 bits would cut them.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(pStub), std::uintptr_t{0xFFFFFFFFu});
    ASSERT_TRUE(nubReadImageInfo(&context));
    EXPECT_EQ(context.dwFormat, kImageFormatPng);
    EXPECT_EQ(context.dwWidth, 640u);
    EXPECT_EQ(context.dwHeight, 480u);
    nubDeleteStub(pStub);
    nubDestroyDecoder(&context);
    EXPECT_EQ(context.pDecoder, nullptr);
}

TEST_F(NubDecoderTest, ImageInformationByFormat) {
    const struct {
        const char* name;
        DWORD dwFormat, dwWidth, dwHeight;
    } cases[] = {
        {"a.gif", kImageFormatGif, 320, 240},
        {"a.jpg", kImageFormatJpeg, 800, 600},
        {"a.png", kImageFormatPng, 1, 65535},
        {"a.bin", kImageFormatUnknown, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NubStub* pStub = nubCreateStub(Picture(c.name, c.dwFormat, c.dwWidth, c.dwHeight).c_str());
        ASSERT_NE(pStub, nullptr);
        NubDecoderContext context;
        ASSERT_TRUE(nubCreateDecoder(&context));
        context.pStub = pStub;
        EXPECT_TRUE(nubReadImageInfo(&context));
        EXPECT_EQ(context.dwFormat, c.dwFormat);
        EXPECT_EQ(context.dwWidth, c.dwWidth);
        EXPECT_EQ(context.dwHeight, c.dwHeight);
        nubDeleteStub(pStub);
        nubDestroyDecoder(&context);
    }
}

TEST_F(NubDecoderTest, MissingPiecesRefuse) {
    EXPECT_EQ(nubCreateStub(nullptr), nullptr);
    EXPECT_EQ(nubCreateStub(""), nullptr);
    EXPECT_EQ(nubCreateStub(("OSRoot:" + (m_dir / "none.jpg").string()).c_str()), nullptr);
    EXPECT_EQ(nubCreateStub(("OSRoot:" + m_dir.string()).c_str()), nullptr) << "a folder";
    EXPECT_FALSE(nubCreateDecoder(nullptr));
    NubDecoderContext context;
    EXPECT_FALSE(nubReadImageInfo(&context)) << "no decoder";
    ASSERT_TRUE(nubCreateDecoder(&context));
    EXPECT_FALSE(nubReadImageInfo(&context)) << "no stub";
    nubDestroyDecoder(&context);
    nubDestroyDecoder(nullptr);
    nubDeleteStub(nullptr);
}

// The host's image object loads a PNG as well as a JPEG: its colours, without the alpha.
TEST_F(NubDecoderTest, TheImageObjectLoadsAPng) {
    const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0x800000FFu};  // red, half-transparent blue
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_BGRA;
    const std::string png = (m_dir / "two.png").string();
    ASSERT_TRUE(png_image_write_to_file(&image, png.c_str(), 0, pixels.data(), 0, nullptr));
    CJMComPtr<ImageObj> spImage;
    ASSERT_EQ(zk::sim::CreateImageObj(com::IidOf<ImageObj>(), reinterpret_cast<void**>(&spImage)), S_OK);
    ASSERT_EQ(spImage->LoadFromFile((L"OSRoot:" + std::filesystem::path(png).wstring()).c_str()), S_OK);
    SIZE size{};
    EXPECT_EQ(spImage->GetSize(&size), S_OK);
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 1);
    zk::sim::ImagePixels read;
    ASSERT_TRUE(zk::sim::PixelsOf(spImage, &read));
    EXPECT_EQ(read.rgb, (std::vector<BYTE>{0xFF, 0, 0, 0, 0, 0xFF}));
    // Bytes that are neither leave it empty.
    zk::sim::WriteImageFile((m_dir / "fake.png").string(), kImageFormatPng, 4, 4, 64);
    EXPECT_EQ(spImage->LoadFromFile((L"OSRoot:" + (m_dir / "fake.png").wstring()).c_str()), E_FAIL);
    EXPECT_EQ(spImage->GetSize(&size), E_FAIL);
}

}  // namespace

// Textures in the framework: an element's picture, texture objects, pictures from files, the
// paint message and an element tree printed into a texture.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "tessel/sim.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace {

using tessel::sim::TexturePixel;

constexpr DWORD kRed = 0xFFFF0000u;
constexpr DWORD kBlue = 0xFF0000FFu;

// Paints a point of colour at (1, 1) of the canvas of every paint message it hears.
struct CPainter : com::CComObjectRootEx, IZKMessageListener {
    FOLIO_COM_MAP(CPainter, IZKMessageListener)
    DWORD color = 0xFF00FF00u;
    int painted = 0;
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) override {
        if (pMsg->dwMsg != ZKMsg_Paint) return S_OK;
        ++painted;
        Tessel::SetColor(pMsg->hCanvas, color);
        Tessel::DrawPoint(pMsg->hCanvas, 1, 1);
        *pbHandled = TRUE;
        return S_OK;
    }
};

CJMComPtr<IZKTextureSupporter> PictureOf(IZKElement* pElement) {
    return com::QueryTo<IZKTextureSupporter>(pElement);
}

void Place(IZKElement* pElement, LONG l, LONG t, LONG r, LONG b) {
    const RECT rc{l, t, r, b};
    pElement->SetRect(&rc);
}

class ZKTextureTest : public ::testing::Test {
protected:
    void SetUp() override { textures = tessel::sim::LiveTextures(); }
    void TearDown() override {
        zk::sim::ResetElements();
        EXPECT_EQ(tessel::sim::LiveTextures(), textures) << "a texture leaked";
    }
    std::size_t textures = 0;
};

TEST_F(ZKTextureTest, AnElementTakesItsTextureOverAndLetsItGoWithItself) {
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"Shot");
    CJMComPtr<IZKTextureSupporter> spPicture = PictureOf(spFrame);
    ASSERT_TRUE(spPicture);
    HGTEXTURE first = tessel::sim::SolidTexture(2, 2, kRed);
    HGTEXTURE second = tessel::sim::SolidTexture(2, 2, kBlue);

    EXPECT_EQ(spPicture->SetImageMode(kZKImageModeStretch), S_OK);
    EXPECT_EQ(spPicture->SetTexture(first), S_OK);
    EXPECT_EQ(zk::sim::PictureOf(spFrame).texture, first);
    EXPECT_EQ(zk::sim::PictureOf(spFrame).imageMode, kZKImageModeStretch);
    EXPECT_EQ(tessel::sim::TextureRefs(first), 1) << "taken over, not shared";

    EXPECT_EQ(spPicture->SetTexture(second), S_OK);
    EXPECT_FALSE(tessel::sim::IsTexture(first)) << "the one before is let go";

    HGTEXTURE gone = tessel::sim::SolidTexture(1, 1, kRed);
    Tessel::DeleteTexture(gone);
    EXPECT_EQ(spPicture->SetTexture(gone), E_INVALIDARG);
    EXPECT_EQ(zk::sim::PictureOf(spFrame).texture, second);

    spFrame->Destroy();
    EXPECT_FALSE(tessel::sim::IsTexture(second)) << "goes with the element";
    HGTEXTURE late = tessel::sim::SolidTexture(1, 1, kRed);
    EXPECT_EQ(spPicture->SetTexture(late), E_FAIL);
    Tessel::DeleteTexture(late);
}

TEST_F(ZKTextureTest, ATextureObjectHoldsItsTextureDrawsItAndSharesItWithAnElement) {
    CJMComPtr<IZKTexture> spTexture;
    EXPECT_EQ(Util::ZK::CreateTextureObject(nullptr, &spTexture), E_INVALIDARG);
    HGTEXTURE t = tessel::sim::SolidTexture(1, 1, kBlue);
    ASSERT_EQ(Util::ZK::CreateTextureObject(t, &spTexture), S_OK);
    HGTEXTURE held = nullptr;
    spTexture->GetHandle(&held);
    EXPECT_EQ(held, t);
    SIZE size{};
    EXPECT_EQ(spTexture->GetSize(&size), S_OK);
    EXPECT_EQ(size.cx, 1);

    HGCANVAS c = Tessel::CreateCanvas(4, 2, 0);
    const RECT right{2, 0, 4, 2};
    EXPECT_EQ(spTexture->Draw(c, &right, Tessel::kDrawCopy), S_OK);
    EXPECT_EQ(tessel::sim::CanvasPixels(c), (std::vector<DWORD>{0, 0, kBlue, kBlue, 0, 0, kBlue, kBlue}));
    Tessel::DeleteCanvas(c);

    // An element shows the object's texture with a reference of its own.
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"State");
    ASSERT_EQ(PictureOf(spFrame)->SetTextureObject(spTexture), S_OK);
    EXPECT_EQ(zk::sim::PictureOf(spFrame).texture, t);
    EXPECT_EQ(tessel::sim::TextureRefs(t), 2);
    spFrame->Destroy();
    EXPECT_EQ(tessel::sim::TextureRefs(t), 1) << "the object keeps its own";
    spTexture = nullptr;
    EXPECT_FALSE(tessel::sim::IsTexture(t));
}

TEST_F(ZKTextureTest, APictureFileBecomesATexture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "folio-zk-texture";
    std::filesystem::create_directories(dir);
    // A 2 x 1 PNG: opaque red, then blue at half alpha (B, G, R, A in memory).
    const std::vector<std::uint32_t> pixels = {kRed, 0x800000FFu};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_BGRA;
    const std::string png = (dir / "two.png").string();
    ASSERT_TRUE(png_image_write_to_file(&image, png.c_str(), 0, pixels.data(), 0, nullptr));
    const std::string junk = (dir / "junk.png").string();
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);

    HGTEXTURE t = Util::ZK::CreateTextureFromFile(std::filesystem::path(png).wstring().c_str(), 1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(tessel::sim::TexturePixels(t), (std::vector<DWORD>{kRed, 0x800000FFu}));
    Tessel::DeleteTexture(t);

    EXPECT_EQ(Util::ZK::CreateTextureFromFile(std::filesystem::path(junk).wstring().c_str(), 1, 1), nullptr);
    EXPECT_EQ(Util::ZK::CreateTextureFromFile((dir / "missing.png").wstring().c_str(), 1, 1), nullptr);
    EXPECT_EQ(Util::ZK::CreateTextureFromFile(L"", 1, 1), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(ZKTextureTest, AJpegClaimingAHugeSizeIsRefusedBeforeItsPixelsAreMade) {
    std::ifstream in(std::string(FOLIO_TEST_SOURCE_DIR) + "/fuzz/corpus/image_decode/rgb-4x2.jpg", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 10u);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "folio-zk-huge.jpg";
    const auto write = [&file](const std::vector<char>& b) {
        std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    };
    write(bytes);
    HGTEXTURE t = Util::ZK::CreateTextureFromFile(file.wstring().c_str(), 1, 1);
    ASSERT_NE(t, nullptr) << "the picture as it is";
    SIZE size{};
    Tessel::GetTextureSize(t, &size);
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 2);
    Tessel::DeleteTexture(t);
    // The frame header (FF C0, length, precision, height, width) claims 65535 x 65535.
    std::size_t at = 2;
    while (at + 9 < bytes.size() && !(static_cast<BYTE>(bytes[at]) == 0xFF && static_cast<BYTE>(bytes[at + 1]) == 0xC0))
        ++at;
    ASSERT_LT(at + 9, bytes.size());
    for (std::size_t i = at + 5; i < at + 9; ++i) bytes[i] = static_cast<char>(0xFF);
    write(bytes);
    EXPECT_EQ(Util::ZK::CreateTextureFromFile(file.wstring().c_str(), 1, 1), nullptr);
    std::filesystem::remove(file);
}

TEST_F(ZKTextureTest, ThePaintMessageHandsTheListenerACanvasOfTheElementsSize) {
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"Overlay");
    Place(spFrame, 10, 10, 14, 13);
    EXPECT_EQ(zk::sim::Paint(spFrame), nullptr) << "nobody paints";
    CJMComPtr<com::CComObjectNoLock<CPainter>> spPainter;
    com::MakeObject(spPainter);
    com::QueryTo<IZKMessageSupporter>(spFrame.p())->AddMessageListener(spPainter);
    HGCANVAS c = zk::sim::Paint(spFrame);
    ASSERT_NE(c, nullptr);
    SIZE size{};
    Tessel::GetCanvasSize(c, &size);
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 3);
    EXPECT_EQ(tessel::sim::CanvasPixel(c, 1, 1), 0xFF00FF00u);
    Tessel::DeleteCanvas(c);
}

TEST_F(ZKTextureTest, PrintFrameDrawsFillsPicturesAndPaintsOfTheShownTree) {
    // A 6 x 4 frame at (100, 50) filled red; a child with a blue picture stretched over its
    // 2 x 2 at (102, 51); a hidden child that would cover everything; a painted child.
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"DocFrame");
    Place(spFrame, 100, 50, 106, 54);
    com::QueryTo<IZKAttributeSupporter>(spFrame.p())->SetAttribute(L"fill", L"#FF0000");
    CJMComPtr<IZKFrame> spPic = zk::sim::NewFrame(L"Pic", spFrame);
    Place(spPic, 102, 51, 104, 53);
    PictureOf(spPic)->SetImageMode(kZKImageModeStretch);
    PictureOf(spPic)->SetTexture(tessel::sim::SolidTexture(1, 1, kBlue));
    CJMComPtr<IZKFrame> spHidden = zk::sim::NewFrame(L"Hidden", spFrame);
    Place(spHidden, 100, 50, 106, 54);
    com::QueryTo<IZKAttributeSupporter>(spHidden.p())->SetAttribute(L"fill", L"#FFFFFF");
    spHidden->SetHidden(TRUE);
    CJMComPtr<IZKFrame> spPainted = zk::sim::NewFrame(L"Painted", spFrame);
    Place(spPainted, 103, 51, 106, 54);
    CJMComPtr<com::CComObjectNoLock<CPainter>> spPainter;
    com::MakeObject(spPainter);
    com::QueryTo<IZKMessageSupporter>(spPainted.p())->AddMessageListener(spPainter);

    HGTEXTURE t = Util::ZK::PrintFrame(spFrame, 0x3001F, 1);
    ASSERT_NE(t, nullptr);
    SIZE size{};
    Tessel::GetTextureSize(t, &size);
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 4);
    EXPECT_EQ(TexturePixel(t, 0, 0), kRed);
    EXPECT_EQ(TexturePixel(t, 2, 1), kBlue);
    EXPECT_EQ(TexturePixel(t, 3, 2), kBlue);
    EXPECT_EQ(TexturePixel(t, 4, 2), 0xFF00FF00u) << "the painted child's (1, 1)";
    EXPECT_EQ(TexturePixel(t, 5, 3), kRed);
    EXPECT_EQ(spPainter->painted, 1);
    Tessel::DeleteTexture(t);

    CJMComPtr<IZKFrame> spEmpty = zk::sim::NewFrame(L"Empty");
    EXPECT_EQ(Util::ZK::PrintFrame(spEmpty, 0, 0), nullptr) << "no size";
    EXPECT_EQ(Util::ZK::PrintFrame(nullptr, 0, 0), nullptr);
}

TEST_F(ZKTextureTest, APictureAtItsOwnSizeIsCutToTheElement) {
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"Small");
    Place(spFrame, 0, 0, 2, 1);
    PictureOf(spFrame)->SetTexture(tessel::sim::TextureFromPixels(3, 1, {kRed, kBlue, kBlue}));
    HGTEXTURE t = Util::ZK::PrintFrame(spFrame, 0, 0);
    EXPECT_EQ(tessel::sim::TexturePixels(t), (std::vector<DWORD>{kRed, kBlue}));
    Tessel::DeleteTexture(t);
}

TEST_F(ZKTextureTest, TheDpiHelpersScaleLayoutUnitsToPixels) {
    zk::sim::SetDPIScale(200);
    HGCANVAS c = Util::ZK::DPI::CreateCanvas(3, 2);
    SIZE size{};
    ASSERT_TRUE(Tessel::GetCanvasSize(c, &size));
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 4);
    HGTEXTURE t = tessel::sim::SolidTexture(1, 1, kBlue);
    const RECT one{1, 0, 2, 1};
    EXPECT_TRUE(Util::ZK::DPI::DrawTexture(c, t, &one, Tessel::kDrawBlend));
    zk::sim::SetDPIScale(100);
    EXPECT_EQ(tessel::sim::CanvasPixel(c, 1, 0), 0u);
    EXPECT_EQ(tessel::sim::CanvasPixel(c, 2, 0), kBlue);
    EXPECT_EQ(tessel::sim::CanvasPixel(c, 3, 1), kBlue);
    EXPECT_EQ(tessel::sim::CanvasPixel(c, 4, 0), 0u);
    EXPECT_FALSE(Util::ZK::DPI::DrawTexture(c, t, nullptr, 0));
    Tessel::DeleteTexture(t);
    Tessel::DeleteCanvas(c);
}

}  // namespace

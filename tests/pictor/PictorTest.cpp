// The image library: pictures from bitmaps and pixels, saved in each format and read back by
// the same decoders, the colour-depth reduction, GIF frames, the JPEG settings, bad files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gif_lib.h>
#define XMD_H
#include <jpeglib.h>

#include "hearth/StrConv.h"
#include "pictor/Pictor.h"
#include "tessel/Tessel.h"
#include "win/Gdi.h"

namespace {

// Drives CxImage through making, encoding, saving, loading and decoding pictures, and compares the
// results pixel by pixel. Tests share a small three-colour scene, a colour distance for lossy
// results and a temporary folder that removes itself. Where the library's own reader could hide a
// mistake of its writer, the files are checked or made by other means: expected bytes for BMP,
// giflib for a two-frame GIF and libjpeg for the JPEG header. The last test feeds in damaged data
// and expects a refusal that leaves an empty picture.
constexpr DWORD kWhite = 0xFFFFFFFF;
// Colours are written as 0xAARRGGBB, so this one is red 237, green 36, blue 43.
constexpr DWORD kRed = 0xFFED242B;
constexpr DWORD kBlue = 0xFF2040C0;

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/folio-pictor-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    // CxImage takes wide file names, while giflib and std::filesystem are given the narrow form
    // from Path.
    std::wstring File(const std::string& name) const { return hearth::Utf8ToWide(m_path + "/" + name); }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A 37 x 23 picture of three colours: white, a red bar and a blue corner (odd sizes, so rows
// need padding).
std::vector<DWORD> Scene() {
    // At 24 bits a row is 37 * 3 = 111 bytes, padded to 112 in a BMP. The bar covers rows 8 to 13
    // and the blue square sits in the top left corner alone, so a flipped or mirrored picture does
    // not match.
    std::vector<DWORD> pixels(37 * 23, kWhite);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            if (y >= 8 && y < 14) pixels[static_cast<std::size_t>(y * 37 + x)] = kRed;
            if (x < 5 && y < 5) pixels[static_cast<std::size_t>(y * 37 + x)] = kBlue;
        }
    return pixels;
}

// Gives the largest difference among red, green and blue and ignores alpha. For kRed against
// kWhite the differences are 18, 219 and 212, so the result is 219.
int Distance(DWORD a, DWORD b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

// Every format's file reads back, by its bytes and by its format, with the picture's pixels
// (JPEG near them at quality 100 without subsampling).
TEST(PictorTest, EachFormatSavesAndReadsBackThePicture) {
    struct Case {
        const char* name;
        DWORD dwFormat;
        WORD wBppBack;
        int nTolerance;
    } cases[] = {
        {"x.bmp", CXIMAGE_FORMAT_BMP, 24, 0},
        {"x.gif", CXIMAGE_FORMAT_GIF, 8, 0},
        {"x.jpg", CXIMAGE_FORMAT_JPG, 24, 12},
        {"x.png", CXIMAGE_FORMAT_PNG, 24, 0},
    };
    TempDir dir;
    const std::vector<DWORD> scene = Scene();
    CxImage image;
    ASSERT_TRUE(image.CreateFromArgb(scene.data(), 37, 23));
    image.SetJpegQuality(100);
    image.SetJpegSampling(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(image.Save(dir.File(c.name).c_str(), c.dwFormat));
        // The first pass makes the reader recognise the format from the content, the second names
        // it outright; both must give the same picture.
        for (DWORD dwAsk : {CXIMAGE_FORMAT_UNKNOWN, c.dwFormat}) {
            CxImage back;
            ASSERT_TRUE(back.Load(dir.File(c.name).c_str(), dwAsk));
            EXPECT_EQ(back.GetWidth(), 37u);
            EXPECT_EQ(back.GetHeight(), 23u);
            EXPECT_EQ(back.GetBpp(), c.wBppBack);
            EXPECT_EQ(back.GetNumFrames(), 1);
            int worst = 0;
            for (DWORD y = 0; y < 23; ++y)
                for (DWORD x = 0; x < 37; ++x) worst = std::max(worst, Distance(back.GetPixelColor(x, y), scene[y * 37 + x]));
            EXPECT_LE(worst, c.nTolerance);
        }
        // Read as another format it is refused.
        CxImage wrong;
        // Asks for PNG, except for the PNG file itself, which is asked for as BMP, so the
        // requested format differs from the real one in every case.
        EXPECT_FALSE(wrong.Load(dir.File(c.name).c_str(), c.dwFormat == CXIMAGE_FORMAT_PNG ? CXIMAGE_FORMAT_BMP : CXIMAGE_FORMAT_PNG));
        EXPECT_FALSE(wrong.IsValid());
    }
    EXPECT_FALSE(image.Save(dir.File("x.tif").c_str(), 5)) << "no such format";
    // The refusal must also leave no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("x.tif")));
}

// The BMP layout of a 2 x 1 picture, byte for byte: headers, then one row of BGR padded to 8.
TEST(PictorTest, TheBmpFileIsTheStandardLayout) {
    // All six channel values differ, so swapped channels or swapped pixels would show in the
    // comparison. Two pixels take 6 bytes, padded to 8, which with 54 bytes of headers makes a
    // file of 62.
    const DWORD pixels[] = {0xFF102030, 0xFFA0B0C0};
    CxImage image;
    ASSERT_TRUE(image.CreateFromArgb(pixels, 2, 1));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(image.Encode(CXIMAGE_FORMAT_BMP, bytes));
    const std::vector<BYTE> expected = {
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                 // file header
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
        8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 0, 0,  // the row
    };
    EXPECT_EQ(bytes, expected);
}

TEST(PictorTest, APictureComesFromABitmapsPixels) {
    HGCANVAS hCanvas = Tessel::CreateCanvas(6, 4, 0);
    const RECT all{0, 0, 6, 4}, left{0, 0, 3, 4};
    Tessel::FillSolidRect(hCanvas, &all, kWhite);
    Tessel::FillSolidRect(hCanvas, &left, kRed);
    HDC hMem = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hMem, 6, 4);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    ASSERT_TRUE(BitBlt(hMem, 0, 0, 6, 4, Tessel::GetCanvasHandle(hCanvas), 0, 0, SRCCOPY | CAPTUREBLT));
    // Puts the old bitmap back, so that hBitmap is no longer selected into a device context when
    // the picture is read from it and when it is deleted.
    SelectObject(hMem, hOld);

    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(hBitmap));
    EXPECT_EQ(image.GetWidth(), 6u);
    EXPECT_EQ(image.GetHeight(), 4u);
    EXPECT_EQ(image.GetBpp(), 24);
    // Columns 0 to 2 are red and 3 to 5 are white, so these two points lie on either side of the
    // edge. Column 6 is the first one past the width.
    EXPECT_EQ(image.GetPixelColor(1, 3), kRed);
    EXPECT_EQ(image.GetPixelColor(5, 0), kWhite);
    EXPECT_EQ(image.GetPixelColor(6, 0), 0u) << "outside";
    // A null bitmap is refused even though the object already holds a picture.
    EXPECT_FALSE(image.CreateFromHBITMAP(nullptr));

    DeleteObject(hBitmap);
    DeleteDC(hMem);
    Tessel::DeleteCanvas(hCanvas);
}

TEST(PictorTest, GreyPicturesAreToldAndColoursReduceToAPalette) {
    std::vector<DWORD> greys(16 * 16);
    // Multiplying by 0x010101 copies the index into all three channels, so the 256 pixels run
    // through every grey once and exactly fill an 8-bit palette.
    for (std::size_t i = 0; i < greys.size(); ++i) greys[i] = 0xFF000000 | static_cast<DWORD>(i * 0x010101);
    CxImage grey;
    ASSERT_TRUE(grey.CreateFromArgb(greys.data(), 16, 16));
    EXPECT_TRUE(grey.IsGrayScale());
    // A grey picture written as GIF keeps every grey.
    TempDir dir;
    ASSERT_TRUE(grey.Save(dir.File("g.gif").c_str(), CXIMAGE_FORMAT_GIF));
    CxImage greyBack;
    ASSERT_TRUE(greyBack.Load(dir.File("g.gif").c_str(), CXIMAGE_FORMAT_GIF));
    EXPECT_TRUE(greyBack.IsGrayScale());
    EXPECT_EQ(greyBack.GetPixelColor(15, 15), 0xFFFFFFFFu);
    // Pixel (7, 3) has index 3 * 16 + 7 = 55, which is 0x37 in each channel.
    EXPECT_EQ(greyBack.GetPixelColor(7, 3), 0xFF373737u);

    const std::vector<DWORD> scene = Scene();
    CxImage few;
    ASSERT_TRUE(few.CreateFromArgb(scene.data(), 37, 23));
    EXPECT_FALSE(few.IsGrayScale());
    // The refused depth must leave the picture usable, since the same object is reduced to 8 bits
    // next.
    EXPECT_FALSE(few.DecreaseBpp(4));
    ASSERT_TRUE(few.DecreaseBpp(8));
    EXPECT_EQ(few.GetBpp(), 8);
    EXPECT_EQ(few.GetPixelColor(20, 10), kRed) << "three colours keep their own palette";

    // A picture of more than 256 colours gets the even spread, each pixel near its colour.
    std::vector<DWORD> many(64 * 64);
    // Red follows the column in steps of 4 and green rises by one every 16 pixels, so all 4096
    // pixels differ. Index 100, at column 36 of row 1, gets red 144 and green 6.
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = 0xFF000000 | static_cast<DWORD>((i * 4) & 0xFF) << 16 | static_cast<DWORD>((i / 16) & 0xFF) << 8 | 0x55;
    CxImage spread;
    ASSERT_TRUE(spread.CreateFromArgb(many.data(), 64, 64));
    ASSERT_TRUE(spread.DecreaseBpp(8));
    int worst = 0;
    for (DWORD y = 0; y < 64; ++y)
        for (DWORD x = 0; x < 64; ++x) worst = std::max(worst, Distance(spread.GetPixelColor(x, y), many[y * 64 + x]));
    // Eight levels from 0 to 255 lie 255 / 7, about 36.4, apart, so the nearest is at most about
    // 18.2 away, which rounds up to 19.
    EXPECT_LE(worst, 19) << "at most half a step of the eight reds and greens";
    ASSERT_TRUE(spread.Save(dir.File("s.bmp").c_str(), CXIMAGE_FORMAT_BMP));
    CxImage spreadBack;
    ASSERT_TRUE(spreadBack.Load(dir.File("s.bmp").c_str(), CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_EQ(spreadBack.GetBpp(), 8) << "an 8-bit picture is written with its palette";
    EXPECT_EQ(spreadBack.GetPixelColor(9, 40), spread.GetPixelColor(9, 40));
}

// A two-frame GIF written with giflib: the second frame covers a part of the first, with a
// transparent index that leaves the first frame's pixels.
TEST(PictorTest, EveryFrameOfAGifIsReadAndTheFirstCanBeChosen) {
    TempDir dir;
    const std::string path = dir.Path("two.gif");
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[4] = {{255, 255, 255}, {237, 36, 43}, {32, 64, 192}, {0, 0, 0}};
    // giflib accepts only a power of two as the number of colours, so a fourth entry fills the
    // map; its index 3 becomes the transparent one. The map is a separate object and is freed
    // after the file is closed.
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Selects the GIF89 signature, which the graphics control extension needs. It has to come
    // before the screen descriptor, because the signature is written with that.
    EGifSetGifVersion(gif, true);
    ASSERT_EQ(EGifPutScreenDesc(gif, 4, 2, 2, 0, map), GIF_OK);
    // Both rows go out in one call: the upper row is red and the lower one white.
    GifByteType first[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 4, 2, false, nullptr), GIF_OK);
    ASSERT_EQ(EGifPutLine(gif, first, 8), GIF_OK);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = 3;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // A graphics control block applies to the image that follows it, so it is written between the
    // two frames and leaves the first one opaque.
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), GIF_OK);
    GifByteType second[2] = {2, 3};
    // The second frame is 2 x 1 at (1, 1), so index 2 paints (1, 1) blue and the transparent index
    // 3 falls on (2, 1).
    ASSERT_EQ(EGifPutImageDesc(gif, 1, 1, 2, 1, false, nullptr), GIF_OK);
    ASSERT_EQ(EGifPutLine(gif, second, 2), GIF_OK);
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);

    CxImage image;
    ASSERT_TRUE(image.Load(hearth::Utf8ToWide(path).c_str(), CXIMAGE_FORMAT_GIF));
    EXPECT_EQ(image.GetNumFrames(), 2);
    EXPECT_EQ(image.GetBpp(), 8);
    EXPECT_TRUE(image.SetFrame(1));
    EXPECT_EQ(image.GetPixelColor(1, 1), kBlue);
    EXPECT_EQ(image.GetPixelColor(2, 1), kWhite) << "transparent: the first frame shows";
    // Lies outside the second frame's rectangle, so the first frame's red has to remain.
    EXPECT_EQ(image.GetPixelColor(0, 0), kRed);
    EXPECT_FALSE(image.SetFrame(2));
    // Going back must give the first frame without the blue pixel, and it also makes frame 0 the
    // one that the save below writes.
    EXPECT_TRUE(image.SetFrame(0));
    EXPECT_EQ(image.GetFrame(), 0);
    EXPECT_EQ(image.GetPixelColor(1, 1), kWhite);
    // Saving writes the chosen frame alone.
    ASSERT_TRUE(image.Save(dir.File("first.gif").c_str(), CXIMAGE_FORMAT_GIF));
    CxImage first1;
    ASSERT_TRUE(first1.Load(dir.File("first.gif").c_str(), CXIMAGE_FORMAT_GIF));
    EXPECT_EQ(first1.GetNumFrames(), 1);
    EXPECT_EQ(first1.GetPixelColor(1, 1), kWhite);
}

// Reads the sampling factors and the quantisation of a JPEG's first component.
struct JpegHeader {
    // The zeros double as the sign of failure, since valid sampling factors and quantisation steps
    // are at least 1.
    int h = 0, v = 0, firstQuant = 0;
};
struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to it, and OnJpegError casts that
    // pointer to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// An error_exit handler must not return to libjpeg, and the default one ends the process, so
// control jumps back into ReadJpegHeader.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
JpegHeader ReadJpegHeader(const std::vector<BYTE>& bytes) {
    JpegHeader out;
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    // Set before the first library call that can fail; a jump without a saved point would be
    // undefined behaviour.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        // Returns a fresh object and not out, because locals changed after setjmp have
        // indeterminate values once longjmp has come back.
        return JpegHeader{};
    }
    jpeg_create_decompress(&cinfo);
    // The source reads straight from the vector, which must stay alive and unchanged until the
    // decompressor is destroyed.
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // Stops at the start of the image data, by which time the tables that precede it are loaded;
    // no pixels are decoded.
    jpeg_read_header(&cinfo, TRUE);
    out.h = cinfo.comp_info[0].h_samp_factor;
    out.v = cinfo.comp_info[0].v_samp_factor;
    // Entry 0 of table 0 is the step of the constant term; a missing table gives 0.
    out.firstQuant = cinfo.quant_tbl_ptrs[0] != nullptr ? cinfo.quant_tbl_ptrs[0]->quantval[0] : 0;
    jpeg_destroy_decompress(&cinfo);
    return out;
}

TEST(PictorTest, JpegQualityAndSamplingReachTheFile) {
    const std::vector<DWORD> scene = Scene();
    CxImage image;
    ASSERT_TRUE(image.CreateFromArgb(scene.data(), 37, 23));
    EXPECT_EQ(image.GetJpegQuality(), 75);
    BYTE h = 0, v = 0;
    image.GetJpegSampling(&h, &v);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(v, 2);
    std::vector<BYTE> plain, best;
    // Encoded before the setters run, so this file shows the defaults, and the one below shows
    // that the new settings are used.
    ASSERT_TRUE(image.Encode(CXIMAGE_FORMAT_JPG, plain));
    image.SetJpegQuality(100);
    image.SetJpegSampling(1, 1);
    ASSERT_TRUE(image.Encode(CXIMAGE_FORMAT_JPG, best));
    const JpegHeader a = ReadJpegHeader(plain), b = ReadJpegHeader(best);
    EXPECT_EQ(a.h, 2);
    EXPECT_EQ(a.v, 2);
    EXPECT_EQ(b.h, 1);
    EXPECT_EQ(b.v, 1);
    EXPECT_EQ(b.firstQuant, 1) << "quality 100: the finest step";
    // libjpeg's standard luminance table starts at 16, and quality 75 halves it to 8. The strict
    // comparison also rejects the 0 of a header that could not be read.
    EXPECT_GT(a.firstQuant, 1);
}

TEST(PictorTest, DamagedOrOversizedFilesAreRefused) {
    const std::vector<DWORD> scene = Scene();
    CxImage image;
    ASSERT_TRUE(image.CreateFromArgb(scene.data(), 37, 23));
    std::vector<BYTE> bmp, gif;
    ASSERT_TRUE(image.Encode(CXIMAGE_FORMAT_BMP, bmp));
    ASSERT_TRUE(image.Encode(CXIMAGE_FORMAT_GIF, gif));
    // The width is stored little-endian from offset 18, so the three changed bytes make it
    // 0x00FFFFFF, or 16777215 pixels, while the data stays that of a picture 37 wide.
    std::vector<BYTE> hugeBmp = bmp;
    hugeBmp[18] = 0xFF;  // width 0xFFFF25
    hugeBmp[19] = 0xFF;
    hugeBmp[20] = 0xFF;
    std::vector<BYTE> hugeGif = gif;
    // The screen size follows the six-byte signature as two little-endian 16-bit values. At its
    // maximum it asks for about 4.3 billion pixels from a file of very few bytes.
    hugeGif[6] = 0xFF;  // screen 65535 x 65535
    hugeGif[7] = 0xFF;
    hugeGif[8] = 0xFF;
    hugeGif[9] = 0xFF;
    std::vector<BYTE> badDepth = bmp;
    // Offset 28 holds the bit count, which was 24, so only the declared depth changes.
    badDepth[28] = 16;
    // The first six cases each spoil one thing in a file that was valid, so a refusal can be put
    // down to that change. Cutting 40 bytes from the BMP removes less than one row of 112.
    const struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"a truncated bmp", std::vector<BYTE>(bmp.begin(), bmp.end() - 40)},
        {"a bmp header alone", std::vector<BYTE>(bmp.begin(), bmp.begin() + 54)},
        {"a huge bmp", hugeBmp},
        {"a bmp of 16 bits", badDepth},
        {"a truncated gif", std::vector<BYTE>(gif.begin(), gif.begin() + 20)},
        {"a huge gif", hugeGif},
        {"no picture", std::vector<BYTE>{'h', 'e', 'l', 'l', 'o', '!', '!', '!'}},
        {"a png signature alone", std::vector<BYTE>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CxImage back;
        // No format is named, so the data must first be recognised and then rejected, or not be
        // recognised at all.
        EXPECT_FALSE(back.Decode(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), CXIMAGE_FORMAT_UNKNOWN));
        EXPECT_FALSE(back.IsValid());
        EXPECT_EQ(back.GetWidth(), 0u);
    }
    // The first save fails because the picture is empty, the second because its folder does not
    // exist although the picture is valid.
    CxImage none;
    EXPECT_FALSE(none.Load(L"/nonexistent/folder/x.png", CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_FALSE(none.Save(L"/tmp/x.png", CXIMAGE_FORMAT_PNG)) << "nothing to save";
    EXPECT_FALSE(image.Save(L"/nonexistent/folder/x.png", CXIMAGE_FORMAT_PNG));
}

}  // namespace

// The host's image library: a picture with one or more frames, made from a bitmap or read
// from an image file, its colour depth changed, and saved as BMP, GIF, JPEG or PNG.
//
// Pixels are 0xAARRGGBB, rows top down. A picture of 24 bits a pixel is opaque; 32 keeps the
// alpha; 8 has a palette of up to 256 colours. Files are plain file-system paths.
#pragma once

#include <memory>
#include <vector>

#include "com/Export.h"
#include "win/Gdi.h"
#include "win/WinTypes.h"

// The library's format numbers.
constexpr DWORD CXIMAGE_FORMAT_UNKNOWN = 0;
constexpr DWORD CXIMAGE_FORMAT_BMP = 1;
constexpr DWORD CXIMAGE_FORMAT_GIF = 2;
constexpr DWORD CXIMAGE_FORMAT_JPG = 3;
constexpr DWORD CXIMAGE_FORMAT_PNG = 4;

class FOLIO_EXPORT CxImage {
public:
    CxImage();
    ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // A picture of 24 bits a pixel from the bitmap's pixels; false for a bitmap that is none.
    bool CreateFromHBITMAP(HBITMAP hBitmap);
    // The same from pixels, width times height of them.
    bool CreateFromArgb(const DWORD* pPixels, DWORD dwWidth, DWORD dwHeight);
    // Reads an image file, or bytes, of the format (CXIMAGE_FORMAT_UNKNOWN: whatever the first
    // bytes tell). Every frame of a GIF is read. False, holding nothing, for bytes of another
    // format, damaged ones or a picture larger than 16384 on a side or 64 Mi pixels in all.
    bool Load(LPCWSTR pszPath, DWORD dwFormat);
    bool Decode(const BYTE* pData, DWORD dwSize, DWORD dwFormat);
    // Writes the current frame in the format; false for another format or a file that cannot
    // be written (nothing is left of it then).
    bool Save(LPCWSTR pszPath, DWORD dwFormat) const;
    bool Encode(DWORD dwFormat, std::vector<BYTE>& out) const;

    bool IsValid() const;
    DWORD GetWidth() const;
    DWORD GetHeight() const;
    // 8, 24 or 32; 0 without a picture.
    WORD GetBpp() const;
    long GetNumFrames() const;
    long GetFrame() const;
    // Makes the frame the current one (the one read and saved); false outside the frames.
    bool SetFrame(long nFrame);
    // Every colour of the current frame (its palette, at 8 bits) is a grey.
    bool IsGrayScale() const;
    // Reduces every frame to 8 bits a pixel with a palette: the picture's own colours when it
    // has at most 256, else an even spread of them. False for another depth or no picture.
    bool DecreaseBpp(DWORD dwBits);
    // What a JPEG is written with: quality 1 to 100 (75 at first) and the sampling factors of
    // its first component, 1 to 4 each (2 and 2 at first).
    void SetJpegQuality(BYTE nQuality);
    BYTE GetJpegQuality() const;
    void SetJpegSampling(BYTE nHorizontal, BYTE nVertical);
    void GetJpegSampling(BYTE* pnHorizontal, BYTE* pnVertical) const;
    // A pixel of the current frame; 0 outside it.
    DWORD GetPixelColor(DWORD x, DWORD y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

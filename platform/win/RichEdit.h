// The rich-edit character format that the chat font is kept in.
#pragma once

#include "win/WinTypes.h"

constexpr int LF_FACESIZE = 32;

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;      // CFE_BOLD 1, CFE_ITALIC 2, CFE_UNDERLINE 4, ...
    LONG yHeight = 0;         // twips
    LONG yOffset = 0;
    DWORD crTextColor = 0;    // 0x00BBGGRR
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    wchar_t szFaceName[LF_FACESIZE] = {};
};

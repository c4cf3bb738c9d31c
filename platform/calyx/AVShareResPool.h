// The audio/video library's shared-resource pool: small textures and font strings that the
// conference's lists and panels share, by number.
#pragma once

#include "com/Export.h"
#include "zk/ZKText.h"
#include "zk/ZKTexture.h"

// Texture numbers.
constexpr UINT kShareResTexSpeaking = 0;        // the member speaks
constexpr UINT kShareResTexSilent = 1;          // the member is silent
constexpr UINT kShareResTexVideo = 2;           // the member's video is on
constexpr UINT kShareResTexScreenShare = 3;     // the member shares the screen
constexpr UINT kShareResTexAudioBlocked = 4;    // the member's audio is blocked
constexpr UINT kShareResTexMicOn = 5;           // microphone button on, row not hovered
constexpr UINT kShareResTexMicOff = 6;          // microphone button off, row not hovered
constexpr UINT kShareResTexMicOffHover = 7;     // off, row hovered
constexpr UINT kShareResTexMicOffPressed = 8;   // off, pointer on the button
constexpr UINT kShareResTexMicOnHover = 9;      // on, row hovered
constexpr UINT kShareResTexMicOnPressed = 10;   // on, pointer on the button
constexpr UINT kShareResTextureCount = 11;

// Font-string numbers.
constexpr UINT kShareResFontAbsent = 0;  // shown while a member is not in the conference
constexpr UINT kShareResFontNoisy = 1;   // shown while a member's microphone is noisy
constexpr UINT kShareResFontCount = 2;

class FOLIO_EXPORT CAVShareResPool {
public:
    // The process's pool; null while the host has not filled it (calyx/ShareResPoolSim.h).
    static CAVShareResPool* GetInstance();

    // The texture object of that number with a new reference; E_POINTER for no out, E_FAIL
    // for a number the pool has none for.
    HRESULT GetTexture(UINT nId, IZKTexture** ppTexture);
    // The font string of that number with a new reference; as GetTexture.
    HRESULT GetFontString(UINT nId, IZKFontString** ppFontString);

private:
    CAVShareResPool() = default;
    friend struct ShareResPoolAccess;
};

// The screen shot the region overlay shows while it is open, and the texture of a canvas held
// for one scope.
#pragma once

#include "screenshare/capture/ScreenDCHolder.h"
#include "tessel/Tessel.h"

// Takes the canvas's texture (none for no canvas) and gives it back when it goes.
class ScopedTexture {
public:
    explicit ScopedTexture(HGCANVAS hCanvas) : m_hTexture(hCanvas != nullptr ? Tessel::GetTexture(hCanvas) : nullptr) {}
    ~ScopedTexture() {
        if (m_hTexture != nullptr) Tessel::ReleaseTexture(m_hTexture);
    }
    ScopedTexture(const ScopedTexture&) = delete;
    ScopedTexture& operator=(const ScopedTexture&) = delete;
    HGTEXTURE Get() const { return m_hTexture; }

private:
    HGTEXTURE m_hTexture;
};

class ScreenShot {
public:
    ScreenShot() = default;
    ~ScreenShot() { Free(); }
    ScreenShot(const ScreenShot&) = delete;
    ScreenShot& operator=(const ScreenShot&) = delete;

    // Copies the holder's capture area of the screen (layered windows included) into a new
    // opaque canvas. A failed step is logged and the shot shows what the canvas holds; always
    // true.
    bool Capture(ScreenDCHolder& holder);
    void Free();
    HGCANVAS Canvas() const { return m_hCanvas; }

private:
    HGCANVAS m_hCanvas = nullptr;
    HGCANVAS m_hSecondCanvas = nullptr;  // never filled
};

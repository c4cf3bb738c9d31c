// IAVGVideoLogic: the own camera and the members' videos of an audio/video session, and
// IAVGVideoRender, through which the engine hands each decoded frame to the plug-in.
//
// Every slot of IAVGVideoLogic has a body that answers "not there", so an engine without
// video need not write them.
#pragma once

#include "calyx/AVGStatistics.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

// One frame as the engine hands it over.
struct tagAVGVideoFrame {
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwFormat = 0;
    const BYTE* pData = nullptr;
    DWORD dwSize = 0;
};

// Implemented by the plug-in; the engine calls it on its own threads, once per frame.
struct IAVGVideoRender : IUnknown {
    // dwFlags bit 0: the frame is rotated (width and height swapped); the other values are
    // the engine's and passed on unchanged.
    virtual HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                                   DWORD dwValue1, DWORD dwValue2) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                                     DWORD dwValue) = 0;
};
FOLIO_DECLARE_IID(IAVGVideoRender, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D03}");

// Implemented by the plug-in; the engine calls it on its own threads for each captured frame of
// the share stream, before the frame is encoded.
struct IAVGVideoMask : IUnknown {
    // Draw over the captured frame (32-bit ARGB rows, top first, dwWidth x dwHeight) in place.
    virtual HRESULT STDMETHODCALLTYPE OnVideoMask(ULONGLONG u64Uin, DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer,
                                                  DWORD dwSize) = 0;
    // Whether the frames need the mask at all; S_OK with TRUE when they do.
    virtual HRESULT STDMETHODCALLTYPE IsNeedMask(ULONGLONG u64Uin, BOOL* pbNeed) = 0;
};
FOLIO_DECLARE_IID(IAVGVideoMask, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D07}");

// Called once per camera while the engine enumerates them.
struct IAVGEnumCameraCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEnumCamera(INT nIndex, LPCWSTR pszId, LPCWSTR pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnEnumCameraEnd() = 0;
};
FOLIO_DECLARE_IID(IAVGEnumCameraCallback, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D04}");

struct IAVGVideoLogic : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetCamera(LPCWSTR /*pszCameraId*/) { return E_NOTIMPL; }
    // Ends in the session's logic event 32 (Evt_OnVideoDeviceStart).
    virtual HRESULT STDMETHODCALLTYPE StartLocalVideo() { return E_NOTIMPL; }
    virtual BOOL STDMETHODCALLTYPE IsLocalVideoOn() { return FALSE; }
    virtual HRESULT STDMETHODCALLTYPE StopLocalVideo() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE EnumCamera(IAVGEnumCameraCallback* /*pCallback*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetCameraCount(DWORD* /*pdwCount*/) { return E_NOTIMPL; }
    // A new BSTR of the camera in use.
    virtual HRESULT STDMETHODCALLTYPE GetCurCamera(BSTR* /*pbsCameraId*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StartRecvVideo(ULONGLONG /*u64Uin*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StopRecvVideo(ULONGLONG /*u64Uin*/) { return E_NOTIMPL; }
    // The render of a member's video (0 for the own video); a null render unbinds it.
    virtual HRESULT STDMETHODCALLTYPE SetVideoRender(ULONGLONG /*u64Uin*/, DWORD /*dwReserved*/,
                                                     IAVGVideoRender* /*pRender*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE ClearVideoRender() { return E_NOTIMPL; }
    // Statistics of this moment, by video type (1 the main video, 2 the sub video): the own
    // video as sent, a member's video as received, and the quality of what is received.
    virtual HRESULT STDMETHODCALLTYPE GetVideoSendStatistics(DWORD /*dwVideoType*/, VideoSendStat* /*pStat*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE GetVideoRecvStatistics(ULONGLONG /*u64Uin*/, DWORD /*dwVideoType*/,
                                                             VideoRecvStat* /*pStat*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE GetRecvVideoQuality(VideoRecvStat* /*pStat*/) { return E_NOTIMPL; }
    // Frame input of a share stream: one picture of the given pixel format (8: 32-bit ARGB),
    // dwSize bytes, to be encoded and sent.
    virtual HRESULT STDMETHODCALLTYPE InputVideoFrame(INT /*nFormat*/, const BYTE* /*pData*/, DWORD /*dwSize*/,
                                                      DWORD /*dwWidth*/, DWORD /*dwHeight*/, DWORD /*dwReserved*/) {
        return E_NOTIMPL;
    }
    // The render of what a member shares (the member's sub video); a null render unbinds it.
    virtual HRESULT STDMETHODCALLTYPE SetSubVideoRender(ULONGLONG /*u64Uin*/, IAVGVideoRender* /*pRender*/) {
        return E_NOTIMPL;
    }

    // --- the own share stream: its source, encoder and capture ---
    // Where the stream's pictures come from (2: the plug-in's frame input).
    virtual HRESULT STDMETHODCALLTYPE SetVideoSrcType(INT /*nSrcType*/) { return E_NOTIMPL; }
    // The encoder's picture size and two values of the engine's own (rate and quality class).
    virtual HRESULT STDMETHODCALLTYPE SetEncodeParam(INT /*nWidth*/, INT /*nHeight*/, INT /*nValue1*/,
                                                     INT /*nValue2*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE StartEncode() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StopEncode() { return E_NOTIMPL; }
    // The window the engine captures itself; an empty rectangle means all of it. nWindowKind is
    // the engine's capture method for the window.
    virtual HRESULT STDMETHODCALLTYPE SetCaptureWindow(HWND /*hWnd*/, const RECT* /*prcArea*/, INT /*nWindowKind*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE StartCapture() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StopCapture() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE PauseCapture(BOOL /*bPause*/) { return E_NOTIMPL; }
    // The local preview of the captured frames: the render that draws them and the mask laid
    // over them before encoding (either null removes it), and the preview's switch.
    virtual HRESULT STDMETHODCALLTYPE SetPreviewRender(IAVGVideoRender* /*pRender*/, IAVGVideoMask* /*pMask*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE EnablePreview(BOOL /*bEnable*/) { return E_NOTIMPL; }
};
FOLIO_DECLARE_IID(IAVGVideoLogic, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D05}");

// IAVSDKVideoRender: the host's video renderer, which draws the members' frames into the
// windows bound to them. Created through the plug-in core with its class id (which is also
// this interface's id); its events reach an IAVSDKVideoRenderSink.
#pragma once

#include "calyx/AVGVideoLogic.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IAVSDKVideoRenderSink : IUnknown {
    // The first frame of a member was drawn.
    virtual HRESULT STDMETHODCALLTYPE OnFirstFrameRendered(ULONGLONG u64Uin) = 0;
};
FOLIO_DECLARE_IID(IAVSDKVideoRenderSink, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D06}");

struct IAVSDKVideoRender : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSink(IAVSDKVideoRenderSink* pSink) = 0;
    // Binds the member's video (0 for the own video) to a window; a null window unbinds it.
    virtual HRESULT STDMETHODCALLTYPE BindWindow(ULONGLONG u64Uin, HWND hWnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE RenderUin(ULONGLONG u64Uin) = 0;
    // The engine's frames, passed on from IAVGVideoRender on the engine's thread.
    virtual HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                                   DWORD dwValue1, DWORD dwValue2) = 0;
};
FOLIO_DECLARE_IID(IAVSDKVideoRender, "{27861BFD-58C7-4A66-8CCE-DFD34FB5CDC1}");

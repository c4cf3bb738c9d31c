// IAVSDKVideoRender: the host's video renderer, which draws the members' frames into the
// render targets bound to them. Created through the plug-in core with its class id (which is
// also this interface's id); its notices reach an IAVSDKVideoRenderSink on the UI thread.
//
// A member is named by its account; the own video is account 0. Frames come in through
// OnVideoFrame and OnVideoFrameEx on the engine's threads; every other call belongs to the
// UI thread.
#pragma once

#include "calyx/AVGVideoLogic.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IZKElement;

struct IAVSDKVideoRenderSink : IUnknown {
    // The first frame of a member (0: the own video) was drawn.
    virtual HRESULT STDMETHODCALLTYPE OnFirstFrame(ULONGLONG u64Uin) = 0;
    // The renderer's counters: frames dropped and frames taken so far.
    virtual HRESULT STDMETHODCALLTYPE OnUpdateFrameDropCount(ULONGLONG ullAbandonedFrameCount,
                                                             ULONGLONG ullTotalFrameCount) = 0;
    // A sub video's frame now lies at (x, y) to (right, bottom) of its target.
    virtual HRESULT STDMETHODCALLTYPE OnFrameSizeChange(LONG x, LONG y, LONG right, LONG bottom) = 0;
    // A sub video's target is painted over (left, top) to (right, bottom).
    virtual HRESULT STDMETHODCALLTYPE OnPaintSizeChange(ULONGLONG u64Uin, LONG left, LONG top, LONG right,
                                                        LONG bottom) = 0;
};
FOLIO_DECLARE_IID(IAVSDKVideoRenderSink, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D06}");

struct IAVSDKVideoRender : IUnknown {
    // The one sink (null: none); the renderer holds it until it is replaced.
    virtual HRESULT STDMETHODCALLTYPE SetSink(IAVSDKVideoRenderSink* pSink) = 0;
    // The member's frames are to be drawn.
    virtual HRESULT STDMETHODCALLTYPE RenderUin(ULONGLONG u64Uin) = 0;
    // The member's frames are no longer drawn.
    virtual HRESULT STDMETHODCALLTYPE RemoveUin(ULONGLONG u64Uin) = 0;
    // The member's frames go into pTarget (E_INVALIDARG for a null target); a second binding
    // replaces the first.
    virtual HRESULT STDMETHODCALLTYPE BindTarget(ULONGLONG u64Uin, IZKElement* pTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnbindTarget(ULONGLONG u64Uin) = 0;
    // Prepares a target for drawing (its surface, its scaling).
    virtual HRESULT STDMETHODCALLTYPE SetupTarget(IZKElement* pTarget) = 0;
    // An element that lies over the member's video and is drawn above it.
    virtual HRESULT STDMETHODCALLTYPE AddOverlay(ULONGLONG u64Uin, IZKElement* pElement) = 0;
    // Every binding and every member dropped.
    virtual HRESULT STDMETHODCALLTYPE RemoveAll() = 0;
    // The engine's frames, passed on from IAVGVideoRender on the engine's thread.
    virtual HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                                   DWORD dwValue1, DWORD dwValue2) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                                     DWORD dwValue) = 0;
    // A member's sub video (what the member shares) goes into pTarget (E_INVALIDARG for a
    // null target); a second binding replaces the first. Its frames come through the same
    // OnVideoFrame; the sink hears its first frame, its frame rectangle and its paint size.
    virtual HRESULT STDMETHODCALLTYPE BindSubVideo(ULONGLONG u64Uin, IZKElement* pTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnbindSubVideo(ULONGLONG u64Uin) = 0;
    // A drawing option of the member's video (1 on, 0 off); the renderer's own numbers.
    virtual HRESULT STDMETHODCALLTYPE SetRenderOption(ULONGLONG u64Uin, DWORD dwOption, DWORD dwValue) = 0;
    // How the member's video fills its target: 1 fitted, 2 one to one.
    virtual HRESULT STDMETHODCALLTYPE SetViewMode(ULONGLONG u64Uin, DWORD dwMode) = 0;
};
FOLIO_DECLARE_IID(IAVSDKVideoRender, "{27861BFD-58C7-4A66-8CCE-DFD34FB5CDC1}");

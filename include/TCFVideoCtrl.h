// TCFVideoCtrl<Base>: the answers a video view gives for the base operations it does not
// implement itself (Base is the view's control base over its own interface, derived from
// ICFVideoCtrl): no display mode, chat or member of its own, no overlay elements and no video
// frame (each answers S_OK and leaves its outputs as they are), no frame size, shared content,
// full screen allowed, no assistant frame, no reaction to the layout's notice. A null output
// is not written. A view overrides only what it does differently.
#pragma once

#include "ConfWindowCtrl.h"

template <class Base>
class TCFVideoCtrl : public Base {
public:
    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetChatInfo(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD*, DWORD*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetUin(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* pSize) override {
        if (pSize != nullptr) *pSize = SIZE{0, 0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* pdwType) override {
        if (pdwType != nullptr) *pdwType = kViewTypeShared;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanFullScreen(BOOL* pbCan) override {
        if (pbCan == nullptr) return E_FAIL;
        *pbCan = TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) override {
        if (pbNeed == nullptr) return E_FAIL;
        *pbNeed = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnLayoutNotify(DWORD, DWORD) override { return S_OK; }
};

// The host's pop-up tips (the small windows at the corner of the screen) and its message sounds.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The owner of a shown tip: fills it, hears the presses on its elements, and closes it when
// its time is up.
struct IJMPopupTipSink : IUnknown {
    // The tip's frame (it holds "ClientAreaFrame") and the data it was shown with.
    virtual HRESULT STDMETHODCALLTYPE OnInitUpdate(IZKFrame* pTipFrame, IJMData* pData) = 0;
    // An element of the tip named `bsName` sent the message `*pdwMsg`.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKFrame* pTipFrame, IJMData* pData, BSTR bsName, DWORD* pdwMsg) = 0;
    // The tip's "dwAutoShowTime" seconds have passed.
    virtual HRESULT STDMETHODCALLTYPE OnTimerNeedDestroy(IZKFrame* pTipFrame, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMPopupTipSink, "{7C41E2B8-93D5-4A60-B1F7-2E8D5C0A9B31}");

// Reached through the plug-in core by its id. A tip is known by its type and key; showing a
// tip of a type and key already shown replaces it.
struct IJMPopupTipService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ShowTip(IJMPopupTipSink* pSink, IJMData* pData, BSTR bsType, BSTR bsKey,
                                              DWORD dwFlag1, DWORD dwFlag2) = 0;
    // S_FALSE when no such tip is shown.
    virtual HRESULT STDMETHODCALLTYPE CloseTip(BSTR bsType, BSTR bsKey, DWORD dwFlag) = 0;
    // The window of the tip shown under (type, key), with a new reference; S_FALSE and null
    // when no such tip is shown.
    virtual HRESULT STDMETHODCALLTYPE FindTipWnd(BSTR bsType, BSTR bsKey, IZKWin** ppTipWin) = 0;
};
FOLIO_DECLARE_IID(IJMPopupTipService, "{D3301FA6-72DF-4359-8732-75F0A87BAD64}");

// Reached through the plug-in core by its id.
struct IJMSoundService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE PlaySound(DWORD dwSound) = 0;
};
FOLIO_DECLARE_IID(IJMSoundService, "{CECFAE54-293B-45CE-A4D9-30EE4AC207B2}");

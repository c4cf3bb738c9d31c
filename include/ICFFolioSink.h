// ICFFolioSink: how a document, presentation or whiteboard share session and its annotation
// layer call back into their owner (the document share manager or the single whiteboard).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfSession;
struct IAVGVideoLogic;
struct IZKElement;

struct ICFFolioSink : IUnknown {
    // nEvent 0: the session stopped by itself and asks to be stopped (the owner must not
    // release it inside this call). nEvent 1: the room's account into *(DWORD*)p1 and its chat
    // type into *(LONG*)p2 (-1 when unknown).
    virtual HRESULT STDMETHODCALLTYPE OnFolioEvent(LONG nEvent, void* p1, void* p2) = 0;
    // Raises a logic event to every logic object of the session.
    virtual HRESULT STDMETHODCALLTYPE OnRaiseLogicEvent(LONG nEvent, IJMData* pData) = 0;
    // The conference window control; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE OnGetMainWin(IZKElement** ppMainWin) = 0;
    // The video logic of the share stream; S_OK when filled, else E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE OnGetVideoLogic(IAVGVideoLogic** ppVideoLogic) = 0;
    // The session's audio/video engine logic; E_FAIL for a null out parameter or none.
    virtual HRESULT STDMETHODCALLTYPE OnGetSDKLogic(IUnknown** ppSDKLogic) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetConfSession(IConfSession** ppSession) = 0;
};
FOLIO_DECLARE_IID(ICFFolioSink, "{6B0E3F52-9A1D-4C27-8E64-2D7C5B91A3F0}");

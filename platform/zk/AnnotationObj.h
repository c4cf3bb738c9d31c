// The host's annotation object (made through the plug-in core with IAnnotationObj's id as
// class and interface id): it keeps the strokes drawn over a shared view and its current
// tool, answers numbered notifications whose bags carry the arguments and the answers, hears
// the framework messages of the drawing surface, and draws its strokes into a texture on
// request.
//
// Tools: 1 none, 2 laser pointer, 3 drawing pen, 7 eraser.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IAnnotationObj : IUnknown {
    // pFrame: the view frame, whose "AnnotationFrame" child is drawn on; pTextureSink: an
    // object answering the plug-in's texture callback (its OnTextureChanged is called when
    // the strokes changed); pSDKLogic: the engine logic (kept, not used).
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, DWORD dwReserved, IUnknown* pTextureSink,
                                           IUnknown* pSDKLogic) = 0;
    // Notification nId with its bag (may be null); answers come back in the same bag.
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // A framework message of the drawing surface, with the arguments it came with.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1,
                                                DWORD dwValue2, BOOL* pbHandled) = 0;
    // The current tool; E_POINTER for a null out-parameter.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) = 0;
};
FOLIO_DECLARE_IID(IAnnotationObj, "{4E94AAB1-62E8-4744-8971-D2C13221F596}");

// The texture of notification 5 travels under "pTexture" as a 64-bit number holding the
// HGTEXTURE; the receiver takes over its reference.

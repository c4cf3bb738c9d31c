// The host's annotation object (made through the plug-in core with IAnnotationObj's id as
// class and interface id): it keeps the strokes drawn over a shared view and its current
// tool, answers numbered notifications whose bags carry the arguments and the answers, hears
// the framework messages of the drawing surface, and draws its strokes into a texture on
// request.
#pragma once

#include "IAppWBoardInfoSink.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IAnnotationObj : IUnknown {
    // pFrame: the view frame, whose "AnnotationFrame" child is drawn on; the sink hears of
    // every change of the strokes; pSDKLogic: the engine logic (may be null).
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, DWORD dwReserved, IAppWBoardInfoSink* pSink,
                                           IUnknown* pSDKLogic) = 0;
    // Notification nId with its bag (may be null); answers come back in the same bag.
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // A framework message of the drawing surface, with the arguments it came with.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1,
                                                DWORD dwValue2, BOOL* pbHandled) = 0;
    // The current tool; E_POINTER for a null out-parameter.
    virtual HRESULT STDMETHODCALLTYPE GetCurTool(INT* pnTool) = 0;
};
FOLIO_DECLARE_IID(IAnnotationObj, "{4E94AAB1-62E8-4744-8971-D2C13221F596}");

// Tools and the notifications this system names (the whiteboard canvas's, IWBoardCanvas.h,
// are numbered apart).
constexpr INT kAnnotationTool_None = 1;
constexpr INT kAnnotationTool_Laser = 2;
constexpr INT kAnnotationTool_Pen = 3;
constexpr INT kAnnotationTool_Eraser = 7;

constexpr LONG kAnnotationNotify_Mode = 1;          // "nMode"
constexpr LONG kAnnotationNotify_GetMode = 2;       // "nMode" out
constexpr LONG kAnnotationNotify_CanOperate = 3;    // "nOperationType" (8 undo, 7 clear), "bOperationValid" out
constexpr LONG kAnnotationNotify_Geometry = 4;      // "SlideWidth", "SlideHeight", "ScrollTop", "ScrollLeft"
// "bTextureHandle" 1 in; "pTexture" out: an HGTEXTURE as a 64-bit value carrying one
// reference for the receiver.
constexpr LONG kAnnotationNotify_Texture = 5;
constexpr LONG kAnnotationNotify_Undo = 8;
constexpr LONG kAnnotationNotify_Clear = 9;
constexpr LONG kAnnotationNotify_PenColor = 10;     // "dwColor"
constexpr LONG kAnnotationNotify_PenWeight = 11;    // "dwWeight"
constexpr LONG kAnnotationNotify_PageRange = 12;    // "nWBoardMinPage", "nWBoardMaxPage", "nWBoardCurPage"
constexpr LONG kAnnotationNotify_FirstFrame = 13;
constexpr LONG kAnnotationNotify_FrameSize = 14;    // "nWBoardFrameX", "nWBoardFrameY", "nWBoardFrameCX", "nWBoardFrameCY"
constexpr LONG kAnnotationNotify_PaintSize = 15;    // the same and "nWBoardPaintCX", "nWBoardPaintCY"
constexpr LONG kAnnotationNotify_LaserPen = 16;     // "bEnableLaserPen"
constexpr LONG kAnnotationNotify_DrawPen = 17;      // "bEnableDrawPen"
constexpr LONG kAnnotationNotify_Eraser = 18;       // "bEnableEraser"
constexpr LONG kAnnotationNotify_MenuTool = 19;

constexpr INT kAnnotationOperation_Undo = 8;
constexpr INT kAnnotationOperation_Clear = 7;

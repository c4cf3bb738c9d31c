// The host's whiteboard canvas: it keeps the strokes drawn in a whiteboard view's drawing area,
// draws them and hands out the picture. Made through the host core with its id as class and
// interface id; the whiteboard wrapper drives it with numbered notifications and passes it
// every framework message of the drawing area.
#pragma once

#include "IAppWBoardInfoSink.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IWBoardCanvas : IUnknown {
    // pParent is the view that holds the drawing area ("WhiteBoardFrame"); dwReserved 0; the
    // sink hears of every change of the picture; pSDKLogic is the engine's logic (may be null).
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pParent, DWORD dwReserved, IAppWBoardInfoSink* pSink,
                                           IUnknown* pSDKLogic) = 0;
    // A notification (kWBoardNotify_...) with its bag or none; answers come back in the bag.
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // Every framework message that reaches the drawing area, as the area's listener got it.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1,
                                                DWORD dwValue2, BOOL* pbHandled) = 0;
    // The current tool (kWBoardTool_...); the caller presets -1.
    virtual HRESULT STDMETHODCALLTYPE GetCurTool(INT* pnTool) = 0;
};
FOLIO_DECLARE_IID(IWBoardCanvas, "{2DAD721F-983A-4CEF-A33A-8D5FC30FBF40}");

// Tools.
constexpr INT kWBoardTool_None = 1;
constexpr INT kWBoardTool_Laser = 2;
constexpr INT kWBoardTool_Pen = 3;
constexpr INT kWBoardTool_Rect = 4;
constexpr INT kWBoardTool_Ellipse = 5;
constexpr INT kWBoardTool_Text = 6;
constexpr INT kWBoardTool_Eraser = 7;
constexpr INT kWBoardTool_Arrow = 8;

// Notifications and their bags.
constexpr LONG kWBoardNotify_Mode = 1;          // "nMode"
constexpr LONG kWBoardNotify_GetMode = 2;       // "nMode" out
constexpr LONG kWBoardNotify_CanOperate = 3;    // "nOperationType" (8 undo, 7 clear), "bOperationValid" out
constexpr LONG kWBoardNotify_Undo = 6;
constexpr LONG kWBoardNotify_Clear = 7;
constexpr LONG kWBoardNotify_PenColor = 8;      // "dwColor" (ARGB)
constexpr LONG kWBoardNotify_PenWeight = 9;     // "dwWeight"
constexpr LONG kWBoardNotify_TextColor = 10;    // "dwColor"
constexpr LONG kWBoardNotify_TextHeight = 11;   // "dwHeight"
constexpr LONG kWBoardNotify_FrameSize = 14;    // "bHighDPI", "nWBoardFrameX", "nWBoardFrameY", "nWBoardFrameCX", "nWBoardFrameCY"
constexpr LONG kWBoardNotify_PaintSize = 15;    // the same and "nWBoardPaintCX", "nWBoardPaintCY"
constexpr LONG kWBoardNotify_DrawPen = 17;      // "bEnableDrawPen"
constexpr LONG kWBoardNotify_ArrowPen = 18;     // "bEnableArrowPen"
constexpr LONG kWBoardNotify_Text = 19;         // "bEnableText"
constexpr LONG kWBoardNotify_RectPen = 20;      // "bEnableRectPen"
constexpr LONG kWBoardNotify_RoundPen = 21;     // "bEnableRoundPen"
constexpr LONG kWBoardNotify_Eraser = 22;       // "bEnableEraser"
constexpr LONG kWBoardNotify_Exit = 23;
// "pBkgDraw" in (an IZKBkgDraw, zk/ZKElementLook.h, as a pointer value), "pTexture" out: the
// picture drawn over that background, an HGTEXTURE as a 64-bit value carrying one reference
// for the receiver.
constexpr LONG kWBoardNotify_Texture = 25;

constexpr INT kWBoardOperation_Undo = 8;
constexpr INT kWBoardOperation_Clear = 7;

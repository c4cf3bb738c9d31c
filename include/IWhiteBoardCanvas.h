// The host's drawing objects that keep the strokes drawn over a view and hand out their
// picture: the whiteboard canvas {2DAD721F-...} behind the whiteboard wrapper. Both are made
// through the host core with their id as class and interface id.
#pragma once

#include "IAppWBoardInfoSink.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The operations every drawing object of the host answers.
struct IWBoardDrawObject : IUnknown {
    // Binds the object to its view: the parent element, a value passed as 0, the sink told
    // whenever its picture changed (held), and the audio/video engine's logic object.
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pParent, DWORD dwReserved, IAppWBoardInfoSink* pSink,
                                           IUnknown* pSDKLogic) = 0;
    // A notification by number with its bag (or none); answers come back in the same bag.
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // Every framework message that reaches the drawing area, with the listener's arguments.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1,
                                                DWORD dwValue2, BOOL* pbHandled) = 0;
    // The tool in use (WBoardTool); the caller presets -1.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) = 0;
};

struct IWhiteBoardCanvas : IWBoardDrawObject {};
FOLIO_DECLARE_IID(IWhiteBoardCanvas, "{2DAD721F-983A-4CEF-A33A-8D5FC30FBF40}");

// The canvas's tools.
enum WBoardTool : INT {
    WBoardTool_None = 1,
    WBoardTool_Laser = 2,
    WBoardTool_Pen = 3,
    WBoardTool_Rect = 4,
    WBoardTool_Ellipse = 5,
    WBoardTool_Text = 6,
    WBoardTool_Eraser = 7,
    WBoardTool_Arrow = 8,
};

// The canvas's notifications and the keys of their bags.
enum WBoardCanvasNotify : LONG {
    WBoardNotify_Mode = 1,           // "nMode": 4 drawing; other modes show the strokes only
    WBoardNotify_GetMode = 2,        // "nMode" out
    WBoardNotify_CanOperate = 3,     // "nOperationType" (8 undo, 7 clear) in, "bOperationValid" out
    WBoardNotify_Undo = 6,
    WBoardNotify_Clear = 7,
    WBoardNotify_PenColor = 8,       // "dwColor" (0xAARRGGBB)
    WBoardNotify_PenWeight = 9,      // "dwWeight"
    WBoardNotify_TextColor = 10,     // "dwColor"
    WBoardNotify_TextHeight = 11,    // "dwHeight"
    WBoardNotify_FrameSize = 14,     // "bHighDPI", "nWBoardFrameX", "nWBoardFrameY", "nWBoardFrameCX", "nWBoardFrameCY"
    WBoardNotify_PaintSize = 15,     // the same plus "nWBoardPaintCX", "nWBoardPaintCY"
    WBoardNotify_DrawPen = 17,       // "bEnableDrawPen"
    WBoardNotify_ArrowPen = 18,      // "bEnableArrowPen"
    WBoardNotify_Text = 19,          // "bEnableText"
    WBoardNotify_RectPen = 20,       // "bEnableRectPen"
    WBoardNotify_RoundPen = 21,      // "bEnableRoundPen"
    WBoardNotify_Eraser = 22,        // "bEnableEraser"
    WBoardNotify_Exit = 23,
    // "pBkgDraw" (an IZKBkgDraw, optional) in; "pTexture" out: an IZKTexture object
    // (zk/ZKTexture.h) holding the picture of the strokes over that background, of the paint
    // size. Without a background the strokes lie on transparent pixels.
    WBoardNotify_GetTexture = 25,
};

inline constexpr INT kWBoardMode_Draw = 4;
inline constexpr INT kWBoardOperation_Undo = 8;
inline constexpr INT kWBoardOperation_Clear = 7;

inline constexpr char kWBoardKey_Mode[] = "nMode";
inline constexpr char kWBoardKey_OperationType[] = "nOperationType";
inline constexpr char kWBoardKey_OperationValid[] = "bOperationValid";
inline constexpr char kWBoardKey_Color[] = "dwColor";
inline constexpr char kWBoardKey_Weight[] = "dwWeight";
inline constexpr char kWBoardKey_Height[] = "dwHeight";
inline constexpr char kWBoardKey_HighDPI[] = "bHighDPI";
inline constexpr char kWBoardKey_FrameX[] = "nWBoardFrameX";
inline constexpr char kWBoardKey_FrameY[] = "nWBoardFrameY";
inline constexpr char kWBoardKey_FrameCX[] = "nWBoardFrameCX";
inline constexpr char kWBoardKey_FrameCY[] = "nWBoardFrameCY";
inline constexpr char kWBoardKey_PaintCX[] = "nWBoardPaintCX";
inline constexpr char kWBoardKey_PaintCY[] = "nWBoardPaintCY";
inline constexpr char kWBoardKey_EnableDrawPen[] = "bEnableDrawPen";
inline constexpr char kWBoardKey_EnableArrowPen[] = "bEnableArrowPen";
inline constexpr char kWBoardKey_EnableText[] = "bEnableText";
inline constexpr char kWBoardKey_EnableRectPen[] = "bEnableRectPen";
inline constexpr char kWBoardKey_EnableRoundPen[] = "bEnableRoundPen";
inline constexpr char kWBoardKey_EnableEraser[] = "bEnableEraser";
inline constexpr char kWBoardKey_BkgDraw[] = "pBkgDraw";
inline constexpr char kWBoardKey_Texture[] = "pTexture";

// The host's annotation object (made through the plug-in core with IAnnotationObj's id as
// class and interface id): it keeps the strokes drawn over a shared view and its current
// tool, answers numbered notifications whose bags carry the arguments and the answers, hears
// the framework messages of the drawing surface, and draws its strokes into a texture on
// request.
#pragma once

#include "IWhiteBoardCanvas.h"

// The drawing object over a shared document or presentation; its parent is the view frame,
// whose "AnnotationFrame" child is drawn on.
struct IAnnotationObj : IWBoardDrawObject {};
FOLIO_DECLARE_IID(IAnnotationObj, "{4E94AAB1-62E8-4744-8971-D2C13221F596}");

// Tools (numbered as the whiteboard canvas's) and the notifications this system names (the
// canvas's are numbered apart).
constexpr INT kAnnotationTool_None = WBoardTool_None;
constexpr INT kAnnotationTool_Laser = WBoardTool_Laser;
constexpr INT kAnnotationTool_Pen = WBoardTool_Pen;
constexpr INT kAnnotationTool_Eraser = WBoardTool_Eraser;

constexpr LONG kAnnotationNotify_Mode = 1;          // "nMode"
constexpr LONG kAnnotationNotify_GetMode = 2;       // "nMode" out
constexpr LONG kAnnotationNotify_CanOperate = 3;    // "nOperationType" (8 undo, 7 clear), "bOperationValid" out
constexpr LONG kAnnotationNotify_Geometry = 4;      // "SlideWidth", "SlideHeight", "ScrollTop", "ScrollLeft"
// "bTextureHandle" 1 in; "pTexture" out: an IZKTexture object (zk/ZKTexture.h) holding the
// strokes on transparent pixels.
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


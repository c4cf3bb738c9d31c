// The framework events a shared document or presentation view fires on itself, and the ones
// its annotation toolbar and menu fire on it, that the annotation layer and the share
// sessions listen to.
#pragma once

#include "win/WinTypes.h"

// 65636 to 65645: paging, annotation and whiteboard actions of a shared view.
constexpr DWORD kShareViewEvt_First = 65636;
constexpr DWORD kShareViewEvt_PageBack = 65637;       // previous page or slide (no bag)
constexpr DWORD kShareViewEvt_PageForward = 65638;    // next page or slide (no bag)
constexpr DWORD kShareViewEvt_Click = 65639;          // a click on the drawing surface
constexpr DWORD kShareViewEvt_DoubleClick = 65640;    // a double click on the drawing surface
constexpr DWORD kShareViewEvt_OpenWhiteBoard = 65641;
constexpr DWORD kShareViewEvt_ToolToggled = 65642;    // {"nToolType", "bPushed"}
constexpr DWORD kShareViewEvt_Exit = 65643;           // the share's exit button
constexpr DWORD kShareViewEvt_PptModeChanging = 65644;  // {"nMode"}: the presentation view's form changes
constexpr DWORD kShareViewEvt_Last = 65645;

// 65737 to 65745: the video-control events of these views (65738 double click, 65739 click and
// 65740 leave share are include/ConfWindowCtrl.h's kViewEvt_*).
constexpr DWORD kVideoCtrlEvt_First = 65737;
constexpr DWORD kDocViewEvt_Scrolled = 65741;         // the document view scrolled
constexpr DWORD kShareViewEvt_LaserHidden = 65742;    // message 103 on the drawing surface
constexpr DWORD kShareViewEvt_LaserShown = 65743;     // message 102 on the drawing surface
constexpr DWORD kDocViewEvt_ModeChanging = 65744;     // {"nMode"}: the document view's form changes
constexpr DWORD kVideoCtrlEvt_Last = 65745;

// The view modes of a video control: 1 and 2 the compact forms, 3 the full form.
constexpr INT kVideoViewTile = 1;
constexpr INT kVideoViewThumbnail = 2;
constexpr INT kVideoViewFull = 3;

// The logic events a session relays among its logic objects, and the common keys of their
// bags with the type each key holds.
//
// Bags are strictly typed: a key written as a DWORD and read as a 64-bit value is not found.
// The common keys are therefore typed here, and LogicArg::Set and LogicArg::Get pick the
// bag's setter and getter from the key, so a key is always written and read as its type:
//
//     LogicArg::Set(spData, LogicArg::ul64Arg0, 2);          // SetUInt64("ul64Arg0", 2)
//     ULONGLONG ullType = LogicArg::Get(spData, LogicArg::ul64Arg0, 0);
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"

enum EConfLogicEvent : LONG {
    Evt_OnRoomAccept = 1,
    Evt_OnSessionStateChanged = 2,
    Evt_OnSessionPreStart = 3,
    Evt_OnSessionStarted = 4,
    Evt_OnSessionTimeTick = 5,
    Evt_OnSessionEnded = 6,
    Evt_OnRoomConnStateChanged = 7,
    Evt_OnInvitedUsers = 8,
    Evt_OnStartSubType = 9,
    Evt_OnShowMainPanel = 10,
    Evt_OnMainPanelBeCreated = 11,
    Evt_OnMainPanelDestroy = 12,
    Evt_OnResetRequestView = 13,
    Evt_ChangeMode = 14,
    Evt_ReshowMainPanel = 15,
    Evt_OnCreateSidebar = 16,
    Evt_OnRequestView = 18,
    Evt_OnUserUpdate19 = 19,
    Evt_OnUserJoined = 20,
    Evt_OnUserInfoChange = 21,
    Evt_OnUserListChanged = 22,
    Evt_OnUserAudioStateChange = 23,
    Evt_OnCnnClose = 24,
    Evt_GetVideoRight = 25,
    Evt_OnGetVideoRightRet = 26,
    Evt_ReleaseVideoRight = 27,
    Evt_OnReleaseVideoRightRet = 28,
    Evt_OnShareUinChanged = 29,
    Evt_OnShareScreenInfo = 30,
    Evt_OnVideoDeviceStart = 32,
    Evt_OnAudioStartFinish = 33,
    Evt_OnAVStateChanged = 34,
    Evt_OnReportField = 36,
    Evt_OnVideoCountChanged37 = 37,
    Evt_OnEndReportData = 38,
    Evt_OnStatisticsTip = 39,
    Evt_OnDeviceEvt = 40,
    Evt_OnDevBubbleTipEvt = 41,
    Evt_OnBubbleTip = 42,
    Evt_StartOrStopFunction = 43,
    Evt_OnUserJoinQuit = 44,
    // The whiteboard logics' user events ("u64UIN"; 47 and 50 also "bWhiteBoardShow").
    Evt_OnWhiteBoardUser45 = 45,
    Evt_OnWhiteBoardUser46 = 46,
    Evt_OnWhiteBoardUser47 = 47,
    Evt_OnWhiteBoardUser48 = 48,
    Evt_OnWhiteBoardUser49 = 49,
    Evt_OnWhiteBoardUser50 = 50,
    // Whiteboard commands from outside (55: "bsFileName").
    Evt_OnWhiteBoardCmd51 = 51,
    Evt_OnWhiteBoardCmd52 = 52,
    Evt_OnWhiteBoardCmd53 = 53,
    Evt_OnWhiteBoardCmd54 = 54,
    Evt_OnWhiteBoardCmd55 = 55,
    Evt_OnFullScreenChanged = 56,
    Evt_EnterFullScreen = 57,
    Evt_ExitFullScreen = 58,
    Evt_OnFullScreenEntered = 59,
    Evt_OnFullScreenExited = 60,
    Evt_OnViewCountChange = 61,
    Evt_OnAudioDeviceEvent = 62,
    Evt_OnVolumeCtrlSync = 63,
    Evt_OnShareCtrlEvent = 64,
    Evt_OnPPTCurIndex = 65,
    // Resume a presentation at slide "nPPTIndex".
    Evt_OnResumePPTIndex = 66,
    Evt_StartSingleWBoard = 67,
    Evt_OnSingleWBoard68 = 68,
    Evt_OnSplitView = 69,
    // Query events: sent to one logic after another until one answers.
    Evt_QueryMainPanelControl = 72,
    Evt_QueryMainPanelMode = 73,
    Evt_QueryVideoType = 74,
    Evt_ShowMainPanel = 80,
    Evt_StopCurrentShare = 82,
    Evt_OnUserUin83 = 83,
    Evt_QueryAddMemBtnEdu = 84,
};

namespace LogicArg {

// The keys of a logic event's bag, one kind per type the key holds (BOOL and INT are the
// same C++ type, so the kinds are types of their own).
struct DWordKey { const char* pszName; };
struct IntKey { const char* pszName; };
struct BoolKey { const char* pszName; };
struct UInt64Key { const char* pszName; };
struct PtrKey { const char* pszName; };
struct StrKey { const char* pszName; };

inline constexpr DWordKey dwArg0{"dwArg0"};
inline constexpr DWordKey dwArg1{"dwArg1"};
inline constexpr IntKey nArg0{"nArg0"};
inline constexpr IntKey nArg1{"nArg1"};
inline constexpr BoolKey bArg0{"bArg0"};
inline constexpr BoolKey bArg1{"bArg1"};
inline constexpr UInt64Key ul64Arg0{"ul64Arg0"};
inline constexpr UInt64Key ul64Arg1{"ul64Arg1"};
inline constexpr UInt64Key ul64Arg2{"ul64Arg2"};
inline constexpr UInt64Key ul64Arg3{"ul64Arg3"};
inline constexpr PtrKey pIntfArg0{"pIntfArg0"};
inline constexpr StrKey bsArg0{"bsArg0"};
inline constexpr DWordKey u32SubEvtArg{"u32SubEvtArg"};
// The whiteboard events' keys.
inline constexpr UInt64Key u64UIN{"u64UIN"};
inline constexpr BoolKey bWhiteBoardShow{"bWhiteBoardShow"};
inline constexpr StrKey bsFileName{"bsFileName"};
// The presentation's slides (events 65, 66) and the way full screen was entered (56 to 60).
inline constexpr IntKey nPPTIndex{"nPPTIndex"};
inline constexpr IntKey nPPTCurIndex{"nPPTCurIndex"};
inline constexpr IntKey nEnterType{"nEnterType"};

// Each writes the value as the key's type; E_POINTER for a null bag.
inline HRESULT Set(IJMData* pData, DWordKey key, DWORD v) {
    return pData != nullptr ? pData->SetDWord(key.pszName, v) : E_POINTER;
}
inline HRESULT Set(IJMData* pData, IntKey key, INT v) {
    return pData != nullptr ? pData->SetInt(key.pszName, v) : E_POINTER;
}
inline HRESULT Set(IJMData* pData, BoolKey key, BOOL v) {
    return pData != nullptr ? pData->SetBool(key.pszName, v) : E_POINTER;
}
inline HRESULT Set(IJMData* pData, UInt64Key key, ULONGLONG v) {
    return pData != nullptr ? pData->SetUInt64(key.pszName, v) : E_POINTER;
}
inline HRESULT Set(IJMData* pData, PtrKey key, IUnknown* v) {
    return pData != nullptr ? pData->SetPtr(key.pszName, v) : E_POINTER;
}
inline HRESULT Set(IJMData* pData, StrKey key, LPCWSTR v) {
    return pData != nullptr ? pData->SetString(key.pszName, v) : E_POINTER;
}

// Each reads the key as its type; the preset when the bag is null, lacks the key or holds
// it as another type.
inline DWORD Get(IJMData* pData, DWordKey key, DWORD preset) {
    if (pData != nullptr) pData->GetDWord(key.pszName, &preset);
    return preset;
}
inline INT Get(IJMData* pData, IntKey key, INT preset) {
    if (pData != nullptr) pData->GetInt(key.pszName, &preset);
    return preset;
}
inline BOOL Get(IJMData* pData, BoolKey key, BOOL preset) {
    if (pData != nullptr) pData->GetBool(key.pszName, &preset);
    return preset;
}
inline ULONGLONG Get(IJMData* pData, UInt64Key key, ULONGLONG preset) {
    if (pData != nullptr) pData->GetUInt64(key.pszName, &preset);
    return preset;
}
// The interface with a new reference, or null.
inline CJMComPtr<IUnknown> Get(IJMData* pData, PtrKey key) {
    CJMComPtr<IUnknown> sp;
    if (pData != nullptr && FAILED(pData->GetPtr(key.pszName, &sp))) sp = nullptr;
    return sp;
}

}  // namespace LogicArg

// The bag of event 43 (Evt_StartOrStopFunction), start or stop a function; every key is
// optional and a missing flag reads FALSE. The share and camera logics act on their part:
//   screen share (share-screen logic): bOpenShareScreen; bStartOrStopShareScreen TRUE starts
//     the monitor hChooseMonitor (eShareMode 3), FALSE stops the share and releases its right;
//   document (document-share manager): bChangeFolio; bStartOrStopFolio FALSE stops, TRUE starts
//     or changes to bsDocFilePath (empty: the user picks one);
//   whiteboard (single-whiteboard logic): bChangeSingleWBoard; bStartOrStopSingelWBoard;
//   camera: bOpenVideo; bStartOrStopVideo.
// The chat window's document request for the toolbar manager: bChangeFolioHandleByToolbar and
// bStartOrStopFolioHandleByToolbar with bsDocFilePath.
namespace StartOrStopArg {

inline constexpr LogicArg::BoolKey bOpenShareScreen{"bOpenShareScreen"};
inline constexpr LogicArg::BoolKey bStartOrStopShareScreen{"bStartOrStopShareScreen"};
inline constexpr LogicArg::DWordKey eShareMode{"eShareMode"};
inline constexpr LogicArg::DWordKey hChooseMonitor{"hChooseMonitor"};
inline constexpr LogicArg::BoolKey bChangeFolio{"bChangeFolio"};
inline constexpr LogicArg::BoolKey bStartOrStopFolio{"bStartOrStopFolio"};
inline constexpr LogicArg::StrKey bsDocFilePath{"bsDocFilePath"};
inline constexpr LogicArg::BoolKey bChangeSingleWBoard{"bChangeSingleWBoard"};
inline constexpr LogicArg::BoolKey bStartOrStopSingelWBoard{"bStartOrStopSingelWBoard"};
inline constexpr LogicArg::BoolKey bOpenVideo{"bOpenVideo"};
inline constexpr LogicArg::BoolKey bStartOrStopVideo{"bStartOrStopVideo"};
inline constexpr LogicArg::BoolKey bChangeFolioHandleByToolbar{"bChangeFolioHandleByToolbar"};
inline constexpr LogicArg::BoolKey bStartOrStopFolioHandleByToolbar{"bStartOrStopFolioHandleByToolbar"};

}  // namespace StartOrStopArg

// The share parameters in the bags of the share windows: "dwShareData" (mode 2 the window's
// handle, 1 the region's value, 3 the monitor) and "dwShareRect" (address of the RECT) are
// 64-bit, since both can carry an address; "strWindowHandle" is the 32-bit handle a thumbnail or
// preview shows. "eShareMode" and "hChooseMonitor" are StartOrStopArg's.
namespace ShareArg {

inline constexpr LogicArg::UInt64Key dwShareData{"dwShareData"};
inline constexpr LogicArg::UInt64Key dwShareRect{"dwShareRect"};
inline constexpr LogicArg::DWordKey strWindowHandle{"strWindowHandle"};

}  // namespace ShareArg

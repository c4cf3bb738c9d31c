// The toolbar-event extension point: the conference toolbars raise their commands to every
// listener (the toolbar manager logic of the running session); and the toolbar-state point,
// at which the toolbars hear what to show.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct ICFToolbarEventExt : IUnknown {
    // A toolbar command (CFToolbarDef::TEvent_...) with its bag, or none.
    virtual HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(ICFToolbarEventExt, "{4594D1D2-0E17-4618-9B75-5C34466897C7}");

// Listeners are called by the method's name "OnUpdateToolbarState".
struct ICFUpdateToolbarStateExt : IUnknown {
    // A toolbar state (CFToolbarDef::TState_...); the second value is 0.
    virtual HRESULT STDMETHODCALLTYPE OnUpdateToolbarState(LONG nState, LONG nReserved) = 0;
};
FOLIO_DECLARE_IID(ICFUpdateToolbarStateExt, "{9ACE3498-1EFB-4915-A170-93027556C1C1}");

namespace CFToolbarDef {

// Toolbar commands; 2 (close the camera) has no name of its own.
enum ETEvent : LONG {
    TEvent_OpenCamera = 1,
    TEvent_AddMember = 4,                 // with a bag
    TEvent_PopupConferenceChooseWin = 5,  // with "pSourceFrame"
    TEvent_ShareScreen = 6,               // no bag
    TEvent_SharePPT = 7,
    TEvent_StartSWBoard = 8,
};
// Close the camera.
constexpr LONG TEvent_CloseCamera = 2;

// What the toolbars show.
enum ETState : LONG {
    TState_CameraOpened = 1,
    TState_CameraClosed = 2,
    TState_MainVideoFull = 3,
    TState_MainVideoNotFull = 4,
    TState_ShareScreen = 5,
    TState_SharePPT = 6,
    TState_OtherSharing = 7,
    TState_StopShare = 8,
    TState_AcceptGetIn = 9,
};

}  // namespace CFToolbarDef

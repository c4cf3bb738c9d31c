// The toolbar-event extension point: the conference toolbars raise their commands to every
// listener (the toolbar manager logic of the running session).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct ICFToolbarEventExt : IUnknown {
    // A toolbar command (CFToolbarDef::TEvent_...) with its bag, or none.
    virtual HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(ICFToolbarEventExt, "{4594D1D2-0E17-4618-9B75-5C34466897C7}");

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

}  // namespace CFToolbarDef

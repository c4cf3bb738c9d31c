// IAVGSession: one audio/video session of the engine.
#pragma once

#include "calyx/AVGRoomLogic.h"
#include "com/Unknown.h"

struct IAVGSession : IUnknown {
    // The session's room with a reference for the caller; with bCreate the room is made when
    // the session has none yet.
    virtual HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** ppRoom, BOOL bCreate) = 0;
};
FOLIO_DECLARE_IID(IAVGSession, "{9DAD86EA-60FC-4375-83AC-3F1EC548A172}");

// IAVGSession: one audio/video session of the engine.
#pragma once

#include "calyx/AVGAudioLogic.h"
#include "calyx/AVGRoomLogic.h"
#include "calyx/AVGVideoLogic.h"
#include "com/Unknown.h"

struct IAVGSession : IUnknown {
    // The session's room with a reference for the caller; with bCreate the room is made when
    // the session has none yet.
    virtual HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** ppRoom, BOOL bCreate) = 0;
    // The same for the session's audio and video; a session without them answers "not there".
    virtual HRESULT STDMETHODCALLTYPE GetAudioLogic(IAVGAudioLogic** /*ppAudio*/, BOOL /*bCreate*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE GetVideoLogic(IAVGVideoLogic** /*ppVideo*/, BOOL /*bCreate*/) {
        return E_NOTIMPL;
    }
    // The microphone's current energy.
    virtual HRESULT STDMETHODCALLTYPE GetMicEnergy(DWORD* /*pdwEnergy*/) { return E_NOTIMPL; }
};
FOLIO_DECLARE_IID(IAVGSession, "{9DAD86EA-60FC-4375-83AC-3F1EC548A172}");

// Choosing what to share on the screen: the manager that opens a chooser and the sink through
// which the caller hears the answer; and the sink of a screen share to be chosen again.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// Share modes.
constexpr INT kShareModeRegion = 1;
constexpr INT kShareModeWindow = 2;
constexpr INT kShareModeMonitor = 3;

// Flags of IChooseWindowSink::OnChooseEvent.
constexpr INT kChooseEventClosed = 0;
constexpr INT kChooseEventChosen = 1;

struct IChooseWindowSink : IUnknown {
    // Flag 1: a choice was made; the bag holds "eShareMode" and, for a monitor (mode 3),
    // "hChooseMonitor" (32-bit values). Flag 0: the chooser closed without one.
    virtual HRESULT STDMETHODCALLTYPE OnChooseEvent(INT nFlag, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IChooseWindowSink, "{5F6B87EF-DF31-49A6-85C0-BC6A072A5C35}");

// Reached as a host service by this id.
struct ICFChooseWindowMgr : IUnknown {
    // Opens the chooser of the share mode; the answer travels only through the sink.
    // E_INVALIDARG without a sink; a sink still waiting from an earlier call is told flag 0.
    virtual HRESULT STDMETHODCALLTYPE Start(INT eShareMode, HWND hOwner, IJMData* pData, IChooseWindowSink* pSink) = 0;
    // Closes the open chooser and forgets the caller.
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
};
FOLIO_DECLARE_IID(ICFChooseWindowMgr, "{ED6EE3DC-C4B2-4986-B223-BF0CB24E9CC3}");

// Listeners at this extension point hear that a screen share is to be chosen and started again.
struct IReStartScreenShareSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReStartScreenShare() = 0;
};
FOLIO_DECLARE_IID(IReStartScreenShareSink, "{95521BA2-4217-4600-B647-E4AAED4E67AC}");

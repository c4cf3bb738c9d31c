// The whiteboard channel between the members of a conference: start, interrupt, show, hide and
// the state request go out as embedded commands; the server's replies, its pushes of other
// members' commands and the heartbeat time-out come back as three events.
//
// The object is created through the host core with IWhiteBoardEmbedChnProtocol's id as both
// class and interface id.
#pragma once

#include "com/Unknown.h"

// bRemote 0: the server confirmed this client's own command; 1: another member's command (a
// push) or the end of its heartbeats. u64Uin: the member whose whiteboard it is.
struct IWhiteBoardEmbedChnProtocolSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnWhiteBoardStart(DWORD bRemote, ULONGLONG u64Uin) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnWhiteBoardStop(DWORD bRemote, ULONGLONG u64Uin) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnWhiteBoardShow(DWORD bRemote, ULONGLONG u64Uin, BOOL bShow) = 0;
};
FOLIO_DECLARE_IID(IWhiteBoardEmbedChnProtocolSink, "{D14C7BF8-EF12-4009-ADE1-780883D771DC}");

struct IWhiteBoardEmbedChnProtocol : IUnknown {
    // pAVLogic: the session's engine logic (IConfAVGLogic); null detaches the room data.
    virtual HRESULT STDMETHODCALLTYPE Attach(IUnknown* pAVLogic) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IWhiteBoardEmbedChnProtocolSink* pSink) = 0;
    // Also stops the heartbeats from coming in.
    virtual HRESULT STDMETHODCALLTYPE Unadvise(IWhiteBoardEmbedChnProtocolSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE Start(DWORD dwUinLow, DWORD dwUinHigh) = 0;
    virtual HRESULT STDMETHODCALLTYPE Interrupt(DWORD dwUinLow, DWORD dwUinHigh) = 0;
    virtual HRESULT STDMETHODCALLTYPE Show(DWORD dwUinLow, DWORD dwUinHigh, BOOL bShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestState(DWORD dwUinLow, DWORD dwUinHigh) = 0;
};
FOLIO_DECLARE_IID(IWhiteBoardEmbedChnProtocol, "{14D234E0-950D-431F-89D1-A1F381DB38B9}");

FOLIO_DEFINE_GUID(CLSID_WhiteBoardEmbedChnProtocol, "{279B6247-3084-4BEF-8178-7A967232080F}");

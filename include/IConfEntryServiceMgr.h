// The entry service manager: the managers the chat-window entries and the sidebar share, each
// made on first request. Reached through the host core as the service of its own id.
#pragma once

#include "IConfEntryGroupDataReportMgr.h"
#include "IConfEntryRichMediaMgr.h"
#include "com/Unknown.h"

class CDiscFlagMgr;

struct IConfEntryServiceMgr : IUnknown {
    // E_FAIL for a null out pointer or when the manager cannot be made; else S_OK and the
    // manager with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr** ppMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** ppMgr) = 0;
    // The per-discussion flag manager with a new reference, or null when there is none; S_OK
    // (a null out pointer is not written to).
    virtual HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr** ppMgr) = 0;
};
FOLIO_DECLARE_IID(IConfEntryServiceMgr, "{E016E169-0780-4799-9445-F1B4C0A7AB0E}");

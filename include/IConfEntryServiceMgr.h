// The entry service manager: the host service through which the chat-window entries, the
// sidebar logic and the discussion flag manager reach the three managers it owns.
#pragma once

#include "com/Unknown.h"

struct IConfEntryRichMediaMgr;
struct IConfEntryGroupDataReportMgr;
class CDiscFlagMgr;

struct IConfEntryServiceMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr** ppMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** ppMgr) = 0;
    // The one discussion flag manager with a new reference, made on the first call (null when it
    // cannot be made); S_OK, and a null output is not written to.
    virtual HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr** ppMgr) = 0;
};
FOLIO_DECLARE_IID(IConfEntryServiceMgr, "{E016E169-0780-4799-9445-F1B4C0A7AB0E}");

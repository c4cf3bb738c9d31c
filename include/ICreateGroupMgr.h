// The create-group manager: the two-person to multi-person upgrade of a buddy conference. It
// opens the contact chooser, creates a group of the chosen contacts and starts the buddy
// conference's successor in it. Reached with Util::Core::GetService.
#pragma once

#include "LastConfStatus.h"
#include "com/Unknown.h"

// Told once the user has chosen the contacts; a requester that finds its conference gone sets
// *pbCancelStartSession, so the group is made but nothing is started in it.
struct IConfCreateGroupSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSelContactFinish(DWORD dwUin, BOOL* pbCancelStartSession) = 0;
};
FOLIO_DECLARE_IID(IConfCreateGroupSink, "{BE10514B-AFD2-4EEB-AD5F-F602B8736843}");

struct ICreateGroupMgr : IDispatch {
    // Opens the chooser with the own account and the buddy; pStatus (may be null) holds the
    // options of the running buddy conference. The chooser's show result, or S_OK when an
    // earlier request is still being served.
    virtual HRESULT STDMETHODCALLTYPE StartCreateEx(DWORD dwToEndUin, IConfCreateGroupSink* pRequester,
                                                    tagLastConfStatus* pStatus) = 0;
};
FOLIO_DECLARE_IID(ICreateGroupMgr, "{28180CEA-3C30-4CD1-A68C-0B7CFBFF0B65}");

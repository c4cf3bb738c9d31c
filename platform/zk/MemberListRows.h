// The row operations of the host's member-list control (zk/ZKElement.h's IZKMemberListCtrl):
// a node is a member's row, named by five 32-bit values (the account, then the host's four).
#pragma once

#include "zk/ZKElement.h"

struct IZKMemberListRows : IUnknown {
    // Builds every row again (bFull: also the rows' data).
    virtual HRESULT STDMETHODCALLTYPE Refresh(BOOL bFull) = 0;
    // Reads the member's row again (account 0: every row); E_FAIL for an account without a row.
    virtual HRESULT STDMETHODCALLTYPE UpdateNode(DWORD dwUin, DWORD dw1, DWORD dw2, DWORD dw3, DWORD dw4) = 0;
    // Reads only the parts of the row that change often; E_FAIL for an account without a row.
    virtual HRESULT STDMETHODCALLTYPE UpdatePartial(DWORD dwUin, DWORD dw1, DWORD dw2, DWORD dw3, DWORD dw4) = 0;
    // *pbFound TRUE when the list holds the member's row.
    virtual HRESULT STDMETHODCALLTYPE FindNode(DWORD dwUin, DWORD dw1, DWORD dw2, DWORD dw3, DWORD dw4,
                                               BOOL* pbFound) = 0;
    // Forgets the rows' sort and their cached data, before a refresh.
    virtual HRESULT STDMETHODCALLTYPE ResetSort() = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCache() = 0;
    // Changes between the two show at once at EndUpdate.
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
};
FOLIO_DECLARE_IID(IZKMemberListRows, "{6C2E9A41-3B7D-4F18-A05C-D81E4B93F276}");

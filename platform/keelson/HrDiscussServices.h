// Host services of interview discussions, reached through the plug-in core by their ids: the
// member names of a discussion, and two notices of the interview's chat frame.
#pragma once

#include "com/Unknown.h"

struct IDiscussMemberNameService : IUnknown {
    // A new BSTR of the member's name in the discussion; E_FAIL when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR* pbsName) = 0;
    // Gets the names of the discussion ready (`pszSource` the caller's kind, such as "Orb").
    virtual HRESULT STDMETHODCALLTYPE PrepareMemberNames(DWORD dwDiscussUin, DWORD dwValue, LPCWSTR pszSource) = 0;
    // Asks the server for the names again, for the account's view.
    virtual HRESULT STDMETHODCALLTYPE QueryMemberNames(DWORD dwDiscussUin, DWORD dwUin) = 0;
};
FOLIO_DECLARE_IID(IDiscussMemberNameService, "{450B4987-3D7B-4F27-8CCB-F51C19544AE9}");

struct IHrDiscussFrameService : IUnknown {
    // The interview discussion's chat frame was built.
    virtual HRESULT STDMETHODCALLTYPE OnHrFrameReady(DWORD dwDiscussUin, DWORD dwValue) = 0;
};
FOLIO_DECLARE_IID(IHrDiscussFrameService, "{4D6FAEC8-CD33-43C7-A284-04A97BEB6745}");

struct IHrDiscussStateService : IUnknown {
    // A state of the interview discussion's chat frame: its kind and a flag.
    virtual HRESULT STDMETHODCALLTYPE OnHrFrameState(DWORD dwKind, DWORD dwDiscussUin, DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IHrDiscussStateService, "{07DB8089-163A-4804-BD31-1E70CD5683A2}");

// The host's group-application service and the two services the chat sidebar's conference
// marquee asks before it shows.
#pragma once

#include "com/Unknown.h"

// The object of the group applications: what the conference tells them.
struct IGroupAppNotifier : IUnknown {
    // A conference of the group starts with this start type.
    virtual HRESULT STDMETHODCALLTYPE NotifyStart(DWORD dwGroupUin, INT nStartType) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyApp(DWORD dwGroupUin, INT nValue) = 0;
    // The marquee's join: the chat types and the room's application and share types.
    virtual HRESULT STDMETHODCALLTYPE NotifySidebar(INT nChatType, INT nChatType2, DWORD dwAppType,
                                                    DWORD dwShareType) = 0;
};
FOLIO_DECLARE_IID(IGroupAppNotifier, "{6F0C2B71-3E44-4A8E-9D1B-52A7C0E4F311}");

struct IGroupAppService : IUnknown {
    // The notifier with a new reference; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetNotifier(IGroupAppNotifier** ppNotifier) = 0;
};
FOLIO_DECLARE_IID(IGroupAppService, "{E016E169-0780-4799-9445-F1B4C0A7AB0E}");

// The chat sidebar's display flags; bit 0 set: the marquee shows in full.
struct ISidebarDisplayFlagService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetFlags(DWORD* pdwFlags) = 0;
};
FOLIO_DECLARE_IID(ISidebarDisplayFlagService, "{98AFACD2-D716-4F97-A62B-DE4E28C1D28E}");

// Whether a chat's sidebar is folded (1) for the account.
struct ISidebarFoldService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsFolded(DWORD dwUin, DWORD* pdwFolded) = 0;
};
FOLIO_DECLARE_IID(ISidebarFoldService, "{E55DC3C0-FB30-45F6-ABA3-93919122071F}");

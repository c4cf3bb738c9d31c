// The host's group manager: the groups of the own account, their members and their roles.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// One group.
struct IJMGroup : IUnknown {
    // The members as bags with "dwUin", in the group's order, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppMembers) = 0;
    // Whether the member is an administrator / the creator; E_FAIL for no member of the group.
    virtual HRESULT STDMETHODCALLTYPE IsAdmin(DWORD dwUin, BOOL* pbAdmin) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsCreator(DWORD dwUin, BOOL* pbCreator) = 0;
};
FOLIO_DECLARE_IID(IJMGroup, "{0E6C3B28-51A7-4F0D-9C84-2B17E5D6A901}");

// Reached through the plug-in core by this id.
struct GroupMgr : IUnknown {
    // The group with that number, with a reference for the caller; E_FAIL when the own
    // account has no such group.
    virtual HRESULT STDMETHODCALLTYPE GetGroup(DWORD dwGroupUin, IJMGroup** ppGroup) = 0;
};
FOLIO_DECLARE_IID(GroupMgr, "{76063A86-D553-44A6-AF7A-12AE87211AA7}");

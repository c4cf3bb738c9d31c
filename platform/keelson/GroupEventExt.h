// The host's group events, raised to every listener registered at this extension point.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// The own account has become a member of a group; the event carries the group's code.
constexpr INT EVENT_NEW_GROUP = 1;
// Event 2: the group is gone for the own account (the event carries its number).

struct IJMGroupEventExt : IUnknown {
    // A message of the group.
    virtual HRESULT STDMETHODCALLTYPE OnGroupMsg(DWORD dwGroupUin, IJMData* pMsgData) = 0;
    // Event `nEvent` of the group given by `dwGroupId` (its number or its code, as the event
    // tells); `pData` is the event's bag or null.
    virtual HRESULT STDMETHODCALLTYPE OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMGroupEventExt, "{2DE693C5-930E-4BA5-B81A-7CB14496BFD2}");

// The host's group-finger services: the look-up of a group's card by the group's code, and the
// window that shows a card.
#pragma once

#include "calyx/CallbackKey.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// Keys of a card's bag.
inline constexpr char kGroupFingerLocalId[] = "dwGroupLocalId-GroupFinger";  // DWORD, the group's code
inline constexpr char kGroupFingerSvrId[] = "dwGroupSvrId-GroupFinger";      // DWORD
inline constexpr char kGroupFingerName[] = "strGroupName-GroupFinger";       // text
inline constexpr char kGroupFingerError[] = "strError-GroupFinger";          // text

// Reached through the plug-in core by this id.
struct GroupFingerMgr : IUnknown {
    // Looks the card of the group up; the callback gets -2 and the card's bag, or a failure
    // (-5 the look-up timed out) with a bag that may hold the error text.
    virtual HRESULT STDMETHODCALLTYPE RequestFingerByCode(DWORD dwGroupCode, DWORD dwFlags,
                                                          IJMCallbackKey* pCallback) = 0;
};
FOLIO_DECLARE_IID(GroupFingerMgr, "{A81C56FD-A4DD-493E-B3B6-AB67F72C1BED}");

// Reached through the plug-in core by this id.
struct GroupFingerWnd : IUnknown {
    // Shows the card the bag describes.
    virtual HRESULT STDMETHODCALLTYPE ShowGroupFinger(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(GroupFingerWnd, "{90256F95-0A7D-47A3-9818-4C3170A56581}");

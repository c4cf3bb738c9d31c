// IAVGRoomLogic: the room of an audio/video session.
#pragma once

#include "calyx/AVGRoomCallback.h"
#include "calyx/AVGUserList.h"
#include "com/Unknown.h"

struct tagAVGAbilityOption;

// One video wanted from the room: the member, the size to receive it at (height first) and
// its source kind; the reserved bytes stay zero.
struct tagAVGRequestViewInfo {
    ULONGLONG u64Uin = 0;
    WORD wHeight = 0;
    WORD wWidth = 0;
    BYTE cSrcType = 0;
    BYTE acReserved[3] = {};
};

// View-list kinds.
constexpr DWORD kAVGViewMainVideo = 1;     // the main videos of the listed members (none: no video)
constexpr DWORD kAVGViewSubVideoOff = 2;   // the shared video is not wanted
constexpr DWORD kAVGViewSubVideoOn = 6;    // the shared video is wanted

// The room's network statistics; loss rates in hundredths of a percent.
struct tagAVGNetworkStat {
    WORD wUpLossRate = 0;
    WORD wDownLossRate = 0;
    DWORD dwRtt = 0;
};

struct IAVGRoomLogic : IUnknown {
    // The room's users, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetUserList(IAVGUserList** ppList) = 0;
    // The room's members (the same kind of records as the user list), with a reference.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) = 0;
    // The record of the member `u64Uin` with a reference; FALSE when there is none.
    virtual BOOL STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) = 0;

    // The slots below have a body that answers "not there", so a room that lacks them need
    // not write them.

    // TRUE while the room mutes every member.
    virtual BOOL STDMETHODCALLTYPE GetMicOff() { return FALSE; }
    // The room takes its own reference to the option.
    virtual HRESULT STDMETHODCALLTYPE SetAbilityOption(tagAVGAbilityOption* /*pOption*/, DWORD /*dwReserved*/) {
        return E_NOTIMPL;
    }
    // The videos wanted, by kind (kAVGView...); records may be null with a count of 0.
    virtual HRESULT STDMETHODCALLTYPE RequestViewList(const tagAVGRequestViewInfo* /*pRecords*/, DWORD /*dwCount*/,
                                                      DWORD /*dwKind*/, DWORD /*dwReserved*/) {
        return E_NOTIMPL;
    }
    // Changes the own state (change type 1 audio, 2 none, 3 the engine's state 3); the answer
    // reaches pCallback. TRUE when the request was sent.
    virtual BOOL STDMETHODCALLTYPE ChangeAVState(LONG /*nChangeType*/, IAVGChangeAVStateCallback* /*pCallback*/) {
        return FALSE;
    }
    virtual HRESULT STDMETHODCALLTYPE GetNetworkStat(tagAVGNetworkStat* /*pStat*/) { return E_NOTIMPL; }
};
FOLIO_DECLARE_IID(IAVGRoomLogic, "{38E8843F-D598-47D0-99BC-E38E2E18F5F5}");

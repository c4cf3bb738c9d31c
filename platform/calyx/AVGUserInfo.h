// tagAVGUserInfo: one member of an audio/video room as the session hands it out.
//
// The session gives a record with a reference held for the caller, who releases it with
// Release; whoever keeps member data copies the fields it needs. The predicates read only
// cFlag (bits 0-3 the audio/video state, bits 4-6 the share kind) or cMicOff.
#pragma once

#include <cstddef>
#include <cstring>

#include "calyx/RefCount.h"

struct tagAVGUserInfo : public bi_object {
    // Share kinds, cFlag's bits 4-6 in place.
    static constexpr BYTE kShareMask = 0x70;
    static constexpr BYTE kShareScreen = 0x10;    // kind 1
    static constexpr BYTE kShareDocument = 0x30;  // kind 3
    static constexpr BYTE kShareKind4 = 0x40;     // kind 4
    // Audio/video states, cFlag's bits 0-3.
    static constexpr BYTE kStateMask = 0x0F;
    static constexpr BYTE kStateVideo = 1;
    static constexpr BYTE kStateLeft = 5;

    // Every byte from the account on is cleared, the padding between and after the fields
    // included, so a record compared or copied as bytes holds no stale memory.
    tagAVGUserInfo() {
        BYTE* const pFirst = reinterpret_cast<BYTE*>(&uin);
        const std::size_t cbFromUin = sizeof(tagAVGUserInfo) - static_cast<std::size_t>(
                                                                  pFirst - reinterpret_cast<BYTE*>(this));
        std::memset(pFirst, 0, cbFromUin);
    }

    ULONGLONG uin = 0;
    BYTE cFlag = 0;
    BYTE cClientType = 0;
    DWORD dwSort = 0;        // the member's order in the room, ascending
    DWORD dwUinType = 0;     // account type; its low byte is the room member's uin type
    DWORD dwAttr = 0;        // attribute word, not read by the plug-in
    DWORD dwPstnStatus = 0;  // phone status; its low byte is the room member's phone status
    BYTE cState2 = 0;        // second state byte, not read by the plug-in
    BYTE cMicOff = 0;        // non-zero while the microphone is off
    BYTE cOwnerMark = 0;     // non-zero when the member owns the room

    BYTE IsMicOff() const { return cMicOff; }
    BYTE IsRoomOwner() const { return cOwnerMark; }
    bool IsAVJoined() const {
        const BYTE state = cFlag & kStateMask;
        return state >= 1 && state <= 3;
    }
    bool IsVideoOpened() const { return (cFlag & kStateMask) == kStateVideo; }
    bool IsOffline() const { return cFlag == 0 || (cFlag & kStateMask) == kStateLeft; }
    // The member left the room.
    bool IsQuit() const { return (cFlag & kStateMask) == kStateLeft; }
    // The share state, bits 4-6 (0 none).
    BYTE ShareState() const { return static_cast<BYTE>((cFlag & kShareMask) >> 4); }
    bool IsShareKind1() const { return (cFlag & kShareMask) == kShareScreen; }
    bool IsShareKind3() const { return (cFlag & kShareMask) == kShareDocument; }
    bool IsShareKind4() const { return (cFlag & kShareMask) == kShareKind4; }

    // Copies every field but the reference count; false and nothing changed for a null source.
    bool CopyFrom(const tagAVGUserInfo* src) {
        if (src == nullptr) return false;
        uin = src->uin;
        cFlag = src->cFlag;
        cClientType = src->cClientType;
        dwSort = src->dwSort;
        dwUinType = src->dwUinType;
        dwAttr = src->dwAttr;
        dwPstnStatus = src->dwPstnStatus;
        cState2 = src->cState2;
        cMicOff = src->cMicOff;
        cOwnerMark = src->cOwnerMark;
        return true;
    }

protected:
    ~tagAVGUserInfo() override = default;
};

// The order of a room's member list: by dwSort, strictly less.
inline bool LessByUserSort(const tagAVGUserInfo* a, const tagAVGUserInfo* b) { return a->dwSort < b->dwSort; }

// The member rows of the host's member lists during a conference: the node managers' setters
// of a row and the row's click receiver at its manager.
#pragma once

#include "IConfGroupAndDiscussChangKongLogic.h"
#include "com/Unknown.h"

// Where the rows report clicks on a member's microphone button (nEvent 1 enable, 2 disable).
struct IGroupMouseClickEvent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMouseClickElem(ULONGLONG u64Uin, DWORD dwReserved, DWORD nEvent) = 0;
};
FOLIO_DECLARE_IID(IGroupMouseClickEvent, "{C933A3AD-7DE7-4568-872F-4B8E541A1291}");

// What a node manager sets on a row it made or reuses.
struct IGroupDiscussItemEvent : IUnknown {
    // Keeps the sink; TRUE.
    virtual BOOL STDMETHODCALLTYPE SetMouseClickSink(IGroupMouseClickEvent* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE AttachChangkongLogic(IConfGroupAndDiscussChangKongLogic* pLogic) = 0;
    // The local user's meeting-control right.
    virtual HRESULT STDMETHODCALLTYPE SetCangkongRight(BOOL bHaveRight) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetMicNoisy() = 0;
};
FOLIO_DECLARE_IID(IGroupDiscussItemEvent, "{77ED90A2-D8C8-4304-BD30-3BE170A87D27}");

FOLIO_DEFINE_GUID(CLSID_DiscMemListNodeUILogic, "{5E14EAAF-79EA-435A-B272-C923A8713B19}");
FOLIO_DEFINE_GUID(CLSID_GroupMemListNodeUILogic, "{B9B2666A-F6EA-446F-9072-1026CCD6D9A7}");

// Hit areas of a row (0: none): 100 camera, 101 screen share, 102 speaking, 103 audio
// blocked, 104 the absent text, 105 the button of an open microphone, 106 of a closed one.
namespace MemListRowArea {
inline constexpr DWORD kNone = 0;
inline constexpr DWORD kCamera = 100;
inline constexpr DWORD kScreenShare = 101;
inline constexpr DWORD kSpeaking = 102;
inline constexpr DWORD kBlocked = 103;
inline constexpr DWORD kAbsent = 104;
inline constexpr DWORD kMicOpen = 105;
inline constexpr DWORD kMicClosed = 106;
}  // namespace MemListRowArea

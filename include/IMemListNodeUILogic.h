// The member rows of the host's member lists during a conference: what the list calls of a
// row, the node managers' setters of a row and the row's click receiver at its manager.
#pragma once

#include "IConfGroupAndDiscussChangKongLogic.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tessel/Tessel.h"
#include "zk/MemListNode.h"

// A row as the list drives it. pbHandled: the row did the work itself (the list skips its own).
struct IMemListNodeUILogic : IUnknown {
    // Computes the row's areas from the node's rectangle and parts.
    virtual HRESULT STDMETHODCALLTYPE SetLayoutEvent(BOOL* pbHandled) = 0;
    // Paints the row onto the list's canvas.
    virtual HRESULT STDMETHODCALLTYPE SetPaintEvent(HGCANVAS hCanvas, BOOL* pbHandled) = 0;
    // Hit test and tooltip at the pointer.
    virtual HRESULT STDMETHODCALLTYPE SetMouseMoveEvent(BOOL* pbHandled) = 0;
    // The member's node data (ConfDiscMemListNode.h).
    virtual HRESULT STDMETHODCALLTYPE SetExtData(IJMData* pData) = 0;
    // A click at the pointer.
    virtual HRESULT STDMETHODCALLTYPE SetClickEvent(BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMouseEnterEvent(BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMouseLeaveEvent(BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE AttachNodeElement(IZKMemListNodeElement* pElement) = 0;
    // The node goes (handed out with a reference when ppElement is given).
    virtual HRESULT STDMETHODCALLTYPE DetachNodeElement(IZKMemListNodeElement** ppElement) = 0;
};
FOLIO_DECLARE_IID(IMemListNodeUILogic, "{93D5E7B5-19E6-4AB1-8F79-45C119776193}");

// The rows of the discussion lists and of the group lists.
struct IDiscMemListNodeUILogic : IMemListNodeUILogic {};
FOLIO_DECLARE_IID(IDiscMemListNodeUILogic, "{0997F9A5-A57B-474C-90C7-BC22448D446D}");
struct IGroupMemListNodeUILogic : IMemListNodeUILogic {};
FOLIO_DECLARE_IID(IGroupMemListNodeUILogic, "{97EA68EA-5F91-44A3-88FC-953AFB22BBFE}");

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

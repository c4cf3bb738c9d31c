// The host's sidebar-logic interfaces, one per chat kind, by which a chat window's sidebar
// control is driven. Their methods are the host's; this layer gives their places and
// arguments: every kind has the same 23 methods first (of the host's sidebar, chat-frame
// control and element logics), the discussion and group kinds add 4 more, the group kind 29
// further ones. The 10th method decides which tabs the sidebar shows; every other method
// takes (a value, an object, a rectangle by value, an out value).
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

// X(n) once for each method number, in slot order.
#define FOLIO_SIDEBAR_SLOTS_1_TO_9(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)
#define FOLIO_SIDEBAR_SLOTS_11_TO_23(X) \
    X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23)
#define FOLIO_SIDEBAR_SLOTS_24_TO_27(X) X(24) X(25) X(26) X(27)
#define FOLIO_SIDEBAR_SLOTS_28_TO_56(X)                                                                   \
    X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) \
    X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56)

#define FOLIO_SIDEBAR_SLOT_DECL(n) \
    virtual HRESULT STDMETHODCALLTYPE Slot##n(DWORD dwValue, IUnknown* pObject, RECT rcArea, DWORD* pdwOut) = 0;

// The 23 methods every kind has.
struct IYKSidebarLogicBase : IUnknown {
    FOLIO_SIDEBAR_SLOTS_1_TO_9(FOLIO_SIDEBAR_SLOT_DECL)
    // Whether the sidebar has a tab that makes it shown (*pbShow); the two values are the
    // host's.
    virtual HRESULT STDMETHODCALLTYPE CheckSidebarTabs(IZKElement* pSidebar, DWORD dwValue1, DWORD dwValue2,
                                                       BOOL* pbShow) = 0;
    FOLIO_SIDEBAR_SLOTS_11_TO_23(FOLIO_SIDEBAR_SLOT_DECL)
};

struct IBuddySidebarLogic : IYKSidebarLogicBase {};
FOLIO_DECLARE_IID(IBuddySidebarLogic, "{21C0DAB3-B9D5-4154-B43F-DC1D25C586C2}");

// The 4 methods the discussion and group kinds add in the same places.
struct IYKSidebarLogicMultiBase : IYKSidebarLogicBase {
    FOLIO_SIDEBAR_SLOTS_24_TO_27(FOLIO_SIDEBAR_SLOT_DECL)
};

struct IDiscussSidebarLogic : IYKSidebarLogicMultiBase {};
FOLIO_DECLARE_IID(IDiscussSidebarLogic, "{1FF1E634-352A-48AE-82D2-46BA18619663}");

struct IGroupSidebarLogic : IYKSidebarLogicMultiBase {
    FOLIO_SIDEBAR_SLOTS_28_TO_56(FOLIO_SIDEBAR_SLOT_DECL)
};
FOLIO_DECLARE_IID(IGroupSidebarLogic, "{8FEFF115-43BC-43F9-991B-8B863DA22B9D}");

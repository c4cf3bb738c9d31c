// Helpers the chat-window entries, the conference logic and the window controls share:
// questions about a chat's conference (state, running share, pending invitation, another
// member sharing), the confirmations and refusals before a file or screen share, the check that
// the user is online, and the refresh of the host's sidebar panels and chat-toolbar items.
// They keep no state; a missing service, session, logic object or host service answers FALSE
// or 0. Sessions are named by account and session type (1 discussion, 2 buddy, 3 group).
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IJMBuffer;
struct IZKElement;

// The host's chat sidebar point and the group chat's conference panel there; the discussion
// sidebar's point and its conference marquee item.
FOLIO_DEFINE_GUID(EXT_ChatSidebar, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(ITEM_GroupSidebarConfPanel, "{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}");
FOLIO_DEFINE_GUID(EXT_DiscussSidebar, "{43945369-8554-4B28-A8A3-1D78E8058F2A}");
FOLIO_DEFINE_GUID(ITEM_SidebarMarquee, "{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}");

// The session's state; 0 without a session.
DWORD GetConfSessionState(DWORD dwUin, DWORD dwSessionType);
// The state value of the session's main-panel logic, handed on unchanged; 0 when a step fails.
DWORD QueryMainPanelLogicState(DWORD dwUin, DWORD dwSessionType);
// TRUE while the own screen, document or whiteboard share of the session runs; *pbDocument
// (when given) tells whether it is a document share.
BOOL IsShareRunningInSession(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument);
// TRUE when another member of the session's room shares the screen or a document (the own
// account never counts); *pbDocument (when given) is written for every member looked at, so
// it ends telling whether the member found shares a document.
BOOL IsOtherMemberSharing(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument);
// TRUE when the own member of the session's room has joined its audio/video.
BOOL IsSelfAVUserInState(DWORD dwUin, DWORD dwSessionType);
// TRUE when the chat of the session has an invitation pending.
BOOL HasPendingInvite(DWORD dwUin, DWORD dwSessionType);
// The buddy's audio/video busy flag; 0 without the service.
BOOL IsBuddyAVBusy(DWORD dwUin);

// TRUE when the own account is online; otherwise the chat gets a tip asking the user to go
// online first, and the answer is FALSE.
BOOL IsSelfOnline(DWORD dwUin, int nChatType);
// Asked before a file from a chat's file entry is shared: refuses while another member shares
// or on a weak machine, passes while the own share runs, else asks the user; TRUE when the
// share may go on.
BOOL CheckCanStartFileShare(DWORD dwUin, DWORD dwSessionType);
// While a document or presentation is shared: asks whether to share the screen instead and,
// when the user agrees, tells the toolbars to start the screen share.
void ConfirmSwitchToScreenShare(LPCWSTR pszText, IZKElement* pParentFrame);

// The window the boxes and pickers of a chat's conference stand over: the conference panel's
// view element when the session has a panel, else the chat's view frame; its window handle
// (0 when neither exists), the element into *ppFrame when given (null when neither exists).
HWND GetConfParentWindow(DWORD dwUin, DWORD dwSessionType, IZKElement** ppFrame);

// Destroys the held window, if any, and clears the holder; a null holder is ignored.
void DestroyHeldWindow(HWND* phWnd);
// TRUE for a holder without a buffer or a buffer of size 0.
BOOL IsBufferEmpty(const CJMComPtr<IJMBuffer>& spBuffer);
// Zeroes a 36-byte record (the screen device-context holder of the capture windows); null is ignored.
void ZeroRecord36(void* pRecord);

// The host's panels and items of a chat (each refreshed through the host core, target "default").
void ShowBuddySidebarInvitePanel(DWORD dwUin);
void ShowGroupSidebarConfPanel(DWORD dwGroupUin);
// The conference marquee of the discussion sidebars (no data: every discussion's).
void RefreshSidebarMarquee();
void UpdateBuddyConfToolbarItems(DWORD dwUin);
void UpdateDiscussConfToolbarItems(DWORD dwDiscussUin);
// Pops the guide bubble "AVSettingBtnTips" at the middle of the bottom edge of the open chat's
// settings button ("SettingBtn" in the view frame's inner frame); nothing when the chat is not
// open or has no such button.
void PopupChatSettingTip(DWORD dwUin, int nChatType);
// Selects the conference panel of the group chat's sidebar.
void SelectGroupSidebarConfTab(DWORD dwGroupUin);

// TRUE when the host's feature component says so; FALSE without it.
BOOL IsHostFeatureOn();

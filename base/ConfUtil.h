// Free helpers every subsystem calls: session look-ups, chat windows, discussions, text
// fitting, member names, chat messages and small numeric helpers. They keep no state; each
// asks the host or the conference service anew.
#pragma once

#include "ConfSessionID.h"
#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

struct IConfSession;
struct IConfAdapterLogic;
struct IAVGUserMgr;
struct IAVGRoomCtrl;
struct IZKElement;
struct IZKFrame;
struct IZKWin;
struct IZKFontString;
struct IJMMsgPack;
struct IJMData;

namespace ConfUtil {

// The plug-in's folder of temporary files as a host path: "UserSysWinTemp:" + plug-in name + "\\".
CJMStringW GetUserTempDir();
// The plug-in's folder of conference pictures as a host path: plug-in name + "res:" + "Conference\\".
CJMStringW GetResConferenceDir();
// The plug-in's layout alias: plug-in name + "xtml:".
CJMStringW GetXtmlRoot();
// The conference layout folder: the layout alias + "Conference\\"; callers append a layout
// reference such as "CFSidebar.xml|SidebarCtrl".
CJMStringW GetXtmlConferenceDir();

// Where an invitation is shown (the `nPlace` of GetInviteTipInfo).
enum EInviteTipPlace { InviteTip_ChatTip = 1, InviteTip_ChatMessage = 2, InviteTip_Sidebar = 3, InviteTip_GroupTab = 4 };
// The text (loaded from the plug-in's strings) and the icon path of an invitation to the
// session's conference of media kind dwMedia (1 audio, 2 video, 3 share) and share kind
// dwShare (1 screen, 3 document, 7 whiteboard) at a place. An output a place does not fill is
// left as it was; FALSE for a kind or chat type the place has no row for.
BOOL GetInviteTipInfo(const tagConfSessionID& sessionID, DWORD dwMedia, DWORD dwShare, int nPlace,
                      CJMStringW& strText, CJMStringW& strIcon);

// Session kind (1 discussion, 2 buddy, 3 group) to chat type (3, 0, 1); -1 for any other.
int ConfSessionTypeToChatType(DWORD dwSessionType);

// --- Session look-ups: each hands out its object with a new reference. ---

// FALSE for uin 0 or a null output; else the conference service's session.
BOOL GetSession(DWORD dwUin, DWORD dwSessionType, IConfSession** ppSession);
// The relation adapter logic of a session of the already created conference service.
BOOL GetSessionAdapterLogic(DWORD dwUin, DWORD dwSessionType, IConfAdapterLogic** ppLogic);
// The member-record manager of the session's audio/video context.
BOOL GetSessionAVUserMgr(DWORD dwUin, DWORD dwSessionType, IAVGUserMgr** ppUserMgr);
// The room control of the session's audio/video context.
BOOL GetSessionAVRoomCtrl(DWORD dwUin, DWORD dwSessionType, IAVGRoomCtrl** ppRoomCtrl);
// The room's application type and, only when that is 3, its share type; E_FAIL without the
// service or the room information.
HRESULT GetRoomAppAndShareType(DWORD dwUin, DWORD dwSessionType, DWORD* pdwAppType, DWORD* pdwShareType);

// --- Chat windows. ---

// Closes the chat when it is open (flag handed to the chat's close); E_FAIL when it is not.
HRESULT CloseChatSessionIfOpen(DWORD dwUin, int nChatType, BOOL bFlag);
// The chat's frame, opening the chat when needed.
HRESULT GetChatSessionFrame(DWORD dwUin, int nChatType, IZKFrame** ppFrame);
// The window of the chat's frame (parent of message boxes), opening the chat when needed.
HRESULT GetChatFrameWin(DWORD dwUin, int nChatType, IZKWin** ppWin);
// Named children of the chat's frame: "ChatFrameDockPanel", "ChatAreaFrame", "ClientAreaDockPanel".
HRESULT FindChatFrameDockPanel(DWORD dwUin, int nChatType, IZKElement** ppElement);
HRESULT FindChatAreaFrame(DWORD dwUin, int nChatType, IZKElement** ppElement);
HRESULT FindClientAreaDockPanel(DWORD dwUin, int nChatType, IZKElement** ppElement);
// Hides or shows the named child of `pParent`; nothing when there is none.
void SetElementHidden(IZKElement* pParent, LPCWSTR pszName, BOOL bHidden);

// --- Chats and discussions. ---

// Buddy: TRUE; group: it exists; discussion: it is available; anything else FALSE.
BOOL IsChatTargetExist(DWORD dwUin, int nChatType);

// Display name of a member: the group or discussion member name, else the public name, else
// the number.
void GetMemberShowName(CJMStringW& strName, int nChatType, DWORD dwChatUin, DWORD dwMemberUin);

// --- Chat messages. ---

// Gives the pack its default font bag; "dwTime" only when dwTime is not 0.
void FillDefaultMsgFont(IJMMsgPack* pMsgPack, DWORD dwTime);
// Adds one text element carrying the text (and its indent flag when not 0).
void FillMsgTextFormat(IJMMsgPack* pMsgPack, const CJMStringW& strText, BOOL bTextNeedIndent);
// Fills the font bag from the user's chat font: "dwColor", "cSize" (points), "cEffect",
// "cCharSet", "cPitchAndFamily", "strFontName". FALSE (the bag untouched) for a null bag or when
// the font cannot be read.
BOOL FillUserChatFont(IJMData* pFont);
// The options bag of an invitation notice in a chat: show type 23, combined, into the
// history, no hot words, its time and sender; null when no bag can be had.
CJMComPtr<IJMData> NewInviteMsgOptions(DWORD dwTime, DWORD dwSenderUin);
// Marks the notice's options as tracked under pszTrackKey ("groupConfInvite" or
// "discConfInvite") and hands them to the host's tracking service for the chat (kind "group"
// or "discuss", key the chat's number text).
void TrackInviteMsg(LPCWSTR pszKind, LPCWSTR pszTrackKey, const CJMStringW& strKey, IJMData* pOptions);

// Tells every conference-event listener that the status of the session's conference changed;
// nothing for a session of no known kind.
void NotifyConfStatusUpdate(const tagConfSessionID& sessionID);

// Phone status 1 gives node state 2; anything else 1.
int MapPstnStatusToNodeState(int nPstnStatus);

namespace Misc {

// A new text object of the GUI framework.
BOOL CreateTextMeasureObject(IZKFontString** ppText);
// Pixel width of the text; 0 when no text object can be had.
FOLIO_EXPORT ULONG GetTextWidth(const CJMStringW& strText);
// Fits the text into `dwMaxWidth` pixels, cutting it and appending "..." when needed; FALSE
// (with an empty output) when not even the ellipsis fits or no text object can be had.
FOLIO_EXPORT int GetLimitedWidthText(ULONG dwMaxWidth, const CJMStringW& strSrc, CJMStringW& strOut);

// Puts the chat on the host's recent-session list; FALSE for a session of no known kind.
BOOL AddToRecentSessionList(const tagConfSessionID& sessionID);
// Moves `pElement` under `pNewParent` unless it is already there.
void ReparentElement(IZKElement* pNewParent, IZKElement* pElement);
// 1..7 give 1, 8..11 give 2, 12..20 give 3, anything else 0.
int GetRangeLevel(int nCount);
// Fits (cx, cy) of `size` to the ratio nRatioCx:nRatioCy (width cut to a multiple of 8 or
// height to a multiple of 6); FALSE, unchanged, for an empty size.
BOOL FitSizeToRatio(SIZE& size, LONG nRatioCx, LONG nRatioCy);
// MD5 of the text's UTF-16LE code units as 32 lower-case hexadecimal digits.
CJMStringW GetStringMD5(const CJMStringW& strText);

}  // namespace Misc

namespace Discuss {

// FALSE when the discussion does not exist or the discussion manager marks it unavailable.
BOOL IsDiscussAvailable(DWORD dwDiscussUin);
// The discussion's conference state (-2 when it reports none); E_FAIL without the manager or
// the discussion.
HRESULT GetPstnConfDiscConfState(DWORD dwDiscussUin, int* pnDiscConfState);
// Interview discussions: conference state 2 (and the second attribute 0, or its low bits 01).
BOOL IsHrDiscuss(DWORD dwDiscussUin);
BOOL IsHrDiscussAttrZero(DWORD dwDiscussUin);
BOOL IsHrDiscussAttrOne(DWORD dwDiscussUin);
// Hides the member and settings buttons of an interview discussion's chat frame, while the
// discussion flag manager lives.
void HideHrDiscussFrameButtons(DWORD dwDiscussUin);

}  // namespace Discuss

}  // namespace ConfUtil

namespace Msg {

// Clears the host's stored messages of (main type, sub type, key as decimal text).
void ClearMsg(DWORD dwKey, LPCWSTR bsMainType, LPCWSTR bsSubType);

}  // namespace Msg

// The vocabulary of the host's member lists and the plug-in's element extension at them: the
// keys of the bags that cross the border, the display flags and weights, the node kinds, the
// update types and targets, the method names the lists ask, and the lists' extension points.
// The discussion list and the group list name the same facts under different keys.
#pragma once

#include "com/Unknown.h"

namespace ConfDiscMemListNode {

// Node record of the discussion list: the member's 64-bit account and the node kind. In the
// group list kNodeUin carries the node kind and kUin the account.
inline constexpr const char* kNodeUin = "u64MemNodeUin";
inline constexpr const char* kNodeFlag = "u64MemNodeFlag";
inline constexpr const char* kUin = "u64Uin";

// Registration match data and list identity.
inline constexpr const char* kDiscUin = "dwDiscUin";  // DWORD, discussion lists
inline constexpr const char* kGroupId = "dwGroupId";  // DWORD, group lists

// Node data.
inline constexpr const char* kUIFlags = "dwUIFlags";               // DWORD, display flags below
inline constexpr const char* kMicOff = "cMicOff";                  // BYTE, 1 while the microphone is off
inline constexpr const char* kUpdateType = "cUpdateType";          // BYTE, update types below
inline constexpr const char* kSidebarExt = "pYKDiscSidebarExt";    // the discussion listener of node events
inline constexpr const char* kWeight = "nWeight";                  // int, sort weight
inline constexpr const char* kUILogic = "pUILogic";                // a new row logic
inline constexpr const char* kUiLogicReuse = "pUiLogicReuse";      // a row logic the list reuses
inline constexpr const char* kExtMemberList = "arrExtMemberList";  // array of phone nodes

// Display bag of a phone member's row.
inline constexpr const char* kText = "bsText";              // display name
inline constexpr const char* kHeadFile = "bsHeadFile";      // head image path
inline constexpr const char* kTextColor = "dwTextColor";    // DWORD colour
inline constexpr const char* kHeaderGray = "bHeaderGray";   // BOOL
inline constexpr const char* kStatusMask = "bsStatusMask";  // text, may be empty

// Display flags ("dwUIFlags").
inline constexpr DWORD kFlagInConf = 0x001;     // in the conference
inline constexpr DWORD kFlagSpeaking = 0x002;   // speaking and not blocked
inline constexpr DWORD kFlagVideo = 0x004;      // video on (never with kFlagSharing)
inline constexpr DWORD kFlagSharing = 0x008;    // shares the screen
inline constexpr DWORD kFlagBlocked = 0x010;    // audio blocked for the local user
inline constexpr DWORD kFlagInactive = 0x100;   // discussion: the extension is not active; alone

// Sort weights ("nWeight").
inline constexpr INT kWeightSharing = 6;
inline constexpr INT kWeightVideo = 4;
inline constexpr INT kWeightOther = 2;

// Node kinds.
inline constexpr BYTE kKindAccount = 1;
inline constexpr BYTE kKindPhone = 2;

// Update types ("cUpdateType").
inline constexpr BYTE kUpdatePushed = 1;    // pushed after a member change
inline constexpr BYTE kUpdateAnswered = 2;  // answer to a question of the list

// Targets of pushed updates and methods the lists ask.
inline constexpr const wchar_t* kTargetDefault = L"default";
inline constexpr const wchar_t* kTargetResort = L"Resort";
inline constexpr const wchar_t* kTargetRefreshUILogic = L"RefreshUILogic";
inline constexpr const wchar_t* kMethodGetWeight = L"GetWeight";
inline constexpr const wchar_t* kMethodGetUILogic = L"GetUILogic";
inline constexpr const wchar_t* kMethodRefreshUILogic = L"RefreshUILogic";
inline constexpr const wchar_t* kMethodGetExtMemberList = L"GetExtMemberList";
inline constexpr const wchar_t* kMethodDefault = L"default";

// Node event codes of the discussion list.
inline constexpr DWORD kEventOpenChat = 102;
inline constexpr DWORD kEventMouseEnter = 103;
inline constexpr DWORD kEventMouseLeave = 104;
inline constexpr DWORD kEventMouseMove = 105;

}  // namespace ConfDiscMemListNode

// The lists' extension points.
FOLIO_DEFINE_GUID(kDiscMemListExtPoint, "{254FF851-B71F-42EA-832F-268490B100C7}");
FOLIO_DEFINE_GUID(kGroupChatMemListExtPoint, "{4C9C9272-1DF9-4980-B7F6-273CF7E0487D}");

// The meeting-control packets of the room's embedded channel, byte for byte.
//
// Fields follow each other without gaps; every multi-byte field is in network order. The
// client sends 16 and 17 (the right holder: the room's mode, one member's microphone) and 19
// (its own microphone); the server pushes 16 (with the members who refused), 17 and 18. The
// push readers check the packet's length against its fields before they read: a short packet
// is refused whole (the caller logs and drops it), bytes after the fields are ignored. The
// server's side (the commands read, the pushes written) is here too, for the simulated server.
#pragma once

#include <vector>

#include "com/ComTypes.h"
#include "hearth/JMCommPack.h"

// Command codes, passed beside the packet as its type.
enum EmbedChnChangkongCmd : WORD {
    EmbedChn_SetMeetingMode = 16,
    EmbedChn_SetMicByAdmin = 17,
    EmbedChn_NotifyUncontrol = 18,
    EmbedChn_NotifyLocalMicState = 19,
};

inline constexpr DWORD kChangkongMicOffCmdSize = 5;     // 16 and 19: cMicOff, reserved DWORD
inline constexpr DWORD kChangkongMicByAdminCmdSize = 13;  // 17: u64Uin, cMicOff, reserved DWORD

// Client to server. bEnable TRUE opens (cMicOff 0), FALSE closes (cMicOff 1).
void PackSetMeetingMode(CJMCommPack& pack, BOOL bEnable);
void PackSetMicByAdmin(CJMCommPack& pack, ULONGLONG u64Uin, BOOL bEnable);
void PackNotifyLocalMicState(CJMCommPack& pack, BOOL bEnable);

// Push 16: the room's mode changed (1 quiet, 0 free); the list names who refused.
struct ChangkongMeetingModePush {
    ULONGLONG u64Operator = 0;
    BYTE cMode = 0;
    std::vector<ULONGLONG> refusers;  // at most 65535 travel
    DWORD dwReserved = 0;
};

// Push 17: the operator switched the receiver's microphone (0 open, any other value closed).
struct ChangkongMicByAdminPush {
    ULONGLONG u64Operator = 0;
    BYTE cMicOff = 0;
    DWORD dwReserved = 0;
};

// Push 18: a member refused to be controlled.
struct ChangkongUncontrolPush {
    ULONGLONG u64Uin = 0;
    DWORD dwReserved = 0;
};

// The fixed part of push 16 (before the list and after it), and the pushes 17 and 18.
inline constexpr DWORD kChangkongMeetingModePushMinSize = 15;
inline constexpr DWORD kChangkongMicByAdminPushSize = 13;
inline constexpr DWORD kChangkongUncontrolPushSize = 12;

// False, with `out` left as it was, when the packet is shorter than its fields (push 16:
// 15 + 8 x count bytes).
bool ReadMeetingModePush(const BYTE* pData, DWORD dwSize, ChangkongMeetingModePush& out);
bool ReadMicByAdminPush(const BYTE* pData, DWORD dwSize, ChangkongMicByAdminPush& out);
bool ReadUncontrolPush(const BYTE* pData, DWORD dwSize, ChangkongUncontrolPush& out);

// The server's side. The command readers are bounded as the push readers are.
bool ReadMicOffCommand(const BYTE* pData, DWORD dwSize, BYTE& cMicOff);  // 16 and 19
bool ReadSetMicByAdminCommand(const BYTE* pData, DWORD dwSize, ULONGLONG& u64Uin, BYTE& cMicOff);
void PackMeetingModePush(CJMCommPack& pack, const ChangkongMeetingModePush& push);
void PackMicByAdminPush(CJMCommPack& pack, const ChangkongMicByAdminPush& push);
void PackUncontrolPush(CJMCommPack& pack, const ChangkongUncontrolPush& push);

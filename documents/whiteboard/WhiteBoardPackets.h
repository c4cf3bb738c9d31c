// The whiteboard channel's two packets, every multi-byte field in network order:
//   command (13 bytes): account u64, command byte, value u32 (0 when sent);
//   heartbeat (36 bytes): tick u32, 9, 0, marker, 0, account u64, 1, 1, 1, 4 (u32 each), tick u32.
// Readers take peers' bytes: a short body or a failed read answers FALSE and nothing else.
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "hearth/JMData.h"

namespace WhiteBoardWire {

constexpr WORD kEmbedCmdType = 14;
constexpr DWORD kCmdSize = 13;
constexpr DWORD kHeartBeatSize = 36;
constexpr BYTE kHeartBeatMarker = 102;

enum EWhiteBoardCmd : BYTE {
    kCmdStart = 1,
    kCmdInterrupt = 2,
    kCmdShow = 3,
    kCmdHide = 4,
    kCmdRequestState = 5,
};

struct tagWhiteBoardCmd {
    ULONGLONG u64Uin = 0;
    BYTE cCmd = 0;
    DWORD dwValue = 0;
};

struct tagWhiteBoardHeartBeat {
    DWORD dwTick = 0;
    BYTE acHead[4] = {};  // 9, 0, marker, 0
    ULONGLONG u64Uin = 0;
    DWORD adwFields[4] = {};  // 1, 1, 1, 4
    DWORD dwTickAgain = 0;
    BYTE Marker() const { return acHead[2]; }
};

BOOL PackCmd(ULONGLONG u64Uin, BYTE cCmd, IJMBuffer** ppBuffer);
BOOL ReadCmd(const BYTE* pData, DWORD dwSize, tagWhiteBoardCmd* pCmd);

BOOL PackHeartBeat(DWORD dwTick, ULONGLONG u64Uin, BYTE cMarker, IJMBuffer** ppBuffer);
BOOL ReadHeartBeat(const BYTE* pData, DWORD dwSize, tagWhiteBoardHeartBeat* pBeat);

}  // namespace WhiteBoardWire

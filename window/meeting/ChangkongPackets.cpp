#include "window/meeting/ChangkongPackets.h"

#include <algorithm>
#include <utility>

namespace {

constexpr BOOL kNet = TRUE;
constexpr BOOL kMove = TRUE;
constexpr std::size_t kMaxRefusers = 0xFFFF;

BYTE MicOff(BOOL bEnable) { return bEnable ? 0 : 1; }

// A loaded packer over a packet that holds at least `dwNeeded` bytes.
bool Load(CJMCommPack& pack, const BYTE* pData, DWORD dwSize, DWORD dwNeeded) {
    if (pData == nullptr || dwSize < dwNeeded) return false;
    return pack.SetBufferIn(pData, dwSize, FALSE) != FALSE;
}

// The reads below follow a length check, so none of them can fail.
ULONGLONG U64(CJMCommPack& pack) {
    ULONGLONG v = 0;
    pack.GetUInt64(&v, kNet, kMove);
    return v;
}

DWORD DWord(CJMCommPack& pack) {
    DWORD v = 0;
    pack.GetDWord(&v, kNet, kMove);
    return v;
}

WORD Word(CJMCommPack& pack) {
    WORD v = 0;
    pack.GetWord(&v, kNet, kMove);
    return v;
}

BYTE Byte(CJMCommPack& pack) {
    BYTE v = 0;
    pack.GetByte(&v, kMove);
    return v;
}

}  // namespace

void PackSetMeetingMode(CJMCommPack& pack, BOOL bEnable) {
    pack.AddByte(MicOff(bEnable));
    pack.AddDWord(0, kNet);
}

void PackSetMicByAdmin(CJMCommPack& pack, ULONGLONG u64Uin, BOOL bEnable) {
    pack.AddUInt64(u64Uin, kNet);
    pack.AddByte(MicOff(bEnable));
    pack.AddDWord(0, kNet);
}

void PackNotifyLocalMicState(CJMCommPack& pack, BOOL bEnable) { PackSetMeetingMode(pack, bEnable); }

bool ReadMeetingModePush(const BYTE* pData, DWORD dwSize, ChangkongMeetingModePush& out) {
    CJMCommPack pack;
    if (!Load(pack, pData, dwSize, kChangkongMeetingModePushMinSize)) return false;
    ChangkongMeetingModePush push;
    push.u64Operator = U64(pack);
    push.cMode = Byte(pack);
    const WORD wCount = Word(pack);
    // The count is the server's: the list and the reserved field must both be there.
    if (pack.GetLeftSize() < 8u * wCount + 4u) return false;
    push.refusers.reserve(wCount);
    for (WORD i = 0; i < wCount; ++i) push.refusers.push_back(U64(pack));
    push.dwReserved = DWord(pack);
    out = std::move(push);
    return true;
}

bool ReadMicByAdminPush(const BYTE* pData, DWORD dwSize, ChangkongMicByAdminPush& out) {
    CJMCommPack pack;
    if (!Load(pack, pData, dwSize, kChangkongMicByAdminPushSize)) return false;
    out.u64Operator = U64(pack);
    out.cMicOff = Byte(pack);
    out.dwReserved = DWord(pack);
    return true;
}

bool ReadUncontrolPush(const BYTE* pData, DWORD dwSize, ChangkongUncontrolPush& out) {
    CJMCommPack pack;
    if (!Load(pack, pData, dwSize, kChangkongUncontrolPushSize)) return false;
    out.u64Uin = U64(pack);
    out.dwReserved = DWord(pack);
    return true;
}

bool ReadMicOffCommand(const BYTE* pData, DWORD dwSize, BYTE& cMicOff) {
    CJMCommPack pack;
    if (!Load(pack, pData, dwSize, kChangkongMicOffCmdSize)) return false;
    cMicOff = Byte(pack);
    return true;
}

bool ReadSetMicByAdminCommand(const BYTE* pData, DWORD dwSize, ULONGLONG& u64Uin, BYTE& cMicOff) {
    CJMCommPack pack;
    if (!Load(pack, pData, dwSize, kChangkongMicByAdminCmdSize)) return false;
    u64Uin = U64(pack);
    cMicOff = Byte(pack);
    return true;
}

void PackMeetingModePush(CJMCommPack& pack, const ChangkongMeetingModePush& push) {
    const std::size_t count = std::min(push.refusers.size(), kMaxRefusers);
    pack.AddUInt64(push.u64Operator, kNet);
    pack.AddByte(push.cMode);
    pack.AddWord(static_cast<WORD>(count), kNet);
    for (std::size_t i = 0; i < count; ++i) pack.AddUInt64(push.refusers[i], kNet);
    pack.AddDWord(push.dwReserved, kNet);
}

void PackMicByAdminPush(CJMCommPack& pack, const ChangkongMicByAdminPush& push) {
    pack.AddUInt64(push.u64Operator, kNet);
    pack.AddByte(push.cMicOff);
    pack.AddDWord(push.dwReserved, kNet);
}

void PackUncontrolPush(CJMCommPack& pack, const ChangkongUncontrolPush& push) {
    pack.AddUInt64(push.u64Uin, kNet);
    pack.AddDWord(push.dwReserved, kNet);
}

// A meeting-control push: the first byte picks 16, 17 or 18, the rest is the packet. A packet
// is refused exactly when it is shorter than its fields; what is read writes back as the
// packet's leading bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "window/meeting/ChangkongPackets.h"

namespace {

// The bytes the push's fields take, from its own count where it has one; 0 when even the
// count is missing.
std::size_t Needed(BYTE kind, const std::uint8_t* data, std::size_t size) {
    switch (kind) {
        case 0:
            if (size < 11) return kChangkongMeetingModePushMinSize;
            return kChangkongMeetingModePushMinSize + 8u * ((static_cast<std::size_t>(data[9]) << 8) | data[10]);
        case 1: return kChangkongMicByAdminPushSize;
        default: return kChangkongUncontrolPushSize;
    }
}

void Check(bool bOk, const CJMCommPack& written, const std::uint8_t* data, std::size_t size, std::size_t needed) {
    if (bOk != (size >= needed)) __builtin_trap();
    if (!bOk) return;
    CJMComPtr<IJMBuffer> spOut;
    if (!written.GetBufferOut(&spOut) || !spOut) return;
    if (spOut->GetSize() != needed) __builtin_trap();
    if (needed != 0 && std::memcmp(spOut->GetData(), data, needed) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const BYTE kind = data[0] % 3;
    const std::uint8_t* packet = data + 1;
    const DWORD dwSize = static_cast<DWORD>(size - 1);
    const std::size_t needed = Needed(kind, packet, dwSize);
    CJMCommPack written;
    bool bOk = false;
    if (kind == 0) {
        ChangkongMeetingModePush push;
        bOk = ReadMeetingModePush(packet, dwSize, push);
        if (bOk) PackMeetingModePush(written, push);
    } else if (kind == 1) {
        ChangkongMicByAdminPush push;
        bOk = ReadMicByAdminPush(packet, dwSize, push);
        if (bOk) PackMicByAdminPush(written, push);
    } else {
        ChangkongUncontrolPush push;
        bOk = ReadUncontrolPush(packet, dwSize, push);
        if (bOk) PackUncontrolPush(written, push);
    }
    Check(bOk, written, packet, dwSize, needed);
    return 0;
}

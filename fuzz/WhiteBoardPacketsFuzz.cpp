// The whiteboard channel's readers of peers' bytes: a reply or push body and a heartbeat. A
// body that reads back packs to the same first bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "documents/whiteboard/WhiteBoardPackets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DWORD dwSize = static_cast<DWORD>(size);
    WhiteBoardWire::tagWhiteBoardCmd cmd;
    if (WhiteBoardWire::ReadCmd(data, dwSize, &cmd)) {
        if (size < WhiteBoardWire::kCmdSize) __builtin_trap();
        CJMComPtr<IJMBuffer> spBack;
        if (!WhiteBoardWire::PackCmd(cmd.u64Uin, cmd.cCmd, &spBack) || !spBack) __builtin_trap();
        if (std::memcmp(spBack->GetData(), data, 9) != 0) __builtin_trap();
    }
    WhiteBoardWire::tagWhiteBoardHeartBeat beat;
    if (WhiteBoardWire::ReadHeartBeat(data, dwSize, &beat)) {
        if (size < WhiteBoardWire::kHeartBeatSize || beat.Marker() != data[6]) __builtin_trap();
    }
    return 0;
}

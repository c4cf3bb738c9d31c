// A room information server push (command 0xDA) of any bytes: the four fields are read only
// when the push holds them all, and a complete read takes exactly 18 bytes.
#include <cstddef>
#include <cstdint>

#include "screenshare/ShareRoomCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    const Folio::ShareRoom::tagInfoServerPush push =
        Folio::ShareRoom::ReadInfoServerPush(data, static_cast<DWORD>(size));
    if (push.bComplete != (size >= 18)) __builtin_trap();
    if (push.bComplete && push.wSubCmd != static_cast<WORD>((data[0] << 8) | data[1])) __builtin_trap();
    return 0;
}

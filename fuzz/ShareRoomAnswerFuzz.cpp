// Answers of the room information server through the share-room codec: whatever decodes, each
// room-check item is one of the six known keys and holds a non-empty value.
#include <cstddef>
#include <cstdint>

#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "screenshare/ShareRoomCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CJMComPtr<ICmdCodec> spCodec;
    CJMComPtr<IJMBuffer> spIn;
    if (FAILED(CJMGVAppCmdCodecCS::CreateCodec(&spCodec)) || !Util::Data::CreateJMBuffer(&spIn)) return 0;
    spIn->SetData(data, static_cast<DWORD>(size));
    CJMComPtr<IJMData> spAnswer;
    if (FAILED(spCodec->DecodeBuffer(spIn, &spAnswer))) return 0;
    for (WORD wTag = 1; wTag <= 6; ++wTag) {
        CJMComPtr<IJMBuffer> spItem;
        if (SUCCEEDED(spAnswer->GetBuffer(Folio::ShareRoom::RoomInfoItemKey(wTag), &spItem)) && spItem &&
            spItem->GetSize() == 0)
            __builtin_trap();
    }
    return 0;
}

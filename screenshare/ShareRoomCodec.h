// Codecs of the share-room commands to the room information server: the request and answer
// fields of each sub command, in wire order, over the host's command codec base.
#pragma once

#include "com/Export.h"
#include "hearth/CmdCodec.h"

namespace Folio::ShareRoom {

// Sub commands of the room information server.
enum : WORD {
    kSubNotifyShare = 0x1F,
    kSubNotifyShareRet = 0x20,
    kSubCheckRoomInfo = 0x30,
    kSubCheckRoomInfoRet = 0x31,
    kSubGetTicketInfo = 0x35,
    kSubGetTicketInfoRet = 0x36,
    kSubJoinRoomByTicket = 0xA1,
    kSubJoinRoomByTicketRet = 0xA2,
    kSubJoinRoomByID = 0xA3,
    kSubJoinRoomByIDRet = 0xA4,
};

// The bag key of a room-check answer item's tag (1 to 6); null for any other tag.
LPCSTR RoomInfoItemKey(WORD wTag);

// The fields of a server push of share-room data (command 0xDA), in network order;
// `bComplete` when all four were there.
struct tagInfoServerPush {
    bool bComplete = false;
    WORD wSubCmd = 0;
    ULONGLONG u64Uin = 0;
    DWORD dwRoomId = 0;
    DWORD dwValue = 0;
};
tagInfoServerPush ReadInfoServerPush(const BYTE* pBytes, DWORD dwSize);

}  // namespace Folio::ShareRoom

// One codec per request: the head and the body the request's sub command names, and on the
// way back the answer's head and body.
class CodecShareMgrCS : public CCmdCodecBase {
public:
    CodecShareMgrCS() = default;

protected:
    HRESULT CodeEncodeFieldList() override;
    HRESULT CodeDecodeFieldList() override;

private:
    HRESULT DecodeRoomInfoItems();
    HRESULT DecodeRoomServers();
    template <class F>
    HRESULT ReadCounted(bool bLogEmpty, F&& readEntry);
};

// The exported share-room codec for other modules of the host.
class FOLIO_EXPORT CJMGVAppCmdCodecCS : public CodecShareMgrCS {
public:
    CJMGVAppCmdCodecCS();
    CJMGVAppCmdCodecCS(const CJMGVAppCmdCodecCS& other);
    CJMGVAppCmdCodecCS& operator=(const CJMGVAppCmdCodecCS& other);
    ~CJMGVAppCmdCodecCS() override;

    // A new codec with one reference; E_FAIL when it cannot be made.
    static HRESULT CreateCodec(ICmdCodec** ppCodec);
};

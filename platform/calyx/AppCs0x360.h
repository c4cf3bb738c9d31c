// The application information of a chat's running conference, as the servers carry it in
// pushes (the banner push's "bytes_text").
//
// Our encoding: a sequence of fields, each a key length byte, the key's ASCII bytes and a
// 32-bit value in network byte order. The decoded bag holds each field as a DWORD, with
// "dwAppType" 0 and "dwShareType" 255 where the buffer leaves them out.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calyx/CallbackKey.h"
#include "calyx/CsJobBase.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace AppCs0x360 {

// Also the command job that asks the application server for the application information of a
// chat's running conferences (command 0x360). Its reply bag holds "dwUin", "nChatType" and the
// array "arAppInfo" of information bags; replies as those of AppCs0x01_0x02::CCsJob.
class FOLIO_EXPORT CCsJob : public calyx::CCsJobBase {
public:
    // S_OK sent (the request's key in *pdwCookie when given), E_FAIL not sent.
    HRESULT FetchAppInfo(DWORD dwUin, INT nChatType, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);

    // A new bag in *ppAppInfo with the fields of `pBuffer`; E_INVALIDARG for a null buffer or
    // output, E_FAIL (nothing handed out) when the buffer is empty or ends inside a field.
    static HRESULT DecodeAppInfo(DWORD dwUin, int nChatType, IJMBuffer* pBuffer, IJMData** ppAppInfo);
};

}  // namespace AppCs0x360

namespace calyx::sim {

// The bytes of an application information in the encoding above (for the host and tests).
FOLIO_EXPORT std::vector<BYTE> EncodeAppInfo(const std::vector<std::pair<std::string, DWORD>>& fields);

}  // namespace calyx::sim

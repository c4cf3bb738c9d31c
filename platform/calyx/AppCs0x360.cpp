/*
 * Asks for application information and converts it between a byte buffer and a data bag.
 * DecodeAppInfo reads what EncodeAppInfo writes, so the two must change together; FetchAppInfo
 * only sends the request, with the key list of its base class.
 */
#include "calyx/AppCs0x360.h"

#include <string>

#include "calyx/AVPushExt.h"
#include "calyx/CsChannel.h"
#include "hearth/DataUtil.h"

namespace AppCs0x360 {

HRESULT CCsJob::FetchAppInfo(DWORD dwUin, INT nChatType, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = "AppCs0x360";
    request.op = "FetchAppInfo";
    request.dwUin = dwUin;
    request.nChatType = nChatType;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, Keys());
}

HRESULT CCsJob::DecodeAppInfo(DWORD, int, IJMBuffer* pBuffer, IJMData** ppAppInfo) {
    if (pBuffer == nullptr || ppAppInfo == nullptr) return E_INVALIDARG;
    *ppAppInfo = nullptr;
    const BYTE* p = pBuffer->GetData();
    const DWORD cb = p != nullptr ? pBuffer->GetSize() : 0;
    if (cb == 0) return E_FAIL;
    // The bag stays local until the whole buffer is read, so a failure midway leaves *ppAppInfo
    // null.
    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    if (!spInfo) return E_OUTOFMEMORY;
    // Every decoded information names its application and share, absent fields as none.
    spInfo->SetDWord("dwAppType", 0);
    spInfo->SetDWord("dwShareType", 255);
    DWORD at = 0;
    while (at < cb) {
        const DWORD cbKey = p[at++];
        // Here at is at most cb, so the unsigned subtraction cannot wrap. With cb 14, at 1 and
        // cbKey 9, 13 bytes remain and 9 + 4 are needed, which just fits.
        if (cbKey == 0 || cb - at < cbKey + 4u) return E_FAIL;
        const std::string key(reinterpret_cast<const char*>(p + at), cbKey);
        at += cbKey;
        const DWORD value = (DWORD{p[at]} << 24) | (DWORD{p[at + 1]} << 16) | (DWORD{p[at + 2]} << 8) | p[at + 3];
        at += 4;
        spInfo->SetDWord(key.c_str(), value);
    }
    *ppAppInfo = spInfo.Detach();
    return S_OK;
}

}  // namespace AppCs0x360

namespace AVGNetwork::API {

// The two numberings differ, so a value cannot be passed through: 3 becomes 0 and 2 becomes 3.
// Anything unlisted, 0 included, gives -1.
int AuthTypeToChatType(WORD wAuthType) {
    switch (wAuthType) {
        case 3: return 0;
        case 2: return 3;
        case 1: return 1;
        default: return -1;
    }
}

}  // namespace AVGNetwork::API

namespace calyx::sim {

std::vector<BYTE> EncodeAppInfo(const std::vector<std::pair<std::string, DWORD>>& fields) {
    std::vector<BYTE> out;
    for (const auto& [key, value] : fields) {
        // The length must fit one byte, so a longer key is cut to 255 bytes. Keys must not be
        // empty, as DecodeAppInfo refuses length 0.
        const std::size_t cbKey = key.size() < 255 ? key.size() : 255;
        out.push_back(static_cast<BYTE>(cbKey));
        out.insert(out.end(), key.begin(), key.begin() + static_cast<std::ptrdiff_t>(cbKey));
        // Highest byte first, as DecodeAppInfo reads it: 258 becomes 0, 0, 1, 2.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<BYTE>(value >> shift));
    }
    return out;
}

}  // namespace calyx::sim

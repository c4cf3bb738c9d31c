#include "screenshare/ShareRoomCodec.h"

#include <new>

#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMCommPack.h"

namespace Folio::ShareRoom {

LPCSTR RoomInfoItemKey(WORD wTag) {
    switch (wTag) {
        case 1: return "GVInfoServerRet_bufDiscId";
        case 2: return "GVInfoServerRet_bufRoomId";
        case 3: return "GVInfoServerRet_bufRoomName";
        case 4: return "GVInfoServerRet_bufRoomIndex";
        case 5: return "GVInfoServerRet_bufRoomUserNum";
        case 6: return "GVInfoServerRet_bufGroupState";
    }
    return nullptr;
}

tagInfoServerPush ReadInfoServerPush(const BYTE* pBytes, DWORD dwSize) {
    tagInfoServerPush push;
    CJMCommPack pack;
    pack.SetBufferIn(pBytes, dwSize, FALSE);
    push.bComplete = pack.GetWord(&push.wSubCmd, TRUE, TRUE) && pack.GetUInt64(&push.u64Uin, TRUE, TRUE) &&
                     pack.GetDWord(&push.dwRoomId, TRUE, TRUE) && pack.GetDWord(&push.dwValue, TRUE, TRUE);
    return push;
}

}  // namespace Folio::ShareRoom

using namespace Folio::ShareRoom;

namespace {

constexpr LPCWSTR kTag = L"Calyx";

WORD SubCommandOf(IJMData* pData) {
    WORD wSubCmd = 0;
    if (pData != nullptr) pData->GetWord("GVAppCodecHead_wSubCmd", &wSubCmd);
    return wSubCmd;
}

}  // namespace

HRESULT CodecShareMgrCS::CodeEncodeFieldList() {
    CodeNumber("GVAppCodecHead_wSubCmd", JM_DATA_TYPE_WORD);
    CodeNumber("GVAppCodecHead_llAccount", JM_DATA_TYPE_UINT64);
    CodeBufferLenHead("GVAppCodecHead_sKey", CMDFIELDTYPE_LENHEAD_BYTE);
    HRESULT hr = CodeNumber("GVAppCodecHead_dwRoomNum", JM_DATA_TYPE_DWORD);
    if (FAILED(hr)) return hr;
    switch (SubCommandOf(WalkData())) {
        case kSubNotifyShare:
            CodeBufferLenHead("GVAppCodecBodyNotifyShare_bufKey", CMDFIELDTYPE_LENHEAD_BYTE);
            return CodeNumber("GVAppCodecBody_dwReserve", JM_DATA_TYPE_DWORD);
        case kSubCheckRoomInfo:
            CodeNumber("GVAppCodecBodyCheckRoomInfo_cDataType", JM_DATA_TYPE_CHAR);
            CodeBufferLenHead("GVAppCodecBodyCheckRoomInfo_bufData", CMDFIELDTYPE_LENHEAD_BYTE);
            CodeNumber("GVAppCodecBodyCheckRoomInfo_ullTagBitMap", JM_DATA_TYPE_UINT64);
            CodeBufferLenHead("GVAppCodecBody_bufReserve", CMDFIELDTYPE_LENHEAD_WORD);
            return CodeNumber("GVAppCodecBody_wReserve", JM_DATA_TYPE_WORD);
        case kSubGetTicketInfo:
            CodeNumber("GVAppCodecBody_cTerminalType", JM_DATA_TYPE_BYTE);
            CodeNumber("GVAppCodecBodyGetTicketInfo_cGroupIdType", JM_DATA_TYPE_BYTE);
            CodeNumber("GVAppCodecBodyGetTicketInfo_dwGroupID", JM_DATA_TYPE_DWORD);
            return CodeNumber("GVAppCodecBody_dwReserve", JM_DATA_TYPE_DWORD);
        case kSubJoinRoomByTicket:
        case kSubJoinRoomByID:
            CodeNumber("GVAppCodecBody_cTerminalType", JM_DATA_TYPE_BYTE);
            EnableUnicodeString(TRUE);
            CodeStringLenHead(SubCommandOf(WalkData()) == kSubJoinRoomByTicket
                                  ? "GVAppCodecBodyJoinRoomByTicket_sTicket"
                                  : "GVAppCodecBodyJoinRoomByID_sDialNumber",
                              CMDFIELDTYPE_LENHEAD_WORD);
            EnableUnicodeString(FALSE);
            return CodeNumber("GVAppCodecBody_dwReserve", JM_DATA_TYPE_DWORD);
    }
    return S_OK;
}

HRESULT CodecShareMgrCS::CodeDecodeFieldList() {
    CodeNumber("GVAppCodecHead_wSubCmd", JM_DATA_TYPE_WORD);
    CodeNumber("GVAppCodecHead_iRetCode", JM_DATA_TYPE_INT);
    HRESULT hr = CodeStringLenHead("GVAppCodecHead_sRetMessage", CMDFIELDTYPE_LENHEAD_WORD);
    if (FAILED(hr)) return hr;
    switch (SubCommandOf(WalkData())) {
        case kSubNotifyShareRet: return CodeNumber("GVAppCodecBody_dwReserve", JM_DATA_TYPE_DWORD);
        case kSubCheckRoomInfoRet:
            hr = DecodeRoomInfoItems();
            if (FAILED(hr)) return hr;
            CodeBufferLenHead("GVAppCodecBody_bufReserve", CMDFIELDTYPE_LENHEAD_WORD);
            return CodeNumber("GVAppCodecBody_wReserve", JM_DATA_TYPE_WORD);
        case kSubJoinRoomByTicketRet:
            CodeNumber("GVAppCodecBodyJoinRoomByTicketRet_dwDiscussID", JM_DATA_TYPE_DWORD);
            hr = CodeBufferLenHead("GVAppCodecBodyJoinRoomByTicketRet_bufKey", CMDFIELDTYPE_LENHEAD_WORD);
            return FAILED(hr) ? hr : DecodeRoomServers();
        case kSubGetTicketInfoRet:
            EnableUnicodeString(TRUE);
            CodeStringLenHead("GVAppCodecBodyGetTicketInfoRet_sDialNumber", CMDFIELDTYPE_LENHEAD_WORD);
            CodeStringLenHead("GVAppCodecBodyGetTicketInfoRet_sTicketUrl", CMDFIELDTYPE_LENHEAD_WORD);
            EnableUnicodeString(FALSE);
            return CodeNumber("GVAppCodecBody_dwReserve", JM_DATA_TYPE_DWORD);
    }
    return S_OK;
}

// A list of the answer: a 16-bit count, then that many entries, each read by `readEntry`
// (packer, start of the list, its size), which answers false for an entry running past the
// answer's end. Such an entry, like a cut count, fails the answer as short. A count of 0 is
// logged when `bLogEmpty`.
template <class F>
HRESULT CodecShareMgrCS::ReadCounted(bool bLogEmpty, F&& readEntry) {
    const BYTE* pBytes = nullptr;
    const DWORD dwLeft = GetLeftBytes(&pBytes);
    CJMCommPack pack;
    pack.SetBufferIn(pBytes, dwLeft, FALSE);
    WORD wCount = 0;
    if (!pack.GetWord(&wCount, TRUE, TRUE)) return SkipBytes(dwLeft + 1);
    if (wCount == 0 && bLogEmpty) FOLIO_AVLOG(3, kTag, L"GVAppSubCmd_CheckRoomInfoRet wTLVNum=[%u]", static_cast<UINT>(wCount));
    for (WORD i = 0; i < wCount; ++i) {
        HRESULT hr = S_OK;
        if (!readEntry(pack, pBytes, dwLeft, &hr)) return SkipBytes(dwLeft + 1);
        if (FAILED(hr)) return hr;
    }
    return SkipBytes(dwLeft - pack.GetLeftSize());
}

// The room-check items: a 16-bit tag, a 16-bit length and that many value bytes; tags 1 to 6
// with a value are kept.
HRESULT CodecShareMgrCS::DecodeRoomInfoItems() {
    return ReadCounted(true, [this](CJMCommPack& pack, const BYTE* pBytes, DWORD dwLeft, HRESULT* phr) {
        WORD wTag = 0;
        WORD wLength = 0;
        if (!pack.GetWord(&wTag, TRUE, TRUE) || !pack.GetWord(&wLength, TRUE, TRUE) || pack.GetLeftSize() < wLength)
            return false;
        const DWORD dwAt = dwLeft - pack.GetLeftSize();
        pack.SetBufferIn(pBytes + dwAt + wLength, dwLeft - dwAt - wLength, FALSE);
        const LPCSTR pszKey = RoomInfoItemKey(wTag);
        if (pszKey == nullptr || wLength == 0) return true;
        CJMComPtr<IJMBuffer> spValue;
        if (!Util::Data::CreateJMBuffer(&spValue) || !spValue) {
            *phr = E_OUTOFMEMORY;
            return true;
        }
        spValue->SetData(pBytes + dwAt, wLength);
        WalkData()->SetBuffer(pszKey, spValue);
        return true;
    });
}

// The ticket answer's room servers: per server a 32-bit address, a 16-bit port and an 8-bit
// TCP flag, each a bag of "arRoomServer".
HRESULT CodecShareMgrCS::DecodeRoomServers() {
    CJMComPtr<IJMArray> spServers;
    if (FAILED(WalkData()->NewArray("arRoomServer", &spServers)) || !spServers) return E_OUTOFMEMORY;
    return ReadCounted(false, [&](CJMCommPack& pack, const BYTE*, DWORD, HRESULT* phr) {
        DWORD dwIP = 0;
        WORD wPort = 0;
        BYTE bTCP = 0;
        if (!pack.GetDWord(&dwIP, TRUE, TRUE) || !pack.GetWord(&wPort, TRUE, TRUE) || !pack.GetByte(&bTCP, TRUE))
            return false;
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        if (!spServer) {
            *phr = E_OUTOFMEMORY;
            return true;
        }
        spServer->SetDWord("dwIP", dwIP);
        spServer->SetWord("wPort", wPort);
        spServer->SetBool("bTCP", bTCP != 0);
        spServers->AddData(spServer);
        return true;
    });
}

CJMGVAppCmdCodecCS::CJMGVAppCmdCodecCS() = default;
CJMGVAppCmdCodecCS::CJMGVAppCmdCodecCS(const CJMGVAppCmdCodecCS& other) = default;
CJMGVAppCmdCodecCS& CJMGVAppCmdCodecCS::operator=(const CJMGVAppCmdCodecCS& other) = default;
CJMGVAppCmdCodecCS::~CJMGVAppCmdCodecCS() = default;

HRESULT CJMGVAppCmdCodecCS::CreateCodec(ICmdCodec** ppCodec) {
    if (ppCodec == nullptr) return E_POINTER;
    *ppCodec = nullptr;
    auto* pCodec = new (std::nothrow) CJMGVAppCmdCodecCS();
    if (pCodec == nullptr) return E_FAIL;
    pCodec->AddRef();
    *ppCodec = pCodec;
    return S_OK;
}

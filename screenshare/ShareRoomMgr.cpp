#include "screenshare/ShareRoomMgr.h"

#include <new>
#include <vector>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/TestSpeed.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMCommPack.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsSender.h"
#include "keelson/GroupCode.h"
#include "screenshare/ShareRoomCodec.h"
#include "signalling/SecretText.h"

using namespace Folio::ShareRoom;

namespace {

constexpr LPCWSTR kTag = L"Calyx";
constexpr LPCWSTR kCheckTag = L"CShareRoom";
constexpr WORD kCmdNoRoomInfo = 0x1D6;
constexpr WORD kCmdNoTicket = 0x1C7;
constexpr WORD kInfoServerPush = 0xDA;
constexpr ULONGLONG kAllRoomInfoItems = 0x3F;
constexpr INT kTicketPresetRet = 10009;
constexpr INT kTicketDataError = 9;

CJMComPtr<IJMBuffer> EmptyBuffer() {
    CJMComPtr<IJMBuffer> spBuffer;
    Util::Data::CreateJMBuffer(&spBuffer);
    return spBuffer;
}

// The buffer of `key` when it holds bytes; null otherwise.
CJMComPtr<IJMBuffer> ItemOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (pData == nullptr || FAILED(pData->GetBuffer(key, &spBuffer)) || !spBuffer || spBuffer->GetData() == nullptr ||
        spBuffer->GetSize() == 0)
        return nullptr;
    return spBuffer;
}

// A 32-bit item, read only when it holds exactly 4 bytes.
bool ReadDWordItem(IJMBuffer* pItem, DWORD* pValue) {
    if (pItem == nullptr || pItem->GetSize() != 4) return false;
    CJMCommPack pack;
    pack.SetBufferIn(pItem->GetData(), pItem->GetSize(), FALSE);
    return pack.GetDWord(pValue, TRUE, TRUE) != FALSE;
}

bool ReadUInt64Item(IJMBuffer* pItem, ULONGLONG* pValue) {
    if (pItem == nullptr || pItem->GetSize() != 8) return false;
    CJMCommPack pack;
    pack.SetBufferIn(pItem->GetData(), pItem->GetSize(), FALSE);
    return pack.GetUInt64(pValue, TRUE, TRUE) != FALSE;
}

// The room-server list is valid when it holds at least one entry bag.
bool HasRoomServers(IJMData* pReply) {
    CJMComPtr<IJMArray> spServers;
    if (FAILED(pReply->GetArray("arRoomServer", &spServers)) || !spServers) return false;
    DWORD dwCount = 0;
    if (FAILED(spServers->GetCount(&dwCount)) || dwCount == 0) return false;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spServer;
        if (FAILED(spServers->GetData(i, &spServer)) || !spServer) return false;
        DWORD dwIP = 0;
        WORD wPort = 0;
        spServer->GetDWord("dwIP", &dwIP);
        spServer->GetWord("wPort", &wPort);
        FOLIO_AVLOG(2, kTag, L"RoomServer[%lu] %s:%u", i, Util::Network::IPToString(dwIP), static_cast<UINT>(wPort));
    }
    return true;
}

HRESULT SendCommand(IJMData* pRequest, IJMNetSendSink* pSink, HRESULT* phrSend) {
    CJMComPtr<IJMCSSender> spSender;
    if (!Util::Core::GetService(com::IidOf<IJMCSSender>(), spSender.ppv()) || !spSender) return E_FAIL;
    CJMComPtr<ICmdCodec> spCodec(new (std::nothrow) CodecShareMgrCS());
    if (!spCodec) return E_OUTOFMEMORY;
    *phrSend = spSender->SendData(pRequest, spCodec, pSink);
    return S_OK;
}

}  // namespace

CShareRoomMgr::CShareRoomMgr() = default;

CShareRoomMgr::~CShareRoomMgr() {
    m_spShareRoomExt.Teardown();
    m_spSysReceiver.Teardown();
    m_spSendSink.Teardown();
    m_spInvitePush.Teardown();
    m_rooms.clear();
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::Initialize() {
    m_spSendSink->BindOnRecvReply(&CShareRoomMgr::OnRecvReply);
    m_spSendSink->BindOnTimeOut(&CShareRoomMgr::OnTimeOut);
    m_spSysReceiver->BindOnSysDataCome(&CShareRoomMgr::OnSysDataCome);
    m_spShareRoomExt->BindOnIShareRoomExtEvent(&CShareRoomMgr::OnIShareRoomExtEvent);
    m_spInvitePush->BindOnRecvData(&CShareRoomMgr::OnRecvData);
    m_spAsync->BindOnAsyncCall(&CShareRoomMgr::OnAsyncCall);
    if (m_spShareRoomExt)
        CoreRegisterExtension(com::IidOf<IShareRoomExt>(), nullptr, m_spShareRoomExt->GetUnknown());
    return S_OK;
}

HRESULT CShareRoomMgr::OnAsyncCall(DWORD) { return S_OK; }

HRESULT STDMETHODCALLTYPE CShareRoomMgr::Uninitialize() {
    if (m_spShareRoomExt) CoreUnregisterExtension(com::IidOf<IShareRoomExt>(), m_spShareRoomExt->GetUnknown());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    IUnknown* pListener = nullptr;
    if (point == com::IidOf<IJMSYSReceiverExt>() && m_spSysReceiver)
        pListener = m_spSysReceiver->GetUnknown();
    else if (point == com::IidOf<IAVGInvitePushExt>() && m_spInvitePush)
        pListener = m_spInvitePush->GetUnknown();
    if (pListener == nullptr) return E_NOTIMPL;
    pListener->AddRef();
    *out = pListener;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::GetShareRoom(DWORD dwRoomId, IShareRoom** ppRoom) {
    if (ppRoom == nullptr) return E_FAIL;
    *ppRoom = nullptr;
    const auto it = m_rooms.find(dwRoomId);
    if (it != m_rooms.end() && it->second) {
        *ppRoom = CJMComPtr<IShareRoom>(it->second).Detach();
        return S_OK;
    }
    CJMComPtr<IShareRoom> spRoom;
    const HRESULT hr = Calyx::CreateRoomInstance(&spRoom);
    if (FAILED(hr) || !spRoom) return FAILED(hr) ? hr : E_FAIL;
    spRoom->SetRoomId(dwRoomId);
    *ppRoom = spRoom.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::CheckRoomInfo(BYTE cCheckType, WORD wBusinessType, DWORD dwValue) {
    FOLIO_AVLOG(2, kCheckTag, L"CheckRoomInfo | cSessionType=%d, wBusinessType=%u, dwRoomId/uin=%lu",
                static_cast<INT>(cCheckType), static_cast<UINT>(wBusinessType), dwValue);
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    if (!spRequest) return E_OUTOFMEMORY;
    spRequest->SetWord("GVAppCodecHead_wSubCmd", kSubCheckRoomInfo);
    spRequest->SetUInt64("GVAppCodecHead_llAccount", Util::Contact::GetSelfUin());
    spRequest->SetBuffer("GVAppCodecHead_sKey", EmptyBuffer());
    DWORD dwPacked = dwValue;
    switch (cCheckType) {
        case 1:
            spRequest->SetDWord("GVAppCodecHead_dwRoomNum", 0);
            spRequest->SetWord("wCsCmdNo:", kCmdNoRoomInfo);
            break;
        case 2: spRequest->SetDWord("GVAppCodecHead_dwRoomNum", dwValue); break;
        case 3:
            spRequest->SetDWord("GVAppCodecHead_dwRoomNum", 0);
            spRequest->SetWord("wCsCmdNo:", kCmdNoRoomInfo);
            dwPacked = Util::Group::GetCodeByUin(dwValue);
            break;
        case 4:
            spRequest->SetDWord("GVAppCodecHead_dwRoomNum", dwValue);
            spRequest->SetWord("wCsCmdNo:", kCmdNoRoomInfo);
            break;
        default:
            FOLIO_AVLOG(2, kTag, L"CheckRoomInfo(%d, %lu) unexpected CheckType", static_cast<INT>(cCheckType), dwValue);
            return E_NOTIMPL;
    }
    CJMCommPack pack;
    pack.AddDWord(dwPacked, TRUE);
    CJMComPtr<IJMBuffer> spData;
    if (!pack.GetBufferOut(&spData) || !spData) spData = EmptyBuffer();
    spRequest->SetByte("GVAppCodecBodyCheckRoomInfo_cDataType", cCheckType);
    spRequest->SetBuffer("GVAppCodecBodyCheckRoomInfo_bufData", spData);
    spRequest->SetUInt64("GVAppCodecBodyCheckRoomInfo_ullTagBitMap", kAllRoomInfoItems);
    spRequest->SetBuffer("GVAppCodecBody_bufReserve", EmptyBuffer());
    spRequest->SetWord("GVAppCodecBody_wReserve", wBusinessType);

    HRESULT hrSend = S_OK;
    const HRESULT hr = SendCommand(spRequest, m_spSendSink ? m_spSendSink->GetInterface() : nullptr, &hrSend);
    if (hr == E_FAIL) {
        FOLIO_AVLOG(2, kTag, L"CheckRoomInfo(%d, %lu) GetService IJMCSSender Failed", static_cast<INT>(cCheckType),
                    dwValue);
        return hr;
    }
    if (hr == E_OUTOFMEMORY) {
        FOLIO_AVLOG(2, kTag, L"CheckRoomInfo(%d, %lu) CreateCodec CJMGVAppCmdCodecCS Failed",
                    static_cast<INT>(cCheckType), dwValue);
        return hr;
    }
    if (FAILED(hrSend)) {
        FOLIO_AVLOG(2, kTag, L"CheckRoomInfo(%d, %lu) SendData Failed hr[0x%08lx]", static_cast<INT>(cCheckType),
                    dwValue, static_cast<DWORD>(hrSend));
        return hrSend;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::CheckTicketInfo(BSTR bstrTicket) {
    // The ticket admits to the room: the log gets its masked form.
    const CJMStringW strTicket(bstrTicket != nullptr ? bstrTicket : L"");
    FOLIO_AVLOG(2, kTag, L"CheckTicketInfo(%s)", ConfLog::MaskSecret(strTicket));
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    if (!spRequest) return E_OUTOFMEMORY;
    spRequest->SetWord("GVAppCodecHead_wSubCmd", kSubJoinRoomByTicket);
    spRequest->SetDWord("GVAppCodecHead_dwRoomNum", 0);
    spRequest->SetBuffer("GVAppCodecHead_sKey", EmptyBuffer());
    spRequest->SetUInt64("GVAppCodecHead_llAccount", Util::Contact::GetSelfUin());
    spRequest->SetByte("GVAppCodecBody_cTerminalType", 0);
    spRequest->SetString("GVAppCodecBodyJoinRoomByTicket_sTicket", strTicket.GetString());
    spRequest->SetDWord("GVAppCodecBody_dwReserve", 0);
    spRequest->SetWord("wCsCmdNo:", kCmdNoTicket);

    HRESULT hrSend = S_OK;
    const HRESULT hr = SendCommand(spRequest, m_spSendSink ? m_spSendSink->GetInterface() : nullptr, &hrSend);
    if (hr == E_FAIL) {
        FOLIO_AVLOG(2, kTag, L"Check Ticket Info Get Service Failed");
        return hr;
    }
    if (hr == E_OUTOFMEMORY) {
        FOLIO_AVLOG(2, kTag, L"Check Ticket Info Create Codec Failed");
        return hr;
    }
    if (FAILED(hrSend)) {
        FOLIO_AVLOG(2, kTag, L"Check Ticket Info SendData Failed hr[0x%08lx]", static_cast<DWORD>(hrSend));
        return hrSend;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::SetShareRoom(DWORD dwRoomId, IShareRoom* pRoom) {
    m_rooms[dwRoomId] = CJMComPtr<IShareRoom>(pRoom);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CShareRoomMgr::RemoveRoom(DWORD dwRoomId) {
    m_rooms.erase(dwRoomId);
    return S_OK;
}

HRESULT CShareRoomMgr::OnRecvReply(IJMData* pReply, IJMData* pRequest) {
    if (pReply == nullptr) return S_OK;
    WORD wSubCmd = 0;
    pReply->GetWord("GVAppCodecHead_wSubCmd", &wSubCmd);
    if (wSubCmd == kSubCheckRoomInfoRet)
        OnRoomCheckRet(pReply, pRequest);
    else if (wSubCmd == kSubJoinRoomByTicketRet)
        OnTicketCheckRet(pReply, pRequest);
    return S_OK;
}

void CShareRoomMgr::OnRoomCheckRet(IJMData* pReply, IJMData* pRequest) {
    BYTE cDataType = 0;
    if (pRequest != nullptr) pRequest->GetByte("GVAppCodecBodyCheckRoomInfo_cDataType", &cDataType);
    tagRoomInfo info = PresetRoomInfo(cDataType);
    CJMComPtr<IJMBuffer> spId = ItemOf(pReply, "GVInfoServerRet_bufDiscId");
    if (!spId) spId = ItemOf(pRequest, "GVAppCodecBodyCheckRoomInfo_bufData");
    if (ReadDWordItem(spId, &info.dwDiscussOrUin) && cDataType == 3)
        info.dwDiscussOrUin = Util::Group::GetUinByCode(info.dwDiscussOrUin);
    ReadDWordItem(ItemOf(pReply, "GVInfoServerRet_bufRoomId"), &info.dwRoomId);
    CJMBSTR bsName;
    if (CJMComPtr<IJMBuffer> spName = ItemOf(pReply, "GVInfoServerRet_bufRoomName")) {
        CJMCommPack pack;
        pack.SetBufferIn(spName->GetData(), spName->GetSize(), FALSE);
        CJMStringW strName;
        if (pack.GetString(&strName, spName->GetSize())) bsName = CJMBSTR(strName.GetString());
    }
    info.bstrRoomName = bsName.m_str;
    ReadUInt64Item(ItemOf(pReply, "GVInfoServerRet_bufRoomIndex"), &info.ullRoomIndex);
    ReadDWordItem(ItemOf(pReply, "GVInfoServerRet_bufRoomUserNum"), &info.dwRoomUserNum);
    ReadDWordItem(ItemOf(pReply, "GVInfoServerRet_bufGroupState"), &info.dwGroupState);
    for (const CJMComPtr<IShareRoomCheckListener>& spListener :
         Util::Core::GetExtensions<IShareRoomCheckListener>(nullptr, L"OnRoomCheckRet"))
        spListener->OnRoomCheckRet(info);
}

void CShareRoomMgr::OnTicketCheckRet(IJMData* pReply, IJMData* pRequest) {
    CJMBSTR bsTicket;
    if (pRequest != nullptr) pRequest->GetString("GVAppCodecBodyJoinRoomByTicket_sTicket", &bsTicket);
    INT iRetCode = kTicketPresetRet;
    DWORD dwDiscussId = 0;
    pReply->GetInt("GVAppCodecHead_iRetCode", &iRetCode);
    pReply->GetDWord("GVAppCodecBodyJoinRoomByTicketRet_dwDiscussID", &dwDiscussId);
    if (iRetCode == 0 &&
        (dwDiscussId == 0 || !ItemOf(pReply, "GVAppCodecBodyJoinRoomByTicketRet_bufKey") || !HasRoomServers(pReply))) {
        FOLIO_AVLOG(2, kTag, L"GVAPPSubCmd_JoinRoomByTicketRet Data Error [%lu]", dwDiscussId);
        iRetCode = kTicketDataError;
    }
    FOLIO_AVLOG(2, kTag, L"OnInfoServerRecvReply(GVAPPSubCmd_JoinRoomByTicketRet dwDiscUin[%lu] iRetCode[%lu]",
                dwDiscussId, static_cast<DWORD>(iRetCode));
    for (const CJMComPtr<IShareRoomCheckListener>& spListener :
         Util::Core::GetExtensions<IShareRoomCheckListener>(nullptr, L"OnTicketCheckRet"))
        spListener->OnTicketCheckRet(bsTicket.m_str, iRetCode, dwDiscussId, pReply);
}

HRESULT CShareRoomMgr::OnTimeOut(IJMData*) { return S_OK; }

HRESULT CShareRoomMgr::OnIShareRoomExtEvent(DWORD, IJMData*) { return S_OK; }

HRESULT CShareRoomMgr::PassToRoom(DWORD dwRoomId, CJMComPtr<IShareRoom>& spRoom) {
    const HRESULT hr = GetShareRoom(dwRoomId, &spRoom);
    if (FAILED(hr) || !spRoom) return FAILED(hr) ? hr : E_FAIL;
    return SetShareRoom(dwRoomId, spRoom);
}

HRESULT CShareRoomMgr::OnSysDataCome(WORD wCmd, DWORD, IJMBuffer* pBuf) {
    if (pBuf == nullptr || pBuf->GetData() == nullptr || pBuf->GetSize() == 0) return E_INVALIDARG;
    const DWORD dwSize = pBuf->GetSize();
    if (wCmd != kInfoServerPush) {
        FOLIO_AVLOG(2, kTag, L"OnSysDataCome(%hu, ..., pBuf[%uB]", wCmd, static_cast<UINT>(dwSize));
        return E_UNEXPECTED;
    }
    const tagInfoServerPush push = ReadInfoServerPush(pBuf->GetData(), dwSize);
    FOLIO_AVLOG(2, kTag,
                L"OnSysDataCome(GVideo_InfoServerCmd_S2C, ..., pBuf[%uB]) bBufOK[%d] wSubCmd[%hu] u64Uin[%I64u] "
                L"dwRoomId[%lu]",
                static_cast<UINT>(dwSize), static_cast<INT>(push.bComplete), push.wSubCmd, push.u64Uin, push.dwRoomId);
    if (!push.bComplete || push.u64Uin != Util::Contact::GetSelfUin()) return E_FAIL;
    FOLIO_AVLOG(3, L"Calyx|AVG", L"InfoServer S2C : wSubCmd=0x%0.2x", static_cast<UINT>(push.wSubCmd));
    CJMComPtr<IShareRoom> spRoom;
    const HRESULT hr = PassToRoom(push.dwRoomId, spRoom);
    if (FAILED(hr)) return hr;
    spRoom->OnInfoServerPush(tagShareRoomPush{push.wSubCmd, 0, push.dwRoomId, 0});
    return S_OK;
}

HRESULT CShareRoomMgr::OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    DWORD dwRoomId = 0;
    pData->GetDWord("dwRoomID", &dwRoomId);
    CJMComPtr<IShareRoom> spRoom;
    const HRESULT hr = PassToRoom(dwRoomId, spRoom);
    if (FAILED(hr)) return hr;
    spRoom->OnInvitePush(dwVideoMode, dwAuthType, pData);
    return S_OK;
}

#include "AppServer.h"

#include <array>
#include <cstring>

#include "InfoServer.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"

namespace host {

namespace {

constexpr LONG kReplyData = -2;
constexpr LONG kReplyTimeout = -5;

bool SetBytes(IJMData* pBag, LPCSTR pszKey, const BYTE* pData, DWORD dwSize) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || FAILED(spBuffer->SetData(pData, dwSize))) return false;
    return SUCCEEDED(pBag->SetBuffer(pszKey, spBuffer));
}

bool SetText(IJMData* pBag, LPCSTR pszKey, const char* pszText) {
    return SetBytes(pBag, pszKey, reinterpret_cast<const BYTE*>(pszText), static_cast<DWORD>(std::strlen(pszText)));
}

bool AddIPv4Server(IJMArray* pServers, DWORD dwIP, WORD wPort, BOOL bTCP) {
    CJMComPtr<IJMData> spServer = Util::Data::NewData();
    if (!spServer) return false;
    spServer->SetDWord("dwIP", dwIP);
    spServer->SetWord("wPort", wPort);
    spServer->SetBool("bTCP", bTCP);
    return SUCCEEDED(pServers->AddData(spServer));
}

}  // namespace

CJMComPtr<IJMData> CAppServer::ConferenceReply(const calyx::sim::CsRequest& request, bool bNew,
                                               const AppServerOptions& options) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    if (!spReply) return nullptr;
    if (options.nFailCode != 0) {
        spReply->SetInt("nRetCode", options.nFailCode);
        spReply->SetString("strRetMsg", L"refused by the application server");
        return spReply;
    }
    // The key names the chat (or the room joined) so that a join can be traced to its room.
    const DWORD dwSeed = bNew ? request.dwUin : request.dwRoomID;
    std::array<BYTE, 16> key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<BYTE>((dwSeed >> (8 * (i % 4))) + i);
    SetBytes(spReply, "bufKey", key.data(), static_cast<DWORD>(key.size()));

    CJMComPtr<IJMArray> spIPv4;
    if (SUCCEEDED(spReply->NewArray("arRoomServer", &spIPv4)) && spIPv4) {
        AddIPv4Server(spIPv4, 0x0A000001, 8000, FALSE);
        AddIPv4Server(spIPv4, 0x0A000002, 443, TRUE);
    }
    CJMComPtr<IJMArray> spIPv6;
    if (SUCCEEDED(spReply->NewArray("rpt_interface_addr", &spIPv6)) && spIPv6) {
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        if (spServer) {
            const BYTE addr[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
            SetBytes(spServer, "ipv6_addr", addr, sizeof addr);
            spServer->SetDWord("port", 8000);
            spServer->SetDWord("flag", 0);
            spIPv6->AddData(spServer);
        }
    }
    spReply->SetDWord("uint32_interface_net_type", options.dwNetType);
    if (bNew) spReply->SetByte("cVideoMode", options.cVideoMode);
    SetText(spReply, "bytes_isp", "Example Net");
    SetText(spReply, "bytes_country", "Examplia");
    SetText(spReply, "bytes_province", "North");
    SetText(spReply, "bytes_city", "Harbour");
    return spReply;
}

calyx::sim::CsAnswer CAppServer::Answer(const calyx::sim::CsRequest& request, const AppServerOptions& options) {
    if (CInfoServer::Handles(request)) return CInfoServer::Answer(request);
    calyx::sim::CsAnswer answer;
    answer.bReply = true;
    answer.dwDelayMs = options.dwDelayMs;
    answer.nResult = kReplyData;
    if (request.job == "AppCs0xC1_0xC2") {
        answer.spReply = Util::Data::NewData();
        return answer;
    }
    const bool bNew = request.job == "AppCs0x01_0x02";
    if (!bNew && request.job != "AppCs0x05_0x06") {
        answer.bReply = false;  // not this server's command: it stays unanswered
        return answer;
    }
    if (options.bTimeout) {
        answer.nResult = kReplyTimeout;
        return answer;
    }
    answer.spReply = ConferenceReply(request, bNew, options);
    return answer;
}

std::string CAppServer::Describe(const calyx::sim::CsRequest& request) {
    if (CInfoServer::Handles(request)) return CInfoServer::Describe(request);
    std::string text = request.job + " " + request.op;
    if (request.dwUin != 0)
        text += " uin " + std::to_string(request.dwUin) + " (" + std::to_string(request.dwRelationType) + ", " +
                std::to_string(request.dwSubType) + ")";
    if (request.dwRoomID != 0) text += " room " + std::to_string(request.dwRoomID);
    if (request.dwOperation != 0) text += " operation " + std::to_string(request.dwOperation);
    return text;
}

void CAppServer::Install(const AppServerOptions& options, CTimeline* pTimeline) {
    calyx::sim::SetCsServer([options, pTimeline](const calyx::sim::CsRequest& request) {
        if (pTimeline != nullptr) pTimeline->Add("appserver", Describe(request));
        return Answer(request, options);
    });
}

void CAppServer::Uninstall() { calyx::sim::SetCsServer(nullptr); }

}  // namespace host

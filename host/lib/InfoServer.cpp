/*
 * Plays the server side of a speed test against a fixed table of two servers. Answer hands out the
 * table in a task reply, the test rooms use the same table to choose a packet's result and delay,
 * and Describe turns the report that comes back into one line of text. Handles has to be asked
 * before Answer, which takes a job other than the task request for the report. The packet counts
 * live in the installed callback and start again with each InstallRooms.
 */
#include "InfoServer.h"

#include <map>
#include <memory>

#include "calyx/TestSpeed.h"
#include "calyx/TestSpeedSim.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"

namespace host {

namespace {

constexpr LONG kReplyData = -2;

struct TaskServer {
    DWORD dwIP;
    WORD wPort;
    DWORD dwRttMs;
};
// Both the task reply and the test rooms read this table, so an address handed out is one the
// rooms know. The second entry is the one that loses a packet.
constexpr TaskServer kServers[] = {{0x0A000002, 8000, 30}, {0x0A000003, 8000, 45}};
constexpr DWORD kPackets = 3;

CJMComPtr<IJMData> TaskReply() {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spServers;
    Util::Data::CreateJMArray(&spServers);
    for (const TaskServer& s : kServers) {
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        spServer->SetDWord("dwInterfaceIP", s.dwIP);
        spServer->SetWord("wInterfacePort", s.wPort);
        spServer->SetByte("cIdcId", 1);
        spServer->SetByte("cIsp", 2);
        spServers->AddData(spServer);
    }
    spReply->SetArray("arrIPInfo", spServers);
    spReply->SetDWord("dwInterval", 100);
    spReply->SetDWord("dwTimeOut", 3000);
    spReply->SetDWord("dwSendPkgNum", kPackets);
    // The length told here has to match the 32 bytes of payload put into buffPkg below.
    spReply->SetDWord("dwPkgLen", 32);
    const BYTE payload[32] = {};
    CJMComPtr<IJMBuffer> spPkg;
    Util::Data::CreateJMBuffer(&spPkg);
    spPkg->SetData(payload, sizeof payload);
    spReply->SetBuffer("buffPkg", spPkg);
    spReply->SetDWord("dwClientIp", 0x0A000001);
    return spReply;
}

DWORD DWordOf(IJMData* pData, LPCSTR key) {
    DWORD v = 0;
    if (pData != nullptr) pData->GetDWord(key, &v);
    return v;
}

}  // namespace

bool CInfoServer::Handles(const calyx::sim::CsRequest& request) {
    return request.job == "InfoCs0xd0_0xd1" || request.job == "InfoCs0xd2_0xd3";
}

calyx::sim::CsAnswer CInfoServer::Answer(const calyx::sim::CsRequest& request) {
    calyx::sim::CsAnswer answer;
    answer.bReply = true;
    answer.nResult = kReplyData;
    answer.dwDelayMs = 50;
    if (request.job == "InfoCs0xd0_0xd1") {
        answer.spReply = TaskReply();
    } else {
        answer.spReply = Util::Data::NewData();
        answer.spReply->SetWord("wRetCode", 0);
    }
    return answer;
}

// Stops after the group unless the request is a result report with a server list. A server with 3
// packets sent and 2 received reads "lost 1 of 3".
std::string CInfoServer::Describe(const calyx::sim::CsRequest& request) {
    std::string text = request.job + " " + request.op;
    if (!request.spBag) return text;
    text += " group " + std::to_string(DWordOf(request.spBag, "dwGroupUin"));
    CJMComPtr<IJMArray> spServers;
    if (request.job != "InfoCs0xd2_0xd3" || FAILED(request.spBag->GetArray("arrIPInfo", &spServers)) || !spServers)
        return text;
    DWORD dwCount = 0;
    spServers->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spServer;
        if (FAILED(spServers->GetData(i, &spServer)) || !spServer) continue;
        const DWORD dwSent = DWordOf(spServer, "dwSendPkgNum"), dwRecv = DWordOf(spServer, "dwRecvPkgNum");
        text += "; " + hearth::WideToUtf8(Util::Network::IPToString(DWordOf(spServer, "dwInterfaceIP")).GetString()) +
                " rtt " + std::to_string(DWordOf(spServer, "dwDelay")) + " ms, lost " + std::to_string(dwSent - dwRecv) +
                " of " + std::to_string(dwSent);
    }
    return text;
}

void CInfoServer::InstallRooms() {
    // Held by shared_ptr so that copies of the callback count in the same map.
    auto sent = std::make_shared<std::map<DWORD, DWORD>>();  // packets a server address has had
    calyx::sim::SetTestSpeedServer([sent](const calyx::sim::TestRoom& room, const calyx::sim::TestPacket&) {
        const DWORD n = ++(*sent)[room.dwIP];
        for (const TaskServer& s : kServers) {
            if (s.dwIP != room.dwIP) continue;
            // With three packets the second server's results are 0, -2, 0. The count runs on over
            // later tests, so packets 4 to 6 get 0.
            const bool bLost = s.dwIP == kServers[1].dwIP && n == 2;
            return std::pair<INT, DWORD>{bLost ? -2 : 0, s.dwRttMs};
        }
        return std::pair<INT, DWORD>{-2, 10};
    });
}

void CInfoServer::UninstallRooms() { calyx::sim::SetTestSpeedServer(nullptr); }

}  // namespace host

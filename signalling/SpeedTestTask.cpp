/*
 * Turns an untyped reply bag into a task whose server count, packet count, interval and payload
 * are bounded, so the sender can work from it directly.
 */
#include "signalling/SpeedTestTask.h"

#include <algorithm>

bool ReadSpeedTestTask(IJMData* pReply, tagSpeedTestTask& task) {
    // Reset first, so that a reused task keeps nothing of an earlier reply, even when false is
    // returned.
    task = tagSpeedTestTask();
    if (pReply == nullptr) return false;
    CJMComPtr<IJMArray> spServers;
    if (SUCCEEDED(pReply->GetArray("arrIPInfo", &spServers)) && spServers) {
        spServers->GetCount(&task.dwServersInReply);
        // The bound counts stored servers, not indexes: with 20 entries of which 0 and 3 are
        // unreadable, indexes 0 to 17 are read and 16 servers kept.
        for (DWORD i = 0; i < task.dwServersInReply && task.servers.size() < kSpeedTestMaxServers; ++i) {
            CJMComPtr<IJMData> spServer;
            if (FAILED(spServers->GetData(i, &spServer)) || !spServer) continue;
            tagSpeedTestServer server;
            spServer->GetDWord("dwInterfaceIP", &server.dwInterfaceIP);
            spServer->GetWord("wInterfacePort", &server.wInterfacePort);
            spServer->GetByte("cIdcId", &server.cIdcId);
            spServer->GetByte("cIsp", &server.cIsp);
            task.servers.push_back(server);
        }
    }
    pReply->GetDWord("dwInterval", &task.dwInterval);
    pReply->GetDWord("dwTimeOut", &task.dwTimeOut);
    pReply->GetDWord("dwSendPkgNum", &task.dwSendPkgNum);
    pReply->GetDWord("dwPkgLen", &task.dwPkgLen);
    pReply->GetDWord("dwClientIp", &task.dwClientIp);
    // An interval of 0 becomes 20 and 60000 becomes 10000; a packet count of 0 stays 0.
    task.dwInterval = std::clamp(task.dwInterval, kSpeedTestMinIntervalMs, kSpeedTestMaxIntervalMs);
    task.dwSendPkgNum = std::min(task.dwSendPkgNum, kSpeedTestMaxPackets);
    CJMComPtr<IJMBuffer> spPkg;
    if (SUCCEEDED(pReply->GetBuffer("buffPkg", &spPkg)) && spPkg && spPkg->GetData() != nullptr) {
        // A payload of 2000 bytes is cut to 1400 and copied, so it outlives the buffer.
        const DWORD cb = std::min(spPkg->GetSize(), kSpeedTestMaxPayload);
        task.pkg.assign(spPkg->GetData(), spPkg->GetData() + cb);
    }
    // True even without a server, so the list may be empty.
    return true;
}

// The speed-test task of an info-server reply (0xd1), read into bounded values: the reply alone
// decides how many packets go where, how often and how large, so each is clamped.
#pragma once

#include <vector>

#include "com/ComTypes.h"
#include "hearth/JMData.h"

constexpr DWORD kSpeedTestMaxServers = 16;
constexpr DWORD kSpeedTestMaxPackets = 100;      // a server
constexpr DWORD kSpeedTestMinIntervalMs = 20;
constexpr DWORD kSpeedTestMaxIntervalMs = 10000;
constexpr DWORD kSpeedTestMaxPayload = 1400;     // bytes

struct tagSpeedTestServer {
    DWORD dwInterfaceIP = 0;
    WORD wInterfacePort = 0;
    BYTE cIdcId = 0;
    BYTE cIsp = 0;
};

struct tagSpeedTestTask {
    std::vector<tagSpeedTestServer> servers;  // the reply's order; entries that are no bag left out
    DWORD dwInterval = 0;     // between two packets, clamped
    DWORD dwTimeOut = 0;      // of one packet, handed to the sender
    DWORD dwSendPkgNum = 0;   // packets a server, clamped
    DWORD dwPkgLen = 0;       // as the reply gives it (logged only)
    std::vector<BYTE> pkg;    // the payload, cut to the bound
    DWORD dwClientIp = 0;
    DWORD dwServersInReply = 0;  // before the bound
};

// False for no reply bag.
bool ReadSpeedTestTask(IJMData* pReply, tagSpeedTestTask& task);

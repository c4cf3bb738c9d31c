// The info server of the automatic speed test: it answers the task request (InfoCs0xd0_0xd1)
// with two interface servers of three packets each, and the result report (InfoCs0xd2_0xd3)
// with return code 0. Its test rooms answer each packet after a delay of the server's own;
// the second packet to the second server is lost.
#pragma once

#include <string>

#include "calyx/CsJobSim.h"

namespace host {

class CInfoServer {
public:
    // True for the requests it answers.
    static bool Handles(const calyx::sim::CsRequest& request);
    static calyx::sim::CsAnswer Answer(const calyx::sim::CsRequest& request);
    // The report as the timeline shows it: each server's address, round trip and loss.
    static std::string Describe(const calyx::sim::CsRequest& request);
    // The test rooms' answers to the packets, from now on (or no more).
    static void InstallRooms();
    static void UninstallRooms();
};

}  // namespace host

// Control surface of the speed-test manager: the rooms made and the packets sent, and the
// answers to them. Without a server, packets wait for AnswerTestPacket.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"

namespace calyx::sim {

struct TestRoom {
    DWORD dwIP = 0;
    WORD wPort = 0;
    BOOL bTCP = FALSE;
    bool bClosed = false;
};
struct TestPacket {
    std::size_t room = 0;  // index into TestRooms()
    DWORD dwKey = 0;
    DWORD dwSize = 0;
    DWORD dwTimeOutMs = 0;
    bool bAnswered = false;
};

// Creating a room fails from now on (or works again).
FOLIO_EXPORT void SetTestRoomRefused(bool refused);
// Sending fails from now on (or works again).
FOLIO_EXPORT void SetTestSendRefused(bool refused);
// Decides each packet's answer as it is sent: (result, delay in ms on the UI loop); null:
// packets wait for AnswerTestPacket.
using TestSpeedServer = std::function<std::pair<INT, DWORD>(const TestRoom& room, const TestPacket& packet)>;
FOLIO_EXPORT void SetTestSpeedServer(TestSpeedServer server);

FOLIO_EXPORT std::vector<TestRoom> TestRooms();
FOLIO_EXPORT std::vector<TestPacket> TestPackets();
// Tells the callback of packet `dwKey` its result now; false when there is no such packet,
// it was answered or its room is closed.
FOLIO_EXPORT bool AnswerTestPacket(DWORD dwKey, INT nResult);
// Tells the callback of the newest packet a result for `dwKey`, whatever that key is (a late
// or stray result); false when no packet was ever sent.
FOLIO_EXPORT bool RaiseStrayTestResult(DWORD dwKey, INT nResult);
// Forgets every room, packet and setting.
FOLIO_EXPORT void ResetTestSpeed();

}  // namespace calyx::sim

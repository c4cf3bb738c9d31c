/*
 * Hangs a handler on the current group server that turns a group code into the end of that group's
 * room here. The handler finds the group's number, reads the room's ID, sends the signal to the
 * listeners and last asks the group entry to close the conference. The ID is read first because
 * the signal has to carry it and the session is still open at that point.
 */
#include "GroupRoomEnd.h"

#include <string>

#include "DataText.h"
#include "GroupServer.h"
#include "HostCore.h"
#include "IConfGroupEntry.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "Timeline.h"
#include "calyx/AVPushExt.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupCode.h"

namespace host {

namespace {

// The room relation of a group's room in the room-destroyed signal.
constexpr DWORD kGroupVideoMode = 10;
constexpr DWORD kGroupAuthType = 1;
constexpr INT kCloseReasonNormal = 1000;
constexpr INT kCloseStatusNone = 0;
constexpr LONG kSessionGroup = 3;

// Gives 0 when there is no service or no room information for the group; the caller then signals
// room 0 and carries on.
DWORD RoomOf(CHostCore& core, DWORD dwGroupUin) {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    DWORD dwRoomID = 0;
    if (SUCCEEDED(core.GetService(com::IidOf<IConfService>(), spService.ppv())) && spService &&
        SUCCEEDED(spService->FindRoomInfo(dwGroupUin, kSessionGroup, &spRoom)) && spRoom)
        spRoom->get_RoomID(&dwRoomID);
    return dwRoomID;
}

void EndRoom(CHostCore& core, CTimeline& timeline, DWORD dwGroupCode) {
    const DWORD dwGroupUin = Util::Group::GetGroupUinByCode(dwGroupCode);
    // The server speaks in group codes, the services here in group numbers. A code that maps to 0
    // has no group, so nobody is signalled and nothing is closed.
    if (dwGroupUin == 0) {
        timeline.Add("host", "room of group code " + std::to_string(dwGroupCode) + " ended: no such group");
        return;
    }
    const DWORD dwRoomID = RoomOf(core, dwGroupUin);
    CJMComPtr<IJMData> spSignal = Util::Data::NewData();
    std::size_t told = 0;
    // Without a signal object no listener is told, but the conference is still closed below.
    if (spSignal) {
        spSignal->SetUInt64("u64Uin", dwGroupUin);
        spSignal->SetDWord("dwRoomID", dwRoomID);
        spSignal->SetDWord("dwCloseTime", static_cast<DWORD>(Util::Time::GetRegulatedTime()));
        for (const CJMComPtr<IUnknown>& listener : core.AVListeners(com::IidOf<IAVGRoomDestroyPushExt>())) {
            CJMComPtr<IAVGRoomDestroyPushExt> spPush = com::QueryTo<IAVGRoomDestroyPushExt>(listener.p());
            // Listeners lacking the interface are left out of the count, so the timeline shows the
            // calls really made.
            if (!spPush) continue;
            spPush->OnRecvData(kGroupVideoMode, kGroupAuthType, spSignal);
            ++told;
        }
    }
    timeline.Add("host", "room " + std::to_string(dwRoomID) + " of group " + std::to_string(dwGroupUin) +
                             " ended for everybody: room-destroyed signal to " + std::to_string(told) + " listener(s)");
    CJMComPtr<IConfGroupEntry> spEntry;
    if (FAILED(core.GetService(com::IidOf<IConfGroupEntry>(), spEntry.ppv())) || !spEntry) {
        timeline.Add("host", "no group conference entry to close the session of group " + std::to_string(dwGroupUin));
        return;
    }
    const HRESULT hr = spEntry->CloseConf(dwGroupUin, kCloseReasonNormal, kCloseStatusNone);
    timeline.Add("host", "CloseConf(" + std::to_string(dwGroupUin) + ", 1000, 0): " + HresultText(hr));
}

}  // namespace

void CloseGroupRoomsEndedForEverybody(CHostCore& core, CTimeline& timeline) {
    CGroupServer* pServer = CGroupServer::Current();
    // Does nothing without an installed server, so CGroupServer::Install has to come first. The
    // handler lives in that server's state and must be set again after a new Install.
    if (pServer == nullptr) return;
    pServer->SetOnEndedForEverybody([&core, &timeline](DWORD dwGroupCode) { EndRoom(core, timeline, dwGroupCode); });
}

}  // namespace host

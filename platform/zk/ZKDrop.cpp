#include "zk/ZKDrop.h"

#include <map>

namespace {

struct DropWorld {
    std::map<DWORD, tagOleDDData> drops;  // by the message's dwLParam
    DWORD dwNext = 1;
    DWORD dwLast = 0;
};

DropWorld& World() {
    static auto* world = new DropWorld;  // UI thread only; read until the process ends
    return *world;
}

}  // namespace

namespace Util::ZK {

BOOL ExtractOleDDData(const tagZKMessage* pMsg, tagOleDDData** ppData) {
    if (pMsg == nullptr || ppData == nullptr || pMsg->dwMsg != ZKMsg_DropFile) return FALSE;
    auto it = World().drops.find(pMsg->dwLParam);
    if (it == World().drops.end()) return FALSE;
    *ppData = &it->second;
    return TRUE;
}

}  // namespace Util::ZK

namespace zk::sim {

tagZKMessage NewDropMessage(const tagOleDDData& data) {
    // Only the latest drop is kept: one drag at a time.
    World().drops.clear();
    tagZKMessage msg;
    msg.dwMsg = ZKMsg_DropFile;
    msg.dwLParam = World().dwNext++;
    World().drops[msg.dwLParam] = data;
    World().dwLast = msg.dwLParam;
    return msg;
}

tagOleDDData LastDrop() {
    auto it = World().drops.find(World().dwLast);
    return it != World().drops.end() ? it->second : tagOleDDData{};
}

}  // namespace zk::sim

/*
 * Records each request for a temporary chat with the source values found in its bag, then passes
 * the request to OpenChatSession.
 */
#include "tiller/ContactChat.h"

#include <mutex>

#include "tiller/ChatSession.h"
#include "tiller/ContactChatSim.h"

namespace {

constexpr int kTempBuddyChat = 2;

struct ContactChatWorld {
    std::mutex lock;
    std::vector<tiller::sim::ContactChatOpened> opens;
};

ContactChatWorld& World() {
    static auto* world = new ContactChatWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::ChatSession {

BOOL OpenContactChatSession(DWORD dwUin, IJMData* pData) {
    tiller::sim::ContactChatOpened opened;
    opened.dwUin = dwUin;
    if (pData != nullptr) {
        DWORD dwGroupUin = 0;
        BYTE c = 0;
        // Copied only on success, so a missing value keeps its -1. The wider field keeps -1 apart
        // from every DWORD: 0xFFFFFFFF is stored as 4294967295.
        if (SUCCEEDED(pData->GetDWord("dwGroupUin", &dwGroupUin))) opened.nGroupUin = dwGroupUin;
        if (SUCCEEDED(pData->GetByte("cTempSessionType", &c))) opened.nTempSessionType = c;
        if (SUCCEEDED(pData->GetByte("cCFSource", &c))) opened.nCFSource = c;
    }
    {
        std::lock_guard<std::mutex> guard(World().lock);
        // Logged before the open is tried, so a request that fails to open is listed too. The
        // block ends the lock before OpenChatSession runs.
        World().opens.push_back(opened);
    }
    return OpenChatSession(dwUin, kTempBuddyChat, pData);
}

}  // namespace Util::ChatSession

namespace tiller::sim {

std::vector<ContactChatOpened> ContactChatOpens() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().opens;
}

void ClearContactChatOpens() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().opens.clear();
}

}  // namespace tiller::sim

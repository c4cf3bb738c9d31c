/*
 * Logs each pop-up and pack-up call and stores a minimum size per chat; no window is touched here.
 * Both view calls go through Record, which writes the log entry and then answers by whether the
 * chat is open. The log and the sizes share a mutex but are cleared separately.
 */
#include "tiller/ChatView.h"

#include <map>
#include <mutex>
#include <utility>

#include "tiller/ChatSession.h"
#include "tiller/ChatViewSim.h"

namespace {

struct ChatViewWorld {
    std::mutex lock;
    std::vector<tiller::sim::ChatViewCall> calls;
    std::map<std::pair<DWORD, int>, SIZE> minSizes;
};

ChatViewWorld& World() {
    static auto* world = new ChatViewWorld;  // never destroyed: read until the process ends
    return *world;
}

// Output follows the order of this key list, not the bag's. A key that GetBool fails on is left
// out, so a bag with just bReuseWnd set to TRUE gives "bReuseWnd=1", and a null bag gives an empty
// string.
std::string BagText(IJMData* pData) {
    std::string text;
    for (const char* key : {"bRecordSizeChange", "bReuseWnd"}) {
        BOOL b = FALSE;
        if (pData == nullptr || FAILED(pData->GetBool(key, &b))) continue;
        if (!text.empty()) text += " ";
        text += std::string(key) + "=" + (b ? "1" : "0");
    }
    return text;
}

HRESULT Record(bool bPopup, DWORD dwUin, int nChatType, IJMData* pData) {
    {
        std::lock_guard<std::mutex> guard(World().lock);
        World().calls.push_back({bPopup, dwUin, nChatType, BagText(pData)});
    }
    // The call is already logged here, so one for a closed chat appears in the log although it
    // returns E_FAIL. The lock is free again before the session is asked.
    return Util::ChatSession::IsChatSessionOpen(dwUin, nChatType) ? S_OK : E_FAIL;
}

}  // namespace

namespace Util::ChatSession {

HRESULT PopupChatView(DWORD dwUin, int nChatType, DWORD, IJMData* pData) { return Record(true, dwUin, nChatType, pData); }
HRESULT PackupChatView(DWORD dwUin, int nChatType, DWORD, IJMData* pData) {
    return Record(false, dwUin, nChatType, pData);
}

}  // namespace Util::ChatSession

namespace tiller::sim {

std::vector<ChatViewCall> ChatViewCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ClearChatViewCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
}

}  // namespace tiller::sim

namespace Util::ChatSession {

HRESULT GetChatViewMinSize(DWORD dwUin, int nChatType, SIZE* pSize) {
    if (pSize == nullptr) return E_FAIL;
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().minSizes.find({dwUin, nChatType});
    *pSize = it != World().minSizes.end() ? it->second : SIZE{0, 0};
    return S_OK;
}

HRESULT SetChatViewMinSize(DWORD dwUin, int nChatType, SIZE size) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Overwrites an earlier size; the chat need not be open, and the size is stored unchecked.
    World().minSizes[{dwUin, nChatType}] = size;
    return S_OK;
}

}  // namespace Util::ChatSession

namespace tiller::sim {

void ClearChatViewMinSizes() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().minSizes.clear();
}

}  // namespace tiller::sim

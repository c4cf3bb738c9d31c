#include "tiller/ChatView.h"

#include <mutex>

#include "tiller/ChatSession.h"
#include "tiller/ChatViewSim.h"

namespace {

struct ChatViewWorld {
    std::mutex lock;
    std::vector<tiller::sim::ChatViewCall> calls;
};

ChatViewWorld& World() {
    static auto* world = new ChatViewWorld;  // never destroyed: read until the process ends
    return *world;
}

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

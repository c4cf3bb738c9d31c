/*
 * Records tip lines in one process-wide list instead of drawing them, with a single mutex for
 * writers and readers.
 */
#include "tiller/MsgTip.h"

#include <mutex>

#include "tiller/MsgTipSim.h"

namespace {

std::mutex g_lock;
std::vector<tiller::sim::MsgTip> g_tips;

}  // namespace

namespace Util::ChatSession {

BOOL WriteMsgTipInChatSession(DWORD dwUin, int nChatType, int nIcon, LPCWSTR pszText, DWORD dwFlag) {
    // Refused before the record is built, since its std::wstring cannot be made from null.
    if (pszText == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(g_lock);
    g_tips.push_back({dwUin, nChatType, nIcon, pszText, dwFlag});
    return TRUE;
}

}  // namespace Util::ChatSession

namespace tiller::sim {

std::vector<MsgTip> MsgTips() {
    std::lock_guard<std::mutex> guard(g_lock);
    // Returns a copy, so callers can walk it without the lock.
    return g_tips;
}

void ClearMsgTips() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_tips.clear();
}

}  // namespace tiller::sim

/*
 * Records chat tips in a process-wide list and reports each one to an optional observer. Both tip
 * functions build a ChatTip and pass it to Write; the calyx::sim functions read, clear or watch
 * the same Tips record under its mutex.
 */
#include "calyx/ChatTip.h"

#include <mutex>
#include <utility>

#include "calyx/TipSim.h"

namespace {

using calyx::sim::ChatTip;

struct Tips {
    std::mutex lock;
    std::vector<ChatTip> written;
    std::function<void(const ChatTip&)> observer;
};

Tips& TheTips() {
    static auto* tips = new Tips;
    return *tips;
}

BOOL Write(ChatTip tip) {
    Tips& tips = TheTips();
    std::function<void(const ChatTip&)> observer;
    {
        std::lock_guard<std::mutex> guard(tips.lock);
        tips.written.push_back(tip);
        // Copied under the lock but called after its release, because std::mutex is not recursive:
        // an observer that calls ChatTips would otherwise deadlock.
        observer = tips.observer;
    }
    if (observer) observer(tip);
    return TRUE;
}

}  // namespace

namespace Util::Calyx {

BOOL WriteMsgGrayTip(DWORD dwUin, INT nChatType, LPCWSTR pszText, INT nStyle, INT nFlag) {
    ChatTip tip;
    tip.kind = ChatTip::Kind::Gray;
    tip.dwUin = dwUin;
    tip.nChatType = nChatType;
    tip.text = pszText != nullptr ? pszText : L"";
    tip.nStyle = nStyle;
    tip.nFlag = nFlag;
    return Write(std::move(tip));
}

BOOL WriteBlueTipEx(DWORD dwUin, INT nChatType, LPCWSTR pszText, INT nStyle, INT nShowMs, LPCWSTR pszLinkText,
                    REFGUID linkId, INT nFlag) {
    ChatTip tip;
    tip.kind = ChatTip::Kind::Blue;
    tip.dwUin = dwUin;
    tip.nChatType = nChatType;
    tip.text = pszText != nullptr ? pszText : L"";
    tip.nStyle = nStyle;
    tip.nShowMs = nShowMs;
    tip.linkText = pszLinkText != nullptr ? pszLinkText : L"";
    tip.linkId = linkId;
    tip.nFlag = nFlag;
    return Write(std::move(tip));
}

}  // namespace Util::Calyx

namespace calyx::sim {

std::vector<ChatTip> ChatTips() {
    std::lock_guard<std::mutex> guard(TheTips().lock);
    return TheTips().written;
}

void ClearChatTips() {
    std::lock_guard<std::mutex> guard(TheTips().lock);
    TheTips().written.clear();
}

// A Write that has already copied the old observer may still call it after this returns.
void SetChatTipObserver(std::function<void(const ChatTip&)> observer) {
    // Declared before the guard, so it is destroyed after the unlock; destructors of the old
    // observer's captures then do not run under the lock.
    std::function<void(const ChatTip&)> old;
    std::lock_guard<std::mutex> guard(TheTips().lock);
    old = std::exchange(TheTips().observer, std::move(observer));
}

}  // namespace calyx::sim

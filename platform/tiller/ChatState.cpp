/*
 * Keeps per-chat flags and the logs of written and saved messages in one state behind one mutex.
 * The flag queries ask IsChatSessionOpen first, so a stored flag counts only while its chat is
 * open. A written or saved message becomes a record holding the pack's text, and a written one is
 * also passed to NotifyMsgWritten. The mutex is not recursive, so nothing here calls a locking
 * helper while holding it.
 */
#include "tiller/ChatState.h"

#include <map>
#include <mutex>
#include <utility>

#include "com/ComPtr.h"
#include "tiller/ChatSession.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/sim.h"
#include "win/sim.h"

namespace {

using ChatKey = std::pair<DWORD, int>;

struct StateWorld {
    std::mutex lock;
    std::map<ChatKey, bool> handles;
    std::map<ChatKey, bool> viewActive;
    std::vector<tiller::sim::WrittenMsg> written;
    std::vector<tiller::sim::SavedMsg> saved;
};

StateWorld& World() {
    static auto* world = new StateWorld;  // never destroyed: read until the process ends
    return *world;
}

// Looks up without inserting, so a chat never set answers byDefault and leaves the map as it was.
// It takes the lock itself; the caller must not hold it.
bool Flag(const std::map<ChatKey, bool>& flags, ChatKey key, bool byDefault) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = flags.find(key);
    return it != flags.end() ? it->second : byDefault;
}

void PutFlag(std::map<ChatKey, bool>& flags, ChatKey key, bool value) {
    std::lock_guard<std::mutex> guard(World().lock);
    flags[key] = value;
}

}  // namespace

namespace Util::ChatSession {

BOOL IsHandleMsgByChat(DWORD dwUin, int nChatType) {
    if (!IsChatSessionOpen(dwUin, nChatType)) return FALSE;
    // An open chat with no flag counts as handling its messages. A flag set while the chat is
    // closed is kept and shows once it opens.
    return Flag(World().handles, {dwUin, nChatType}, true) ? TRUE : FALSE;
}

BOOL IsChatViewActived(DWORD dwUin, int nChatType) {
    if (!IsChatSessionOpen(dwUin, nChatType)) return FALSE;
    return Flag(World().viewActive, {dwUin, nChatType}, false) ? TRUE : FALSE;
}

BOOL WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMMsgPack* pPack, DWORD dwShowType, IJMData* pOptions,
                           DWORD dwFlag) {
    if (pPack == nullptr || !IsChatSessionOpen(dwUin, nChatType)) return FALSE;
    tiller::sim::WrittenMsg msg{dwUin, nChatType, tiller::sim::PackText(pPack), dwShowType, pOptions, dwFlag,
                                pPack, false};
    tiller::detail::RecordWrittenMsg(std::move(msg));
    return TRUE;
}

}  // namespace Util::ChatSession

namespace Util::Msg {

BOOL SaveMsg194(LPCWSTR pszKind, DWORD dwSelfUin, DWORD dwSenderUin, DWORD dwUin, IJMMsgPack* pPack,
                IJMData* pOptions, IUnknown* pCallback) {
    if (pPack == nullptr) return FALSE;
    // The pack is read before the lock is taken, so calls into it run unlocked. Of the callback
    // only its presence is recorded; it is not called here.
    tiller::sim::SavedMsg msg{pszKind != nullptr ? pszKind : L"", dwSelfUin, dwSenderUin, dwUin,
                              tiller::sim::PackText(pPack), pOptions, pCallback != nullptr};
    std::lock_guard<std::mutex> guard(World().lock);
    World().saved.push_back(std::move(msg));
    return TRUE;
}

}  // namespace Util::Msg

namespace tiller::detail {

void RecordWrittenMsg(tiller::sim::WrittenMsg msg) {
    {
        std::lock_guard<std::mutex> guard(World().lock);
        World().written.push_back(msg);
    }
    // Runs after the inner block has released the lock, so code told of the message can call
    // WrittenMsgs() without a deadlock.
    NotifyMsgWritten(msg);
}

}  // namespace tiller::detail

namespace tiller::sim {

void SetChatHandlesMsg(DWORD dwUin, int nChatType, bool handles) { PutFlag(World().handles, {dwUin, nChatType}, handles); }
void SetChatViewActive(DWORD dwUin, int nChatType, bool active) { PutFlag(World().viewActive, {dwUin, nChatType}, active); }

void SetChatMinimised(DWORD dwUin, int nChatType, bool minimised) {
    win::sim::SetWindowMinimised(Util::ChatSession::GetChatSessionMainHWnd(dwUin, nChatType), minimised);
}

std::wstring PackText(IJMMsgPack* pPack) {
    std::wstring text;
    DWORD dwCount = 0;
    if (pPack == nullptr || FAILED(pPack->GetElemCount(&dwCount))) return text;
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        // Failed and non-text elements add nothing: text "a", another kind, then text "b" gives
        // "ab".
        if (FAILED(pPack->GetElem(i, &kind, &spElem)) || kind != kMsgElemText) continue;
        CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p());
        BSTR bsText = nullptr;
        if (spText && SUCCEEDED(spText->GetText(&bsText)) && bsText != nullptr) text += bsText;
        // Reached on a failed GetText too; SysFreeString ignores null.
        SysFreeString(bsText);
    }
    return text;
}

std::vector<WrittenMsg> WrittenMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().written;
}

std::vector<SavedMsg> SavedMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().saved;
}

void ResetMsgRoute() {
    std::vector<WrittenMsg> written;
    std::vector<SavedMsg> saved;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        World().handles.clear();
        World().viewActive.clear();
        // Swapping moves the records into locals that die at the end of the function, so whatever
        // they hold is let go without the lock.
        written.swap(World().written);
        saved.swap(World().saved);
    }
    detail::ResetTrackMsgs();
    detail::ResetPopupTips();
}

}  // namespace tiller::sim

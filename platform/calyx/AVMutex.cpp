/*
 * Grants the audio/video devices to one key at a time through a single process-wide table. Submit
 * decides enters and leaves against the table's holder, SetMutexKeyText supplies the texts a
 * refusal shows, and the calyx::sim functions read, force or clear the same state. The table's
 * mutex is not recursive: these functions take it, and the Locked helpers must be called with it
 * already held.
 */
#include "calyx/AVMutex.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "calyx/AVMutexSim.h"

namespace {

struct MutexTable {
    std::mutex mu;
    // Each text lives in its own allocation, so a pointer handed out survives other keys' changes.
    std::map<GUID, std::unique_ptr<std::wstring>> texts;
    std::optional<GUID> holder;
    std::vector<calyx::sim::AVMutexSubmit> submits;

    LPCWSTR TextLocked(REFGUID key) {
        // The lookup adds an entry for a key that has no text yet, so the caller gets an empty
        // string, never null.
        std::unique_ptr<std::wstring>& text = texts[key];
        if (!text) text = std::make_unique<std::wstring>();
        return text->c_str();
    }
    void SetTextLocked(REFGUID key, LPCWSTR pszText) {
        texts[key] = std::make_unique<std::wstring>(pszText != nullptr ? pszText : L"");
    }
};

MutexTable& Table() {
    static MutexTable table;
    return table;
}

}  // namespace

namespace Calyx::Mutex {

LONG Submit(tagAvMtxSubmitInfo* pInfo) {
    if (pInfo == nullptr) return -1;
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    LONG nResult = 0;
    switch (pInfo->dwOperation) {
        case AVMTX_OP_ENTER:
            if (t.holder) {
                pInfo->guidHolderKey = *t.holder;
                pInfo->pszHolderText = t.TextLocked(*t.holder);
                nResult = 1;
            } else {
                t.holder = pInfo->guidKey;
            }
            break;
        case AVMTX_OP_LEAVE:
            // A leave under another key, or while nobody holds, changes no holder and still
            // returns 0.
            if (t.holder && *t.holder == pInfo->guidKey) t.holder.reset();
            break;
        default:
            nResult = -1;
            break;
    }
    // An unknown operation is recorded too, with -1; only a null request leaves no entry.
    t.submits.push_back({pInfo->guidKey, pInfo->dwOperation, nResult});
    return nResult;
}

}  // namespace Calyx::Mutex

namespace calyx::detail {

void SetMutexKeyText(REFGUID key, LPCWSTR pszText) {
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.SetTextLocked(key, pszText);
}

}  // namespace calyx::detail

namespace calyx::sim {

std::vector<AVMutexHolder> MutexHolders() {
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    if (!t.holder) return {};
    return {AVMutexHolder{*t.holder, t.TextLocked(*t.holder)}};
}

void HoldMutex(REFGUID key, LPCWSTR pszText) {
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.SetTextLocked(key, pszText);
    // Replaces any current holder without the check Submit makes, and adds nothing to submits.
    t.holder = key;
}

std::vector<AVMutexSubmit> MutexSubmits() {
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    return t.submits;
}

void ResetMutex() {
    MutexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.texts.clear();
    t.holder.reset();
    t.submits.clear();
}

}  // namespace calyx::sim

/*
 * Records group look-ups and shown cards, and lets a controller decide when each look-up is
 * answered. RequestFingerByCode files the callback and tells the observer its index;
 * AnswerGroupFinger later uses that index to call it back, at most once. ShowGroupFinger stores a
 * copy of the card and then tells its own observer. Both services share one process-wide state
 * under a mutex, and observers and callbacks are called with that mutex released.
 */
#include <mutex>
#include <utility>

#include "calyx/GroupFinger.h"
#include "calyx/GroupFingerSim.h"
#include "com/ComObject.h"
#include "keelson/BagCopy.h"

namespace {

struct Query {
    calyx::sim::GroupFingerQuery record;
    CJMComPtr<IJMCallbackKey> spCallback;
};

struct FingerWorld {
    std::mutex lock;
    std::vector<Query> queries;
    std::vector<CJMComPtr<IJMData>> cards;
    std::function<void(std::size_t)> queryObserver;
    std::function<void(IJMData*)> cardObserver;
};

FingerWorld& World() {
    static auto* world = new FingerWorld;  // never destroyed: read until the process ends
    return *world;
}

class CGroupFingerMgr : public com::CComObjectRootEx, public GroupFingerMgr {
public:
    FOLIO_COM_MAP(CGroupFingerMgr, GroupFingerMgr)

    HRESULT STDMETHODCALLTYPE RequestFingerByCode(DWORD dwGroupCode, DWORD dwFlags,
                                                  IJMCallbackKey* pCallback) override {
        // AnswerGroupFinger calls the stored callback without a null check and relies on this
        // refusal.
        if (pCallback == nullptr) return E_INVALIDARG;
        std::size_t index = 0;
        std::function<void(std::size_t)> observer;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // Read under the same lock as the push_back, so two threads can't be given the same
            // index.
            index = World().queries.size();
            World().queries.push_back({{dwGroupCode, dwFlags, false}, pCallback});
            observer = World().queryObserver;
        }
        // The query is already filed and the lock released, so the observer may call
        // AnswerGroupFinger with this index at once. The callback then runs before
        // RequestFingerByCode returns.
        if (observer) observer(index);
        return S_OK;
    }
};

class CGroupFingerWnd : public com::CComObjectRootEx, public GroupFingerWnd {
public:
    FOLIO_COM_MAP(CGroupFingerWnd, GroupFingerWnd)

    HRESULT STDMETHODCALLTYPE ShowGroupFinger(IJMData* pData) override {
        if (pData == nullptr) return E_INVALIDARG;
        std::function<void(IJMData*)> observer;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // The copy keeps the bag as it was at the call, whatever is written to it later; the
            // observer below gets the caller's own bag.
            World().cards.push_back(keelson::CopyBag(pData));
            observer = World().cardObserver;
        }
        if (observer) observer(pData);
        return S_OK;
    }
};

}  // namespace

namespace calyx::sim {

CJMComPtr<IUnknown> NewGroupFingerMgr() { return com::NewUnknownNoLock<CGroupFingerMgr>(); }
CJMComPtr<IUnknown> NewGroupFingerWnd() { return com::NewUnknownNoLock<CGroupFingerWnd>(); }

std::vector<GroupFingerQuery> GroupFingerQueries() {
    std::lock_guard<std::mutex> guard(World().lock);
    std::vector<GroupFingerQuery> out;
    for (const Query& q : World().queries) out.push_back(q.record);
    return out;
}

bool AnswerGroupFinger(std::size_t index, LONG nResult, IJMData* pBag, HRESULT* phr) {
    CJMComPtr<IJMCallbackKey> spCallback;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        if (index >= World().queries.size() || World().queries[index].record.bAnswered) return false;
        // Marked before the callback runs, so a second answer from inside it returns false.
        World().queries[index].record.bAnswered = true;
        spCallback = std::move(World().queries[index].spCallback);
    }
    // The key is the index plus one, so look-up 0 reports key 1 and no look-up reports 0.
    const HRESULT hr = spCallback->OnCallback(nResult, static_cast<DWORD>(index + 1), pBag);
    if (phr != nullptr) *phr = hr;
    return true;
}

void SetGroupFingerObserver(std::function<void(std::size_t)> observer) {
    // Outlives the guard, so the old observer's captures are destroyed after the unlock.
    std::function<void(std::size_t)> old;
    std::lock_guard<std::mutex> guard(World().lock);
    old = std::exchange(World().queryObserver, std::move(observer));
}

std::vector<CJMComPtr<IJMData>> GroupCards() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().cards;
}

void SetGroupCardObserver(std::function<void(IJMData*)> observer) {
    std::function<void(IJMData*)> old;
    std::lock_guard<std::mutex> guard(World().lock);
    old = std::exchange(World().cardObserver, std::move(observer));
}

// Unanswered callbacks are released without being called, after the unlock. Indexes start again at
// 0, so one kept from before the reset may now name a newer look-up. Both observers stay set.
void ResetGroupFinger() {
    std::vector<Query> queries;
    std::vector<CJMComPtr<IJMData>> cards;
    std::lock_guard<std::mutex> guard(World().lock);
    queries.swap(World().queries);
    cards.swap(World().cards);
}

}  // namespace calyx::sim

/*
 * Holds the sessions by id and answers whether one runs, mostly without asking them. Put files a
 * non-null session in one of two side tables: a CWatch that hears of state changes and moves a
 * shared counter, or a set of ids whose sessions AnyRunning asks in turn. Unwatch clears both
 * before an entry is replaced or removed, so that neither table speaks for a session that has
 * left.
 */
#include "core/ConfSessionMap.h"

#include <utility>

namespace {

BOOL IsRunningState(DWORD dwState) { return dwState != 0 ? TRUE : FALSE; }

DWORD StateOf(IConfSession* pSession) {
    DWORD dwState = 0;
    if (pSession != nullptr) pSession->GetSessionState(&dwState);
    return dwState;
}

}  // namespace

// The watch of one entry: keeps whether its session runs, and the map's count with it.
class CConfSessionMap::CWatch final : public IConfSessionStateWatch {
public:
    CWatch(DWORD& dwRunning, IConfSessionStateSource* pSource) : m_dwRunning(dwRunning), m_spSource(pSource) {}
    ~CWatch() {
        // An unattached watch must leave the source alone: clearing with null would remove the
        // watch that another holder set.
        if (!m_bAttached) return;
        Count(FALSE);
        m_spSource->SetStateWatch(nullptr);
    }
    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;

    // Watches the source, counted as running or not; FALSE when the source has another watch.
    BOOL Attach(BOOL bRunning) {
        if (!m_spSource->SetStateWatch(this)) return FALSE;
        m_bAttached = TRUE;
        Count(bRunning);
        return TRUE;
    }

    void OnSessionStateChanged(DWORD, DWORD dwNewState) override { Count(IsRunningState(dwNewState)); }

private:
    void Count(BOOL bRunning) {
        // A move between two running states, such as 1 to 3, changes nothing, so a session counts
        // at most once.
        if (bRunning == m_bRunning) return;
        m_bRunning = bRunning;
        if (bRunning)
            ++m_dwRunning;
        else
            --m_dwRunning;
    }

    DWORD& m_dwRunning;
    CJMComPtr<IConfSessionStateSource> m_spSource;
    BOOL m_bAttached = FALSE;
    BOOL m_bRunning = FALSE;
};

CConfSessionMap::CConfSessionMap() = default;
CConfSessionMap::~CConfSessionMap() { TakeAll(); }

void CConfSessionMap::Put(const tagConfSessionID& csid, IConfSession* pSession) {
    // The old watch goes first: putting the same session again would otherwise find its source
    // still taken and land among the unwatched.
    Unwatch(csid);
    CJMComPtr<IConfSession>& spSlot = m_map[csid];
    if (spSlot.p() != pSession) spSlot = pSession;
    if (pSession != nullptr) Watch(csid, pSession);
}

CJMComPtr<IConfSession> CConfSessionMap::Take(const_iterator it) {
    if (it == m_map.end()) return nullptr;
    Unwatch(it->first);
    CJMComPtr<IConfSession> spSession = it->second;
    m_map.erase(it);
    return spSession;
}

CConfSessionMap::Map CConfSessionMap::TakeAll() {
    // The watches go while the counter they write to still exists; the destructor relies on this
    // too.
    m_watches.clear();
    m_unwatched.clear();
    Map taken;
    taken.swap(m_map);
    return taken;
}

BOOL CConfSessionMap::AnyRunning() const {
    if (m_dwRunningWatched != 0) return TRUE;
    for (const tagConfSessionID& csid : m_unwatched)
        if (auto it = m_map.find(csid); it != m_map.end() && IsRunningState(StateOf(it->second))) return TRUE;
    return FALSE;
}

void CConfSessionMap::Watch(const tagConfSessionID& csid, IConfSession* pSession) {
    if (CJMComPtr<IConfSessionStateSource> spSource = com::QueryTo<IConfSessionStateSource>(pSession)) {
        auto spWatch = std::make_unique<CWatch>(m_dwRunningWatched, spSource);
        if (spWatch->Attach(IsRunningState(StateOf(pSession)))) {
            m_watches.emplace(csid, std::move(spWatch));
            return;
        }
    }
    m_unwatched.insert(csid);
}

void CConfSessionMap::Unwatch(const tagConfSessionID& csid) {
    m_watches.erase(csid);
    m_unwatched.erase(csid);
}

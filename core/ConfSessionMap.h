// CConfSessionMap: the conference service's sessions by session id, ordered by account first,
// which also answers at once whether any of them runs.
//
// A session that reports its state changes (IConfSessionStateSource: the library's own) gets
// a watch while it is in the map, and the map counts the running ones; a session that does
// not is asked for its state when the question comes. Every change of the map goes through
// Put, Take and TakeAll, so the count follows the entries; reading works as on a std::map.
//
// UI thread only, as the service.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "ConfSessionID.h"
#include "IConfSession.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"

// Told by a session each time its state changes.
struct IConfSessionStateWatch {
    virtual void OnSessionStateChanged(DWORD dwOldState, DWORD dwNewState) = 0;

protected:
    ~IConfSessionStateWatch() = default;
};

// Offered by a session that tells one watch of its state changes.
struct IConfSessionStateSource : IUnknown {
    // Sets the watch, or clears it with null; FALSE, changing nothing, when another is set.
    virtual BOOL STDMETHODCALLTYPE SetStateWatch(IConfSessionStateWatch* pWatch) = 0;
};
FOLIO_DECLARE_IID(IConfSessionStateSource, "{8BE4D8E9-B4B4-406F-88BD-424C8D02D4D8}");

class CConfSessionMap {
public:
    using Map = std::map<tagConfSessionID, CJMComPtr<IConfSession>>;
    using const_iterator = Map::const_iterator;

    CConfSessionMap();
    ~CConfSessionMap();
    CConfSessionMap(const CConfSessionMap&) = delete;
    CConfSessionMap& operator=(const CConfSessionMap&) = delete;

    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    const_iterator find(const tagConfSessionID& csid) const { return m_map.find(csid); }
    const_iterator lower_bound(const tagConfSessionID& csid) const { return m_map.lower_bound(csid); }
    std::size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }

    // The session of the id; an absent id gets an empty entry, as std::map's [] gives.
    const CJMComPtr<IConfSession>& operator[](const tagConfSessionID& csid) { return m_map[csid]; }
    // Puts the session (null for an empty entry) under the id, replacing what was there.
    void Put(const tagConfSessionID& csid, IConfSession* pSession);
    // Takes the entry out of the map; its session goes to the caller.
    CJMComPtr<IConfSession> Take(const_iterator it);
    // Empties the map; the entries go to the caller.
    Map TakeAll();

    // TRUE when a session of the map has a state other than 0.
    BOOL AnyRunning() const;

private:
    class CWatch;

    void Watch(const tagConfSessionID& csid, IConfSession* pSession);
    void Unwatch(const tagConfSessionID& csid);

    Map m_map;
    std::map<tagConfSessionID, std::unique_ptr<CWatch>> m_watches;
    std::set<tagConfSessionID> m_unwatched;  // sessions that do not report their state
    DWORD m_dwRunningWatched = 0;
};

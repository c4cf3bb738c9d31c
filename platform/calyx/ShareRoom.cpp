/*
 * Makes share-room objects that do nothing but remember what they are told. CreateRoomInstance
 * adds a record for each new object to a list shared by the whole library, and the object's
 * methods write their arguments into the record that carries their own pointer. ShareRooms hands
 * out a copy of that list, so a reader is not disturbed by later calls.
 */
#include "calyx/ShareRoom.h"

#include <mutex>
#include <new>

#include "calyx/ShareRoomSim.h"
#include "com/ComObject.h"

namespace {

std::mutex g_lock;
std::vector<calyx::sim::ShareRoomRecord> g_rooms;

// Runs `change` under the lock on the record of `pRoom`. A room that outlives ResetShareRooms has
// no record any more, so what it is told later is dropped without an error.
template <class F>
void Record(const IShareRoom* pRoom, F&& change) {
    std::lock_guard<std::mutex> guard(g_lock);
    for (auto& record : g_rooms)
        if (record.pRoom == pRoom) change(record);
}

class CShareRoom : public com::CComObjectRootEx, public IShareRoom {
public:
    FOLIO_COM_MAP(CShareRoom, IShareRoom)

    HRESULT STDMETHODCALLTYPE SetRoomId(DWORD dwRoomId) override {
        Record(this, [&](auto& r) { r.dwRoomId = dwRoomId; });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnInfoServerPush(const tagShareRoomPush& push) override {
        Record(this, [&](auto& r) { r.pushes.push_back(push); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnInvitePush(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) override {
        Record(this, [&](auto& r) { r.invitations.push_back({dwVideoMode, dwAuthType, CJMComPtr<IJMData>(pData)}); });
        return S_OK;
    }
};

}  // namespace

namespace Calyx {

HRESULT CreateRoomInstance(IShareRoom** ppRoom) {
    if (ppRoom == nullptr) return E_POINTER;
    *ppRoom = nullptr;
    CJMComPtr<com::CComObjectNoLock<CShareRoom>> spObject;
    if (FAILED(com::MakeObject(spObject)) || !spObject) return E_OUTOFMEMORY;
    CJMComPtr<IShareRoom> spRoom(static_cast<IShareRoom*>(spObject.p()));
    {
        std::lock_guard<std::mutex> guard(g_lock);
        calyx::sim::ShareRoomRecord record;
        // The pointer only identifies the room and holds no reference, so a record does not keep
        // its room alive.
        record.pRoom = spRoom.p();
        g_rooms.push_back(std::move(record));
    }
    *ppRoom = spRoom.Detach();
    return S_OK;
}

}  // namespace Calyx

namespace calyx::sim {

std::vector<ShareRoomRecord> ShareRooms() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_rooms;
}

void ResetShareRooms() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_rooms.clear();
}

}  // namespace calyx::sim

/*
 * Plays the speed-test servers inside the process. The manager makes rooms, a room makes senders,
 * and every packet sent is stored with its callback in one shared world that the control functions
 * read and change. An answer reaches the callback through Deliver, either from a task posted when
 * a server function is set or directly from AnswerTestPacket. The world has no lock, so all of
 * this belongs on the UI thread. The same code also hands out the library's singletons and formats
 * IPv4 addresses.
 */
#include "calyx/TestSpeed.h"

#include "calyx/CPUMonitor.h"

#include <memory>
#include <vector>

#include "calyx/TestSpeedSim.h"
#include "com/ComObject.h"
#include "quillon/TaskFactory.h"

namespace {

struct PacketRecord {
    calyx::sim::TestPacket packet;
    CJMComPtr<IAVGTestSpeedCallback> spCallback;
};

// The UI thread's speed tests, as the library's callbacks come on it.
struct TestSpeedWorld {
    // Rooms and senders refer to an entry by its index, so entries are only appended until a reset
    // clears them all.
    std::vector<calyx::sim::TestRoom> rooms;
    std::vector<PacketRecord> packets;
    calyx::sim::TestSpeedServer server;
    bool bRoomRefused = false;
    bool bSendRefused = false;
    // Raised before use, so the first packet gets key 101. ResetTestSpeed leaves it alone, so an
    // answer still waiting in the loop from before a reset cannot match a newer packet.
    DWORD dwNextKey = 100;
};

TestSpeedWorld& World() {
    static auto* world = new TestSpeedWorld;  // never destroyed: read until the process ends
    return *world;
}

// A normal answer is given at most once and needs an open room. A stray one goes to the newest
// packet's callback with whatever key was passed, checks neither condition and does not mark that
// packet as answered.
bool Deliver(DWORD dwKey, INT nResult, bool bStray) {
    TestSpeedWorld& w = World();
    PacketRecord* pRecord = nullptr;
    if (bStray) {
        if (w.packets.empty()) return false;
        pRecord = &w.packets.back();
    } else {
        for (PacketRecord& r : w.packets)
            if (r.packet.dwKey == dwKey) pRecord = &r;
        if (pRecord == nullptr || pRecord->packet.bAnswered || w.rooms[pRecord->packet.room].bClosed) return false;
        pRecord->packet.bAnswered = true;
    }
    // Sending again appends to the packet list, which may move its records. From here on only this
    // copy is used, and it also keeps the callback alive during the call.
    CJMComPtr<IAVGTestSpeedCallback> spCallback = pRecord->spCallback;  // the callback may send again
    spCallback->OnTestSpeedResult(dwKey, nResult);
    return true;
}

class CTestSender : public com::CComObjectRootEx, public IAVGTestSpeedSender {
public:
    FOLIO_COM_MAP(CTestSender, IAVGTestSpeedSender)
    std::size_t m_room = 0;

    BOOL STDMETHODCALLTYPE SendPacket(const BYTE*, DWORD dwSize, DWORD dwTimeOutMs, IAVGTestSpeedCallback* pCallback,
                                      DWORD* pdwKey) override {
        TestSpeedWorld& w = World();
        if (w.bSendRefused || pCallback == nullptr || pdwKey == nullptr || w.rooms[m_room].bClosed) return FALSE;
        PacketRecord record;
        record.packet = {m_room, ++w.dwNextKey, dwSize, dwTimeOutMs, false};
        record.spCallback = pCallback;
        *pdwKey = record.packet.dwKey;
        // Stored before the server is asked, since the posted answer looks the packet up by its
        // key.
        w.packets.push_back(record);
        if (w.server) {
            const auto [nResult, dwDelayMs] = w.server(w.rooms[m_room], record.packet);
            const DWORD dwKey = record.packet.dwKey;
            // The answer goes through the loop, so the sender's caller can note the key first.
            // With (0, 50) for packet 101, Deliver(101, 0) is posted with a delay of 50 ms; if the
            // room has been closed by then, Deliver drops it.
            Quillon::PostTaskToLoop([dwKey, nResult = nResult] { Deliver(dwKey, nResult, false); }, dwDelayMs);
        }
        return TRUE;
    }
};

class CTestRoom : public com::CComObjectRootEx, public IAVGTestSpeedRoom {
public:
    FOLIO_COM_MAP(CTestRoom, IAVGTestSpeedRoom)
    std::size_t m_room = 0;

    HRESULT STDMETHODCALLTYPE GetSender(IAVGTestSpeedSender** ppSender) override {
        if (ppSender == nullptr) return E_POINTER;
        CJMComPtr<com::CComObjectNoLock<CTestSender>> spSender;
        const HRESULT hr = com::MakeObject(spSender);
        if (FAILED(hr)) return hr;
        spSender->m_room = m_room;
        return spSender->QueryInterface(com::IidOf<IAVGTestSpeedSender>(), reinterpret_cast<void**>(ppSender));
    }
    HRESULT STDMETHODCALLTYPE Close(DWORD, DWORD) override {
        // After a reset an older room's index can lie past the end of the list; Close then changes
        // nothing and still succeeds.
        if (m_room < World().rooms.size()) World().rooms[m_room].bClosed = true;
        return S_OK;
    }
};

class CTestSpeedMgr : public com::CComObjectRootEx, public IAVGTestSpeedMgr {
public:
    FOLIO_COM_MAP(CTestSpeedMgr, IAVGTestSpeedMgr)

    HRESULT STDMETHODCALLTYPE CreateTestRoom(IJMData* pServer, IAVGTestSpeedRoom** ppRoom) override {
        if (ppRoom == nullptr) return E_POINTER;
        *ppRoom = nullptr;
        TestSpeedWorld& w = World();
        if (w.bRoomRefused || pServer == nullptr) return E_FAIL;
        calyx::sim::TestRoom room;
        pServer->GetDWord("dwIP", &room.dwIP);
        pServer->GetWord("wPort", &room.wPort);
        pServer->GetBool("bTCP", &room.bTCP);
        w.rooms.push_back(room);
        CJMComPtr<com::CComObjectNoLock<CTestRoom>> spRoom;
        const HRESULT hr = com::MakeObject(spRoom);
        if (FAILED(hr)) return hr;
        // The entry was appended just above, so the last index is this room's.
        spRoom->m_room = w.rooms.size() - 1;
        return spRoom->QueryInterface(com::IidOf<IAVGTestSpeedRoom>(), reinterpret_cast<void**>(ppRoom));
    }
};

}  // namespace

namespace calyx {
HRESULT GetCPUMonitor(IUnknown** ppObject);
}  // namespace calyx

namespace AVCommon::API {

HRESULT GetSingletonObj(REFGUID id, IUnknown** ppObject) {
    if (ppObject == nullptr) return E_POINTER;
    *ppObject = nullptr;
    if (id == com::IidOf<IAVCPUMonitor>()) return calyx::GetCPUMonitor(ppObject);
    if (!(id == com::IidOf<IAVGTestSpeedMgr>())) return E_NOINTERFACE;
    // Creation runs once. If it leaves the pointer empty, it is not tried again and each later
    // request answers E_OUTOFMEMORY.
    static CJMComPtr<com::CComObjectNoLock<CTestSpeedMgr>>* s_pMgr = [] {
        auto* p = new CJMComPtr<com::CComObjectNoLock<CTestSpeedMgr>>;  // lives as long as the library
        com::MakeObject(*p);
        return p;
    }();
    if (!*s_pMgr) return E_OUTOFMEMORY;
    *ppObject = static_cast<IAVGTestSpeedMgr*>(s_pMgr->p());
    (*ppObject)->AddRef();
    return S_OK;
}

}  // namespace AVCommon::API

namespace Util::Network {

CJMStringW IPToString(DWORD dwIP) {
    CJMStringW text;
    // The highest byte is printed first: 0x7F000001 starts with 127 and ends with 1.
    text.Format(L"%u.%u.%u.%u", (dwIP >> 24) & 0xFF, (dwIP >> 16) & 0xFF, (dwIP >> 8) & 0xFF, dwIP & 0xFF);
    return text;
}

}  // namespace Util::Network

namespace calyx::sim {

void SetTestRoomRefused(bool refused) { World().bRoomRefused = refused; }
void SetTestSendRefused(bool refused) { World().bSendRefused = refused; }
void SetTestSpeedServer(TestSpeedServer server) { World().server = std::move(server); }

std::vector<TestRoom> TestRooms() { return World().rooms; }

std::vector<TestPacket> TestPackets() {
    std::vector<TestPacket> packets;
    for (const PacketRecord& r : World().packets) packets.push_back(r.packet);
    return packets;
}

bool AnswerTestPacket(DWORD dwKey, INT nResult) { return Deliver(dwKey, nResult, false); }
bool RaiseStrayTestResult(DWORD dwKey, INT nResult) { return Deliver(dwKey, nResult, true); }

void ResetTestSpeed() {
    TestSpeedWorld& w = World();
    w.rooms.clear();
    // The callbacks are released when this local goes, after the world has been reset, so code run
    // by their destructors finds no old packets or settings.
    std::vector<PacketRecord> gone;
    gone.swap(w.packets);
    w.server = nullptr;
    w.bRoomRefused = false;
    w.bSendRefused = false;
}

}  // namespace calyx::sim

// The session's event relay and logic look-up, and the service's session look-ups, each
// beside what the same work costs at its least: calls over a reserved snapshot, plain map
// look-ups.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "ConfLogic.h"
#include "ConfSessionStartList.h"
#include "com/ComObject.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"
#include "hearth/DataUtil.h"

namespace {

// As many logic objects as a started session has.
constexpr int kLogics = 17;

// A logic object that does next to nothing, so that the timings show the relay and not the work of
// the receivers. Adding up the event numbers gives each call a small effect.
class CBenchLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfBaseLogic> {
public:
    FOLIO_COM_MAP(CBenchLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>)
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData*) override {
        m_nSeen += nEvent;
        return S_OK;
    }
    // The continue flag is left alone and the call declined, so a query is not stopped here and
    // goes on to the next logic.
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData*, BOOL*) override {
        m_nSeen += nEvent;
        return E_NOTIMPL;
    }

private:
    LONG m_nSeen = 0;
};

// Keys differ in Data1 alone: 3 gives 0x5EED0003, and the fields not set stay zero. The same index
// gives the same key in both worlds, which is what lets the look-ups hit.
GUID KeyOf(int i) {
    GUID key{};
    key.Data1 = 0x5EED0000u + static_cast<DWORD>(i);
    key.Data2 = 0x1234;
    return key;
}

// A session holding kLogics logic objects.
struct SessionWorld {
    SessionWorld() {
        com::MakeObject(spSession);
        std::vector<tagConfLogicFactory> factories;
        for (int i = 0; i < kLogics; ++i) factories.push_back({KeyOf(i), &CreateConfLogic<CBenchLogic>});
        spSession->CreateStartLogics(factories);
    }
    // The body runs before the member pointer lets go, so the session still exists while it gives
    // up its logics.
    ~SessionWorld() { spSession->ReleaseAdapterLogic(); }
    CJMComPtr<com::CComObject<CConfSession>> spSession;
};

// The same objects in plain containers, for the baselines.
struct PlainWorld {
    // Numbers start at 1 while keys count from 0, so KeyOf(8) leads to number 9 and that to the
    // ninth logic. The two maps keep the look-up in two steps, key to number and number to object.
    PlainWorld() {
        for (int i = 0; i < kLogics; ++i) {
            CJMComPtr<IConfBaseLogic> spLogic;
            CreateConfLogic<CBenchLogic>(&spLogic);
            logics.push_back(spLogic);
            byNumber[static_cast<DWORD>(i + 1)] = spLogic;
            byKey[KeyOf(i)] = static_cast<DWORD>(i + 1);
        }
        // Room for 64 is more than the 17 logics need, so filling the snapshot in the timed loop
        // does not allocate.
        snapshot.reserve(64);
    }
    std::vector<CJMComPtr<IConfBaseLogic>> logics;
    std::map<DWORD, CJMComPtr<IConfBaseLogic>> byNumber;
    std::map<GUID, DWORD> byKey;
    std::vector<CJMComPtr<IConfBaseLogic>> snapshot;
};

void BM_FireEvent(benchmark::State& state) {
    SessionWorld world;
    // The world is built ahead of the loop, so creating the session and its logics is not timed.
    for (auto _ : state) world.spSession->FireEvent(2, nullptr);
}
BENCHMARK(BM_FireEvent);

void BM_FireEvent_Baseline(benchmark::State& state) {
    PlainWorld world;
    for (auto _ : state) {
        // Copying the pointers and clearing them again belong to the measured work: the calls run
        // over a snapshot, not over the list itself.
        world.snapshot.assign(world.logics.begin(), world.logics.end());
        for (const auto& spLogic : world.snapshot) spLogic->OnEvent(2, nullptr);
        world.snapshot.clear();
    }
}
BENCHMARK(BM_FireEvent_Baseline);

// A query nobody answers: every logic object is asked.
void BM_QueryEvent(benchmark::State& state) {
    SessionWorld world;
    for (auto _ : state) world.spSession->QueryEvent(73, nullptr);
}
BENCHMARK(BM_QueryEvent);

void BM_QueryEvent_Baseline(benchmark::State& state) {
    PlainWorld world;
    for (auto _ : state) {
        world.snapshot.assign(world.logics.begin(), world.logics.end());
        for (const auto& spLogic : world.snapshot) {
            // Set again for every logic. CBenchLogic does not clear it, so the break is not taken
            // and all 17 are asked, as in the benchmark this stands beside.
            BOOL bContinue = TRUE;
            spLogic->OnQueryEvent(73, nullptr, &bContinue);
            if (!bContinue) break;
        }
        world.snapshot.clear();
    }
}
BENCHMARK(BM_QueryEvent_Baseline);

void BM_FindLogic(benchmark::State& state) {
    SessionWorld world;
    // 17 / 2 is 8, the key of the ninth logic, in the middle of the range; the baseline looks up
    // the same one.
    const GUID key = KeyOf(kLogics / 2);
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts with an empty pointer and letting go of
        // the found logic is part of the time.
        CJMComPtr<IUnknown> spLogic;
        world.spSession->FindLogic(key, &spLogic);
        benchmark::DoNotOptimize(spLogic.p());
    }
}
BENCHMARK(BM_FindLogic);

void BM_FindLogic_Baseline(benchmark::State& state) {
    PlainWorld world;
    const GUID key = KeyOf(kLogics / 2);
    for (auto _ : state) {
        CJMComPtr<IConfBaseLogic> spLogic;
        if (auto itKey = world.byKey.find(key); itKey != world.byKey.end())
            if (auto it = world.byNumber.find(itKey->second); it != world.byNumber.end()) spLogic = it->second;
        benchmark::DoNotOptimize(spLogic.p());
    }
}
BENCHMARK(BM_FindLogic_Baseline);

// A service with `count` group sessions of the library's own kind, none running.
struct ServiceWorld {
    explicit ServiceWorld(int count) {
        // The factory has to be in place before the first CreateSession below. The one it replaces
        // is kept, because the setting belongs to the class and outlives this world.
        m_previous = CConfService::SetSessionFactory([](IConfRoomInfo*, IConfSession** ppSession) {
            CJMComPtr<com::CComObject<CConfSession>> spSession;
            const HRESULT hr = com::MakeObject(spSession);
            if (FAILED(hr)) return hr;
            // The caller gets its own reference through QueryInterface; the local pointer drops
            // its own on return.
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
        com::MakeObject(spService);
        // Accounts run from 10000, so a count of 10 ends at 10009. For each one the room gets its
        // application data first and the session is created after that.
        for (int i = 0; i < count; ++i) {
            const DWORD dwUin = 10000 + static_cast<DWORD>(i);
            CJMComPtr<IConfRoomInfo> spRoom;
            spService->GetRoomInfo(dwUin, kSessionGroup, &spRoom, nullptr);
            CJMComPtr<IJMData> spBag = Util::Data::NewData();
            spBag->SetDWord("dwAppType", 1);
            spRoom->SaveAppInfo(spBag);
            CJMComPtr<IConfSession> spSession;
            spService->CreateSession(dwUin, kSessionGroup, &spSession, nullptr);
            // The id is stored first and then serves as the key of the plain map, so both
            // containers name the same sessions.
            ids.emplace_back(dwUin, kSessionGroup);
            plain[ids.back()] = spSession;
        }
    }
    // The order matters: the map gives up its session pointers, the service is shut down while it
    // still exists and then released, and only then does the earlier factory return, so the next
    // world starts from the setting this one found.
    ~ServiceWorld() {
        plain.clear();
        spService->Uninitialize();
        spService = nullptr;
        CConfService::SetSessionFactory(std::move(m_previous));
    }
    CJMComPtr<com::CComObject<CConfService>> spService;
    std::vector<tagConfSessionID> ids;
    std::map<tagConfSessionID, CJMComPtr<IConfSession>> plain;

private:
    CConfService::SessionFactory m_previous;
};

// The last account, the far end of a walk.
void BM_FindSessionByChat(benchmark::State& state) {
    ServiceWorld world(static_cast<int>(state.range(0)));
    // With a count of 1000 this is account 10999, the last one created.
    const DWORD dwUin = world.ids.back().dwUin;
    for (auto _ : state) {
        DWORD dwType = 0, dwState = 0;
        const BOOL bFound = world.spService->FindSessionByChat(dwUin, kChatGroup, &dwType, &dwState);
        benchmark::DoNotOptimize(bFound);
    }
}
BENCHMARK(BM_FindSessionByChat)->Arg(10)->Arg(1000);

// None runs: a walk asks every session.
void BM_IsAnySessionRunning(benchmark::State& state) {
    ServiceWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Reset on every pass, so an answer from the previous one cannot carry over.
        BOOL bRunning = FALSE;
        world.spService->IsAnySessionRunning(&bRunning);
        benchmark::DoNotOptimize(bRunning);
    }
}
BENCHMARK(BM_IsAnySessionRunning)->Arg(10)->Arg(1000);

// Both look-ups beside one map look-up of a session and its state.
void BM_SessionLookup_Baseline(benchmark::State& state) {
    ServiceWorld world(static_cast<int>(state.range(0)));
    const tagConfSessionID csid = world.ids.back();
    for (auto _ : state) {
        // The id comes from the same world, so the search hits and the timing includes the call
        // for the state.
        auto it = world.plain.find(csid);
        DWORD dwState = 0;
        if (it != world.plain.end()) it->second->GetSessionState(&dwState);
        benchmark::DoNotOptimize(dwState);
    }
}
// One function is registered under two names, so each look-up has a baseline with its own name and
// the same counts of 10 and 1000.
BENCHMARK(BM_SessionLookup_Baseline)->Name("BM_FindSessionByChat_Baseline")->Arg(10)->Arg(1000);
BENCHMARK(BM_SessionLookup_Baseline)->Name("BM_IsAnySessionRunning_Baseline")->Arg(10)->Arg(1000);

}  // namespace

#include "win/Guid.h"

#include <mutex>
#include <random>
#include <utility>

#include "win/GuidSim.h"

namespace {

struct GuidWorld {
    std::mutex lock;
    std::function<GUID()> source;
    std::mt19937_64 random{std::random_device{}()};
};

GuidWorld& World() {
    static auto* world = new GuidWorld;  // never destroyed: read until the process ends
    return *world;
}

GUID RandomGuid(std::mt19937_64& random) {
    const std::uint64_t hi = random(), lo = random();
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(hi >> 32);
    guid.Data2 = static_cast<WORD>(hi >> 16);
    guid.Data3 = static_cast<WORD>((hi & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(lo >> (56 - 8 * i));
    guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
    return guid;
}

}  // namespace

HRESULT CoCreateGuid(GUID* pguid) {
    if (pguid == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> guard(World().lock);
    *pguid = World().source ? World().source() : RandomGuid(World().random);
    return S_OK;
}

namespace win::sim {

void SetGuidSource(std::function<GUID()> source) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().source = std::move(source);
}

void UseCountingGuids() {
    SetGuidSource([n = DWORD{0}]() mutable {
        GUID guid{};
        guid.Data1 = ++n;
        return guid;
    });
}

}  // namespace win::sim

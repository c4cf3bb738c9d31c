#include "win/KernelObjects.h"

#include <map>
#include <mutex>

namespace {

struct Table {
    std::mutex mu;
    std::map<DWORD, std::shared_ptr<win::detail::KernelObject>> handles;
    DWORD nextHandle = 0x00800000;
};

Table& TheTable() {
    static auto* table = new Table;
    return *table;
}

DWORD ValueOf(HANDLE h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }

}  // namespace

namespace win::detail {

HANDLE AddKernelHandle(std::shared_ptr<KernelObject> object) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mu);
    const DWORD value = t.nextHandle;
    t.nextHandle += 4;
    t.handles[value] = std::move(object);
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value));
}

std::shared_ptr<KernelObject> KernelObjectOf(HANDLE handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mu);
    auto it = t.handles.find(ValueOf(handle));
    return it == t.handles.end() ? nullptr : it->second;
}

bool CloseKernelHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> object;  // released outside the lock
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mu);
    auto it = t.handles.find(ValueOf(handle));
    if (it == t.handles.end()) return false;
    object = std::move(it->second);
    t.handles.erase(it);
    return true;
}

}  // namespace win::detail

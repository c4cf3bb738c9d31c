// The handle table of the emulated kernel objects (threads, files, mappings, searches): one
// 32-bit handle value per open handle, each naming a shared object (not for callers).
#pragma once

#include <memory>

#include "win/WinTypes.h"

namespace win::detail {

struct KernelObject {
    virtual ~KernelObject() = default;
};

// A new handle to the object.
HANDLE AddKernelHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null.
std::shared_ptr<KernelObject> KernelObjectOf(HANDLE handle);
template <class T>
std::shared_ptr<T> KernelObjectAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(KernelObjectOf(handle));
}
// Closes the handle; false when it is no open kernel handle.
bool CloseKernelHandle(HANDLE handle);

}  // namespace win::detail

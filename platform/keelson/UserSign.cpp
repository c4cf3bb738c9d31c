/*
 * Holds the user's signature text and the host's language identifier in one process-wide state.
 * The setters at the end replace the values and the two getters return copies, all under the same
 * lock.
 */
#include "keelson/UserSign.h"

#include <mutex>
#include <string>

#include "keelson/UserSignSim.h"

namespace {

struct SignWorld {
    std::mutex lock;
    std::wstring sign;
    DWORD dwLcid = 2052;
};

SignWorld& World() {
    static auto* world = new SignWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::Misc {

CJMStringW Get32ByteValueAddedSign() {
    std::lock_guard<std::mutex> guard(World().lock);
    // The returned string is built from the shared text before the guard lets go, so
    // SetValueAddedSign can't replace that text halfway through the copy.
    return CJMStringW(World().sign.c_str());
}

}  // namespace Util::Misc

namespace JMI18N {

DWORD GetLCID() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().dwLcid;
}

}  // namespace JMI18N

namespace keelson::sim {

void SetValueAddedSign(const std::wstring& sign) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().sign = sign;
}

void SetLCID(DWORD dwLcid) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().dwLcid = dwLcid;
}

}  // namespace keelson::sim

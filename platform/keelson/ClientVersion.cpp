/*
 * Holds a major and a minor version number, 9 and 6 until set, in two separate atomics read and
 * written without a lock.
 */
#include <atomic>

#include "keelson/Version.h"
#include "keelson/VersionSim.h"

namespace {

std::atomic<DWORD> g_majorVer{9};
std::atomic<DWORD> g_minorVer{6};

}  // namespace

namespace Version {

DWORD GetMajorVer() { return g_majorVer.load(); }
DWORD GetMinorVer() { return g_minorVer.load(); }

}  // namespace Version

namespace keelson::sim {

void SetClientVersion(DWORD dwMajor, DWORD dwMinor) {
    g_majorVer.store(dwMajor);
    g_minorVer.store(dwMinor);
}

}  // namespace keelson::sim

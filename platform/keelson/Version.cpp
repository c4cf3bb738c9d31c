/*
 * Keeps the public build number in an atomic, so SetPubNo and GetPubNo can run on different
 * threads without a lock.
 */
#include "keelson/Version.h"

#include <atomic>

#include "keelson/ReportSim.h"

namespace {

std::atomic<DWORD> g_pubNo{6107};

}  // namespace

namespace Version {

DWORD GetPubNo() { return g_pubNo.load(); }

}  // namespace Version

namespace keelson::sim {

void SetPubNo(DWORD dwPubNo) { g_pubNo.store(dwPubNo); }

}  // namespace keelson::sim

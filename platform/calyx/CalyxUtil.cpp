/*
 * Keeps one process-wide flag, atomic so that SetMso and IsMso may run on different threads
 * without a lock, and forwards message boxes to vovido without the last argument.
 */
#include "calyx/CalyxUtil.h"

#include <atomic>

#include "calyx/CalyxUtilSim.h"
#include "vovido/MessageBox.h"

namespace {

std::atomic<DWORD> g_dwMso{0};

}  // namespace

namespace Util::Calyx {

DWORD IsMso() { return g_dwMso.load(); }

INT ShowMsgBoxEx(HWND hOwner, LPCWSTR pszText, LPCWSTR pszTitle, UINT uType, DWORD) {
    return vovido::detail::MessageBoxOverWindow(hOwner, pszText, pszTitle, uType);
}

}  // namespace Util::Calyx

namespace calyx::sim {

void SetMso(DWORD dwValue) { g_dwMso.store(dwValue); }

}  // namespace calyx::sim

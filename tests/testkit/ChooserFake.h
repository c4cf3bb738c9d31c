// A recording chooser manager for the tests of the chooser's callers, registered as the
// ICFChooseWindowMgr service: Start keeps the caller's sink (E_INVALIDARG without one; another
// sink still waiting is told flag 0 first) and records the call; Stop forgets the sink; the
// test answers the waiting sink.
#pragma once

#include <vector>

#include "HostCore.h"
#include "com/ComTypes.h"
#include "win/WinTypes.h"

namespace folio::testkit {

struct ChooserStart {
    INT eShareMode = 0;
    HWND hOwner = nullptr;
    bool bWithData = false;
};

// Registers the fake as the chooser service (once).
void OfferChooserFake(host::CHostCore& core);
// Its Start calls so far; empty when the fake is not the service.
std::vector<ChooserStart> ChooserStarts(host::CHostCore& core);
// The user's answer to the waiting sink: flag 1 with {"eShareMode", and "hChooseMonitor" for
// mode 3, and the caller's "uHostUin"}, or flag 0 (closed) with nothing; the sink's result in
// *phrSink. False when the fake is not the service or no sink waits.
bool AnswerChooser(host::CHostCore& core, INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink);

}  // namespace folio::testkit

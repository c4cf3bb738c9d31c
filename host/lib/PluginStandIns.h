// Stand-ins the host offers for classes of the plug-in that this build does not have yet, so
// that a session can be started from a scenario: a window chooser that the scenario answers,
// (only while the plug-in has none) and the conference window's stand-ins (PanelStandIns.h).
#pragma once

#include <vector>

#include "com/ComTypes.h"
#include "win/WinTypes.h"

namespace host {

class CHostCore;

// Registers what the plug-in lacks, telling the timeline what each stand-in takes the place
// of; calling it again adds nothing.
void OfferPluginStandIns(CHostCore& core);

// The stand-in chooser: Start keeps the caller's sink (E_INVALIDARG without one; another sink
// still waiting is told flag 0 first) and records the call; Stop forgets the sink.
struct ChooserStart {
    INT eShareMode = 0;
    HWND hOwner = nullptr;
    bool bWithData = false;
};
// Its Start calls so far; empty when the host does not stand in for the chooser.
std::vector<ChooserStart> ChooserStarts(CHostCore& core);
// The user's answer to the waiting sink: flag 1 with {"eShareMode", and "hChooseMonitor" for
// mode 3}, or flag 0 (closed) with nothing; the sink's result in *phrSink. False when the host
// does not stand in for the chooser or no sink waits.
bool AnswerChooser(CHostCore& core, INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink);

}  // namespace host

// Stand-ins the host offers for classes of the plug-in that this build does not have yet, so
// that a session can be started from a scenario: a relation adapter manager whose adapters
// send the application request the way of their chat kind, a state logic that only takes the
// change to the audio state, and the buddy, discussion and group entries, which start through
// the conference service (the buddy's accept with start type 7 and embedded command 1). Each
// is offered only while the plug-in has none.
#pragma once

#include "com/ComTypes.h"

struct IJMCallbackKey;
namespace AppCs0x01_0x02 {
class CCsJob;
}

namespace host {

class CHostCore;

// The application request a relation adapter of that session kind sends through the job:
// group (1, 10), discussion (2, 1), buddy (8); E_INVALIDARG for a null job, E_FAIL for
// another kind.
HRESULT RequestRoomOfSessionKind(AppCs0x01_0x02::CCsJob* pJob, DWORD dwSessionType, DWORD dwUin,
                                 IJMCallbackKey* pCallback);

// Registers what the plug-in lacks, telling the timeline what each stand-in takes the place
// of; calling it again adds nothing.
void OfferPluginStandIns(CHostCore& core);

}  // namespace host

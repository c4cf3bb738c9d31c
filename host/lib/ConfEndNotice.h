// The servers' notice of a conference that ended with its last member: when a session of a
// group or discussion closes while the room servers hold nobody but the own account, the
// conference list push names the chat with no conference (application type 0, no users), as
// the servers tell a chat's members. The push comes inside the close, so the conference service
// sees the room record empty when it decides whether to keep the session.
#pragma once

#include "com/ComPtr.h"

namespace host {

class CHostCore;
class CTimeline;

// Listens at the session extension point; the answer is what to pass to the stop.
CJMComPtr<IUnknown> ListenToSessionCloses(CHostCore& core, CTimeline& timeline);
void StopListeningToSessionCloses(CHostCore& core, IUnknown* pListener);

}  // namespace host

// Scenario steps of the conference panel's members: "room member leaves", "room member
// changes" (video, share state, speaking), "member video" (on with a frame size and rate, or
// off), "device plugged" (a camera, speaker or microphone comes or goes) and "close conference
// window" (the steps of the docked conference, DockSteps.h, come along); and the host's
// conference-event listener, which puts every OnConfEvt on the timeline.
#pragma once

#include "com/ComPtr.h"

namespace host {

class CHostCore;
class CStepKinds;

void AddPanelSteps(CStepKinds& kinds);
// Registers the listener at the conference-event point; the answer is what to unregister.
CJMComPtr<IUnknown> ListenToConferenceEvents(CHostCore& core);
void StopListeningToConferenceEvents(CHostCore& core, IUnknown* pListener);

}  // namespace host

// The share frame of the own screen share as the host plays it until the plug-in's share
// frame is built: the step "own share" makes the floating toolbar through the host core under a
// host window "CFShareFullWnd", with the waiting bag ("waiting", "wording"), places it on the
// shared monitor ("monitor", an index of the machine's monitors) and shows it; when the first
// other member joins the session ("uin", "sessionType") it starts the bar's clock. The bar's
// volume events go to the session as logic event 62 and its panel as logic event 64, each with
// the bar's bag; its encode-mode and exit events go to the timeline ("share frame"). The steps
// "system speaker" and "expect system speaker" ({"muted"}) set and check the machine's speaker
// mute as the device service tells it.
#pragma once

namespace host {

class CHostCore;
class CStepKinds;

// The share frames of a run; they let go of the plug-in's bars when the run stops.
class CShareFrames {
public:
    CShareFrames();
    ~CShareFrames();
    CShareFrames(const CShareFrames&) = delete;
    CShareFrames& operator=(const CShareFrames&) = delete;
    void Stop();
};

void AddShareFrameSteps(CStepKinds& kinds);

}  // namespace host

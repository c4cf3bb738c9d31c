// The video area of a session's main control as the host drives it: a member's real watched
// video (type 2, named "Video_<uin>", running) added to and removed from the plug-in's video
// layout, and the steps "layout view" (the same for a session of the scenario) and "element
// input" (a framework message such as 109 click or 113 double-click, or an event number with
// a bag, sent to a named element of the open windows). Shared content is the plug-in's own:
// its sub-video render brings the watch control when a member shares.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace host {

class CHostCore;
class CStepKinds;

// What a new control is told: the chat it belongs to.
struct CLayoutVideo {
    DWORD dwChatUin = 0;
    DWORD dwChatType = static_cast<DWORD>(-1);
};

// A member video (type 2); false for another type, without the panel's layout, when it holds
// that member's video already, when the control cannot be made or the layout refuses it.
bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType,
                    const CLayoutVideo& video = CLayoutVideo());
// Out of the layout and destroyed; false when the layout holds no control of that member and type.
bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType);

// A scenario's text bag: "true"/"false" as BOOL, up to nine digits as DWORD, else a string.
CJMComPtr<IJMData> BagOf(const std::vector<std::pair<std::string, std::string>>& fields);

void AddVideoAreaSteps(CStepKinds& kinds);

}  // namespace host

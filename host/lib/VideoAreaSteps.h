// The video area of a session's main control as the host drives it: real video controls of a
// member added to and removed from the plug-in's video layout (type 2 a watched member video
// named "Video_<uin>", running; type 3 a watched shared view named "WatchSubVideoCtrl_<uin>",
// loading until its first frame, as the render logics drive them), and the steps "layout
// view" (the same for a session of the scenario) and "element input" (a framework message
// such as 109 click or 113 double-click, or an event number with a bag, sent to a named
// element of the open windows).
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

// What a new control is told: the chat it belongs to, and for a shared view the share type
// (1 screen, 3 document, 4 whiteboard) and the sharer's name.
struct CLayoutVideo {
    DWORD dwChatUin = 0;
    DWORD dwChatType = static_cast<DWORD>(-1);
    DWORD dwShareType = 1;
    std::wstring name;
};

// False without the panel's layout, when it holds that member's control of the type already,
// when the control cannot be made or the layout refuses it.
bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType,
                    const CLayoutVideo& video = CLayoutVideo());
// The member's shared view shows its picture; false when the layout holds none.
bool LayoutVideoFirstFrame(IUnknown* pPanel, DWORD dwUin);
// Out of the layout and destroyed; false when the layout holds no control of that member and type.
bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType);

// A scenario's text bag: "true"/"false" as BOOL, up to nine digits as DWORD, else a string.
CJMComPtr<IJMData> BagOf(const std::vector<std::pair<std::string, std::string>>& fields);

void AddVideoAreaSteps(CStepKinds& kinds);

}  // namespace host

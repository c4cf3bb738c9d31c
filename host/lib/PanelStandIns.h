// Stand-ins the host offers for the conference window's classes while the plug-in lacks them:
// the main control and the conference's own window (built from "CFShare.xml"), the member-state
// logic that keeps one child "Member_<uin>" per joined member in its video-info panel. Each
// records its calls.
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace host {

class CHostCore;

// Offers each stand-in whose class the plug-in lacks; called by OfferPluginStandIns.
void OfferPanelStandIns(CHostCore& core);

// The video layout of a main control stand-in (any of its interfaces): adds a view of the
// member, type 2 (video) or 3 (shared content), raising the layout's 0x10066 and 0x10067, or
// removes the member's view of that type (0x10067). False without the layout or the view.
bool AddLayoutView(IUnknown* pPanel, DWORD dwUin, DWORD dwType);
bool RemoveLayoutView(IUnknown* pPanel, DWORD dwUin, DWORD dwType);
// The same on the layout of the newest main control stand-in that exists.
bool ChangeNewestLayoutView(DWORD dwUin, DWORD dwType, bool bAdd);
// The "layout view" step's shared content on the newest layout: the plug-in's watched sub
// video of the member, made, named "WatchSubVideoCtrl_<uin>", put into the layout and loading (with the sharer's name and the
// share type); its first frame; its end (idle, out of the layout, destroyed). False without a
// layout, or when the view cannot be made, is there already or (later) is not there.
bool AddNewestShareView(DWORD dwUin, DWORD dwShareType, const std::wstring& name);
bool NewestShareViewFirstFrame(DWORD dwUin);
bool RemoveNewestShareView(DWORD dwUin);
// The chat control of the newest main-control stand-in that made one; null without one.
CJMComPtr<ICFChatFrameCtrl> NewestChatCtrl();
// The key messages the layout forwarded to its first view ("203:32", ...).
std::vector<std::string> ForwardedKeys(IUnknown* pPanel);

// The calls the stand-ins took, in order ("MainWinCtrl.Create nUIMode=1", ...).
std::vector<std::string> PanelStandInCalls();
void ClearPanelStandInCalls();

}  // namespace host

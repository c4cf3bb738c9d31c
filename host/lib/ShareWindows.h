// The host's own windows of a screen share that the plug-in's share-screen UI creates by class
// id: the region share's frame {2957161B-...}, the window share's frame {AB2BB92D-...}, the
// auxiliary window {0611EF56-...} and the monitor frame's second window {375C4C4B-...}. They
// are the host's whatever the plug-in holds. Each is an empty popup window that answers its
// share-window interface as the monitor frame does: a frame's StartShare fires 3 (3, the start
// clock in ms), 9 (1, 0) and 6 (3, its rectangle), its StopShare 5 (whole seconds, 0); the
// window share's frame follows its window, firing 6 (3) whenever the window's rectangle
// changes (checked every 200 ms while it shares). Every call is a "share window" timeline line.
#pragma once

namespace host {

class CHostCore;

void OfferShareWindows(CHostCore& core);

}  // namespace host

// New host objects made through the plug-in core with these ids as class and interface id: a
// popup menu and an image object. Their operations come with the callers that use them.
#pragma once

#include "com/Unknown.h"

struct PopupMenu : IUnknown {};
FOLIO_DECLARE_IID(PopupMenu, "{99191728-BEDC-4D94-ADB2-B530E6CA691B}");

struct ImageObj : IUnknown {};
FOLIO_DECLARE_IID(ImageObj, "{40C0A0B4-33E3-4091-AE36-918F9C09E350}");

// Recording fakes of the conference main control and its window for the tests of the logic
// that drives them: built from "CFShare.xml" like the real ones, with the plug-in's video
// layout, state frame, toolbars and tab pages, each call recorded in the host objects'
// record (host::HostObjectCalls: "MainWinCtrl.Create dwArg0=... nArg1=... nUIMode=...",
// "MainWin.Show 1", ...).
#pragma once

#include "HostCore.h"

namespace folio::testkit {

// Registers the fakes under the interface ids the logic makes them by.
void OfferMainWinFakes(host::CHostCore& core);

}  // namespace folio::testkit

// The host's side of the conference chat's quick bar: the face panel, the face records, the
// screen capture and the hot keys the buttons ask for (each call a "quick bar" timeline line),
// and the steps that work them on the newest conference chat:
//   "picture file"          "path", "format" ("gif", "jpeg", "png" or "none": no header),
//                           "width", "height", "bytes": writes a picture file of that size
//   "choose file"           "path": the user picks it in the next file dialog ("" cancels)
//   "face chosen"           "type", "file", optional "id" and "shortcut": the open face panel
//                           tells the button the face the user picked; "closed": true instead
//                           closes it without a choice
//   "capture"               "fail" (bool): how the capture answers its next starts
//   "expect chat input edit" any of "inserted" (pictures taken, exact), "path" (the end of
//                           the last one's path), "picKind", "mask", "shortcut", "faces" (system
//                           faces, exact), "focus" (times focused, at least), "captures"
//                           (readied for a capture, exact)
// A relative path lies in the run's own folder of files (under the temporary folder, removed
// when the process ends). "click" presses the buttons, as any element.
#pragma once

#include "ScenarioSteps.h"

namespace host {

class CHostCore;

// Registers the face-panel, face-record, capture and hot-key services.
void OfferQuickbarServices(CHostCore& core);
void AddQuickbarSteps(CStepKinds& kinds);

}  // namespace host

// Pictures of the open windows during a run (WindowPicture.h), into the folder named with
// `folio-host --snapshots DIR`:
//   "snapshot"   optionally "window" (the name of an open window; default every open window)
//                and "file" (a plain file name in the folder, ".png" added when missing;
//                default "snapshot-N"); several windows make "<file>-1.png", "<file>-2.png",
//                ... in opening order. Without a folder the step draws nothing and says so.
// The timeline names each file with its window and size.
#pragma once

#include <string>

#include "ScenarioSteps.h"

namespace host {

class CTimeline;

// The folder the pictures go to (empty: none are drawn); starts the numbering again.
void SetSnapshotFolder(const std::string& folder);

// A file name that stays in the folder: letters, digits, "-", "_" and ".", not leading ".".
bool IsPlainFileName(const std::string& name);

// The path of the picture `file` (".png" added when missing) in the folder, which is made when
// missing; empty when no folder was given, or with `error` when the folder cannot be made.
std::string SnapshotPath(const std::string& file, std::string& error);

// Every open window, as "end.png" (or "end-N.png"), at the end of a run; false with `error`
// when one could not be drawn (nothing to do without a folder or a window is no error).
bool SnapshotAtEnd(CTimeline& timeline, std::string& error);

// Adds the kind above.
void AddSnapshotSteps(CStepKinds& kinds);

}  // namespace host

// Scenario steps over the group chat's conference entry:
//   "group chat start"  "uin", "startType": the group chat's conference button asks the group
//                       entry (IConfGroupEntry::StartConf); optionally "filePath" (the start
//                       options carry it as "strFilePath"; without it there are none) and
//                       "groupVideoState" (the group's video state set first). Expectations,
//                       each optional: "result" (the HRESULT as "0x%08X"), "box" (bool: a
//                       message box was shown), "session" (bool: the service holds session
//                       {uin, 3} afterwards), "chooser" (bool: the plug-in's chooser window
//                       showed)
//   "chooser answer"    "flag" (0 closed, 1 chosen); for flag 1 "shareMode" (3) and "monitor"
//                       (its handle): the user answers in the chooser shown ("ExitBtn", or
//                       the monitor's thumbnail and "FinishBtn")
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddGroupEntrySteps(CStepKinds& kinds);

}  // namespace host

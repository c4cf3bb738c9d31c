// What the servers of the automation stand-in share (not for callers).
#pragma once

#include <string>

#include "com/ComTypes.h"

namespace office::detail {

// Records a call with its thread.
void NoteCall(const std::wstring& call);
// The scripted failure of that call, once (its error record set); S_OK when none.
HRESULT ScriptedFailure(const std::wstring& call);
// The word processor and the spreadsheet back to their first state.
void ResetDocApps();

}  // namespace office::detail

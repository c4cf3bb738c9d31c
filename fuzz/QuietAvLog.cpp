// The audio/video log channel of fuzz programs built without the audio/video library: records
// are dropped, so a decoder's log lines cost nothing per input.
#include "base/FolioLog.h"

extern "C" void JMAVLog_DoLogVA(LPCWSTR, INT, LPCWSTR, INT, LPCWSTR, LPCWSTR, ...) {}

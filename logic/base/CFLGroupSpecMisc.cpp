#include "logic/base/CFLGroupSpecMisc.h"

HRESULT CCFLGroupSpecMisc::OnEvent(LONG, IJMData*) { return S_OK; }

// The continue flag stays as the session set it: the next logic is asked.
HRESULT CCFLGroupSpecMisc::OnQueryEvent(LONG, IJMData*, BOOL*) { return S_OK; }

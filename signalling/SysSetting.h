// The host's numbered system settings, read through its message-settings service.
#pragma once

#include "com/Unknown.h"

// Setting nSettingId with sub id nSubId into *pValue: the service's answer, or E_FAIL with
// *pValue unchanged when the service is missing. Setting 17 (sub id 0) is the chat input's
// send key: not 0, Enter sends; 0, Ctrl+Enter sends.
HRESULT GetSysSettingValue(DWORD nSettingId, DWORD nSubId, DWORD* pValue);

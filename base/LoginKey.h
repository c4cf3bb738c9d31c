// The host's login information, reached as a service.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"

// The login-information bag (it holds the web-login key buffer "bufGatepass2SKey"); FALSE
// without a core or the service.
BOOL GetLoginKeyService(CJMComPtr<IJMData>& spLoginInfo);

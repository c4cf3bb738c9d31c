// Control surface of the login information, for the host and the tests.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace keelson::sim {

// A login-information bag holding `skey` as its web-login key buffer, for the host core to
// offer as the service SID_LoginKeyService.
FOLIO_EXPORT CJMComPtr<IJMData> NewLoginInfo(const std::string& skey);

// The web key GetPSkey gives for addresses of `pszDomain` and its sub-domains; an empty key
// forgets the domain.
FOLIO_EXPORT void SetPSkey(LPCWSTR pszDomain, LPCWSTR pszKey);
FOLIO_EXPORT void ClearPSkeys();

}  // namespace keelson::sim

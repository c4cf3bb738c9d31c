// Control surface of the login information, for the host and the tests.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace keelson::sim {

// A login-information bag holding `skey` as its web-login key buffer, for the host core to
// offer as the service SID_LoginKeyService. The same object answers IJMLoginStatus: a status
// it is given becomes the own account's (Util::Contact::GetStatus) and is recorded.
FOLIO_EXPORT CJMComPtr<IJMData> NewLoginInfo(const std::string& skey);
struct LoginStatusSet {
    DWORD dwStatus = 0;
    std::wstring text;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
    friend bool operator==(const LoginStatusSet&, const LoginStatusSet&) = default;
};
// The statuses set through IJMLoginStatus since the last clear, in order.
FOLIO_EXPORT std::vector<LoginStatusSet> LoginStatusSets();
FOLIO_EXPORT void ClearLoginStatusSets();

// The web key GetPSkey gives for addresses of `pszDomain` and its sub-domains; an empty key
// forgets the domain.
FOLIO_EXPORT void SetPSkey(LPCWSTR pszDomain, LPCWSTR pszKey);
FOLIO_EXPORT void ClearPSkeys();

}  // namespace keelson::sim

// The host's login information: a property bag that the host core hands out as the service
// of this id, and the per-domain web keys.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

// The service id of the login-information bag (IJMData).
FOLIO_DEFINE_GUID(SID_LoginKeyService, "{3A990F4E-95BC-4F00-AE52-FDD9FBFF303E}");

// The login service's second interface, asked of the login-information object: sets the own
// online status (10 online, 20 offline, 50 in a scheduled conference) with a status text and
// two values the plug-in passes as 0.
struct IJMLoginStatus : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSelfStatus(DWORD dwStatus, LPCWSTR pszText, DWORD dwReserved1,
                                                    DWORD dwReserved2) = 0;
};
FOLIO_DECLARE_IID(IJMLoginStatus, "{6B1F3C52-8E07-4A9D-B5C4-2D90E7A1F386}");

// Buffer of the login bag: the web-login key as 8-bit text.
inline constexpr char kLoginKeyGatepass2SKey[] = "bufGatepass2SKey";

namespace Util::Misc {

// The web key of the domain that serves `pszUrl` (the longest matching domain wins); empty
// when the host has none for it.
FOLIO_EXPORT CJMStringW GetPSkey(LPCWSTR pszUrl);

}  // namespace Util::Misc

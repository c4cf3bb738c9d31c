// The host's and the tests' side of the discussion header's services (keelson/DiscussProfile.h).
// Verify codes come from the discussions' DiscussInfo (keelson/sim.h).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/DiscussProfile.h"

namespace keelson::sim {

// The default titles (IsDefaultTitleInternal); none until set.
FOLIO_EXPORT void SetDefaultDiscussTitles(const std::vector<std::wstring>& titles);
// The blocked-head pictures of tag type 0.
FOLIO_EXPORT void SetPreventTagFiles(const std::wstring& first, const std::wstring& second);

// Ready service objects for the host core. The verify-code service answers on the UI loop.
FOLIO_EXPORT CJMComPtr<IUnknown> NewVerifyCodeService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewUserInfoService();

// A card shown: the account, the tab, the options' two source ids and the last two values.
struct UserInfoCall {
    DWORD dwUin = 0;
    DWORD dwTab = 0;
    INT nSourceId = -1;     // -1: not in the options (or no options)
    INT nSourceSubId = -1;
    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    friend bool operator==(const UserInfoCall&, const UserInfoCall&) = default;
};
FOLIO_EXPORT std::vector<UserInfoCall> UserInfoCalls();
// Forgets the calls, the titles and the pictures.
FOLIO_EXPORT void ResetDiscussProfile();

}  // namespace keelson::sim

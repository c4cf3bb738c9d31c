// What the header of a discussion shows and offers: its creation time and message type, the
// host's default titles and blocked-head pictures, the verify code of a discussion and the
// user-information card.
#pragma once

#include "com/Export.h"
#include "hearth/JMCallback.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace Util::Group {

// When the discussion was created, as the host shows it; empty when it does not know.
FOLIO_EXPORT CJMStringW GetDiscussCreateTime(DWORD dwDiscussUin);
// How the own account receives the discussion's messages (2 and 3: blocked).
FOLIO_EXPORT DWORD GetDiscussMsgType(DWORD dwDiscussUin);
// TRUE for a title the host gives a discussion without a name (its default titles).
FOLIO_EXPORT BOOL IsDefaultTitleInternal(LPCWSTR pszTitle);

namespace CHead {
// The two pictures drawn over a blocked head for the tag type; FALSE for an unknown type.
FOLIO_EXPORT BOOL GetPreventTagFile(INT nTagType, CJMStringW& strFirst, CJMStringW& strSecond);
}  // namespace CHead

}  // namespace Util::Group

// The verify-code service of the host core: the code that lets others join a discussion.
struct IJMDiscussVerifyCodeService : IUnknown {
    // The answer comes to `pCallback` later: -2 with "szVerifyCode", or a failure.
    virtual HRESULT STDMETHODCALLTYPE GetVerifyCode(DWORD dwDiscussUin, IJMCallback* pCallback) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussVerifyCodeService, "{DA70874D-BCEC-49AC-84C9-C432335DB541}");

// The user-information service of the host core: shows an account's card.
struct IJMUserInfoService : IUnknown {
    // `pOptions` tells where an add-buddy request from the card comes from
    // ("wAddBuddySourceID", "wAddBuddySourceSubID").
    virtual HRESULT STDMETHODCALLTYPE ShowUserInfo(DWORD dwUin, DWORD dwTab, IJMData* pOptions, DWORD dwValue1,
                                                   DWORD dwValue2) = 0;
};
FOLIO_DECLARE_IID(IJMUserInfoService, "{00009B13-5B54-4CD8-95F6-C64E4CFCE764}");

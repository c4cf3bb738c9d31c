// The joined-user listener adapter.
#pragma once

#include "IConfJoinedUserInfoExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CConfJoinedUserInfoExt, IConfJoinedUserInfoExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnConfJoinedUserListChanged, (tagConfSessionID csid, const ConfJoinedUserList& list),
                           (csid, list))
    FOLIO_ADAPTER_CALLBACK(OnConfJoinedUserStateChanged, (tagConfSessionID csid, const ConfJoinedUserList& list),
                           (csid, list))
    FOLIO_ADAPTER_CALLBACK(OnGetConfJoinedUserList, (tagConfSessionID csid, ConfJoinedUserList* pList), (csid, pList))
};
FOLIO_ADAPTER_PTR(CConfJoinedUserInfoExt);

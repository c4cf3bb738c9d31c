// The owner proxy of a conference session: the listener adapter every logic object of the
// session gets as its owner. It forwards to the session while the session lives and answers
// E_UNEXPECTED afterwards.
//
//     CConfSessionProxyPtr<CConfSession> m_spOwnerProxy{this};
//     m_spOwnerProxy->BindGetSession(&CConfSession::Proxy_GetSession);
#pragma once

#include "IConfSessionProxy.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CConfSessionProxy, IConfSessionProxy, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetSession, (IConfSession * *ppSession), (ppSession))
    FOLIO_ADAPTER_CALLBACK(GetGlobalInfo, (tagConfGlobalInfo * *ppGlobalInfo), (ppGlobalInfo))
};
FOLIO_ADAPTER_PTR(CConfSessionProxy);

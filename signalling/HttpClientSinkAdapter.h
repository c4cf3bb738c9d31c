// The HTTP client's listener adapter: redirect and completion notices, on the client's thread.
//
//     CHttpClientSinkPtr<COwner> m_spHttpSink{this};
//     m_spHttpSink->BindOnDownloadComplete(&COwner::OnDownloadCompleteSink);
//     m_client.DownloadToBuffer(url, 0, m_spHttpSink);
//     ...
//     m_spHttpSink.Teardown([&](auto*) { m_client.Cancel(); });
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/HttpClient.h"

FOLIO_ADAPTER_KIND(CHttpClientSink, IHttpClientSink_, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnDownloadComplete, (CHttpClient * pClient, INT nStatus), (pClient, nStatus))
    FOLIO_ADAPTER_CALLBACK(OnRedirected, (CHttpClient * pClient, LPCWSTR pszNewUrl, INT nHttpCode),
                           (pClient, pszNewUrl, nHttpCode))
};
FOLIO_ADAPTER_PTR(CHttpClientSink);

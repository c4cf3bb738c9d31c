// What the host knows of the own network path: the public address the servers see, and the
// connection's statistics.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct ISelfPublicAddrService : IUnknown {
    // The own public IPv4 address and port, as the servers reported them.
    virtual HRESULT STDMETHODCALLTYPE GetSelfPublicAddr(DWORD* pdwIP, WORD* pwPort) = 0;
};
FOLIO_DECLARE_IID(ISelfPublicAddrService, "{CDFF14D5-A8C0-4E5F-AF15-567654C0DD5C}");

struct INetStatisticsService : IUnknown {
    // A bag with "dwLossRate" and "dwDelay".
    virtual HRESULT STDMETHODCALLTYPE GetNetStatistics(IJMData** ppStatistics) = 0;
};
FOLIO_DECLARE_IID(INetStatisticsService, "{2A88425B-1910-4218-BAE9-7F3D30E8334F}");

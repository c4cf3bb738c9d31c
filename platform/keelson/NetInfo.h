// What the host knows of the own network path: the public address the servers see, the
// connection's statistics, the own location and the machine's IP stacks.
#pragma once

#include "com/Export.h"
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

// Where the host stands, as its location service resolves the own address: texts of the city,
// the province and the country (new BSTRs; empty when unknown).
struct ILocationService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetLocation(BSTR* pbsCity, BSTR* pbsProvince, BSTR* pbsCountry) = 0;
};
FOLIO_DECLARE_IID(ILocationService, "{1B154623-617D-4915-8DFC-B77BA46321BF}");

namespace NetworkEnv {

// The IP stacks the machine offers, as the host's check tells them in its bit flags.
FOLIO_EXPORT ULONGLONG CheckIPStack();

}  // namespace NetworkEnv

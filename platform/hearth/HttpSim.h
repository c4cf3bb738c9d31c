// Control surface of the HTTP client for the host and the tests.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace hearth::sim {

// While set, DownloadToBuffer refuses every request (HttpStart_NotStarted).
FOLIO_EXPORT void SetHttpRefuseRequests(bool refuse);
// The largest body a request may receive; 0 goes back to 16 MiB.
FOLIO_EXPORT void SetHttpBodyLimit(DWORD dwBytes);
// Time-outs of the following requests; 0 goes back to the default (10 s to connect, 60 s in all).
FOLIO_EXPORT void SetHttpTimeouts(DWORD dwConnectMs, DWORD dwTotalMs);
// Requests started since the process began, and worker threads still running.
FOLIO_EXPORT DWORD HttpRequestsStarted();
FOLIO_EXPORT DWORD HttpWorkersRunning();

}  // namespace hearth::sim

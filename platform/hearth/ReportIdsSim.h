// The host's and the tests' side of the report-id table (hearth/ReportIds.h).
#pragma once

#include "hearth/ReportIds.h"

namespace hearth::sim {

// The report id of a name from now on (an empty id removes it).
FOLIO_EXPORT void SetReportId(LPCWSTR pszName, LPCWSTR pszId);

}  // namespace hearth::sim

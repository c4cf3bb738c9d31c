// The host's table of report ids: the id text that a usage report of a named item sends.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

// The report id of `pszName`; the name itself when the table lacks it.
FOLIO_EXPORT CJMStringW JMLoadReportId(LPCWSTR pszName);

// The report extension point: every listener gets the id text of each usage report.
#pragma once

#include "com/Unknown.h"

struct IReportExt : IUnknown {
    // `reportId` is the report's hexadecimal id text, as "0X8006926".
    virtual HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) = 0;
};
FOLIO_DECLARE_IID(IReportExt, "{419029C6-A178-4BCF-A2A6-7B45FDAE71C1}");

// A listener at the report extension point that keeps the id text of every usage report (a
// null id as an empty text).
//
//     CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> spReports;
//     com::MakeObject(spReports);
//     Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
#pragma once

#include <string>
#include <vector>

#include "ReportExt.h"
#include "com/ComObject.h"

namespace folio::test {

class CReportRecorder : public com::CComObjectRootEx, public IReportExt {
public:
    FOLIO_COM_MAP(CReportRecorder, IReportExt)
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        reports.emplace_back(reportId != nullptr ? reportId : L"");
        return S_OK;
    }
    std::vector<std::wstring> reports;
};

}  // namespace folio::test

// The host's real-time report service: a record bag sent to the back end under its report id,
// encoded by the command codec the caller hands with it.
#pragma once

#include "com/Unknown.h"
#include "hearth/CmdCodec.h"
#include "hearth/JMData.h"

struct ICsRealTimeReportService : IUnknown {
    // A negative result: the record was refused and is not sent.
    virtual HRESULT STDMETHODCALLTYPE CsRealTimeReportData(DWORD dwReportId, IJMData* pData, ICmdCodec* pCodec) = 0;
};
FOLIO_DECLARE_IID(ICsRealTimeReportService, "{0212E1B9-1375-43CF-B09F-1BE104F05BE3}");

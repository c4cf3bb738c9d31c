// The audio/video library's processor monitor, the singleton
// {A146C311-2CE1-414B-A85C-CD8C510A8F13} of AVCommon::API::GetSingletonObj (calyx/TestSpeed.h).
#pragma once

#include "com/Unknown.h"

struct IAVCPUMonitor : IUnknown {
    // The load of this process and of the whole machine, in hundredths of a percent.
    virtual HRESULT STDMETHODCALLTYPE GetProcessCPULoad(DWORD* pdwLoad) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTotalCPULoad(DWORD* pdwLoad) = 0;
};
FOLIO_DECLARE_IID(IAVCPUMonitor, "{A146C311-2CE1-414B-A85C-CD8C510A8F13}");

// The entry of a job: the new job under a local reference, its task id and name, its request,
// then the entry record; from then on the job lives on its self reference.
#pragma once

#include <utility>

#include "base/FolioLog.h"
#include "com/ComPtr.h"
#include "hearth/FmtString.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJob.h"

template <class Job, class Request>
void RunConfJobEntry(Job* pJob, DWORD dwTaskId, LPCWSTR pszJobName, LPCWSTR pszTag, Request&& request) {
    CJMComPtr<CConfJob> spJob(pJob);
    pJob->SetTaskId(dwTaskId);
    pJob->SetJobName(pszJobName);
    std::forward<Request>(request)(pJob);
    FOLIO_AVLOG(2, pszTag, L"[%s]|Get", pszJobName);
}

// The address of a template whose one value is the discussion's number, "discid" (the low 32
// bits), besides "HOST".
inline CJMStringW ConfUrlWithDiscId(LPCWSTR pszTemplateId, ULONGLONG u64DiscId) {
    CFmtString props;
    props.PropertyDWord(L"discid", static_cast<DWORD>(u64DiscId), L"%lu");
    return FormatConfUrl(pszTemplateId, props);
}

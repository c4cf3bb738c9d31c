// CStartConf: the step of the start flow that starts the conference of its discussion through
// the conference service; a job without a request, so that its result arrives as any job's.
#pragma once

#include "signalling/ConfJob.h"

class CConfParam;

struct IConfService;

// The conference service for a start: 0 with the service, 2 while the user is offline, 6 when
// the service is missing (`pszTag` names the caller in the log).
VPCConfJobResult GetServiceForStart(CJMComPtr<IConfService>& spService, LPCWSTR pszTag);
// Starts the discussion's conference (start type 2 with `bVideo`, else 1): 0 started, 7 another
// session holds the user, 8 refused otherwise. `pStartParam` goes to the service with the start
// (null: none); the steps of `pStepParam` are reported (null: none).
VPCConfJobResult StartDiscSession(IConfService* pService, DWORD dwDiscId, BOOL bVideo, CConfParam* pStartParam,
                                  const CConfParam* pStepParam, LPCWSTR pszTag);

class CStartConf : public CConfJob {
public:
    static void Start(CConfParam* pParam, IConfJobSink* pSink);

protected:
    explicit CStartConf(IConfJobSink* pSink) : m_spSink(pSink) {}
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    CJMComPtr<IConfJobSink> m_spSink;
};

// CFeedBack: tells the web service how a link request ended ("NOTIFY_Create" for a start,
// "NOTIFY_Join" for a join); the reply is not read.
#pragma once

#include "signalling/ConfJob.h"

class CConfParam;

class CFeedBack : public CConfJob {
public:
    // Without a sink the reply goes only to the log (a refused request's feedback).
    static void Feed(DWORD dwTaskId, VPCConfJobResult emResult, CConfParam* pParam, IConfJobSink* pSink);

protected:
    explicit CFeedBack(IConfJobSink* pSink) : m_spSink(pSink) {}
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    void Request(VPCConfJobResult emResult, const CConfParam* pParam);

    CJMComPtr<IConfJobSink> m_spSink;
};

// CGetConfIdByDiscId: the conference id and phone application id of a phone-conference
// discussion. It reports 0 whatever the server answered; ids it could not read stay 0.
#pragma once

#include "signalling/ConfJob.h"

class CGetConfIdByDiscId : public CConfJob {
public:
    static void Get(DWORD dwTaskId, ULONGLONG u64DiscId, IConfJobSink* pSink);

protected:
    CGetConfIdByDiscId(IConfJobSink* pSink, ULONGLONG u64DiscId) : m_spSink(pSink), m_u64DiscId(u64DiscId) {}
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    CJMComPtr<IConfJobSink> m_spSink;
    ULONGLONG m_u64DiscId;
    ULONGLONG m_u64ConfId = 0;
    ULONGLONG m_u64PstnAppId = 0;
};

// CGetVknInfo: the user's account name for a discussion; the user is renamed to it in the
// discussion. Its result goes only to the log.
#pragma once

#include "signalling/ConfJob.h"

class CGetVknInfo : public CConfJob {
public:
    static void GetVKNName(DWORD dwTaskId, DWORD dwDiscId);

protected:
    explicit CGetVknInfo(DWORD dwDiscId) : m_dwDiscId(dwDiscId) {}
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    DWORD m_dwDiscId;
    CJMStringW m_strName;
};

// CUploadMemberName: publishes the name a member gives itself in a discussion (the host keeps
// it first; an empty name is kept but not sent).
#pragma once

#include "signalling/ConfJob.h"

class CUploadMemberName : public CConfJob {
public:
    static void Upload(DWORD dwTaskId, ULONGLONG u64DiscId, ULONGLONG u64MemberUin, const CJMStringW* pName,
                       DWORD dwTaskFlags, IConfJobSink* pSink);

protected:
    CUploadMemberName(IConfJobSink* pSink, ULONGLONG u64DiscId, ULONGLONG u64MemberUin)
        : m_spSink(pSink), m_u64DiscId(u64DiscId), m_u64MemberUin(u64MemberUin) {}
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    void Request(const CJMStringW& strName, DWORD dwTaskFlags);

    CJMComPtr<IConfJobSink> m_spSink;
    ULONGLONG m_u64DiscId;
    ULONGLONG m_u64MemberUin;
};

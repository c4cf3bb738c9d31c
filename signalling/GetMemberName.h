// CGetMemberName: the name a member has given itself in a discussion, and its task flags. The
// name is kept by the host's remark manager; for the user's own account the discussion's role
// attribute follows the flags.
#pragma once

#include "signalling/ConfJob.h"
#include "signalling/ConfJobReaders.h"

class CGetMemberName : public CConfJob {
public:
    static void Get(DWORD dwTaskId, ULONGLONG u64DiscId, ULONGLONG u64MemberUin, IConfJobSink* pSink);

protected:
    CGetMemberName(IConfJobSink* pSink, ULONGLONG u64DiscId, ULONGLONG u64MemberUin)
        : m_spSink(pSink), m_u64DiscId(u64DiscId), m_u64MemberUin(u64MemberUin) {}
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    CJMComPtr<IConfJobSink> m_spSink;
    CJMStringW m_strName;
    DWORD m_dwTaskFlags = kConfDefaultMemberTaskFlags;
    ULONGLONG m_u64DiscId;
    ULONGLONG m_u64MemberUin;
};

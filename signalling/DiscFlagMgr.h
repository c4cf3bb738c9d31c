// CDiscFlagMgr: what the plug-in keeps about one discussion beyond a single conference
// session, keyed by the discussion's number: the phone-conference ids (cached for ten
// minutes), the interview role and data, the member-list node manager; and the flows that
// fetch the phone-conference id, fetch and upload member names of an interview discussion and
// write the interview notice.
//
// One exists at a time: the entry service manager makes it on the first request and holds it;
// GetInstance hands out the plain pointer. While it lives it is the session's link
// (DiscFlagMgrLink.h). UI thread only; posted steps are dropped once it is gone.
#pragma once

#include <map>

#include "DiscFlagMgrLink.h"
#include "IConfJobSink.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "keelson/DiscussMgr.h"
#include "quillon/TaskFactory.h"

// One discussion's record; reference-counted, freed with its last reference.
struct tagDiscFlagInfo {
    explicit tagDiscFlagInfo(ULONGLONG u64ConfUin) : uConfUin(u64ConfUin) {}
    tagDiscFlagInfo(const tagDiscFlagInfo&) = delete;
    tagDiscFlagInfo& operator=(const tagDiscFlagInfo&) = delete;
    ULONG AddRef();
    ULONG Release();

    LONG volatile lRef = 0;
    ULONGLONG uConfUin;
    // Server time (seconds) after which the cached phone-conference ids are stale.
    DWORD dwConfIdExpire = 0xFFFFFFFF;
    ULONGLONG uConfId = ~0ull;  // none
    ULONGLONG uPstnAppId = 0;
    DWORD bInterviewer = 0;  // the user's role in an interview discussion
    DWORD bWriteHrConfInfoAfterGot = 0;
    DWORD bHrInfoRequested = 0;
    CJMStringW strNameCard;
    ULONGLONG uSenderUin = 0;
    CJMStringW strSenderName;
    CJMStringW strSenderHeader;
    CJMComPtr<IUnknown> spMemListNodeMgr;  // made on first demand
};

class CDiscFlagMgr final : public IDiscFlagMgrLink {
public:
    // How long fetched phone-conference ids are served from the record, in seconds.
    static constexpr DWORD kConfIdCacheSeconds = 600;
    // Data report of a conference start in a special discussion.
    static constexpr DWORD kSessionStartReportId = 0x8008300;

    // The manager of the entry service manager (which keeps it alive), or null.
    static CDiscFlagMgr* GetInstance();
    // A new manager with one reference, for the entry service manager; null when memory ran out.
    static CDiscFlagMgr* CreateInstance();

    ULONG AddRef();
    ULONG Release();

    // The record of the discussion (null when none): made when missing with bCreate; without
    // it a record whose ids have gone stale is not handed out.
    CJMComPtr<tagDiscFlagInfo> GetFlagInfo(ULONGLONG uConfUin, BOOL bCreate);

    // Phone-conference ids; the answer comes to pSink's OnGetConfIdByDiscId.
    BOOL GetConfId(ULONGLONG uConfUin, IConfJobSink* pSink) override;
    void innerGetConfId(ULONGLONG uConfUin, CJMComPtr<IConfJobSink> spSink);
    HRESULT OnGetConfIdByDiscId(VPCConfJobResult emRet, ULONGLONG uConfUin, ULONGLONG uConfId, ULONGLONG uPstnAppId,
                                IConfJobSink* pOuterCallback);

    // Interview discussions.
    void SetHrDiscRight(ULONGLONG uConfUin, BOOL bInterviewer) override;
    void SetHrDiscInfo(ULONGLONG uConfUin, ULONGLONG uSenderUin, const CJMStringW& strSenderName,
                       const CJMStringW& strSenderHeader, const CJMStringW& strNameCard) override;
    HRESULT OnGetHRConfInfo(VPCConfJobResult emRet, ULONGLONG uDiscId);
    void WriteHrConfInfo(ULONGLONG uConfUin);
    HRESULT PrepareHrDiscMembers(DWORD dwDiscUin, IJMArray* pMembers, IJMDiscussNoResultSink* pSink, BOOL* pbHandled);
    HRESULT AddMembersToHrDisc(DWORD dwDiscUin, IJMArray* pRequest, IJMDiscussSink* pSink, BOOL* pbHandled);
    HRESULT OnGetMemberName(VPCConfJobResult emRet, ULONGLONG uDiscId, ULONGLONG uUin, const CJMStringW& strName,
                            DWORD dwFlags, IJMArray* pPending, IJMDiscussNoResultSink* pSink, DWORD dwSeq);
    void OnUploadMemberName(VPCConfJobResult emRet, CJMStringW strSelfName, ULONGLONG uDiscId, IJMArray* pRequest,
                            IJMArray* pPending, IJMDiscussSink* pSink);

    // The discussion's member-list node manager; FALSE when none can be made.
    BOOL GetMemListNodeMgr(DWORD dwDiscUin, CJMComPtr<IUnknown>* ppMgr) override;
    // TRUE, with the discussion's kind, for a special discussion while the link service's flag is set.
    BOOL GetDiscKind(DWORD dwDiscUin, int* pnKind);

    // Session reports of special discussions.
    void OnSessionStart(DWORD dwDiscUin, DWORD dwRoomId, DWORD dwEnterRoomTime, const wchar_t* pszLog);
    void OnSessionBegin(DWORD dwDiscUin) override;
    void OnSessionEnd(DWORD dwDiscUin, DWORD dwEnterRoomTime, const wchar_t* pszLog);

    // The records, for tests.
    std::size_t RecordCount() const { return m_mapFlag.size(); }

private:
    CDiscFlagMgr();
    ~CDiscFlagMgr();
    CDiscFlagMgr(const CDiscFlagMgr&) = delete;
    CDiscFlagMgr& operator=(const CDiscFlagMgr&) = delete;

    // Sets the discussion's role attribute and hides the buttons an interview does not show.
    void ChangeRole(tagDiscFlagInfo& info, DWORD dwDiscUin, DWORD bInterviewer);

    LONG volatile m_lRef = 0;
    Quillon::ScopedRunnableMethodFactory<CDiscFlagMgr> m_taskFactory{this};
    std::map<ULONGLONG, CJMComPtr<tagDiscFlagInfo>> m_mapFlag;
};

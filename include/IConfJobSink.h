// The results of the conference web-service jobs and of the start and join flows.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMString.h"

// One enumeration for every job and flow; each job uses its own range of codes.
enum VPCConfJobResult : INT {
    VPCConfJobResult_Pending = -1,  // from OnDownloadComplete: the job delivers its result later
    VPCConfJobResult_Success = 0,
    VPCConfJobResult_NoConference = 1,         // a room look-up failed to be issued, or none runs (join)
    VPCConfJobResult_Offline = 2,              // the user is offline
    VPCConfJobResult_LastTaskIsRunning = 3,    // a request of the same kind still runs
    VPCConfJobResult_NoDiscussMgr = 5,         // the host's discussion manager is missing
    VPCConfJobResult_NoConfService = 6,        // the conference service is missing
    VPCConfJobResult_StartBlockedBySession = 7, // another session holds the user
    VPCConfJobResult_StartRefused = 8,         // the conference service refused the start otherwise
    VPCConfJobResult_RequestNotSent = 60,      // the feedback or conference-id request was not sent
};

// Receives the result of a job on the UI thread. Every operation's answer is ignored by the jobs.
struct IConfJobSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnCreateDiscResult(VPCConfJobResult emResult, DWORD dwDiscId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnJoinDiscResult(VPCConfJobResult emResult, DWORD dwDiscId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartConf(VPCConfJobResult emResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetDiscTickByFeedKey(VPCConfJobResult emResult, const CJMStringW* pTicket) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetDiscTicketByConfId(VPCConfJobResult emResult, const CJMStringW* pTicket) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetDiscTickByDiscId(VPCConfJobResult emResult, const CJMStringW* pTicket) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFeedBack(VPCConfJobResult emResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetConfIdByDiscId(VPCConfJobResult emResult, ULONGLONG u64DiscId,
                                                          ULONGLONG u64ConfId, ULONGLONG u64PstnAppId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUploadMemberName(VPCConfJobResult emResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetMemberName(VPCConfJobResult emResult, ULONGLONG u64DiscId,
                                                      ULONGLONG u64MemberUin, const CJMStringW& strName,
                                                      DWORD dwTaskFlags) = 0;
    // Keeps its place in the table; nothing raises it.
    virtual HRESULT STDMETHODCALLTYPE OnReserved(VPCConfJobResult emResult, DWORD dwArg1, DWORD dwArg2) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetConfRoomID(VPCConfJobResult emResult, ULONGLONG u64Uin,
                                                      DWORD dwSessionType, DWORD dwRoomId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGetHRConfInfo(VPCConfJobResult emResult, ULONGLONG u64DiscId) = 0;
};
FOLIO_DECLARE_IID(IConfJobSink, "{3BC83990-1334-4235-93B5-0F6D0DBEAFE4}");

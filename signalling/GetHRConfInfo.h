// CGetHRConfInfo: the interview data of an interview discussion. The interviewer's image is
// downloaded through the host's server-configuration manager before the result is delivered.
#pragma once

#include "base/adapters/AppCSCDownloadSink.h"
#include "signalling/ConfJob.h"
#include "signalling/ConfJobReaders.h"

class CGetHRConfInfo : public CConfJob {
public:
    static void Get(DWORD dwTaskId, ULONGLONG u64DiscId, IConfJobSink* pSink);

protected:
    CGetHRConfInfo(IConfJobSink* pSink, ULONGLONG u64DiscId);
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    // UI thread, once the reply was good.
    void OnInfoRead();
    void DownloadHeader();
    HRESULT OnConfigFileDownloadComplete(BOOL bSuccess, DWORD dwKey, IJMData* pReply);

    CJMComPtr<IConfJobSink> m_spSink;
    ULONGLONG m_u64DiscId;
    DWORD m_dwSenderUin = 0;
    CJMStringW m_strSenderName;
    CJMStringW m_strHeaderFile;
    CJMStringW m_strNameCard;
    ConfHrInfoReply m_reply;  // as read on the client's thread
    CAppCSCDownloadSinkPtr<CGetHRConfInfo> m_spDownloadSink{this};
};

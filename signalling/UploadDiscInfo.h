// CUploadDiscInfo: renames a discussion, or the user in it, through the host's discussion
// services; the job ends when the host has answered. OpenChat opens or brings up a
// discussion's chat window.
#pragma once

#include "base/adapters/JMDiscussSink.h"
#include "signalling/ConfJob.h"

class CUploadDiscInfo : public CConfJob {
public:
    // The user's own name in the discussion, changed at the server; nothing for an empty name.
    static void ModifyDiscMemberName(DWORD dwTaskId, DWORD dwDiscId, const CJMStringW* pName);
    // The discussion's name; an empty one gives the text of "CF_UNNAME_Discuss".
    static void ModifyDiscName(DWORD dwTaskId, DWORD dwDiscId, const CJMStringW* pName);
    static void OpenChat(DWORD dwTaskId, DWORD dwDiscId);

protected:
    CUploadDiscInfo();
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    void RequestMemberName(DWORD dwDiscId, const CJMStringW& strName);
    void RequestDiscName(DWORD dwDiscId, const CJMStringW& strName);
    HRESULT OnDiscMemNameCallback(IJMData* pReply);
    HRESULT OnModifyNameCallback(LONG nResult, DWORD dwDiscId, IJMData* pReply);

    CJMDiscussNoResultSinkPtr<CUploadDiscInfo> m_spMemNameSink{this};
    CJMDiscussSinkPtr<CUploadDiscInfo> m_spDiscNameSink{this};
};

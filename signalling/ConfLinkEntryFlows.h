// What an entry that hands requests from outside the chat window to the start and join flows
// does with each: the record made from the request's bag, the own-account check, the step
// counted before a flow takes the request, and the flows themselves, made on first use.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "signalling/JoinConfJob.h"
#include "signalling/StartConfJob.h"

class CConfLinkEntryFlows {
public:
    // The entry's own texts: its log tag, the steps it counts before a flow takes a request,
    // the records of a request dropped for naming another account ("...%lu...%s": task id,
    // the record's text) and, where the entry logs each request, its record ("...%s": the
    // record's text; null: none).
    struct Texts {
        LPCWSTR pszTag;
        LPCWSTR pszStartStep;
        LPCWSTR pszJoinStep;
        LPCWSTR pszStartFailLog;
        LPCWSTR pszJoinFailLog;
        LPCWSTR pszStartLog;
        LPCWSTR pszJoinLog;
    };

    explicit CConfLinkEntryFlows(const Texts& texts) : m_texts(texts) {}
    ~CConfLinkEntryFlows() { Close(); }
    CConfLinkEntryFlows(const CConfLinkEntryFlows&) = delete;
    CConfLinkEntryFlows& operator=(const CConfLinkEntryFlows&) = delete;

    // A start request; one that names an account names the own one, or it is dropped.
    void Start(IJMData* pBag);
    // A join request; it must name the own account, or it is dropped.
    void Join(IJMData* pBag);
    // The entry stops: the join flow's wait and its listener go, and both flows are let go.
    void Close();

private:
    // The record of the request; null when it was dropped (logged).
    CJMComPtr<CConfParam> Accept(BOOL bStart, IJMData* pBag, bool bNeedsAccount, LPCWSTR pszLog,
                                 LPCWSTR pszFailLog) const;

    const Texts m_texts;
    CJMComPtr<CStartConfJob> m_spStartJob;
    CJMComPtr<CJoinConfJob> m_spJoinJob;
};

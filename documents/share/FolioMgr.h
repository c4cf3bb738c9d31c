// CCFLFolioMgr: the logic of a session that owns its document and presentation shares. It
// starts a share on the session's start type 6 or on event 43, checks the file, picks the
// presentation session for PowerPoint files and the document session for the other known
// kinds, keeps the session when the kind stays, asks for the sub-video right (share type 3),
// starts the share once it is granted, and writes the usage record of every shared file.
//
// The sessions reach the manager only through its ICFFolioSink adapter. A session that stops
// by itself calls OnFolioEvent(0); the manager then stops one loop turn later, so the session
// is never released inside its own call. UI thread only.
#pragma once

#include <vector>

#include "base/JMAsyncCallback.h"
#include "base/logic/CFLSubVideoLogicBase.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/share/FolioLogicBase.h"
#include "signalling/DocCsReportHelper.h"

class CCFLFolioMgr : public CCFLSubVideoLogicBase {
public:
    FOLIO_COM_MAP(CCFLFolioMgr, IConfSubVideoLogicBase, com::Via<IConfBaseLogic, IConfSubVideoLogicBase>,
                  com::Via<IDispatch, IConfSubVideoLogicBase>, IProvideClassInfo)

    // The share type of the sub-video right a document share holds.
    static constexpr LONG kSubTypeDocument = 3;
    // The document types of the sessions' table (by file suffix).
    static constexpr int kDocTypeUnknown = 0;
    static constexpr int kDocTypePpt = 3;

    CCFLFolioMgr();
    ~CCFLFolioMgr() override;
    CCFLFolioMgr(const CCFLFolioMgr&) = delete;
    CCFLFolioMgr& operator=(const CCFLFolioMgr&) = delete;

    // --- IConfBaseLogic ---
    // Dropping the owner also drops the current document path the session's information
    // points at.
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override;
    // Every event goes to the current session first.
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // --- the right's answers ---
    HRESULT OnGetSubVideoRightRet(LONG subType, ULONGLONG result) override;
    HRESULT OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) override;

    // --- ICFFolioSink, through the adapter ---
    HRESULT OnFolioEvent(LONG nEvent, void* p1, void* p2);
    HRESULT OnRaiseLogicEvent(LONG nEvent, IJMData* pData);
    HRESULT OnGetMainWin(IZKElement** ppMainWin);
    HRESULT OnGetVideoLogic(IAVGVideoLogic** ppVideoLogic);
    HRESULT OnGetSDKLogic(IUnknown** ppSDKLogic);
    HRESULT OnGetConfSession(IConfSession** ppSession);

    // What tests and the host read.
    CCFFolioLogicBase* CurrentSession() const { return m_spSession.p(); }
    const CJMStringW& FilePath() const { return m_strFilePath; }
    const CJMStringW& NewFilePath() const { return m_strNewFilePath; }
    BOOL IsStartPending() const { return m_bPendingStart; }
    DWORD LogicNode() const { return m_dwLogicNode; }
    ICFFolioSink* Sink() { return m_spSink.p() != nullptr ? m_spSink->GetInterface() : nullptr; }

protected:
    // A new session for the document type (3 the presentation session, any other known type
    // the document session), holding one reference; null when none can be made.
    virtual CJMComPtr<CCFFolioLogicBase> NewSession(int nDocType);

private:
    HRESULT HandleEvt_OnSessionStarted(IJMData* pData);
    HRESULT HandleEvt_OnMainPanelCreated();
    HRESULT HandleEvt_StartOrStopFunction(IJMData* pData);
    // Lets the user pick a document over the chat window and starts it; a cancel changes nothing.
    void PickAndStart();

    void InternalStartFolio();
    void InternalStopFolio(BOOL bShouldStop);
    void OnCsReport_DoReport();
    // The right was refused (node 22 or 23): the session hears it and the share is given up.
    void RefuseShare(DWORD dwLogicNode);
    // Both paths and the session's current document path emptied, the record finished, the
    // right given back.
    void AbandonShare();
    void StartRecord(int nDocType);
    void SetCurDocPath();

    HRESULT OnAsyncCall(DWORD dwCallId);
    // A plain box over the conference window with the texts of the string ids.
    void ShowBox(const CJMStringW& strText, LPCWSTR pszTitleId);

    CJMComPtr<CCFFolioLogicBase> m_spSession;
    BOOL m_bSessionIsPpt = FALSE;
    CJMStringW m_strFilePath;
    CJMStringW m_strNewFilePath;
    CJMComPtr<IJMData> m_spStartData;
    BOOL m_bMainWinCreated = FALSE;
    BOOL m_bPendingStart = FALSE;
    CCFFolioSinkPtr<CCFLFolioMgr> m_spSink{this};
    CJMAsyncCallbackPtr<CCFLFolioMgr> m_spAsync{this};
    CDocCsReportHelper m_report;
    DWORD m_dwLogicNode = 0;
    // Answers of the right heard so far; tells a request that got no answer at all.
    DWORD m_dwRightAnswers = 0;
};

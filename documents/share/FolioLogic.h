// CCFFolioLogic: the share session of every shareable file that is not a presentation (word
// processor and spreadsheet files exported first, text, PDF, XML and web pages). It has the
// document ability open the file, shows the result in the document view through its web view,
// lays the annotation layer over it and, every 200 ms, prints the view into the picture the
// share stream's video logic encodes. UI thread only.
#pragma once

#include "CFDocViewCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/JMCallbackKey.h"
#include "documents/annotation/WBoardAnnotationBehavior.h"
#include "documents/share/FolioLogicAdapters.h"
#include "documents/share/FolioLogicBase.h"

class CCFFolioLogic : public CCFFolioLogicBase, public CWBoardAnnotationHost {
public:
    static constexpr DWORD kFrameTimerId = 1002;
    static constexpr DWORD kFrameIntervalMs = 200;

    CCFFolioLogic();
    ~CCFFolioLogic() override;

    HRESULT PrepareShare() override;
    HRESULT OnShareRightResult(BOOL bGranted) override;
    HRESULT OnLogicEvent(LONG nEvent, IJMData* pData) override;
    HRESULT StartAfterShareRightOK(CJMStringW strPath) override;
    HRESULT StopShare(BOOL bNotify) override;
    HRESULT GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) override;
    HRESULT SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) override;

    void OnWhiteBoardShown(BOOL bShown) override;

    HRESULT OnOpenFileResult(BSTR bsFilePath, BOOL bResult, IJMData* pData);
    HRESULT OnResult(IJMData* pData);
    HRESULT OnFetchPDFCallback(LONG nResult, DWORD dwKey, IJMData* pDataCallback);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnViewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

    // The annotation layer over the view (for its owner's tests and the frame composer).
    CWBoardAnnotationBehavior* Layer() const { return m_spLayer.p(); }
    ICFDocViewCtrl* View() const { return m_spDocCtrl.p(); }

private:
    // The view control with the annotation layer over it; FALSE when it cannot be made.
    BOOL InitDocCtrl();
    void UninitDocCtrl();
    HRESULT StartWithWebBrowser(const CJMStringW& strPath);
    // Starts the pending web load; lpszContext names the caller in the log texts.
    HRESULT LoadPendingPath(LPCWSTR pszContext);
    HRESULT SendFrameToEncode();
    HRESULT StartEncode();
    HRESULT StopEncode();
    void SetUIState(LONG eState);
    void UpdateShareToolbar(BOOL bDone);
    void StartFrameTimer();
    void StopFrameTimer();
    CJMComPtr<IAVGVideoLogic> VideoLogic() const;
    // The screen share offered in place of the file that could not be shown.
    void OfferScreenShare();
    // Progress codes of the open result by the file's type.
    void SetOpenResultNode(BOOL bResult);

    CJMTimerCallbackPtr<CCFFolioLogic> m_spTimer{this};
    CDocAbilitySinkPtr<CCFFolioLogic> m_spAbilitySink{this};
    CDocViewSinkPtr<CCFFolioLogic> m_spViewSink{this};
    CZKEventListenerHelper<CCFFolioLogic> m_eventHelper{this};
    CJMCallbackKeyPtr<CCFFolioLogic> m_spPDFCallback{this};
    CJMComPtr<ICFDocViewCtrl> m_spDocCtrl;
    BOOL m_bLoading = FALSE;
    // The ability answered the open it was asked for (it may answer inside OpenFile).
    BOOL m_bOpenAnswered = FALSE;
    CJMComPtr<CWBoardAnnotationBehavior> m_spLayer;
    CJMStringW m_strWebPath;
};

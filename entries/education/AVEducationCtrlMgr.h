// CAVEducationCtrlMgr: a short sequence of feature-introduction bubbles for one chat window.
// It finds the toolbar item a bubble points at, fills and places the bubble under it, goes on
// to the next bubble when the bubble's button is pressed and closes the bubble after 15 s, on
// Escape, on the bubble's own close or when the chat frame goes away. Only the first bubble of
// its table is reachable; a sequence runs at most once per manager. A plain member of its
// owner; UI thread only.
#pragma once

#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComPtr.h"
#include "entries/education/AVEducationCtrl.h"

class CAVEducationCtrlMgr : public CZKEventListenerHelper<CAVEducationCtrlMgr> {
public:
    // The timer that ends a shown sequence, and its time.
    static constexpr DWORD kCloseTimerId = 1001;
    static constexpr DWORD kCloseAfterMs = 15000;

    CAVEducationCtrlMgr();
    ~CAVEducationCtrlMgr();
    CAVEducationCtrlMgr(const CAVEducationCtrlMgr&) = delete;
    CAVEducationCtrlMgr& operator=(const CAVEducationCtrlMgr&) = delete;

    // The chat frame the bubbles point into (replacing an earlier one) and which first anchor
    // it has; TRUE.
    BOOL SetTarget(IZKElement* pChatFrame, BOOL bDiscussion);
    // Whether the first bubble's anchor is there and ready; FALSE once started.
    BOOL CheckFirstCtrlStateOK();
    // Starts the sequence unless it was started, no target is set or a bubble exists.
    void StartIfIdle();
    BOOL IsShowing() const { return m_nCurrentIndex > 0 ? TRUE : FALSE; }
    BOOL Close() { return FinishSequence(); }

    // The bubble window, for the owner's checks and the tests (null when none).
    IAVEducationCtrl* Bubble() const { return m_spBubble.p(); }

    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnElementDestroy(IZKElement* pElement);
    HRESULT OnOperPressed(IJMData* pParam);

private:
    // The anchor of that name in the target frame; null when missing or hidden.
    CJMComPtr<IZKElement> FindAnchor(LPCWSTR pszName) const;
    LPCWSTR AnchorName(int nIndex) const;
    // Centred under the anchor, overlapping it by 4 layout units.
    POINT GetBubblePos(IZKElement* pAnchor) const;
    BOOL ShowBubble(int nIndex);
    BOOL ShowNext();
    void Start();
    BOOL FinishSequence();

    CZKElementDestroyListenerPtr<CAVEducationCtrlMgr> m_spDestroyListener{this};
    CJMTimerCallbackPtr<CAVEducationCtrlMgr> m_spTimer{this};
    CJMComPtr<IZKElement> m_spTarget;
    CJMComPtr<IAVEducationCtrl> m_spBubble;
    const int m_nLastIndex = 1;
    int m_nCurrentIndex = 0;
    BOOL m_bDiscussion = TRUE;
    BOOL m_bStarted = FALSE;
};

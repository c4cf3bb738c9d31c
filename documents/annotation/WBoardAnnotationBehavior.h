// CWBoardAnnotationBehavior: the annotation layer of one share (a document, a presentation or
// a single whiteboard). It puts the annotation toolbar over the share's view frame, keeps what
// the outgoing picture needs (pages, frame size, the document's scroll position, the laser
// pointer), lays the annotation over the encoder's pictures through its frame composer, and
// can open a whiteboard in place of the shared view. Its owner derives from
// CWBoardAnnotationHost and hears when the whiteboard is shown or hidden.
//
// Everything runs on the UI thread but DoOverWriter, which the engine may call on its own
// threads: there it reads only the share flag and acts on the host's main thread alone.
#pragma once

#include <atomic>
#include <vector>

#include "ICFFolioSink.h"
#include "IPPTAnnotationWrapper.h"
#include "IWhiteBoardWrapper.h"
#include "WhiteBoardCtrls.h"
#include "base/WeakOwner.h"
#include "base/ZKEventListenerHelper.h"
#include "documents/annotation/WBoardVide.h"
#include "quillon/RefCounted.h"
#include "zk/WebBrowserCtrl.h"

struct ICFVideoLayoutCtrl;
struct ICFVideoCtrl;

// The layer's owner: told when the whiteboard over the share is shown or hidden.
class CWBoardAnnotationHost {
public:
    virtual void OnWhiteBoardShown(BOOL bShown) = 0;

protected:
    ~CWBoardAnnotationHost() = default;
};

class CWBoardAnnotationBehavior : public Quillon::RefCountedThreadSafe<CWBoardAnnotationBehavior>,
                                  public CGetTextureHost {
public:
    // Whiteboard states over the share.
    enum EWhiteBoardState { WBState_None = 0, WBState_Opening = 1, WBState_Closing = 2, WBState_Shown = 3,
                            WBState_Hidden = 4 };

    CWBoardAnnotationBehavior(CWBoardAnnotationHost* pHost, BOOL bPpt);
    ~CWBoardAnnotationBehavior() override;

    void Start(IZKElement* pFrame, ICFFolioSink* pSink, BSTR bsMenuLayout, BOOL bSingleWhiteBoard);
    void Stop();
    void SetSink(ICFFolioSink* pSink);
    void StartShare() { m_bStartShare = TRUE; }
    void StopShare();

    void SetPageCount(int nCount) { m_nPageCount = nCount; }
    int GetPageCount() const { return m_nPageCount; }
    void SetCurPage(int nPage) { m_nCurPage = nPage; }
    int GetCurPage() const { return m_nCurPage; }
    void SetFrameWidth(int cx);
    void SetFrameHeight(int cy);
    int GetFrameWidth() const { return m_nFrameWidth; }
    int GetFrameHeight() const { return m_nFrameHeight; }

    void OnFirstFrame();
    void SetPaintSize(int nFrameCX, int nFrameCY, int nPaintCX, int nPaintCY);
    void SetMode(int nMode);
    void UpdatePageInfo();
    void GetAnnotationFrames(std::vector<CJMComPtr<IZKElement>>* pFrames);

    // Lays the annotation over the picture in the caller's buffer (dwBytes long, size in
    // pixels, nFormat its texture format). Any thread.
    void DoOverWriter(BYTE* pData, DWORD dwBytes, SIZE size, int nFormat);
    BOOL ComposeFrame(const BYTE** ppData, DWORD* pdwSize, SIZE* pSize) { return m_vide.ComposeFrame(ppData, pdwSize, pSize); }
    BOOL GetFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) { return m_vide.GetFrame(pBuffer, pSize); }
    void SetBaseTexture(HGTEXTURE hTexture) { m_vide.SetBaseTexture(hTexture); }
    void SetPushFrame(const BYTE* pData, DWORD dwSize, const SIZE* pSize) { m_vide.SetPushFrame(pData, dwSize, pSize); }
    BOOL StartPush(BOOL bStart) { return m_vide.StartPush(bStart); }
    void SnapshotFrame() { m_vide.SnapshotFrame(); }

    void OpenWhiteBoard();
    void CloseWhiteBoard();
    void LeaveWhiteBoard(BOOL bAddFrame, BOOL bReport);
    BOOL IsWhiteBoardShown() const { return m_bWhiteBoardShown; }
    int WhiteBoardState() const { return m_nWhiteBoardState; }

    // Logic events 59, 60 and 65.
    HRESULT OnEvent(LONG nEvent, IJMData* pData);

    BOOL GetAnnotationTexture(BOOL bWhiteBoard, HGTEXTURE* phTexture) override;

    // A document value asked by RequestDocumentValues (8 scroll left, 9 scroll top).
    void OnGetDocumentValue(LONG nId, LONG nValue, BOOL bForce);

    HRESULT OnFrameEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pData);
    HRESULT OnWhiteBoardViewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pData);

    CWBoardVide& Composer() { return m_vide; }

private:
    bool Ready() const { return m_spToolbar && m_spSink && m_spFrame && m_pHost != nullptr; }
    void NotifyToolbar(LONG nId, IJMData* pData);
    void NotifyWhiteBoard(LONG nId, IJMData* pData);
    void OnToolToggled(IJMData* pData);
    void SetLiveByMode(IJMData* pData);
    void RequestDocumentValues();
    void CreateWhiteBoard();
    void DestroyWhiteBoard();
    void SwitchWhiteBoard(BOOL bShow);
    CJMComPtr<ICFVideoLayoutCtrl> VideoLayout() const;
    CJMComPtr<ICFVideoCtrl> FrameAsVideoCtrl() const;
    bool WhiteBoardLeadsLayout() const;

    std::atomic<BOOL> m_bStartShare{FALSE};
    int m_nPageCount = 0;
    int m_nCurPage = 0;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    int m_nScrollTop = 0;
    int m_nScrollLeft = 0;
    CZKEventListenerHelper<CWBoardAnnotationBehavior> m_eventHelper{this};
    BOOL m_bFullScreen = FALSE;
    BOOL m_bPpt = FALSE;
    BOOL m_bReady = FALSE;
    CJMComPtr<IPPTAnnotationWrapper> m_spToolbar;
    CJMComPtr<ICFFolioSink> m_spSink;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IWhiteBoardWrapper> m_spWhiteBoardWrapper;
    CJMComPtr<ICFWhiteBoardViewCtrl> m_spWhiteBoardView;
    int m_nWhiteBoardState = WBState_None;
    BOOL m_bWhiteBoardShown = FALSE;
    Folio::TWeakOwner<CWBoardAnnotationBehavior> m_weak{this};
    CWBoardAnnotationHost* m_pHost = nullptr;
    CWBoardVide m_vide{this};
    BOOL m_bSingleWhiteBoard = FALSE;
    // The engine's whiteboard-room logic given to the toolbar and the whiteboard.
    CJMComPtr<IUnknown> m_spSDKLogic;
};

// CCFLSingleWhiteBoard: one member presents a blank whiteboard as the conference's sub video.
// The session's start makes the annotation layer; a request (toolbar event 67, event 43, or a
// conference started as a whiteboard share after 3000 ms) shows the whiteboard frame in the
// video layout and asks for the sub-video right; once granted the whiteboard is opened over
// the frame, drawn on through the layer, and its picture goes to the share stream's encoder
// every 200 ms at a 4:3 size cut to a multiple of 16 by an even height. A request while
// another own share runs asks the user first and waits in the session's global information
// until that share has given the right back. The stop gives the right back and closes the
// frame. UI thread only.
#pragma once

#include "ConfDocLogic.h"
#include "TConfBaseLogic.h"
#include "WhiteBoardCtrls.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/annotation/WBoardAnnotationBehavior.h"

class CCFLSingleWhiteBoard : public com::CComObjectRootEx,
                             public TConfBaseLogic<IConfSingleWhiteBoardLogic>,
                             public com::IProvideClassInfoImpl<>,
                             public CWBoardAnnotationHost {
public:
    FOLIO_COM_MAP(CCFLSingleWhiteBoard, IConfSingleWhiteBoardLogic, com::Via<IConfBaseLogic, IConfSingleWhiteBoardLogic>,
                  com::Via<IDispatch, IConfSingleWhiteBoardLogic>, IProvideClassInfo)

    // The start timer of a conference started as a whiteboard share.
    static constexpr DWORD kTimerStart = 2001;
    static constexpr DWORD kStartDelayMs = 3000;

    CCFLSingleWhiteBoard();
    ~CCFLSingleWhiteBoard();
    CCFLSingleWhiteBoard(const CCFLSingleWhiteBoard&) = delete;
    CCFLSingleWhiteBoard& operator=(const CCFLSingleWhiteBoard&) = delete;
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // CWBoardAnnotationHost: nothing to do here, the frames follow the layer on their own.
    void OnWhiteBoardShown(BOOL) override {}

    // The whiteboard frame's size in, the encoded frame's size out: the width cut to a
    // multiple of 16 and the height to an even number, fitted to 4:3, cut again.
    static SIZE EncodeSize(SIZE element);

    BOOL IsInit() const { return m_bInit; }
    CWBoardAnnotationBehavior* Annotation() const { return m_pAnnotation; }
    IJMSingleWBoardFrame* Frame() const { return m_spFrame.p(); }

private:
    HRESULT HandleEvt_SessionStart();
    HRESULT HandleEvt_SessionEnd();
    HRESULT HandleEvt_StartOrStop(IJMData* pData);
    HRESULT HandleEvt_Request();
    HRESULT HandleEvt_RightResult(IJMData* pData);

    HRESULT StartPreShare();
    HRESULT StartShare();
    HRESULT StartPresenterShare();
    HRESULT StopShare();
    HRESULT StartEncode(int nWidth, int nHeight);
    HRESULT StopEncode();
    void SetExitButton(BOOL bWhiteBoard);
    HRESULT OnExitShare(DWORD dwEventId, IZKElement* pElement, IJMData* pData);
    HRESULT OnTimer(DWORD dwTimerId);

    // ICFFolioSink answers for the annotation layer.
    HRESULT OnFolioEvent(LONG nEvent, void* p1, void* p2);
    HRESULT OnRaiseLogicEvent(LONG nEvent, IJMData* pData);
    HRESULT OnGetMainWin(IZKElement** ppMainWin);
    HRESULT OnGetVideoLogic(IAVGVideoLogic** ppVideoLogic);
    HRESULT OnGetSDKLogic(IUnknown** ppSDKLogic);
    HRESULT OnGetConfSession(IConfSession** ppSession);

    CJMComPtr<IJMCFMainWinCtrl> MainWinCtrl() const;
    CJMComPtr<ICFSubVideoStateCtrl> SubVideoState() const;
    // The parent of the conflict boxes: the main panel's view panel, else the window control.
    CJMComPtr<IUnknown> BoxParent() const;
    void DestroyAnnotation();
    void CloseFrame();

    CCFFolioSinkPtr<CCFLSingleWhiteBoard> m_spFolioSink{this};
    CJMTimerCallbackPtr<CCFLSingleWhiteBoard> m_spTimer{this};
    CZKEventListenerHelper<CCFLSingleWhiteBoard> m_listenerHelper{this};
    BOOL m_bInit = FALSE;
    CWBoardAnnotationBehavior* m_pAnnotation = nullptr;
    CJMComPtr<IJMSingleWBoardFrame> m_spFrame;
    CJMComPtr<IZKElement> m_spWhiteBoardElement;
};

FOLIO_DEFINE_GUID(CLSID_CFLSingleWhiteBoard, "{C478E403-66ED-47D1-A618-34F2C8EBDBF0}");

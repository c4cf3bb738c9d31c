// CCFChooseWindowMgr: the one entry through which callers ask the user what to share on the
// screen (a monitor or a window). It opens the matching chooser, hears the chooser's
// share-screen events and answers the caller's IChooseWindowSink. On one monitor a monitor
// request is answered inside Start. Host-created, reached as the ICFChooseWindowMgr service;
// UI thread only.
#pragma once

#include "ChooseWindow.h"
#include "ShareScreenWin.h"
#include "base/adapters/ShareScreenSinks.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_CFChooseWindowMgr, "{D2FB33E4-5AB2-4158-BFB3-225A7B367012}");

class CCFChooseWindowMgr : public com::CComObjectRootEx,
                           public ICFChooseWindowMgr,
                           public com::IDispatchImpl<IJMComponent>,
                           public com::IProvideClassInfoImpl<> {
public:
    // The most monitors a chooser offers.
    static constexpr std::size_t kMaxMonitors = 3;
    // The limit mode every chooser is given and the show command it is shown with.
    static constexpr LONG kChooserLimitMode = 5;
    static constexpr INT kChooserShowCommand = 5;

    CCFChooseWindowMgr() = default;
    ~CCFChooseWindowMgr();
    CCFChooseWindowMgr(const CCFChooseWindowMgr&) = delete;
    CCFChooseWindowMgr& operator=(const CCFChooseWindowMgr&) = delete;

    FOLIO_COM_MAP(CCFChooseWindowMgr, ICFChooseWindowMgr, IJMComponent, com::Via<IDispatch, IJMComponent>,
                  IProvideClassInfo)

    HRESULT STDMETHODCALLTYPE Start(INT eShareMode, HWND hOwner, IJMData* pData, IChooseWindowSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Stop() override;

    // Binds the adapter and adds it to the list the choosers fire into; stop undoes it and
    // closes the open chooser.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    HRESULT OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);

    INT Mode() const { return m_nMode; }
    IChooseWin* Chooser() const { return m_spChooser.p(); }

private:
    // Creates the chooser of the mode through the host core; on success the previous one is
    // closed and replaced.
    BOOL CreateChooser(INT eShareMode);
    void CloseChooser();
    // Tells the caller sink (and forgets it) that its request ended without a choice.
    void AnswerClosed(INT eShareMode);
    // Answers the caller sink with flag 1: pData (a new bag when null) gets the mode, and the
    // monitor for mode 3, the window for mode 2.
    void AnswerChosen(CJMComPtr<IChooseWindowSink> spSink, IJMData* pData, INT eShareMode, DWORD dwTarget);

    CJMComPtr<IChooseWin> m_spChooser;
    INT m_nMode = 0;
    CShareScreenSinkPtr<CCFChooseWindowMgr> m_spShareSink{this};
    CShareScreenSinkMgr m_sinkMgr;
    CJMComPtr<IChooseWindowSink> m_spCallerSink;
};

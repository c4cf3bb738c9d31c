// The host's picture-preprocessing worker: prepares the pictures of a message pack on its own
// thread ("PreprocessPicThread") before the message goes on, and tells its sink on the UI
// thread when a task is done. Also the send sink of a chat session.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"

struct IPreprocessPicSink : IUnknown {
    // On the UI thread: the pack's pictures are ready; the bag is the one given with the task.
    virtual HRESULT STDMETHODCALLTYPE OnPicPreprocessed(IJMMsgPack* pMsgPack, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IPreprocessPicSink, "{6B0E93D4-2F71-4C85-8A3E-D5C17F04B926}");

// Created through the plug-in core with its own id as class and interface.
struct IPreprocessPicThread : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSink(IPreprocessPicSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveSink(IPreprocessPicSink* pSink) = 0;
    // Non-negative when the worker can prepare this pack.
    virtual HRESULT STDMETHODCALLTYPE CheckPack(IJMMsgPack* pMsgPack, DWORD dwArg0, DWORD dwArg1, DWORD dwArg2,
                                                DWORD dwArg3) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddTask(IJMMsgPack* pMsgPack, IJMData* pData) = 0;
    // Non-negative when the thread runs and takes the queued tasks.
    virtual HRESULT STDMETHODCALLTYPE Notify() = 0;
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
};
FOLIO_DECLARE_IID(IPreprocessPicThread, "{9B3A0305-8F75-4BE2-B312-B50E5854680C}");

// The results of a chat session's sends.
struct IJMSessionSendSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSendMsgReply(DWORD dwUin, DWORD dwResult, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUpdatePicProgress(DWORD dwUin, DWORD dwProgress, GUID guidPic,
                                                          DWORD dwTotal) = 0;
};
FOLIO_DECLARE_IID(IJMSessionSendSink, "{E4C7A2B9-1D36-4F58-9B0A-7C2E5D8F1A64}");

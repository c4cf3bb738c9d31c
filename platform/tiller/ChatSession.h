// The host's chat windows: whether one is open, opening one, its session object and frames.
// Chat types: 0 buddy, 1 group, 2 temporary buddy, 3 discussion.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// One open chat window.
struct IJMChatSession : IUnknown {
    // Closes the window; `bFlag` is passed on to the window's close.
    virtual HRESULT STDMETHODCALLTYPE Close(BOOL bFlag) = 0;
    // The window's frame, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetFrame(IZKFrame** ppFrame) = 0;
    // The frame of the chat view inside the window, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetViewFrame(IZKFrame** ppFrame) = 0;
};
FOLIO_DECLARE_IID(IJMChatSession, "{3E0B7C21-5A4D-4F19-8B62-71C9D0E4A301}");

namespace Util::ChatSession {

FOLIO_EXPORT BOOL IsChatSessionOpen(DWORD dwUin, int nChatType);
// Opens (or brings up) the chat window; `pData` carries the opening options or is null.
FOLIO_EXPORT BOOL OpenChatSession(DWORD dwUin, int nChatType, IJMData* pData);
// The session object of an open chat, with a new reference; E_FAIL and null when not open.
FOLIO_EXPORT HRESULT QueryJMChatSession(DWORD dwUin, int nChatType, IJMChatSession** ppSession);
// The same, opening (or bringing up) the chat first when it is not open; E_FAIL and null when
// it cannot be opened.
FOLIO_EXPORT HRESULT GetJMChatSession(DWORD dwUin, int nChatType, IJMChatSession** ppSession);
// The chat view frame of an open chat, with a new reference; E_FAIL and null when not open.
FOLIO_EXPORT HRESULT GetChatSessionViewFrame(DWORD dwUin, int nChatType, IZKFrame** ppFrame);
// The handle of an open chat's window; null when it is not open or has no window.
FOLIO_EXPORT HWND GetChatSessionMainHWnd(DWORD dwUin, int nChatType);
// The type object naming the chat window of (account, chat-window type), with one reference
// (vovido/ChatBoxExt.h); E_INVALIDARG for account 0 or a type below 0.
FOLIO_EXPORT HRESULT CreateChatFrameType(DWORD dwUin, int nChatType, IUnknown** ppType);

// The window handle of the open chat's window; null when the chat is not open.
FOLIO_EXPORT HWND GetChatSessionMainHWnd(DWORD dwUin, int nChatType);

}  // namespace Util::ChatSession

// The host's chat-window extension point: chat-window events and the close question.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace ChatFrame {

// Chat-window types.
enum EChatFrameType : INT {
    CF_UnknownChatType = -1,
    CF_BuddyChatType = 0,
    CF_GroupChatType = 1,
    CF_TempChatType = 2,
    CF_DiscussChatType = 3,
};

}  // namespace ChatFrame

struct IYKChatFrameExt : IUnknown {
    // A chat-window event `nEvent` of the chat `dwUin`; the bag carries the event's values
    // ("nChatFrameType", "dwChatFrameID", ...).
    virtual HRESULT STDMETHODCALLTYPE OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) = 0;
    // Asked before the chat window closes: with `bAsk` the listener may ask the user; it
    // writes into *pbCanClose whether the window may close, or leaves the host's preset.
    virtual HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk,
                                                          BOOL* pbCanClose) = 0;
};
FOLIO_DECLARE_IID(IYKChatFrameExt, "{D5A768FA-E015-4C0B-967A-82A208EA765D}");

// The host's discussion-event extension point: discussion events, leaving a discussion, the
// discussion's handle, and the messages received in and sent to a discussion.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMDiscussEventExt : IUnknown {
    // A discussion event (DiscussEvents::...) of discussion dwDiscussUin.
    virtual HRESULT STDMETHODCALLTYPE OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType,
                                                     DWORD dwReserved) = 0;
    // The user is about to leave the discussion; a listener may write "bCancel" into the bag.
    virtual HRESULT STDMETHODCALLTYPE OnPreexitDiscuss(DWORD dwGroupId, DWORD dwDiscussUin, IJMData* pData) = 0;
    // The discussion's handle, for the first listener that takes it (*pbHandled).
    virtual HRESULT STDMETHODCALLTYPE OnGetDiscussHandle(DWORD dwDiscussUin, IUnknown** ppHandle, BOOL* pbHandled) = 0;
    // Messages received in / sent to the discussion dwDiscussUin.
    virtual HRESULT STDMETHODCALLTYPE OnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType,
                                                   IJMArray* pMsgs) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDiscussSent(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType,
                                                    IJMArray* pMsgs) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussEventExt, "{123D0179-9381-4A01-A8B2-901D3A2EFEE2}");

namespace DiscussEvents {

// The members of a discussion changed.
constexpr DWORD EVENT_DISCMEMBER_CHANGE = 103;

}  // namespace DiscussEvents

// The discussion kind of OnDiscussEvent's fourth argument: a discussion outside any group.
constexpr DWORD TYPE_DISC_OUTGROUP = 1;

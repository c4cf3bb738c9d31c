// The host's chat-session service: the messaging session of a chat, through which the plug-in
// sends a message as the user; and the user's chat font.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "tiller/MsgPack.h"
#include "win/RichEdit.h"

// The messaging session of one chat.
struct IJMMsgSession : IUnknown {
    // Sends the pack to the chat's members as a message of the own account.
    virtual HRESULT STDMETHODCALLTYPE SendMsg(IJMMsgPack* pPack) = 0;
};
FOLIO_DECLARE_IID(IJMMsgSession, "{9A41C7E2-35D8-4B6F-8E10-C2F47B9D0A53}");

// Reached through the plug-in core by its id.
struct IChatSessionService : IUnknown {
    // The session of a discussion, with a new reference; E_FAIL and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetDiscussSession(DWORD dwDiscussUin, IJMMsgSession** ppSession) = 0;
};
FOLIO_DECLARE_IID(IChatSessionService, "{E7B2D610-4C98-4A3F-9D25-81F0C6A4B7E9}");

namespace Util::ChatSession {

// The user's chat font; FALSE (and *pcf unchanged) for a null output.
FOLIO_EXPORT BOOL LoadCharFormatConfig(CHARFORMATW* pcf);

}  // namespace Util::ChatSession

// The rich-media invitation messages of the chats: a conference invitation written into a
// chat as a card, appended now or inserted where the invitation's time falls in the history.
// Reached through IConfEntryServiceMgr::GetRichMediaMgr.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

struct IConfEntryRichMediaMgr : IUnknown {
    // Appends a card to the chat (dwUin, nChatType: 0 buddy, 1 group, 3 discussion) sent by
    // dwSenderUin (0 or the own account: the user's own message); pBizData goes back to the
    // click listeners unchanged. S_OK always.
    virtual HRESULT STDMETHODCALLTYPE WriteRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSenderUin,
                                                        CJMStringW strContent, CJMBSTR bsImage,
                                                        IJMData* pBizData) = 0;
    // Drops the cards recorded for that chat; S_OK.
    virtual HRESULT STDMETHODCALLTYPE ClearRichMedia(DWORD dwUin, int nChatType) = 0;
    // Inserts a card at pData's "dwInviteTime" in the chat's history (pData is also the business
    // bag). S_OK when done or without "dwInviteTime"; E_FAIL when no place can be found.
    virtual HRESULT STDMETHODCALLTYPE WriteRichMediaByInviteTime(DWORD dwUin, int nChatType, DWORD dwSenderUin,
                                                                 CJMStringW strContent, CJMBSTR bsImage,
                                                                 IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IConfEntryRichMediaMgr, "{9E3E571C-21AD-4B08-988C-434F3F4EB890}");

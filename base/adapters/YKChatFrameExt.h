// The chat-window listener adapter.
//
// Before forwarding either callback it normalises the chat type in the bag and checks that
// the chat's account fits that type (a number may name both a group and a discussion); a
// mismatch is logged and reported, and the callback is forwarded all the same.
#pragma once

#include "base/ListenerAdapter.h"
#include "vovido/ChatFrameExt.h"

namespace Folio::ChatFrameCheck {

// Reads the chat type from "nChatFrameType" or else "nChatType", unsigned or signed, and
// writes it back under both keys; -1 (and nothing written) when neither key holds a number.
INT NormaliseChatType(IJMData* pData);
// Whether account `dwUin` fits chat type `nChatType`, by the twin-account service and the
// groups and discussions that exist.
bool IsAccountOfChatType(DWORD dwUin, INT nChatType);
// "CF_BuddyChatType" and the like; an empty text for a value that names no type.
LPCWSTR ChatTypeName(INT nChatType);

enum class ECallback { OnEvent, OnComfirmCanCloseCF };
// The normalisation and, for a non-zero account, the check with its log record and report.
void PrepareCallback(ECallback which, DWORD dwUin, IJMData* pData);

}  // namespace Folio::ChatFrameCheck

FOLIO_ADAPTER_KIND(CYKChatFrameExt, IYKChatFrameExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_SLOT(OnEvent, (DWORD dwUin, INT nEvent, IJMData* pData))
    FOLIO_ADAPTER_SLOT(OnComfirmCanCloseCF, (DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose))

    HRESULT STDMETHODCALLTYPE OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) override {
        ::Folio::ChatFrameCheck::PrepareCallback(::Folio::ChatFrameCheck::ECallback::OnEvent, dwUin, pData);
        return this->Call(m_slotOnEvent)(dwUin, nEvent, pData);
    }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose) override {
        ::Folio::ChatFrameCheck::PrepareCallback(::Folio::ChatFrameCheck::ECallback::OnComfirmCanCloseCF, dwUin, pData);
        return this->Call(m_slotOnComfirmCanCloseCF)(dwUin, pData, bAsk, pbCanClose);
    }
};
FOLIO_ADAPTER_PTR(CYKChatFrameExt);

#include "tiller/ChatMsg.h"

#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/Detail.h"

namespace {

struct MsgWorld {
    std::mutex lock;
    std::optional<CHARFORMATW> font;
    std::vector<tiller::sim::SentChatMsg> sent;
};

MsgWorld& World() {
    static auto* world = new MsgWorld;  // never destroyed: read until the process ends
    return *world;
}

std::wstring TextOf(IJMMsgPack* pPack) {
    std::wstring text;
    DWORD dwCount = 0;
    if (pPack == nullptr || FAILED(pPack->GetElemCount(&dwCount))) return text;
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        if (FAILED(pPack->GetElem(i, &kind, &spElem)) || kind != kMsgElemText) continue;
        CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p());
        CJMBSTR bsText;
        if (spText && SUCCEEDED(spText->GetText(&bsText)) && bsText.m_str != nullptr) text += bsText.m_str;
    }
    return text;
}

class CChatMsgSender : public com::CComObjectRootEx, public IJMChatMsgSender {
public:
    FOLIO_COM_MAP(CChatMsgSender, IJMChatMsgSender)
    HRESULT STDMETHODCALLTYPE SendChatMsg(DWORD dwUin, INT nChatType, DWORD dwFlag, IJMMsgPack* pPack,
                                          DWORD) override {
        if (pPack == nullptr) return E_INVALIDARG;
        tiller::sim::SentChatMsg msg{dwUin, nChatType, dwFlag, TextOf(pPack), nullptr};
        if (pPack->GetFontData(&msg.spFont) != S_OK) msg.spFont = nullptr;
        std::lock_guard<std::mutex> guard(World().lock);
        World().sent.push_back(std::move(msg));
        return S_OK;
    }
};

}  // namespace

namespace Util::ChatSession {

BOOL LoadCharFormatConfig(CHARFORMATW& cf) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (!World().font) return FALSE;
    cf = *World().font;
    return TRUE;
}

}  // namespace Util::ChatSession

namespace tiller::detail {

void ResetChatMsgs() {
    std::vector<tiller::sim::SentChatMsg> sent;  // released after the lock
    std::lock_guard<std::mutex> guard(World().lock);
    World().font.reset();
    sent.swap(World().sent);
}

}  // namespace tiller::detail

namespace tiller::sim {

void SetChatFont(const std::optional<CHARFORMATW>& font) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().font = font;
}

CJMComPtr<IUnknown> NewChatMsgSender() {
    CJMComPtr<com::CComObjectNoLock<CChatMsgSender>> sender;
    com::MakeObject(sender);
    return sender ? CJMComPtr<IUnknown>(sender->GetUnknown()) : CJMComPtr<IUnknown>();
}

std::vector<SentChatMsg> SentChatMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().sent;
}

}  // namespace tiller::sim

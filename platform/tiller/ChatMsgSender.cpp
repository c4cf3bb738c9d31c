#include "tiller/ChatMsgSender.h"

#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "tiller/ChatMsgSenderSim.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"

namespace {

struct SenderWorld {
    std::mutex lock;
    std::vector<tiller::sim::SentChatMsg> sent;
};

SenderWorld& World() {
    static auto* world = new SenderWorld;  // never destroyed: read until the process ends
    return *world;
}

class CChatMsgSender : public com::CComObjectRootEx, public IJMChatMsgSender {
public:
    FOLIO_COM_MAP(CChatMsgSender, IJMChatMsgSender)
    HRESULT STDMETHODCALLTYPE SendChatMsg(DWORD dwUin, INT nChatType, DWORD dwFlag, IJMMsgPack* pPack,
                                          DWORD) override {
        if (pPack == nullptr) return E_INVALIDARG;
        tiller::sim::SentChatMsg msg{dwUin, nChatType, dwFlag, tiller::sim::PackText(pPack), nullptr};
        if (pPack->GetFontData(&msg.spFont) != S_OK) msg.spFont = nullptr;
        std::lock_guard<std::mutex> guard(World().lock);
        World().sent.push_back(std::move(msg));
        return S_OK;
    }
};

}  // namespace

namespace tiller::detail {

void ResetChatMsgSender() {
    std::vector<tiller::sim::SentChatMsg> sent;  // released after the lock
    std::lock_guard<std::mutex> guard(World().lock);
    sent.swap(World().sent);
}

}  // namespace tiller::detail

namespace tiller::sim {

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

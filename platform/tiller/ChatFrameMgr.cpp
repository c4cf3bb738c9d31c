#include "tiller/ChatFrameMgr.h"

#include <map>
#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "tiller/ChatFrameMgrSim.h"
#include "vovido/ChatBoxExt.h"

namespace {

struct Counts {
    std::mutex lock;
    std::map<std::pair<DWORD, int>, DWORD> chats;
};

Counts& TheCounts() {
    static auto* counts = new Counts;  // read until the process ends
    return *counts;
}

class CChatFrameMgr : public com::CComObjectRootEx, public ChatFrameMgr {
public:
    FOLIO_COM_MAP(CChatFrameMgr, ChatFrameMgr)
    void Init(bool bState) { m_bState = bState; }
    BOOL STDMETHODCALLTYPE QueryState() override { return m_bState ? TRUE : FALSE; }
    HRESULT STDMETHODCALLTYPE GetChatCount(IUnknown* pFrameType, DWORD* pdwCount) override {
        CJMComPtr<IYKChatFrameType> spType = com::QueryTo<IYKChatFrameType>(pFrameType);
        if (!spType || pdwCount == nullptr) return E_INVALIDARG;
        DWORD dwUin = 0;
        INT nChatType = -1;
        spType->GetUin(&dwUin);
        spType->GetChatType(&nChatType);
        std::lock_guard<std::mutex> guard(TheCounts().lock);
        auto it = TheCounts().chats.find({dwUin, nChatType});
        *pdwCount = it != TheCounts().chats.end() ? it->second : 1;
        return S_OK;
    }

private:
    bool m_bState = false;
};

}  // namespace

namespace tiller::sim {

CJMComPtr<IUnknown> NewChatFrameMgr(bool bState) {
    CJMComPtr<com::CComObjectNoLock<CChatFrameMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return nullptr;
    spMgr->Init(bState);
    return CJMComPtr<IUnknown>(spMgr->GetUnknown());
}

void SetChatFrameChatCount(DWORD dwUin, int nChatType, DWORD dwCount) {
    std::lock_guard<std::mutex> guard(TheCounts().lock);
    if (dwCount == 0)
        TheCounts().chats.erase({dwUin, nChatType});
    else
        TheCounts().chats[{dwUin, nChatType}] = dwCount;
}

}  // namespace tiller::sim

#include "tiller/ChatSession.h"

#include <map>
#include <set>
#include <utility>

#include "com/ComObject.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace {

using ChatKey = std::pair<DWORD, int>;

// The session object of one open chat; it closes the chat through the world.
class CChatSessionObject : public com::CComObjectRootEx, public IJMChatSession {
public:
    FOLIO_COM_MAP(CChatSessionObject, IJMChatSession)

    void Init(ChatKey key, CJMComPtr<IZKFrame> frame, CJMComPtr<IZKFrame> view) {
        m_key = key;
        m_frame = std::move(frame);
        m_view = std::move(view);
    }

    HRESULT STDMETHODCALLTYPE Close(BOOL bFlag) override;
    HRESULT STDMETHODCALLTYPE GetFrame(IZKFrame** ppFrame) override { return m_frame.CopyTo(ppFrame); }
    HRESULT STDMETHODCALLTYPE GetViewFrame(IZKFrame** ppFrame) override { return m_view.CopyTo(ppFrame); }

private:
    ChatKey m_key;
    CJMComPtr<IZKFrame> m_frame;
    CJMComPtr<IZKFrame> m_view;
};

struct Chat {
    CJMComPtr<IZKWin> win;
    CJMComPtr<IZKFrame> frame;
    CJMComPtr<IZKFrame> view;
    CJMComPtr<com::CComObjectNoLock<CChatSessionObject>> session;
};

// Chats run on the UI thread only, as the host's windows do.
struct ChatWorld {
    std::map<ChatKey, Chat> open;
    std::set<ChatKey> refused;
    bool withoutWindow = false;
    std::vector<tiller::sim::ChatCall> opened;
    std::vector<tiller::sim::ChatCall> closed;
    DWORD nextHwnd = 0x1000;
};

ChatWorld& World() {
    static auto* world = new ChatWorld;  // never destroyed: read until the process ends
    return *world;
}

void OpenChat(ChatKey key) {
    ChatWorld& w = World();
    if (w.open.count(key) != 0) return;
    Chat chat;
    if (!w.withoutWindow)
        chat.win = zk::sim::NewWin(L"ChatWindow", reinterpret_cast<HWND>(static_cast<UINT_PTR>(w.nextHwnd += 4)));
    chat.frame = zk::sim::NewFrame(L"ChatFrame", chat.win.p());
    chat.view = zk::sim::NewFrame(L"ChatViewFrame", chat.frame.p());
    com::MakeObject(chat.session);
    chat.session->Init(key, chat.frame, chat.view);
    w.open.emplace(key, std::move(chat));
}

void CloseChat(ChatKey key) {
    auto it = World().open.find(key);
    if (it == World().open.end()) return;
    Chat gone = std::move(it->second);  // released once the map no longer holds it
    World().open.erase(it);
}

HRESULT CChatSessionObject::Close(BOOL bFlag) {
    World().closed.push_back({m_key.first, m_key.second, bFlag});
    CloseChat(m_key);
    return S_OK;
}

}  // namespace

namespace Util::ChatSession {

BOOL IsChatSessionOpen(DWORD dwUin, int nChatType) {
    return World().open.count({dwUin, nChatType}) != 0 ? TRUE : FALSE;
}

BOOL OpenChatSession(DWORD dwUin, int nChatType, IJMData* pData) {
    World().opened.push_back({dwUin, nChatType, pData != nullptr ? TRUE : FALSE});
    if (World().refused.count({dwUin, nChatType}) != 0) return FALSE;
    OpenChat({dwUin, nChatType});
    return TRUE;
}

HRESULT QueryJMChatSession(DWORD dwUin, int nChatType, IJMChatSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    auto it = World().open.find({dwUin, nChatType});
    if (it == World().open.end()) return E_FAIL;
    *ppSession = it->second.session.p();
    (*ppSession)->AddRef();
    return S_OK;
}

HRESULT GetChatSessionViewFrame(DWORD dwUin, int nChatType, IZKFrame** ppFrame) {
    if (ppFrame == nullptr) return E_POINTER;
    *ppFrame = nullptr;
    auto it = World().open.find({dwUin, nChatType});
    if (it == World().open.end()) return E_FAIL;
    return it->second.view.CopyTo(ppFrame);
}

}  // namespace Util::ChatSession

namespace tiller::sim {

void SetChatOpen(DWORD dwUin, int nChatType, bool open) {
    if (open)
        OpenChat({dwUin, nChatType});
    else
        CloseChat({dwUin, nChatType});
}

void SetOpenRefused(DWORD dwUin, int nChatType, bool refused) {
    if (refused)
        World().refused.insert({dwUin, nChatType});
    else
        World().refused.erase({dwUin, nChatType});
}

void SetChatsWithoutWindow(bool without) { World().withoutWindow = without; }

CJMComPtr<IZKFrame> ChatFrame(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    return it != World().open.end() ? it->second.frame : CJMComPtr<IZKFrame>();
}

CJMComPtr<IZKFrame> ChatViewFrame(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    return it != World().open.end() ? it->second.view : CJMComPtr<IZKFrame>();
}

std::vector<ChatCall> Opened() { return World().opened; }
std::vector<ChatCall> Closed() { return World().closed; }

void Reset() {
    ChatWorld& w = World();
    std::map<ChatKey, Chat> gone;
    gone.swap(w.open);
    w.refused.clear();
    w.withoutWindow = false;
    w.opened.clear();
    w.closed.clear();
    detail::ResetMsgStore();
    ResetMsgRoute();
}

}  // namespace tiller::sim

#include "tiller/ChatSession.h"

#include <map>
#include <set>
#include <utility>

#include "com/ComObject.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/sim.h"
#include "zk/ZKXtml.h"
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
    CJMComPtr<IZKElement> msgElement;  // "ChatMsgCtrl", answering for msgCtrl
    CJMComPtr<IUnknown> msgCtrl;
    CJMComPtr<com::CComObjectNoLock<CChatSessionObject>> session;
};

// Chats run on the UI thread only, as the host's windows do.
struct ChatWorld {
    std::map<ChatKey, Chat> open;
    std::string layoutDir = FOLIO_TILLER_LAYOUT_DIR;
    bool aliasSet = false;
    std::set<ChatKey> refused;
    bool withoutWindow = false;
    tiller::sim::ChatOpenedObserver openedObserver;
    bool quickbarLater = false;
    std::vector<tiller::sim::ChatCall> opened;
    std::vector<CJMComPtr<IJMData>> openedData;  // parallel to `opened`
    std::vector<tiller::sim::ChatCall> closed;
    DWORD nextHwnd = 0x1000;
};

ChatWorld& World() {
    static auto* world = new ChatWorld;  // never destroyed: read until the process ends
    return *world;
}

// The chat window layouts, one file per chat type.
constexpr wchar_t kLayoutAlias[] = L"Tillerxtml:";
constexpr wchar_t kBuddyQuickbarMarker[] = L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}";

const wchar_t* LayoutOf(int nChatType) {
    switch (nChatType) {
        case 0: return L"Tillerxtml:BuddyChat.xml|ChatWindow";
        case 1: return L"Tillerxtml:GroupChat.xml|ChatWindow";
        case 2: return L"Tillerxtml:TempChat.xml|ChatWindow";
        case 3: return L"Tillerxtml:DiscussChat.xml|ChatWindow";
        default: return nullptr;
    }
}

CJMComPtr<IZKFrame> FindFrame(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    if (pRoot == nullptr || FAILED(pRoot->GetElementByName(pszName, &spElement))) return nullptr;
    return com::QueryTo<IZKFrame>(spElement.p());
}

// Destroys what the chat shows: its window, or its frame when it has none.
void DestroyChat(Chat& chat) {
    if (chat.msgElement) Util::ZK::ForgetElementController(chat.msgElement, chat.msgCtrl);
    if (chat.win)
        chat.win->Close();
    else if (chat.frame)
        chat.frame->Destroy();
}

bool OpenChat(ChatKey key) {
    ChatWorld& w = World();
    if (w.open.count(key) != 0) return true;
    const wchar_t* pszLayout = LayoutOf(key.second);
    if (pszLayout == nullptr) return false;
    if (!w.aliasSet) {
        zk::sim::SetXtmlAlias(kLayoutAlias, w.layoutDir);
        w.aliasSet = true;
    }
    CJMComPtr<IZKElement> spRoot;
    if (FAILED(Util::ZK::RawCreateZKElementByXtml(pszLayout, &spRoot, nullptr, nullptr, 0)) || !spRoot) return false;
    Chat chat;
    chat.win = com::QueryTo<IZKWin>(spRoot.p());
    chat.frame = FindFrame(spRoot, L"ChatFrame");
    chat.view = FindFrame(spRoot, L"ChatViewFrame");
    if (!chat.win || !chat.frame || !chat.view) {
        spRoot->Destroy();
        return false;
    }
    if (w.quickbarLater && key.second == 0) {
        // The buddy chat's quick bar is built later: its marker button is not there yet.
        if (CJMComPtr<IZKElement> spMarker = zk::sim::FindElement(spRoot, kBuddyQuickbarMarker)) spMarker->Destroy();
    }
    if (w.withoutWindow) {
        chat.win->RemoveChild(chat.frame);
        chat.win->Close();
        chat.win = nullptr;
    }
    chat.msgElement = zk::sim::FindElement(spRoot, L"ChatMsgCtrl");
    chat.msgCtrl = tiller::detail::NewChatMsgCtrl();
    if (chat.msgElement && chat.msgCtrl) Util::ZK::SetElementController(chat.msgElement, chat.msgCtrl);
    com::MakeObject(chat.session);
    chat.session->Init(key, chat.frame, chat.view);
    CJMComPtr<IZKFrame> spFrame = chat.frame;
    w.open.emplace(key, std::move(chat));
    if (w.openedObserver) w.openedObserver(key.first, key.second, spFrame);
    return true;
}

void CloseChat(ChatKey key) {
    auto it = World().open.find(key);
    if (it == World().open.end()) return;
    Chat gone = std::move(it->second);  // released once the map no longer holds it
    World().open.erase(it);
    DestroyChat(gone);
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
    World().openedData.emplace_back(pData);
    if (World().refused.count({dwUin, nChatType}) != 0) return FALSE;
    return OpenChat({dwUin, nChatType}) ? TRUE : FALSE;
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

HRESULT GetJMChatSession(DWORD dwUin, int nChatType, IJMChatSession** ppSession) {
    if (ppSession == nullptr) return E_POINTER;
    *ppSession = nullptr;
    if (World().open.count({dwUin, nChatType}) == 0 && !OpenChatSession(dwUin, nChatType, nullptr)) return E_FAIL;
    return QueryJMChatSession(dwUin, nChatType, ppSession);
}

HRESULT GetChatSessionViewFrame(DWORD dwUin, int nChatType, IZKFrame** ppFrame) {
    if (ppFrame == nullptr) return E_POINTER;
    *ppFrame = nullptr;
    auto it = World().open.find({dwUin, nChatType});
    if (it == World().open.end()) return E_FAIL;
    return it->second.view.CopyTo(ppFrame);
}

HWND GetChatSessionMainHWnd(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    if (it == World().open.end() || !it->second.win) return nullptr;
    HWND hWnd = nullptr;
    it->second.win->GetHWND(&hWnd);
    return hWnd;
}

}  // namespace Util::ChatSession

namespace tiller::sim {

std::vector<std::pair<DWORD, int>> OpenChats() {
    std::vector<std::pair<DWORD, int>> chats;
    for (const auto& [key, chat] : World().open) chats.emplace_back(key.first, key.second);
    return chats;
}

bool SetChatOpen(DWORD dwUin, int nChatType, bool open) {
    if (open) return OpenChat({dwUin, nChatType});
    CloseChat({dwUin, nChatType});
    return true;
}

void SetOpenRefused(DWORD dwUin, int nChatType, bool refused) {
    if (refused)
        World().refused.insert({dwUin, nChatType});
    else
        World().refused.erase({dwUin, nChatType});
}

void SetChatsWithoutWindow(bool without) { World().withoutWindow = without; }

void SetChatOpenedObserver(ChatOpenedObserver observer) { World().openedObserver = std::move(observer); }

void SetQuickbarBuiltLater(bool later) { World().quickbarLater = later; }

bool BuildQuickbar(DWORD dwUin) {
    auto it = World().open.find({dwUin, 0});
    if (it == World().open.end()) return false;
    CJMComPtr<IZKElement> spQuickbar = zk::sim::FindElement(it->second.frame, L"QuickbarFrame");
    if (!spQuickbar || zk::sim::FindElement(spQuickbar, kBuddyQuickbarMarker)) return false;
    return zk::sim::NewTypedElement(L"button", kBuddyQuickbarMarker, spQuickbar) != nullptr;
}

CJMComPtr<IZKFrame> ChatFrame(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    return it != World().open.end() ? it->second.frame : CJMComPtr<IZKFrame>();
}

CJMComPtr<IZKWin> ChatWindow(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    return it != World().open.end() ? it->second.win : CJMComPtr<IZKWin>();
}

void SetChatLayoutDir(const std::string& folder) {
    World().layoutDir = folder;
    zk::sim::SetXtmlAlias(kLayoutAlias, folder);
    World().aliasSet = true;
}

CJMComPtr<IZKFrame> ChatViewFrame(DWORD dwUin, int nChatType) {
    auto it = World().open.find({dwUin, nChatType});
    return it != World().open.end() ? it->second.view : CJMComPtr<IZKFrame>();
}

std::vector<ChatCall> Opened() { return World().opened; }
std::vector<CJMComPtr<IJMData>> OpenedData() { return World().openedData; }
std::vector<ChatCall> Closed() { return World().closed; }

void Reset() {
    ChatWorld& w = World();
    std::map<ChatKey, Chat> gone;
    gone.swap(w.open);
    for (auto& [key, chat] : gone) DestroyChat(chat);
    w.refused.clear();
    w.withoutWindow = false;
    w.quickbarLater = false;
    w.opened.clear();
    w.openedData.clear();
    w.closed.clear();
    detail::ResetMsgStore();
    detail::ResetChatMsgSender();
    detail::ResetChatHistories();
    ResetMsgRoute();
}

}  // namespace tiller::sim

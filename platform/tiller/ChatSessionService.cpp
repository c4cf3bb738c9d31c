#include "tiller/ChatSessionService.h"

#include <mutex>
#include <set>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "tiller/ChatSessionServiceSim.h"
#include "tiller/MsgRouteSim.h"

namespace {

CHARFORMATW DefaultCharFormat() {
    CHARFORMATW cf;
    cf.yHeight = 200;  // 10 points
    cf.bCharSet = 1;
    const wchar_t kFace[] = L"Tahoma";
    for (int i = 0; kFace[i] != L'\0'; ++i) cf.szFaceName[i] = kFace[i];
    return cf;
}

struct SessionWorld {
    std::mutex lock;
    std::set<DWORD> missing;
    HRESULT hrSend = S_OK;
    std::vector<tiller::sim::SentMsg> sent;
    std::function<void(const tiller::sim::SentMsg&)> observer;
    CHARFORMATW charFormat = DefaultCharFormat();
};

SessionWorld& World() {
    static auto* world = new SessionWorld;  // never destroyed: read until the process ends
    return *world;
}

// The font bag copied, so that the record keeps what was sent.
CJMComPtr<IJMData> FontCopy(IJMMsgPack* pPack) {
    CJMComPtr<IJMData> spFont;
    if (pPack->GetFontData(&spFont) != S_OK || !spFont) return {};
    CJMComPtr<IJMData> spCopy = Util::Data::NewData();
    if (!spCopy) return {};
    DWORD dwColor = 0;
    BYTE b = 0;
    CJMStringW strFace;
    if (SUCCEEDED(spFont->GetDWord("dwColor", &dwColor))) spCopy->SetDWord("dwColor", dwColor);
    for (LPCSTR key : {"cSize", "cEffect", "cCharSet", "cPitchAndFamily"})
        if (SUCCEEDED(spFont->GetByte(key, &b))) spCopy->SetByte(key, b);
    if (Util::Data::GetJMDataStr(spFont, "strFontName", strFace)) spCopy->SetString("strFontName", strFace);
    return spCopy;
}

class CMsgSession : public com::CComObjectRootEx, public IJMMsgSession {
public:
    FOLIO_COM_MAP(CMsgSession, IJMMsgSession)
    void Init(DWORD dwUin) { m_dwUin = dwUin; }

    HRESULT STDMETHODCALLTYPE SendMsg(IJMMsgPack* pPack) override {
        if (pPack == nullptr) return E_INVALIDARG;
        tiller::sim::SentMsg msg{m_dwUin, tiller::sim::PackText(pPack), FontCopy(pPack), S_OK};
        std::function<void(const tiller::sim::SentMsg&)> observer;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            msg.hr = World().hrSend;
            World().sent.push_back(msg);
            observer = World().observer;
        }
        if (observer) observer(msg);
        return msg.hr;
    }

private:
    DWORD m_dwUin = 0;
};

class CChatSessionService : public com::CComObjectRootEx, public IChatSessionService {
public:
    FOLIO_COM_MAP(CChatSessionService, IChatSessionService)

    HRESULT STDMETHODCALLTYPE GetDiscussSession(DWORD dwDiscussUin, IJMMsgSession** ppSession) override {
        if (ppSession == nullptr) return E_POINTER;
        *ppSession = nullptr;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            if (dwDiscussUin == 0 || World().missing.count(dwDiscussUin) != 0) return E_FAIL;
        }
        CJMComPtr<com::CComObjectNoLock<CMsgSession>> spSession;
        const HRESULT hr = com::MakeObject(spSession);
        if (FAILED(hr)) return hr;
        spSession->Init(dwDiscussUin);
        *ppSession = spSession.Detach();
        return S_OK;
    }
};

}  // namespace

namespace Util::ChatSession {

BOOL LoadCharFormatConfig(CHARFORMATW* pcf) {
    if (pcf == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    *pcf = World().charFormat;
    return TRUE;
}

}  // namespace Util::ChatSession

namespace tiller::sim {

CJMComPtr<IUnknown> NewChatSessionService() {
    CJMComPtr<com::CComObjectNoLock<CChatSessionService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

void SetMsgSessionMissing(DWORD dwDiscussUin, bool missing) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (missing)
        World().missing.insert(dwDiscussUin);
    else
        World().missing.erase(dwDiscussUin);
}

void SetSendMsgResult(HRESULT hr) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().hrSend = hr;
}

std::vector<SentMsg> SentMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().sent;
}

void SetSentMsgObserver(std::function<void(const SentMsg&)> observer) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().observer = std::move(observer);
}

void SetCharFormat(const CHARFORMATW& cf) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().charFormat = cf;
}

void ResetChatSessionService() {
    std::vector<SentMsg> gone;
    std::lock_guard<std::mutex> guard(World().lock);
    World().missing.clear();
    World().hrSend = S_OK;
    gone.swap(World().sent);
    World().charFormat = DefaultCharFormat();
}

}  // namespace tiller::sim

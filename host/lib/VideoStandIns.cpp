#include "VideoStandIns.h"

#include <algorithm>

#include "HostCore.h"
#include "StandInElement.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr DWORD kMainViewChanged = 0x10066;
constexpr DWORD kViewsChanged = 0x10067;
constexpr DWORD kMemberVideo = 2;
constexpr INT kMaxVideoState = 3;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

CHostCore* g_pCore = nullptr;

void Record(const std::string& text) {
    Calls().push_back(text);
    if (g_pCore != nullptr) g_pCore->Tell("stand-in", text);
}

DWORD UinOf(ICFVideoCtrl* pCtrl) {
    DWORD dwUin = 0;
    if (pCtrl != nullptr) pCtrl->GetUin(&dwUin);
    return dwUin;
}

std::string NameOf(ICFVideoCtrl* pCtrl) {
    CJMBSTR bsName;
    if (pCtrl != nullptr) pCtrl->GetName(&bsName);
    return static_cast<BSTR>(bsName) != nullptr ? hearth::WideToUtf8(static_cast<BSTR>(bsName)) : std::string();
}

// A member's video window. Its framework interfaces (events and messages included) are the
// element's own, so the element it built stands for it in the tree.
class CStandInWatchVideo : public com::CComObjectRootEx, public TElementForward<ICFWatchMainVideoCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFWatchMainVideoCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInWatchVideo, ICFWatchMainVideoCtrl,
                                                     com::Via<ICFVideoCtrl, ICFWatchMainVideoCtrl>>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        return BuildFromConferenceLayout(g_pCore, L"CFVideoWin.xml|CFVideoWin", pParent, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override {
        if (nMode < 1 || nMode > 3 || nMode == m_nViewMode) return E_INVALIDARG;
        m_nViewMode = nMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetChatInfo(DWORD dwChatUin, DWORD nChatType) override {
        m_dwChatUin = dwChatUin;
        m_dwChatType = nChatType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD* pdwUin, DWORD* pdwType) override {
        if (pdwUin != nullptr) *pdwUin = m_dwChatUin;
        if (pdwType != nullptr) *pdwType = m_dwChatType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin) override {
        m_dwUin = dwUin;
        if (dwUin == 0) return S_OK;
        CJMComPtr<IZKElement> spName = Named(m_spInner, L"UserNameStatic");
        if (!spName) return E_FAIL;
        spName->SetText(std::to_wstring(dwUin).c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) override {
        if (pdwUin != nullptr) *pdwUin = m_dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) override {
        if (pElements == nullptr) return E_POINTER;
        if (CJMComPtr<IZKElement> sp = Named(m_spInner, L"TipsFrame")) pElements->push_back(sp);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) override {
        if (ppFrame == nullptr) return E_POINTER;
        *ppFrame = Named(m_spInner, L"VideoFrame").Detach();
        return *ppFrame != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* pSize) override {
        if (pSize != nullptr) *pSize = m_size;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* pdwType) override {
        if (pdwType != nullptr) *pdwType = kMemberVideo;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanFullScreen(BOOL* pbCan) override {
        if (pbCan == nullptr) return E_FAIL;
        *pbCan = TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) override {
        if (pbNeed == nullptr) return E_FAIL;
        *pbNeed = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnLayoutNotify(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetVideoState(INT nState) override {
        if (nState == m_nVideoState || nState > kMaxVideoState) return E_INVALIDARG;
        if (nState < 0) return E_FAIL;
        m_nVideoState = nState;
        Record("VideoWin.SetVideoState " + std::to_string(m_dwUin) + " " + std::to_string(nState));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoState(INT* pnState) override {
        if (pnState == nullptr) return E_INVALIDARG;
        *pnState = m_nVideoState;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetInfoPanelParam(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetVideoSize(const SIZE* pSize) override {
        if (pSize != nullptr) m_size = *pSize;
        return S_OK;
    }
    INT STDMETHODCALLTYPE GetViewMode() override { return m_nViewMode; }

private:
    INT m_nVideoState = 0;
    INT m_nViewMode = 0;
    DWORD m_dwUin = 0;
    DWORD m_dwChatUin = 0;
    DWORD m_dwChatType = static_cast<DWORD>(-1);
    SIZE m_size{0, 0};
};

class CStandInVideoLayout : public com::CComObjectRootEx, public TElementForward<ICFVideoLayoutCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFVideoLayoutCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInVideoLayout, ICFVideoLayoutCtrl>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    void SetElement(IZKElement* pElement) { m_spInner = pElement; }

    HRESULT STDMETHODCALLTYPE GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override {
        if (pList == nullptr) return E_POINTER;
        *pList = m_views;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLayoutFlag(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddVideoCtrl(ICFVideoCtrl* pCtrl) override {
        if (pCtrl == nullptr || Find(pCtrl) != m_views.end()) return E_FAIL;
        DWORD dwType = 0;
        pCtrl->GetVideoType(&dwType);
        const bool bFront = std::none_of(m_views.begin(), m_views.end(), [&](const CJMComPtr<ICFVideoCtrl>& sp) {
            DWORD dwHeld = 0;
            sp->GetVideoType(&dwHeld);
            return dwHeld >= dwType;
        });
        if (bFront)
            m_views.insert(m_views.begin(), CJMComPtr<ICFVideoCtrl>(pCtrl));
        else
            m_views.emplace_back(pCtrl);
        if (m_spInner) m_spInner->AddChild(com::QueryTo<IZKElement>(pCtrl), 0);
        Record("Layout.Add " + NameOf(pCtrl));
        if (bFront) FireMainViewChanged(pCtrl);
        Fire(kViewsChanged, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReplaceVideoCtrl(ICFVideoCtrl*, ICFVideoCtrl*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DelVideoCtrl(ICFVideoCtrl* pCtrl) override {
        auto it = Find(pCtrl);
        if (it == m_views.end()) return E_FAIL;
        const bool bWasFirst = it == m_views.begin();
        m_views.erase(it);
        if (m_spInner) m_spInner->RemoveChild(com::QueryTo<IZKElement>(pCtrl));
        Record("Layout.Del " + NameOf(pCtrl));
        if (bWasFirst && !m_views.empty()) FireMainViewChanged(m_views.front());
        Fire(kViewsChanged, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainVideoCtrl(ICFVideoCtrl** ppCtrl) override {
        if (ppCtrl == nullptr || m_views.empty()) return E_FAIL;
        return m_views.front().CopyTo(ppCtrl);
    }
    HRESULT STDMETHODCALLTYPE SetMainVideoCtrl(ICFVideoCtrl* pCtrl) override {
        auto it = Find(pCtrl);
        if (m_views.size() < 2 || it == m_views.end() || it == m_views.begin()) return E_FAIL;
        std::iter_swap(it, m_views.begin());
        FireMainViewChanged(pCtrl);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateVideoSizes(const std::map<DWORD, SIZE>* pSizes) override {
        if (pSizes == nullptr) return E_POINTER;
        std::string changed;
        for (const CJMComPtr<ICFVideoCtrl>& spView : m_views) {
            const DWORD dwUin = UinOf(spView);
            auto itSize = pSizes->find(dwUin);
            if (itSize == pSizes->end() && dwUin == Util::Contact::GetSelfUin()) itSize = pSizes->find(0);
            CJMComPtr<ICFWatchMainVideoCtrl> spWatch = com::QueryTo<ICFWatchMainVideoCtrl>(spView.p());
            if (itSize == pSizes->end() || !spWatch) continue;
            SIZE current{0, 0};
            spWatch->GetVideoSize(&current);
            if (current.cx == itSize->second.cx && current.cy == itSize->second.cy) continue;
            spWatch->SetVideoSize(&itSize->second);
            changed += " " + std::to_string(dwUin) + "=" + std::to_string(itSize->second.cx) + "x" +
                       std::to_string(itSize->second.cy);
        }
        if (!changed.empty()) Record("Layout.Sizes" + changed);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOverlayCtrls(ICFVideoCtrl* pCtrl, std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override {
        if (pList == nullptr) return E_FAIL;
        if (m_views.size() == 2 && !m_views.empty() && m_views.front().p() == pCtrl) pList->push_back(m_views[1]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NotifyMainVideoCtrl(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSplitView(BOOL bSplit) override {
        m_bSplit = bSplit;
        Record(std::string("Layout.SetSplitView ") + (bSplit ? "1" : "0"));
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsSplitView() override { return m_bSplit; }

private:
    std::vector<CJMComPtr<ICFVideoCtrl>>::iterator Find(ICFVideoCtrl* pCtrl) {
        return std::find_if(m_views.begin(), m_views.end(),
                            [&](const CJMComPtr<ICFVideoCtrl>& sp) { return pCtrl != nullptr && sp.p() == pCtrl; });
    }
    void Fire(DWORD dwEvent, IJMData* pData) {
        if (m_spInner) zk::sim::FireEvent(m_spInner, dwEvent, pData);
    }
    void FireMainViewChanged(ICFVideoCtrl* pCtrl) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetPtr("ul64Arg0", pCtrl);
        spData->SetDWord("ul64Arg1", 3);
        Fire(kMainViewChanged, spData);
    }

    std::vector<CJMComPtr<ICFVideoCtrl>> m_views;
    BOOL m_bSplit = TRUE;
};

}  // namespace

void OfferVideoStandIns(CHostCore& core) {
    g_pCore = &core;
    if (core.HasClass(com::IidOf<ICFWatchMainVideoCtrl>())) return;
    core.NoteStandIn(com::IidOf<ICFWatchMainVideoCtrl>(), "ICFWatchMainVideoCtrl",
                     "a member's video window built from \"CFVideoWin.xml|CFVideoWin\"");
    core.RegisterObjectFactory(com::IidOf<ICFWatchMainVideoCtrl>(), [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<CStandInWatchVideo>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}

CJMComPtr<ICFVideoLayoutCtrl> NewStandInVideoLayout(IZKElement* pElement) {
    if (pElement == nullptr) return nullptr;
    CJMComPtr<com::CComObjectNoLock<CStandInVideoLayout>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    sp->SetElement(pElement);
    return CJMComPtr<ICFVideoLayoutCtrl>(static_cast<ICFVideoLayoutCtrl*>(sp.p()));
}

std::vector<std::string> VideoStandInCalls() { return Calls(); }
void ClearVideoStandInCalls() { Calls().clear(); }

}  // namespace host

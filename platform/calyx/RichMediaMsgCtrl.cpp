/*
 * Implements a card control that records what it is told, and a service that answers bubble styles
 * from a settable table. Each control owns a GUI element, which it puts into its owner and through
 * which a simulated click is raised. Controls enter a shared list when constructed and leave it
 * when destroyed; the functions of calyx::sim use that list to find the object behind an interface
 * pointer. One mutex guards the list and the bubble table, and it is not held while a click event
 * is fired.
 */
#include "calyx/RichMediaMsgCtrl.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "calyx/RichMediaSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "zk/ZKObject.h"

namespace {

class CRichMediaMsgCtrl;

// The controls alive (not held) and the bubble styles; UI thread, but guarded, as the rest of
// the library's world is.
struct RichMediaWorld {
    std::mutex lock;
    // Plain pointers, because a counted reference here would keep a control alive for good; the
    // destructor takes its own entry out.
    std::vector<CRichMediaMsgCtrl*> ctrls;
    std::map<DWORD, DWORD> bubbleIds;
    bool bubbleAnswers = true;
};

RichMediaWorld& World() {
    static auto* world = new RichMediaWorld;  // never destroyed: read until the process ends
    return *world;
}

// The card control: its own element of the GUI framework answers the element interfaces.
class CRichMediaMsgCtrl : public com::CComObjectRootEx, public IRichMediaMsgCtrl {
public:
    // The entry is made before FinalConstruct can run, so a control whose element could not be
    // made is listed too until it is destroyed.
    CRichMediaMsgCtrl() {
        std::lock_guard<std::mutex> guard(World().lock);
        World().ctrls.push_back(this);
    }
    ~CRichMediaMsgCtrl() {
        std::lock_guard<std::mutex> guard(World().lock);
        std::erase(World().ctrls, this);
    }

    // A failure here leaves spElement unset, which is why Init and InternalQueryInterface test it
    // first.
    HRESULT FinalConstruct() {
        const HRESULT hr =
            Util::ZK::CreateObject(com::IidOf<IZKControl>(), com::IidOf<IZKElement>(), m_state.spElement.ppv());
        if (FAILED(hr)) return hr;
        m_state.spElement->SetName(L"RichMediaMsgCtrl");
        return S_OK;
    }

    // The control's own interfaces are tried first. Only E_NOINTERFACE passes the question on to
    // the element, so a caller can ask the control for IZKElement and get the inner element;
    // another error is returned as it is.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CRichMediaMsgCtrl, IRichMediaMsgCtrl>(this, riid, ppv);
        if (hr != E_NOINTERFACE || !m_state.spElement) return hr;
        return m_state.spElement->QueryInterface(riid, ppv);
    }
    IUnknown* GetUnknown() { return static_cast<IRichMediaMsgCtrl*>(this); }

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pOwner, IJMData* pCreateData) override {
        Called("Init");
        m_state.spOwner = pOwner;
        m_state.bCreateData = pCreateData != nullptr;
        // Without an owner the call still succeeds and is recorded, but the element is put
        // nowhere. Of the creation bag only its presence is kept.
        if (pOwner != nullptr && m_state.spElement) pOwner->AddChild(m_state.spElement, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszText) override { return Text("SetTitle", m_state.title, pszText); }
    HRESULT STDMETHODCALLTYPE SetImage(LPCWSTR pszPath) override { return Text("SetImage", m_state.image, pszPath); }
    HRESULT STDMETHODCALLTYPE SetContent(LPCWSTR pszText) override {
        return Text("SetContent", m_state.content, pszText);
    }
    HRESULT STDMETHODCALLTYPE SetAbstract(LPCWSTR pszText) override {
        return Text("SetAbstract", m_state.abstractText, pszText);
    }
    HRESULT STDMETHODCALLTYPE SetResponse(LPCWSTR pszText) override {
        return Text("SetResponse", m_state.response, pszText);
    }
    // Only recorded: the element stays in its owner, and the references in m_state last until the
    // control is destroyed or they are replaced.
    HRESULT STDMETHODCALLTYPE Uninit() override {
        Called("Uninit");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetShowMode(DWORD dwMode) override {
        Called("SetShowMode");
        m_state.dwShowMode = dwMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCustomData(IJMData* pData) override {
        Called("SetCustomData");
        m_state.spCustomData = pData;
        return S_OK;
    }

    const calyx::sim::RichMediaCtrlState& State() const { return m_state; }

    // Each click gets a fresh bag, with the custom data bag itself under "extData", so listeners
    // see the very object given to SetCustomData. False means that the element takes no events or
    // no bag could be made; whether anyone listened is not reported.
    bool Click() {
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_state.spElement.p());
        if (!spEvents) return false;
        CJMComPtr<IJMData> spParam = Util::Data::NewData();
        if (!spParam) return false;
        if (m_state.spCustomData) spParam->SetData("extData", m_state.spCustomData);
        const CJMComPtr<IZKEventSupporter> spHold = spEvents;  // a listener may let the control go
        spHold->FireEvent(ZKEvent_RichMediaMsgCtrlClick, spParam);
        return true;
    }

private:
    void Called(const char* pszName) { m_state.calls.emplace_back(pszName); }
    HRESULT Text(const char* pszName, std::wstring& field, LPCWSTR pszText) {
        Called(pszName);
        // A null text clears the field, as constructing a wstring from null is not allowed.
        field = pszText != nullptr ? pszText : L"";
        return S_OK;
    }

    calyx::sim::RichMediaCtrlState m_state;
};

class CMsgBubbleService : public com::CComObjectRootEx, public IMsgBubbleService {
public:
    FOLIO_COM_MAP(CMsgBubbleService, IMsgBubbleService)

    HRESULT STDMETHODCALLTYPE GetBubbleInfo(DWORD dwUin, DWORD dwType, IJMData** ppInfo) override {
        if (ppInfo == nullptr) return E_POINTER;
        *ppInfo = nullptr;
        DWORD dwBubbleId = 0;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // An account without an entry is no error. After SetMsgBubbleId(10, 7), account 10
            // with type 1 gets 7 and account 11 gets 0, while type 2 gets E_FAIL for both.
            if (!World().bubbleAnswers || dwType != 1) return E_FAIL;
            auto it = World().bubbleIds.find(dwUin);
            if (it != World().bubbleIds.end()) dwBubbleId = it->second;
        }
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        if (!spInfo) return E_OUTOFMEMORY;
        spInfo->SetDWord("dwMsgBubbleID", dwBubbleId);
        *ppInfo = spInfo.Detach();
        return S_OK;
    }
};

// The control behind an interface pointer of this library, held; null for another's.
CJMComPtr<IRichMediaMsgCtrl> Own(IRichMediaMsgCtrl* pCtrl, CRichMediaMsgCtrl*& pObject) {
    pObject = nullptr;
    if (pCtrl == nullptr) return {};
    // The pointer is only compared with the list, never called, until it is known to be one of
    // ours. The reference is taken under the same lock, before the entry can be removed.
    std::lock_guard<std::mutex> guard(World().lock);
    for (CRichMediaMsgCtrl* p : World().ctrls) {
        if (static_cast<IRichMediaMsgCtrl*>(p) == pCtrl) {
            pObject = p;
            return CJMComPtr<IRichMediaMsgCtrl>(pCtrl);
        }
    }
    return {};
}

}  // namespace

namespace calyx::sim {

HRESULT CreateRichMediaMsgCtrl(REFIID riid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CJMComPtr<com::CComObjectNoLock<CRichMediaMsgCtrl>> spCtrl;
    const HRESULT hr = com::MakeObject(spCtrl);
    if (FAILED(hr)) return hr;
    // The query adds the caller's reference and spCtrl drops its own on return. If riid is not
    // supported, that was the last one: the control is destroyed and the error returned.
    return spCtrl->QueryInterface(riid, out);
}

std::vector<CJMComPtr<IRichMediaMsgCtrl>> RichMediaCtrls() {
    std::vector<CJMComPtr<IRichMediaMsgCtrl>> ctrls;
    std::lock_guard<std::mutex> guard(World().lock);
    for (CRichMediaMsgCtrl* p : World().ctrls) {
        // One that is being destroyed has no reference left to take.
        if (p->RefCount() == 0) continue;
        ctrls.emplace_back(static_cast<IRichMediaMsgCtrl*>(p));
    }
    return ctrls;
}

RichMediaCtrlState RichMediaCtrlStateOf(IRichMediaMsgCtrl* pCtrl) {
    CRichMediaMsgCtrl* pObject = nullptr;
    // Holds the control until its state has been copied into the result.
    const CJMComPtr<IRichMediaMsgCtrl> spHold = Own(pCtrl, pObject);
    return pObject != nullptr ? pObject->State() : RichMediaCtrlState{};
}

bool ClickRichMediaCtrl(IRichMediaMsgCtrl* pCtrl) {
    CRichMediaMsgCtrl* pObject = nullptr;
    // Held for the whole click, since Click still runs in the object while listeners may drop
    // their references.
    const CJMComPtr<IRichMediaMsgCtrl> spHold = Own(pCtrl, pObject);
    return pObject != nullptr && pObject->Click();
}

CJMComPtr<IUnknown> NewMsgBubbleService() {
    CJMComPtr<com::CComObjectNoLock<CMsgBubbleService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

void SetMsgBubbleId(DWORD dwUin, DWORD dwBubbleId) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().bubbleIds[dwUin] = dwBubbleId;
}

void SetMsgBubbleAnswers(bool answers) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().bubbleAnswers = answers;
}

void ResetMsgBubbles() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().bubbleIds.clear();
    World().bubbleAnswers = true;
}

}  // namespace calyx::sim

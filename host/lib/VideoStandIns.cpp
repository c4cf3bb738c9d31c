/*
 * Registers a factory for a member's video window when the core has no such class. Each window
 * builds its element tree from the conference layout in Create, passes framework calls on to that
 * tree and otherwise remembers what it is told, so that the getters give it back. Accepted state
 * changes go to one list shared by all windows and to the core. OfferVideoStandIns has to run
 * first, because both Create and the recording use the core it stores.
 */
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

// The type these windows report; HeldVideo compares it when it searches a layout.
constexpr DWORD kMemberVideo = 2;
constexpr INT kMaxVideoState = 3;

// A static inside the function is built on first use, so the list exists whenever it is first
// asked for.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Not owned. While it is null, Record still fills the list but tells no one.
CHostCore* g_pCore = nullptr;

void Record(const std::string& text) {
    Calls().push_back(text);
    if (g_pCore != nullptr) g_pCore->Tell("stand-in", text);
}

// A member's video window. Its framework interfaces (events and messages included) are the
// element's own, so the element it built stands for it in the tree.
class CStandInWatchVideo : public com::CComObjectRootEx, public TElementForward<ICFWatchMainVideoCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFWatchMainVideoCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // The window's own interfaces are tried first; what they do not cover is asked of the
        // inner element.
        const HRESULT hr = com::detail::QueryEntries<CStandInWatchVideo, ICFWatchMainVideoCtrl,
                                                     com::Via<ICFVideoCtrl, ICFWatchMainVideoCtrl>>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        // Fills m_spInner, in which the methods below look up their named elements.
        return BuildFromConferenceLayout(g_pCore, L"CFVideoWin.xml|CFVideoWin", pParent, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override {
        // Accepts 1 to 3 and refuses the mode already set. The mode starts at 0, so the first
        // valid call passes, and 0 can never be set again.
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
        // The number is stored before the name element is looked up, so GetUin returns it even
        // when this method ends with E_FAIL. Zero leaves the shown text as it is.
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
        // Appends to the caller's list without clearing it; a missing element is no error.
        if (CJMComPtr<IZKElement> sp = Named(m_spInner, L"TipsFrame")) pElements->push_back(sp);
        return S_OK;
    }
    // Detach hands its reference to the caller, who has to release it.
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) override {
        if (ppFrame == nullptr) return E_POINTER;
        *ppFrame = Named(m_spInner, L"VideoFrame").Detach();
        return *ppFrame != nullptr ? S_OK : E_FAIL;
    }
    // Reports 0 by 0 until SetVideoSize has given a size.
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
        // The state starts at 0, so setting 0 first is refused as a repeat. After 2, another 2 or
        // a 4 gives E_INVALIDARG, and -1 gives E_FAIL. Refused calls change nothing and are not
        // recorded.
        if (nState == m_nVideoState || nState > kMaxVideoState) return E_INVALIDARG;
        if (nState < 0) return E_FAIL;
        m_nVideoState = nState;
        // Carries the member number known at this moment, which is 0 if SetUin has not run.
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

}  // namespace

void OfferVideoStandIns(CHostCore& core) {
    // Stored before the class check, so the pointer is set even when no factory is registered.
    g_pCore = &core;
    if (core.HasClass(com::IidOf<ICFWatchMainVideoCtrl>())) return;
    core.NoteStandIn(com::IidOf<ICFWatchMainVideoCtrl>(), "ICFWatchMainVideoCtrl",
                     "a member's video window built from \"CFVideoWin.xml|CFVideoWin\"");
    core.RegisterObjectFactory(com::IidOf<ICFWatchMainVideoCtrl>(), [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // sp holds the new object during the query. The caller's own reference comes from
        // QueryInterface, so if that fails the object goes away with sp.
        CJMComPtr<com::CComObjectNoLock<CStandInWatchVideo>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}

// Returns a copy, which a later ClearVideoStandInCalls does not change.
std::vector<std::string> VideoStandInCalls() { return Calls(); }
void ClearVideoStandInCalls() { Calls().clear(); }

}  // namespace host

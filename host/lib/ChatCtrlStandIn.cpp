#include "ChatCtrlStandIn.h"

#include "ElementForward.h"
#include "HostCore.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "quillon/TaskFactory.h"
#include "zk/ElementExt.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr HRESULT kNothingToSend = static_cast<HRESULT>(0xE0632711u);
constexpr DWORD kQuickbarDelayMs = 50;

struct ChatCtrlWorld {
    std::vector<std::string> calls;
    CJMComPtr<IJMMsgPack> spInput;
    HRESULT hrInput = S_OK;
};
ChatCtrlWorld& World() {
    static ChatCtrlWorld world;
    return world;
}

std::string Narrow(LPCWSTR psz) { return psz != nullptr ? hearth::WideToUtf8(psz) : std::string(); }

class CStandInChatFrameCtrl : public com::CComObjectRootEx, public TElementForward<ICFChatFrameCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFChatFrameCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInChatFrameCtrl, ICFChatFrameCtrl, IZKControl, IZKFrame,
                                                     IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    void Init(CHostCore& core, IZKElement* pInner) {
        m_pCore = &core;
        m_spInner = pInner;
    }

    HRESULT STDMETHODCALLTYPE AddMsg(IJMData*, DWORD) override { return Record("AddMsg"); }
    HRESULT STDMETHODCALLTYPE AddTipMsg(INT nIcon, BSTR bsText, INT nType) override {
        return Record("AddTipMsg " + std::to_string(nIcon) + " " + Narrow(bsText) + " " + std::to_string(nType));
    }
    HRESULT STDMETHODCALLTYPE AddSysFace(INT) override { return Record("AddSysFace"); }
    HRESULT STDMETHODCALLTYPE GetInputMsg(IUnknown** ppMsg) override {
        if (ppMsg == nullptr) return E_POINTER;
        *ppMsg = nullptr;
        Record("GetInputMsg");
        if (FAILED(World().hrInput)) return World().hrInput;
        if (!World().spInput) return kNothingToSend;
        *ppMsg = World().spInput.p();
        (*ppMsg)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearInput() override {
        World().spInput = nullptr;
        return Record("ClearInput");
    }
    HRESULT STDMETHODCALLTYPE SetInputFocus() override { return Record("SetInputFocus"); }
    HRESULT STDMETHODCALLTYPE OnPicUploadProgress(IJMData*) override { return Record("OnPicUploadProgress"); }
    HRESULT STDMETHODCALLTYPE OnPicInfo(IJMData* pData) override {
        CJMStringW strPath;
        Util::Data::GetJMDataStr(pData, "strPicPath", strPath);
        return Record("OnPicInfo " + Narrow(strPath));
    }
    HRESULT STDMETHODCALLTYPE ScrollToPos(BOOL, INT) override { return Record("ScrollToPos"); }
    HRESULT STDMETHODCALLTYPE SetQuickbarConfig(IJMData* pConfig) override {
        GUID guidPoint = GUID_NULL;
        if (pConfig != nullptr) pConfig->GetGUID("guidExtPointId", &guidPoint);
        Record("SetQuickbarConfig");
        CJMComPtr<CStandInChatFrameCtrl> spSelf(this);
        Quillon::PostTaskToLoop([spSelf, guidPoint] { spSelf->BuildQuickbar(guidPoint); }, kQuickbarDelayMs);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetInputEdit(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateInputFont(LONG nValue) override {
        return Record("UpdateInputFont " + std::to_string(nValue));
    }

private:
    HRESULT Record(const std::string& text) {
        World().calls.push_back(text);
        if (m_pCore != nullptr) m_pCore->Tell("stand-in", "ChatFrameCtrl." + text);
        return S_OK;
    }

    // Asks every element extension at the point for its control under the quick-bar frame.
    void BuildQuickbar(REFGUID guidPoint) {
        CJMComPtr<IZKElement> spBar;
        if (m_pCore == nullptr || !m_spInner || FAILED(m_spInner->GetElementByName(L"QuickbarFrame", &spBar)) ||
            !spBar)
            return;
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        CJMBSTR bsTarget(L"default");
        int nButtons = 0;
        for (const RegistrationInfo& info : m_pCore->Registrations(guidPoint)) {
            CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(info.listener.p());
            CJMComPtr<IZKControl> spButton;
            if (spExt && SUCCEEDED(spExt->GetControl(info.key, bsTarget.m_str, spQuery, spBar, &spButton)) &&
                spButton)
                ++nButtons;
        }
        Record("quick bar " + std::to_string(nButtons) + " buttons");
    }

    CHostCore* m_pCore = nullptr;
};

// A quick-bar button: a button element named after its kind, under the parent.
template <const wchar_t* kName>
class CStandInQuickbarBtn : public com::CComObjectRootEx, public TElementForward<ICFChatFrameQuickbarBtn> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFChatFrameQuickbarBtn*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInQuickbarBtn, ICFChatFrameQuickbarBtn, IZKControl,
                                                     IZKFrame, IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        if (pParent == nullptr) return E_INVALIDARG;
        m_spInner = zk::sim::NewTypedElement(L"button", kName, pParent);
        return m_spInner ? S_OK : E_FAIL;
    }
};

constexpr wchar_t kFaceBtn[] = L"QuickbarFaceBtn";
constexpr wchar_t kPictureBtn[] = L"QuickbarPictureBtn";
constexpr wchar_t kScrCapBtn[] = L"QuickbarScrCapBtn";

template <class T>
void OfferButton(CHostCore& core, REFCLSID clsid, const char* pszName) {
    if (core.HasClass(clsid)) return;
    core.NoteStandIn(clsid, pszName, "a quick-bar button built under the chat box's quick bar");
    core.RegisterObjectFactory(clsid, [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}

}  // namespace

CJMComPtr<ICFChatFrameCtrl> NewChatCtrlStandIn(CHostCore& core, IZKElement* pInner) {
    CJMComPtr<com::CComObjectNoLock<CStandInChatFrameCtrl>> sp;
    if (pInner == nullptr || FAILED(com::MakeObject(sp))) return nullptr;
    sp->Init(core, pInner);
    return CJMComPtr<ICFChatFrameCtrl>(static_cast<ICFChatFrameCtrl*>(sp.p()));
}

void SetChatInput(IJMMsgPack* pPack, HRESULT hrInput) {
    World().spInput = pPack;
    World().hrInput = hrInput;
}

std::vector<std::string> ChatCtrlCalls() { return World().calls; }

void ClearChatCtrlCalls() {
    World().calls.clear();
    World().spInput = nullptr;
    World().hrInput = S_OK;
}

void OfferQuickbarButtonStandIns(CHostCore& core) {
    OfferButton<CStandInQuickbarBtn<kFaceBtn>>(core, CLSID_CFChatFrameQuickbarFaceBtn, "CCFChatFrameQuickbarFaceBtn");
    OfferButton<CStandInQuickbarBtn<kPictureBtn>>(core, CLSID_CFChatFrameQuickbarPictureBtn,
                                                  "CCFChatFrameQuickbarPictureBtn");
    OfferButton<CStandInQuickbarBtn<kScrCapBtn>>(core, CLSID_CFChatFrameQuickbarScrCapBtn,
                                                 "CCFChatFrameQuickbarScrCapBtn");
}

}  // namespace host

// A recording chat control for the chat logic's tests, made by the chat control's class id:
// built from the chat's own layout, every call recorded, an input box a test fills, and a
// quick bar that asks the element extensions at the configured point for their buttons 50 ms
// after SetQuickbarConfig.
#pragma once

#include <string>
#include <vector>

#include "zk/ZKXtml.h"
#include "ConfWindowCtrl.h"
#include "ElementForward.h"
#include "HostCore.h"
#include "base/ConfUtil.h"
#include "base/ZKHelpers.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "quillon/TaskFactory.h"
#include "tiller/MsgPack.h"
#include "zk/ElementExt.h"

namespace chatfake {

// Stands in for the chat control in tests: calls on it end up as text in one process-wide log, and
// the input it hands out is whatever a test placed there. OfferFakeChatCtrl registers a factory in
// a host core; an object made by it gets that core from Init, builds the layout in Create and
// records from then on. Log and input live outside the control, so a test can set and read them
// without holding it, and they outlast it until they are cleared. The quick bar, built later by a
// posted task, needs both Init and Create to have run by then.
struct World {
    std::vector<std::string> calls;
    CJMComPtr<IJMMsgPack> spInput;
    HRESULT hrInput = S_OK;
};
// A local static of an inline function is one object for the whole program, so the control and a
// test in another source file see the same log.
inline World& TheWorld() {
    static World world;
    return world;
}
// Returns a copy, so a list that a test holds does not change when later calls are recorded or the
// log is cleared.
inline std::vector<std::string> ChatCtrlCalls() { return TheWorld().calls; }
inline void ClearChatCtrlCalls() {
    TheWorld().calls.clear();
    TheWorld().spInput = nullptr;
    TheWorld().hrInput = S_OK;
}
// GetInputMsg answers hrInput when it is a failure, else the pack (none: 0xE0632711).
inline void SetChatInput(IJMMsgPack* pPack, HRESULT hrInput = S_OK) {
    TheWorld().spInput = pPack;
    TheWorld().hrInput = hrInput;
}

class CFakeChatFrameCtrl : public com::CComObjectRootEx,
                           public host::TElementForward<ICFChatFrameCtrl>,
                           public IZKCreatable {
public:
    ~CFakeChatFrameCtrl() {
        // Undoes the link made in Create, with the same element and the same pointer; when the
        // layout was never built there is no link to undo.
        if (m_spInner) Util::ZK::ForgetElementController(m_spInner, GetUnknown());
    }
    IUnknown* GetUnknown() { return static_cast<ICFChatFrameCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CFakeChatFrameCtrl, ICFChatFrameCtrl, IZKControl, IZKFrame,
                                                     IZKElement, IDispatch, IZKCreatable>(this, riid, ppv);
        // The control's own interfaces come first; a request for anything else goes on to the
        // inner element.
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    void Init(host::CHostCore& core) { m_pCore = &core; }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
        strLayout += L"CFChatFrame.xml|ChatMsgCtrl";
        CJMComPtr<IZKElement> spInner;
        CreateZKElementByXtml(strLayout.GetString(), &spInner, pParent, nullptr, 0);
        m_spInner = spInner;
        if (m_spInner) Util::ZK::SetElementController(m_spInner, GetUnknown());
        // Success is judged by whether an element came out, not by the result of the layout call.
        return m_spInner ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE CreateUnder(IZKElement* pParent) override { return Create(pParent, nullptr); }
    HRESULT STDMETHODCALLTYPE AddMsg(IJMData*, DWORD) override { return Record("AddMsg"); }
    HRESULT STDMETHODCALLTYPE AddTipMsg(INT nIcon, BSTR bsText, INT nType) override {
        return Record("AddTipMsg " + std::to_string(nIcon) + " " + Narrow(bsText) + " " + std::to_string(nType));
    }
    HRESULT STDMETHODCALLTYPE AddSysFace(INT) override { return Record("AddSysFace"); }
    HRESULT STDMETHODCALLTYPE GetInputMsg(IUnknown** ppMsg) override {
        if (ppMsg == nullptr) return E_POINTER;
        *ppMsg = nullptr;
        // Recorded before the outcome is chosen, so a refused read is in the log too; only a null
        // out pointer leaves no trace.
        Record("GetInputMsg");
        if (FAILED(TheWorld().hrInput)) return TheWorld().hrInput;
        if (!TheWorld().spInput) return static_cast<HRESULT>(0xE0632711u);
        *ppMsg = TheWorld().spInput.p();
        (*ppMsg)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearInput() override {
        // Drops the pack but keeps hrInput: a failure set by the test is still answered
        // afterwards.
        TheWorld().spInput = nullptr;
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
        // The point is read now, since the task keeps only the GUID and not the bag. Without a bag
        // it stays GUID_NULL and the task is posted all the same.
        if (pConfig != nullptr) pConfig->GetGUID("guidExtPointId", &guidPoint);
        Record("SetQuickbarConfig");
        // The task's copy of this pointer holds a reference, so the control cannot be destroyed
        // before the 50 ms are over.
        CJMComPtr<ICFChatFrameCtrl> spSelf(this);
        Quillon::PostTaskToLoop([spSelf, guidPoint] {
            static_cast<CFakeChatFrameCtrl*>(spSelf.p())->BuildQuickbar(guidPoint);
        }, 50);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetInputEdit(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateInputFont(LONG nValue) override {
        return Record("UpdateInputFont " + std::to_string(nValue));
    }

private:
    // A null text becomes an empty one: AddTipMsg(1, nullptr, 2) is recorded as "AddTipMsg 1", two
    // spaces, "2".
    static std::string Narrow(LPCWSTR psz) { return psz != nullptr ? hearth::WideToUtf8(psz) : std::string(); }
    HRESULT Record(const std::string& text) {
        TheWorld().calls.push_back(text);
        return S_OK;
    }
    void BuildQuickbar(REFGUID guidPoint) {
        CJMComPtr<IZKElement> spBar;
        // Without a core, a layout or the bar element nothing is recorded, which differs from
        // "quick bar 0 buttons", where the bar was there but stayed empty.
        if (m_pCore == nullptr || !m_spInner || FAILED(m_spInner->GetElementByName(L"QuickbarExtFrame", &spBar)) ||
            !spBar)
            return;
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        spQuery->SetPtr("pChatFrameCtrl", static_cast<ICFChatFrameCtrl*>(this));
        CJMBSTR bsTarget(L"default");
        int nButtons = 0;
        for (const host::RegistrationInfo& info : m_pCore->Registrations(guidPoint)) {
            CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(info.listener.p());
            CJMComPtr<IZKControl> spButton;
            // Counts a registration only if its listener has the interface, the call succeeds and
            // a button comes back: three registrations with one failing give "quick bar 2
            // buttons".
            if (spExt && SUCCEEDED(spExt->GetControl(info.key, bsTarget.m_str, spQuery, spBar, &spButton)) && spButton)
                ++nButtons;
        }
        Record("quick bar " + std::to_string(nButtons) + " buttons");
    }

    // Not owned: the core has to outlive the control and its pending quick bar task.
    host::CHostCore* m_pCore = nullptr;
};

// Makes the fake the class behind the chat control's id in `core`.
inline void OfferFakeChatCtrl(host::CHostCore& core) {
    host::CHostCore* const pCore = &core;
    core.RegisterObjectFactory(CLSID_CFChatFrameCtrl, [pCore](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<CFakeChatFrameCtrl>> sp;
        const HRESULT hr = com::MakeObject(sp);
        if (FAILED(hr)) return hr;
        // The core is set before any interface is handed out, so a caller never holds a control
        // from this factory that lacks it.
        sp->Init(*pCore);
        return sp->QueryInterface(riid, out);
    });
}

}  // namespace chatfake

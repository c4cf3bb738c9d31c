#include "MainWinFakes.h"

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "DataText.h"
#include "ElementForward.h"
#include "HostCore.h"
#include "IChatFrameToSidebarMgr.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "IConfTabPageLogic.h"
#include "HostObjectKit.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "zk/ZKElementForward.h"

namespace folio::testkit {

namespace {

using namespace host;
using namespace host::hostobj;

CJMComPtr<IZKElement> Named(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> sp;
    if (pRoot != nullptr) pRoot->GetElementByName(pszName, &sp);
    return sp;
}

class CFakeMainWinCtrl : public com::CComObjectRootEx, public TElementForward<IJMCFMainWinCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMCFMainWinCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CFakeMainWinCtrl, IJMCFMainWinCtrl, IZKControl, IZKFrame,
                                                     IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override {
        DWORD dwUin = 0;
        INT nSessionType = 0;
        if (pData == nullptr || FAILED(pData->GetDWord("dwArg0", &dwUin)) || FAILED(pData->GetInt("nArg1", &nSessionType))) {
            Record("MainWinCtrl.Create E_FAIL");
            return E_FAIL;
        }
        INT nUIMode = 1;
        pData->GetInt("nUIMode", &nUIMode);
        m_nUIMode = nUIMode;
        Record("MainWinCtrl.Create dwArg0=" + std::to_string(dwUin) + " nArg1=" + std::to_string(nSessionType) +
               " nUIMode=" + std::to_string(nUIMode));
        if (FAILED(BuildFromLayout(L"CFMainWinCtrl", pParent, m_spInner))) return E_FAIL;
        // The video area as the real control builds it: the state frame, then the layout.
        StateCtrl(pData);
        VideoLayout();
        PlaceToolbar(dwUin, static_cast<LONG>(nSessionType));
        PlaceTopToolbar(dwUin, static_cast<LONG>(nSessionType));
        if (nSessionType == kDiscussionSession && m_nUIMode == 1) ShowDiscussionTabs(dwUin);
        if (m_nUIMode == 0) {
            if (CJMComPtr<IZKElement> spRight = Named(m_spInner, L"RightPanel")) {
                CJMComPtr<IZKElement> spList;
                BuildFromLayout(L"CFMemberListFrame", spRight, spList);
                spRight->SetHidden(FALSE);
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** pp) override {
        if (nIndex < 1 || nIndex > 16 || pp == nullptr) return E_INVALIDARG;
        if (nIndex == 6) {
            if (CJMComPtr<ICFChatFrameCtrl> spChat = ChatCtrl()) *pp = static_cast<ICFChatFrameCtrl*>(spChat.Detach());
            return S_OK;
        }
        if (nIndex == 7) return VideoLayout() ? VideoLayout().CopyTo(reinterpret_cast<ICFVideoLayoutCtrl**>(pp)) : E_FAIL;
        if (nIndex == 1)
            return StateCtrl(nullptr) ? StateCtrl(nullptr).CopyTo(reinterpret_cast<ICFSubVideoStateCtrl**>(pp)) : E_FAIL;
        LPCWSTR pszName = nIndex == 15 ? L"ViewPanel" : nullptr;
        CJMComPtr<IZKElement> sp = pszName != nullptr ? Named(m_spInner, pszName) : CJMComPtr<IZKElement>();
        if (!sp) return E_FAIL;
        *pp = sp.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement** ppContainer, IZKElement** ppTitle) override {
        if (ppContainer == nullptr || ppTitle == nullptr || m_nUIMode != 0) return E_INVALIDARG;
        CJMComPtr<IZKElement> spContainer = Named(m_spInner, L"CFMemberListContainer");
        CJMComPtr<IZKElement> spTitle = Named(m_spInner, L"ListTitle");
        if (!spContainer || !spTitle) return E_INVALIDARG;
        *ppContainer = spContainer.Detach();
        *ppTitle = spTitle.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT a, INT b) override {
        Record("MainWinCtrl.SetViewMode " + std::to_string(a) + "," + std::to_string(b));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTitleText(BSTR bs) override {
        Record("MainWinCtrl.SetTitleText " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RestoreChatWindow() override {
        Record("MainWinCtrl.RestoreChatWindow");
        HideDiscussionTabs();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR bs, BOOL, BOOL) override {
        Record("MainWinCtrl.ShowErrorTip " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL bReset, DWORD dwAdd) override {
        Record("MainWinCtrl.UpdateUnreadMsgCount " + std::to_string(bReset) + "," + std::to_string(dwAdd));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetForbidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD uinLow, DWORD uinHigh, DWORD kindLow, DWORD) override {
        Record("MainWinCtrl.SetSharerInfo " + std::to_string((static_cast<ULONGLONG>(uinHigh) << 32) | uinLow) + "," +
               std::to_string(kindLow));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        Record("MainWinCtrl.Destroy");
        HideDiscussionTabs();
        if (m_spLayout) m_spLayout->Destroy();
        if (m_spStateCtrl) m_spStateCtrl->Destroy();
        return m_spInner ? m_spInner->Destroy() : E_FAIL;
    }

private:
    static constexpr INT kDiscussionSession = 1;
    static constexpr GUID kClsidTabPages = com::GuidFromText("{B0ED688A-5740-4E20-9BAC-48D4232A9C26}");

    // In a discussion's chat window the panel takes the message area: the chat moves into the
    // sidebar and the panel's tabs come up, as the conference window's controls do.
    void ShowDiscussionTabs(DWORD dwUin) {
        if (Core() == nullptr) return;
        m_csidMoved = tagConfSessionID(dwUin, kDiscussionSession);
        CJMComPtr<IChatFrameToSidebarMgr> spMover;
        if (SUCCEEDED(Core()->GetService(com::IidOf<IChatFrameToSidebarMgr>(), spMover.ppv())) && spMover)
            Record("MainWinCtrl moved the chat to the sidebar: " + HresultText(spMover->MoveChatFrameToSidebar(m_csidMoved)));
        if (SUCCEEDED(Core()->CreateObject(kClsidTabPages, com::IidOf<IConfTabPageLogic>(), m_spTabPages.ppv())) &&
            m_spTabPages) {
            m_spTabPages->Init(dwUin, static_cast<IJMCFMainWinCtrl*>(this), 0);
            m_spTabPages->Create();
        }
    }
    void HideDiscussionTabs() {
        if (m_spTabPages) {
            m_spTabPages->Uninit();
            m_spTabPages = nullptr;
        }
        if (m_csidMoved.dwUin == 0 || Core() == nullptr) return;
        CJMComPtr<IChatFrameToSidebarMgr> spMover;
        if (SUCCEEDED(Core()->GetService(com::IidOf<IChatFrameToSidebarMgr>(), spMover.ppv())) && spMover)
            Record("MainWinCtrl restored the chat: " + HresultText(spMover->RestoreChatFrame(m_csidMoved)));
        m_csidMoved = tagConfSessionID();
    }

    // The plug-in's video layout and state frame under "ViewFrame", by their interface ids,
    // made on first request (the state frame from the creation bag).
    CJMComPtr<ICFVideoLayoutCtrl>& VideoLayout() {
        if (!m_spLayout && Core() != nullptr)
            MakeUnderViewFrame(com::IidOf<ICFVideoLayoutCtrl>(), m_spLayout, nullptr);
        return m_spLayout;
    }
    CJMComPtr<ICFSubVideoStateCtrl>& StateCtrl(IJMData* pData) {
        if (!m_spStateCtrl && Core() != nullptr)
            MakeUnderViewFrame(com::IidOf<ICFSubVideoStateCtrl>(), m_spStateCtrl, pData);
        return m_spStateCtrl;
    }
    template <class I>
    void MakeUnderViewFrame(REFIID iid, CJMComPtr<I>& spOut, IJMData* pData) {
        CJMComPtr<I> spCtrl;
        if (FAILED(Core()->CreateObject(iid, iid, spCtrl.ppv())) || !spCtrl) return;
        if (FAILED(spCtrl->Create(Named(m_spInner, L"ViewFrame"), pData))) return;
        spOut = spCtrl;
    }

    // The chat control the layout made by its class id in "ChatCtrl".
    CJMComPtr<ICFChatFrameCtrl> ChatCtrl() {
        return com::QueryTo<ICFChatFrameCtrl>(Named(m_spInner, L"ChatCtrl").p());
    }

    // The toolbar goes into "ToolBar" through the session's toolbar logic, as the real
    // control places it.
    void PlaceToolbar(DWORD dwUin, LONG nSessionType) {
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IUnknown> spLogic;
        if (Core() == nullptr || FAILED(Core()->GetService(com::IidOf<IConfService>(), spService.ppv())) ||
            !spService || FAILED(spService->GetSession(dwUin, nSessionType, &spSession)) || !spSession ||
            FAILED(spSession->GetLogic(com::IidOf<IConfToolbarLogic>(), &spLogic)) || !spLogic)
            return;
        CJMComPtr<IConfToolbarLogic> spToolbarLogic = com::QueryTo<IConfToolbarLogic>(spLogic.p());
        CJMComPtr<IJMCFToolbar> spToolbar;
        if (spToolbarLogic && SUCCEEDED(spToolbarLogic->GetToolbar(Named(m_spInner, L"ToolBar"), &spToolbar)))
            Record("MainWinCtrl placed the toolbar");
    }

    // The top toolbar goes into "TopToolbarFrame", made by its class as the real control does.
    void PlaceTopToolbar(DWORD dwUin, LONG nSessionType) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (Core() == nullptr || !spBag ||
            FAILED(Core()->CreateObject(com::IidOf<IJMCFTopToolbarCtrl>(), com::IidOf<IJMCFTopToolbarCtrl>(),
                                        m_spTopToolbar.ppv())) ||
            !m_spTopToolbar)
            return;
        spBag->SetDWord("dwUin", dwUin);
        spBag->SetInt("nChatType", ConfSessionKindToChatType(static_cast<DWORD>(nSessionType)));
        spBag->SetInt("nSessionType", static_cast<INT>(nSessionType));
        Record("MainWinCtrl placed the top toolbar: " +
               HresultText(m_spTopToolbar->Create(Named(m_spInner, L"TopToolbarFrame"), spBag)));
    }

    INT m_nUIMode = 1;
    CJMComPtr<IJMCFTopToolbarCtrl> m_spTopToolbar;
    CJMComPtr<ICFVideoLayoutCtrl> m_spLayout;
    CJMComPtr<ICFSubVideoStateCtrl> m_spStateCtrl;
    CJMComPtr<IConfTabPageLogic> m_spTabPages;
    tagConfSessionID m_csidMoved;
};

class CFakeMainWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<CFakeMainWin, ICFMainWin> {
public:
    IZKElement* ForwardTarget() const { return m_spInner.p(); }
    IUnknown* GetUnknown() { return static_cast<ICFMainWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // As the framework's window it is the element itself, so its events name it.
        const HRESULT hr = com::detail::QueryEntries<CFakeMainWin, ICFMainWin, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override {
        Record("MainWin.Create");
        return BuildFromLayout(L"CFMainWin", nullptr, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE GetMainPanelContainer(IZKElement** pp) override {
        if (pp == nullptr) return E_INVALIDARG;
        CJMComPtr<IZKElement> sp = Named(m_spInner, L"MainPanelContainer");
        if (!sp) return E_INVALIDARG;
        *pp = sp.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetConferenceTitle(BSTR bs) override {
        Record("MainWin.SetConferenceTitle " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPresentationTitle(BSTR bs) override {
        Record("MainWin.SetPresentationTitle " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Show(BOOL b) override {
        Record(std::string("MainWin.Show ") + (b ? "1" : "0"));
        return Win() ? Win()->Show(b) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        Record("MainWin.Close");
        return Win() ? Win()->Close() : E_FAIL;
    }

private:
    CJMComPtr<IZKWin> Win() const { return com::QueryTo<IZKWin>(m_spInner.p()); }
    CJMComPtr<IZKElement> m_spInner;
};

}  // namespace

void OfferMainWinFakes(host::CHostCore& core) {
    SetCore(&core);
    core.AddClassAlias(com::IidOf<ICFVideoLayoutCtrl>(), CLSID_CFVideoLayoutCtrl);
    core.AddClassAlias(com::IidOf<ICFSubVideoStateCtrl>(), CLSID_CFSubVideoStateCtrl);
    // The ids stand for the fakes, not for the plug-in's classes the configuration maps them to.
    core.AddClassAlias(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<IJMCFMainWinCtrl>());
    core.AddClassAlias(com::IidOf<ICFMainWin>(), com::IidOf<ICFMainWin>());
    RegisterFactoryOf<CFakeMainWinCtrl>(core, com::IidOf<IJMCFMainWinCtrl>());
    RegisterFactoryOf<CFakeMainWin>(core, com::IidOf<ICFMainWin>());
}

}  // namespace folio::testkit

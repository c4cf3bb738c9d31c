#include "PanelStandIns.h"

#include "ChatCtrlStandIn.h"
#include "ElementForward.h"
#include "PanelStandInsKit.h"

#include <map>
#include <set>

#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "IConfJoinedUserInfoExt.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace host {

namespace {

using namespace standin;

CJMComPtr<IZKElement> Named(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> sp;
    if (pRoot != nullptr) pRoot->GetElementByName(pszName, &sp);
    return sp;
}

class CStandInMainWinCtrl : public com::CComObjectRootEx, public TElementForward<IJMCFMainWinCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMCFMainWinCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInMainWinCtrl, IJMCFMainWinCtrl, IZKControl, IZKFrame,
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
        if (m_nUIMode == 0) {
            if (CJMComPtr<IZKElement> spRight = Named(m_spInner, L"RightPanel")) spRight->SetHidden(FALSE);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** pp) override {
        if (nIndex < 1 || nIndex > 16 || pp == nullptr) return E_INVALIDARG;
        if (nIndex == 6) return ChatCtrl().CopyTo(reinterpret_cast<ICFChatFrameCtrl**>(pp));
        LPCWSTR pszName = nIndex == 15 ? L"ViewPanel" : nIndex == 7 ? L"VideoLayout" : nIndex == 6 ? L"ChatCtrl" : nullptr;
        if (nIndex == 6 && pszName == nullptr) return S_OK;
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
        return m_spInner ? m_spInner->Destroy() : E_FAIL;
    }

private:
    // The chat control over the layout's "ChatCtrl", made on first request.
    CJMComPtr<ICFChatFrameCtrl>& ChatCtrl() {
        if (!m_spChatCtrl && Core() != nullptr) m_spChatCtrl = NewChatCtrlStandIn(*Core(), Named(m_spInner, L"ChatCtrl"));
        return m_spChatCtrl;
    }

    INT m_nUIMode = 1;
    CJMComPtr<ICFChatFrameCtrl> m_spChatCtrl;
};

class CStandInMainWin : public com::CComObjectRootEx, public TElementForward<ICFMainWin> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFMainWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // As the framework's window it is the element itself, so its events name it.
        const HRESULT hr = com::detail::QueryEntries<CStandInMainWin, ICFMainWin, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override {
        Record("MainWin.Create");
        return BuildFromLayout(L"CFMainWin", nullptr, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE GetMainPanelContainer(IZKElement** pp) override {
        if (pp == nullptr) return E_INVALIDARG;
        CJMComPtr<IZKElement> sp = Named(m_spInner, L"ContentFrame");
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
    HRESULT STDMETHODCALLTYPE GetHWND(HWND* p) override { return Win() ? Win()->GetHWND(p) : E_FAIL; }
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
};

class CStandInVideoInfoPanel : public com::CComObjectRootEx, public TElementForward<ICFVideoInfoPanel> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFVideoInfoPanel*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInVideoInfoPanel, ICFVideoInfoPanel, IZKControl, IZKFrame,
                                                     IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD) override {
        m_spInner = zk::sim::NewTypedElement(L"frame", L"VideoInfoPanel", pParent);
        return m_spInner ? S_OK : E_FAIL;
    }
};

class CStandInMemStateLogic;

// The member-state logic's listener at the joined-user point; it outlives the logic only as
// an empty shell.
class CJoinedUserListener : public com::CComObjectRootEx, public IConfJoinedUserInfoExt {
public:
    FOLIO_COM_MAP(CJoinedUserListener, IConfJoinedUserInfoExt)
    CStandInMemStateLogic* pOwner = nullptr;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list) override;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID, const ConfJoinedUserList&) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID, ConfJoinedUserList*) override {
        return E_NOTIMPL;
    }
};

class CStandInMemStateLogic : public com::CComObjectRootEx, public com::IDispatchImpl<ICFMemStateLogic> {
public:
    FOLIO_COM_MAP(CStandInMemStateLogic, ICFMemStateLogic, com::Via<IDispatch, ICFMemStateLogic>)

    CStandInMemStateLogic() {
        com::MakeObject(m_spListener);
        if (m_spListener) {
            m_spListener->pOwner = this;
            if (Core() != nullptr)
                Core()->RegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr,
                                           static_cast<IConfJoinedUserInfoExt*>(m_spListener.p()));
        }
    }
    ~CStandInMemStateLogic() {
        if (!m_spListener) return;
        m_spListener->pOwner = nullptr;
        if (Core() != nullptr)
            Core()->UnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(),
                                         static_cast<IConfJoinedUserInfoExt*>(m_spListener.p()));
    }

    HRESULT STDMETHODCALLTYPE AttachInfoPanel(IZKElement* pPanel, LONG nType, IJMData*) override {
        if (nType != 0) return S_OK;
        if (m_spPanel) return E_FAIL;
        m_spPanel = pPanel;
        Record("MemStateLogic.AttachInfoPanel");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMemberListData(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSessionID(const tagConfSessionID* pcsid) override {
        if (pcsid != nullptr) m_csid = *pcsid;
        return S_OK;
    }

    // One child "Member_<uin>" of the panel per joined member.
    void Sync(tagConfSessionID csid, const ConfJoinedUserList& list) {
        if (csid.dwUin != m_csid.dwUin || csid.dwType != m_csid.dwType || !m_spPanel) return;
        std::set<std::wstring> wanted;
        for (const tagConfJoinedUserInfo& user : list) wanted.insert(L"Member_" + std::to_wstring(user.u64Uin));
        std::vector<CJMComPtr<IZKElement>> children;
        DWORD dwCount = 0;
        m_spPanel->GetChildCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IZKElement> spChild;
            if (SUCCEEDED(m_spPanel->GetChild(i, &spChild)) && spChild) children.push_back(spChild);
        }
        for (const CJMComPtr<IZKElement>& spChild : children) {
            CJMBSTR bsName;
            spChild->GetName(&bsName);
            const std::wstring name = static_cast<BSTR>(bsName) != nullptr ? static_cast<BSTR>(bsName) : L"";
            if (wanted.erase(name) == 0) {
                Record("MemStateLogic.Remove " + Narrow(name.c_str()));
                spChild->Destroy();
            }
        }
        for (const std::wstring& name : wanted) {
            Record("MemStateLogic.Add " + Narrow(name.c_str()));
            zk::sim::NewTypedElement(L"frame", name.c_str(), m_spPanel);
        }
    }

private:
    CJMComPtr<com::CComObjectNoLock<CJoinedUserListener>> m_spListener;
    CJMComPtr<IZKElement> m_spPanel;
    tagConfSessionID m_csid;
};

HRESULT CJoinedUserListener::OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list) {
    if (pOwner != nullptr) pOwner->Sync(csid, list);
    return S_OK;
}

}  // namespace

void OfferPanelStandIns(CHostCore& core) {
    SetCore(&core);
    OfferObject<CStandInMainWinCtrl, IJMCFMainWinCtrl>(core, "IJMCFMainWinCtrl",
                                                       "a main control built from \"CFShare.xml|CFMainWinCtrl\"");
    OfferObject<CStandInMainWin, ICFMainWin>(core, "ICFMainWin",
                                             "a conference window built from \"CFShare.xml|CFMainWin\"");
    OfferObject<CStandInMemStateLogic, ICFMemStateLogic>(
        core, "ICFMemStateLogic", "a member-state logic that keeps a child \"Member_<uin>\" per joined member");
    OfferObject<CStandInVideoInfoPanel, ICFVideoInfoPanel>(core, "ICFVideoInfoPanel", "an empty video-info panel");
    OfferMemberListStandIns(core);
    OfferQuickbarButtonStandIns(core);
}

std::vector<std::string> PanelStandInCalls() { return standin::Calls(); }
void ClearPanelStandInCalls() { standin::Calls().clear(); }

}  // namespace host

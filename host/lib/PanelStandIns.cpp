#include "PanelStandIns.h"

#include "PanelStandInsKit.h"

#include <set>

#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "IConfJoinedUserInfoExt.h"
#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "zk/sim.h"

namespace host {

namespace {

using namespace standin;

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
    // The main control makes the video area by interface id, mapped as the configuration
    // maps it (also for a test's core, which reads no configuration).
    core.AddClassAlias(com::IidOf<ICFVideoLayoutCtrl>(), CLSID_CFVideoLayoutCtrl);
    core.AddClassAlias(com::IidOf<ICFSubVideoStateCtrl>(), CLSID_CFSubVideoStateCtrl);
    OfferObject<CStandInMemStateLogic, ICFMemStateLogic>(
        core, "ICFMemStateLogic", "a member-state logic that keeps a child \"Member_<uin>\" per joined member");
    OfferMemberListStandIns(core);
}

std::vector<std::string> PanelStandInCalls() { return standin::Calls(); }
void ClearPanelStandInCalls() { standin::Calls().clear(); }
void AddPanelStandInCall(std::string call) { standin::Calls().push_back(std::move(call)); }

}  // namespace host

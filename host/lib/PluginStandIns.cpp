#include "PluginStandIns.h"

#include "ConfLogic.h"
#include "HostCore.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "calyx/AppCs0x01_0x02.h"
#include "com/ComObject.h"

namespace host {

namespace {

class CStandInAdapterLogic : public com::CComObjectRootEx, public IConfAdapterLogic {
public:
    CStandInAdapterLogic(DWORD dwUin, DWORD dwSessionType) : m_dwUin(dwUin), m_dwSessionType(dwSessionType) {}
    FOLIO_COM_MAP(CStandInAdapterLogic, IConfAdapterLogic)

    HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Initialize(DWORD, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChatFrameWin(IZKWin**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW*, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override {
        return RequestRoomOfSessionKind(pJob, m_dwSessionType, dwUin, pCallback);
    }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag(BOOL* pbFlag) override {
        if (pbFlag == nullptr) return E_INVALIDARG;
        *pbFlag = m_dwSessionType == kSessionBuddy ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag2(BOOL* pbFlag) override { return GetOneToOneFlag(pbFlag); }
    HRESULT STDMETHODCALLTYPE GetTopbarExtId(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlag(int, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WrapSidebarLogic(IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateGoBackBtn(IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindSession() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL, DWORD, IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }

private:
    DWORD m_dwUin;
    DWORD m_dwSessionType;
};

class CStandInRelationAdapterMgr : public com::CComObjectRootEx, public IConfRelationAdapterMgr {
public:
    FOLIO_COM_MAP(CStandInRelationAdapterMgr, IConfRelationAdapterMgr)

    HRESULT STDMETHODCALLTYPE CreateAdapterLogic(DWORD dwUin, int nSessionType, IConfAdapterLogic** ppLogic,
                                                 IJMData*) override {
        if (ppLogic == nullptr) return E_INVALIDARG;
        *ppLogic = nullptr;
        if (nSessionType < 1 || nSessionType > 3) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CStandInAdapterLogic>> spLogic;
        const HRESULT hr = com::MakeObject(spLogic, dwUin, static_cast<DWORD>(nSessionType));
        if (FAILED(hr)) return hr;
        *ppLogic = spLogic.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRelationAdapter(DWORD, int, IConfAdapterLogic**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD, int, CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMutexText(DWORD, int, CJMStringW*, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRelationGuid(DWORD, int, GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInviteSessionUsers(tagConfSessionID, BOOL*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlag(tagConfSessionID, int, BOOL*) override { return E_NOTIMPL; }
};

class CStandInStateLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfStateLogic> {
public:
    FOLIO_COM_MAP(CStandInStateLogic, IConfStateLogic, com::Via<IConfBaseLogic, IConfStateLogic>,
                  com::Via<IDispatch, IConfStateLogic>)

    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        if (m_spOwner.p() != pOwner) m_spOwner = pOwner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnterAudioState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CheckArg(void* pArg) override { return pArg != nullptr ? S_OK : E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE ChangeAVState(LONG) override { return E_NOTIMPL; }

private:
    CJMComPtr<IUnknown> m_spOwner;
};

}  // namespace

HRESULT RequestRoomOfSessionKind(AppCs0x01_0x02::CCsJob* pJob, DWORD dwSessionType, DWORD dwUin,
                                 IJMCallbackKey* pCallback) {
    if (pJob == nullptr) return E_INVALIDARG;
    switch (dwSessionType) {
        case kSessionGroup: return pJob->RequestConfRoom(dwUin, 1, 10, pCallback);
        case kSessionDiscuss: return pJob->RequestConfRoom(dwUin, 2, 1, pCallback);
        case kSessionBuddy: return pJob->RequestBuddyRoom(dwUin, 8, pCallback);
        default: return E_FAIL;
    }
}

void OfferPluginStandIns(CHostCore& core) {
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (FAILED(core.GetService(com::IidOf<IConfRelationAdapterMgr>(), spAdapterMgr.ppv())) || !spAdapterMgr) {
        CJMComPtr<com::CComObjectNoLock<CStandInRelationAdapterMgr>> spStandIn;
        if (SUCCEEDED(com::MakeObject(spStandIn))) {
            core.NoteStandIn(com::IidOf<IConfRelationAdapterMgr>(), "IConfRelationAdapterMgr",
                             "a relation adapter manager whose adapters only send the application request of their "
                             "chat kind");
            core.RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                                 static_cast<IConfRelationAdapterMgr*>(spStandIn.p()));
        }
    }
    if (!core.HasClass(com::IidOf<IConfStateLogic>())) {
        core.NoteStandIn(com::IidOf<IConfStateLogic>(), "IConfStateLogic",
                         "a state logic that only takes the change to the audio state");
        core.NameGuid(com::IidOf<IConfBaseLogic>(), "IConfBaseLogic");
        core.RegisterObjectFactory(com::IidOf<IConfStateLogic>(), [](REFIID riid, void** out) -> HRESULT {
            if (out == nullptr) return E_POINTER;
            *out = nullptr;
            CJMComPtr<com::CComObjectNoLock<CStandInStateLogic>> spLogic;
            const HRESULT hr = com::MakeObject(spLogic);
            return FAILED(hr) ? hr : spLogic->QueryInterface(riid, out);
        });
    }
}

}  // namespace host

#include "PluginStandIns.h"

#include "ConfLogic.h"
#include "HostCore.h"
#include "IConfAdapterLogic.h"
#include "IConfBuddyEntry.h"
#include "IConfDiscEntry.h"
#include "IConfGroupEntry.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfService.h"
#include "calyx/AppCs0x01_0x02.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"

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

// The plug-in's chat entries' classes, whose stand-ins the host offers while they are missing.
FOLIO_DEFINE_GUID(CLSID_ConfBuddyEntry, "{AA09F3C6-7E10-4371-9C72-EB2C024768B5}");
FOLIO_DEFINE_GUID(CLSID_ConfDiscEntry, "{71ABFB02-E080-420A-BE16-ACEB23FB1550}");
FOLIO_DEFINE_GUID(CLSID_ConfGroupEntry, "{37F3AFC9-1CB8-4380-8BA7-D33486D2C6D2}");

// The chat entries go straight to the conference service.
class CStandInEntryBase {
public:
    void SetCore(CHostCore* pCore) { m_pCore = pCore; }

protected:
    HRESULT StartSessionOf(DWORD dwUin, DWORD dwSessionType, DWORD eStartType, IJMData* pData) {
        CJMComPtr<IConfService> spService = Service();
        if (!spService) return E_FAIL;
        return spService->StartSession(tagConfSessionID(dwUin, dwSessionType), eStartType, nullptr, pData, nullptr);
    }
    CJMComPtr<IConfService> Service() {
        CJMComPtr<IConfService> spService;
        if (m_pCore == nullptr || FAILED(m_pCore->GetService(com::IidOf<IConfService>(), spService.ppv())))
            spService = nullptr;
        return spService;
    }

private:
    CHostCore* m_pCore = nullptr;
};

class CStandInBuddyEntry : public com::CComObjectRootEx,
                           public com::IDispatchImpl<IConfBuddyEntry>,
                           public CStandInEntryBase {
public:
    FOLIO_COM_MAP(CStandInBuddyEntry, IConfBuddyEntry, com::Via<IDispatch, IConfBuddyEntry>)
    HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD dwUin, DWORD eStartType, IJMData* pData) override {
        return StartSessionOf(dwUin, kSessionBuddy, eStartType, pData);
    }
    // Starts with type 7 and, unless that failed, tells the buddy (embedded command 1).
    HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) override {
        constexpr DWORD kStartAccept = 7;
        constexpr WORD kEmbedAccept = 1;
        const HRESULT hr = StartBuddyConf(dwUin, kStartAccept, nullptr);
        if (FAILED(hr)) return hr;
        if (CJMComPtr<IConfService> spService = Service())
            spService->SendEmbedCmd(kEmbedAccept, tagConfSessionID(dwUin, kSessionBuddy), nullptr);
        return hr;
    }
};

class CStandInDiscEntry : public com::CComObjectRootEx,
                          public com::IDispatchImpl<IConfDiscEntry>,
                          public CStandInEntryBase {
public:
    FOLIO_COM_MAP(CStandInDiscEntry, IConfDiscEntry, com::Via<IDispatch, IConfDiscEntry>)
    HRESULT STDMETHODCALLTYPE StartDiscConf(DWORD dwDiscussUin, DWORD eStartType, IJMData* pData) override {
        return StartSessionOf(dwDiscussUin, kSessionDiscuss, eStartType, pData);
    }
};

class CStandInGroupEntry : public com::CComObjectRootEx,
                           public com::IDispatchImpl<IConfGroupEntry>,
                           public CStandInEntryBase {
public:
    FOLIO_COM_MAP(CStandInGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pArgs) override {
        if (dwGroupUin == 0) return E_FAIL;
        CJMComPtr<IJMData> spArgs(pArgs);
        if (!spArgs) Util::Data::CreateJMData(&spArgs);
        return StartSessionOf(dwGroupUin, kSessionGroup, static_cast<DWORD>(eStartType), spArgs);
    }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nCloseReason, INT nCloseStatus) override {
        CJMComPtr<IConfService> spService = Service();
        if (!spService) return E_FAIL;
        return spService->CloseSession(tagConfSessionID(dwGroupUin, kSessionGroup), nCloseReason,
                                       static_cast<DWORD>(nCloseStatus));
    }
    // Every user may start: the stand-in knows no muted members.
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT* pReason) override {
        if (pReason != nullptr) *pReason = ConfGroupStart_Allowed;
        return TRUE;
    }
};

// Offers `T` as the service `I` unless the plug-in gives one or has the class `clsid`.
template <class T, class I>
void OfferEntryStandIn(CHostCore& core, REFCLSID clsid, const char* pszName, const char* pszWhat) {
    CJMComPtr<I> spService;
    if ((SUCCEEDED(core.GetService(com::IidOf<I>(), spService.ppv())) && spService) || core.HasClass(clsid)) return;
    CJMComPtr<com::CComObjectNoLock<T>> spStandIn;
    if (FAILED(com::MakeObject(spStandIn))) return;
    spStandIn->SetCore(&core);
    core.NoteStandIn(com::IidOf<I>(), pszName, pszWhat);
    core.RegisterService(com::IidOf<I>(), static_cast<I*>(spStandIn.p()));
}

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
    OfferEntryStandIn<CStandInBuddyEntry, IConfBuddyEntry>(
        core, CLSID_ConfBuddyEntry, "IConfBuddyEntry",
        "a buddy entry that accepts with start type 7 through the conference service and tells the buddy");
    OfferEntryStandIn<CStandInDiscEntry, IConfDiscEntry>(
        core, CLSID_ConfDiscEntry, "IConfDiscEntry", "a discussion entry that starts through the conference service");
    OfferEntryStandIn<CStandInGroupEntry, IConfGroupEntry>(
        core, CLSID_ConfGroupEntry, "IConfGroupEntry",
        "a group entry that lets everybody start and starts through the conference service");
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

// What the tests of the sidebar entries share: the conference service with its relation
// adapter manager and the own presence, a session sidebar logic that builds a marquee control,
// the host's bag of a chat and a room record with a running conference.
#pragma once

#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "hearth/DataUtil.h"
#include "keelson/PresenceSim.h"
#include "keelson/sim.h"
#include "zk/sim.h"

namespace folio::test {

// The session's sidebar logic: a marquee control under the parent it is asked with, shown or
// hidden as the test says, or none.
class CMarqueeLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfSidebarLogic> {
public:
    FOLIO_COM_MAP(CMarqueeLogic, IConfSidebarLogic, com::Via<IConfBaseLogic, IConfSidebarLogic>,
                  com::Via<IDispatch, IConfSidebarLogic>)
    static inline CMarqueeLogic* pLast = nullptr;
    static inline HRESULT hrSidebar = S_OK;
    static inline bool bHidden = false;
    CMarqueeLogic() { pLast = this; }
    ~CMarqueeLogic() {
        if (pLast == this) pLast = nullptr;
    }

    std::vector<IZKElement*> parents;
    std::vector<LONG> events;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement* pParent, IZKControl** ppSidebar) override {
        parents.push_back(pParent);
        if (FAILED(hrSidebar)) return hrSidebar;
        if (!m_spControl) m_spControl = zk::sim::NewTypedElement(L"control", L"SidebarCtrl", pParent);
        m_spControl->SetHidden(bHidden ? TRUE : FALSE);
        *ppSidebar = com::QueryTo<IZKControl>(m_spControl.p()).Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG nEvent) override {
        events.push_back(nEvent);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HideAutoTip() override { return S_OK; }

private:
    CJMComPtr<IZKElement> m_spControl;
};

// The conference service, its adapters and the own account (online) of the sidebar tests.
class SidebarEntryFixture : public folio::testkit::HostFixture {
public:
    static constexpr DWORD kSelf = 10001;

    SidebarEntryFixture() {
        keelson::sim::Reset();
        keelson::sim::ResetPresence();
        zk::sim::ClearSidebarNotifications();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetOnline(kSelf, true);
        Core().RegisterService(com::IidOf<IKeepConnectedService>(),
                               calyx::sim::NewKeepConnectedService(&m_pKeepConnected));
        com::MakeObject(m_spAdapterMgr);
        m_spAdapterMgr->Initialize();
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                               static_cast<IConfRelationAdapterMgr*>(m_spAdapterMgr.p()));
        com::MakeObject(m_spService);
        m_spService->Initialize();
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        CMarqueeLogic::hrSidebar = S_OK;
        CMarqueeLogic::bHidden = false;
        OfferMarqueeLogic();
    }
    ~SidebarEntryFixture() override {
        if (m_spService) m_spService->Uninitialize();
        m_spService = nullptr;
        Core().Shutdown();
        keelson::sim::ResetPresence();
    }

    // Sessions make their sidebar logic from now on.
    void OfferMarqueeLogic() {
        Core().RegisterObjectFactory(com::IidOf<IConfSidebarLogic>(), [](REFIID riid, void** out) -> HRESULT {
            CJMComPtr<com::CComObjectNoLock<CMarqueeLogic>> sp;
            const HRESULT hr = com::MakeObject(sp);
            return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
        });
    }
    static CJMComPtr<IJMData> HostBag(int nChatFrameType, DWORD dwUin) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", nChatFrameType);
        spBag->SetDWord("dwUin", dwUin);
        return spBag;
    }
    // An application information of a conference of type dwAppType with these members.
    static CJMComPtr<IJMData> AppInfo(DWORD dwDiscUin, DWORD dwAppType, const std::vector<ULONGLONG>& members) {
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        spInfo->SetDWord("dwDiscUin", dwDiscUin);
        spInfo->SetDWord("dwAppType", dwAppType);
        spInfo->SetDWord("dwUserNum", static_cast<DWORD>(members.size()));
        CJMComPtr<IJMArray> spUins;
        spInfo->NewArray("arUin64", &spUins);
        for (ULONGLONG u : members) spUins->AddUInt64(u);
        return spInfo;
    }
    // The record of the session says a conference of that type runs with these members (as a
    // fetch or a push would store it).
    void RunConference(DWORD dwUin, DWORD dwSessionType, DWORD dwAppType = 1,
                       const std::vector<ULONGLONG>& members = {20002, 20003}) {
        CJMComPtr<IConfRoomInfo> spRoom;
        ASSERT_EQ(m_spService->GetRoomInfo(dwUin, static_cast<LONG>(dwSessionType), &spRoom, nullptr), S_OK);
        spRoom->SaveAppInfo(AppInfo(dwUin, dwAppType, members));
    }

    Calyx::CKeepConnected* m_pKeepConnected = nullptr;
    CJMComPtr<com::CComObjectNoLock<CConfRelationAdapterMgr>> m_spAdapterMgr;
    CJMComPtr<com::CComObjectNoLock<CConfService>> m_spService;
};

}  // namespace folio::test

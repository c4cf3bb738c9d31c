// A session's relation adapter keeps the bag that holds the session; the conference service
// lets go of both when it drops its sessions: at the own presence's close and at its stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"

namespace {

using folio::testkit::HostFixture;

class SessionAdapterLifeTest : public HostFixture {
public:
    SessionAdapterLifeTest() {
        keelson::sim::SetSelfUin(10001);
        Core().RegisterService(com::IidOf<IKeepConnectedService>(),
                               calyx::sim::NewKeepConnectedService(&m_pKeepConnected));
        com::MakeObject(m_spAdapterMgr);
        m_spAdapterMgr->Initialize();
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                               static_cast<IConfRelationAdapterMgr*>(m_spAdapterMgr.p()));
        com::MakeObject(m_spService);
        m_spService->Initialize();
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
    }
    ~SessionAdapterLifeTest() override {
        if (m_spService) m_spService->Uninitialize();
        m_spService = nullptr;
        Core().Shutdown();
    }

    // A session of the service for a room with a running conference; its adapter comes from
    // the manager and holds the session in its bag.
    CJMComPtr<IConfSession> MakeSession(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfRoomInfo> spRoom;
        BOOL bCreated = FALSE;
        if (FAILED(m_spService->GetRoomInfo(dwUin, nType, &spRoom, &bCreated)) || !spRoom) return nullptr;
        CJMComPtr<IJMData> spAppInfo = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        spAppInfo->NewArray("arUin64", &spUins);
        spUins->AddUInt64(dwUin);
        spAppInfo->SetDWord("dwAppType", 1);
        spAppInfo->SetDWord("dwUserNum", 1);
        spRoom->SaveAppInfo(spAppInfo);
        CJMComPtr<IConfSession> spSession;
        m_spService->CreateSession(dwUin, nType, &spSession, &bCreated);
        return spSession;
    }

    // Whether the session still holds its adapter.
    static bool HoldsAdapter(IConfSession* pSession) {
        CJMComPtr<IConfAdapterLogic> spAdapter;
        return SUCCEEDED(pSession->GetAdapterLogic(&spAdapter)) && spAdapter;
    }

    Calyx::CKeepConnected* m_pKeepConnected = nullptr;
    CJMComPtr<com::CComObjectNoLock<CConfRelationAdapterMgr>> m_spAdapterMgr;
    CJMComPtr<com::CComObjectNoLock<CConfService>> m_spService;
};

TEST_F(SessionAdapterLifeTest, GoingOfflineLetsEverySessionGoWithItsAdapter) {
    struct Way {
        const char* name;
        std::function<void(SessionAdapterLifeTest&)> drop;
    };
    const Way ways[] = {
        {"the own presence goes offline", [](SessionAdapterLifeTest& t) { t.m_pKeepConnected->SetSelfOnline(FALSE); }},
        {"the service stops", [](SessionAdapterLifeTest& t) { t.m_spService->Uninitialize(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        m_pKeepConnected->SetSelfOnline(TRUE);
        CJMComPtr<IConfSession> spGroup = MakeSession(30001, 3);
        CJMComPtr<IConfSession> spDisc = MakeSession(40001, 1);
        ASSERT_TRUE(spGroup);
        ASSERT_TRUE(spDisc);
        ASSERT_TRUE(HoldsAdapter(spGroup));
        ASSERT_TRUE(HoldsAdapter(spDisc));

        way.drop(*this);
        CJMComPtr<IConfSession> spStill;
        EXPECT_EQ(m_spService->GetSession(30001, 3, &spStill), E_FAIL);
        EXPECT_FALSE(HoldsAdapter(spGroup)) << "the adapter, and the session it holds, are let go";
        EXPECT_FALSE(HoldsAdapter(spDisc));
        // Without the release the two sessions and their adapters hold each other for ever;
        // the sanitizer run reports them as leaked.
        m_spService->Initialize();
    }
}

}  // namespace

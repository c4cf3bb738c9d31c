// The conference service with fake sessions in a host that records what the service sends,
// writes and shows: the command sender, the command jobs, the link services, chat tips and
// message boxes. Shared by the tests of the service's room commands and host events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ConfGlobalInfo.h"
#include "AdapterFakes.h"
#include "HostFixture.h"
#include "base/InviteInfo.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/CsJobSim.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "ConfStubs.h"
#include "hearth/DataUtil.h"
#include "hearth/sim.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/LinkServiceSim.h"
#include "keelson/ReportSim.h"
#include "keelson/UrlSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "tiller/MsgTipSim.h"
#include "tiller/sim.h"
#include "vovido/MessageBoxSim.h"

namespace folio::test {

// A session that records what the service asked of it.
class CCmdSession : public CConfSessionStub {
public:
    // The fake reaches state 5 within the call, with no server reply to wait for, so a test sees a
    // started session as soon as the service's own call returns. The start type is kept for
    // GetStartType as well as in the record, and the data bag is ignored.
    HRESULT STDMETHODCALLTYPE Start(LONG nStartType, IJMData*) override {
        starts.push_back(nStartType);
        state = 5;
        startType = static_cast<DWORD>(nStartType);
        return S_OK;
    }
    // State goes back to 0, but startType and the recorded lists stay, so a test can still read
    // how the session was started after it was closed.
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override {
        closes.emplace_back(nReason, dwCloseStatus);
        state = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** ppRoomInfo) override {
        if (ppRoomInfo == nullptr) return E_POINTER;
        return room.CopyTo(ppRoomInfo);
    }
    // Goes through the room record without a check, so room must be set before the service gets
    // the session. The factory in the fixture's constructor does that.
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** pp) override { return room->GetGlobalInfo(pp); }
    HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL* pb) override {
        *pb = bRoomCreator;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* pdwStartType) override {
        *pdwStartType = startType;
        return S_OK;
    }
    // Until a test sets control this fails and leaves the out pointer unwritten. GetAdapterLogic
    // treats adapter the same way.
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** ppControl) override {
        if (!control) return E_FAIL;
        return control.CopyTo(ppControl);
    }
    // The answer travels back in the caller's own bag: with mainPanelMode 1 the caller finds
    // bMainPanelMode true, with 0 it finds false. The call is counted even when there is no bag to
    // write to.
    HRESULT STDMETHODCALLTYPE PostEvent73(IJMData* pData) override {
        ++postEvent73;
        if (pData != nullptr && mainPanelMode >= 0) pData->SetBool("bMainPanelMode", mainPanelMode);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData*) override {
        events.push_back(nEvent);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** ppLogic) override {
        if (!adapter) return E_FAIL;
        return adapter.CopyTo(ppLogic);
    }

    CJMComPtr<IConfRoomInfo> room;
    // Written by Start, by Close and directly by the fixture's Session helper, so a value here
    // does not prove that Start was called; starts does.
    DWORD state = 0;
    DWORD startType = 0;
    BOOL bRoomCreator = FALSE;
    INT mainPanelMode = -1;  // -1: the answer of event 73 writes nothing
    int postEvent73 = 0;
    CJMComPtr<IUnknown> control;
    CJMComPtr<IConfAdapterLogic> adapter;
    std::vector<LONG> starts;
    std::vector<std::pair<LONG, DWORD>> closes;
    std::vector<LONG> events;
};
using CmdSessionPtr = CJMComPtr<com::CComObjectNoLock<CCmdSession>>;

// The numbered user switches.
class CAutoRefuse : public com::CComObjectRootEx, public IAutoRefuseService {
public:
    FOLIO_COM_MAP(CAutoRefuse, IAutoRefuseService)
    HRESULT STDMETHODCALLTYPE GetSetting(DWORD dwNumber, DWORD* pdwValue) override {
        *pdwValue = dwNumber == 7 ? dwSwitch7 : 0;
        return S_OK;
    }
    // The answer for number 7. Any other number reads as 0, whatever is set here.
    DWORD dwSwitch7 = 0;
};

// Runs a real CConfService among fakes. The service finds its collaborators in Core, and its
// sessions come from a factory that hands out CCmdSession objects and remembers them in m_made. A
// test calls the service, then reads what reached those sessions and the simulated senders, tips
// and boxes.
class ServiceCommandsTest : public folio::testkit::HostFixture {
public:
    static constexpr DWORD kSelf = 10001;
    static constexpr DWORD kGroupUin = 30001;
    static constexpr DWORD kDiscUin = 40001;
    static constexpr DWORD kBuddyUin = 20002;

    // Only the surroundings are set up here. The service itself waits for the first call of
    // Service(), so a test can still change the fakes before Initialize runs.
    ServiceCommandsTest() {
        keelson::sim::SetSelfUin(kSelf);
        calyx::sim::ResetMutex();
        Core().RegisterService(com::IidOf<IKeepConnectedService>(), calyx::sim::NewKeepConnectedService(&m_pKeepConnected));
        Core().RegisterService(com::IidOf<IAVMutexService>(), calyx::sim::NewAVMutexService());
        Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender());
        Core().RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, &keelson::sim::CreateCommandBag);
        // Sessions may be invited into; a running one does not survive its chat window.
        com::MakeObject(m_spAdapterMgr);
        m_spAdapterMgr->hrCanInvite = S_OK;
        m_spAdapterMgr->flags[2] = FALSE;
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(), m_spAdapterMgr->GetUnknown());
        com::MakeObject(m_spAutoRefuse);
        Core().RegisterService(com::IidOf<IAutoRefuseService>(), m_spAutoRefuse->GetUnknown());
        // The factory is a static of CConfService and captures this fixture, so the one it
        // replaces is kept and put back in the destructor.
        m_previousFactory = CConfService::SetSessionFactory([this](IConfRoomInfo* pRoom, IConfSession** ppSession) {
            CmdSessionPtr spSession;
            com::MakeObject(spSession);
            // Set before the interface is handed out, because GetRoomInfo and GetGlobalInfo read
            // it.
            spSession->room = pRoom;
            m_made.push_back(spSession);
            // QueryInterface adds the reference the service receives. The one in m_made is
            // separate, so the session and its records outlive a close by the service.
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
    }
    ~ServiceCommandsTest() override {
        // The service goes first, while the Core services it was set up with are still registered.
        m_spService = nullptr;
        Core().Shutdown();
        // Must happen before the fixture is gone, since the installed factory still points to it.
        CConfService::SetSessionFactory(std::move(m_previousFactory));
        // The simulators keep their records outside the fixture, so whatever is not cleared here
        // would show up in the next test.
        hearth::sim::ClearStringTables();
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearGroupCodes();
        keelson::sim::ClearLinkRecords();
        keelson::sim::ClearOpenedUrls();
        keelson::sim::ClearDataReports();
        keelson::sim::Reset();
        tiller::sim::ClearMsgTips();
        tiller::sim::Reset();
        vovido::sim::ClearMessageBoxes();
        // A handler may refer to variables of the test that set it, so it must not stay installed
        // after that test.
        vovido::sim::SetMessageBoxHandler(nullptr);
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
        calyx::sim::ResetMutex();
    }

    // The service, made and initialised on first use.
    CConfService& Service() {
        if (!m_spService) {
            com::MakeObject(m_spService);
            m_spService->Initialize();
        }
        return *m_spService;
    }

    // A room record with that application and room (and share type for application 3).
    CJMComPtr<IConfRoomInfo> Room(DWORD dwUin, LONG nType, DWORD dwAppType, DWORD dwRoomID = 0, DWORD dwUsers = 1,
                                  DWORD dwShareType = 0) {
        CJMComPtr<IConfRoomInfo> spRoom;
        // The record is asked of the service rather than made here, so the test fills the one the
        // service keeps for this uin and type.
        EXPECT_EQ(Service().GetRoomInfo(dwUin, nType, &spRoom, nullptr), S_OK);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        // The array belongs to the bag as soon as it is made, so the uins added below are saved
        // along with it.
        spBag->NewArray("arUin64", &spUins);
        // Members count up from the user's own uin: dwUsers 3 gives 10001, 10002 and 10003,
        // matching the dwUserNum written below. With 0 the list is empty.
        for (DWORD i = 0; i < dwUsers; ++i) spUins->AddUInt64(kSelf + i);
        spBag->SetDWord("dwAppType", dwAppType);
        spBag->SetDWord("dwUserNum", dwUsers);
        spBag->SetDWord("dwRoomID", dwRoomID);
        spBag->SetDWord("dwShareType", dwShareType);
        EXPECT_EQ(spRoom->SaveAppInfo(spBag), S_OK);
        return spRoom;
    }
    // A session over a room record of application `dwAppType`, in state `dwState`.
    CCmdSession* Session(DWORD dwUin, LONG nType, DWORD dwState, DWORD dwAppType = 1, DWORD dwRoomID = 0) {
        Room(dwUin, nType, dwAppType, dwRoomID);
        CJMComPtr<IConfSession> spSession;
        EXPECT_EQ(Service().CreateSession(dwUin, nType, &spSession, nullptr), S_OK);
        // CreateSession reaches the factory, which appends to m_made, so back() is the session
        // just made. If none was ever made the caller gets null.
        if (m_made.empty()) return nullptr;
        // Set directly and without Start, so a session in state 5 made this way still has an empty
        // starts list and startType 0.
        m_made.back()->state = dwState;
        return m_made.back();
    }
    // Asks the service, because m_made also keeps sessions the service has already dropped.
    bool HasSession(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfSession> spSession;
        return SUCCEEDED(Service().GetSession(dwUin, nType, &spSession));
    }

protected:
    // A plain pointer filled in by NewKeepConnectedService. The fixture holds no reference through
    // it, so it must not be used once Core has shut down.
    Calyx::CKeepConnected* m_pKeepConnected = nullptr;
    FakeRelationAdapterMgrPtr m_spAdapterMgr;
    CJMComPtr<com::CComObjectNoLock<CAutoRefuse>> m_spAutoRefuse;
    CJMComPtr<com::CComObject<CConfService>> m_spService;
    std::vector<CmdSessionPtr> m_made;
    CConfService::SessionFactory m_previousFactory;
};

}  // namespace folio::test

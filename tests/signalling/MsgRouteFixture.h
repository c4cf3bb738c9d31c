// The host world of the invitation routing manager: every host service it calls, a listener
// of its invitation events, a route sink and a report listener; the manager itself, started.
#pragma once

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "AdapterFakes.h"
#include "HostFixture.h"
#include "IConfMsgRouteExt.h"
#include "IConfMsgRouteMgr.h"
#include "IConfRelationAdapterMgr.h"
#include "ReportExt.h"
#include "ReportRecorder.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/CscConfig.h"
#include "keelson/DataReport.h"
#include "keelson/DiscussMgr.h"
#include "keelson/LinkServiceSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/MsgSettingServices.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "signalling/ConfMsgRouteMgr.h"
#include "tiller/MsgChain.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/PopupTip.h"
#include "tiller/TrackMsg.h"
#include "tiller/sim.h"
#include "vovido/MessageBoxSim.h"
#include "win/sim.h"
#include "zk/sim.h"

namespace folio::test {

// The five numbers differ, so a test that mixes up the chat, the inviter and the own account fails
// instead of matching by chance.
constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;
constexpr DWORD kGroup = 30003;
constexpr DWORD kDiscuss = 40004;
constexpr DWORD kInviter = 50005;

// One event as the listener received it. spData refers to the event's own bag and is not a copy,
// so a test sees the fields written to the bag after the event was recorded as well.
struct InviteEvent {
    DWORD dwUin = 0;
    int nChatType = 0;
    int eEvt = 0;
    CJMComPtr<IJMData> spData;
};

// Records the manager's events in the order they arrive and answers S_OK to each, so a test can
// compare the whole sequence. The one event it may answer with data is the question about the
// sidebar state.
class CInviteListener : public com::CComObjectRootEx, public IConfMsgRouteExt {
public:
    FOLIO_COM_MAP(CInviteListener, IConfMsgRouteExt)
    std::vector<InviteEvent> events;
    bool bKnowsInvite = false;  // answers IET_GetSidebarState with "bHasInvite"
    HRESULT STDMETHODCALLTYPE OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData) override {
        // Recorded before the answer is written. As the record shares the bag, "bHasInvite" can be
        // read from it afterwards.
        events.push_back({dwUin, nChatType, eEvt, pEvtData});
        // When the flag is off the bag is left as it came, so the manager finds no answer from
        // this listener rather than an explicit FALSE.
        if (eEvt == Calyx::ConfMsgRoute::IET_GetSidebarState && bKnowsInvite && pEvtData != nullptr)
            pEvtData->SetBool("bHasInvite", TRUE);
        return S_OK;
    }
    // Reduces the record to the event codes, for tests that check the order and not the data.
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const InviteEvent& e : events) kinds.push_back(e.eEvt);
        return kinds;
    }
};

// The invitation push entry as far as the tip's buttons go: it reports the click it takes, as
// the entry does.
class CRouteSink : public com::CComObjectRootEx, public IConfMsgRouteSink {
public:
    FOLIO_COM_MAP(CRouteSink, IConfMsgRouteSink)
    std::vector<std::wstring> clicks;  // "ctrl uin type"
    bool bAnswerOK = false;            // writes "bOK" TRUE after "switch"
    // Turns a click into one line of text: "ignore" for account 20002 and type 1 is stored as
    // "ignore 20002 1". A null control name is stored as an empty one, since a std::wstring must
    // not be built from a null pointer.
    HRESULT STDMETHODCALLTYPE OnCtrlClick(BSTR bsCtrl, DWORD dwUin, int nChatType, IJMData* pData) override {
        const std::wstring ctrl = bsCtrl != nullptr ? bsCtrl : L"";
        clicks.push_back(ctrl + L" " + std::to_wstring(dwUin) + L" " + std::to_wstring(nChatType));
        // Three buttons send a report, with a different code each. "switch" and other control
        // names are recorded without one.
        if (ctrl == L"ignore") Util::Core::SendReport(L"0X8003E2E");
        if (ctrl == L"joinin") Util::Core::SendReport(L"0X8003E2D");
        if (ctrl == L"closebutton") Util::Core::SendReport(L"0X8003E2C");
        // The answer goes back through the caller's bag, not the return value, which is S_OK
        // either way. Without bAnswerOK the bag stays unchanged.
        if (ctrl == L"switch" && bAnswerOK && pData != nullptr) pData->SetBool("bOK", TRUE);
        return S_OK;
    }
};

using CReports = folio::test::CReportRecorder;

// The environment variable wins over the path compiled in, so the tests can run against another
// source tree. An empty variable still counts as set.
inline std::string SourceDir() {
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    return dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR;
}

// A room-invitation push: time, authentication type (3 buddy, 2 discussion, 1 group), inviter
// and the reserve bytes.
inline CJMComPtr<IJMData> MakePush(DWORD dwTime, WORD wAuthType, ULONGLONG u64Inviter,
                                   const std::vector<BYTE>& reserve) {
    CJMComPtr<IJMData> spPush = Util::Data::NewData();
    spPush->SetDWord("dwTime", dwTime);
    spPush->SetWord("wAuthType", wAuthType);
    spPush->SetUInt64("u64Uin", u64Inviter);
    CJMComPtr<IJMBuffer> spReserve;
    Util::Data::CreateJMBuffer(&spReserve);
    spReserve->SetData(reserve.data(), static_cast<DWORD>(reserve.size()));
    // The bytes travel inside the push as a buffer of their own. An empty vector gives a length of
    // 0, with a data pointer that may be null.
    spPush->SetBuffer("bufReserve", spReserve);
    return spPush;
}

// Reserve bytes of an invitation: start type at 4, auto-join at 5, share type at 6, terminal at 7.
inline std::vector<BYTE> Reserve(BYTE byStartType, BYTE byAutoJoin = 0, BYTE byShareType = 0, BYTE byTermType = 0) {
    // Eight bytes, the first four zero. Reserve(2, 1) gives 0 0 0 0 2 1 0 0: start type 2,
    // auto-join 1, the rest at their defaults.
    return {0, 0, 0, 0, byStartType, byAutoJoin, byShareType, byTermType};
}

// Brings up the host around a real manager. A test pushes an invitation with Route, presses
// buttons with Press, and then reads the listener, the sink and the reports.
class MsgRouteFixture : public folio::testkit::HostFixture {
public:
    MsgRouteFixture() {
        // The simulators are shared by the whole process, so whatever an earlier test left is
        // cleared before anything is registered.
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        // Maps the alias to the resources in the source tree; the destructor sets it back to
        // empty.
        zk::sim::SetXtmlAlias(L"Folioxtml:", SourceDir() + "/res/xtml");
        Offer<IJMMsgChainService>(tiller::sim::NewMsgChainService());
        Offer<IJMTrackMsgService>(tiller::sim::NewTrackMsgService());
        Offer<IJMPopupTipService>(tiller::sim::NewPopupTipService());
        Offer<IJMSoundService>(tiller::sim::NewSoundService());
        Offer<ILinkRouteMgr>(keelson::sim::NewLinkRouteMgr(S_OK, CoreInterface()));
        Offer<IMsgSettingService>(keelson::sim::NewMsgSettingService());
        Offer<IMsgSettingValueService>(keelson::sim::NewMsgSettingValueService());
        Offer<IPrivilegeService>(keelson::sim::NewPrivilegeService());
        Offer<IDiscussCheckService>(keelson::sim::NewDiscussCheckService());
        Offer<IDiscussCodeCheckService>(keelson::sim::NewDiscussCodeCheckService());
        Offer<ICscConfigMgr>(keelson::sim::NewCscConfigMgr());
        Offer<IDiscussMgr>(keelson::sim::NewDiscussMgr());
        Offer<IDataReportService>(keelson::sim::NewDataReportService());
        com::MakeObject(spAdapterMgr);
        spAdapterMgr->mutexTexts[{0, 0}] = L"a call with the buddy";
        Offer<IConfRelationAdapterMgr>(spAdapterMgr->GetUnknown());
        com::MakeObject(spListener);
        // The listener and the report recorder are attached as extensions of the core, whereas the
        // route sink is handed to the manager directly.
        Core().RegisterExtension(com::IidOf<IConfMsgRouteExt>(), GUID_NULL, nullptr, spListener->GetUnknown());
        com::MakeObject(spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
        com::MakeObject(spSink);
        com::MakeObject(spMgr);
        // Comes after the services and extensions are in place, so that the manager can reach them
        // from its start onwards. The sink follows once it is initialised.
        spMgr->Initialize();
        spMgr->SetMsgRouteSink(spSink);
    }
    ~MsgRouteFixture() override {
        // Taking down runs in reverse: the manager stops and is released while its services are
        // still registered, and then the core shuts down. The test for null lets a test release
        // the manager itself.
        if (spMgr) spMgr->Uninitialize();
        spMgr = nullptr;
        Core().Shutdown();
        ResetWorld();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    }

    // Static because it touches simulator state and no member. It runs at both ends of a test, so
    // neither earlier nor later tests share records with it.
    static void ResetWorld() {
        tiller::sim::Reset();
        keelson::sim::Reset();
        keelson::sim::ClearLinkRecords();
        keelson::sim::ClearDataReports();
        vovido::sim::ClearMessageBoxes();
        win::sim::ResetWindows();
        zk::sim::ResetElements();
    }

    // The interface has to be named at the call, as Offer<IDiscussMgr>(...), because it cannot be
    // deduced from an IUnknown pointer. It decides the id under which the service is registered.
    template <class I>
    void Offer(IUnknown* pService) {
        Core().RegisterService(com::IidOf<I>(), pService);
    }

    HRESULT Route(DWORD dwUin, int nChatType, IJMData* pPush) { return spMgr->StartMsgRoute(dwUin, nChatType, pPush); }
    // The open tip of the chat, pressed: the sink's answer.
    HRESULT Press(DWORD dwUin, LPCWSTR pszName, DWORD dwMsg = 109) {
        // The tip is addressed by its type name and the account number as text, so 20002 looks for
        // the tip "20002". The chat type plays no part in the lookup.
        return tiller::sim::PressTipElement(L"strTIPSTYPE_INSTANTMSG", std::to_wstring(dwUin), pszName, dwMsg);
    }
    // Counts the open tips of every chat, not those of one account.
    std::size_t OpenTipCount() const { return tiller::sim::OpenTips().size(); }

    // Held by their concrete types and not as interfaces, so tests can read events and clicks and
    // set the answer flags directly.
    CJMComPtr<com::CComObjectNoLock<CConfMsgRouteMgr>> spMgr;
    CJMComPtr<com::CComObjectNoLock<CInviteListener>> spListener;
    CJMComPtr<com::CComObjectNoLock<CRouteSink>> spSink;
    CJMComPtr<com::CComObjectNoLock<CReports>> spReports;
    FakeRelationAdapterMgrPtr spAdapterMgr;
};

}  // namespace folio::test

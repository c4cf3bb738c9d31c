// What the buddy relation adapter does of its own: the client-to-client tip before an
// invitation, the upgrade to a group through the create-group manager and its question back,
// the toolbar refresh and the quick-bar extension held back until the quick bar is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuddyServiceStub.h"
#include "HostFixture.h"
#include "ICreateGroupMgr.h"
#include "base/InviteInfo.h"
#include "calyx/CsJobSim.h"
#include "entries/adapters/ConfRelationAdapters.h"
#include "hearth/CoreDataSim.h"
#include "hearth/DataUtil.h"
#include "keelson/C2CService.h"
#include "keelson/C2CServiceSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/ChatFrameSim.h"
#include "vovido/sim.h"
#include "zk/sim.h"

namespace {

using folio::test::CBuddyService;

constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;
constexpr LPCWSTR kQuickbarBuilt = L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}";

class CRecordingCreateGroupMgr : public com::CComObjectRootEx, public com::IDispatchImpl<ICreateGroupMgr> {
public:
    FOLIO_COM_MAP(CRecordingCreateGroupMgr, ICreateGroupMgr, com::Via<IDispatch, ICreateGroupMgr>)
    HRESULT STDMETHODCALLTYPE StartCreateEx(DWORD dwToEndUin, IConfCreateGroupSink* pRequester,
                                            tagLastConfStatus* pStatus) override {
        dwUin = dwToEndUin;
        spRequester = pRequester;
        pStatusSeen = pStatus;
        return S_FALSE;
    }
    DWORD dwUin = 0;
    CJMComPtr<IConfCreateGroupSink> spRequester;
    tagLastConfStatus* pStatusSeen = nullptr;
};

class BuddyAdapterTest : public folio::testkit::HostFixture {
public:
    BuddyAdapterTest() {
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::ResetC2CServices();
        calyx::sim::ClearCsRequests();
        Core().RegisterObjectFactory(hearth::sim::CLSID_HostCoreData, &hearth::sim::CreateCoreData);
        Core().RegisterService(com::IidOf<IC2CMsgService>(), keelson::sim::NewC2CMsgService());
        m_spAdapter = NewRelationAdapter(kSessionBuddy);
        m_spAdapter->Initialize(kBuddy, nullptr);
    }
    ~BuddyAdapterTest() override {
        m_spAdapter = nullptr;
        Core().Shutdown();
        keelson::sim::ResetC2CServices();
        calyx::sim::ClearCsRequests();
    }
    CConfBuddyAdapterLogic& Buddy() { return *static_cast<CConfBuddyAdapterLogic*>(m_spAdapter.p()); }

    static CJMComPtr<CInviteInfo> NewInvite() {
        CJMComPtr<CInviteInfo> sp(new CInviteInfo());
        sp->SetStartType(2);
        sp->dwRoomID = 70002;
        return sp;
    }
    std::size_t InvitesSent() const {
        std::size_t n = 0;
        for (const auto& r : calyx::sim::CsRequests()) n += r.op == "InviteUser_Conference" ? 1 : 0;
        return n;
    }
    // A chat container with the buddy's quick-bar extension elements, the quick bar itself
    // still missing.
    static CJMComPtr<IZKFrame> QuickbarContainer() {
        CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"Container");
        for (LPCWSTR name : {L"9B9076AA-65B5-4254-A329-34A818C48904", L"6ADF6D03-C603-4889-A402-30DAED07A558",
                             L"QuickbarExtFrame"})
            zk::sim::NewTypedElement(L"button", name, spFrame);
        return spFrame;
    }
    static bool ExtHidden(IZKElement* pContainer) {
        return zk::sim::StateOf(zk::sim::FindElement(pContainer, L"QuickbarExtFrame")).hidden;
    }
    std::size_t Event61(DWORD dwUin, INT nChatType) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", nChatType);
        return vovido::sim::RaiseChatFrameEvent(CoreInterface(), dwUin, 61, spBag);
    }

    CJMComPtr<IConfAdapterLogic> m_spAdapter;
};

TEST_F(BuddyAdapterTest, AnInvitationToAnotherBuddyIsAnnouncedByTheClientToClientTip) {
    ASSERT_EQ(m_spAdapter->InviteUsers(NewInvite()), S_OK);
    EXPECT_EQ(InvitesSent(), 1u);
    const auto msgs = keelson::sim::C2CMsgs();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].typeName, "carvelo.im.s2c.msgtype0x211.submsgtype0x10.MsgBody");
    EXPECT_EQ(msgs[0].dwReserved, 0u);
    ULONGLONG u64To = 0, u64From = 0;
    DWORD dwCmd = 0, dwType = 0, dwTipType = 0;
    msgs[0].spMsg->GetUInt64("uint64_to_uin", &u64To);
    msgs[0].spMsg->GetUInt64("uint64_from_uin", &u64From);
    msgs[0].spMsg->GetDWord("uint32_cc_cmd", &dwCmd);
    msgs[0].spMsg->GetDWord("uint32_cc_type", &dwType);
    msgs[0].spMsg->GetDWord("uint32_tiptype", &dwTipType);
    EXPECT_EQ(u64To, kBuddy);
    EXPECT_EQ(u64From, kSelf);
    EXPECT_EQ(dwCmd, 16u);
    EXPECT_EQ(dwType, 1u);
    EXPECT_EQ(dwTipType, 1u);

    // To the user's own account, or to none: the invitation goes out without the tip.
    for (DWORD dwUin : {kSelf, 0u}) {
        keelson::sim::ResetC2CServices();
        calyx::sim::ClearCsRequests();
        CJMComPtr<IConfAdapterLogic> sp = NewRelationAdapter(kSessionBuddy);
        sp->Initialize(dwUin, nullptr);
        EXPECT_EQ(sp->InviteUsers(NewInvite()), S_OK) << dwUin;
        EXPECT_EQ(InvitesSent(), 1u) << dwUin;
        EXPECT_TRUE(keelson::sim::C2CMsgs().empty()) << dwUin;
    }

    // A tip that cannot go out does not stop the invitation.
    Core().UnregisterService(com::IidOf<IC2CMsgService>());
    calyx::sim::ClearCsRequests();
    CJMComPtr<IConfAdapterLogic> sp = NewRelationAdapter(kSessionBuddy);
    sp->Initialize(kBuddy, nullptr);
    EXPECT_EQ(sp->InviteUsers(NewInvite()), S_OK);
    EXPECT_EQ(InvitesSent(), 1u);
}

TEST_F(BuddyAdapterTest, AddingAMemberStartsTheUpgradeWhichIsCancelledWhenTheBuddyConferenceEnded) {
    EXPECT_EQ(m_spAdapter->OnAddMember(nullptr), E_FAIL) << "no create-group manager";
    CJMComPtr<com::CComObjectNoLock<CRecordingCreateGroupMgr>> spMgr;
    com::MakeObject(spMgr);
    Core().RegisterService(com::IidOf<ICreateGroupMgr>(), static_cast<ICreateGroupMgr*>(spMgr.p()));
    CJMComPtr<com::CComObjectNoLock<CBuddyService>> spService;
    com::MakeObject(spService);
    Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(spService.p()));

    tagLastConfStatus status;
    status.valid = 1;
    EXPECT_EQ(m_spAdapter->OnAddMember(&status), S_FALSE) << "the manager's answer";
    EXPECT_EQ(spMgr->dwUin, kBuddy);
    EXPECT_EQ(spMgr->pStatusSeen, &status);
    ASSERT_TRUE(spMgr->spRequester);

    spService->AddSession(kBuddy, kSessionBuddy, 5);
    BOOL bCancel = FALSE;
    EXPECT_EQ(spMgr->spRequester->OnSelContactFinish(kBuddy, &bCancel), S_OK);
    EXPECT_FALSE(bCancel) << "the conference still runs";
    spService->sessions.clear();
    EXPECT_EQ(spMgr->spRequester->OnSelContactFinish(kBuddy, &bCancel), S_OK);
    EXPECT_TRUE(bCancel);
    EXPECT_TRUE(HasLog(L"Calyx|ConfBuddy", L"双人转多人回包, dwUin[20002], bCancelStartSession[1]"));
    ClearLogs();
    EXPECT_EQ(spMgr->spRequester->OnSelContactFinish(kBuddy, nullptr), S_OK) << "no flag to read";
    EXPECT_FALSE(HasLog(L"Calyx|ConfBuddy", L"双人转多人回包"));
}

TEST_F(BuddyAdapterTest, TheToolbarItemsOfTheBuddyChatAreRefreshed) {
    Core().ClearUpdateItems();
    EXPECT_EQ(m_spAdapter->UpdateAVPanel(), S_OK);
    ASSERT_EQ(Core().UpdateItems().size(), 3u);
    for (const auto& update : Core().UpdateItems()) {
        DWORD dwUin = 0;
        update.data->GetDWord("dwUin", &dwUin);
        EXPECT_EQ(dwUin, kBuddy);
    }
}

TEST_F(BuddyAdapterTest, TheQuickbarExtensionWaitsForTheQuickbarAndThenTakesTheVisibilityAskedFor) {
    for (BOOL bShow : {FALSE, TRUE}) {
        SCOPED_TRACE(bShow);
        CJMComPtr<IZKFrame> spContainer = QuickbarContainer();
        zk::sim::FindElement(spContainer, L"QuickbarExtFrame")->SetHidden(bShow);
        EXPECT_EQ(m_spAdapter->ShowQuickbarExt(bShow, spContainer), S_OK);
        EXPECT_TRUE(Buddy().IsWaitingForQuickbar());
        ASSERT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u);
        EXPECT_EQ(vovido::sim::ChatFrameEventsOf(MatchData(com::IidOf<IYKChatFrameExt>())[0]), (std::vector<INT>{61}));
        EXPECT_EQ(ExtHidden(spContainer), bShow == TRUE) << "nothing changes before the quick bar exists";

        EXPECT_EQ(Event61(kBuddy + 1, 0), 1u);
        EXPECT_EQ(Event61(kBuddy, 1), 1u);
        EXPECT_TRUE(Buddy().IsWaitingForQuickbar()) << "another chat's quick bar";

        zk::sim::NewTypedElement(L"button", kQuickbarBuilt, spContainer);
        EXPECT_EQ(Event61(kBuddy, 0), 1u);
        EXPECT_FALSE(Buddy().IsWaitingForQuickbar());
        EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
        EXPECT_EQ(ExtHidden(spContainer), bShow == FALSE) << "the visibility that was asked for";
    }

    // The chat window's own quick bar, built later.
    tiller::sim::SetQuickbarBuiltLater(true);
    ASSERT_TRUE(tiller::sim::SetChatOpen(kBuddy, 0, true));
    CJMComPtr<IZKElement> spChatArea = zk::sim::FindElement(tiller::sim::ChatFrame(kBuddy, 0), L"ChatAreaFrame");
    EXPECT_EQ(m_spAdapter->ShowQuickbarExt(FALSE, spChatArea), S_OK);
    EXPECT_TRUE(Buddy().IsWaitingForQuickbar());
    ASSERT_TRUE(tiller::sim::BuildQuickbar(kBuddy));
    EXPECT_EQ(Event61(kBuddy, 0), 1u);
    EXPECT_FALSE(Buddy().IsWaitingForQuickbar());
    EXPECT_TRUE(ExtHidden(spChatArea));
    EXPECT_FALSE(tiller::sim::BuildQuickbar(kBuddy)) << "it stands already";
    tiller::sim::Reset();

    // A built quick bar: at once, no wait. A wait dropped by the session's close.
    CJMComPtr<IZKFrame> spBuilt = QuickbarContainer();
    zk::sim::NewTypedElement(L"button", kQuickbarBuilt, spBuilt);
    EXPECT_EQ(m_spAdapter->ShowQuickbarExt(FALSE, spBuilt), S_OK);
    EXPECT_TRUE(ExtHidden(spBuilt));
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
    EXPECT_EQ(m_spAdapter->ShowQuickbarExt(FALSE, QuickbarContainer()), S_OK);
    EXPECT_EQ(m_spAdapter->Uninitialize(), E_NOTIMPL);
    EXPECT_FALSE(Buddy().IsWaitingForQuickbar());
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
}

}  // namespace

// The buddy refusal push: the user's call that still waits for the buddy is closed with the
// refusal tip; every other push is logged and dropped.
#include <gtest/gtest.h>

#include <optional>

#include "BuddyServiceStub.h"
#include "HostFixture.h"
#include "entries/buddy/CFBuddyRefusePushExtEntry.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"
#include "tiller/MsgTipSim.h"

namespace {

using folio::test::CBuddyService;

constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;

class CFBuddyRefusePushExtEntryTest : public folio::testkit::HostFixture {
public:
    CFBuddyRefusePushExtEntryTest() {
        tiller::sim::ClearMsgTips();
        keelson::sim::SetSelfUin(kSelf);
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        com::MakeObject(m_spEntry);
        m_spEntry->GetExtension(com::IidOf<IAVGEmbedCmdPushExt>(), GUID_NULL, nullptr, &m_spListener);
    }
    ~CFBuddyRefusePushExtEntryTest() override {
        m_spListener = nullptr;
        m_spEntry = nullptr;
        Core().Shutdown();
        tiller::sim::ClearMsgTips();
    }

    HRESULT Push(DWORD dwType, ULONGLONG u64Uin, ULONGLONG u64FromUin) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetUInt64("u64Uin", u64Uin);
        spBag->SetUInt64("u64FromUin", u64FromUin);
        return com::QueryTo<IAVGEmbedCmdPushExt>(m_spListener.p())->OnRecvData(dwType, 1, 3, spBag);
    }

    CJMComPtr<com::CComObjectNoLock<CBuddyService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CCFBuddyRefusePushExtEntry>> m_spEntry;
    CJMComPtr<IUnknown> m_spListener;
};

TEST_F(CFBuddyRefusePushExtEntryTest, ARefusalEndsOnlyTheOwnCallThatStillWaitsForThatBuddy) {
    struct Case {
        const char* name;
        DWORD dwType;
        ULONGLONG u64Uin;
        ULONGLONG u64FromUin;
        std::optional<DWORD> dwState;  // the buddy session's state; none: no session
        BOOL bWaitingAnswer;
        bool bCloses;
    };
    const Case cases[] = {
        {"creating at the server", 3, kSelf, kBuddy, 1, FALSE, true},
        {"entering the room, type in the low half", 0x70003, kSelf, kBuddy, 4, FALSE, true},
        {"in the conference, the invitation awaits its answer", 3, kSelf, kBuddy, 5, TRUE, true},
        {"in the conference, answered", 3, kSelf, kBuddy, 5, FALSE, false},
        {"no conference", 3, kSelf, kBuddy, 0, FALSE, false},
        {"no session", 3, kSelf, kBuddy, std::nullopt, FALSE, false},
        {"for another account", 3, 10009, kBuddy, 2, FALSE, false},
        {"from an account past 32 bits", 3, kSelf, 0x100000000ull + kBuddy, 2, FALSE, false},
        {"another command", 2, kSelf, kBuddy, 2, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spService->sessions.clear();
        m_spService->closes.clear();
        m_spService->removedRooms.clear();
        tiller::sim::ClearMsgTips();
        if (c.dwState) m_spService->AddSession(kBuddy, kSessionBuddy, *c.dwState).globalInfo.bWaitingAnswer = c.bWaitingAnswer;
        EXPECT_EQ(Push(c.dwType, c.u64Uin, c.u64FromUin), S_OK);
        if (!c.bCloses) {
            EXPECT_TRUE(m_spService->closes.empty());
            EXPECT_TRUE(m_spService->removedRooms.empty());
            EXPECT_TRUE(tiller::sim::MsgTips().empty());
            continue;
        }
        ASSERT_EQ(m_spService->closes.size(), 1u);
        EXPECT_EQ(m_spService->closes[0].csid, tagConfSessionID(kBuddy, kSessionBuddy));
        EXPECT_EQ(m_spService->closes[0].nReason, 1000);
        EXPECT_EQ(m_spService->closes[0].dwStatus, 6u);
        EXPECT_EQ(m_spService->removedRooms, (std::vector<tagConfSessionID>{tagConfSessionID(kBuddy, kSessionBuddy)}));
        EXPECT_EQ(tiller::sim::MsgTips(),
                  (std::vector<tiller::sim::MsgTip>{{kBuddy, 0, 2, L"Conference_Tips_Buddy_RefuseConf", 0}}));
    }
    EXPECT_TRUE(HasLog(L"Calyx|CFBuddyRefusePushExtEntry",
                       L"EmbedCmdPush_OnRecvData -- wEmbedCmdType = 3 dwVideoMode = 1 dwAuthType = 3 u64Uin = 10001 "
                       L"u64FromUin = 20002"));
    EXPECT_TRUE(HasLog(L"Calyx|CFBuddyRefusePushExtEntry", L"no call waits for this refusal"));
}

TEST_F(CFBuddyRefusePushExtEntryTest, TheListenerAnswersEveryPointAndABagIsRequired) {
    CJMComPtr<IUnknown> spOther;
    EXPECT_EQ(m_spEntry->GetExtension(GUID_NULL, GUID_NULL, nullptr, &spOther), S_OK);
    EXPECT_EQ(spOther.p(), m_spListener.p());
    EXPECT_EQ(com::QueryTo<IAVGEmbedCmdPushExt>(m_spListener.p())->OnRecvData(3, 1, 3, nullptr), E_INVALIDARG);

    Core().UnregisterService(com::IidOf<IConfService>());
    m_spService->AddSession(kBuddy, kSessionBuddy, 2);
    EXPECT_EQ(Push(3, kSelf, kBuddy), S_OK);
    EXPECT_TRUE(m_spService->closes.empty()) << "without the conference service nothing is closed";
    EXPECT_TRUE(tiller::sim::MsgTips().empty());
}

}  // namespace

// The group chat's invitation card: written at once or after the host's invitation message,
// only the newest waiting, ended with the room, and a click that joins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfEntryServiceMgr.h"
#include "IConfGroupEntry.h"
#include "IConfRoomInfo.h"
#include "GroupEntryWorld.h"
#include "ReportRecorder.h"
#include "calyx/TipSim.h"
#include "com/ComObject.h"
#include "entries/group/CFGroupRichMediaExtEntry.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"
#include "tiller/MsgItemEventExt.h"

namespace {

using folio::testkit::HostFixture;

// The three numbers differ so that a card that mixes up the user, the inviter and the group fails
// an expectation on dwUin or dwSender.
constexpr DWORD kSelf = 10001;
constexpr DWORD kInviter = 20002;
constexpr DWORD kGroup = 30001;

using folio::test::CardCall;
using folio::test::CCardsAndApp;

// The group entry as the card's click sees it.
class CGroupEntryStub : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupEntry> {
public:
    FOLIO_COM_MAP(CGroupEntryStub, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwUin, INT eStartType, IJMData* pOptions) override {
        // The flag starts as FALSE, so a start without options, or with a bag that lacks the key,
        // is recorded as not invited. The click tests expect TRUE here, which means the entry has
        // to pass a bag with the flag set.
        BOOL bInvited = FALSE;
        if (pOptions != nullptr) pOptions->GetBool("bInvited", &bInvited);
        starts.push_back({dwUin, eStartType, bInvited});
        return E_FAIL;  // not passed on
    }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD, INT, INT) override { return E_NOTIMPL; }
    // One field drives both answers: 0 permits the start, and any other value refuses it and is
    // handed out as the reason. A test picks the refusal by setting nReason before the click.
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT* pnReason) override {
        *pnReason = nReason;
        return nReason == 0 ? TRUE : FALSE;
    }
    struct Start {
        DWORD dwUin;
        INT eStartType;
        BOOL bInvited;
        // Comparing whole vectors of starts checks count, order and all three fields in a single
        // expectation.
        bool operator==(const Start&) const = default;
    };
    INT nReason = 0;
    std::vector<Start> starts;
};

using CRoom = folio::test::CRoomStub;

class CFGroupRichMediaExtEntryTest : public HostFixture {
public:
    // The services and the report extension are registered before the entry is made, and the
    // listeners are looked up after it, since making the entry is what registers them. A listener
    // looked up earlier would not be there yet.
    CFGroupRichMediaExtEntryTest() {
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetGroupMemShowName(kGroup, kInviter, L"Alice");
        calyx::sim::ClearChatTips();
        com::MakeObject(m_spHost);
        Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(), static_cast<IConfEntryServiceMgr*>(m_spHost.p()));
        com::MakeObject(m_spGroupEntry);
        Core().RegisterService(com::IidOf<IConfGroupEntry>(), static_cast<IConfGroupEntry*>(m_spGroupEntry.p()));
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
        com::MakeObject(m_spEntry);
        // The invitation listener is asked for through GetExtension, whereas the three below are
        // found among the registered ones. The entry does not register this one, so ListenersOf
        // would not find it.
        CJMComPtr<IUnknown> spInvite;
        m_spEntry->GetExtension(com::IidOf<IConfMsgRouteExt>(), GUID_NULL, nullptr, &spInvite);
        m_spInvite = com::QueryTo<IConfMsgRouteExt>(spInvite.p());
        m_spClick = ListenersOf<IRichMediaMsgCtrlExt>().at(0);
        m_spRoomExt = ListenersOf<IConfRoomInfoExt>().at(0);
        m_spWritten = ListenersOf<IAppMoreMsgItemEventExt>().at(0);
        com::MakeObject(m_spRoom);
    }
    // The entry goes before the core shuts down, so it withdraws its registrations while the core
    // can still take them. The listener pointers in the fixture may outlive it; they do not keep
    // it alive.
    ~CFGroupRichMediaExtEntryTest() override {
        m_spEntry = nullptr;
        Core().Shutdown();
        calyx::sim::ClearChatTips();
    }

    // Sends one invitation event for kGroup in chat type 1. The defaults describe an ordinary
    // audio invitation from kInviter at time 1500. bNeedAutoJoin goes into the bag only when it is
    // set, so the default calls also cover a bag without that key.
    HRESULT Invite(int eEvt, DWORD dwInviteUin = kInviter, DWORD dwStartType = 1, DWORD dwInviteTime = 1500,
                   BOOL bNeedAutoJoin = FALSE) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwInviteUin", dwInviteUin);
        spBag->SetDWord("dwStartType", dwStartType);
        spBag->SetDWord("dwShareType", 0);
        spBag->SetDWord("dwInviteTime", dwInviteTime);
        if (bNeedAutoJoin) spBag->SetBool("bNeedAutoJoin", TRUE);
        return m_spInvite->OnInviteEvt(kGroup, 1, eEvt, spBag);
    }
    // Changes the shared room object and then announces it for session type 3, the type the entry
    // reacts to. The values stay in m_spRoom, so a later direct call to OnAppInfoUpdate sees the
    // last ones.
    HRESULT RoomChange(DWORD dwUserCount, DWORD dwAppType) {
        m_spRoom->dwUserCount = dwUserCount;
        m_spRoom->dwAppType = dwAppType;
        return m_spRoomExt->OnAppInfoUpdate(tagConfSessionID(kGroup, 3), m_spRoom);
    }

    // The stubs are held by their concrete types so that tests can read what they recorded and set
    // their switches; the interface pointers further down are the entry's own listeners.
    CJMComPtr<com::CComObjectNoLock<CCardsAndApp>> m_spHost;
    CJMComPtr<com::CComObjectNoLock<CGroupEntryStub>> m_spGroupEntry;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<com::CComObjectNoLock<CCFGroupRichMediaExtEntry>> m_spEntry;
    CJMComPtr<com::CComObjectNoLock<CRoom>> m_spRoom;
    CJMComPtr<IConfMsgRouteExt> m_spInvite;
    CJMComPtr<IRichMediaMsgCtrlExt> m_spClick;
    CJMComPtr<IConfRoomInfoExt> m_spRoomExt;
    CJMComPtr<IAppMoreMsgItemEventExt> m_spWritten;
};

TEST_F(CFGroupRichMediaExtEntryTest, HandsOutItsInvitationListenerOnly) {
    ASSERT_TRUE(m_spInvite);
    CJMComPtr<IUnknown> sp;
    // The click listener exists and is registered, yet GetExtension refuses its id and leaves the
    // out pointer null.
    EXPECT_EQ(m_spEntry->GetExtension(com::IidOf<IRichMediaMsgCtrlExt>(), GUID_NULL, nullptr, &sp), E_NOINTERFACE);
    EXPECT_FALSE(sp);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfMsgRouteExt>()), 0u) << "handed out, not registered";
    // Dropping this one reference ends the entry although the fixture still holds its listeners.
    // If a listener held a strong reference back, the three counts below would stay at 1.
    m_spEntry = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IRichMediaMsgCtrlExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IAppMoreMsgItemEventExt>()), 0u);
    EXPECT_EQ(m_spInvite->OnInviteEvt(kGroup, 1, 1, nullptr), E_UNEXPECTED) << "a late call reaches nothing";
}

TEST_F(CFGroupRichMediaExtEntryTest, InvitationsThatShowNoCard) {
    // Event 3 normally leaves a card waiting. Each of these three calls breaks one condition: the
    // user is about to join by himself, the chat type is 3, or the group number is 0.
    EXPECT_EQ(Invite(3, kInviter, 1, 1500, TRUE), S_FALSE);
    EXPECT_TRUE(HasLog(L"Calyx|CFGroupRichMediaExtEntry", L"ConfMsgRouteEvt_OnInviteEvt::bNeedAutoJoin[1]"));
    EXPECT_EQ(m_spInvite->OnInviteEvt(kGroup, 3, 3, nullptr), S_FALSE);
    EXPECT_EQ(m_spInvite->OnInviteEvt(0, 1, 3, nullptr), S_FALSE);
    // Events 2 and 4 are accepted but leave neither a card nor a flag. InviteFlag answers -1 when
    // the group has no flag, which keeps that apart from the stored values 0 and 1.
    EXPECT_EQ(Invite(2), S_OK);
    EXPECT_EQ(Invite(4), S_OK);
    EXPECT_FALSE(m_spEntry->HasPendingCard(kGroup));
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), -1);
    EXPECT_TRUE(m_spHost->calls.empty());
}

TEST_F(CFGroupRichMediaExtEntryTest, EventFiveWritesTheCardAtOnceWithTheTitleAndIcon) {
    // Event 5 does not wait for a message. With 0 as the inviter, the sender falls back to 10001,
    // the user's own number, and no show name is put in front of the title.
    EXPECT_EQ(Invite(5, 0, 1, 900), S_OK);
    ASSERT_EQ(m_spHost->calls.size(), 1u);
    const CardCall& call = m_spHost->calls[0];
    EXPECT_EQ(call.op, "WriteCard");
    EXPECT_EQ(call.dwUin, kGroup);
    EXPECT_EQ(call.nChatType, 1);
    EXPECT_EQ(call.dwSender, kSelf) << "no inviter: the user's own";
    EXPECT_EQ(call.title, L"Conference_GroupConf_RichMedia_TitleExt") << "no inviter, no name";
    // The icon is looked for by the end of its path, so the folder in front of it may differ
    // between machines.
    EXPECT_NE(call.icon.find(L"Conference\\GroupConfTab\\RichMedia_Audio.png"), std::wstring::npos) << call.icon;
    EXPECT_EQ(call.dwStartType, 1u);
    EXPECT_EQ(call.dwInviteTime, 900u);
}

TEST_F(CFGroupRichMediaExtEntryTest, OnlyTheNewestOfTwoInvitationsWaitsAndIsWrittenAfterTheMessage) {
    // Event 1 sets the group's flag to 1 and writes nothing; the card itself arrives with event 3.
    EXPECT_EQ(Invite(1), S_OK);
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), 1);
    // A group keeps one waiting card. The card of time 1500 is replaced by that of 1600, and the
    // log record marks this as a case hardly expected; the call still succeeds.
    EXPECT_EQ(Invite(3, kInviter, 1, 1500), S_OK);
    EXPECT_EQ(Invite(3, kInviter, 1, 1600), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|CFGroupRichMediaExtEntry", L"不太可能到达这里"));
    EXPECT_TRUE(m_spHost->calls.empty()) << "the card waits for the host's message";

    // A message in chat type 3 with the same number must not use up the card. The next line proves
    // that it is still waiting.
    EXPECT_EQ(m_spWritten->onAfterWriteMsg(0, kGroup, 3), E_FAIL);
    EXPECT_EQ(m_spWritten->onAfterWriteMsg(0, kGroup, 1), S_OK);
    ASSERT_EQ(m_spHost->Ops(), std::vector<std::string>{"WriteCardAfterMsg"}) << "flag 1: the card stays";
    EXPECT_EQ(m_spHost->calls[0].dwInviteTime, 1600u);
    EXPECT_EQ(m_spHost->calls[0].dwSender, kInviter);
    EXPECT_EQ(m_spHost->calls[0].title, L"AliceConference_GroupConf_RichMedia_TitleExt");
    EXPECT_FALSE(m_spEntry->HasPendingCard(kGroup));
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), -1) << "the flag goes with the card";

    // A message with no card waiting is an ordinary case and answers S_OK, not an error.
    EXPECT_EQ(m_spWritten->onAfterWriteMsg(0, kGroup, 1), S_OK);
    EXPECT_EQ(m_spHost->calls.size(), 1u) << "the next message writes no second card";
}

TEST_F(CFGroupRichMediaExtEntryTest, ACardWhoseConferenceEndedBeforeTheMessageIsWrittenAndEndedAtOnce) {
    Invite(1);
    Invite(3);
    // Zero users end the conference while the card still waits. The flag drops from 1 to 0 and
    // EndCard is sent at once, but the waiting card is kept.
    EXPECT_EQ(RoomChange(0, 1), S_OK);
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), 0);
    EXPECT_EQ(m_spHost->Ops(), std::vector<std::string>{"EndCard"});
    m_spWritten->onAfterWriteMsg(0, kGroup, 1);
    // The message still writes the card, and the flag 0 makes the entry end it straight
    // afterwards. Without that second EndCard the chat would show a live card for a finished
    // conference.
    EXPECT_EQ(m_spHost->Ops(), (std::vector<std::string>{"EndCard", "WriteCardAfterMsg", "EndCard"}));
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), -1);
}

TEST_F(CFGroupRichMediaExtEntryTest, TheCardWrittenAsAMessageDoesNotWriteItselfAgain) {
    Invite(3);
    int nested = 0;
    // The card is itself a message, so writing it raises onAfterWriteMsg again from inside the
    // write. The entry has to take the card out of its waiting list before it calls the host;
    // otherwise the nested call would find the same card and write it again, without end.
    m_spHost->onWriteAfterMsg = [&] {
        ++nested;
        EXPECT_EQ(m_spWritten->onAfterWriteMsg(0, kGroup, 1), S_OK);
    };
    m_spWritten->onAfterWriteMsg(0, kGroup, 1);
    // Exactly 1 proves that the nested call really took place and that it caused no further write.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(m_spHost->Ops(), std::vector<std::string>{"WriteCardAfterMsg"});
}

TEST_F(CFGroupRichMediaExtEntryTest, RoomChangesEndTheCardOnlyWhenTheRoomEmpties) {
    // Three users with application type 2 is a running conference, so nothing happens. With
    // application type 0 the card ends although three users are still counted; the earlier test
    // covers the other way, zero users with type 1.
    EXPECT_EQ(RoomChange(3, 2), S_OK);
    EXPECT_TRUE(m_spHost->calls.empty());
    EXPECT_EQ(RoomChange(3, 0), S_OK);
    EXPECT_EQ(m_spHost->Ops(), std::vector<std::string>{"EndCard"});
    // Ending a card only lowers a flag that exists. No event 1 came here, so the flag stays at -1.
    EXPECT_EQ(m_spEntry->InviteFlag(kGroup), -1) << "no flag is created";
    EXPECT_TRUE(HasLog(L"Calyx|CFGroupRichMediaExtEntry", L"OnAppInfoUpdate csid[30001 3] dwUnserCnt[3] appType[0]"));
    EXPECT_EQ(m_spRoomExt->OnAppInfoUpdate(tagConfSessionID(kGroup, 1), m_spRoom), S_FALSE);
    EXPECT_EQ(m_spRoomExt->OnAppInfoUpdate(tagConfSessionID(kGroup, 3), nullptr), E_FAIL);
}

TEST_F(CFGroupRichMediaExtEntryTest, WithoutTheCardObjectNothingWaits) {
    // The invitation is still answered with S_OK when the host has no card object, so the caller
    // cannot tell from the result that nothing was kept.
    m_spHost->bCards = false;
    EXPECT_EQ(Invite(3), S_OK);
    EXPECT_FALSE(m_spEntry->HasPendingCard(kGroup));
}

// The expected result has its own field because a refusal does not imply a tip: reason 1 fails
// silently, while 4, 5 and 6 each show their own text.
struct ClickCase {
    const char* name;
    DWORD dwStartType;
    INT nReason;
    HRESULT hr;
    INT eStartType;       // 0: no start
    LPCWSTR pszTip;       // null: no tip
};

TEST_F(CFGroupRichMediaExtEntryTest, AClickJoinsOrTellsWhyNot) {
    const ClickCase cases[] = {
        {"audio card", 1, 0, S_OK, 1, nullptr},
        {"video card joins as a visitor", 2, 0, S_OK, 7, nullptr},
        {"share card", 3, 0, S_OK, 7, nullptr},
        {"muted member", 1, 5, E_FAIL, 0, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt"},
        {"reason 4", 1, 4, E_FAIL, 0, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt2"},
        {"muted administrator", 1, 6, E_FAIL, 0, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3"},
        {"no group manager", 1, 1, E_FAIL, 0, nullptr},
    };
    // The stubs are shared by all cases, so their recordings are emptied first. Without this the
    // second case would find two calls where one is expected.
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_spHost->calls.clear();
        m_spGroupEntry->starts.clear();
        m_spReports->reports.clear();
        calyx::sim::ClearChatTips();
        m_spGroupEntry->nReason = c.nReason;
        CJMComPtr<IJMData> spBiz = Util::Data::NewData();
        spBiz->SetDWord("dwStartType", c.dwStartType);
        spBiz->SetDWord("dwShareType", 3);

        EXPECT_EQ(m_spClick->OnRichMediaMsgCtrlClick(kGroup, 1, spBiz), c.hr);
        // The notice and the report are expected in refused cases too, so they must not depend on
        // the answer of CanStart.
        ASSERT_EQ(m_spHost->calls.size(), 1u);
        EXPECT_EQ(m_spHost->calls[0].op, "NotifyStart");
        EXPECT_EQ(m_spHost->calls[0].dwStartType, c.dwStartType);
        EXPECT_EQ(m_spHost->calls[0].dwShareType, 3u);
        EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{L"0X80064A0"});
        if (c.eStartType != 0)
            EXPECT_EQ(m_spGroupEntry->starts, (std::vector<CGroupEntryStub::Start>{{kGroup, c.eStartType, TRUE}}));
        else
            EXPECT_TRUE(m_spGroupEntry->starts.empty());
        const auto tips = calyx::sim::ChatTips();
        // A tip is addressed to the group's chat, number 30001 and type 1, and the count of one
        // rules out a second tip for the same click.
        if (c.pszTip != nullptr) {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].text, c.pszTip);
            EXPECT_EQ(tips[0].dwUin, kGroup);
            EXPECT_EQ(tips[0].nChatType, 1);
            EXPECT_EQ(tips[0].nStyle, 2);
            EXPECT_EQ(tips[0].nShowMs, 5000);
        } else {
            EXPECT_TRUE(tips.empty());
        }
    }
}

TEST_F(CFGroupRichMediaExtEntryTest, ClicksOutsideAGroupOrWithoutABag) {
    // Chat type 0 is not the entry's business and gives S_FALSE; group number 0 in chat type 1
    // gives S_OK. Neither starts a conference.
    EXPECT_EQ(m_spClick->OnRichMediaMsgCtrlClick(kGroup, 0, nullptr), S_FALSE);
    EXPECT_EQ(m_spClick->OnRichMediaMsgCtrlClick(0, 1, nullptr), S_OK);
    EXPECT_TRUE(m_spGroupEntry->starts.empty());
    EXPECT_EQ(m_spClick->OnRichMediaMsgCtrlClick(kGroup, 1, nullptr), S_OK);
    EXPECT_TRUE(m_spHost->calls.empty()) << "no bag: no notice";
    EXPECT_TRUE(m_spReports->reports.empty());
    // Without a bag no start type 1 can be read, so the join falls to 7, the same value that cards
    // of type 2 and 3 use.
    EXPECT_EQ(m_spGroupEntry->starts, (std::vector<CGroupEntryStub::Start>{{kGroup, 7, TRUE}}));
}

}  // namespace

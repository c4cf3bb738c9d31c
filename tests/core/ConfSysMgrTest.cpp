// Scheduled conferences: the server configuration, the booking poll with command 0x394, the
// booking windows, the automatic start, the conference events and the own status.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "Cs0x394.h"
#include "HostFixture.h"
#include "IConfSysMgr.h"
#include "IJMConferenceEventExt.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "core/ConfSysMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "hearth/sim.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/CscConfig.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/LoginFlowExt.h"
#include "keelson/LoginKeyService.h"
#include "keelson/LoginSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/sim.h"
#include "tiller/ChatSession.h"
#include "tiller/ChatSessionServiceSim.h"
#include "tiller/sim.h"

namespace {

using folio::testkit::HostFixture;

// The same number is written out as text in the configuration XML and in the expected log lines of
// the tests below, so a change here has to be repeated there.
constexpr DWORD kSelf = 10001;
constexpr DWORD kOther = 20002;
constexpr DWORD kDisc = 40001;
// Has to stay above kDisc: the test of the running booking gives the higher id to the conference
// that runs now, so that a choice by id order alone would pick the wrong one.
constexpr DWORD kDisc2 = 40002;

// Every conference event as a second listener sees it.
class CConfEventRecorder : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CConfEventRecorder, IJMConferenceEventExt)
    struct Event {
        DWORD dwUin, dwType, dwEvent;
        BOOL bChatWord;
        // The answer as it stood when the event reached this listener, or -1 when the caller
        // passed no pointer.
        BOOL bHandledBefore;
    };
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD dwUin, DWORD dwType, DWORD dwEvent, IJMData* pData,
                                        BOOL* pbHandled) override {
        BOOL bChatWord = FALSE;
        if (pData != nullptr) pData->GetBool("ChatWord", &bChatWord);
        // Recorded before the next line writes to the answer, otherwise each event would look
        // handled already. An event without data is recorded with bChatWord FALSE.
        events.push_back({dwUin, dwType, dwEvent, bChatWord, pbHandled != nullptr ? *pbHandled : -1});
        // Plays the listener that accepts the event. The manager's log line with bHandled=1
        // depends on it.
        if (pbHandled != nullptr && bHandles) *pbHandled = TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD, int, IJMData*) override { return S_OK; }
    std::vector<Event> events;
    bool bHandles = true;
};

// The conference service as the manager asks it whether a session still runs.
class CRunningService : public folio::test::CConfServiceStub {
public:
    // Writes through the pointer without a check, so a caller has to pass one. The value is read
    // at the moment of the call, which lets a test change it between an event and the work that
    // event puts off.
    HRESULT STDMETHODCALLTYPE IsAnySessionRunning(BOOL* pbRunning) override {
        *pbRunning = bRunning;
        return S_OK;
    }
    BOOL bRunning = FALSE;
};

// Adds the root element that the configuration needs. The bad XML case writes its root by hand,
// because it has to stay unclosed.
std::string FlagXml(const std::string& body) { return "<Config>" + body + "</Config>"; }

// Runs the real manager in a test host with simulated services around it. Tests push input in
// through the broadcast extension points and through answers to recorded sends. They read the
// effect from the recorder, the simulators' lists, the log and the manager's own accessors.
class ConfSysMgrTest : public HostFixture {
public:
    ConfSysMgrTest() {
        // The simulators are reached through free functions and not through the fixture, so
        // leftovers of an earlier test are cleared before this one sets its account and services.
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearLoginStatusSets();
        keelson::sim::ResetPresence();
        tiller::sim::ResetChatSessionService();
        // $NICKNAME$ is the part the manager fills in: with the show name Ann the chat message
        // becomes "Ann started the scheduled conference."
        hearth::sim::SetString(L"Folio", L"Conference_CCMsg_StartConference",
                                   L"$NICKNAME$ started the scheduled conference.");
        Core().RegisterService(com::IidOf<ICscConfigMgr>(), keelson::sim::NewCscConfigMgr());
        Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender());
        Core().RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, &keelson::sim::CreateCommandBag);
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        // Registered under a service id and not under an interface id. The status test takes it
        // away again with the same id.
        Core().RegisterService(SID_LoginKeyService, keelson::sim::NewLoginInfo("key"));
        Core().RegisterService(com::IidOf<IChatSessionService>(), tiller::sim::NewChatSessionService());
        // Created before its registration and kept in a member, so that a test can switch bRunning
        // while the manager uses the service.
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), m_spService->GetUnknown());
        for (const IID& point : {com::IidOf<IJMConferenceEventExt>(), com::IidOf<IJMPostLoginFlowExt>(),
                                 com::IidOf<IJMCommonServerConfigMgrExt>()})
            Core().RaiseExtensionPoint(point);
        // The services and extension points above have to be in place before the component is
        // added and started, and the manager can be fetched as a service only after that.
        AddComponent(CLSID_ConfSysMgr, {com::IidOf<IConfSysMgr>()}, L"CConfSysMgr");
        StartComponents();
        Util::Core::GetService(&m_spMgr);
        com::MakeObject(m_spRecorder);
        // The recorder is a registration of its own beside the manager's listener. That is why
        // this point counts two listeners, and why ConfEvt and SysMsg have to pass over the
        // recorder.
        CoreRegisterExtension(com::IidOf<IJMConferenceEventExt>(), nullptr, m_spRecorder->GetUnknown());
        Discussion(kDisc, {kSelf, kOther});
        Discussion(kDisc2, {kSelf, kOther});
    }
    ~ConfSysMgrTest() override {
        // The fixture gives up its reference before the shutdown, so that it does not keep the
        // manager alive beyond the host. The simulators are reset last, which also clears whatever
        // the shutdown left in them.
        m_spMgr = nullptr;
        Core().Shutdown();
        keelson::sim::Reset();
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ResetPresence();
    }

    // Reaches state that the tests read from the class itself, such as the schedule and the
    // timings. The cast is not checked at run time: it holds only while m_spMgr is set and the
    // registered service is a CConfSysMgr.
    CConfSysMgr& Mgr() { return *static_cast<CConfSysMgr*>(m_spMgr.p()); }
    // Whole seconds, as the bookings use them: Now() + 3600 is one hour ahead.
    static DWORD Now() { return static_cast<DWORD>(Util::Time::GetRegulatedTime()); }

    // The last parameter decides whether system messages for the discussion are accepted: the
    // default 1 lets them through, and 0 makes the manager refuse them.
    static void Discussion(DWORD dwUin, const std::vector<DWORD>& members, DWORD dwConfSysAttr = 1) {
        keelson::sim::DiscussInfo info;
        info.name = L"Weekly";
        info.confSysAttr = dwConfSysAttr;
        keelson::sim::SetDiscussInfo(dwUin, info);
        keelson::sim::SetDiscussMembers(dwUin, members);
    }

    // A file of the configuration arrives.
    void Config(DWORD dwFileId, const std::string& xml) {
        // The text has to be stored before the update is announced, because the manager reads the
        // file while it handles the notification.
        keelson::sim::SetServerConfig(2, dwFileId, xml);
        ConfigUpdate(2, dwFileId, 1);
    }
    void ConfigUpdate(WORD wAppId, DWORD dwFileId, DWORD dwState) {
        Broadcast<IJMCommonServerConfigMgrExt>(L"OnConfigUpdate", [&](IJMCommonServerConfigMgrExt* p) {
            // S_OK is expected for updates that the manager ignores too, so the result does not
            // tell whether a file was read. Tests look at the flag table for that.
            EXPECT_EQ(p->OnConfigUpdate(wAppId, dwFileId, dwState), S_OK);
        });
    }
    // The login ends; the configuration is read after the delay.
    void Login() {
        Broadcast<IJMPostLoginFlowExt>(L"OnFinalLoginOK", [](IJMPostLoginFlowExt* p) { p->OnFinalLoginOK(TRUE); });
        // Moves time by exactly the delay in force, 1000 ms unless a configuration set another, so
        // the read is done when this returns. For a marked account the first poll has then been
        // sent as well.
        Advance(Mgr().AfterLoginTimeDelay());
    }
    // The own account marked, logged in, with a 5-minute lead.
    void LoginMarked(const std::string& more = "") {
        // The lead of 5 minutes is kept as 300 seconds. The offsets in the booking tests, such as
        // 300 against 301, are built on it.
        Config(18, FlagXml("<UinFlag Uin=\"10001\" Flag=\"1\"/><AutoStartTimeAhead Minute=\"5\"/>" + more));
        Login();
        // A failing ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(Mgr().IsSelfConfBindedUin());
    }

    HRESULT ConfEvt(DWORD dwUin, DWORD dwEvent, BOOL* pbHandled = nullptr) {
        // Stays E_UNEXPECTED when no listener other than the recorder is reached, so a missing
        // registration cannot pass for success.
        HRESULT hr = E_UNEXPECTED;
        Broadcast<IJMConferenceEventExt>(L"OnConfEvt", [&](IJMConferenceEventExt* p) {
            // The recorder is left out, so its list holds only the events the manager raises
            // itself and not those a test feeds in. Both sides of the comparison are the same
            // interface type, which makes the addresses comparable.
            if (p != static_cast<IJMConferenceEventExt*>(m_spRecorder.p()))
                hr = p->OnConfEvt(dwUin, 1, dwEvent, nullptr, pbHandled);
        });
        return hr;
    }
    HRESULT SysMsg(DWORD dwConfUin, BYTE cSubCmd, DWORD dwStart, DWORD dwEnd, DWORD dwOwner) {
        CJMComPtr<IJMData> spMsg = Util::Data::NewData();
        spMsg->SetDWord("dwConfUin", dwConfUin);
        // The owner goes into this field and into dwReserved1 below, so the two never disagree in
        // these tests.
        spMsg->SetDWord("dwCmdUin", dwOwner);
        spMsg->SetDWord("dwCmdTime", Now());
        spMsg->SetByte("cSubCmd", cSubCmd);
        spMsg->SetDWord("dwConfStartTime", dwStart);
        spMsg->SetDWord("dwConfEndTime", dwEnd);
        spMsg->SetDWord("dwReserved1", dwOwner);
        spMsg->SetDWord("dwReserved2", 0);
        HRESULT hr = E_UNEXPECTED;
        Broadcast<IJMConferenceEventExt>(L"OnNotifyConfSysMsg", [&](IJMConferenceEventExt* p) {
            if (p != static_cast<IJMConferenceEventExt*>(m_spRecorder.p())) hr = p->OnNotifyConfSysMsg(spMsg);
        });
        return hr;
    }

    // The 0x394 operations sent, in order, and their conference ids.
    static std::vector<DWORD> Ops() {
        std::vector<DWORD> ops;
        for (const auto& send : keelson::sim::CsProtoSends()) {
            // A request that carries no operation type shows up as 0 in the list instead of being
            // dropped.
            DWORD dwOp = 0;
            send.spRequest->GetDWord(Cs0x394::kKeyOpType, &dwOp);
            ops.push_back(dwOp);
        }
        return ops;
    }
    struct Booking {
        DWORD dwConfId, dwStart, dwEnd;
        ULONGLONG u64Owner;
    };
    // The defaults make a reply that the manager accepts. A test spoils one part at a time: dwRet
    // = 1 for a server error, or wCmd = 0x395 for a reply to another command.
    static CJMComPtr<IJMData> Reply(DWORD dwOp, const std::vector<Booking>& bookings, DWORD dwRet = 0,
                                    WORD wCmd = Cs0x394::kCmdNo) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetWord(Cs0x394::kKeyCmdNo, wCmd);
        spReply->SetDWord(Cs0x394::kKeyRetCode, dwRet);
        spReply->SetDWord(Cs0x394::kKeyOpType, dwOp);
        spReply->SetString(Cs0x394::kKeyErrorInfo, dwRet != 0 ? L"busy" : L"");
        CJMComPtr<IJMArray> spConfs;
        // The array is created even without bookings, so an empty reply says "nothing is booked"
        // and clears the schedule.
        spReply->NewArray(Cs0x394::kKeyConfs, &spConfs);
        for (const Booking& b : bookings) {
            CJMComPtr<IJMData> spConf = Util::Data::NewData();
            spConf->SetDWord(Cs0x394::kKeyConfId, b.dwConfId);
            spConf->SetDWord(Cs0x394::kKeyBeginTime, b.dwStart);
            spConf->SetDWord(Cs0x394::kKeyEndTime, b.dwEnd);
            spConf->SetUInt64(Cs0x394::kKeyOwnerUin, b.u64Owner);
            spConfs->AddData(spConf);
        }
        return spReply;
    }
    // Answers the last send with the reply (once that one is answered, the next poll's); the
    // manager's result.
    HRESULT AnswerLast(IJMData* pReply) {
        // Has to come before the list is read, since the wait may add a new poll, and that one is
        // then the last send.
        NextPoll();
        const auto sends = keelson::sim::CsProtoSends();
        HRESULT hr = E_UNEXPECTED;
        // With nothing sent the test fails here and the result stays E_UNEXPECTED. The check below
        // also keeps size() - 1 from wrapping around on an empty list.
        EXPECT_FALSE(sends.empty());
        if (!sends.empty()) {
            EXPECT_TRUE(keelson::sim::AnswerCsProtoSend(sends.size() - 1, pReply, &hr));
        }
        return hr;
    }
    // Waits for the next poll when the last send was answered.
    void NextPoll() {
        const auto sends = keelson::sim::CsProtoSends();
        // No time passes while the last send is still open or when nothing was sent. The wait
        // brings a new send only if the poll is running, that is for a marked account with no
        // conference holding the poll back.
        if (!sends.empty() && sends.back().bAnswered) Advance(Mgr().QueryLoopInterval());
    }
    // These are the manager's requests to start a conference, in the order raised and with repeats
    // kept, so a double start is visible.
    std::vector<DWORD> BeginConfs() const {
        std::vector<DWORD> uins;
        for (const auto& e : m_spRecorder->events)
            if (e.dwEvent == Conf::emEvt_BeginConf) uins.push_back(e.dwUin);
        return uins;
    }

    CJMComPtr<com::CComObjectNoLock<CRunningService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CConfEventRecorder>> m_spRecorder;
    CJMComPtr<IConfSysMgr> m_spMgr;
};

TEST_F(ConfSysMgrTest, TheHostFetchesItsThreeListenersAndItRegistersNothingItself) {
    ASSERT_TRUE(m_spMgr);
    CJMComPtr<IJMExtensionProvider> spProvider = com::QueryTo<IJMExtensionProvider>(m_spMgr.p());
    ASSERT_TRUE(spProvider);
    for (const IID& point : {com::IidOf<IJMConferenceEventExt>(), com::IidOf<IJMPostLoginFlowExt>(),
                             com::IidOf<IJMCommonServerConfigMgrExt>()}) {
        CJMComPtr<IUnknown> spListener;
        EXPECT_EQ(spProvider->GetExtension(point, GUID_NULL, nullptr, &spListener), S_OK);
        EXPECT_TRUE(spListener);
        EXPECT_EQ(RegistrationCount(point), point == com::IidOf<IJMConferenceEventExt>() ? 2u : 1u)
            << "the host's registration (and the test's recorder)";
    }
    CJMComPtr<IUnknown> spNone;
    // An extension point the manager does not serve is refused, and the out pointer stays empty.
    EXPECT_EQ(spProvider->GetExtension(com::IidOf<IJMNetSendSink>(), GUID_NULL, nullptr, &spNone), E_NOINTERFACE);
    EXPECT_FALSE(spNone);
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(m_spMgr.p()));

    StopComponents();
    // The host takes its registration back when the component stops, and no listener is left on
    // the point.
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMPostLoginFlowExt>()), 0u);
}

TEST_F(ConfSysMgrTest, ConfigurationFilesFillTheFlagTableAndTheTimings) {
    struct Case {
        const char* name;
        std::optional<std::string> file18, file19;
        std::map<DWORD, DWORD> flags;
        // The units differ: interval and delay are in milliseconds, the lead is in seconds.
        // Second="60" gives 60000, Minute="5" gives 300 and Second="4" gives 4000.
        DWORD dwInterval, dwAhead, dwDelay;
    };
    // In the third row the flags of both files are merged. The interval is 10000, because file 19
    // replaces the 60 seconds of file 18 and its second entry of 99 is not used, while the lead of
    // 300 comes from file 18. In the fourth row file 19 starts with a UTF-8 byte order mark and is
    // read all the same.
    const Case cases[] = {
        {"no file", {}, {}, {}, 30000, 900, 1000},
        {"file 18 alone",
         FlagXml("<UinFlag Uin=\"10001\" Flag=\"3\"/><UinFlag Uin=\"20002\" Flag=\"2\"/>"
                 "<QueryLoopInterval Second=\"60\"/><AutoStartTimeAhead Minute=\"5\"/><AfterLoginTimeDelay Second=\"4\"/>"),
         {}, {{10001, 3}, {20002, 2}}, 60000, 300, 4000},
        {"file 19 wins over 18; an absent entry keeps its value",
         FlagXml("<UinFlag Uin=\"10001\" Flag=\"1\"/><QueryLoopInterval Second=\"60\"/><AutoStartTimeAhead Minute=\"5\"/>"),
         FlagXml("<UinFlag Uin=\"30003\" Flag=\"1\"/><QueryLoopInterval Second=\"10\"/>"
                 "<QueryLoopInterval Second=\"99\"/>"),
         {{10001, 1}, {30003, 1}}, 10000, 300, 1000},
        {"bad XML is skipped, its sibling read", std::string("<Config><UinFlag Uin=\"1\""),
         "\xEF\xBB\xBF" + FlagXml("<UinFlag Uin=\"10001\" Flag=\"1\"/>"), {{10001, 1}}, 30000, 900, 1000},
        {"an account 0 is not kept", FlagXml("<UinFlag Uin=\"0\" Flag=\"1\"/><UinFlag Uin=\"x\" Flag=\"1\"/>"), {},
         {}, 30000, 900, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go first, so that an empty optional in a row really means a missing file and
        // not the text of the row before.
        keelson::sim::RemoveServerConfig(2, 18);
        keelson::sim::RemoveServerConfig(2, 19);
        if (c.file18) keelson::sim::SetServerConfig(2, 18, *c.file18);
        if (c.file19) keelson::sim::SetServerConfig(2, 19, *c.file19);
        ConfigUpdate(2, 19, 1);  // the component's own listener reads both files
        EXPECT_EQ(Mgr().FlagTable(), c.flags);
        EXPECT_EQ(Mgr().QueryLoopInterval(), c.dwInterval);
        EXPECT_EQ(Mgr().AutoStartTimeAhead(), c.dwAhead);
        EXPECT_EQ(Mgr().AfterLoginTimeDelay(), c.dwDelay);
        // Back to the defaults for the next case.
        keelson::sim::SetServerConfig(2, 18, FlagXml("<QueryLoopInterval Second=\"30\"/><AutoStartTimeAhead "
                                                     "Minute=\"15\"/><AfterLoginTimeDelay Second=\"1\"/>"));
        keelson::sim::RemoveServerConfig(2, 19);
        // An absent entry keeps its value, so the timings have to be written out to get back to
        // their defaults. The flags need no such step: the table is built anew by each read, and
        // this file 18 lists no account.
        ConfigUpdate(2, 18, 1);
    }
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** ReadCSCRawData | ConvertXMLStrToJMData failed."));
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** ReadCSCRawData | QueryConfig failed: wAppId=2, dwFileId=19"));

    // Other applications, files and states are not read.
    keelson::sim::SetServerConfig(2, 18, FlagXml("<UinFlag Uin=\"10001\" Flag=\"1\"/>"));
    // Each of the three updates differs in one value from the accepted 2, 18, 1: the application,
    // the file or the state. The flag is stored already, so a wrong read would fill the table.
    ConfigUpdate(3, 18, 1);
    ConfigUpdate(2, 17, 1);
    ConfigUpdate(2, 18, 0);
    EXPECT_TRUE(Mgr().FlagTable().empty());
    ConfigUpdate(2, 18, 1);
    BOOL bSet = FALSE;
    EXPECT_EQ(m_spMgr->IsConfFlagSet(kSelf, &bSet), S_OK);
    EXPECT_TRUE(bSet);
    // The result pointer is optional: a null one is accepted and still gives S_OK.
    EXPECT_EQ(m_spMgr->IsConfFlagSet(kSelf, nullptr), S_OK);
    EXPECT_EQ(m_spMgr->IsConfFlagSet(kOther, &bSet), S_OK);
    EXPECT_FALSE(bSet);
}

TEST_F(ConfSysMgrTest, LoginReadsAfterItsDelayAndAMarkedAccountPollsAtOnceThenEveryInterval) {
    Config(18, FlagXml("<UinFlag Uin=\"10001\" Flag=\"1\"/><QueryLoopInterval Second=\"20\"/>"
                       "<AfterLoginTimeDelay Second=\"3\"/>"));
    // Login() is not used here because it would pass the whole delay at once. The test has to stop
    // 1 ms short of the 3000 ms.
    Broadcast<IJMPostLoginFlowExt>(L"OnFinalLoginOK", [](IJMPostLoginFlowExt* p) { p->OnFinalLoginOK(TRUE); });
    Advance(2999);
    EXPECT_TRUE(Ops().empty()) << "the delay a configuration update set";
    Advance(1);
    EXPECT_EQ(Ops(), (std::vector<DWORD>{3})) << "op 3 at once";
    EXPECT_EQ(keelson::sim::CsProtoSends()[0].typeName, L"carvelo.im.cs.cmd0x394.ReqBody");
    WORD wCmd = 0;
    // The values start at 7 so that a field missing from the request shows: the poll has to send
    // all three as 0.
    DWORD dwConf = 7, dwBegin = 7, dwEnd = 7;
    IJMData* pSent = keelson::sim::CsProtoSends()[0].spRequest;
    EXPECT_EQ(pSent->GetWord("wCsCmdNo:", &wCmd), S_OK);
    pSent->GetDWord("uint32_conf_id", &dwConf);
    pSent->GetDWord("uint32_begin_time", &dwBegin);
    pSent->GetDWord("uint32_end_time", &dwEnd);
    EXPECT_EQ(wCmd, 0x394);
    EXPECT_EQ(dwConf + dwBegin + dwEnd, 0u);
    // Two intervals of 20000 ms bring two more polls, although the first was never answered. An
    // open request does not hold the timer back.
    Advance(40000);
    EXPECT_EQ(Ops(), (std::vector<DWORD>{3, 3, 3}));
}

TEST_F(ConfSysMgrTest, AnUnmarkedAccountNeitherPollsNorStartsAndMayStartAnything) {
    Login();
    EXPECT_FALSE(Mgr().IsSelfConfBindedUin());
    // Four default intervals of 30000 ms, long enough for a poll to show if one were running.
    Advance(120000);
    EXPECT_TRUE(Ops().empty());
    BOOL bAllow = FALSE;
    EXPECT_EQ(m_spMgr->IsAllowToStartConf(kDisc, &bAllow), S_OK);
    EXPECT_TRUE(bAllow);
    // The message is accepted but not filed: the result is S_OK and the schedule stays empty.
    EXPECT_EQ(SysMsg(kDisc, 1, Now(), Now() + 3600, kSelf), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** OnNotifyConfSysMsg | IsSelfConfBindedUin == FALSE"));
    EXPECT_TRUE(Mgr().Schedule().empty());

    // A reply that reaches it anyway starts nothing: every booking would pass the window test.
    ConfEvt(kDisc, Conf::emEvt_ConfHasEnd);
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, Now() + 7200, Now() + 9000, kSelf}})), S_OK);
    EXPECT_TRUE(BeginConfs().empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"AutoStartConference | No conference will be auto started."));
}

TEST_F(ConfSysMgrTest, AfterAConferenceAnUnmarkedAccountOnlyTellsTheServer) {
    Login();
    BOOL bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_ConfHasEnd, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    // Two default intervals, so a poll that had started by mistake would add an op 3 to the list.
    Advance(60000);
    EXPECT_EQ(Ops(), (std::vector<DWORD>{2})) << "op 2, and no poll";
    EXPECT_TRUE(keelson::sim::LoginStatusSets().empty());
}

TEST_F(ConfSysMgrTest, BookingWindowsForTheUserAndForTheAutomaticStart) {
    LoginMarked();
    struct Case {
        const char* name;
        // Signed and 64 bits wide, so that negative offsets add correctly to the unsigned clock
        // value before the sum is cut back to a DWORD.
        long long startOffset;  // booking start relative to now
        bool byHand, byItself;
    };
    // A booking of one hour from T: by hand from T-1800 to T+3600, by itself from T-300.
    const Case cases[] = {
        {"T-1801", 1801, false, false}, {"T-1800", 1800, true, false}, {"T-301", 301, true, false},
        {"T-300", 300, true, true},     {"T", 0, true, true},          {"T+3600", -3600, true, true},
        {"T+3601", -3601, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Waits before the start time is worked out. AnswerLast then finds an open request and
        // does not wait again, so the offset still holds to the second when the reply arrives.
        NextPoll();
        const DWORD dwStart = static_cast<DWORD>(Now() + c.startOffset);
        EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, dwStart, dwStart + 3600, kOther}})), S_OK);
        // Neither TRUE nor FALSE, so a call that writes nothing fails the rows that expect a
        // refusal.
        BOOL bAllow = 7;
        EXPECT_EQ(m_spMgr->IsAllowToStartConf(kDisc, &bAllow), S_OK);
        EXPECT_EQ(bAllow != FALSE, c.byHand);
        // The poll answer may have started the booking already, for instance at T-300. Clearing
        // here leaves only what the system message starts.
        m_spRecorder->events.clear();
        // At T-301 the start lies 301 seconds ahead, beyond the lead of 300, and the message
        // fails; at T-300 it starts the conference. The end counts as inside: T+3600 still starts
        // and T+3601 does not.
        EXPECT_EQ(SysMsg(kDisc, 1, dwStart, dwStart + 3600, kSelf), c.byItself ? S_OK : E_FAIL);
        EXPECT_EQ(BeginConfs().size(), c.byItself ? 1u : 0u);
    }
    BOOL bAllow = TRUE;
    EXPECT_EQ(m_spMgr->IsAllowToStartConf(kDisc2, &bAllow), S_OK);
    EXPECT_FALSE(bAllow) << "not booked";
    EXPECT_EQ(m_spMgr->IsAllowToStartConf(kDisc2, nullptr), S_OK);
    // A discussion without a booking is logged with a time of 0, which prints as the first day of
    // the Unix epoch.
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"IsAllowToStartConfInternal | StartTime=Thu Jan 01"));
}

TEST_F(ConfSysMgrTest, APollAnswerStartsTheRunningBookingBeforeOneInTheAutomaticWindow) {
    LoginMarked();
    const DWORD t = Now();
    // kDisc2 (the higher id) runs now; kDisc starts in 4 minutes, inside the 5-minute lead.
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc2, t - 60, t + 3600, kOther}, {kDisc, t + 240, t + 3600, kOther},
                                   {kDisc2, t - 120, t + 3600, kSelf}})),
              S_OK);
    // Three elements with two different ids make two bookings.
    ASSERT_EQ(Mgr().Schedule().size(), 2u);
    EXPECT_EQ(Mgr().Schedule().at(kDisc2).u64OwnerUin, kSelf) << "a later element with the same id replaces";
    // Both bookings could start, but one answer starts a single conference.
    ASSERT_EQ(m_spRecorder->events.size(), 1u);
    const auto& e = m_spRecorder->events[0];
    EXPECT_EQ(e.dwUin, kDisc2);
    EXPECT_EQ(e.dwType, 1u);
    EXPECT_EQ(e.dwEvent, 1u);
    EXPECT_TRUE(e.bChatWord) << "an audio conference, not a screen share";
    EXPECT_EQ(e.bHandledBefore, FALSE) << "the shared answer starts FALSE";
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"StartConference | bHandled=1"));

    // Only the automatic window: that booking starts.
    m_spRecorder->events.clear();
    // The start was 240 seconds ahead of t, so it lies inside the 300-second lead even if the wait
    // for this poll moved the clock on.
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t + 240, t + 3600, kOther}})), S_OK);
    EXPECT_EQ(BeginConfs(), (std::vector<DWORD>{kDisc}));

    // A booking of a discussion the account is not in does not start.
    m_spRecorder->events.clear();
    // The booking below is running, so only the missing membership can keep it from starting.
    Discussion(kDisc, {kOther});
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t - 10, t + 3600, kOther}})), S_OK);
    EXPECT_TRUE(BeginConfs().empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"IsDiscMember | 10001 is not the member of discuss 40001"));
}

TEST_F(ConfSysMgrTest, AFailedOrForeignReplyLeavesTheScheduleAlone) {
    LoginMarked();
    const DWORD t = Now();
    // Two hours ahead is outside the automatic window, so the booking stays in the schedule
    // without starting anything.
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t + 7200, t + 9000, kOther}})), S_OK);
    ASSERT_EQ(Mgr().Schedule().size(), 1u);
    // Both replies carry an empty list. Had either been accepted, the schedule would drop to 0
    // instead of keeping its one booking.
    for (CJMComPtr<IJMData> spBad : {Reply(3, {}, 1), Reply(3, {}, 0, 0x395)}) {
        EXPECT_EQ(AnswerLast(spBad), E_FAIL);
        EXPECT_EQ(Mgr().Schedule().size(), 1u);
    }
    // An unknown operation is logged but not treated as a failure, and it leaves the schedule as
    // it is.
    EXPECT_EQ(AnswerLast(Reply(9, {})), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** OnCsProtoRecvReply | Unknown dwOptType=9"));
    EXPECT_EQ(Mgr().Schedule().size(), 1u);
    // The counterpart of the refused replies: the same empty list in a good reply does clear the
    // schedule.
    EXPECT_EQ(AnswerLast(Reply(3, {})), S_OK);
    EXPECT_TRUE(Mgr().Schedule().empty());
}

TEST_F(ConfSysMgrTest, ConferenceSystemMessagesNeedAMarkedDiscussionAndTheOwnBooking) {
    LoginMarked();
    const DWORD t = Now();
    Discussion(kDisc2, {kSelf}, 0);
    EXPECT_EQ(SysMsg(kDisc2, 1, t, t + 3600, kSelf), E_FAIL) << "the discussion carries no scheduled conferences";
    EXPECT_EQ(SysMsg(50000, 1, t, t + 3600, kSelf), E_FAIL) << "no such discussion";
    EXPECT_EQ(SysMsg(kDisc, 2, t, t + 3600, kSelf), S_OK);
    EXPECT_TRUE(Mgr().Schedule().empty()) << "another sub-command is ignored";
    // The time would allow the start, so the refusal comes from the owner alone. The booking is
    // stored before that check and stays in the schedule.
    EXPECT_EQ(SysMsg(kDisc, 1, t, t + 3600, kOther), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** OnConfSysMsg_StartConference | IsMyOwnConf == NULL"));
    EXPECT_EQ(Mgr().Schedule().at(kDisc).u64OwnerUin, kOther) << "filed all the same";
    EXPECT_TRUE(BeginConfs().empty());
    // The owner is right this time, but 600 seconds is more than the lead of 300. The message
    // further down with 200 seconds passes both checks.
    EXPECT_EQ(SysMsg(kDisc, 1, t + 600, t + 3600, kSelf), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** OnConfSysMsg_StartConference | IsAllowToAutoStartConf == FALSE"));
    EXPECT_EQ(SysMsg(kDisc, 1, t + 200, t + 3600, kSelf), S_OK);
    EXPECT_EQ(BeginConfs(), (std::vector<DWORD>{kDisc}));
}

TEST_F(ConfSysMgrTest, AConferenceThatBeginsStopsThePollTellsTheServerAndTheChatAndSetsStatus50) {
    LoginMarked();
    // This is the status the manager has to remember when it switches to 50; it is checked at the
    // end as SavedStatus.
    keelson::sim::SetSelfStatus(30);
    keelson::sim::SetDiscussMemShowName(kDisc, kSelf, L"Ann");
    const DWORD t = Now();
    // The booking has to belong to the own account, since the chat message is written only for the
    // account's own booking.
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t - 10, t + 3600, kSelf}})), S_OK);
    // Drops the polls sent so far, so the list shows only what the begin event causes.
    keelson::sim::ClearCsProtoSends();
    BOOL bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_ConfHasBegin, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(Ops(), (std::vector<DWORD>{1}));
    DWORD dwConf = 0;
    keelson::sim::CsProtoSends()[0].spRequest->GetDWord("uint32_conf_id", &dwConf);
    EXPECT_EQ(dwConf, kDisc);
    // Four default intervals without a further op 3 show that the begin event stopped the timer.
    Advance(120000);
    EXPECT_EQ(Ops(), (std::vector<DWORD>{1})) << "no poll while the conference runs";

    const auto sent = tiller::sim::SentMsgs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dwDiscussUin, kDisc);
    EXPECT_EQ(sent[0].text, L"Ann started the scheduled conference.");
    ASSERT_TRUE(sent[0].spFont);
    BYTE cSize = 0;
    CJMStringW strFace;
    sent[0].spFont->GetByte("cSize", &cSize);
    Util::Data::GetJMDataStr(sent[0].spFont, "strFontName", strFace);
    EXPECT_EQ(cSize, 10) << "200 twips";
    EXPECT_EQ(strFace, L"Tahoma");

    EXPECT_EQ(keelson::sim::LoginStatusSets(), (std::vector<keelson::sim::LoginStatusSet>{{50, L"", 0, 0}}));
    EXPECT_EQ(Util::Contact::GetStatus(kSelf), 50u);
    EXPECT_EQ(Mgr().SavedStatus(), 30u);

    // Another conference of the account's (not its booking) writes no message.
    EXPECT_EQ(ConfEvt(kDisc2, Conf::emEvt_ConfHasBegin), S_OK);
    EXPECT_EQ(tiller::sim::SentMsgs().size(), 1u);
}

TEST_F(ConfSysMgrTest, AConferenceThatEndsRestoresTheStatusOnlineAndPollsWhenNoneRuns) {
    struct Case {
        const char* name;
        bool bOnline;
        BOOL bRunning;
        std::vector<DWORD> ops;  // after event 4
        std::vector<DWORD> statuses;
        // 10 once the old status was restored. Offline nothing is restored, and the remembered 30
        // stays.
        DWORD dwSavedAfter;
    };
    const Case cases[] = {
        {"online, none running", true, FALSE, {2, 3}, {50, 30}, 10},
        {"online, another running", true, TRUE, {2}, {50, 30}, 10},
        {"offline", false, FALSE, {2, 3}, {50}, 30},
    };
    LoginMarked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::SetOnline(kSelf, true);
        // The begin event at the end of the previous round switched the status to 50, so each
        // round needs a fresh 30 to be remembered.
        keelson::sim::SetSelfStatus(30);
        keelson::sim::ClearLoginStatusSets();
        ConfEvt(kDisc, Conf::emEvt_ConfHasBegin);
        keelson::sim::ClearCsProtoSends();
        // The begin event ran while online, so 50 was set in each row; only the end event meets
        // the offline state. This is why the offline row lists 50 without a following 30.
        keelson::sim::SetOnline(kSelf, c.bOnline);
        // The event comes from inside the close, while the ending session still runs.
        m_spService->bRunning = TRUE;
        EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_ConfHasEnd), S_OK);
        EXPECT_EQ(Ops(), (std::vector<DWORD>{2})) << "nothing decided inside the close";
        // The answer changes between the event and the idle run. If the manager asked during the
        // event, it would see the ending session as running and not poll again.
        m_spService->bRunning = c.bRunning;
        RunUntilIdle();
        EXPECT_EQ(Ops(), c.ops);
        // Two operations mean the row expects polling to resume: op 3 comes at once, and another
        // after one interval.
        if (c.ops.size() == 2) {
            Advance(Mgr().QueryLoopInterval());
            EXPECT_EQ(Ops(), (std::vector<DWORD>{2, 3, 3})) << "the poll runs again at its interval";
        }
        std::vector<DWORD> statuses;
        for (const auto& set : keelson::sim::LoginStatusSets()) statuses.push_back(set.dwStatus);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(Mgr().SavedStatus(), c.dwSavedAfter);
        ConfEvt(kDisc, Conf::emEvt_ConfHasBegin);  // the poll stops again for the next case
    }

    // Without the login service the status stays.
    Core().UnregisterService(SID_LoginKeyService);
    keelson::sim::ClearLoginStatusSets();
    // The begin event would normally switch this to 50. With no login service to set it, 30
    // remains.
    keelson::sim::SetSelfStatus(30);
    EXPECT_EQ(ConfEvt(kDisc2, Conf::emEvt_ConfHasBegin), S_OK);
    EXPECT_EQ(Util::Contact::GetStatus(kSelf), 30u);
}

TEST_F(ConfSysMgrTest, ClosingTheWindowQuitsTheOwnBookedDiscussionOrClosesTheChat) {
    LoginMarked();
    const DWORD t = Now();
    // The two bookings differ in their owner, which decides what closing the window does. Both lie
    // two hours ahead, so the answer starts neither.
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t + 7200, t + 9000, kSelf}, {kDisc2, t + 7200, t + 9000, kOther}})), S_OK);
    keelson::sim::ClearDiscussCalls();
    tiller::sim::SetChatOpen(kDisc2, 3, true);
    BOOL bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_CloseConfClick, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(keelson::sim::DiscussCalls(),
              (std::vector<keelson::sim::DiscussCall>{{L"quit", kDisc, 0, L"", 1}}));
    EXPECT_EQ(ConfEvt(kDisc2, Conf::emEvt_CloseConfClick), S_OK);
    // For a booking of someone else the chat is closed, and the call count below shows that the
    // discussion is not quit.
    EXPECT_FALSE(Util::ChatSession::IsChatSessionOpen(kDisc2, 3));
    EXPECT_EQ(keelson::sim::DiscussCalls().size(), 1u);

    // A conference event without a discussion number is refused as a bad argument.
    EXPECT_EQ(ConfEvt(0, Conf::emEvt_CloseConfClick), E_INVALIDARG);
    bHandled = FALSE;
    // The manager leaves events it does not act on unanswered, so that another listener can still
    // handle them.
    EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_BeginConf, &bHandled), S_OK);
    EXPECT_FALSE(bHandled) << "another event is not its";
}

TEST_F(ConfSysMgrTest, TheStartMessageFailsQuietlyWithoutASession) {
    LoginMarked();
    const DWORD t = Now();
    EXPECT_EQ(AnswerLast(Reply(3, {{kDisc, t + 7200, t + 9000, kSelf}, {kDisc2, t + 7200, t + 9000, kSelf}})), S_OK);
    tiller::sim::SetMsgSessionMissing(kDisc, true);
    // The missing chat session costs only the message; the begin event itself still succeeds.
    EXPECT_EQ(ConfEvt(kDisc, Conf::emEvt_ConfHasBegin), S_OK);
    EXPECT_TRUE(tiller::sim::SentMsgs().empty());
    tiller::sim::SetSendMsgResult(E_FAIL);
    EXPECT_EQ(ConfEvt(kDisc2, Conf::emEvt_ConfHasBegin), S_OK);
    // The simulator records the attempt although it returns the failure, so one entry here means
    // the send was tried and not that it succeeded.
    EXPECT_EQ(tiller::sim::SentMsgs().size(), 1u);
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr", L"*** SendCustomCCMsg | pSession->SendMsg failed!"));
}

TEST_F(ConfSysMgrTest, AFailedSendIsLoggedWithStars) {
    // Takes the place of the working sender from the fixture. It has to be registered before the
    // login, which sends the first poll.
    Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender(E_FAIL));
    LoginMarked();
    // The failed request is that first poll: op 3, with conference id and both times at 0.
    EXPECT_TRUE(HasLog(L"Calyx|ConfSysMgr",
                       L"*** SendCSCmd0x394 | dwOptType=3, dwConfId=0, dwStartTime=0, dwEndTime=0"));
}

}  // namespace

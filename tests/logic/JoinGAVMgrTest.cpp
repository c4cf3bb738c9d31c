// Joining a group's audio conference from a link: the request, each verdict, the wait for the
// membership, the group's card and the error boxes.
#include "logic/join/JoinGAVMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "HostFixture.h"
#include "ICVPExt.h"
#include "calyx/GroupFinger.h"
#include "calyx/GroupFingerSim.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/GroupEventExt.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"

namespace {

// Drives the join manager from both ends: a link goes in through CVPCall, its request lands in a
// simulated sender, and the test then plays the server, the clock, the group events or the
// group-finger service. What the manager did is read back from recorders: reports, message boxes,
// look-ups, cards, opened chats and the starts kept by CStartRecorder. The simulations keep their
// state outside the fixture, so it is reset before and after each test, and the table tests clear
// what they count between cases. Services are registered before the manager is created and
// initialized.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
// The same group has two numbers, tied together in the fixture by SetGroupCode. Replies, events
// and look-ups carry this code, while membership, the opened chat and the started session use
// kGroup; mixing them up makes a test look at another group.
constexpr DWORD kCode = 730001;
// The three ids follow the stages of a join: the attempt, a verdict counted as admission, and the
// start of the session. A join that goes through leaves them in this order.
constexpr DWORD kReportSent = 0x800A179;
constexpr DWORD kReportAdmitted = 0x800A17A;
constexpr DWORD kReportStart = 0x800A17B;
constexpr wchar_t kTypeName[] = L"carvelo.im.cs.cmd0x42c.ReqBody";

using Reports = std::vector<DWORD>;

// The conference service's starts, with the options they carried.
class CStartRecorder : public folio::test::CConfServiceStub {
public:
    struct Start {
        DWORD dwUin;
        DWORD dwType;
        DWORD dwStartType;
        BOOL bEnableMic;
        DWORD dwOptionCount;
        bool bSessionOut;
        bool bParam;
    };
    std::vector<Start> starts;
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** ppSession,
                                           IJMData* pData, CConfParam* pParam) override {
        // The mic starts as FALSE and the option count as 0, so a start without a bag cannot pass
        // for one that asked for the mic. Of the two pointers only their presence is kept.
        Start s{csid.dwUin, csid.dwType, eStartType, FALSE, 0, ppSession != nullptr, pParam != nullptr};
        if (pData != nullptr) {
            pData->GetBool("bEnableMic", &s.bEnableMic);
            // The count lets a test notice an option it does not know by name.
            pData->GetFieldCount(&s.dwOptionCount);
        }
        starts.push_back(s);
        return S_OK;
    }
};

// A reply of the server; no wording key when `pszWording` is null.
CJMComPtr<IJMData> Verdict(INT nStatus, ULONGLONG u64Code, const char* pszWording = nullptr) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    spReply->SetInt("enum_verify_status", nStatus);
    spReply->SetUInt64("uint64_group_code", u64Code);
    // Null and "" are different replies: null leaves the key out, while "" adds a buffer of length
    // 0. The text goes in without its terminating zero.
    if (pszWording != nullptr) {
        CJMComPtr<IJMBuffer> spWording;
        Util::Data::CreateJMBuffer(&spWording);
        spWording->SetData(reinterpret_cast<const BYTE*>(pszWording), static_cast<DWORD>(std::strlen(pszWording)));
        spReply->SetBuffer("bytes_wording", spWording);
    }
    return spReply;
}

// A card from the group-finger service.
CJMComPtr<IJMData> Card(DWORD dwLocalId, DWORD dwSvrId, const wchar_t* pszName, const wchar_t* pszError = nullptr) {
    CJMComPtr<IJMData> spCard = Util::Data::NewData();
    spCard->SetDWord(kGroupFingerLocalId, dwLocalId);
    spCard->SetDWord(kGroupFingerSvrId, dwSvrId);
    // Name and error are put in only when given, so a test can also make a card that lacks the
    // key.
    if (pszName != nullptr) spCard->SetString(kGroupFingerName, pszName);
    if (pszError != nullptr) spCard->SetString(kGroupFingerError, pszError);
    return spCard;
}

// The result of the read is dropped, so use this for the text alone; a test that must know whether
// a key exists has to ask the bag itself.
std::wstring Text(IJMData* pData, LPCSTR key) {
    CJMStringW text;
    Util::Data::GetJMDataStr(pData, key, text);
    return text.GetString();
}

// Holds a running manager for each test. The constructor resets the simulations, sets up a user
// who can send, registers the services and then starts the manager; the destructor stops it,
// releases it and only then shuts the core down.
class JoinGAVMgrTest : public folio::testkit::HostFixture {
protected:
    JoinGAVMgrTest() {
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        // With status 10 links are sent; the offline test switches to 20.
        keelson::sim::SetSelfStatus(10);
        keelson::sim::SetGroupCode(kGroup, kCode);
        Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender());
        Core().RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, &keelson::sim::CreateCommandBag);
        Core().RegisterService(com::IidOf<GroupFingerMgr>(), calyx::sim::NewGroupFingerMgr());
        Core().RegisterService(com::IidOf<GroupFingerWnd>(), calyx::sim::NewGroupFingerWnd());
        // The fixture keeps its own typed pointer to the recorder, so tests can read the starts
        // while the manager reaches the same object through the core as IConfService.
        com::MakeObject(spService);
        Core().RegisterService(com::IidOf<IConfService>(), spService->GetUnknown());
        EXPECT_EQ(Core().CreateObject(CLSID_JoinGAVMgr, com::IidOf<IJMExtensionProvider>(), spMgr.ppv()), S_OK);
        // Initialize registers the manager as a listener for group events; without it GroupEvent
        // would find nobody to tell.
        spMgr->Initialize();
        CJMComPtr<IUnknown> spUnknown;
        EXPECT_EQ(spMgr->GetExtension(com::IidOf<ICVPExt>(), GUID_NULL, nullptr, &spUnknown), S_OK);
        spExt = com::QueryTo<ICVPExt>(spUnknown.p());
    }
    ~JoinGAVMgrTest() override {
        // The manager is stopped while the core and its services still exist. Some tests have
        // called Uninitialize themselves, so this may be a second call on a stopped manager.
        spMgr->Uninitialize();
        spExt = nullptr;
        spMgr = nullptr;
        Core().Shutdown();
        ResetWorld();
    }
    static void ResetWorld() {
        keelson::sim::Reset();
        keelson::sim::ResetHostMgrs();
        keelson::sim::ClearGroupCodes();
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearDataReports();
        calyx::sim::ResetGroupFinger();
        tiller::sim::Reset();
        vovido::sim::ClearMessageBoxes();
    }

    HRESULT Link(const wchar_t* pszModule, const wchar_t* pszCommand, const wchar_t* pszParam = L"RI-1") {
        CJMComPtr<IJMData> spParams = Util::Data::NewData();
        // A null parameter leaves the key out, while L"" sets it to an empty text; the request
        // test uses both.
        if (pszParam != nullptr) spParams->SetString("param", pszParam);
        return spExt->CVPCall(CJMBSTR(pszModule), CJMBSTR(pszCommand), spParams);
    }
    // A link whose request the server answers with `spReply` (or lets time out).
    void LinkAnswered(IJMData* pReply) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_EQ(Link(L"joingroupcalyx", L"joingav"), S_OK);
        // The newest send is the one to answer, as earlier ones stay in the list until cleared:
        // after three links the index is 2.
        const std::size_t index = keelson::sim::CsProtoSends().size() - 1;
        // Starts as a failure, so the check below also fails if the sink's result is never
        // written.
        HRESULT hr = E_UNEXPECTED;
        if (pReply != nullptr)
            ASSERT_TRUE(keelson::sim::AnswerCsProtoSend(index, pReply, &hr));
        else
            ASSERT_TRUE(keelson::sim::TimeOutCsProtoSend(index, &hr));
        EXPECT_EQ(hr, S_OK);
    }
    HRESULT GroupEvent(INT nEvent, DWORD dwCode) {
        HRESULT hr = E_UNEXPECTED;
        const std::size_t told = Broadcast<IJMGroupEventExt>(
            L"OnGroupEvent", [&](IJMGroupEventExt* pExt) { hr = pExt->OnGroupEvent(nEvent, dwCode, nullptr); });
        // Exactly one listener, the manager, is expected, so this helper is for use only while the
        // manager is initialized.
        EXPECT_EQ(told, 1u);
        return hr;
    }
    static Reports ReportIds() {
        Reports ids;
        // Keeps the order of sending, so comparing with a list of ids checks the sequence as well
        // as the set.
        for (const auto& r : keelson::sim::DataReports()) ids.push_back(r.reportId);
        return ids;
    }
    static std::vector<std::wstring> BoxTexts() {
        std::vector<std::wstring> texts;
        for (const auto& box : vovido::sim::MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // Has to run before the verdict is answered, because the manager then decides whether to start
    // at once or wait. ResetHostMgrs takes the membership away again.
    static void BecomeMember() { keelson::sim::SetGroupMember(kGroup, kSelf, false, false); }

    CJMComPtr<com::CComObjectNoLock<CStartRecorder>> spService;
    CJMComPtr<IJMExtensionProvider> spMgr;
    CJMComPtr<ICVPExt> spExt;
};

TEST_F(JoinGAVMgrTest, AnswersTheProtocolPointAndLeavesOthersUntouched) {
    ASSERT_TRUE(spExt);
    // A marker that is only compared, never followed: it shows that the out pointer is left alone
    // for a point the manager does not serve, even though the call returns S_OK.
    IUnknown* pOut = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(spMgr->GetExtension(com::IidOf<IJMGroupEventExt>(), GUID_NULL, nullptr, &pOut), S_OK);
    EXPECT_EQ(pOut, reinterpret_cast<IUnknown*>(0x1)) << "nothing written";
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 1u);
    spMgr->Uninitialize();
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 0u);
    // The test still holds the extension after the stop, so the object has to stay callable and
    // refuse.
    EXPECT_EQ(Link(L"joingroupcalyx", L"joingav"), E_NOTIMPL) << "no callback once stopped";
}

// A link that is not for the manager is still answered with S_OK, so the number of sends tells the
// cases apart. The module name is matched with its case: "JoinGroupCalyx" sends nothing.
TEST_F(JoinGAVMgrTest, OnlyTheJoinCommandOfItsModuleSendsTheRequest) {
    struct Case {
        const wchar_t* module;
        const wchar_t* command;
        std::size_t sends;
    } cases[] = {
        {L"joingroupcalyx", L"joingav", 1},
        {L"joingroupcalyx", L"leavegav", 0},
        {L"JoinGroupCalyx", L"joingav", 0},
        {L"discconf", L"join", 0},
        {L"", L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module, c.module + std::wcslen(c.module)) + "/" +
                     std::string(c.command, c.command + std::wcslen(c.command)));
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearDataReports();
        EXPECT_EQ(Link(c.module, c.command), S_OK);
        EXPECT_EQ(keelson::sim::CsProtoSends().size(), c.sends);
        EXPECT_EQ(ReportIds().size(), c.sends) << "the attempt is reported";
    }
}

// The wide case has four characters that become seven bytes in UTF-8: 1 + 2 + 1 + 3. A missing
// parameter still yields the buffer, with size 0, so the request has the same three fields in each
// case.
TEST_F(JoinGAVMgrTest, TheRequestCarriesTheLinksRoomInformationByteForByte) {
    struct Case {
        const char* name;
        const wchar_t* param;
        std::string bytes;
    } cases[] = {
        {"text", L"RI-5c1e8a", "RI-5c1e8a"},
        {"wide text as UTF-8", L"r\u00e9-\u4e2d", "r\xc3\xa9-\xe4\xb8\xad"},
        {"no param", nullptr, ""},
        {"empty param", L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearCsProtoSends();
        ASSERT_EQ(Link(L"joingroupcalyx", L"joingav", c.param), S_OK);
        const auto sends = keelson::sim::CsProtoSends();
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].typeName, kTypeName);
        IJMData* pRequest = sends[0].spRequest;
        // Each variable starts with a value other than the expected one, so a read that writes
        // nothing cannot pass; the sub-command is expected to be 0 and therefore starts as 0xFFFF.
        WORD wCmd = 0, wSub = 0xFFFF;
        // The colon is part of the key.
        EXPECT_EQ(pRequest->GetWord("wCsCmdNo:", &wCmd), S_OK);
        EXPECT_EQ(pRequest->GetWord("wSubCmd", &wSub), S_OK);
        // 1068 is 0x42c, the command number that also appears in the type name and in the log
        // text.
        EXPECT_EQ(wCmd, 1068);
        EXPECT_EQ(wSub, 0);
        CJMComPtr<IJMBuffer> spBuffer;
        ASSERT_EQ(pRequest->GetBuffer("bytes_crypt_room_info", &spBuffer), S_OK);
        ASSERT_EQ(spBuffer->GetSize(), c.bytes.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(spBuffer->GetData()), spBuffer->GetSize()), c.bytes);
        DWORD dwFields = 0;
        pRequest->GetFieldCount(&dwFields);
        // Command, sub-command and room information, and nothing else.
        EXPECT_EQ(dwFields, 3u);
    }
    const auto reports = keelson::sim::DataReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].reportId, kReportSent);
    EXPECT_EQ(reports[0].value1, kSelf);
    EXPECT_EQ(reports[0].value2, 0u);
    EXPECT_EQ(reports[0].flag, 3u);
}

TEST_F(JoinGAVMgrTest, AnAttemptIsReportedAlsoWhenNothingCouldBeSent) {
    Core().UnregisterService(com::IidOf<ICsProtoSender>());
    // First a sender that refuses, then, further down, no sender at all. Both links return S_OK
    // and both count as attempts, hence two equal reports.
    Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender(E_FAIL));
    EXPECT_EQ(Link(L"joingroupcalyx", L"joingav"), S_OK) << "the send's failure is not passed on";
    EXPECT_TRUE(HasLog(L"CJoinGAVMgr", L"0x42c Failed to send request."));
    Core().UnregisterService(com::IidOf<ICsProtoSender>());
    EXPECT_EQ(Link(L"joingroupcalyx", L"joingav"), S_OK);
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its comma into two macro arguments.
    EXPECT_EQ(ReportIds(), (Reports{kReportSent, kReportSent}));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(JoinGAVMgrTest, OfflineTheUserIsToldAndNothingIsSent) {
    keelson::sim::SetSelfStatus(20);
    // Only the first box gets this answer. The second takes the simulation's default and closes by
    // itself, so no box is open at the end.
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    EXPECT_EQ(Link(L"joingroupcalyx", L"joingav"), E_FAIL);
    EXPECT_EQ(Link(L"joingroupcalyx", L"joingav"), E_FAIL);
    EXPECT_TRUE(keelson::sim::CsProtoSends().empty());
    // Unlike a send that fails, a link refused for being offline is not counted as an attempt.
    EXPECT_TRUE(ReportIds().empty());
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, L"Finger_Greet_Offline");
        EXPECT_EQ(box.caption, L"PROMPT");
        EXPECT_EQ(box.uType, 0x40u);
        EXPECT_EQ(box.pParent, nullptr);
    }
    EXPECT_TRUE(boxes[0].bClosedByPlugin) << "the box still open is closed before the next";
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 0);
}

// Each verdict: the reports, the box, the card look-up, the start.
TEST_F(JoinGAVMgrTest, EachVerdictLeadsWhereItShould) {
    // Status 0 starts a member and lets others wait; 3 shows its box and ignores the wording. The
    // other refusals here are looked up when they have both a wording and a code, and status 4
    // falls back to a box when either is missing. Status 5 is reported as admitted yet starts
    // nothing, even for a member.
    struct Case {
        const char* name;
        bool timeOut;
        INT status;
        ULONGLONG code;
        const char* wording;
        bool member;
        Reports reports;
        const wchar_t* box;  // null: none
        std::size_t lookUps;
        std::size_t starts;
    } cases[] = {
        {"admitted member", false, 0, kCode, nullptr, true, {kReportSent, kReportAdmitted, kReportStart}, nullptr, 0, 1},
        {"admitted, not yet a member", false, 0, kCode, nullptr, false, {kReportSent, kReportAdmitted}, nullptr, 0, 0},
        {"no such group", false, 3, kCode, "gone", false, {kReportSent}, L"JoinGAV_GroupNotExist", 0, 0},
        {"not a member, with wording", false, 4, kCode, "join $group_name", false, {kReportSent}, nullptr, 1, 0},
        {"not a member, no wording", false, 4, kCode, nullptr, false, {kReportSent}, L"JoinGAV_InvalidUser", 0, 0},
        {"not a member, empty wording", false, 4, kCode, "", false, {kReportSent}, L"JoinGAV_InvalidUser", 0, 0},
        {"not a member, no code", false, 4, 0, "join", false, {kReportSent}, L"JoinGAV_InvalidUser", 0, 0},
        {"counted as admitted, then a refusal", false, 5, kCode, "wait", true, {kReportSent, kReportAdmitted}, nullptr, 1,
         0},
        {"another refusal", false, 9, kCode, "closed", true, {kReportSent}, nullptr, 1, 0},
        {"code past 32 bits", false, 9, 0x100000000ull, "x", false, {kReportSent}, nullptr, 1, 0},
        {"no verdict in time", true, 0, 0, nullptr, true, {kReportSent}, L"JoinGAV_TimeOut", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the membership of the case before, so it must come ahead of BecomeMember. The
        // manager itself is not rebuilt between cases.
        keelson::sim::ResetHostMgrs();
        if (c.member) BecomeMember();
        keelson::sim::ClearDataReports();
        vovido::sim::ClearMessageBoxes();
        calyx::sim::ResetGroupFinger();
        spService->starts.clear();
        tiller::sim::Reset();
        LinkAnswered(c.timeOut ? nullptr : Verdict(c.status, c.code, c.wording).p());
        EXPECT_EQ(ReportIds(), c.reports);
        const auto boxes = vovido::sim::MessageBoxes();
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // Guards the indexing below. In the test body a failed ASSERT ends the whole table,
            // not just this case.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, L"JoinGAV_Title");
            EXPECT_EQ(boxes[0].uType, 0x40u);
            EXPECT_EQ(boxes[0].pParent, nullptr);
        }
        const auto lookUps = calyx::sim::GroupFingerQueries();
        ASSERT_EQ(lookUps.size(), c.lookUps);
        if (!lookUps.empty()) {
            // The code is tested for zero in its full 64 bits but looked up in 32: 0x100000000
            // counts as a code and is asked for as 0, while a plain 0 brings the box.
            EXPECT_EQ(lookUps[0].dwGroupCode, static_cast<DWORD>(c.code)) << "the low half of the code";
            EXPECT_EQ(lookUps[0].dwFlags, 0u);
        }
        ASSERT_EQ(spService->starts.size(), c.starts);
        if (c.starts != 0) {
            const auto& s = spService->starts[0];
            // The reply carried kCode; the session must be started under the group's other number.
            EXPECT_EQ(s.dwUin, kGroup);
            EXPECT_EQ(s.dwType, 3u);
            EXPECT_EQ(s.dwStartType, 1u);
            EXPECT_EQ(s.bEnableMic, TRUE);
            EXPECT_EQ(s.dwOptionCount, 1u);
            EXPECT_FALSE(s.bSessionOut);
            EXPECT_FALSE(s.bParam);
            EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{kGroup, 1, FALSE}}))
                << "the group chat is opened first";
        }
    }
}

TEST_F(JoinGAVMgrTest, AReplyWithoutItsBagsIsRefused) {
    ASSERT_EQ(Link(L"joingroupcalyx", L"joingav"), S_OK);
    const auto sends = keelson::sim::CsProtoSends();
    ASSERT_EQ(sends.size(), 1u);
    // The sink is called directly, because the helpers pass the stored request along and here one
    // of the two bags has to be missing. The second call has an admitting verdict, which still may
    // not be reported or acted upon.
    EXPECT_EQ(sends[0].spSink->OnRecvReply(nullptr, sends[0].spRequest), E_FAIL);
    EXPECT_EQ(sends[0].spSink->OnRecvReply(Verdict(0, kCode), nullptr), E_FAIL);
    EXPECT_TRUE(spService->starts.empty());
    EXPECT_EQ(ReportIds(), Reports{kReportSent});
}

TEST_F(JoinGAVMgrTest, AMemberJoinsAtOnceAndLeavesNothingWaiting) {
    BecomeMember();
    LinkAnswered(Verdict(0, kCode));
    ASSERT_EQ(spService->starts.size(), 1u);
    // The event that would release a waiting join is sent on purpose: a leftover entry would show
    // up as a second start.
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
    EXPECT_EQ(spService->starts.size(), 1u) << "no join was left waiting";
}

// The waiting join is kept by group code. A zero code is an error, while other events and other
// groups return S_OK and leave the join waiting.
TEST_F(JoinGAVMgrTest, AnAdmittedNonMemberJoinsOnTheNewGroupEventOnce) {
    LinkAnswered(Verdict(0, kCode));
    EXPECT_TRUE(spService->starts.empty());
    EXPECT_TRUE(tiller::sim::Opened().empty());
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, 0), E_INVALIDARG);
    EXPECT_EQ(GroupEvent(2, kCode), S_OK);
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode + 1), S_OK) << "another group's event";
    EXPECT_TRUE(spService->starts.empty());

    // Half of the allowed wait. BecomeMember is never called here, so the start that follows rests
    // on the event alone.
    Advance(60000);
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
    ASSERT_EQ(spService->starts.size(), 1u) << "the host's event stands for the membership";
    EXPECT_EQ(spService->starts[0].dwUin, kGroup);
    EXPECT_EQ(ReportIds(), (Reports{kReportSent, kReportAdmitted, kReportStart}));
    EXPECT_TRUE(HasLog(L"CJoinGAVMgr", L"EVENT_NEW_GROUP, GroupCode:730001, callReqSucceeded:1"));
    // The first matching event uses up the waiting join, so a repeated one finds nothing.
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
    EXPECT_EQ(spService->starts.size(), 1u) << "a second event does nothing";
}

TEST_F(JoinGAVMgrTest, AJoinWaitsTwoMinutesAfterItsVerdictAndNoLonger) {
    // The limit is exclusive: 119999 ms still joins and 120000 ms is too late. The expectations
    // follow kJoinWaitMs, so if that changes, these two values must move with it to stay on either
    // side of the limit.
    for (const DWORD waited : {119999u, 120000u}) {
        SCOPED_TRACE(waited);
        spService->starts.clear();
        // HasLog would otherwise find a line left by the previous pass.
        ClearLogs();
        LinkAnswered(Verdict(0, kCode));
        Advance(waited);
        EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
        const bool inTime = waited < CJoinGAVMgr::kJoinWaitMs;
        EXPECT_EQ(spService->starts.size(), inTime ? 1u : 0u);
        EXPECT_EQ(HasLog(L"CJoinGAVMgr", L"waited too long"), !inTime);
    }
    // A second verdict gives the join its full wait again.
    spService->starts.clear();
    LinkAnswered(Verdict(0, kCode));
    Advance(100000);
    LinkAnswered(Verdict(0, kCode));
    // The event comes 200000 ms after the first verdict, past the limit, but only 100000 ms after
    // the second, so the join succeeds only if the later verdict restarted the wait.
    Advance(100000);
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
    EXPECT_EQ(spService->starts.size(), 1u);
}

TEST_F(JoinGAVMgrTest, TheStopForgetsEveryWaitingJoin) {
    LinkAnswered(Verdict(0, kCode));
    spMgr->Uninitialize();
    // Starting again brings the listener back, so the event does reach the manager and only the
    // forgotten join explains the missing start.
    spMgr->Initialize();
    EXPECT_EQ(GroupEvent(EVENT_NEW_GROUP, kCode), S_OK);
    EXPECT_TRUE(spService->starts.empty());
}

TEST_F(JoinGAVMgrTest, AGroupChatThatCannotOpenStartsNothing) {
    BecomeMember();
    // Refuses the chat that a join opens before its session. The admission is reported before that
    // step and the start after it, so the last report is absent.
    tiller::sim::SetOpenRefused(kGroup, 1, true);
    LinkAnswered(Verdict(0, kCode));
    EXPECT_TRUE(spService->starts.empty());
    EXPECT_TRUE(HasLog(L"CJoinGAVMgr", L"Open Group Session Faile: 730001"));
    EXPECT_EQ(ReportIds(), (Reports{kReportSent, kReportAdmitted}));
}

TEST_F(JoinGAVMgrTest, TheCardShowsTheWordingWithTheGroupsNameAndTheJoinButtonForStatusFour) {
    struct Case {
        INT status;
        bool button;
    } cases[] = {{4, true}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Clears the earlier query, so index 0 below means the look-up of this case.
        calyx::sim::ResetGroupFinger();
        LinkAnswered(Verdict(c.status, kCode, "$group_name: join $group_name first"));
        ASSERT_EQ(calyx::sim::GroupFingerQueries().size(), 1u);
        HRESULT hr = E_UNEXPECTED;
        // A result of -2 brings the card, whereas the -5 and -1 of the failure test bring boxes.
        // The refusal is found by the card's local id, which holds the code; 555 is only the
        // server's id.
        ASSERT_TRUE(calyx::sim::AnswerGroupFinger(0, -2, Card(kCode, 555, L"Design"), &hr));
        EXPECT_EQ(hr, S_OK);
        const auto cards = calyx::sim::GroupCards();
        ASSERT_EQ(cards.size(), 1u);
        IJMData* pCard = cards[0];
        // Each occurrence of the placeholder is replaced, not just the first.
        EXPECT_EQ(Text(pCard, "JoinGAVInfo"), L"Design: join Design first");
        BYTE cOption = 0;
        BOOL bShow = FALSE, bButton = FALSE;
        EXPECT_EQ(pCard->GetByte("cGroupOption-GroupFinger", &cOption), S_OK);
        EXPECT_EQ(cOption, 2);
        EXPECT_EQ(pCard->GetBool("ShowJoinGAVResult", &bShow), S_OK);
        EXPECT_EQ(bShow, TRUE);
        // For status 7 the key must be absent, not merely FALSE, so the result of the read is
        // compared as well as the value.
        EXPECT_EQ(pCard->GetBool("ShowJoinGroupBtn", &bButton) == S_OK, c.button);
        EXPECT_EQ(bButton, c.button ? TRUE : FALSE);
        EXPECT_EQ(Text(pCard, kGroupFingerName), L"Design") << "the service's own keys stay";
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// Result -5 shows the time-out box even though the service sent the text "busy"; with -1 the
// service's text is shown, or a general one when there is none.
TEST_F(JoinGAVMgrTest, AFailedLookUpTellsWhyAndForgetsItsRefusal) {
    struct Case {
        const char* name;
        LONG result;
        const wchar_t* error;
        const wchar_t* box;
    } cases[] = {
        {"timed out", -5, L"busy", L"JoinGAV_TimeOut"},
        {"with the service's text", -1, L"The group is private.", L"The group is private."},
        {"without a text", -1, nullptr, L"JoinGAV_UnkownError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calyx::sim::ResetGroupFinger();
        vovido::sim::ClearMessageBoxes();
        LinkAnswered(Verdict(4, kCode, "old wording"));
        // The service's own id of the group differs from the code the refusal was kept under.
        ASSERT_TRUE(calyx::sim::AnswerGroupFinger(0, c.result, Card(kCode, 555, nullptr, c.error)));
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{c.box});
        EXPECT_EQ(vovido::sim::MessageBoxes()[0].caption, L"JoinGAV_Title");
        // A card that comes later for that code has nothing of the old refusal.
        calyx::sim::ResetGroupFinger();
        // A refusal for another code is needed only to get a look-up that can be answered. The
        // card then given is for kCode, so any wording on it could only come from the refusal that
        // failed before.
        LinkAnswered(Verdict(7, kCode + 1, "other"));
        ASSERT_TRUE(calyx::sim::AnswerGroupFinger(0, -2, Card(kCode, 555, L"Design")));
        const auto cards = calyx::sim::GroupCards();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(Text(cards[0], "JoinGAVInfo"), L"");
        BOOL bButton = FALSE;
        // The join button belongs to status 4, the forgotten refusal, so it must be gone along
        // with the wording.
        EXPECT_NE(cards[0]->GetBool("ShowJoinGroupBtn", &bButton), S_OK);
    }
    // A new refusal's card shows its own wording.
    calyx::sim::ResetGroupFinger();
    LinkAnswered(Verdict(7, kCode, "new wording"));
    ASSERT_TRUE(calyx::sim::AnswerGroupFinger(0, -2, Card(kCode, 555, L"Design")));
    ASSERT_EQ(calyx::sim::GroupCards().size(), 1u);
    EXPECT_EQ(Text(calyx::sim::GroupCards()[0], "JoinGAVInfo"), L"new wording");
}

TEST_F(JoinGAVMgrTest, ALookUpWithoutABagIsRefused) {
    LinkAnswered(Verdict(4, kCode, "wording"));
    // Starts as success, so E_FAIL can only have come from the manager.
    HRESULT hr = S_OK;
    ASSERT_TRUE(calyx::sim::AnswerGroupFinger(0, -2, nullptr, &hr));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_TRUE(HasLog(L"CJoinGAVMgr", L"pDataCallback is NULL!"));
    EXPECT_TRUE(calyx::sim::GroupCards().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(JoinGAVMgrTest, AnErrorBoxStillOpenIsClosedBeforeTheNext) {
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    LinkAnswered(nullptr);
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 1);
    // One answer is queued for each box that should stay open; a box without one closes by itself.
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    LinkAnswered(Verdict(3, kCode));
    // A snapshot: it has to be fetched again after each later box to see new entries and changed
    // flags.
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].bClosedByPlugin);
    EXPECT_TRUE(boxes[1].bOpen);
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 1);
    // A box the user closed is not held: the next error has nothing to close.
    LinkAnswered(Verdict(4, 0));
    boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[1].bClosedByPlugin);
    EXPECT_FALSE(boxes[2].bOpen);
    LinkAnswered(Verdict(3, kCode));
    boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    // The third box had already closed, so the manager must not have kept it and tried to close it
    // again.
    EXPECT_FALSE(boxes[2].bClosedByPlugin);
}

}  // namespace

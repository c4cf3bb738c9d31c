// The conference service's ends of sessions and room commands: closing by reason, ending a
// group conference for everybody, the buddy call's embedded commands, the tip of a destroyed
// buddy room and inviting users into a running room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceCommandsFixture.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMDataImpl.h"
#include "keelson/VersionSim.h"
#include "tiller/ChatSession.h"

namespace {

using folio::test::CCmdSession;

// A bag whose children are bags of its kind, except the child under `refusedKey`, which it
// cannot make.
class CRefusingBag : public CJMDataImpl {
public:
    // Make copies this key into each child, so the refusal reaches nested bags: with "msg_cs_head"
    // refused, the "msg_internal_head" child is still made and the failure comes one level further
    // down.
    std::string refusedKey;

    // Bad pointers are turned away before *out is touched. After that *out is null on the failing
    // paths, so a caller cannot pick up a stale pointer together with the error.
    HRESULT STDMETHODCALLTYPE NewData(LPCSTR key, IJMData** out) override {
        if (key == nullptr || out == nullptr) return E_POINTER;
        *out = nullptr;
        if (refusedKey == key) return E_OUTOFMEMORY;
        CJMComPtr<IJMData> spChild = Make(refusedKey);
        // The child is stored in this bag before it is handed out, so what the caller then writes
        // through *out is part of the parent's content.
        const HRESULT hr = SetData(key, spChild);
        if (FAILED(hr)) return hr;
        *out = spChild.Detach();
        return S_OK;
    }

    // Gives null when the object cannot be made; the object factory in the bag test turns that
    // null into E_OUTOFMEMORY.
    static CJMComPtr<IJMData> Make(const std::string& refusedKey) {
        CJMComPtr<com::CComObjectNoLock<CRefusingBag>> sp;
        if (FAILED(com::MakeObject(sp))) return nullptr;
        sp->refusedKey = refusedKey;
        return CJMComPtr<IJMData>(static_cast<IJMData*>(sp.p()));
    }
};
using folio::test::ServiceCommandsTest;

// Adds the two session ids, a bag reader and a reply builder to the shared fixture, which supplies
// the service, the session doubles and the log queries.
class ConfServiceCloseTest : public ServiceCommandsTest {
public:
    // The second value is the session type, 3 for a group and 2 for a buddy. It has to match the
    // type given to Session and Room, because a session is found by account and type together.
    const tagConfSessionID kGroup{kGroupUin, 3};
    const tagConfSessionID kBuddy{kBuddyUin, 2};

    // A null bag gives a null child, so lookups can be nested and a missing level shows up as a
    // null result instead of a crash inside the helper.
    CJMComPtr<IJMData> Child(IJMData* pBag, LPCSTR key) {
        CJMComPtr<IJMData> spChild;
        if (pBag != nullptr) pBag->GetData(key, &spChild);
        return spChild;
    }
    // A reply of the end-for-everybody command; without a body when `bBody` is false.
    CJMComPtr<IJMData> Reply(bool bBody, DWORD dwResult, LPCWSTR pszErr = L"") {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        // With bBody false the reply object itself exists but lacks "msg_rsp_0x1", which is what
        // leads the service to its "body is Empty" branch.
        if (bBody) {
            CJMComPtr<IJMData> spBody;
            spReply->NewData("msg_rsp_0x1", &spBody);
            spBody->SetDWord("uint32_result", dwResult);
            spBody->SetString("str_err_msg", pszErr);
        }
        return spReply;
    }
};

TEST_F(ConfServiceCloseTest, CloseSessionClosesWithTheReasonAndKeepsOnlyASessionWhoseRoomStillRuns) {
    // Has to run before Session below adds the group; afterwards the same call succeeds.
    EXPECT_EQ(Service().CloseSession(kGroup, 1000, 2), E_FAIL);  // not in the map

    // The double records the reason and the code of each close in `closes`, so the arguments of
    // CloseSession can be compared as pairs.
    CCmdSession* pGroup = Session(kGroupUin, 3, 5);
    CCmdSession* pBuddy = Session(kBuddyUin, 2, 5);
    EXPECT_EQ(Service().CloseSession(kGroup, 1000, 2), S_OK);
    EXPECT_EQ(pGroup->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 2}}));
    EXPECT_TRUE(HasSession(kGroupUin, 3)) << "the room still runs an application";

    // Application type 0 marks the room as running nothing. That is the difference from the group
    // above: the close reaches the session in both cases, but here the session also leaves the
    // map.
    Room(kBuddyUin, 2, 0);  // the room ended
    EXPECT_EQ(Service().CloseSession(kBuddy, 10000, 9), S_OK);
    EXPECT_EQ(pBuddy->closes, (std::vector<std::pair<LONG, DWORD>>{{10000, 9}}));
    EXPECT_FALSE(HasSession(kBuddyUin, 2));
}

TEST_F(ConfServiceCloseTest, TheEndForEverybodyBagCarriesEveryFieldAndASecondRequestWaitsForTheReply) {
    // The code differs from the account on purpose, so the value 777001 in uint32_auth_key proves
    // that the code was sent and not kGroupUin.
    keelson::sim::SetGroupCode(kGroupUin, 777001);
    // The two numbers come back below as the text "809": 8, then 9 padded to two digits.
    keelson::sim::SetClientVersion(8, 9);
    Session(kGroupUin, 3, 5);

    EXPECT_EQ(Service().KickoutEverybody(kGroup, 4242), S_OK);
    // The ignored request also returns S_OK, so a caller cannot tell it from a sent one by the
    // result; the number of sends and the log line show the difference.
    EXPECT_EQ(Service().KickoutEverybody(kGroup, 4242), S_OK);
    const auto sends = keelson::sim::CsProtoSends();
    ASSERT_EQ(sends.size(), 1u) << "the second request is ignored while the first is in flight";
    EXPECT_EQ(sends[0].typeName, L"carvelo.im.cs.cmd0x430.ReqBody");
    EXPECT_EQ(CountLogs(L"Calyx|ConfService", L"Last request is processing. Ignore."), 1u);

    IJMData* pCmd = sends[0].spRequest;
    ASSERT_NE(pCmd, nullptr);
    WORD wCmd = 0;
    EXPECT_EQ(pCmd->GetWord("wCsCmdNo:", &wCmd), S_OK);
    EXPECT_EQ(wCmd, 0x430);

    // One expected DWORD and the path to it. A null grandchild means the key lies directly in the
    // child bag.
    struct DWordField {
        const char* child;
        const char* grandchild;
        const char* key;
        DWORD value;
    };
    const DWordField fields[] = {
        {"msg_opr_head", nullptr, "uint32_sub_cmd", 1},
        {"msg_opr_head", nullptr, "uint32_buss_type", 10},
        {"msg_opr_head", nullptr, "uint32_auth_type", 1},
        {"msg_opr_head", nullptr, "uint32_auth_key", 777001},
        {"msg_opr_head", nullptr, "uint32_terminal_type", 5},
        {"msg_req_0x1", nullptr, "uint32_room_num", 4242},
        {"msg_req_0x1", nullptr, "uint32_delete_type", 1},
        {"msg_internal_head", nullptr, "uint32_head_type", 1},
        {"msg_internal_head", "msg_cs_head", "uint32_subcmd", 1},
        {"msg_internal_head", "msg_cs_head", "uint32_command", 0x430},
    };
    for (const DWordField& f : fields) {
        // Names the path in a failure message, for example
        // "msg_internal_head/msg_cs_head/uint32_command".
        SCOPED_TRACE(std::string(f.child) + "/" + (f.grandchild ? std::string(f.grandchild) + "/" : "") + f.key);
        CJMComPtr<IJMData> spBag = Child(pCmd, f.child);
        // Goes one level down. The new child is fetched before the assignment lets go of the bag
        // it was read from.
        if (f.grandchild != nullptr) spBag = Child(spBag, f.grandchild);
        ASSERT_TRUE(spBag);
        // The preset equals none of the expected values, so a key that is not written also fails
        // the comparison of values.
        DWORD dwValue = 0xDEAD;
        EXPECT_EQ(spBag->GetDWord(f.key, &dwValue), S_OK);
        EXPECT_EQ(dwValue, f.value);
    }
    CJMComPtr<IJMData> spHead = Child(pCmd, "msg_opr_head");
    // The own account is a 64-bit field and the version below is text, so neither fits the DWORD
    // table.
    ULONGLONG u64Uin = 0;
    EXPECT_EQ(spHead->GetUInt64("uint64_uin", &u64Uin), S_OK);
    EXPECT_EQ(u64Uin, kSelf);
    CJMStringW strVersion;
    EXPECT_TRUE(Util::Data::GetJMDataStr(spHead, "str_client_version", strVersion));
    EXPECT_EQ(std::wstring(strVersion.GetString()), L"809");

    const auto reports = keelson::sim::DataReports();
    // Two requests were made and one report exists, so the ignored request is not reported; the
    // report is also there before a reply has arrived.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, 0x800AC6Bu);
    EXPECT_EQ(reports[0].flag, 3u);

    // A refused reply: one box, and the next request goes out again.
    HRESULT hr = E_UNEXPECTED;
    // Answers the send with index 0. The handler returns S_OK although the reply carries result
    // 12: the refusal is shown to the user and logged, not passed back to the channel.
    ASSERT_TRUE(keelson::sim::AnswerCsProtoSend(0, Reply(true, 12, L"not the owner"), &hr));
    EXPECT_EQ(hr, S_OK);
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"结束当前通话失败");
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].uType, 0u);
    EXPECT_TRUE(HasLog(L"CConfSession", L"0x430 dwResult = 12, errMsg = not the owner"));
    EXPECT_EQ(Service().KickoutEverybody(kGroup, 4242), S_OK);
    // The list of sends keeps growing, so 2 means that the reply ended the first request and this
    // one really went out.
    EXPECT_EQ(keelson::sim::CsProtoSends().size(), 2u);
}

TEST_F(ConfServiceCloseTest, EachEndOfTheRequestClearsTheMarkAndOnlyFailuresShowTheBox) {
    keelson::sim::SetGroupCode(kGroupUin, 777001);
    // One way for a request to end. Without a body, or on a time-out, dwResult is not used,
    // because no reply carries it.
    struct Case {
        const char* name;
        bool bTimeOut;
        bool bBody;
        DWORD dwResult;
        size_t boxes;
        const wchar_t* log;
    };
    const Case cases[] = {
        {"success", false, true, 0, 0, L"0x430 Success"},
        {"no body", false, false, 0, 1, L"0x430 ReplyData body is Empty!"},
        {"refused", false, true, 3, 1, L"0x430 dwResult = 3"},
        {"time-out", true, false, 0, 1, L"0x430 request time out!"},
    };
    // Sends pile up over the cases while boxes and logs are cleared, so this is both the number of
    // earlier requests and the index of the one to finish next.
    size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearMessageBoxes();
        ClearLogs();
        // Also the check on the case before: if that ending had left the mark set, this call would
        // still return S_OK, but the count on the next line would stay at index.
        ASSERT_EQ(Service().KickoutEverybody(kGroup, 1), S_OK);
        ASSERT_EQ(keelson::sim::CsProtoSends().size(), index + 1) << "the earlier request no longer blocks";
        if (c.bTimeOut)
            ASSERT_TRUE(keelson::sim::TimeOutCsProtoSend(index));
        else
            ASSERT_TRUE(keelson::sim::AnswerCsProtoSend(index, Reply(c.bBody, c.dwResult)));
        EXPECT_EQ(vovido::sim::MessageBoxes().size(), c.boxes);
        EXPECT_TRUE(HasLog(L"CConfSession", c.log)) << LogText();
        ++index;
    }
}

TEST_F(ConfServiceCloseTest, TheFailureBoxStandsOverTheRunningGroupSessionOrElseItsChat) {
    keelson::sim::SetGroupCode(kGroupUin, 777001);
    CCmdSession* pGroup = Session(kGroupUin, 3, 5);
    // The pointer lives to the end of the test, so the control the session points to is valid in
    // both halves.
    CJMComPtr<IJMData> spControl = Util::Data::NewData();  // any object stands for the control
    pGroup->control = spControl.p();

    Service().KickoutEverybody(kGroup, 1);
    // A time-out is a short way to the failure box, as it needs no reply bag.
    keelson::sim::TimeOutCsProtoSend(0);
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    // COM promises one IUnknown pointer per object, while other interface pointers to the same
    // object may differ, so both sides are compared as IUnknown.
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].pParent, com::QueryTo<IUnknown>(spControl.p()).p());

    pGroup->state = 0;  // no running session: the group's chat window
    vovido::sim::ClearMessageBoxes();
    Service().KickoutEverybody(kGroup, 1);
    keelson::sim::TimeOutCsProtoSend(1);
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_NE(vovido::sim::MessageBoxes()[0].pParent, nullptr);
    // The box still has a parent, but no longer the session's control, although that control is
    // still set on the session: the state decides, not the pointer.
    EXPECT_NE(vovido::sim::MessageBoxes()[0].pParent, com::QueryTo<IUnknown>(spControl.p()).p());
    // The 1 here is the chat type of a group, not the session type, which is 3 for the same group.
    EXPECT_TRUE(Util::ChatSession::IsChatSessionOpen(kGroupUin, 1));
}

TEST_F(ConfServiceCloseTest, AGroupWithoutCodeIsNamedByItsAccount) {
    // No group code was set in this test, so the lookup has nothing to give and the account takes
    // its place in uint32_auth_key.
    Service().KickoutEverybody(kGroup, 1);
    ASSERT_EQ(keelson::sim::CsProtoSends().size(), 1u);
    DWORD dwAuthKey = 0;
    Child(keelson::sim::CsProtoSends()[0].spRequest, "msg_opr_head")->GetDWord("uint32_auth_key", &dwAuthKey);
    EXPECT_EQ(dwAuthKey, kGroupUin);
    EXPECT_TRUE(HasLog(L"CConfSession", L"the account is used"));
}

TEST_F(ConfServiceCloseTest, ARequestThatWasNeverSentDoesNotBlockTheNextOne) {
    // Without a sender service the request fails at once, and the caller sees it as E_FAIL.
    Core().UnregisterService(com::IidOf<ICsProtoSender>());
    EXPECT_EQ(Service().KickoutEverybody(kGroup, 1), E_FAIL);

    Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender(E_FAIL));
    // A sender that refuses gives S_OK to the caller, unlike a missing sender. The attempt is
    // still recorded, which is why one send is counted below.
    EXPECT_EQ(Service().KickoutEverybody(kGroup, 1), S_OK);
    ASSERT_EQ(keelson::sim::CsProtoSends().size(), 1u);  // refused by the sender

    Core().RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender());
    EXPECT_EQ(Service().KickoutEverybody(kGroup, 1), S_OK);
    // One refused attempt plus one accepted request. Had either failure left the mark set, the
    // last request would have been ignored and the count would be 1.
    EXPECT_EQ(keelson::sim::CsProtoSends().size(), 2u) << "neither failure left the request in flight";
    EXPECT_FALSE(HasLog(L"Calyx|ConfService", L"Ignore."));
}

TEST_F(ConfServiceCloseTest, ARequestWhoseBagCannotBeMadeDoesNotBlockTheNextOne) {
    // Two ways to fail: refusedCreation stops a bag that the factory makes, refusedKey stops a bag
    // that an existing bag makes through NewData.
    struct Case {
        const char* name;
        int refusedCreation;    // the host cannot make its bag of this number (from 1), or 0
        const char* refusedKey; // the child bag that cannot be made, or ""
    };
    const Case cases[] = {
        {"the command bag", 1, ""},
        {"the operation head", 2, ""},
        {"the request body", 3, ""},
        {"the internal head", 0, "msg_internal_head"},
        {"the command head", 0, "msg_cs_head"},
    };
    // The two log lines go with failures of the factory. A child refused by NewData also ends in
    // E_FAIL, but writes neither of them.
    const host::LogQuery createFailed{L"Calyx|ConfService", L"KickoutEverybody create obj Failed", 3};
    const host::LogQuery parameterError{L"Calyx|ConfService", L"KickoutEverybody Parameter Error.", 3};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        // The factory captures `made` and `c` by reference, so it must be replaced before the
        // round ends; registering CreateCommandBag below does that ahead of the next call.
        int made = 0;
        // The typed creator asks for the bag class by its own id.
        Core().RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, [&](REFIID, void** out) -> HRESULT {
            // For "the operation head" the first creation counts 1 and passes, the second counts 2
            // and is refused. With refusedCreation 0 the test never matches, since counting starts
            // at 1.
            if (++made == c.refusedCreation) return E_OUTOFMEMORY;
            CJMComPtr<IJMData> spBag = CRefusingBag::Make(c.refusedKey);
            return spBag ? spBag.CopyTo(reinterpret_cast<IJMData**>(out)) : E_OUTOFMEMORY;
        });
        // The service answers E_FAIL; the E_OUTOFMEMORY of the factory or of the bag does not
        // reach the caller.
        EXPECT_EQ(Service().KickoutEverybody(kGroup, 1), E_FAIL);
        EXPECT_EQ(keelson::sim::CsProtoSends().size(), sent) << "nothing is sent";
        const std::size_t expectedLogs = c.refusedCreation != 0 ? 1 : 0;
        EXPECT_EQ(CountLogs(createFailed), expectedLogs) << LogText();
        EXPECT_EQ(CountLogs(parameterError), expectedLogs) << LogText();

        // With bags again, the next request goes out.
        Core().RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, &keelson::sim::CreateCommandBag);
        EXPECT_EQ(Service().KickoutEverybody(kGroup, 1), S_OK);
        ASSERT_EQ(keelson::sim::CsProtoSends().size(), sent + 1) << "the failed request is not in flight";
        EXPECT_FALSE(HasLog(L"Calyx|ConfService", L"Ignore.")) << LogText();
        // Ends the good request with a success. Left unanswered, it would make the next round's
        // request be ignored with S_OK instead of failing with E_FAIL.
        ASSERT_TRUE(keelson::sim::AnswerCsProtoSend(sent, Reply(true, 0)));
        ++sent;
    }
}

TEST_F(ConfServiceCloseTest, EmbeddedCommandsGoOutWithTheRoomAndItsKey) {
    Room(kBuddyUin, 2, 1, 5150);
    CJMComPtr<IConfRoomInfo> spRoom;
    Service().FindRoomInfo(kBuddyUin, 2, &spRoom);
    CJMComPtr<IJMBuffer> spKey;
    Util::Data::CreateJMBuffer(&spKey);
    const BYTE key[] = {0xAB, 0xCD, 0x01};
    spKey->SetData(key, sizeof(key));
    // The key is taken from the room's record, so it has to be there before the first command; the
    // bytes are compared with the sent ones below.
    spRoom->put_AttrObject(spKey.p());

    CJMComPtr<IJMData> spCancel = Util::Data::NewData();
    // The cancel type travels as the request's subtype: 3 here becomes dwSubType 3, while
    // accepting and refusing send 0.
    spCancel->SetWord("wCancelType", 3);
    // One command and its outcome. Type 3 without a bag is E_INVALIDARG, because the cancel type
    // would be missing; the unknown type 4 is E_FAIL.
    struct Case {
        WORD wType;
        IJMData* pData;
        HRESULT hr;
        const char* op;  // null: nothing sent
        DWORD dwSubType;
    };
    const Case cases[] = {
        {1, nullptr, S_OK, "AcceptInviteC2C", 0},
        {2, nullptr, S_OK, "RefuseInviteC2C", 0},
        {3, spCancel, S_OK, "CancelInviteC2C", 3},
        {3, nullptr, E_INVALIDARG, nullptr, 0},
        {4, nullptr, E_FAIL, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wType);
        // Requests are cleared for each case, so a refused command must leave the list empty and a
        // good one must leave exactly one entry.
        calyx::sim::ClearCsRequests();
        EXPECT_EQ(Service().SendEmbedCmd(c.wType, kBuddy, c.pData), c.hr);
        const auto requests = calyx::sim::CsRequests();
        if (c.op == nullptr) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].job, "AppCs0x97_0x98");
        EXPECT_EQ(requests[0].op, c.op);
        EXPECT_EQ(requests[0].dwUin, kBuddyUin);
        EXPECT_EQ(requests[0].dwRoomID, 5150u);
        EXPECT_EQ(requests[0].dwSubType, c.dwSubType);
        EXPECT_EQ(requests[0].key, std::vector<BYTE>(key, key + sizeof(key)));
    }
}

TEST_F(ConfServiceCloseTest, EachEmbeddedJobLivesUntilItsOwnCompletion) {
    EXPECT_EQ(Service().SendEmbedCmd(1, kBuddy, nullptr), S_OK);  // no room: room 0
    EXPECT_EQ(Service().SendEmbedCmd(2, kBuddy, nullptr), S_OK);
    auto requests = calyx::sim::CsRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].dwRoomID, 0u);

    // The reply is matched by the request's own key, so the second job, sent for the same buddy,
    // must not be touched by it.
    ASSERT_TRUE(calyx::sim::DeliverCsReply(requests[0].dwKey, -2, nullptr));
    RunUntilIdle();
    // The list is a copy taken earlier and does not follow later changes, so it is read again
    // after the pending work has run.
    requests = calyx::sim::CsRequests();
    EXPECT_EQ(requests[0].state, calyx::sim::CsRequest::State::Answered);
    EXPECT_EQ(requests[1].state, calyx::sim::CsRequest::State::Pending) << "the second job outlives the first's end";
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"SendEmbedCmd_OnCallback, nResult[-2]"));

    ASSERT_TRUE(calyx::sim::DeliverCsReply(requests[1].dwKey, -5, nullptr));
    RunUntilIdle();
    EXPECT_EQ(calyx::sim::CsRequests()[1].state, calyx::sim::CsRequest::State::Answered);
}

TEST_F(ConfServiceCloseTest, AnEmbeddedCommandTheChannelRefusesFails) {
    // The channel turns the request down at the moment of sending, so the failure comes back from
    // SendEmbedCmd itself and not through the callback.
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer answer;
        answer.bSend = false;
        return answer;
    });
    EXPECT_EQ(Service().SendEmbedCmd(1, kBuddy, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"SendEmbedCmd, *** FAILED!"));
}

TEST_F(ConfServiceCloseTest, ABuddysDestroyedRoomGetsOneTipEveryThirtySeconds) {
    hearth::sim::SetString(L"Folio", L"Conference_Tips_Buddy_EndConf", L"the call ended");
    EXPECT_EQ(Service().WriteRoomDestroyTips(kBuddy, 77), S_OK);
    // Exactly on the limit. The next call returns S_OK but writes no tip, so the result does not
    // tell whether a tip was written; the tip list does.
    Advance(30'000);
    EXPECT_EQ(Service().WriteRoomDestroyTips(kBuddy, 77), S_OK);  // 30 s are not more than 30
    EXPECT_EQ(Service().WriteRoomDestroyTips(kBuddy, 78), S_OK);  // another room
    // Two tips from three calls: the first for room 77 and the one for room 78, which does not
    // wait for the other room's thirty seconds.
    EXPECT_EQ(tiller::sim::MsgTips(), (std::vector<tiller::sim::MsgTip>{{kBuddyUin, 0, 2, L"the call ended", 0},
                                                                          {kBuddyUin, 0, 2, L"the call ended", 0}}));
    // Now 31 s have passed since the first tip for room 77, so the third tip is written, even
    // though a call was held back one second ago.
    Advance(1'000);
    Service().WriteRoomDestroyTips(kBuddy, 77);
    EXPECT_EQ(tiller::sim::MsgTips().size(), 3u);

    EXPECT_EQ(Service().WriteRoomDestroyTips(kGroup, 90), S_OK);  // buddies only
    // With the switch on, waiting 60 s rules out the time limit as the reason for silence, and
    // S_FALSE sets this case apart from a held-back tip, which gives S_OK.
    m_spAutoRefuse->dwSwitch7 = 1;
    Advance(60'000);
    EXPECT_EQ(Service().WriteRoomDestroyTips(kBuddy, 77), S_FALSE);
    EXPECT_EQ(tiller::sim::MsgTips().size(), 3u);
}

// An adapter logic that keeps the invitation it gets.
class CInvitingAdapter : public folio::test::CConfAdapterLogicStub {
public:
    HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo* pInfo) override {
        // Keeps a counted pointer, so the invitation can be read after the call. It is stored
        // before hr is returned, so invitations that the adapter fails are counted too.
        invites.emplace_back(pInfo);
        return hr;
    }
    std::vector<CJMComPtr<CInviteInfo>> invites;
    HRESULT hr = S_OK;
};

TEST_F(ConfServiceCloseTest, InviteSessionUsersHandsTheRoomAndTheNewAccountsToTheAdapter) {
    CCmdSession* pGroup = Session(kGroupUin, 3, 5, 3, 6060);
    pGroup->startType = 6;
    pGroup->bRoomCreator = TRUE;
    CJMComPtr<com::CComObjectNoLock<CInvitingAdapter>> spAdapter;
    com::MakeObject(spAdapter);
    pGroup->adapter = spAdapter.p();
    CJMComPtr<IJMArray> spUsers;
    Util::Data::CreateJMArray(&spUsers);
    // The own account and the 0 are there to be left out: of the four entries 50001 and 50002
    // remain, in the text list as well as in the account array.
    spUsers->AddDWord(kSelf);
    spUsers->AddDWord(50001);
    spUsers->AddDWord(0);
    spUsers->AddDWord(50002);

    // Must come before the key is put into the room, as the missing key is the reason for the
    // failure.
    EXPECT_EQ(Service().InviteSessionUsers(kGroup, spUsers), E_FAIL) << "no room key yet";
    CJMComPtr<IJMBuffer> spKey;
    Util::Data::CreateJMBuffer(&spKey);
    // The buffer has been given no bytes, so what the service asks for is a key object in the
    // room, not content in it.
    pGroup->room->put_AttrObject(spKey.p());
    pGroup->room->put_Attr3(44);
    pGroup->room->put_AttrQuad(0, 9, 0, 0);
    pGroup->room->put_CreateTime(1234);
    tagConfGlobalInfo* pGlobal = nullptr;
    // The pointer leads to the room's own record: the 17 written through it arrives in the
    // invitation as emFromType.
    pGroup->room->GetGlobalInfo(&pGlobal);
    pGlobal->nFromType = 17;

    EXPECT_EQ(Service().InviteSessionUsers(kGroup, spUsers), S_OK);
    ASSERT_EQ(spAdapter->invites.size(), 1u);
    const CInviteInfo& info = *spAdapter->invites[0];
    EXPECT_EQ(info.eStartType, 6);
    EXPECT_EQ(info.emAppType, 3);
    EXPECT_EQ(info.emShareType, 3);
    EXPECT_EQ(info.bPeerAutoJoin, FALSE);
    EXPECT_EQ(info.emFromType, 17);
    EXPECT_EQ(info.dwRoomID, 6060u);
    ULONGLONG uFirst = 0, uSecond = 0;
    // The conference id is compared with what the room returns now, so the test does not depend on
    // how the room packs the four numbers given to put_AttrQuad.
    pGroup->room->get_AttrQuad(&uFirst, &uSecond);
    EXPECT_EQ(info.uConfId, uFirst);
    // The invitation carries the same buffer object as the room, not a copy of it.
    EXPECT_EQ(info.pBufKey.p(), spKey.p());
    EXPECT_EQ(info.bRoomCreator, TRUE);
    EXPECT_EQ(info.dwRoomFlag, 44u);
    EXPECT_EQ(info.dwCreateTime, 1234u);
    EXPECT_EQ(std::wstring(info.strAllUins.GetString()), L"InviteSessionUsers:50001;50002;");
    DWORD dwCount = 0;
    ASSERT_TRUE(info.pInviteAccounts);
    info.pInviteAccounts->GetCount(&dwCount);
    EXPECT_EQ(dwCount, 2u);

    spAdapter->hr = E_FAIL;
    EXPECT_EQ(Service().InviteSessionUsers(kGroup, spUsers), E_FAIL);
    // The adapter manager is asked before the adapter. Its refusal gives S_FALSE and a log line,
    // and no invitation is made: the count of 2 below is the success and the E_FAIL call.
    m_spAdapterMgr->hrCanInvite = E_NOTIMPL;
    EXPECT_EQ(Service().InviteSessionUsers(kGroup, spUsers), S_FALSE);
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"InviteSessionUsers, *** FAILED! dwUin[30001], eType[3]"));
    EXPECT_EQ(spAdapter->invites.size(), 2u);
}

}  // namespace

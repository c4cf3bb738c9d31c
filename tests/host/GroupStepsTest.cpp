// The group servers of a host run and the scenario steps of groups, joins by link and
// interview requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupRoomEnd.h"
#include "GroupServer.h"
#include "IConfGroupEntry.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "calyx/CallbackKey.h"
#include "calyx/GroupFinger.h"
#include "calyx/GroupFingerSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "testkit/StepKit.h"

namespace {

// What a sender's listener or a look-up's callback was told.
class CAnswers : public com::CComObjectRootEx, public IJMNetSendSink, public IJMCallbackKey {
public:
    FOLIO_COM_MAP(CAnswers, IJMNetSendSink, IJMCallbackKey)
    std::vector<std::string> told;
    CJMComPtr<IJMData> spLast;
    HRESULT STDMETHODCALLTYPE OnRecvReply(IJMData* pReply, IJMData*) override {
        INT nStatus = -1;
        ULONGLONG u64Code = 0;
        CJMComPtr<IJMBuffer> spWording;
        pReply->GetInt("enum_verify_status", &nStatus);
        pReply->GetUInt64("uint64_group_code", &u64Code);
        pReply->GetBuffer("bytes_wording", &spWording);
        std::string wording = spWording ? std::string(reinterpret_cast<const char*>(spWording->GetData()),
                                                      spWording->GetSize())
                                        : "(none)";
        told.push_back("reply " + std::to_string(nStatus) + " " + std::to_string(u64Code) + " " + wording);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnTimeOut(IJMData*) override {
        told.push_back("time-out");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD, IJMData* pReply) override {
        told.push_back("card " + std::to_string(nResult));
        spLast = pReply;
        return S_OK;
    }
};

class GroupStepsTest : public folio::testkit::HostFixture {
protected:
    GroupStepsTest() {
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearGroupCodes();
        keelson::sim::ClearSyncReports();
        host::CGroupServer::Install(&Timeline());
        com::MakeObject(spAnswers);
        spSender = com::QueryTo<ICsProtoSender>(keelson::sim::NewCsProtoSender().p());
        spFinger = com::QueryTo<GroupFingerMgr>(calyx::sim::NewGroupFingerMgr().p());
    }
    ~GroupStepsTest() override {
        host::CGroupServer::Uninstall();
        keelson::sim::ClearCsProtoSends();
        keelson::sim::ClearGroupCodes();
        keelson::sim::ClearSyncReports();
        keelson::sim::Reset();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    void SendJoin() {
        CJMComPtr<IJMData> spRequest = Util::Data::NewData();
        spSender->Send(spRequest, host::kJoinGroupTypeName, spAnswers);
    }

    host::CStepKinds m_kinds;
    CJMComPtr<com::CComObjectNoLock<CAnswers>> spAnswers;
    CJMComPtr<ICsProtoSender> spSender;
    CJMComPtr<GroupFingerMgr> spFinger;
};

TEST_F(GroupStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "group", "uin": 0, "code": 7})", "must not be 0"},
        {R"({"kind": "join group verdict", "group": 30001, "code": 7})", "cannot stand with"},
        {R"({"kind": "join group verdict", "timeOut": true, "status": 3})", "stands alone"},
        {R"({"kind": "join group verdict", "delayMs": 60001})", "at most"},
        {R"({"kind": "group joined"})", "uin"},
        {R"({"kind": "expect command", "type": "t", "count": 1, "atLeast": 1})", "cannot stand with"},
        {R"({"kind": "expect group card", "joinButton": true})", "text"},
        {R"({"kind": "interview request", "params": {"subcmd": 1}})", "params"},
        {R"({"kind": "expect step reports", "steps": []})", "must not be empty"},
        {R"({"kind": "expect step reports", "steps": ["a", 2]})", "is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(GroupStepsTest, JoinRequestsGetTheirScriptedVerdictsInTurnAfterTheirDelay) {
    EXPECT_TRUE(Run(R"({"kind": "group", "uin": 30001, "code": 730001, "name": "Design"})").passed);
    EXPECT_EQ(Util::Group::GetGroupUinByCode(730001), 30001u);
    EXPECT_FALSE(Run(R"({"kind": "join group verdict", "group": 30002})").passed) << "a group without a code";
    EXPECT_TRUE(Run(R"({"kind": "join group verdict", "group": 30001, "status": 4, "wording": "w", "delayMs": 50})").passed);
    EXPECT_TRUE(Run(R"({"kind": "join group verdict", "timeOut": true})").passed);
    SendJoin();
    SendJoin();
    SendJoin();  // none scripted: no answer
    spSender->Send(Util::Data::NewData(), L"other.ReqBody", spAnswers);
    Advance(49);
    EXPECT_TRUE(spAnswers->told.empty());
    Advance(1);
    EXPECT_EQ(spAnswers->told, (std::vector<std::string>{"reply 4 730001 w"}));
    Advance(150);
    EXPECT_EQ(spAnswers->told, (std::vector<std::string>{"reply 4 730001 w", "time-out"}));
    Advance(10000);
    EXPECT_EQ(spAnswers->told.size(), 2u);
    EXPECT_TRUE(Run(R"({"kind": "expect command", "type": "carvelo.im.cs.cmd0x42c.ReqBody", "count": 3})").passed);
    EXPECT_FALSE(Run(R"({"kind": "expect command", "type": "carvelo.im.cs.cmd0x42c.ReqBody", "count": 2})").passed);
}

// The group entry the host closes a group's session through.
class CClosingGroupEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupEntry> {
public:
    FOLIO_COM_MAP(CClosingGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    std::vector<std::string> closes;
    HRESULT STDMETHODCALLTYPE StartConf(DWORD, INT, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nReason, INT nStatus) override {
        closes.push_back(std::to_string(dwGroupUin) + " " + std::to_string(nReason) + " " + std::to_string(nStatus));
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT*) override { return TRUE; }
};

TEST_F(GroupStepsTest, AConferenceEndedForEverybodyLosesItsRoomAndItsSessionAfterTheAnswer) {
    EXPECT_TRUE(Run(R"({"kind": "group", "uin": 30001, "code": 730001, "name": "Design"})").passed);
    CJMComPtr<com::CComObjectNoLock<CClosingGroupEntry>> spEntry;
    ASSERT_EQ(com::MakeObject(spEntry), S_OK);
    Core().RegisterService(com::IidOf<IConfGroupEntry>(), spEntry->GetUnknown());
    host::CloseGroupRoomsEndedForEverybody(Core(), Timeline());
    const auto endFor = [this](DWORD dwCode) {
        CJMComPtr<IJMData> spRequest = Util::Data::NewData();
        CJMComPtr<IJMData> spHead;
        spRequest->NewData("msg_opr_head", &spHead);
        spHead->SetDWord("uint32_auth_key", dwCode);
        spSender->Send(spRequest, L"carvelo.im.cs.cmd0x430.ReqBody", spAnswers);
    };
    endFor(730001);
    EXPECT_TRUE(spEntry->closes.empty()) << "not before the server's answer";
    Advance(50);
    EXPECT_EQ(spEntry->closes, std::vector<std::string>{"30001 1000 0"});
    bool signalled = false;
    for (const auto& line : Timeline().Lines())
        signalled |= line.category == "host" && line.text.find("of group 30001 ended for everybody") != std::string::npos;
    EXPECT_TRUE(signalled) << "the members hear the room is gone";

    // A code no group has closes nothing; once the servers are gone nothing is told.
    endFor(799999);
    Advance(50);
    EXPECT_EQ(spEntry->closes.size(), 1u);
    endFor(730001);
    host::CGroupServer::Uninstall();
    Advance(50);
    EXPECT_EQ(spEntry->closes.size(), 1u);
}

TEST_F(GroupStepsTest, LookUpsAnswerTheCardOfAKnownGroupAndFailForOthers) {
    Run(R"({"kind": "group", "uin": 30001, "code": 730001, "name": "Design"})");
    spFinger->RequestFingerByCode(730001, 0, spAnswers);
    Advance(100);
    ASSERT_EQ(spAnswers->told, (std::vector<std::string>{"card -2"}));
    CJMStringW name;
    DWORD dwCode = 0;
    Util::Data::GetJMDataStr(spAnswers->spLast, kGroupFingerName, name);
    spAnswers->spLast->GetDWord(kGroupFingerLocalId, &dwCode);
    EXPECT_EQ(name.str(), L"Design");
    EXPECT_EQ(dwCode, 730001u);
    spFinger->RequestFingerByCode(1234, 0, spAnswers);
    Advance(100);
    EXPECT_EQ(spAnswers->told.back(), "card -1");
    spAnswers->spLast->GetDWord(kGroupFingerLocalId, &dwCode);
    EXPECT_EQ(dwCode, 1234u);
}

TEST_F(GroupStepsTest, StepReportsAreExpectedInTheirOrder) {
    for (const wchar_t* name : {L"httpcall", L"httpcall_startConfJob", L"uploadmembername"}) {
        CJMComPtr<IJMData> spRecord = Util::Data::NewData();
        spRecord->SetString("op_name", name);
        Util::PmxDataReport::DataReportSync(spRecord);
    }
    EXPECT_TRUE(Run(R"({"kind": "expect step reports", "steps": ["httpcall", "uploadmembername"]})").passed);
    EXPECT_FALSE(Run(R"({"kind": "expect step reports", "steps": ["uploadmembername", "httpcall"]})").passed);
    EXPECT_FALSE(Run(R"({"kind": "expect step reports", "steps": ["httpcall"], "never": ["uploadmembername"]})").passed);
    EXPECT_TRUE(Run(R"({"kind": "expect step reports", "steps": ["httpcall"], "never": ["startsession"]})").passed);
}

}  // namespace

// The discussion flag manager: its hand-out through the entry service manager, the cached
// phone-conference ids, the interview notice, the name and upload loops against the web
// service, the node manager, the kind, the start report and the trace calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DiscFlagMgrLink.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfEntryServiceMgr.h"
#include "LinkFixture.h"
#include "base/CoreUtil.h"
#include "base/adapters/JMDiscussSink.h"
#include "hearth/JMBSTR.h"
#include "hearth/TimeUtil.h"
#include "keelson/DataReport.h"
#include "keelson/DiscussMgr.h"
#include "keelson/HrServicesSim.h"
#include "keelson/LinkServiceSim.h"
#include "signalling/ConfEntryServiceMgr.h"
#include "signalling/DiscFlagMgr.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/ChatFrameSim.h"

namespace {

using folio::test::CResultRecorder;
using folio::test::kSelfUin;
using folio::test::LinkFixture;

constexpr DWORD kPstnDisc = 40001;
constexpr DWORD kHrDisc = 40002;
constexpr DWORD kPlainDisc = 40003;

host::WebReply JsonReply(const std::string& body) {
    host::WebReply reply;
    reply.body = body;
    return reply;
}

// The completion of the name loop and the chat-frame events, recorded.
class CNameLoopSink : public com::CComObjectRootEx, public IJMDiscussNoResultSink {
public:
    FOLIO_COM_MAP(CNameLoopSink, IJMDiscussNoResultSink)
    HRESULT STDMETHODCALLTYPE OnCallback(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnComplete(DWORD dwDiscussUin, DWORD dwResult) override {
        completions.push_back({dwDiscussUin, dwResult});
        return S_OK;
    }
    std::vector<std::pair<DWORD, DWORD>> completions;
};

class CChatFrameRecorder : public com::CComObjectRootEx, public IYKChatFrameExt {
public:
    FOLIO_COM_MAP(CChatFrameRecorder, IYKChatFrameExt)
    HRESULT STDMETHODCALLTYPE OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) override {
        events.push_back({dwUin, nEvent, pData});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) override { return S_OK; }
    struct Event {
        DWORD dwUin;
        INT nEvent;
        CJMComPtr<IJMData> spData;
    };
    std::vector<Event> events;
};

// A member-list node manager that counts its first operation.
class CFakeNodeMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfDiscMemListNodeMgrLogic> {
public:
    FOLIO_COM_MAP(CFakeNodeMgr, IConfDiscMemListNodeMgrLogic)
    HRESULT STDMETHODCALLTYPE StartNodeExt() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StopNodeExt(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwDiscUin, IConfSession* pSession) override {
        inits.push_back({dwDiscUin, pSession});
        return S_OK;
    }
    static inline std::vector<std::pair<DWORD, IConfSession*>> inits;
    static HRESULT Create(IUnknown** ppMgr) {
        CJMComPtr<com::CComObjectNoLock<CFakeNodeMgr>> sp;
        const HRESULT hr = com::MakeObject(sp);
        if (FAILED(hr)) return hr;
        *ppMgr = sp->GetUnknown();
        (*ppMgr)->AddRef();
        return S_OK;
    }
    static HRESULT Fail(IUnknown**) { return E_OUTOFMEMORY; }
};

class DiscFlagMgrTest : public LinkFixture {
protected:
    DiscFlagMgrTest() {
        com::MakeObject(m_spEntry);
        Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(), m_spEntry->GetUnknown());
        Core().RegisterService(com::IidOf<IHrNoticeService>(), keelson::sim::NewHrNoticeService());
        Core().RegisterService(com::IidOf<ISessionTraceService>(), keelson::sim::NewSessionTraceService());
        Core().RegisterService(com::IidOf<ILinkUrlService>(), keelson::sim::NewLinkUrlService(nullptr));
        keelson::sim::ClearHrRecords();
        keelson::sim::ClearLinkRecords();
        keelson::sim::ClearDataReports();
        Discussion(kPstnDisc, 1, 0, {kSelfUin, 20002});
        Discussion(kHrDisc, 2, 0, {kSelfUin, 20002});
        Discussion(kPlainDisc, 0, 0, {kSelfUin});
        hearth::sim::SetString(L"Folio", L"Conference_Hr_PrivacyStatement_ForInterviewer", L"For interviewers");
        hearth::sim::SetString(L"Folio", L"Conference_Hr_PrivacyStatement_ForCandidate", L"For candidates");
    }
    ~DiscFlagMgrTest() override {
        Folio::SetDiscMemListNodeMgrCreator(nullptr);
        CFakeNodeMgr::inits.clear();
        keelson::sim::ClearHrRecords();
    }

    static void Discussion(DWORD dwUin, INT nKind, INT nRole, const std::vector<DWORD>& members) {
        keelson::sim::DiscussInfo info;
        info.name = L"Review";
        info.confState = nKind;
        info.confAttr = nRole;
        keelson::sim::SetDiscussInfo(dwUin, info);
        keelson::sim::SetDiscussMembers(dwUin, members);
        keelson::sim::SetDiscussExist(dwUin, true);
    }
    CDiscFlagMgr* Mgr() { return CDiscFlagMgr::GetInstance(); }
    static std::vector<std::string> Uins(const std::vector<host::WebRequest>& requests) {
        std::vector<std::string> uins;
        for (const auto& r : requests) uins.push_back(host::QueryValue(r.query, "uin"));
        return uins;
    }

    // The service manager goes, and with it the one flag manager it made.
    void DropEntryServiceMgr() {
        Core().UnregisterService(com::IidOf<IConfEntryServiceMgr>());
        m_spEntry = nullptr;
    }

    CJMComPtr<com::CComObjectNoLock<CConfEntryServiceMgr>> m_spEntry;
    CResultRecorder m_results;
};

TEST_F(DiscFlagMgrTest, OneManagerComesThroughTheEntryServiceManagerAndIsTheSessionsLinkWhileItLives) {
    CDiscFlagMgr* pMgr = Mgr();
    ASSERT_NE(pMgr, nullptr);
    EXPECT_EQ(Mgr(), pMgr);
    EXPECT_EQ(Folio::GetDiscFlagMgrLink(), static_cast<IDiscFlagMgrLink*>(pMgr));
    DropEntryServiceMgr();
    EXPECT_EQ(Folio::GetDiscFlagMgrLink(), nullptr);

    Core().UnregisterService(com::IidOf<IConfEntryServiceMgr>());
    EXPECT_EQ(CDiscFlagMgr::GetInstance(), nullptr);
    EXPECT_TRUE(HasLog(L"Calyx|DiscFlagMgr", L"[CDiscFlagMgr::GetInstance]|Error:pEntryServiceMgr is null."));
}

TEST_F(DiscFlagMgrTest, PhoneConferenceIdsAreFetchedOnceAndServedForTenMinutesOfServerTime) {
    CDiscFlagMgr* pMgr = Mgr();
    EXPECT_FALSE(pMgr->GetConfId(kPlainDisc, m_results.Sink())) << "state 0: not a phone conference";
    EXPECT_FALSE(pMgr->GetConfId(50000, m_results.Sink())) << "no such discussion";
    Settle();
    EXPECT_TRUE(m_results.results.empty());

    ASSERT_TRUE(pMgr->GetConfId(kPstnDisc, m_results.Sink()));
    EXPECT_TRUE(m_results.results.empty()) << "the second half is posted";
    Settle();
    EXPECT_EQ(m_results.results, (std::vector<std::string>{"OnGetConfIdByDiscId(0, 40001, 940001, 1400)"}));
    EXPECT_EQ(Requests("/cgi-bin/conf/getconfid").size(), 1u);

    Advance(599 * 1000);
    ASSERT_TRUE(pMgr->GetConfId(kPstnDisc, m_results.Sink()));
    RunUntilIdle();
    EXPECT_EQ(m_results.results.size(), 2u) << "the cached answer comes inside the posted task";
    EXPECT_EQ(m_results.results.back(), "OnGetConfIdByDiscId(0, 40001, 940001, 1400)");
    Settle();
    EXPECT_EQ(Requests("/cgi-bin/conf/getconfid").size(), 1u);

    Advance(2 * 1000);  // 601 s after the fetch
    ASSERT_TRUE(pMgr->GetConfId(kPstnDisc, m_results.Sink()));
    Settle();
    EXPECT_EQ(m_results.results.size(), 3u);
    EXPECT_EQ(Requests("/cgi-bin/conf/getconfid").size(), 2u) << "stale: the server is asked again";
    EXPECT_EQ(pMgr->RecordCount(), 1u) << "a stale record stays";
}

TEST_F(DiscFlagMgrTest, ARecordWithoutIdsAlwaysAsksAndAFailedAnswerPassesThrough) {
    CDiscFlagMgr* pMgr = Mgr();
    pMgr->SetHrDiscRight(kPstnDisc, FALSE);  // a record, fresh, without ids
    Discussion(kPstnDisc, 1, 0, {kSelfUin});
    ASSERT_TRUE(pMgr->GetConfId(kPstnDisc, m_results.Sink()));
    Settle();
    EXPECT_EQ(Requests("/cgi-bin/conf/getconfid").size(), 1u);

    EXPECT_EQ(pMgr->OnGetConfIdByDiscId(static_cast<VPCConfJobResult>(60), kPlainDisc, 1, 2, m_results.Sink()), E_FAIL);
    EXPECT_EQ(m_results.results.back(), "OnGetConfIdByDiscId(60, 40003, 1, 2)");
    EXPECT_FALSE(pMgr->GetFlagInfo(kPlainDisc, FALSE)) << "a failure keeps nothing";
    EXPECT_EQ(pMgr->OnGetConfIdByDiscId(VPCConfJobResult_Success, kPlainDisc, 1, 2, nullptr), E_INVALIDARG);
}

TEST_F(DiscFlagMgrTest, APostedStepThatOutlivesItsManagerDoesNothing) {
    ASSERT_TRUE(Mgr()->GetConfId(kPstnDisc, m_results.Sink()));
    DropEntryServiceMgr();  // the manager goes before its step runs
    Settle();
    EXPECT_TRUE(m_results.results.empty());
    EXPECT_TRUE(Requests("/cgi-bin/conf/getconfid").empty());
}

TEST_F(DiscFlagMgrTest, TheInterviewNoticeWaitsForItsDataAndIsWrittenFieldByField) {
    links.Server().SetRoute("/cgi-bin/conf/gethrconfinfo",
                            JsonReply(R"({"retcode":0,"result":{"result_code":0,"disc_name_card":"Card",)"
                                           R"("name_card_sender_uin":"20002","name_card_sender_name":"Hiring",)"
                                           R"("name_card_sender_header":"http://127.0.0.1/h.png",)"
                                           R"("name_card_sender_header_md5":"abc"}})"));
    CDiscFlagMgr* pMgr = Mgr();
    pMgr->SetHrDiscRight(kHrDisc, TRUE);
    Discussion(kHrDisc, 2, 0, {kSelfUin, 20002});  // attribute 0 again: the notice is written
    pMgr->WriteHrConfInfo(kHrDisc);
    EXPECT_TRUE(keelson::sim::HrNotices().empty()) << "before the data";
    EXPECT_EQ(pMgr->GetFlagInfo(kHrDisc, FALSE)->bWriteHrConfInfoAfterGot, 1u);

    BOOL bHandled = FALSE;
    EXPECT_EQ(pMgr->PrepareHrDiscMembers(kHrDisc, nullptr, nullptr, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    Settle();
    Advance(1000);  // the header image's download
    Settle();
    const auto notices = keelson::sim::HrNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].operation, L"notice");
    EXPECT_EQ(notices[1].operation, L"interviewer") << "the interviewer has a name card";
    for (const auto& n : notices) {
        EXPECT_EQ(n.dwKind, 23u);
        EXPECT_EQ(n.dwSubKind, 3u);
        EXPECT_EQ(n.dwDiscUin, kHrDisc);
        EXPECT_EQ(n.dwSenderUin, 20002u);
        EXPECT_EQ(n.nameCard, L"Card");
        EXPECT_EQ(n.privacyStatement, L"For interviewers");
        EXPECT_EQ(n.senderName, L"Hiring");
        EXPECT_EQ(n.senderName2, L"Hiring");
        EXPECT_FALSE(n.senderHeader.empty());
        EXPECT_EQ(n.nullTexts, 0u);
        EXPECT_EQ(n.dwReserved, 0u);
        EXPECT_EQ(n.wVersion, 9);
    }
    static_assert(sizeof(tagHrNoticeInfo::pszNameCard) == sizeof(void*), "text pointers are pointer-wide");

    // A failed answer writes nothing more.
    EXPECT_EQ(pMgr->OnGetHRConfInfo(static_cast<VPCConfJobResult>(1), kHrDisc), S_OK);
    EXPECT_EQ(keelson::sim::HrNotices().size(), 2u);
}

TEST_F(DiscFlagMgrTest, ACandidateGetsTheCandidatesNoticeOnly) {
    CDiscFlagMgr* pMgr = Mgr();
    BOOL bHandled = FALSE;
    pMgr->PrepareHrDiscMembers(kHrDisc, nullptr, nullptr, &bHandled);
    pMgr->SetHrDiscInfo(kHrDisc, 20002, L"Hiring", L"h.png", L"Card");
    pMgr->WriteHrConfInfo(kHrDisc);
    const auto notices = keelson::sim::HrNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].privacyStatement, L"For candidates");
    Discussion(kHrDisc, 2, 1, {kSelfUin});
    pMgr->WriteHrConfInfo(kHrDisc);
    EXPECT_EQ(keelson::sim::HrNotices().size(), 1u) << "only while the role attribute is 0";
}

TEST_F(DiscFlagMgrTest, TheNameLoopFetchesTheUnnamedMembersInAscendingOrder) {
    keelson::sim::SetDiscussMembers(kHrDisc, {30003, kSelfUin, 20002, 40004});
    for (DWORD uin : {kSelfUin, 20002u, 30003u, 50005u}) keelson::sim::SetDiscussMemShowName(kHrDisc, uin, L"Orb");
    keelson::sim::SetDiscussMemShowName(kHrDisc, 40004, L"Bob");
    links.Server().SetRoute("/cgi-bin/conf/getmembername", [](const host::WebRequest& r) {
        const std::string uin = host::QueryValue(r.query, "uin");
        return JsonReply(R"({"retcode":0,"result":{"result_code":0,"name":"Member )" + uin + R"(","stask":")" +
                         (uin == "10001" ? "0" : "8") + R"("}})");
    });
    CJMComPtr<IJMArray> spMembers;
    Util::Data::CreateJMArray(&spMembers);
    spMembers->AddDWord(50005);
    spMembers->AddDWord(20002);
    CJMComPtr<com::CComObjectNoLock<CNameLoopSink>> spSink;
    com::MakeObject(spSink);
    keelson::sim::ClearDiscussCalls();

    BOOL bHandled = FALSE;
    CDiscFlagMgr* pMgr = Mgr();
    EXPECT_EQ(pMgr->PrepareHrDiscMembers(kHrDisc, spMembers, spSink, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    spMembers = nullptr;  // the loop holds its own
    for (int i = 0; i < 10 && spSink->completions.empty(); ++i) Settle();
    EXPECT_EQ(Uins(Requests("/cgi-bin/conf/getmembername")),
              (std::vector<std::string>{"10001", "20002", "30003", "50005"}))
        << "each once, ascending; a known name is not asked for";
    EXPECT_EQ(spSink->completions, (std::vector<std::pair<DWORD, DWORD>>{{kHrDisc, 0}}));
    EXPECT_EQ(pMgr->GetFlagInfo(kHrDisc, FALSE)->bInterviewer, 1u) << "bit 3 of the own flags is clear";
    bool bRoleSet = false;
    for (const auto& call : keelson::sim::DiscussCalls())
        if (call.kind == L"confAttr" && call.dwDiscussUin == kHrDisc && call.nValue == 1) bRoleSet = true;
    EXPECT_TRUE(bRoleSet);

    // Handled already, or not an interview: nothing.
    EXPECT_EQ(pMgr->PrepareHrDiscMembers(kHrDisc, nullptr, spSink, &bHandled), S_OK);
    BOOL bPlain = FALSE;
    EXPECT_EQ(pMgr->PrepareHrDiscMembers(kPlainDisc, nullptr, spSink, &bPlain), S_OK);
    EXPECT_FALSE(bPlain);
    Settle();
    EXPECT_EQ(Requests("/cgi-bin/conf/getmembername").size(), 4u);
    EXPECT_EQ(Requests("/cgi-bin/conf/gethrconfinfo").size(), 1u) << "the interview data is asked for once";
}

TEST_F(DiscFlagMgrTest, NewMembersOfAnInterviewUploadTheOwnNameThenJoinAndTheChatHearsOfIt) {
    keelson::sim::SetDiscussMemShowName(kHrDisc, kSelfUin, L"Ann");
    CJMComPtr<com::CComObjectNoLock<CChatFrameRecorder>> spFrames;
    com::MakeObject(spFrames);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), nullptr, spFrames->GetUnknown());
    auto request = [](std::vector<DWORD> uins) {
        CJMComPtr<IJMArray> spRequest, spUins;
        Util::Data::CreateJMArray(&spRequest);
        CJMComPtr<IJMData> spFirst = Util::Data::NewData();
        spFirst->NewArray("arMemsUin", &spUins);
        for (DWORD uin : uins) spUins->AddDWord(uin);
        spRequest->AddData(spFirst);
        return spRequest;
    };
    CDiscFlagMgr* pMgr = Mgr();
    BOOL bHandled = FALSE;
    EXPECT_EQ(pMgr->AddMembersToHrDisc(kHrDisc, request({20002, kSelfUin}), nullptr, &bHandled), S_OK);
    EXPECT_FALSE(bHandled) << "every one is a member already";
    EXPECT_EQ(pMgr->AddMembersToHrDisc(kPlainDisc, request({60006}), nullptr, &bHandled), S_OK);
    EXPECT_FALSE(bHandled);
    EXPECT_EQ(pMgr->AddMembersToHrDisc(kHrDisc, nullptr, nullptr, &bHandled), S_OK);
    EXPECT_FALSE(bHandled);

    keelson::sim::ClearDiscussCalls();
    CJMComPtr<IJMArray> spRequest = request({20002, 70007, 60006});
    EXPECT_EQ(pMgr->AddMembersToHrDisc(kHrDisc, spRequest, nullptr, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    for (int i = 0; i < 10 && spFrames->events.empty(); ++i) Settle();
    const auto uploads = Requests("/cgi-bin/conf/uploadmembername");
    ASSERT_EQ(Uins(uploads), (std::vector<std::string>{"70007", "60006"})) << "the new ones, in their order";
    for (const auto& u : uploads) EXPECT_EQ(host::QueryValue(u.query, "name"), "Ann");
    bool bAdded = false;
    for (const auto& call : keelson::sim::DiscussCalls())
        if (call.kind == L"addMembers") bAdded = call.text == L"20002,70007,60006" && call.nValue == 1;
    EXPECT_TRUE(bAdded);
    ASSERT_EQ(spFrames->events.size(), 1u);
    const auto& e = spFrames->events[0];
    EXPECT_EQ(e.dwUin, kHrDisc);
    EXPECT_EQ(e.nEvent, 42);
    DWORD dwFrame = 0;
    INT nType = 0;
    CJMComPtr<IJMArray> spToAdd;
    e.spData->GetDWord("dwChatFrameID", &dwFrame);
    e.spData->GetInt("nChatFrameType", &nType);
    e.spData->GetArray("arMemberToAdd", &spToAdd);
    EXPECT_EQ(dwFrame, kHrDisc);
    EXPECT_EQ(nType, 3);
    EXPECT_EQ(spToAdd.p(), spRequest.p());
    CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), spFrames->GetUnknown());
}

TEST_F(DiscFlagMgrTest, TheNodeManagerComesFromTheCreatorOnceAndIsBoundWithoutASession) {
    CDiscFlagMgr* pMgr = Mgr();
    CJMComPtr<IUnknown> spNode;
    EXPECT_FALSE(pMgr->GetMemListNodeMgr(kPlainDisc, std::addressof(spNode))) << "no creator yet";
    Folio::SetDiscMemListNodeMgrCreator(&CFakeNodeMgr::Fail);
    EXPECT_FALSE(pMgr->GetMemListNodeMgr(kPlainDisc, std::addressof(spNode)));
    Folio::SetDiscMemListNodeMgrCreator(&CFakeNodeMgr::Create);
    ASSERT_TRUE(pMgr->GetMemListNodeMgr(kPlainDisc, std::addressof(spNode)));
    ASSERT_TRUE(spNode);
    CJMComPtr<IUnknown> spAgain;
    ASSERT_TRUE(pMgr->GetMemListNodeMgr(kPlainDisc, std::addressof(spAgain)));
    EXPECT_EQ(spAgain.p(), spNode.p());
    EXPECT_EQ(CFakeNodeMgr::inits, (std::vector<std::pair<DWORD, IConfSession*>>{{kPlainDisc, nullptr}}));
}

TEST_F(DiscFlagMgrTest, OnlyASpecialDiscussionWithTheLinkFlagReportsItsStartAndTraces) {
    CDiscFlagMgr* pMgr = Mgr();
    int nKind = -7;
    EXPECT_FALSE(pMgr->GetDiscKind(kHrDisc, &nKind)) << "the link service's flag is clear";
    pMgr->OnSessionStart(kHrDisc, 56, 34, L"a");
    pMgr->OnSessionBegin(kHrDisc);
    EXPECT_TRUE(keelson::sim::DataReports().empty());
    EXPECT_TRUE(keelson::sim::SessionTraces().empty());

    keelson::sim::SetLinkServiceFlag(true);
    EXPECT_FALSE(pMgr->GetDiscKind(kPlainDisc, &nKind)) << "kind 0";
    EXPECT_EQ(nKind, -7);
    ASSERT_TRUE(pMgr->GetDiscKind(kHrDisc, &nKind));
    EXPECT_EQ(nKind, 2);
    EXPECT_TRUE(pMgr->GetDiscKind(kHrDisc, nullptr));

    pMgr->OnSessionStart(12, 56, 34, L"a");  // discussion 12 does not exist: no kind
    EXPECT_TRUE(keelson::sim::DataReports().empty());
    Discussion(12, 2, 0, {kSelfUin});
    pMgr->OnSessionStart(12, 56, 34, L"a");
    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, 0x8008300u);
    EXPECT_EQ(reports[0].value1, 1u);
    EXPECT_EQ(reports[0].value2, 2u);
    EXPECT_EQ(reports[0].text1, L"{\"discid\":12,\"enterroomtime\":34,\"log\":\"a\",\"roomid\":56}");
    EXPECT_EQ(reports[0].flag, 3u);

    pMgr->OnSessionBegin(kHrDisc);
    pMgr->OnSessionEnd(kHrDisc, 34, L"ext");
    pMgr->OnSessionEnd(kPlainDisc, 34, L"ext");
    EXPECT_EQ(keelson::sim::SessionTraces(),
              (std::vector<keelson::sim::SessionTrace>{{L"trace", 3, 0, 1, L"Video|basalt", false},
                                                       {L"trace", 2, 0, 1, L"", true},
                                                       {L"end", 0, 34, 0, L"ext", false}}));
}

TEST_F(DiscFlagMgrTest, TheInterviewRoleWritesTheDiscussionAndResetsTheDataRequest) {
    CDiscFlagMgr* pMgr = Mgr();
    BOOL bHandled = FALSE;
    pMgr->PrepareHrDiscMembers(kHrDisc, nullptr, nullptr, &bHandled);
    ASSERT_EQ(pMgr->GetFlagInfo(kHrDisc, FALSE)->bHrInfoRequested, 1u);
    keelson::sim::ClearDiscussCalls();
    pMgr->SetHrDiscRight(kHrDisc, TRUE);
    EXPECT_EQ(keelson::sim::DiscussCalls(), (std::vector<keelson::sim::DiscussCall>{
                                                {L"confState", kHrDisc, 0, L"", 2}, {L"confAttr", kHrDisc, 0, L"", 1}}));
    EXPECT_EQ(pMgr->GetFlagInfo(kHrDisc, FALSE)->bInterviewer, 1u);
    EXPECT_EQ(pMgr->GetFlagInfo(kHrDisc, FALSE)->bHrInfoRequested, 0u) << "the role changed";
}

}  // namespace

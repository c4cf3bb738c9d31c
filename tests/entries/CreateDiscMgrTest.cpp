// The create-discussion manager: the chooser of each entry type, the discussion made of the
// chosen contacts and its conference (at once, or 500 ms later from a running buddy
// conference), the server's refusals, one request at a time and the group expansion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreateMgrFixture.h"
#include "IConfDiscEntry.h"
#include "entries/create/CreateDiscMgr.h"
#include "keelson/DiscussMgr.h"
#include "tiller/ChatSession.h"
#include "win/Window.h"

namespace {

using folio::test::kBuddyUin;
using folio::test::kSelfUin;

constexpr DWORD kNewDisc = 49007;

class CRecordingDiscEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfDiscEntry> {
public:
    FOLIO_COM_MAP(CRecordingDiscEntry, IConfDiscEntry, com::Via<IDispatch, IConfDiscEntry>)
    struct Start {
        DWORD dwDiscUin;
        DWORD eStartType;
        CJMComPtr<IJMData> spOptions;
    };
    HRESULT STDMETHODCALLTYPE StartDiscConf(DWORD dwDiscUin, DWORD eStartType, IJMData* pData) override {
        starts.push_back({dwDiscUin, eStartType, CJMComPtr<IJMData>(pData)});
        return S_OK;
    }
    std::vector<Start> starts;
};

class CDiscRequester : public com::CComObjectRootEx, public IConfCreateDiscSink {
public:
    FOLIO_COM_MAP(CDiscRequester, IConfCreateDiscSink)
    HRESULT STDMETHODCALLTYPE OnSelContactFinish(DWORD dwUin, INT nType, BOOL* pbCancel) override {
        calls.emplace_back(dwUin, nType);
        if (pbCancel != nullptr) *pbCancel = TRUE;
        return S_OK;
    }
    std::vector<std::pair<DWORD, INT>> calls;
};

class CParent : public com::CComObjectRootEx, public IConfCreateDiscParent {
public:
    FOLIO_COM_MAP(CParent, IConfCreateDiscParent)
    HRESULT STDMETHODCALLTYPE GetParentFlag(BOOL* pbFlag) override {
        *pbFlag = bFlag;
        return S_OK;
    }
    BOOL bFlag = TRUE;
};

class CreateDiscMgrTest : public folio::test::CreateMgrFixture {
public:
    CreateDiscMgrTest() {
        hearth::sim::SetString(L"Folio", L"GVideo_BuddeyNumOverPermit", L"up to $BUDDEYNUM$");
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        com::MakeObject(m_spDiscEntry);
        Core().RegisterService(com::IidOf<IConfDiscEntry>(), static_cast<IConfDiscEntry*>(m_spDiscEntry.p()));
        com::MakeObject(m_spMgr);
    }
    ~CreateDiscMgrTest() override { m_spMgr = nullptr; }

    void Choose() {
        ASSERT_TRUE(tiller::sim::ConfirmSelectContact(
            tiller::sim::NewSelection({{"0", {kBuddyUin, 20003}}, {"30001", {30005}}})));
    }

    CJMComPtr<com::CComObjectNoLock<CRecordingDiscEntry>> m_spDiscEntry;
    CJMComPtr<com::CComObjectNoLock<CCreateDiscMgr>> m_spMgr;
};

TEST_F(CreateDiscMgrTest, ABuddyChatsRequestMakesTheDiscussionOfTheChosenAndStartsThereAtOnce) {
    keelson::sim::QueueDiscussCreate({S_OK, -2, kNewDisc, 100, nullptr});
    ASSERT_EQ(m_spMgr->StartCreate(1, 2, kBuddyUin), S_OK);
    const auto show = LastShow();
    EXPECT_EQ(show.flags, (std::vector<BOOL>{TRUE}));
    EXPECT_EQ(show.nMode, 11);
    EXPECT_FALSE(show.bWithParent);
    EXPECT_EQ(Uins(show.spOptions, "arrInitialMemberList"), (std::vector<DWORD>{kSelfUin, kBuddyUin}));
    EXPECT_EQ(DWordOf(show.spOptions, "nMaxMemberCount"), 50u);
    EXPECT_EQ(Text(show.spOptions, "strTitle"), L"GVideo_SelCont_Title");
    EXPECT_EQ(Text(show.spOptions, "strErrorTextWkhenOutofSize"), L"up to 50");
    for (LPCSTR key : {"bShowSelNum", "bNoComfirmWhenClose", "bLoadRecentCommList"})
        EXPECT_EQ(BoolOf(show.spOptions, key), TRUE) << key;
    EXPECT_EQ(DWordOf(show.spOptions, "dwGroupIDExpand"), 0xFFFFFFFFu);
    EXPECT_TRUE(HasLog(L"Calyx|CreateDiscMgr",
                       L"InternalStartCreate, dwToEndUin[20002], emEntryType[1], ShowSelectContactFrame[0x0]"));

    Choose();
    const auto creates = keelson::sim::DiscussCreates();
    ASSERT_EQ(creates.size(), 1u);
    CJMComPtr<IJMArray> spList;
    ASSERT_EQ(creates[0]->GetArray("arDisSelectList", &spList), S_OK);
    DWORD dwCount = 0;
    spList->GetCount(&dwCount);
    ASSERT_EQ(dwCount, 3u);
    const DWORD expected[][2] = {{kBuddyUin, 0}, {20003, 0}, {30005, 30001}};
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        ASSERT_EQ(spList->GetData(i, &spItem), S_OK);
        EXPECT_EQ(DWordOf(spItem, "dwUin"), expected[i][0]);
        EXPECT_EQ(DWordOf(spItem, "dwGroupId"), expected[i][1]);
        EXPECT_EQ(DWordOf(spItem, "dwType"), 7u);
    }
    EXPECT_TRUE(m_spMgr->IsBusy());

    Advance(100);
    EXPECT_FALSE(m_spMgr->IsBusy());
    ASSERT_EQ(tiller::sim::Opened().size(), 1u);
    EXPECT_EQ(tiller::sim::Opened()[0], (tiller::sim::ChatCall{kNewDisc, 3, TRUE}));
    EXPECT_EQ(BoolOf(tiller::sim::OpenedData()[0], "bPopupWindow"), TRUE);
    ASSERT_EQ(m_spDiscEntry->starts.size(), 1u);
    EXPECT_EQ(m_spDiscEntry->starts[0].dwDiscUin, kNewDisc);
    EXPECT_EQ(m_spDiscEntry->starts[0].eStartType, 2u);
    EXPECT_EQ(DWordOf(m_spDiscEntry->starts[0].spOptions, "dwUin_ToEnd"), kBuddyUin);
    EXPECT_EQ(BoolOf(m_spDiscEntry->starts[0].spOptions, "bPeerAutoJoin"), FALSE);
    EXPECT_EQ(IntOf(m_spDiscEntry->starts[0].spOptions, "nSessionType_ToEnd"), -99) << "no chat type was named";
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0X8003E29"}));
}

TEST_F(CreateDiscMgrTest, ARequestFromARunningBuddyConferenceStarts500msLaterWithItsOptions) {
    tiller::sim::SetChatOpen(kBuddyUin, 0, true);
    const HWND hBuddyChat = Util::ChatSession::GetChatSessionMainHWnd(kBuddyUin, 0);
    keelson::sim::QueueDiscussCreate({S_OK, -2, kNewDisc, 10, nullptr});
    tagLastConfStatus status;
    status.valid = 1;
    status.bFolio = TRUE;
    status.SetFilePath(L"/d/plan.ppt");
    status.nPPTIndex = 4;
    ASSERT_EQ(m_spMgr->StartCreateEx(1, 1, kBuddyUin, 0, nullptr, TRUE, &status), S_OK);
    Choose();
    Advance(10);
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0X80050F4", L"0X8003E28"}));
    EXPECT_EQ(BoolOf(tiller::sim::OpenedData().back(), "bPopupWindow"), FALSE) << "an audio start stays behind";
    EXPECT_EQ(win::sim::ShowWindowCalls(), (std::vector<win::sim::ShowCall>{{hBuddyChat, SW_MINIMIZE}}));
    EXPECT_FALSE(m_spMgr->IsBusy()) << "free again while the start waits";
    Advance(499);
    EXPECT_TRUE(m_spDiscEntry->starts.empty());
    Advance(1);
    ASSERT_EQ(m_spDiscEntry->starts.size(), 1u);
    const auto& start = m_spDiscEntry->starts[0];
    EXPECT_EQ(start.eStartType, 6u);
    EXPECT_EQ(Text(start.spOptions, "strFilePath"), L"/d/plan.ppt");
    EXPECT_EQ(IntOf(start.spOptions, "nPPTIndex"), 4);
    EXPECT_EQ(BoolOf(start.spOptions, "bPeerAutoJoin"), TRUE);
    EXPECT_EQ(IntOf(start.spOptions, "nSessionType_ToEnd"), 2);
    EXPECT_TRUE(HasLog(L"Calyx|CreateDiscMgr", L"OnTimer, StartConf, dwDiscUin[49007], ulNewStartType[6]"));

    // A status that is not valid starts a video conference; a discussion chat's request names
    // the discussion kind.
    tagLastConfStatus invalid;
    ASSERT_EQ(m_spMgr->StartCreateEx(1, 1, 40004, 3, nullptr, TRUE, &invalid), S_OK);
    Choose();
    Advance(100 + 500);
    ASSERT_EQ(m_spDiscEntry->starts.size(), 2u);
    EXPECT_EQ(m_spDiscEntry->starts[1].eStartType, 2u);
    EXPECT_EQ(IntOf(m_spDiscEntry->starts[1].spOptions, "nSessionType_ToEnd"), 1);
}

TEST_F(CreateDiscMgrTest, TheServersRefusalIsExplainedByItsCode) {
    hearth::sim::SetString(L"Folio", L"PellamDisc_MsgBox_QuotaErrMsg_Prefix", L"only ");
    hearth::sim::SetString(L"Folio", L"PellamDisc_MsgBox_QuotaErrMsg_Suffix", L" invitees");
    const auto quota = [](DWORD dwCreate, DWORD dwInvite) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetDWord("dwCode", 13);
        CJMComPtr<IJMData> spQuota;
        spReply->NewData("pQuotaData", &spQuota);
        spQuota->SetDWord("uint32_create_conf_quota", dwCreate);
        spQuota->SetDWord("uint32_invite_cuin_quota", dwInvite);
        return spReply;
    };
    const auto code = [](DWORD dwCode) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetDWord("dwCode", dwCode);
        return spReply;
    };
    const struct {
        const char* name;
        CJMComPtr<IJMData> spReply;
        const wchar_t* pszText;
    } cases[] = {
        {"quota without a create quota", quota(0, 20), L"PellamDisc_CreateMsgBox_QuotaErrMsg"},
        {"quota with a create quota", quota(3, 20), L"only 20 invitees"},
        {"quota without its data", code(13), L"PellamDisc_CreateMsgBox_QuotaErrMsg"},
        {"forbidden group", code(12), L"PellamDisc_CreateMsgBox_ForbidGroupErrMsg"},
        {"missing privilege", code(14), L"PellamDisc_CreateMsgBox_OutPrivilegeErrMsg"},
        {"another code", code(99), L"CF_CREATEDISCUSS_FAIL"},
        {"no data", nullptr, L"CF_CREATEDISCUSS_FAIL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearMessageBoxes();
        keelson::sim::QueueDiscussCreate({S_OK, 3, 0, 10, c.spReply});
        ASSERT_EQ(m_spMgr->StartCreate(4, 2, 0), S_OK);
        Choose();
        Advance(10);
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.pszText);
        EXPECT_EQ(boxes[0].caption, L"PellamDisc_CreateMsgBox_Title");
        EXPECT_EQ(boxes[0].uType, 0x30u);
        EXPECT_FALSE(m_spMgr->IsBusy());
    }
    EXPECT_TRUE(m_spDiscEntry->starts.empty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CreateDiscMgrTest, OneRequestAtATimeAndEveryWayBackToIdle) {
    ASSERT_EQ(m_spMgr->StartCreate(1, 2, kBuddyUin), S_OK);
    EXPECT_EQ(m_spMgr->StartCreate(1, 2, 20009), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CreateDiscMgr", L"InternalStartCreate, dwToEndUin[20009], old[20002]"));
    EXPECT_EQ(tiller::sim::SelectContactShows().size(), 1u);
    ASSERT_TRUE(tiller::sim::CloseSelectContact());
    EXPECT_FALSE(m_spMgr->IsBusy()) << "closing the chooser without a choice frees the manager";

    for (INT nEntry : {0, 5, -1}) {
        EXPECT_EQ(m_spMgr->StartCreate(nEntry, 2, kBuddyUin), E_INVALIDARG) << nEntry;
        EXPECT_FALSE(m_spMgr->IsBusy());
    }

    // Refused at once: the box, and free again.
    keelson::sim::QueueDiscussCreate({E_FAIL, -2, 0, 0, nullptr});
    ASSERT_EQ(m_spMgr->StartCreate(1, 2, kBuddyUin), S_OK);
    Choose();
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"GVideo_CreateDisc_Fail");
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].caption, L"GVideo_MsgBox_Title");
    EXPECT_FALSE(m_spMgr->IsBusy());

    // An empty selection makes nothing.
    ASSERT_EQ(m_spMgr->StartCreate(1, 2, kBuddyUin), S_OK);
    ASSERT_TRUE(tiller::sim::ConfirmSelectContact(tiller::sim::NewSelection({})));
    EXPECT_EQ(keelson::sim::DiscussCreates().size(), 1u);
    EXPECT_FALSE(m_spMgr->IsBusy());

    // A requester that cancels: the discussion is made, nothing starts, nothing is reported.
    CJMComPtr<com::CComObjectNoLock<CDiscRequester>> spRequester;
    com::MakeObject(spRequester);
    ASSERT_EQ(m_spMgr->StartCreateEx(1, 2, kBuddyUin, 0, spRequester->GetUnknown(), FALSE, nullptr), S_OK);
    Choose();
    Advance(100);
    EXPECT_EQ(spRequester->calls, (std::vector<std::pair<DWORD, INT>>{{kBuddyUin, 0}}));
    EXPECT_EQ(tiller::sim::Opened().size(), 1u) << "its chat opens";
    EXPECT_TRUE(m_spDiscEntry->starts.empty());
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(m_spMgr->IsBusy());
}

TEST_F(CreateDiscMgrTest, EachEntryTypeHasItsChooserAndOnlyTheGroupMenuExpandsAGroup) {
    const struct {
        INT nEntry;
        std::vector<BOOL> flags;
        INT nMode;
        DWORD dwExpand;
        DWORD dwEntry;
    } rows[] = {
        {2, {TRUE, FALSE}, 11, 30001, 0xFFFFFFFF},
        {3, {TRUE, FALSE}, 1, 30001, 1},
        {4, {FALSE}, 11, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nEntry);
        ASSERT_EQ(m_spMgr->StartCreate(row.nEntry, 2, 30001), S_OK);
        const auto show = LastShow();
        EXPECT_EQ(show.flags, row.flags);
        EXPECT_EQ(show.nMode, row.nMode);
        EXPECT_EQ(DWordOf(show.spOptions, "dwGroupIDExpand"), row.dwExpand);
        EXPECT_EQ(DWordOf(show.spOptions, "dwEntry"), row.dwEntry);
        EXPECT_EQ(Uins(show.spOptions, "arrInitialMemberList"), (std::vector<DWORD>{kSelfUin}));
        ASSERT_TRUE(tiller::sim::CloseSelectContact());
    }

    // The group menu's expansion: parented on the caller's object when its flag says so.
    for (INT nEntry : {1, 2, 4}) {
        EXPECT_EQ(m_spMgr->StartCreateFromGroup(nEntry, 2, 30001, nullptr), E_INVALIDARG) << nEntry;
        EXPECT_FALSE(m_spMgr->IsBusy()) << "nothing would ever free it";
    }
    EXPECT_EQ(tiller::sim::SelectContactShows().size(), 3u);
    CJMComPtr<com::CComObjectNoLock<CParent>> spParent;
    com::MakeObject(spParent);
    for (BOOL bFlag : {TRUE, FALSE}) {
        spParent->bFlag = bFlag;
        ASSERT_EQ(m_spMgr->StartCreateFromGroup(3, 2, 30001, spParent->GetUnknown()), S_OK);
        const auto show = LastShow();
        EXPECT_EQ(show.bWithParent, bFlag == TRUE);
        EXPECT_EQ(show.flags, (std::vector<BOOL>{TRUE, FALSE}));
        EXPECT_EQ(show.nMode, 1);
        EXPECT_EQ(DWordOf(show.spOptions, "dwGroupUin"), 30001u);
        EXPECT_EQ(DWordOf(show.spOptions, "dwEntry"), 1u);
        EXPECT_EQ(BoolOf(show.spOptions, "bNotAllowRemoveGroupInitialMember"), TRUE);
        EXPECT_EQ(m_spMgr->StartCreateFromGroup(3, 2, 30002, nullptr), S_OK);
        EXPECT_EQ(DWordOf(LastShow().spOptions, "dwGroupUin"), 30001u) << "busy: nothing shown";
        ASSERT_TRUE(tiller::sim::CloseSelectContact());
    }
}

}  // namespace

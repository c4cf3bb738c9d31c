// The create-group manager: the chooser it opens, the group made of the chosen contacts and
// the start 1500 ms later with the buddy conference's options; the selection rule, the
// refusals while a request is outstanding and the failures.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CreateMgrFixture.h"
#include "IConfGroupEntry.h"
#include "entries/create/CreateGroupMgr.h"
#include "tiller/ChatSession.h"
#include "win/Window.h"

namespace {

using folio::test::kBuddyUin;
using folio::test::kSelfUin;

constexpr DWORD kNewGroup = 39005;

// A group entry that records the starts it is asked for.
class CRecordingGroupEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupEntry> {
public:
    FOLIO_COM_MAP(CRecordingGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    struct Start {
        DWORD dwGroupUin;
        INT eStartType;
        CJMComPtr<IJMData> spOptions;
    };
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) override {
        starts.push_back({dwGroupUin, eStartType, CJMComPtr<IJMData>(pOptions)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD, INT, INT) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT*) override { return TRUE; }
    std::vector<Start> starts;
};

// A requester that answers with its cancel flag.
class CRequester : public com::CComObjectRootEx, public IConfCreateGroupSink {
public:
    FOLIO_COM_MAP(CRequester, IConfCreateGroupSink)
    HRESULT STDMETHODCALLTYPE OnSelContactFinish(DWORD dwUin, BOOL* pbCancel) override {
        calls.push_back(dwUin);
        if (pbCancel != nullptr && bCancel) *pbCancel = TRUE;
        return S_OK;
    }
    std::vector<DWORD> calls;
    bool bCancel = false;
};

class CreateGroupMgrTest : public folio::test::CreateMgrFixture {
public:
    CreateGroupMgrTest() {
        hearth::sim::SetString(L"Folio", L"GVideo_AddBuddeyNumOverPermit", L"at most $BUDDEYNUM$ members");
        com::MakeObject(m_spGroupEntry);
        Core().RegisterService(com::IidOf<IConfGroupEntry>(), static_cast<IConfGroupEntry*>(m_spGroupEntry.p()));
        com::MakeObject(m_spRequester);
        com::MakeObject(m_spMgr);
    }
    ~CreateGroupMgrTest() override { m_spMgr = nullptr; }

    static tagLastConfStatus Status(bool valid = true) {
        tagLastConfStatus status;
        status.valid = valid ? 1 : 0;
        return status;
    }
    // A request for the buddy, confirmed with the buddy and 20003.
    void RequestAndChoose(tagLastConfStatus* pStatus) {
        ASSERT_EQ(m_spMgr->StartCreateEx(kBuddyUin, m_spRequester, pStatus), S_OK);
        ASSERT_TRUE(tiller::sim::ConfirmSelectContact(
            tiller::sim::NewSelection({{"20002", {kBuddyUin}}, {"20003", {20003}}})));
    }

    CJMComPtr<com::CComObjectNoLock<CRecordingGroupEntry>> m_spGroupEntry;
    CJMComPtr<com::CComObjectNoLock<CRequester>> m_spRequester;
    CJMComPtr<com::CComObjectNoLock<CCreateGroupMgr>> m_spMgr;
};

TEST_F(CreateGroupMgrTest, TheChooserOpensWithTheBuddyAndTheGroupsConferenceStarts1500msAfterTheGroupIsMade) {
    tiller::sim::SetChatOpen(kBuddyUin, 0, true);
    const HWND hBuddyChat = Util::ChatSession::GetChatSessionMainHWnd(kBuddyUin, 0);
    keelson::sim::QueueGroupCreate({S_OK, -2, kNewGroup, 200, nullptr});
    tagLastConfStatus status = Status();
    status.bVideo = TRUE;
    status.bAudio = TRUE;
    status.nFromType = 3;
    ASSERT_EQ(m_spMgr->StartCreateEx(kBuddyUin, m_spRequester, &status), S_OK);

    const auto show = LastShow();
    EXPECT_EQ(show.flags, (std::vector<BOOL>{TRUE}));
    EXPECT_TRUE(show.bWithSink);
    EXPECT_FALSE(show.bWithParent);
    EXPECT_EQ(show.nMode, 11);
    EXPECT_EQ(show.nArg, 1);
    EXPECT_EQ(Uins(show.spOptions, "arrInitialMemberList"), (std::vector<DWORD>{kSelfUin, kBuddyUin}));
    EXPECT_EQ(DWordOf(show.spOptions, "nMaxMemberCount"), 9u);
    EXPECT_EQ(Text(show.spOptions, "strTitle"), L"CreateDiscuss");
    EXPECT_EQ(Text(show.spOptions, "strErrorTextWkhenOutofSize"), L"at most 9 members");
    for (LPCSTR key : {"bLoadRecentCommList", "bLoadDiscuss", "bShowSelNum", "bNoComfirmWhenClose"})
        EXPECT_EQ(BoolOf(show.spOptions, key), TRUE) << key;
    EXPECT_TRUE(HasLog(L"Calyx|CreateDiscMgr", L"StartCreateEx, dwToEndUin[20002], ShowSelectContactFrame[0x0]"));

    ASSERT_TRUE(tiller::sim::ConfirmSelectContact(
        tiller::sim::NewSelection({{"20002", {kBuddyUin}}, {"20003", {20003}}, {"notes", {20009}}})));
    EXPECT_EQ(m_spRequester->calls, (std::vector<DWORD>{kBuddyUin}));
    const auto creates = keelson::sim::GroupCreates();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(Text(creates[0], "strGroupName"), L"10001, 20002, 20003");
    EXPECT_EQ(Uins(creates[0], "20003"), (std::vector<DWORD>{20003}))
        << "the selection goes along with the options";
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"CCreateGroupMgr::OnSelContSetData CreateGroup, ArrUin size[2]"));

    Advance(200);
    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, 0x800A321u);
    EXPECT_EQ(reports[0].value1, kSelfUin);
    EXPECT_EQ(reports[0].value2, kNewGroup);
    EXPECT_EQ(reports[0].flag, 3u);
    EXPECT_EQ(win::sim::ShowWindowCalls(), (std::vector<win::sim::ShowCall>{{hBuddyChat, SW_MINIMIZE}}));
    Advance(1499);
    EXPECT_TRUE(m_spGroupEntry->starts.empty());
    Advance(1);
    ASSERT_EQ(m_spGroupEntry->starts.size(), 1u);
    const auto& start = m_spGroupEntry->starts[0];
    EXPECT_EQ(start.dwGroupUin, kNewGroup);
    EXPECT_EQ(start.eStartType, 2);
    EXPECT_EQ(DWordOf(start.spOptions, "dwUin_ToEnd"), kBuddyUin);
    EXPECT_EQ(BoolOf(start.spOptions, "bPeerAutoJoin"), TRUE);
    EXPECT_EQ(IntOf(start.spOptions, "nSessionType_ToEnd"), 2);
    EXPECT_EQ(BoolOf(start.spOptions, "bEnableMic"), TRUE);
    EXPECT_EQ(BoolOf(start.spOptions, "bEnableCam"), TRUE);
    EXPECT_EQ(IntOf(start.spOptions, "nFromType"), 3);
    EXPECT_EQ(Uins(start.spOptions, "arrInviteUins"), (std::vector<DWORD>{kBuddyUin, 20003}));
    EXPECT_EQ(tiller::sim::Opened().back(), (tiller::sim::ChatCall{kNewGroup, 1, FALSE}));
    EXPECT_TRUE(m_spMgr->IsBusy() == FALSE);
}

struct StatusCase {
    const char* name;
    tagLastConfStatus status;
    std::optional<INT> eStartType;  // none: nothing starts
    BOOL bEnableCam = FALSE;
    const wchar_t* pszFilePath = nullptr;
    bool bCancel = false;
};

tagLastConfStatus MakeStatus(bool valid, BOOL bScreen, BOOL bBoard, BOOL bDoc, LPCWSTR pszPath, BOOL bCam,
                             BOOL bMainPanel) {
    tagLastConfStatus status;
    status.valid = valid ? 1 : 0;
    status.bScreenShare = bScreen;
    status.bWhiteBoardShare = bBoard;
    status.bFolio = bDoc;
    status.SetFilePath(pszPath);
    status.bVideo = bCam;
    status.bAudioMainPanel = bMainPanel;
    return status;
}

TEST_F(CreateGroupMgrTest, TheStartTypeFollowsTheBuddyConferencesStatusFirstMatchWinning) {
    const StatusCase cases[] = {
        {"screen share and camera", MakeStatus(true, TRUE, FALSE, FALSE, nullptr, TRUE, FALSE), 4, TRUE},
        {"whiteboard before document", MakeStatus(true, FALSE, TRUE, TRUE, L"/d/a.doc", FALSE, FALSE), 9},
        {"document with its path", MakeStatus(true, FALSE, FALSE, TRUE, L"/d/a.doc", TRUE, FALSE), 6, TRUE,
         L"/d/a.doc"},
        {"document without a path is no document", MakeStatus(true, FALSE, FALSE, TRUE, L"", FALSE, FALSE), 1},
        {"camera", MakeStatus(true, FALSE, FALSE, FALSE, nullptr, TRUE, TRUE), 2, TRUE},
        {"audio with the main panel", MakeStatus(true, FALSE, FALSE, FALSE, nullptr, FALSE, TRUE), 8},
        {"audio", MakeStatus(true, FALSE, FALSE, FALSE, nullptr, FALSE, FALSE), 1},
        {"status not valid", MakeStatus(false, TRUE, FALSE, FALSE, nullptr, TRUE, FALSE), std::nullopt},
        {"the buddy conference ended meanwhile", MakeStatus(true, FALSE, FALSE, FALSE, nullptr, TRUE, FALSE),
         std::nullopt, FALSE, nullptr, true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_spGroupEntry->starts.clear();
        keelson::sim::ClearDataReports();
        m_spRequester->bCancel = c.bCancel;
        tagLastConfStatus status = c.status;
        RequestAndChoose(&status);
        Advance(100 + 1500);
        ASSERT_EQ(keelson::sim::DataReports().size(), 1u) << "the group is made in every case";
        if (!c.eStartType) {
            EXPECT_TRUE(m_spGroupEntry->starts.empty());
            continue;
        }
        ASSERT_EQ(m_spGroupEntry->starts.size(), 1u);
        const auto& start = m_spGroupEntry->starts[0];
        EXPECT_EQ(start.eStartType, *c.eStartType);
        EXPECT_EQ(BoolOf(start.spOptions, "bEnableCam"), c.bEnableCam);
        EXPECT_EQ(Text(start.spOptions, "strFilePath"), c.pszFilePath != nullptr ? c.pszFilePath : L"<none>");
    }
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"通话在创建群之前已结束，取消发起通话。"));

    m_spGroupEntry->starts.clear();
    m_spRequester->bCancel = false;
    RequestAndChoose(nullptr);
    Advance(1600);
    EXPECT_EQ(keelson::sim::GroupCreates().size(), 10u);
    EXPECT_TRUE(m_spGroupEntry->starts.empty()) << "without a status nothing starts";
}

TEST_F(CreateGroupMgrTest, ASelectionFieldCountsWhenItsNameOrThePartBeforeItsFirstDMarkIsANumber) {
    const struct {
        const wchar_t* name;
        BOOL bMember;
    } names[] = {{L"123", TRUE},  {L"456_d", TRUE}, {L"_d", FALSE}, {L"abc", FALSE},
                 {L"78_d_d", TRUE}, {L"9x_d", FALSE}, {L"", FALSE},  {L"4294967296", FALSE}};
    for (const auto& n : names) EXPECT_EQ(CCreateGroupMgr::IsMemberField(n.name), n.bMember) << n.name;

    ASSERT_EQ(m_spMgr->StartCreateEx(kBuddyUin, nullptr, nullptr), S_OK);
    ASSERT_TRUE(tiller::sim::ConfirmSelectContact(tiller::sim::NewSelection(
        {{"123", {123}}, {"456_d", {4561, 4562}}, {"_d", {700}}, {"abc", {800}}})));
    ASSERT_EQ(keelson::sim::GroupCreates().size(), 1u);
    EXPECT_EQ(Text(keelson::sim::GroupCreates()[0], "strGroupName"), L"10001, 123, 4561, 4562");
}

TEST_F(CreateGroupMgrTest, ANewRequestWaitsUntilTheChooserTheCreationAndThePendingStartAreDone) {
    tagLastConfStatus status = Status();
    ASSERT_EQ(m_spMgr->StartCreateEx(kBuddyUin, m_spRequester, &status), S_OK);
    const auto refusedWhile = [&](const char* what) {
        SCOPED_TRACE(what);
        ClearLogs();
        const std::size_t shows = tiller::sim::SelectContactShows().size();
        EXPECT_EQ(m_spMgr->StartCreateEx(30030, nullptr, nullptr), S_OK);
        EXPECT_EQ(tiller::sim::SelectContactShows().size(), shows);
        EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"Another session is being used. Ignore this request. "
                                               L"dwToEndUin[30030], old[20002]"));
    };
    refusedWhile("the chooser is open");
    ASSERT_TRUE(tiller::sim::ConfirmSelectContact(tiller::sim::NewSelection({{"20003", {20003}}})));
    refusedWhile("the group is being made");
    Advance(100);
    refusedWhile("the start waits");
    Advance(1500);
    ASSERT_EQ(m_spGroupEntry->starts.size(), 1u);
    EXPECT_EQ(DWordOf(m_spGroupEntry->starts[0].spOptions, "dwUin_ToEnd"), kBuddyUin)
        << "the first request's record was kept whole";
    EXPECT_EQ(m_spMgr->StartCreateEx(30030, nullptr, nullptr), S_OK);
    EXPECT_EQ(tiller::sim::SelectContactShows().size(), 2u);

    // A chooser closed without a choice frees the manager at once.
    ASSERT_TRUE(tiller::sim::CloseSelectContact());
    EXPECT_FALSE(m_spMgr->IsBusy());
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"CCreateGroupMgr::OnGFEvtSelContClose Reset m_bSelPanelOpened"));
}

TEST_F(CreateGroupMgrTest, FailedCreationsShowTheirBoxAndFreeTheManager) {
    hearth::sim::SetString(L"Folio", L"GVideo_CreateDisc_Fail", L"no group");
    keelson::sim::QueueGroupCreate({E_FAIL, -2, 0, 0, nullptr});
    RequestAndChoose(nullptr);
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"CCreateGroupMgr::OnSelContSetData CreateGroup Failed"));
    EXPECT_FALSE(m_spMgr->IsBusy());

    CJMComPtr<IJMData> spPrompt = Util::Data::NewData();
    spPrompt->SetString("strFailPrompt", L"too many groups");
    keelson::sim::QueueGroupCreate({S_OK, 5, 0, 10, spPrompt});
    keelson::sim::QueueGroupCreate({S_OK, 6, 0, 10, nullptr});
    RequestAndChoose(nullptr);
    Advance(10);
    EXPECT_FALSE(m_spMgr->IsBusy());
    RequestAndChoose(nullptr);
    Advance(10);
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, L"no group");
    EXPECT_EQ(boxes[0].caption, L"GVideo_MsgBox_Title");
    EXPECT_EQ(boxes[1].text, L"too many groups");
    EXPECT_EQ(boxes[1].uType, 0x30u);
    EXPECT_EQ(boxes[2].text, L"no group");
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"CCreateGroupMgr::OnCreateGroupCallback Failed! nResult[6]"));
    EXPECT_TRUE(keelson::sim::DataReports().empty());

    // The group entry gone when the start falls due: nothing starts, the start is dropped.
    Core().UnregisterService(com::IidOf<IConfGroupEntry>());
    tagLastConfStatus status = Status();
    RequestAndChoose(&status);
    Advance(1600);
    EXPECT_TRUE(HasLog(L"CCreateGroupMgr", L"CCreateGroupMgr::OnCreateGroupCallback pConfGroupEntry is NULL!"));
    EXPECT_FALSE(m_spMgr->IsBusy());
}

}  // namespace

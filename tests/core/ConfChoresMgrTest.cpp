// The memory of the last conference with a buddy: what is kept, for how long it counts, and the
// application of a chat's room.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "IConfChoresMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "core/ConfChoresMgr.h"
#include "core/ConfService.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"

namespace {

using folio::testkit::HostFixture;

constexpr DWORD kBuddyUin = 20002;
// Chat types as this interface numbers them. Of the three used here, just buddy chats (0) are
// stored; for types 1 and 3, storing answers S_FALSE and reading answers E_FAIL.
constexpr int kBuddyChat = 0;
constexpr int kGroupChat = 1;
constexpr int kDiscussChat = 3;

// The host with the library's last-conference memory as a component, reached as the plug-in
// reaches it.
class ConfChoresMgrTest : public HostFixture {
public:
    ConfChoresMgrTest() {
        // The component has to be in the host before GetConfChoresMgr runs, because that call
        // looks it up there. The tests start with ASSERT_TRUE(m_spMgr), since a failed lookup here
        // would not stop them.
        AddComponent(CLSID_ConfChoresMgr, {com::IidOf<IConfChoresMgr>()}, L"CConfChoresMgr");
        GetConfChoresMgr(m_spMgr);
    }
    ~ConfChoresMgrTest() override {
        // The fixture gives up its own reference first, so that it holds no pointer into the
        // component while the core shuts down.
        m_spMgr = nullptr;
        Core().Shutdown();
    }

    static tagLastConfStatus Sample() {
        // The valid field is left at its default on purpose: the store sets it to 1, and a test
        // can then tell a stored record from one that was merely filled in.
        tagLastConfStatus status;
        status.bAudio = TRUE;
        status.bVideo = FALSE;
        status.bScreenShare = TRUE;
        status.bWhiteBoardShare = TRUE;
        status.bFolio = TRUE;
        status.SetFilePath(L"C:\\docs\\plan.pptx");
        status.nPPTIndex = 7;
        status.hChooseMonitor = 0x10002;
        status.bAudioMainPanel = TRUE;
        status.nFromType = 1010;
        status.dwSaveTime = 123;  // replaced when stored
        return status;
    }
    // Cut to 32 bits so it compares directly with dwSaveTime. Both count whole seconds, while
    // Advance takes milliseconds.
    static DWORD NowSeconds() { return static_cast<DWORD>(Util::Time::GetRegulatedTime()); }

    CJMComPtr<IConfChoresMgr> m_spMgr;
    const tagLastConfStatus m_sample = Sample();
};

TEST_F(ConfChoresMgrTest, TheHostMakesItFromTheClassTableAsAComponentThatAnswersNoPoint) {
    ASSERT_TRUE(m_spMgr) << "GetConfChoresMgr reaches the component";
    CJMComPtr<IJMExtensionProvider> spProvider = com::QueryTo<IJMExtensionProvider>(m_spMgr.p());
    ASSERT_TRUE(spProvider);
    // A marker that is compared and never dereferenced. It is not null, because a null start could
    // not show the difference between an out value left alone and one that was cleared.
    IUnknown* const preset = reinterpret_cast<IUnknown*>(0x1);
    IUnknown* pListener = preset;
    EXPECT_EQ(spProvider->GetExtension(com::IidOf<IConfChoresMgr>(), GUID_NULL, nullptr, &pListener), S_OK);
    EXPECT_EQ(pListener, preset) << "a provider that answers no point leaves the out value";
    EXPECT_TRUE(com::QueryTo<IJMComponent>(m_spMgr.p()));
}

TEST_F(ConfChoresMgrTest, AStoredRecordIsACopyStampedValidAndWithTheTimeItWasStored) {
    ASSERT_TRUE(m_spMgr);
    tagLastConfStatus status = Sample();
    ASSERT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kBuddyChat, &status), S_OK);
    // Read after the store, yet expected to equal the stamp. This relies on the test clock moving
    // by Advance and not by itself.
    const DWORD dwStored = NowSeconds();
    // The caller's record changes after the store. If the manager had kept the caller's string,
    // the read below would return this text instead of the plan.pptx path.
    status.SetFilePath(L"changed afterwards");

    tagLastConfStatus out;
    ASSERT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, &out, TRUE), S_OK);
    EXPECT_EQ(out.valid, 1u);
    EXPECT_EQ(out.dwSaveTime, dwStored);
    const tagLastConfStatus sample = Sample();
    EXPECT_EQ(out.bAudio, sample.bAudio);
    EXPECT_EQ(out.bVideo, sample.bVideo);
    EXPECT_EQ(out.bScreenShare, sample.bScreenShare);
    EXPECT_EQ(out.bWhiteBoardShare, sample.bWhiteBoardShare);
    EXPECT_EQ(out.bFolio, sample.bFolio);
    ASSERT_NE(out.bsFilePath, nullptr);
    EXPECT_STREQ(out.bsFilePath, L"C:\\docs\\plan.pptx");
    EXPECT_EQ(out.nPPTIndex, sample.nPPTIndex);
    EXPECT_EQ(out.hChooseMonitor, sample.hChooseMonitor);
    EXPECT_EQ(out.bAudioMainPanel, sample.bAudioMainPanel);
    EXPECT_EQ(out.nFromType, sample.nFromType);

    // A reader's copy is its own: changing it leaves the stored one.
    out.SetFilePath(L"the reader's");
    tagLastConfStatus again;
    ASSERT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, &again, FALSE), S_OK);
    EXPECT_STREQ(again.bsFilePath, L"C:\\docs\\plan.pptx");

    // A later record replaces it.
    Advance(5000);
    // Only bVideo is set, so every other field holds its default. The store must replace the whole
    // record and not merge: bAudio drops from TRUE to FALSE and the path becomes null.
    tagLastConfStatus later;
    later.bVideo = TRUE;
    ASSERT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kBuddyChat, &later), S_OK);
    // The out record still carries the path from the read before, so a null path afterwards also
    // shows that a read overwrites what the caller's record held.
    ASSERT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, &again, TRUE), S_OK);
    EXPECT_TRUE(again.bVideo);
    EXPECT_FALSE(again.bAudio);
    EXPECT_EQ(again.bsFilePath, nullptr);
    EXPECT_EQ(again.dwSaveTime, dwStored + 5);
}

TEST_F(ConfChoresMgrTest, WithTheTimeCheckARecordCountsForFifteenSeconds) {
    ASSERT_TRUE(m_spMgr);
    ASSERT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kBuddyChat, &m_sample), S_OK);
    const DWORD dwStored = NowSeconds();
    // The rows share one stored record and a running clock, so their order matters. After the
    // store the clock stands at 0, 15000, 15999, 16000, 16000, 3616000 and 3616000 ms. Times
    // compare in whole seconds: 15999 ms still gives a difference of 15, which counts, and one
    // millisecond more gives 16, which does not. The reads without the check come after a refused
    // one, so they also show that an expired record is refused but not deleted.
    struct {
        const char* name;
        std::uint64_t advanceMs;  // from the previous row
        BOOL bCheckTimeValid;
        HRESULT hr;
    } rows[] = {
        {"at once", 0, TRUE, S_OK},
        {"at 15 s", 15000, TRUE, S_OK},
        {"at 15.999 s", 999, TRUE, S_OK},
        {"at 16 s", 1, TRUE, E_FAIL},
        {"at 16 s without the check", 0, FALSE, S_OK},
        {"an hour later without the check", 3600000, FALSE, S_OK},
        {"an hour later", 0, TRUE, E_FAIL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Advance(row.advanceMs);
        // Without this, a message logged by an earlier refused row could satisfy the log check of
        // a later one.
        ClearLogs();
        tagLastConfStatus out;
        EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, &out, row.bCheckTimeValid), row.hr);
        if (row.hr == S_OK) {
            EXPECT_EQ(out.nPPTIndex, 7);
        } else {
            CJMStringW strExpected;
            strExpected.Format(L"GetLastConfStatus Check Time CurTime[%u] SaveTime[%u]", NowSeconds(), dwStored);
            EXPECT_TRUE(HasLog(L"Calyx", strExpected.GetString())) << LogText();
            EXPECT_EQ(out.valid, 0u) << "nothing is copied out";
        }
    }
}

TEST_F(ConfChoresMgrTest, OnlyBuddyChatsAreRemembered) {
    ASSERT_TRUE(m_spMgr);
    // S_FALSE is a success code, so a caller that tests with SUCCEEDED does not notice that
    // nothing was kept. The exact value is compared for that reason.
    EXPECT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kGroupChat, &m_sample), S_FALSE);
    EXPECT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kDiscussChat, &m_sample), S_FALSE);
    tagLastConfStatus out;
    // Read under the buddy type and without the time check, so neither the type nor the age of a
    // record can explain the failure.
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, &out, FALSE), E_FAIL) << "nothing was stored";
    EXPECT_TRUE(HasLog(L"ConfChoresMgr", L"GetLastConfStatus Get Failed"));

    ASSERT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kBuddyChat, &m_sample), S_OK);
    // A record for this number exists by now. The reads still fail, so the type is checked and a
    // buddy's record does not leak into a group or discussion of the same number.
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kGroupChat, &out, FALSE), E_FAIL);
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kDiscussChat, &out, FALSE), E_FAIL);
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kGroupChat, nullptr, FALSE), E_FAIL) << "the chat type comes first";
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin, kBuddyChat, nullptr, FALSE), E_INVALIDARG);
    EXPECT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kBuddyChat, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_spMgr->SetLastConfStatus(kBuddyUin, kGroupChat, nullptr), S_FALSE) << "the chat type comes first";
    EXPECT_EQ(m_spMgr->GetLastConfStatus(kBuddyUin + 1, kBuddyChat, &out, FALSE), E_FAIL) << "another buddy";
}

TEST_F(ConfChoresMgrTest, TheRoomApplicationOfAChatComesFromTheConferenceService) {
    ASSERT_TRUE(m_spMgr);
    // The start value 9 differs from the 3 and 7 saved later, so an out value that was written can
    // be told from one left alone.
    DWORD dwAppType = 9;
    DWORD dwShareType = 9;
    EXPECT_EQ(m_spMgr->GetRoomAppType(30001, kGroupChat, &dwAppType, &dwShareType), E_FAIL) << "no service yet";
    EXPECT_EQ(dwAppType, 9u);

    AddComponent(CLSID_ConfService, {com::IidOf<IConfService>()}, L"CConfService");
    // The service is started before it is queried and before a room record is asked of it.
    StartComponents();
    CJMComPtr<IConfService> spService;
    ASSERT_TRUE(QueryConfService(spService));
    EXPECT_EQ(m_spMgr->GetRoomAppType(30001, kGroupChat, &dwAppType, &dwShareType), E_FAIL) << "no room record";

    // The group chat maps to the group session (30001, 3).
    CJMComPtr<IConfRoomInfo> spRoom;
    // Session kinds and chat types are numbered differently: 3 is the group as a session kind but
    // the discussion as a chat type. The call succeeds although the lookup just above found no
    // record.
    ASSERT_EQ(spService->GetRoomInfo(30001, 3, &spRoom, nullptr), S_OK);
    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    spInfo->SetDWord("dwAppType", 3);
    spInfo->SetDWord("dwShareType", 7);
    spInfo->SetDWord("dwUserNum", 2);
    ASSERT_EQ(spRoom->SaveAppInfo(spInfo), S_OK);

    EXPECT_EQ(m_spMgr->GetRoomAppType(30001, kGroupChat, &dwAppType, &dwShareType), S_OK);
    EXPECT_EQ(dwAppType, 3u);
    EXPECT_EQ(dwShareType, 7u);
    DWORD dwOnlyApp = 0;
    // The share type is optional: a null pointer for it does not fail the call.
    EXPECT_EQ(m_spMgr->GetRoomAppType(30001, kGroupChat, &dwOnlyApp, nullptr), S_OK);
    EXPECT_EQ(dwOnlyApp, 3u);
    // Chat type 3 must not be taken for session kind 3, or this call would find the group's record
    // saved above.
    EXPECT_EQ(m_spMgr->GetRoomAppType(30001, kDiscussChat, &dwAppType, &dwShareType), E_FAIL)
        << "the discussion of that number has no record";
}

}  // namespace

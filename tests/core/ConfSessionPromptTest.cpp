// The prompts of a failed call set-up: the known prompts and the generic tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionSetupFixture.h"

namespace folio::test {
namespace {

using calyx::sim::ChatTip;

// The class adds nothing to the fixture; it exists so that the tests here run under a suite name
// of their own.
class ConfSessionPromptTest : public SessionSetupFixture {};

// The part of a tip that differs from case to case. Chat, style, show time and flag follow from
// the kind or are the same for the whole table, so the loop checks them directly.
struct Tip {
    ChatTip::Kind kind;
    std::wstring text;
};

TEST_F(ConfSessionPromptTest, KnownPromptsAndTheGenericTip) {
    struct Case {
        const char* name;
        LPCWSTR pszFmtId;
        DWORD dwSubCmd;
        LONG nErrCode;
        LPCWSTR pszErrMsg;
        std::vector<Tip> tips;
    };
    using K = ChatTip::Kind;
    // The format id, the sub-command and the code choose the prompt together. 0x10002 cut to its
    // low 16 bits is 2, so the second row must read like the first. The generic tip prints the
    // sub-command in hexadecimal: 37 appears as "room 25/1001".
    const Case kCases[] = {
        {"a stranger may not start: the blue prompt only", L"IDS_FMT_APPSVR_ERR", 2, 18, L"x",
         {{K::Blue, L"Conference_AppSrv_NorFriend"}}},
        {"the sub-command is compared by its low 16 bits", L"IDS_FMT_APPSVR_ERR", 0x10002, 18, L"",
         {{K::Blue, L"Conference_AppSrv_NorFriend"}}},
        {"a visitor may not open one: grey", L"IDS_FMT_APPSVR_ERR", 2, 15, L"",
         {{K::Gray, L"Conference_AppSrv_VisitorOpenForbidden"}}},
        {"too many users", L"IDS_FMT_APPSVR_ERR", 2, 19, L"", {{K::Blue, L"Conference_AppSrv_UserCountLimit"}}},
        {"old and new conferences exclude each other", L"IDS_FMT_APPSVR_ERR", 2, 20, L"",
         {{K::Blue, L"Conference_AppSrv_NewOldMutex"}}},
        {"the chat is disabled", L"IDS_FMT_APPSVR_ERR", 2, 35, L"", {{K::Blue, L"Conference_AppSrv_ChatDisable"}}},
        {"the phone prompt is followed by the generic tip", L"IDS_FMT_APPSVR_ERR", 2, 42, L"phones",
         {{K::Blue, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt"},
          {K::Gray, L"The conference could not start\r\napp 2/42: phones"}}},
        {"the phone safety switch", L"IDS_FMT_APPSVR_ERR", 2, 43, L"",
         {{K::Gray, L"Conference_GroupConf_AppBox_StartOrbPhone_SafeProc_Disable"}}},
        {"the room is gone when joining", L"IDS_FMT_APPSVR_ERR", 6, 29, L"",
         {{K::Gray, L"Conference_AppSrv_RoomNotExist"}}},
        {"the room is gone when entering it", L"IDS_FMT_ROOMSVR_ERR", 14, -10, L"",
         {{K::Gray, L"Conference_AppSrv_RoomNotExist"}}},
        {"code 29 of the request is not a known prompt", L"IDS_FMT_APPSVR_ERR", 2, 29, L"gone",
         {{K::Gray, L"The conference could not start\r\napp 2/29: gone"}}},
        {"a time-out of the audio state: the message is the title", L"IDS_FMT_ROOMSVR_ERR", 37, 1001, L"Timed out",
         {{K::Gray, L"Timed out\r\nroom 25/1001: Timed out"}}},
        {"code 203 also titles with the message", L"IDS_FMT_APPSVR_ERR", 6, 203, L"later",
         {{K::Gray, L"later\r\napp 6/203: later"}}},
        {"no message reads as the unknown error", L"IDS_FMT_APPSVR_ERR", 2, 10001, L"",
         {{K::Gray, L"The conference could not start\r\napp 2/10001: Unknown error"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The simulator gathers tips across sessions, so without this the count below would
        // include the tips of earlier cases.
        calyx::sim::ClearChatTips();
        NewSession();
        m_spSession->ShowErrMsg(c.pszFmtId, c.dwSubCmd, c.nErrCode, CJMStringW(c.pszErrMsg));
        const auto tips = calyx::sim::ChatTips();
        // The sizes must agree before the loop indexes c.tips by the position in tips; a mismatch
        // ends the whole test here, not just this case.
        ASSERT_EQ(tips.size(), c.tips.size());
        for (std::size_t i = 0; i < tips.size(); ++i) {
            EXPECT_EQ(tips[i].kind, c.tips[i].kind);
            EXPECT_EQ(tips[i].text, c.tips[i].text);
            EXPECT_EQ(tips[i].dwUin, kGroupUin);
            EXPECT_EQ(tips[i].nChatType, 1);
            EXPECT_EQ(tips[i].nStyle, 2);
            // Blue tips carry a show time, an empty link text and flag 1. For grey ones just the
            // flag is checked.
            if (tips[i].kind == K::Blue) {
                EXPECT_EQ(tips[i].nShowMs, 5000);
                EXPECT_EQ(tips[i].linkText, L"");
                EXPECT_EQ(tips[i].nFlag, 1);
            } else {
                EXPECT_EQ(tips[i].nFlag, 0);
            }
        }
    }
}

TEST_F(ConfSessionPromptTest, PromptGoesToTheChatOfTheSession) {
    NewSession(kDiscussUin, kSessionDiscuss);
    // Code 77 has no prompt of its own and gives one generic tip, and the buddy's code 18 gives
    // one blue tip. Nothing is cleared in between, so the two tips stand in call order.
    m_spSession->ShowErrMsg(L"IDS_FMT_APPSVR_ERR", 2, 77, CJMStringW(L"no"));
    NewSession(kBuddyUin, kSessionBuddy);
    m_spSession->ShowErrMsg(L"IDS_FMT_APPSVR_ERR", 2, 18, CJMStringW(L""));
    const auto tips = calyx::sim::ChatTips();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].dwUin, kDiscussUin);
    EXPECT_EQ(tips[0].nChatType, 3);
    EXPECT_EQ(tips[1].dwUin, kBuddyUin);
    EXPECT_EQ(tips[1].nChatType, 0);
    LONG nStep = 0, nResult = 0;
    // This reads the buddy session, which was just given code 18. The result still being 10000
    // shows that ShowErrMsg writes to the chat without storing the code.
    m_spSession->GetLastStep(&nStep, &nResult);
    EXPECT_EQ(nResult, 10000) << "the prompt changes nothing of the session";
}

}  // namespace
}  // namespace folio::test

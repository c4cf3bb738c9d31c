// The conference chat control: its creation, the steady pace of messages and the display's
// bound, tip lines, the send keys, the input operations and the teardown.
#include <gtest/gtest.h>

#include "ChatFrameFixture.h"
#include "vovido/ChatMisc.h"

namespace folio::test {
namespace {

// Runs the chat control on a simulated clock and reads the results from the simulated edits. A
// message shows at once if nothing waits and nothing was added in the last 100 ms; otherwise it is
// queued, a pass 100 ms later takes up to six, and each then waits for a timer that is shorter the
// more are queued. The expected times below are sums of these steps. Switches on an edit's script
// make single calls fail, and the remaining tests check keys, input operations and teardown.
constexpr DWORD kSendEvent = 0x10001;

class ChatFrameCtrlTest : public ChatFrameFixture {};

TEST_F(ChatFrameCtrlTest, CreateConfiguresBothEdits) {
    // Snapshots of the edits as creation left them; the control itself was already created before
    // the test body runs.
    const zk::sim::RichEditState input = Edit(InputEdit());
    EXPECT_EQ(input.optionCalls, (std::vector<std::string>{"1=0", "2=1", "3=0", "4=0"}));
    EXPECT_EQ(input.editMessages, std::vector<std::string>{"0x459 1 0"});
    // The one load belongs to the creation. InputOperations expects 2 after UpdateInputFont for
    // this reason.
    EXPECT_EQ(input.nLoadConfigFont, 1);
    const zk::sim::RichEditState display = Display();
    DWORD dwMode = 0;
    ASSERT_TRUE(display.spZoomInfo);
    display.spZoomInfo->GetDWord("strPicZoomMode", &dwMode);
    EXPECT_EQ(dwMode, 1u);
    ASSERT_TRUE(input.spZoomInfo);
    // dwMode still holds the display's 1, so a read that wrote nothing would fail the check for 2.
    input.spZoomInfo->GetDWord("strPicZoomMode", &dwMode);
    EXPECT_EQ(dwMode, 2u);
    EXPECT_EQ(display.dwMsgStyle, 1u);
    zk::sim::RichEditState frame;
    ASSERT_TRUE(zk::sim::RichEditOf(Find(m_root, L"QuickbarExtFrame"), frame));
    EXPECT_EQ(frame.frameCalls, std::vector<std::string>{"setting 2 0 0 0"});
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"Create Success."));
}

TEST_F(ChatFrameCtrlTest, BubbleModeStylesTheDisplayAndAFailedFontDoesNotStopTheCreation) {
    // The mode has to be on before Create, so a second control is made here instead of using
    // m_chat.
    vovido::sim::SetBubbleMode(true);
    CJMComPtr<ICFChatFrameCtrl> spChat;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_CFChatFrameCtrl, com::IidOf<ICFChatFrameCtrl>(), spChat.ppv()));
    CJMComPtr<IZKElement> spRoot = zk::sim::NewTypedElement(L"frame", L"Root2", nullptr);
    EXPECT_EQ(spChat->Create(spRoot, nullptr), S_OK);
    // The mode is off again before the style is read. The 2 is still there, so the style was taken
    // during Create.
    vovido::sim::SetBubbleMode(false);
    EXPECT_EQ(Edit(Find(spRoot, L"ShowMsgListView")).dwMsgStyle, 2u);
    spChat->Destroy();
}

TEST_F(ChatFrameCtrlTest, ALayoutWithoutAnEditFailsTheCreation) {
    CJMComPtr<ICFChatFrameCtrl> spChat;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_CFChatFrameCtrl, com::IidOf<ICFChatFrameCtrl>(), spChat.ppv()));
    // With the alias on a missing directory the layout cannot load and the control ends up without
    // edits. WindowFixture sets the alias to the real layouts whenever it is constructed.
    zk::sim::SetXtmlAlias(L"Folioxtml:", "/nonexistent");
    EXPECT_EQ(spChat->Create(nullptr, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"CreateByXtml Faild."));
    // The control must stay callable after a failed Create: AddMsg and GetInputEdit answer E_FAIL,
    // the input operations S_FALSE.
    EXPECT_EQ(spChat->AddMsg(Message(L"x"), 1), E_FAIL);
    EXPECT_EQ(spChat->ClearInput(), S_FALSE);
    EXPECT_EQ(spChat->AddSysFace(3), S_FALSE);
    EXPECT_EQ(spChat->SetInputFocus(), S_FALSE);
    CJMComPtr<IUnknown> spEdit;
    EXPECT_EQ(spChat->GetInputEdit(&spEdit), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"m_pInputEdit="));
}

TEST_F(ChatFrameCtrlTest, TwoMessagesFiftyMsApart) {
    ASSERT_EQ(Add(L"a"), S_OK);
    EXPECT_EQ(Shown(), std::vector<std::wstring>{L"a"});
    Advance(50);
    // Added 50 ms after "a", too soon to show at once. Its pass comes at 150 and, as it waits
    // alone, its timer takes another 100 ms, so it shows at 250.
    ASSERT_EQ(Add(L"b"), S_OK);
    Advance(199);  // the drain at +100, then its own timer of 100 ms
    EXPECT_EQ(Shown().size(), 1u);
    Advance(1);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(Display().messages[0].bHeadLink, false);
    EXPECT_TRUE(Display().messages[0].bPosBag);
}

TEST_F(ChatFrameCtrlTest, NineAtOnceShowSixPerPassInOrder) {
    // Message 1 shows at once and eight are queued. The pass at 100 takes 2 to 7, shown at 116;
    // the pass at 200 takes 8 and 9, shown at 250.
    for (int i = 1; i <= 9; ++i) ASSERT_EQ(Add(std::to_wstring(i)), S_OK);
    EXPECT_EQ(Shown(), std::vector<std::wstring>{L"1"});
    // One millisecond short of the 100 for the pass and the 16 for the timers.
    Advance(115);
    EXPECT_EQ(Shown().size(), 1u);
    Advance(1);  // the first pass: six with 16 ms timers
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6", L"7"}));
    // Brings the clock from 116 to 249, one short of 200 + 50.
    Advance(133);
    EXPECT_EQ(Shown().size(), 7u);
    Advance(1);  // the second pass, 100 ms later: two with 50 ms timers
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}));
    // Every end of an update has its begin.
    const zk::sim::RichEditState display = Display();
    EXPECT_EQ(display.nBeginUpdates, display.nEndUpdates);
    EXPECT_EQ(display.nUpdateDepth, 0);
}

TEST_F(ChatFrameCtrlTest, AMessageArrivingWhileOthersWaitKeepsItsPlace) {
    for (int i = 1; i <= 3; ++i) Add(std::to_wstring(i));
    Advance(100);  // 2 and 3 scheduled (50 ms), nothing added for 100 ms
    ASSERT_EQ(Shown().size(), 1u);
    // By the time since the last add, "4" could show at once. It must queue all the same, because
    // 2 and 3 have left the queue but are not shown yet; otherwise the order would be 1, 4, 2, 3.
    Add(L"4");
    Advance(1000);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(Display().nUpdateDepth, 0);
}

TEST_F(ChatFrameCtrlTest, TheDisplayKeepsFewerThanAHundred) {
    for (int i = 0; i < 99; ++i) {
        Add(std::to_wstring(i));
        // A gap of 100 ms lets each message show at once, so the loop ends with 99 shown and none
        // waiting.
        Advance(100);
    }
    ASSERT_EQ(Display().messages.size(), 99u);
    EXPECT_EQ(Display().dwRemoved, 0u);
    Add(L"last");
    // The hundredth message reaches the bound, and the oldest, "0", is removed in the same call:
    // 99 again, now from "1" to "last".
    EXPECT_EQ(Display().messages.size(), 99u);
    EXPECT_EQ(Shown().front(), L"1");
    EXPECT_EQ(Shown().back(), L"last");
    // A tip line is not followed by a removal.
    CJMBSTR bs(L"tip");
    m_chat->AddTipMsg(-1, bs.m_str, 0);
    EXPECT_EQ(Display().messages.size(), 100u);
}

TEST_F(ChatFrameCtrlTest, ARefusedMessageIsDroppedAndTheNextFollows) {
    // The script is the live one of the edit, so the switch takes effect with the next add and can
    // be turned back at once.
    zk::sim::RichEditScriptOf(ShowEdit())->bAddFails = true;
    EXPECT_EQ(Add(L"refused"), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"AddMsg Failed."));
    zk::sim::RichEditScriptOf(ShowEdit())->bAddFails = false;
    // The refusal counted as an add: the next waits for its pass.
    EXPECT_EQ(Add(L"next"), S_OK);
    EXPECT_TRUE(Shown().empty());
    // 100 ms to the pass and 100 ms for the timer of a single waiting message.
    Advance(200);
    EXPECT_EQ(Shown(), std::vector<std::wstring>{L"next"});
    EXPECT_EQ(m_chat->AddMsg(nullptr, 1), E_FAIL);
}

// Checks what each kind of tip line writes into the display and how often the display is scrolled
// for it.
TEST_F(ChatFrameCtrlTest, TipLines) {
    // 9:05:07 of the first day of the clock.
    Advance((9 * 3600 + 5 * 60 + 7) * 1000ull - 1000);
    struct Case {
        INT nIcon;
        INT nType;
        bool bAdded;
        std::vector<std::wstring> texts;
        bool bIndent;
    };
    // An icon of -1 gives the bare text; the row with icon 2 and type 1 puts the image, the time
    // and a line break before the text and indents the line. Type 5 adds nothing, yet the call
    // still answers S_OK.
    const Case cases[] = {
        {-1, 0, true, {L"joined"}, false},
        {2, 1, true, {L"[image sysres:Misc\\TipIcon2.png]", L"9:05:07", L" \r\n", L"joined"}, true},
        {-1, 5, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        const zk::sim::RichEditState before = Display();
        CJMBSTR bs(L"joined");
        EXPECT_EQ(m_chat->AddTipMsg(c.nIcon, bs.m_str, c.nType), S_OK);
        const zk::sim::RichEditState after = Display();
        ASSERT_EQ(after.messages.size(), before.messages.size() + (c.bAdded ? 1 : 0));
        // An added line scrolls to the end twice, a dropped one still once.
        EXPECT_EQ(after.nMoveToEnd - before.nMoveToEnd, c.bAdded ? 2 : 1);
        if (!c.bAdded) continue;
        const zk::sim::RichEditMsg& tip = after.messages.back();
        EXPECT_EQ(tip.dwShowType, 534u);
        EXPECT_EQ(tip.texts, c.texts);
        EXPECT_EQ(tip.nColor, 0x505050);
        EXPECT_EQ(tip.bIndent, c.bIndent);
        EXPECT_FALSE(tip.bPosBag);
    }
}

TEST_F(ChatFrameCtrlTest, SendKeysBySettingKeyAndModifiers) {
    EventRecorder events;
    events.Watch(m_chat, {kSendEvent});
    struct Case {
        std::optional<DWORD> setting;  // none: the service leaves the preset
        bool bService;
        DWORD dwKey;
        bool bCtrl, bAlt;
        bool bSends;
    };
    // Setting 0 sends with Ctrl+Enter, setting 1 with Enter alone, and without the service the
    // control acts as for 0. Key 83 with Alt sends under setting 0 and key 115 with Alt under
    // setting 1, while 83 without Alt and 65 with Alt do not send.
    const Case cases[] = {
        {0, true, 13, false, false, false},   {0, true, 13, true, false, true},
        {1, true, 13, false, false, true},    {1, true, 13, true, false, false},
        {0, false, 13, true, false, true},    {0, false, 13, false, false, false},
        {0, true, 83, false, true, true},     {1, true, 115, false, true, true},
        {0, true, 83, false, false, false},   {1, true, 65, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dwKey) + (c.bCtrl ? " ctrl" : "") + (c.bAlt ? " alt" : "") +
                     " setting " + std::to_string(c.setting.value_or(99)) + (c.bService ? "" : " no service"));
        // Set in every round, because an earlier round may have removed the service.
        if (c.bService)
            Core().RegisterService(com::IidOf<IMsgSettingService>(), keelson::sim::NewMsgSettingService());
        else
            Core().UnregisterService(com::IidOf<IMsgSettingService>());
        keelson::sim::SetMsgSettingAnswer(c.setting);
        // Both keys are written each time, pressed or not, so that no state is left over from the
        // round before.
        win::sim::SetKeyDown(VK_CONTROL, c.bCtrl);
        win::sim::SetKeyDown(VK_MENU, c.bAlt);
        events.Clear();
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(InputEdit().p());
        // The message is built here instead of through Send, because its key code is inspected
        // after the call.
        tagZKMessage msg;
        msg.dwMsg = 203;
        msg.dwKeyCode = c.dwKey;
        BOOL bHandled = FALSE;
        spMessages->SendMessage(&msg, 0, 0, &bHandled);
        EXPECT_EQ(bHandled != FALSE, c.bSends);
        EXPECT_EQ(events.Numbers().size(), c.bSends ? 1u : 0u);
        // A key that sends is used up: its code is set to 0 so that the edit does not also type
        // it. Any other key goes on unchanged.
        EXPECT_EQ(msg.dwKeyCode, c.bSends ? 0u : c.dwKey);
    }
}

TEST_F(ChatFrameCtrlTest, InputOperations) {
    zk::sim::RichEditScript* pScript = zk::sim::RichEditScriptOf(InputEdit());
    CJMComPtr<IUnknown> spMsg;
    // Three different failures must come back exactly as the edit gave them, with the out pointer
    // left empty.
    for (HRESULT hr : {static_cast<HRESULT>(0xE0632711u), static_cast<HRESULT>(0xE0632712u),
                       static_cast<HRESULT>(0xE0632713u)}) {
        pScript->hrContent = hr;
        EXPECT_EQ(m_chat->GetInputMsg(&spMsg), hr);
        EXPECT_FALSE(spMsg);
    }
    pScript->spContent = static_cast<IUnknown*>(Pack(L"typed").p());
    pScript->hrContent = S_OK;
    EXPECT_EQ(m_chat->GetInputMsg(&spMsg), S_OK);
    // The very object the edit returned, not a copy of it.
    EXPECT_EQ(spMsg.p(), pScript->spContent.p());
    EXPECT_EQ(m_chat->ClearInput(), S_OK);
    EXPECT_EQ(Edit(InputEdit()).nClears, 1);
    pScript->bClearFails = true;
    EXPECT_EQ(m_chat->ClearInput(), S_FALSE);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"Clear() Failed."));
    EXPECT_EQ(m_chat->AddSysFace(7), S_OK);
    pScript->bFaceFails = true;
    EXPECT_EQ(m_chat->AddSysFace(8), S_FALSE);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"AddSysFace(8) Failed."));
    // Face 8 was refused by the edit, so 7 stays the sole entry.
    EXPECT_EQ(Edit(InputEdit()).faces, std::vector<INT>{7});
    EXPECT_EQ(m_chat->SetInputFocus(), S_OK);
    EXPECT_EQ(Edit(InputEdit()).nFocus, 1);
    EXPECT_EQ(m_chat->UpdateInputFont(12), S_OK);
    EXPECT_EQ(Edit(InputEdit()).nFontValue, 12);
    EXPECT_EQ(Edit(InputEdit()).nLoadConfigFont, 2);
    CJMComPtr<IUnknown> spEdit;
    EXPECT_EQ(m_chat->GetInputEdit(nullptr), E_FAIL);
    EXPECT_EQ(m_chat->GetInputEdit(&spEdit), S_OK);
    EXPECT_TRUE(com::QueryTo<IYKChatInputEdit>(spEdit.p()));
}

TEST_F(ChatFrameCtrlTest, ScrollToPos) {
    struct Case {
        BOOL bShowEdit;
        INT nPos;
        int nMoves;
        INT nCaret;
    };
    // For the display, -2 means "to the end" and 0 moves nothing. For the input, the position goes
    // to the caret as given, -2 included; nCaret is not looked at in the display's rows.
    const Case cases[] = {{TRUE, 0, 0, -1}, {TRUE, -2, 1, -1}, {FALSE, 5, 0, 5}, {FALSE, -2, 0, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPos);
        const int nBefore = Display().nMoveToEnd;
        EXPECT_EQ(m_chat->ScrollToPos(c.bShowEdit, c.nPos), S_OK);
        EXPECT_EQ(Display().nMoveToEnd - nBefore, c.nMoves);
        if (!c.bShowEdit) {
            EXPECT_EQ(Edit(InputEdit()).nCaret, c.nCaret);
        }
    }
}

TEST_F(ChatFrameCtrlTest, DestroyDropsWaitingMessagesAndItsTimers) {
    // One message is shown and three are waiting when the control is destroyed.
    for (int i = 1; i <= 4; ++i) Add(std::to_wstring(i));
    // Leaves the 50 ms wait of a configuration pending as well. The bag has no guidExtPointId, and
    // the log must not mention that key later, so the configuration is not acted on after Destroy.
    m_chat->SetQuickbarConfig(Util::Data::NewData());
    // Fetched before Destroy, because the control can no longer be asked for its edit afterwards.
    CJMComPtr<IZKElement> spShow = ShowEdit();
    EXPECT_EQ(m_chat->Destroy(), S_OK);
    // Far beyond every pass and timer, so a surviving one would have shown its message by now.
    Advance(1000);
    zk::sim::RichEditState state;
    zk::sim::RichEditOf(spShow, state);
    EXPECT_EQ(state.messages.size(), 1u);
    EXPECT_EQ(state.nUpdateDepth, 0);
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"FinalDestroy OK."));
    EXPECT_FALSE(HasLog(L"Calyx|CFChatFrameCtrl", L"guidExtPointId"));
    m_chat = nullptr;
}

}  // namespace
}  // namespace folio::test

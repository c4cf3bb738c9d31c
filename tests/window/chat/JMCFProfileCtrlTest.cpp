// The discussion's header: what it shows, the rename, the editor's width, the discussion
// events, the creator's card and the head drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IJMCFProfileCtrl.h"
#include "IJMDiscussEventExt.h"
#include "hearth/DeadQueueSim.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussProfileSim.h"
#include "keelson/DiscussSim.h"
#include "keelson/MsgRouteSim.h"
#include "tiller/ChatFrameEventSim.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/MessageBoxSim.h"
#include "win/Window.h"
#include "window/WindowFixture.h"
#include "window/chat/JMCFProfileCtrl.h"
#include "zk/HeadCtrlSim.h"
#include "zk/InlineEditSim.h"
#include "zk/ToolbarObjectsSim.h"

namespace {

using folio::test::WindowFixture;

constexpr DWORD kDiscuss = 40001;
constexpr DWORD kCreator = 50001;
constexpr INT kDiscussChat = 3;

// Records what each chat-frame event carried at the moment it arrived, since the bag is not kept.
// The drag test registers it as an extension and reads the records afterwards.
class CDragListener : public com::CComObjectRootEx, public IYKChatFrameExt {
public:
    FOLIO_COM_MAP(CDragListener, IYKChatFrameExt)
    struct Seen {
        DWORD dwUin = 0;
        INT nEvent = 0;
        bool frame = false;
        bool type = false;
        INT x = -1, y = -1;
    };
    std::vector<Seen> seen;
    HRESULT STDMETHODCALLTYPE OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) override {
        Seen s{dwUin, nEvent};
        CJMComPtr<IUnknown> sp;
        s.frame = pData != nullptr && SUCCEEDED(pData->GetPtr("pDragFrame", &sp)) && sp;
        // Cleared so that the check for pType can't be satisfied by the pointer fetched for
        // pDragFrame.
        sp = nullptr;
        s.type = pData != nullptr && SUCCEEDED(pData->GetPtr("pType", &sp)) && sp;
        if (pData != nullptr) {
            pData->GetInt("nXLButtonDownPt", &s.x);
            pData->GetInt("nYLButtonDownPt", &s.y);
        }
        seen.push_back(s);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) override { return S_OK; }
};

// Sets up the services and one named discussion, but leaves creating the header to Build. A test
// can therefore replace the seeded data first, which matters because the header reads it during
// Create. The simulators' state is global, so the destructor resets it for the next test.
class JMCFProfileCtrlTest : public WindowFixture {
protected:
    JMCFProfileCtrlTest() {
        Core().SetPluginName(L"Folio");
        Core().RegisterObjectFactory(com::IidOf<IJMHeadCtrl>(), &zk::sim::CreateHeadCtrl);
        Core().RegisterObjectFactory(com::IidOf<IZKFontDesc>(), [](REFIID riid, void** ppv) -> HRESULT {
            CJMComPtr<IUnknown> sp = zk::sim::NewFontDesc();
            return sp ? sp->QueryInterface(riid, ppv) : E_OUTOFMEMORY;
        });
        Core().RegisterService(com::IidOf<IJMHeadService>(), zk::sim::NewHeadService().p());
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        Core().RegisterService(com::IidOf<IJMDiscussVerifyCodeService>(), keelson::sim::NewVerifyCodeService());
        Core().RegisterService(com::IidOf<IJMUserInfoService>(), keelson::sim::NewUserInfoService());
        keelson::sim::DiscussInfo info;
        info.name = L"Team";
        info.creator = kCreator;
        info.createTime = L"2026-12-01 10:00";
        // Mixed case on purpose, so the test can see that the header turns the code into upper
        // case.
        info.verifyCode = L"ab12Cd";
        keelson::sim::SetDiscussInfo(kDiscuss, info);
        keelson::sim::SetDiscussName(kDiscuss, L"Team");
        keelson::sim::SetDiscussMemShowName(kDiscuss, kCreator, L"Ann");
        tiller::sim::ClearChatFrameEvents();
        vovido::sim::ClearMessageBoxes();
    }
    ~JMCFProfileCtrlTest() override {
        // The header goes first, while the simulators it unbinds from still hold their state.
        if (m_ctrl) m_ctrl->Destroy();
        m_ctrl = nullptr;
        keelson::sim::ResetDiscussMgr();
        keelson::sim::ResetDiscussProfile();
        tiller::sim::ClearChatFrameEvents();
        vovido::sim::ClearMessageBoxes();
    }

    // The header in a chat window whose restored width is `nWidth`.
    HRESULT Build(DWORD dwUin = kDiscuss, LONG nWidth = 600) {
        m_win = zk::sim::NewWin(L"DiscussChat");
        HWND hWnd = nullptr;
        m_win->GetHWND(&hWnd);
        WINDOWPLACEMENT placement;
        // The left edge is 100, so a width of 600 gives right = 700. Code that took the right edge
        // for the width would get a different editor limit.
        placement.rcNormalPosition = RECT{100, 100, 100 + nWidth, 500};
        // The placement has to be in place before Create, which derives the editor's maximum width
        // from it.
        SetWindowPlacement(hWnd, &placement);
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_JMCFProfileCtrl, com::IidOf<IJMCFProfileCtrl>(), m_ctrl.ppv()));
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwUin", dwUin);
        spBag->SetInt("nChatType", kDiscussChat);
        const HRESULT hr = m_ctrl->Create(m_win, spBag);
        // Lets queued work finish, so that tests look at a settled header.
        RunUntilIdle();
        return hr;
    }
    CJMComPtr<IZKElement> Editor() { return Find(m_ctrl, L"DiscussLongName"); }
    std::wstring Text(const std::wstring& name) { return State(m_ctrl, name).text; }
    // Collects the titles of the title events in the order raised and skips other chat-frame
    // events. Each one is also checked for the right discussion and chat type, so a caller that
    // only compares titles still covers the addressing.
    std::vector<std::wstring> TitleEvents() {
        std::vector<std::wstring> titles;
        for (const auto& raised : tiller::sim::ChatFrameEvents()) {
            if (raised.nEvent != CJMCFProfileCtrl::kChatFrameEvt_Title) continue;
            CJMStringW strTitle;
            Util::Data::GetJMDataStr(raised.spData, "bsTitle", strTitle);
            EXPECT_EQ(raised.dwUin, kDiscuss);
            EXPECT_EQ(raised.nChatType, kDiscussChat);
            titles.push_back(strTitle.GetString());
        }
        return titles;
    }
    // Goes to every registered listener whatever the number, so ignoring other discussions is the
    // header's own job.
    void RaiseDiscussEvent(DWORD dwEvent, DWORD dwUin) {
        Broadcast<IJMDiscussEventExt>(L"OnDiscussEvent",
                                      [&](IJMDiscussEventExt* p) { p->OnDiscussEvent(dwEvent, 0, dwUin, 1, 0); });
    }

    CJMComPtr<IZKWin> m_win;
    CJMComPtr<IJMCFProfileCtrl> m_ctrl;
};

TEST_F(JMCFProfileCtrlTest, TheHeaderShowsTheDiscussion) {
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Text(L"DiscussLongName"), L"Team");
    EXPECT_EQ(Text(L"CreatorName"), L"Ann");
    EXPECT_EQ(State(m_ctrl, L"CreatorName").tooltip, L"Ann");
    EXPECT_EQ(Text(L"ProfileOther"), L"Conference_Profile_CreateWhen 2026-12-01 10:00");
    EXPECT_EQ(State(m_ctrl, L"ProfileOther").tooltip, Text(L"ProfileOther"));
    EXPECT_EQ(Text(L"VerifyCode"), L"AB12CD") << "the server's code in upper case";
    EXPECT_TRUE(TitleEvents().empty()) << "the first title raises no chat-frame event";

    const zk::sim::TextPartsState editor = zk::sim::TextPartsOf(Editor());
    // The whole list is compared, so an added, dropped or reordered setting fails. The width comes
    // from the default window: 600 - 225 = 375.
    const std::vector<std::string> settings = {"cue Conference_Profile_TitleEdit", "mode 2", "limit 48",
                                               "button DiscussChat_LongNameBtn", "maxWidth 375"};
    EXPECT_EQ(editor.calls, settings);
    ASSERT_TRUE(CJMCFProfileCtrl::SharedFont());
    // The editor's text children get the shared font.
    const zk::sim::TextPartsState look = zk::sim::TextPartsOf(Find(m_ctrl, L"DiscussChat_LongNameBtn"));
    EXPECT_EQ(look.spFont.p(), CJMCFProfileCtrl::SharedFont());
    // The skin-font flag must be off along with the font being set; checking the font pointer
    // alone would not show that.
    EXPECT_EQ(look.dwFlags & ZKTextFlag_SkinFont, 0u);

    const zk::sim::HeadState head = zk::sim::HeadStateOf(Find(m_ctrl, L"DiscussHead"));
    ASSERT_TRUE(head.found) << "the head control sits in ProfileHead as DiscussHead";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::ParentOf(Find(m_ctrl, L"DiscussHead"))).name, L"ProfileHead");
    // Nothing stands on either side of the bar because no tag files were set. A blocked discussion
    // puts two file names there.
    const std::vector<std::string> headCalls = {"frame 1", "gray 0", "size 40", "tips 1", "overlay |", "update 0"};
    EXPECT_EQ(head.calls, headCalls);
    EXPECT_EQ(head.dwBoundUin, kDiscuss);
    // One registration after Create and none after Destroy shows that the header doesn't stay
    // reachable for events once torn down.
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussEventExt>()), 1u);

    // Teardown unbinds the head and unregisters; the verify code stays.
    m_ctrl->Destroy();
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussEventExt>()), 0u);
    EXPECT_TRUE(HasLog(L"Calyx|JMCFProfileCtrl", L"ClearProfileCtrl() OK!"));
    // Keeps the fixture's destructor from calling Destroy a second time.
    m_ctrl = nullptr;
}

// Covers the fallbacks for missing data: the editor's cue text stands in for an empty discussion
// name, and the creator's number for an empty display name. All data must be replaced before
// Build, as Create reads it.
TEST_F(JMCFProfileCtrlTest, AnUnnamedDiscussionAndACreatorWithoutAName) {
    keelson::sim::SetDiscussName(kDiscuss, L"");
    keelson::sim::SetDiscussMemShowName(kDiscuss, kCreator, L"");
    keelson::sim::SetPreventTagFiles(L"tag1.png", L"tag2.png");
    keelson::sim::DiscussInfo info;
    info.creator = kCreator;
    info.msgType = 2;
    // Replaces the whole record, so the name, time and verify code seeded by the fixture are gone
    // too.
    keelson::sim::SetDiscussInfo(kDiscuss, info);
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Text(L"DiscussLongName"), L"Conference_Profile_TitleEdit");
    EXPECT_EQ(Text(L"CreatorName"), L"50001");
    EXPECT_EQ(Text(L"VerifyCode"), L"") << "no code from the service: nothing shown";
    const zk::sim::HeadState head = zk::sim::HeadStateOf(Find(m_ctrl, L"DiscussHead"));
    EXPECT_EQ(head.calls.at(4), "overlay tag1.png|tag2.png") << "a blocked discussion's head";
    RaiseDiscussEvent(102, kDiscuss);
    // The event carries the cue text as well, so the chat frame gets the same title the header
    // shows and not an empty one.
    EXPECT_EQ(TitleEvents(), std::vector<std::wstring>{L"Conference_Profile_TitleEdit"});
}

// Each row types a name into the editor and checks three results: the calls made to the discussion
// service, the text left in the editor and the message boxes. Typing a default title or the
// current name makes no call at all, and the editor goes back to Team.
TEST_F(JMCFProfileCtrlTest, RenameTable) {
    keelson::sim::SetDefaultDiscussTitles({L"Discussion group"});
    struct Case {
        const char* name;
        const wchar_t* typed;
        // When 1, a prepare call has to come before the rename, and the new name still ends up
        // shown.
        DWORD unavailable;
        // Rows with -1 are refused by the service. The others hold -2, which the end of the loop
        // uses to skip the failure checks.
        LONG renameResult;
        const wchar_t* prompt;
        std::vector<keelson::sim::DiscussCall> calls;
        const wchar_t* shown;           // the editor's text afterwards
        std::vector<std::wstring> box;  // the prompt shown
    };
    using Call = keelson::sim::DiscussCall;
    const Case cases[] = {
        {"default title", L"Discussion group", 0, -2, L"", {}, L"Team", {}},
        {"unchanged", L"Team", 0, -2, L"", {}, L"Team", {}},
        {"available", L"Crew", 0, -2, L"", {Call{L"rename", kDiscuss, 0, L"Crew", 1}}, L"Crew", {}},
        {"prepared first", L"Crew", 1, -2, L"",
         {Call{L"prepare", kDiscuss, 0, L"", 0}, Call{L"rename", kDiscuss, 0, L"Crew", 1}}, L"Crew", {}},
        {"refused with a prompt", L"Crew", 0, -1, L"Name not allowed",
         {Call{L"rename", kDiscuss, 0, L"Crew", 1}}, L"Team", {L"Name not allowed"}},
        {"refused without a prompt", L"Crew", 0, -1, L"", {Call{L"rename", kDiscuss, 0, L"Crew", 1}}, L"Team", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::DiscussInfo info;
        info.name = L"Team";
        info.unavailable = c.unavailable;
        keelson::sim::SetDiscussInfo(kDiscuss, info);
        keelson::sim::SetDiscussName(kDiscuss, L"Team");  // a rename of the case before took
        keelson::sim::SetRenameAnswer(c.renameResult, c.prompt);
        // The previous row's header must be destroyed, not just dropped, because Destroy is what
        // unregisters it. Otherwise it could still answer discussion events beside the new one.
        if (m_ctrl) m_ctrl->Destroy();
        m_ctrl = nullptr;
        ASSERT_EQ(Build(), S_OK);
        // Cleared only after Build, so calls and events from creating the header don't count
        // towards the edit.
        keelson::sim::ClearDiscussCalls();
        vovido::sim::ClearMessageBoxes();
        tiller::sim::ClearChatFrameEvents();
        ASSERT_TRUE(zk::sim::BeginInlineEdit(Editor()));
        ASSERT_TRUE(zk::sim::EndInlineEdit(Editor(), c.typed));
        // The answer to the rename has to be delivered before the results are read.
        RunUntilIdle();
        EXPECT_EQ(keelson::sim::DiscussCalls(), c.calls);
        EXPECT_EQ(Text(L"DiscussLongName"), c.shown);
        // An empty list is a result too: a refusal without a prompt must restore the name without
        // showing a box.
        std::vector<std::wstring> boxes;
        for (const auto& box : vovido::sim::MessageBoxes()) {
            boxes.push_back(box.text);
            EXPECT_EQ(box.caption, L"Conference_MsgBox_InfoTitle");
            EXPECT_EQ(box.uType, 0x30u);
        }
        EXPECT_EQ(boxes, c.box);
        if (c.renameResult != -2) {
            // The title sent is the stored name Team, not the typed Crew, so the chat frame drops
            // the refused name as the editor does.
            EXPECT_EQ(TitleEvents(), std::vector<std::wstring>{L"Team"}) << "a failure refreshes the title";
            EXPECT_TRUE(HasLog(L"Calyx|JMCFProfileCtrl", L"OnModifyNameCallback | *** nResult=-1"));
        }
    }
}

// The limit is the restored width less 225, but not below 240. So 464 gives 239, raised to 240;
// 465 gives exactly 240; 466 is the first width above the floor with 241; and 1000 gives 775.
TEST_F(JMCFProfileCtrlTest, TheEditorsMaximumWidthFollowsTheRestoredWindow) {
    const std::pair<LONG, LONG> cases[] = {{464, 240}, {465, 240}, {466, 241}, {1000, 775}};
    for (const auto& [nWidth, nMax] : cases) {
        SCOPED_TRACE(nWidth);
        if (m_ctrl) m_ctrl->Destroy();
        m_ctrl = nullptr;
        ASSERT_EQ(Build(kDiscuss, nWidth), S_OK);
        EXPECT_EQ(zk::sim::TextPartsOf(Editor()).nMaxWidth, nMax);
    }
    // The layout message asks again, updates the editor and is taken.
    HWND hWnd = nullptr;
    m_win->GetHWND(&hWnd);
    WINDOWPLACEMENT placement;
    // Changing the placement alone is not what the test relies on; the message below makes the
    // header read it again. Here 700 - 0 - 225 = 475.
    placement.rcNormalPosition = RECT{0, 0, 700, 400};
    SetWindowPlacement(hWnd, &placement);
    const Sent sent = Send(m_ctrl, 1101);
    EXPECT_TRUE(sent.handled);
    const zk::sim::TextPartsState editor = zk::sim::TextPartsOf(Editor());
    EXPECT_EQ(editor.nMaxWidth, 475);
    // The update must come last, after the new limit is set, so the editor is refreshed with the
    // current value.
    EXPECT_EQ(editor.calls.back(), "update 0");
}

// Two conditions must both hold for a refresh: the number is the header's own and the event is 25
// or 102. The events sent first each break one of them.
TEST_F(JMCFProfileCtrlTest, OnlyRenameAndInfoEventsOfItsOwnDiscussionRefresh) {
    ASSERT_EQ(Build(), S_OK);
    // The stored name changes before any event, so a header that refreshed on a wrong event would
    // show it at once.
    keelson::sim::SetDiscussName(kDiscuss, L"Renamed");
    RaiseDiscussEvent(102, 40002);
    RaiseDiscussEvent(103, kDiscuss);
    RaiseDiscussEvent(24, kDiscuss);
    EXPECT_TRUE(TitleEvents().empty());
    EXPECT_EQ(Text(L"DiscussLongName"), L"Team");
    RaiseDiscussEvent(25, kDiscuss);
    EXPECT_EQ(Text(L"DiscussLongName"), L"Renamed");
    RaiseDiscussEvent(102, kDiscuss);
    // Two entries, although the text was already Renamed when the second event came: the title
    // event is raised without comparing the old and new names.
    EXPECT_EQ(TitleEvents(), (std::vector<std::wstring>{L"Renamed", L"Renamed"}));
}

TEST_F(JMCFProfileCtrlTest, TheCreatorsCardTheHeadDragAndTheEndOfAnEdit) {
    ASSERT_EQ(Build(), S_OK);
    ASSERT_TRUE(zk::sim::FireEvent(Find(m_ctrl, L"CreatorName"), 1));
    // The card is asked for with the creator's number, not the discussion's.
    const keelson::sim::UserInfoCall card{kCreator, 0, 5, 1, 0, 0};
    EXPECT_EQ(keelson::sim::UserInfoCalls(), std::vector<keelson::sim::UserInfoCall>{card});

    CJMComPtr<com::CComObjectNoLock<CDragListener>> spDrag;
    ASSERT_EQ(com::MakeObject(spDrag), S_OK);
    Core().RegisterExtension(com::IidOf<IYKChatFrameExt>(), GUID_NULL, nullptr, static_cast<IYKChatFrameExt*>(spDrag.p()));
    // The drag messages go to the ProfileHead frame inside the header, not to the header itself.
    CJMComPtr<IZKMessageSupporter> spHead = com::QueryTo<IZKMessageSupporter>(Find(m_ctrl, L"ProfileHead").p());
    ASSERT_TRUE(spHead);
    tagZKMessage msg;
    msg.dwMsg = 601;
    // The point travels in the key code and the second parameter: 12 must arrive as x and 34 as y.
    msg.dwKeyCode = 12;
    msg.dwParam2 = 34;
    // Starts at a value other than 0, so that the clearing checked below is visible.
    msg.dwParam3 = 7;
    spHead->SendMessage(&msg, 0, 0, nullptr);
    ASSERT_EQ(spDrag->seen.size(), 1u);
    EXPECT_EQ(spDrag->seen[0].dwUin, 0u);
    EXPECT_EQ(spDrag->seen[0].nEvent, 41);
    EXPECT_TRUE(spDrag->seen[0].frame);
    // Both pointers must be in the bag while the listener runs, as it looks them up inside the
    // call.
    EXPECT_TRUE(spDrag->seen[0].type);
    EXPECT_EQ(spDrag->seen[0].x, 12);
    EXPECT_EQ(spDrag->seen[0].y, 34);
    EXPECT_EQ(msg.dwParam3, 0u) << "the field after the point is cleared";
    msg.dwMsg = 600;
    spHead->SendMessage(&msg, 0, 0, nullptr);
    EXPECT_EQ(spDrag->seen.size(), 1u) << "only a drag is handed on";
    // Takes the listener out again, since it belongs to this test while the core's registration is
    // made separately.
    Core().UnregisterExtension(com::IidOf<IYKChatFrameExt>(), static_cast<IYKChatFrameExt*>(spDrag.p()));

    // Message 804 commits an open edit and closes it; a closed one is left alone.
    Send(m_ctrl, 804);
    // The last call is still the one from Create, which shows that message 804 did nothing to an
    // editor that was not open.
    EXPECT_EQ(zk::sim::TextPartsOf(Editor()).calls.back(), "maxWidth 375");
    zk::sim::BeginInlineEdit(Editor());
    Send(m_ctrl, 804);
    const std::vector<std::string>& calls = zk::sim::TextPartsOf(Editor()).calls;
    ASSERT_GE(calls.size(), 2u);
    // The commit has to come before the close, so the typed text is taken while the edit is still
    // open.
    EXPECT_EQ(calls[calls.size() - 2], "commit 1");
    EXPECT_EQ(calls.back(), "editing 0");
}

TEST_F(JMCFProfileCtrlTest, PartsByIndexAndTheFailuresOfCreate) {
    ASSERT_EQ(Build(), S_OK);
    // The two static texts are no frames in this framework: their indices answer S_OK and
    // leave the output as it was.
    const wchar_t* const names[] = {L"ConfProfileFrame", L"ProfileHead", L"ConfProfileFirst", L"DiscussLongName",
                                    L"ConfProfileSecond", L"", L""};
    // Indices start at 1, hence names[i - 1]. Only 1 to 5 yield a frame, so a caller has to test
    // the pointer as well as the result: 6 and 7 succeed with nothing in it.
    for (INT i = 1; i <= 7; ++i) {
        CJMComPtr<IZKFrame> spPart;
        EXPECT_EQ(m_ctrl->GetProfileElement(i, &spPart), S_OK) << i;
        EXPECT_EQ(zk::sim::StateOf(spPart).name, names[i - 1]) << i;
        EXPECT_EQ(static_cast<bool>(spPart), i <= 5) << i;
    }
    // Just outside both ends of the range, where the result is a failure and not an empty success.
    for (INT i : {0, 8}) {
        CJMComPtr<IZKFrame> spPart;
        EXPECT_EQ(m_ctrl->GetProfileElement(i, &spPart), E_FAIL) << i;
    }
    // The index is valid here, so the missing output pointer alone causes the error.
    EXPECT_EQ(m_ctrl->GetProfileElement(2, nullptr), E_INVALIDARG);

    CJMComPtr<IJMCFProfileCtrl> spOther;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFProfileCtrl, com::IidOf<IJMCFProfileCtrl>(), spOther.ppv()));
    EXPECT_EQ(spOther->Create(nullptr, nullptr), E_FAIL) << "no bag";

    // Without the head service the head step fails; without the layout Create fails.
    Core().UnregisterService(com::IidOf<IJMHeadService>());
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetDWord("dwUin", kDiscuss);
    EXPECT_EQ(spOther->Create(nullptr, spBag), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|JMCFProfileCtrl", L"InitProfileCtrl | *** InternalInitProfileHead FAILED!"));
    // Destroy also has to work on a header whose Create failed partway.
    spOther->Destroy();
}

// The font is shared by all headers, so its release is tied to the dead queue and not to the end
// of any one header. The first header is still alive when the queue runs.
TEST_F(JMCFProfileCtrlTest, TheSharedFontIsReleasedThroughTheDeadQueue) {
    ASSERT_EQ(Build(), S_OK);
    ASSERT_TRUE(CJMCFProfileCtrl::SharedFont());
    // At least one, not exactly one, since other tests in the same process may have left entries.
    EXPECT_GE(hearth::sim::DeadQueueCount(CJMCFProfileCtrl::kDeadQueueOrder), 1);
    hearth::sim::RunDeadQueue();
    EXPECT_FALSE(CJMCFProfileCtrl::SharedFont());
    // The next control makes it again, once.
    CJMComPtr<IJMCFProfileCtrl> spOther;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFProfileCtrl, com::IidOf<IJMCFProfileCtrl>(), spOther.ppv()));
    // Create has not been called on this header; making the object is enough to bring the font
    // back.
    EXPECT_TRUE(CJMCFProfileCtrl::SharedFont());
    // Exactly one now: running the queue emptied it, and the remade font added a single entry for
    // its own release.
    EXPECT_EQ(hearth::sim::DeadQueueCount(CJMCFProfileCtrl::kDeadQueueOrder), 1);
}

}  // namespace

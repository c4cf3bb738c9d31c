// The active-speaker window over a scripted session: when it comes and goes, where it stands,
// and what its text says about the engine's speakers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedSession.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/activespeaker/CFLActiveSpeaker.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;
using calyx::sim::AVGMember;

// Serves as the session's uin and as the group under which the members' shown names are looked up.
constexpr DWORD kGroup = 30001;
constexpr BYTE kInRoom = 2;  // audio state
constexpr BYTE kLeft = 5;
constexpr DWORD kCloseReport = 0x800B08C;
// Texts the plug-in's string table gives (none here: a missing id reads as the id itself).
const std::wstring kSpeaking = L"Conference_ActiveSpeaker";
// This text begins with the whole of kSpeaking, so a search for kSpeaking would match it too;
// comparing the full text tells the two apart.
const std::wstring kNoOne = L"Conference_ActiveSpeaker_NoOne";
const std::wstring kEllipsis = L"AV_Ellipsis";
// Follows each name, the last one included: two speakers read as kSpeaking, "Cai", separator,
// "Ann", separator.
const std::wstring kSep = L"\uFF1B";

// Tests change m_script, send an event and read the window back through the element simulation.
// The script is shared with the engine, so a changed member or speaker list is what the logic
// finds at its next event. The window comes with Start() and is looked up afresh by each helper.
class CFLActiveSpeakerTest : public folio::testkit::HostFixture {
protected:
    CFLActiveSpeakerTest() : m_scripted(&m_world) {
        // The window's layout is loaded through this alias; pointing it at a folder that does not
        // exist is how a later test makes the creation fail.
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        keelson::sim::ClearDataReports();
        m_world.dwUin = kGroup;
        // Chat type 1 is one of the two that show the window, so a test that sets nothing gets one
        // from Start().
        m_world.dwChatType = 1;
        m_script->members = {{101, kInRoom}, {102, kInRoom}, {103, kInRoom}};
        keelson::sim::SetGroupMemShowName(kGroup, 101, L"Ann");
        keelson::sim::SetGroupMemShowName(kGroup, 102, L"Bob");
        keelson::sim::SetGroupMemShowName(kGroup, 103, L"Cai");
        m_world.avLogic = EngineOf(m_script);
        com::MakeObject(m_logic);
        m_logic->SetOwner(m_scripted.Owner());
    }
    // The logic is released first because its last release destroys the window, which needs the
    // elements still there. The display, the work area and the elements are simulation state
    // outside the fixture, so they are put back for the next test.
    ~CFLActiveSpeakerTest() override {
        m_logic = nullptr;
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
        win::sim::SetSystemWorkArea(std::nullopt);
    }

    HRESULT Event(LONG nEvent, IJMData* pData = nullptr) { return m_logic->OnEvent(nEvent, pData); }
    HRESULT Start() { return Event(Evt_OnSessionStarted, Bag({})); }
    // Searches open windows, so the result is null once the window is closed, even while a test
    // still holds the element.
    CJMComPtr<IZKElement> Window() const { return zk::sim::FindInOpenWindows(L"CFActiveSpeakerWnd"); }
    std::wstring Text() const {
        CJMComPtr<IZKElement> spWnd = Window();
        // The marker keeps a missing window apart from a window whose text is empty.
        return spWnd ? zk::sim::StateOf(zk::sim::FindElement(spWnd, L"ActiveSpeakerText")).text : L"<no window>";
    }
    // A member event naming the room's members as they are now.
    HRESULT MembersChange(LONG nEvent = Evt_OnUserInfoChange) { return Event(nEvent, UserEvent(m_script->members)); }

    World m_world;
    ScriptedSession m_scripted;
    std::shared_ptr<calyx::sim::AVGSessionScript> m_script = std::make_shared<calyx::sim::AVGSessionScript>();
    CJMComPtr<com::CComObjectNoLock<CCFLActiveSpeaker>> m_logic;
};

// One logic object runs through the four chat types, with a session end between them, so a window
// left over from type 1 would fail the check for type 2. A type without a window still answers
// S_OK: that is no failure.
TEST_F(CFLActiveSpeakerTest, ShowsOnlyInGroupAndDiscussionConferences) {
    const struct {
        DWORD dwChatType;
        bool bShown;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwChatType);
        m_world.dwChatType = c.dwChatType;
        EXPECT_EQ(Start(), S_OK);
        EXPECT_EQ(Window() != nullptr, c.bShown);
        Event(Evt_OnSessionEnded, Bag({}));
        EXPECT_EQ(Window(), nullptr);
    }
}

// The place is counted from the work area, not the screen: with a right edge of 1600 and a window
// 300 wide, left is 1600 - 300 - 14 = 1286, and top is 40 + 20 = 60.
TEST_F(CFLActiveSpeakerTest, StandsAtTheTopRightOfTheWorkAreaShownWithoutActivation) {
    win::sim::SetSystemWorkArea(RECT{0, 40, 1600, 900});
    zk::sim::SetDpiScale(1.5);  // a move under the framework's scaling would land elsewhere
    ASSERT_EQ(Start(), S_OK);
    CJMComPtr<IZKElement> spWnd = Window();
    ASSERT_TRUE(spWnd);
    const zk::sim::WindowState state = zk::sim::WindowStateOf(spWnd);
    SIZE size{};
    spWnd->GetSize(&size);
    // The left edge is worked out from this width, so a window without a size would make the
    // position check meaningless.
    ASSERT_GT(size.cx, 0);
    EXPECT_EQ(state.rect.left, 1600 - size.cx - 14);
    EXPECT_EQ(state.rect.top, 40 + 20);
    EXPECT_TRUE(state.movedUnscaled);
    EXPECT_TRUE(state.poppedUp);
    // 8 is the Win32 command SW_SHOWNA, which shows a window and leaves the active one as it is.
    EXPECT_EQ(state.showCommand, 8);
    EXPECT_FALSE(state.activated);
    EXPECT_TRUE(zk::sim::StateOf(spWnd).visible);
    EXPECT_TRUE(HasLog(L"ActiveSpeaker", L"CFLActiveSpeaker::HandleEvt_OnSessionStarted Create Wnd, chatType[1]"));
}

// The order of the rules matters: the engine's first two speakers are taken, and then those with
// the microphone off or not in the room are dropped. With 101, 102, 103 reported and 102 switched
// off, the text names Ann alone; Cai does not move up. The names keep the engine's order, so 103
// before 101 gives Cai before Ann.
TEST_F(CFLActiveSpeakerTest, NamesTheFirstTwoListedSpeakersWithTheirMicrophoneOn) {
    const struct {
        const char* name;
        std::vector<ULONGLONG> speakers;
        std::vector<ULONGLONG> micOff;
        std::wstring text;
    } cases[] = {
        {"nobody", {}, {}, kNoOne},
        {"one", {102}, {}, kSpeaking + L"Bob" + kSep},
        {"three reported, two shown", {103, 101, 102}, {}, kSpeaking + L"Cai" + kSep + L"Ann" + kSep},
        {"a microphone off is left out", {101, 102}, {101}, kSpeaking + L"Bob" + kSep},
        {"the third is not looked at", {101, 102, 103}, {102}, kSpeaking + L"Ann" + kSep},
        {"both off", {101, 102}, {101, 102}, kNoOne},
        {"a speaker the room lacks", {999, 103}, {}, kSpeaking + L"Cai" + kSep},
    };
    ASSERT_EQ(Start(), S_OK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the flag of each member in each round, so a microphone switched off by the
        // previous case is on again.
        for (AVGMember& m : m_script->members)
            m.cMicOff = std::find(c.micOff.begin(), c.micOff.end(), m.uin) != c.micOff.end() ? 1 : 0;
        m_script->speakers = c.speakers;
        EXPECT_EQ(MembersChange(Evt_OnUserAudioStateChange), S_OK);
        EXPECT_EQ(Text(), c.text);
    }
}

// The speaker moves on with each event, 101, 102, 103 and back to 101. An event that failed to
// refresh would leave the previous name in the text and be caught.
TEST_F(CFLActiveSpeakerTest, EveryMemberEventRefreshesTheText) {
    ASSERT_EQ(Start(), S_OK);
    EXPECT_EQ(Text(), kNoOne);
    LONG nSpeaker = 101;
    for (LONG nEvent : {Evt_OnUserUpdate19, Evt_OnUserJoined, Evt_OnUserInfoChange, Evt_OnUserAudioStateChange}) {
        SCOPED_TRACE(nEvent);
        m_script->speakers = {static_cast<ULONGLONG>(nSpeaker)};
        EXPECT_EQ(MembersChange(nEvent), S_OK);
        EXPECT_NE(Text().find(nSpeaker == 101 ? L"Ann" : nSpeaker == 102 ? L"Bob" : L"Cai"), std::wstring::npos);
        nSpeaker = nSpeaker == 103 ? 101 : nSpeaker + 1;
    }
    // A bag without the member list refreshes all the same.
    m_script->speakers = {};
    // The speakers come from the engine and not from the bag, so the emptied list gives the nobody
    // text although the bag names member 101.
    EXPECT_EQ(Event(Evt_OnUserAudioStateChange, Bag({{"dwArg0", 101}})), S_OK);
    EXPECT_EQ(Text(), kNoOne);
}

// Up to nine characters are shown whole; a longer name keeps its first nine and gets the ellipsis.
// "Tencharsxx" has ten and becomes "Tencharsx" plus the ellipsis. In the emoji case the ninth
// character is the emoji itself, which must come through undivided, while the "z" goes.
TEST_F(CFLActiveSpeakerTest, CutsLongNamesByCharacterNeverInsideOne) {
    const std::wstring emoji = L"\U0001F600";  // outside the basic plane
    const struct {
        std::wstring name;
        std::wstring shown;
    } cases[] = {
        {L"Ninechars", L"Ninechars"},
        {L"Tencharsxx", L"Tencharsx" + kEllipsis},
        {L"Eightchr" + emoji + L"z", L"Eightchr" + emoji + kEllipsis},
        {L"\u674E\u56DB\u738B\u4E94\u8D75\u516D\u5B59\u4E03\u5468\u516B", L"\u674E\u56DB\u738B\u4E94\u8D75\u516D\u5B59\u4E03\u5468" + kEllipsis},
    };
    ASSERT_EQ(Start(), S_OK);
    m_script->speakers = {101};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        // The name is changed while the window is open; the member event that follows makes the
        // logic read it again.
        keelson::sim::SetGroupMemShowName(kGroup, 101, c.name);
        MembersChange();
        EXPECT_EQ(Text(), kSpeaking + c.shown + kSep);
    }
    // Eight letters, the emoji counted once and the three dots make 12.
    EXPECT_EQ(CCFLActiveSpeaker::ShortName(L"Eightchr" + emoji + L"z", L"...").GetLength(), 12);
}

// Members who left stay in the list with a state that says so, so the logic counts them against
// the size of the list. One of two gone keeps the window; two of two closes it, as the log's
// UserInfoSize[2] and QuitCnt[2] show.
TEST_F(CFLActiveSpeakerTest, GoesWhenEveryMemberHasLeft) {
    ASSERT_EQ(Start(), S_OK);
    m_script->members = {{101, kLeft}, {102, kInRoom}};
    EXPECT_EQ(MembersChange(Evt_OnUserUpdate19), S_OK);
    EXPECT_NE(Window(), nullptr);
    m_script->members = {{101, kLeft}, {102, 0}};  // a state byte of 0 also means gone
    EXPECT_EQ(MembersChange(Evt_OnUserUpdate19), S_OK);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(HasLog(L"ActiveSpeaker", L"CFLActiveSpeaker::HandleEvt_OnUserUpdate UserInfoSize[2] QuitCnt[2]"));
    // Without a window a member event shows nothing.
    m_script->members = {{101, kInRoom}};
    // A member being back does not bring the window back; that takes another session start.
    EXPECT_EQ(MembersChange(), S_OK);
    EXPECT_EQ(Window(), nullptr);
}

// dwArg1 carries the new state, and 0 in it closes the window. A bag without dwArg1 must not be
// read as state 0, and a call without a bag is answered with E_INVALIDARG.
TEST_F(CFLActiveSpeakerTest, GoesAtStateNoneAndAtTheEndButNotAtOtherStates) {
    ASSERT_EQ(Start(), S_OK);
    EXPECT_EQ(Event(Evt_OnSessionStateChanged), E_INVALIDARG);
    EXPECT_EQ(Event(Evt_OnSessionStateChanged, Bag({{"dwArg0", 4}, {"dwArg1", 5}})), S_OK);
    EXPECT_EQ(Event(Evt_OnSessionStateChanged, Bag({{"dwArg0", 5}})), S_OK);  // no new state
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(Event(Evt_OnSessionStateChanged, Bag({{"dwArg0", 5}, {"dwArg1", 0}})), S_OK);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(HasLog(L"ActiveSpeaker", L"CFLActiveSpeaker::HandleEvt_OnSessionStateChange"));

    // The second start shows that closing at state 0 leaves the logic able to open a window again,
    // which the session's end then closes.
    ASSERT_EQ(Start(), S_OK);
    EXPECT_EQ(Event(Evt_OnSessionEnded, Bag({})), S_OK);
    EXPECT_EQ(Window(), nullptr);
}

// The user's close lasts for the rest of the session: a speaker change does not reopen the window,
// the next start does. The report belongs to the click, so the count is still 1 after the second
// start.
TEST_F(CFLActiveSpeakerTest, TheCloseButtonReportsOnceAndTheWindowWaitsForTheNextStart) {
    ASSERT_EQ(Start(), S_OK);
    // This reference keeps the element readable after the close, so its destroyed state and its
    // button's listeners can be checked.
    CJMComPtr<IZKElement> spWnd = Window();
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(spWnd, L"CloseBtn")));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(zk::sim::StateOf(spWnd).destroyed);
    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, kCloseReport);
    // The logic has to take its listener off the button, or the button would keep calling into it.
    EXPECT_EQ(zk::sim::ListenersOf(zk::sim::FindElement(spWnd, L"CloseBtn")).events, 0u);

    m_script->speakers = {101};
    MembersChange();
    EXPECT_EQ(Window(), nullptr);
    ASSERT_EQ(Start(), S_OK);
    EXPECT_EQ(Text(), kSpeaking + L"Ann" + kSep);
    EXPECT_EQ(keelson::sim::DataReports().size(), 1u);
}

TEST_F(CFLActiveSpeakerTest, AFailedWindowIsAnsweredAndTheLastReleaseClosesTheWindow) {
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/no-such-folder");
    // A failed creation is passed on to the caller, and the logic stays usable: with the alias put
    // right, the next start on the same object succeeds.
    EXPECT_EQ(Start(), E_FAIL);
    EXPECT_TRUE(HasLog(L"ActiveSpeaker", L"CFLActiveSpeaker::HandleEvt_OnSessionStarted Create Wnd Failed"));
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
    ASSERT_EQ(Start(), S_OK);
    CJMComPtr<IZKElement> spWnd = Window();
    // Nothing ended the session here, so the window's destruction comes from the logic's final
    // release alone.
    m_logic = nullptr;
    EXPECT_TRUE(zk::sim::StateOf(spWnd).destroyed);
    EXPECT_EQ(Window(), nullptr);
}

// The engine is taken away before the start. The window still opens, since it needs the chat type
// and the layout, and an engine that cannot be asked counts as nobody speaking.
TEST_F(CFLActiveSpeakerTest, WithoutTheEngineNobodyIsNamed) {
    m_world.avLogic = nullptr;
    ASSERT_EQ(Start(), S_OK);
    EXPECT_EQ(Text(), kNoOne);
}

}  // namespace

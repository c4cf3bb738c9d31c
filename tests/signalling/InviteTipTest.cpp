/*
 * Checks how an invitation message travels from the route filter to the tip on screen and on to
 * the click that ends it. The first group drives the filter alone with a recording owner; the rest
 * route pushes through the real manager and read what the simulators recorded: sounds, tips,
 * disposed messages, reports and passed-on answers. A test sets up names, settings and texts
 * first, then calls Route, and then Press if it needs a button. The simulators are shared state,
 * so the loops over cases reset them and give their pushes differing times.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MsgRouteFixture.h"
#include "base/ConfUtil.h"
#include "base/adapters/JMMsgRouteFilter.h"
#include "hearth/StrConv.h"
#include "signalling/InviteRouteBag.h"
#include "tiller/ChatSession.h"
#include "zk/ZKElement.h"

using namespace folio::test;

namespace {

// --- the message-route filter ----------------------------------------------------------------

// An owner that records what it is asked and answers for the behaviours it is given.
class CFilterOwner {
public:
    // Order matters here: the tests compare the whole vector, which fixes both the questions and
    // their sequence.
    std::vector<std::wstring> asked;  // "route sub key behaviour"
    // The behaviours this owner says yes to. With an empty list it agrees to nothing, yet still
    // records the questions.
    std::vector<std::wstring> answers;
    HRESULT OnMsgRoute(BSTR bsRouteType, BSTR bsSubType, BSTR bsKey, BSTR bsBehavior, BOOL* pbResult, IJMData*) {
        const std::wstring behaviour = bsBehavior;
        asked.push_back(std::wstring(bsRouteType) + L" " + bsSubType + L" " + bsKey + L" " + behaviour);
        // The result is written for a yes and otherwise left alone, so a no depends on the filter
        // having set the flag to FALSE beforehand.
        if (std::find(answers.begin(), answers.end(), behaviour) != answers.end()) *pbResult = TRUE;
        return S_OK;
    }
};

// Built on the plain host fixture, without the manager, so what these tests see comes from the
// filter and the recording owner alone.
class MsgRouteFilterTest : public folio::testkit::HostFixture {
protected:
    MsgRouteFilterTest() {
        keelson::sim::ClearLinkRecords();
        // The filter hands its answers on to this service, and the simulator keeps them for
        // PassOnCalls. The records are cleared first because they outlive a test.
        Core().RegisterService(com::IidOf<ILinkRouteMgr>(), keelson::sim::NewLinkRouteMgr());
        m_spFilter->BindOnMsgRoute(&CFilterOwner::OnMsgRoute);
    }
    ~MsgRouteFilterTest() override {
        // Taken down while m_owner still exists, so the filter cannot call an owner that is
        // already gone.
        m_spFilter.Teardown();
        keelson::sim::ClearLinkRecords();
    }
    HRESULT Filter(LPCWSTR pszRoute, IJMData* pData, IJMData* pBehavior) {
        // The filter takes a BSTR, so the literal is wrapped in an owning string that lives until
        // the call returns.
        CJMBSTR bsRoute(pszRoute);
        return m_spFilter->OnRouteData(bsRoute, pData, pBehavior);
    }
    static CJMComPtr<IJMData> RouteData() {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        // These two values come back in the questions: with route "discuss" the owner is asked
        // "discuss ConfInvite 123" followed by the behaviour.
        spData->SetString("key", L"123");
        spData->SetString("subtype", L"ConfInvite");
        return spData;
    }

    // Declared before the filter, whose initialiser takes its address. Members are destroyed in
    // reverse order, so the filter also goes first.
    CFilterOwner m_owner;
    CJMMsgRouteFilterPtr<CFilterOwner> m_spFilter{&m_owner};
};

// Starts with one behaviour TRUE, one FALSE and two absent. The TRUE one is not asked about; FALSE
// and absent are treated alike, which leaves three questions.
TEST_F(MsgRouteFilterTest, AsksTheBehavioursNotYetTrueInOrderAndPassesOn) {
    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    spBehavior->SetBool("bMsgBehavior_ShowTip", TRUE);
    spBehavior->SetBool("bMsgBehavior_Dispose", FALSE);
    // One yes among the three questions, so a passed-on TRUE can be traced to its source: bShowTip
    // from the bag, bAddTray from the owner.
    m_owner.answers = {L"bMsgBehavior_AddTray"};
    EXPECT_EQ(Filter(L"discuss", RouteData(), spBehavior), S_OK);
    EXPECT_EQ(m_owner.asked, (std::vector<std::wstring>{L"discuss ConfInvite 123 bMsgBehavior_PlaySound",
                                                        L"discuss ConfInvite 123 bMsgBehavior_Dispose",
                                                        L"discuss ConfInvite 123 bMsgBehavior_AddTray"}));
    const auto passed = keelson::sim::PassOnCalls();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].route, L"discuss");
    // Asked and not granted, so it is passed on as FALSE.
    EXPECT_FALSE(passed[0].bPlaySound);
    EXPECT_TRUE(passed[0].bShowTip);
    EXPECT_FALSE(passed[0].bDispose);
    EXPECT_TRUE(passed[0].bAddTray) << "the owner's answer";
}

// Covers the route kinds that lead to questions and the three ways a call fails: a missing bag, no
// link route service, and no owner.
TEST_F(MsgRouteFilterTest, KnowsSixRouteKindsAndNeedsBothBags) {
    for (LPCWSTR pszKind : {L"buddy", L"cloudim", L"group", L"discuss", L"system", L"mobile"}) {
        m_owner.asked.clear();
        EXPECT_EQ(Filter(pszKind, RouteData(), Util::Data::NewData()), S_OK);
        // The behaviour bag is empty, so nothing is settled beforehand and all four behaviours are
        // asked for.
        EXPECT_EQ(m_owner.asked.size(), 4u) << pszKind;
    }
    m_owner.asked.clear();
    EXPECT_EQ(Filter(L"strLinkRouteName", RouteData(), Util::Data::NewData()), S_OK) << "passed on unasked";
    EXPECT_TRUE(m_owner.asked.empty());
    // Six known kinds and the unasked one make 7: skipping the questions does not skip the passing
    // on.
    EXPECT_EQ(keelson::sim::PassOnCalls().size(), 7u);
    // With either bag missing the call ends before the owner is asked, which the empty list below
    // confirms.
    EXPECT_EQ(Filter(L"group", nullptr, Util::Data::NewData()), E_NOINTERFACE);
    EXPECT_EQ(Filter(L"group", RouteData(), nullptr), E_NOINTERFACE);
    EXPECT_TRUE(m_owner.asked.empty());

    // Without the service there is nobody to pass the answers to. The four questions still happen,
    // so the lookup comes after them.
    Core().UnregisterService(com::IidOf<ILinkRouteMgr>());
    EXPECT_EQ(Filter(L"group", RouteData(), Util::Data::NewData()), E_FAIL);
    EXPECT_EQ(m_owner.asked.size(), 4u) << "the owner is asked first";

    // The filter object outlives its link to the owner: a later call answers E_UNEXPECTED and does
    // not reach the old pointer.
    m_spFilter->ClearOwner();
    EXPECT_EQ(Filter(L"group", RouteData(), Util::Data::NewData()), E_UNEXPECTED);
}

// --- the manager's answers to the filter -----------------------------------------------------

class InviteTipTest : public MsgRouteFixture {
protected:
    // Gives the three chats what a tip needs. The inviter's name is set under the group and the
    // buddy as well as the discussion, because line two of each kind of tip takes it from this one
    // table.
    InviteTipTest() {
        keelson::sim::SetBuddy(kBuddy, true);
        keelson::sim::SetGroupExist(kGroup, true);
        keelson::sim::SetGroupMemCount(kGroup, 5);
        keelson::sim::SetGroupName(kGroup, L"Choir");
        // An empty record makes the discussion known with default settings; tests that need a
        // receive setting or an attribute code replace it.
        keelson::sim::SetDiscussInfo(kDiscuss, {});
        keelson::sim::SetDiscussName(kDiscuss, L"Plans");
        keelson::sim::SetDiscussMemShowName(kGroup, kInviter, L"Ann");
        keelson::sim::SetDiscussMemShowName(kDiscuss, kInviter, L"Ann");
        keelson::sim::SetDiscussMemShowName(kBuddy, kInviter, L"Ann");
    }
    static std::size_t CountOf(const std::vector<std::wstring>& ids, const std::wstring& id) {
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
    }
    // Gives the tip text of the invitation a short user text (the table holds none).
    static CJMStringW ShortTipText(DWORD dwUin, int nChatType, DWORD dwMedia, DWORD dwShare) {
        // While the table has no text, the call gives back the string's id, and that id is the key
        // under which the short text is then stored. Call it before such a text exists, and before
        // the Route whose tip should show it.
        CJMStringW strId, strIcon;
        ConfUtil::GetInviteTipInfo(MakeConfSessionID(dwUin, nChatType), dwMedia, dwShare, ConfUtil::InviteTip_ChatTip,
                                   strId, strIcon);
        hearth::sim::SetString(L"Folio", strId, L" shares");
        return L" shares";
    }
    CJMComPtr<IZKElement> TipElement(DWORD dwUin, LPCWSTR pszName) {
        // Tips are keyed by the chat's number in decimal, so kGroup is looked up as "30003". The
        // result is null if that chat has no open tip or the tip has no such element.
        for (const auto& tip : tiller::sim::OpenTips())
            if (tip.key == std::to_wstring(dwUin)) return zk::sim::FindElement(tip.spFrame, pszName);
        return nullptr;
    }
};

// The base case: no chat window is open and nothing is muted, so the manager plays the sound and
// shows the tip itself.
TEST_F(InviteTipTest, AClosedGroupChatGetsThePluginsSoundAndTip) {
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    // A comparison with the whole list, so a second sound would fail here as well as a wrong one.
    EXPECT_EQ(tiller::sim::PlayedSounds(), (std::vector<DWORD>{2}));
    ASSERT_EQ(OpenTipCount(), 1u);
    const auto tip = tiller::sim::OpenTips()[0];
    EXPECT_EQ(tip.type, L"strTIPSTYPE_INSTANTMSG");
    EXPECT_EQ(tip.key, L"30003");
    EXPECT_EQ(tip.hrInit, S_OK);
    // The defaults are the opposite of what is expected, so a value missing from the bag fails the
    // checks below.
    DWORD dwAutoShow = 0;
    BOOL bCustom = FALSE, bNoClear = FALSE;
    tip.spData->GetDWord("dwAutoShowTime", &dwAutoShow);
    tip.spData->GetBool("bCustomTitleTips", &bCustom);
    tip.spData->GetBool("bNoNeedClear", &bNoClear);
    EXPECT_EQ(dwAutoShow, 15u);
    EXPECT_TRUE(bCustom);
    EXPECT_TRUE(bNoClear);
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X8003E2B"}));
    const auto passed = keelson::sim::PassOnCalls();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_TRUE(passed[0].bPlaySound);
    // The sound counts as dealt with but the tip does not, so the host is told TRUE for the first
    // and FALSE for the other three.
    EXPECT_FALSE(passed[0].bShowTip) << "showing the tip does not answer for it";
    EXPECT_FALSE(passed[0].bDispose);
    EXPECT_FALSE(passed[0].bAddTray);
    // back() is the newest entry: disposal adds the chat after whatever the message itself had put
    // on the list.
    EXPECT_EQ(keelson::sim::SessionList().back(), (keelson::sim::SessionListEntry{L"group", L"msg", L"30003"}))
        << "disposal puts the chat on the list";
    EXPECT_TRUE(tiller::sim::DisposedMsgs().empty());
}

TEST_F(InviteTipTest, AQuietGroupOrDiscussionAnswersWithoutSoundOrTip) {
    struct Case {
        const char* name;
        DWORD dwUin;
        int nChatType;
        WORD wAuthType;
        std::function<void()> world;
        // Quiet means that the manager answers yes for the sound, the tip and the tray without
        // playing or showing anything, which keeps the host from doing so in its place.
        bool bQuiet;
    };
    // The rows with type 1 and setting 1 are the counter-examples. They set their value outright,
    // so they do not depend on what an earlier row left behind.
    const Case cases[] = {
        {"group receive type 2", kGroup, 1, 1, [] { keelson::sim::SetGroupReceiveType(kGroup, 2); }, true},
        {"group receive type 4", kGroup, 1, 1, [] { keelson::sim::SetGroupReceiveType(kGroup, 4); }, true},
        {"group receive type 1", kGroup, 1, 1, [] { keelson::sim::SetGroupReceiveType(kGroup, 1); }, false},
        {"discussion setting 3", kDiscuss, 3, 2,
         [] {
             keelson::sim::DiscussInfo info;
             info.recvSetting = 3;
             keelson::sim::SetDiscussInfo(kDiscuss, info);
         },
         true},
        {"discussion setting 1", kDiscuss, 3, 2,
         [] {
             keelson::sim::DiscussInfo info;
             info.recvSetting = 1;
             keelson::sim::SetDiscussInfo(kDiscuss, info);
         },
         false},
    };
    // Raised before each push, so the rows use times 11 to 15 and no two of them send the same
    // message time.
    DWORD dwTime = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sounds, tips and passed-on calls of the row before; otherwise the size check
        // of 1 would fail from the second row on.
        tiller::sim::ResetMsgRoute();
        keelson::sim::ClearLinkRecords();
        c.world();
        ASSERT_EQ(Route(c.dwUin, c.nChatType, MakePush(++dwTime, c.wAuthType, kInviter, Reserve(2))), S_OK);
        const auto passed = keelson::sim::PassOnCalls();
        ASSERT_EQ(passed.size(), 1u);
        EXPECT_TRUE(passed[0].bPlaySound) << "answered quietly, or by the sound played";
        // A quiet chat answers TRUE here with no tip open, while a loud one answers FALSE although
        // its tip is on screen. The flag is about who deals with the tip, not about whether one is
        // visible.
        EXPECT_EQ(passed[0].bShowTip, c.bQuiet ? TRUE : FALSE);
        EXPECT_EQ(passed[0].bAddTray, c.bQuiet ? TRUE : FALSE);
        EXPECT_FALSE(passed[0].bDispose);
        EXPECT_EQ(tiller::sim::PlayedSounds().empty(), c.bQuiet);
        EXPECT_EQ(OpenTipCount(), c.bQuiet ? 0u : 1u);
    }
}

TEST_F(InviteTipTest, AGroupTheHostDoesNotKnowIsLeftAlone) {
    // Undoes the constructor's setting. The push itself is the same as in the base case, so the
    // missing sound and tip come from this line alone.
    keelson::sim::SetGroupExist(kGroup, false);
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    EXPECT_TRUE(tiller::sim::PlayedSounds().empty());
    EXPECT_EQ(OpenTipCount(), 0u);
    // The whole list is counted, because a second entry could stand anywhere: 1 is the message's
    // own, 2 would mean that disposal had run for an unknown group.
    const auto list = keelson::sim::SessionList();
    EXPECT_EQ(std::count(list.begin(), list.end(), keelson::sim::SessionListEntry{L"group", L"msg", L"30003"}), 1)
        << "only the message's own entry; the disposal adds none";
}

// The view is active, yet the chat does not handle the message itself. The manager then answers
// yes to all four behaviours, disposes of the message and still opens a tip.
TEST_F(InviteTipTest, AnActiveChatViewPlaysDisposesAndStillShowsTheTip) {
    tiller::sim::SetChatOpen(kBuddy, 0, true);
    tiller::sim::SetChatHandlesMsg(kBuddy, 0, false);
    tiller::sim::SetChatViewActive(kBuddy, 0, true);
    // Minimising adds the second report, "0X8004302", to the one that any shown tip makes.
    tiller::sim::SetChatMinimised(kBuddy, 0, true);
    ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kInviter, Reserve(2))), S_OK);
    EXPECT_EQ(tiller::sim::PlayedSounds(), (std::vector<DWORD>{2}));
    ASSERT_EQ(tiller::sim::DisposedMsgs().size(), 1u);
    EXPECT_EQ(tiller::sim::DisposedMsgs()[0].kind, L"buddy");
    EXPECT_EQ(tiller::sim::DisposedMsgs()[0].subType, L"ConfInvite");
    EXPECT_EQ(tiller::sim::DisposedMsgs()[0].key, L"20002");
    EXPECT_EQ(OpenTipCount(), 1u);
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X8003E2B", L"0X8004302"})) << "shown while minimised";
    const auto passed = keelson::sim::PassOnCalls();
    ASSERT_EQ(passed.size(), 1u);
    // Joined into one check: the message is passed on with nothing left for the host to do.
    EXPECT_TRUE(passed[0].bPlaySound && passed[0].bShowTip && passed[0].bDispose && passed[0].bAddTray);
}

// --- the tip ---------------------------------------------------------------------------------

TEST_F(InviteTipTest, TheFilledTip) {
    // Texts and labels are set before Route, because the tip is filled while the message is being
    // routed.
    zk::sim::ResetText();
    hearth::sim::SetString(L"Folio", L"Conference_Tips_Ignore", L"Ignore");
    hearth::sim::SetString(L"Folio", L"Conference_Tips_JoinIn", L"Join");
    hearth::sim::SetString(L"Folio", L"Conference_Tips_SwitchToMobile_Watch", L"Watch on the phone");
    ShortTipText(kGroup, 1, 3, 1);
    // Media 3 and share 1 match the arguments of ShortTipText above, so the stored text is the one
    // this tip asks for. The last value, 2, makes the inviter a mobile one.
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(3, 0, 1, 2))), S_OK);
    ASSERT_EQ(OpenTipCount(), 1u);
    const auto tip = tiller::sim::OpenTips()[0];
    SIZE size{};
    tip.spFrame->GetSize(&size);
    EXPECT_EQ(size.cx, 316);
    EXPECT_EQ(size.cy, 181);
    CJMStringW strText, strIcon;
    // The expected text and icon come from the same helper that the tip uses, so this test checks
    // where they are placed and not their wording.
    ConfUtil::GetInviteTipInfo(MakeConfSessionID(kGroup, 1), 3, 1, ConfUtil::InviteTip_ChatTip, strText, strIcon);
    ASSERT_FALSE(strText.IsEmpty());
    const std::string text = hearth::WideToUtf8(strText.GetString());
    const std::string icon = hearth::WideToUtf8(strIcon.GetString());
    // The dump fixes names, nesting, order and visible text all at once. Adding or moving an
    // element in the layout means changing this string too.
    EXPECT_EQ(zk::sim::DumpTree(tip.spFrame),
              "TipFrame (window)\n"
              "  ClientAreaFrame (frame)\n"
              "    CFTipFrame2 (frame)\n"
              "      pic (image) image=\"" + icon + "\"\n"
              "      LineOneText (static) text=\"Choir\"\n"
              "      LineTwoPic (image) image=\"Foliores:Conference\\Tips\\MobileLogo-12.png\"\n"
              "      LineTwoText (static) text=\"Ann" + text + "\"\n"
              "      switch (button) text=\"Watch on the phone\"\n"
              "      ignore (button) text=\"Ignore\"\n"
              "      joinin (button) text=\"Join\"\n"
              "      closebutton (button)\n");
    CJMComPtr<IZKElement> spLineTwo = TipElement(kGroup, L"LineTwoText");
    spLineTwo->GetSize(&size);
    // 13 pixels less than the 195 of a tip without the logo, which the next test checks.
    EXPECT_EQ(size.cx, 182) << "room for the mobile logo";
    EXPECT_EQ(size.cy, 16);
    // The tooltips repeat the button labels, so a label that gets cut can still be read in full.
    EXPECT_EQ(zk::sim::StateOf(TipElement(kGroup, L"joinin")).tooltip, L"Join");
    EXPECT_EQ(zk::sim::StateOf(TipElement(kGroup, L"switch")).tooltip, L"Watch on the phone");
}

TEST_F(InviteTipTest, TheLineTwoBudgetCutsTheNameAndABuddyTipHasNoSwitch) {
    // At 7 pixels a character the 20 characters of the name need 140, which fits the 160 of line
    // two only if the text after it takes 20 or less.
    zk::sim::ResetText();  // every character of a name 7 pixels
    keelson::sim::SetDiscussMemShowName(kBuddy, kInviter, L"Bartholomew Longname");
    hearth::sim::SetString(L"Folio", L"Conference_Tips_Reject", L"Decline");
    // A text wider than the budget leaves no room for the name.
    ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kInviter, Reserve(3, 0, 1, 5))), S_OK);
    CJMStringW strLong, strIcon;
    ConfUtil::GetInviteTipInfo(MakeConfSessionID(kBuddy, 0), 3, 1, ConfUtil::InviteTip_ChatTip, strLong, strIcon);
    // Makes sure the case is the intended one: the stored id alone is wider than the line, so the
    // name is dropped and the text stands uncut.
    ASSERT_GT(ConfUtil::Misc::GetTextWidth(strLong), 160u);
    EXPECT_EQ(zk::sim::StateOf(TipElement(kBuddy, L"LineTwoText")).text, strLong.GetString());

    // From here on the text is short, so part of the name fits. The table is changed after the
    // first Route, so the tip above still has the long text.
    const CJMStringW strText = ShortTipText(kBuddy, 0, 3, 1);
    ASSERT_EQ(Route(kBuddy, 0, MakePush(2, 3, kInviter, Reserve(3, 0, 1, 5))), S_OK);
    // The text is measured first and the name gets the rest. Measured at 7 pixels a character, "
    // shares" takes 49 and leaves 111, too little for the name's 140. The value is unsigned, so
    // the text must stay under 160.
    const ULONG budget = 160 - ConfUtil::Misc::GetTextWidth(strText);
    CJMStringW strName;
    ConfUtil::Misc::GetLimitedWidthText(budget, L"Bartholomew Longname", strName);
    // Without this the comparison below would also hold for a name that was never shortened.
    ASSERT_LT(strName.GetLength(), 20) << "the name was cut";
    const auto line = zk::sim::StateOf(TipElement(kBuddy, L"LineTwoText"));
    EXPECT_EQ(line.text, std::wstring(strName.GetString()) + strText.GetString());
    SIZE size{};
    TipElement(kBuddy, L"LineTwoText")->GetSize(&size);
    EXPECT_EQ(size.cx, 195) << "a desktop inviter: no logo";
    EXPECT_TRUE(zk::sim::StateOf(TipElement(kBuddy, L"LineTwoPic")).hidden);
    EXPECT_TRUE(zk::sim::StateOf(TipElement(kBuddy, L"switch")).hidden);
    // A buddy invitation uses the "Reject" label on the same button that says "Ignore" for a
    // group.
    EXPECT_EQ(zk::sim::StateOf(TipElement(kBuddy, L"ignore")).text, L"Decline");
    // The first line names the group or discussion; a one-to-one call has none, so it stays empty.
    EXPECT_EQ(zk::sim::StateOf(TipElement(kBuddy, L"LineOneText")).text, L"");
}

// Calls the manager directly to reach the failures one after another: no client area, a null
// frame, null data and, at the end, no layout.
TEST_F(InviteTipTest, ATipWithoutItsClientAreaOrLayoutStaysEmpty) {
    CJMComPtr<IZKFrame> spBare = zk::sim::NewFrame(L"TipFrame");
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    EXPECT_EQ(spMgr->OnTipInitUpdate(spBare, spData), E_FAIL);
    EXPECT_EQ(spMgr->OnTipInitUpdate(nullptr, spData), E_INVALIDARG);
    EXPECT_EQ(spMgr->OnTipInitUpdate(spBare, nullptr), E_INVALIDARG);
    // Supplies what the first call lacked. The next E_FAIL therefore comes from the layout, whose
    // alias is emptied on the following line.
    zk::sim::NewFrame(L"ClientAreaFrame", spBare.p());
    zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    EXPECT_EQ(spMgr->OnTipInitUpdate(spBare, spData), E_FAIL) << "no layout";
    // The timer callback also refuses null data, even with a valid frame.
    EXPECT_EQ(spMgr->OnTipTimerNeedDestroy(spBare, nullptr), E_INVALIDARG);
}

TEST_F(InviteTipTest, ATipThatHoldsItsFrameIsFilledInPlace) {
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    const auto tip = tiller::sim::OpenTips()[0];
    // A copy, so changing the chat below leaves the open tip's own data as it was.
    CJMComPtr<IJMData> spData = InviteRoute::CopyBag(tip.spData);
    spData->SetInt("nChatType", 3);
    spData->SetDWord("dwUin", kDiscuss);
    // The second filling of the same frame, now for the discussion. It has to reuse the inner
    // frame and replace the texts; building another would put two tips on top of each other.
    EXPECT_EQ(spMgr->OnTipInitUpdate(tip.spFrame, spData), S_OK);
    CJMComPtr<IZKElement> spClientArea = zk::sim::FindElement(tip.spFrame, L"ClientAreaFrame");
    EXPECT_EQ(zk::sim::ChildrenOf(spClientArea).size(), 1u) << "no second CFTipFrame2";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(tip.spFrame, L"LineOneText")).text, L"Plans");
}

// Checks both sides of the limit: still open at 14999 ms, gone at 15000, which is the 15 seconds
// given as "dwAutoShowTime".
TEST_F(InviteTipTest, TheTipClosesWhenItsTimeIsUp) {
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    Advance(14999);
    EXPECT_EQ(OpenTipCount(), 1u);
    Advance(1);
    EXPECT_EQ(OpenTipCount(), 0u);
}

// --- the buttons -----------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    DWORD dwUin;
    int nChatType;
    WORD wAuthType;
    LPCWSTR pszElement;
    // The message code the element sends. The table shows 109 and 1001 acting as a press, while
    // 200 is ignored and the tip stays.
    DWORD dwMsg;
    // Whether the manager has a sink at all; without one the tip must still report and close.
    bool bSink;
    // What the sink answers. It decides the outcome for "switch": the tip closes and the chain is
    // cleared if the sink says it is done.
    bool bSinkOK;
    std::vector<std::wstring> reports;  // after the tip's own "0X8003E2B"
    // The sink's record as "element number chat type", so "joinin 30003 1" is a join pressed on
    // the group's tip.
    std::vector<std::wstring> clicks;
    // How many chains this press clears, not the running total.
    std::size_t chainsCleared;
    std::size_t disposed;
    bool bTipOpen;
};

TEST_F(InviteTipTest, TheButtons) {
    // Read by column, the table shows that ignoring clears the chain, closing does not, joining
    // disposes of a buddy's message but not of a group's, and a click on the body is reported
    // without reaching the sink.
    const ButtonCase cases[] = {
        {"ignore a group invitation", kGroup, 1, 1, L"ignore", 109, true, false, {L"0X8003E2E"}, {L"ignore 30003 1"},
         1, 0, false},
        {"ignore without a sink", kGroup, 1, 1, L"ignore", 1001, false, false, {L"0X8003E2E"}, {}, 1, 0, false},
        {"close", kDiscuss, 3, 2, L"closebutton", 109, true, false, {L"0X8003E2C"}, {L"closebutton 40004 3"}, 0, 0,
         false},
        {"join a group", kGroup, 1, 1, L"joinin", 109, true, false, {L"0X8003E2D"}, {L"joinin 30003 1"}, 0, 0, false},
        {"join a buddy", kBuddy, 0, 3, L"joinin", 109, true, false, {L"0X8003E2D"}, {L"joinin 20002 0"}, 0, 1, false},
        {"join without a sink", kBuddy, 0, 3, L"joinin", 109, false, false, {L"0X8003E2D"}, {}, 0, 1, false},
        {"switch, the sink not done", kGroup, 1, 1, L"switch", 109, true, false, {}, {L"switch 30003 1"}, 0, 0, true},
        {"switch, the sink done", kGroup, 1, 1, L"switch", 109, true, true, {}, {L"switch 30003 1"}, 1, 0, false},
        {"the body", kGroup, 1, 1, L"LineTwoText", 109, true, false, {L"0X8003E2F"}, {}, 0, 1, false},
        {"another message code", kGroup, 1, 1, L"ignore", 200, true, false, {}, {}, 0, 0, true},
    };
    DWORD dwTime = 100;
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        tiller::sim::ResetMsgRoute();
        // Two resets, because the route records and the chat windows are separate simulator state.
        // A join or body click could otherwise find a chat left over from the row before.
        tiller::sim::Reset();
        spReports->reports.clear();
        spSink->clicks.clear();
        spSink->bAnswerOK = c.bSinkOK;
        // Set for every row, null included, so a row without a sink does not inherit the previous
        // one.
        spMgr->SetMsgRouteSink(c.bSink ? spSink.p() : nullptr);
        ASSERT_EQ(Route(c.dwUin, c.nChatType, MakePush(++dwTime, c.wAuthType, kInviter, Reserve(1))), S_OK);
        ASSERT_EQ(OpenTipCount(), 1u);
        // Noted after the tip has opened, so chains cleared up to that point are left out of the
        // difference.
        const std::size_t cleared = tiller::sim::ClearedChains().size();
        // Drops the tip's own report, so what remains was made by the press.
        spReports->reports.clear();
        EXPECT_EQ(Press(c.dwUin, c.pszElement, c.dwMsg), S_OK);
        EXPECT_EQ(spReports->reports, c.reports);
        EXPECT_EQ(spSink->clicks, c.clicks);
        EXPECT_EQ(tiller::sim::ClearedChains().size() - cleared, c.chainsCleared);
        EXPECT_EQ(tiller::sim::DisposedMsgs().size(), c.disposed);
        EXPECT_EQ(OpenTipCount(), c.bTipOpen ? 1u : 0u);
    }
}

// Three rounds on one chat must give three reports. Click handlers that stayed attached from tip
// to tip would fire 1, 2 and 3 times and give 6.
TEST_F(InviteTipTest, EachIgnoreIsReportedOnce) {
    for (DWORD dwTime : {1u, 2u, 3u}) {
        ASSERT_EQ(Route(kGroup, 1, MakePush(dwTime, 1, kInviter, Reserve(1))), S_OK);
        ASSERT_EQ(Press(kGroup, L"ignore"), S_OK);
    }
    EXPECT_EQ(CountOf(spReports->reports, L"0X8003E2E"), 3u);
    EXPECT_EQ(spSink->clicks.size(), 3u);
}

// Shows the three outcomes of a join in turn: refused with a box, allowed by the discussion's
// checks, and allowed by the user's privilege. The counts add up across them.
TEST_F(InviteTipTest, JoiningADiscussionWithoutThePrivilegeShowsTheBoxAndKeepsTheTip) {
    hearth::sim::SetString(L"platform", L"HVKN_Tip", L"Tip");
    hearth::sim::SetString(L"platform", L"Pellam_NoPrivilege_Prompt_Discuss_AV_Folio", L"No right to join");
    ASSERT_EQ(Route(kDiscuss, 3, MakePush(1, 2, kInviter, Reserve(1))), S_OK);
    spReports->reports.clear();
    ASSERT_EQ(Press(kDiscuss, L"joinin"), S_OK);
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].caption, L"Tip");
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"No right to join");
    EXPECT_EQ(OpenTipCount(), 1u);
    // A refusal stops before the sink and the report, so the user can press again on the same tip,
    // as the next part does.
    EXPECT_TRUE(spSink->clicks.empty());
    EXPECT_TRUE(spReports->reports.empty());

    // The discussion passes both checks: the join goes on.
    keelson::sim::DiscussInfo info;
    // The attribute code links the two checks: the code check below is stored for 9, so it applies
    // to this discussion only while both numbers agree.
    info.attrCode = 9;
    keelson::sim::SetDiscussInfo(kDiscuss, info);
    keelson::sim::SetDiscussCheck(kDiscuss, 1);
    keelson::sim::SetDiscussCodeCheck(9, 1);
    // Presses the tip left open by the refusal; no new push is needed.
    ASSERT_EQ(Press(kDiscuss, L"joinin"), S_OK);
    EXPECT_EQ(spSink->clicks, (std::vector<std::wstring>{L"joinin 40004 3"}));
    EXPECT_EQ(OpenTipCount(), 0u);

    // With the privilege nothing is checked.
    ASSERT_EQ(Route(kDiscuss, 3, MakePush(2, 2, kInviter, Reserve(1))), S_OK);
    // Takes the discussion's own check away again, so the join that follows can succeed through
    // the privilege alone.
    keelson::sim::SetDiscussCheck(kDiscuss, 0);
    keelson::sim::SetPrivileges(kSelf, 0x40);
    ASSERT_EQ(Press(kDiscuss, L"joinin"), S_OK);
    EXPECT_EQ(spSink->clicks.size(), 2u);
    // Still the one box from the refused press: neither later join opened another.
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 1u);
}

TEST_F(InviteTipTest, ABodyClickBringsUpAMinimisedChatACloseDoesNot) {
    for (LPCWSTR pszElement : {L"closebutton", L"pic"}) {
        SCOPED_TRACE(pszElement);
        // Clears the list of opened chats between rounds, as well as the window state, which is
        // set again on the next two lines.
        tiller::sim::Reset();
        tiller::sim::SetChatOpen(kBuddy, 0, true);
        tiller::sim::SetChatMinimised(kBuddy, 0, true);
        // The first letter of the element name serves as the time, which keeps the two rounds
        // apart: 99 for 'c' and 112 for 'p'.
        ASSERT_EQ(Route(kBuddy, 0, MakePush(pszElement[0], 3, kInviter, Reserve(1))), S_OK);
        ASSERT_EQ(OpenTipCount(), 1u);
        ASSERT_EQ(Press(kBuddy, pszElement), S_OK);
        const auto opened = tiller::sim::Opened();
        // Wrapped in a string class so that == compares the text; two plain pointers would compare
        // addresses.
        EXPECT_EQ(opened.size(), CJMStringW(pszElement) == L"pic" ? 1u : 0u);
    }
    // Joining a buddy whose chat is open brings it to the front.
    tiller::sim::Reset();
    tiller::sim::SetChatOpen(kBuddy, 0, true);
    tiller::sim::SetChatHandlesMsg(kBuddy, 0, false);
    // Time 77 differs from the two used in the loop.
    ASSERT_EQ(Route(kBuddy, 0, MakePush(77, 3, kInviter, Reserve(1))), S_OK);
    ASSERT_EQ(Press(kBuddy, L"joinin"), S_OK);
    // The chat is open and not minimised here, so the one entry comes from the join bringing it
    // forward.
    EXPECT_EQ(tiller::sim::Opened().size(), 1u);
}

}  // namespace

// The buddy chat's sidebar invitation panel: invitations kept and shown through the host's
// item refresh, the panel and its buttons, the question before the chat window closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtensionItems.h"
#include "HostFixture.h"
#include "IConfBuddyEntry.h"
#include "IConfMsgRouteMgr.h"
#include "entries/buddy/CFBuddySidebarExtEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/ChatFrameSim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;
FOLIO_DEFINE_GUID(kSidebarPoint, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(kPanelItem, "{76AD4523-CE6E-46DD-8C4F-404771495440}");
constexpr HRESULT kRefused = static_cast<HRESULT>(0x81000001);

class CRecordingRouteMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMsgRouteMgr> {
public:
    FOLIO_COM_MAP(CRecordingRouteMgr, IConfMsgRouteMgr)
    HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD, int, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD dwUin, int nChatType, BOOL b1, BOOL b2, BOOL b3) override {
        ends.push_back({dwUin, nChatType, b1, b2, b3});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EndAllMsgRoute() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetInviteState(DWORD, int, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD dwUin, int nChatType) override {
        ignores.emplace_back(dwUin, nChatType);
        return S_OK;
    }
    struct End {
        DWORD dwUin;
        int nChatType;
        BOOL bClearChain, bCloseTip, bNotify;
        friend bool operator==(const End&, const End&) = default;
    };
    std::vector<End> ends;
    std::vector<std::pair<DWORD, int>> ignores;
};

class CRecordingBuddyEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfBuddyEntry> {
public:
    FOLIO_COM_MAP(CRecordingBuddyEntry, IConfBuddyEntry, com::Via<IDispatch, IConfBuddyEntry>)
    HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD, DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) override {
        accepts.push_back(dwUin);
        return hrAccept;
    }
    std::vector<DWORD> accepts;
    HRESULT hrAccept = S_OK;
};

class CFBuddySidebarExtEntryTest : public folio::testkit::HostFixture {
public:
    CFBuddySidebarExtEntryTest() {
        tiller::sim::Reset();
        vovido::sim::ClearMessageBoxes();
        keelson::sim::SetSelfUin(kSelf);
        zk::sim::SetXtmlAlias(L"Folioxtml:", FOLIO_TEST_SOURCE_DIR "/res/xtml");
        hearth::sim::SetString(L"Folio", L"Conference_Buddy_InviteBriefText", L"a video call");
        com::MakeObject(m_spRoute);
        Core().RegisterService(com::IidOf<IConfMsgRouteMgr>(), static_cast<IConfMsgRouteMgr*>(m_spRoute.p()));
        com::MakeObject(m_spBuddyEntry);
        Core().RegisterService(com::IidOf<IConfBuddyEntry>(), static_cast<IConfBuddyEntry*>(m_spBuddyEntry.p()));
        com::MakeObject(m_spEntry);
        // As the audio/video level does: what the entry hands out is registered at its point.
        for (const IID& point : {kSidebarPoint, com::IidOf<IConfMsgRouteExt>()}) {
            CJMComPtr<IUnknown> spListener;
            m_spEntry->GetExtension(point, GUID_NULL, nullptr, &spListener);
            Core().RegisterExtension(point, GUID_NULL, nullptr, spListener);
        }
        host::AskItemsAtRefresh(Core());
    }
    ~CFBuddySidebarExtEntryTest() override {
        host::StopAskingItems(Core());
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
        Core().Shutdown();
        m_spEntry = nullptr;
        tiller::sim::Reset();
        vovido::sim::ClearMessageBoxes();
    }

    HRESULT Invite(DWORD dwUin, int nEvt, IJMData* pBag, int nChatType = 0) {
        return ListenersOf<IConfMsgRouteExt>()[0]->OnInviteEvt(dwUin, nChatType, nEvt, pBag);
    }
    static CJMComPtr<IJMData> InviteBag(DWORD dwStartType, std::optional<DWORD> dwShareType, BOOL bAutoJoin = FALSE) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwStartType", dwStartType);
        if (dwShareType) spBag->SetDWord("dwShareType", *dwShareType);
        if (bAutoJoin) spBag->SetBool("bNeedAutoJoin", TRUE);
        return spBag;
    }
    static CJMComPtr<IJMData> Query(DWORD dwUin, INT nChatFrameType = 0) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwUin", dwUin);
        spBag->SetInt("nChatFrameType", nChatFrameType);
        return spBag;
    }
    // The sidebar asks again, as when the chat window opens.
    void RefreshPanel(DWORD dwUin) { Core().UpdateExtensionItem(kSidebarPoint, kPanelItem, CJMBSTR(L"default"), Query(dwUin)); }
    static CJMComPtr<IZKElement> Panel(DWORD dwUin = kBuddy) { return host::ShownItemControl(kPanelItem, dwUin, 0); }
    bool HasInvite() {
        CJMComPtr<IJMData> spState = Util::Data::NewData();
        Invite(kBuddy, 4, spState);
        BOOL b = 7;
        spState->GetBool("bHasInvite", &b);
        return b == TRUE;
    }
    BOOL AskClose(BOOL bAsk, BOOL bPreset = 7) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatType", 0);
        const auto answers = vovido::sim::AskChatFrameListenersOnce(CoreInterface(), kBuddy, spBag, bAsk, bPreset);
        return answers.size() == 1 ? answers[0] : -1;
    }

    CJMComPtr<com::CComObjectNoLock<CRecordingRouteMgr>> m_spRoute;
    CJMComPtr<com::CComObjectNoLock<CRecordingBuddyEntry>> m_spBuddyEntry;
    CJMComPtr<com::CComObjectNoLock<CCFBuddySidebarExtEntry>> m_spEntry;
};

TEST_F(CFBuddySidebarExtEntryTest, AnInvitationShowsThePanelOnceTheBuddysChatAsksForIt) {
    EXPECT_EQ(Invite(kBuddy, 1, InviteBag(2, 1)), S_OK);
    EXPECT_TRUE(HasInvite());
    EXPECT_FALSE(Panel()) << "the chat is closed: nothing to show yet";

    tiller::sim::SetChatOpen(kBuddy, 0, true);
    RefreshPanel(kBuddy);
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_TRUE(spPanel);
    EXPECT_EQ(zk::sim::StateOf(spPanel).name, L"BeInvitedCtrl");
    EXPECT_EQ(zk::sim::StateOf(zk::sim::ParentOf(spPanel)).name, L"YKSidebar");
    SIZE size{};
    spPanel->GetSize(&size);
    EXPECT_EQ(size.cx, 192);
    EXPECT_EQ(size.cy, 399);
    CJMComPtr<IJMData> spPanelBag;
    ASSERT_EQ(spPanel->GetPropertyBag(&spPanelBag), S_OK);
    CJMStringW str;
    EXPECT_TRUE(Util::Data::GetJMDataStr(spPanelBag, "strMinWidth", str) && str == L"192");
    EXPECT_TRUE(Util::Data::GetJMDataStr(spPanelBag, "strMinHeight", str) && str == L"399");
    EXPECT_TRUE(Util::Data::GetJMDataStr(spPanelBag, "strTabButtonText", str) && str == L"AV_Commession");
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(spPanel, L"staticBrief")).text, L"a video call");
    EXPECT_NE(zk::sim::StateOf(zk::sim::FindElement(spPanel, L"imageLogo")).image.find(L"VideoLogo.png"),
              std::wstring::npos);

    // A second invitation replaces the first; one without a share type shows no icon or brief.
    EXPECT_EQ(Invite(kBuddy, 1, InviteBag(2, std::nullopt)), S_OK);
    spPanel = Panel();
    ASSERT_TRUE(spPanel) << "the open chat is refreshed at once";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(spPanel, L"staticBrief")).text, L"");
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(spPanel, L"imageLogo")).image, L"");

    // The invitation ends: the panel goes.
    EXPECT_EQ(Invite(kBuddy, 2, nullptr), S_OK);
    EXPECT_FALSE(HasInvite());
    EXPECT_FALSE(Panel());
    EXPECT_EQ(Invite(kBuddy, 1, nullptr, 1), S_FALSE) << "a group chat's invitation";
    EXPECT_EQ(Invite(0, 1, nullptr), S_FALSE);
}

TEST_F(CFBuddySidebarExtEntryTest, AnInvitationThatJoinsByItselfIsKeptWithoutAPanel) {
    tiller::sim::SetChatOpen(kBuddy, 0, true);
    Core().ClearUpdateItems();
    EXPECT_EQ(Invite(kBuddy, 1, InviteBag(1, 1, TRUE)), S_OK);
    EXPECT_TRUE(HasInvite());
    EXPECT_TRUE(Core().UpdateItems().empty()) << "no refresh";
    EXPECT_TRUE(HasLog(L"Calyx|CFBuddySidebarExtEntry", L"ConfMsgRouteEvt_OnInviteEvt::bNeedAutoJoin[1]"));
}

TEST_F(CFBuddySidebarExtEntryTest, TheSidebarsQuestionsAreCheckedAndAnsweredForBuddyChatsOnly) {
    Invite(kBuddy, 1, InviteBag(2, 1));
    const auto listeners = Listeners(kSidebarPoint);
    ASSERT_EQ(listeners.size(), 1u);
    CJMComPtr<IZKElementExt> pExt = com::QueryTo<IZKElementExt>(listeners[0].p());
    ASSERT_TRUE(pExt);
    CJMBSTR bsDefault(L"default"), bsOther(L"other");
    CJMComPtr<IJMData> spOut;
    EXPECT_EQ(pExt->GetProperties(GUID_NULL, bsDefault, Query(kBuddy), &spOut), E_INVALIDARG);
    EXPECT_EQ(pExt->GetProperties(kPanelItem, bsOther, Query(kBuddy), &spOut), E_INVALIDARG);
    EXPECT_EQ(pExt->GetProperties(kPanelItem, bsDefault, nullptr, &spOut), E_INVALIDARG);
    EXPECT_EQ(pExt->GetProperties(kPanelItem, bsDefault, Query(kBuddy), nullptr), E_INVALIDARG);
    EXPECT_EQ(pExt->GetProperties(kPanelItem, bsDefault, Query(kBuddy, 1), &spOut), S_FALSE);
    EXPECT_EQ(pExt->GetProperties(kPanelItem, bsDefault, Query(20003), &spOut), S_FALSE);
    ASSERT_EQ(pExt->GetProperties(kPanelItem, bsDefault, Query(kBuddy), &spOut), S_OK);
    CJMStringW str;
    EXPECT_TRUE(Util::Data::GetJMDataStr(spOut, "text", str) && str == L"Conference_Buddy_InviteSidebarTitie");
    BOOL bClose = 7;
    spOut->GetBool("bShowCloseButton", &bClose);
    EXPECT_EQ(bClose, FALSE);

    CJMComPtr<IZKFrame> spParent = zk::sim::NewFrame(L"Parent");
    CJMComPtr<IZKControl> spControl;
    EXPECT_EQ(pExt->GetControl(kPanelItem, bsDefault, Query(kBuddy), nullptr, &spControl), E_INVALIDARG);
    EXPECT_EQ(pExt->GetControl(kPanelItem, bsDefault, Query(kBuddy), spParent, nullptr), E_INVALIDARG);
    EXPECT_EQ(pExt->GetControl(kPanelItem, bsDefault, Query(kBuddy, 3), spParent, &spControl), S_FALSE);
    EXPECT_EQ(pExt->OnEvent(kPanelItem, 0, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(pExt->OnEvent(kPanelItem, 0, nullptr, Query(kBuddy, 1)), S_FALSE);
    EXPECT_EQ(pExt->OnEvent(kPanelItem, 0, nullptr, Query(kBuddy)), S_OK);

    CJMComPtr<IUnknown> spNone;
    EXPECT_EQ(m_spEntry->GetExtension(GUID_NULL, GUID_NULL, nullptr, &spNone), E_NOINTERFACE);
}

TEST_F(CFBuddySidebarExtEntryTest, AcceptEndsTheInvitationUnlessTheStartWasRefusedAndRefuseIgnoresIt) {
    tiller::sim::SetChatOpen(kBuddy, 0, true);
    Invite(kBuddy, 1, InviteBag(2, 1));
    m_spBuddyEntry->hrAccept = kRefused;
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(Panel(), L"accept")));
    EXPECT_EQ(m_spBuddyEntry->accepts, (std::vector<DWORD>{kBuddy}));
    EXPECT_TRUE(m_spRoute->ends.empty());
    EXPECT_TRUE(HasInvite()) << "a refused start keeps the invitation";
    ASSERT_TRUE(Panel()) << "and its panel";

    m_spBuddyEntry->hrAccept = S_OK;
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(Panel(), L"accept")));
    EXPECT_EQ(m_spRoute->ends, (std::vector<CRecordingRouteMgr::End>{{kBuddy, 0, TRUE, TRUE, TRUE}}));
    EXPECT_FALSE(HasInvite());
    EXPECT_FALSE(Panel());

    Invite(kBuddy, 1, InviteBag(1, 1));
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(Panel(), L"refuse")));
    EXPECT_EQ(m_spRoute->ignores, (std::vector<std::pair<DWORD, int>>{{kBuddy, 0}}));
    EXPECT_EQ(m_spRoute->ends.size(), 2u);
    EXPECT_FALSE(HasInvite());
    EXPECT_EQ(m_spBuddyEntry->accepts.size(), 2u) << "refusing starts nothing";
}

TEST_F(CFBuddySidebarExtEntryTest, AChatWindowWithAPendingInvitationClosesOnlyWithTheUsersWord) {
    EXPECT_EQ(AskClose(FALSE), 7) << "no invitation: the answer is left as it was";
    EXPECT_EQ(AskClose(TRUE), 7);
    Invite(kBuddy, 1, InviteBag(2, 1));
    EXPECT_EQ(AskClose(FALSE, TRUE), FALSE) << "the user's word is needed";
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(AskClose(TRUE, TRUE), FALSE);
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(AskClose(TRUE, TRUE), TRUE);
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Conference_MsgBox_CloseConf");
    EXPECT_EQ(boxes[0].caption, L"Conference_Tips_InfoTitle");
    EXPECT_EQ(boxes[0].uType, 65u);

    // The host's whole question: asked again with the flag, the user's OK closes it.
    vovido::sim::ClearMessageBoxes();
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetInt("nChatType", 0);
    const auto answer = vovido::sim::AskChatFrameCanClose(CoreInterface(), kBuddy, spBag);
    EXPECT_TRUE(answer.bCanClose);
    EXPECT_TRUE(answer.bAskedAgain);
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 1u);

    // The chat window closed (event 16): the invitation goes.
    CJMComPtr<IJMData> spEvent = Util::Data::NewData();
    spEvent->SetInt("nChatFrameType", 0);
    EXPECT_EQ(vovido::sim::RaiseChatFrameEvent(CoreInterface(), kBuddy, 16, spEvent), 1u);
    EXPECT_FALSE(HasInvite());
}

TEST_F(CFBuddySidebarExtEntryTest, TheOwnStatusRefreshesTheBuddyToolbarItems) {
    Core().ClearUpdateItems();
    ListenersOf<IJMContactIMStatusEvtExt>()[0]->OnContactIMStatusEvt(1, 10009, nullptr);
    EXPECT_TRUE(Core().UpdateItems().empty()) << "another account";
    ListenersOf<IJMContactIMStatusEvtExt>()[0]->OnContactIMStatusEvt(2, kSelf, nullptr);
    EXPECT_TRUE(Core().UpdateItems().empty()) << "another event";
    ListenersOf<IJMContactIMStatusEvtExt>()[0]->OnContactIMStatusEvt(1, kSelf, nullptr);
    EXPECT_EQ(Core().UpdateItems().size(), 3u);
}

}  // namespace

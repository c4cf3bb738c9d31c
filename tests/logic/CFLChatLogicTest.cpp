// The conference chat box logic over a scripted session and the recording main control
// and chat control: the idle base, the life cycle of a class that serves a chat type, the
// tips, sending with its refusals and the picture worker, link clicks and their routes; and
// the quick-bar logic's own extension points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassAliases.h"
#include "ChatBoxServices.h"
#include "MainWinFakes.h"
#include "FakeChatFrameCtrl.h"
#include "HostFixture.h"
#include "ReportExt.h"
#include "ReportRecorder.h"
#include "ScriptedSession.h"
#include "hearth/DataUtil.h"
#include "hearth/ExtensionMatch.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LinkService.h"
#include "keelson/LinkServiceSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/UrlSim.h"
#include "keelson/sim.h"
#include "logic/chat/CFLBaseChatLogic.h"
#include "logic/chat/CFLChatFrameQuickbarLogic.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/MsgElems.h"
#include "tiller/PicPreprocessSim.h"
#include "vovido/ChatBoxExt.h"
#include "vovido/ChatFrameExt.h"
#include "win/GuidSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// The user's account and the chat's account are different numbers, so a mix-up shows in the
// expectations: 10001 must come back as the sender stamp and as the puin value in addresses, 40001
// as the chat frame id and as the message manager's key.
constexpr DWORD kSelf = 10001;
constexpr DWORD kDiscussion = 40001;
// The chat type CDiscussChatLogic answers TRUE for. The fixture puts the same value into the
// session, which is what lets a start get past the type check; change one without the other and
// Start() fails.
constexpr int kDiscussionChat = 3;

// Link kinds are told apart by value. As the link tests expect, the first opens without a route
// call, the second is routed if it is marked clickable or its address is classified 11 or 12, the
// third opens when neither route nor listener takes it, and the last is routed but not opened.
FOLIO_DEFINE_GUID(LINK_OpenAtOnce, "{6EE39AE8-B296-4900-9F01-430F095456B4}");
FOLIO_DEFINE_GUID(LINK_WhenClickable, "{4D26DF00-33A5-4855-B312-763C7AC5698F}");
FOLIO_DEFINE_GUID(LINK_OpenedByChat, "{C562673B-438D-40BC-8FF2-558F1AB4EC1A}");
FOLIO_DEFINE_GUID(LINK_Other, "{11111111-2222-3333-4444-555555555555}");

// A chat logic that serves discussion chats, as a derived class of the system would; it marks
// itself started after a successful start and records its hooks.
class CDiscussChatLogic : public CCFLBaseChatLogic {
public:
    // Hook calls in the order they arrive. The order carries meaning: SendMsgPack before
    // OnPicPreprocessDone is the worker path, the reverse is preparation on the UI thread.
    std::vector<std::string> hooks;
    // Keeps a reference to the bag handed to OnPicPreprocessDone, so its identity can still be
    // compared with the caller's bag after the send has returned.
    CJMComPtr<IJMData> spDoneBag;

    BOOL IsChatTypeMatched(LONG nChatType) override { return nChatType == kDiscussionChat ? TRUE : FALSE; }
    // The flag is set after the base has succeeded. A failed start leaves it as it was, so the
    // logic does not pass for started without its panel.
    HRESULT Initialize() override {
        const HRESULT hr = CCFLBaseChatLogic::Initialize();
        if (SUCCEEDED(hr)) m_bInited = TRUE;
        return hr;
    }
    // Writes "SendMsgPack 1" if the pack has a sequence number other than 0, else "SendMsgPack 0".
    // A test that expects the 1 therefore also proves that the pack was numbered before this hook
    // ran. Nothing leaves the process here.
    HRESULT SendMsgPack(IJMMsgPack* pMsgPack, IJMData*) override {
        hooks.push_back("SendMsgPack " + std::to_string(Util::Msg::GetMsgSeq(pMsgPack) != 0));
        return S_OK;
    }
    HRESULT OnPicPreprocessDone(IJMMsgPack*, IJMData* pData) override {
        hooks.push_back("OnPicPreprocessDone");
        spDoneBag = pData;
        return S_OK;
    }
    // The first argument tells OnSendMsg where the send came from. The two values lead to
    // different report ids: 4099 gives 0X80037DD and 0x10001 gives 0X80037DE, as
    // SendsReportWhereTheyCameFrom checks.
    HRESULT SendClick(IJMData* pData) { return OnSendMsg(4099, nullptr, pData); }
    HRESULT SendFromInput(IJMData* pData) { return OnSendMsg(0x10001, nullptr, pData); }
    HRESULT LinkClick(IJMData* pData) { return OnMsgViewLinkClick(pData); }
    // Puts the logic into the started state without a chat control, a state that Initialize above
    // does not leave behind. The test of an invitation that comes too early needs it.
    void SetInited() { m_bInited = TRUE; }
};


// A chat-frame listener that vetoes the send as told.
class CVeto : public com::CComObjectRootEx, public IYKChatFrameExt {
public:
    FOLIO_COM_MAP(CVeto, IYKChatFrameExt)
    BOOL bCancel = FALSE, bStop = FALSE;
    // Counts event 8 and no other event, so after three sends it must stand at 3.
    int nSeen = 0;
    // Event 8 reaches the listeners during a send, and its bag is how they answer: a flag set here
    // ends the send with E_FAIL. The return value stays S_OK, so the refusal travels in the bag
    // alone.
    HRESULT STDMETHODCALLTYPE OnEvent(DWORD, INT nEvent, IJMData* pData) override {
        if (nEvent != 8) return S_OK;
        ++nSeen;
        // The flag is written when the veto is on and otherwise left out of the bag, so a caller
        // who reads it into a variable preset to FALSE can tell the two cases apart.
        if (bCancel) pData->SetBool("bCancelSend", TRUE);
        if (bStop) pData->SetBool("bStopSendMsg", TRUE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) override { return S_OK; }
};

// Counts its calls and answers S_OK, which the logic takes as "this click is dealt with": the
// address is then not opened by the chat box.
class CLinkAction : public com::CComObjectRootEx, public IJMLinkActionExt {
public:
    FOLIO_COM_MAP(CLinkAction, IJMLinkActionExt)
    int nExecuted = 0;
    HRESULT STDMETHODCALLTYPE Execute(const GUID*, IJMData*) override {
        ++nExecuted;
        return S_OK;
    }
};

// One object plays both the tab and the chat frame inside it. The tests change nType and dwUin
// between calls to make the same tab appear to belong to another chat.
class CTab : public com::CComObjectRootEx, public IYKChatTabWnd, public IYKChatFrameType {
public:
    FOLIO_COM_MAP(CTab, IYKChatTabWnd, IYKChatFrameType)
    INT nType = kDiscussionChat;
    DWORD dwUin = kDiscussion;
    // The cast names one interface because the object has two, each with its own IUnknown base,
    // and a plain conversion would be ambiguous. The AddRef follows the COM rule that a pointer
    // handed out carries a reference which the caller releases.
    HRESULT STDMETHODCALLTYPE GetChatFrame(IUnknown** pp) override {
        *pp = static_cast<IYKChatFrameType*>(this);
        (*pp)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChatType(INT* p) override {
        *p = nType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* p) override {
        *p = dwUin;
        return S_OK;
    }
    INT STDMETHODCALLTYPE Compare(IYKChatFrameType*) override { return 0; }
};

// Builds a pack with the text element first and then one data element per entry in dataKinds, in
// that order. TextPack(L"look", {kMsgElemPicture, kMsgElemFace}) gives three elements. No sender
// is written here, so a stamp found later must come from the logic.
CJMComPtr<IJMMsgPack> TextPack(const std::wstring& text, std::vector<BYTE> dataKinds = {}) {
    CJMComPtr<IJMMsgPack> spPack;
    Util::Msg::CreateMsgPack(&spPack);
    CJMComPtr<IJMMsgTextElem> spText;
    spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv());
    CJMBSTR bs(text.c_str());
    spText->SetText(bs.m_str);
    for (BYTE kind : dataKinds) {
        CJMComPtr<IJMMsgDataElem> spData;
        spPack->AddNewElem(kind, com::IidOf<IJMMsgDataElem>(), spData.ppv());
    }
    return spPack;
}

// Gives one entry per data element, in pack order. Text elements add nothing, and a data element
// without a bag or without the field adds 0, so a missing stamp shows up as a wrong value instead
// of a shorter list.
std::vector<DWORD> SenderStamps(IJMMsgPack* pPack) {
    std::vector<DWORD> stamps;
    DWORD dwCount = 0;
    pPack->GetElemCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        pPack->GetElem(i, &kind, &spElem);
        CJMComPtr<IJMMsgDataElem> spData = com::QueryTo<IJMMsgDataElem>(spElem.p());
        CJMComPtr<IJMData> spBag;
        DWORD dwSender = 0;
        if (spData && SUCCEEDED(spData->GetDataBag(&spBag)) && spBag) spBag->GetDWord("dwSenderUin", &dwSender);
        if (spData) stamps.push_back(dwSender);
    }
    return stamps;
}

class ChatLogicTest : public folio::testkit::HostFixture {
protected:
    // m_scripted receives the address of m_world, so m_world must stay declared before it. The
    // clears and resets below are there because the simulators keep their records outside the
    // fixture, and calls left by an earlier test would otherwise be counted in this one.
    ChatLogicTest() : m_scripted(&m_world) {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        keelson::sim::SetSelfUin(kSelf);
        // Online is the starting state for the tests; those about refused sends switch it off
        // themselves.
        keelson::sim::SetOnline(kSelf, true);
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::OfferChatBoxServices(Core());
        chatfake::OfferFakeChatCtrl(Core());
        chatfake::ClearChatCtrlCalls();
        keelson::sim::ClearLinkRecords();
        keelson::sim::ClearOpenedUrls();
        tiller::sim::ResetPicWorkers();
        Core().RegisterService(com::IidOf<ILinkRouteMgr>(), keelson::sim::NewLinkRouteMgr(S_OK, CoreInterface()));
        // The session's answers come from this record. A test can still change it before it starts
        // a logic, for instance by clearing control to play a session without a panel.
        m_world.dwUin = kDiscussion;
        m_world.dwSessionType = 1;
        m_world.dwChatType = kDiscussionChat;
        // The panel the session shows: the host's main control in a root frame.
        m_root = zk::sim::NewTypedElement(L"frame", L"Root", nullptr);
        CJMComPtr<IJMCFMainWinCtrl> spPanel;
        Core().CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<IJMCFMainWinCtrl>(), spPanel.ppv());
        CJMComPtr<IJMData> spArgs = Bag({{"dwArg0", kDiscussion}});
        spArgs->SetInt("nArg1", 1);
        // In its own window: the fake leaves the chat window's tabs to the test.
        spArgs->SetInt("nUIMode", 2);
        spPanel->Create(m_root, spArgs);
        m_panel = spPanel;
        m_world.control = spPanel.p();
        // Collects the report ids raised while the test runs; the test of the send origins reads
        // them back from here.
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
    }
    // The logic goes first, while session, panel and host still exist for whatever it does on the
    // way out. The world's pointer is cleared before the panel is released, and the host shuts
    // down after both. The simulator switches are put back because they would outlive this test.
    ~ChatLogicTest() override {
        m_logic = nullptr;
        m_world.control = nullptr;
        m_panel = nullptr;
        chatfake::ClearChatCtrlCalls();
        tiller::sim::SetMsgPackSerializeFails(false);
        tiller::sim::ResetPicWorkers();
        keelson::sim::ClearLinkRecords();
        Core().Shutdown();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    }

    // Creates the logic, gives it its owner and then raises the event that starts it; the owner
    // has to come first, since the start looks for the panel through it. The check is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value. m_logic owns the
    // returned pointer.
    CDiscussChatLogic* Start() {
        com::MakeObject(m_logic);
        m_logic->SetOwner(m_scripted.Owner());
        EXPECT_EQ(m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
        return m_logic.p();
    }
    // Picks the tip calls out of the control's record, oldest first. Where a test sets no text for
    // a string id, the id itself appears in the call, as in "AddTipMsg 2
    // Conference_Tips_InviteText2 1".
    std::vector<std::string> Tips() const {
        std::vector<std::string> tips;
        for (const std::string& call : chatfake::ChatCtrlCalls())
            if (call.rfind("AddTipMsg", 0) == 0) tips.push_back(call);
        return tips;
    }
    // Looks at the whole record since the last ClearChatCtrlCalls, so tests that send several
    // times must clear it before each send.
    bool Cleared() const {
        const auto calls = chatfake::ChatCtrlCalls();
        return std::find(calls.begin(), calls.end(), "ClearInput") != calls.end();
    }
    // Builds the bag of a click. With withInfo false the field pIDataInfo is absent altogether,
    // not empty, which is the case where the logic has to supply the inner bag itself.
    static CJMComPtr<IJMData> LinkBag(REFGUID kind, const std::wstring& url, bool withInfo = true,
                                      BOOL bCanClick = FALSE) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetGUID("guidLink", kind);
        if (withInfo) {
            CJMComPtr<IJMData> spInfo = Util::Data::NewData();
            spInfo->SetString("strLinkHttp", url.c_str());
            spInfo->SetBool("bCanClick", bCanClick);
            spBag->SetPtr("pIDataInfo", spInfo);
        }
        return spBag;
    }
    std::vector<std::wstring> Opened() const {
        std::vector<std::wstring> urls;
        for (const auto& opened : keelson::sim::OpenedUrls()) urls.push_back(opened.url);
        return urls;
    }

    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<IZKElement> m_root;
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<com::CComObject<CDiscussChatLogic>> m_logic;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_reports;
};

// Sends the same start event as the other tests, but to the plain base class, which refuses the
// session's chat type. The refusal must come before anything is registered at the host. The length
// limit is still answered, since it does not depend on a start.
TEST_F(ChatLogicTest, TheBaseClassStaysIdle) {
    CJMComPtr<com::CComObject<CCFLBaseChatLogic>> spBase;
    com::MakeObject(spBase);
    spBase->SetOwner(m_scripted.Owner());
    EXPECT_EQ(spBase->OnEvent(Evt_OnMainPanelBeCreated, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFLBaseChatLogic", L"*** Chat type is NOT matched!"));
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDataRouteFilterExt>()), 0u);
    DWORD dwMax = 0;
    EXPECT_EQ(spBase->GetMaxMsgLength(&dwMax), S_OK);
    EXPECT_EQ(dwMax, 4500u);
    EXPECT_EQ(spBase->GetMaxMsgLength(nullptr), E_INVALIDARG);
    // Invitations and joins do nothing while it has not started.
    CJMComPtr<IJMData> spInvited = Util::Data::NewData();
    CJMComPtr<IJMArray> spArray;
    spInvited->NewArray("pArrInvitedUsers", &spArray);
    // The array is already in the bag when the number is added; NewArray stores it and hands out
    // the same array, so filling it afterwards is enough.
    spArray->AddDWord(20002);
    EXPECT_EQ(spBase->OnEvent(Evt_OnInvitedUsers, spInvited), S_OK);
    EXPECT_TRUE(chatfake::ChatCtrlCalls().empty());
}

TEST_F(ChatLogicTest, AStartedLogicListensAtTheHostUntilTheSessionEnds) {
    Start();
    // Counts are exact, so a listener registered twice or forgotten fails here. The loop names the
    // extension point in its message because the count alone would not tell which one is off.
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 2u);
    for (REFIID point : {com::IidOf<IYKChatFrameEvt>(), com::IidOf<IYKStoreFaceExt>(), com::IidOf<ICFFontExtPoint>(),
                         com::IidOf<IChatBoxMsgCntChgExt>(), com::IidOf<IAppChatBoxExt>(),
                         com::IidOf<IJMSendRichPicObjMsgExt>()})
        EXPECT_EQ(RegistrationCount(point), 1u) << Core().Describe(point);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDataRouteFilterExt>()), 2u);
    // The two filter registrations are told apart by position: the first matches on a list of
    // routes, the second on a level. Registering them in another order would break these checks.
    const auto matches = MatchData(com::IidOf<IJMDataRouteFilterExt>());
    CJMStringW strRoute, strLevel;
    Util::Data::GetJMDataStr(matches[0], "route", strRoute);
    EXPECT_STREQ(strRoute.GetString(), L"buddy,group,system,discuss,mobile,cloudim");
    Util::Data::GetJMDataStr(matches[1], "level", strLevel);
    EXPECT_STREQ(strLevel.GetString(), L"13");
    EXPECT_TRUE(HasLog(L"Calyx|CFLBaseChatLogic", L"InitChatFrameControls OK"));

    // The logic object is still alive at this point, so the counts of 0 show that the session's
    // end removes the listeners and that they do not wait for the destructor.
    EXPECT_EQ(m_logic->OnEvent(Evt_OnSessionEnded, nullptr), S_OK);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDataRouteFilterExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IChatBoxMsgCntChgExt>()), 0u);
}

// Starts by hand, because Start() expects S_OK. The panel has to be missing before the event, and
// the log line must name the step that failed.
TEST_F(ChatLogicTest, WithoutAPanelTheStartFailsAndSaysWhy) {
    m_world.control = nullptr;
    com::MakeObject(m_logic);
    m_logic->SetOwner(m_scripted.Owner());
    EXPECT_EQ(m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFLBaseChatLogic", L"*** GetMainPanel FAILED!"));
}

TEST_F(ChatLogicTest, TheInvitationTipNamesAtMostFourMembers) {
    const std::wstring plugin = Core().PluginName();
    hearth::sim::SetString(plugin.c_str(), L"Conference_Tips_InviteText2", L"Invited $INVITEDUSERS$.");
    hearth::sim::SetString(plugin.c_str(), L"Conference_Tips_InviteDelimiter", L"/");
    hearth::sim::SetString(plugin.c_str(), L"Conference_Tips_InviteMore", L" and more");
    Start();
    std::vector<std::string> tips;
    // The two counts sit on either side of the limit. Four members are all named and nothing
    // follows; with five, 20005 is left out and the "more" text takes its place after the fourth
    // name.
    for (DWORD nInvited : {4u, 5u}) {
        chatfake::ClearChatCtrlCalls();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spArray;
        spBag->NewArray("pArrInvitedUsers", &spArray);
        for (DWORD i = 0; i < nInvited; ++i) spArray->AddDWord(20001 + i);
        m_logic->OnEvent(Evt_OnInvitedUsers, spBag);
        ASSERT_EQ(Tips().size(), 1u);
        tips.push_back(Tips().front());
    }
    hearth::sim::ClearStringTables();
    EXPECT_EQ(tips, (std::vector<std::string>{"AddTipMsg 2 Invited 20001/20002/20003/20004. 1",
                                              "AddTipMsg 2 Invited 20001/20002/20003/20004 and more. 1"}));
}

TEST_F(ChatLogicTest, AnInvitationBeforeTheChatControlWaitsForIt) {
    com::MakeObject(m_logic);
    m_logic->SetOwner(m_scripted.Owner());
    // Marked as started but without a control, the logic accepts the invitation and has nowhere to
    // show it. It must keep the bag and show the tip once the panel event brings the control.
    m_logic->SetInited();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    CJMComPtr<IJMArray> spArray;
    spBag->NewArray("pArrInvitedUsers", &spArray);
    spArray->AddDWord(20002);
    m_logic->OnEvent(Evt_OnInvitedUsers, spBag);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
    EXPECT_EQ(Tips(), std::vector<std::string>{"AddTipMsg 2 Conference_Tips_InviteText2 1"});
    // Shown once: the bag is gone.
    m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
    EXPECT_EQ(Tips().size(), 1u);
    // An empty list says so and shows nothing.
    CJMComPtr<IJMData> spEmpty = Util::Data::NewData();
    m_logic->OnEvent(Evt_OnInvitedUsers, spEmpty);
    EXPECT_EQ(Tips().size(), 1u);
    // The logged text says that the number of invited users is 0. The bag above has no array at
    // all, and that is treated like an empty one.
    EXPECT_TRUE(HasLog(L"Calyx|CFLBaseChatLogic", L"邀请的用户数为0"));
}

TEST_F(ChatLogicTest, JoinedMembersOtherThanTheUserGetATip) {
    Start();
    // Three accounts join and one of them is the user, so two tips are expected. They read alike
    // because no text with a place for the name is set for this string id.
    m_logic->OnEvent(Evt_OnUserJoined, UserEvent({{kSelf}, {20002}, {20003}}));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"AddTipMsg 2 Conference_Tips_UserJoined2 1",
                                                "AddTipMsg 2 Conference_Tips_UserJoined2 1"}));
}

// One send per row: what the input box holds or answers, and what the send leaves behind.
TEST_F(ChatLogicTest, SendTable) {
    struct Row {
        const char* name;
        std::wstring text;  // empty: the box answers `hrInput`
        HRESULT hrInput;
        bool online;
        INT nResult;  // -1: none written
        const char* tip;
        bool cleared;
        bool sent;
    };
    // The longest accepted text and the first one over it. 4500 is also what GetMaxMsgLength
    // reports, and 4501 ends with the same result, 4, as a box that itself answers that its
    // content is too large.
    const std::wstring k4500(4500, L'a'), k4501(4501, L'a');
    const Row rows[] = {
        {"4500 characters", k4500, S_OK, true, -1, nullptr, true, true},
        {"4501 characters", k4501, S_OK, true, 4, "AddTipMsg 2 Folio_EditMsg_LargeMessage 0", false, false},
        {"offline", L"hi", S_OK, false, 3, "AddTipMsg 2 Folio_SendMsg_SelfOffline 0", false, false},
        {"nothing to send", L"", static_cast<HRESULT>(0xE0632711u), true, 5,
         "AddTipMsg 2 Folio_EditMsg_NoneMessage 0", false, false},
        {"too large", L"", static_cast<HRESULT>(0xE0632712u), true, 4, "AddTipMsg 2 Folio_EditMsg_LargeMessage 0",
         false, false},
        {"image deleted", L"", static_cast<HRESULT>(0xE0632713u), true, 6,
         "AddTipMsg 2 Folio_EditMsg_DeleteImageMessage 0", false, false},
        {"other input error", L"", E_FAIL, true, 0, nullptr, false, false},
    };
    // One started logic serves all rows, so each round first resets what the previous one left:
    // the control's calls, the hooks and the online state.
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        chatfake::ClearChatCtrlCalls();
        m_logic->hooks.clear();
        keelson::sim::SetOnline(kSelf, row.online);
        if (row.text.empty())
            chatfake::SetChatInput(nullptr, row.hrInput);
        else
            chatfake::SetChatInput(TextPack(row.text));
        CJMComPtr<IJMData> spResult = Util::Data::NewData();
        const HRESULT hr = m_logic->SendClick(spResult);
        EXPECT_EQ(SUCCEEDED(hr), row.sent);
        // Starts at -1 because 0 is a real answer: the row "other input error" writes 0 and shows
        // no tip, while a successful send writes nothing and leaves the -1.
        INT nResult = -1;
        spResult->GetInt("nSendResult", &nResult);
        EXPECT_EQ(nResult, row.nResult);
        EXPECT_EQ(Tips(), row.tip != nullptr ? std::vector<std::string>{row.tip} : std::vector<std::string>{});
        EXPECT_EQ(Cleared(), row.cleared);
        // The emptiness test must stand first, since front() on an empty vector is undefined. The
        // comparison also asks for a numbered pack, not merely for a call.
        EXPECT_EQ(!m_logic->hooks.empty() && m_logic->hooks.front() == "SendMsgPack 1", row.sent);
    }
}

TEST_F(ChatLogicTest, ListenersCanCancelOrStopASend) {
    CJMComPtr<com::CComObjectNoLock<CVeto>> spVeto;
    com::MakeObject(spVeto);
    Start();
    // Registered after the start, so the listeners must be looked up at the time of the send and
    // not collected once when the logic starts.
    Core().RegisterExtension(com::IidOf<IYKChatFrameExt>(), GUID_NULL, nullptr, spVeto->GetUnknown());
    struct Row {
        BOOL bCancel, bStop, bSoundFace;
        const char* tip;
        bool keepsText;
    };
    const Row rows[] = {
        {TRUE, FALSE, FALSE, "AddTipMsg 2 Folio_EditMsg_InvalidMsgChar 0", true},
        {FALSE, TRUE, FALSE, "AddTipMsg 2 Folio_EditMsg_ErrorStoreFace 0", true},
        {FALSE, TRUE, TRUE, "AddTipMsg 2 Folio_EditMsg_ErrorSoundFace 0", true},
    };
    for (const Row& row : rows) {
        chatfake::ClearChatCtrlCalls();
        spVeto->bCancel = row.bCancel;
        spVeto->bStop = row.bStop;
        chatfake::SetChatInput(TextPack(L"hi"));
        CJMComPtr<IJMData> spResult = Util::Data::NewData();
        // The caller's bag chooses the tip for a stopped send: with bSoundFace set it is the sound
        // face text, without it the store face text. A cancelled send has a tip of its own.
        if (row.bSoundFace) spResult->SetBool("bSoundFace", TRUE);
        EXPECT_EQ(m_logic->SendClick(spResult), E_FAIL);
        EXPECT_EQ(Tips(), std::vector<std::string>{row.tip});
        EXPECT_EQ(Cleared(), !row.keepsText);
        BOOL bCancelled = FALSE;
        spResult->GetBool("bCancelSend", &bCancelled);
        EXPECT_EQ(bCancelled, row.bCancel);
    }
    // One notice per send, also when the send is refused; a second notice for the same send would
    // make this more than 3.
    EXPECT_EQ(spVeto->nSeen, 3);
}

// The test keeps its own reference to the pack and inspects that object after the send. Offline
// the send is refused, yet both stamps are there, so stamping has to come before the online check.
// The null result bag shows that a caller need not pass one.
TEST_F(ChatLogicTest, PicturesAndFacesCarryTheSenderAlsoWhenTheCheckRefuses) {
    Start();
    for (bool online : {true, false}) {
        keelson::sim::SetOnline(kSelf, online);
        CJMComPtr<IJMMsgPack> spPack = TextPack(L"look", {kMsgElemPicture, kMsgElemFace});
        chatfake::SetChatInput(spPack);
        m_logic->SendClick(nullptr);
        EXPECT_EQ(SenderStamps(spPack), (std::vector<DWORD>{kSelf, kSelf})) << online;
    }
}

TEST_F(ChatLogicTest, ACopyThatCannotBeMadeKeepsTheTextAndSaysSo) {
    Start();
    // Makes packing fail, which the logic needs for its copy of the message. The copy must come
    // before the input is cleared and before SendMsgPack: otherwise the user's text would be lost
    // although nothing was sent. The fixture's destructor turns the switch off again.
    tiller::sim::SetMsgPackSerializeFails(true);
    chatfake::SetChatInput(TextPack(L"hi"));
    CJMComPtr<IJMData> spResult = Util::Data::NewData();
    EXPECT_EQ(m_logic->SendClick(spResult), E_FAIL);
    EXPECT_FALSE(Cleared());
    EXPECT_EQ(Tips(), std::vector<std::string>{"AddTipMsg 2 Folio_SendMsg_Failed 0"});
    EXPECT_TRUE(m_logic->hooks.empty());
}

TEST_F(ChatLogicTest, SendsReportWhereTheyCameFrom) {
    Start();
    chatfake::SetChatInput(TextPack(L"a"));
    m_logic->SendFromInput(nullptr);
    chatfake::SetChatInput(TextPack(L"b"));
    m_logic->SendClick(nullptr);
    std::vector<std::wstring> sends;
    for (const std::wstring& id : m_reports->reports)
        if (id.rfind(L"0X80037D", 0) == 0) sends.push_back(id);
    // Two ids per send: the first depends on the origin, the second, 0X80037DB, is common to both.
    // The prefix filter above keeps unrelated reports out of the comparison.
    EXPECT_EQ(sends, (std::vector<std::wstring>{L"0X80037DE", L"0X80037DB", L"0X80037DD", L"0X80037DB"}));
}

TEST_F(ChatLogicTest, ThePictureWorkerPreparesOnItsOwnThreadWithItsOwnBag) {
    Start();
    chatfake::SetChatInput(TextPack(L"pic", {kMsgElemPicture}));
    CJMComPtr<IJMData> spResult = Util::Data::NewData();
    EXPECT_EQ(m_logic->SendClick(spResult), S_OK);
    // Both waits are needed, in this order. The first lets the worker finish its task, the second
    // runs what is then pending on this thread; reading the hooks earlier would depend on timing.
    tiller::sim::WaitPicWorkersIdle();
    RunUntilIdle();
    EXPECT_EQ(tiller::sim::PicTasksDone(), 1u);
    ASSERT_EQ(m_logic->hooks, (std::vector<std::string>{"SendMsgPack 1", "OnPicPreprocessDone"}));
    ASSERT_TRUE(m_logic->spDoneBag);
    EXPECT_NE(m_logic->spDoneBag.p(), spResult.p()) << "the worker had a bag of its own";
    // The worker's mark must not turn up in the caller's bag, which stays with the UI thread while
    // the worker runs.
    EXPECT_FALSE(Util::Data::HasField(spResult, "bPicPreprocessed"));
    EXPECT_TRUE(HasLog(L"Calyx|CFLBaseChatLogic", L"Start PreprocessPicThread"));
}

TEST_F(ChatLogicTest, ARefusedOrUnstartableWorkerLeavesThePreparationToTheUIThread) {
    for (bool refuses : {true, false}) {
        SCOPED_TRACE(refuses ? "refused" : "unstartable");
        tiller::sim::ResetPicWorkers();
        tiller::sim::SetPicWorkerRefusesPacks(refuses);
        // Exactly one of the two obstacles is active per round: either the worker turns the pack
        // down or its thread does not start. Only the second is logged as a start error.
        tiller::sim::SetPicWorkerStartFails(!refuses);
        Start();
        chatfake::SetChatInput(TextPack(L"pic", {kMsgElemPicture}));
        EXPECT_EQ(m_logic->SendClick(nullptr), S_OK);
        // Without a worker the pictures are prepared first and the message goes out afterwards,
        // the opposite of the order in the worker test. The send succeeds either way.
        EXPECT_EQ(m_logic->hooks, (std::vector<std::string>{"OnPicPreprocessDone", "SendMsgPack 1"}));
        EXPECT_EQ(HasLog(L"Calyx|CFLBaseChatLogic", L"***PreprocessPicThread start error"), !refuses);
        // Ends the session and drops the logic before the next round creates another, so two
        // logics never listen at once. The logs are cleared because the rounds expect opposite
        // answers about the same log line.
        m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
        m_logic = nullptr;
        ClearLogs();
    }
    EXPECT_EQ(tiller::sim::PicTasksDone(), 0u);
}

TEST_F(ChatLogicTest, LinkKindsDecideWhatIsRoutedOrOpened) {
    keelson::sim::SetUrlType(L"https://typed.example/11", 11);
    keelson::sim::SetUrlType(L"https://typed.example/12", 12);
    keelson::sim::SetUrlType(L"https://typed.example/15", 15);
    struct Row {
        const char* name;
        GUID kind;
        std::wstring url;
        BOOL bCanClick;
        bool routed;
        bool opened;
    };
    // For the second kind, the clickable mark is enough on an address without a classification,
    // and the types 11 and 12 are enough without the mark. Type 15 and an unknown address get
    // neither a route call nor an opening.
    const Row rows[] = {
        {"open at once", LINK_OpenAtOnce, L"https://a.example/", FALSE, false, true},
        {"clickable", LINK_WhenClickable, L"https://b.example/", TRUE, true, false},
        {"classified 11", LINK_WhenClickable, L"https://typed.example/11", FALSE, true, false},
        {"classified 12", LINK_WhenClickable, L"https://typed.example/12", FALSE, true, false},
        {"classified 15", LINK_WhenClickable, L"https://typed.example/15", FALSE, false, false},
        {"unclassified", LINK_WhenClickable, L"https://unknown.example/", FALSE, false, false},
        {"other kind", LINK_Other, L"https://c.example/", FALSE, true, false},
        {"no kind", GUID_NULL, L"https://d.example/", FALSE, false, false},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        keelson::sim::ClearLinkRecords();
        keelson::sim::ClearOpenedUrls();
        keelson::sim::SetUrlType(L"https://typed.example/11", 11);
        keelson::sim::SetUrlType(L"https://typed.example/12", 12);
        keelson::sim::SetUrlType(L"https://typed.example/15", 15);
        CJMComPtr<IJMData> spBag = LinkBag(row.kind, row.url, true, row.bCanClick);
        m_logic->LinkClick(spBag);
        const auto routes = keelson::sim::RouteCalls();
        EXPECT_EQ(!routes.empty(), row.routed);
        if (!routes.empty()) {
            EXPECT_EQ(routes[0].route, L"strLinkRouteName");
            // Preset to FALSE, so the check fails unless the logic itself put the option into the
            // route call.
            BOOL bClickLinkProc = FALSE;
            routes[0].spOptions->GetBool("bClickLinkProc", &bClickLinkProc);
            EXPECT_TRUE(bClickLinkProc);
        }
        EXPECT_EQ(Opened() == std::vector<std::wstring>{row.url}, row.opened);
    }
}

TEST_F(ChatLogicTest, AClickWithoutKindStillCarriesTheChatFrame) {
    Start();
    // No kind and no inner bag. The click must come back with a pIDataInfo made by the logic that
    // holds 40001 and chat type 3, even though the missing kind keeps it away from the route.
    CJMComPtr<IJMData> spBag = LinkBag(GUID_NULL, L"", false);
    EXPECT_EQ(m_logic->OnLinkClick(spBag), S_OK);
    CJMComPtr<IUnknown> spInfoUnk;
    ASSERT_EQ(spBag->GetPtr("pIDataInfo", &spInfoUnk), S_OK);
    CJMComPtr<IJMData> spInfo = com::QueryTo<IJMData>(spInfoUnk.p());
    DWORD dwId = 0;
    INT nType = -1;
    spInfo->GetDWord("dwChatFrameID", &dwId);
    spInfo->GetInt("nChatFrameType", &nType);
    EXPECT_EQ(dwId, kDiscussion);
    EXPECT_EQ(nType, kDiscussionChat);
    EXPECT_TRUE(keelson::sim::RouteCalls().empty());
}

// Links of the kind the chat box opens itself, when nothing on the route took them.
TEST_F(ChatLogicTest, TheFallbackOpensOnlyWebAddressesAndGivesTheAccountOnlyToItsSite) {
    struct Row {
        std::wstring url;
        std::wstring opened;  // empty: nothing opened
    };
    const std::wstring self = std::to_wstring(kSelf);
    // The account goes in with "?" or, after an existing query, with "&", and before any "#" part.
    // A puin already there is kept, whatever its case. The host is compared as a whole and without
    // regard to case, so a longer host that merely begins with the site's name gets no account.
    // Other schemes open nothing.
    const Row rows[] = {
        {L"https://sorrelorb.example/page", L"https://sorrelorb.example/page?puin=" + self},
        {L"http://SorrelOrb.example/page?a=1", L"http://SorrelOrb.example/page?a=1&puin=" + self},
        {L"https://sorrelorb.example/p?a=1#top", L"https://sorrelorb.example/p?a=1&puin=" + self + L"#top"},
        {L"https://sorrelorb.example/p#top", L"https://sorrelorb.example/p?puin=" + self + L"#top"},
        {L"https://sorrelorb.example/p?PUIN=7", L"https://sorrelorb.example/p?PUIN=7"},
        {L"https://other.example/p", L"https://other.example/p"},
        {L"https://sorrelorb.example.evil.example/p", L"https://sorrelorb.example.evil.example/p"},
        {L"file:///etc/passwd", L""},
        {L"javascript:alert(1)", L""},
    };
    // The site that receives the account comes from this string, not from the code, so it has to
    // be set before the clicks.
    hearth::sim::SetString(Core().PluginName().c_str(), L"SorrelorbSite", L"sorrelorb.example");
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(hearth::WideToUtf8(row.url));
        keelson::sim::ClearOpenedUrls();
        m_logic->LinkClick(LinkBag(LINK_OpenedByChat, row.url));
        EXPECT_EQ(Opened(), row.opened.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{row.opened});
    }
    hearth::sim::ClearStringTables();
}

TEST_F(ChatLogicTest, ARouteThatEndsHandledOrALinkActionTakesTheClick) {
    Start();
    // Covers the order of precedence: the route is asked first, then the listeners, and the chat
    // box opens the address last. A route that reports the click as handled keeps both later
    // stages from running.
    keelson::sim::SetRouteHandled(true);
    CJMComPtr<com::CComObjectNoLock<CLinkAction>> spAction;
    com::MakeObject(spAction);
    Core().RegisterExtension(com::IidOf<IJMLinkActionExt>(), GUID_NULL, nullptr, spAction->GetUnknown());
    m_logic->LinkClick(LinkBag(LINK_OpenedByChat, L"https://other.example/"));
    EXPECT_EQ(spAction->nExecuted, 0);
    EXPECT_TRUE(Opened().empty());

    keelson::sim::SetRouteHandled(false);
    m_logic->LinkClick(LinkBag(LINK_OpenedByChat, L"https://other.example/"));
    EXPECT_EQ(spAction->nExecuted, 1) << "each listener runs once per click";
    EXPECT_TRUE(Opened().empty()) << "a listener took it";

    // A listener of another kind does not take it.
    Core().UnregisterExtension(com::IidOf<IJMLinkActionExt>(), spAction->GetUnknown());
    CJMComPtr<IJMData> spMatch;
    Util::Extension::CreateTypedExtensionAgentMatch(LINK_Other, &spMatch);
    Core().RegisterExtension(com::IidOf<IJMLinkActionExt>(), GUID_NULL, spMatch, spAction->GetUnknown());
    m_logic->LinkClick(LinkBag(LINK_OpenedByChat, L"https://other.example/"));
    EXPECT_EQ(spAction->nExecuted, 1);
    EXPECT_EQ(Opened(), std::vector<std::wstring>{L"https://other.example/"});
}

TEST_F(ChatLogicTest, StoredFacesOnlyFromTheOwnChat) {
    Start();
    auto listeners = ListenersOf<IYKStoreFaceExt>();
    ASSERT_EQ(listeners.size(), 1u);
    CJMStringW strPath(L"/faces/smile.png");
    GUID guid{};
    guid.Data1 = 7;
    // The number of another chat comes first, while the record is still empty, so an unfiltered
    // event would show at once. The second call differs in the chat number alone and must hand the
    // path to the control.
    listeners[0]->OnStoreFaceEvent(kDiscussion + 1, guid, &strPath);
    EXPECT_TRUE(chatfake::ChatCtrlCalls().empty());
    listeners[0]->OnStoreFaceEvent(kDiscussion, guid, &strPath);
    EXPECT_EQ(chatfake::ChatCtrlCalls(), std::vector<std::string>{"OnPicInfo /faces/smile.png"});
}

TEST_F(ChatLogicTest, TheActiveTabFollowsOnlyTheOwnChat) {
    Start();
    auto tabs = ListenersOf<IChatBoxMsgCntChgExt>();
    auto boxes = ListenersOf<IAppChatBoxExt>();
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    CJMComPtr<com::CComObjectNoLock<CTab>> spTab;
    com::MakeObject(spTab);
    // Goes through one named interface, because the tab has two and a direct conversion to
    // IUnknown would be ambiguous.
    IUnknown* pTab = static_cast<IYKChatTabWnd*>(spTab.p());
    EXPECT_EQ(tabs[0]->OnTabWndActiveChg(pTab, TRUE), S_OK);
    EXPECT_TRUE(m_logic->IsAIOActive());
    // The calls to be ignored pass FALSE while the state is TRUE, so a missing check of the
    // account or of the chat type would change the state and be noticed.
    spTab->dwUin = kDiscussion + 1;
    tabs[0]->OnTabWndActiveChg(pTab, FALSE);
    EXPECT_TRUE(m_logic->IsAIOActive()) << "another account";
    spTab->dwUin = kDiscussion;
    spTab->nType = 1;
    tabs[0]->OnTabWndActiveChg(pTab, FALSE);
    EXPECT_TRUE(m_logic->IsAIOActive()) << "another chat type";
    EXPECT_EQ(tabs[0]->OnTabWndActiveChg(nullptr, TRUE), E_FAIL);
    // Selecting another chat is notice enough to turn the state off, without any event from the
    // tab. Selecting the own chat turns it on again.
    boxes[0]->OnChatBoxExt(2, kDiscussion + 1, kDiscussionChat);
    EXPECT_FALSE(m_logic->IsAIOActive()) << "another chat was selected";
    boxes[0]->OnChatBoxExt(2, kDiscussion, kDiscussionChat);
    EXPECT_TRUE(m_logic->IsAIOActive());
}

TEST_F(ChatLogicTest, TheMessageManagerOpensOnTheDiscussion) {
    Start();
    m_panel->SetHidden(FALSE);
    CJMComPtr<IZKElement> spButton = zk::sim::FindElement(m_root, L"OpenMsgMgr");
    ASSERT_TRUE(spButton);
    // Clicks the real button in the element tree instead of calling the logic, so the wiring from
    // button to handler is covered too. The key is the session's account as text.
    zk::sim::Click(spButton);
    const auto opens = keelson::sim::MsgMgrOpens();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].kind, L"discuss");
    EXPECT_EQ(opens[0].key, L"40001");
}

class QuickbarLogicTest : public ChatLogicTest {
protected:
    // Sets the owner but raises no start event, so a test can read the extension point id or
    // remove the panel first. The returned pointer is the one reference the test holds; clearing
    // it lets the logic go.
    CJMComPtr<com::CComObject<CCFLChatFrameQuickbarLogic>> NewQuickbar() {
        CJMComPtr<com::CComObject<CCFLChatFrameQuickbarLogic>> sp;
        com::MakeObject(sp);
        sp->SetOwner(m_scripted.Owner());
        return sp;
    }
};

TEST_F(QuickbarLogicTest, EachLogicHasItsOwnPointWithThreeButtons) {
    auto first = NewQuickbar();
    auto second = NewQuickbar();
    // Read before any start event, so the id already exists once the object is made. If two chats
    // shared a point, the buttons of one would turn up in the other's bar.
    EXPECT_NE(first->ExtPointId(), second->ExtPointId());
    EXPECT_EQ(first->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
    EXPECT_EQ(second->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
    EXPECT_EQ(RegistrationCount(first->ExtPointId()), 3u);
    EXPECT_EQ(RegistrationCount(second->ExtPointId()), 3u);
    // The control is told about the buttons with a delay, so the clock has to move on before the
    // calls are read. Two notices are expected, one from each logic.
    Advance(50);
    const auto calls = chatfake::ChatCtrlCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "quick bar 3 buttons"), 2);
    // A second event 11 registers nothing again but tells the control once more.
    EXPECT_EQ(first->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK);
    EXPECT_EQ(RegistrationCount(first->ExtPointId()), 3u);
    first->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(RegistrationCount(first->ExtPointId()), 0u);
    EXPECT_FALSE(first->IsInstalled());
}

TEST_F(QuickbarLogicTest, EachButtonAnswersOnlyForItsOwnItem) {
    // Makes the ids predictable for as long as the logic is being created, and the usual source
    // returns right after. With ids counted from 1, face has 2 and picture has 3 in Data1.
    win::sim::UseCountingGuids();
    auto logic = NewQuickbar();
    win::sim::SetGuidSource(nullptr);
    logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
    // Ids in the order point, face, picture, screen capture; registered face, picture, capture.
    const auto registrations = Core().Registrations(logic->ExtPointId());
    ASSERT_EQ(registrations.size(), 3u);
    GUID face{}, picture{};
    face.Data1 = 2;
    picture.Data1 = 3;
    EXPECT_EQ(registrations[0].key, face);
    EXPECT_EQ(registrations[1].key, picture);
    CJMComPtr<IZKElementExt> spPictureExt = com::QueryTo<IZKElementExt>(registrations[1].listener.p());
    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    CJMComPtr<com::CComObjectNoLock<chatfake::CFakeChatFrameCtrl>> spChat;
    com::MakeObject(spChat);
    // The query bag names the chat control the button is for. Without a bag GetProperties answers
    // E_FAIL, as checked below.
    spQuery->SetPtr("pChatFrameCtrl", static_cast<ICFChatFrameCtrl*>(spChat.p()));
    CJMComPtr<IZKControl> spControl;
    CJMBSTR bsTarget(L"default");
    // The face id is valid but belongs to another button. An extension that answered for it would
    // put the wrong control in that place.
    EXPECT_EQ(spPictureExt->GetControl(face, bsTarget.m_str, spQuery, m_root, &spControl), E_FAIL);
    EXPECT_EQ(spPictureExt->GetControl(picture, bsTarget.m_str, spQuery, m_root, &spControl), S_OK);
    EXPECT_TRUE(spControl);
    CJMComPtr<IJMData> spProps;
    EXPECT_EQ(spPictureExt->GetProperties(picture, bsTarget.m_str, nullptr, &spProps), E_FAIL);
    EXPECT_EQ(spPictureExt->GetProperties(picture, bsTarget.m_str, spQuery, &spProps), S_OK);
    EXPECT_EQ(spPictureExt->OnEvent(picture, 0, nullptr, nullptr), E_NOTIMPL);
    // Once the logic is gone a late call touches nothing.
    logic = nullptr;
    EXPECT_EQ(spPictureExt->GetControl(picture, bsTarget.m_str, spQuery, m_root, &spControl), E_UNEXPECTED);
}

TEST_F(QuickbarLogicTest, WithoutAPanelNothingIsInstalled) {
    // Taken away before the start event, so the logic finds no panel. It must then report the
    // failure and not count itself as installed.
    m_world.control = nullptr;
    auto logic = NewQuickbar();
    EXPECT_EQ(logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr), E_FAIL);
    EXPECT_FALSE(logic->IsInstalled());
    EXPECT_TRUE(HasLog(L"Calyx|CFLChatFrameQuickbarLogic", L"*** GetMainPanel failed!"));
}

}  // namespace

// The main control once its set-up goes through: a conference service whose session has a
// toolbar logic, and the real child controls from the class table. The parts by index, the
// close confirmation, the member list of the independent mode and docking into a chat window.
#include <string>
#include <utility>
#include <vector>

#include "ChangkongFixture.h"
#include "IConfSysMgr.h"
#include "IJMConferenceEventExt.h"
#include "WindowFixture.h"
#include "base/ConfUtil.h"
#include "calyx/VideoSim.h"
#include "hearth/JMBSTR.h"
#include "keelson/HostFeature.h"
#include "keelson/PresenceSim.h"
#include "tiller/ChatFrameMgr.h"
#include "tiller/ChatMsgCtrl.h"
#include "tiller/ChatFrameMgrSim.h"
#include "tiller/ChatView.h"
#include "tiller/ChatViewSim.h"
#include "tiller/sim.h"
#include "win/sim.h"
#include "window/main/CFMainWinCtrl.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"
#include "vovido/ChatMisc.h"
#include "vovido/MessageBoxSim.h"
#include "zk/ZKAnimationSim.h"
#include "zk/ZKDrop.h"
#include "zk/ZKElementLook.h"

namespace {

using folio::test::changkong::CFakeToolbar;
using folio::test::changkong::CFakeToolbarLogic;
using folio::test::changkong::EngineWorld;

// Also set as the signed-in user's number in the fixture, so a sharer with this number counts as
// the user's own share and 777 as another member's.
constexpr DWORD kUin = 4242;
// Goes into the creation bag as "nArg1". The fixture converts it to a chat type, under which the
// simulated chats are opened and looked up.
constexpr INT kSessionBuddy = 2;

class CReadySession : public folio::test::CConfSessionStub {
public:
    CJMComPtr<IUnknown> toolbarLogic;
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override {
        *pp = nullptr;
        // An empty toolbarLogic fails in the same way as a foreign key, and *pp has been cleared
        // by then, so the caller gets null with the failure.
        if (key != com::IidOf<IConfToolbarLogic>() || !toolbarLogic) return E_FAIL;
        return toolbarLogic.CopyTo(pp);
    }
};

class CReadyService : public folio::test::CConfServiceStub {
public:
    CJMComPtr<IConfSession> session;
    // Each start as its type and file path, in order of the calls. The drop test expects {6, first
    // dropped file}.
    std::vector<std::pair<DWORD, std::wstring>> starts;
    HRESULT STDMETHODCALLTYPE GetSession(DWORD, LONG, IConfSession** pp) override {
        *pp = nullptr;
        // The number and type are ignored: whichever session is asked for, the same one comes
        // back, or E_FAIL while none is set.
        return session ? session.CopyTo(pp) : E_FAIL;
    }
    // Reports success without handing out a session; the test cares about the request and not
    // about what follows it.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID, DWORD dwType, IConfSession**, IJMData* pData,
                                           CConfParam*) override {
        CJMBSTR bsPath;
        if (pData != nullptr) pData->GetString("strFilePath", &bsPath);
        // A bag without a path, or no bag, leaves the string null, and a std::wstring must not be
        // built from a null pointer. Such a start is logged with an empty path.
        starts.emplace_back(dwType, static_cast<BSTR>(bsPath) != nullptr ? static_cast<BSTR>(bsPath) : L"");
        return S_OK;
    }
};

class CSysMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfSysMgr> {
public:
    FOLIO_COM_MAP(CSysMgr, IConfSysMgr, com::Via<IDispatch, IConfSysMgr>)
    BOOL bFlag = FALSE;
    // The flag is what makes closing ask for confirmation. A test changes bFlag on the shared
    // object before it makes its control.
    HRESULT STDMETHODCALLTYPE IsConfFlagSet(DWORD, BOOL* pb) override {
        if (pb != nullptr) *pb = bFlag;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAllowToStartConf(DWORD, BOOL* pb) override {
        if (pb != nullptr) *pb = TRUE;
        return S_OK;
    }
};

class CConfEvents : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CConfEvents, IJMConferenceEventExt)
    std::vector<std::vector<DWORD>> evts;
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    // The one call that is recorded, as {number, type, event}. The others just succeed, so a test
    // that compares the whole list isn't disturbed by them.
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD dwUin, DWORD dwType, DWORD dwEvent, IJMData*, BOOL*) override {
        evts.push_back({dwUin, dwType, dwEvent});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD, int, IJMData*) override { return S_OK; }
};

class MainWinCtrlReadyTest : public folio::test::WindowFixture {
protected:
    // The simulators are global and outlive a test, so they are put into a known state before
    // anything is registered. A CPU level of 40 lies above the limit of 35, which means that
    // docking slides unless a test lowers it.
    MainWinCtrlReadyTest() {
        tiller::sim::Reset();
        zk::sim::ClearMsgBoxesEx();
        zk::sim::ResetSlides();
        tiller::sim::ClearChatViewMinSizes();
        calyx::sim::SetCPULevel(40);
        keelson::sim::SetSelfUin(kUin);
        m_toolbarElement = zk::sim::NewElement(L"CFToolbar");
        // Made as a child of the toolbar element, where the control has to find it to answer index
        // 10.
        m_goBack = zk::sim::NewElement(L"GoBackBtn", m_toolbarElement);
        com::MakeObject(m_toolbar);
        m_toolbar->element = m_toolbarElement;
        com::MakeObject(m_toolbarLogic);
        // Holds the address and not a copy, so a change to m_world between two controls takes
        // effect for the next one.
        m_toolbarLogic->w = &m_world;
        m_toolbarLogic->toolbar = static_cast<IJMCFToolbar*>(m_toolbar.p());
        com::MakeObject(m_session);
        m_session->toolbarLogic = m_toolbarLogic->GetUnknown();
        com::MakeObject(m_service);
        m_service->session = static_cast<IConfSession*>(m_session.p());
        Core().RegisterService(com::IidOf<IConfService>(), m_service->GetUnknown());
        com::MakeObject(m_sysMgr);
        Core().RegisterService(com::IidOf<IConfSysMgr>(), m_sysMgr->GetUnknown());
        com::MakeObject(m_events);
        Core().RegisterExtension(com::IidOf<IJMConferenceEventExt>(), GUID_NULL, nullptr, m_events->GetUnknown());
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), zk::sim::CreateMsgBoxEx);
        m_nChatType = ConfUtil::ConfSessionTypeToChatType(kSessionBuddy);
    }
    // The listener is taken out while m_events is still alive, and the global simulators are reset
    // for the tests that follow.
    ~MainWinCtrlReadyTest() override {
        Core().UnregisterExtension(com::IidOf<IJMConferenceEventExt>(), m_events->GetUnknown());
        keelson::sim::ResetPresence();
        tiller::sim::Reset();
        zk::sim::ResetSlides();
    }

    // Goes through the class table as the host does. Mode 0 gives the independent window and mode
    // 1 docks into the chat, so a chat has to be open before a call with 1.
    CJMComPtr<IJMCFMainWinCtrl> NewCtrl(INT nUIMode) {
        CJMComPtr<IJMCFMainWinCtrl> spCtrl;
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_JMCFMainWinCtrl, com::IidOf<IJMCFMainWinCtrl>(), spCtrl.ppv()));
        if (!spCtrl) return spCtrl;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwArg0", kUin);
        spBag->SetInt("nArg1", kSessionBuddy);
        spBag->SetInt("nUIMode", nUIMode);
        // Succeeds even when the set-up stops at a missing part. Tests tell the difference by
        // IsCloseConfirmArmed and the parts, not by this result.
        EXPECT_EQ(spCtrl->Create(nullptr, spBag), S_OK);
        return spCtrl;
    }
    // A plain downcast, valid because NewCtrl gets its object from the class id of this very
    // class. It reaches IsCloseConfirmArmed.
    CJMCFMainWinCtrl* Impl(IJMCFMainWinCtrl* p) { return static_cast<CJMCFMainWinCtrl*>(p); }

    // A close request as the window passes it on; the bag afterwards.
    CJMComPtr<IJMData> CloseRequest(IJMCFMainWinCtrl* pCtrl, INT nExitProgram = -1) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // A negative value leaves the key out altogether, which differs from setting it to FALSE.
        if (nExitProgram >= 0) spBag->SetBool("bExitProgram", nExitProgram);
        com::QueryTo<IZKEventSupporter>(pCtrl)->FireEvent(256, spBag);
        return spBag;
    }
    // Relies on GetBool leaving the variable alone when the key is missing. The default of -1 then
    // separates "not answered" from TRUE and FALSE, as the offline case needs.
    static BOOL BoolOf(IJMData* p, LPCSTR key, BOOL bMissing = -1) {
        BOOL b = bMissing;
        p->GetBool(key, &b);
        return b;
    }

    // Declared ahead of the toolbar logic that points to it: members are destroyed in reverse
    // order, so the world outlasts the fixture's own reference to the logic.
    EngineWorld m_world;
    CJMComPtr<IZKElement> m_toolbarElement;
    CJMComPtr<IZKElement> m_goBack;
    CJMComPtr<com::CComObjectNoLock<CFakeToolbar>> m_toolbar;
    CJMComPtr<com::CComObjectNoLock<CFakeToolbarLogic>> m_toolbarLogic;
    CJMComPtr<com::CComObjectNoLock<CReadySession>> m_session;
    CJMComPtr<com::CComObjectNoLock<CReadyService>> m_service;
    CJMComPtr<com::CComObjectNoLock<CSysMgr>> m_sysMgr;
    CJMComPtr<com::CComObjectNoLock<CConfEvents>> m_events;
    int m_nChatType = 0;
};

// Every index with all parts there, then with the session toolbar gone (set-up stops).
TEST_F(MainWinCtrlReadyTest, TheIndexTable) {
    for (bool bToolbar : {true, false}) {
        m_world.hasToolbar = bToolbar;
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(0);
        ASSERT_TRUE(spCtrl);
        // Arming comes at the end of the set-up, so this shows whether the set-up ran through.
        EXPECT_EQ(Impl(spCtrl)->IsCloseConfirmArmed(), bToolbar ? TRUE : FALSE);
        IUnknown* pOut = nullptr;
        // 0 and 17 lie outside the range and give E_INVALIDARG. 12 and 16 lie within it but have
        // no part here, and give E_FAIL.
        EXPECT_EQ(spCtrl->GetMainWinElement(0, &pOut), E_INVALIDARG);
        EXPECT_EQ(spCtrl->GetMainWinElement(17, &pOut), E_INVALIDARG);
        EXPECT_EQ(spCtrl->GetMainWinElement(12, &pOut), E_FAIL);
        EXPECT_EQ(spCtrl->GetMainWinElement(16, &pOut), E_FAIL);
        struct Case {
            INT nIndex;
            GUID iid;
        };
        // These three are there in both rounds, so they must not depend on the session's toolbar.
        // Each is recognised by an interface it answers to, as the index returns a bare IUnknown.
        const Case parts[] = {
            {1, com::GuidFromText("{74291BA2-FCC7-4242-8615-FF2186DA5F70}")},
            {4, com::GuidFromText("{C8EF369A-3472-46AA-A352-4DD89647CE73}")},
            {7, com::IidOf<ICFVideoLayoutCtrl>()},
        };
        for (const Case& c : parts) {
            CJMComPtr<IUnknown> spPart;
            ASSERT_EQ(spCtrl->GetMainWinElement(c.nIndex, &spPart), S_OK) << c.nIndex;
            CJMComPtr<IUnknown> spAsked;
            EXPECT_EQ(spPart->QueryInterface(c.iid, reinterpret_cast<void**>(&spAsked)), S_OK) << c.nIndex;
        }
        CJMComPtr<IUnknown> spToolbar, spGoBack;
        // The toolbar and its back button come from the session's toolbar logic, so they disappear
        // together when it has none.
        EXPECT_EQ(spCtrl->GetMainWinElement(2, &spToolbar), bToolbar ? S_OK : E_FAIL);
        EXPECT_EQ(spCtrl->GetMainWinElement(10, &spGoBack), bToolbar ? S_OK : E_FAIL);
        if (bToolbar) {
            EXPECT_EQ(com::QueryTo<IJMCFToolbar>(spToolbar.p()).p(), static_cast<IJMCFToolbar*>(m_toolbar.p()));
            EXPECT_EQ(com::QueryTo<IZKElement>(spGoBack.p()).p(), m_goBack.p());
        }
        spCtrl->Destroy();
    }
}

// A child the core cannot make: the set-up stops at the missing video area or audio header
// (no close confirmation, no member list), not at a missing top toolbar; its index fails.
TEST_F(MainWinCtrlReadyTest, AMissingChildStopsTheSetUpWhereItIsNeeded) {
    struct Case {
        const char* what;
        GUID clsid;
        INT nIndex;  // the child's index, 0: none
        bool bStops;
    };
    const Case cases[] = {
        {"sub-video state", com::GuidFromText("{25020E99-F627-4FB1-9C6A-2B806B304114}"), 1, true},
        {"video layout", com::GuidFromText("{21771F28-786D-40EB-9B6A-6D5F3946ACBA}"), 7, true},
        {"audio header", com::GuidFromText("{FD7ACD11-A5F2-4E25-8E57-DB66C2A2CA20}"), 0, true},
        {"top toolbar", com::GuidFromText("{9DA68F0F-3047-4B72-B2E0-435100562AE9}"), 4, false},
    };
    for (const Case& c : cases) {
        // Registers a failing factory for the child's class id, so the core can't make that child
        // while the rest is made as usual.
        Core().RegisterObjectFactory(c.clsid, [](REFIID, void** out) -> HRESULT {
            if (out != nullptr) *out = nullptr;
            return REGDB_E_CLASSNOTREG;
        });
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(0);
        ASSERT_TRUE(spCtrl) << c.what;
        EXPECT_EQ(Impl(spCtrl)->IsCloseConfirmArmed(), c.bStops ? FALSE : TRUE) << c.what;
        CJMComPtr<IZKElement> spContainer, spTitle;
        // A stopped set-up never reaches the member list, and the call then answers E_INVALIDARG
        // although its arguments are good.
        EXPECT_EQ(spCtrl->GetMemberListElements(&spContainer, &spTitle), c.bStops ? E_INVALIDARG : S_OK) << c.what;
        if (c.nIndex != 0) {
            CJMComPtr<IUnknown> spPart;
            EXPECT_EQ(spCtrl->GetMainWinElement(c.nIndex, &spPart), E_FAIL) << c.what;
        }
        spCtrl->Destroy();
        // Taken out again so that the next case lacks its own child and no other.
        Core().UnregisterObjectFactory(c.clsid);
    }
}

// The close confirmation of scheduled conferences, armed once the control stands.
TEST_F(MainWinCtrlReadyTest, TheCloseConfirmation) {
    // The outcomes differ in who closes what. After a yes the conference event goes out and the
    // chat stays; without the flag the chat is closed and no event is sent; on program exit
    // neither happens, and no box is shown.
    struct Case {
        const char* what;
        BOOL bFlag;
        int nAnswer;  // -1: no box expected
        INT nExit;
        bool bOnline;
        BOOL bCancel;  // -1: left unanswered
        bool bEvent;
        bool bChatClosed;
    };
    const Case cases[] = {
        {"flagged, yes", TRUE, 6, -1, true, FALSE, true, false},
        {"flagged, no", TRUE, 7, -1, true, TRUE, false, false},
        {"not flagged", FALSE, -1, -1, true, FALSE, false, true},
        {"exit program", TRUE, -1, 1, true, FALSE, false, false},
        {"offline", TRUE, -1, -1, false, -1, false, false},
    };
    for (const Case& c : cases) {
        m_sysMgr->bFlag = c.bFlag;
        m_events->evts.clear();
        zk::sim::ClearMsgBoxesEx();
        tiller::sim::Reset();
        // The chat has to be open, or the list of closed chats would stay empty whether or not the
        // control closes it.
        tiller::sim::SetChatOpen(kUin, m_nChatType, true);
        keelson::sim::SetOnline(kUin, c.bOnline);
        // Queued before the request, because the box is answered from the queue while CloseRequest
        // runs. 6 is the Windows value for Yes and 7 for No.
        if (c.nAnswer >= 0) zk::sim::QueueMsgBoxExAnswer({c.nAnswer, false, nullptr});
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(0);
        ASSERT_TRUE(spCtrl) << c.what;
        CJMComPtr<IJMData> spBag = CloseRequest(spCtrl, c.nExit);
        // Set in each of the five cases, even when the user refuses. It is "bCancelClose" that
        // says whether the window stays.
        EXPECT_EQ(BoolOf(spBag, "bCloseChatSession"), TRUE) << c.what;
        EXPECT_EQ(BoolOf(spBag, "bCancelClose"), c.bCancel) << c.what;
        EXPECT_EQ(zk::sim::MsgBoxesEx().size(), c.nAnswer >= 0 ? 1u : 0u) << c.what;
        // The expected event is {4242, 2, 2}, or an empty list. Comparing whole lists also catches
        // an event sent twice.
        const std::vector<std::vector<DWORD>> evts =
            c.bEvent ? std::vector<std::vector<DWORD>>{{kUin, 2u, 2u}} : std::vector<std::vector<DWORD>>{};
        EXPECT_EQ(m_events->evts, evts) << c.what;
        EXPECT_EQ(!tiller::sim::Closed().empty(), c.bChatClosed) << c.what;
        // Asked once: a second request passes without a box.
        zk::sim::ClearMsgBoxesEx();
        // Sent without "bExitProgram", so a flagged case would have reason to ask again. That
        // includes the one answered with no: the question isn't repeated for the same control.
        CloseRequest(spCtrl);
        EXPECT_TRUE(zk::sim::MsgBoxesEx().empty()) << c.what;
        spCtrl->Destroy();
    }
}

// Files dropped on the view: only a presentation, asked for, while nobody else shares.
TEST_F(MainWinCtrlReadyTest, APresentationDroppedOnTheViewStartsADocumentShareOnceConfirmed) {
    constexpr DWORD kOther = 777;
    // A case gives the dropped files, who shares what, and the point and format of the drop. The
    // expected values separate the box, the started share and what is reported back to the drag
    // source.
    struct Case {
        const char* what;
        std::vector<std::wstring> files;
        DWORD dwSharer;
        DWORD dwKind;
        bool bInside;
        DWORD dwFormat;
        INT nAnswer;  // 0: no box expected
        bool bStart;
        // 0 when the control took the drop as its own business, even if it then refused it because
        // of another share or a cancelled box. 1 for a drop that it leaves alone.
        LONG lResult;
        // 0 in the case without a data block and 1 in the others, whether or not a share starts.
        DWORD dwEffect;
    };
    // The first file decides: "Review.PPTX" is taken despite its capitals, the text file beside it
    // is ignored, and the path reaches StartSession unchanged. A running share by the user blocks
    // the drop with kind 2 but not with kind 3, where the box is still shown.
    const Case cases[] = {
        {"capitals, OK", {L"/tmp/Review.PPTX", L"/tmp/b.txt"}, 0, 0, true, ZKDropFormat_FileList, 1, true, 0, 1},
        {"ppt, Cancel", {L"/tmp/old.ppt"}, 0, 0, true, ZKDropFormat_FileList, 2, false, 0, 1},
        {"a document", {L"/tmp/notes.doc"}, 0, 0, true, ZKDropFormat_FileList, 0, false, 1, 1},
        {"another member shares", {L"/tmp/Review.pptx"}, kOther, 3, true, ZKDropFormat_FileList, 0, false, 0, 1},
        {"the own screen share", {L"/tmp/Review.pptx"}, kUin, 3, true, ZKDropFormat_FileList, 1, true, 0, 1},
        {"the own share of another kind", {L"/tmp/Review.pptx"}, kUin, 2, true, ZKDropFormat_FileList, 0, false, 0, 1},
        {"outside the view", {L"/tmp/Review.pptx"}, 0, 0, false, ZKDropFormat_FileList, 0, false, 1, 1},
        {"no data", {}, 0, 0, true, ZKDropFormat_FileList, 0, false, 1, 0},
        {"not a file list", {L"/tmp/Review.pptx"}, 0, 0, true, 1, 0, false, 1, 1},
    };
    for (const Case& c : cases) {
        m_service->starts.clear();
        vovido::sim::ClearMessageBoxes();
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(0);
        ASSERT_TRUE(spCtrl) << c.what;
        // The view fills the control.
        const RECT rcCtrl{0, 0, 800, 420};
        // Gives the view a real size, as the drop is tested against its rectangle. (300, 200) lies
        // inside the 800 by 420 area and (300, 500) lies below it.
        com::QueryTo<IZKElement>(spCtrl.p())->SetRect(&rcCtrl);
        // Done after the creation, so the drop has to go by the sharer known at that moment.
        spCtrl->SetSharerInfo(c.dwSharer, 0, c.dwKind, 0);
        if (c.nAnswer != 0) vovido::sim::QueueMessageBoxAnswer(c.nAnswer);
        tagOleDDData drop;
        drop.dwFormat = c.dwFormat;
        drop.dwKind = ZKDropKind_FileList;
        // Cleared for the case without files, which stands for a drop that carries no data at all.
        drop.bHasBlock = !c.files.empty();
        drop.files = c.files;
        drop.ptDrop = c.bInside ? POINT{300, 200} : POINT{300, 500};
        tagZKMessage msg = zk::sim::NewDropMessage(drop);
        BOOL bHandled = FALSE;
        com::QueryTo<IZKMessageSupporter>(spCtrl.p())->SendMessage(&msg, 0, 0, &bHandled);
        // The message counts as handled in every case, including the drops that are turned away.
        // The difference shows in the result fields read further down.
        EXPECT_TRUE(bHandled) << c.what;
        const std::vector<vovido::sim::MessageBoxShown> boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.nAnswer != 0 ? 1u : 0u) << c.what;
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, L"Conference_Change_SharePPT_Tip") << c.what;
            EXPECT_EQ(boxes[0].caption, L"Conference_PptCheck_Prompt") << c.what;
        }
        // 6 is the session type that the control asks for. The list must stay empty after Cancel
        // and after each drop that brought up no box.
        const std::vector<std::pair<DWORD, std::wstring>> starts =
            c.bStart ? std::vector<std::pair<DWORD, std::wstring>>{{6u, c.files.front()}}
                     : std::vector<std::pair<DWORD, std::wstring>>{};
        EXPECT_EQ(m_service->starts, starts) << c.what;
        // The control writes its answer into the message's drop data and not into the local drop
        // variable, so it is read back from the simulator.
        const tagOleDDData after = zk::sim::LastDrop();
        EXPECT_EQ(after.lResult, c.lResult) << c.what;
        EXPECT_EQ(after.dwEffect, c.dwEffect) << c.what;
        spCtrl->Destroy();
    }
    vovido::sim::ClearMessageBoxes();
}

TEST_F(MainWinCtrlReadyTest, TheIndependentModeHasItsMemberListUnlessTheHostShowsOneAndOpensNoChat) {
    // Without this service the control couldn't learn that the host shows a member list of its
    // own, and the second round would look like the first.
    Core().RegisterService(com::IidOf<IHostFeatureComponent>(), keelson::sim::NewHostFeatureComponent());
    for (bool bHostFeature : {false, true}) {
        keelson::sim::SetHostFeatureOn(bHostFeature);
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(0);
        ASSERT_TRUE(spCtrl);
        // Starts as neither TRUE nor FALSE, so a call that writes nothing fails the comparison.
        BOOL bHidden = -1;
        Find(spCtrl, L"RightPanel")->IsHidden(&bHidden);
        EXPECT_EQ(bHidden, bHostFeature ? TRUE : FALSE);
        CJMComPtr<IZKElement> spContainer, spTitle;
        // Succeeds in both rounds: the host's feature hides the right panel, but the list is still
        // made inside it.
        ASSERT_EQ(spCtrl->GetMemberListElements(&spContainer, &spTitle), S_OK);
        // The member list's own elements, made into the right panel.
        CJMComPtr<IZKElement> spList = Find(Find(spCtrl, L"RightPanel"), L"CFMemberListFrame");
        ASSERT_TRUE(spList);
        EXPECT_EQ(spContainer.p(), Find(spList, L"CFMemberListContainer").p());
        EXPECT_EQ(spTitle.p(), Find(spList, L"ListTitle").p());
        // The conference has its own window: neither the set-up nor hiding the panel opens the
        // chat (an open chat keeps the entries from closing the ended session).
        EXPECT_EQ(spCtrl->RestoreChatWindow(), S_OK);
        EXPECT_TRUE(tiller::sim::OpenChats().empty());
        spCtrl->Destroy();
    }
    // The switch is global, so it is put back for the tests that follow.
    keelson::sim::SetHostFeatureOn(false);
}

// --- docking into the chat window ---

class MainWinCtrlDockTest : public MainWinCtrlReadyTest {
protected:
    // Has to run before NewCtrl(1), because docking looks for the chat window during the set-up.
    // The result may be empty, which the callers assert.
    CJMComPtr<IZKWin> OpenChat(const RECT& rc) {
        tiller::sim::SetChatOpen(kUin, m_nChatType, true);
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(kUin, m_nChatType);
        if (spWin) spWin->SetRect(&rc);
        return spWin;
    }
    // Adds the chat's tab and another one to the chat window's sidebar.
    void AddTabs() {
        CJMComPtr<IZKElement> spTabs = zk::sim::FindElement(tiller::sim::ChatFrame(kUin, m_nChatType), L"YKSidebarTabCtrl");
        // A failed ASSERT leaves just this helper and not the calling test. The tab pointers then
        // stay empty.
        ASSERT_TRUE(spTabs);
        m_chatTab = zk::sim::NewTypedElement(L"tabbutton", kChatTabName, spTabs);
        m_otherTab = zk::sim::NewTypedElement(L"tabbutton", L"OtherTab", spTabs);
    }
    // As the user selects it: the tab control raises its selection event.
    void SelectTab(IJMCFMainWinCtrl* pCtrl, IZKElement* pTab) {
        // Searches in the control and not in the chat frame, so it works while docked, when the
        // sidebar with its tabs has been moved into the control.
        CJMComPtr<TabCtrlElement> spTabs = com::QueryTo<TabCtrlElement>(Find(pCtrl, L"YKSidebarTabCtrl").p());
        ASSERT_TRUE(spTabs);
        spTabs->SelectTab(pTab);
    }
    static RECT RectOf(IZKWin* pWin) {
        RECT rc{};
        pWin->GetRect(&rc);
        return rc;
    }
    CJMComPtr<IZKElement> m_chatTab, m_otherTab;
};

TEST_F(MainWinCtrlDockTest, TheChatWindowWidensAtOnceOnAWeakMachineAndSlidesOtherwise) {
    struct Case {
        const char* what;
        int nLevel;
        RECT rc;
        LONG nRight;
    };
    // The chat window needs a width of 834: 100 + 834 puts the right edge of the 600 wide window
    // at 934. The other two windows are 1000 and 1100 wide and keep their right edges at 1100 and
    // 100, the latter showing that the width counts and not the position.
    const Case cases[] = {
        {"level 34", 34, {100, 50, 700, 650}, 934},
        {"level 35", 35, {100, 50, 700, 650}, 934},
        {"wide enough", 34, {100, 50, 1100, 650}, 1100},
        {"left of the screen", 34, {-1000, 50, 100, 650}, 100},
    };
    for (const Case& c : cases) {
        zk::sim::ResetSlides();
        tiller::sim::Reset();
        tiller::sim::ClearChatViewMinSizes();
        calyx::sim::SetCPULevel(c.nLevel);
        CJMComPtr<IZKWin> spWin = OpenChat(c.rc);
        ASSERT_TRUE(spWin) << c.what;
        AddTabs();
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
        ASSERT_TRUE(spCtrl) << c.what;
        SIZE szMin{};
        // 35 is the first level that slides, and 34 still resizes at once. The two cases sit on
        // either side of that limit.
        const bool bSlide = c.nLevel >= 35;
        if (bSlide) {
            // While the slide runs, neither the window nor the minimum view width has changed.
            // Setting the minimum belongs to the end of the slide, where the window is wide enough
            // for it.
            EXPECT_EQ(RectOf(spWin).right, c.rc.right) << c.what;
            Util::ChatSession::GetChatViewMinSize(kUin, m_nChatType, &szMin);
            EXPECT_NE(szMin.cx, 822) << c.what;
            zk::sim::FinishSlides();
        }
        EXPECT_EQ(RectOf(spWin).right, c.nRight) << c.what;
        // The window grows to the right; its left edge stays where the user put it.
        EXPECT_EQ(RectOf(spWin).left, c.rc.left) << c.what;
        Util::ChatSession::GetChatViewMinSize(kUin, m_nChatType, &szMin);
        EXPECT_EQ(szMin.cx, 822) << c.what;
        spCtrl->Destroy();
    }
}

TEST_F(MainWinCtrlDockTest, TheSidebarMovesBeforeTheLeftPanelAndBackHome) {
    // Below the limit the docking is complete when NewCtrl returns, so the places can be checked
    // without finishing a slide.
    calyx::sim::SetCPULevel(34);
    CJMComPtr<IZKWin> spWin = OpenChat({100, 50, 700, 650});
    ASSERT_TRUE(spWin);
    AddTabs();
    // Fetched from the chat frame before the docking takes the sidebar out. The pointer is kept to
    // follow the same element there and back.
    CJMComPtr<IZKElement> spSidebar = zk::sim::FindElement(tiller::sim::ChatFrame(kUin, m_nChatType), L"YKSidebar");
    ASSERT_TRUE(spSidebar);
    CJMComPtr<IZKElement> spHome = zk::sim::ParentOf(spSidebar);
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
    ASSERT_TRUE(spCtrl);
    CJMComPtr<IZKElement> spMainPanel = Find(spCtrl, L"MainPanel");
    const auto children = zk::sim::ChildrenOf(spMainPanel);
    ASSERT_GE(children.size(), 2u);
    // The order of the children matters for the layout: the sidebar comes just before the left
    // panel, which stays last.
    EXPECT_EQ(children[children.size() - 2].p(), spSidebar.p());
    EXPECT_EQ(children.back().p(), Find(spCtrl, L"LeftPanel").p());
    // The chat's top panel sits in the control without its toolbar; the chat area's strip
    // loses its advert and close button while docked and gets them back after.
    CJMComPtr<IZKElement> spChatFrame = tiller::sim::ChatFrame(kUin, m_nChatType);
    CJMComPtr<IZKElement> spTopPanel = Find(spChatFrame, L"TopPanel");
    EXPECT_FALSE(spTopPanel);
    spTopPanel = Find(Find(spCtrl, L"TopFrame"), L"TopPanel");
    ASSERT_TRUE(spTopPanel);
    // Gives -1 for an element that wasn't found, so a missing one fails both the TRUE and the
    // FALSE checks.
    auto hidden = [](IZKElement* p) {
        BOOL b = -1;
        if (p != nullptr) p->IsHidden(&b);
        return b;
    };
    EXPECT_EQ(hidden(Find(spTopPanel, L"ToolbarContainer")), TRUE);
    EXPECT_EQ(hidden(Find(spChatFrame, L"BottomAdFrame")), TRUE);
    EXPECT_EQ(hidden(Find(spChatFrame, L"CloseButton")), TRUE);
    RECT rcDrop{};
    Find(spChatFrame, L"DropMenuButton")->GetMargins(&rcDrop);
    // The menu button gets a right margin of 6 while docked, and 0 again after undocking.
    EXPECT_EQ(rcDrop.right, 6);
    // The chat's message view shows plain, without its second option, while docked.
    CJMComPtr<ChatMsgCtrl> spMsgCtrl = com::QueryTo<ChatMsgCtrl>(Find(spChatFrame, L"ChatMsgCtrl").p());
    ASSERT_TRUE(spMsgCtrl);
    CJMComPtr<ChatMsgView> spView;
    ASSERT_EQ(spMsgCtrl->GetMsgView(&spView), S_OK);
    // Display style, option 2 and docked flag in one vector, read afresh at each call. Docked, it
    // must be {1, FALSE, 1}.
    auto viewState = [&] {
        INT nStyle = 0, nDocked = -1;
        BOOL bOption = -1;
        spView->GetDisplayStyle(&nStyle);
        spView->GetOption(2, &bOption);
        spMsgCtrl->GetDockedFlag(&nDocked);
        return std::vector<INT>{nStyle, bOption, nDocked};
    };
    EXPECT_EQ(viewState(), (std::vector<INT>{1, FALSE, 1}));
    // Switched while docked, so undocking has to ask the host for its present mode. Restoring a
    // style remembered from before the docking would miss this change.
    vovido::sim::SetBubbleMode(true);
    // The sidebar grows 40 while docked: the chat window gives it back on undocking.
    SIZE sz{};
    spSidebar->GetSize(&sz);
    // Growth during the docking belongs to the user's layout. The window returns to its earlier
    // 600 plus these 40, and not to the bare 600.
    spSidebar->SetSize(sz.cx + 40, sz.cy);
    EXPECT_EQ(spCtrl->RestoreChatWindow(), S_OK);
    EXPECT_EQ(zk::sim::ParentOf(spSidebar).p(), spHome.p());
    EXPECT_EQ(zk::sim::ParentOf(spTopPanel).p(), Find(spChatFrame, L"TopFrameContainer").p());
    EXPECT_EQ(hidden(Find(spTopPanel, L"ToolbarContainer")), FALSE);
    EXPECT_EQ(hidden(Find(spChatFrame, L"BottomAdFrame")), FALSE);
    EXPECT_EQ(hidden(Find(spChatFrame, L"CloseButton")), FALSE);
    Find(spChatFrame, L"DropMenuButton")->GetMargins(&rcDrop);
    EXPECT_EQ(rcDrop.right, 0);
    EXPECT_EQ(viewState(), (std::vector<INT>{2, TRUE, 0})) << "bubbles, as the host shows them";
    vovido::sim::SetBubbleMode(false);
    EXPECT_EQ(RectOf(spWin).right - RectOf(spWin).left, 600 + 40);
    // The top container and the chat area are added again after the sidebar, with their docks.
    for (const auto& [name, dwDock] : {std::pair{L"TopFrameContainer", 2u}, std::pair{L"ChatAreaFrame", 4u}}) {
        // Being the last child shows that the part was taken out and added again. Docked elements
        // are laid out in order, so the sidebar must be back before these two, and each has to get
        // its own "dock" value, 2 or 4.
        CJMComPtr<IZKElement> spPart = Find(spChatFrame, name);
        ASSERT_TRUE(spPart);
        EXPECT_EQ(zk::sim::ChildrenOf(zk::sim::ParentOf(spPart)).back().p(), spPart.p());
        CJMComPtr<IJMData> spProps;
        spPart->GetPropertyBag(&spProps);
        DWORD dw = 0;
        ASSERT_TRUE(spProps);
        spProps->GetDWord("dock", &dw);
        EXPECT_EQ(dw, dwDock);
    }
    spCtrl->Destroy();
}

// A chat window without a sidebar: the top panel still moves, docking stops before the resize
// and undocking refuses before it moves anything back.
TEST_F(MainWinCtrlDockTest, WithoutASidebarDockingStopsBeforeTheResize) {
    calyx::sim::SetCPULevel(34);
    CJMComPtr<IZKWin> spWin = OpenChat({100, 50, 700, 650});
    ASSERT_TRUE(spWin);
    CJMComPtr<IZKElement> spChatFrame = tiller::sim::ChatFrame(kUin, m_nChatType);
    // Removed before the control is made, so that the docking itself runs into the gap.
    Find(spChatFrame, L"YKSidebar")->Destroy();
    ASSERT_FALSE(Find(spChatFrame, L"YKSidebar"));
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
    ASSERT_TRUE(spCtrl);
    EXPECT_TRUE(Find(Find(spCtrl, L"TopFrame"), L"TopPanel"));
    // The right edge is still at 700: the widening comes after the sidebar's move and isn't
    // reached.
    EXPECT_EQ(RectOf(spWin).right, 700);
    // The refusal comes before any step of undocking, so the control is left as it was and the top
    // panel stays in it.
    EXPECT_EQ(spCtrl->RestoreChatWindow(), E_FAIL);
    EXPECT_TRUE(Find(Find(spCtrl, L"TopFrame"), L"TopPanel")) << "nothing is moved back";
    spCtrl->Destroy();
}

// Undocking a window that holds other chats keeps it as wide as the chat's minimum view.
TEST_F(MainWinCtrlDockTest, AWindowOfSeveralChatsKeepsTheDockedViewWidth) {
    calyx::sim::SetCPULevel(34);
    Core().RegisterService(com::IidOf<ChatFrameMgr>(), tiller::sim::NewChatFrameMgr(false));
    for (DWORD dwChats : {1u, 2u}) {
        tiller::sim::Reset();
        tiller::sim::ClearChatViewMinSizes();
        // Set after the reset and before the chat is opened, so that the control meets the right
        // number of chats from the start.
        tiller::sim::SetChatFrameChatCount(kUin, m_nChatType, dwChats);
        CJMComPtr<IZKWin> spWin = OpenChat({100, 50, 700, 650});
        ASSERT_TRUE(spWin);
        AddTabs();
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
        ASSERT_TRUE(spCtrl);
        EXPECT_EQ(RectOf(spWin).right, 934);
        EXPECT_EQ(spCtrl->RestoreChatWindow(), S_OK);
        // Docked, both windows are 834 wide. With one chat the window goes back to its 600; with
        // two it stays at 822, the docked minimum view width.
        EXPECT_EQ(RectOf(spWin).right - RectOf(spWin).left, dwChats > 1 ? 822 : 600) << dwChats;
        spCtrl->Destroy();
    }
    // The count is global simulator state, so it goes back to 0 for the tests that follow.
    tiller::sim::SetChatFrameChatCount(kUin, m_nChatType, 0);
}

TEST_F(MainWinCtrlDockTest, AMaximisedChatWindowGetsItsNormalRectangle) {
    CJMComPtr<IZKWin> spWin = OpenChat({100, 50, 700, 650});
    ASSERT_TRUE(spWin);
    AddTabs();
    HWND hWnd = nullptr;
    spWin->GetHWND(&hWnd);
    // Marks the window as maximised and gives the rectangle it would return to. Docking has to
    // widen that one, as the visible size can't change.
    win::sim::SetWindowZoomed(hWnd, true, RECT{100, 50, 700, 650});
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
    ASSERT_TRUE(spCtrl);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(hWnd, &placement));
    EXPECT_EQ(placement.rcNormalPosition.right, 934);
    // No slide runs although the fixture's CPU level of 40 would call for one, so the minimum view
    // width below is already set.
    EXPECT_TRUE(zk::sim::RunningSlides().empty());
    SIZE szMin{};
    Util::ChatSession::GetChatViewMinSize(kUin, m_nChatType, &szMin);
    EXPECT_EQ(szMin.cx, 822);
    spCtrl->Destroy();
}

TEST_F(MainWinCtrlDockTest, TheBadgeCountsWhileAnotherTabIsSelected) {
    calyx::sim::SetCPULevel(34);
    ASSERT_TRUE(OpenChat({100, 50, 700, 650}));
    AddTabs();
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
    ASSERT_TRUE(spCtrl);
    // The chat tab is selected right after docking. Its messages are in view, so the call counts
    // nothing and answers S_FALSE.
    EXPECT_EQ(spCtrl->UpdateUnreadMsgCount(FALSE, 1), S_FALSE);
    SelectTab(spCtrl, m_otherTab);
    CJMComPtr<IZKElement> spBadge = Find(m_chatTab, L"UnreadMsgCount");
    ASSERT_TRUE(spBadge);
    BOOL bHidden = FALSE;
    spBadge->IsHidden(&bHidden);
    // The badge exists as soon as another tab is selected, but stays hidden while the count is
    // zero.
    EXPECT_TRUE(bHidden);
    struct Case {
        DWORD dwTotal;
        LPCWSTR pszText;
        RECT rcPadding;
    };
    // The call adds to the count, so the test keeps the running total and passes the difference:
    // 7, then 2, 1 and 140.
    DWORD dwSoFar = 0;
    // Two digits need more room, so the side padding drops from 4 to 2 between 9 and 10. The text
    // stops at 99, as the total of 150 shows.
    for (const Case& c : {Case{7, L"7", {4, -2, 4, 0}}, Case{9, L"9", {4, -2, 4, 0}}, Case{10, L"10", {2, -2, 2, 0}},
                          Case{150, L"99", {2, -2, 2, 0}}}) {
        EXPECT_EQ(spCtrl->UpdateUnreadMsgCount(FALSE, c.dwTotal - dwSoFar), S_OK);
        dwSoFar = c.dwTotal;
        CJMBSTR bs;
        spBadge->GetText(&bs);
        EXPECT_EQ(std::wstring(static_cast<BSTR>(bs)), c.pszText) << c.dwTotal;
        RECT rc{};
        com::QueryTo<IZKElementLook>(spBadge.p())->GetPadding(&rc);
        EXPECT_EQ(std::vector<LONG>({rc.left, rc.top, rc.right, rc.bottom}),
                  std::vector<LONG>({c.rcPadding.left, c.rcPadding.top, c.rcPadding.right, c.rcPadding.bottom}))
            << c.dwTotal;
        spBadge->IsHidden(&bHidden);
        EXPECT_FALSE(bHidden) << c.dwTotal;
    }
    // Back on the chat tab: the count is gone and stays gone.
    SelectTab(spCtrl, m_chatTab);
    spBadge->IsHidden(&bHidden);
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(spCtrl->UpdateUnreadMsgCount(FALSE, 3), S_FALSE);
    spCtrl->Destroy();
}

// The sidebar's size requests while docked: only its own chat's, only with "bShow"; the chat
// window and its minimum view width follow the sidebar's wish.
TEST_F(MainWinCtrlDockTest, SidebarSizeRequests) {
    struct Case {
        const char* what;
        bool bTabCtrl;
        DWORD dwSenderUin;
        INT bShow;
        // Starts as TRUE in the refused cases and must be FALSE once the control has taken the
        // request over.
        BOOL bFlagAfter;
        // The change in the wish is added to the window's size. In the first case the width goes
        // from 834 to 834 - 200 + 260 = 894 and the height from 600 to 570.
        LONG cxAfter, cyAfter;
        // The minimum view width grows by the same 260 - 200 = 60, so the window can't later be
        // made too narrow for the sidebar. Refused requests leave it alone.
        LONG nMinGrowth;
    };
    // In the last case the window was not widened on docking, so its sum starts from 600 and gives
    // 660. The request is honoured all the same.
    const Case cases[] = {
        {"honoured", true, kUin, 1, FALSE, 834 - 200 + 260, 600 - 30, 60},
        {"another chat's sidebar", true, kUin + 1, 1, TRUE, 834, 600, 0},
        {"without bShow", true, kUin, -1, TRUE, 834, 600, 0},
        {"bShow false", true, kUin, 0, TRUE, 834, 600, 0},
        {"docked without a tab control", false, kUin, 1, FALSE, 600 - 200 + 260, 600 - 30, 60},
    };
    for (const Case& c : cases) {
        tiller::sim::Reset();
        tiller::sim::ClearChatViewMinSizes();
        calyx::sim::SetCPULevel(34);
        CJMComPtr<IZKWin> spWin = OpenChat({100, 50, 700, 650});
        ASSERT_TRUE(spWin) << c.what;
        CJMComPtr<IZKElement> spSidebar = zk::sim::FindElement(tiller::sim::ChatFrame(kUin, m_nChatType), L"YKSidebar");
        ASSERT_TRUE(spSidebar) << c.what;
        if (c.bTabCtrl)
            AddTabs();
        else
            spSidebar->RemoveChild(Find(spSidebar, L"YKSidebarTabCtrl"));
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
        ASSERT_TRUE(spCtrl) << c.what;
        SIZE szBefore{};
        // Taken after docking, so the later difference contains the request's share and not the
        // docking's own change.
        Util::ChatSession::GetChatViewMinSize(kUin, m_nChatType, &szBefore);
        // Asks for 260 by 170 in place of 200 by 200. A bShow of -1 stands for a request without
        // that key, which is refused like FALSE.
        zk::sim::SetSidebarSizeWish(spSidebar, 260, 170, 200, 200, c.bShow);
        BOOL bFlag = -1;
        ASSERT_TRUE(zk::sim::RequestSidebarSize(spSidebar, c.dwSenderUin, m_nChatType, &bFlag)) << c.what;
        EXPECT_EQ(bFlag, c.bFlagAfter) << c.what;
        const RECT rc = RectOf(spWin);
        EXPECT_EQ(rc.right - rc.left, c.cxAfter) << c.what;
        EXPECT_EQ(rc.bottom - rc.top, c.cyAfter) << c.what;
        SIZE szAfter{};
        Util::ChatSession::GetChatViewMinSize(kUin, m_nChatType, &szAfter);
        EXPECT_EQ(szAfter.cx - szBefore.cx, c.nMinGrowth) << c.what;
        // Undocks first, so the sidebar goes back to its chat frame before the control that holds
        // it is destroyed.
        spCtrl->RestoreChatWindow();
        spCtrl->Destroy();
    }
}

// Undocked, the sidebar no longer asks the control.
TEST_F(MainWinCtrlDockTest, UndockingTakesTheSizeSinkBack) {
    calyx::sim::SetCPULevel(34);
    ASSERT_TRUE(OpenChat({100, 50, 700, 650}));
    AddTabs();
    CJMComPtr<IZKElement> spSidebar = zk::sim::FindElement(tiller::sim::ChatFrame(kUin, m_nChatType), L"YKSidebar");
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl(1);
    ASSERT_TRUE(spCtrl);
    BOOL bFlag = -1;
    // The result says whether anyone listens for the request. This first call proves that the
    // control does while docked, without which the check after undocking would prove nothing.
    EXPECT_TRUE(zk::sim::RequestSidebarSize(spSidebar, kUin, m_nChatType, &bFlag));
    ASSERT_EQ(spCtrl->RestoreChatWindow(), S_OK);
    // The same request must find no listener although the control still exists, so undocking has
    // to remove the sink itself and not leave it to Destroy.
    EXPECT_FALSE(zk::sim::RequestSidebarSize(spSidebar, kUin, m_nChatType, &bFlag));
    spCtrl->Destroy();
}

}  // namespace

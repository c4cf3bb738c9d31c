// The helpers shared by entries, logic and windows: questions about a chat's conference, the
// boxes before a file or screen share, the online check and the host's panels and items.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BlueTipExpect.h"
#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "ConfStubs.h"
#include "HostFixture.h"
#include "ShareFakes.h"
#include "ICFToolbarEventExt.h"
#include "IConfMsgRouteMgr.h"
#include "base/ConfHelpers.h"
#include "calyx/AVServices.h"
#include "calyx/ConfAVGLogic.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMBufferImpl.h"
#include "win/WinUser.h"
#include "keelson/PresenceSim.h"
#include "keelson/sim.h"
#include "tiller/ChatFrameEventSim.h"
#include "tiller/sim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"

namespace {

using folio::test::CConfServiceStub;
using folio::test::CConfSessionStub;

constexpr DWORD kSelf = 10001;
// Session types and chat-frame types differ. The group is stored under session type 3 and has
// chat-frame type 1, while the discussion has session type 1 and chat-frame type 3. Mixing the two
// up in a call finds no session or the wrong chat.
constexpr DWORD kGroup = 30001;
constexpr DWORD kDiscuss = 40001;

// The parse result is not checked; the value starts out zeroed.
GUID GuidOf(const char* text) {
    GUID g{};
    com::ParseGuid(std::string_view(text), g);
    return g;
}

template <class T>
CJMComPtr<com::CComObjectNoLock<T>> Make() {
    // The returned pointer keeps the object alive, so a test can change its public fields after
    // handing the interface to the code under test.
    CJMComPtr<com::CComObjectNoLock<T>> p;
    com::MakeObject(p);
    return p;
}

// Attach takes over the new record without adding a reference, which leaves the returned pointer
// as its single owner.
CJMComPtr<tagAVGUserInfo> Member(ULONGLONG uin, BYTE cFlag) {
    CJMComPtr<tagAVGUserInfo> sp;
    sp.Attach(new tagAVGUserInfo);
    sp->uin = uin;
    sp->cFlag = cFlag;
    return sp;
}

// --- the room of a session ------------------------------------------------------------------

class CMemberList : public com::CComObjectRootEx, public IAVGUserList {
public:
    FOLIO_COM_MAP(CMemberList, IAVGUserList)
    std::vector<CJMComPtr<tagAVGUserInfo>> members;
    HRESULT STDMETHODCALLTYPE GetCount(DWORD* p) override {
        *p = static_cast<DWORD>(members.size());
        return S_OK;
    }
    // The caller receives its own reference and must release it. An index past the end fails and
    // leaves the output unwritten.
    HRESULT STDMETHODCALLTYPE GetAt(DWORD i, tagAVGUserInfo** pp) override {
        if (i >= members.size()) return E_INVALIDARG;
        members[i]->AddRef();
        *pp = members[i].p();
        return S_OK;
    }
};

// Single lookups and the whole list read the same members, so a test sets up the room in one place
// and both questions agree.
class CUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    FOLIO_COM_MAP(CUserMgr, IAVGUserMgr)
    CJMComPtr<com::CComObjectNoLock<CMemberList>> list = Make<CMemberList>();
    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG uin, tagAVGUserInfo** pp) override {
        for (const auto& m : list->members)
            if (m->uin == uin) {
                m->AddRef();
                *pp = m.p();
                return S_OK;
            }
        // An account without a record is a failure here, not an empty record; the test for the own
        // member starts from this case.
        return E_FAIL;
    }
    // The temporary pointer adds a reference for the caller through CopyTo and drops its own at
    // the end of the statement.
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** pp) override { return CJMComPtr<IAVGUserList>(list.p()).CopyTo(pp); }
};

class CContext : public com::CComObjectRootEx, public IAVGContext {
public:
    FOLIO_COM_MAP(CContext, IAVGContext)
    CJMComPtr<com::CComObjectNoLock<CUserMgr>> userMgr = Make<CUserMgr>();
    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** pp) override { return CJMComPtr<IAVGUserMgr>(userMgr.p()).CopyTo(pp); }
    // The room control is not offered, so the questions tested here have to manage with the user
    // manager alone.
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl**) override { return E_FAIL; }
};

// The top of a fixed chain: logic, context, user manager, member list. Each object creates and
// owns the one below it, so the whole room exists as soon as this one does.
class CAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CAVLogic, IConfAVGLogic)
    CJMComPtr<com::CComObjectNoLock<CContext>> context = Make<CContext>();
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** pp) override { return CJMComPtr<IAVGContext>(context.p()).CopyTo(pp); }
};

// --- the logic objects asked -------------------------------------------------------------------

class CMainPanelLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMainPanelLogic> {
public:
    // Lists the base interface too, reached through the derived one, so a query for either of them
    // succeeds.
    FOLIO_COM_MAP(CMainPanelLogic, IConfMainPanelLogic, com::Via<IConfBaseLogic, IConfMainPanelLogic>)
    BOOL bValue = FALSE;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsMainPanelVisible(BOOL* p) override {
        *p = bValue;
        return S_OK;
    }
    // The panel itself can't be had, so a caller gets no further than the visibility flag.
    HRESULT STDMETHODCALLTYPE GetMainPanel(IJMCFMainWinCtrl**) override { return E_FAIL; }
};

// Keeps two ways to a logic object apart. FindLogic looks in a map and fails on a miss, while
// GetLogic hands out avLogic whatever the key and records that key. A test can thus prove that a
// helper only looked.
class CSession : public CConfSessionStub {
public:
    DWORD dwState = 5;
    std::map<GUID, CJMComPtr<IUnknown>> found;  // FindLogic
    CJMComPtr<IUnknown> avLogic;                // GetLogic
    std::vector<GUID> gotKeys;
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* p) override {
        *p = dwState;
        return S_OK;
    }
    // A miss leaves the output untouched, so the caller has to go by the result code.
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** pp) override {
        auto it = found.find(key);
        if (it == found.end()) return E_FAIL;
        return it->second.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override {
        gotKeys.push_back(key);
        return avLogic.CopyTo(pp);
    }
};

// Sessions are stored by account and session type together: the group has one under type 3 and
// none under type 2. The output is cleared before the search, so a miss leaves null.
class CService : public CConfServiceStub {
public:
    std::map<std::pair<DWORD, LONG>, CJMComPtr<IConfSession>> sessions;
    HRESULT STDMETHODCALLTYPE GetSession(DWORD uin, LONG type, IConfSession** pp) override {
        *pp = nullptr;
        auto it = sessions.find({uin, type});
        return it == sessions.end() ? E_FAIL : it->second.CopyTo(pp);
    }
};

// --- host services -------------------------------------------------------------------------

class CRouteMgr : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMsgRouteMgr> {
public:
    FOLIO_COM_MAP(CRouteMgr, IConfMsgRouteMgr)
    BOOL bPending = TRUE;
    std::vector<std::pair<DWORD, int>> asked;
    HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD, int, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD, int, BOOL, BOOL, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndAllMsgRoute() override { return S_OK; }
    // Records the type it was asked with, which shows whether the helper converted the session
    // type first.
    HRESULT STDMETHODCALLTYPE GetInviteState(DWORD uin, int chatType, BOOL* p) override {
        asked.emplace_back(uin, chatType);
        *p = bPending;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD, int) override { return S_OK; }
};

// Reports account 20002 as busy and the others as free, and records the second argument as well.
class CBuddyAVState : public com::CComObjectRootEx, public IBuddyAVStateService {
public:
    FOLIO_COM_MAP(CBuddyAVState, IBuddyAVStateService)
    std::vector<std::pair<DWORD, DWORD>> asked;
    HRESULT STDMETHODCALLTYPE GetBuddyAVState(DWORD uin, DWORD reserved, BOOL* p) override {
        asked.emplace_back(uin, reserved);
        *p = uin == 20002 ? TRUE : FALSE;
        return S_OK;
    }
};

class CToolbarListener : public com::CComObjectRootEx, public ICFToolbarEventExt {
public:
    // Notes whether a bag came along, not its contents, so no reference to the bag is kept.
    FOLIO_COM_MAP(CToolbarListener, ICFToolbarEventExt)
    std::vector<std::pair<LONG, bool>> events;  // event, with a bag
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) override {
        events.emplace_back(nEvent, pData != nullptr);
        return S_OK;
    }
};

class ConfHelpersTest : public folio::testkit::HostFixture {
protected:
    ConfHelpersTest() {
        // The simulators keep their state outside the fixture, so leftovers of an earlier test are
        // cleared before anything is set.
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        session->avLogic = avLogic->GetUnknown();
        // Both chats lead to the same session object, so a change to it is seen from either of
        // them.
        service->sessions[{kGroup, 3}] = session.p();
        service->sessions[{kDiscuss, 1}] = session.p();
        Core().RegisterService(com::IidOf<IConfService>(), service->GetUnknown());
    }
    ~ConfHelpersTest() override {
        // The core is shut down before the simulators are cleared.
        Core().Shutdown();
        ResetWorld();
    }
    static void ResetWorld() {
        keelson::sim::Reset();
        keelson::sim::ResetPresence();
        tiller::sim::Reset();
        tiller::sim::ClearChatFrameEvents();
        calyx::sim::ClearChatTips();
        // Well above the limit that the file share check applies (14 is refused, 15 passes), so
        // tests that don't deal with weak machines are not stopped by it.
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        zk::sim::ClearMsgBoxesEx();
    }
    // Returns the live list by reference: edits take effect at the next question without
    // registering anything again.
    std::vector<CJMComPtr<tagAVGUserInfo>>& Members() { return avLogic->context->userMgr->list->members; }

    CJMComPtr<com::CComObjectNoLock<CService>> service = Make<CService>();
    CJMComPtr<com::CComObjectNoLock<CSession>> session = Make<CSession>();
    CJMComPtr<com::CComObjectNoLock<CAVLogic>> avLogic = Make<CAVLogic>();
};

// --- questions about a chat's conference --------------------------------------------------------

TEST_F(ConfHelpersTest, AChatWithoutASessionHasNoConference) {
    // 7 is neither TRUE nor FALSE, so it shows whether the helper wrote to the output at all.
    BOOL bDocument = 7;
    EXPECT_EQ(GetConfSessionState(kGroup, 2), 0u);
    EXPECT_EQ(QueryMainPanelLogicState(kGroup, 2), 0u);
    EXPECT_FALSE(IsShareRunningInSession(kGroup, 2, &bDocument));
    EXPECT_FALSE(IsOtherMemberSharing(kGroup, 2, &bDocument));
    EXPECT_FALSE(IsSelfAVUserInState(kGroup, 2));
    EXPECT_EQ(bDocument, 7) << "nothing was examined";
}

// A session without a main-panel logic gives 0, the same as a hidden panel. Once the object is in
// the map, its TRUE comes back as 1.
TEST_F(ConfHelpersTest, StateAndMainPanelValueOfTheSession) {
    session->dwState = 4;
    EXPECT_EQ(GetConfSessionState(kGroup, 3), 4u);
    EXPECT_EQ(QueryMainPanelLogicState(kGroup, 3), 0u) << "no main-panel logic";
    auto panel = Make<CMainPanelLogic>();
    panel->bValue = TRUE;
    session->found[com::IidOf<IConfMainPanelLogic>()] = panel->GetUnknown();
    EXPECT_EQ(QueryMainPanelLogicState(kGroup, 3), 1u);
    EXPECT_TRUE(session->gotKeys.empty()) << "the logic object is found, never created";
}

// A share runs when the upper half of the state is 0 and the lower half is 1, 3 or 4, and 3 alone
// is a document. The pair 3/1 becomes 0x0000000100000003 and does not count, although its lower
// half matches.
TEST_F(ConfHelpersTest, OwnShareRunsOnlyForTheThreeShareTypes) {
    auto toolbar = Make<folio::test::CShareStateLogic>();
    session->found[com::IidOf<IConfToolbarMgrLogic>()] = toolbar->GetUnknown();
    const struct {
        DWORD state, subState;
        bool running, document;
    } cases[] = {
        {1, 0, true, false}, {3, 0, true, true},   {4, 0, true, false}, {3, 1, false, false},
        {1, 2, false, false}, {0, 0, false, false}, {2, 0, false, false}, {7, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.subState));
        // The cast has to come before the shift: shifting a 32-bit value by 32 is undefined.
        toolbar->ullState = (static_cast<ULONGLONG>(c.subState) << 32) | c.state;
        // A 7 left in place would read as a document below, so the helper has to write FALSE even
        // when no share runs.
        BOOL bDocument = 7;
        EXPECT_EQ(IsShareRunningInSession(kGroup, 3, &bDocument) != FALSE, c.running);
        EXPECT_EQ(bDocument != FALSE, c.document);
        // The document output is optional; without it the answer must be the same.
        EXPECT_EQ(IsShareRunningInSession(kGroup, 3, nullptr) != FALSE, c.running);
    }
}

// The own record is skipped before its flag is looked at, and the first other member who shares
// decides the kind. In the third case the own screen is skipped, 20002 has audio only, and 20003
// gives TRUE; the screen of 20004 no longer matters.
TEST_F(ConfHelpersTest, AnotherMemberSharingNeverCountsTheOwnAccount) {
    const BYTE kScreen = 0x11, kDocument = 0x31, kAudio = 0x02;
    const struct {
        const char* name;
        std::vector<std::pair<ULONGLONG, BYTE>> members;
        bool sharing;
        BOOL document;  // 7: not written
    } cases[] = {
        {"only the own account shares", {{kSelf, kScreen}}, false, 7},
        {"own share, then a member in audio", {{kSelf, kDocument}, {20002, kAudio}}, false, FALSE},
        {"first sharer is a document", {{kSelf, kScreen}, {20002, kAudio}, {20003, kDocument}, {20004, kScreen}}, true,
         TRUE},
        {"first sharer is a screen", {{20002, kScreen}, {20003, kDocument}}, true, FALSE},
        {"kind 4 is no share here", {{20002, 0x41}}, false, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Members().clear();
        for (const auto& [uin, flag] : c.members) Members().push_back(Member(uin, flag));
        // Stays 7 if no other member was looked at. One other member in audio is enough to have
        // FALSE written.
        BOOL bDocument = 7;
        EXPECT_EQ(IsOtherMemberSharing(kGroup, 3, &bDocument) != FALSE, c.sharing);
        EXPECT_EQ(bDocument, c.document);
    }
    // The session hands out the room logic for any key, so a wrong key would not fail by itself;
    // this check catches it.
    for (const GUID& key : session->gotKeys) EXPECT_EQ(key, com::IidOf<IConfAVGLogic>());
}

// Being listed is not enough. The own record with flag 0x05 gives FALSE, and the same record with
// 0x02 gives TRUE.
TEST_F(ConfHelpersTest, OwnMemberInTheRoom) {
    EXPECT_FALSE(IsSelfAVUserInState(kGroup, 3)) << "no own record";
    Members() = {Member(20002, 0x01), Member(kSelf, 0x05)};
    EXPECT_FALSE(IsSelfAVUserInState(kGroup, 3)) << "the own member left";
    // The own record was put in last, so this changes it in the live list; the helper must read it
    // afresh at the next call.
    Members().back()->cFlag = 0x02;
    EXPECT_TRUE(IsSelfAVUserInState(kGroup, 3));
}

TEST_F(ConfHelpersTest, PendingInviteAndBuddyBusy) {
    // Without the service the answer is no, rather than an error that an entry would have to
    // handle.
    EXPECT_FALSE(HasPendingInvite(kGroup, 3)) << "no routing manager";
    auto route = Make<CRouteMgr>();
    Core().RegisterService(com::IidOf<IConfMsgRouteMgr>(), route->GetUnknown());
    EXPECT_TRUE(HasPendingInvite(kGroup, 3));
    route->bPending = FALSE;
    EXPECT_FALSE(HasPendingInvite(kDiscuss, 1));
    // The first question went in as session type 3 and arrived as 1, the second went in as 1 and
    // arrived as 3. The call made before registration left no trace.
    EXPECT_EQ(route->asked, (std::vector<std::pair<DWORD, int>>{{kGroup, 1}, {kDiscuss, 3}}))
        << "asked with the chat-frame type of the session";

    EXPECT_FALSE(IsBuddyAVBusy(20002)) << "no buddy state service";
    auto busy = Make<CBuddyAVState>();
    Core().RegisterService(com::IidOf<IBuddyAVStateService>(), busy->GetUnknown());
    EXPECT_TRUE(IsBuddyAVBusy(20002));
    EXPECT_FALSE(IsBuddyAVBusy(20003));
    // The second argument is passed as 0 both times.
    EXPECT_EQ(busy->asked, (std::vector<std::pair<DWORD, DWORD>>{{20002, 0}, {20003, 0}}));
}

// --- prompts and checks ----------------------------------------------------------------------------

TEST_F(ConfHelpersTest, OfflineUserGetsTheNotOnlineTip) {
    // The question itself has a side effect, but only for an offline user; being online must leave
    // the chat without a tip.
    EXPECT_TRUE(IsSelfOnline(kGroup, 1));
    EXPECT_TRUE(calyx::sim::ChatTips().empty());

    keelson::sim::SetOnline(kSelf, false);
    EXPECT_FALSE(IsSelfOnline(kGroup, 1));
    const auto tips = calyx::sim::ChatTips();
    ASSERT_EQ(tips.size(), 1u);
    // The chat type given to the helper reaches the tip unchanged, so callers pass the chat-frame
    // type here and not the session type.
    folio::test::ExpectBlueTip(tips[0], kGroup, 1, L"Conference_Tips_NotOnlineRequest", 5000);
    EXPECT_TRUE(HasLog(L"Calyx", L"IsSelfOnline | Conference_Tips_NotOnlineRequest"));
}

// The refusal box needs the chat window as its parent, so the chat is opened first, under
// chat-frame type 1, although the helper is asked with session type 3.
TEST_F(ConfHelpersTest, FileShareRefusedWhileAnotherMemberShares) {
    tiller::sim::SetChatOpen(kGroup, 1, true);
    CJMComPtr<IZKWin> window;
    tiller::sim::ChatFrame(kGroup, 1)->GetOwnerWin(&window);
    // The first element names its type because the loop could not deduce one from nested braces
    // alone; the second converts to it.
    for (const auto& [flag, text] : {std::pair<BYTE, const wchar_t*>{0x31, L"Conference_ErrorTips_FileEntry_OtherFolio"},
                                     {0x11, L"Conference_ErrorTips_FileEntry_OtherScreenShare"}}) {
        SCOPED_TRACE(flag);
        // Cleared in each pass, since the box of the first flag would otherwise be counted with
        // the second.
        vovido::sim::ClearMessageBoxes();
        Members() = {Member(20002, flag)};
        EXPECT_FALSE(CheckCanStartFileShare(kGroup, 3));
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
        EXPECT_EQ(boxes[0].uType, 0x40u);
        EXPECT_EQ(boxes[0].pParent, static_cast<IUnknown*>(window.p())) << "over the chat window";
    }
    // The question about other members comes first and ends the check, so the processor level is
    // not even read.
    EXPECT_TRUE(calyx::sim::CPULevelQueries().empty()) << "the machine is not rated then";
}

// Walks through the later steps in turn, with no member in the room: a weak machine is refused
// with a tip, an own running share passes without a question, and otherwise the user is asked and
// the answer decides.
TEST_F(ConfHelpersTest, FileShareChecksInOrder) {
    auto toolbar = Make<folio::test::CShareStateLogic>();
    session->found[com::IidOf<IConfToolbarMgrLogic>()] = toolbar->GetUnknown();

    calyx::sim::SetCPULevel(14);
    EXPECT_FALSE(CheckCanStartFileShare(kGroup, 3));
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty()) << "the weak machine gets its tip, no box";
    ASSERT_EQ(calyx::sim::ChatTips().size(), 1u);
    EXPECT_EQ(calyx::sim::ChatTips()[0].text, L"Conference_LowQualityPC_ErrorText");

    calyx::sim::SetCPULevel(15);
    // Lower half 3 and upper half 0 is a running document share, so there is nothing left to ask.
    toolbar->ullState = 3;
    EXPECT_TRUE(CheckCanStartFileShare(kGroup, 3)) << "the own share runs: no question";
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());

    // Ends the own share; otherwise the helper would return before it reaches the question below.
    toolbar->ullState = 0;
    const struct {
        DWORD uin, type;
        INT answer;
        const wchar_t* text;
        bool result;
    } asks[] = {
        {kDiscuss, 1, IDOK, L"Conference_ErrorTips_FileEntry_Discuss", true},
        {kDiscuss, 1, IDCANCEL, L"Conference_ErrorTips_FileEntry_Discuss", false},
        {kGroup, 3, IDOK, L"Conference_ErrorTips_FileEntry_Buddy", true},
    };
    for (const auto& a : asks) {
        SCOPED_TRACE(a.answer);
        vovido::sim::ClearMessageBoxes();
        // Queued before the call, because the simulated box returns its answer at once instead of
        // waiting for a user.
        vovido::sim::QueueMessageBoxAnswer(a.answer);
        EXPECT_EQ(CheckCanStartFileShare(a.uin, a.type) != FALSE, a.result);
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        // The wording depends on the chat: a discussion has its own text, while the group gets the
        // one named after the buddy.
        EXPECT_EQ(boxes[0].text, a.text);
        EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
        EXPECT_EQ(boxes[0].uType, 0x41u);
    }
}

TEST_F(ConfHelpersTest, SwitchToScreenShareWhenTheUserAgrees) {
    // Has to come before the factory is registered below, as it covers the case where the box
    // can't be created.
    ConfirmSwitchToScreenShare(L"switch?", nullptr);  // no box class: nothing happens
    EXPECT_TRUE(zk::sim::MsgBoxesEx().empty());

    Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), zk::sim::CreateMsgBoxEx);
    auto listener = Make<CToolbarListener>();
    // The helper does not call a toolbar directly; the switch goes out as an event to registered
    // extensions, and this listener receives it.
    Core().RegisterExtension(com::IidOf<ICFToolbarEventExt>(), GUID_NULL, nullptr, listener->GetUnknown());
    tiller::sim::SetChatOpen(kGroup, 1, true);
    CJMComPtr<IZKFrame> frame = tiller::sim::ChatFrame(kGroup, 1);

    // IDOK is queued first to show that the common yes answer does not start the switch.
    zk::sim::QueueMsgBoxExAnswer({IDOK, false, {}});
    ConfirmSwitchToScreenShare(L"Share the screen instead?", frame);
    EXPECT_TRUE(listener->events.empty()) << "only answer 13 switches";

    zk::sim::QueueMsgBoxExAnswer({13, false, {}});
    ConfirmSwitchToScreenShare(L"Share the screen instead?", frame);
    // Exactly one event over both rounds, sent without a bag.
    EXPECT_EQ(listener->events, (std::vector<std::pair<LONG, bool>>{{CFToolbarDef::TEvent_ShareScreen, false}}));

    const auto boxes = zk::sim::MsgBoxesEx();
    // Both rounds opened a box, whatever the answer was. The checks below read the second one,
    // which is the one that led to the switch.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].pParent, static_cast<IUnknown*>(frame.p()));
    EXPECT_EQ(boxes[1].name, L"MsgBoxEx");
    EXPECT_EQ(boxes[1].okText, L"Folio_ScreenShare");
    EXPECT_EQ(boxes[1].cancelText, L"Cancel") << "from the host's own strings";
    EXPECT_EQ(boxes[1].title, L"TitlePrompt");
    EXPECT_EQ(boxes[1].prompt, L"Share the screen instead?");
    EXPECT_EQ(boxes[1].dwStyle, 9u);
}

// --- the host's panels and items -----------------------------------------------------------------

TEST_F(ConfHelpersTest, SidebarPanelsAndToolbarItemsAreRefreshed) {
    // Used twice: it is the item of the first expected update and the id carried by the tab
    // selection event at the end.
    const GUID groupPanel = GuidOf("{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}");
    ShowGroupSidebarConfPanel(kGroup);
    UpdateBuddyConfToolbarItems(20002);
    ShowBuddySidebarInvitePanel(20003);
    UpdateDiscussConfToolbarItems(kDiscuss);

    // The four calls leave eight updates in call order: index 0 from the group panel, 1 to 3 from
    // the buddy toolbar, 4 from the invite panel and 5 to 7 from the discussion toolbar.
    const auto& items = Core().UpdateItems();
    const struct {
        const char* point;
        const char* item;
    } expected[] = {
        {"{8FE711E1-796A-46CB-B734-F31F962369BB}", "{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}"},
        {"{9D20D179-705F-4BDD-8067-2D6427B53490}", "{E2A2BE5A-ED5F-4B2E-BC4A-54A90073783B}"},
        {"{9D20D179-705F-4BDD-8067-2D6427B53490}", "{943306B1-0122-43D8-AE45-99C92A6AE35A}"},
        {"{9D20D179-705F-4BDD-8067-2D6427B53490}", "{FAF61A7E-5D50-4F8B-A320-BF682016A8FA}"},
        {"{8FE711E1-796A-46CB-B734-F31F962369BB}", "{76AD4523-CE6E-46DD-8C4F-404771495440}"},
        {"{73096E19-2142-4DD5-97DF-7C3F62578E2A}", "{1BC3F4F6-05A0-48A1-90E8-7B5469297476}"},
        {"{73096E19-2142-4DD5-97DF-7C3F62578E2A}", "{C94B4E0B-ECD3-473D-AFEE-E5D7241C2740}"},
        {"{73096E19-2142-4DD5-97DF-7C3F62578E2A}", "{EA6AF8BD-E52D-4E62-BF64-07EFE1446B72}"},
    };
    // Must stop the test on a different size, because the loop and the fixed indexes after it read
    // both lists side by side.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].point, GuidOf(expected[i].point));
        EXPECT_EQ(items[i].item, GuidOf(expected[i].item));
        EXPECT_EQ(items[i].target, L"default");
        ASSERT_TRUE(items[i].data);
    }
    DWORD dw = 0;
    // Preset to a value that is not expected below, so a missing field can't pass for a real one.
    INT n = -1;
    EXPECT_EQ(items[0].data->GetDWord("dwUin", &dw), S_OK);
    EXPECT_EQ(dw, kGroup);
    // The sidebar data carries the chat-frame type: 1 for the group here, and 0 for the buddy in
    // item 4.
    EXPECT_EQ(items[0].data->GetInt("nChatFrameType", &n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(items[3].data->GetDWord("dwUin", &dw), S_OK);
    EXPECT_EQ(dw, 20002u);
    EXPECT_EQ(items[4].data->GetDWord("dwUin", &dw), S_OK);
    EXPECT_EQ(dw, 20003u);
    EXPECT_EQ(items[4].data->GetInt("nChatFrameType", &n), S_OK);
    EXPECT_EQ(n, 0);
    // Discussion items carry their number under a key of their own, not under dwUin as the buddy
    // and group items do.
    EXPECT_EQ(items[7].data->GetDWord("dwDiscussUin", &dw), S_OK);
    EXPECT_EQ(dw, kDiscuss);

    // Selecting a tab takes another road than the refreshes: it sends event 215 to the group's
    // chat frame, with the panel id in the bag.
    SelectGroupSidebarConfTab(kGroup);
    const auto events = tiller::sim::ChatFrameEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwUin, kGroup);
    EXPECT_EQ(events[0].nChatType, 1);
    EXPECT_EQ(events[0].nEvent, 215u);
    GUID guid = GUID_NULL;
    // Checked before use, because the next line reads through the pointer.
    ASSERT_TRUE(events[0].spData);
    EXPECT_EQ(events[0].spData->GetGUID("guid", &guid), S_OK);
    EXPECT_EQ(guid, groupPanel);
}

}  // namespace

// --- small holders -----------------------------------------------------------------------------

namespace {

TEST(HeldHelpers, DestroyHeldWindowDestroysOnceAndClearsTheHolder) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = ::DefWindowProcW;
    cls.lpszClassName = L"FolioHeldTest";
    ::RegisterClassExW(&cls);
    // A real window is needed here, since the test asks the system afterwards whether the handle
    // still exists.
    HWND hWnd = ::CreateWindowExW(0, L"FolioHeldTest", L"held", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // A copy of the handle, because the call clears the holder and the old value is needed to ask
    // about the window.
    const HWND hHeld = hWnd;
    DestroyHeldWindow(&hWnd);
    EXPECT_EQ(hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hHeld));
    DestroyHeldWindow(&hWnd);  // an empty holder stays empty
    EXPECT_EQ(hWnd, nullptr);
    // A null address of the holder is accepted too and does nothing.
    DestroyHeldWindow(nullptr);
    ::UnregisterClassW(L"FolioHeldTest", nullptr);
}

// Three kinds count as empty: no buffer at all, a buffer that was never filled, and one that was
// shrunk to nothing.
TEST(HeldHelpers, IsBufferEmptyForEveryKindOfHolder) {
    CJMComPtr<IJMBuffer> spNone;
    CJMComPtr<IJMBuffer> spEmpty;
    CJMComPtr<IJMBuffer> spFull;
    ASSERT_TRUE(SUCCEEDED(CJMBufferImpl::Create(&spEmpty)) && spEmpty);
    ASSERT_TRUE(SUCCEEDED(CJMBufferImpl::Create(&spFull)) && spFull);
    const BYTE bytes[] = {1, 2, 3};
    ASSERT_TRUE(SUCCEEDED(spFull->SetData(bytes, 3)));
    EXPECT_TRUE(IsBufferEmpty(spNone));
    EXPECT_TRUE(IsBufferEmpty(spEmpty));
    EXPECT_FALSE(IsBufferEmpty(spFull));
    // The same object held three bytes a moment ago, so the answer must follow the present length
    // and not whether data was ever set.
    ASSERT_TRUE(SUCCEEDED(spFull->Resize(0)));
    EXPECT_TRUE(IsBufferEmpty(spFull));
}

// The array is four bytes longer than the record. Those last bytes keep 0xAB and would show a
// write past the end, and the first loop would show one that stops short.
TEST(HeldHelpers, ZeroRecord36TouchesExactlyThirtySixBytes) {
    BYTE record[40];
    std::memset(record, 0xAB, sizeof(record));
    ZeroRecord36(record);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(record[i], 0) << i;
    for (int i = 36; i < 40; ++i) EXPECT_EQ(record[i], 0xAB) << i;
    // A null record is ignored; without that check this call would write through a null pointer.
    ZeroRecord36(nullptr);
}

}  // namespace

// --- the conference's parent window ---------------------------------------------------------------

TEST_F(ConfHelpersTest, ConfParentWindowFallsBackToTheChatViewAndIsNullWithoutOne) {
    // The chat windows are opened by chat-frame type, so session type 3 is converted once and the
    // result used for all simulator calls below.
    const int nChatType = tagConfSessionID(kGroup, 3).GetChatType();
    CJMComPtr<IZKElement> spFrame;
    EXPECT_EQ(GetConfParentWindow(kGroup, 3, &spFrame), nullptr);
    // With no chat open the frame output stays empty as well, so a caller can test either result.
    EXPECT_FALSE(spFrame);

    ASSERT_TRUE(tiller::sim::SetChatOpen(kGroup, nChatType, true));
    CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(kGroup, nChatType);
    ASSERT_TRUE(spWin);
    HWND hChat = nullptr;
    spWin->GetHWND(&hChat);
    ASSERT_NE(hChat, nullptr);
    // No conference window exists in this test, so the helper gives the handle of the chat window,
    // and the chat's view frame along with it.
    EXPECT_EQ(GetConfParentWindow(kGroup, 3, &spFrame), hChat);
    CJMComPtr<IZKFrame> spView = tiller::sim::ChatViewFrame(kGroup, nChatType);
    ASSERT_TRUE(spFrame && spView);
    // The two pointers have different interface types and may differ in value for one object. COM
    // promises a stable pointer only for IUnknown, so both are converted before comparing.
    EXPECT_EQ(com::QueryTo<IUnknown>(spFrame.p()).p(), com::QueryTo<IUnknown>(spView.p()).p());
    // The frame output is optional; leaving it out does not change the window found.
    EXPECT_EQ(GetConfParentWindow(kGroup, 3, nullptr), hChat);
}

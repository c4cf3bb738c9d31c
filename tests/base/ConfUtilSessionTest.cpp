// Session look-ups through the conference service, chat windows and their elements, and
// the questions about discussions.
#include <gtest/gtest.h>

#include "DiscFlagMgrLink.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ConfStubs.h"
#include "base/ConfUtil.h"
#include "HostFixture.h"
#include "calyx/ConfAVGLogic.h"
#include "base/CoreUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussMgr.h"
#include "keelson/sim.h"
#include "tiller/ChatSession.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace {

using folio::test::CConfAdapterLogicStub;
using folio::test::CConfRoomInfoStub;
using folio::test::CConfServiceStub;
using folio::test::CConfSessionStub;

// Creates a stub COM object and returns it in a smart pointer to the concrete class, so tests can
// reach the public fields of the stub as well as its interfaces.
template <class T>
CJMComPtr<com::CComObjectNoLock<T>> Make() {
    CJMComPtr<com::CComObjectNoLock<T>> p;
    com::MakeObject(p);
    return p;
}

// --- the audio/video logic object of a session and its context -----------------------------

class CUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    FOLIO_COM_MAP(CUserMgr, IAVGUserMgr)
    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG, tagAVGUserInfo**) override { return E_NOTIMPL; }
    // The methods of this class can stay unimplemented because the tests only compare the object's
    // address and its reference count.
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList**) override { return E_NOTIMPL; }
};

class CRoomCtrl : public com::CComObjectRootEx, public IAVGRoomCtrl {
public:
    FOLIO_COM_MAP(CRoomCtrl, IAVGRoomCtrl)
    HRESULT STDMETHODCALLTYPE IsUserMuted(ULONGLONG, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MuteUser(ULONGLONG, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnmuteUser(ULONGLONG, DWORD) override { return E_NOTIMPL; }
};

class CContext : public com::CComObjectRootEx, public IAVGContext {
public:
    FOLIO_COM_MAP(CContext, IAVGContext)
    CJMComPtr<IAVGUserMgr> userMgr;
    // Both members can be set to null by a test to cut off one branch while the other still works.
    CJMComPtr<IAVGRoomCtrl> roomCtrl;
    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** pp) override { return Give(userMgr, pp); }
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl** pp) override { return Give(roomCtrl, pp); }

private:
    // Shared by the two getters: success depends only on whether the member is set, so a null
    // userMgr yields E_FAIL from GetUserMgr without affecting GetRoomCtrl.
    template <class I>
    static HRESULT Give(const CJMComPtr<I>& p, I** pp) {
        p.CopyTo(pp);
        return p ? S_OK : E_FAIL;
    }
};

class CAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CAVLogic, IConfAVGLogic)
    CJMComPtr<IAVGContext> context;
    // Fails when no context is set, which ends the path from session to user manager or room
    // control one step before the context's own getters.
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** pp) override {
        context.CopyTo(pp);
        return context ? S_OK : E_FAIL;
    }
};

// Something that is no audio/video logic object.
class CNotAVLogic : public com::CComObjectRootEx, public IAVGRoomCtrl {
public:
    // The map names IAVGRoomCtrl and not IConfAVGLogic. A session holding this object therefore
    // returns a non-null logic object that still cannot lead to a context.
    FOLIO_COM_MAP(CNotAVLogic, IAVGRoomCtrl)
    HRESULT STDMETHODCALLTYPE IsUserMuted(ULONGLONG, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MuteUser(ULONGLONG, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnmuteUser(ULONGLONG, DWORD) override { return E_NOTIMPL; }
};

// --- the conference service, its sessions and rooms ------------------------------------------

class CSession : public CConfSessionStub {
public:
    // Kept as plain IUnknown so that a test can put in an object of the wrong kind, such as
    // CNotAVLogic.
    CJMComPtr<IUnknown> avLogic;
    CJMComPtr<IConfAdapterLogic> adapter;
    // Records the key of each GetLogic call, since the stub returns the same object whatever key
    // it gets; a wrong key would otherwise go unnoticed.
    std::vector<GUID> logicKeys;
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override {
        logicKeys.push_back(key);
        avLogic.CopyTo(pp);
        return avLogic ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** pp) override {
        adapter.CopyTo(pp);
        return adapter ? S_OK : E_FAIL;
    }
};

// A room with settable application and share types that also counts reads of the share type.
class CRoom : public CConfRoomInfoStub {
public:
    DWORD appType = 0;
    DWORD shareType = 0;
    int shareReads = 0;
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override {
        if (p == nullptr) return E_INVALIDARG;
        *p = appType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ShareType(DWORD* p) override {
        // Counted before the null check, so even a call with a null output shows up as a read.
        ++shareReads;
        if (p == nullptr) return E_INVALIDARG;
        *p = shareType;
        return S_OK;
    }
};

// Conference service backed by two maps keyed by uin and type. A test adds or removes entries to
// decide which sessions and rooms exist.
class CService : public CConfServiceStub {
public:
    std::map<std::pair<DWORD, LONG>, CJMComPtr<IConfSession>> sessions;
    std::map<std::pair<DWORD, LONG>, CJMComPtr<IConfRoomInfo>> rooms;
    // Counts GetSession calls only; FindRoomInfo leaves it alone. It lets a test tell a request
    // rejected beforehand from one the service answered with a failure.
    int sessionRequests = 0;
    HRESULT STDMETHODCALLTYPE GetSession(DWORD uin, LONG type, IConfSession** pp) override {
        ++sessionRequests;
        return Find(sessions, uin, type, pp);
    }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD uin, LONG type, IConfRoomInfo** pp) override {
        return Find(rooms, uin, type, pp);
    }

private:
    // Common look-up for both maps. The output is cleared before the search, so a miss returns
    // E_FAIL with a null pointer and not with whatever the caller held before.
    template <class I>
    static HRESULT Find(const std::map<std::pair<DWORD, LONG>, CJMComPtr<I>>& map, DWORD uin, LONG type, I** pp) {
        if (pp == nullptr) return E_POINTER;
        *pp = nullptr;
        auto it = map.find({uin, type});
        if (it == map.end()) return E_FAIL;
        return it->second.CopyTo(pp);
    }
};

class ConfUtilSessionTest : public folio::testkit::HostFixture {
protected:
    // Wires up a complete path: service, session (500, 3), logic object, context, then user
    // manager and room control. Nothing is registered with the core here, so a test starts without
    // a conference service or discussion manager until it installs one.
    ConfUtilSessionTest() {
        // The simulators are driven through free functions, so their state does not belong to the
        // fixture object. It is reset here and again in the destructor to keep tests independent.
        keelson::sim::Reset();
        tiller::sim::Reset();
        service = Make<CService>();
        session = Make<CSession>();
        userMgr = Make<CUserMgr>();
        roomCtrl = Make<CRoomCtrl>();
        context = Make<CContext>();
        avLogic = Make<CAVLogic>();
        adapter = Make<CConfAdapterLogicStub>();
        context->userMgr = userMgr.p();
        context->roomCtrl = roomCtrl.p();
        avLogic->context = context.p();
        session->avLogic = avLogic->GetUnknown();
        session->adapter = adapter.p();
        service->sessions[{500, 3}] = session.p();
    }
    ~ConfUtilSessionTest() override {
        // The core is shut down before the simulators are reset, because a discussion manager made
        // by the keelson simulator may still be registered with it.
        Core().Shutdown();
        keelson::sim::Reset();
        tiller::sim::Reset();
    }
    // Called by the tests themselves, so that they can check the answer without a service first.
    void InstallService() { Core().RegisterService(com::IidOf<IConfService>(), service->GetUnknown()); }
    void InstallDiscussMgr() {
        discussMgr = keelson::sim::NewDiscussMgr();
        Core().RegisterService(com::IidOf<IDiscussMgr>(), discussMgr);
    }

    CJMComPtr<com::CComObjectNoLock<CService>> service;
    // The fixture keeps its own reference to each stub, so a test can detach one from the path and
    // later put the same object back.
    CJMComPtr<com::CComObjectNoLock<CSession>> session;
    CJMComPtr<com::CComObjectNoLock<CUserMgr>> userMgr;
    CJMComPtr<com::CComObjectNoLock<CRoomCtrl>> roomCtrl;
    CJMComPtr<com::CComObjectNoLock<CContext>> context;
    CJMComPtr<com::CComObjectNoLock<CAVLogic>> avLogic;
    CJMComPtr<com::CComObjectNoLock<CConfAdapterLogicStub>> adapter;
    CJMComPtr<IUnknown> discussMgr;
};

// --- session look-ups --------------------------------------------------------------------------

TEST_F(ConfUtilSessionTest, SessionOfTheConferenceService) {
    CJMComPtr<IConfSession> found;
    EXPECT_FALSE(ConfUtil::GetSession(500, 3, &found)) << "no service yet";
    InstallService();
    EXPECT_FALSE(ConfUtil::GetSession(0, 3, &found));
    EXPECT_FALSE(ConfUtil::GetSession(500, 3, nullptr));
    EXPECT_EQ(service->sessionRequests, 0) << "uin 0 and a null output never reach the service";
    // The type is part of the key: uin 500 exists with type 3 only, so type 2 must miss and leave
    // the output null.
    EXPECT_FALSE(ConfUtil::GetSession(500, 2, &found));
    EXPECT_FALSE(found);
    ASSERT_TRUE(ConfUtil::GetSession(500, 3, &found));
    EXPECT_EQ(found.p(), static_cast<IConfSession*>(session.p()));

    CJMComPtr<IConfAdapterLogic> logic;
    ASSERT_TRUE(ConfUtil::GetSessionAdapterLogic(500, 3, &logic));
    EXPECT_EQ(logic.p(), static_cast<IConfAdapterLogic*>(adapter.p()));
    // Emptied so that the null check after the failing calls below says something about them and
    // not about the earlier success.
    logic = nullptr;
    EXPECT_FALSE(ConfUtil::GetSessionAdapterLogic(501, 3, &logic));
    // The session is still found here; only its adapter is missing, which is a different failure
    // from the unknown uin 501 above.
    session->adapter = nullptr;
    EXPECT_FALSE(ConfUtil::GetSessionAdapterLogic(500, 3, &logic));
    EXPECT_FALSE(logic);
}

// Each row breaks the path from the session to its audio/video objects at one step.
TEST_F(ConfUtilSessionTest, AudioVideoObjectsOfASession) {
    InstallService();
    auto notAV = Make<CNotAVLogic>();
    const struct {
        const char* name;
        std::function<void()> breakIt;
        // Expected results of the two look-ups that go through the service with uin 500 and type
        // 3.
        bool userMgr, roomCtrl;
        // Differs from userMgr only in the "no session" row: emptying the service's map does not
        // matter to a caller that already holds the session.
        bool userMgrOfSession;  // from the session in hand, without the service
    } cases[] = {
        {"complete", [] {}, true, true, true},
        {"no session", [&] { service->sessions.clear(); }, false, false, true},
        {"no logic object", [&] { session->avLogic = nullptr; }, false, false, false},
        {"logic object of another kind", [&] { session->avLogic = notAV->GetUnknown(); }, false, false, false},
        {"no context", [&] { avLogic->context = nullptr; }, false, false, false},
        {"no user manager", [&] { context->userMgr = nullptr; }, false, true, false},
        {"no room control", [&] { context->roomCtrl = nullptr; }, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repairs the whole path before the row breaks its one step. Without this, the damage of
        // earlier rows would add up and later rows would fail for the wrong reason.
        service->sessions[{500, 3}] = session.p();
        session->avLogic = avLogic->GetUnknown();
        avLogic->context = context.p();
        context->userMgr = userMgr.p();
        context->roomCtrl = roomCtrl.p();
        c.breakIt();
        // Drops the keys of the previous row, so the check below covers only the calls made in
        // this one.
        session->logicKeys.clear();

        CJMComPtr<IAVGUserMgr> mgr;
        // The bool conversion makes the comparison one of true or false, whatever non-zero value a
        // BOOL result may carry.
        EXPECT_EQ(bool(ConfUtil::GetSessionAVUserMgr(500, 3, &mgr)), c.userMgr);
        EXPECT_EQ(mgr.p(), c.userMgr ? static_cast<IAVGUserMgr*>(userMgr.p()) : nullptr);
        CJMComPtr<IAVGRoomCtrl> ctrl;
        EXPECT_EQ(bool(ConfUtil::GetSessionAVRoomCtrl(500, 3, &ctrl)), c.roomCtrl);
        EXPECT_EQ(ctrl.p(), c.roomCtrl ? static_cast<IAVGRoomCtrl*>(roomCtrl.p()) : nullptr);
        // The list stays empty in the "no session" row, where no session is reached, and the loop
        // then checks nothing.
        for (const GUID& key : session->logicKeys) EXPECT_EQ(key, com::IidOf<IConfAVGLogic>());

        // The same path from a session in hand.
        CJMComPtr<IAVGUserMgr> ofSession;
        EXPECT_EQ(bool(GetAVUserMgrOfSession(session, &ofSession)), c.userMgrOfSession);
        EXPECT_EQ(ofSession.p(), c.userMgrOfSession ? static_cast<IAVGUserMgr*>(userMgr.p()) : nullptr);
    }
    // The pointers filled in the loop are local to its body and are gone by now. The count of 2
    // also relies on the last row breaking the room control: had "no user manager" come last, the
    // context would hold no reference and the count would be 1.
    EXPECT_EQ(userMgr->RefCount(), 2u) << "the context's and ours: every handed-out reference came back";
}

TEST_F(ConfUtilSessionTest, RoomAppAndShareType) {
    auto room = Make<CRoom>();
    // 77 is a marker that differs from the types set below, so an output that still reads 77 was
    // not written.
    DWORD app = 77, share = 77;
    EXPECT_EQ(ConfUtil::GetRoomAppAndShareType(500, 3, &app, &share), E_FAIL) << "no service";
    InstallService();
    EXPECT_EQ(ConfUtil::GetRoomAppAndShareType(500, 3, &app, &share), E_FAIL) << "no room";
    EXPECT_EQ(app, 77u);
    service->rooms[{500, 3}] = room.p();

    room->appType = 2;
    // Set to 4 although the application type is 2, so a share type copied by mistake would show up
    // as 4 in place of 77.
    room->shareType = 4;
    EXPECT_EQ(ConfUtil::GetRoomAppAndShareType(500, 3, &app, &share), S_OK);
    EXPECT_EQ(app, 2u);
    EXPECT_EQ(share, 77u) << "the share type only for application type 3";
    // The share type is not even read from the room, which the unchanged output alone would not
    // prove.
    EXPECT_EQ(room->shareReads, 0);

    // With type 3 the same room now gives up its share type, so share changes from 77 to 4.
    room->appType = 3;
    EXPECT_EQ(ConfUtil::GetRoomAppAndShareType(500, 3, &app, &share), S_OK);
    EXPECT_EQ(app, 3u);
    EXPECT_EQ(share, 4u);
}

// --- chat windows ------------------------------------------------------------------------------

TEST_F(ConfUtilSessionTest, ClosingAChatThatIsNotOpenOpensNothing) {
    // Closing must first look whether the chat is open. Going through a helper that opens chats on
    // demand would leave an entry in the list of opened chats.
    EXPECT_EQ(ConfUtil::CloseChatSessionIfOpen(9, 0, TRUE), E_FAIL);
    EXPECT_TRUE(tiller::sim::Opened().empty());
    EXPECT_TRUE(tiller::sim::Closed().empty());

    CJMComPtr<IZKFrame> frame;
    // Unlike closing, asking for the frame opens the chat when needed, and the call succeeds with
    // the new frame.
    ASSERT_EQ(ConfUtil::GetChatSessionFrame(9, 0, &frame), S_OK);
    EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{9, 0, FALSE}})) << "opened, with no data";
    EXPECT_EQ(frame.p(), tiller::sim::ChatFrame(9, 0).p());
    frame = nullptr;
    ASSERT_EQ(ConfUtil::GetChatSessionFrame(9, 0, &frame), S_OK);
    // The list still has the one entry from the first request, so the second was served by the
    // chat already open.
    EXPECT_EQ(tiller::sim::Opened().size(), 1u) << "an open chat is not opened again";

    EXPECT_EQ(ConfUtil::CloseChatSessionIfOpen(9, 0, TRUE), S_OK);
    // The last value of the record is the TRUE passed to CloseChatSessionIfOpen, which shows that
    // the flag is handed on.
    EXPECT_EQ(tiller::sim::Closed(), (std::vector<tiller::sim::ChatCall>{{9, 0, TRUE}}));
    EXPECT_FALSE(Util::ChatSession::IsChatSessionOpen(9, 0));

    // From here on the simulator refuses to open chat 10 of type 1, so the helper gets no frame
    // and has to report E_FAIL with the output still null.
    tiller::sim::SetOpenRefused(10, 1, true);
    frame = nullptr;
    EXPECT_EQ(ConfUtil::GetChatSessionFrame(10, 1, &frame), E_FAIL);
    EXPECT_FALSE(frame);
}

TEST_F(ConfUtilSessionTest, WindowOfTheChatFrame) {
    CJMComPtr<IZKWin> win;
    EXPECT_EQ(ConfUtil::GetChatFrameWin(0, 0, &win), E_FAIL);
    EXPECT_TRUE(tiller::sim::Opened().empty()) << "uin 0 opens nothing";

    // Chat 12 was not opened beforehand; the window look-up goes through the frame and so opens
    // it.
    ASSERT_EQ(ConfUtil::GetChatFrameWin(12, 1, &win), S_OK);
    ASSERT_TRUE(win);
    CJMComPtr<IZKWin> expected;
    // The expected window is the owner window of the chat's frame, fetched here directly and
    // compared by address.
    tiller::sim::ChatFrame(12, 1)->GetOwnerWin(&expected);
    EXPECT_EQ(win.p(), expected.p());

    // Covers a chat that opens and has a frame but no window, as opposed to the refused chat 14
    // below, which has no frame at all.
    tiller::sim::SetChatsWithoutWindow(true);
    win = nullptr;
    EXPECT_EQ(ConfUtil::GetChatFrameWin(13, 1, &win), E_FAIL);
    EXPECT_FALSE(win);
    tiller::sim::SetOpenRefused(14, 3, true);
    EXPECT_EQ(ConfUtil::GetChatFrameWin(14, 3, &win), E_FAIL);
}

TEST_F(ConfUtilSessionTest, NamedPanelsOfTheChatFrame) {
    using Finder = HRESULT (*)(DWORD, int, IZKElement**);
    // One row per finder. They differ in the element name they look for and in the error for a
    // null output: the dock panel finder returns E_POINTER, the other two E_INVALIDARG.
    const struct {
        const char* name;
        Finder find;
        const wchar_t* element;
        HRESULT nullOutput;
    } cases[] = {
        {"dock panel", ConfUtil::FindChatFrameDockPanel, L"ChatFrameDockPanel", E_POINTER},
        {"chat area", ConfUtil::FindChatAreaFrame, L"ChatAreaFrame", E_INVALIDARG},
        {"client area", ConfUtil::FindClientAreaDockPanel, L"ClientAreaDockPanel", E_INVALIDARG},
    };
    // The chat window's layout holds each panel; once it is gone the finder fails.
    tiller::sim::SetOpenRefused(21, 3, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened in each pass because the row ends by destroying a panel and closing the chat.
        tiller::sim::SetChatOpen(20, 3, true);
        CJMComPtr<IZKFrame> chatFrame = tiller::sim::ChatFrame(20, 3);
        CJMComPtr<IZKElement> found;
        ASSERT_EQ(c.find(20, 3, &found), S_OK);
        // Looks the element up independently in the same frame, so the finder must return that
        // very element and not just one that exists.
        EXPECT_EQ(found.p(), zk::sim::FindElement(chatFrame, c.element).p());
        EXPECT_EQ(zk::sim::StateOf(found).name, c.element);
        EXPECT_EQ(c.find(20, 3, nullptr), c.nullOutput);
        // Destroys the panel while its chat stays open. The failure that follows thus comes from
        // the missing element and not from a missing frame.
        found->Destroy();
        found = nullptr;
        EXPECT_EQ(c.find(20, 3, &found), E_FAIL) << "the panel is gone";
        tiller::sim::SetChatOpen(20, 3, false);
        EXPECT_EQ(c.find(21, 3, &found), E_FAIL) << "no frame";
    }
}

std::wstring ParentName(IZKElement* element) {
    CJMComPtr<IZKElement> parent;
    element->GetParent(&parent);
    if (!parent) return L"<none>";
    CJMBSTR name;
    parent->GetName(&name);
    return name.m_str;
}

TEST_F(ConfUtilSessionTest, ReparentMovesAnElementOnlyWhenItsParentDiffers) {
    CJMComPtr<IZKElement> oldParent = zk::sim::NewElement(L"old");
    CJMComPtr<IZKElement> newParent = zk::sim::NewElement(L"new");
    CJMComPtr<IZKElement> moved = zk::sim::NewElement(L"x", oldParent);
    // The new parent comes first and the element to move second.
    ConfUtil::Misc::ReparentElement(newParent, moved);
    EXPECT_EQ(ParentName(moved), L"new");
    CJMComPtr<IZKElement> found;
    EXPECT_EQ(oldParent->GetElementByName(L"x", &found), E_FAIL) << "taken out of the old parent";

    // Already there: nothing moves, so it stays before a later sibling of the same name.
    CJMComPtr<IZKElement> sibling = zk::sim::NewElement(L"x", newParent);
    ConfUtil::Misc::ReparentElement(newParent, moved);
    ASSERT_EQ(newParent->GetElementByName(L"x", &found), S_OK);
    EXPECT_EQ(found.p(), moved.p());

    // Has no parent to be taken out of, and must still be added to the new one.
    CJMComPtr<IZKElement> loose = zk::sim::NewElement(L"loose");
    ConfUtil::Misc::ReparentElement(oldParent, loose);
    EXPECT_EQ(ParentName(loose), L"old");
    // A null parent or a null element makes the call do nothing; in particular, a null parent does
    // not detach the element, which stays under "old".
    ConfUtil::Misc::ReparentElement(nullptr, loose);
    ConfUtil::Misc::ReparentElement(newParent, nullptr);
    EXPECT_EQ(ParentName(loose), L"old");
}

// Starts from FALSE, so an element whose IsHidden call writes nothing counts as visible.
BOOL Hidden(IZKElement* element) {
    BOOL hidden = FALSE;
    element->IsHidden(&hidden);
    return hidden;
}

TEST_F(ConfUtilSessionTest, HidesANamedFrame) {
    CJMComPtr<IZKElement> root = zk::sim::NewElement(L"root");
    // The frame lies two levels below the root, inside "inner", so the search has to go deeper
    // than direct children.
    CJMComPtr<IZKFrame> frame = zk::sim::NewFrame(L"Btn", zk::sim::NewElement(L"inner", root));
    CJMComPtr<IZKElement> plain = zk::sim::NewElement(L"Plain", root);
    ConfUtil::SetElementHidden(root, L"Btn", TRUE);
    EXPECT_TRUE(Hidden(frame));
    ConfUtil::SetElementHidden(root, L"Btn", FALSE);
    EXPECT_FALSE(Hidden(frame));
    ConfUtil::SetElementHidden(root, L"Plain", TRUE);
    EXPECT_FALSE(Hidden(plain)) << "only a frame is found by name";
    // A name that is not found, a null root and a null name are all ignored. The frame was visible
    // before these calls and must still be.
    ConfUtil::SetElementHidden(root, L"Missing", TRUE);
    ConfUtil::SetElementHidden(nullptr, L"Btn", TRUE);
    ConfUtil::SetElementHidden(root, nullptr, TRUE);
    EXPECT_FALSE(Hidden(frame));
}

// The discussion flag manager as the helpers see it: only whether one lives.
class CNoDiscFlagMgr : public IDiscFlagMgrLink {
public:
    // The answers below are empty or FALSE because the button test needs only a live object to
    // link to, not its replies.
    void OnSessionBegin(DWORD) override {}
    BOOL GetConfId(ULONGLONG, IConfJobSink*) override { return FALSE; }
    void SetHrDiscRight(ULONGLONG, BOOL) override {}
    void SetHrDiscInfo(ULONGLONG, ULONGLONG, const CJMStringW&, const CJMStringW&, const CJMStringW&) override {}
    BOOL GetMemListNodeMgr(DWORD, CJMComPtr<IUnknown>*) override { return FALSE; }
};

TEST_F(ConfUtilSessionTest, InterviewDiscussionHidesItsMemberAndSettingButtons) {
    InstallDiscussMgr();
    CNoDiscFlagMgr flagMgr;
    // The link points to an object on this test's stack and is cleared further down, while that
    // object still exists.
    Folio::SetDiscFlagMgrLink(&flagMgr);
    // The last two values are the reported state and attribute. State 2 makes 30 an interview
    // discussion; 31 has state 1 and serves as the counterexample with the same buttons.
    keelson::sim::SetDiscussInfo(30, {L"interview", 0, 2, 0});
    keelson::sim::SetDiscussInfo(31, {L"plain", 0, 1, 0});
    // Names of the buttons placed directly in the chat view; two more sit inside MemTopFrame and
    // are added below.
    const wchar_t* const hiddenInView[] = {L"ComplaintBtn", L"{25EAD0F7-2FF2-4D47-9C95-CBBE9A3B4F02}",
                                           L"AddMemberBtn", L"DiscussAdd", L"DiscussSetting"};
    for (DWORD uin : {30u, 31u}) {
        SCOPED_TRACE(uin);
        tiller::sim::SetChatOpen(uin, 3, true);
        CJMComPtr<IZKFrame> view = tiller::sim::ChatViewFrame(uin, 3);
        std::vector<CJMComPtr<IZKFrame>> buttons;
        for (const wchar_t* name : hiddenInView) buttons.push_back(zk::sim::NewFrame(name, view));
        // A container for the two member buttons. Only its children may be hidden, as the check of
        // memTop at the end of the loop shows.
        CJMComPtr<IZKFrame> memTop = zk::sim::NewFrame(L"MemTopFrame", view);
        buttons.push_back(zk::sim::NewFrame(L"DiscAddMem", memTop));
        buttons.push_back(zk::sim::NewFrame(L"DiscShare", memTop));
        // A frame whose name is not among those to hide, to show that the helper does not hide the
        // whole view.
        CJMComPtr<IZKFrame> other = zk::sim::NewFrame(L"OtherBtn", view);

        ConfUtil::Discuss::HideHrDiscussFrameButtons(uin);
        for (const auto& b : buttons) EXPECT_EQ(Hidden(b), uin == 30 ? TRUE : FALSE);
        EXPECT_FALSE(Hidden(other));
        EXPECT_FALSE(Hidden(memTop));
    }

    // Missing elements are skipped; a chat that is not open has nothing to hide.
    keelson::sim::SetDiscussInfo(32, {L"interview", 0, 2, 0});
    tiller::sim::SetChatOpen(32, 3, true);
    // The only button in this view, so the helper must carry on after the names it cannot find.
    CJMComPtr<IZKFrame> lone = zk::sim::NewFrame(L"DiscussSetting", tiller::sim::ChatViewFrame(32, 3));
    ConfUtil::Discuss::HideHrDiscussFrameButtons(32);
    EXPECT_TRUE(Hidden(lone));
    keelson::sim::SetDiscussInfo(33, {L"interview", 0, 2, 0});
    // Chat 33 would qualify by its state but was never opened, and hiding buttons must not open it
    // as a side effect.
    ConfUtil::Discuss::HideHrDiscussFrameButtons(33);
    EXPECT_FALSE(Util::ChatSession::IsChatSessionOpen(33, 3)) << "the chat is not opened for it";

    // Without a flag manager nothing is hidden.
    Folio::SetDiscFlagMgrLink(nullptr);
    keelson::sim::SetDiscussInfo(34, {L"interview", 0, 2, 0});
    tiller::sim::SetChatOpen(34, 3, true);
    CJMComPtr<IZKFrame> kept = zk::sim::NewFrame(L"DiscussSetting", tiller::sim::ChatViewFrame(34, 3));
    ConfUtil::Discuss::HideHrDiscussFrameButtons(34);
    EXPECT_FALSE(Hidden(kept));
}

// --- discussions -------------------------------------------------------------------------------

TEST_F(ConfUtilSessionTest, DiscussionAvailability) {
    // Existence and discussion info are set separately, which gives the four combinations below:
    // 40 and 41 have both, 42 exists without info, 43 has info without existing, and 44 has
    // neither.
    keelson::sim::SetDiscussExist(40, true);
    keelson::sim::SetDiscussExist(41, true);
    keelson::sim::SetDiscussExist(42, true);
    keelson::sim::SetDiscussInfo(40, {L"ok", 0, {}, {}});
    // The second value is 1 here and 0 for 40; it makes an existing discussion unavailable once
    // the manager can be asked.
    keelson::sim::SetDiscussInfo(41, {L"gone", 1, {}, {}});
    keelson::sim::SetDiscussInfo(43, {L"not in the contact data", 0, {}, {}});

    EXPECT_TRUE(ConfUtil::Discuss::IsDiscussAvailable(41)) << "no manager: TRUE";
    // Existence is required even without a manager, so the fallback to TRUE covers only
    // discussions that exist.
    EXPECT_FALSE(ConfUtil::Discuss::IsDiscussAvailable(43));
    InstallDiscussMgr();
    const std::pair<DWORD, BOOL> cases[] = {{40, TRUE}, {41, FALSE}, {42, TRUE}, {43, FALSE}, {44, FALSE}};
    for (const auto& [uin, available] : cases) {
        SCOPED_TRACE(uin);
        EXPECT_EQ(ConfUtil::Discuss::IsDiscussAvailable(uin), available);
        // For chat type 3 the general question must give the same answer as the discussion helper,
        // including the case of a discussion that exists but is gone.
        EXPECT_EQ(ConfUtil::IsChatTargetExist(uin, 3), available);
    }
}

TEST_F(ConfUtilSessionTest, ChatTargets) {
    // The same number 60 exists as a group but not as a discussion, so the chat type must decide
    // which kind is looked up.
    keelson::sim::SetGroupExist(60, true);
    keelson::sim::SetDiscussExist(60, false);
    const struct {
        DWORD uin;
        int chatType;
        // Type 0 gives TRUE even for uin 0 and the unknown 61, type 1 follows the group data, type
        // 3 the discussion data, and types 2 and -1 give FALSE.
        BOOL exists;
    } cases[] = {{0, 0, TRUE}, {61, 0, TRUE}, {60, 1, TRUE}, {61, 1, FALSE}, {60, 3, FALSE}, {60, 2, FALSE}, {60, -1, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uin << "/" << c.chatType);
        EXPECT_EQ(ConfUtil::IsChatTargetExist(c.uin, c.chatType), c.exists);
    }
}

TEST_F(ConfUtilSessionTest, ConferenceStateOfADiscussion) {
    constexpr const wchar_t* kTag = L"Calyx|ConfUtil";
    // 99 is a marker: both failing calls below must leave it as it is.
    int state = 99;
    EXPECT_EQ(ConfUtil::Discuss::GetPstnConfDiscConfState(50, &state), E_FAIL);
    EXPECT_TRUE(HasLog(kTag, L"[ConfUtil::Discuss::GetPstnConfDiscConfState]|pDiscussMgr is null.")) << LogText();
    InstallDiscussMgr();
    // With the manager installed but discussion 50 unknown, the result is the same E_FAIL, and
    // only the log line tells the two causes apart.
    EXPECT_EQ(ConfUtil::Discuss::GetPstnConfDiscConfState(50, &state), E_FAIL);
    EXPECT_TRUE(HasLog(kTag, L"[ConfUtil::Discuss::GetPstnConfDiscConfState]|pDiscuss is null."));
    EXPECT_EQ(state, 99);

    keelson::sim::SetDiscussInfo(50, {L"silent", 0, {}, {}});
    EXPECT_EQ(ConfUtil::Discuss::GetPstnConfDiscConfState(50, &state), S_OK);
    // The call succeeds although the discussion has no state, so S_OK alone does not mean a real
    // state: the caller has to expect -2.
    EXPECT_EQ(state, -2) << "a discussion that reports nothing";
    keelson::sim::SetDiscussInfo(50, {L"interview", 0, 2, 1});
    EXPECT_EQ(ConfUtil::Discuss::GetPstnConfDiscConfState(50, &state), S_OK);
    EXPECT_EQ(state, 2);
    EXPECT_TRUE(HasLog(kTag, L"[ConfUtil::Discuss::GetPstnConfDiscConfState]|nDiscConfState[2]"));
    // A null output is allowed here: the call still succeeds and only leaves a note in the log.
    EXPECT_EQ(ConfUtil::Discuss::GetPstnConfDiscConfState(50, nullptr), S_OK);
    EXPECT_TRUE(HasLog(kTag, L"[ConfUtil::Discuss::GetPstnConfDiscConfState]|Prmpt:pnDiscConfState is null."));
}

TEST_F(ConfUtilSessionTest, InterviewDiscussionKinds) {
    InstallDiscussMgr();
    const struct {
        std::optional<INT> state, attr;
        // hr requires state 2. The other two also need the attribute: 0 for attrZero, and low two
        // bits equal to 01 for attrOne. So 5 (binary 101) counts as one, while 2 and 3 match
        // neither; nor does a missing attribute, because -1 has both low bits set.
        BOOL hr, attrZero, attrOne;
    } cases[] = {
        {2, 0, TRUE, TRUE, FALSE},    {2, 1, TRUE, FALSE, TRUE},  {2, 5, TRUE, FALSE, TRUE},  // low bits 01
        {2, 2, TRUE, FALSE, FALSE},   {2, 3, TRUE, FALSE, FALSE}, {2, {}, TRUE, FALSE, FALSE},  // attribute reads -1
        {1, 0, FALSE, FALSE, FALSE},  {1, 1, FALSE, FALSE, FALSE}, {{}, 0, FALSE, FALSE, FALSE},
        {-2, 1, FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        // The -100 only labels a missing value in the failure message; it is not passed to the
        // code under test.
        SCOPED_TRACE(::testing::Message() << c.state.value_or(-100) << "/" << c.attr.value_or(-100));
        // Overwrites the same discussion in each row, so the helpers must read the current values
        // and not remember earlier ones.
        keelson::sim::SetDiscussInfo(70, {L"d", 0, c.state, c.attr});
        EXPECT_EQ(ConfUtil::Discuss::IsHrDiscuss(70), c.hr);
        EXPECT_EQ(ConfUtil::Discuss::IsHrDiscussAttrZero(70), c.attrZero);
        EXPECT_EQ(ConfUtil::Discuss::IsHrDiscussAttrOne(70), c.attrOne);
    }
    EXPECT_FALSE(ConfUtil::Discuss::IsHrDiscuss(71)) << "an unknown discussion";
}

}  // namespace

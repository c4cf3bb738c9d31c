// The logic base: events through the session, the helpers' answers with and without owner,
// session, room information and logics, the free helpers and the group special logic.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConfLogicEvents.h"
#include "ConfShareLogic.h"
#include "ConfStubs.h"
#include "ElementForward.h"
#include "HostFixture.h"
#include "ScriptedToolbar.h"
#include "calyx/AVGSessionSim.h"
#include "calyx/sim.h"
#include "core/ConfSession.h"
#include "hearth/DataUtil.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "logic/base/CFLGroupSpecMisc.h"
#include "TConfBaseLogic.h"
#include "logic/base/ConfLogicHelpers.h"
#include "module/LibraryModule.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace {

using folio::test::CScriptedToolbar;
using folio::test::CScriptedToolbarLogic;

// --- dispatch through a real session ---

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Logic A, B or C: records every event; A raises event 2 while it handles event 1.
template <char kName>
class CRecordingLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfBaseLogic> {
public:
    FOLIO_COM_MAP(CRecordingLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>)
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override {
        Journal().push_back(std::string(1, kName) + ":" + std::to_string(nEvent));
        // Raised from inside the handler, before it returns; the session is therefore still in the
        // middle of delivering event 1 when event 2 starts.
        if (kName == 'A' && nEvent == 1) RaiseEvent(2, pData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) override {
        // The question mark separates queries from events of the same number in the journal.
        Journal().push_back(std::string(1, kName) + ":?" + std::to_string(nEvent));
        // B answers this one query and ends the walk. Every other query is only written down, and
        // pbContinue keeps the value the caller gave it.
        if (kName == 'B' && nEvent == Evt_QueryVideoType) {
            LogicArg::Set(pData, LogicArg::ul64Arg0, 2);
            *pbContinue = FALSE;
        }
        return S_OK;
    }
};

class ConfBaseLogicDispatchTest : public folio::testkit::HostFixture {};

TEST_F(ConfBaseLogicDispatchTest, AnEventRaisedInAHandlerReachesEveryLogicFirst) {
    constexpr GUID kA = com::GuidFromText("{A0000000-0000-4000-8000-000000000001}");
    constexpr GUID kB = com::GuidFromText("{A0000000-0000-4000-8000-000000000002}");
    constexpr GUID kC = com::GuidFromText("{A0000000-0000-4000-8000-000000000003}");
    // The order of this table is the order of delivery: A, then B, then C.
    const tagConfLogicFactory list[] = {{kA, &CreateConfLogic<CRecordingLogic<'A'>>},
                                        {kB, &CreateConfLogic<CRecordingLogic<'B'>>},
                                        {kC, &CreateConfLogic<CRecordingLogic<'C'>>}};
    CJMComPtr<com::CComObject<CConfSession>> session;
    ASSERT_EQ(com::MakeObject(session), S_OK);
    session->CreateStartLogics(list);
    Journal().clear();
    session->FireEvent(1, Util::Data::NewData());
    // Event 2 runs through all three logics before event 1 goes on, so B and C see 2 ahead of 1. A
    // logic can't count on events arriving in the order in which they were first raised.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:1", "A:2", "B:2", "C:2", "B:1", "C:1"}));

    // A query stops at the first logic that answers; the asker reads the answer.
    Journal().clear();
    CJMComPtr<IUnknown> spA;
    ASSERT_EQ(session->FindLogic(kA, &spA), S_OK);
    // The plain pointer outlives the temporary it is taken from; spA and the session keep the
    // logic alive.
    auto* pA = static_cast<CRecordingLogic<'A'>*>(com::QueryTo<IConfBaseLogic>(spA.p()).p());
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    EXPECT_EQ(pA->QueryEvent(Evt_QueryVideoType, bag), S_OK);
    // C has no entry, because B cleared the continue flag.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:?74", "B:?74"}));
    EXPECT_EQ(LogicArg::Get(bag, LogicArg::ul64Arg0, 0), 2u);
    // Unanswered, the keys stay absent and the asker reads its presets.
    CJMComPtr<IJMData> unanswered = Util::Data::NewData();
    pA->QueryEvent(Evt_QueryMainPanelMode, unanswered);
    // The third argument is what the reader gets when no logic has written the key, so an asker
    // has to pick a preset that means "no answer".
    EXPECT_EQ(LogicArg::Get(unanswered, LogicArg::ul64Arg0, 9), 9u);
    // Keys are typed: a DWORD under a 64-bit key is not read as one.
    unanswered->SetDWord("ul64Arg1", 5);
    EXPECT_EQ(LogicArg::Get(unanswered, LogicArg::ul64Arg1, 9), 9u);
    session = nullptr;
}

// --- the helpers against a scripted session ---

struct Script {
    bool roomInfo = true;
    bool logics = true;
    int lookups = 0;  // GetLogic and FindLogic calls that reached the session
    // Holds each key that was looked up, failed lookups included.
    std::vector<GUID> keys;
    std::vector<LONG> fired;
    std::map<GUID, CJMComPtr<IUnknown>> logicsByKey;
    CJMComPtr<IUnknown> control;
    CJMComPtr<IConfAdapterLogic> adapter;
};

// Gives every field a value of its own, so a helper that reads the wrong field is caught by its
// number.
class CScriptedRoomInfo : public folio::test::CConfRoomInfoStub {
public:
    HRESULT STDMETHODCALLTYPE get_SessionID(tagConfSessionID* p) override {
        *p = tagConfSessionID(30001, 3);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD* p) override { return Put(p, 30001u); }
    HRESULT STDMETHODCALLTYPE get_SessionType(DWORD* p) override { return Put(p, 3u); }
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* p) override { return Put(p, 1u); }
    HRESULT STDMETHODCALLTYPE get_RoomID(DWORD* p) override { return Put(p, 777u); }
    HRESULT STDMETHODCALLTYPE get_CreateTime(DWORD* p) override { return Put(p, 1234u); }
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override { return Put(p, 2u); }

private:
    static HRESULT Put(DWORD* p, DWORD v) {
        *p = v;
        return S_OK;
    }
};

class CScriptedSession : public folio::test::CConfSessionStub {
public:
    // Not owned; has to be set before the first call, since the methods use it unchecked.
    Script* s = nullptr;
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** pp) override {
        *pp = nullptr;
        if (!s->roomInfo) return E_FAIL;
        // A new room object for each call. QueryInterface takes the reference for the caller, so
        // the object survives the end of the local pointer.
        CJMComPtr<com::CComObjectNoLock<CScriptedRoomInfo>> room;
        com::MakeObject(room);
        return room->QueryInterface(com::IidOf<IConfRoomInfo>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* p) override {
        *p = 6;
        return S_OK;
    }
    // GetLogic and FindLogic share one table and one counter here, so the tests see how often the
    // session was asked but not by which of the two.
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override { return Look(key, pp); }
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** pp) override { return Look(key, pp); }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** pp) override {
        *pp = nullptr;
        if (!s->adapter) return E_FAIL;
        return s->adapter.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** pp) override {
        *pp = nullptr;
        if (!s->control) return E_FAIL;
        return s->control.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData*) override {
        s->fired.push_back(nEvent);
        return S_OK;
    }
    // Says S_OK without writing an answer into the bag.
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG, IJMData*) override { return S_OK; }

private:
    HRESULT Look(REFGUID key, IUnknown** pp) {
        *pp = nullptr;
        // Counted before the result is known, so a lookup count of 0 proves that the session was
        // never reached.
        ++s->lookups;
        s->keys.push_back(key);
        auto it = s->logicsByKey.find(key);
        if (!s->logics || it == s->logicsByKey.end()) return E_FAIL;
        return it->second.CopyTo(pp);
    }
};

// The owner handed to the logic under test. Session and global information are independent of each
// other here: without a session it still gives out the global information.
class CScriptedProxy : public com::CComObjectRootEx, public IConfSessionProxy {
public:
    FOLIO_COM_MAP(CScriptedProxy, IConfSessionProxy)
    CJMComPtr<IConfSession> session;
    tagConfGlobalInfo* pGlobalInfo = nullptr;
    HRESULT STDMETHODCALLTYPE GetSession(IConfSession** pp) override {
        *pp = nullptr;
        if (!session) return E_UNEXPECTED;
        return session.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** pp) override {
        *pp = pGlobalInfo;
        return pGlobalInfo != nullptr ? S_OK : E_FAIL;
    }
};

// The engine: a logic object whose session has room (from the scripted members), audio and video.
class CScriptedAVSession : public com::CComObjectRootEx, public IAVGSession, public IAVGAudioLogic,
                           public IAVGVideoLogic {
public:
    FOLIO_COM_MAP(CScriptedAVSession, IAVGSession, IAVGAudioLogic, IAVGVideoLogic)
    CJMComPtr<IAVGSession> room;
    // Only the room part comes from the simulated engine, because GetSharerUin needs its member
    // list; audio and video are answered by this object itself.
    HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** pp, BOOL bCreate) override {
        return room->GetRoomLogic(pp, bCreate);
    }
    HRESULT STDMETHODCALLTYPE GetAudioLogic(IAVGAudioLogic** pp, BOOL) override {
        *pp = this;
        (*pp)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoLogic(IAVGVideoLogic** pp, BOOL) override {
        *pp = this;
        (*pp)->AddRef();
        return S_OK;
    }
};

class CScriptedAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CScriptedAVLogic, IConfAVGLogic)
    CJMComPtr<IAVGSession> session;
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAVGSession(IAVGSession** pp) override { return session.CopyTo(pp); }
};

// The logic under test: the base over the main logic's plain contract.
class CProbeLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfBaseLogic> {
public:
    FOLIO_COM_MAP(CProbeLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>)
};

class ConfBaseLogicTest : public folio::testkit::HostFixture {
protected:
    // Each value but Complete takes away one part of the world, and the tests look at which
    // helpers then fall back to their failure value.
    enum class World { NoOwner, NoSession, NoRoomInfo, NoLogics, Complete };

    // Builds the whole world anew, so calls of one case leave nothing behind for the next. The
    // owner is set last, when everything that can be reached through it is in place.
    void Build(World world) {
        m_script = Script();
        m_script.roomInfo = world != World::NoRoomInfo;
        m_script.logics = world != World::NoLogics;
        com::MakeObject(m_probe);
        com::MakeObject(m_proxy);
        com::MakeObject(m_session);
        m_session->s = &m_script;
        m_proxy->pGlobalInfo = &m_globalInfo;
        // In NoSession the proxy exists but answers E_UNEXPECTED, a different path from having no
        // owner at all.
        if (world != World::NoSession) m_proxy->session = m_session.p();

        auto avScript = std::make_shared<calyx::sim::AVGSessionScript>();
        // As in the user list's events, the upper half of the second value is the share state.
        // 20003 and 20004 both share, and the first of them is the expected answer of
        // GetSharerUin.
        avScript->members = {{20002, 0x01}, {20003, 0x11}, {20004, 0x11}};
        CJMComPtr<com::CComObjectNoLock<CScriptedAVSession>> avSession;
        com::MakeObject(avSession);
        avSession->room = calyx::sim::NewAVGSession(avScript);
        CJMComPtr<com::CComObjectNoLock<CScriptedAVLogic>> avLogic;
        com::MakeObject(avLogic);
        avLogic->session = static_cast<IAVGSession*>(avSession.p());
        m_script.logicsByKey[com::IidOf<IConfAVGLogic>()] = avLogic->GetUnknown();

        m_toolbarElement = zk::sim::NewTypedElement(L"control", L"CFToolbar");
        // Placed below the toolbar's element, since GetVolumeCtrl finds it through the toolbar and
        // so fails whenever the toolbar logic can't be found.
        zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl", m_toolbarElement);
        CJMComPtr<com::CComObjectNoLock<CScriptedToolbar>> toolbar;
        com::MakeObject(toolbar);
        toolbar->element = m_toolbarElement;
        CJMComPtr<com::CComObjectNoLock<CScriptedToolbarLogic>> toolbarLogic;
        com::MakeObject(toolbarLogic);
        toolbarLogic->toolbar = toolbar.p();
        m_script.logicsByKey[com::IidOf<IConfToolbarLogic>()] = toolbarLogic->GetUnknown();
        CJMComPtr<com::CComObjectNoLock<CProbeLogic>> mainPanel;  // answers no IConfMainPanelLogic
        com::MakeObject(mainPanel);
        m_script.logicsByKey[com::IidOf<IConfMainPanelLogic>()] = mainPanel->GetUnknown();

        m_panel = zk::sim::NewFrame(L"CFMainPanel");
        m_script.control = m_panel.p();
        CJMComPtr<com::CComObjectNoLock<folio::test::CConfAdapterLogicStub>> adapter;
        com::MakeObject(adapter);
        m_script.adapter = adapter.p();

        // In NoOwner all the objects exist and merely the link from the logic to them is left out.
        if (world != World::NoOwner) m_probe->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p()));
    }

    // Declared ahead of the objects below and so destroyed after them: the session holds a plain
    // pointer to m_script and the proxy one to m_globalInfo.
    Script m_script;
    tagConfGlobalInfo m_globalInfo;
    CJMComPtr<com::CComObjectNoLock<CProbeLogic>> m_probe;
    CJMComPtr<com::CComObjectNoLock<CScriptedProxy>> m_proxy;
    CJMComPtr<com::CComObjectNoLock<CScriptedSession>> m_session;
    CJMComPtr<IZKElement> m_toolbarElement;
    CJMComPtr<IZKFrame> m_panel;
};

// Makes 1 out of any non-zero BOOL, so the answers can be compared with the 0 and 1 of the table.
long long asBool(BOOL b) { return static_cast<long long>(b != FALSE); }

// Each helper's answer in a world without owner, session, room information or logic, and in
// the complete world.
TEST_F(ConfBaseLogicTest, EveryHelperAnswersItsFailureValue) {
    using Probe = CProbeLogic;
    // Brings helpers of different return types to one number, so a single loop can check them. The
    // two flags say which of the partial worlds makes the helper fail.
    struct Helper {
        const char* name;
        std::function<long long(Probe&)> call;
        long long failure;
        long long complete;
        // The worlds whose missing part the helper needs.
        bool needsRoomInfo, needsLogics;
    };
    // The session id is folded into one number: 30001 * 10 + 3 is 300013. Its preset (5, 5) would
    // give 55, so the failure value 0 shows that the helper resets the id even when it fails.
    // GetChatType fails with -1 and not 0, and the main panel lookup gives 0 even in the complete
    // world, because its logic lacks the wanted interface.
    const Helper helpers[] = {
        {"GetSession", [&](Probe& p) { CJMComPtr<IConfSession> sp; return asBool(p.GetSession(&sp)); }, 0, 1, false, false},
        {"GetGlobalInfo", [&](Probe& p) { tagConfGlobalInfo* pi = nullptr; return asBool(p.GetGlobalInfo(&pi)); }, 0, 1,
         false, false},
        {"GetGlobalInfoPtr", [&](Probe& p) { return static_cast<long long>(p.GetGlobalInfoPtr() == &m_globalInfo); }, 0, 1,
         false, false},
        {"RaiseEvent", [](Probe& p) { return static_cast<long long>(p.RaiseEvent(Evt_OnSessionStarted, nullptr)); },
         E_FAIL, S_OK, false, false},
        {"QueryEvent", [](Probe& p) { return static_cast<long long>(p.QueryEvent(Evt_QueryVideoType, nullptr)); },
         E_FAIL, S_OK, false, false},
        {"GetAVLogic", [](Probe& p) { CJMComPtr<IConfAVGLogic> sp; return asBool(p.GetAVLogic(&sp)); }, 0, 1, false, true},
        {"FindAVLogic", [](Probe& p) { CJMComPtr<IConfAVGLogic> sp; return asBool(p.FindAVLogic(&sp)); }, 0, 1, false, true},
        {"GetToolbarLogic", [](Probe& p) { CJMComPtr<IConfToolbarLogic> sp; return asBool(p.GetToolbarLogic(&sp)); }, 0, 1,
         false, true},
        {"FindMainPanelLogic (a logic of the key that is no main panel)",
         [](Probe& p) { CJMComPtr<IConfMainPanelLogic> sp; return asBool(p.FindMainPanelLogic(&sp)); }, 0, 0, false, true},
        {"GetAdapterLogic", [](Probe& p) { CJMComPtr<IConfAdapterLogic> sp; return asBool(p.GetAdapterLogic(&sp)); }, 0, 1,
         false, false},
        {"GetMainPanelControl", [](Probe& p) { CJMComPtr<IZKFrame> sp; return static_cast<long long>(p.GetMainPanelControl(&sp)); },
         E_FAIL, S_OK, false, false},
        {"GetToolbar", [](Probe& p) { CJMComPtr<IJMCFToolbar> sp; return asBool(p.GetToolbar(&sp)); }, 0, 1, false, true},
        {"GetToolbar (only whether)", [](Probe& p) { return asBool(p.GetToolbar(nullptr)); }, 0, 1, false, true},
        {"GetVolumeCtrl", [](Probe& p) { CJMComPtr<IVolumeCtrl> sp; return asBool(p.GetVolumeCtrl(&sp)); }, 0, 1, false, true},
        {"GetUin", [](Probe& p) { return static_cast<long long>(p.GetUin()); }, 0, 30001, true, false},
        {"GetChatType", [](Probe& p) { return static_cast<long long>(p.GetChatType()); }, -1, 1, true, false},
        {"GetSessionID", [](Probe& p) { tagConfSessionID id(5, 5); p.GetSessionID(&id); return static_cast<long long>(id.dwUin * 10 + id.dwType); },
         0, 300013, true, false},
        {"GetSessionType", [](Probe& p) { return static_cast<long long>(p.GetSessionType()); }, 0, 3, true, false},
        {"GetRoomID", [](Probe& p) { return static_cast<long long>(p.GetRoomID()); }, 0, 777, true, false},
        {"GetCreateTime", [](Probe& p) { return static_cast<long long>(p.GetCreateTime()); }, 0, 1234, true, false},
        {"GetAppType", [](Probe& p) { return static_cast<long long>(p.GetAppType()); }, 0, 2, true, false},
        {"GetStartType", [](Probe& p) { return static_cast<long long>(p.GetStartType()); }, 0, 6, false, false},
        {"GetAudioLogic", [](Probe& p) { CJMComPtr<IAVGAudioLogic> sp; return asBool(p.GetAudioLogic(&sp)); }, 0, 1, false, true},
        {"GetRoomLogic", [](Probe& p) { CJMComPtr<IAVGRoomLogic> sp; return asBool(p.GetRoomLogic(&sp)); }, 0, 1, false, true},
        {"GetVideoLogic", [](Probe& p) { CJMComPtr<IAVGVideoLogic> sp; return asBool(p.GetVideoLogic(&sp)); }, 0, 1, false, true},
        {"GetSharerUin (the first sharing member)", [](Probe& p) { return static_cast<long long>(p.GetSharerUin()); }, 0,
         20003, false, true},
    };
    const struct {
        const char* name;
        World world;
    } worlds[] = {{"no owner", World::NoOwner},
                  {"no session", World::NoSession},
                  {"no room information", World::NoRoomInfo},
                  {"no logics", World::NoLogics},
                  {"complete", World::Complete}};
    for (const auto& w : worlds) {
        for (const Helper& h : helpers) {
            SCOPED_TRACE(std::string(w.name) + ": " + h.name);
            // Built again for every pair of world and helper, which keeps the rows independent of
            // their order.
            Build(w.world);
            // Without owner or session every helper fails, the ones for the global information
            // too, although the proxy would still hand that out. In the other two worlds only the
            // helpers marked for the absent part fail.
            const bool fails = w.world == World::NoOwner || w.world == World::NoSession ||
                               (w.world == World::NoRoomInfo && h.needsRoomInfo) ||
                               (w.world == World::NoLogics && h.needsLogics);
            // The name in the trace tells which pair went wrong, since this one line serves the
            // whole table.
            EXPECT_EQ(h.call(*m_probe), fails ? h.failure : h.complete);
        }
    }
}

TEST_F(ConfBaseLogicTest, NoLookupOfTheSubVideoBaseReachesTheSession) {
    Build(World::Complete);
    CJMComPtr<IConfBaseLogic> logic;
    // Tried by key and by interface type, with Get and with Find; all four have to be refused
    // inside the helper.
    EXPECT_FALSE(m_probe->GetLogic(com::IidOf<IConfSubVideoLogicBase>(), &logic));
    EXPECT_FALSE(m_probe->FindLogic(com::IidOf<IConfSubVideoLogicBase>(), &logic));
    CJMComPtr<IConfSubVideoLogicBase> base;
    EXPECT_FALSE(m_probe->GetLogic(&base));
    EXPECT_FALSE(m_probe->FindLogic(&base));
    EXPECT_EQ(m_script.lookups, 0);
    CJMComPtr<IConfAVGLogic> av;
    // A control: an ordinary lookup does reach the session, so the count of 0 above isn't due to a
    // dead link. The recorded keys then hold this one key alone.
    EXPECT_TRUE(m_probe->GetAVLogic(&av));
    EXPECT_EQ(m_script.keys, std::vector<GUID>{com::IidOf<IConfAVGLogic>()});
}

TEST_F(ConfBaseLogicTest, OwnerRaisingAndTheSpecialLogic) {
    Build(World::Complete);
    // The same owner again changes nothing; another replaces it; null drops it.
    const ULONG refs = m_proxy->RefCount();
    EXPECT_EQ(m_probe->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p())), S_OK);
    EXPECT_EQ(m_proxy->RefCount(), refs);
    EXPECT_EQ(m_probe->SetOwner(nullptr), S_OK);
    EXPECT_EQ(m_proxy->RefCount(), refs - 1);
    EXPECT_EQ(m_probe->RaiseEvent(Evt_OnSessionEnded, nullptr), E_FAIL);
    m_probe->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p()));
    EXPECT_EQ(m_probe->RaiseEvent(Evt_OnSessionEnded, nullptr), S_OK);
    // Only the raise made with an owner is recorded; the one refused with E_FAIL never got to the
    // session.
    EXPECT_EQ(m_script.fired, std::vector<LONG>{Evt_OnSessionEnded});
    // Unhandled events answer S_OK; queries E_NOTIMPL.
    EXPECT_EQ(m_probe->OnEvent(999, nullptr), S_OK);
    BOOL bContinue = TRUE;
    // The base answers E_NOTIMPL here, whereas the special logic below answers S_OK to the same
    // kind of call.
    EXPECT_EQ(m_probe->OnQueryEvent(999, nullptr, &bContinue), E_NOTIMPL);

    // The special logic answers 0 to everything, leaves the walk going and raises nothing.
    CJMComPtr<com::CComObjectNoLock<CCFLGroupSpecMisc>> special;
    ASSERT_EQ(com::MakeObject(special), S_OK);
    special->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p()));
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    for (LONG nEvent : {1L, 6L, 43L, 72L, 74L, 84L}) {
        SCOPED_TRACE(nEvent);
        EXPECT_EQ(special->OnEvent(nEvent, bag), S_OK);
        // Set again for each event, so a logic that cleared the flag once would be noticed in that
        // very round.
        bContinue = TRUE;
        EXPECT_EQ(special->OnQueryEvent(nEvent, bag, &bContinue), S_OK);
        EXPECT_TRUE(bContinue);
    }
    // Preset to 1, so the 0 below has to come from the bag. One bag serves all the events, which
    // shows that none of them wrote a field.
    DWORD fields = 1;
    bag->GetFieldCount(&fields);
    EXPECT_EQ(fields, 0u);
    // The special logic has an owner with a working session at this point and still refuses. The
    // count stays at the one event raised by the probe before.
    EXPECT_EQ(special->RaiseEvent(Evt_OnSessionEnded, nullptr), E_FAIL);
    EXPECT_EQ(m_script.fired.size(), 1u) << "refused before the session";
}

TEST_F(ConfBaseLogicTest, TheClassTableCreatesTheSpecialLogic) {
    CJMComPtr<IClassFactory> factory;
    // Goes through the module's entry point and a class factory, as a COM client would, so it
    // fails if the class isn't in the module's table.
    ASSERT_EQ(DllGetClassObject(CLSID_CFLGroupSpecMisc, com::IidOf<IClassFactory>(), factory.ppv()), S_OK);
    CJMComPtr<IConfBaseLogic> logic;
    ASSERT_EQ(factory->CreateInstance(nullptr, com::IidOf<IConfBaseLogic>(), logic.ppv()), S_OK);
    EXPECT_TRUE(com::QueryTo<IConfBizSpecialLogic>(logic.p()));
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(logic.p()));
}

class ConfLogicHelpersTest : public folio::testkit::HostFixture {
protected:
    // The simulated managers and the own uin are shared by the whole process; left as they are,
    // they would carry over into the next test.
    ~ConfLogicHelpersTest() override {
        keelson::sim::ResetHostMgrs();
        keelson::sim::SetSelfUin(0);
    }
};

TEST_F(ConfLogicHelpersTest, SelfAdminOrCreatorOfTheGroup) {
    keelson::sim::SetSelfUin(10001);
    // The steps build on each other: first no service, then a service without the group, then the
    // group with its roles. Each one has to answer FALSE without failing.
    EXPECT_FALSE(IsSelfGroupAdminOrCreator(30001)) << "no group manager";
    Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
    EXPECT_FALSE(IsSelfGroupAdminOrCreator(30001)) << "no such group";
    const struct {
        bool admin, creator, expected;
    } roles[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& r : roles) {
        keelson::sim::SetGroupMember(30001, 10001, r.admin, r.creator);
        // Another member is admin and creator in every round, so the first row gives FALSE only if
        // the own member's role is the one looked at.
        keelson::sim::SetGroupMember(30001, 20002, true, true);
        EXPECT_EQ(IsSelfGroupAdminOrCreator(30001) != FALSE, r.expected) << r.admin << r.creator;
    }
    // In this group the own uin isn't entered at all, so there is no role of its own to find.
    keelson::sim::SetGroupMember(30002, 20002, true, true);
    EXPECT_FALSE(IsSelfGroupAdminOrCreator(30002)) << "another member's role";
}

TEST_F(ConfLogicHelpersTest, DeviceBubbleTipTexts) {
    // text says whether the type has a tip. Of the types tried, 4 alone comes with a link and a
    // display time, 60000 ms; for the others with a text both are reset, the time to 0.
    const struct {
        INT type;
        bool text;
        const wchar_t* id;
        const wchar_t* link;
        DWORD ms;
    } cases[] = {
        {4, true, L"Conference_Mic_UseNewDev", L"Conference_Mic_UseNewDev_Link", 60000},
        {5, true, L"Conference_Mic_RemoveCurDev", L"", 0},
        {6, true, L"Conference_StartMicFail", L"", 0},
        {10, true, L"Conference_StartSpeakerFail", L"", 0},
        {0, false, L"", L"", 0},
        {7, false, L"", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        tagDevBubbleTipText tip;
        // 5 is a time no type uses, so it shows whether the function wrote: with a text it must be
        // replaced, without one it must survive.
        tip.dwShowTime = 5;
        EXPECT_EQ(GetDevBubbleTipText(c.type, &tip) != FALSE, c.text);
        if (!c.text) {
            EXPECT_EQ(tip.dwShowTime, 5u) << "nothing written";
            continue;
        }
        // No string table is loaded: a text is its id.
        EXPECT_EQ(std::wstring(tip.strText.GetString()), c.id);
        EXPECT_EQ(std::wstring(tip.strLinkText.GetString()), c.link);
        EXPECT_EQ(tip.dwShowTime, c.ms);
    }
    EXPECT_FALSE(GetDevBubbleTipText(4, nullptr));
}

TEST_F(ConfLogicHelpersTest, OwnerMainPanelControlNeedsAMainPanelOwner) {
    CJMComPtr<IJMCFMainWinCtrl> control;
    CJMComPtr<IZKElement> loose = zk::sim::NewElement(L"loose");
    EXPECT_FALSE(GetOwnerMainPanelControl(loose, &control)) << "no owner";
    EXPECT_FALSE(GetOwnerMainPanelControl(nullptr, &control));
    // The environment's directory comes before the one fixed at build time, so the resources can
    // be found when the test runs elsewhere.
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    zk::sim::SetXtmlAlias(L"Ownertest:", std::string(dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
    CJMComPtr<IZKElement> sidebar;
    ASSERT_EQ(Util::ZK::RawCreateZKElementByXtml(L"Ownertest:Conference\\CFSidebar.xml|SidebarCtrl", &sidebar, nullptr,
                                                 nullptr, 0),
              S_OK);
    CJMComPtr<IZKElement> button = zk::sim::FindElement(sidebar, L"btnGoback");
    // Makes sure the button really has an owner. Without this check the FALSE below could have the
    // same reason as the loose element's.
    EXPECT_EQ(zk::sim::StateOf(button).ownerName, L"SidebarCtrl");
    EXPECT_FALSE(GetOwnerMainPanelControl(button, &control)) << "the owner is no main panel";
    EXPECT_FALSE(control);
    zk::sim::SetXtmlAlias(L"Ownertest:", "");
}

}  // namespace

// --- the conference window's named controls -------------------------------------------------

namespace {

using Logic = TConfBaseLogic<IConfBaseLogic>;

// COM promises a stable address only for IUnknown; two other interface pointers of one object may
// differ. Both sides are therefore brought to IUnknown first. Null never counts as the same, not
// even two nulls.
bool SameObject(IUnknown* pA, IUnknown* pB) {
    CJMComPtr<IUnknown> spA = com::QueryTo<IUnknown>(pA);
    CJMComPtr<IUnknown> spB = com::QueryTo<IUnknown>(pB);
    return spA && spA.p() == spB.p();
}

TEST(ConfBaseLogicControls, FindChildControlTakesTheNamedChildOfTheRightKind) {
    CJMComPtr<IZKFrame> spRoot = zk::sim::NewFrame(L"ConfWindow");
    CJMComPtr<IZKElement> spParent = com::QueryTo<IZKElement>(spRoot.p());
    CJMComPtr<IZKElement> spCombo = zk::sim::NewTypedElement(L"combo", L"ComboNetState", spParent);
    CJMComPtr<IZKElement> spVolume = zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl", spParent);
    ASSERT_TRUE(spCombo && spVolume);

    CJMComPtr<NetStateCombo> spGotCombo;
    // No name is passed: the type of the out pointer decides which child is looked for,
    // "ComboNetState" for the combo and "VolumnCtrl" for the volume control.
    ASSERT_TRUE(Logic::FindChildControl(spParent, &spGotCombo));
    EXPECT_TRUE(SameObject(spGotCombo.p(), spCombo.p()));
    CJMComPtr<IVolumeCtrl> spGotVolume;
    ASSERT_TRUE(Logic::FindChildControl(spParent, &spGotVolume));
    EXPECT_TRUE(SameObject(spGotVolume.p(), spVolume.p()));

    // Null arguments and a parent without the child.
    CJMComPtr<NetStateCombo> spNone;
    EXPECT_FALSE(Logic::FindChildControl(nullptr, &spNone));
    // The cast is needed because a bare nullptr doesn't tell the compiler which kind of control is
    // meant.
    EXPECT_FALSE(Logic::FindChildControl(spParent, static_cast<NetStateCombo**>(nullptr)));
    // The frame itself is a temporary; spEmpty keeps the element alive after this line.
    CJMComPtr<IZKElement> spEmpty = com::QueryTo<IZKElement>(zk::sim::NewFrame(L"Empty").p());
    EXPECT_FALSE(Logic::FindChildControl(spEmpty, &spNone));
    // None of the failed calls wrote to the out pointer, so a caller may test the pointer as well
    // as the result.
    EXPECT_FALSE(spNone);
}

TEST(ConfBaseLogicControls, AChildOfTheNameButAnotherKindIsNotTheControl) {
    CJMComPtr<IZKElement> spParent = com::QueryTo<IZKElement>(zk::sim::NewFrame(L"ConfWindow").p());
    // Both children bear a name that is looked for but have the other's or a foreign kind: a
    // button as "ComboNetState", a combo as "VolumnCtrl". Finding by name alone would hand out an
    // element that can't do what the caller expects.
    zk::sim::NewTypedElement(L"button", L"ComboNetState", spParent);
    zk::sim::NewTypedElement(L"combo", L"VolumnCtrl", spParent);
    CJMComPtr<NetStateCombo> spCombo;
    CJMComPtr<IVolumeCtrl> spVolume;
    EXPECT_FALSE(Logic::FindChildControl(spParent, &spCombo));
    EXPECT_FALSE(Logic::FindChildControl(spParent, &spVolume));
    EXPECT_FALSE(spCombo);
    EXPECT_FALSE(spVolume);
}

}  // namespace

// The world of the meeting-control tests: a session whose engine logic has a room session, a
// local audio device and the room's members, a toolbar with its volume control, the audio and
// sidebar logics and the main control, each recording what the logic asked of it.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "ConfStubs.h"
#include "ConfWindowCtrl.h"
#include "ElementForward.h"
#include "HostFixture.h"
#include "ReportRecorder.h"
#include "ToolbarFake.h"
#include "IConfGroupAndDiscussChangKongLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "hearth/sim.h"
#include "hearth/DataUtil.h"
#include "keelson/CscConfig.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/SettingServiceSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "vovido/BubbleTipSim.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace folio::test::changkong {

// Ids shared by the tests. kSelf is set as the own account and kMember gets the display name "Ann"
// in kGroup. Both are in `members`, while kStranger is neither there nor in `records`, so a lookup
// of it fails.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kMember = 20002;
constexpr ULONGLONG kStranger = 40004;

// The one state behind the fakes. The context, user manager, room session and audio device are
// created anew for each getter call, so whatever must outlast a call has to be kept here. Tests
// set the inputs and read back what was recorded. The fakes hold plain pointers to it, so it must
// outlive them.
struct EngineWorld {
    std::set<ULONGLONG> members{kSelf, kMember};
    // Read at each GetAVSession call, so a test can take the room session away or give it back
    // while the logic is running.
    bool hasRoom = true;
    bool hasDevice = true;
    BYTE roomMode = 0;
    std::vector<std::pair<WORD, std::vector<BYTE>>> sent;  // embedded commands
    // Callback of the latest SendEmbedCmd, replaced by each new command. No reply comes by itself;
    // a test plays the engine by calling it.
    CJMComPtr<IAVEmbedCmdCallback> replyTo;
    // Decides the answer of SetGroupAdmin alone. A refused request still lands in `adminRequests`,
    // so counts there include refusals.
    bool acceptAdmin = true;
    std::vector<ULONGLONG> adminRequests;
    CJMComPtr<IAVGModifyGAdminCallback> adminReplyTo;
    std::vector<BOOL> noisyReports;
    // Changed by StartRecord and StopRecord, but a test may also set it directly to get a running
    // microphone that the logic did not start itself.
    bool recording = false;
    std::vector<std::string> deviceCalls;  // "StartRecord", "StopRecord", "Level 1"
    DWORD energy = 0;
    CJMComPtr<IConfEmbedDispatchSink> pushSink;
    // One slot for each kind of sink. It is filled when the logic registers, so a test can push
    // only while it is set, and unregistering empties it.
    CJMComPtr<IConfMicNoisyDispatchSink> noisySink;
    // Logics and controls.
    BOOL bMic = TRUE, bSpeaker = TRUE;
    // Each SetAudioBan value in order. The last one is the current ban, and an empty list reads as
    // 0.
    std::vector<LONG> bans;
    std::vector<std::pair<std::wstring, DWORD>> autoTips;
    // Texts of ShowErrorTip calls that asked for both auto-hide and immediate display; other calls
    // leave no trace here.
    std::vector<std::wstring> errorTips;
    bool hasToolbar = true;
    // Member-list node data: engine records beyond `members` (cFlag, cMicOff, owner mark,
    // account type), the audio collections, the room's owner and the node sinks.
    struct Record {
        BYTE cFlag = 0;
        BYTE cMicOff = 0;
        BYTE cOwnerMark = 0;
        DWORD dwUinType = 0;
    };
    // Extra data by uin. An entry here makes the uin known to GetUserInfo even if it is missing
    // from `members`.
    std::map<ULONGLONG, Record> records;
    std::map<ULONGLONG, BYTE> blocked;
    std::vector<ULONGLONG> speaking;
    bool hasAudioCollections = true;
    ULONGLONG roomOwner = 0;
    bool selfOwnsRoom = false;
    // Registration does not check for duplicates, so a sink registered twice is held twice, and
    // one unregister removes both entries.
    std::vector<CJMComPtr<IConfMemListNodeEvtSink>> nodeSinks;
};

// Holds nothing but the pointer to the world. `w` starts as null and must be set before the first
// call, which the Make helper of CFakeContext does before handing the object out.
class CFakeRoomSession : public com::CComObjectRootEx, public IAVGRoomSession {
public:
    FOLIO_COM_MAP(CFakeRoomSession, IAVGRoomSession)
    EngineWorld* w = nullptr;
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wType, const BYTE* pData, DWORD dwLen, IAVEmbedCmdCallback* pCb) override {
        // The bytes are copied, so the caller's buffer need not live longer than the call and a
        // test can compare whole packets later.
        w->sent.emplace_back(wType, std::vector<BYTE>(pData, pData + dwLen));
        w->replyTo = pCb;
        return S_OK;
    }
    // Records the uin and the callback before answering, so a refusal with FALSE is visible to the
    // test as well. Success here means only that the request was taken; the result comes when the
    // test calls `adminReplyTo`.
    BOOL STDMETHODCALLTYPE SetGroupAdmin(ULONGLONG u64Uin, DWORD, IAVGModifyGAdminCallback* pCb) override {
        w->adminRequests.push_back(u64Uin);
        w->adminReplyTo = pCb;
        return w->acceptAdmin ? TRUE : FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE* p) override {
        *p = w->roomMode;
        return S_OK;
    }
    // The one place in this fixture that writes `roomMode`. A test that finds 1 or 2 there after a
    // push therefore knows that the logic stored the mode itself.
    HRESULT STDMETHODCALLTYPE SetRoomMicState(BYTE c) override {
        w->roomMode = c;
        return S_OK;
    }
    // The callback is dropped, so a noisy report gets no answer.
    HRESULT STDMETHODCALLTYPE ReportSelfMicNoisy(BOOL bNoisy, IAVGAudioReportStateCallback*) override {
        w->noisyReports.push_back(bNoisy);
        return S_OK;
    }
};

// Turns device calls into lines in `deviceCalls`, so a test can check their order as well as their
// effect on `recording`.
class CFakeAudioDevice : public com::CComObjectRootEx, public IAVGLocalAudioDevice {
public:
    FOLIO_COM_MAP(CFakeAudioDevice, IAVGLocalAudioDevice)
    EngineWorld* w = nullptr;
    HRESULT STDMETHODCALLTYPE StartRecord() override {
        w->recording = true;
        w->deviceCalls.push_back("StartRecord");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopRecord() override {
        w->recording = false;
        w->deviceCalls.push_back("StopRecord");
        return S_OK;
    }
    // A pure query, left out of `deviceCalls` so that exact comparisons of that list do not depend
    // on how often the logic asks.
    HRESULT STDMETHODCALLTYPE IsRecording(BYTE* p) override {
        *p = w->recording ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNoisyCheckLevel(DWORD dwLevel) override {
        w->deviceCalls.push_back("Level " + std::to_string(dwLevel));
        return S_OK;
    }
};

class CFakeUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    FOLIO_COM_MAP(CFakeUserMgr, IAVGUserMgr)
    EngineWorld* w = nullptr;
    struct CRecord : tagAVGUserInfo {};
    // A uin is known if it is in `members` or has a record. kMember passes by the first test, a
    // uin present only in `records` by the second, and kStranger by neither: it gets E_FAIL and a
    // null pointer.
    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** pp) override {
        *pp = nullptr;
        const auto record = w->records.find(u64Uin);
        if (w->members.count(u64Uin) == 0 && record == w->records.end()) return E_FAIL;
        auto* p = new CRecord;
        p->uin = u64Uin;
        // A plain member without a record skips this block and carries just its uin from here.
        if (record != w->records.end()) {
            p->cFlag = record->second.cFlag;
            p->cMicOff = record->second.cMicOff;
            p->cOwnerMark = record->second.cOwnerMark;
            p->dwUinType = record->second.dwUinType;
        }
        *pp = p;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRoomOwner(ULONGLONG* p) override {
        *p = w->roomOwner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList**) override { return E_NOTIMPL; }
};

// Entry point to the other engine fakes. It hands its own `w` to each object it makes, so a chain
// such as logic, context, session ends at the same world.
class CFakeContext : public com::CComObjectRootEx, public IAVGContext {
public:
    FOLIO_COM_MAP(CFakeContext, IAVGContext)
    EngineWorld* w = nullptr;
    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** pp) override { return Make<CFakeUserMgr>(pp); }
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAVSession(IAVGRoomSession** pp) override {
        *pp = nullptr;
        // Without a room the caller gets E_FAIL and the null written just above, which is how
        // tests imitate a meeting whose session is not there yet.
        return w->hasRoom ? Make<CFakeRoomSession>(pp) : E_FAIL;
    }
    BOOL STDMETHODCALLTYPE GetAudioDevice(IAVGLocalAudioDevice** pp) override {
        *pp = nullptr;
        // This getter answers BOOL, not HRESULT, so the result of Make is converted. With
        // `hasDevice` false no object is made at all.
        return w->hasDevice && SUCCEEDED(Make<CFakeAudioDevice>(pp)) ? TRUE : FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetMicEnergy(DWORD* p) override {
        *p = w->energy;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAudioCollections(std::map<ULONGLONG, BYTE>* pBlocked,
                                                  std::vector<ULONGLONG>* pSpeaking) override {
        // On failure both output containers are left as the caller passed them.
        if (!w->hasAudioCollections) return E_FAIL;
        *pBlocked = w->blocked;
        *pSpeaking = w->speaking;
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsSelfRoomOwner() override { return w->selfOwnsRoom ? TRUE : FALSE; }

private:
    template <class T, class I>
    HRESULT Make(I** pp) {
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        if (FAILED(com::MakeObject(sp))) return E_FAIL;
        // Must come before the object leaves this function, because the methods of the fakes use
        // `w` without a null check. Detach then passes the reference to the caller instead of
        // releasing it.
        sp->w = w;
        *pp = sp.Detach();
        return S_OK;
    }
};

// The engine side as the session offers it: a new context on each request, and the registration of
// sinks, which go straight into the world where tests can call them.
class CFakeAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CFakeAVLogic, IConfAVGLogic)
    EngineWorld* w = nullptr;
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** pp) override {
        CJMComPtr<com::CComObjectNoLock<CFakeContext>> sp;
        if (FAILED(com::MakeObject(sp))) return E_FAIL;
        sp->w = w;
        *pp = sp.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterEmbedPushSink(IConfEmbedDispatchSink* p) override {
        w->pushSink = p;
        return S_OK;
    }
    // Ignores which sink is passed and empties the slot. A test that wants to call the sink after
    // the logic has stopped must keep its own pointer first.
    HRESULT STDMETHODCALLTYPE UnregisterEmbedPushSink(IConfEmbedDispatchSink*) override {
        w->pushSink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterMicNoisySink(IConfMicNoisyDispatchSink* p) override {
        w->noisySink = p;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterMicNoisySink(IConfMicNoisyDispatchSink*) override {
        w->noisySink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterMemListNodeSink(IConfMemListNodeEvtSink* p) override {
        w->nodeSinks.emplace_back(p);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterMemListNodeSink(IConfMemListNodeEvtSink* p) override {
        // Compares raw interface pointers, so the logic has to unregister with the same pointer it
        // registered.
        std::erase_if(w->nodeSinks, [p](const auto& sp) { return sp.p() == p; });
        return S_OK;
    }
};

// Shared base of the audio, sidebar and toolbar fakes. It answers the common logic calls neutrally
// and carries `w`, which the fixture's Make fills in for any class that has it.
template <class I>
class TFakeLogic : public com::IDispatchImpl<I> {
public:
    EngineWorld* w = nullptr;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
};

class CFakeAudioLogic : public com::CComObjectRootEx, public TFakeLogic<IConfAudioLogic> {
public:
    FOLIO_COM_MAP(CFakeAudioLogic, IConfAudioLogic)
    HRESULT STDMETHODCALLTYPE GetAudioCtrl(BOOL* pbMic, BOOL* pbSpeaker) override {
        // Each output is optional: a caller interested in one of the two flags may pass null for
        // the other.
        if (pbMic) *pbMic = w->bMic;
        if (pbSpeaker) *pbSpeaker = w->bSpeaker;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAudioCtrl(BOOL bMic, BOOL bSpeaker) override {
        w->bMic = bMic;
        w->bSpeaker = bSpeaker;
        return S_OK;
    }
    // Only notes the ban. It changes neither `bMic` nor `recording`, so a microphone that stops in
    // a test was stopped by the logic and not by this fake.
    HRESULT STDMETHODCALLTYPE SetAudioBan(LONG nBan) override {
        w->bans.push_back(nBan);
        return S_OK;
    }
    LONG STDMETHODCALLTYPE GetAudioBan() override { return w->bans.empty() ? 0 : w->bans.back(); }
};

class CFakeSidebarLogic : public com::CComObjectRootEx, public TFakeLogic<IConfSidebarLogic> {
public:
    FOLIO_COM_MAP(CFakeSidebarLogic, IConfSidebarLogic)
    HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement*, IZKControl**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR pszText, DWORD dwMs) override {
        // Keeps the duration next to the text, since the push tests check that a tip stays 5000
        // ms.
        w->autoTips.emplace_back(pszText, dwMs);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HideAutoTip() override { return S_OK; }
};

using CFakeToolbar = folio::test::CScriptedToolbar;

class CFakeToolbarLogic : public com::CComObjectRootEx, public TFakeLogic<IConfToolbarLogic> {
public:
    FOLIO_COM_MAP(CFakeToolbarLogic, IConfToolbarLogic)
    CJMComPtr<IJMCFToolbar> toolbar;
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement*, IJMCFToolbar** pp) override {
        // Checked at each call, not at creation, so a test can hide the toolbar after the fixture
        // has been built.
        if (!w->hasToolbar) return E_FAIL;
        return toolbar.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** pp) override { return GetToolbar(nullptr, pp); }
};

// Forwards element calls to an inner element through its base and answers the window calls itself.
// Of those, ShowErrorTip is the one that leaves a record.
class CFakeMainCtrl : public com::CComObjectRootEx, public host::TElementForward<IJMCFMainWinCtrl> {
public:
    EngineWorld* w = nullptr;
    // A second name for the base's inner pointer, not a pointer of its own: assigning `element`
    // sets what the forwarding base works on.
    CJMComPtr<IZKElement>& element = m_spInner;
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return com::detail::QueryEntries<CFakeMainCtrl, IJMCFMainWinCtrl>(this, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement**, IZKElement**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTitleText(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RestoreChatWindow() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR bsText, BOOL bAutoHide, BOOL bImmediate) override {
        // A null text is stored as an empty string, because a std::wstring must not be built from
        // a null pointer.
        if (bAutoHide && bImmediate) w->errorTips.emplace_back(bsText != nullptr ? bsText : L"");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetForbidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD, DWORD, DWORD, DWORD) override { return S_OK; }
};

// Gives the logic its neighbours by interface id. The pointers are filled in by the fixture, and
// one left empty makes the lookup fail with E_FAIL, as an unknown id does.
class CFakeSession : public CConfSessionStub {
public:
    EngineWorld* w = nullptr;
    // False hides the engine logic alone; the audio, sidebar and toolbar logics stay available.
    bool hasEngine = true;
    CJMComPtr<IUnknown> avLogic, audioLogic, sidebarLogic, toolbarLogic, control;
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override {
        *pp = nullptr;
        // A local copy takes its own reference and Detach gives that one away, so the session
        // keeps its pointer and can answer the same question again.
        CJMComPtr<IUnknown> sp;
        if (key == com::IidOf<IConfAVGLogic>() && hasEngine) sp = avLogic;
        if (key == com::IidOf<IConfAudioLogic>()) sp = audioLogic;
        if (key == com::IidOf<IConfSidebarLogic>()) sp = sidebarLogic;
        if (key == com::IidOf<IConfToolbarLogic>()) sp = toolbarLogic;
        if (!sp) return E_FAIL;
        *pp = sp.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** pp) override {
        *pp = nullptr;
        if (!control) return E_FAIL;
        return control.CopyTo(pp);
    }
};

// Every event of the logic as a line: "room 0", "mic 20002 1", "noisy 10001 1", "refresh",
// "error 0 115 16", "refuse 20002", "admin 1".
class CEventRecorder : public com::CComObjectRootEx, public IConfGroupAndDiscussChangKongLogicEvent {
public:
    FOLIO_COM_MAP(CEventRecorder, IConfGroupAndDiscussChangKongLogicEvent)
    std::vector<std::string> events;
    // Optional hook that runs inside the notification, on the caller's stack. It lets a test call
    // back into the logic while the logic is still going through its sinks.
    std::function<void()> onEvent;
    HRESULT STDMETHODCALLTYPE OnCommand_Send_Error(ULONGLONG u, DWORD e, DWORD c) override {
        // The order is uin, error, command: "error 0 115 16" is uin 0, error 115, command 16.
        return Add("error " + std::to_string(u) + " " + std::to_string(e) + " " + std::to_string(c));
    }
    HRESULT STDMETHODCALLTYPE OnCommand_Admin_Change_Mic(ULONGLONG u, BOOL b) override {
        // A BOOL is an integer here, so TRUE is written as "1" and FALSE as "0".
        return Add("mic " + std::to_string(u) + " " + std::to_string(b));
    }
    HRESULT STDMETHODCALLTYPE OnCommand_Admin_Change_Room_Mic_State(BOOL b) override { return Add("room " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE OnCommand_Refuse_AdminControl(ULONGLONG u) override { return Add("refuse " + std::to_string(u)); }
    HRESULT STDMETHODCALLTYPE OnChangkongAdminStateChange(BOOL b) override { return Add("admin " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE OnMicNoisyEvent(ULONGLONG u, BOOL b, DWORD) override {
        // The last argument is left out of the line, so tests do not compare it.
        return Add("noisy " + std::to_string(u) + " " + std::to_string(b));
    }
    HRESULT STDMETHODCALLTYPE OnMicNoisyEventRefresh(DWORD) override { return Add("refresh"); }

private:
    HRESULT Add(std::string line) {
        // The line is stored before the hook runs, so an event that makes the sink unadvise itself
        // is still recorded.
        events.push_back(std::move(line));
        if (onEvent) onEvent();
        return S_OK;
    }
};

// The host with that world; the logic and the menu come from the plug-in's class table.
class ChangkongFixture : public folio::testkit::HostFixture {
protected:
    // Builds everything the logic may ask for before any logic exists. It creates none itself, so
    // a test can still change the world first and then call StartLogic or NewLogic.
    ChangkongFixture() {
        Advance(100000);  // a start that is not 0 s
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetGroupMemShowName(kGroup, kMember, L"Ann");
        keelson::sim::ResetSettings();
        // Bubbles and message boxes are kept by the simulator and not by this object, so leftovers
        // of an earlier test have to be cleared.
        vovido::sim::ClearGuideBubbles();
        vovido::sim::ClearMessageBoxes();
        Core().RegisterService(com::IidOf<ICscConfigMgr>(), keelson::sim::NewCscConfigMgr());
        Core().RegisterService(com::IidOf<IJMSettingService>(), keelson::sim::NewSettingService());
        // The texts are short so that expected tips stay readable. With the first placeholder
        // replaced by a name, a push by kMember gives "Ann opened", "Ann closed" or "Ann failed".
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Audio_Enable_Tip", L"$CHANGKONGADMIN$ opened");
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Audio_Disable_Tip", L"$CHANGKONGADMIN$ closed");
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Audio_ChangeFailed", L"$CHANGKONGADMIN$ failed");
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Default_Admin_Name", L"Admin");
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Audio_Single_Refuse_Tip", L"$SOMEONE$ refused");
        hearth::sim::SetString(L"Folio", L"Changkong_ChangkongLogic_Audio_Room_Refuse_Tip",
                               L"$SOMEONE$ and $SOMEONECOUNT$ refused");

        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        com::MakeObject(m_events);
        m_toolbarElement = zk::sim::NewElement(L"CFToolbar");
        // Created as a child of the toolbar element. Tests use this same element to set the device
        // state, fire events and read the calls made on it.
        m_volume = zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl", m_toolbarElement);
        RECT rc{100, 40, 140, 60};
        m_volume->SetRect(&rc);
        m_session = Make<CFakeSession>();
        // The temporary smart pointer lives until the end of the statement, so the session has
        // taken its own reference before the temporary lets go.
        m_session->avLogic = Make<CFakeAVLogic>()->GetUnknown();
        m_session->audioLogic = Make<CFakeAudioLogic>()->GetUnknown();
        m_session->sidebarLogic = Make<CFakeSidebarLogic>()->GetUnknown();
        // Needs a named variable, unlike the fakes above, because its toolbar must be set before
        // it goes to the session.
        auto toolbarLogic = Make<CFakeToolbarLogic>();
        auto toolbar = Make<CFakeToolbar>();
        toolbar->element = m_toolbarElement;
        toolbarLogic->toolbar = toolbar.p();
        m_session->toolbarLogic = toolbarLogic->GetUnknown();
        auto control = Make<CFakeMainCtrl>();
        control->element = zk::sim::NewElement(L"MainCtrl");
        m_session->control = static_cast<IJMCFMainWinCtrl*>(control.p());
    }
    ~ChangkongFixture() override {
        // The logic goes first, while the session and the fakes it works with still exist, then
        // the session, and the host is shut down last. A test that has already released the logic
        // is fine, as the pointer is then just null.
        m_logic = nullptr;
        m_session = nullptr;
        Core().Shutdown();
    }

    template <class T>
    CJMComPtr<com::CComObjectNoLock<T>> Make() {
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        com::MakeObject(sp);
        // Classes without a member `w`, such as CEventRecorder, take the same path and skip the
        // assignment at compile time.
        if constexpr (requires { sp->w; }) sp->w = &w;
        return sp;
    }

    // The logic as a node manager sets it up for our group.
    CJMComPtr<IConfGroupAndDiscussChangKongLogic> NewLogic(BOOL bGroup = TRUE) {
        CJMComPtr<IConfGroupAndDiscussChangKongLogic> sp;
        Core().CreateObject(CLSID_ConfGroupAndDiscussChangKongLogic, com::IidOf<IConfGroupAndDiscussChangKongLogic>(),
                            sp.ppv());
        // A failed creation leaves the pointer null, and the caller gets it back that way. The
        // recorder is advised before the logic is started, so events raised by the start are
        // recorded too.
        if (sp) {
            sp->InitNodeMgr(kGroup, m_session.p());
            sp->SetIsGroup(bGroup);
            sp->AdviseChangkongEvent(m_events.p());
        }
        return sp;
    }
    // Returns void because ASSERT_TRUE requires it, so the result is left in `m_logic`.
    void StartLogic() {
        m_logic = NewLogic();
        ASSERT_TRUE(m_logic);
        m_logic->StartChangkong();
    }

    // A push from the engine's thread would do the same; here on the test's thread, then run.
    void Push(WORD wCmd, const std::vector<BYTE>& bytes) {
        // The sink exists only after the logic has been started, so StartLogic has to come before
        // the first push.
        ASSERT_TRUE(w.pushSink);
        w.pushSink->OnEmbedChnS2CPush(wCmd, bytes.data(), static_cast<DWORD>(bytes.size()), 0, 0);
        // The logic handles a push as a task on the loop; without this run the test would look at
        // the state before the push took effect.
        RunUntilIdle();
    }
    void SetMicDevState(DWORD dwState) {
        CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(m_volume.p());
        // The tests pass 0 for a usable microphone and 2 for an unusable one.
        spVolume->SetDevState(1, dwState);
    }
    // Packets of one command in the order sent, so a test is not disturbed by other commands that
    // went out in between.
    std::vector<std::vector<BYTE>> SentOf(WORD wCmd) const {
        std::vector<std::vector<BYTE>> out;
        for (const auto& [cmd, bytes] : w.sent)
            if (cmd == wCmd) out.push_back(bytes);
        return out;
    }

    // The reports among `ids` in the order sent.
    std::vector<std::wstring> ReportsOf(std::initializer_list<std::wstring> ids) const {
        std::vector<std::wstring> out;
        for (const std::wstring& r : m_reports->reports)
            for (const std::wstring& id : ids)
                if (r == id) out.push_back(r);
        return out;
    }
    std::vector<std::wstring> BubbleTexts() const {
        std::vector<std::wstring> out;
        for (const auto& b : vovido::sim::GuideBubbles()) out.push_back(b.text);
        return out;
    }

    // Declared before the smart pointers below and so destroyed after them, which keeps the fakes'
    // plain pointers valid while those members are released.
    EngineWorld w;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_reports;
    CJMComPtr<com::CComObjectNoLock<CEventRecorder>> m_events;
    CJMComPtr<IZKElement> m_toolbarElement;
    CJMComPtr<IZKElement> m_volume;
    CJMComPtr<com::CComObjectNoLock<CFakeSession>> m_session;
    CJMComPtr<IConfGroupAndDiscussChangKongLogic> m_logic;
};

// Packet bytes.
inline std::vector<BYTE> U64(ULONGLONG v) {
    std::vector<BYTE> out;
    // Highest byte first: 20002 is 0x4E22 and becomes six zero bytes, then 0x4E and 0x22.
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
    return out;
}
inline std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Builds operator (8 bytes), mode, a zero byte, the number of refusers, 8 bytes for each refuser
// and four zero bytes. Without refusers that is 15 bytes, with one 23. The number is cut to one
// byte, so a list must stay below 256 entries.
inline std::vector<BYTE> ModePush(ULONGLONG op, BYTE mode, std::vector<ULONGLONG> refusers = {}) {
    std::vector<BYTE> out = Cat({U64(op), {mode, 0, static_cast<BYTE>(refusers.size())}});
    for (ULONGLONG u : refusers) out = Cat({out, U64(u)});
    return Cat({out, {0, 0, 0, 0}});
}
// Operator, the off flag and four zero bytes: 13 bytes. A nonzero flag means off.
inline std::vector<BYTE> MicPush(ULONGLONG op, BYTE off) { return Cat({U64(op), {off, 0, 0, 0, 0}}); }

}  // namespace folio::test::changkong

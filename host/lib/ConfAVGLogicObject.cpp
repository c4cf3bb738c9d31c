/*
 * Plays a conference's audio and video logic from a shared ConfAVGLogicScript.
 * RegisterConfAVGLogic gives the core a factory; the logic objects it makes, and the contexts,
 * managers and devices reached from them, hold the same script, so what one of them changes the
 * others see. Requests are recorded in the script and passed to its server hooks, which answer
 * through the callback kept in the request or through the Answer functions and the advised sink.
 * Events for the session travel back through the script's current owner, so SetOwner has to come
 * before RaiseEngineEvent can reach one.
 */
#include "ConfAVGLogicObject.h"

#include <algorithm>

#include "ConfLogic.h"
#include "ConfLogicEvents.h"
#include "HostCore.h"
#include "IConfSession.h"
#include "IConfSessionProxy.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "quillon/MessageLoop.h"

namespace host {

namespace {

using Script = std::shared_ptr<ConfAVGLogicScript>;

// The session state in which the member list extension is active; OnEvent treats every other value
// as being outside the conference.
constexpr DWORD kStateInConference = 5;

// A null array and one that cannot tell its count both read as 0 servers.
DWORD CountOf(IJMArray* pArray) {
    DWORD n = 0;
    if (pArray == nullptr || FAILED(pArray->GetCount(&n))) return 0;
    return n;
}

// Copies the bytes, because the recorded request outlives the caller's buffer. A null buffer or
// one without data gives an empty vector.
std::vector<BYTE> BytesOf(IJMBuffer* pBuffer) {
    if (pBuffer == nullptr || pBuffer->GetData() == nullptr) return {};
    return std::vector<BYTE>(pBuffer->GetData(), pBuffer->GetData() + pBuffer->GetSize());
}

// A room request to the room servers: its kind, key, server lists and the video mode asked.
RoomRequest RoomRequestOf(RoomRequest::Kind kind, IJMBuffer* pKey, IJMArray* pIPv4Servers, IJMArray* pIPv6Servers,
                          BOOL bIPv6, DWORD dwVideoMode, ULONGLONG uConfId) {
    // Fills what both kinds of room request share. The caller adds its own reply callback
    // afterwards, and the room number when entering a room.
    RoomRequest request;
    request.kind = kind;
    request.key = BytesOf(pKey);
    request.dwIPv4Servers = CountOf(pIPv4Servers);
    request.dwIPv6Servers = CountOf(pIPv6Servers);
    request.bIPv6 = bIPv6;
    request.dwVideoMode = dwVideoMode;
    request.uConfId = uConfId;
    return request;
}

void RightCall(const Script& script, std::string text) {
    // The hook runs before the call is recorded, so within it rightCalls still ends with the
    // previous call. The text is moved only after the hook has read it.
    if (script->onRightCall) script->onRightCall(text);
    script->rightCalls.push_back(std::move(text));
}

void AskRoom(const Script& script, RightRequest::Kind kind, DWORD dwValue) {
    // Without a server hook the question simply stays open, until someone calls one of the Answer
    // functions.
    if (script->rightServers) script->rightServers(RightRequest{kind, dwValue});
}

// Records the request and hands it to the room servers.
void Received(const Script& script, RoomRequest request) {
    // Recorded before the servers hear of it, so a server that replies at once already finds the
    // request in the list. The hook gets the local copy, which stays valid even if its reply leads
    // to another request and the vector grows.
    script->roomRequests.push_back(request);
    if (script->roomServers) script->roomServers(request);
}

// The scripted session's room, made anew for each question as the library's rooms are.
CJMComPtr<IAVGRoomLogic> ScriptedRoom(const Script& script) {
    CJMComPtr<IAVGSession> spSession = calyx::sim::NewAVGSession(script->room);
    CJMComPtr<IAVGRoomLogic> spRoom;
    if (spSession) spSession->GetRoomLogic(&spRoom, TRUE);
    return spRoom;
}

// Answers questions about members from a freshly made room and questions about the owner, mode and
// abilities from the script directly.
class CScriptedUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    explicit CScriptedUserMgr(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedUserMgr, IAVGUserMgr)

    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) override {
        if (ppInfo == nullptr) return E_POINTER;
        *ppInfo = nullptr;
        CJMComPtr<IAVGRoomLogic> spRoom = ScriptedRoom(m_script);
        // The room reports success as a truth value; this turns it into an HRESULT and also treats
        // success without a user record as a failure.
        if (!spRoom || !spRoom->GetUserInfo(u64Uin, ppInfo) || *ppInfo == nullptr) return E_FAIL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) override {
        if (ppList == nullptr) return E_POINTER;
        *ppList = nullptr;
        CJMComPtr<IAVGRoomLogic> spRoom = ScriptedRoom(m_script);
        return spRoom ? spRoom->GetMemberList(ppList) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetRoomOwner(ULONGLONG* pu64Owner) override {
        if (pu64Owner == nullptr) return E_POINTER;
        *pu64Owner = m_script->u64RoomOwner;
        // An owner of 0 stands for none: the 0 is written out and the call fails.
        return m_script->u64RoomOwner != 0 ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetRoomDesc(tagAVGRoomDesc* pDesc) override {
        if (pDesc == nullptr) return E_POINTER;
        // On this failure the caller's description is left untouched; on success only its mode is
        // written.
        if (m_script->failRoomDesc) return E_FAIL;
        pDesc->dwMode = m_script->dwRoomMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAbilityOption(tagAVGAbilityOption* pOption) override {
        if (pOption == nullptr) return E_POINTER;
        // Each call is kept as a width and height pair in call order, so setting 640 by 480 twice
        // leaves two entries.
        m_script->captureSizes.emplace_back(pOption->dwCaptureWidth, pOption->dwCaptureHeight);
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE ChangeAVState(LONG nState, IAVGChangeAVStateCallback* pCallback) override {
        // A refused change is not recorded and the callback will not be called for it.
        if (pCallback == nullptr || m_script->failChangeState) return FALSE;
        RoomRequest request;
        request.kind = RoomRequest::Kind::ChangeAVState;
        request.nState = nState;
        // TRUE below means only that the request was taken. The outcome comes through this
        // callback, which may already run inside Received if the servers answer at once.
        request.spStateReply = pCallback;
        Received(m_script, std::move(request));
        return TRUE;
    }

private:
    Script m_script;
};

// Keeps the set of muted members in the script, where the context's GetAudioCollections reads it
// as the blocked ones.
class CScriptedRoomCtrl : public com::CComObjectRootEx, public IAVGRoomCtrl {
public:
    explicit CScriptedRoomCtrl(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedRoomCtrl, IAVGRoomCtrl)

    HRESULT STDMETHODCALLTYPE IsUserMuted(ULONGLONG u64Uin, BOOL* pbMuted) override {
        if (pbMuted == nullptr) return E_POINTER;
        *pbMuted = m_script->muted.count(u64Uin) != 0 ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MuteUser(ULONGLONG u64Uin, DWORD dwType) override {
        // The set holds a member once while the call list keeps every call: muting the same member
        // twice gives one entry here and two in muteCalls.
        m_script->muted.insert(u64Uin);
        m_script->muteCalls.push_back({u64Uin, dwType, true});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnmuteUser(ULONGLONG u64Uin, DWORD dwType) override {
        // Unmuting a member who is not muted changes nothing in the set but is still recorded.
        m_script->muted.erase(u64Uin);
        m_script->muteCalls.push_back({u64Uin, dwType, false});
        return S_OK;
    }

private:
    Script m_script;
};

// The room's engine session as meeting control sees it.
class CScriptedRoomSession : public com::CComObjectRootEx, public IAVGRoomSession {
public:
    explicit CScriptedRoomSession(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedRoomSession, IAVGRoomSession)

    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wType, const BYTE* pData, DWORD dwLen,
                                           IAVEmbedCmdCallback* pCallback) override {
        // Null data is accepted only together with a length of 0, which then records an empty
        // command.
        if (pData == nullptr && dwLen != 0) return E_POINTER;
        MeetingControlScript::EmbedCommand command{wType, std::vector<BYTE>(pData, pData + dwLen), pCallback};
        // The command is recorded with its callback first, so the hook, or code that runs later,
        // can reply to it.
        m_script->meeting.commands.push_back(command);
        if (m_script->meeting.onCommand) m_script->meeting.onCommand(command);
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE SetGroupAdmin(ULONGLONG u64Uin, DWORD, IAVGModifyGAdminCallback*) override {
        // The notice is recorded whether or not it is accepted. The return value is the whole
        // answer: the callback is not used, and without an acceptAdmin hook the answer is FALSE.
        m_script->meeting.adminNotices.push_back(u64Uin);
        return m_script->meeting.acceptAdmin && m_script->meeting.acceptAdmin(u64Uin) ? TRUE : FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE* pcMicOff) override {
        if (pcMicOff == nullptr) return E_POINTER;
        *pcMicOff = m_script->meeting.cRoomMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetRoomMicState(BYTE cMicOff) override {
        // Simply stored, and read back by GetRoomMicState, so every session object of this script
        // reports the new mode.
        m_script->meeting.cRoomMode = cMicOff;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReportSelfMicNoisy(BOOL bNoisy, IAVGAudioReportStateCallback*) override {
        // Reports are kept in order, repeats included, and the hook runs after its report was
        // added.
        m_script->meeting.noisyReports.push_back(bNoisy);
        if (m_script->meeting.onNoisyReport) m_script->meeting.onNoisyReport(bNoisy);
        return S_OK;
    }

private:
    Script m_script;
};

// The local audio device: its recording is the audio script's capture.
class CScriptedAudioDevice : public com::CComObjectRootEx, public IAVGLocalAudioDevice {
public:
    explicit CScriptedAudioDevice(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedAudioDevice, IAVGLocalAudioDevice)

    HRESULT STDMETHODCALLTYPE StartRecord() override { return Record(true); }
    HRESULT STDMETHODCALLTYPE StopRecord() override { return Record(false); }
    HRESULT STDMETHODCALLTYPE IsRecording(BYTE* pcRecording) override {
        // Reads the same flag that Record writes, so the answer follows the last start or stop
        // made through any device object of the script.
        if (pcRecording == nullptr) return E_POINTER;
        *pcRecording = m_script->room->audio.bEncStarted ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNoisyCheckLevel(DWORD dwLevel) override {
        m_script->meeting.dwCheckLevel = dwLevel;
        return S_OK;
    }

private:
    // Start and stop share this path. The flag changes and the call is recorded before the hook
    // runs, so a hook that asks IsRecording sees the new state. Starting twice is recorded twice.
    HRESULT Record(bool bOn) {
        calyx::sim::AVGAudioScript& audio = m_script->room->audio;
        audio.bEncStarted = bOn;
        const std::string call = bOn ? "StartRecord" : "StopRecord";
        audio.calls.push_back(call);
        if (audio.onCall) audio.onCall(call);
        return S_OK;
    }

    Script m_script;
};

// Holds nothing but the script, so it does not matter whether a caller keeps one context or asks
// for a new one each time: both lead to the same state.
class CScriptedContext : public com::CComObjectRootEx, public IAVGContext {
public:
    explicit CScriptedContext(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedContext, IAVGContext)

    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** ppUserMgr) override {
        // The failure flag is read at each call, so a run can switch it on and off between two
        // requests.
        return Make<CScriptedUserMgr>(m_script->failUserMgr, ppUserMgr);
    }
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl** ppRoomCtrl) override {
        return Make<CScriptedRoomCtrl>(m_script->failRoomCtrl, ppRoomCtrl);
    }
    HRESULT STDMETHODCALLTYPE GetAVSession(IAVGRoomSession** ppSession) override {
        // Any failure, a null out pointer included, comes back as E_FAIL, unlike the two getters
        // above, which pass on the exact code.
        return SUCCEEDED(Make<CScriptedRoomSession>(false, ppSession)) ? S_OK : E_FAIL;
    }
    BOOL STDMETHODCALLTYPE GetAudioDevice(IAVGLocalAudioDevice** ppDevice) override {
        return SUCCEEDED(Make<CScriptedAudioDevice>(false, ppDevice)) ? TRUE : FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetMicEnergy(DWORD* pdwEnergy) override {
        if (pdwEnergy == nullptr) return E_POINTER;
        *pdwEnergy = m_script->room->audio.dwMicEnergy;
        return S_OK;
    }
    // The members the local user muted are its blocked ones; the speakers are the room's.
    HRESULT STDMETHODCALLTYPE GetAudioCollections(std::map<ULONGLONG, BYTE>* pBlocked,
                                                  std::vector<ULONGLONG>* pSpeaking) override {
        if (pBlocked == nullptr || pSpeaking == nullptr) return E_POINTER;
        // Cleared first, so entries from an earlier call do not remain. With members 7 and 9 muted
        // the map becomes 7 to 1 and 9 to 1.
        pBlocked->clear();
        for (ULONGLONG u64Uin : m_script->muted) (*pBlocked)[u64Uin] = 1;
        *pSpeaking = m_script->room->speakers;
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsSelfRoomOwner() override {
        // The test against 0 comes first so that, with no owner set, an own number of 0 does not
        // pass for the owner.
        return m_script->u64RoomOwner != 0 && m_script->u64RoomOwner == Util::Contact::GetSelfUin() ? TRUE : FALSE;
    }
    // One stream of the own screen for every object of the script.
    HRESULT STDMETHODCALLTYPE GetScreenVideo(IAVGScreenVideo** ppVideo) override {
        if (ppVideo == nullptr) return E_POINTER;
        *ppVideo = nullptr;
        // Made on the first request and kept in the script, so later callers, also through other
        // contexts, get the same stream.
        if (!m_script->screenVideo) m_script->screenVideo = calyx::sim::NewScreenVideo(m_script->screen);
        return m_script->screenVideo ? m_script->screenVideo.CopyTo(ppVideo) : E_FAIL;
    }

private:
    // Shared by the getters that hand out a new object. The out pointer is cleared before the
    // failure flag is looked at, so a scripted failure leaves null behind and not an old value. On
    // success Detach passes the only reference to the caller.
    template <class T, class I>
    HRESULT Make(bool bFail, I** ppOut) {
        if (ppOut == nullptr) return E_POINTER;
        *ppOut = nullptr;
        if (bFail) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<T>> spObject;
        const HRESULT hr = com::MakeObject(spObject, m_script);
        if (FAILED(hr)) return hr;
        *ppOut = spObject.Detach();
        return S_OK;
    }

    Script m_script;
};

// The logic object itself, which is also the whiteboard room. Apart from its owner it keeps its
// state in the script, so a second object carries on with the sinks and flags of the first.
class CConfAVGLogicObject : public com::CComObjectRootEx,
                            public com::IDispatchImpl<IConfBaseLogic>,
                            public IConfAVGLogic,
                            public IAVGWBoardRoomLogic {
public:
    explicit CConfAVGLogicObject(Script script) : m_script(std::move(script)) {
        // One count only grows and the other drops again in the destructor: after three objects
        // were made and one was released, created is 3 and live is 2.
        ++m_script->created;
        ++m_script->live;
    }
    ~CConfAVGLogicObject() { --m_script->live; }
    FOLIO_COM_MAP(CConfAVGLogicObject, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>, IConfAVGLogic,
                  IAVGWBoardRoomLogic)

    // The whiteboard room.
    HRESULT STDMETHODCALLTYPE SendData(const BYTE* pData, DWORD dwSize) override {
        if (pData == nullptr && dwSize != 0) return E_POINTER;
        // The servers get their own copy of the bytes. With no whiteboard servers the data goes
        // nowhere and the call still succeeds.
        if (m_script->wboardServers) m_script->wboardServers(std::vector<BYTE>(pData, pData + dwSize));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AdviseSink(IAppWBoardRoomLogicSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        // There is one place for a whiteboard sink; advising another replaces the first.
        m_script->wboardSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnadviseSink(IAppWBoardRoomLogicSink* pSink) override {
        // Only the current sink can remove itself. One that was replaced gets S_FALSE and leaves
        // its successor in place.
        if (pSink == nullptr || m_script->wboardSink.p() != pSink) return S_FALSE;
        m_script->wboardSink = nullptr;
        return S_OK;
    }
    DWORD STDMETHODCALLTYPE FindSender(DWORD dwSenderId) override {
        // 0 means no sender both as a question and as an answer, so it is never looked up among
        // the members.
        if (dwSenderId == 0) return 0;
        for (const calyx::sim::AVGMember& m : m_script->room->members)
            if (static_cast<DWORD>(m.uin) == dwSenderId) return dwSenderId;
        return 0;
    }

    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        // Setting the same owner again does nothing. This also means that a new object given null
        // leaves the script's current owner, perhaps set by another object, as it is.
        if (m_spOwner.p() == pOwner) return S_OK;
        m_spOwner = pOwner;
        // RaiseEngineEvent starts from this copy. With several objects it follows the last one
        // whose owner changed.
        m_script->currentOwner = pOwner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override {
        // Every event is recorded, also those this object does nothing else with.
        m_script->events.push_back(nEvent);
        if (nEvent == Evt_OnSessionStateChanged) {
            // An event without the argument reads as state 0, which counts as being outside the
            // conference.
            const DWORD dwState = LogicArg::Get(pData, LogicArg::dwArg1, 0);
            // Only a change of side is passed on: the states 5, 5, 3 lead to one RegisterExt and
            // one UnregisterExt.
            if (dwState == kStateInConference && !m_script->bNodeExtActive) {
                // Set before the sinks are told: a sink that registers during the round is then
                // told by RegisterMemListNodeSink, and not a second time here, since the round
                // runs over a copy of the list.
                m_script->bNodeExtActive = true;
                TellNodeSinks(*m_script, [](IConfMemListNodeEvtSink* p) { p->RegisterExt(); });
            } else if (dwState != kStateInConference && m_script->bNodeExtActive) {
                m_script->bNodeExtActive = false;
                TellNodeSinks(*m_script, [](IConfMemListNodeEvtSink* p) { p->UnregisterExt(); });
            }
        }
        // The session's end withdraws the extension and lets its partners go.
        if (nEvent == Evt_OnSessionEnded) {
            // The sinks must hear of the withdrawal before the list is cleared, or nobody would be
            // left to tell. If the state change already withdrew the extension, they are not told
            // again.
            if (m_script->bNodeExtActive) {
                m_script->bNodeExtActive = false;
                TellNodeSinks(*m_script, [](IConfMemListNodeEvtSink* p) { p->UnregisterExt(); });
            }
            m_script->nodeSinks.clear();
        }
        // The hook runs last, so it sees the flag and the sinks as this event left them.
        if (m_script->onEvent) m_script->onEvent(nEvent, pData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** ppContext) override {
        if (ppContext == nullptr) return E_POINTER;
        *ppContext = nullptr;
        // The out pointer is already null at this point, so a scripted failure leaves nothing to
        // release.
        if (m_script->failContext) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedContext>> spContext;
        const HRESULT hr = com::MakeObject(spContext, m_script);
        if (FAILED(hr)) return hr;
        *ppContext = spContext.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RequestNewRoom(IJMBuffer* pKey, IJMArray* pIPv4Servers, IJMArray* pIPv6Servers, BOOL bIPv6,
                                             BYTE cVideoMode, ULONGLONG uConfId, IAVGRoomRequestCallback* pCallback,
                                             DWORD) override {
        if (pCallback == nullptr) return E_POINTER;
        // A scripted failure comes before the request is built, so it is neither recorded nor seen
        // by the servers.
        if (m_script->failNewRoom) return E_FAIL;
        RoomRequest request =
            RoomRequestOf(RoomRequest::Kind::NewRoom, pKey, pIPv4Servers, pIPv6Servers, bIPv6, cVideoMode, uConfId);
        // Holding the callback in the request lets the servers answer now or much later. An answer
        // given at once arrives before this call has returned.
        request.spNewRoomReply = pCallback;
        Received(m_script, std::move(request));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnterRoom(DWORD dwRoomID, ULONGLONG uConfId, IJMBuffer* pKey, IJMArray* pIPv4Servers,
                                        IJMArray* pIPv6Servers, BOOL bIPv6, DWORD dwVideoMode,
                                        IAVGRoomAcceptCallback* pCallback, DWORD) override {
        if (pCallback == nullptr) return E_POINTER;
        if (m_script->failEnterRoom) return E_FAIL;
        RoomRequest request =
            RoomRequestOf(RoomRequest::Kind::EnterRoom, pKey, pIPv4Servers, pIPv6Servers, bIPv6, dwVideoMode, uConfId);
        // The room number travels only with this kind of request; a new room gets its number from
        // the reply.
        request.dwRoomID = dwRoomID;
        request.spEnterRoomReply = pCallback;
        Received(m_script, std::move(request));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAVGSession(IAVGSession** ppSession) override {
        if (ppSession == nullptr) return E_POINTER;
        *ppSession = nullptr;
        if (m_script->failAVGSession) return E_FAIL;
        // Each call makes a new session over the same room script, so sessions differ as objects
        // but show the same room.
        CJMComPtr<IAVGSession> spSession = calyx::sim::NewAVGSession(m_script->room);
        if (!spSession) return E_OUTOFMEMORY;
        *ppSession = spSession.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RequestSubVideo(DWORD dwShareType) override {
        // S_OK says only that the question went out. The decision reaches the advised sink through
        // AnswerShareRight, and for a release through AnswerShareRelease.
        RightCall(m_script, "RequestSubVideo " + std::to_string(dwShareType));
        AskRoom(m_script, RightRequest::Kind::ShareRight, dwShareType);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseSubVideo(DWORD dwShareType) override {
        RightCall(m_script, "ReleaseSubVideo " + std::to_string(dwShareType));
        AskRoom(m_script, RightRequest::Kind::ShareRelease, dwShareType);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ChangeMainState(DWORD dwChangeType) override {
        RightCall(m_script, "ChangeMainState " + std::to_string(dwChangeType));
        // Read after the call was reported, so the onRightCall hook can still choose the result,
        // and kept in a local, so what the servers do below cannot change it.
        const HRESULT hr = m_script->hrChangeMainState;
        // Any result other than S_OK is returned without a question to the servers, so no answer
        // should be expected for it, though the call itself is in rightCalls.
        if (hr == S_OK) AskRoom(m_script, RightRequest::Kind::MainState, dwChangeType);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE AdviseSink(IAVGShareRoomSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        RightCall(m_script, "AdviseSink");
        // Holds a single sink, the one the Answer functions call; a later one replaces it.
        m_script->shareRoomSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnadviseSink(IAVGShareRoomSink* pSink) override {
        RightCall(m_script, "UnadviseSink");
        // The call is recorded in any case, but a sink that is no longer the current one does not
        // remove its successor.
        if (m_script->shareRoomSink.p() == pSink) m_script->shareRoomSink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSpeakerList(DWORD, IJMArray** ppList) override {
        return calyx::sim::SpeakerListOf(*m_script->room, ppList);
    }
    HRESULT STDMETHODCALLTYPE RegisterEmbedPushSink(IConfEmbedDispatchSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        auto& sinks = m_script->meeting.pushSinks;
        // Sinks are compared by pointer, so registering one twice keeps a single entry and it is
        // not told twice.
        if (std::find_if(sinks.begin(), sinks.end(), [pSink](const auto& sp) { return sp.p() == pSink; }) == sinks.end())
            sinks.emplace_back(pSink);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterEmbedPushSink(IConfEmbedDispatchSink* pSink) override {
        // Removing a sink that was not registered changes nothing and still succeeds.
        std::erase_if(m_script->meeting.pushSinks, [pSink](const auto& sp) { return sp.p() == pSink; });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterMemListNodeSink(IConfMemListNodeEvtSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        auto& sinks = m_script->nodeSinks;
        // A known sink returns here, before the call to RegisterExt below, so it is not told twice
        // to register.
        if (std::find_if(sinks.begin(), sinks.end(), [pSink](const auto& sp) { return sp.p() == pSink; }) != sinks.end())
            return S_OK;
        sinks.emplace_back(pSink);
        // A sink that arrives while the conference is already running has missed the state change
        // and is told straight away.
        if (m_script->bNodeExtActive) pSink->RegisterExt();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterMicNoisySink(IConfMicNoisyDispatchSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        // One sink at a time, unlike the push sinks above; a later registration replaces the
        // earlier.
        m_script->meeting.noisySink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterMicNoisySink(IConfMicNoisyDispatchSink* pSink) override {
        if (m_script->meeting.noisySink.p() == pSink) m_script->meeting.noisySink = nullptr;
        return S_OK;
    }

private:
    Script m_script;
    // The owner of this one object, compared in SetOwner to notice a change. It is a strong
    // reference, let go when another owner or null is set.
    CJMComPtr<IUnknown> m_spOwner;
};

// The advised sink, held for the call (the answer may unadvise it).
CJMComPtr<IAVGShareRoomSink> ShareRoomSink(ConfAVGLogicScript& script) { return script.shareRoomSink; }

}  // namespace

void TellNodeSinks(const ConfAVGLogicScript& script, const std::function<void(IConfMemListNodeEvtSink*)>& tell) {
    // The copy holds a reference to each sink, so a sink may register others or clear the list
    // while it is being told, without disturbing the loop.
    const std::vector<CJMComPtr<IConfMemListNodeEvtSink>> sinks = script.nodeSinks;
    for (const auto& spSink : sinks) tell(spSink);
}

void TellMemberChanged(const ConfAVGLogicScript& script, const calyx::sim::AVGMember& member, bool bResort) {
    if (script.nodeSinks.empty()) return;
    // A list of one is built just to get the member in the form the sinks take; the record is then
    // held on its own.
    CJMComPtr<IAVGUserInfoList> spList = calyx::sim::NewAVGUserInfoList({member});
    CJMComPtr<tagAVGUserInfo> spInfo;
    if (!spList || FAILED(spList->GetAt(0, &spInfo)) || !spInfo) return;
    // As the engine does, the lists hear of it on the loop's next turn.
    const std::vector<CJMComPtr<IConfMemListNodeEvtSink>> sinks = script.nodeSinks;
    // The sinks are those registered now; one that joins before the task runs is not told by it.
    // The member's number is copied because the caller's member may be gone by then.
    auto tell = [sinks, spInfo, u64Uin = member.uin, bResort] {
        // All lists take the new data before any of them sorts, so no sorting begins while another
        // list still shows the old record.
        for (const auto& spSink : sinks) spSink->RaiseUpdate(u64Uin, spInfo);
        if (bResort)
            for (const auto& spSink : sinks) spSink->RaiseResort();
    };
    // On a thread without a message loop there is no next turn to wait for, so the sinks are told
    // before this function returns.
    if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current()) {
        pLoop->PostTask(tell);
    } else {
        tell();
    }
}

// Goes from the owner to its session proxy and on to the session, which fires the event to its
// listeners. False means one of these links was not there; true means the event was fired, not
// that anyone handled it.
bool RaiseEngineEvent(const ConfAVGLogicScript& script, LONG nEvent, IJMData* pData) {
    if (!script.currentOwner) return false;
    CJMComPtr<IConfSessionProxy> spProxy = com::QueryTo<IConfSessionProxy>(script.currentOwner.p());
    CJMComPtr<IConfSession> spSession;
    if (!spProxy || FAILED(spProxy->GetSession(&spSession)) || !spSession) return false;
    spSession->FireEvent(nEvent, pData);
    return true;
}

// Delivers the servers' answer to a ChangeMainState question. E_FAIL can mean that no sink is
// advised; otherwise the sink's own result is returned.
HRESULT AnswerMainState(ConfAVGLogicScript& script, BYTE cChangeType, LONG nResult) {
    CJMComPtr<IAVGShareRoomSink> spSink = ShareRoomSink(script);
    return spSink ? spSink->OnRoomChangeMyState(cChangeType, nResult) : E_FAIL;
}

// The answer to RequestSubVideo, under the same rule for an absent sink.
HRESULT AnswerShareRight(ConfAVGLogicScript& script, LONG nResult) {
    CJMComPtr<IAVGShareRoomSink> spSink = ShareRoomSink(script);
    return spSink ? spSink->OnRoomGetShareRight(nResult) : E_FAIL;
}

// The answer to ReleaseSubVideo. The sink may unadvise itself while handling it, which is why a
// reference is held until the call returns.
HRESULT AnswerShareRelease(ConfAVGLogicScript& script, LONG nResult) {
    CJMComPtr<IAVGShareRoomSink> spSink = ShareRoomSink(script);
    return spSink ? spSink->OnRoomReleaseShareRight(nResult) : E_FAIL;
}

void RegisterConfAVGLogic(CHostCore& core, std::shared_ptr<ConfAVGLogicScript> script) {
    // Without a script the logic runs on default values. A script that is passed in must already
    // have its room, since the next line reads it.
    if (!script) script = std::make_shared<ConfAVGLogicScript>();
    if (!script->room->video) script->room->video = std::make_shared<calyx::sim::VideoEngineScript>();
    core.NameGuid(com::IidOf<IConfAVGLogic>(), "ConfAVGLogic");
    core.NameGuid(com::IidOf<IConfBaseLogic>(), "IConfBaseLogic");
    // The script owns the room and the room's audio owns the handler below. A strong pointer in
    // that handler would close a circle and the script would never be freed.
    std::weak_ptr<ConfAVGLogicScript> weak = script;
    script->room->audio.onStartFinished = [weak](BOOL bPlayback, BOOL bOk) {
        std::shared_ptr<ConfAVGLogicScript> spScript = weak.lock();
        if (!spScript) return;
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        // The first argument tells playback from recording and the second whether the start
        // succeeded; listeners read them back by these names.
        LogicArg::Set(spData, LogicArg::bArg0, bPlayback);
        LogicArg::Set(spData, LogicArg::bArg1, bOk);
        RaiseEngineEvent(*spScript, Evt_OnAudioStartFinish, spData);
    };
    // The factory holds the script strongly, so it lives at least as long as this registration,
    // even if the caller drops its own pointer.
    core.RegisterObjectFactory(com::IidOf<IConfAVGLogic>(), [script](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // Tested at each request, so creation can be made to fail midway through a run. Such a
        // request does not raise the created count.
        if (script->failCreate) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CConfAVGLogicObject>> spObject;
        const HRESULT hr = com::MakeObject(spObject, script);
        if (FAILED(hr)) return hr;
        // The caller gets its own reference and the local one ends here. An object asked for an
        // interface it lacks is destroyed at once: created keeps the increase while live falls
        // back.
        return spObject->QueryInterface(riid, out);
    });
}

}  // namespace host

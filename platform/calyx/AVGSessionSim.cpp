/*
 * Stands in for the audio/video engine with COM objects that take their answers from a script
 * shared by all of them. A session hands out a room, audio and video logic; the room in turn hands
 * out user lists and member records. These objects keep no state of their own beyond the script,
 * except the records, which copy one member. Calls are logged or counted in the script, and its
 * flags make chosen calls fail. Since answers are read when a call arrives, a change to the script
 * also reaches objects handed out earlier. Audio starts and device enumeration answer through the
 * current message loop when there is one.
 */
#include "calyx/AVGSessionSim.h"

#include <new>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "quillon/MessageLoop.h"

namespace calyx::sim {

namespace {

using Script = std::shared_ptr<AVGSessionScript>;

// The common answer for statistics: a null target gives E_POINTER, otherwise the scripted value is
// copied whole.
template <class T>
HRESULT CopyOut(const T& value, T* pOut) {
    if (pOut == nullptr) return E_POINTER;
    *pOut = value;
    return S_OK;
}

// A record that tells the script when it goes.
class CScriptedUserInfo final : public tagAVGUserInfo {
public:
    // The fields are copied, so later changes to the scripted member do not reach a record already
    // given out. The parameter has been moved from by the time the body runs, so the counters must
    // be reached through m_script.
    CScriptedUserInfo(const AVGMember& m, Script script) : m_script(std::move(script)) {
        uin = m.uin;
        cFlag = m.cFlag;
        dwSort = m.dwSort;
        dwUinType = m.dwUinType;
        dwPstnStatus = m.dwPstnStatus;
        cMicOff = m.cMicOff;
        cOwnerMark = m.cOwnerMark;
        cClientType = m.cClientType;
        // Goes down again in the destructor, so a value above zero after use shows records not
        // released; recordsHandedOut only grows.
        ++m_script->liveRecords;
        ++m_script->recordsHandedOut;
    }

private:
    // Private, so a record cannot be deleted directly or put on the stack by its users; it goes
    // through the virtual destructor of its base.
    ~CScriptedUserInfo() override { --m_script->liveRecords; }

    // Holding the script keeps the counter alive for the destructor, even when the session and
    // list are gone.
    Script m_script;
};

// Also the list an engine user event carries.
class CScriptedUserList : public com::CComObjectRootEx, public IAVGUserInfoList {
public:
    explicit CScriptedUserList(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedUserList, IAVGUserInfoList, IAVGUserList)

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        // Only the count fails with this flag; GetAt goes on answering.
        if (m_script->failCount) return E_FAIL;
        *pdwCount = static_cast<DWORD>(m_script->members.size());
        return S_OK;
    }
    // Makes a new record on each call, so asking twice for one index gives two objects and counts
    // two. The target is cleared first and stays null on failure.
    HRESULT STDMETHODCALLTYPE GetAt(DWORD index, tagAVGUserInfo** ppInfo) override {
        if (ppInfo == nullptr) return E_POINTER;
        *ppInfo = nullptr;
        // With three members the indexes 0 to 2 are valid and 3 is refused. The size is read now,
        // so it can differ from an earlier GetCount if the script changed in between.
        if (index >= m_script->members.size()) return E_INVALIDARG;
        *ppInfo = new (std::nothrow) CScriptedUserInfo(m_script->members[index], m_script);
        return *ppInfo != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    Script m_script;
};

// The user list and the member list are the same here: both go through List, and both fail with
// failMemberList.
class CScriptedRoom : public com::CComObjectRootEx, public IAVGRoomLogic {
public:
    explicit CScriptedRoom(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedRoom, IAVGRoomLogic)

    HRESULT STDMETHODCALLTYPE GetUserList(IAVGUserList** ppList) override { return List(ppList); }
    HRESULT STDMETHODCALLTYPE GetRoomStatistics(NetworkStat* pStat) override {
        return CopyOut(m_script->stats.room, pStat);
    }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) override { return List(ppList); }
    BOOL STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) override {
        if (ppInfo == nullptr) return FALSE;
        *ppInfo = nullptr;
        // The first member with this account wins if the script lists it twice. No match leaves
        // the target null and returns FALSE.
        for (const AVGMember& m : m_script->members) {
            if (m.uin != u64Uin) continue;
            *ppInfo = new (std::nothrow) CScriptedUserInfo(m, m_script);
            return *ppInfo != nullptr ? TRUE : FALSE;
        }
        return FALSE;
    }
    BOOL STDMETHODCALLTYPE GetMicOff() override { return m_script->micOff ? TRUE : FALSE; }
    BOOL STDMETHODCALLTYPE ChangeAVState(LONG nChangeType, IAVGChangeAVStateCallback* pCallback) override {
        if (pCallback == nullptr || m_script->failChangeAVState) return FALSE;
        // The request is only queued together with its callback; nothing here answers it, so the
        // reply is up to whoever holds the script. A refused request returns earlier and leaves no
        // entry.
        m_script->avStateChanges.push_back({nChangeType, pCallback});
        return TRUE;
    }
    HRESULT STDMETHODCALLTYPE GetNetworkStat(tagAVGNetworkStat* pStat) override {
        if (pStat == nullptr) return E_POINTER;
        if (!m_script->hasNetworkStat) return E_FAIL;
        // Only the two loss rates are written; dwRtt keeps the value the caller put there.
        pStat->wUpLossRate = m_script->wUpLossRate;
        pStat->wDownLossRate = m_script->wDownLossRate;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetAbilityOption(tagAVGAbilityOption* pOption, DWORD) override {
        if (pOption == nullptr) return E_POINTER;
        // The option is counted, but neither read nor kept.
        ++m_script->abilityOptions;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RequestViewList(const tagAVGRequestViewInfo* pRecords, DWORD dwCount, DWORD dwKind,
                                              DWORD) override {
        // Null records are fine with a count of 0, which gives an empty request; with any other
        // count nothing is recorded.
        if (pRecords == nullptr && dwCount != 0) return E_POINTER;
        ViewListRequest request;
        request.records.assign(pRecords, pRecords + dwCount);
        request.dwKind = dwKind;
        // Stored before the hook runs, so the hook finds the request in the list as well. The hook
        // gets the local copy, which stays valid even if it clears the list or causes another
        // request.
        m_script->viewRequests.push_back(request);
        if (m_script->onViewRequest) m_script->onViewRequest(request);
        return S_OK;
    }

private:
    HRESULT List(IAVGUserList** ppList) {
        if (ppList == nullptr) return E_POINTER;
        *ppList = nullptr;
        // Counted before the scripted failure, so failed requests are included; a null target is
        // not.
        ++m_script->listRequests;
        if (m_script->failMemberList) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedUserList>> list;
        const HRESULT hr = com::MakeObject(list, m_script);
        if (FAILED(hr)) return hr;
        *ppList = list.Detach();
        return S_OK;
    }

    Script m_script;
};

// Each setter, start and stop writes a line of text through Call, so the script holds the order in
// which the engine was driven. The plain getters are not logged.
class CScriptedAudio : public com::CComObjectRootEx, public IAVGAudioLogic {
public:
    explicit CScriptedAudio(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedAudio, IAVGAudioLogic)

    HRESULT STDMETHODCALLTYPE EnumDevice(IAVGEnumDeviceCallback* pCallback, DWORD dwFlags) override {
        if (pCallback == nullptr) return E_POINTER;
        Call("EnumDevice");
        CJMComPtr<IAVGEnumDeviceCallback> spCallback = pCallback;
        // The task holds the callback and the script itself, not this object, so the audio logic
        // may be released before the answer runs. The device counts are read when it runs, not
        // when EnumDevice was called.
        auto answer = [spCallback, dwFlags, script = m_script] {
            const AVGAudioScript& audio = script->audio;
            // The first device of each kind is the default one. With nRecCount 2 the callback
            // hears "Microphone 1" at index 0 as default, then "Microphone 2" at index 1, both
            // with an empty id.
            for (LONG i = 0; i < audio.nRecCount; ++i)
                spCallback->OnEnumDevice(TRUE, i, DeviceName(L"Microphone", i).c_str(), L"", i == 0);
            for (LONG i = 0; i < audio.nPlayCount; ++i)
                spCallback->OnEnumDevice(FALSE, i, DeviceName(L"Speaker", i).c_str(), L"", i == 0);
            spCallback->OnEnumDeviceEnd(dwFlags);
        };
        // With a loop the devices arrive after EnumDevice has returned; without one they arrive
        // during the call, so a caller must be ready for both.
        if (Quillon::MessageLoop* loop = Quillon::MessageLoop::Current())
            loop->PostTask(std::move(answer));
        else
            answer();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRecDeviceCount(DWORD* pdwCount) override {
        return Put(pdwCount, static_cast<DWORD>(Audio().nRecCount));
    }
    HRESULT STDMETHODCALLTYPE GetPlayDeviceCount(DWORD* pdwCount) override {
        return Put(pdwCount, static_cast<DWORD>(Audio().nPlayCount));
    }
    HRESULT STDMETHODCALLTYPE SetRecDevice(LPCWSTR pszName) override {
        // A null name is logged like an empty one, which leaves just the command and its trailing
        // space.
        Call("SetRecDevice " + hearth::WideToUtf8(pszName != nullptr ? pszName : L""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetRecDeviceIndex(INT nIndex) override {
        Call("SetRecDeviceIndex " + std::to_string(nIndex));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAGC(BOOL bOn) override {
        Call("SetAGC " + std::to_string(bOn));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartEnc() override { return Start(FALSE); }
    HRESULT STDMETHODCALLTYPE SetPlayDevice(LPCWSTR pszName) override {
        Call("SetPlayDevice " + hearth::WideToUtf8(pszName != nullptr ? pszName : L""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPlayDeviceIndex(INT nIndex) override {
        Call("SetPlayDeviceIndex " + std::to_string(nIndex));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartDec() override { return Start(TRUE); }
    HRESULT STDMETHODCALLTYPE StopEnc() override {
        Call("StopEnc");
        // The stop takes effect at once, without a task or a finish notice.
        Audio().bEncStarted = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopDec() override {
        Call("StopDec");
        Audio().bDecStarted = false;
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsEncStarted() override { return Audio().bEncStarted ? TRUE : FALSE; }
    BOOL STDMETHODCALLTYPE IsDecStarted() override { return Audio().bDecStarted ? TRUE : FALSE; }
    HRESULT STDMETHODCALLTYPE GetMicVolume(DWORD* pdwVolume) override { return Put(pdwVolume, Audio().dwMicVolume); }
    HRESULT STDMETHODCALLTYPE SetMicVolume(DWORD dwVolume) override {
        Call("SetMicVolume " + std::to_string(dwVolume));
        // Stored as given, with no check of the range, and read back by GetMicVolume.
        Audio().dwMicVolume = dwVolume;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSpkVolume(DWORD* pdwVolume) override { return Put(pdwVolume, Audio().dwSpkVolume); }
    HRESULT STDMETHODCALLTYPE SetSpkVolume(DWORD dwVolume) override {
        Call("SetSpkVolume " + std::to_string(dwVolume));
        Audio().dwSpkVolume = dwVolume;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMicLevel(DWORD* pdwLevel) override { return Put(pdwLevel, Audio().dwMicLevel); }
    HRESULT STDMETHODCALLTYPE GetSpkLevel(DWORD* pdwLevel) override { return Put(pdwLevel, Audio().dwSpkLevel); }

    HRESULT STDMETHODCALLTYPE GetAudioStatistics(AudioStat* pStat) override {
        return CopyOut(m_script->stats.audio, pStat);
    }
    HRESULT STDMETHODCALLTYPE GetAudioQosParam(AudioParamStat* pParam) override {
        return CopyOut(m_script->stats.qos, pParam);
    }

private:
    static std::wstring DeviceName(const wchar_t* pszKind, LONG nIndex) {
        // Names count from 1 while indexes count from 0, so index 0 is "Speaker 1".
        return std::wstring(pszKind) + L" " + std::to_wstring(nIndex + 1);
    }
    static HRESULT Put(DWORD* pOut, DWORD value) {
        if (pOut == nullptr) return E_POINTER;
        *pOut = value;
        return S_OK;
    }
    AVGAudioScript& Audio() { return m_script->audio; }
    void Call(std::string text) {
        // The hook must come before the push, because the text is moved into the list and would no
        // longer be there to pass on. During the hook the list does not yet contain this call.
        if (Audio().onCall) Audio().onCall(text);
        Audio().calls.push_back(std::move(text));
    }
    // The start ends after the scripted delay as scripted at the call.
    HRESULT Start(BOOL bPlayback) {
        Call(bPlayback ? "StartDec" : "StartEnc");
        // The outcome is fixed now: changing bEncOk or bDecOk while the start is pending affects
        // only later starts.
        const bool bOk = bPlayback ? Audio().bDecOk : Audio().bEncOk;
        auto finish = [script = m_script, bPlayback, bOk] {
            (bPlayback ? script->audio.bDecStarted : script->audio.bEncStarted) = bOk;
            if (script->audio.onCall)
                script->audio.onCall(std::string(bPlayback ? "StartDec" : "StartEnc") + (bOk ? " ended: started" : " ended: failed"));
            if (script->audio.onStartFinished) script->audio.onStartFinished(bPlayback, bOk ? TRUE : FALSE);
        };
        // Without a loop the delay is ignored and the start ends before this method returns. The
        // result is S_OK either way, so failure is told only by the flag and the hooks.
        if (Quillon::MessageLoop* loop = Quillon::MessageLoop::Current())
            loop->PostDelayedTask(std::move(finish), Audio().dwStartDelayMs);
        else
            finish();
        return S_OK;
    }

    Script m_script;
};

class CScriptedVideo : public com::CComObjectRootEx, public IAVGVideoLogic {
public:
    explicit CScriptedVideo(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedVideo, IAVGVideoLogic)

    HRESULT STDMETHODCALLTYPE GetVideoSendStatistics(DWORD dwVideoType, VideoSendStat* pStat) override {
        // Type 1 selects the main video and 2 the sub video; any other type is refused before the
        // target is looked at.
        if (dwVideoType != 1 && dwVideoType != 2) return E_INVALIDARG;
        return CopyOut(dwVideoType == 1 ? m_script->stats.mainSend : m_script->stats.subSend, pStat);
    }
    HRESULT STDMETHODCALLTYPE GetVideoRecvStatistics(ULONGLONG u64Uin, DWORD dwVideoType,
                                                     VideoRecvStat* pStat) override {
        if (dwVideoType != 1 && dwVideoType != 2) return E_INVALIDARG;
        const auto& videos = dwVideoType == 1 ? m_script->stats.mainRecv : m_script->stats.subRecv;
        // Received videos are kept by account, so an account without an entry for this type gives
        // E_FAIL and the target stays untouched.
        auto it = videos.find(u64Uin);
        if (it == videos.end()) return E_FAIL;
        return CopyOut(it->second, pStat);
    }
    HRESULT STDMETHODCALLTYPE GetRecvVideoQuality(VideoRecvStat* pStat) override {
        return CopyOut(m_script->stats.recvQuality, pStat);
    }

private:
    Script m_script;
};

// Every request makes a new room, audio or video object. They still act as one engine because they
// share the script: a volume set through one audio logic is read back through another. The create
// flag is ignored.
class CScriptedSession : public com::CComObjectRootEx, public IAVGSession {
public:
    explicit CScriptedSession(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedSession, IAVGSession)

    HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** ppRoom, BOOL) override {
        if (ppRoom == nullptr) return E_POINTER;
        *ppRoom = nullptr;
        // Counts the failed requests too, but not those with a null target.
        ++m_script->roomRequests;
        if (m_script->failRoom) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedRoom>> room;
        const HRESULT hr = com::MakeObject(room, m_script);
        if (FAILED(hr)) return hr;
        *ppRoom = room.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAudioLogic(IAVGAudioLogic** ppAudio, BOOL) override {
        if (ppAudio == nullptr) return E_POINTER;
        *ppAudio = nullptr;
        if (m_script->audio.failAudio) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedAudio>> audio;
        const HRESULT hr = com::MakeObject(audio, m_script);
        if (FAILED(hr)) return hr;
        *ppAudio = audio.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMicEnergy(DWORD* pdwEnergy) override {
        if (pdwEnergy == nullptr) return E_POINTER;
        *pdwEnergy = m_script->audio.dwMicEnergy;
        return S_OK;
    }
    // The scripted camera engine when the script has one, else the video statistics alone.
    HRESULT STDMETHODCALLTYPE GetVideoLogic(IAVGVideoLogic** ppVideo, BOOL) override {
        if (ppVideo == nullptr) return E_POINTER;
        *ppVideo = nullptr;
        // The noVideo flag is looked at only when the script has no camera engine; with an engine
        // set it has no effect.
        if (!m_script->video) return Part<CScriptedVideo>(m_script->noVideo, ppVideo);
        CJMComPtr<IAVGVideoLogic> spVideo = NewVideoLogic(m_script->video);
        if (!spVideo) return E_OUTOFMEMORY;
        *ppVideo = spVideo.Detach();
        return S_OK;
    }

private:
    // Makes one part of type T on the session's script and hands it out as interface I. A missing
    // part answers E_NOTIMPL, the same as the interface's default body, so it looks like a session
    // without that part.
    template <class T, class I>
    HRESULT Part(bool bMissing, I** ppOut) {
        if (ppOut == nullptr) return E_POINTER;
        *ppOut = nullptr;
        if (bMissing) return E_NOTIMPL;
        CJMComPtr<com::CComObjectNoLock<T>> spPart;
        const HRESULT hr = com::MakeObject(spPart, m_script);
        if (FAILED(hr)) return hr;
        *ppOut = spPart.Detach();
        return S_OK;
    }

    Script m_script;
};

}  // namespace

// A null script is replaced by a default one, so the parts can use m_script without checking it.
// Returns null when the session cannot be made.
CJMComPtr<IAVGSession> NewAVGSession(std::shared_ptr<AVGSessionScript> script) {
    if (!script) script = std::make_shared<AVGSessionScript>();
    CJMComPtr<com::CComObjectNoLock<CScriptedSession>> session;
    if (FAILED(com::MakeObject(session, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGSession>(session.p());
}

// Builds a new array with the scripted speakers in their order. No speakers give an empty array
// and S_OK, not a null list.
HRESULT SpeakerListOf(const AVGSessionScript& script, IJMArray** ppList) {
    if (ppList == nullptr) return E_POINTER;
    *ppList = nullptr;
    CJMComPtr<IJMArray> spList;
    // Both the result and the pointer are checked, as the array is used right after.
    if (!Util::Data::CreateJMArray(&spList) || !spList) return E_OUTOFMEMORY;
    for (ULONGLONG u64Uin : script.speakers) spList->AddUInt64(u64Uin);
    *ppList = spList.Detach();
    return S_OK;
}

// Builds a list without a session, for an engine user event. It gets a script of its own, so the
// members stay as passed in and its records are not counted in the script of any session.
CJMComPtr<IAVGUserInfoList> NewAVGUserInfoList(std::vector<AVGMember> members) {
    auto script = std::make_shared<AVGSessionScript>();
    script->members = std::move(members);
    CJMComPtr<com::CComObjectNoLock<CScriptedUserList>> list;
    if (FAILED(com::MakeObject(list, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGUserInfoList>(list.p());
}

}  // namespace calyx::sim

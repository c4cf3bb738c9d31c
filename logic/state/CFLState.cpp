/*
 * Keeps three small state values (audio/video state, main-video right, share type) and moves them
 * in two steps: a request goes to the engine, and a later callback settles the value. Requests
 * come in through OnEvent and ChangeAVState. Replies come back through the two adapters bound in
 * the constructor, which end in OnChangeAVStateResult and the OnRoom methods. The room's answers
 * carry no right or share type of their own beyond a change type, so the handlers read the stored
 * values to build the result event. Room connection changes attach and detach the share sink and
 * clear both rights; the end of the session clears all three values.
 */
#include "logic/state/CFLState.h"

#include <utility>

#include "ConfLogicEvents.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLState";
constexpr int kLogLevel = 2;

constexpr ULONGLONG kVideoMain = 1;
constexpr ULONGLONG kVideoSub = 2;

// Change types of the room's ChangeAVState.
constexpr LONG kChangeToAudio = 1;
// These are not EAVState values: audio is 1 here but 2 as a state, and none is 2 here but 0 there.
// Only engine 3 has the same number in both, so ChangeAVState maps each target explicitly.
constexpr LONG kChangeToNone = 2;
constexpr LONG kChangeToEngine3 = 3;

// Change types of the engine's ChangeMainState.
constexpr DWORD kMainGiveBack = 1;
constexpr DWORD kMainAsk = 3;

// The share type the engine knows the whiteboard share by.
constexpr DWORD kShareWhiteboard = 4;
constexpr DWORD kEngineShareWhiteboard = 3;

// The share room's answers.
constexpr LONG kRoomMainGivenBack = 2;
constexpr LONG kRoomMainGranted = 3;
// The same number means different things per right: 3 grants the main video but means busy for a
// share, so the two sets must not be mixed.
constexpr LONG kRoomShareDone = 2;
constexpr LONG kRoomShareBusy = 3;

// Results handed to the right holders.
constexpr ULONGLONG kRetOk = 0;
// Refused is used for shares only. The main video reports its failures as 3, 4, 5 or 6.
constexpr ULONGLONG kRetRefused = 1;
constexpr ULONGLONG kRetRoom3 = 3;
constexpr ULONGLONG kRetOther = 4;
constexpr ULONGLONG kRetRoom1 = 5;
constexpr ULONGLONG kRetRoom4 = 6;

// The function-local static is built on the first call and shared by all instances.
std::set<DWORD>& ShareTypeTestAccounts() {
    static std::set<DWORD> accounts;
    return accounts;
}

}  // namespace

// Binding only prepares the adapters. The room sink starts to get answers once
// HandleEvt_OnRoomConnStateChanged advises it to the engine logic.
CCFLState::CCFLState() {
    if (m_spChangeCallback) m_spChangeCallback->BindOnChangeAVState(&CCFLState::OnChangeAVStateResult);
    if (m_spShareRoomSink) {
        m_spShareRoomSink->BindOnRoomChangeMyState(&CCFLState::OnRoomChangeMyState);
        m_spShareRoomSink->BindOnRoomGetShareRight(&CCFLState::OnRoomGetShareRight);
        m_spShareRoomSink->BindOnRoomReleaseShareRight(&CCFLState::OnRoomReleaseShareRight);
    }
}

// Both adapters were built with this object's pointer and call its methods, so they are torn down
// here, while the other members still exist.
CCFLState::~CCFLState() {
    m_spChangeCallback.Teardown();
    m_spShareRoomSink.Teardown();
}

void CCFLState::SetShareTypeTestAccounts(std::set<DWORD> accounts) { ShareTypeTestAccounts() = std::move(accounts); }

HRESULT CCFLState::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnRoomConnStateChanged: return HandleEvt_OnRoomConnStateChanged(pData);
        case Evt_GetVideoRight: return HandleEvt_GetVideoRight(pData);
        case Evt_ReleaseVideoRight: return HandleEvt_ReleaseVideoRight(pData);
        case Evt_OnUserJoinQuit: return HandleEvt_OnUserJoinQuit(pData);
        default: return S_OK;
    }
}

// Answers only the video type query. Other events get E_NOTIMPL before the pointers are checked,
// and pbContinue is written only once the query has been answered.
HRESULT CCFLState::OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) {
    if (nEvent != Evt_QueryVideoType) return E_NOTIMPL;
    if (pData == nullptr || pbContinue == nullptr) return E_INVALIDARG;
    LogicArg::Set(pData, LogicArg::ul64Arg0, static_cast<ULONGLONG>(m_nMainVideoType));
    LogicArg::Set(pData, LogicArg::ul64Arg1, static_cast<ULONGLONG>(m_dwSubVideoType));
    *pbContinue = FALSE;
    return S_OK;
}

// Sets audio directly, without asking the engine. If a change was pending, its reply then finds
// the state no longer Changing and is ignored.
HRESULT CCFLState::EnterAudioState() {
    m_eAVState = kAVStateAudio;
    RaiseEvent(Evt_OnAVStateChanged, nullptr);
    return S_OK;
}

HRESULT CCFLState::CheckArg(void* pArg) { return pArg != nullptr ? S_OK : E_INVALIDARG; }

// Engine 3 can be left only towards audio, so going from 3 to none takes two calls. A target equal
// to the current state is E_INVALIDARG, and while a change is pending any target gets S_FALSE.
HRESULT CCFLState::ChangeAVState(LONG nTargetState) {
    switch (m_eAVState) {
        case kAVStateNone:
            if (nTargetState == kAVStateAudio) return AskAVState(kChangeToAudio);
            if (nTargetState == kAVStateEngine3) return AskAVState(kChangeToEngine3);
            return E_INVALIDARG;
        case kAVStateChanging: return S_FALSE;
        case kAVStateAudio:
            if (nTargetState == kAVStateNone) return AskAVState(kChangeToNone);
            if (nTargetState == kAVStateEngine3) return AskAVState(kChangeToEngine3);
            return E_INVALIDARG;
        case kAVStateEngine3:
            if (nTargetState == kAVStateAudio) return AskAVState(kChangeToAudio);
            return E_INVALIDARG;
        default: return E_FAIL;
    }
}

HRESULT CCFLState::AskAVState(LONG nChangeType) {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGSession> spAVSession;
    CJMComPtr<IAVGRoomLogic> spRoom;
    if (!FindAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVGSession(&spAVSession)) || !spAVSession ||
        FAILED(spAVSession->GetRoomLogic(&spRoom, FALSE)) || !spRoom || !m_spChangeCallback)
        return E_FAIL;
    if (!spRoom->ChangeAVState(nChangeType, m_spChangeCallback)) return E_FAIL;
    // Reached only once the room has taken the request; every earlier failure leaves the old state
    // in place and raises nothing.
    m_eAVState = kAVStateChanging;
    RaiseEvent(Evt_OnAVStateChanged, nullptr);
    return S_OK;
}

// The reply carries the state reached in ChangeRes, as the session reads it too.
HRESULT CCFLState::OnChangeAVStateResult(LONG nResult, const tagAVGChangeStateErrInfo*, LONG, LONG ChangeRes, LONG) {
    // A reply counts only while a change is pending. One that arrives after the session ended,
    // when the state is already none, is dropped here.
    if (m_eAVState != kAVStateChanging) return S_FALSE;
    // A failed change ends in none, not in the state before the request: audio to engine 3 with a
    // nonzero nResult leaves 0.
    if (nResult != 0)
        m_eAVState = kAVStateNone;
    else if (ChangeRes == 2 || ChangeRes == 4)
        m_eAVState = kAVStateAudio;
    else if (ChangeRes == 3)
        m_eAVState = kAVStateEngine3;
    else
        m_eAVState = kAVStateNone;
    RaiseEvent(Evt_OnAVStateChanged, nullptr);
    return S_OK;
}

CJMStringW CCFLState::StateText() const {
    CJMStringW strText;
    strText.Format(L"[%p]eAVState[%d], MainVideoType[%d], SubVideoType[%d]", this, m_eAVState, m_nMainVideoType,
                   static_cast<INT>(m_dwSubVideoType));
    return strText;
}

HRESULT CCFLState::ChangeMainState(DWORD dwChangeType) {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!GetAVLogic(&spAVLogic)) return E_FAIL;
    const HRESULT hr = spAVLogic->ChangeMainState(dwChangeType);
    // Only an exact S_OK marks the right as asked; other success codes leave it as it was.
    // OnRoomChangeMyState settles the value later.
    if (hr == S_OK) m_nMainVideoType = kMainVideoAsked;
    FOLIO_AVLOG(kLogLevel, kTag, L"%s, ChangeMainState, ChangeType[%lu], hr[0x%x]", StateText(), dwChangeType, hr);
    return hr;
}

// Types 3 and 4 both go out as 3, while m_dwSubVideoType keeps the type as it was asked.
DWORD CCFLState::EngineShareType(DWORD dwShareType) const {
    if (ShareTypeTestAccounts().count(Util::Contact::GetSelfUin()) != 0) return dwShareType;
    return dwShareType == kShareWhiteboard ? kEngineShareWhiteboard : dwShareType;
}

HRESULT CCFLState::HandleEvt_GetVideoRight(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    const ULONGLONG u64VideoType = LogicArg::Get(pData, LogicArg::ul64Arg0, 0);
    const ULONGLONG u64SubType = LogicArg::Get(pData, LogicArg::ul64Arg1, 0);
    if (u64VideoType == kVideoMain) {
        BOOL bSameAsCurRight = FALSE;
        if (u64SubType != 0) {
            // The requested type is compared with the right's current state: 2 while the right is
            // held only sets the flag, but 2 while it is merely asked sends another request. Type
            // 0 sends nothing.
            if (u64SubType == static_cast<ULONGLONG>(m_nMainVideoType)) {
                // The raiser reads the flag back once the raise returns; no answer follows.
                bSameAsCurRight = TRUE;
                LogicArg::Set(pData, LogicArg::bArg0, TRUE);
            } else {
                ChangeMainState(kMainAsk);
            }
        }
        FOLIO_AVLOG(kLogLevel, kTag, L"[HandleEvt_GetVideoRight]VideoType[%lu], subType[%lu], bSameAdCurRight[%d]",
                    u64VideoType, u64SubType, bSameAsCurRight);
        return S_OK;
    }
    if (u64VideoType == kVideoSub) {
        const DWORD dwShareType = static_cast<DWORD>(u64SubType);
        if (dwShareType != 0 && dwShareType != m_dwSubVideoType) {
            // Stored before the request because OnRoomGetShareRight takes the share type from
            // here. Asking again for the stored type sends nothing.
            m_dwSubVideoType = dwShareType;
            CJMComPtr<IConfAVGLogic> spAVLogic;
            if (GetAVLogic(&spAVLogic)) spAVLogic->RequestSubVideo(EngineShareType(dwShareType));
        }
        FOLIO_AVLOG(kLogLevel, kTag, L"[HandleEvt_GetVideoRight]VideoType[%lu], subType[%lu]", u64VideoType,
                    u64SubType);
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT CCFLState::HandleEvt_ReleaseVideoRight(IJMData* pData) {
    const ULONGLONG u64VideoType = LogicArg::Get(pData, LogicArg::ul64Arg0, 0);
    FOLIO_AVLOG(kLogLevel, kTag, L"[HandleEvt_ReleaseVideoRight]VideoType[%lu]", u64VideoType);
    // With no main right held or asked there is nothing to give back, hence E_FAIL; the share
    // branch answers the same case with S_FALSE.
    if (u64VideoType == kVideoMain) return m_nMainVideoType != kMainVideoNone ? ChangeMainState(kMainGiveBack) : E_FAIL;
    if (u64VideoType == kVideoSub) {
        if (m_dwSubVideoType == 0) return S_FALSE;
        CJMComPtr<IConfAVGLogic> spAVLogic;
        if (!GetAVLogic(&spAVLogic)) return E_FAIL;
        return spAVLogic->ReleaseSubVideo(m_dwSubVideoType);
    }
    return E_INVALIDARG;
}

HRESULT CCFLState::OnRoomChangeMyState(BYTE cChangeType, LONG nResultType) {
    // The old value and the state text are taken first, so the log line shows the state before
    // this answer.
    const INT nOldMainVideoType = m_nMainVideoType;
    const CJMStringW strState = StateText();
    HRESULT hr = S_OK;
    ULONGLONG u64Ret = kRetOk;
    if (cChangeType == kMainGiveBack) {
        if (nResultType == kRoomMainGivenBack) {
            m_nMainVideoType = kMainVideoNone;
            RaiseRightResult(Evt_OnReleaseVideoRightRet, kVideoMain, kRetOk, 0);
        } else {
            // A refused give-back leaves the stored right unchanged and reports it in the event.
            // Room result 6 becomes 3, anything else 4.
            u64Ret = nResultType == 6 ? kRetRoom3 : kRetOther;
            RaiseRightResult(Evt_OnReleaseVideoRightRet, kVideoMain, u64Ret, static_cast<ULONGLONG>(m_nMainVideoType));
        }
    } else if (cChangeType == kMainAsk) {
        if (nResultType == kRoomMainGranted) {
            m_nMainVideoType = kMainVideoHeld;
            RaiseRightResult(Evt_OnGetVideoRightRet, kVideoMain, kRetOk, kMainVideoHeld);
        } else {
            switch (nResultType) {
                case 1: u64Ret = kRetRoom1; break;
                case 4: u64Ret = kRetRoom4; break;
                case 6: u64Ret = kRetRoom3; break;
                default: u64Ret = kRetOther; break;
            }
            // Any refusal drops the right back to none. For example, change type 3 with room
            // result 4 raises event 26 with result 6 and type 0.
            m_nMainVideoType = kMainVideoNone;
            RaiseRightResult(Evt_OnGetVideoRightRet, kVideoMain, u64Ret, 0);
        }
    } else {
        // An unknown change type alters no state and raises no event, but is still logged.
        hr = E_FAIL;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"%s, OnRoomChangeMyState, cChangeType[%d], nResultType[%d], OldMainVideoType[%d] Res[%d]",
                strState, cChangeType, nResultType, nOldMainVideoType, static_cast<INT>(u64Ret));
    return hr;
}

HRESULT CCFLState::OnRoomGetShareRight(LONG nResult) {
    // Copied before the failure branch clears the member, so the event can still name the share.
    // With type 4 asked and room result 3, event 26 carries 2, 3, 4 and the stored type becomes 0.
    const DWORD dwShareType = m_dwSubVideoType;
    ULONGLONG u64Ret = kRetOk;
    if (nResult != kRoomShareDone) {
        m_dwSubVideoType = 0;
        u64Ret = nResult == kRoomShareBusy ? kRetRoom3 : kRetRefused;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"[OnRoomGetShareRight]ShareType[%lu] uRet[%lu]", dwShareType, u64Ret);
    RaiseRightResult(Evt_OnGetVideoRightRet, kVideoSub, u64Ret, dwShareType);
    return S_OK;
}

HRESULT CCFLState::OnRoomReleaseShareRight(LONG nResult) {
    const DWORD dwShareType = m_dwSubVideoType;
    // Starts as refused, so a room result other than 2 or 3 is reported as 1. The stored type is
    // cleared only on success; otherwise the share still counts as held.
    ULONGLONG u64Ret = kRetRefused;
    if (nResult == kRoomShareDone) {
        u64Ret = kRetOk;
        m_dwSubVideoType = 0;
    } else if (nResult == kRoomShareBusy) {
        u64Ret = kRetRoom3;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"[OnRoomReleaseShareRight]uRet[%lu]", u64Ret);
    RaiseRightResult(Evt_OnReleaseVideoRightRet, kVideoSub, u64Ret, dwShareType);
    return S_OK;
}

void CCFLState::RaiseRightResult(LONG nEvent, ULONGLONG u64VideoType, ULONGLONG u64Result, ULONGLONG u64Type) {
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    LogicArg::Set(spArg, LogicArg::ul64Arg0, u64VideoType);
    LogicArg::Set(spArg, LogicArg::ul64Arg1, u64Result);
    LogicArg::Set(spArg, LogicArg::ul64Arg2, u64Type);
    RaiseEvent(nEvent, spArg);
}

HRESULT CCFLState::HandleEvt_OnRoomConnStateChanged(IJMData* pData) {
    const DWORD dwSub = LogicArg::Get(pData, LogicArg::u32SubEvtArg, 0);
    if (dwSub != 1 && dwSub != 2) return E_FAIL;
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (dwSub == 1) {
        // Without this the room's answers would not reach the OnRoom handlers.
        if (GetAVLogic(&spAVLogic) && m_spShareRoomSink) spAVLogic->AdviseSink(m_spShareRoomSink);
    } else if (FindAVLogic(&spAVLogic) && m_spShareRoomSink) {
        spAVLogic->UnadviseSink(m_spShareRoomSink);
    }
    // Both connecting and disconnecting start from no rights, even if no engine logic was found
    // above. No result event is raised for a right dropped this way.
    m_nMainVideoType = kMainVideoNone;
    m_dwSubVideoType = 0;
    return S_OK;
}

HRESULT CCFLState::HandleEvt_OnUserJoinQuit(IJMData* pData) {
    const DWORD dwUin = LogicArg::Get(pData, LogicArg::dwArg0, 0);
    // A missing flag counts as joined, so the main right is given back only on an explicit quit of
    // the own account.
    const BOOL bJoined = LogicArg::Get(pData, LogicArg::bArg0, TRUE);
    if (dwUin == Util::Contact::GetSelfUin() && !bJoined && m_nMainVideoType == kMainVideoHeld)
        return ChangeMainState(kMainGiveBack);
    return S_OK;
}

HRESULT CCFLState::HandleEvt_OnSessionEnded() {
    m_eAVState = kAVStateNone;
    m_nMainVideoType = kMainVideoNone;
    m_dwSubVideoType = 0;
    return S_OK;
}

/*
 * Drives the sub video's share right through its states and relays the outcome to two virtual
 * callbacks. GetSubVideoRight and ReleaseSubVideoRight move the state and raise a request event;
 * the answer comes back through OnEvent to the matching Ret method, which accepts it only in the
 * state the request left behind. Where the state already settles the matter, the callback runs
 * inside the request itself with result 0. The state and m_subType are shared by all these steps
 * and have no lock.
 */
#include "base/logic/CFLSubVideoLogicBase.h"

#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/VideoUtil.h"
#include "hearth/DataUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLSubVideoLogicBase";
constexpr LPCWSTR kCollectTag = L"ShareScreenTCollect";
constexpr int kLogLevel = 2;

// Sent as ul64Arg0 with both requests and expected there in both answers, so an answer about
// another kind of video is passed over.
constexpr ULONGLONG kVideoSub = 2;
// The screen share, whose asks and releases are counted.
constexpr LONG kSubTypeScreen = 1;
constexpr LPCWSTR kReportGetRight = L"0X8006059";
constexpr LPCWSTR kReportReleaseRight = L"0X800605E";

// The answers' presets: a grant without a result is refused, a release without one failed.
constexpr ULONGLONG kPresetGetResult = 2;
constexpr ULONGLONG kPresetReleaseResult = 1;

constexpr int kRateWidth = 320;
constexpr int kRateHeight = 240;

}  // namespace

HRESULT CCFLSubVideoLogicBase::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnGetVideoRightRet: return GetSubVideoRightRet(pData);
        case Evt_OnReleaseVideoRightRet: return ReleaseSubVideoRightRet(pData);
        default: return S_OK;
    }
}

// A second ask while one is under way sends nothing and its subType is dropped; the single answer
// carries the type of the first ask.
HRESULT CCFLSubVideoLogicBase::GetSubVideoRight(LONG subType) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSubVideoRight: emRightState[%d], subType[%d]", this, m_emRightState, subType);
    switch (m_emRightState) {
        case emGRState_Getting: return S_OK;
        case emGRState_Got:
            Util::Core::SendReport(kReportGetRight);
            FOLIO_LOG(kLogLevel, kCollectTag, L"Start GetSubVideoRight emGRState_Got");
            // The right is already held, so the callback runs before this method returns and gets
            // the caller's subType, while m_subType stays as it was.
            OnGetSubVideoRightRet(subType, 0);
            return S_OK;
        default: break;
    }
    if (subType == kSubTypeScreen) {
        Util::Core::SendReport(kReportGetRight);
        FOLIO_LOG(kLogLevel, kCollectTag, L"Start GetSubVideoRight");
    }
    const int nCPULevel = Util::Video::GetCPULevel(kRateWidth, kRateHeight);
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLSubVideoLogicBase::GetSubVideoRight | nCPULevel=%d", nCPULevel);
    // Level 14 leaves the state and m_subType untouched and raises no request; level 15 goes on to
    // ask.
    if (nCPULevel < kMinCPULevel) {
        FOLIO_AVLOG(kLogLevel, kTag, L"老牛破车，拒绝服务！[%d]", nCPULevel);
    } else {
        // State and type are set before the event is raised: an answer that arrives inside
        // RaiseEvent would otherwise meet the old state and be turned away with E_FAIL.
        m_emRightState = emGRState_Getting;
        m_subType = subType;
        CJMComPtr<IJMData> spArg = Util::Data::NewData();
        LogicArg::Set(spArg, LogicArg::ul64Arg0, kVideoSub);
        LogicArg::Set(spArg, LogicArg::ul64Arg1, static_cast<ULONGLONG>(subType));
        RaiseEvent(Evt_GetVideoRight, spArg);
    }
    // Raised both after an ask and on a machine rated too low, but not on the early returns above.
    RaiseEvent(Evt_OnVideoCountChanged37, nullptr);
    return S_OK;
}

// The state changes before the derived class hears the answer, so that it may ask or give
// back the right again from its callback.
HRESULT CCFLSubVideoLogicBase::GetSubVideoRightRet(IJMData* pData) {
    if (m_emRightState != emGRState_Getting) return E_FAIL;
    // The ask carries the sub type in ul64Arg1, the answer in ul64Arg2, since there ul64Arg1 holds
    // the result. After an ask for type 1, an answer with 2 in ul64Arg0 but 3 in ul64Arg2 is
    // ignored and the state stays emGRState_Getting.
    if (LogicArg::Get(pData, LogicArg::ul64Arg0, 0) != kVideoSub ||
        LogicArg::Get(pData, LogicArg::ul64Arg2, 0) != static_cast<ULONGLONG>(m_subType))
        return S_OK;
    const ULONGLONG u64Result = LogicArg::Get(pData, LogicArg::ul64Arg1, kPresetGetResult);
    // Copied first, because a refusal clears m_subType before the callback is told which type was
    // refused.
    const LONG subType = m_subType;
    if (u64Result == 0) {
        m_emRightState = emGRState_Got;
    } else {
        m_emRightState = emGRState_None;
        m_subType = 0;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSubVideoRightRet:subType[%d], GetRightRet[%I64u], emRightState[%d]", this,
                subType, u64Result, m_emRightState);
    OnGetSubVideoRightRet(subType, u64Result);
    return S_OK;
}

// A release is also sent while an ask is still unanswered. The state is then emGRState_Releasing,
// so a grant that arrives late gets E_FAIL and does not reach the derived class.
HRESULT CCFLSubVideoLogicBase::ReleaseSubVideoRight(LONG subType) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]ReleaseSubVideoRight: emRightState[%d], subType[%d]", this, m_emRightState,
                subType);
    switch (m_emRightState) {
        case emGRState_Releasing: return S_OK;
        case emGRState_None:
            if (subType == kSubTypeScreen) {
                Util::Core::SendReport(kReportReleaseRight);
                FOLIO_LOG(kLogLevel, kCollectTag, L"[%p]Release right ret, CCFLSubVideoLogicBase::ReleaseSubVideoRight",
                          this);
            }
            // Nothing is held, so no event is raised and the callback hears success at once.
            OnReleaseSubVideoRightRet(subType, 0);
            return S_OK;
        default: break;
    }
    if (subType == kSubTypeScreen) {
        Util::Core::SendReport(kReportReleaseRight);
        FOLIO_LOG(kLogLevel, kCollectTag, L"[%p]Release right, CCFLSubVideoLogicBase::ReleaseSubVideoRight", this);
    }
    m_emRightState = emGRState_Releasing;
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    // No sub type travels with a release, so its answer is matched by the video kind alone and the
    // callback gets the stored m_subType, not this method's argument.
    LogicArg::Set(spArg, LogicArg::ul64Arg0, kVideoSub);
    RaiseEvent(Evt_ReleaseVideoRight, spArg);
    return S_OK;
}

HRESULT CCFLSubVideoLogicBase::ReleaseSubVideoRightRet(IJMData* pData) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]HandleEvent_ReleaseSubVideoRightRet: emRightState[%d]", this, m_emRightState);
    if (m_emRightState != emGRState_Releasing) return E_FAIL;
    if (LogicArg::Get(pData, LogicArg::ul64Arg0, 0) != kVideoSub) return S_OK;
    const ULONGLONG u64Result = LogicArg::Get(pData, LogicArg::ul64Arg1, kPresetReleaseResult);
    const LONG subType = m_subType;
    // Cleared whatever the result says: after an answer without a result the callback hears 1, yet
    // the state is emGRState_None and a new ask can start.
    m_emRightState = emGRState_None;
    m_subType = 0;
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]ReleaseSubVideoRightRet:subType[%d] ReleaseRightRet[%I64u]", this, subType,
                u64Result);
    OnReleaseSubVideoRightRet(subType, u64Result);
    return S_OK;
}

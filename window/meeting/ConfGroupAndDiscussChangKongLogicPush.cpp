// The commands, the pushes and the replies of the embedded channel, and the noise check.
#include <cwchar>
#include <string>
#include <utility>

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/XmlConvert.h"
#include "keelson/ContactUtil.h"
#include "keelson/CscConfig.h"
#include "signalling/ConfTask.h"
#include "win/WinTypes.h"
#include "window/meeting/ChangkongPackets.h"
#include "window/meeting/ChangkongTexts.h"
#include "window/meeting/ConfGroupAndDiscussChangKongLogic.h"

namespace {

constexpr int kLogLevel = 2;
constexpr DWORD kRefuseTipMs = 5000;
// Goes to the sinks with a failed send in place of the engine's own eResult, which only reaches
// the log in OnEmbedChnReply.
constexpr DWORD kSendErrorCode = 115;
constexpr WORD kConfigAppId = 2;
constexpr DWORD kConfigFileId = 19;

// Whole seconds since the system started, so 5999 ms reads as 5. The noise rule and the noise
// events all take their time from here and can be compared with each other.
DWORD NowSec() { return GetTickCount() / 1000; }

// The configuration holds its numbers as text. Reading stops at the first character that is no
// digit, so "12abc" gives 12, and text that is empty or not a number gives 0.
DWORD TextToDWord(IJMData* pData, LPCSTR pszKey) {
    CJMStringW strText;
    Util::Data::GetJMDataStr(pData, pszKey, strText);
    return static_cast<DWORD>(std::wcstol(strText.GetString(), nullptr, 10));
}

}  // namespace

// Work from the engine's threads runs on the UI loop, dropped once the logic is gone.
template <class Method, class... Args>
void ConfGroupAndDiscussChangKongLogic::PostToMainThread(Method pfn, Args&&... args) {
    // The call runs after the caller has returned, so arguments must be plain values or counted
    // pointers. A raw pData from an engine callback would no longer be valid by then.
    PostConfTask(m_taskFactory.NewRunnableMethod(pfn, std::forward<Args>(args)...), 0, ConfTaskName(pfn));
}

// --- sending --------------------------------------------------------------------------------

BOOL ConfGroupAndDiscussChangKongLogic::SendChangkongCmd(WORD wCmd, const CJMCommPack& pack) {
    // TRUE only means that the command was handed to the engine; the server's answer comes later
    // through OnEmbedChnReply. FALSE means there was no room session or the pack gave no buffer,
    // and then nothing was sent.
    CJMComPtr<IAVGRoomSession> spRoom;
    if (FAILED(GetAVSession(&spRoom))) return FALSE;
    CJMComPtr<IJMBuffer> spBuffer;
    if (!pack.GetBufferOut(&spBuffer) || !spBuffer) return FALSE;
    spRoom->SendEmbedCmd(wCmd, spBuffer->GetData(), spBuffer->GetSize(), m_spEmbedCallback.p());
    return TRUE;
}

// Only a failed room mode command is passed on to the sinks; the results of other commands end in
// the log. A reply without data or with a zero context is dropped before it is even logged.
HRESULT ConfGroupAndDiscussChangKongLogic::OnEmbedChnReply(LONG eResult, WORD wSubSendCmd, const BYTE* pData,
                                                           DWORD nLen, DWORD dwContext) {
    if (pData == nullptr || nLen == 0 || dwContext == 0) return S_OK;
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnEmbedChnReply"), L"wSubSendCmd=%d, eResult=%d", wSubSendCmd, eResult);
    // The sinks live on the UI thread: the failure goes there like the pushes.
    if (eResult != 0 && wSubSendCmd == EmbedChn_SetMeetingMode)
        PostToMainThread(&ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_SendError, wSubSendCmd);
    return S_OK;
}

// The member argument is 0 because a room command names no single member. The failed command
// travels as the last argument, so a sink can tell what was refused.
void ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_SendError(WORD wSubSendCmd) {
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Send_Error, ULONGLONG{0}, kSendErrorCode,
                  static_cast<DWORD>(wSubSendCmd));
}

// Success needs no step here. Only a failure is posted, to take back the note that the server
// knows this member as an admin.
HRESULT ConfGroupAndDiscussChangKongLogic::OnModifyGAdmin(LONG eResult, DWORD) {
    if (eResult != 0) PostToMainThread(&ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_AdminFailed);
    return S_OK;
}

// The flag has no lock, so it is cleared here on the UI thread and not in the engine's callback.
void ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_AdminFailed() { m_bNotifySelfGroupAdmin = FALSE; }

// --- pushes ----------------------------------------------------------------------------------

HRESULT ConfGroupAndDiscussChangKongLogic::OnEmbedChnS2CPush(WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD,
                                                             DWORD) {
    if (pData == nullptr || nLen == 0) return S_FALSE;
    // The range test relies on the three handled commands lying between these two values. A new
    // push command needs a place inside the range as well as a case in
    // OnQuillonMainThread_S2CPush.
    if (wSubSendCmd < EmbedChn_SetMeetingMode || wSubSendCmd > EmbedChn_NotifyUncontrol) return S_OK;
    // The host core belongs to the UI thread: the copy is made by the bag library itself.
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer || FAILED(spBuffer->SetData(pData, nLen))) return S_OK;
    PostToMainThread(&ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_S2CPush, wSubSendCmd, spBuffer);
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_S2CPush(WORD wSubSendCmd, IJMBuffer* pBuffer) {
    if (pBuffer == nullptr) return E_FAIL;
    const BYTE* pData = pBuffer->GetData();
    const DWORD dwSize = pBuffer->GetSize();
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnQuillonMainThread_S2CPush"), L"wSubSendCmd=%d", wSubSendCmd);
    switch (wSubSendCmd) {
        case EmbedChn_SetMeetingMode: return OnS2CMeetingModeChange(pData, dwSize);
        case EmbedChn_SetMicByAdmin: return OnS2CSetMicByAdmin(pData, dwSize);
        case EmbedChn_NotifyUncontrol: return OnS2CNotifyUncontrol(pData, dwSize);
        // The method is public and can be called without the range test of OnEmbedChnS2CPush, so
        // other codes still need an answer.
        default: return E_NOTIMPL;
    }
}

// A mode of 0 opens the room and any other value makes it quiet. With mode 1 from another member
// the room state becomes 1, the sinks hear FALSE, the audio ban is set to 1 and the own microphone
// is closed. With mode 1 from this member it ends after the sinks.
HRESULT ConfGroupAndDiscussChangKongLogic::OnS2CMeetingModeChange(const BYTE* pData, DWORD dwSize) {
    ChangkongMeetingModePush push;
    if (!ReadMeetingModePush(pData, dwSize, push)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CMeetingModeChange"), L"short packet dropped: nLen=%lu", dwSize);
        return E_FAIL;
    }
    // Checked before anything is changed, so a push naming an operator who is not in the room
    // leaves room state, ban and microphone as they were.
    if (!IsRoomMember(push.u64Operator)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CMeetingModeChange"), L"operator not in the room: u64Uin=%llu",
                  push.u64Operator);
        return E_FAIL;
    }
    CJMComPtr<IAVGRoomSession> spRoom;
    // A missing session skips only this step; the tip, the event and the microphone change still
    // follow.
    if (SUCCEEDED(GetAVSession(&spRoom))) spRoom->SetRoomMicState(push.cMode);
    // Only an admin who sees the room go quiet is told who refused. One refuser gives the text
    // with the name alone; three give the first one's name and the count 3, which includes the
    // member named.
    if (!push.refusers.empty() && push.cMode == 1 && m_bAdmin) {
        CFmtString fmt;
        fmt.PropertyStr(L"SOMEONE", GetMemberTipName(push.refusers.front()).GetString());
        LPCWSTR pszTextId = kChangkongSingleRefuseTip;
        if (push.refusers.size() > 1) {
            fmt.PropertyLong(L"SOMEONECOUNT", static_cast<LONG>(push.refusers.size()), L"%d");
            pszTextId = kChangkongRoomRefuseTip;
        }
        ShowRefuseTip(fmt.DoFormat(LoadPluginString(pszTextId).GetString()));
    }
    const BOOL bOpen = push.cMode == 0 ? TRUE : FALSE;
    // Raised before the early return below, so the rows and the menu follow the room even when the
    // own microphone is left alone.
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Admin_Change_Room_Mic_State, bOpen);
    const BOOL bSelf = IsSelf(push.u64Operator);
    // The member who made the room quiet keeps the own microphone.
    if (!bOpen && bSelf) return S_OK;
    // The ban is the inverse of bOpen: 0 for an open room, 1 for a quiet one. The member's own
    // command does not touch it.
    if (!bSelf) {
        CJMComPtr<IConfAudioLogic> spAudio;
        if (GetAudioLogic(&spAudio)) {
            FOLIO_LOG(kLogLevel, L"ChangkongLog ConfGroupAndDiscussChangKongLogic::OnS2CMeetingModeChange, SetAudioBan",
                      L"bOpen=%d", bOpen);
            spAudio->SetAudioBan(bOpen ? 0 : 1);
        }
    }
    // FALSE because the room event has already been raised above; the event for a single
    // microphone belongs to OnS2CSetMicByAdmin.
    return ApplyRemoteMicChange(bOpen, push.u64Operator, FALSE,
                                CHANGKONG_TAG(L"OnQuillonMainThread_S2CPush:EmbedChn_SetMeetingMode"));
}

// The push for this member's microphone alone, where cMicOff 0 means open. Unlike the room push, a
// close that the member ordered is carried out too.
HRESULT ConfGroupAndDiscussChangKongLogic::OnS2CSetMicByAdmin(const BYTE* pData, DWORD dwSize) {
    ChangkongMicByAdminPush push;
    if (!ReadMicByAdminPush(pData, dwSize, push)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CSetMicByAdmin"), L"short packet dropped: nLen=%lu", dwSize);
        return E_FAIL;
    }
    if (!IsRoomMember(push.u64Operator)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CSetMicByAdmin"), L"operator not in the room: u64Uin=%llu",
                  push.u64Operator);
        return E_FAIL;
    }
    const BOOL bOpen = push.cMicOff == 0 ? TRUE : FALSE;
    // Must come before ApplyRemoteMicChange, which can return early and leave capture off. The ban
    // has to be lifted in that case as well, since the tip shown there says so.
    if (!IsSelf(push.u64Operator)) {
        CJMComPtr<IConfAudioLogic> spAudio;
        if (GetAudioLogic(&spAudio)) spAudio->SetAudioBan(bOpen ? 0 : 1);
    }
    return ApplyRemoteMicChange(bOpen, push.u64Operator, TRUE,
                                CHANGKONG_TAG(L"OnQuillonMainThread_S2CPush:EmbedChn_SetMicByAdmin"));
}

// Ends in one of three ways: E_FAIL when an open finds no usable device, S_OK with the microphone
// kept off, or S_OK with the change made. For example, a remote close during recording sets
// m_bStoppedByRemote, and the next remote open starts capture again. If the microphone was off at
// the close, the flag stays FALSE and the next remote open only shows a tip.
HRESULT ConfGroupAndDiscussChangKongLogic::ApplyRemoteMicChange(BOOL bOpen, ULONGLONG u64Operator,
                                                                BOOL bRaiseChangeMic, LPCWSTR pszDoneTag) {
    // Only an open needs a device; a close goes on without one. Returning here leaves
    // m_bStoppedByRemote as it was, so a later open can still restart the microphone.
    if (!IsMicDeviceEnable() && bOpen) {
        ShowChangeFailedTip(u64Operator);
        if (bRaiseChangeMic)
            FOLIO_LOG(kLogLevel,
                      L"ChangkongLog ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_S2CPush:EmbedChn_SetMicByAdmin "
                      L"MicDeviceDisabled",
                      L"bOpen=%d", bOpen);
        return E_FAIL;
    }
    const BOOL bSelf = IsSelf(u64Operator);
    if (bOpen && !bSelf && !m_bStoppedByRemote) {
        // Someone else frees a microphone the user had off: the ban is lifted and the tip
        // tells so, but capture stays off and nothing is sent.
        ShowOperatorTip(kChangkongEnableTip, u64Operator);
        FOLIO_LOG(kLogLevel, pszDoneTag, L"bOpen=%d, kept off", bOpen);
        return S_OK;
    }
    // Has to be read before ChangeLocalMicState stops the capture. The old value is kept for
    // repeated closes: the first finds a recording and gives TRUE, the second finds none and would
    // otherwise reset it to FALSE.
    if (!bOpen && !bSelf) m_bStoppedByRemote = IsLocalRecording() || m_bStoppedByRemote ? TRUE : FALSE;
    // An open that gets this far uses the flag up, whoever ordered it. From then on only a new
    // remote close of a running recording sets it.
    if (bOpen) m_bStoppedByRemote = FALSE;
    ChangeLocalMicState(bOpen, u64Operator);
    // Raised after the local change, so a sink that looks at the microphone finds the new state.
    if (bRaiseChangeMic) m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Admin_Change_Mic, u64Operator, bOpen);
    NotifyServerLocalMicStateChange(bOpen);
    FOLIO_LOG(kLogLevel, pszDoneTag, L"bOpen=%d", bOpen);
    return S_OK;
}

// Another member declined the control. It uses the same text as a room push with one refuser and
// changes neither the own microphone nor the ban.
HRESULT ConfGroupAndDiscussChangKongLogic::OnS2CNotifyUncontrol(const BYTE* pData, DWORD dwSize) {
    ChangkongUncontrolPush push;
    if (!ReadUncontrolPush(pData, dwSize, push)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CNotifyUncontrol"), L"short packet dropped: nLen=%lu", dwSize);
        return E_FAIL;
    }
    CFmtString fmt;
    fmt.PropertyStr(L"SOMEONE", GetMemberTipName(push.u64Uin).GetString());
    ShowRefuseTip(fmt.DoFormat(LoadPluginString(kChangkongSingleRefuseTip).GetString()));
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Refuse_AdminControl, push.u64Uin);
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnQuillonMainThread_S2CPush:EmbedChn_NotifyUncontrol"), L"u64Uin=%llu",
              push.u64Uin);
    return S_OK;
}

// Tries the sidebar and the main window one after the other. Either may be missing without keeping
// the text from the other.
void ConfGroupAndDiscussChangKongLogic::ShowRefuseTip(const CJMStringW& strText) {
    CJMComPtr<IUnknown> spLogic;
    if (m_spSession && SUCCEEDED(m_spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spLogic)) && spLogic) {
        if (CJMComPtr<IConfSidebarLogic> spSidebar = com::QueryTo<IConfSidebarLogic>(spLogic.p()))
            spSidebar->ShowAutoTip(strText.GetString(), kRefuseTipMs);
    }
    CJMComPtr<IUnknown> spControl;
    if (m_spSession && SUCCEEDED(m_spSession->GetControl(&spControl)) && spControl) {
        if (CJMComPtr<IJMCFMainWinCtrl> spMain = com::QueryTo<IJMCFMainWinCtrl>(spControl.p())) {
            CJMBSTR bsText(strText.GetString());
            spMain->ShowErrorTip(bsText.m_str, TRUE, TRUE);
        }
    }
}

// --- the noise check -----------------------------------------------------------------------

HRESULT ConfGroupAndDiscussChangKongLogic::NotifySelfMicNoisy(BOOL bNoisy) {
    // Called for the engine's notices through the node managers and by the refresh timer when old
    // noise has to be cleared. The rule judges the notice first, and only a reporting verdict goes
    // on to the sinks and the server.
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"NotifySelfMicNoisy"), L"bNoisy=%d", bNoisy);
    const DWORD dwNow = NowSec();
    const ChangkongNoisyVerdict verdict = m_noisyRule.Notify(bNoisy, dwNow);
    const LPCWSTR pszRuleTag = CHANGKONG_TAG(L"OnNoisyNotifyAndCheckNeedReport");
    // The switch only writes the log; what happens next depends on IsReport alone. A new verdict
    // needs a place in both.
    switch (verdict) {
        case ChangkongNoisyVerdict::FirstWait:
            FOLIO_LOG(kLogLevel, pszRuleTag, L"first enter m_u32PriorNoisyLogTickCount=%d", m_noisyRule.PriorTick());
            break;
        case ChangkongNoisyVerdict::FirstReport:
            FOLIO_LOG(kLogLevel, pszRuleTag, L"first enter true m_u32PriorNoisyLogTickCount=%d", m_noisyRule.PriorTick());
            break;
        case ChangkongNoisyVerdict::ChangeReport:
        case ChangkongNoisyVerdict::Report:
            FOLIO_LOG(kLogLevel, pszRuleTag, L"TRUE, m_bPriorNoisyState=%d, bNewState=%d, m_u32PriorNoisyLogTickCount=%d",
                      m_noisyRule.PriorState(), bNoisy ? 1 : 0, m_noisyRule.PriorTick());
            break;
        case ChangkongNoisyVerdict::ChangeWait:
        case ChangkongNoisyVerdict::TooEarly:
            FOLIO_LOG(kLogLevel, pszRuleTag, L"FALSE, m_bPriorNoisyState=%d, bNewState=%d, m_u32PriorNoisyLogTickCount=%d",
                      m_noisyRule.PriorState(), bNoisy ? 1 : 0, m_noisyRule.PriorTick());
            break;
        case ChangkongNoisyVerdict::QuietReported: break;
    }
    if (!IsReport(verdict)) return S_OK;
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    // With the microphone closed the sinks get FALSE whatever bNoisy says, and the server gets no
    // report. A noisy notice that arrives just after closing therefore clears the mark in the
    // rows.
    if (!IsLocalMicOpen()) {
        m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnMicNoisyEvent, u64Self, FALSE, dwNow);
        return S_OK;
    }
    CJMComPtr<IAVGRoomSession> spRoom;
    // Fetched before the event is raised: without a session neither the sinks nor the server hear
    // of the noise, so the two do not drift apart.
    if (FAILED(GetAVSession(&spRoom))) return S_OK;
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnMicNoisyEvent, u64Self, bNoisy, dwNow);
    spRoom->ReportSelfMicNoisy(bNoisy, m_spNoisyReportCallback.p());
    Util::Core::SendReport(kReportNoisyReported);
    Util::Core::SendReport(kReportNoisyReported2);
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"NotifySelfMicNoisy Report"), L"bNoisy=%d", bNoisy);
    return S_OK;
}

// A failed report is logged and not repeated. The sinks have already been told by
// NotifySelfMicNoisy and are not corrected here.
HRESULT ConfGroupAndDiscussChangKongLogic::OnNotifySelfMicNoisyCallback(LONG eResult, DWORD) {
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnNotifySelfMicNoisyCallback"), L"eResult=%d", eResult);
    return S_OK;
}

void ConfGroupAndDiscussChangKongLogic::ReportNoisyClosed() {
    Util::Core::SendReport(kReportNoisyMicClosed);
    Util::Core::SendReport(kReportNoisyMicClosed2);
}

HRESULT ConfGroupAndDiscussChangKongLogic::OnS2CMicNoisy(ULONGLONG u64FromUin, BOOL bNoisy) {
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnS2CMicNoisy"), L"u64FromUin=%llu, bNoisy=%d", u64FromUin,
              static_cast<BYTE>(bNoisy));
    PostToMainThread(&ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_MicNoisy, u64FromUin, bNoisy != 0);
    return S_OK;
}

// Noise of other members passes straight to the sinks without the noise rule, which judges the own
// microphone only. The time is the local clock when the UI thread handles the push, not a time
// from the sender.
void ConfGroupAndDiscussChangKongLogic::OnQuillonMainThread_MicNoisy(ULONGLONG u64FromUin, bool bNoisy) {
    Util::Core::SendReport(kReportNoisyPush);
    Util::Core::SendReport(kReportNoisyPush2);
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnMicNoisyEvent, u64FromUin, bNoisy ? TRUE : FALSE,
                  NowSec());
}

// Returns 1 when an energy tick finds no session, context or volume control, and 0 otherwise, also
// for an unknown timer.
HRESULT ConfGroupAndDiscussChangKongLogic::OnTimerCallback(DWORD dwTimerId) {
    if (dwTimerId == kTimerRefresh) {
        const DWORD dwNow = NowSec();
        if (m_noisyRule.NeedsClear(dwNow)) {
            FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnTimerCallback"), L"SetNoisyFalse");
            // Takes the same way as a notice from the engine, so the rule may still hold it back.
            // It comes before the refresh event so that the sinks refresh with the cleared state.
            NotifySelfMicNoisy(FALSE);
        }
        m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnMicNoisyEventRefresh, dwNow);
        return 0;
    }
    if (dwTimerId == kTimerEnergy) {
        if (!m_spSession) return 1;
        CJMComPtr<IAVGContext> spContext;
        CJMComPtr<IVolumeCtrl> spVolume;
        if (!GetAVContext(&spContext) || !GetVolumnCtrl(&spVolume)) return 1;
        // Starts at 0 because the result of GetMicEnergy is not looked at; if nothing is written,
        // the control shows silence.
        DWORD dwEnergy = 0;
        spContext->GetMicEnergy(&dwEnergy);
        spVolume->SetMicEnergy(dwEnergy);
        return 0;
    }
    return 0;
}

// --- the configuration ----------------------------------------------------------------------

void ConfGroupAndDiscussChangKongLogic::InitChangkongConfig() {
    // The rule is replaced only when reading and parsing both succeed; after a failure the current
    // one goes on with its values. The new rule is built from the configuration alone, so earlier
    // noise is forgotten.
    CJMComPtr<IJMData> spCfg;
    HRESULT hr = ReadCSCRawData(kConfigAppId, kConfigFileId, &spCfg);
    ChangkongNoisyConfig config;
    if (SUCCEEDED(hr)) hr = ParseCSCRawData(spCfg, config);
    if (SUCCEEDED(hr)) m_noisyRule = CChangkongNoisyRule(config);
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"InitChangkongConfig"), L"hr=%d", hr);
}

// On success the caller owns the reference in ppOut; on a later failure it is null.
HRESULT ConfGroupAndDiscussChangKongLogic::ReadCSCRawData(WORD wAppId, DWORD dwFileId, IJMData** ppOut) {
    if (ppOut == nullptr) return E_INVALIDARG;
    *ppOut = nullptr;
    const LPCWSTR pszTag = CHANGKONG_TAG(L"ReadCSCRawData");
    CJMComPtr<ICscConfigMgr> spMgr;
    CJMComPtr<IJMData> spRaw;
    if (!GetCscConfigMgr(spMgr) || !spMgr || FAILED(spMgr->GetRawData(wAppId, dwFileId, &spRaw)) ||
        !spRaw) {
        FOLIO_LOG(kLogLevel, pszTag, L"QueryConfig failed: wAppId=%u, dwFileId=%lu", wAppId, dwFileId);
        return E_FAIL;
    }
    CJMComPtr<IJMBuffer> spBuffer;
    if (FAILED(spRaw->GetBuffer("CommonServerConfig_bufContent", &spBuffer)) || !spBuffer) {
        FOLIO_LOG(kLogLevel, pszTag, L"QueryConfig failed: Buffer == NULL");
        return E_FAIL;
    }
    // The buffer is taken by its size because it need not end in a zero. The conversion then reads
    // up to the first zero, so bytes after one are ignored.
    const std::string utf8(reinterpret_cast<const char*>(spBuffer->GetData()), spBuffer->GetSize());
    CJMStringW strXml = CJMStringW::FromUtf8(utf8.c_str());
    // A UTF-8 byte order mark arrives as one leading character and is cut off, so that the parser
    // starts at the XML itself.
    if (!strXml.IsEmpty() && strXml[0] == L'\uFEFF') strXml = strXml.Mid(1);
    CJMComPtr<IJMData> spCfg;
    if (!Util::Convert::ConvertXMLStrToJMData(strXml, &spCfg) || !spCfg) {
        FOLIO_LOG(kLogLevel, pszTag, L"QueryConfig failed: ConvertXMLStrToJMData");
        return E_FAIL;
    }
    *ppOut = spCfg.Detach();
    return S_OK;
}

// Reads the first element of the array and ignores the others. The fields are written only after
// the checks have passed, so a failure leaves config untouched, while an empty field becomes 0 and
// not its default.
HRESULT ConfGroupAndDiscussChangKongLogic::ParseCSCRawData(IJMData* pCfg, ChangkongNoisyConfig& config) {
    if (pCfg == nullptr) return E_INVALIDARG;
    const LPCWSTR pszTag = CHANGKONG_TAG(L"ReadCSCRawData");
    CJMComPtr<IJMArray> spArray;
    if (FAILED(pCfg->GetArray(kChangkongNoisyArrayKey, &spArray)) || !spArray) {
        FOLIO_LOG(kLogLevel, pszTag, L"QueryConfig failed: pQueryNoisyArr == NULL");
        return E_FAIL;
    }
    CJMComPtr<IJMData> spItem;
    if (FAILED(spArray->GetData(0, &spItem)) || !spItem) {
        FOLIO_LOG(kLogLevel, pszTag, L"QueryConfig failed: pQueryLoopData == NULL");
        return E_FAIL;
    }
    config.dwCheckLevel = TextToDWord(spItem, kChangkongCheckLevelKey);
    config.dwQualityInterval = TextToDWord(spItem, kChangkongQualityIntervalKey);
    config.dwReportInterval = TextToDWord(spItem, kChangkongReportIntervalKey);
    FOLIO_LOG(kLogLevel, pszTag, L"m_u32ReportIntervel=%d, m_u32NoisyQualityInterval=%d, m_u32NoisyLevel=%d",
              config.dwReportInterval, config.dwQualityInterval, config.dwCheckLevel);
    return S_OK;
}

// CConfSession: the close and the reports at the end of a conference.
#include <ctime>
#include <optional>

#include "base/FolioLog.h"
#include "IAVGSessionExtEvt.h"
#include "IConfChoresMgr.h"
#include "IConfService.h"
#include "LastConfStatus.h"
#include "signalling/MultiAVReport.h"
#include "calyx/ChatTip.h"
#include "core/ConfSession.h"
#include "base/CoreUtil.h"
#include "base/DataReportList.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "keelson/LinkService.h"
#include "tiller/ChatSession.h"
#include "win/Clock.h"
#include "win/WinTypes.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|ConfSession";

constexpr LONG kEvtClose = 6;
// Only this reason logs the step as 6; any other reason logs 5.
constexpr LONG kReasonNormalEnd = 1000;
constexpr int kStepUnexpectedEnd = 5;
constexpr int kStepNormalEnd = 6;

constexpr DWORD kSessionDataReportId = 0x8009F6F;
constexpr wchar_t kVMicBlueTipReport[] = L"0X8006925 ";
constexpr wchar_t kVMicBlueTip[] = L"AV_BUDDY_VMIC_BLUE_TIP";
constexpr wchar_t kVMicBlueLink[] = L"AV_BUDDY_VMIC_BLUE";
constexpr wchar_t kSessionEndedTip[] = L"Conference_SessionEnded";

// Seconds of the wall clock.
std::time_t WallSeconds() {
    // Microseconds cut down to whole seconds: 1999999 gives 1.
    const std::int64_t us = win::CurrentClock().WallUs();
    return static_cast<std::time_t>(us / 1000000);
}

// Holds the raw tm values, with years counted from 1900 and months from 0: 5 March 2024 is {124,
// 2, 5}. Good for comparing dates, not for showing them.
struct LocalDate {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    bool operator==(const LocalDate&) const = default;
};

LocalDate LocalDateOf(std::time_t t) {
    std::tm local{};
    // A failed conversion gives {0, 0, 0}, so two failed ones count as the same day.
    if (localtime_r(&t, &local) == nullptr) return {};
    return {local.tm_year, local.tm_mon, local.tm_mday};
}

// The time of the last IsSpecTimes call, for the whole process (UI thread only).
std::optional<std::time_t> g_lastSpecTime;

}  // namespace

// --- the close -------------------------------------------------------------------------------

HRESULT CConfSession::Close(LONG nReason, DWORD dwCloseStatus) {
    // A listener or a logic object may drop the last outside reference meanwhile: the close
    // runs to its end on this one.
    const CJMComPtr<IConfSession> spSelf(static_cast<IConfSession*>(this));

    DWORD dwRoomID = 0;
    if (m_spRoomInfo) m_spRoomInfo->get_RoomID(&dwRoomID);
    m_bClosing = TRUE;
    // The state at entry decides every branch below, even if a handler changes the member
    // meanwhile.
    const DWORD dwState = m_dwSessionState;
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], Close, RoomID[%lu], IConfRoomInfo[%p], SessionState[%d], SessionCloseReason[%d], "
                L"dwCloseStatus[0x%x]",
                this, dwRoomID, m_spRoomInfo.p(), dwState, nReason, dwCloseStatus);

    // Only a session that was in the conference logs an end step. The close status goes along as
    // decimal text, so 2 becomes "2".
    if (dwState == 5) {
        CJMStringW strStatus;
        strStatus.Format(L"%lu", dwCloseStatus);
        ReportStep(nReason == kReasonNormalEnd ? kStepNormalEnd : kStepUnexpectedEnd, static_cast<DWORD>(nReason),
                   strStatus, L"");
    }
    ClearMultiAVSessionFlag();
    // Has to come before event 6, whose handlers may remove the toolbar manager logic that
    // supplies the status.
    if (dwState != 0) SaveLastConfStatus();

    tagConfSessionID sessionID;
    if (m_spRoomInfo) {
        m_spRoomInfo->get_SessionID(&sessionID);
        m_spRoomInfo->ResetShareParams();
    }
    const int nChatType = sessionID.GetChatType();
    CJMComPtr<IJMData> spCloseInfo = Util::Data::NewData();
    // Without a bag the close still goes on; event 6 and the broadcast then carry null.
    if (spCloseInfo) {
        spCloseInfo->SetDWord("dwUin", sessionID.dwUin);
        spCloseInfo->SetInt("nType", static_cast<INT>(sessionID.dwType));
        spCloseInfo->SetInt("nReason_Close", nReason);
        spCloseInfo->SetDWord("dwCloseStatus", dwCloseStatus);
    }

    WriteRoomDestroyTips();
    // Done in every state, since the wait for a phone conference can be running before the session
    // is in one.
    JMTimer::EraseTimerCallback(m_spPstnCheckTimer, kPstnCheckTimerId);

    if (dwState == 5) {
        // IsSpecTimes must stay last, because each call records its time. A close with another
        // chat kind or no open chat window stops earlier and does not use up the day's tip.
        if ((nChatType == kChatBuddy || nChatType == kChatTempBuddy || nChatType == kChatDiscuss) &&
            Util::ChatSession::IsChatSessionOpen(sessionID.dwUin, nChatType) && IsSpecTimes()) {
            CJMComPtr<ILinkUrlService> spLinkService;
            CJMComPtr<IUnknown> spLink;
            if (GetLinkUrlService(spLinkService) && spLinkService) spLinkService->GetLinkObject(&spLink);
            // The link object serves only as a test that the link exists; it is not passed to the
            // tip.
            if (spLink) {
                Util::Calyx::WriteBlueTipEx(sessionID.dwUin, nChatType, LoadPluginString(kVMicBlueTip), 2, -1,
                                            LoadPluginString(kVMicBlueLink), GUID_ConfLink, 0);
                Util::Core::SendReport(kVMicBlueTipReport);
            }
        }
        DWORD dwCreateTime = 0;
        if (m_spRoomInfo) m_spRoomInfo->get_CreateTime(&dwCreateTime);
        CJMComPtr<IConfService> spService;
        if (GetConfService(spService) && spService)
            spService->MarkRoom(sessionID.dwUin, static_cast<LONG>(sessionID.dwType), dwRoomID, dwCreateTime);
    }

    // A session closed in state 0 raises no event 6 and sends no data report, but the clean-up and
    // the broadcast below still run for it.
    if (dwState != 0) {
        // Set before event 6 and the broadcast, which share this bag. The key is absent when the
        // session was already in state 0.
        if (spCloseInfo) spCloseInfo->SetBool("bFromOtherToNone", TRUE);
        tagConfGlobalInfo* pGlobal = nullptr;
        GetGlobalInfo(&pGlobal);
        if (pGlobal != nullptr) {
            // At most one of the two flags is set: status 1 sets the first, 2 the second, and any
            // other value clears both.
            pGlobal->bCloseStatus1 = dwCloseStatus == 1 ? TRUE : FALSE;
            pGlobal->bCloseStatus2 = dwCloseStatus == 2 ? TRUE : FALSE;
            pGlobal->pInviteUins = nullptr;
        }
        if (sessionID.dwType != kSessionBuddy)
            Util::Calyx::WriteMsgGrayTip(sessionID.dwUin, nChatType, LoadPluginString(kSessionEndedTip), 2, 1);
        // Stored before event 6 and the report, as both GetLastStep and SessionDataReport read it.
        m_nLastResult = nReason;
        FireEvent(kEvtClose, spCloseInfo);
        // Must run before SetSessionState(0): the report sends the current state and would
        // otherwise always say 0.
        SessionDataReport();
        SetSessionState(0);
    }

    // Repeated because handlers of event 6 may have set share parameters again since the first
    // reset.
    if (m_spRoomInfo) m_spRoomInfo->ResetShareParams();
    m_bRoomRequestCreator = FALSE;
    m_interfaceServers.Clear();

    if (m_spAdapterLogic) {
        // The local reference keeps the adapter alive through its own Uninitialize, even if
        // ReleaseAdapterLogic clears the member during that call.
        const CJMComPtr<IConfAdapterLogic> spAdapter = m_spAdapterLogic;
        spAdapter->Uninitialize();
    }
    FOLIO_BROADCAST(IAVGSessionExtEvt, OnSessionEvt(SessionExtEvt::SEE_SessionClose, spCloseInfo));
    m_bClosing = FALSE;
    return S_OK;
}

// --- the reports at the close ------------------------------------------------------------------

void CConfSession::SessionDataReport() {
    // A tick count in milliseconds since system start, not a wall clock time.
    const DWORD dwTick = GetTickCount();
    CJMStringW strSessionInfo;
    if (m_spRoomInfo) {
        DWORD dwRoomUin = 0, dwCreateTime = 0;
        m_spRoomInfo->get_Uin(&dwRoomUin);
        m_spRoomInfo->get_CreateTime(&dwCreateTime);
        AppendUIntToList(strSessionInfo, dwRoomUin);
        AppendUIntToList(strSessionInfo, dwCreateTime);
    }
    // The order is the record's layout: initiator kind, last result, state. The cast sends a
    // negative result as a large unsigned number, -1 as 4294967295.
    CJMStringW strData;
    AppendUShortToList(strData, m_dwInitiatorKind);
    AppendUIntToList(strData, static_cast<DWORD>(m_nLastResult));
    AppendUIntToList(strData, m_dwSessionState);
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();
    FOLIO_AVLOG(3, kTag,
                L"CAVSDKCommSession::SessionDataReport | SelfUin=%ld, timeStamp=%ld, reportSessionInfo=[%s], "
                L"reportData=[%s]",
                static_cast<LONG>(dwSelfUin), static_cast<LONG>(dwTick), strSessionInfo.GetString(),
                strData.GetString());
    Util::DataReport2::DataReport(kSessionDataReportId, dwSelfUin, dwTick, strSessionInfo.GetString(),
                                  strData.GetString(), 3);
}

void CConfSession::SaveLastConfStatus() {
    tagConfSessionID sessionID;
    if (m_spRoomInfo) m_spRoomInfo->get_SessionID(&sessionID);
    tagLastConfStatus status;
    // Without a toolbar manager the record is stored as Reset left it, so the reset has to come
    // first.
    status.Reset();
    CJMComPtr<IUnknown> spLogic;
    // FindLogic and not GetLogic, which would create a toolbar manager just to ask it for its
    // status.
    if (SUCCEEDED(FindLogic(com::IidOf<IConfToolbarMgrLogic>(), &spLogic)) && spLogic) {
        if (CJMComPtr<IConfToolbarMgrLogic> spToolbarMgr = com::QueryTo<IConfToolbarMgrLogic>(spLogic.p()))
            spToolbarMgr->GetConfStatus(&status);
    }
    CJMComPtr<IConfChoresMgr> spChoresMgr;
    if (GetConfChoresMgr(spChoresMgr) && spChoresMgr)
        spChoresMgr->SetLastConfStatus(sessionID.dwUin, sessionID.GetChatType(), &status);
}

void CConfSession::WriteRoomDestroyTips() {
    if (!m_spRoomInfo) return;
    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);
    DWORD dwRoomID = 0;
    m_spRoomInfo->get_RoomID(&dwRoomID);
    if (sessionID.dwUin == 0 || dwRoomID == 0) return;
    CJMComPtr<IConfService> spService;
    if (GetConfService(spService) && spService) spService->WriteRoomDestroyTips(sessionID, dwRoomID);
}

BOOL CConfSession::IsSpecTimes() {
    const std::time_t now = WallSeconds();
    const std::optional<std::time_t> last = g_lastSpecTime;
    // Stored before any return, so the first call counts as well. The optional tells "not called
    // yet" apart from a stored time of 0.
    g_lastSpecTime = now;
    if (!last) return TRUE;
    // Compares calendar dates, not elapsed hours: 23:59 followed by 00:01 gives TRUE, while 00:01
    // and 23:59 of one day give FALSE. A clock set back to an earlier day gives TRUE too.
    const BOOL bRet = LocalDateOf(*last) == LocalDateOf(now) ? FALSE : TRUE;
    FOLIO_AVLOG(2, kTag, L"[IsSpecTimes]bRet[%d]", bRet);
    return bRet;
}

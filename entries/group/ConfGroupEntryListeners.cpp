// The group entry's listeners: the start pre-check and the deferred close of sessions, the
// unread badges of the application box, the host's group events, the sidebar's questions, the
// open-course switch of the server configuration and the dynamic tab's forwarding.
#include <cwchar>
#include <cwctype>
#include <string>

#include "ConfGlobalInfo.h"
#include "ConfSessionID.h"
#include "IAVGSessionExtEvt.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ReportExt.h"
#include "base/ConfHelpers.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "com/ComObject.h"
#include "entries/group/ConfGroupDymicTabLogic.h"
#include "entries/group/ConfGroupEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/CSCMgr.h"
#include "keelson/GroupCode.h"
#include "tiller/ChatSession.h"
#include "vovido/GroupChatExt.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfGroupEntry";

constexpr INT kSessionEvtClose = 2;
constexpr INT kSessionEvtStartPreCheck = 3;
constexpr DWORD kAsyncPendingClose = 101;
constexpr LONG kCloseReasonDefault = 1000;
constexpr LONG kGroupEventCloseReason = 1000;
constexpr DWORD kGroupEventCloseStatus = 10;
constexpr INT kGroupEventClose = 2;
constexpr DWORD kAppTypeAudio = 1;
constexpr DWORD kAppTypeShare = 3;
constexpr INT kUIModeMainPanel = 2;
constexpr DWORD kConfigOpenCourse = 4092;
constexpr LPCWSTR kSidebarConfPanelItem = L"{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}";
constexpr LPCWSTR kReportSidebarConfTab = L"0X80064A1";

void BroadcastUnread(DWORD dwGroupCode, DWORD dwAppId, DWORD dwCount) {
    FOLIO_BROADCAST(IGroupAppUnreadExt, OnGroupAppUnreadUpdate(dwGroupCode, dwAppId, dwCount, 0, 0));
}

// The loop stops at the first terminator in either text, so the last comparison is true only when
// both end together: L"SWITCH" equals L"switch", while L"switches" stops at its 'e' and does not.
// Both pointers must be non-null.
bool EqualsNoCase(LPCWSTR a, LPCWSTR b) {
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
    return *a == *b;
}

// "id" as a decimal number: the whole text must be digits.
bool ReadNumericId(IJMData* pData, DWORD& dwId) {
    CJMStringW strId;
    // A missing id and an empty one are both refused here; otherwise empty text would pass the
    // loop and read as 0.
    if (!Util::Data::GetJMDataStr(pData, "id", strId) || strId.IsEmpty()) return false;
    DWORD dwValue = 0;
    for (LPCWSTR p = strId.GetString(); *p != L'\0'; ++p) {
        if (*p < L'0' || *p > L'9') return false;
        const DWORD dwDigit = static_cast<DWORD>(*p - L'0');
        // Tests before multiplying, so the value cannot wrap. With 429496729 read so far, a digit
        // 5 gives the limit 429496729 and passes as 4294967295; a digit 6 gives the limit
        // 429496728 and is refused.
        if (dwValue > (0xFFFFFFFFu - dwDigit) / 10) return false;
        dwValue = dwValue * 10 + dwDigit;
    }
    // Written only on success, so a refused text leaves the caller's variable as it was.
    dwId = dwValue;
    return true;
}

}  // namespace

// --- sessions ------------------------------------------------------------------------------

HRESULT CConfGroupEntry::OnSessionEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt == 0 || pEvtInfo == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    const BOOL bGroup = SessionExtEvt::ReadSessionOfType(pEvtInfo, kSessionGroup, dwUin);
    BOOL bAudio = FALSE;
    pEvtInfo->GetBool("bAudio", &bAudio);
    if (!bGroup) return S_FALSE;
    FOLIO_AVLOG(2, kTag, L"OnAVGSessionExtEvt Evt [%d] dwUin [%u] eType [%d] bAudio [%d]", nEvt, dwUin,
                static_cast<INT>(kSessionGroup), bAudio);
    if (nEvt != kSessionEvtStartPreCheck) return S_OK;

    // Starts as TRUE, so a start goes ahead when the pre-check service is not available; only
    // PreCheck can turn it down.
    BOOL bContinue = TRUE;
    CJMComPtr<GroupAVPreCheck> spPreCheck;
    if (Util::Core::GetService(&spPreCheck) && spPreCheck)
        spPreCheck->PreCheck(0, dwUin, &bContinue, bAudio != FALSE ? TRUE : FALSE);
    // The verdict travels back in the event's own bag, and only for the start pre-check; other
    // events leave the bag unchanged.
    pEvtInfo->SetBool("bContinue", bContinue);
    return S_OK;
}

HRESULT CConfGroupEntry::OnSessionExtEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt == 0 || pEvtInfo == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    if (!SessionExtEvt::ReadSessionOfType(pEvtInfo, kSessionGroup, dwUin)) return S_FALSE;
    BOOL bFromOtherToNone = FALSE;
    pEvtInfo->GetBool("bFromOtherToNone", &bFromOtherToNone);
    if (nEvt != kSessionEvtClose) return S_OK;

    FOLIO_AVLOG(2, kTag, L"OnSessionExtEvt_SessionClose Evt SEE_SessionClose dwUin [%u] bFromOtherToNone [%d]", dwUin,
                bFromOtherToNone);
    // Only a close flagged bFromOtherToNone, for a group whose chat window is already gone, is
    // queued. With the window open the session is left alone.
    if (Util::ChatSession::IsChatSessionOpen(dwUin, kChatGroup) || !bFromOtherToNone) return S_OK;

    // Must be read before the insert below. Only the entry that makes the map non-empty schedules
    // a callback, and that one callback drains everything: closes of groups 10 and 20 in the same
    // turn give one call that handles both.
    const bool bWasEmpty = m_mapPendingClose.empty();
    // A second close of the same group before the callback replaces the earlier bag, so the latest
    // reason and status are used.
    m_mapPendingClose[dwUin] = pEvtInfo;
    if (bWasEmpty && m_spAsync) {
        FOLIO_AVLOG(2, kTag, L"OnSessionExtEvt_SessionClose SetAsyncCallback");
        JMTimer::SetAsyncCallback(m_spAsync, kAsyncPendingClose);
    }
    return S_OK;
}

HRESULT CConfGroupEntry::OnAsyncCall(DWORD dwCallId) {
    if (dwCallId != kAsyncPendingClose) return S_OK;
    std::map<DWORD, CJMComPtr<IJMData>> pending;
    // Empties the member before any session is closed. A close event raised from inside the loop
    // then lands in the fresh map and schedules its own callback, instead of changing the map
    // being walked.
    pending.swap(m_mapPendingClose);
    for (const auto& [dwUin, spBag] : pending) {
        INT nReason = kCloseReasonDefault;
        DWORD dwStatus = 0;
        spBag->GetInt("nReason_Close", &nReason);
        spBag->GetDWord("dwCloseStatus", &dwStatus);
        // Checked again because things may have changed since the close was queued: a session that
        // is no longer in state 0, or a chat window opened again, cancels the close for that
        // group.
        if (GetConfSessionState(dwUin, kSessionGroup) != 0 || Util::ChatSession::IsChatSessionOpen(dwUin, kChatGroup))
            continue;
        CJMComPtr<IConfService> spService;
        if (GetConfService(spService) && spService)
            spService->CloseSession(tagConfSessionID(dwUin, kSessionGroup), nReason, dwStatus);
    }
    return S_OK;
}

// --- rooms and groups ----------------------------------------------------------------------

HRESULT CConfGroupEntry::OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo) {
    if (sessionID.GetChatType() != kChatGroup || pRoomInfo == nullptr) return S_OK;
    const DWORD dwGroupUin = sessionID.dwUin;
    ShowGroupSidebarConfPanel(dwGroupUin);

    DWORD dwCount = 0;
    pRoomInfo->get_UserCount(&dwCount);
    const DWORD dwGroupCode = Util::Group::GetCodeByUin(dwGroupUin);
    // Preset to audio, so a room that reports no type is counted on the audio badge.
    DWORD dwAppType = kAppTypeAudio;
    pRoomInfo->get_AppType(&dwAppType);
    // Shares count on the audio badge, and any type other than 1 or 3 on the video badge. The
    // other badge is set to 0 each time, so a room that changes type leaves no old count behind: a
    // share with 4 users gives audio 4, video 0.
    if (dwAppType == kAppTypeAudio || dwAppType == kAppTypeShare) {
        BroadcastUnread(dwGroupCode, kAppAudioId, dwCount);
        BroadcastUnread(dwGroupCode, kAppVideoAllId, 0);
    } else {
        BroadcastUnread(dwGroupCode, kAppVideoAllId, dwCount);
        BroadcastUnread(dwGroupCode, kAppAudioId, 0);
    }
    return S_OK;
}

HRESULT CConfGroupEntry::OnGroupEvent(INT nEvent, DWORD dwGroupUin, IJMData*) {
    if (nEvent != kGroupEventClose) return S_OK;
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return S_OK;
    CJMComPtr<IConfSession> spSession;
    // A group without a session is passed over; an existing one is closed directly on the session,
    // not through the pending map.
    if (SUCCEEDED(spService->GetSession(dwGroupUin, kSessionGroup, &spSession)) && spSession)
        spSession->Close(kGroupEventCloseReason, kGroupEventCloseStatus);
    return S_OK;
}

// --- the sidebar ---------------------------------------------------------------------------

HRESULT CConfGroupEntry::OnGroupSidebarTabChange(INT nEvent, IUnknown* pSource, IJMData* pData) {
    if (nEvent != 1 || pSource == nullptr || pData == nullptr) return S_OK;
    CJMComPtr<IUnknown> spButtonUnk;
    pData->GetPtr("pTabButton", &spButtonUnk);
    // The bag holds the button as a plain IUnknown; a source that is not an element ends the
    // handling here.
    CJMComPtr<IZKElement> spButton = com::QueryTo<IZKElement>(spButtonUnk.p());
    if (!spButton) return S_OK;
    CJMBSTR bsName;
    spButton->GetName(&bsName);
    // The name is compared exactly, including case, and checked for null first because wcscmp
    // needs a valid text.
    if (bsName.m_str != nullptr && std::wcscmp(bsName.m_str, kSidebarConfPanelItem) == 0)
        Util::Core::SendReport(kReportSidebarConfTab);
    return S_OK;
}

HRESULT CConfGroupEntry::OnQueryInfoFrameHidden(INT nEvent, DWORD dwGroupUin, BOOL* pbHide, BOOL* pbSecond) {
    if (nEvent != 1 || dwGroupUin == 0 || pbHide == nullptr || pbSecond == nullptr) return S_FALSE;
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;

    CJMComPtr<IConfSession> spSession;
    spService->GetSession(dwGroupUin, kSessionGroup, &spSession);
    tagConfGlobalInfo* pGlobalInfo = nullptr;
    // The main panel mode settles the answer before the room is looked at, and is the one case
    // that sets both flags to TRUE.
    if (spSession && SUCCEEDED(spSession->GetGlobalInfo(&pGlobalInfo)) && pGlobalInfo != nullptr &&
        pGlobalInfo->nUIMode == kUIModeMainPanel) {
        *pbHide = TRUE;
        *pbSecond = TRUE;
        return S_OK;
    }
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    spService->FindRoomInfo(dwGroupUin, kSessionGroup, &spRoomInfo);
    // Without a session or a room the two flags stay as the caller set them, though the call still
    // returns S_OK.
    if (!spSession || !spRoomInfo) return S_OK;
    DWORD dwState = 0;
    spSession->GetSessionState(&dwState);
    BOOL bOnlySelf = FALSE;
    spRoomInfo->IsOnlySelfInRoom(&bOnlySelf);
    DWORD dwAppType = 0;
    spRoomInfo->get_AppType(&dwAppType);
    // The order matters: a user alone in the room with session state 0 gets FALSE, FALSE even if
    // the room has an app type. Once a second user is there, app type 1 gives TRUE, FALSE. With
    // app type 0 neither flag is touched.
    if (dwState == 0 && bOnlySelf) {
        *pbHide = FALSE;
        *pbSecond = FALSE;
    } else if (dwAppType != 0) {
        *pbHide = TRUE;
        *pbSecond = FALSE;
    }
    return S_OK;
}

// --- the open-course switch ----------------------------------------------------------------

void CConfGroupEntry::AddConfigSink() {
    CJMComPtr<CSCMgr> spMgr;
    // Registers for changes first and then reads the current configuration, so the switch has a
    // value without waiting for the next change.
    if (m_spConfigSink && Util::Core::GetService(&spMgr) && spMgr) spMgr->AddCSCMiscSink(kConfigOpenCourse, m_spConfigSink);
    DWORD dwConfigId = kConfigOpenCourse;
    CJMComPtr<IJMData> spData;
    if (SUCCEEDED(GetCSCConfigData(dwConfigId, &spData)) && spData) ApplyGroupConfSwitch(spData);
}

void CConfGroupEntry::RemoveConfigSink() {
    CJMComPtr<CSCMgr> spMgr;
    // Takes the same id and sink as AddConfigSink, so the two must be changed together.
    if (m_spConfigSink && Util::Core::GetService(&spMgr) && spMgr)
        spMgr->RemoveCSCMiscSink(kConfigOpenCourse, m_spConfigSink);
}

HRESULT CConfGroupEntry::OnConfigEvt(DWORD, IJMData* pData, DWORD) {
    if (pData == nullptr) return E_NOTIMPL;
    DWORD dwId = 0;
    // The id arrives as text: "4092" is accepted, while " 4092" or "4092a" fails the digit check
    // and is answered like a foreign id.
    if (!ReadNumericId(pData, dwId) || dwId != kConfigOpenCourse) return E_NOTIMPL;
    ApplyGroupConfSwitch(pData);
    return S_OK;
}

void CConfGroupEntry::ApplyGroupConfSwitch(IJMData* pData) {
    CJMComPtr<IJMArray> spItems;
    // A configuration without the Item array keeps the previous switch value. pData is used
    // unchecked, so callers pass a non-null bag.
    if (FAILED(pData->GetArray("Item", &spItems)) || !spItems) return;
    DWORD dwCount = 0;
    spItems->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        if (FAILED(spItems->GetData(i, &spItem)) || !spItem) continue;
        CJMStringW strId;
        if (!Util::Data::GetJMDataStr(spItem, "id", strId) || !EqualsNoCase(strId.GetString(), L"switch")) continue;
        CJMStringW strValue;
        Util::Data::GetJMDataStr(spItem, "value", strValue);
        // Only the exact text "1" turns the switch on; a missing or different value turns it off.
        // The loop does not stop here, so the last "switch" item wins.
        m_bOpenCourseSwitch = strValue == L"1" ? TRUE : FALSE;
    }
}

// --- the dynamic tab -----------------------------------------------------------------------

BOOL CConfGroupEntry::CreateGroupDymicTabLogic() {
    // Created on first use and then kept. If creation fails the member stays empty, and the next
    // toolbar event tries again.
    if (m_pDymicTabLogic) return TRUE;
    CJMComPtr<com::CComObject<CConfGroupDymicTabLogic>> spLogic;
    if (FAILED(com::MakeObject(spLogic)) || !spLogic) return FALSE;
    m_pDymicTabLogic = com::QueryTo<IConfGroupDymicTabLogic>(spLogic->GetUnknown());
    return m_pDymicTabLogic ? TRUE : FALSE;
}

HRESULT CConfGroupEntry::OnDymicBtnLocalModeEvt(INT nEvent, DWORD_PTR dwValue1, DWORD_PTR dwValue2) {
    if (!CreateGroupDymicTabLogic()) return S_OK;
    // dwValue2 is a pointer only for events 1 and 2. Events 3 and 4 pass it on as a plain number,
    // so pData must not be dereferenced for them.
    IJMData* const pData = reinterpret_cast<IJMData*>(dwValue2);
    switch (nEvent) {
        case 1: m_pDymicTabLogic->QueryLocalMode(pData); break;
        case 2: m_pDymicTabLogic->CreateTabFrame(static_cast<DWORD>(dwValue1), pData); break;
        case 3: m_pDymicTabLogic->Reserved(dwValue1, dwValue2); break;
        case 4: m_pDymicTabLogic->DestroyTabFrame(static_cast<DWORD>(dwValue1), dwValue2); break;
        default: break;
    }
    return S_OK;
}

/*
 * Follows the booked conferences of a marked account and starts them when their time comes. After
 * login a delayed timer reads the server configuration and, if the own account carries the flag,
 * begins polling for bookings. A good list reply replaces m_mapSchedule and goes straight on to
 * AutoStartConference; a system message can add a single booking and start it too. Starting means
 * broadcasting a conference event, and the begin and end events received in OnConfEvt stop or
 * resume the polling, report to the server and switch the own status.
 */
#include "core/ConfSysMgr.h"

#include <string>
#include <string_view>

#include "Cs0x394.h"
#include "IConfService.h"
#include "IJMConferenceEventExt.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/LoginKey.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "hearth/XmlConvert.h"
#include "keelson/ContactUtil.h"
#include "keelson/Presence.h"
#include "keelson/CsProtoSender.h"
#include "keelson/CscConfig.h"
#include "keelson/DiscussMgr.h"
#include "keelson/LoginKeyService.h"
#include "tiller/ChatSessionService.h"
#include "tiller/MsgPack.h"
#include "win/Time.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfSysMgr";

// The common server configuration this component reads.
constexpr WORD kCscAppId = 2;
// ReadConfig walks the whole array, but OnConfigUpdate compares with entries 0 and 1 by index, so
// a further id has to be added there as well.
constexpr DWORD kCscFileIds[] = {18, 19};
constexpr DWORD kCscStateUpdated = 1;
constexpr char kCscContent[] = "CommonServerConfig_bufContent";

// The start message of a booked conference.
constexpr DWORD kMsgTypeStartConference = 1;
constexpr LPCWSTR kStrStartConference = L"Conference_CCMsg_StartConference";

// The low 32 bits of the server's clock.
DWORD RegulatedNow() { return static_cast<DWORD>(Util::Time::GetRegulatedTime() & 0xFFFFFFFFu); }

// A null pData gives 0, and the result of the read is dropped, so callers cannot tell a failed
// read from a stored zero.
DWORD DWordOf(IJMData* pData, LPCSTR key) {
    DWORD dw = 0;
    if (pData != nullptr) pData->GetDWord(key, &dw);
    return dw;
}

// The first element of a configuration entry's array; null when there is none.
CJMComPtr<IJMData> FirstElement(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMArray> spArray;
    CJMComPtr<IJMData> spFirst;
    if (FAILED(pData->GetArray(key, &spArray)) || !spArray || FAILED(spArray->GetData(0, &spFirst))) return {};
    return spFirst;
}

// A decimal attribute of a configuration element; FALSE when the element has no such attribute.
BOOL NumberOf(IJMData* pElement, LPCSTR key, DWORD& dwValue) {
    CJMStringW strText;
    // dwValue is written only on success; on FALSE the caller keeps whatever it had preset.
    if (pElement == nullptr || !Util::Data::GetJMDataStr(pElement, key, strText)) return FALSE;
    dwValue = Util::String::StrToUInt32(strText.GetString());
    return TRUE;
}

// Null when either the manager or the discussion cannot be had, so callers test the result before
// use. A booked conference is looked up here by its conference id, which is also the uin of its
// discussion.
CJMComPtr<IJMDiscuss> DiscussOf(DWORD dwDiscUin) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (GetDiscussMgr(spMgr) && spMgr) spMgr->GetDiscuss(dwDiscUin, &spDiscuss);
    return spDiscuss;
}

}  // namespace

// Only the timer slot is bound here; the event slots wait for Initialize.
CConfSysMgr::CConfSysMgr() {
    FOLIO_AVLOG(2, kTag, L"[%p]CConfSysMgr", this);
    m_spTimerCallback->BindOnTimer(&CConfSysMgr::OnTimer);
}

CConfSysMgr::~CConfSysMgr() {
    FOLIO_AVLOG(2, kTag, L"[%p]~CConfSysMgr", this);
    // Erased without a timer id, unlike in StopConfQueryLoop, because the callback itself is going
    // away and no timer of any id may call it afterwards.
    m_spTimerCallback.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spPostLoginExt.Teardown();
    m_spConfEventExt.Teardown();
    m_spNetSendSink.Teardown();
    m_spConfigExt.Teardown();
}

// --- component -----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfSysMgr::Initialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Initialize", this);
    m_spPostLoginExt->BindOnFinalLoginOK(&CConfSysMgr::OnFinalLoginOK);
    m_spConfEventExt->BindOnNotifyConfSysMsg(&CConfSysMgr::OnNotifyConfSysMsg);
    m_spConfEventExt->BindOnConfEvt(&CConfSysMgr::OnConfEvt);
    m_spNetSendSink->BindOnRecvReply(&CConfSysMgr::OnRecvReply);
    m_spConfigExt->BindOnConfigUpdate(&CConfSysMgr::OnConfigUpdate);
    m_mapUinFlag.clear();
    m_mapSchedule.clear();
    return S_OK;
}

// Undoes the bindings of Initialize and drops the flags and bookings. The timer slot is not among
// them: the constructor binds it and the destructor tears it down.
HRESULT STDMETHODCALLTYPE CConfSysMgr::Uninitialize() {
    FOLIO_AVLOG(2, kTag, L"[%p]Uninitialize", this);
    m_spPostLoginExt->EmptySlots();
    m_spConfEventExt->EmptySlots();
    m_spNetSendSink->EmptySlots();
    m_spConfigExt->EmptySlots();
    m_mapUinFlag.clear();
    m_mapSchedule.clear();
    return S_OK;
}

// Hands out the listener object for one of three extension points. The network sink is not offered
// here, since SendCSCmd0x394 passes it along with each request.
HRESULT STDMETHODCALLTYPE CConfSysMgr::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    IUnknown* pListener = nullptr;
    if (point == com::IidOf<IJMConferenceEventExt>())
        pListener = m_spConfEventExt->GetUnknown();
    else if (point == com::IidOf<IJMPostLoginFlowExt>())
        pListener = m_spPostLoginExt->GetUnknown();
    else if (point == com::IidOf<IJMCommonServerConfigMgrExt>())
        pListener = m_spConfigExt->GetUnknown();
    if (pListener == nullptr) return E_NOINTERFACE;
    // The reference added here belongs to the caller, who has to release it.
    pListener->AddRef();
    *out = pListener;
    return S_OK;
}

// --- IConfSysMgr ---------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfSysMgr::IsConfFlagSet(DWORD dwUin, BOOL* pbSet) {
    // Only bit 0 of the flag counts: a flag of 3 is set, a flag of 2 is not, and a uin missing
    // from the configuration is not set either.
    auto it = m_mapUinFlag.find(dwUin);
    const BOOL bSet = it != m_mapUinFlag.end() && (it->second & 1) != 0 ? TRUE : FALSE;
    if (pbSet != nullptr) *pbSet = bSet;
    return S_OK;
}

// An unmarked account may start anything. A marked one may start only a conference found in the
// schedule, from kStartTimeAheadSec before its start up to its end; an unknown id is refused.
HRESULT STDMETHODCALLTYPE CConfSysMgr::IsAllowToStartConf(DWORD dwConfId, BOOL* pbAllow) {
    BOOL bAllow = TRUE;
    if (m_bIsSelfConfBindedUin) {
        auto it = m_mapSchedule.find(dwConfId);
        bAllow = it != m_mapSchedule.end()
                     ? IsAllowToStartConfInternal(it->second.dwStartTime, it->second.dwEndTime, kStartTimeAheadSec, 0)
                     : FALSE;
    }
    if (pbAllow != nullptr) *pbAllow = bAllow;
    return S_OK;
}

// --- login and configuration ---------------------------------------------------------------

HRESULT CConfSysMgr::OnFinalLoginOK(BOOL bFirstLogin) {
    FOLIO_AVLOG(2, kTag, L"OnFinalLoginOK | bFirstLogin=%ld", bFirstLogin);
    // The configuration is first read when this timer fires, so the delay used here is the
    // member's present value: the default, or one that an earlier read has left.
    JMTimer::SetTimeout(m_dwAfterLoginTimeDelay, m_spTimerCallback, kTimerAfterLogin);
    return S_OK;
}

HRESULT CConfSysMgr::OnConfigUpdate(WORD wAppId, DWORD dwFileId, DWORD dwState) {
    // Updates of other applications, other files or other states are ignored. An accepted update
    // refreshes the flags and intervals, while m_bIsSelfConfBindedUin is taken from the flags in
    // OnTimer_AfterLoginOK.
    if (wAppId == kCscAppId && dwState == kCscStateUpdated && (dwFileId == kCscFileIds[0] || dwFileId == kCscFileIds[1]))
        ReadConfig();
    return S_OK;
}

// Rebuilds the flags from nothing, so a uin removed from the configuration loses its mark. The
// intervals are not reset: one that neither file names keeps its former value.
void CConfSysMgr::ReadConfig() {
    m_mapUinFlag.clear();
    CJMComPtr<IJMData> spFiles[std::size(kCscFileIds)];
    for (std::size_t i = 0; i < std::size(kCscFileIds); ++i) ReadCSCRawData(kCscAppId, kCscFileIds[i], &spFiles[i]);
    // The files are parsed in the order of kCscFileIds, so where both give the same uin or
    // interval, file 19 wins over file 18.
    for (const CJMComPtr<IJMData>& spFile : spFiles)
        if (spFile) ParseCSCRawData(spFile);
}

// Turns one configuration file into a data tree: raw entry, byte buffer, UTF-8 to wide text, then
// XML to IJMData. On FALSE the caller's pointer is not to be relied on to hold a tree; ReadConfig
// tests the pointer itself and skips a null one.
BOOL CConfSysMgr::ReadCSCRawData(WORD wAppId, DWORD dwFileId, IJMData** ppData) {
    CJMComPtr<ICscConfigMgr> spMgr;
    CJMComPtr<IJMData> spRaw;
    if (!GetCscConfigMgr(spMgr) || !spMgr || FAILED(spMgr->GetRawData(wAppId, dwFileId, &spRaw)) || !spRaw) {
        FOLIO_AVLOG(2, kTag, L"*** ReadCSCRawData | QueryConfig failed: wAppId=%u, dwFileId=%lu", wAppId, dwFileId);
        return FALSE;
    }
    CJMComPtr<IJMBuffer> spBuffer;
    if (FAILED(spRaw->GetBuffer(kCscContent, &spBuffer)) || !spBuffer) {
        FOLIO_AVLOG(2, kTag, L"*** ReadCSCRawData | pBuffer == NULL");
        return FALSE;
    }
    const BYTE* pBytes = spBuffer->GetData();
    std::wstring text = pBytes != nullptr ? hearth::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(pBytes),
                                                                                   spBuffer->GetSize()))
                                          : std::wstring();
    // A leading byte order mark survives the conversion to wide text as U+FEFF and is cut off, so
    // that the XML begins with its markup.
    if (!text.empty() && text[0] == L'\xFEFF') text.erase(0, 1);
    if (!Util::Convert::ConvertXMLStrToJMData(CJMStringW(text.c_str(), static_cast<int>(text.size())), ppData)) {
        FOLIO_AVLOG(2, kTag, L"*** ReadCSCRawData | ConvertXMLStrToJMData failed.");
        return FALSE;
    }
    return TRUE;
}

// Takes over whatever the tree holds and passes over what is absent. dwCount stays 0 without a
// UinFlag array, so the loop is then skipped and the intervals are still looked at.
void CConfSysMgr::ParseCSCRawData(IJMData* pData) {
    CJMComPtr<IJMArray> spFlags;
    DWORD dwCount = 0;
    if (SUCCEEDED(pData->GetArray("UinFlag", &spFlags)) && spFlags) spFlags->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        if (FAILED(spFlags->GetData(i, &spItem)) || !spItem) continue;
        DWORD dwUin = 0, dwFlag = 0;
        NumberOf(spItem, "Uin", dwUin);
        NumberOf(spItem, "Flag", dwFlag);
        FOLIO_AVLOG(2, kTag, L"ParseCSCRawData | dwUin=%lu, dwFlag=%lu", dwUin, dwFlag);
        // An entry without a usable Uin leaves dwUin at 0 and is dropped. One without Flag is
        // stored as 0, which IsConfFlagSet reads as not set. If a uin is repeated, the last entry
        // stays.
        if (dwUin != 0) m_mapUinFlag[dwUin] = dwFlag;
    }
    DWORD dwValue = 0;
    if (NumberOf(FirstElement(pData, "QueryLoopInterval"), "Second", dwValue)) {
        // Seconds become the milliseconds that the timer takes: 300 gives 300000. A loop already
        // running keeps the interval it was started with; the new value is used by the next
        // StartConfQueryLoop.
        m_dwQueryLoopInterval = dwValue * 1000;
        FOLIO_AVLOG(2, kTag, L"ParseCSCRawData | m_dwQueryLoopInterval=%lu", m_dwQueryLoopInterval);
    }
    if (NumberOf(FirstElement(pData, "AutoStartTimeAhead"), "Minute", dwValue)) {
        // Kept in seconds, not milliseconds, because it is subtracted from booking times in
        // seconds: 10 minutes give 600.
        m_dwAutoStartTimeAhead = dwValue * 60;
        FOLIO_AVLOG(2, kTag, L"ParseCSCRawData | m_dwAutoStartTimeAhead=%lu", m_dwAutoStartTimeAhead);
    }
    if (NumberOf(FirstElement(pData, "AfterLoginTimeDelay"), "Second", dwValue)) {
        m_dwAfterLoginTimeDelay = dwValue * 1000;
        FOLIO_AVLOG(2, kTag, L"ParseCSCRawData | m_dwAfterLoginTimeDelay=%lu", m_dwAfterLoginTimeDelay);
    }
}

// --- timers and the poll -------------------------------------------------------------------

HRESULT CConfSysMgr::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kTimerAfterLogin)
        OnTimer_AfterLoginOK();
    else if (dwTimerId == kTimerRequestConfList)
        OnTimer_RequestConfList();
    else if (dwTimerId == kTimerAfterConfEnd)
        OnTimer_AfterConfEnd();
    return S_OK;
}

// The order matters: the flags must be read before the own uin is looked up in them, and the mark
// must be known before the loop is started, as the reply to the first poll may already start a
// conference.
void CConfSysMgr::OnTimer_AfterLoginOK() {
    ReadConfig();
    IsConfFlagSet(Util::Contact::GetSelfUin(), &m_bIsSelfConfBindedUin);
    FOLIO_AVLOG(2, kTag, L"OnTimer_AfterLoginOK | IsSelfConfBindedUin=%ld", m_bIsSelfConfBindedUin);
    if (m_bIsSelfConfBindedUin) StartConfQueryLoop();
}

void CConfSysMgr::OnTimer_RequestConfList() { SendCSCmd0x394(Cs0x394::kOpRequestConfList, 0, 0, 0); }

// Runs one turn after a conference has ended. If the conference service cannot be had, bRunning
// stays FALSE and polling resumes.
void CConfSysMgr::OnTimer_AfterConfEnd() {
    BOOL bRunning = FALSE;
    CJMComPtr<IConfService> spService;
    if (QueryConfService(spService) && spService) spService->IsAnySessionRunning(&bRunning);
    // Only a marked account polls for bookings.
    if (!bRunning && m_bIsSelfConfBindedUin) StartConfQueryLoop();
}

void CConfSysMgr::StartConfQueryLoop() {
    FOLIO_AVLOG(2, kTag, L"StartConfQueryLoop | m_dwQueryLoopInterval=%lu", m_dwQueryLoopInterval);
    // The first request goes out at once, so that a booking already due does not wait a whole
    // interval.
    SendCSCmd0x394(Cs0x394::kOpRequestConfList, 0, 0, 0);
    JMTimer::SetInterval(m_dwQueryLoopInterval, m_spTimerCallback, kTimerRequestConfList);
}

void CConfSysMgr::StopConfQueryLoop() {
    FOLIO_AVLOG(2, kTag, L"StopConfQueryLoop");
    // Erases the poll timer alone; the after-login and after-end timers share the callback and
    // must stay.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerRequestConfList);
}

// Sends one of three requests, told apart by dwOptType: the booking list, or the report that a
// conference has started or ended. Success means only that the sender took the request; the
// server's answer comes later through OnRecvReply.
HRESULT CConfSysMgr::SendCSCmd0x394(DWORD dwOptType, DWORD dwConfId, DWORD dwStartTime, DWORD dwEndTime) {
    CJMComPtr<IJMData> spRequest;
    CJMComPtr<ICsProtoSender> spSender;
    // Stays a failure when the request or the sender cannot be obtained, so that case shares the
    // log line and return below with a failed Send.
    HRESULT hr = E_FAIL;
    if (CreateCoreData(spRequest) && spRequest && GetCsProtoSender(spSender) && spSender) {
        spRequest->SetWord(Cs0x394::kKeyCmdNo, Cs0x394::kCmdNo);
        spRequest->SetDWord(Cs0x394::kKeyOpType, dwOptType);
        spRequest->SetDWord(Cs0x394::kKeyConfId, dwConfId);
        spRequest->SetDWord(Cs0x394::kKeyBeginTime, dwStartTime);
        spRequest->SetDWord(Cs0x394::kKeyEndTime, dwEndTime);
        hr = spSender->Send(spRequest, Cs0x394::kTypeName, m_spNetSendSink);
    }
    if (FAILED(hr)) {
        FOLIO_AVLOG(2, kTag, L"*** SendCSCmd0x394 | dwOptType=%lu, dwConfId=%lu, dwStartTime=%lu, dwEndTime=%lu",
                    dwOptType, dwConfId, dwStartTime, dwEndTime);
        return E_FAIL;
    }
    FOLIO_AVLOG(3, kTag, L"SendCSCmd0x394 | dwOptType=%lu, dwConfId=%lu, dwStartTime=%lu, dwEndTime=%lu", dwOptType,
                dwConfId, dwStartTime, dwEndTime);
    return S_OK;
}

// --- replies -------------------------------------------------------------------------------

HRESULT CConfSysMgr::OnRecvReply(IJMData* pReply, IJMData*) { return OnCsProtoRecvReply(pReply); }

// Sorts the server's answers by the operation they echo. The replies to the start and end reports
// are merely logged; the booking list is the one that changes state.
HRESULT CConfSysMgr::OnCsProtoRecvReply(IJMData* pReply) {
    if (pReply == nullptr) return E_INVALIDARG;
    WORD wCsCmdNo = 0;
    pReply->GetWord(Cs0x394::kKeyCmdNo, &wCsCmdNo);
    const DWORD dwRetCode = DWordOf(pReply, Cs0x394::kKeyRetCode);
    const DWORD dwOptType = DWordOf(pReply, Cs0x394::kKeyOpType);
    CJMStringW strErrInfo;
    Util::Data::GetJMDataStr(pReply, Cs0x394::kKeyErrorInfo, strErrInfo);
    FOLIO_AVLOG(3, kTag, L"OnCsProtoRecvReply | wCsCmdNo=%lu, dwRetCode=%lu, dwOptType=%lu, bsErrInfo=%s",
                static_cast<DWORD>(wCsCmdNo), dwRetCode, dwOptType, strErrInfo);
    // A failed reply leaves before the schedule is touched, so the bookings of the last good reply
    // stay in force.
    if (wCsCmdNo != Cs0x394::kCmdNo || dwRetCode != 0) return E_FAIL;
    switch (dwOptType) {
        case Cs0x394::kOpConfStarted: FOLIO_AVLOG(2, kTag, L"OnCsReply_StartConference"); return S_OK;
        case Cs0x394::kOpConfEnded: FOLIO_AVLOG(2, kTag, L"OnCsReply_EndConference"); return S_OK;
        case Cs0x394::kOpRequestConfList: return OnCsReply_RequestConfList(pReply);
        default: FOLIO_AVLOG(2, kTag, L"*** OnCsProtoRecvReply | Unknown dwOptType=%lu", dwOptType); return S_OK;
    }
}

// The reply is the full list and replaces the schedule, including bookings that came by system
// message; an empty reply leaves no bookings. Afterwards it looks at once for one to start, which
// makes each poll also the clock for automatic starts.
HRESULT CConfSysMgr::OnCsReply_RequestConfList(IJMData* pReply) {
    m_mapSchedule.clear();
    CJMComPtr<IJMArray> spConfs;
    DWORD dwCount = 0;
    if (SUCCEEDED(pReply->GetArray(Cs0x394::kKeyConfs, &spConfs)) && spConfs) spConfs->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spConf;
        if (FAILED(spConfs->GetData(i, &spConf)) || !spConf) continue;
        tagScheduleInfo info;
        info.dwConfId = DWordOf(spConf, Cs0x394::kKeyConfId);
        info.dwStartTime = DWordOf(spConf, Cs0x394::kKeyBeginTime);
        info.dwEndTime = DWordOf(spConf, Cs0x394::kKeyEndTime);
        spConf->GetUInt64(Cs0x394::kKeyOwnerUin, &info.u64OwnerUin);
        FOLIO_AVLOG(2, kTag, L"OnCsReply_RequestConfList | dwConfUin=%lu, dwStartTime=%lu, dwEndTime=%lu, dwOwnerUin=%lu",
                    info.dwConfId, info.dwStartTime, info.dwEndTime, static_cast<DWORD>(info.u64OwnerUin));
        // Keyed by conference id: if the reply names an id twice, the later entry replaces the
        // earlier.
        m_mapSchedule[info.dwConfId] = info;
    }
    AutoStartConference();
    return S_OK;
}

// --- booking windows and the automatic start -------------------------------------------------

CJMStringW CConfSysMgr::GetTimeAsStr(DWORD dwTime) {
    const __time32_t t = static_cast<__time32_t>(dwTime);
    struct tm local {};
    // The asctime layout takes exactly 26 characters: 24 of text, the newline and the terminating
    // null.
    wchar_t szText[26] = {};
    errno_t err = _localtime32_s(&local, &t);
    if (err == 0) err = _tasctime_s(szText, 26, &local);
    if (err != 0) {
        FOLIO_AVLOG(2, kTag, L"*** GetTimeAsStr | _tasctime_s failed (err = %ld)", static_cast<LONG>(err));
        return CJMStringW();
    }
    // The text without asctime's closing newline, so that it fits in one log line.
    std::size_t n = std::char_traits<wchar_t>::length(szText);
    if (n > 0 && szText[n - 1] == L'\n') szText[--n] = L'\0';
    return CJMStringW(szText);
}

// Tests whether the server's clock lies in the widened booking window, both ends included. With a
// start of 10000, an end of 13600, 600 ahead and no delay, the window runs from 9400 to 13600:
// 9400 and 13600 pass, 9399 and 13601 do not. An unmarked account passes without any test.
BOOL CConfSysMgr::IsAllowToStartConfInternal(DWORD dwStartTime, DWORD dwEndTime, DWORD dwTimeAhead,
                                              DWORD dwTimeDelay) {
    if (!m_bIsSelfConfBindedUin) return TRUE;
    FOLIO_AVLOG(2, kTag, L"IsAllowToStartConfInternal | StartTime=%s, EndTime=%s, dwTimeAhead=%lu, dwTimeDelay=%lu",
                GetTimeAsStr(dwStartTime), GetTimeAsStr(dwEndTime), dwTimeAhead, dwTimeDelay);
    // The server's clock rather than the local one, as the booking times come from the server; a
    // wrong local clock would otherwise shift the window.
    const DWORD dwNow = RegulatedNow();
    // Unsigned 32-bit throughout, as the server's times are.
    const DWORD dwFrom = dwStartTime - dwTimeAhead;
    const DWORD dwTo = dwEndTime + dwTimeDelay;
    return dwFrom <= dwNow && dwNow <= dwTo ? TRUE : FALSE;
}

BOOL CConfSysMgr::IsAllowToAutoStartConf(const tagScheduleInfo& info) {
    return IsAllowToStartConfInternal(info.dwStartTime, info.dwEndTime, m_dwAutoStartTimeAhead, 0);
}

// Depends on the schedule: a conference that is not in it is nobody's own and gives FALSE, even if
// this account started it.
BOOL CConfSysMgr::IsMyOwnConf(DWORD dwConfId) {
    auto it = m_mapSchedule.find(dwConfId);
    return it != m_mapSchedule.end() && it->second.u64OwnerUin == Util::Contact::GetSelfUin() ? TRUE : FALSE;
}

// A discussion that cannot be found counts as not being a member, which keeps StartConference from
// going on.
BOOL CConfSysMgr::IsDiscMember(DWORD dwDiscUin, DWORD dwUin) {
    CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin);
    if (!spDiscuss) {
        FOLIO_AVLOG(2, kTag, L"*** IsDiscMember | QueryDiscuss failed.");
        return FALSE;
    }
    BOOL bMember = FALSE;
    spDiscuss->IsMember(dwUin, &bMember);
    if (!bMember) FOLIO_AVLOG(2, kTag, L"IsDiscMember | %lu is not the member of discuss %lu", dwUin, dwDiscUin);
    return bMember;
}

// Picks one booking in two passes: first one whose time is running now, then one that is about to
// begin. Take A from 14:00 to 15:00, B from 15:05 to 16:00 and a lead of 10 minutes. At 14:58 both
// would pass with the lead, but the first pass finds only A. At 15:02 the first pass finds nothing
// and the second takes B, whose window opened at 14:55.
HRESULT CConfSysMgr::AutoStartConference() {
    // An unmarked account's bookings all pass the window test: none may start by itself.
    const tagScheduleInfo* pFound = nullptr;
    if (m_bIsSelfConfBindedUin) {
        for (const auto& [id, info] : m_mapSchedule) {
            if (IsAllowToStartConfInternal(info.dwStartTime, info.dwEndTime, 0, 0)) {
                pFound = &info;
                break;
            }
        }
        if (pFound == nullptr) {
            for (const auto& [id, info] : m_mapSchedule) {
                if (IsAllowToAutoStartConf(info)) {
                    pFound = &info;
                    break;
                }
            }
        }
    }
    if (pFound == nullptr) {
        FOLIO_AVLOG(3, kTag, L"AutoStartConference | No conference will be auto started.");
        return E_FAIL;
    }
    const tagScheduleInfo info = *pFound;  // the start may come back into the schedule
    FOLIO_AVLOG(2, kTag, L"AutoStartConference | dwConfId=%lu, dwStartTime=%lu, dwEndTime=%lu", info.dwConfId,
                info.dwStartTime, info.dwEndTime);
    // The owner is not checked on this path: a polled booking is started for any marked member of
    // its discussion, whereas a booking from a system message must be the account's own.
    return StartConference(info.dwConfId);
}

// Asks for the start by broadcasting emEvt_BeginConf. S_OK means that the event went out; whether
// a listener took it shows only in the logged bHandled, and the start itself is reported later by
// emEvt_ConfHasBegin.
HRESULT CConfSysMgr::StartConference(DWORD dwConfId) {
    if (!IsDiscMember(dwConfId, Util::Contact::GetSelfUin())) {
        FOLIO_AVLOG(2, kTag, L"*** StartConference | IsDiscMember == FALSE");
        return E_FAIL;
    }
    // "ChatWord" asks the conference service for an audio conference, not a screen share.
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (spData) spData->SetBool("ChatWord", TRUE);
    BOOL bHandled = FALSE;
    FOLIO_BROADCAST(IJMConferenceEventExt,
                    OnConfEvt(dwConfId, Conf::ECONFST_DISCUSS_AV, Conf::emEvt_BeginConf, spData, &bHandled));
    FOLIO_AVLOG(2, kTag, L"StartConference | bHandled=%ld", bHandled);
    return S_OK;
}

// --- conference system messages --------------------------------------------------------------

HRESULT CConfSysMgr::OnNotifyConfSysMsg(IJMData* pMsg) {
    if (pMsg == nullptr) return E_INVALIDARG;
    const DWORD dwConfUin = DWordOf(pMsg, "dwConfUin");
    CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwConfUin);
    DWORD dwAttr = 0;
    // Messages for an unknown discussion, or for one whose conference attribute is 0, are turned
    // away before anything else in them is read.
    if (!spDiscuss || FAILED(spDiscuss->GetConfSysAttr(&dwAttr)) || dwAttr == 0) return E_FAIL;
    const DWORD dwCmdUin = DWordOf(pMsg, "dwCmdUin");
    const DWORD dwCmdTime = DWordOf(pMsg, "dwCmdTime");
    BYTE cSubCmd = 0;
    pMsg->GetByte("cSubCmd", &cSubCmd);
    FOLIO_AVLOG(2, kTag, L"OnNotifyConfSysMsg | dwConfUin=%lu, dwCmdUin=%lu, dwCmdTime=%lu, cSubCmd=%d", dwConfUin,
                dwCmdUin, dwCmdTime, static_cast<INT>(cSubCmd));
    if (!m_bIsSelfConfBindedUin) {
        FOLIO_AVLOG(2, kTag, L"*** OnNotifyConfSysMsg | IsSelfConfBindedUin == FALSE");
        return S_OK;
    }
    // Sub-command 1 is acted on; the others are accepted without effect.
    if (cSubCmd == 1) return OnConfSysMsg_StartConference(pMsg, dwConfUin);
    return S_OK;
}

// Takes one booking from a system message and starts it at once if it belongs to this account and
// its window, lead included, is open. A booking refused here stays in the schedule, where a later
// AutoStartConference can still find it until the next list reply replaces it.
HRESULT CConfSysMgr::OnConfSysMsg_StartConference(IJMData* pMsg, DWORD dwConfUin) {
    tagScheduleInfo info;
    info.dwConfId = dwConfUin;
    info.dwStartTime = DWordOf(pMsg, "dwConfStartTime");
    info.dwEndTime = DWordOf(pMsg, "dwConfEndTime");
    info.u64OwnerUin = DWordOf(pMsg, "dwReserved1");
    const DWORD dwReserved2 = DWordOf(pMsg, "dwReserved2");
    FOLIO_AVLOG(2, kTag,
                L"OnConfSysMsg_StartConference | dwConfUin=%lu, dwConfStartTime=%lu, dwConfEndTime=%lu, "
                L"dwReserved1=%lu, dwReserved2=%lu",
                dwConfUin, info.dwStartTime, info.dwEndTime, static_cast<DWORD>(info.u64OwnerUin), dwReserved2);
    // Must come before IsMyOwnConf, which looks the owner up in the schedule; without the entry a
    // new booking would never count as the account's own.
    m_mapSchedule[dwConfUin] = info;
    if (!IsMyOwnConf(dwConfUin)) {
        FOLIO_AVLOG(2, kTag, L"*** OnConfSysMsg_StartConference | IsMyOwnConf == NULL");
        return E_FAIL;
    }
    if (!IsAllowToAutoStartConf(info)) {
        FOLIO_AVLOG(2, kTag, L"*** OnConfSysMsg_StartConference | IsAllowToAutoStartConf == FALSE");
        return E_FAIL;
    }
    return StartConference(dwConfUin);
}

// --- conference events ---------------------------------------------------------------------

HRESULT CConfSysMgr::OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData*, BOOL* pbHandled) {
    if (dwUin == 0) return E_INVALIDARG;
    switch (dwEvent) {
        case Conf::emEvt_CloseConfClick: OnConfEvt_CloseConfClick(dwUin, dwSessionType); break;
        case Conf::emEvt_ConfHasBegin: OnConfEvt_ConfHasStarted(dwUin); break;
        case Conf::emEvt_ConfHasEnd: OnConfEvt_ConfHasEnded(dwUin); break;
        // Leaves *pbHandled as it is. That covers emEvt_BeginConf too, so this class never marks
        // the start request it broadcasts itself as handled.
        default: return S_OK;
    }
    // Set for the three known events whatever their handlers return; those results are not passed
    // on.
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

// The owner of a booked conference quits its discussion altogether, while for any other conference
// only the chat session is closed, if it is open.
HRESULT CConfSysMgr::OnConfEvt_CloseConfClick(DWORD dwUin, DWORD dwSessionType) {
    FOLIO_AVLOG(2, kTag, L"OnConfEvt_CloseConfClick | dwUin=%lu, eSessionType=%lu", dwUin, dwSessionType);
    if (IsMyOwnConf(dwUin)) {
        CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwUin);
        if (!spDiscuss) return E_FAIL;
        FOLIO_AVLOG(2, kTag, L"OnConfEvt_CloseConfClick | pDiscuss->QuitDiscuss: dwUin=%lu", dwUin);
        CJMComPtr<IJMData> spOptions = Util::Data::NewData();
        if (spOptions) spOptions->SetBool("bNoPreexitDiscuss", 1);
        return spDiscuss->QuitDiscuss(spOptions);
    }
    const int nChatType = ConfUtil::ConfSessionTypeToChatType(dwSessionType);
    // A session type without a matching chat type gives a negative value, and there is no chat to
    // close.
    if (nChatType < 0) return E_FAIL;
    return ConfUtil::CloseChatSessionIfOpen(dwUin, nChatType, TRUE);
}

// Polling stops first, for a list reply ends in AutoStartConference and could start another
// booking during this conference. The server is told in any case, the discussion only by the
// owner, and the status changes only for a marked account.
HRESULT CConfSysMgr::OnConfEvt_ConfHasStarted(DWORD dwUin) {
    FOLIO_AVLOG(2, kTag, L"OnConfEvt_ConfHasStarted | dwUin=%lu", dwUin);
    StopConfQueryLoop();
    SendCSCmd0x394(Cs0x394::kOpConfStarted, dwUin, 0, 0);
    if (IsMyOwnConf(dwUin)) SendCustomCCMsg(dwUin, kMsgTypeStartConference);
    if (m_bIsSelfConfBindedUin) SwitchToConferenceStatus();
    return S_OK;
}

HRESULT CConfSysMgr::OnConfEvt_ConfHasEnded(DWORD dwUin) {
    FOLIO_AVLOG(2, kTag, L"OnConfEvt_ConfHasEnded | dwUin=%lu", dwUin);
    SendCSCmd0x394(Cs0x394::kOpConfEnded, dwUin, 0, 0);
    // The event comes from inside the session's close, while it still counts as running:
    // whether to poll again is decided on the next turn.
    if (m_bIsSelfConfBindedUin) JMTimer::SetTimeout(0, m_spTimerCallback, kTimerAfterConfEnd);
    if (m_bIsSelfConfBindedUin) RestoreStatus();
    return S_OK;
}

// --- the own status ------------------------------------------------------------------------

HRESULT CConfSysMgr::SetSelfStatus(DWORD dwStatus) {
    CJMComPtr<IJMData> spLoginInfo;
    CJMComPtr<IJMLoginStatus> spStatus;
    // The login service is handed out as plain data; the status interface has to be queried from
    // the same object, and spStatus stays null if either step fails.
    if (GetLoginKeyService(spLoginInfo) && spLoginInfo) spStatus = com::QueryTo<IJMLoginStatus>(spLoginInfo.p());
    if (!spStatus) {
        FOLIO_AVLOG(2, kTag, L"*** SetSelfStatus | no login service, dwStatus=%lu", dwStatus);
        return E_FAIL;
    }
    return spStatus->SetSelfStatus(dwStatus, L"", 0, 0);
}

HRESULT CConfSysMgr::SwitchToConferenceStatus() {
    // Read before SetSelfStatus changes it, since this is the value that RestoreStatus puts back.
    const DWORD dwCurrent = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
    CJMComPtr<IJMData> spLoginInfo;
    // Tested before m_dwSavedStatus is written, so that without the login service the saved status
    // is not overwritten for a switch that cannot happen.
    if (!GetLoginKeyService(spLoginInfo) || !spLoginInfo || !com::QueryTo<IJMLoginStatus>(spLoginInfo.p())) {
        FOLIO_AVLOG(2, kTag, L"*** SwitchToConferenceStatus | no login service");
        return E_FAIL;
    }
    m_dwSavedStatus = dwCurrent;
    FOLIO_AVLOG(2, kTag, L"SwitchToConferenceStatus | dwSavedStatus=%lu", m_dwSavedStatus);
    return SetSelfStatus(kStatusInConference);
}

HRESULT CConfSysMgr::RestoreStatus() {
    // While offline no status is set. The saved one is kept and S_FALSE tells this apart from a
    // real restore.
    if (!Util::Contact::IsOnline(Util::Contact::GetSelfUin())) {
        FOLIO_AVLOG(2, kTag, L"RestoreStatus | offline, dwSavedStatus=%lu", m_dwSavedStatus);
        return S_FALSE;
    }
    const HRESULT hr = SetSelfStatus(m_dwSavedStatus);
    // On failure the saved status is kept; it falls back to kStatusDefault only once it has been
    // put back.
    if (FAILED(hr)) return hr;
    FOLIO_AVLOG(2, kTag, L"RestoreStatus | dwStatus=%lu", m_dwSavedStatus);
    m_dwSavedStatus = kStatusDefault;
    return hr;
}

// --- the start message ---------------------------------------------------------------------

HRESULT CConfSysMgr::SendCustomCCMsg(DWORD dwDiscUin, DWORD dwMsgType) {
    CJMComPtr<IJMMsgPack> spPack;
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) {
        FOLIO_AVLOG(2, kTag, L"*** SendCustomCCMsg | Util::Msg::CreateMsgPack failed!");
        return E_FAIL;
    }
    CJMComPtr<IJMData> spFont;
    // Anything but S_OK counts as no font, S_FALSE included; an empty data object then takes its
    // place for FillUserChatFont to fill.
    if (spPack->GetFontData(&spFont) != S_OK || !spFont) spFont = Util::Data::NewData();
    if (ConfUtil::FillUserChatFont(spFont)) spPack->SetFontData(spFont);
    CJMComPtr<IJMMsgTextElem> spElem;
    if (FAILED(spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spElem.ppv())) || !spElem) {
        FOLIO_AVLOG(2, kTag, L"*** SendCustomCCMsg | pMsgPack->AddNewElem failed!");
        return E_FAIL;
    }
    if (dwMsgType != kMsgTypeStartConference) {
        FOLIO_AVLOG(2, kTag, L"*** SendCustomCCMsg | Not supported message type (%lu)", dwMsgType);
        return E_FAIL;
    }
    CJMBSTR bsName;
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin)) spDiscuss->GetSelfShowName(&bsName);
    CFmtString fmt;
    // Without a discussion or a name the placeholder becomes empty text and the message is still
    // sent.
    fmt.PropertyStr(L"NICKNAME", bsName.m_str != nullptr ? bsName.m_str : L"");
    const CJMStringW strText = fmt.DoFormat(LoadPluginString(kStrStartConference).GetString());
    spElem->SetText(CJMBSTR(strText));
    FOLIO_AVLOG(3, kTag, L"SendCustomCCMsg | %s", strText);

    CJMComPtr<IChatSessionService> spService;
    CJMComPtr<IJMMsgSession> spSession;
    if (!GetChatSessionService(spService) || !spService || FAILED(spService->GetDiscussSession(dwDiscUin, &spSession)) ||
        !spSession)
        return E_FAIL;
    if (FAILED(spSession->SendMsg(spPack))) {
        FOLIO_AVLOG(2, kTag, L"*** SendCustomCCMsg | pSession->SendMsg failed!");
        return E_FAIL;
    }
    return S_OK;
}

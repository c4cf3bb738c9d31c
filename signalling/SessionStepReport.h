// The steps of a start or join request from outside the chat window, one record of the
// data-warehouse table "dc05196" each, sent at once.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMData.h"

class CConfParam;

namespace ConfStep {

// Protocol-link entry.
inline constexpr wchar_t kCvpCall[] = L"cvpcall";
inline constexpr wchar_t kCvpCallJoinConfJob[] = L"cvpcall_joinConfJob";
inline constexpr wchar_t kCvpCallStartConfJob[] = L"cvpcall_startConfJob";
// Interview entry.
inline constexpr wchar_t kHttpCall[] = L"httpcall";
inline constexpr wchar_t kHttpCallJoinConfJob[] = L"httpcall_joinConfJob";
inline constexpr wchar_t kHttpCallStartConfJob[] = L"httpcall_startConfJob";
// Join flow.
inline constexpr wchar_t kJoinConfJobFailOffline[] = L"joinconfjob_fail_offline";
inline constexpr wchar_t kJoinConfJobFailLastTaskIsRunning[] = L"joinconfjob_fail_lastTaskIsRunning";
inline constexpr wchar_t kJoinDiscByTick[] = L"joindiscbytick";
inline constexpr wchar_t kJoinDiscSuccess[] = L"joindisc_success";
inline constexpr wchar_t kJoinDiscFail[] = L"joindisc_fail";
inline constexpr wchar_t kJoinDiscFailConfNotExist[] = L"joindisc_fail_confNotExist";
inline constexpr wchar_t kOpenChat[] = L"openchat";
inline constexpr wchar_t kStartSession[] = L"startsession";
inline constexpr wchar_t kStartSessionFailAlreadyInRoom[] = L"startsession_fail_alreadyInRoom";
inline constexpr wchar_t kStartSessionFailAlreadyInOtherRoom[] = L"startsession_fail_alreadyInOtherRoom";
inline constexpr wchar_t kStartSessionFail[] = L"startsession_fail";
inline constexpr wchar_t kJoinConfJobOnFeedBack[] = L"joinconfjob_onFeedBack";
// Start flow.
inline constexpr wchar_t kStartConfJobFailOffline[] = L"startconfjob_fail_offline";
inline constexpr wchar_t kStartConfJobFailLastTaskIsRunning[] = L"startconfjob_fail_lastTaskIsRunning";
inline constexpr wchar_t kUploadMemberName[] = L"uploadmembername";
inline constexpr wchar_t kUploadMemberNameSuccess[] = L"uploadmembername_success";
inline constexpr wchar_t kUploadMemberNameFail[] = L"uploadmembername_fail";
inline constexpr wchar_t kGetDiscTicketByDiscIdSuccess[] = L"getdiscticketbydiscid_success";
inline constexpr wchar_t kStartConfJobOnFeedback[] = L"startconfjob_onFeedback";
// Ticket join.
inline constexpr wchar_t kGetSig[] = L"getsig";
inline constexpr wchar_t kGetSigSuccess[] = L"getsig_success";
inline constexpr wchar_t kGetSigFail[] = L"getsig_fail";
inline constexpr wchar_t kGetSigFailSigEmpty[] = L"getsig_fail_sigEmpty";
inline constexpr wchar_t kJoinDisc[] = L"joindisc";
inline constexpr wchar_t kWaitUpdateDisc[] = L"waitupdatedisc";
inline constexpr wchar_t kAddDiscForHrConf[] = L"adddiscforhrconf";
inline constexpr wchar_t kAddDiscForHrConfSuccess[] = L"adddiscforhrconf_success";
inline constexpr wchar_t kAddDiscForHrConfFail[] = L"adddiscforhrconf_fail";
// Conference service.
inline constexpr wchar_t kStartSessionSuccess[] = L"startsession_success";
inline constexpr wchar_t kStartSessionFailAlreadyHasOtherSession[] = L"startsession_fail_alreadyHasOtherSession";
inline constexpr wchar_t kStartSessionFailAlreadyHasOtherSessionCallMutexFail[] =
    L"startsession_fail_alreadyHasOtherSession_callMutexFail";
inline constexpr wchar_t kCloseSession[] = L"closesession";

}  // namespace ConfStep

// One step of the request whose bag came with the link: "discid" (decimal text, 0 when missing)
// and "traceid" from the bag. Nothing is sent for a null bag.
void ReportConfStep(IJMData* pRequest, LPCWSTR pszStep);
// One step of the request record; the conference service also gives the times it entered and
// left the session (milliseconds of its clock), each sent only when not 0. Nothing is sent for
// a null record.
void ReportConfStep(const CConfParam* pParam, LPCWSTR pszStep, ULONGLONG u64EnterTime = 0, ULONGLONG u64QuitTime = 0);

/*
 * Builds one data bag for each reported step and hands it to the data-report service. Both
 * overloads of ReportConfStep drop a null source, take the discussion and trace ids from it and
 * meet in Send, which adds the user, platform and version. Nothing is kept between calls and no
 * result comes back.
 */
#include "signalling/SessionStepReport.h"

#include "signalling/ConfParam.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "keelson/Version.h"
#include "signalling/DecimalText.h"

namespace {

constexpr char kKeyDiscussId[] = "discuss_id";
constexpr char kKeyTraceId[] = "trace_id";
constexpr char kKeyOpName[] = "op_name";
constexpr char kKeyUin[] = "uin";
constexpr char kKeyPlatform[] = "platform";
constexpr char kKeyVersion[] = "version";
constexpr char kKeyTable[] = "table";
constexpr char kKeyEnterTime[] = "enter_time";
constexpr char kKeyQuitTime[] = "quit_time";

void Send(ULONGLONG u64DiscId, LPCWSTR pszTraceId, LPCWSTR pszStep, ULONGLONG u64EnterTime, ULONGLONG u64QuitTime) {
    CJMComPtr<IJMData> spRecord = Util::Data::NewData();
    // Without a bag the step is lost silently; the caller's flow goes on.
    if (!spRecord) return;
    CJMStringW strVersion;
    strVersion.Format(L"%lu", Version::GetPubNo());
    spRecord->SetUInt64(kKeyDiscussId, u64DiscId);
    spRecord->SetString(kKeyTraceId, pszTraceId);
    spRecord->SetString(kKeyOpName, pszStep);
    spRecord->SetUInt64(kKeyUin, Util::Contact::GetSelfUin());
    spRecord->SetString(kKeyPlatform, L"PC");
    spRecord->SetString(kKeyVersion, strVersion);
    spRecord->SetString(kKeyTable, L"dc05196");
    // A time of 0 means "not given", so its key is left out rather than sent as 0; with the
    // default arguments the record has neither time.
    if (u64EnterTime != 0) spRecord->SetUInt64(kKeyEnterTime, u64EnterTime);
    if (u64QuitTime != 0) spRecord->SetUInt64(kKeyQuitTime, u64QuitTime);
    Util::PmxDataReport::DataReportSync(spRecord);
}

}  // namespace

void ReportConfStep(IJMData* pRequest, LPCWSTR pszStep) {
    if (pRequest == nullptr) return;
    CJMStringW strDiscId;
    CJMStringW strTraceId;
    Util::Data::GetJMDataStr(pRequest, "discid", strDiscId);
    Util::Data::GetJMDataStr(pRequest, "traceid", strTraceId);
    // A link has no times to give, so both go in as 0 and Send leaves them out.
    Send(ConfText::ParseDecimal(strDiscId, ~0ull), strTraceId, pszStep, 0, 0);
}

void ReportConfStep(const CConfParam* pParam, LPCWSTR pszStep, ULONGLONG u64EnterTime, ULONGLONG u64QuitTime) {
    if (pParam == nullptr) return;
    Send(pParam->dwDiscId, pParam->traceid, pszStep, u64EnterTime, u64QuitTime);
}

#include "signalling/OfflineReport.h"

#include "base/FolioLog.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|OfflineReport";
constexpr DWORD kReportId = 0x8006318;

}  // namespace

void SendOfflineReport(tagOfflineReportFields& f) {
    Json::Value root = StampJsonSessionReport(f);
    root["m_uEndTime"] = Json::Int64(f.m_uEndTime);
    root["m_uReportTime"] = Json::UInt(f.m_uReportTime);
    root["m_uOfflineTime"] = Json::UInt(f.m_uOfflineTime);
    const CJMStringW text = SendJsonDataReport(kReportId, f.m_uProtocolVer, root);
    FOLIO_AVLOG(2, kTag, L"OfflineReport Report, [%s]", text);
}

void COfflineReport::Start() { Begin(); }

void COfflineReport::SetDiscID(ULONGLONG u64DiscID) { m_fields.m_u64DiscID = u64DiscID; }

void COfflineReport::SetRoomID(DWORD dwRoomCreateTime, DWORD dwRoomId) {
    m_fields.m_u64ExRoomID = JsonReportExRoomID(dwRoomCreateTime, dwRoomId);
    FOLIO_AVLOG(2, kTag, L"dwRoomCreateTime=%lu, dwRoomId=%lu", dwRoomCreateTime, dwRoomId);
}

void COfflineReport::SetReportTime(DWORD dwReportTime) { m_fields.m_uReportTime = dwReportTime; }
void COfflineReport::SetOfflineTime(DWORD dwOfflineTime) { m_fields.m_uOfflineTime = dwOfflineTime; }
DWORD COfflineReport::GetReportTime() const { return m_fields.m_uReportTime; }

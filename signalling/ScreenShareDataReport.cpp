#include "signalling/ScreenShareDataReport.h"

#include "base/FolioLog.h"
#include "hearth/TimeUtil.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|ScreenShareDataReport";
constexpr DWORD kReportId = 0x8006064;

}  // namespace

void SendScreenShareReport(tagScreenShareReportFields& f) {
    Json::Value root = StampJsonSessionReport(f);
    root["m_uRoomCreater"] = Json::UInt(f.m_uRoomCreater);
    root["m_emSessionType"] = Json::Int(f.m_emSessionType);
    root["m_BusinessSection"] = Json::Int(f.m_BusinessSection);
    root["m_uStartTime"] = Json::Int64(f.m_uStartTime);
    root["m_uEndTime"] = Json::Int64(f.m_uEndTime);
    root["m_u32CloseStage"] = Json::UInt(f.m_u32CloseStage);
    root["m_dwCloseReason"] = Json::Int(f.m_dwCloseReason);
    root["m_dwErrorCode"] = Json::UInt(f.m_dwErrorCode);
    const CJMStringW text = SendJsonDataReport(kReportId, f.m_uProtocolVer, root);
    FOLIO_AVLOG(2, kTag, L"ScreenShareDataReport Report, [%s]", text);
}

void CScreenShareDataReport::Start() {
    Begin();
    m_fields.m_uStartTime = Util::Time::GetRegulatedMilliTime();
}

BOOL CScreenShareDataReport::IsStarted() const { return m_bStarted; }
void CScreenShareDataReport::SetDiscID(ULONGLONG u64DiscID) { m_fields.m_u64DiscID = u64DiscID; }

void CScreenShareDataReport::SetRoomID(DWORD dwRoomCreateTime, DWORD dwRoomId) {
    m_fields.m_u64ExRoomID = JsonReportExRoomID(dwRoomCreateTime, dwRoomId);
    FOLIO_AVLOG(2, kTag, L"SetRoomID, dwRoomCreateTime[%lu], dwRoomId[%lu]", dwRoomCreateTime, dwRoomId);
}

void CScreenShareDataReport::SetRoomCreater(DWORD dwRoomCreater) { m_fields.m_uRoomCreater = dwRoomCreater; }

void CScreenShareDataReport::SetSessionType(int nSessionType) {
    m_fields.m_emSessionType = nSessionType >= 0 && nSessionType <= 3 ? nSessionType : -1;
}

void CScreenShareDataReport::SetBusinessSection(int nSection) { m_fields.m_BusinessSection = nSection; }
void CScreenShareDataReport::SetCloseReason(int nReason) { m_fields.m_dwCloseReason = nReason; }

void CScreenShareDataReport::SetCloseInfo(DWORD dwCloseStage, DWORD dwErrorCode) {
    m_fields.m_u32CloseStage = dwCloseStage;
    m_fields.m_dwErrorCode = dwErrorCode;
}

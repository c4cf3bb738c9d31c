// One screen share described as one JSON data report (0x8006064), owned by the share-screen
// logic from the start of a share until it stops. Move-only and sent once (see
// TJsonReportRecord).
#pragma once

#include "com/ComTypes.h"
#include "signalling/JsonReport.h"

// The reported fields under their JSON keys, at their reset values.
struct tagScreenShareReportFields {
    DWORD m_uProtocolVer = 2;
    ULONGLONG m_u64SelfUin = kJsonReportUnset64;
    ULONGLONG m_u64DiscID = kJsonReportUnset64;
    ULONGLONG m_u64ExRoomID = kJsonReportUnset64;
    DWORD m_uRoomCreater = 0;
    INT m_emSessionType = -1;
    INT m_BusinessSection = 0;
    ULONGLONG m_uStartTime = kJsonReportUnset64;
    ULONGLONG m_uEndTime = kJsonReportUnset64;
    INT m_dwCloseReason = 0;
    DWORD m_u32CloseStage = kJsonReportUnset32;
    DWORD m_dwErrorCode = kJsonReportUnset32;
};

// Stamps the end time and the own account and sends the fields.
void SendScreenShareReport(tagScreenShareReportFields& fields);

class CScreenShareDataReport : public TJsonReportRecord<tagScreenShareReportFields, &SendScreenShareReport> {
public:
    // Resets the record, marks it started and stamps the start time (milliseconds).
    void Start();
    BOOL IsStarted() const;
    void SetDiscID(ULONGLONG u64DiscID);
    // The extended room id: the creation time in the high half, the room id in the low half.
    void SetRoomID(DWORD dwRoomCreateTime, DWORD dwRoomId);
    void SetRoomCreater(DWORD dwRoomCreater);
    // 0 none, 1 discussion, 2 buddy, 3 group; any other value is kept as -1.
    void SetSessionType(int nSessionType);
    void SetBusinessSection(int nSection);
    void SetCloseReason(int nReason);
    void SetCloseInfo(DWORD dwCloseStage, DWORD dwErrorCode);
};

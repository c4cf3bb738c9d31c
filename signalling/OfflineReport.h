// How a conference session ended relative to a broken connection: one JSON data report
// (0x8006318), kept by the main logic from the end of a session until it is sent. Move-only
// and sent once (see TJsonReportRecord).
#pragma once

#include "com/ComTypes.h"
#include "signalling/JsonReport.h"

// The reported fields under their JSON keys, at their reset values.
struct tagOfflineReportFields {
    DWORD m_uProtocolVer = 1;
    ULONGLONG m_u64SelfUin = kJsonReportUnset64;
    ULONGLONG m_u64DiscID = kJsonReportUnset64;
    ULONGLONG m_u64ExRoomID = kJsonReportUnset64;
    ULONGLONG m_uEndTime = kJsonReportUnset64;
    DWORD m_uReportTime = kJsonReportUnset32;
    DWORD m_uOfflineTime = kJsonReportUnset32;
};

// Stamps the end time and the own account and sends the fields.
void SendOfflineReport(tagOfflineReportFields& fields);

class COfflineReport : public TJsonReportRecord<tagOfflineReportFields, &SendOfflineReport> {
public:
    // Resets the record and marks it started.
    void Start();
    void SetDiscID(ULONGLONG u64DiscID);
    // The extended room id: the creation time in the high half, the room id in the low half.
    void SetRoomID(DWORD dwRoomCreateTime, DWORD dwRoomId);
    void SetReportTime(DWORD dwReportTime);
    void SetOfflineTime(DWORD dwOfflineTime);
    DWORD GetReportTime() const;
};

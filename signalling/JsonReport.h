// JSON data reports: the text of a report, and a record that is sent once.
#pragma once

#include <json/json.h>

#include "com/ComTypes.h"
#include "hearth/JMString.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"

// The text of `root`: jsoncpp's writer in compact form, keys in ascending byte order, no spaces,
// no newline at the end; 64-bit integers in decimal, doubles to 16 significant digits, strings
// in UTF-8 with the escapes \" \\ \b \f \n \r \t. Given as wide text for the report call.
CJMStringW WriteJsonReportText(const Json::Value& root);

// Sends the text of `root` as data report (dwReportId, dwVersion, 0, text, null, 0) and gives
// the text back.
CJMStringW SendJsonDataReport(DWORD dwReportId, DWORD dwVersion, const Json::Value& root);

// Stamps the end time and the own account into a session report's fields and gives the keys
// such a report begins with: the protocol version, the own account, the discussion and the
// extended room id.
template <class Fields>
Json::Value StampJsonSessionReport(Fields& f) {
    f.m_uEndTime = Util::Time::GetRegulatedMilliTime();
    f.m_u64SelfUin = Util::Contact::GetSelfUin();
    Json::Value root(Json::objectValue);
    root["m_uProtocolVer"] = Json::UInt(f.m_uProtocolVer);
    root["m_u64SelfUin"] = Json::Int64(f.m_u64SelfUin);
    root["m_u64DiscID"] = Json::Int64(f.m_u64DiscID);
    root["m_u64ExRoomID"] = Json::Int64(f.m_u64ExRoomID);
    return root;
}

// A report record that is sent once: the fields (whose default values are the reset values)
// and a started flag. Report sends the fields through `Send` and resets them; a record still
// started when it is destroyed is sent then. Move-only: a moved-from record is reset and not
// started, so a started record is sent by whichever object holds it last.
template <class Fields, void (*Send)(Fields&)>
class TJsonReportRecord {
public:
    TJsonReportRecord() = default;
    ~TJsonReportRecord() {
        if (m_bStarted) Report();
    }
    TJsonReportRecord(TJsonReportRecord&& other) noexcept : m_fields(other.m_fields), m_bStarted(other.m_bStarted) {
        other.Reset();
    }
    // Sends this record first when it is still started.
    TJsonReportRecord& operator=(TJsonReportRecord&& other) noexcept {
        if (this != &other) {
            if (m_bStarted) Report();
            m_fields = other.m_fields;
            m_bStarted = other.m_bStarted;
            other.Reset();
        }
        return *this;
    }
    TJsonReportRecord(const TJsonReportRecord&) = delete;
    TJsonReportRecord& operator=(const TJsonReportRecord&) = delete;

    // Sends the record whether started or not, then resets it (not started).
    void Report() {
        Send(m_fields);
        Reset();
    }

protected:
    void Reset() {
        m_fields = Fields{};
        m_bStarted = FALSE;
    }
    // Resets the record and marks it started.
    void Begin() {
        Reset();
        m_bStarted = TRUE;
    }

    Fields m_fields;
    BOOL m_bStarted = FALSE;
};

// Only the low half of an unset 64-bit field of a JSON report is filled.
inline constexpr ULONGLONG kJsonReportUnset64 = 0x00000000FFFFFFFF;
inline constexpr DWORD kJsonReportUnset32 = 0xFFFFFFFF;

// The extended room id of a report: the creation time in the high half, the room id in the low half.
inline ULONGLONG JsonReportExRoomID(DWORD dwRoomCreateTime, DWORD dwRoomId) {
    return (static_cast<ULONGLONG>(dwRoomCreateTime) << 32) | dwRoomId;
}

// The quality record of one document share, sent once to the back end (report 170) when the
// share ends. The document share manager owns one helper; UI thread only.
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"
#include "base/ConfUtilSystem.h"
#include "signalling/CsReportCommon.h"

class FOLIO_EXPORT CDocCsReportHelper {
public:
    // Reads the fixed information once: own account, versions, the machine description.
    CDocCsReportHelper();
    // Memberwise; the copy shares the record bag.
    CDocCsReportHelper(const CDocCsReportHelper& other);
    CDocCsReportHelper& operator=(const CDocCsReportHelper& other);
    ~CDocCsReportHelper();

    int IsStarted();
    void StartRecord();
    void AddRoomStat(DWORD kbpsSend, DWORD kbpsRecv);
    // Loads in hundredths of a percent; a sample with either load above 10000 is dropped.
    void AddCPULoad(DWORD processLoad, DWORD systemLoad);

    void SetValueBYTE(const char* key, BYTE value);
    void SetValueWORD(const char* key, WORD value);
    void SetValueDWORD(const char* key, DWORD value);
    void SetValueUINT64(const char* key, UINT64 value);
    void SetValueString(const char* key, wchar_t* text);
    void SetValueDWORDAsString(const char* key, DWORD value);

    // Sends the record once: TRUE when the report service accepted it.
    int DoReport();

protected:
    void CheckFieldBYTE(const char* key, BYTE value);
    void CheckFieldWORD(const char* key, WORD value);
    void CheckFieldDWORD(const char* key, DWORD value);
    void CheckFieldUINT64(const char* key, UINT64 value);
    void CheckFieldString(const char* key, wchar_t* text);

    void ClearStatData();
    void InitFixedInfo();
    void TranslateRangeCntToPercent(DWORD* counts, BYTE* shares, UINT slots);

    static UINT CalcCPULoadIndex(DWORD load);
    static UINT CalcRoomSendKbpsIndex(DWORD kbps);
    static UINT CalcRoomRecvKbpsIndex(DWORD kbps);
    static UINT CalcMainThreadBusyTimeIndex(DWORD ms);

private:
    friend struct CsReport::CRecordWriter;

    static constexpr UINT kSlots = 8;

    BOOL m_bStarted;
    CJMComPtr<IJMData> m_spData;
    BYTE m_cReportVersion;
    UINT64 m_u64SelfUin;
    CJMBSTR m_bsPubNo;
    tagConfSystemInfo m_sysInfo;
    DWORD m_arrSendKbps[kSlots];
    DWORD m_arrRecvKbps[kSlots];
    DWORD m_arrProcessCpu[kSlots];
    DWORD m_arrSystemCpu[kSlots];
};

#include "signalling/DocCsReportHelper.h"

#include <algorithm>
#include <new>

#include "base/FolioLog.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|DocCsReportHelper";
constexpr DWORD kReportId = 170;

// Everything DoReport computes before it fills the record.
struct DocValues {
    BYTE cVersion = 0;
    ULONGLONG u64SelfUin = 0;
    CJMStringW strPubNo;
    CJMStringW strOSType;
    BYTE procCpu[8] = {}, sysCpu[8] = {}, sendKbps[8] = {}, recvKbps[8] = {};
};

using V = DocValues;
using F = CsReport::TValues<DocValues>;
using namespace CsReport::Rows;

// The record of report 170 in wire order; owner rows keep a value the owner wrote.
const CsReport::TField<DocValues> kDocFields[] = {
    {"cCSReportVersion", 0, 0, B, kFixed, F::Member<&V::cVersion>},
    {"cTerminalType", 0, 0, B, kFixed, F::Const<6>},
    {"strOSType", 0, 0, S, kFixed, F::Member<&V::strOSType>},
    {"strOrbVersion", 0, 0, S, kFixed, F::Member<&V::strPubNo>},
    {"cSessionType", 0, 0, B, kOwner, nullptr},
    {"ddwSessionID", 0, 0, Q, kOwner, nullptr},
    {"ddwSelfUIN", 0, 0, Q, kFixed, F::Member<&V::u64SelfUin>},
    {"cFileType", 0, 0, B, kOwner, nullptr},
    {"ddwFileSize", 0, 0, Q, kOwner, nullptr},
    {"dwLogicNode", 0, 0, D, kOwner, nullptr},
    {"dwComNode", 0, 0, D, kOwner, nullptr},
    {"dwComError", 0, 0, D, kOwner, nullptr},
    {"wComVersion", 0, 0, W, kOwner, nullptr},
    {"cReserved", 1, 5, B, kOwner, nullptr},
    {"dwReserved", 1, 5, D, kOwner, nullptr},
    {"ddwReserved", 1, 5, Q, kOwner, nullptr},
    {"strReserved1", 0, 0, S, kOwner, nullptr},
    {"strReserved2", 0, 0, S, kOwner, nullptr},
    {"cOrbCPU", 1, 8, B, kFixed, F::Element<&V::procCpu>},
    {"cSystemCPU", 1, 8, B, kFixed, F::Element<&V::sysCpu>},
    {"cAVSBitRate", 1, 8, B, kFixed, F::Element<&V::sendKbps>},
    {"cAVRBitRate", 1, 8, B, kFixed, F::Element<&V::recvKbps>},
    {"cSecReserved1", 1, 8, B, kFixed, nullptr},
    {"cSecReserved2", 1, 8, B, kFixed, nullptr},
};

class CDocCsReportCodec final : public CsReport::CCsReportCodec {
public:
    CDocCsReportCodec() : CCsReportCodec(CMDFIELDTYPE_LENHEAD_DWORD) {}

protected:
    HRESULT CodeEncodeFieldList() override { return CodeFields(kDocFields); }
};

}  // namespace

CDocCsReportHelper::CDocCsReportHelper() : m_bStarted(FALSE), m_cReportVersion(0), m_u64SelfUin(0) {
    ClearStatData();
    InitFixedInfo();
}

CDocCsReportHelper::CDocCsReportHelper(const CDocCsReportHelper& other) = default;
CDocCsReportHelper& CDocCsReportHelper::operator=(const CDocCsReportHelper& other) = default;

CDocCsReportHelper::~CDocCsReportHelper() {
    ClearStatData();
    m_spData = nullptr;
    m_bsPubNo.Empty();
}

void CDocCsReportHelper::ClearStatData() {
    m_spData = CsReport::NewRecord();
    for (DWORD* histogram : {m_arrSendKbps, m_arrRecvKbps, m_arrProcessCpu, m_arrSystemCpu})
        std::fill(histogram, histogram + kSlots, 0u);
}

void CDocCsReportHelper::InitFixedInfo() {
    m_cReportVersion = 1;
    m_u64SelfUin = CsReport::SelfUin();
    m_bsPubNo = CsReport::PubNoText();
    ConfUtil::GetSystemInfo(&m_sysInfo);
    FOLIO_AVLOG(2, kTag, L"InitFixedInfo, cCSReportVersion[%u], ddwSelfUIN[%I64u], strOrbVersion[%s], %s",
                static_cast<DWORD>(m_cReportVersion), m_u64SelfUin, m_bsPubNo, m_sysInfo.GetText());
}

int CDocCsReportHelper::IsStarted() { return m_bStarted; }

void CDocCsReportHelper::StartRecord() {
    ClearStatData();
    m_bStarted = TRUE;
}

void CDocCsReportHelper::AddRoomStat(DWORD kbpsSend, DWORD kbpsRecv) {
    if (!m_bStarted) return;
    ++m_arrSendKbps[CalcRoomSendKbpsIndex(kbpsSend)];
    ++m_arrRecvKbps[CalcRoomRecvKbpsIndex(kbpsRecv)];
}

void CDocCsReportHelper::AddCPULoad(DWORD processLoad, DWORD systemLoad) {
    if (!m_bStarted) return;
    if (processLoad > CsReport::kMaxCPULoad || systemLoad > CsReport::kMaxCPULoad) return;
    ++m_arrProcessCpu[CalcCPULoadIndex(processLoad)];
    ++m_arrSystemCpu[CalcCPULoadIndex(systemLoad)];
}

FOLIO_CS_REPORT_FIELD_OPERATIONS(CDocCsReportHelper)

void CDocCsReportHelper::TranslateRangeCntToPercent(DWORD* counts, BYTE* shares, UINT slots) {
    CsReport::TranslateRangeCntToPercent(counts, shares, slots, 200);
}

UINT CDocCsReportHelper::CalcCPULoadIndex(DWORD load) { return CsReport::CPULoadIndex(load); }
UINT CDocCsReportHelper::CalcRoomSendKbpsIndex(DWORD kbps) { return CsReport::RoomSendKbpsIndex(kbps); }
UINT CDocCsReportHelper::CalcRoomRecvKbpsIndex(DWORD kbps) { return CsReport::VideoRecvKbpsIndex(kbps); }
UINT CDocCsReportHelper::CalcMainThreadBusyTimeIndex(DWORD ms) { return CsReport::MainThreadBusyTimeIndex(ms); }

int CDocCsReportHelper::DoReport() {
    if (!CsReport::TakeStarted(m_bStarted, kTag)) return FALSE;

    DocValues v;
    v.cVersion = m_cReportVersion;
    v.u64SelfUin = m_u64SelfUin;
    v.strPubNo = m_bsPubNo.m_str != nullptr ? m_bsPubNo.m_str : L"";
    v.strOSType = m_sysInfo.strOSName;
    TranslateRangeCntToPercent(m_arrProcessCpu, v.procCpu, kSlots);
    TranslateRangeCntToPercent(m_arrSystemCpu, v.sysCpu, kSlots);
    TranslateRangeCntToPercent(m_arrSendKbps, v.sendKbps, kSlots);
    TranslateRangeCntToPercent(m_arrRecvKbps, v.recvKbps, kSlots);
    FOLIO_AVLOG(2, kTag, L"DoReport, cOrbCPU[%s], cSystemCPU[%s], cAVSBitRate[%s], cAVRBitRate[%s]",
                CsReport::SharesText(v.procCpu, kSlots), CsReport::SharesText(v.sysCpu, kSlots),
                CsReport::SharesText(v.sendKbps, kSlots), CsReport::SharesText(v.recvKbps, kSlots));

    CsReport::CRecordWriter::Fill(*this, kDocFields, v);

    CJMComPtr<ICmdCodec> spCodec(new (std::nothrow) CDocCsReportCodec());
    return SUCCEEDED(CsReport::SendRecord(kTag, kReportId, m_spData, spCodec)) ? TRUE : FALSE;
}

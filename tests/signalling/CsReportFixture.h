// The host of the quality-report tests: the real-time report service, the public-address
// and statistics services, a known own account, build, version and machine, and readers of
// the records the report service received.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ReportServicesSim.h"
#include "keelson/ReportSim.h"
#include "keelson/VersionSim.h"
#include "keelson/sim.h"
#include "win/ProcessorSim.h"
#include "win/RegistrySim.h"

namespace cstest {

constexpr DWORD kSelfUin = 20240601;
constexpr DWORD kPubNo = 6107;
constexpr DWORD kSelfIP = 0x0A000001;
constexpr WORD kSelfPort = 4000;

constexpr const wchar_t* kCpuKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr const wchar_t* kWindowsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion";

// The machine every helper of the tests is built on: 260 cores, 256 of one thread and 4 of
// two (264 logical processors: only the low bytes, 4 and 8, travel), 2400 MHz, AVX without
// AVX2, Windows 10 Pro.
inline void SetMachine() {
    std::vector<BYTE> records;
    for (int core = 0; core < 260; ++core) {
        const auto record = win::sim::ProcessorRecordBytes(core < 256 ? 0x1 : 0x3, 0);
        records.insert(records.end(), record.begin(), record.end());
    }
    win::sim::SetLogicalProcessorBytes(std::move(records));
    constexpr DWORD MMX = 1u << 23, SSE = 1u << 25, SSE2 = 1u << 26, OSXSAVE = 1u << 27, AVX = 1u << 28;
    win::sim::ClearCpuIdLeaves();
    win::sim::SetCpuIdLeaf(0, 0, {7, 0, 0, 0});
    win::sim::SetCpuIdLeaf(1, 0, {0, 0, OSXSAVE | AVX, MMX | SSE | SSE2});
    win::sim::SetRegistryDword(HKEY_LOCAL_MACHINE, kCpuKey, L"~MHz", 2400);
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", L"Test CPU @ 2.40GHz");
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kWindowsKey, L"ProductName", L"Windows 10 Pro");
}

// A field of a wire table: its name and its type (2, 4, 6, 17, or 0 for a text).
struct WireField {
    std::string name;
    INT type = 0;
};

// The wire table kept beside the tests: "name type" lines, "S" for a text, "#" comments.
inline std::vector<WireField> ReadWireTable(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(FOLIO_TEST_SOURCE_DIR) / "tests" / "signalling" / "data" / file;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<WireField> fields;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream parts(line);
        WireField f;
        std::string type;
        parts >> f.name >> type;
        f.type = type == "S" ? 0 : std::stoi(type);
        fields.push_back(f);
    }
    return fields;
}

// The bag type that holds a field of the wire type.
inline INT BagTypeOf(INT wireType) {
    switch (wireType) {
        case 2: return JMDT_Byte;
        case 4: return JMDT_Word;
        case 6: return JMDT_DWord;
        case 17: return JMDT_UInt64;
        default: return JMDT_String;
    }
}

// A number of any width of a record (0 when missing).
inline ULONGLONG NumberOf(IJMData* pData, LPCSTR key) {
    INT type = 0;
    if (pData == nullptr || FAILED(pData->GetFieldType(key, &type))) return 0;
    BYTE b = 0;
    WORD w = 0;
    DWORD dw = 0;
    ULONGLONG u64 = 0;
    switch (type) {
        case JMDT_Byte: pData->GetByte(key, &b); return b;
        case JMDT_Word: pData->GetWord(key, &w); return w;
        case JMDT_DWord: pData->GetDWord(key, &dw); return dw;
        case JMDT_UInt64: pData->GetUInt64(key, &u64); return u64;
        default: return 0;
    }
}

inline std::wstring TextOf(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData == nullptr || FAILED(pData->GetString(key, &bs))) return L"<none>";
    return bs.m_str != nullptr ? bs.m_str : L"";
}

class CsReportFixture : public folio::testkit::HostFixture {
protected:
    CsReportFixture() {
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearDataReports();
        keelson::sim::SetSelfUin(kSelfUin);
        keelson::sim::SetPubNo(kPubNo);
        keelson::sim::SetClientVersion(9, 5);
        SetMachine();
        OfferReportService(S_OK);
        Core().RegisterService(com::IidOf<ISelfPublicAddrService>(),
                               keelson::sim::NewSelfPublicAddrService(kSelfIP, kSelfPort));
        CJMComPtr<IJMData> spStat = Util::Data::NewData();
        spStat->SetDWord("dwLossRate", 12);
        spStat->SetDWord("dwDelay", 34);
        Core().RegisterService(com::IidOf<INetStatisticsService>(), keelson::sim::NewNetStatisticsService(spStat));
    }
    ~CsReportFixture() override {
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearDataReports();
        keelson::sim::SetSelfUin(0);
        keelson::sim::SetPubNo(6107);
        keelson::sim::SetClientVersion(9, 6);
        win::sim::ResetProcessor();
        win::sim::ClearRegistry();
    }

    void OfferReportService(HRESULT hrAnswer) {
        Core().RegisterService(com::IidOf<ICsRealTimeReportService>(), keelson::sim::NewCsRealTimeReportService(hrAnswer));
    }

    // The one record the service received; fails the test otherwise.
    keelson::sim::RealTimeReportRecord OnlyRecord() const {
        const auto records = keelson::sim::RealTimeReports();
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? keelson::sim::RealTimeReportRecord{} : records.front();
    }

    // The fields the codec listed, against the wire table kept beside the tests, name by name
    // and type by type, with every text passing `stringKind`; and each of them in the bag.
    void ExpectWireList(const keelson::sim::RealTimeReportRecord& record, const std::string& table,
                        INT stringKind) const {
        const std::vector<WireField> expected = ReadWireTable(table);
        ASSERT_EQ(record.fields.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::to_string(i + 1) + " " + expected[i].name);
            EXPECT_EQ(record.fields[i].name, expected[i].name);
            EXPECT_EQ(record.fields[i].bString, expected[i].type == 0);
            EXPECT_EQ(record.fields[i].type, expected[i].type == 0 ? stringKind : expected[i].type);
            EXPECT_EQ(record.spData->IsFieldType(expected[i].name.c_str(), BagTypeOf(expected[i].type)), S_OK);
        }
    }
};

}  // namespace cstest

// The machine checks before a share and the machine description.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BlueTipExpect.h"
#include "HostFixture.h"
#include "base/ConfUtilSystem.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "win/ModuleSim.h"
#include "win/ProcessorSim.h"
#include "win/RegistrySim.h"

namespace {

// Registry keys under HKEY_LOCAL_MACHINE: the first holds the processor's speed and name, the
// second the Windows product name.
constexpr const wchar_t* kCpuKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr const wchar_t* kWindowsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion";

class ConfUtilSystemTest : public folio::testkit::HostFixture {
protected:
    // Runs before and after each test, since the simulated machine is changed through free
    // functions and would otherwise carry over to the next test.
    ConfUtilSystemTest() { ResetMachine(); }
    ~ConfUtilSystemTest() override { ResetMachine(); }
    static void ResetMachine() {
        // A level that passes the check for weak machines, so a test has to lower it on purpose to
        // see a refusal.
        calyx::sim::SetCPULevel(40);
        calyx::sim::ClearCPULevelQueries();
        calyx::sim::ClearChatTips();
        win::sim::ResetProcessor();
        win::sim::ResetModules();
        win::sim::ClearRegistry();
    }
};

TEST_F(ConfUtilSystemTest, WeakMachineIsRefusedWithATip) {
    const struct {
        int level;
        bool passes;
    } levels[] = {{15, true}, {40, true}, {14, false}, {0, false}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        calyx::sim::SetCPULevel(l.level);
        // Tips and logs of the previous row are dropped, so the tip count and the log line checked
        // below belong to this level.
        calyx::sim::ClearChatTips();
        ClearLogs();
        EXPECT_EQ(ConfUtil::DocComm::PPT::CheckForLowQualityPC(tagConfSessionID(30001, kSessionGroup)) != FALSE,
                  l.passes);
        EXPECT_TRUE(HasLog(L"Calyx|ConfUtil",
                           L"ConfUtil::DocComm::PPT::CheckForLowQualityPC | nCPULevel=" + std::to_wstring(l.level)));
        const auto tips = calyx::sim::ChatTips();
        if (l.passes) {
            EXPECT_TRUE(tips.empty());
            continue;
        }
        // Stops the test if there is no tip, because the next line reads element 0.
        ASSERT_EQ(tips.size(), 1u);
        folio::test::ExpectBlueTip(tips[0], 30001, 1, L"Conference_LowQualityPC_ErrorText", 3000);  // the group chat
    }

    calyx::sim::SetCPULevel(14);
    ClearLogs();
    EXPECT_FALSE(ConfUtil::ScreenShare::CheckForLowQualityPC(tagConfSessionID(40001, kSessionDiscuss)));
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"ConfUtil::ScreenShare::CheckForLowQualityPC | nCPULevel=14"));
    // The last refused row of the loop left its group tip in the list, so only the newest entry
    // belongs to this call. Its chat type is 3 for a discussion, against 1 for the group above.
    EXPECT_EQ(calyx::sim::ChatTips().back().nChatType, 3);
    // The queries were cleared only by the fixture, so this covers the document and the screen
    // share checks of the whole test.
    for (const auto& asked : calyx::sim::CPULevelQueries()) EXPECT_EQ(asked, (std::pair<int, int>{320, 240}));
}

// Register values: CPUID flag changeable, leaf 0 EAX, leaf 1 ECX and EDX, leaf 7 EBX.
TEST_F(ConfUtilSystemTest, InstructionLevelFromTheProcessor) {
    // Feature bits as CPUID reports them: these three in EDX of leaf 1, OSXSAVE and AVX in ECX of
    // leaf 1, and AVX2 in EBX of leaf 7.
    constexpr DWORD MMX = 1u << 23, SSE = 1u << 25, SSE2 = 1u << 26;
    constexpr DWORD OSXSAVE = 1u << 27, AVX = 1u << 28, AVX2 = 1u << 5;
    const struct {
        const char* name;
        bool cpuId;
        DWORD maxLeaf, ecx1, edx1, ebx7;
        // From 0 for none to 5 for AVX2. The highest usable feature decides, without asking for
        // the lower ones: SSE2 without SSE still gives 3. AVX needs OSXSAVE as well, and AVX2
        // needs both of them, so AVX2 with neither falls back to 3.
        DWORD level;
    } cases[] = {
        {"no CPUID instruction", false, 7, OSXSAVE | AVX, MMX | SSE | SSE2, AVX2, 0},
        {"no leaf 1", true, 0, OSXSAVE | AVX, MMX | SSE | SSE2, AVX2, 0},
        {"nothing reported", true, 1, 0, 0, 0, 0},
        {"MMX", true, 1, 0, MMX, 0, 1},
        {"SSE", true, 1, 0, MMX | SSE, 0, 2},
        {"SSE2 without SSE", true, 1, 0, SSE2, 0, 3},
        {"AVX with OSXSAVE", true, 7, OSXSAVE | AVX, MMX | SSE | SSE2, 0, 4},
        {"AVX without OSXSAVE", true, 7, AVX, MMX | SSE | SSE2, AVX2, 3},
        {"OSXSAVE without AVX", true, 7, OSXSAVE, MMX | SSE | SSE2, AVX2, 3},
        {"AVX2", true, 7, OSXSAVE | AVX, MMX | SSE | SSE2, AVX2, 5},
        {"AVX without SSE", true, 7, OSXSAVE | AVX, 0, AVX2, 5},
        {"AVX2 without AVX", true, 7, 0, MMX | SSE | SSE2, AVX2, 3},
        {"AVX, no leaf 7", true, 6, OSXSAVE | AVX, MMX | SSE | SSE2, AVX2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win::sim::ClearCpuIdLeaves();
        win::sim::SetCpuIdSupported(c.cpuId);
        // The four values are EAX, EBX, ECX and EDX. EAX of leaf 0 is the highest leaf supported,
        // so with 6 there the AVX2 bit stored for leaf 7 must be ignored and the level stays 4.
        win::sim::SetCpuIdLeaf(0, 0, {c.maxLeaf, 0, 0, 0});
        win::sim::SetCpuIdLeaf(1, 0, {0, 0, c.ecx1, c.edx1});
        win::sim::SetCpuIdLeaf(7, 0, {0, c.ebx7, 0, 0});
        EXPECT_EQ(ConfUtil::Misc::IsCpuIdSupported() != FALSE, c.cpuId);
        DWORD level = 99;
        EXPECT_TRUE(ConfUtil::Misc::GetCpuInstructionLevel(&level));
        EXPECT_EQ(level, c.level);
    }
    EXPECT_FALSE(ConfUtil::Misc::GetCpuInstructionLevel(nullptr));
}

// Each case hands out raw record bytes: (mask, relationship) records, then extra bytes.
TEST_F(ConfUtilSystemTest, ProcessorCountsFromWholeRecords) {
    using Records = std::vector<std::pair<DWORD, DWORD>>;
    const struct {
        const char* name;
        Records records;
        // Bytes of one more, incomplete record. For example, 23 is one byte short of the 24 bytes
        // such a record takes in a 32-bit build.
        std::size_t extraBytes;
        // Cores are the records with relationship 0, logical processors the bits set in their
        // masks. In the row with other relationships, 0x1 and 0x6 count, giving 2 cores and 1 + 2
        // = 3 processors; 0xFF and 0xF do not.
        DWORD cores, logical;
    } cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"shorter than one record", {}, 20, 0, 0},
        {"four cores with two threads", {{0x3, 0}, {0xC, 0}, {0x30, 0}, {0xC0, 0}}, 0, 4, 8},
        {"other relationships do not count", {{0xFF, 3}, {0x1, 0}, {0xF, 2}, {0x6, 0}}, 0, 2, 3},
        {"a cut record at the end is left out", {{0x1, 0}, {0xF, 0}}, 23, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes;
        for (const auto& [mask, relationship] : c.records) {
            const auto record = win::sim::ProcessorRecordBytes(mask, relationship);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        // Its mask has 16 bits set, so reading the cut record as a whole one would clearly raise
        // the logical count.
        const auto cut = win::sim::ProcessorRecordBytes(0xFFFF, 0);
        bytes.insert(bytes.end(), cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(c.extraBytes));
        win::sim::SetLogicalProcessorBytes(bytes);
        DWORD cores = 99, logical = 99;
        // Succeeds even when there is no whole record; the counts are then 0 and no longer the 99
        // set above.
        EXPECT_TRUE(ConfUtil::Misc::GetProcessorCounts(&cores, &logical));
        EXPECT_EQ(cores, c.cores);
        EXPECT_EQ(logical, c.logical);
    }
}

TEST_F(ConfUtilSystemTest, ProcessorCountsFailWithoutTheSystemFunction) {
    DWORD cores = 99, logical = 99;
    win::sim::SetLogicalProcessorError(5);
    EXPECT_FALSE(ConfUtil::Misc::GetProcessorCounts(&cores, &logical)) << "a failure other than a short buffer";
    EXPECT_EQ(cores, 0u);
    EXPECT_EQ(logical, 0u);
    // Cleared so that the next failure can come only from the missing function.
    win::sim::SetLogicalProcessorError(0);

    // Set back to the marker, since the first failure left zeros that would hide a call which does
    // not write its outputs.
    cores = logical = 99;
    win::sim::SetProcMissing(L"kernel32", "GetLogicalProcessorInformation", true);
    EXPECT_FALSE(ConfUtil::Misc::GetProcessorCounts(&cores, &logical));
    EXPECT_EQ(cores, 0u);
    EXPECT_EQ(logical, 0u);
}

TEST_F(ConfUtilSystemTest, RegistryReadsOfTheMachine) {
    DWORD mhz = 99;
    CJMStringW name = L"preset", product = L"preset";
    EXPECT_FALSE(ConfUtil::Misc::GetCpuMHz(&mhz)) << "no processor key";
    // The speed is set to 0 on failure, so the 99 from above does not survive.
    EXPECT_EQ(mhz, 0u);
    EXPECT_FALSE(ConfUtil::Misc::GetCpuName(&name));
    EXPECT_FALSE(ConfUtil::Misc::GetOSProductName(&product));
    EXPECT_FALSE(ConfUtil::Misc::GetCpuMHz(nullptr));

    win::sim::SetRegistryDword(HKEY_LOCAL_MACHINE, kCpuKey, L"~MHz", 3600);
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", L"Emulated CPU @ 3.60GHz");
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kWindowsKey, L"ProductName", L"Windows 10 Pro");
    EXPECT_TRUE(ConfUtil::Misc::GetCpuMHz(&mhz));
    EXPECT_EQ(mhz, 3600u);
    EXPECT_TRUE(ConfUtil::Misc::GetCpuName(&name));
    EXPECT_EQ(name, L"Emulated CPU @ 3.60GHz");
    EXPECT_TRUE(ConfUtil::Misc::GetOSProductName(&product));
    EXPECT_EQ(product, L"Windows 10 Pro");

    // A name longer than the buffer is not read; the key still opened.
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", std::wstring(200, L'x'));
    name = L"kept";
    // Success means that the key could be opened, not that a name was read. A caller has to look
    // at the string, which keeps its old content here.
    EXPECT_TRUE(ConfUtil::Misc::GetCpuName(&name));
    EXPECT_EQ(name, L"kept");

    // 0x20019 is KEY_READ, so the keys are opened without asking for write access.
    for (const auto& open : win::sim::RegistryOpens()) EXPECT_EQ(open.samDesired, 0x20019u);
    EXPECT_EQ(win::sim::OpenRegistryKeyCount(), 0) << "every key opened was closed";
}

TEST_F(ConfUtilSystemTest, SystemInfoAndItsText) {
    win::sim::SetRegistryDword(HKEY_LOCAL_MACHINE, kCpuKey, L"~MHz", 2400);
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", L"Emulated CPU");
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kWindowsKey, L"ProductName", L"Windows 7 Ultimate");
    win::sim::SetOSVersion(6, 1);
    EXPECT_FALSE(ConfUtil::GetSystemInfo(nullptr));
    tagConfSystemInfo info;
    // Set to a value that must be overwritten, which shows that the structure's old content does
    // not leak into the result.
    info.dwFrequency = 77;
    ASSERT_TRUE(ConfUtil::GetSystemInfo(&info));
    // The test sets no processor data of its own, so 4 cores, 8 processors and feature level 5
    // come from the state that the fixture's reset leaves.
    EXPECT_EQ(info.dwPhysicalCores, 4u);
    EXPECT_EQ(info.dwLogicalProcessors, 8u);
    EXPECT_EQ(info.dwFrequency, 2400u);
    EXPECT_EQ(info.dwArchitecture, 1u);
    EXPECT_EQ(info.dwFeatures, 5u);
    EXPECT_EQ(info.strCpuName, L"Emulated CPU");
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.GetText(), L"SystemInfo:\r\nCPU: 4 (phy) 8 (logic) 2400 (freq) 1 (arch) 5 (features)\r\n"
                              L"OS: Windows 7 Ultimate 6 (major) 1 (minor)");

    // The structure still holds 2400 and the names from the first call, so the zero and the empty
    // strings below show that old values are cleared. The call as a whole still succeeds.
    win::sim::ClearRegistry();
    ASSERT_TRUE(ConfUtil::GetSystemInfo(&info));
    EXPECT_EQ(info.dwFrequency, 0u) << "a source that fails leaves its field at 0";
    EXPECT_EQ(info.strCpuName, L"");
    EXPECT_EQ(info.strOSName, L"");
}

TEST_F(ConfUtilSystemTest, CountSetBits) {
    EXPECT_EQ(ConfUtil::Misc::CountSetBits(0), 0u);
    // Only the highest and the lowest bit are set, so a count that stops short at either end would
    // give 1.
    EXPECT_EQ(ConfUtil::Misc::CountSetBits(0x80000001u), 2u);
    EXPECT_EQ(ConfUtil::Misc::CountSetBits(0xFFFFFFFFu), 32u);
}

}  // namespace

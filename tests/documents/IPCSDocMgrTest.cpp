// The presentation helper's manager: the shared block's bytes, Init's failure stages, the
// commands, the 100 ms poll and the checks made on what the helper writes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PptShareBlock.h"
#include "base/CoreUtil.h"
#include "DocAppRegistry.h"
#include "PptHelperView.h"
#include "documents/ppt/IPCSDocMgr.h"
#include "hearth/FileUtil.h"
#include "hearth/JMTimerSim.h"
#include "keelson/sim.h"
#include "testkit/HostFixture.h"
#include "win/DisplaySim.h"
#include "win/FileApi.h"
#include "win/Module.h"
#include "win/ProcessImageSim.h"
#include "win/ProcessSim.h"
#include "win/WinError.h"
#include "win/sim.h"

namespace {

namespace Block = PptShareBlock;

constexpr DWORD kSelfUin = 4242;

struct Received {
    std::vector<std::vector<BYTE>> records;
    DWORD answer = 1;  // written into code 12 prompts
    std::function<void()> onPrompt;  // runs while the code 12 prompt is up
};

void Record(void* pContext, BYTE* pRecord) {
    auto* received = static_cast<Received*>(pContext);
    received->records.emplace_back(pRecord, pRecord + Block::kCallbackSize);
    if (Block::ReadWord(pRecord, Block::Cb::kCode) == Block::Cb::kClosePrompt) {
        if (received->onPrompt) received->onPrompt();
        Block::WriteWord(pRecord, Block::Cb::kValue, received->answer);
    }
}

using folio::test::HelperView;

class IPCSDocMgrTest : public folio::testkit::HostFixture {
protected:
    IPCSDocMgrTest() {
        Reset();
        keelson::sim::SetSelfUin(kSelfUin);
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"/opt/folio");
        win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), [this](DWORD pid) { m_helperPid = pid; });
    }
    ~IPCSDocMgrTest() override {
        m_mgr.reset();
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"");
        Reset();
    }
    static void Reset() {
        win::sim::ResetCreatedProcesses();
        win::sim::ResetProcesses();
        win::sim::ResetDisplay();
        win::sim::ClearProcessExits();
        win::sim::ClearRegistry();
        win::sim::ClearFiles();
        win::sim::ResetProcessImages();
    }
    IPCSDocMgr& Mgr() { return *m_mgr; }
    HRESULT InitMgr() { return Mgr().Init(&Record, &m_received); }
    std::pair<DWORD, DWORD> InitError() const {
        DWORD stage = 0, code = 0;
        m_mgr->GetInitError(&stage, &code);
        return {stage, code};
    }

    std::optional<IPCSDocMgr> m_mgr{std::in_place};
    Received m_received;
    DWORD m_helperPid = 0;
};

TEST_F(IPCSDocMgrTest, LayoutOffsets) {
    static_assert(Block::kBlockSize == 1624 && Block::kCommandSize == 1064 && Block::kCallbackOffset == 1064);
    static_assert(Block::kCallbackSize == 560 && Block::Cb::kText + Block::Cb::kTextBytes == 560);
    EXPECT_EQ(std::wstring(Block::kName), L"Conference_SharePpt");
    BYTE bytes[8] = {};
    Block::WriteWord(bytes, 2, 0x01020304);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 8), (std::vector<BYTE>{0, 0, 4, 3, 2, 1, 0, 0})) << "little-endian";
}

TEST_F(IPCSDocMgrTest, InitStartsTheHelperAndCommandsReachTheBlock) {
    ASSERT_EQ(InitMgr(), S_OK);
    EXPECT_EQ(InitError(), std::make_pair(DWORD{200}, DWORD{0}));
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 1u) << "the poll timer";

    const auto calls = win::sim::CreateProcessCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::wstring path = IPCSDocMgr::HelperPath().GetString();
    EXPECT_EQ(path, L"/opt/folio/bin/OrbExternal.exe");
    EXPECT_EQ(calls[0].applicationName, path);
    EXPECT_EQ(calls[0].commandLine, L"\"" + path + L"\"");
    EXPECT_FALSE(calls[0].bInheritHandles);
    EXPECT_EQ(calls[0].dwCreationFlags, 0x08000000u);
    EXPECT_EQ(calls[0].dwStartupFlags, 1u);
    EXPECT_EQ(calls[0].wShowWindow, 5);
    EXPECT_NE(m_helperPid, 0u);
    EXPECT_EQ(win::sim::OpenProcessHandleCount(), 0) << "process and thread handles closed at once";

    HelperView helper;
    ASSERT_TRUE(helper.Existed());
    BYTE next[Block::kCommandSize] = {};
    next[0] = 4;
    next[8] = 0x55;
    ASSERT_EQ(Mgr().SendCommand(next), S_OK);
    EXPECT_EQ(std::vector<BYTE>(helper.Bytes(), helper.Bytes() + 12),
              (std::vector<BYTE>{4, 0, 0, 0, 0, 0, 0, 0, 0x92, 0x10, 0, 0}));
    for (std::size_t i = 12; i < Block::kBlockSize; ++i) ASSERT_EQ(helper.Bytes()[i], 0) << "byte " << i;
    EXPECT_EQ(Block::ReadWord(next, 0), 0u) << "the caller's code is cleared";
    EXPECT_EQ(Block::ReadWord(next, 8), kSelfUin);

    BYTE open[Block::kCommandSize] = {};
    Block::WriteWord(open, 0, 2);
    Block::WriteText(open, 12, 260, L"D:\\deck.pptx");
    Block::WriteText(open, 534, 260, L"C:\\cache");
    Block::WriteWord(open, 1056, 9);
    Block::WriteWord(open, 1060, 0x11);
    ASSERT_EQ(Mgr().SendCommand(open), S_OK);
    EXPECT_EQ(helper.Word(0), 2u);
    EXPECT_EQ(Block::ReadText<std::wstring>(helper.Bytes(), 12, 260), L"D:\\deck.pptx");
    EXPECT_EQ(helper.Bytes()[12], 'D');
    EXPECT_EQ(helper.Bytes()[13], 0) << "UTF-16";
    EXPECT_EQ(Block::ReadText<std::wstring>(helper.Bytes(), 534, 260), L"C:\\cache");
    EXPECT_EQ(helper.Word(1056), 9u);
    EXPECT_EQ(helper.Word(1060), 0x11u);

    // A path without its terminator inside the field is refused and the block kept.
    BYTE longPath[Block::kCommandSize] = {};
    Block::WriteWord(longPath, 0, 2);
    for (std::size_t i = 0; i < 260; ++i) Block::WriteWord(longPath, 12 + 2 * i, 'a');  // fills up to 534
    Block::WriteWord(longPath, 534, 0);
    EXPECT_EQ(Mgr().SendCommand(longPath), E_INVALIDARG);
    EXPECT_EQ(Block::ReadText<std::wstring>(helper.Bytes(), 12, 260), L"D:\\deck.pptx");

    EXPECT_EQ(InitMgr(), E_FAIL) << "a second Init";
    EXPECT_TRUE(HasLog(L"Calyx|IPCSDocMgr", L"IPCSDocMgr Init fail"));
    EXPECT_TRUE(Mgr().IsInitialised());

    helper.SetWord(0, 0);
    Mgr().UnInit();
    EXPECT_FALSE(Mgr().IsInitialised());
    EXPECT_EQ(helper.Word(0), 1u) << "the stop command";
    EXPECT_EQ(helper.Word(8), kSelfUin);
    EXPECT_EQ(Mgr().SendCommand(next), E_FAIL) << "not mapped any more";
    helper.SetWord(0, 0);
    Mgr().UnInit();
    EXPECT_EQ(helper.Word(0), 0u) << "not initialised: no stop command";
}

TEST_F(IPCSDocMgrTest, InitFailureStages) {
    EXPECT_EQ(Mgr().Init(nullptr, &m_received), E_FAIL);
    {
        HelperView other;
        ASSERT_FALSE(other.Existed());
        other.SetWord(8, 777);
        EXPECT_EQ(InitMgr(), E_FAIL);
        EXPECT_EQ(InitError(), std::make_pair(DWORD{201}, DWORD{ERROR_ALREADY_EXISTS}));
        ASSERT_EQ(m_received.records.size(), 1u);
        EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 0), 11u);
        EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 12), 777u);
        EXPECT_EQ(other.Word(8), 777u) << "the other share's block is not touched";
        EXPECT_TRUE(win::sim::CreateProcessCalls().empty());
    }

    win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), nullptr);
    m_received.records.clear();
    EXPECT_EQ(InitMgr(), E_FAIL);
    EXPECT_EQ(InitError(), std::make_pair(DWORD{203}, DWORD{ERROR_FILE_NOT_FOUND}));
    EXPECT_FALSE(HelperView().Existed()) << "the block was closed";
    EXPECT_TRUE(HasLog(L"Calyx|IPCSDocMgr", L"CreateOrbDocProcess failed"));
}

TEST_F(IPCSDocMgrTest, RunningPresentationProgramIsAskedAbout) {
    folio::test::InstallDocApp(HKEY_LOCAL_MACHINE, folio::test::kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    const DWORD powerPoint = win::sim::StartProcess(L"POWERPNT.EXE");
    win::sim::AddForeignWindow(L"PPTFrameClass", powerPoint);

    m_received.answer = 2;
    EXPECT_EQ(InitMgr(), E_FAIL);
    EXPECT_EQ(InitError(), std::make_pair(DWORD{202}, DWORD{0}));
    ASSERT_EQ(m_received.records.size(), 1u);
    EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 0), 12u);
    EXPECT_FALSE(win::sim::ProcessExitCode(powerPoint).has_value()) << "the user kept it";
    EXPECT_FALSE(HelperView().Existed());
    EXPECT_TRUE(win::sim::CreateProcessCalls().empty());

    m_received.answer = 1;
    EXPECT_EQ(InitMgr(), S_OK);
    EXPECT_TRUE(win::sim::ProcessExitCode(powerPoint).has_value());
    EXPECT_EQ(win::sim::CreateProcessCalls().size(), 1u);
}

// The prompt is modal: an Init made meanwhile finds the first one's block and fails, and the
// first one goes on with its block, which is freed again by its UnInit.
TEST_F(IPCSDocMgrTest, AnInitDuringThePromptLeavesTheBlockToTheFirst) {
    folio::test::InstallDocApp(HKEY_LOCAL_MACHINE, folio::test::kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    win::sim::AddForeignWindow(L"PPTFrameClass", win::sim::StartProcess(L"POWERPNT.EXE"));
    Received nested;
    m_received.onPrompt = [&] { EXPECT_EQ(Mgr().Init(&Record, &nested), E_FAIL); };
    ASSERT_EQ(InitMgr(), S_OK);
    ASSERT_EQ(nested.records.size(), 1u);
    EXPECT_EQ(Block::ReadWord(nested.records[0].data(), 0), 11u);
    {
        HelperView helper;
        ASSERT_TRUE(helper.Existed());
        BYTE next[Block::kCommandSize] = {};
        next[0] = 4;
        ASSERT_EQ(Mgr().SendCommand(next), S_OK);
        EXPECT_EQ(helper.Word(0), 4u) << "the first Init's block is still mapped";
        helper.SetWord(1064, 5);
        Advance(100);
        EXPECT_EQ(m_received.records.size(), 2u) << "the prompt, then the helper's message";
    }
    Mgr().UnInit();
    EXPECT_FALSE(HelperView().Existed()) << "no handle of the block was left open";
    m_received.onPrompt = nullptr;
    EXPECT_EQ(InitMgr(), S_OK) << "a later share makes the block anew";
}

TEST_F(IPCSDocMgrTest, PollDeliversNewMessagesAndWatchesTheCounter) {
    ASSERT_EQ(InitMgr(), S_OK);
    HelperView helper;

    helper.SetWord(4, 0x99);  // the command word the poll clears
    Advance(100);
    EXPECT_TRUE(m_received.records.empty()) << "code 0: nothing delivered";
    EXPECT_EQ(helper.Word(1064 + 8), 1u) << "the counter advances";
    EXPECT_EQ(helper.Word(4), 0u);

    helper.SetWord(1064 + 8, 0);
    helper.SetWord(1064, 5);
    helper.SetWord(1064 + 4, 300);
    Advance(100);
    ASSERT_EQ(m_received.records.size(), 1u);
    EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 0), 5u);
    EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 4), 300u);
    EXPECT_EQ(helper.Word(1064), 0u) << "the code is taken";
    Advance(100);
    EXPECT_EQ(m_received.records.size(), 1u) << "delivered once";

    helper.SetWord(1064 + 8, 300);
    Advance(100);
    EXPECT_EQ(m_received.records.size(), 1u) << "300 unanswered polls are still alive";
    Advance(100);
    ASSERT_EQ(m_received.records.size(), 2u) << "counter 301: the helper is taken as gone";
    EXPECT_EQ(Block::ReadWord(m_received.records[1].data(), 0), 2u);
    EXPECT_TRUE(HasLog(L"Calyx|IPCSDocMgr", L"scCmd[0], nNotifyCnt[301]"));

    helper.SetWord(1064 + 8, 0);
    helper.SetWord(1064, 2);
    Advance(100);
    ASSERT_EQ(m_received.records.size(), 3u);
    EXPECT_EQ(Block::ReadWord(m_received.records[2].data(), 0), 2u);

    EXPECT_EQ(Mgr().OnTimer(7), S_OK);
    Mgr().UnInit();
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u) << "the poll timer is gone";
}

TEST_F(IPCSDocMgrTest, HelperMessagesAreChecked) {
    ASSERT_EQ(InitMgr(), S_OK);
    HelperView helper;
    const HWND ownWindow = win::sim::AddForeignWindow(L"screenClass", m_helperPid);
    const HWND lookAlike = win::sim::AddForeignWindow(L"screenClass", win::sim::StartProcess(L"other.exe"));
    const auto windowWord = [](HWND h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); };

    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, DWORD>> words;  // callback offsets
        bool delivered;
        DWORD result;  // offset 4 as delivered
    };
    const std::vector<Case> cases = {
        {"unknown code", {{0, 14}}, false, 0},
        {"open result", {{0, 3}, {4, 301}, {24, 10000}, {28, 16384}, {32, 9000}}, true, 301},
        {"too many slides", {{0, 3}, {4, 300}, {24, 10001}, {28, 800}, {32, 600}}, true, 0},
        {"too wide", {{0, 3}, {4, 300}, {24, 5}, {28, 16385}, {32, 600}}, true, 0},
        {"own window", {{0, 9}, {16, windowWord(ownWindow)}}, true, 0},
        {"another program's window", {{0, 9}, {16, windowWord(lookAlike)}}, false, 0},
        {"no window", {{0, 9}, {16, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.records.clear();
        std::memset(helper.Bytes() + 1064, 0, 560);
        for (const auto& [offset, value] : c.words) helper.SetWord(1064 + offset, value);
        Advance(100);
        ASSERT_EQ(m_received.records.size(), c.delivered ? 1u : 0u);
        if (!c.delivered) continue;
        EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 4), c.result);
        if (c.result == 0 && Block::ReadWord(m_received.records[0].data(), 0) == 3) {
            EXPECT_EQ(Block::ReadWord(m_received.records[0].data(), 24), 0u) << "a refused open carries no count";
        }
    }

    // An Office error whose text fills its field arrives terminated.
    m_received.records.clear();
    std::memset(helper.Bytes() + 1064, 0, 560);
    helper.SetWord(1064, 13);
    for (std::size_t i = 36; i < 560; i += 2) helper.Bytes()[1064 + i] = 'x';
    Advance(100);
    ASSERT_EQ(m_received.records.size(), 1u);
    EXPECT_EQ(Block::ReadText<std::wstring>(m_received.records[0].data(), 36, 262), std::wstring(261, L'x'));
}

}  // namespace

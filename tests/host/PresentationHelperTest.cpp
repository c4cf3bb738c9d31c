// The simulated presentation helper driven by the plug-in's own manager of it: it starts with
// the manager, answers through the shared block one message at a time, opens presentations
// into real JPEG slides, turns them in a show window of its own process, and ends on the stop
// command or from outside (the manager then learns it from the dead poll counter).
#include "PresentationHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PptShareBlock.h"
#include "base/CoreUtil.h"
#include "com/ComRuntime.h"
#include "documents/ppt/IPCSDocMgr.h"
#include "hearth/FileUtil.h"
#include "keelson/sim.h"
#include "office/sim.h"
#include "ScenarioSteps.h"
#include "testkit/HostFixture.h"
#include "testkit/StepKit.h"
#include "win/DisplaySim.h"
#include "win/FileSim.h"
#include "win/ToolHelp.h"
#include "win/GdiSim.h"
#include "win/Process.h"
#include "win/ProcessSim.h"
#include "win/WinUser.h"
#include "win/Window.h"
#include "win/sim.h"

#include <unistd.h>

namespace {

namespace Block = PptShareBlock;

// One message of the helper, copied field by field out of the shared block. Having its own copy
// lets a test look at it after the block has been reused for the next message.
struct Message {
    DWORD code, result, value, window, slide, count, width, height;
    std::wstring text;
};

// The callback given to the manager's Init. The context is the vector passed along with it, so
// messages pile up in the order the manager delivers them. The text field's size is known in bytes
// and halved, since its characters take two bytes each.
void Record(void* pContext, BYTE* pRecord) {
    auto* pMessages = static_cast<std::vector<Message>*>(pContext);
    pMessages->push_back(Message{Block::ReadWord(pRecord, Block::Cb::kCode), Block::ReadWord(pRecord, Block::Cb::kResult),
                                 Block::ReadWord(pRecord, Block::Cb::kValue), Block::ReadWord(pRecord, Block::Cb::kWindow),
                                 Block::ReadWord(pRecord, Block::Cb::kSlide),
                                 Block::ReadWord(pRecord, Block::Cb::kSlideCount),
                                 Block::ReadWord(pRecord, Block::Cb::kWidth), Block::ReadWord(pRecord, Block::Cb::kHeight),
                                 Block::ReadText<std::wstring>(pRecord, Block::Cb::kText, Block::Cb::kTextBytes / 2)});
}

// Comparing the codes alone checks at once which messages came, how many, and in what order.
std::vector<DWORD> Codes(const std::vector<Message>& messages) {
    std::vector<DWORD> out;
    for (const Message& m : messages) out.push_back(m.code);
    return out;
}

// Looks for the JPEG start marker FF D8 and end marker FF D9, so a file cut off while being
// written fails too. The size is tested first, which keeps the indexing from the end within the
// data when the file is missing or short.
bool IsJpeg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
           bytes.back() == 0xD9;
}

// Joins the plug-in's real manager, IPCSDocMgr, with the simulated helper. Commands go out through
// Send, messages come back through Record into m_got, and both sides move on just when a test
// advances the simulated time. The deck and the slide cache are real paths in a temporary folder;
// processes, windows and the presentation program are simulated.
class PresentationHelperTest : public folio::testkit::HostFixture {
protected:
    PresentationHelperTest() {
        // The simulations are shared by the whole process, so what an earlier test left is dropped
        // before anything is set up.
        Reset();
        keelson::sim::SetSelfUin(4242);
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"/opt/folio");
        std::filesystem::remove_all(m_root);
        // The cache folder lies below the root, so this creates both after the line above removed
        // any remains.
        std::filesystem::create_directories(m_cache);
        office::sim::SetInstalled(true);
        // A deck of 720 by 540 points with three slides; the sizes and the slide count expected in
        // the tests come from here.
        office::sim::AddPresentationFile(m_deck, {720, 540, 1, 3});
        m_helpers.emplace(CoreGetPluginName().GetString(), nullptr);
    }
    ~PresentationHelperTest() override {
        // The manager goes before the helper it talks to, and both are gone before their folder is
        // removed.
        m_mgr.reset();
        m_helpers.reset();
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"");
        std::filesystem::remove_all(m_root);
        Reset();
    }
    // This also resets the presentation program's simulation, so whoever calls it has to set the
    // program as installed and add the deck again.
    static void Reset() {
        win::sim::ResetCreatedProcesses();
        win::sim::ResetProcesses();
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
        win::sim::ClearProcessExits();
        office::sim::Reset();
    }
    // The helper started last. One must have been started, by Start or by creating the process,
    // before this is used.
    host::CPresentationHelper& Helper() { return *m_helpers->Last(); }
    // Builds a zeroed command block, so fields a command does not use are 0. Opening also needs
    // the deck, the folder for the slide pictures and an attribute; the 7 shows up again in the
    // helper's command record as attribute 7.
    HRESULT Send(DWORD dwCode, DWORD dwSlide = 0) {
        BYTE command[Block::kCommandSize] = {};
        Block::WriteWord(command, Block::Cmd::kCode, dwCode);
        Block::WriteWord(command, Block::Cmd::kSlide, dwSlide);
        if (dwCode == Block::Cmd::kOpen) {
            Block::WriteText(command, Block::Cmd::kPath, Block::kTextChars, m_deck.c_str());
            Block::WriteText(command, Block::Cmd::kCacheFolder, Block::kTextChars, m_cache.wstring().c_str());
            Block::WriteWord(command, Block::Cmd::kAttribute, 7);
        }
        return m_mgr->SendCommand(command);
    }
    // Init, and the helper's first message (code 1) taken.
    void Start() {
        // Compared as a difference, because a test may call Start several times and the count
        // keeps growing.
        const std::size_t before = m_helpers->Started();
        ASSERT_EQ(m_mgr->Init(&Record, &m_got), S_OK);
        ASSERT_EQ(m_helpers->Started(), before + 1);
        // Time has to pass for the helper to write its message and the manager's poll to collect
        // it. Exactly one is expected, and it is removed so that tests begin with an empty list.
        Advance(300);
        ASSERT_EQ(Codes(m_got), std::vector<DWORD>{1});
        EXPECT_EQ(m_got[0].result, 300u);
        m_got.clear();
    }

    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path m_root = std::filesystem::temp_directory_path() / ("folio-helper-" + std::to_string(getpid()));
    // Members are initialised in the order they are declared, so the root must stay above the
    // cache folder and the deck, which are derived from it.
    const std::filesystem::path m_cache = m_root / "Conference" / "PowerPoint";
    const std::wstring m_deck = (m_root / "deck.pptx").wstring();
    // Optional, so that the constructor can fill it after Reset and the destructor can end it at a
    // chosen moment.
    std::optional<host::CPresentationHelpers> m_helpers;
    std::optional<IPCSDocMgr> m_mgr{std::in_place};
    std::vector<Message> m_got;
};

TEST_F(PresentationHelperTest, StartsUnderThePathThePlugInUses) {
    // The simulated program's path and the one the manager starts are worked out separately. They
    // have to agree, or the manager would start something other than the helper.
    EXPECT_EQ(host::CPresentationHelpers::ProgramPath(CoreGetPluginName().GetString()),
              std::wstring(IPCSDocMgr::HelperPath().GetString()));
    Start();
    const DWORD pid = Helper().ProcessId();
    ASSERT_EQ(win::sim::CreateProcessCalls().size(), 1u);
    EXPECT_EQ(win::sim::CreateProcessCalls()[0].dwProcessId, pid);
    bool listed = false;
    // Walks the top-level windows for one owned by the helper's process, as there must be none
    // until a deck is open.
    for (const auto& info : win::sim::TopLevelWindows()) listed = listed || info.dwProcessId == pid;
    EXPECT_FALSE(listed) << "no window before a presentation is open";
}

TEST_F(PresentationHelperTest, OpensIntoRealSlidesAndTurnsTheShow) {
    Start();
    ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
    Advance(300);
    ASSERT_EQ(Codes(m_got), std::vector<DWORD>{3});
    // A copy, because m_got is cleared below while the window value is compared again at the end
    // of the test.
    const Message opened = m_got[0];
    EXPECT_EQ(opened.result, 300u);
    EXPECT_EQ(opened.value, 0u);
    EXPECT_EQ(opened.slide, 1u);
    EXPECT_EQ(opened.count, 3u);
    EXPECT_EQ(opened.width, 960u) << "720 points at 96 pixels per inch";
    // A point is 1/72 inch, so 540 points at 96 pixels per inch give 540 * 96 / 72 = 720, and 720
    // points give 960 in the same way.
    EXPECT_EQ(opened.height, 720u);
    const HWND hShow = Helper().ShowWindow();
    ASSERT_NE(hShow, nullptr);
    // The block carries 32-bit words, so the window handle is cut to that width before it is
    // compared.
    EXPECT_EQ(opened.window, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hShow)));
    DWORD owner = 0;
    GetWindowThreadProcessId(hShow, &owner);
    EXPECT_EQ(owner, Helper().ProcessId());
    // Picture names count from 1, so three slides give Slide1.JPG to Slide3.JPG and no Slide4.JPG.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(IsJpeg(m_cache / ("Slide" + std::to_string(n) + ".JPG"))) << n;
    EXPECT_FALSE(std::filesystem::exists(m_cache / "Slide4.JPG"));
    EXPECT_EQ(Helper().Commands().front(),
              "open " + std::filesystem::path(m_deck).string() + " into " + m_cache.string() + " attribute 7");

    RECT rc{};
    GetWindowRect(hShow, &rc);
    EXPECT_EQ(rc.right - rc.left, 960);
    EXPECT_EQ(rc.left, (1920 - 960) / 2) << "centred on the primary monitor";
    // Reads the pixel in the middle of the show window. Every slide shown here is recognised by
    // its colour, so this proves what is on the screen, not just which number the helper holds.
    const auto ShownColour = [&] { return win::sim::DesktopPixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); };
    EXPECT_EQ(ShownColour(), host::CPresentationHelper::SlideColour(1));

    // The rows run in order, each from the slide the last one left. Next answers 5 and previous
    // answers 4, followed by 7 if the slide really changed: next from slide 1 gives 5, 7, but
    // previous on slide 1 gives just 4 and next on slide 3 just 5. Going to slide 3 gives a lone
    // 7, and going to slide 9 of 3 gives nothing and stays on 3.
    struct Turn {
        DWORD command, slide;
        std::vector<DWORD> codes;
        int shown;
    } turns[] = {
        {Block::Cmd::kNext, 0, {5, 7}, 2},     {Block::Cmd::kPrevious, 0, {4, 7}, 1},
        {Block::Cmd::kPrevious, 0, {4}, 1},    {Block::Cmd::kGoTo, 3, {7}, 3},
        {Block::Cmd::kNext, 0, {5}, 3},        {Block::Cmd::kGoTo, 9, {}, 3},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << "command " << t.command << " slide " << t.slide);
        m_got.clear();
        ASSERT_EQ(Send(t.command, t.slide), S_OK);
        // Long enough for two messages, as the second is written after the first has been
        // collected.
        Advance(400);
        EXPECT_EQ(Codes(m_got), t.codes);
        // The first message is the answer to the command and carries a result; a 7 reports the
        // slide instead and is checked below.
        if (!m_got.empty() && m_got[0].code != 7) {
            EXPECT_EQ(m_got[0].result, 300u);
        }
        if (!m_got.empty() && m_got.back().code == 7) {
            EXPECT_EQ(m_got.back().slide, static_cast<DWORD>(t.shown));
        }
        EXPECT_EQ(Helper().Slide(), t.shown);
        EXPECT_EQ(ShownColour(), host::CPresentationHelper::SlideColour(t.shown));
    }

    m_got.clear();
    Helper().Activate();
    Advance(200);
    ASSERT_EQ(Codes(m_got), std::vector<DWORD>{9}) << "its own window passes the manager's check";
    EXPECT_EQ(m_got[0].window, opened.window);
}

TEST_F(PresentationHelperTest, MessagesWaitUntilThePlugInTookTheLastOne) {
    // Scripted before the helper starts; the value comes back as the result of the open message.
    m_helpers->Script().dwShowResult = 301;
    Start();
    ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
    Advance(60);  // the helper took the command; its answer waits for the plug-in's poll
    // Three more messages are raised without any time passing between them, while the open answer
    // may still be in the block. They must queue and arrive in this order as 8, 10 and 13 behind
    // the 3.
    Helper().ShowState(300);
    Helper().NotCapturable();
    Helper().OfficeError(L"the show failed");
    Advance(1000);
    ASSERT_EQ(Codes(m_got), (std::vector<DWORD>{3, 8, 10, 13})) << "none overwrote another";
    EXPECT_EQ(m_got[0].result, 301u) << "slide pictures";
    EXPECT_EQ(m_got[1].result, 300u);
    EXPECT_EQ(m_got[3].text, L"the show failed");
    EXPECT_EQ(m_got[3].window, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(Helper().ShowWindow())));
}

TEST_F(PresentationHelperTest, OpenFailuresSayWhichStepFailed) {
    // The set-up functions are lambdas without captures, which is what lets them be stored as
    // plain function pointers.
    struct Case {
        const char* name;
        void (*setUp)();
        DWORD result;
    } cases[] = {
        {"no presentation program", [] { office::sim::SetInstalled(false); }, 305},
        {"a file it cannot open", [] { office::sim::Reset(), office::sim::SetInstalled(true); }, 304},
        {"the export fails", [] { office::sim::FailNextCall(L"Export", E_ACCESSDENIED, L"", L""); }, 306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A working program and deck are put back first, so setUp spoils one thing per row. The
        // second row resets once more and installs the program again, which leaves just the deck
        // unknown.
        office::sim::Reset();
        office::sim::SetInstalled(true);
        office::sim::AddPresentationFile(m_deck, {720, 540, 1, 3});
        c.setUp();
        Start();
        ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
        Advance(300);
        ASSERT_EQ(Codes(m_got), std::vector<DWORD>{3});
        EXPECT_EQ(m_got[0].result, c.result);
        EXPECT_NE(m_got[0].value, 0u) << "the failure's code";
        // A failed open has no show window, so the message carries 0 and the helper has none to
        // return.
        EXPECT_EQ(m_got[0].window, 0u);
        EXPECT_EQ(Helper().ShowWindow(), nullptr);
        m_got.clear();
        // The manager is stopped and time given for the helper to exit, because the next round's
        // Start uses the same manager and needs the block to be free.
        m_mgr->UnInit();
        Advance(200);
        EXPECT_FALSE(Helper().IsRunning()) << "stopped, the block let go for the next";
    }
}

TEST_F(PresentationHelperTest, StopEndsTheProcessAndFreesTheBlock) {
    Start();
    ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
    Advance(300);
    // Window and process id are read while the helper runs, for comparison once it has ended.
    const HWND hShow = Helper().ShowWindow();
    const DWORD pid = Helper().ProcessId();
    m_mgr->UnInit();
    Advance(200);
    EXPECT_EQ(Helper().Commands().back(), "stop");
    EXPECT_FALSE(Helper().IsRunning());
    EXPECT_FALSE(IsWindow(hShow));
    // An orderly stop exits with 0, unlike the helper that finds no block, which exits with 1.
    EXPECT_EQ(win::sim::ProcessExitCode(pid), std::optional<DWORD>(0));

    m_got.clear();
    // The same manager is used again after UnInit, and its Init starts a second helper.
    EXPECT_EQ(m_mgr->Init(&Record, &m_got), S_OK) << "nobody holds the block any more";
    EXPECT_EQ(m_helpers->Started(), 2u);
}

TEST_F(PresentationHelperTest, AGoneHelperIsNoticedByItsDeadCounter) {
    Start();
    // 40 seconds is longer than the time after which a dead helper is reported below, so silence
    // here means that the counter is being reset.
    Advance(40000);
    EXPECT_TRUE(m_got.empty()) << "a running helper keeps resetting the counter";
    ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
    Advance(300);
    const HWND hShow = Helper().ShowWindow();
    m_got.clear();

    // Ends the process from outside, with no stop command and no farewell message, so the manager
    // can learn of it just from the counter.
    Helper().Gone();
    EXPECT_FALSE(IsWindow(hShow)) << "the process's windows went with it";
    // Still silent 29 seconds after the helper went; 3 seconds later the message with code 2 must
    // be there, so the report falls between 29 and 32 seconds.
    Advance(29000);
    EXPECT_TRUE(m_got.empty());
    Advance(3000);
    ASSERT_FALSE(m_got.empty());
    EXPECT_EQ(m_got[0].code, 2u);
}

TEST_F(PresentationHelperTest, AHelperStartedWithoutTheBlockEndsAtOnce) {
    const std::wstring path = host::CPresentationHelpers::ProgramPath(CoreGetPluginName().GetString());
    // CreateProcessW may write into its command line, so this is a modifiable string of its own.
    // The quotes keep a path with blanks together as one argument.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &info));
    // Closing the handles does not end the process; the helper has to exit by itself.
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    Advance(100);
    // No manager called Init, so there is no shared block to open. The helper has to give up with
    // exit code 1 and leave no mapped view behind.
    EXPECT_FALSE(Helper().IsRunning());
    EXPECT_EQ(win::sim::ProcessExitCode(info.dwProcessId), std::optional<DWORD>(1));
    EXPECT_EQ(win::sim::MappedViewCount(), 0u);
}

TEST_F(PresentationHelperTest, ScenarioStepsScriptAndCheckTheHelper) {
    host::CStepKinds kinds;
    host::StepContext context{Core(), LogCapture(), Timeline()};
    const auto run = [&](const std::string& json) { return folio::testkit::RunStep(kinds, json, context); };
    // An unknown event is refused by its field name, and a show state event needs a value. Both
    // are found while parsing, before any helper exists.
    EXPECT_NE(folio::testkit::StepError(kinds, R"({"kind": "helper event", "event": "dance"})").find("event"),
              std::string::npos);
    EXPECT_NE(folio::testkit::StepError(kinds, R"({"kind": "helper event", "event": "show state"})").find("value"),
              std::string::npos);
    EXPECT_FALSE(run(R"({"kind": "helper event", "event": "activate"})").passed) << "no helper runs yet";

    // The step scripts the helper before it starts, and 301 comes back as the open result below.
    EXPECT_TRUE(run(R"({"kind": "presentation helper", "showResult": 301})").passed);
    Start();
    ASSERT_EQ(Send(Block::Cmd::kOpen), S_OK);
    Advance(300);
    ASSERT_EQ(Codes(m_got), std::vector<DWORD>{3});
    EXPECT_EQ(m_got[0].result, 301u);
    m_got.clear();

    // Here lastCommand is just the word open, while the helper's own record also holds the paths
    // and the attribute, so the step does not need the full text.
    EXPECT_TRUE(run(R"({"kind": "expect helper", "running": true, "slide": 1, "slides": 3, "lastCommand": "open",
                        "started": 1})")
                    .passed);
    EXPECT_FALSE(run(R"({"kind": "expect helper", "slide": 2})").passed);
    // The value 305 travels through the shared block and arrives as the result of a message with
    // code 8.
    EXPECT_TRUE(run(R"({"kind": "helper event", "event": "show state", "value": 305})").passed);
    Advance(200);
    ASSERT_EQ(Codes(m_got), std::vector<DWORD>{8});
    EXPECT_EQ(m_got[0].result, 305u);
    // Even after the helper is gone, the next step can still be asked about it and must report it
    // as not running.
    EXPECT_TRUE(run(R"({"kind": "helper event", "event": "gone"})").passed);
    EXPECT_TRUE(run(R"({"kind": "expect helper", "running": false})").passed);
}

}  // namespace

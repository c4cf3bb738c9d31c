/*
 * Plays the external slide-show program for the plug-in, inside the host itself. Launching the
 * registered program path creates a helper object whose timer runs a turn on the message loop: it
 * maps the shared block once, then takes at most one command and writes at most one queued
 * callback per turn. Opening a presentation exports its slides to measure and count them, and the
 * show window is then painted in a colour derived from the slide number. Scenario steps reach the
 * helpers through a global pointer to the program object, to script answers, inject events or
 * check state.
 */
#include "PresentationHelper.h"

#include <atomic>
#include <cstring>

#include "DesktopSteps.h"
#include "PptShareBlock.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "com/ComPtr.h"
#include "com/ComRuntime.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "office/PowerPoint.h"
#include "win/DisplaySim.h"
#include "win/FileApi.h"
#include "win/Process.h"
#include "win/ProcessSim.h"
#include "win/WinError.h"
#include "win/Window.h"

namespace host {

namespace {

namespace Block = PptShareBlock;

constexpr char kCategory[] = "helper";
constexpr wchar_t kShowClass[] = L"OrbSlideShowWindow";
// Results the open callback carries when the program cannot be used, the file cannot be opened or
// measured, or no slides come out.
constexpr DWORD kProgramMissing = 305;
constexpr DWORD kNotOpened = 304;
constexpr DWORD kNotExported = 306;

std::atomic<CPresentationHelpers*> g_current{nullptr};

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text.c_str()); }

// The slide's size in points, exported at 96 pixels per inch.
DWORD PixelsOf(float fPoints) { return fPoints > 0 ? static_cast<DWORD>(fPoints * 4 / 3 + 0.5f) : 0; }

// A dwResult of 0 means success; otherwise hr holds the cause. The slides are counted only after
// success, and nCount can still be 0 then.
struct ExportResult {
    DWORD dwResult = 0;
    HRESULT hr = S_OK;
    int nCount = 0;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
};

// Opens the presentation in the program and writes its slides into the folder.
ExportResult ExportSlides(const std::wstring& path, const std::wstring& folder) {
    ExportResult out;
    const HRESULT hrInit = CoInitialize(nullptr);
    {
        // The inner block makes the smart pointers release their objects before CoUninitialize
        // runs below.
        CJMComPtr<IUnknown> spUnknown;
        CJMComPtr<PowerPoint::_Application> spApp;
        HRESULT hr = CoCreateInstance(PowerPoint::CLSID_Application, nullptr, CLSCTX_ALL, com::IidOf<IUnknown>(),
                                      spUnknown.ppv());
        if (SUCCEEDED(hr)) hr = OleRun(spUnknown);
        if (SUCCEEDED(hr)) hr = spUnknown->QueryInterface(com::IidOf<PowerPoint::_Application>(), spApp.ppv());
        CJMComPtr<PowerPoint::Presentations> spList;
        if (SUCCEEDED(hr)) hr = spApp->get_Presentations(&spList);
        if (FAILED(hr) || !spList) {
            out.dwResult = kProgramMissing;
            out.hr = FAILED(hr) ? hr : E_FAIL;
        } else {
            CJMComPtr<PowerPoint::_Presentation> spShow;
            hr = spList->Open(CJMBSTR(path.c_str()), PowerPoint::msoTrue, PowerPoint::msoFalse, PowerPoint::msoFalse,
                              &spShow);
            CJMComPtr<PowerPoint::PageSetup> spPage;
            if (SUCCEEDED(hr) && spShow) hr = spShow->get_PageSetup(&spPage);
            float fWidth = 0, fHeight = 0;
            if (SUCCEEDED(hr) && spPage) {
                spPage->get_SlideWidth(&fWidth);
                spPage->get_SlideHeight(&fHeight);
            }
            // A slide whose size comes to 0 pixels cannot be exported, so the presentation counts
            // as not opened.
            if (FAILED(hr) || !spShow || !spPage || PixelsOf(fWidth) == 0 || PixelsOf(fHeight) == 0) {
                out.dwResult = kNotOpened;
                out.hr = FAILED(hr) ? hr : E_FAIL;
            } else {
                // At 4/3 pixels per point, a slide of 720 by 540 points is exported as 960 by 720.
                out.dwWidth = PixelsOf(fWidth);
                out.dwHeight = PixelsOf(fHeight);
                hr = spShow->Export(CJMBSTR(folder.c_str()), CJMBSTR(L"JPG"), static_cast<INT>(out.dwWidth),
                                    static_cast<INT>(out.dwHeight));
                if (FAILED(hr)) {
                    out.dwResult = kNotExported;
                    out.hr = hr;
                }
            }
            if (spShow) spShow->Close();
        }
    }
    // Any success, including S_FALSE for a thread already initialised, needs its matching call; a
    // failed CoInitialize must not have one.
    if (SUCCEEDED(hrInit)) CoUninitialize();
    if (out.dwResult == 0) {
        // The slides are what the export wrote.
        for (int n = 1;; ++n) {
            const std::wstring file = folder + L"/Slide" + std::to_wstring(n) + L".JPG";
            // The count ends at the first gap: with Slide1.JPG to Slide3.JPG present, Slide4.JPG
            // is missing and nCount is 3.
            if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) break;
            out.nCount = n;
        }
    }
    return out;
}

bool ProcessRuns(DWORD dwProcessId) {
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, dwProcessId);
    if (h == nullptr) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

// --- one helper ---

CPresentationHelper::CPresentationHelper(DWORD dwProcessId, const PresentationHelperScript& script,
                                         CTimeline* pTimeline)
    : m_dwProcessId(dwProcessId), m_script(script), m_pTimeline(pTimeline) {
    // Without a message loop on this thread no timer is started, and the helper never takes a
    // turn.
    if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current())
        m_timer = pLoop->StartTimer(m_script.dwTurnMs, true, [this] { Turn(); });
    Note("started as process " + std::to_string(dwProcessId));
}

CPresentationHelper::~CPresentationHelper() { End("the host stops", false, 0); }

// Gives a repeatable, opaque colour, each channel wrapping at 256: slide 1 gives 0xFF7BA7D1 and
// slide 2 gives 0xFFB63E22.
DWORD CPresentationHelper::SlideColour(int nSlide) {
    const auto n = static_cast<DWORD>(nSlide);
    return 0xFF000000u | ((n * 0x3Bu + 0x40u) & 0xFFu) << 16 | ((n * 0x97u + 0x10u) & 0xFFu) << 8 |
           ((n * 0x51u + 0x80u) & 0xFFu);
}

void CPresentationHelper::Note(const std::string& text) const {
    if (m_pTimeline != nullptr) m_pTimeline->Add(kCategory, text);
}

// Creating the named mapping opens the existing one if there is one, which only the last error
// tells. A mapping newly made here therefore counts as a failure. The handle and view may be set
// even then; End releases them.
bool CPresentationHelper::MapBlock() {
    m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    static_cast<DWORD>(Block::kBlockSize), Block::kName);
    // Read at once, before MapViewOfFile can overwrite it.
    const DWORD dwError = GetLastError();
    if (m_hMapping != nullptr)
        m_pView = static_cast<unsigned char*>(MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, Block::kBlockSize));
    return m_pView != nullptr && dwError == ERROR_ALREADY_EXISTS;
}

// One timer tick. The command is handled before the outbox is served, so its answer can leave in
// the same turn if nothing is queued ahead of it and the callback slot is free.
void CPresentationHelper::Turn() {
    if (!m_bRunning) return;
    if (!ProcessRuns(m_dwProcessId)) {
        End("ended from outside", false, 0);
        return;
    }
    if (!m_bMapped) {
        m_bMapped = true;
        if (!MapBlock()) {
            End("found no block made by the plug-in", true, 1);
            return;
        }
        Queue(Message(Block::Cb::kInitialised, m_script.dwInitResult));
    }
    unsigned char* pCallback = m_pView + Block::kCallbackOffset;
    Block::WriteWord(pCallback, Block::Cb::kPollCounter, 0);
    if (Block::ReadWord(m_pView, Block::Cmd::kCode) != 0) {
        // Copied out first, because clearing the code word marks the slot as empty for the next
        // command; Handle then works on bytes that cannot change under it.
        unsigned char command[Block::kCommandSize];
        std::memcpy(command, m_pView, Block::kCommandSize);
        Block::WriteWord(m_pView, Block::Cmd::kCode, 0);
        Handle(command);
        // A stop command has unmapped the view by now.
        if (!m_bRunning) return;
    }
    WriteNext();
}

// Each command is logged as text before it takes effect, so the expect step can see the last one
// even after the helper has ended.
void CPresentationHelper::Handle(const unsigned char* pCommand) {
    const DWORD dwCode = Block::ReadWord(pCommand, Block::Cmd::kCode);
    switch (dwCode) {
        case Block::Cmd::kStop:
            m_commands.push_back("stop");
            End("stopped", true, 0);
            return;
        case Block::Cmd::kOpen: {
            const auto path = Block::ReadText<std::wstring>(pCommand, Block::Cmd::kPath, Block::kTextChars);
            const auto folder = Block::ReadText<std::wstring>(pCommand, Block::Cmd::kCacheFolder, Block::kTextChars);
            m_commands.push_back("open " + Utf8(path) + " into " + Utf8(folder) + " attribute " +
                                 std::to_string(Block::ReadWord(pCommand, Block::Cmd::kAttribute)));
            Open(path, folder);
            return;
        }
        case Block::Cmd::kPrevious:
        case Block::Cmd::kNext: {
            const bool bNext = dwCode == Block::Cmd::kNext;
            m_commands.push_back(bNext ? "next" : "previous");
            // The result is queued ahead of the slide change. On slide 4 of 4, "next" still
            // reports success, but nTo is 5 and no move follows; with nothing open the result is
            // 0.
            Queue(Message(bNext ? Block::Cb::kNextResult : Block::Cb::kPreviousResult,
                          m_nCount > 0 ? Block::Cb::kSuccess : 0));
            const int nTo = m_nSlide + (bNext ? 1 : -1);
            if (m_nCount > 0 && nTo >= 1 && nTo <= m_nCount) MoveTo(nTo);
            return;
        }
        case Block::Cmd::kGoTo: {
            const DWORD dwSlide = Block::ReadWord(pCommand, Block::Cmd::kSlide);
            m_commands.push_back("go to " + std::to_string(dwSlide));
            // A number out of range is dropped without a callback. With nothing open the count is
            // 0 and no number passes.
            if (dwSlide >= 1 && dwSlide <= static_cast<DWORD>(m_nCount)) MoveTo(static_cast<int>(dwSlide));
            return;
        }
        default:
            m_commands.push_back("unknown " + std::to_string(dwCode));
            return;
    }
}

// The export runs inside the turn, so no further command is taken until it ends. A failure leaves
// the current slide, count and window as they were and only queues the result.
void CPresentationHelper::Open(const std::wstring& path, const std::wstring& folder) {
    const ExportResult result = ExportSlides(path, folder);
    if (result.dwResult != 0 || result.nCount == 0) {
        // An export that reported success but left no slide file is answered as not exported.
        const DWORD dwResult = result.dwResult != 0 ? result.dwResult : kNotExported;
        Note("could not open " + Utf8(path) + ": " + std::to_string(dwResult));
        Queue(Message(Block::Cb::kOpenResult, dwResult, static_cast<DWORD>(result.hr)));
        return;
    }
    m_nCount = result.nCount;
    m_dwWidth = result.dwWidth;
    m_dwHeight = result.dwHeight;
    m_nSlide = 1;
    if (m_hShow == nullptr || !IsWindow(m_hShow)) {
        m_hShow = win::sim::AddForeignWindow(kShowClass, m_dwProcessId);
        win::sim::SetWindowTitle(m_hShow, L"Slide Show - " + Util::FS::GetFileName(path.c_str()).str());
    }
    Paint();
    Note("shows " + Utf8(path) + ": " + std::to_string(m_nCount) + " slide(s) of " + std::to_string(m_dwWidth) + "x" +
         std::to_string(m_dwHeight));
    // The scripted result is sent even though the export worked, so a scenario can give the
    // plug-in another outcome with the window and sizes filled in.
    Message opened(Block::Cb::kOpenResult, m_script.dwShowResult);
    opened.bWindow = true;
    opened.dwSlide = 1;
    opened.dwCount = static_cast<DWORD>(m_nCount);
    opened.dwWidth = m_dwWidth;
    opened.dwHeight = m_dwHeight;
    Queue(opened);
}

// The caller has to keep nSlide within 1 to m_nCount; it is not checked here.
void CPresentationHelper::MoveTo(int nSlide) {
    m_nSlide = nSlide;
    Paint();
    Message changed(Block::Cb::kSlideChanged);
    changed.dwSlide = static_cast<DWORD>(nSlide);
    Queue(changed);
}

// Centres the slide on the first monitor without scaling: 960 by 720 on a 1920 by 1080 monitor at
// the origin lands at (480, 180). The monitors are asked each time, so a display change takes
// effect at the next paint.
void CPresentationHelper::Paint() {
    if (m_hShow == nullptr) return;
    const auto monitors = win::sim::Monitors();
    const RECT rcMonitor = monitors.empty() ? RECT{0, 0, 1920, 1080} : monitors.front().rcMonitor;
    const LONG cx = static_cast<LONG>(m_dwWidth), cy = static_cast<LONG>(m_dwHeight);
    const LONG x = rcMonitor.left + (rcMonitor.right - rcMonitor.left - cx) / 2;
    const LONG y = rcMonitor.top + (rcMonitor.bottom - rcMonitor.top - cy) / 2;
    SetWindowPos(m_hShow, nullptr, x, y, cx, cy, SWP_NOZORDER);
    ShowWindowColour(m_hShow, RECT{x, y, x + cx, y + cy}, SlideColour(m_nSlide));
}

void CPresentationHelper::Queue(Message message) { m_outbox.push_back(std::move(message)); }

// Sends at most one message. A non-zero code word means the slot is still occupied, and the queued
// messages then wait in order for a later turn.
void CPresentationHelper::WriteNext() {
    if (m_outbox.empty() || m_pView == nullptr) return;
    unsigned char* pCallback = m_pView + Block::kCallbackOffset;
    if (Block::ReadWord(pCallback, Block::Cb::kCode) != 0) return;  // the plug-in has not taken the last
    const Message message = std::move(m_outbox.front());
    m_outbox.pop_front();
    // Saved because the memset below would wipe it along with the old message.
    const DWORD dwCounter = Block::ReadWord(pCallback, Block::Cb::kPollCounter);
    std::memset(pCallback, 0, Block::kCallbackSize);
    Block::WriteWord(pCallback, Block::Cb::kPollCounter, dwCounter);
    Block::WriteWord(pCallback, Block::Cb::kResult, message.dwResult);
    Block::WriteWord(pCallback, Block::Cb::kValue, message.dwValue);
    // The handle is read at writing time, not when the message was queued, and goes out as one
    // 32-bit word.
    if (message.bWindow)
        Block::WriteWord(pCallback, Block::Cb::kWindow,
                         static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_hShow)));
    Block::WriteWord(pCallback, Block::Cb::kSlide, message.dwSlide);
    Block::WriteWord(pCallback, Block::Cb::kSlideCount, message.dwCount);
    Block::WriteWord(pCallback, Block::Cb::kWidth, message.dwWidth);
    Block::WriteWord(pCallback, Block::Cb::kHeight, message.dwHeight);
    Block::WriteText(pCallback, Block::Cb::kText, Block::Cb::kTextBytes / 2, message.text.c_str());
    // Written last: the code marks the slot as filled, so it must not appear before the fields it
    // announces.
    Block::WriteWord(pCallback, Block::Cb::kCode, message.dwCode);
}

void CPresentationHelper::ShowState(DWORD dwValue) { Queue(Message(Block::Cb::kShowState, dwValue)); }

void CPresentationHelper::Activate() {
    Message message(Block::Cb::kActivateWindow);
    message.bWindow = true;
    Queue(message);
}

void CPresentationHelper::NotCapturable() { Queue(Message(Block::Cb::kNotCapturable)); }

void CPresentationHelper::OfficeError(const std::wstring& text) {
    Message message(Block::Cb::kOfficeError);
    message.bWindow = true;
    message.text = text;
    Queue(message);
}

// Ends the process with exit code 1 and no callback; messages still queued are discarded.
void CPresentationHelper::Gone() {
    if (!m_bRunning) return;
    End("gone", true, 1);
}

// The common way out for a stop, an outside end, a failed mapping and destruction. Clearing
// m_bRunning first turns later calls into no-ops, so the releases below run once. bTerminate is
// false where the process is already gone or the host itself stops.
void CPresentationHelper::End(const char* why, bool bTerminate, UINT uExitCode) {
    if (!m_bRunning) return;
    m_bRunning = false;
    if (m_timer != 0)
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current()) pLoop->CancelTimer(m_timer);
    m_timer = 0;
    m_outbox.clear();
    if (m_hShow != nullptr && IsWindow(m_hShow)) DestroyWindow(m_hShow);
    // The view goes before its mapping; the null pointer left behind keeps WriteNext off unmapped
    // memory.
    if (m_pView != nullptr) UnmapViewOfFile(m_pView);
    m_pView = nullptr;
    if (m_hMapping != nullptr) CloseHandle(m_hMapping);
    m_hMapping = nullptr;
    if (bTerminate) {
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, m_dwProcessId)) {
            TerminateProcess(h, uExitCode);
            CloseHandle(h);
        }
    }
    Note(std::string("process ") + std::to_string(m_dwProcessId) + " ends: " + why);
}

// --- the program ---

CPresentationHelpers::CPresentationHelpers(const std::wstring& pluginName, CTimeline* pTimeline)
    : m_path(ProgramPath(pluginName)), m_pTimeline(pTimeline) {
    // Each launch makes a new helper with the script as set at that moment. The callback holds
    // `this`, so it has to be withdrawn before the object dies.
    win::sim::RegisterProgram(m_path, [this](DWORD dwProcessId) {
        m_helpers.push_back(std::make_unique<CPresentationHelper>(dwProcessId, m_script, m_pTimeline));
    });
    g_current = this;
}

CPresentationHelpers::~CPresentationHelpers() {
    // Launches are cut off first; then the helpers end and note it in the timeline, which must
    // still exist.
    win::sim::RegisterProgram(m_path, nullptr);
    m_helpers.clear();
    CPresentationHelpers* self = this;
    // Clears the pointer only if it still names this object, so a newer instance stays reachable.
    g_current.compare_exchange_strong(self, nullptr);
}

CPresentationHelpers* CPresentationHelpers::Current() { return g_current.load(); }

std::wstring CPresentationHelpers::ProgramPath(const std::wstring& pluginName) {
    return FS::ConvertToPureFile((pluginName + L":bin\\").c_str()).str() + L"OrbExternal.exe";
}

// Looks only at the latest helper; an earlier one that still runs is not returned.
CPresentationHelper* CPresentationHelpers::Running() {
    CPresentationHelper* pLast = Last();
    return pLast != nullptr && pLast->IsRunning() ? pLast : nullptr;
}

// --- the steps ---

namespace {

CPresentationHelper* RunningHelper(StepResult& r) {
    CPresentationHelpers* pHelpers = CPresentationHelpers::Current();
    CPresentationHelper* pHelper = pHelpers != nullptr ? pHelpers->Running() : nullptr;
    if (pHelper == nullptr) {
        r.passed = false;
        r.message = "no presentation helper runs";
    }
    return pHelper;
}

bool ParseHelperScript(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t initResult = 300, showResult = 300, turnMs = 50;
    // Remembers which fields were given, so that the defaults above do not overwrite values
    // scripted earlier.
    const bool bInit = fields.Has("initResult"), bShow = fields.Has("showResult"), bTurn = fields.Has("turnMs");
    fields.UInt("initResult", initResult, 0xFFFFFFFFu, false);
    fields.UInt("showResult", showResult, 0xFFFFFFFFu, false);
    fields.UInt("turnMs", turnMs, 10000, false);
    if (!fields.Ok()) return false;
    if (bTurn && turnMs == 0) return fields.Fail("turnMs", "must be above 0");
    step.description = "presentation helper script";
    step.run = [=](StepContext& ctx) {
        StepResult r;
        CPresentationHelpers* pHelpers = CPresentationHelpers::Current();
        if (pHelpers == nullptr) return FailedStep("no presentation helper program in this host");
        // Changes the script for later launches and, if a helper runs, that helper's own. Once it
        // has taken its first turn, the init result has been queued and only the show result can
        // still matter to it.
        for (PresentationHelperScript* pScript :
             {&pHelpers->Script(), pHelpers->Running() != nullptr ? &pHelpers->Running()->Script() : nullptr}) {
            if (pScript == nullptr) continue;
            if (bInit) pScript->dwInitResult = static_cast<DWORD>(initResult);
            if (bShow) pScript->dwShowResult = static_cast<DWORD>(showResult);
            // The timer's period is fixed when a helper starts, so a new turn time matters only
            // for later launches.
            if (bTurn && pScript == &pHelpers->Script()) pScript->dwTurnMs = static_cast<DWORD>(turnMs);
        }
        r.message = "init " + std::to_string(pHelpers->Script().dwInitResult) + ", show " +
                    std::to_string(pHelpers->Script().dwShowResult);
        ctx.timeline.Add(kCategory, "script: " + r.message);
        return r;
    };
    return true;
}

bool ParseHelperEvent(CJsonObject& fields, ScenarioStep& step) {
    std::string event, text;
    std::uint64_t value = 300;
    fields.String("event", event, true);
    // `event` must be read first, as it decides whether `value` is required.
    fields.UInt("value", value, 0xFFFFFFFFu, event == "show state");
    fields.String("text", text, false);
    if (!fields.Ok()) return false;
    if (event != "show state" && event != "activate" && event != "not capturable" && event != "office error" &&
        event != "gone")
        return fields.Fail("event", "is none of show state, activate, not capturable, office error, gone");
    step.description = "presentation helper: " + event;
    step.run = [=](StepContext& ctx) {
        StepResult r;
        CPresentationHelper* pHelper = RunningHelper(r);
        if (pHelper == nullptr) return r;
        if (event == "show state") pHelper->ShowState(static_cast<DWORD>(value));
        else if (event == "activate") pHelper->Activate();
        else if (event == "not capturable") pHelper->NotCapturable();
        else if (event == "office error") pHelper->OfficeError(hearth::Utf8ToWide(text));
        else pHelper->Gone();
        ctx.timeline.Add(kCategory, event);
        return r;
    };
    return true;
}

bool ParseExpectHelper(CJsonObject& fields, ScenarioStep& step) {
    bool running = true;
    std::uint64_t slide = 0, slides = 0, started = 0;
    std::string lastCommand;
    const bool bRunning = fields.Has("running"), bSlide = fields.Has("slide"), bSlides = fields.Has("slides"),
               bStarted = fields.Has("started");
    fields.Bool("running", running, false);
    fields.UInt("slide", slide, 100000, false);
    fields.UInt("slides", slides, 100000, false);
    fields.UInt("started", started, 1000, false);
    fields.String("lastCommand", lastCommand, false);
    if (!fields.Ok()) return false;
    step.description = "expect presentation helper";
    step.expectation = true;
    step.run = [=](StepContext&) {
        StepResult r;
        CPresentationHelpers* pHelpers = CPresentationHelpers::Current();
        if (pHelpers == nullptr) return FailedStep("no presentation helper program in this host");
        CPresentationHelper* pHelper = pHelpers->Last();
        std::string seen = "started " + std::to_string(pHelpers->Started());
        if (pHelper != nullptr) {
            seen += ", " + std::string(pHelper->IsRunning() ? "running" : "ended") + ", slide " +
                    std::to_string(pHelper->Slide()) + " of " + std::to_string(pHelper->SlideCount());
            if (!pHelper->Commands().empty()) seen += ", last command \"" + pHelper->Commands().back() + "\"";
        }
        // An empty text means no check. Otherwise it is a prefix: "go to 1" also accepts "go to
        // 12", and "open" accepts any open command.
        const bool bLastMatches =
            lastCommand.empty() ||
            (pHelper != nullptr && !pHelper->Commands().empty() && pHelper->Commands().back().rfind(lastCommand, 0) == 0);
        // A field not given matches whatever the state. "running": false also passes when no
        // helper was ever started, while a given slide or slides then fails. Both keep their last
        // values after the helper ends, since End does not reset them.
        const bool bOk = (!bStarted || pHelpers->Started() == started) &&
                         (!bRunning || (pHelper != nullptr && pHelper->IsRunning()) == running) &&
                         (!bSlide || (pHelper != nullptr && pHelper->Slide() == static_cast<int>(slide))) &&
                         (!bSlides || (pHelper != nullptr && pHelper->SlideCount() == static_cast<int>(slides))) &&
                         bLastMatches;
        if (!bOk) return FailedStep("the helper: " + seen);
        r.message = seen;
        return r;
    };
    return true;
}

}  // namespace

// Each kind checks its fields when parsed but looks up the helper only when the step runs, so a
// scenario may hold steps for a helper not yet started.
void AddPresentationHelperSteps(CStepKinds& kinds) {
    kinds.Add("presentation helper", ParseHelperScript);
    kinds.Add("helper event", ParseHelperEvent);
    kinds.Add("expect helper", ParseExpectHelper);
}

}  // namespace host

/*
 * Both parsers turn a step's JSON fields into a closure that runs later, so parsing itself starts
 * nothing. The start step calls the group entry once and compares the boxes and the chooser before
 * and after, so those two findings belong to that call alone. The answer step works the chooser
 * through its own controls, which needs a chooser showing at that moment, for instance one that an
 * earlier start step brought up. A step that gets its outcome also notes it on the timeline.
 */
#include "GroupEntrySteps.h"

#include <cstdint>
#include <optional>
#include <string>

#include "DataText.h"
#include "HostCore.h"
#include "IConfGroupEntry.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ShareScreenWin.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/GroupVideoService.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace host {

namespace {

// Bound given to the 64-bit field reads so that the later casts to DWORD keep the value:
// 4294967295 still fits, while 4294967296 would turn into 0.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxStartType = 9;
constexpr DWORD kSessionGroup = 3;
constexpr DWORD kShareModeMonitor = 3;

// One parsed start step. The optional members keep "not given" apart from a given false or 0:
// without "box" nothing is checked, while "box": false demands that no box shows.
struct GroupStart {
    DWORD dwUin = 0;
    INT eStartType = 0;
    std::optional<std::string> filePath;
    std::optional<DWORD> groupVideoState;
    // Compared as text with HresultText, so the spelling has to agree exactly, letter case
    // included.
    std::optional<std::string> result;
    std::optional<bool> box;
    std::optional<bool> session;
    std::optional<bool> chooser;
};

// The plug-in's chooser window while it shows, else null.
CJMComPtr<IZKElement> ShownChooser() {
    CJMComPtr<IZKElement> spChooser = zk::sim::FindInOpenWindows(L"CFChooseWindowWnd");
    // The search can also return a chooser that is hidden or already destroyed; both count as not
    // showing.
    if (!spChooser || zk::sim::StateOf(spChooser).hidden || zk::sim::StateOf(spChooser).destroyed) return nullptr;
    return spChooser;
}

// The user's answer in the chooser shown: flag 0 its "ExitBtn"; flag 1 a click on the
// thumbnail of the monitor, then "FinishBtn". An empty text when it was given, else what failed.
std::string AnswerShownChooser(INT nFlag, DWORD hMonitor) {
    const CJMComPtr<IZKElement> spChooser = ShownChooser();
    if (!spChooser) return "no chooser shows";
    if (nFlag == 0) return zk::sim::Click(zk::sim::FindElement(spChooser, L"ExitBtn")) ? "" : "no \"ExitBtn\"";
    const CJMComPtr<IZKElement> spList = zk::sim::FindElement(spChooser, L"WindowListFrame");
    for (const CJMComPtr<IZKElement>& spChild : zk::sim::ChildrenOf(spList)) {
        // Children that are no thumbnails, or that give no target, are passed over by the test
        // below.
        CJMComPtr<ICFWindowThumbnail> spThumb = com::QueryTo<ICFWindowThumbnail>(spChild.p());
        HANDLE hTarget = nullptr;
        // A scenario carries the monitor as 32 bits, so the handle goes through an integer of
        // pointer size and is then cut to its low 32 bits: handle 0x10001 matches "monitor" 65537.
        if (!spThumb || FAILED(spThumb->GetTarget(&hTarget)) ||
            static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hTarget)) != hMonitor)
            continue;
        // The framework's picture says it was selected.
        zk::sim::FireEvent(zk::sim::FindElement(spChild, L"Thumbnail"), 1);
        // The first matching thumbnail ends the search. It has to be selected before this click,
        // which finishes the chooser with the selection made.
        return zk::sim::Click(zk::sim::FindElement(spChooser, L"FinishBtn")) ? "" : "no \"FinishBtn\"";
    }
    // Also the outcome when the list has no children at all.
    return "no thumbnail shows monitor " + std::to_string(hMonitor);
}

// Adds to the message and never sets passed back to true, so several missed expectations of one
// step are all named.
void Expect(StepResult& r, bool ok, const std::string& what) {
    if (ok) return;
    r.passed = false;
    r.message += "; expected " + what;
}

StepResult RunGroupStart(const GroupStart& s, StepContext& ctx) {
    StepResult r;
    CJMComPtr<IConfGroupEntry> spEntry;
    // Without the entry the step fails even when it states no expectation, since there is nothing
    // to call.
    if (FAILED(ctx.core.GetService(com::IidOf<IConfGroupEntry>(), spEntry.ppv())) || !spEntry) {
        r.passed = false;
        r.message = "no group conference entry";
        return r;
    }
    // Set before StartConf so that the call already finds this state; a given 0 is set too.
    if (s.groupVideoState) {
        CJMComPtr<IGroupVideoService> spGroupVideo;
        if (SUCCEEDED(ctx.core.GetService(com::IidOf<IGroupVideoService>(), spGroupVideo.ppv())) && spGroupVideo)
            spGroupVideo->SetState(s.dwUin, *s.groupVideoState);
    }
    // Stays null without "filePath", and StartConf then gets null options. A given but empty path
    // still asks for an options object.
    CJMComPtr<IJMData> spOptions;
    if (s.filePath) {
        spOptions = Util::Data::NewData();
        if (spOptions) spOptions->SetString("strFilePath", hearth::Utf8ToWide(*s.filePath).c_str());
    }

    // Earlier steps may have left boxes in the list: with 2 recorded before the call, only a size
    // above 2 afterwards counts as a box of this call.
    const std::size_t boxesBefore = vovido::sim::MessageBoxes().size();
    // A chooser that is already open must not count as started by this call, so "chooser" is met
    // as true only if none showed before and one shows after.
    const bool chooserBefore = ShownChooser() != nullptr;
    const HRESULT hr = spEntry->StartConf(s.dwUin, s.eStartType, spOptions);
    const bool boxShown = vovido::sim::MessageBoxes().size() > boxesBefore;
    const bool chooserStarted = !chooserBefore && ShownChooser() != nullptr;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    // Asked after StartConf. A missing service, a failed look-up and a null session all count as
    // no session, and the order of the tests keeps null pointers from being used.
    const bool hasSession = SUCCEEDED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) && spService &&
                            SUCCEEDED(spService->GetSession(s.dwUin, kSessionGroup, &spSession)) && spSession;

    r.message = "StartConf returned " + HresultText(hr) + (boxShown ? ", a box" : "") +
                (chooserStarted ? ", the chooser started" : "") + (hasSession ? ", a session" : ", no session");
    // Written before the expectations are checked, so the timeline holds the bare outcome and the
    // missed expectations stand only in the step's result.
    ctx.timeline.Add("group chat", "conference button of group " + std::to_string(s.dwUin) + ", start type " +
                                       std::to_string(s.eStartType) + ": " + r.message);
    // A failing HRESULT does not fail the step by itself; it matters only when "result" was given
    // and differs.
    if (s.result) Expect(r, HresultText(hr) == *s.result, "result " + *s.result);
    if (s.box) Expect(r, boxShown == *s.box, *s.box ? "a box" : "no box");
    if (s.session) Expect(r, hasSession == *s.session, *s.session ? "a session" : "no session");
    if (s.chooser) Expect(r, chooserStarted == *s.chooser, *s.chooser ? "the chooser started" : "no chooser");
    return r;
}

// Reads the fields into plain locals first; only those that were present then move into the
// optionals of GroupStart.
bool ParseGroupStart(CJsonObject& fields, ScenarioStep& step) {
    GroupStart s;
    std::uint64_t uin = 0, startType = 0, groupVideoState = 0;
    std::string filePath, result;
    bool box = false, session = false, chooser = false;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("startType", startType, kMaxStartType, true);
    fields.String("filePath", filePath, false);
    fields.UInt("groupVideoState", groupVideoState, kMaxDWord, false);
    fields.String("result", result, false);
    fields.Bool("box", box, false);
    fields.Bool("session", session, false);
    fields.Bool("chooser", chooser, false);
    if (!fields.Ok()) return false;
    // The reads bound the number only from above, so 0 needs its own refusal.
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    s.dwUin = static_cast<DWORD>(uin);
    s.eStartType = static_cast<INT>(startType);
    if (fields.Has("filePath")) s.filePath = filePath;
    if (fields.Has("groupVideoState")) s.groupVideoState = static_cast<DWORD>(groupVideoState);
    if (fields.Has("result")) s.result = result;
    if (fields.Has("box")) s.box = box;
    if (fields.Has("session")) s.session = session;
    if (fields.Has("chooser")) s.chooser = chooser;
    // Tests whether the optionals are present, not their values: "session": false makes this an
    // expectation as well.
    step.expectation = s.result || s.box || s.session || s.chooser;
    step.description = "group " + std::to_string(uin) + "'s conference button, start type " +
                       std::to_string(startType) +
                       (s.groupVideoState ? " (group video state " + std::to_string(*s.groupVideoState) + ")" : "");
    // The parsed values are captured by copy, because the step runs after this function and its
    // locals are gone.
    step.run = [s](StepContext& ctx) { return RunGroupStart(s, ctx); };
    return true;
}

bool ParseChooserAnswer(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t flag = 0, shareMode = 0, monitor = 0;
    fields.UInt("flag", flag, 1, true);
    // Whether a field is required depends on those read before it, so the order flag, "shareMode",
    // "monitor" matters. With flag 0 neither of the other two is needed.
    fields.UInt("shareMode", shareMode, 3, flag == 1);
    fields.UInt("monitor", monitor, kMaxDWord, flag == 1 && shareMode == kShareModeMonitor);
    if (!fields.Ok()) return false;
    // The read above admits 0 to 3; with flag 1 a value such as 2 gets that far and is refused
    // here.
    if (flag == 1 && shareMode != kShareModeMonitor) return fields.Fail("shareMode", "the chooser offers monitors (3)");
    const INT nFlag = static_cast<INT>(flag);
    const DWORD dwShareMode = static_cast<DWORD>(shareMode);
    const DWORD hMonitor = static_cast<DWORD>(monitor);
    step.description = nFlag == 1 ? "the user chooses share mode " + std::to_string(shareMode) +
                                        (dwShareMode == kShareModeMonitor ? ", monitor " + std::to_string(monitor) : "")
                                  : "the user closes the window chooser";
    step.run = [nFlag, hMonitor](StepContext& ctx) {
        StepResult r;
        const std::string failure = AnswerShownChooser(nFlag, hMonitor);
        // A failed answer returns before the timeline entry, so the timeline shows only answers
        // that were given.
        if (!failure.empty()) {
            r.passed = false;
            r.message = failure;
            return r;
        }
        r.message = nFlag == 1 ? "monitor " + std::to_string(hMonitor) + " chosen in the chooser" : "the chooser left";
        ctx.timeline.Add("chooser", r.message);
        return r;
    };
    return true;
}

}  // namespace

void AddGroupEntrySteps(CStepKinds& kinds) {
    kinds.Add("group chat start", ParseGroupStart);
    kinds.Add("chooser answer", ParseChooserAnswer);
}

}  // namespace host

/*
 * Draws open windows as PNG files into one folder, either when a scenario step runs or once at the
 * end of a run. Parsing checks the fields and stores a closure in the step; when run, the closure
 * looks up the windows and hands them to Draw, which makes the folder, writes the pictures and
 * adds a timeline line per window. The folder and the step counter live in one static object, so
 * SetSnapshotFolder has to be called before a step runs; while the folder is empty nothing is
 * drawn.
 */
#include "SnapshotSteps.h"

#include <filesystem>
#include <vector>

#include "Timeline.h"
#include "WindowPicture.h"
#include "hearth/StrConv.h"
#include "zk/sim.h"

namespace host {

namespace {

struct SnapshotWorld {
    std::string folder;
    unsigned taken = 0;  // snapshot steps so far, for the default names
};

SnapshotWorld& World() {
    static SnapshotWorld world;  // UI thread only
    return world;
}

// Takes a final ".png" off so that callers can put a number before the extension: "a.png" becomes
// "a", then "a-1.png". The comparison is case-sensitive, and the strict size test leaves a name
// that is just ".png" as it is.
std::string WithoutPng(std::string name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return name;
}

// A folder that already exists is no error for create_directories, so this can run before every
// drawing. The error_code overload reports failure through `ec` instead of throwing.
bool MakeFolder(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(World().folder, ec);
    if (!ec) return true;
    error = "cannot make the folder " + World().folder + ": " + ec.message();
    return false;
}

// An empty name collects every open window that offers IZKElement. A given name stops at the first
// match, so the result then has at most one entry even when several windows share the name.
std::vector<CJMComPtr<IZKElement>> WindowsNamed(const std::wstring& name) {
    std::vector<CJMComPtr<IZKElement>> out;
    for (const CJMComPtr<IZKWin>& spWin : zk::sim::OpenWindows()) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spWin.p());
        if (spElement && (name.empty() || zk::sim::StateOf(spElement).name == name)) out.push_back(spElement);
        if (!name.empty() && !out.empty()) break;
    }
    return out;
}

// Draws the windows as <base>.png, or <base>-N.png when there are several (a window without a
// size is noted, not drawn); the number drawn, or -1 with `error`.
int Draw(const std::vector<CJMComPtr<IZKElement>>& windows, const std::string& base, CTimeline& timeline,
         std::string& error) {
    if (!MakeFolder(error)) return -1;
    int drawn = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The number is the window's place in the list, not a count of pictures: if the second of
        // three windows has no size, the files are "-1" and "-3".
        const std::string file = base + (windows.size() > 1 ? "-" + std::to_string(i + 1) : "") + ".png";
        const std::string path = (std::filesystem::path(World().folder) / file).string();
        long cx = 0, cy = 0;
        const std::string name = hearth::WideToUtf8(zk::sim::StateOf(windows[i]).name);
        RECT rc{};
        windows[i]->GetRect(&rc);
        if (rc.right <= rc.left || rc.bottom <= rc.top) {
            timeline.Add("snapshot", "window \"" + name + "\" has no size: not drawn");
            continue;
        }
        if (!DrawWindowPicture(windows[i], path, cx, cy, error)) {
            // Drawing stops at the first failure; pictures and timeline lines made before it
            // remain.
            error = "window \"" + name + "\": " + error;
            return -1;
        }
        timeline.Add("snapshot", path + ": window \"" + name + "\", " + std::to_string(cx) + " x " +
                                     std::to_string(cy));
        ++drawn;
    }
    return drawn;
}

bool ParseSnapshot(CJsonObject& fields, ScenarioStep& step) {
    std::string window, file;
    fields.String("window", window, false);
    fields.String("file", file, false);
    if (!fields.Ok()) return false;
    // Has tells a given empty name from an absent one; without this test "window": "" would
    // quietly mean every open window.
    if (fields.Has("window") && window.empty()) return fields.Fail("window", "must not be empty");
    if (fields.Has("file") && !IsPlainFileName(file))
        return fields.Fail("file", "must be a plain file name (letters, digits, \"-\", \"_\", \".\")");
    const std::wstring wanted = hearth::Utf8ToWide(window);
    step.description = "snapshot of " + (window.empty() ? std::string("every open window") : "\"" + window + "\"");
    step.run = [wanted, window, file](StepContext& ctx) {
        if (World().folder.empty()) {
            StepResult r;
            // Returned without FailedStep, so the same scenario can also be run with no folder.
            r.message = "no picture drawn: no folder given (--snapshots)";
            return r;
        }
        // Counted before the lookup and even when "file" is given, so each run with a folder uses
        // a number: a first step with its own file name and a second without one gives
        // "snapshot-2".
        const unsigned number = ++World().taken;
        const std::vector<CJMComPtr<IZKElement>> windows = WindowsNamed(wanted);
        if (windows.empty())
            return FailedStep(window.empty() ? "no window is open" : "no open window \"" + window + "\"");
        std::string error;
        const int drawn = Draw(windows, file.empty() ? "snapshot-" + std::to_string(number) : WithoutPng(file),
                               ctx.timeline, error);
        if (drawn < 0) return FailedStep(error);
        if (drawn == 0) return FailedStep("no window with a size to draw");
        StepResult r;
        r.message = std::to_string(drawn) + " picture(s)";
        return r;
    };
    return true;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    // Slashes, backslashes and colons fail the list below, and this test removes "." and "..", so
    // a name that passes cannot point out of the folder.
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Two cases return an empty path: `error` is left untouched when no folder is set and filled when
// making it fails. The name is joined as given; IsPlainFileName is the check for it.
std::string SnapshotPath(const std::string& file, std::string& error) {
    if (World().folder.empty() || !MakeFolder(error)) return {};
    return (std::filesystem::path(World().folder) / (WithoutPng(file) + ".png")).string();
}

void SetSnapshotFolder(const std::string& folder) {
    World().folder = folder;
    World().taken = 0;
}

bool SnapshotAtEnd(CTimeline& timeline, std::string& error) {
    if (World().folder.empty()) return true;
    const std::vector<CJMComPtr<IZKElement>> windows = WindowsNamed(L"");
    if (windows.empty()) {
        timeline.Add("snapshot", "at the end: no window is open");
        return true;
    }
    // Zero pictures counts as success here, while the "snapshot" step fails when nothing could be
    // drawn.
    if (Draw(windows, "end", timeline, error) >= 0) return true;
    error = "snapshot at the end: " + error;
    return false;
}

void AddSnapshotSteps(CStepKinds& kinds) { kinds.Add("snapshot", ParseSnapshot); }

}  // namespace host

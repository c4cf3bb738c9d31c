/*
 * Provides scenario steps that check which picture a room member would be shown: the shared
 * screen, the share stream or a document page. Each parser checks its fields and stores a lambda;
 * when run, that lambda confirms the member is in the room, fetches the current picture, compares
 * what was asked and hands it to Draw, which writes a PNG if a snapshot folder is set. Share views
 * are also remembered by file name, so a later share view can be compared with an earlier one; the
 * screen and page views are not.
 */
#include "MemberViewSteps.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "DocShareServices.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "SnapshotSteps.h"
#include "Timeline.h"
#include "calyx/VideoEngineSim.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"

namespace host {

namespace {

// How long the screen view waits for the engine's thread to deliver a first picture.
constexpr int kScreenFrameWaits = 500;
// With 500 tries this makes about five seconds before the step gives up.
constexpr int kScreenFrameWaitMs = 10;

// One DWORD per pixel. The comparison of share views walks two of these with a single index, so
// pixels has to hold width times height entries.
struct Picture {
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    std::vector<DWORD> pixels;
};

// The pictures the share views of this run showed, by their file name.
std::map<std::string, Picture>& Shown() {
    static std::map<std::string, Picture> shown;
    return shown;
}

// Null if any link is missing: no room server, no script or no room in it. Callers get one test,
// and the shared pointer keeps the script alive while they read it.
std::shared_ptr<calyx::sim::VideoEngineScript> VideoScript() {
    auto spServers = CRoomServer::Current();
    std::shared_ptr<ConfAVGLogicScript> spScript = spServers ? spServers->Script() : nullptr;
    return spScript && spScript->room ? spScript->room->video : nullptr;
}

// Empty when the member is in the room, else why not.
std::string NotInRoom(std::uint64_t member) {
    // Looked up on each run, not at parsing, so members who joined or left through earlier steps
    // are taken into account.
    auto spServers = CRoomServer::Current();
    if (!spServers) return "no room servers";
    const std::vector<ULONGLONG> members = spServers->Members();
    if (std::find(members.begin(), members.end(), member) == members.end())
        return std::to_string(member) + " is not in the room";
    return {};
}

// Draws the picture into the snapshot `file` when a folder was given; false with `error`.
bool Draw(const Picture& picture, const std::string& file, const std::string& what, StepContext& ctx,
          std::string& error) {
    const std::string path = SnapshotPath(file, error);
    if (!error.empty()) return false;
    // No path and no error means no folder was given; the step then passes without writing
    // anything.
    if (path.empty()) return true;
    const HGTEXTURE hTexture = tessel::sim::TextureFromPixels(static_cast<int>(picture.dwWidth),
                                                              static_cast<int>(picture.dwHeight), picture.pixels);
    const bool written = hTexture != nullptr && tessel::sim::WritePng(hTexture, path);
    // Released before the result is looked at, so a failed write does not leak the texture.
    if (hTexture != nullptr) Tessel::ReleaseTexture(hTexture);
    if (!written) {
        error = "cannot write " + path;
        return false;
    }
    ctx.timeline.Add("snapshot", path + ": " + what + ", " + std::to_string(picture.dwWidth) + "x" +
                                     std::to_string(picture.dwHeight));
    return true;
}

// Call it after reading a step's own fields: the Ok test here then also catches their errors, and
// the callers need no test of their own.
bool ReadMemberAndFile(CJsonObject& fields, std::uint64_t& member, std::string& file) {
    fields.UInt("member", member, 0xFFFFFFFFu, true);
    fields.String("file", file, false);
    if (!fields.Ok()) return false;
    if (member == 0) return fields.Fail("member", "must not be 0");
    // Checks a name given in the scenario. The default name is filled in afterwards by the caller
    // from numbers and fixed text.
    if (fields.Has("file") && !IsPlainFileName(file))
        return fields.Fail("file", "must be a plain file name (letters, digits, \"-\", \"_\", \".\")");
    return true;
}

// "member screen view" {"member"; "width", "height", "file"}: the member, in the room, is
// relayed the own shared screen: the room has received pictures of it (the last of that size
// when given); with a folder (--snapshots) the last one, as the member's sub-video tile shows
// it, is drawn into "file" (default "<member>-screen-view").
bool ParseMemberScreenView(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t member = 0, width = 0, height = 0;
    std::string file;
    // 0, also the default, means that side is not checked.
    fields.UInt("width", width, 100000, false);
    fields.UInt("height", height, 100000, false);
    if (!ReadMemberAndFile(fields, member, file)) return false;
    if (file.empty()) file = std::to_string(member) + "-screen-view";
    step.expectation = true;
    step.description = "expect member " + std::to_string(member) + " to be shown the shared screen";
    step.run = [=](StepContext& ctx) {
        if (std::string why = NotInRoom(member); !why.empty()) return FailedStep(why);
        const ScreenWatcher& watch = CRoomServer::Current()->ScreenWatch();
        // Waits for the first picture alone; once one has arrived, the latest is used without
        // waiting for another. When the time runs out the step goes on to the empty-picture
        // failure below.
        for (int i = 0; i < kScreenFrameWaits && watch.frames == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kScreenFrameWaitMs));
        // Taken as one copy, so the size and the pixels used from here on belong to the same
        // picture.
        const ScreenWatcher::Picture last = watch.Last();
        if (last.pixels.empty()) return FailedStep("the room has no picture of the shared screen to relay");
        const Picture picture{last.dwWidth, last.dwHeight, last.pixels};
        const std::string size = std::to_string(picture.dwWidth) + " x " + std::to_string(picture.dwHeight);
        // Each side is tested by itself: width 640 with no height accepts 640 x 360 as well as 640
        // x 480.
        if ((width != 0 && width != picture.dwWidth) || (height != 0 && height != picture.dwHeight))
            return FailedStep(std::to_string(member) + " is shown a picture of " + size);
        StepResult r;
        r.message = std::to_string(member) + " is shown the shared screen, " + size;
        std::string error;
        if (!Draw(picture, file, std::to_string(member) + "'s sub-video tile", ctx, error)) return FailedStep(error);
        return r;
    };
    return true;
}

bool ParseMemberShareView(CJsonObject& fields, ScenarioStep& step) {
    // minChanged starts at 1, so "differsFrom" alone already demands at least one different pixel.
    std::uint64_t member = 0, width = 0, height = 0, minChanged = 1;
    std::string file, differsFrom;
    fields.UInt("width", width, 100000, false);
    fields.UInt("height", height, 100000, false);
    fields.String("differsFrom", differsFrom, false);
    fields.UInt("minChanged", minChanged, 100000000, false);
    if (!ReadMemberAndFile(fields, member, file)) return false;
    if (minChanged == 0) return fields.Fail("minChanged", "must be 1 or more");
    if (file.empty()) file = std::to_string(member) + "-share-view";
    // Tested after the default name is filled in, so member 20002 without "file" cannot name
    // "20002-share-view" either.
    if (file == differsFrom) return fields.Fail("differsFrom", "names an earlier view, not this one");
    step.expectation = true;
    step.description = "expect member " + std::to_string(member) + " to be shown the shared picture" +
                       (differsFrom.empty() ? "" : ", changed from \"" + differsFrom + "\"");
    step.run = [=](StepContext& ctx) {
        if (std::string why = NotInRoom(member); !why.empty()) return FailedStep(why);
        auto spVideo = VideoScript();
        if (!spVideo || spVideo->inputFrames.empty() || spVideo->lastFramePixels.empty())
            return FailedStep("the share stream has no picture to relay");
        // The size comes from the last frame's record and the pixels from the script's copy of the
        // last frame, so both have to be present.
        const calyx::sim::InputFrame& last = spVideo->inputFrames.back();
        Picture picture{last.dwWidth, last.dwHeight, spVideo->lastFramePixels};
        const std::string size = std::to_string(picture.dwWidth) + "x" + std::to_string(picture.dwHeight);
        if ((width != 0 && width != picture.dwWidth) || (height != 0 && height != picture.dwHeight))
            return FailedStep(std::to_string(member) + " is shown a picture of " + size);
        StepResult r;
        r.message = std::to_string(member) + " is shown the shared picture, " + size;
        if (!differsFrom.empty()) {
            // Found at run time, because the earlier view is stored only when its own step has run
            // and got as far as its end.
            auto before = Shown().find(differsFrom);
            if (before == Shown().end()) return FailedStep("no earlier view \"" + differsFrom + "\"");
            // The loop below uses one index for both pictures, so different sizes have to stop
            // here; otherwise it would compare unrelated pixels or read past the end.
            if (before->second.dwWidth != picture.dwWidth || before->second.dwHeight != picture.dwHeight)
                return FailedStep("the picture is " + size + ", \"" + differsFrom + "\" was another size");
            std::size_t changed = 0;
            for (std::size_t i = 0; i < picture.pixels.size(); ++i)
                if (picture.pixels[i] != before->second.pixels[i]) ++changed;
            r.message += ", " + std::to_string(changed) + " pixel(s) changed";
            // Too few changes fail the step but do not end it: the picture is still drawn and
            // remembered, so it can be looked at and compared with later. The failures above
            // return without storing anything.
            if (changed < minChanged) {
                r.passed = false;
                r.message += ", fewer than " + std::to_string(minChanged);
            }
        }
        std::string error;
        if (!Draw(picture, file, std::to_string(member) + "'s sub-video tile", ctx, error)) return FailedStep(error);
        // Last, since it empties the local picture. A view stored under the same name is replaced,
        // so "differsFrom" refers to the latest one.
        Shown()[file] = std::move(picture);
        return r;
    };
    return true;
}

bool ParseMemberPageView(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t member = 0, page = 0;
    std::string file, ability;
    fields.String("ability", ability, true);
    fields.UInt("page", page, 10000, true);
    if (!ReadMemberAndFile(fields, member, file)) return false;
    // Member 20002 and page 3 give "20002-page-3". The ability is not part of the name, so two
    // abilities need explicit names to keep both files.
    if (file.empty()) file = std::to_string(member) + "-page-" + std::to_string(page);
    step.expectation = true;
    step.description = "expect member " + std::to_string(member) + " to be shown page " + std::to_string(page) +
                       " from ability " + ability;
    step.run = [=](StepContext& ctx) {
        if (std::string why = NotInRoom(member); !why.empty()) return FailedStep(why);
        // Fetched when the step runs, so services set up by earlier steps are found.
        CDocShareServices* pServices = CDocShareServices::Current();
        if (pServices == nullptr) return FailedStep("no document-share services in this host");
        LONG nWidth = 0, nHeight = 0;
        Picture picture;
        // Asks for the picture as the ability hands it out; the step sets no expected size and
        // just reports the one it got.
        if (!pServices->PagePicture(ability, static_cast<int>(page), &nWidth, &nHeight, &picture.pixels))
            return FailedStep("ability " + ability + " handed out no picture of page " + std::to_string(page));
        picture.dwWidth = static_cast<DWORD>(nWidth);
        picture.dwHeight = static_cast<DWORD>(nHeight);
        StepResult r;
        r.message = std::to_string(member) + " is shown page " + std::to_string(page) + ", " +
                    std::to_string(nWidth) + "x" + std::to_string(nHeight);
        std::string error;
        if (!Draw(picture, file, std::to_string(member) + "'s page " + std::to_string(page), ctx, error))
            return FailedStep(error);
        return r;
    };
    return true;
}

}  // namespace

void AddMemberViewSteps(CStepKinds& kinds) {
    kinds.Add("member screen view", ParseMemberScreenView);
    kinds.Add("member share view", ParseMemberShareView);
    kinds.Add("member page view", ParseMemberPageView);
}

}  // namespace host

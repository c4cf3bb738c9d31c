/*
 * Parses the conference panel's scenario steps and supplies a listener that writes conference
 * events to the timeline. A parser checks its fields at load time and stores a closure; the
 * closure looks up the current room servers or the open window only when it runs, because neither
 * need exist while the scenario is being read. Room changes go through CRoomServer, device notices
 * and message boxes through the simulations. The listener is separate from the steps: it is
 * registered at the core, and the pointer returned then is needed to unregister it.
 */
#include "PanelSteps.h"

#include "DockSteps.h"

#include <string>

#include "HostCore.h"
#include "IJMConferenceEventExt.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "calyx/AVDeviceStateSim.h"
#include "calyx/VideoEngineSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "zk/MsgBoxExSim.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxUin = 0xFFFFFFFFu;
constexpr DWORD kCloseRequestEvent = 256;
constexpr BYTE kStateAudio = 2;
constexpr BYTE kStateVideo = 1;

bool ParseMemberLeaves(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxUin, true);
    if (!fields.Ok()) return false;
    // The range passed to UInt still admits 0, so it is refused here, as in the other member steps
    // below.
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    step.description = "member " + std::to_string(uin) + " leaves the room";
    // Only the number is captured. The servers are fetched per run, so a step that comes when no
    // room is up reports a failure instead of holding on to an old room.
    step.run = [uin](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return StepResult::Failure("no room servers");
        spServers->RemoveMember(uin);
        StepResult r;
        r.message = std::to_string(spServers->Members().size()) + " member(s) in the room";
        return r;
    };
    return true;
}

bool ParseMemberChanges(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, share = 0, speaking = 0;
    bool video = false;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.Bool("video", video, false);
    fields.UInt("share", share, 7, false);
    fields.UInt("speaking", speaking, kMaxUin, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // Presence decides, not value: "video": false and "share": 0 are real changes, although they
    // equal the defaults.
    const bool bState = fields.Has("video") || fields.Has("share");
    const bool bSpeaking = fields.Has("speaking");
    if (!bState && !bSpeaking) return fields.Fail("", "give \"video\", \"share\" or \"speaking\"");
    // Share state in the bits from 4 up, video or audio in the low ones. Share 3 with video on
    // gives 0x30 | 1 = 0x31; share 7 with video off gives 0x72, so the limit of 7 keeps the result
    // within a BYTE. Video and share travel together: a step that names only "share" also sends
    // video as off.
    const BYTE cFlag = static_cast<BYTE>((share << 4) | (video ? kStateVideo : kStateAudio));
    step.description = "member " + std::to_string(uin) + " changes" +
                       (bState ? ": video " + std::string(video ? "on" : "off") + ", share state " +
                                     std::to_string(share)
                               : "") +
                       (bSpeaking ? ", speaking " + std::to_string(speaking) : "");
    step.run = [=](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return StepResult::Failure("no room servers");
        // State goes first, and an unknown member ends the step here, so no speaking notice
        // follows a state change that was refused. With "speaking" alone cFlag is not used at all.
        if (bState && !spServers->ChangeMember(uin, cFlag))
            return StepResult::Failure("member " + std::to_string(uin) + " is not in the room");
        if (bSpeaking) spServers->MemberSpeaks(uin, static_cast<DWORD>(speaking));
        return StepResult{};
    };
    return true;
}

bool ParseMemberVideo(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, width = 640, height = 480, fps = 15;
    bool on = true, rotated = false, share = false;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.Bool("on", on, true);
    fields.Bool("share", share, false);
    fields.UInt("width", width, 4096, false);
    fields.UInt("height", height, 4096, false);
    fields.UInt("fps", fps, 120, false);
    fields.Bool("rotated", rotated, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // Filled in even for "on": false; the description then leaves the size and rate out. The casts
    // lose nothing, as the fields are limited to 4096 and 120.
    calyx::sim::VideoFeed feed;
    feed.dwWidth = static_cast<DWORD>(width);
    feed.dwHeight = static_cast<DWORD>(height);
    feed.dwFps = static_cast<DWORD>(fps);
    feed.bRotated = rotated;
    step.description = "member " + std::to_string(uin) + " turns " + (share ? "the video of its share " : "its video ") +
                       (on ? "on, " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                                 std::to_string(fps) + " frames a second" + (rotated ? ", rotated" : "")
                           : "off");
    step.run = [=](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return StepResult::Failure("no room servers");
        // "share" picks which of the member's two videos is switched. Both calls answer false in
        // the same way, so one failure text serves them.
        if (!(share ? spServers->SetMemberShareVideo(uin, on, feed) : spServers->SetMemberVideo(uin, on, feed)))
            return StepResult::Failure("member " + std::to_string(uin) + " is not in the room");
        return StepResult{};
    };
    return true;
}

// The device kinds of the host's hot-plug notices.
struct DeviceKind {
    // The word the scenario uses in "device"; dwEvt is the event number passed to PlugDevice for
    // it.
    const char* name;
    DWORD dwEvt;
};
constexpr DeviceKind kDeviceKinds[] = {{"camera", 0}, {"speaker", 1}, {"microphone", 3}};

bool ParseDevicePlugged(CJsonObject& fields, ScenarioStep& step) {
    std::string device, guid;
    std::uint64_t count = 1;
    bool plugged = true;
    fields.String("device", device, true);
    fields.String("guid", guid, true);
    fields.UInt("count", count, 64, true);
    fields.Bool("plugged", plugged, false);
    if (!fields.Ok()) return false;
    const DeviceKind* pKind = nullptr;
    // An unknown word leaves pKind null, which is refused below. The event number is then copied
    // out, so the closure needs no pointer into the table.
    for (const DeviceKind& kind : kDeviceKinds)
        if (device == kind.name) pKind = &kind;
    if (pKind == nullptr) return fields.Fail("device", "is \"camera\", \"speaker\" or \"microphone\"");
    const DWORD dwEvt = pKind->dwEvt;
    step.description = "a " + device + " \"" + guid + "\" is " + (plugged ? "plugged in" : "unplugged") + ", " +
                       std::to_string(count) + " now";
    step.run = [=](StepContext&) {
        // Event 0 is the camera, the one kind the room servers are told of too. They learn of it
        // before PlugDevice raises the notice, so whoever reacts to the notice finds them up to
        // date. Without room servers this part is skipped and the step still goes on.
        if (dwEvt == 0)
            if (std::shared_ptr<CRoomServer> spServers = CRoomServer::Current())
                spServers->PlugCamera(hearth::Utf8ToWide(guid), plugged);
        calyx::sim::PlugDevice(dwEvt, plugged ? TRUE : FALSE, hearth::Utf8ToWide(guid), static_cast<INT>(count));
        StepResult r;
        r.message = std::to_string(calyx::sim::DeviceStateSessionCount()) + " session(s) told";
        return r;
    };
    return true;
}

// The user's close of the conference window: a click on its close button, then the window's
// close request (256) with a bag; the window goes only when "bCancelClose" reads FALSE. With
// "box" ("ok" or "cancel") one box is expected and answered so, its check box left as "ticked"
// says; without it no box may open.
bool ParseCloseConferenceWindow(CJsonObject& fields, ScenarioStep& step) {
    std::string box;
    bool ticked = false;
    fields.String("box", box, false);
    fields.Bool("ticked", ticked, false);
    if (!fields.Ok()) return false;
    // Separates "no box expected" from a box answer; the empty default of the string is never
    // taken as an answer.
    const bool expectBox = fields.Has("box");
    if (expectBox && box != "ok" && box != "cancel") return fields.Fail("box", "\"ok\" or \"cancel\"");
    if (!expectBox && fields.Has("ticked")) return fields.Fail("ticked", "goes with \"box\"");
    // The step can fail on its outcome, not only on a missing window: r.passed is set from the
    // number of boxes below.
    step.expectation = true;
    step.description = "the user closes the conference window" +
                       (expectBox ? ", answering its box " + box + (ticked ? " (ticked)" : " (not ticked)")
                                  : std::string(", no box expected"));
    step.run = [expectBox, box, ticked](StepContext& ctx) {
        CJMComPtr<IZKElement> spWin = zk::sim::FindInOpenWindows(L"CFMainWin");
        if (!spWin) return StepResult::Failure("no conference window is open");
        CJMComPtr<IZKElement> spClose = zk::sim::FindElement(spWin, L"closebutton");
        if (!spClose) return StepResult::Failure("the conference window has no \"closebutton\"");
        zk::sim::Click(spClose);
        ctx.timeline.Add("user", "click \"closebutton\"");
        // The simulation's list also holds boxes of earlier steps. With 3 listed before and 4
        // after, only index 3 is reported and counted.
        const std::size_t boxesBefore = zk::sim::MsgBoxesEx().size();
        // Queued before the event is fired, because a box opened by the handler needs its answer
        // while FireEvent is still running. 1 stands for ok, 2 for cancel.
        if (expectBox) zk::sim::QueueMsgBoxExAnswer({box == "ok" ? 1 : 2, ticked, nullptr});
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (!spBag) return StepResult::Failure("out of memory");
        zk::sim::FireEvent(spWin, kCloseRequestEvent, spBag);
        // An answer that no box took must not stay queued, or it would answer a box of a later
        // step.
        zk::sim::DropMsgBoxExAnswers();
        const std::vector<zk::sim::MsgBoxExShown> boxes = zk::sim::MsgBoxesEx();
        for (std::size_t i = boxesBefore; i < boxes.size(); ++i)
            ctx.timeline.Add("box", "\"" + hearth::WideToUtf8(boxes[i].title) + "\": " +
                                        hearth::WideToUtf8(boxes[i].prompt) + " [" +
                                        hearth::WideToUtf8(boxes[i].checkText) + "]");
        // Starts as FALSE, so a handler that puts no "bCancelClose" into the bag lets the close go
        // on.
        BOOL bCancel = FALSE;
        spBag->GetBool("bCancelClose", &bCancel);
        // The event only asks; the window is closed here, and only if nobody cancelled.
        if (!bCancel)
            if (CJMComPtr<IZKWin> spOpen = com::QueryTo<IZKWin>(spWin.p())) spOpen->Close();
        StepResult r;
        const std::size_t shown = boxes.size() - boxesBefore;
        // Only the number of boxes decides: one with "box", none without it. Two boxes fail even
        // when "box" was given. Whether the window closed or stayed is told in the message and
        // does not affect the result, so a scenario that cares has to check it in another step.
        r.passed = shown == (expectBox ? 1u : 0u);
        r.message = std::to_string(shown) + " box(es); " +
                    (bCancel ? "the window cancelled the close" : "the window let the close go on") +
                    (zk::sim::FindInOpenWindows(L"CFMainWin") ? ", the window is open" : ", the window is gone");
        return r;
    };
    return true;
}

// Listens at the conference-event point and passes OnConfEvt on to the core as a line such as
// "OnConfEvt(10001, 2, 5)": uin, session type, event. The other notices are accepted with S_OK and
// leave no trace. pCore is a plain pointer that keeps nothing alive, so the listener has to be
// unregistered before the core goes; while it is null, events are dropped.
class CConfEventPrinter : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CConfEventPrinter, IJMConferenceEventExt)
    CHostCore* pCore = nullptr;
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData*, BOOL*) override {
        if (pCore != nullptr)
            pCore->Tell("conference event", "OnConfEvt(" + std::to_string(dwUin) + ", " + std::to_string(dwSessionType) +
                                                ", " + std::to_string(dwEvent) + ")");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD, int, IJMData*) override { return S_OK; }
};

}  // namespace

void AddPanelSteps(CStepKinds& kinds) {
    kinds.Add("room member leaves", ParseMemberLeaves);
    kinds.Add("room member changes", ParseMemberChanges);
    kinds.Add("close conference window", ParseCloseConferenceWindow);
    // The docked conference's steps are registered along with these, so a caller of AddPanelSteps
    // must not add them a second time.
    AddDockSteps(kinds);
    kinds.Add("member video", ParseMemberVideo);
    kinds.Add("device plugged", ParseDevicePlugged);
}

// Answers null when the object cannot be made, and nothing is registered then. pCore is set before
// the registration, so the first event that arrives already has a core to go to.
CJMComPtr<IUnknown> ListenToConferenceEvents(CHostCore& core) {
    CJMComPtr<com::CComObjectNoLock<CConfEventPrinter>> spPrinter;
    if (FAILED(com::MakeObject(spPrinter))) return nullptr;
    spPrinter->pCore = &core;
    // The cast goes through the event interface to name one definite IUnknown. Registration and
    // return value use this same pointer, and unregistering needs it again.
    IUnknown* pListener = static_cast<IJMConferenceEventExt*>(spPrinter.p());
    core.RegisterExtension(com::IidOf<IJMConferenceEventExt>(), GUID_NULL, nullptr, pListener);
    return CJMComPtr<IUnknown>(pListener);
}

// Null is accepted, so the result of a failed ListenToConferenceEvents can be handed in unchecked.
void StopListeningToConferenceEvents(CHostCore& core, IUnknown* pListener) {
    if (pListener != nullptr) core.UnregisterExtension(com::IidOf<IJMConferenceEventExt>(), pListener);
}

}  // namespace host

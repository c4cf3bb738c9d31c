/*
 * Sets up the simulated servers and the user for one run and routes what they see to the timeline.
 * The constructor installs the servers and hooks observers into the script, the tips, the messages
 * and the boxes; the destructor takes all of it away again. The observers refer to the caller's
 * timeline, so they must be gone before the timeline is. Two objects must not overlap in life, as
 * the destructor of either clears the observers, whoever set them.
 */
#include "SimulatedPeers.h"

#include "GroupServer.h"
#include "InfoServer.h"
#include "ConfLogicEvents.h"
#include "Timeline.h"
#include "calyx/TipSim.h"
#include "hearth/StrConv.h"
#include "tiller/ChatSessionServiceSim.h"
#include "vovido/MessageBoxSim.h"
#include "zk/ZKAnimationSim.h"

namespace host {

namespace {

constexpr DWORD kSlideStepMs = 10;

}  // namespace

CSimulatedPeers::CSimulatedPeers(const std::shared_ptr<ConfAVGLogicScript>& script, CTimeline& timeline)
    : m_script(script) {
    CAppServer::Install(AppServerOptions{}, &timeline);
    CInfoServer::InstallRooms();
    m_spRoomServer = CRoomServer::Attach(script, RoomServerOptions{}, &timeline);
    // The engine's audio and the video rights, as the plug-in asks for them.
    if (script) {
        // Holds the timeline by reference and is copied into both hooks, so audio calls and right
        // calls come out as the same kind of line.
        const auto engineLine = [&timeline](const std::string& text) { timeline.Add("engine", text); };
        script->room->audio.onCall = engineLine;
        script->onRightCall = engineLine;
        // The whiteboard events of the members, with the member they name.
        script->onEvent = [&timeline](LONG nEvent, IJMData* pData) {
            // A screen share started or stopped, with the mode and monitor it names.
            BOOL bScreen = FALSE;
            // Only an event whose bag has bOpenShareScreen set is taken here. One without it goes
            // on to the range check below, which drops it.
            if (nEvent == Evt_StartOrStopFunction && pData != nullptr &&
                SUCCEEDED(pData->GetBool("bOpenShareScreen", &bScreen)) && bScreen) {
                // The results of these reads are not checked: a value the bag does not hold is
                // shown as 0.
                BOOL bStart = FALSE;
                DWORD dwMode = 0, dwMonitor = 0;
                pData->GetBool("bStartOrStopShareScreen", &bStart);
                pData->GetDWord("eShareMode", &dwMode);
                pData->GetDWord("hChooseMonitor", &dwMonitor);
                timeline.Add("logic", "event 43 {bStartOrStopShareScreen " + std::to_string(bStart ? 1 : 0) +
                                          ", eShareMode " + std::to_string(dwMode) + ", hChooseMonitor " +
                                          std::to_string(dwMonitor) + "}");
                return;
            }
            // Lets only the whiteboard events through, both ends of the range included; other
            // events leave no line.
            if (nEvent < Evt_OnWhiteBoardUser45 || nEvent > Evt_OnWhiteBoardUser50) return;
            ULONGLONG u64Uin = 0;
            BOOL bShow = FALSE;
            // Built from what the bag holds: event 45 for member 10001 with the board shown gives
            // "event 45 {u64UIN 10001, bWhiteBoardShow 1}", and a null bag gives "event 45 {}".
            std::string text = "event " + std::to_string(nEvent) + " {";
            if (pData != nullptr && SUCCEEDED(pData->GetUInt64("u64UIN", &u64Uin)))
                text += "u64UIN " + std::to_string(u64Uin);
            if (pData != nullptr && SUCCEEDED(pData->GetBool("bWhiteBoardShow", &bShow)))
                text += std::string(", bWhiteBoardShow ") + (bShow ? "1" : "0");
            timeline.Add("logic", text + "}");
        };
    }
    CGroupServer::Install(&timeline);
    calyx::sim::SetChatTipObserver([&timeline](const calyx::sim::ChatTip& tip) {
        timeline.Add("tip", std::string(tip.kind == calyx::sim::ChatTip::Kind::Blue ? "blue" : "grey") + " tip in chat " +
                                std::to_string(tip.dwUin) + " (type " + std::to_string(tip.nChatType) +
                                "): " + hearth::WideToUtf8(tip.text));
    });
    tiller::sim::SetSentMsgObserver([&timeline](const tiller::sim::SentMsg& msg) {
        timeline.Add("chat", "message to discussion " + std::to_string(msg.dwDiscussUin) + ": " +
                                 hearth::WideToUtf8(msg.text) + (SUCCEEDED(msg.hr) ? "" : " (not sent)"));
    });
    vovido::sim::SetMessageBoxHandler([&timeline](const vovido::sim::MessageBoxShown& box) {
        timeline.Add("box", "\"" + hearth::WideToUtf8(box.caption) + "\": " + hearth::WideToUtf8(box.text));
        // Answered at once, so a message box does not hold up the run.
        return 0;
    });
    // A window slide takes 10 ms a step, as on screen.
    zk::sim::EndSlidesOnTheClock(kSlideStepMs);
}

CSimulatedPeers::~CSimulatedPeers() {
    // The script is shared and may live on after the peers, so its hooks are emptied first; a
    // later call would otherwise reach a timeline that may be gone. The script may be null, as in
    // the constructor.
    if (m_script) {
        m_script->room->audio.onCall = nullptr;
        m_script->onRightCall = nullptr;
        m_script->onEvent = nullptr;
    }
    // From here on the constructor's steps are undone in reverse order, with 0 in place of the
    // step time and null in place of each observer.
    zk::sim::EndSlidesOnTheClock(0);
    vovido::sim::SetMessageBoxHandler(nullptr);
    tiller::sim::SetSentMsgObserver(nullptr);
    calyx::sim::SetChatTipObserver(nullptr);
    CGroupServer::Uninstall();
    // Attach may have given no server, so the pointer is tested before it is detached.
    if (m_spRoomServer) m_spRoomServer->Detach();
    CInfoServer::UninstallRooms();
    CAppServer::Uninstall();
}

}  // namespace host

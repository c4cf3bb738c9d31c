#include "HostApp.h"

#include <memory>
#include <optional>
#include <string>

#include "ConfAVGLogicObject.h"
#include "ConfEndNotice.h"
#include "DataText.h"
#include "ExtensionItems.h"
#include "ProfileGuideSteps.h"
#include "GroupAppParts.h"
#include "GroupRoomEnd.h"
#include "keelson/C2CServiceSim.h"
#include "HostCore.h"
#include "HostServices.h"
#include "InviteSteps.h"
#include "DocShareServices.h"
#include "PresentationHelper.h"
#include "LinkWebService.h"
#include "LogCapture.h"
#include "PanelSteps.h"
#include "PluginConfig.h"
#include "PluginLibrary.h"
#include "ReportServices.h"
#include "RichMediaChat.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScenarioSteps.h"
#include "ScheduleServer.h"
#include "ShareFrameSteps.h"
#include "SimulatedPeers.h"
#include "SnapshotSteps.h"
#include "Timeline.h"
#include "ToolbarServices.h"
#include "calyx/OuterPluginUpdateSim.h"
#include "calyx/ShareResPoolSim.h"
#include "calyx/sim.h"
#include "hearth/DeadQueueSim.h"
#include "hearth/FileUtil.h"
#include "hearth/HttpSim.h"
#include "win/ThreadSim.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/sim.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"
#include "zk/sim.h"

#include <chrono>
#include <thread>

namespace host {

namespace {

int BadInput(std::ostream& err, const std::string& message) {
    err << "folio-host: " << message << '\n';
    return kExitBadInput;
}

// The own account the scenario names, for as long as the run lasts.
class COwnAccount {
public:
    COwnAccount(const Scenario& scenario, CTimeline& timeline) {
        if (!scenario.selfUin) {
            timeline.Add("host", "own account " + std::to_string(Util::Contact::GetSelfUin()) +
                                     ": the scenario names none (\"self\")");
            return;
        }
        m_previous = Util::Contact::GetSelfUin();
        keelson::sim::SetSelfUin(*scenario.selfUin);
        timeline.Add("host", "own account " + std::to_string(*scenario.selfUin) + " (\"self\" of the scenario)");
    }
    ~COwnAccount() {
        if (m_previous) keelson::sim::SetSelfUin(*m_previous);
    }
    COwnAccount(const COwnAccount&) = delete;
    COwnAccount& operator=(const COwnAccount&) = delete;

private:
    std::optional<DWORD> m_previous;
};

// How long (real time) time stands still at the most for the plug-in's own threads; one that
// waits for a timer would otherwise hold the run for ever, so after that they are not waited
// for any more.
constexpr auto kThreadHold = std::chrono::seconds(5);

// Plays the loop on a manual clock until `done`: what is due runs, then time moves to the
// next task or timer, but not while an HTTP request is under way (its result comes back
// through the loop in order) nor while a thread of the plug-in's (an export worker, say) is
// at work and not suspended.
void RunOnManualClock(Quillon::MessageLoop& loop, const bool& done) {
    bool holdForThreads = true;
    bool held = false;
    std::chrono::steady_clock::time_point heldSince{};
    while (!done) {
        loop.RunUntilIdle();
        if (done) break;
        if (hearth::sim::HttpWorkersRunning() != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (holdForThreads && win::sim::RunningThreadCount() > win::sim::SuspendedThreadCount()) {
            const auto now = std::chrono::steady_clock::now();
            if (!held) {
                held = true;
                heldSince = now;
            }
            if (now - heldSince < kThreadHold) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            holdForThreads = false;
        }
        held = false;
        if (!loop.RunNextInTime()) break;
    }
}

}  // namespace

int RunHost(const HostOptions& options, const CStepKinds& kinds, std::ostream& out, std::ostream& err) {
    // Everything from outside is read and checked before the plug-in is touched.
    std::string error;
    PluginConfig config;
    if (!ReadPluginConfig(options.config, config, error)) return BadInput(err, error);
    Scenario scenario;
    if (!ReadScenario(options.scenario, kinds, scenario, error)) return BadInput(err, error);
    HostWorld world = HostWorld::Standing();
    world.Merge(scenario.declared);
    if (!CheckWorldUses(scenario.worldUses, world, options.scenario, error)) return BadInput(err, error);
    if (!config.stringTable.empty() &&
        !hearth::sim::LoadStringTable(config.pluginName.c_str(), config.stringTable, &error))
        return BadInput(err, options.config + ": stringTable: " + error);
    for (const auto& [module, table] : config.moduleStringTables)
        if (!hearth::sim::LoadStringTable(module.c_str(), table, &error))
            return BadInput(err, options.config + ": moduleStringTables: " + error);
    // The plug-in's layout alias ("<name>xtml:") names its layout folder.
    if (!config.layoutDir.empty()) zk::sim::SetXtmlAlias(config.pluginName + L"xtml:", config.layoutDir);
    // The host's own resource folders ("platformres": the pictures its library draws).
    for (const auto& [alias, folder] : config.pathAliases) hearth::sim::SetPathAlias(alias, hearth::Utf8ToWide(folder));

    CTimeline timeline(options.quiet ? nullptr : &out, options.verbose ? TimelineMode::Verbose : TimelineMode::Normal);
    SetSnapshotFolder(options.snapshots);
    std::unique_ptr<win::ManualClock> manualClock;
    if (scenario.manualClock)
        manualClock = scenario.wallStartSeconds != 0
                          ? std::make_unique<win::ManualClock>(static_cast<std::int64_t>(scenario.wallStartSeconds) * 1000000)
                          : std::make_unique<win::ManualClock>();
    auto loop = manualClock ? std::make_unique<Quillon::MessageLoop>(manualClock.get())
                            : std::make_unique<Quillon::MessageLoop>();
    timeline.Start();
    CLogCapture logs;
    logs.SetListener([&timeline](const LogEntry& entry) {
        timeline.Add("log", CLogCapture::Format(entry),
                     CLogCapture::IsWarning(entry) ? CTimeline::Weight::Notable : CTimeline::Weight::Detail);
    });

    // Set before the plug-in's code runs: it reads the account from its start on.
    const COwnAccount account(scenario, timeline);
    timeline.Add("load", options.plugin);
    CPluginLibrary library;
    const auto loaded = library.Load(options.plugin, error);
    if (loaded != CPluginLibrary::LoadResult::Loaded) {
        err << "folio-host: " << error << '\n';
        return loaded == CPluginLibrary::LoadResult::Refused ? kExitFailed : kExitBadInput;
    }
    timeline.Add("load", "DllMain(DLL_PROCESS_ATTACH) accepted");

    std::vector<std::string> failures;
    std::size_t expectations = 0;
    std::size_t failedExpectations = 0;
    std::vector<std::string> holders;
    {
        CJMComPtr<com::CComObjectNoLock<CHostCore>> core;
        if (FAILED(com::MakeObject(core))) {
            err << "folio-host: out of memory\n";
            return kExitFailed;
        }
        core->SetEventSink([&timeline](std::string_view category, const std::string& text) { timeline.Add(category, text); });
        core->SetClassObjectSource(library.GetClassObject());
        config.ApplyTo(*core);
        auto avScript = std::make_shared<ConfAVGLogicScript>();
        RegisterConfAVGLogic(*core, avScript);
        CSimulatedPeers peers(avScript, timeline);
        CloseGroupRoomsEndedForEverybody(*core, timeline);
        CScheduleServer scheduleServer(&timeline);
        CReportTimeline reportLines(timeline);
        OfferHostServices(*core);
        AskItemsAtRefresh(*core);
        keelson::sim::SetC2CMsgObserver([&timeline](const keelson::sim::C2CMsg& msg) {
            timeline.Add("c2c", msg.typeName + " " + DescribeData(msg.spMsg));
        });
        CJMComPtr<IUnknown> spConfEvents = ListenToConferenceEvents(*core);
        CJMComPtr<IUnknown> spSessionCloses = ListenToSessionCloses(*core, timeline);
        CInviteServices inviteServices(*core, timeline);
        // The chats show the plug-in's rich-media cards.
        CRichMediaChat richMediaChat(*core, &timeline);
        // The group chats' application box around the plug-in: pre-check, launcher, badges.
        auto groupAppParts = std::make_unique<CGroupAppParts>(*core, &timeline);
        // The conference web service on loopback; every address of the plug-in points at it.
        CLinkWebService webService(&timeline);
        if (!webService.IsRunning()) {
            err << "folio-host: the web service cannot start on 127.0.0.1\n";
            return kExitFailed;
        }
        webService.PointPluginAt(config.pluginName);
        // Page files go up to the host's file store and come down from the web service.
        CDocShareServices docShare(*core, webService.Server(), timeline);
        // The presentation helper program the plug-in starts for a presentation share.
        CPresentationHelpers presentationHelpers(config.pluginName, &timeline);
        timeline.Add("host", "web service at " + hearth::WideToUtf8(webService.BaseUrl()));
        calyx::sim::InstallPluginCore(core);
        // The audio/video library's shared pictures and texts.
        calyx::sim::FillShareResPool();
        timeline.Add("host", "plug-in \"" + hearth::WideToUtf8(config.pluginName) + "\" from " + config.path + ", " +
                                 std::to_string(config.components.size()) + " component(s)");

        CScenarioRunner runner(scenario, StepContext{*core, logs, timeline}, *loop);
        bool finished = false;
        runner.SetOnFinished([&loop, &finished, &timeline] {
            timeline.EnterPhase(CTimeline::Phase::TearDown);
            finished = true;
            loop->Quit();
        });
        loop->PostTask([&] {
            core->StartComponents();
            timeline.EnterPhase(CTimeline::Phase::Run);
            runner.Start();
        });
        if (manualClock) {
            timeline.Add("host", "manual clock: time moves to the next task whenever nothing is due");
            RunOnManualClock(*loop, finished);
        } else {
            loop->Run();
        }

        std::string snapshotError;
        const bool snapshotsDrawn = !options.snapshotEnd || SnapshotAtEnd(timeline, snapshotError);
        timeline.Add("host", "stopping the components");
        docShare.Stop();
        StopAskingItems(*core);
        keelson::sim::SetC2CMsgObserver(nullptr);
        StopProfileGuide(*core);
        core->StopComponents();
        StopListeningToConferenceEvents(*core, spConfEvents);
        StopListeningToSessionCloses(*core, spSessionCloses);
        inviteServices.Stop();
        richMediaChat.Stop();
        groupAppParts.reset();
        WithdrawToolbarServices(*core);
        core->Shutdown();
        // The command sender lets go of the plug-in's reply listeners: their code goes with
        // the library.
        keelson::sim::ClearCsProtoSends();
        calyx::sim::InstallPluginCore(nullptr);
        calyx::sim::ClearShareResPool();
        calyx::sim::ResetOuterPluginUpdate();
        for (const auto& [label, left] : core->ReleasedWithReferences())
            holders.push_back(label + " had " + std::to_string(left) + " reference(s) left when the host released it");
        for (const auto& [point, count] : core->LeftAtShutdown())
            holders.push_back(std::to_string(count) + " listener(s) left registered at " + core->Describe(point));
        failures = runner.Failures();
        if (!snapshotsDrawn) failures.push_back(snapshotError);
        expectations = runner.ExpectationCount();
        failedExpectations = runner.FailedExpectationCount();
    }
    // What the plug-in left queued runs or goes now; its tasks hold its objects.
    loop->RunUntilIdle();
    const std::size_t pending = loop->PendingCount();

    const HRESULT canUnload = library.CanUnloadNow();
    timeline.Add("unload", "components stopped; DllCanUnloadNow " +
                               (canUnload == S_OK ? std::string("S_OK") : HresultText(canUnload)));
    int exitCode = failures.empty() ? kExitPassed : kExitFailed;
    if (canUnload != S_OK) {
        if (pending != 0) holders.push_back(std::to_string(pending) + " task(s) or timer(s) still waiting in the UI loop");
        out << "folio-host: the plug-in cannot unload: DllCanUnloadNow returned " << HresultText(canUnload) << '\n';
        for (const std::string& h : holders) out << "  " << h << '\n';
        if (holders.empty()) out << "  (the host holds nothing of it: an object of the plug-in keeps another alive)\n";
        exitCode = kExitFailed;
    }
    loop.reset();  // its queued tasks may hold code of the library
    // The timeline's last lines keep the scenario's time.
    struct CClockKept {
        explicit CClockKept(win::ManualClock* pClock) : m_bKept(pClock != nullptr) {
            if (m_bKept) win::InstallClock(pClock);
        }
        ~CClockKept() {
            if (m_bKept) win::InstallClock(nullptr);
        }
        bool m_bKept;
    } clockKept(manualClock.get());

    // What the plug-in left in the host's dead queue runs while its code is still there.
    hearth::sim::RunDeadQueue();
    if (canUnload == S_OK) {
        library.Unload();
        timeline.Add("unload", "DllMain(DLL_PROCESS_DETACH) and closed");
    } else {
        // As at a process exit: the library is told, but its code stays mapped for what lives on.
        library.DetachWithoutClosing();
        timeline.Add("unload", "DllMain(DLL_PROCESS_DETACH); left mapped");
    }

    timeline.Finish();
    for (const std::string& f : failures) out << "folio-host: FAILED " << f << '\n';
    out << "folio-host: " << (expectations - failedExpectations) << " passed, " << failures.size() << " failed\n";
    return exitCode;
}

}  // namespace host

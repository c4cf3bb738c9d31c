#include "ShareFrameSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "IConfJoinedUserInfoExt.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "calyx/AVDeviceStateSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "quillon/MessageLoop.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr LONG kLogicEvtAudioDevice = 62;
constexpr LONG kLogicEvtShareCtrl = 64;

// One share frame: the bar's owner and the watcher of the session's first member.
class CHostShareFrame : public com::CComObjectRootEx, public IZKEventListener, public IConfJoinedUserInfoExt {
public:
    FOLIO_COM_MAP(CHostShareFrame, IZKEventListener, IConfJoinedUserInfoExt)

    CHostCore* pCore = nullptr;
    CTimeline* pTimeline = nullptr;
    tagConfSessionID csid;
    bool bWaiting = false;
    CJMComPtr<IZKWin> spFrame;
    CJMComPtr<ICFTopToolbarWnd> spBar;

    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) override {
        switch (dwEventId) {
            case kTopToolbarWndEvt_Volume: ToSession(kLogicEvtAudioDevice, pParam); break;
            case kTopToolbarWndEvt_PanelCreated: ToSession(kLogicEvtShareCtrl, pParam); break;
            case kTopToolbarWndEvt_EncodeMode: {
                DWORD dwMode = 0;
                if (pParam != nullptr) pParam->GetDWord("strEncodeMode", &dwMode);
                Line("encode mode " + std::to_string(dwMode));
                break;
            }
            case kTopToolbarWndEvt_Exit: Line("the user stops sharing (exit button)"); break;
            default: break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID id, const ConfJoinedUserList& list) override {
        if (!bWaiting || id.dwUin != csid.dwUin || id.dwType != csid.dwType || !spBar) return S_OK;
        const ULONGLONG u64Self = Util::Contact::GetSelfUin();
        for (const tagConfJoinedUserInfo& user : list) {
            if (user.u64Uin == u64Self) continue;
            bWaiting = false;
            Line("member " + std::to_string(user.u64Uin) + " watches first: the bar's clock starts");
            spBar->OnNotify(1, nullptr);
            break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID, const ConfJoinedUserList&) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID, ConfJoinedUserList*) override {
        return E_NOTIMPL;
    }

    void Stop() {
        if (pCore != nullptr)
            pCore->UnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), static_cast<IConfJoinedUserInfoExt*>(this));
        if (spBar) spBar->Destroy();
        spBar = nullptr;
        if (spFrame) spFrame->Close();
        spFrame = nullptr;
        pCore = nullptr;
    }

private:
    void Line(const std::string& text) {
        if (pTimeline != nullptr) pTimeline->Add("share frame", text);
    }
    static void ToSession(LONG nEvent, IJMData* pParam) {
        auto spServers = CRoomServer::Current();
        auto spScript = spServers ? spServers->Script() : nullptr;
        if (spScript) RaiseEngineEvent(*spScript, nEvent, pParam);
    }
};

std::vector<CJMComPtr<com::CComObjectNoLock<CHostShareFrame>>>& Frames() {
    static std::vector<CJMComPtr<com::CComObjectNoLock<CHostShareFrame>>> frames;
    return frames;
}

bool ParseOwnShare(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 0, monitor = 0;
    bool waiting = true;
    std::string wording;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("sessionType", sessionType, 3, true);
    fields.UInt("monitor", monitor, 15, false);
    fields.Bool("waiting", waiting, false);
    fields.String("wording", wording, false);
    if (!fields.Ok()) return false;
    step.description = "own share of monitor " + std::to_string(monitor) + " in session " + std::to_string(uin) +
                       (waiting ? ", waiting for the first member" : "");
    step.run = [=](StepContext& ctx) {
        const std::vector<win::sim::Monitor> monitors = win::sim::Monitors();
        if (monitor >= monitors.size()) return FailedStep("no monitor " + std::to_string(monitor));
        CJMComPtr<com::CComObjectNoLock<CHostShareFrame>> spFrame;
        if (FAILED(com::MakeObject(spFrame))) return FailedStep("no share frame");
        spFrame->pCore = &ctx.core;
        spFrame->pTimeline = &ctx.timeline;
        spFrame->csid.dwUin = static_cast<DWORD>(uin);
        spFrame->csid.dwType = static_cast<DWORD>(sessionType);
        spFrame->bWaiting = waiting;
        spFrame->spFrame = zk::sim::NewWin(L"CFShareFullWnd");
        if (FAILED(ctx.core.CreateObject(com::IidOf<ICFTopToolbarWnd>(), com::IidOf<ICFTopToolbarWnd>(),
                                         spFrame->spBar.ppv())) ||
            !spFrame->spBar)
            return FailedStep("the floating toolbar cannot be made");
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bIsWaitingFirstUserJoin", waiting ? TRUE : FALSE);
        if (waiting) spBag->SetString("strWaitingWording", hearth::Utf8ToWide(wording).c_str());
        if (FAILED(spFrame->spBar->Create(com::QueryTo<IZKElement>(spFrame->spFrame.p()), spBag)))
            return FailedStep("the floating toolbar cannot be built");
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spFrame->spBar.p());
        for (DWORD dwEvent = 0; dwEvent <= 9; ++dwEvent)
            if (spEvents) spEvents->AddEventListener(dwEvent, static_cast<IZKEventListener*>(spFrame.p()));
        ctx.core.RegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr,
                                   static_cast<IConfJoinedUserInfoExt*>(spFrame.p()));
        RECT rcShare = monitors[monitor].rcMonitor;
        spFrame->spBar->SetShareRect(&rcShare);
        spFrame->spBar->Show(TRUE);
        Frames().push_back(spFrame);
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current()) pLoop->RunUntilIdle();
        ctx.timeline.Add("share frame", "the floating toolbar shows over monitor " + std::to_string(monitor));
        return StepResult();
    };
    return true;
}

// "system speaker" {"muted"}: the machine's speaker mute as the device service tells it;
// "expect system speaker" {"muted"}: what it is now.
bool ParseSystemSpeaker(CJsonObject& fields, ScenarioStep& step, bool bExpect) {
    bool muted = false;
    fields.Bool("muted", muted, true);
    if (!fields.Ok()) return false;
    step.expectation = bExpect;
    step.description = std::string(bExpect ? "expect the system speaker " : "the system speaker ") +
                       (muted ? "muted" : "on");
    step.run = [=](StepContext& ctx) {
        if (bExpect) {
            const bool now = calyx::sim::SystemMute() != FALSE;
            return StepResult{now == muted, now ? "muted" : "on", 0};
        }
        calyx::sim::SetSystemMute(muted ? TRUE : FALSE);
        ctx.timeline.Add("device", step.description);
        return StepResult();
    };
    return true;
}

}  // namespace

CShareFrames::CShareFrames() = default;

CShareFrames::~CShareFrames() { Stop(); }

void CShareFrames::Stop() {
    std::vector<CJMComPtr<com::CComObjectNoLock<CHostShareFrame>>> frames = std::move(Frames());
    Frames().clear();
    for (const auto& spFrame : frames) spFrame->Stop();
}

void AddShareFrameSteps(CStepKinds& kinds) {
    kinds.Add("own share", ParseOwnShare);
    kinds.Add("system speaker", [](CJsonObject& f, ScenarioStep& s) { return ParseSystemSpeaker(f, s, false); });
    kinds.Add("expect system speaker", [](CJsonObject& f, ScenarioStep& s) { return ParseSystemSpeaker(f, s, true); });
}

}  // namespace host

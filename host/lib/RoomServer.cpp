#include "RoomServer.h"

#include "win/GdiSim.h"

#include <cstdio>

#include "AppServer.h"
#include "ConfLogicEvents.h"
#include "hearth/DataUtil.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Timeline.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "quillon/MessageLoop.h"
#include "window/meeting/ChangkongPackets.h"

#include <thread>

namespace host {

namespace {

// The state byte of a member who is in the room with audio.
constexpr BYTE kMemberAudio = 2;
// The embedded command type of the whiteboard channel.
constexpr WORD kWhiteBoardCmd = 14;

std::weak_ptr<CRoomServer>& CurrentServers() {
    static std::weak_ptr<CRoomServer> current;
    return current;
}

}  // namespace

CRoomServer::CRoomServer(const std::shared_ptr<ConfAVGLogicScript>& script, RoomServerOptions options,
                         CTimeline* pTimeline)
    : m_script(script), m_options(options), m_pTimeline(pTimeline), m_dwNextRoomID(options.dwFirstRoomID) {}

std::shared_ptr<CRoomServer> CRoomServer::Attach(const std::shared_ptr<ConfAVGLogicScript>& script,
                                                 RoomServerOptions options, CTimeline* pTimeline) {
    if (!script) return nullptr;
    std::shared_ptr<CRoomServer> servers(new CRoomServer(script, options, pTimeline));
    std::weak_ptr<CRoomServer> weak = servers;
    script->roomServers = [servers](const RoomRequest& request) { servers->Answer(request); };
    if (auto& video = script->room->video) {
        video->onStartLocalVideo = [weak] {
            if (auto s = weak.lock()) s->AnswerLocalVideo(true);
        };
        video->onStopLocalVideo = [weak] {
            if (auto s = weak.lock()) s->AnswerLocalVideo(false);
        };
    }
    script->room->onViewRequest = [weak](const calyx::sim::ViewListRequest& request) {
        auto s = weak.lock();
        if (!s) return;
        std::string text = "view request of kind " + std::to_string(request.dwKind) + ":";
        for (const tagAVGRequestViewInfo& r : request.records)
            text += " " + std::to_string(r.u64Uin) + " at " + std::to_string(r.wHeight) + "x" + std::to_string(r.wWidth);
        if (request.records.empty()) text += " none";
        s->Note(text);
    };
    script->rightServers = [weak](const RightRequest& request) {
        if (auto spServers = weak.lock()) spServers->AnswerRight(request);
    };
    // The room's watcher of the own shared screen, on the engine's thread.
    script->screen->onSent = [watcher = servers->m_screenWatcher](const tagAVGVideoFrame& frame, const RECT& rc) {
        ++watcher->frames;
        const LONG dx = static_cast<LONG>(frame.dwWidth / 2), dy = static_cast<LONG>(frame.dwHeight / 2);
        const DWORD dwGot = reinterpret_cast<const DWORD*>(frame.pData)[static_cast<std::size_t>(dy) * frame.dwWidth + dx];
        const LONG x = rc.left + dx, y = rc.top + dy;
        if (dwGot != win::sim::ExpectedScreenPixel(x, y, true) && dwGot != win::sim::DesktopPixel(x, y))
            ++watcher->pixelMismatches;
        watcher->width = frame.dwWidth;
        watcher->height = frame.dwHeight;
        watcher->Keep(frame);
    };
    script->meeting.onCommand = [weak](const MeetingControlScript::EmbedCommand& command) {
        if (auto spServers = weak.lock()) spServers->OnEmbedCommand(command);
    };
    script->meeting.acceptAdmin = [weak](ULONGLONG u64Uin) {
        auto spServers = weak.lock();
        const bool bAccepted = spServers && spServers->IsGroupAdmin(u64Uin);
        if (spServers)
            spServers->Note("administrator notice of " + std::to_string(u64Uin) + (bAccepted ? ": accepted" : ": refused"));
        return bAccepted;
    };
    script->meeting.onNoisyReport = [weak](BOOL bNoisy) {
        if (auto spServers = weak.lock())
            spServers->Note("noise report of " + std::to_string(Util::Contact::GetSelfUin()) + ": " +
                            (bNoisy ? "noisy" : "quiet"));
    };
    script->wboardServers = [weak](const std::vector<BYTE>& data) {
        if (auto spServers = weak.lock())
            spServers->Note("room data from " + std::to_string(Util::Contact::GetSelfUin()) + " to the others, " +
                            std::to_string(data.size()) + " bytes: " + HexText(data));
    };
    CurrentServers() = weak;
    return servers;
}

std::shared_ptr<CRoomServer> CRoomServer::Current() { return CurrentServers().lock(); }

void CRoomServer::Detach() {
    auto script = m_script.lock();
    if (!script) return;
    script->room->onViewRequest = nullptr;
    if (script->room->video) {
        script->room->video->onStartLocalVideo = nullptr;
        script->room->video->onStopLocalVideo = nullptr;
        script->room->video->frames.Stop();
        script->room->video->subFrames.Stop();
    }
    script->rightServers = nullptr;
    script->meeting.onCommand = nullptr;
    script->meeting.acceptAdmin = nullptr;
    script->meeting.onNoisyReport = nullptr;
    script->wboardServers = nullptr;
    script->wboardSink = nullptr;
    script->roomServers = nullptr;  // may release this object last
}

void ScreenWatcher::Keep(const tagAVGVideoFrame& frame) {
    const std::size_t count = static_cast<std::size_t>(frame.dwWidth) * frame.dwHeight;
    if (frame.pData == nullptr || count == 0 || frame.dwSize / sizeof(DWORD) < count) return;
    const auto* pPixels = reinterpret_cast<const DWORD*>(frame.pData);
    std::lock_guard<std::mutex> lock(m_mu);
    m_last.dwWidth = frame.dwWidth;
    m_last.dwHeight = frame.dwHeight;
    m_last.pixels.assign(pPixels, pPixels + count);
}

ScreenWatcher::Picture ScreenWatcher::Last() const {
    std::lock_guard<std::mutex> lock(m_mu);
    return m_last;
}

void CRoomServer::Note(const std::string& text) const {
    if (m_pTimeline != nullptr) m_pTimeline->Add("room", text);
}

void CRoomServer::Answer(const RoomRequest& request) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (loop == nullptr) return;
    std::weak_ptr<CRoomServer> weak = weak_from_this();
    switch (request.kind) {
        case RoomRequest::Kind::NewRoom: {
            tagAVGRoomRequestInfo room;
            // The key of a conference that runs already stands for its room.
            const DWORD dwRunningRoom = CAppServer::RunningRoomOfKey(request.key);
            room.RoomID = dwRunningRoom != 0 ? dwRunningRoom : m_dwNextRoomID++;
            room.bCreater = dwRunningRoom != 0 ? 0 : 1;
            room.dwTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
            const LONG nResult = m_options.nNewRoomResult;
            if (nResult == 0) {
                m_rooms.push_back(room.RoomID);
                if (auto script = m_script.lock()) script->u64RoomOwner = Util::Contact::GetSelfUin();
            }
            Note((dwRunningRoom != 0 ? "the running room " : "new room ") + std::to_string(room.RoomID) +
                 " asked for, result " + std::to_string(nResult));
            loop->PostDelayedTask(
                [reply = request.spNewRoomReply, room, nResult] {
                    tagAVGRoomErrInfo err;
                    err.emErrCode = nResult;
                    reply->OnRoomRequest(nResult, nResult == 0 ? nullptr : &err, nResult == 0 ? &room : nullptr);
                },
                m_options.dwDelayMs);
            break;
        }
        case RoomRequest::Kind::EnterRoom: {
            const DWORD dwRoomID = request.dwRoomID;
            const DWORD dwTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
            const LONG nResult = m_options.nEnterRoomResult;
            Note("room " + std::to_string(dwRoomID) + " entered, result " + std::to_string(nResult));
            loop->PostDelayedTask(
                [reply = request.spEnterRoomReply, dwRoomID, dwTime, nResult] {
                    tagAVGRoomErrInfo err;
                    err.emErrCode = nResult;
                    reply->OnRoomAccept(nResult, nResult == 0 ? nullptr : &err, dwRoomID, 0, dwTime, 0);
                },
                m_options.dwDelayMs);
            break;
        }
        case RoomRequest::Kind::ChangeAVState: {
            const LONG nResult = m_options.nChangeStateResult;
            const LONG nState = request.nState;
            Note("change to state " + std::to_string(nState) + " asked for, result " + std::to_string(nResult));
            loop->PostDelayedTask(
                [weak, reply = request.spStateReply, nState, nResult] {
                    // The own account is in the room with audio once the change is through.
                    if (auto servers = weak.lock(); servers && nResult == 0 && nState == AVGState_Audio)
                        servers->AddMember(Util::Contact::GetSelfUin(), false);
                    tagAVGChangeStateErrInfo err;
                    err.nErrCode = nResult;
                    reply->OnChangeAVState(nResult, nResult == 0 ? nullptr : &err, nState,
                                           nResult == 0 && nState == AVGState_Audio ? AVGState_AudioOn : 0, 0);
                },
                m_options.dwDelayMs);
            break;
        }
    }
}

void CRoomServer::AnswerRight(const RightRequest& request) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (loop == nullptr) return;
    LONG nResult = 0;
    std::string what;
    switch (request.kind) {
        case RightRequest::Kind::MainState:
            nResult = request.dwValue == 1 ? m_options.nMainGiveBackResult : m_options.nMainRightResult;
            what = request.dwValue == 1 ? "main-video right given back" : "main-video right asked for";
            break;
        case RightRequest::Kind::ShareRight:
            nResult = m_options.nShareRightResult;
            what = "share right " + std::to_string(request.dwValue) + " asked for";
            break;
        case RightRequest::Kind::ShareRelease:
            nResult = m_options.nShareReleaseResult;
            what = "share right " + std::to_string(request.dwValue) + " given back";
            break;
    }
    Note(what + ", result " + std::to_string(nResult));
    std::weak_ptr<ConfAVGLogicScript> weakScript = m_script;
    loop->PostDelayedTask(
        [weakScript, request, nResult] {
            auto script = weakScript.lock();
            if (!script) return;
            switch (request.kind) {
                case RightRequest::Kind::MainState:
                    AnswerMainState(*script, static_cast<BYTE>(request.dwValue), nResult);
                    break;
                case RightRequest::Kind::ShareRight: AnswerShareRight(*script, nResult); break;
                case RightRequest::Kind::ShareRelease: AnswerShareRelease(*script, nResult); break;
            }
        },
        m_options.dwDelayMs);
}

void CRoomServer::AddMember(ULONGLONG u64Uin, bool bTell) {
    auto script = m_script.lock();
    if (!script || u64Uin == 0) return;
    auto& members = script->room->members;
    if (std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.uin == u64Uin; })) return;
    calyx::sim::AVGMember member;
    member.uin = u64Uin;
    member.cFlag = kMemberAudio;
    member.dwSort = static_cast<DWORD>(members.size());
    member.cOwnerMark = u64Uin == script->u64RoomOwner ? 1 : 0;
    members.push_back(member);
    Note("member " + std::to_string(u64Uin) + " joined the room");
    if (bTell) RaiseUserEvent(Evt_OnUserJoined, member);
    TellMemberChanged(*script, member, true);
}

void CRoomServer::RemoveMember(ULONGLONG u64Uin) {
    auto script = m_script.lock();
    if (!script) return;
    auto& members = script->room->members;
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.uin == u64Uin; });
    if (it == members.end()) return;
    calyx::sim::AVGMember left = *it;
    left.cFlag = tagAVGUserInfo::kStateLeft;
    members.erase(it);
    Note("member " + std::to_string(u64Uin) + " left the room");
    RaiseUserEvent(Evt_OnUserUpdate19, left);
    TellMemberChanged(*script, left, true);
}

bool CRoomServer::ChangeMember(ULONGLONG u64Uin, BYTE cFlag) {
    auto script = m_script.lock();
    if (!script) return false;
    auto& members = script->room->members;
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.uin == u64Uin; });
    if (it == members.end()) return false;
    it->cFlag = cFlag;
    char szFlag[8];
    std::snprintf(szFlag, sizeof(szFlag), "0x%02x", cFlag);
    Note("member " + std::to_string(u64Uin) + " changed its state to " + szFlag);
    RaiseUserEvent(Evt_OnUserInfoChange, *it);
    TellMemberChanged(*script, *it, false);
    return true;
}

bool CRoomServer::SetMemberFeed(ULONGLONG u64Uin, bool bShare, bool bOn, const calyx::sim::VideoFeed& feed) {
    auto script = m_script.lock();
    if (!script || !script->room->video) return false;
    auto& members = script->room->members;
    if (std::none_of(members.begin(), members.end(), [&](const auto& m) { return m.uin == u64Uin; })) return false;
    calyx::sim::VideoFrames& frames = bShare ? script->room->video->subFrames : script->room->video->frames;
    if (bOn)
        frames.SetFeed(u64Uin, feed);
    else
        frames.ClearFeed(u64Uin);
    return true;
}

bool CRoomServer::SetMemberVideo(ULONGLONG u64Uin, bool bOn, const calyx::sim::VideoFeed& feed) {
    return SetMemberFeed(u64Uin, false, bOn, feed) &&
           ChangeMember(u64Uin, bOn ? tagAVGUserInfo::kStateVideo : kMemberAudio);
}

bool CRoomServer::SetMemberShareVideo(ULONGLONG u64Uin, bool bOn, const calyx::sim::VideoFeed& feed) {
    if (!SetMemberFeed(u64Uin, true, bOn, feed)) return false;
    Note("member " + std::to_string(u64Uin) + (bOn ? " sends" : " stops") + " the video of its share");
    return true;
}

void CRoomServer::PlugCamera(const std::wstring& strId, bool bPlugged) {
    auto script = m_script.lock();
    if (!script || !script->room->video) return;
    auto& video = *script->room->video;
    std::erase(video.cameras, strId);
    if (bPlugged) video.cameras.push_back(strId);
    video.curCamera = video.cameras.empty() ? std::wstring() : video.cameras.front();
}

void CRoomServer::AnswerLocalVideo(bool bOn) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (loop == nullptr) return;
    std::weak_ptr<CRoomServer> weak = weak_from_this();
    loop->PostDelayedTask(
        [weak, bOn] {
            auto servers = weak.lock();
            auto script = servers ? servers->m_script.lock() : nullptr;
            if (!script || !script->room->video) return;
            auto& video = *script->room->video;
            video.bLocalVideoOn = bOn;
            // The own video is the engine's member 0.
            if (bOn)
                video.frames.SetFeed(0, calyx::sim::VideoFeed{});
            else
                video.frames.ClearFeed(0);
            servers->Note(std::string("the own camera is ") + (bOn ? "on" : "off"));
            if (bOn) {
                CJMComPtr<IJMData> spData = Util::Data::NewData();
                spData->SetBool("bArg0", TRUE);
                servers->RaiseToSession(Evt_OnVideoDeviceStart, spData);
            }
            // Then the own record in the room shows the video.
            servers->ChangeMember(Util::Contact::GetSelfUin(), bOn ? tagAVGUserInfo::kStateVideo : kMemberAudio);
        },
        m_options.dwDelayMs);
}

void CRoomServer::MemberSpeaks(ULONGLONG u64Uin, DWORD dwSpeak) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetDWord("dwArg0", static_cast<DWORD>(u64Uin));
    spData->SetDWord("dwArg1", dwSpeak);
    Note("member " + std::to_string(u64Uin) + (dwSpeak != 0 ? " speaks" : " is silent"));
    RaiseToSession(Evt_OnUserAudioStateChange, spData);
    // The engine's speaker list, loudest last to come first, and the member's row.
    if (auto script = m_script.lock()) {
        auto& speakers = script->room->speakers;
        std::erase(speakers, u64Uin);
        if (dwSpeak != 0) speakers.insert(speakers.begin(), u64Uin);
        for (const calyx::sim::AVGMember& m : script->room->members)
            if (m.uin == u64Uin) TellMemberChanged(*script, m, false);
    }
}

void CRoomServer::RaiseUserEvent(LONG nEvent, const calyx::sim::AVGMember& member) const {
    CJMComPtr<IAVGUserInfoList> spList = calyx::sim::NewAVGUserInfoList({member});
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetPtr("pIntfArg0", spList.p());
    RaiseToSession(nEvent, spData);
}

void CRoomServer::RaiseToSession(LONG nEvent, IJMData* pData) const {
    auto script = m_script.lock();
    if (!script || !script->currentOwner) return;
    Note("the engine raises event " + std::to_string(nEvent) + " to the session");
    RaiseEngineEvent(*script, nEvent, pData);
}

void CRoomServer::SetMicOff(bool bMicOff) {
    auto script = m_script.lock();
    if (!script) return;
    script->room->micOff = bMicOff;
    Note(bMicOff ? "the room mutes everybody" : "the room no longer mutes everybody");
}

std::vector<std::string> CRoomServer::TakeAudioCalls() {
    auto script = m_script.lock();
    if (!script) return {};
    return std::exchange(script->room->audio.calls, {});
}

std::vector<ULONGLONG> CRoomServer::Members() const {
    std::vector<ULONGLONG> out;
    if (auto script = m_script.lock())
        for (const auto& m : script->room->members) out.push_back(m.uin);
    return out;
}

// --- meeting control ------------------------------------------------------------------------

std::string CRoomServer::HexText(const std::vector<BYTE>& data) {
    std::string text;
    char sz[4];
    for (BYTE b : data) {
        std::snprintf(sz, sizeof sz, "%02X", b);
        if (!text.empty()) text += ' ';
        text += sz;
    }
    return text.empty() ? "(empty)" : text;
}

bool CRoomServer::IsGroupAdmin(ULONGLONG u64Uin) const {
    if (m_dwMeetingGroup == 0 || (u64Uin >> 32) != 0) return false;
    // The host's group data, as the group manager answers it.
    CJMComPtr<IUnknown> spManager = keelson::sim::NewGroupMgr();
    CJMComPtr<GroupMgr> spGroups = com::QueryTo<GroupMgr>(spManager.p());
    CJMComPtr<IJMGroup> spGroup;
    if (!spGroups || FAILED(spGroups->GetGroup(m_dwMeetingGroup, &spGroup)) || !spGroup)
        return false;
    BOOL bAdmin = FALSE, bCreator = FALSE;
    spGroup->IsAdmin(static_cast<DWORD>(u64Uin), &bAdmin);
    spGroup->IsCreator(static_cast<DWORD>(u64Uin), &bCreator);
    return bAdmin || bCreator;
}

bool CRoomServer::HoldsRight(ULONGLONG u64Uin) const {
    // The room's creator: the own account made every room these servers made.
    if (u64Uin == Util::Contact::GetSelfUin() && !m_rooms.empty()) return true;
    return IsGroupAdmin(u64Uin);
}

void CRoomServer::SetMemberMicOff(ULONGLONG u64Uin, BYTE cMicOff) {
    auto script = m_script.lock();
    if (!script) return;
    for (calyx::sim::AVGMember& m : script->room->members) {
        if (m.uin != u64Uin) continue;
        m.cMicOff = cMicOff;
        TellMemberChanged(*script, m, false);
    }
}

bool CRoomServer::PushToPlugin(WORD wCmd, const std::vector<BYTE>& data) {
    auto script = m_script.lock();
    const std::vector<CJMComPtr<IConfEmbedDispatchSink>> sinks =
        script ? script->meeting.pushSinks : std::vector<CJMComPtr<IConfEmbedDispatchSink>>{};
    if (sinks.empty()) return false;
    Note("push " + std::to_string(wCmd) + " to " + std::to_string(Util::Contact::GetSelfUin()) + ": " + HexText(data));
    std::thread engine([sinks, wCmd, data] {
        for (const auto& spSink : sinks)
            spSink->OnEmbedChnS2CPush(wCmd, data.data(), static_cast<DWORD>(data.size()), 0, 0);
    });
    engine.join();
    return true;
}

bool CRoomServer::PushNoise(ULONGLONG u64From, BOOL bNoisy) {
    auto script = m_script.lock();
    CJMComPtr<IConfMicNoisyDispatchSink> spSink = script ? script->meeting.noisySink : nullptr;
    if (!spSink) return false;
    Note("noise of " + std::to_string(u64From) + " pushed: " + (bNoisy ? "noisy" : "quiet"));
    std::thread engine([spSink, u64From, bNoisy] { spSink->OnS2CMicNoisy(u64From, bNoisy); });
    engine.join();
    return true;
}

bool CRoomServer::MemberRoomData(ULONGLONG u64From, const std::vector<BYTE>& data, std::string& why) {
    auto script = m_script.lock();
    CJMComPtr<IAppWBoardRoomLogicSink> spSink = script ? script->wboardSink : nullptr;
    if (!spSink) return why = "no whiteboard room receiver", false;
    Note("room data from " + std::to_string(u64From) + " to " + std::to_string(Util::Contact::GetSelfUin()) + ", " +
         std::to_string(data.size()) + " bytes: " + HexText(data));
    const DWORD dwSenderId = static_cast<DWORD>(u64From);
    std::thread engine([spSink, dwSenderId, data] {
        spSink->OnRecvData(dwSenderId, 0, 0, 0, data.data(), static_cast<DWORD>(data.size()));
    });
    engine.join();
    return true;
}

bool CRoomServer::MemberCommand(ULONGLONG u64From, WORD wCmd, const std::vector<BYTE>& data, std::string& why) {
    const bool bApplied = ApplyMemberCommand(u64From, wCmd, data, why);
    if (!bApplied) Note("embedded command " + std::to_string(wCmd) + " from " + std::to_string(u64From) + " refused: " + why);
    return bApplied;
}

bool CRoomServer::ApplyMemberCommand(ULONGLONG u64From, WORD wCmd, const std::vector<BYTE>& data, std::string& why) {
    auto script = m_script.lock();
    if (!script) return why = "no room", false;
    const DWORD dwSize = static_cast<DWORD>(data.size());
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    Note("embedded command " + std::to_string(wCmd) + " from " + std::to_string(u64From) + ": " + HexText(data));
    switch (wCmd) {
        case EmbedChn_SetMeetingMode: {
            BYTE cMicOff = 0;
            if (!ReadMicOffCommand(data.data(), dwSize, cMicOff)) return why = "a short command 16", false;
            if (!HoldsRight(u64From)) return why = std::to_string(u64From) + " holds no meeting-control right", false;
            script->meeting.cRoomMode = cMicOff;
            for (const calyx::sim::AVGMember& m : std::vector<calyx::sim::AVGMember>(script->room->members))
                if (m.uin != u64From && m.uin != u64Self) SetMemberMicOff(m.uin, cMicOff);
            Note(std::string("the room is ") + (cMicOff ? "quiet" : "free") + " by " + std::to_string(u64From));
            ChangkongMeetingModePush push;
            push.u64Operator = u64From;
            push.cMode = cMicOff;
            CJMCommPack pack;
            PackMeetingModePush(pack, push);
            CJMComPtr<IJMBuffer> spBuffer;
            if (pack.GetBufferOut(&spBuffer) && spBuffer)
                PushToPlugin(wCmd, std::vector<BYTE>(spBuffer->GetData(), spBuffer->GetData() + spBuffer->GetSize()));
            return true;
        }
        case EmbedChn_SetMicByAdmin: {
            ULONGLONG u64Target = 0;
            BYTE cMicOff = 0;
            if (!ReadSetMicByAdminCommand(data.data(), dwSize, u64Target, cMicOff)) return why = "a short command 17", false;
            if (!HoldsRight(u64From)) return why = std::to_string(u64From) + " holds no meeting-control right", false;
            if (u64Target != u64Self) {
                SetMemberMicOff(u64Target, cMicOff);
                Note("member " + std::to_string(u64Target) + "'s microphone " + (cMicOff ? "off" : "on"));
                return true;
            }
            ChangkongMicByAdminPush push;
            push.u64Operator = u64From;
            push.cMicOff = cMicOff;
            CJMCommPack pack;
            PackMicByAdminPush(pack, push);
            CJMComPtr<IJMBuffer> spBuffer;
            if (pack.GetBufferOut(&spBuffer) && spBuffer)
                PushToPlugin(wCmd, std::vector<BYTE>(spBuffer->GetData(), spBuffer->GetData() + spBuffer->GetSize()));
            return true;
        }
        case EmbedChn_NotifyLocalMicState: {
            BYTE cMicOff = 0;
            if (!ReadMicOffCommand(data.data(), dwSize, cMicOff)) return why = "a short command 19", false;
            SetMemberMicOff(u64From, cMicOff);
            Note("member " + std::to_string(u64From) + "'s microphone byte " + std::to_string(cMicOff));
            return true;
        }
        case kWhiteBoardCmd:
            // The whiteboard channel: the sender gets the body back as the reply, the others a push.
            if (dwSize < 13) return why = "a short whiteboard command", false;
            if (u64From != u64Self) PushToPlugin(wCmd, data);
            return true;
        default: return why = "command " + std::to_string(wCmd) + " is not one of the room's", false;
    }
}

void CRoomServer::OnEmbedCommand(const MeetingControlScript::EmbedCommand& command) {
    std::string why;
    const bool bAccepted = MemberCommand(Util::Contact::GetSelfUin(), command.wCmd, command.data, why);
    // The engine's reply, from its own thread.
    CJMComPtr<IAVEmbedCmdCallback> spReply = command.spReply;
    if (!spReply) return;
    const WORD wCmd = command.wCmd;
    const std::vector<BYTE> data = command.data;
    std::thread engine([spReply, wCmd, data, bAccepted] {
        spReply->OnEmbedChnReply(bAccepted ? 0 : 1, wCmd, data.data(), static_cast<DWORD>(data.size()), 1);
    });
    engine.join();
}

}  // namespace host

/*
 * Plays the group servers by observing the simulated command sender, the group-finger look-ups and
 * the cards shown. An observed request is judged at once, but its answer is posted as a delayed
 * task on the current message loop. The tasks share the server's State and test its installed flag
 * before answering, so they may outlive the server. Join verdicts must be queued before the
 * request they are meant for, as each such request takes the one at the front. One server at most
 * is current; installing another removes the former.
 */
#include "GroupServer.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include "Timeline.h"
#include "calyx/GroupFinger.h"
#include "calyx/GroupFingerSim.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupInfo.h"
#include "quillon/MessageLoop.h"

namespace host {

namespace {

// The administrator's end of a group conference for everybody, answered as done.
constexpr wchar_t kEndForEverybodyTypeName[] = L"carvelo.im.cs.cmd0x430.ReqBody";
constexpr DWORD kEndForEverybodyDelayMs = 50;

constexpr DWORD kFingerDelayMs = 100;
// Both results are negative, so they can be told apart only by their exact value, not by their
// sign.
constexpr LONG kFingerSuccess = -2;
constexpr LONG kFingerFailed = -1;

std::atomic<CGroupServer*> g_current{nullptr};

std::string Text(IJMData* pData, LPCSTR key) {
    CJMStringW text;
    Util::Data::GetJMDataStr(pData, key, text);
    return hearth::WideToUtf8(text.GetString());
}

// The room information a request carries, as text.
std::string RoomInfoOf(IJMData* pRequest) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (pRequest == nullptr || FAILED(pRequest->GetBuffer("bytes_crypt_room_info", &spBuffer)) || !spBuffer ||
        spBuffer->GetData() == nullptr)
        return {};
    // The size is passed along because the buffer's bytes need not end in a zero; zeros inside the
    // bytes are kept too.
    return std::string(reinterpret_cast<const char*>(spBuffer->GetData()), spBuffer->GetSize());
}

CJMComPtr<IJMData> VerdictReply(const JoinVerdict& verdict) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    if (!spReply) return nullptr;
    spReply->SetInt("enum_verify_status", static_cast<INT>(verdict.dwStatus));
    spReply->SetUInt64("uint64_group_code", verdict.u64Code);
    CJMComPtr<IJMBuffer> spWording;
    if (!verdict.wording.empty() && Util::Data::CreateJMBuffer(&spWording) && spWording) {
        // Only the text's bytes go in, without a terminating zero: the wording "full" gives a
        // buffer of 4 bytes.
        spWording->SetData(reinterpret_cast<const BYTE*>(verdict.wording.data()),
                           static_cast<DWORD>(verdict.wording.size()));
        spReply->SetBuffer("bytes_wording", spWording);
    }
    return spReply;
}

}  // namespace

// Shared by the server, its posted tasks and the card observer, so it stays valid for a task that
// runs after the server was deleted.
struct CGroupServer::State {
    CTimeline* pTimeline = nullptr;
    bool bInstalled = true;  // UI thread only, as the answers
    // Guards the verdicts only; the flag and the handler rely on being used on the UI thread
    // alone.
    mutable std::mutex lock;
    std::deque<JoinVerdict> verdicts;
    std::function<void(DWORD)> onEndedForEverybody;  // UI thread only

    void Line(const std::string& text) const {
        if (pTimeline != nullptr) pTimeline->Add("groupserver", text);
    }
};

CGroupServer::CGroupServer(CTimeline* pTimeline) : m_spState(std::make_shared<State>()) {
    m_spState->pTimeline = pTimeline;
}

CGroupServer::~CGroupServer() = default;

void CGroupServer::Install(CTimeline* pTimeline) {
    // Takes away a former server first, and with it its unused verdicts and its handler for ended
    // conferences.
    Uninstall();
    calyx::sim::ResetGroupFinger();
    // Owned through g_current from here on, until Uninstall deletes it.
    auto* pServer = new CGroupServer(pTimeline);
    g_current.store(pServer);
    // This observer and the look-up observer hold the bare pointer, so both have to be removed
    // before the server is deleted.
    keelson::sim::SetCsProtoSendObserver(pServer, [pServer](std::size_t index, const keelson::sim::CsProtoSend&) {
        pServer->OnSend(index);
    });
    calyx::sim::SetGroupFingerObserver([pServer](std::size_t index) { pServer->OnFingerQuery(index); });
    calyx::sim::SetGroupCardObserver([state = pServer->m_spState](IJMData* pCard) {
        BOOL bButton = FALSE;
        DWORD dwCode = 0;
        pCard->GetBool("ShowJoinGroupBtn", &bButton);
        pCard->GetDWord(kGroupFingerLocalId, &dwCode);
        state->Line("card of group code " + std::to_string(dwCode) + ": \"" + Text(pCard, "JoinGAVInfo") + "\"" +
                    (bButton ? " with its join button" : ""));
    });
}

void CGroupServer::Uninstall() {
    // Taking the pointer out in one step makes a second call find null and return.
    CGroupServer* pServer = g_current.exchange(nullptr);
    if (pServer == nullptr) return;
    keelson::sim::SetCsProtoSendObserver(pServer, nullptr);
    calyx::sim::SetGroupFingerObserver(nullptr);
    calyx::sim::SetGroupCardObserver(nullptr);
    calyx::sim::ResetGroupFinger();  // the look-ups hold the plug-in's callbacks
    // Tasks still waiting on the loop see this through their share of the state and return without
    // answering.
    pServer->m_spState->bInstalled = false;
    delete pServer;
}

CGroupServer* CGroupServer::Current() { return g_current.load(); }

void CGroupServer::QueueVerdict(const JoinVerdict& verdict) {
    // Verdicts are used in the order queued: with status 1 queued before status 2, the first join
    // request gets 1 and the next one 2.
    std::lock_guard<std::mutex> guard(m_spState->lock);
    m_spState->verdicts.push_back(verdict);
}

void CGroupServer::SetOnEndedForEverybody(std::function<void(DWORD dwGroupCode)> onEnded) {
    m_spState->onEndedForEverybody = std::move(onEnded);
}

void CGroupServer::OnSend(std::size_t index) {
    const std::vector<keelson::sim::CsProtoSend> sends = keelson::sim::CsProtoSends();
    // Leaves alone a send that something else has already answered.
    if (index >= sends.size() || sends[index].bAnswered) return;
    if (sends[index].typeName == kEndForEverybodyTypeName) {
        OnEndForEverybody(index, sends[index].spRequest);
        return;
    }
    // Commands of other types get no answer from this server.
    if (sends[index].typeName != kJoinGroupTypeName) return;
    std::optional<JoinVerdict> verdict;
    {
        // The lock covers just the taking of the verdict. A time-out verdict is used up like any
        // other.
        std::lock_guard<std::mutex> guard(m_spState->lock);
        if (!m_spState->verdicts.empty()) {
            verdict = m_spState->verdicts.front();
            m_spState->verdicts.pop_front();
        }
    }
    const std::string roomInfo = RoomInfoOf(sends[index].spRequest);
    // Nothing is posted for this request; a verdict queued later waits until OnSend runs again for
    // a join request.
    if (!verdict) {
        m_spState->Line("join request \"" + roomInfo + "\": no verdict scripted, no answer");
        return;
    }
    Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
    if (pLoop == nullptr) return;
    m_spState->Line("join request \"" + roomInfo + "\": " +
                    (verdict->bTimeOut ? std::string("no answer in time")
                                       : "verdict " + std::to_string(verdict->dwStatus) + " for group code " +
                                             std::to_string(verdict->u64Code)) +
                    " after " + std::to_string(verdict->dwDelayMs) + " ms");
    // The task keeps the send's index and its own copy of the verdict, since the queue entry and
    // the list read above are gone when it runs.
    pLoop->PostDelayedTask(
        [state = m_spState, index, v = *verdict] {
            // Uninstall may have run during the delay; without this test the task would still
            // answer for a server that is gone.
            if (!state->bInstalled) return;
            if (v.bTimeOut)
                keelson::sim::TimeOutCsProtoSend(index);
            else
                keelson::sim::AnswerCsProtoSend(index, VerdictReply(v));
        },
        verdict->dwDelayMs);
}

void CGroupServer::OnEndForEverybody(std::size_t index, IJMData* pRequest) {
    Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
    if (pLoop == nullptr || pRequest == nullptr) return;
    DWORD dwAuthKey = 0;
    CJMComPtr<IJMData> spHead;
    // The group code travels as the head's authorization key. It stays 0 when there is no head,
    // and the answer is sent all the same.
    if (SUCCEEDED(pRequest->GetData("msg_opr_head", &spHead)) && spHead) spHead->GetDWord("uint32_auth_key", &dwAuthKey);
    m_spState->Line("0x430 end the conference for everybody, group code " + std::to_string(dwAuthKey) + ": done");
    pLoop->PostDelayedTask(
        [state = m_spState, index, dwAuthKey] {
            if (!state->bInstalled) return;
            CJMComPtr<IJMData> spReply = Util::Data::NewData();
            CJMComPtr<IJMData> spBody;
            if (!spReply || FAILED(spReply->NewData("msg_rsp_0x1", &spBody)) || !spBody) return;
            spBody->SetDWord("uint32_result", 0);
            keelson::sim::AnswerCsProtoSend(index, spReply);
            // The flag is tested again because the answer just given may lead to code that
            // uninstalls the server. The handler comes after the answer, so the sender has its
            // result before the room is ended.
            if (state->bInstalled && state->onEndedForEverybody) state->onEndedForEverybody(dwAuthKey);
        },
        kEndForEverybodyDelayMs);
}

void CGroupServer::OnFingerQuery(std::size_t index) {
    const std::vector<calyx::sim::GroupFingerQuery> queries = calyx::sim::GroupFingerQueries();
    Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
    if (index >= queries.size() || pLoop == nullptr) return;
    const DWORD dwCode = queries[index].dwGroupCode;
    const DWORD dwUin = Util::Group::GetGroupUinByCode(dwCode);
    // Number and name are taken when the look-up arrives, so a change in the contacts during the
    // delay does not show in the card. The wstring copies the text before the temporary it comes
    // from is gone.
    const std::wstring name = dwUin != 0 ? Util::Group::GetGroupName(dwUin, 0).GetString() : L"";
    m_spState->Line("group-finger look-up of code " + std::to_string(dwCode) +
                    (dwUin != 0 ? ": group " + std::to_string(dwUin) + " \"" + hearth::WideToUtf8(name) + "\""
                                : ": no such group"));
    pLoop->PostDelayedTask(
        [state = m_spState, index, dwCode, dwUin, name] {
            if (!state->bInstalled) return;
            CJMComPtr<IJMData> spCard = Util::Data::NewData();
            if (!spCard) return;
            spCard->SetDWord(kGroupFingerLocalId, dwCode);
            // A known code gets a card with number and name and the result -2; an unknown one gets
            // an error text and the result -1.
            if (dwUin != 0) {
                spCard->SetDWord(kGroupFingerSvrId, dwUin);
                spCard->SetString(kGroupFingerName, name.c_str());
            } else {
                spCard->SetString(kGroupFingerError, L"No group has this code.");
            }
            calyx::sim::AnswerGroupFinger(index, dwUin != 0 ? kFingerSuccess : kFingerFailed, spCard);
        },
        kFingerDelayMs);
}

}  // namespace host

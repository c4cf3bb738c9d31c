/*
 * Sends whiteboard commands through the room session and turns replies and pushes into sink calls,
 * with flag 0 for the own whiteboard and 1 for another member's. Network callbacks filter their
 * input and post a task; the Handle methods and RecvHeartBeat do the work there. Two timers share
 * one adapter: the heartbeat interval sends beats for the own whiteboard, and the one-shot watch
 * reports a remote whiteboard as stopped when neither pushes nor beats restart it. Attach must
 * supply the room session before commands can be sent.
 */
#include "documents/whiteboard/WhiteBoardEmbedChnProtocol.h"

#include <utility>

#include "base/FolioLog.h"
#include "documents/whiteboard/WhiteBoardPackets.h"
#include "keelson/ContactUtil.h"
#include "signalling/ConfTask.h"
#include "win/WinTypes.h"

using namespace WhiteBoardWire;

namespace {

constexpr LPCWSTR kTag = L"WhiteBoard";
constexpr int kLogLevel = 2;
constexpr int kBeatLogLevel = 3;

// The posted tasks run after the callback has returned, when its buffer may be gone, so they take
// their own copy. pData must point to at least dwSize bytes.
std::vector<BYTE> CopyOf(const BYTE* pData, DWORD dwSize) { return std::vector<BYTE>(pData, pData + dwSize); }

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined. Low
// 5 and high 1 give 4294967301.
ULONGLONG UinOf(DWORD dwLow, DWORD dwHigh) { return (static_cast<ULONGLONG>(dwHigh) << 32) | dwLow; }

}  // namespace

CWhiteBoardEmbedChnProtocol::CWhiteBoardEmbedChnProtocol() : m_cHeartBeatMarker(kHeartBeatMarker) {
    m_spCmdCallback->BindOnEmbedChnReply(&CWhiteBoardEmbedChnProtocol::OnEmbedChnReply);
    m_spPushSink->BindOnEmbedChnS2CPush(&CWhiteBoardEmbedChnProtocol::OnEmbedChnS2CPush);
    m_spRoomSink->BindOnRecvData(&CWhiteBoardEmbedChnProtocol::OnRecvData);
    m_spTimer->BindOnTimer(&CWhiteBoardEmbedChnProtocol::OnTimer);
}

CWhiteBoardEmbedChnProtocol::~CWhiteBoardEmbedChnProtocol() {
    // Pushes and sinks are cut off first, then the posted tasks are revoked so that none runs on a
    // destroyed object, and the adapters go last.
    if (m_spAVLogic) m_spAVLogic->UnregisterEmbedPushSink(m_spPushSink.p());
    m_sinks.UnadviseAll();
    m_taskFactory.RevokeAll();
    m_spCmdCallback.Teardown();
    m_spPushSink.Teardown();
    m_spRoomSink.Teardown();
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spAVLogic = nullptr;
}

// --- attaching and sinks ----------------------------------------------------------------------

HRESULT CWhiteBoardEmbedChnProtocol::Attach(IUnknown* pAVLogic) {
    // The object is asked for two interfaces, one for commands and pushes and one for heartbeats,
    // and each is handled whether or not the other is there. A previous logic is unregistered when
    // it differs from the new one, and attaching the same one again does not register the push
    // sink twice.
    CJMComPtr<IConfAVGLogic> spAVLogic = com::QueryTo<IConfAVGLogic>(pAVLogic);
    if (m_spAVLogic && m_spAVLogic != spAVLogic) m_spAVLogic->UnregisterEmbedPushSink(m_spPushSink.p());
    if (spAVLogic) {
        CJMComPtr<IAVGContext> spContext;
        CJMComPtr<IAVGRoomSession> spRoom;
        if (SUCCEEDED(spAVLogic->GetAVContext(&spContext)) && spContext) spContext->GetAVSession(&spRoom);
        // Stored even when null: without a context or session, SendCmd then returns S_FALSE.
        m_spRoomSender = spRoom;
        if (m_spAVLogic != spAVLogic) spAVLogic->RegisterEmbedPushSink(m_spPushSink.p());
    }
    m_spAVLogic = spAVLogic;

    CJMComPtr<IAVGWBoardRoomLogic> spRoomLogic = com::QueryTo<IAVGWBoardRoomLogic>(pAVLogic);
    if (spRoomLogic) {
        CJMComPtr<IAVGWBoardRoomLogic> spOld = RoomLogic();
        if (spOld && spOld != spRoomLogic) spOld->UnadviseSink(m_spRoomSink.p());
        // Kept before the sink is advised, because OnRecvData rejects data while RoomLogic() is
        // null and a beat may arrive as soon as AdviseSink has run.
        KeepRoomLogic(spRoomLogic);
        spRoomLogic->AdviseSink(m_spRoomSink.p());
    } else {
        CJMComPtr<IAVGWBoardRoomLogic> spOld = RoomLogic();
        if (spOld) spOld->UnadviseSink(m_spRoomSink.p());
        KeepRoomLogic(nullptr);
    }
    return S_OK;
}

HRESULT CWhiteBoardEmbedChnProtocol::Advise(IWhiteBoardEmbedChnProtocolSink* pSink) {
    return m_sinks.Advise(pSink) ? S_OK : E_INVALIDARG;
}

HRESULT CWhiteBoardEmbedChnProtocol::Unadvise(IWhiteBoardEmbedChnProtocolSink* pSink) {
    // This also ends the heartbeat traffic, whichever sink is passed: without room logic
    // SendHeartBeat sends nothing and OnRecvData returns E_FAIL. Attach has to run again to
    // restore it. The result is S_FALSE when the sink was not advised.
    CJMComPtr<IAVGWBoardRoomLogic> spRoomLogic = RoomLogic();
    if (spRoomLogic) spRoomLogic->UnadviseSink(m_spRoomSink.p());
    KeepRoomLogic(nullptr);
    return m_sinks.Unadvise(pSink) ? S_OK : S_FALSE;
}

void CWhiteBoardEmbedChnProtocol::KeepRoomLogic(IAVGWBoardRoomLogic* pRoomLogic) {
    std::lock_guard<std::mutex> guard(m_roomLock);
    m_spWBoardRoom = pRoomLogic;
}

// Returns a counted copy taken under the lock, so callers use the room logic without holding
// m_roomLock, and their copy stays valid if the member is replaced meanwhile.
CJMComPtr<IAVGWBoardRoomLogic> CWhiteBoardEmbedChnProtocol::RoomLogic() const {
    std::lock_guard<std::mutex> guard(m_roomLock);
    return m_spWBoardRoom;
}

// --- commands ---------------------------------------------------------------------------------

HRESULT CWhiteBoardEmbedChnProtocol::Start(DWORD dwUinLow, DWORD dwUinHigh) {
    FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 发起");
    return SendCmd(UinOf(dwUinLow, dwUinHigh), kCmdStart);
}

HRESULT CWhiteBoardEmbedChnProtocol::Interrupt(DWORD dwUinLow, DWORD dwUinHigh) {
    FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 中断");
    return SendCmd(UinOf(dwUinLow, dwUinHigh), kCmdInterrupt);
}

HRESULT CWhiteBoardEmbedChnProtocol::Show(DWORD dwUinLow, DWORD dwUinHigh, BOOL bShow) {
    FOLIO_LOG(kLogLevel, kTag, bShow ? L"WhiteBoardEmbedChnProtocol 显示" : L"WhiteBoardEmbedChnProtocol 隐藏");
    return SendCmd(UinOf(dwUinLow, dwUinHigh), bShow ? kCmdShow : kCmdHide);
}

HRESULT CWhiteBoardEmbedChnProtocol::RequestState(DWORD dwUinLow, DWORD dwUinHigh) {
    FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 请求状态");
    return SendCmd(UinOf(dwUinLow, dwUinHigh), kCmdRequestState);
}

// S_FALSE means no room session is attached, E_FAIL that the packet could not be built. Sinks are
// not told here; they hear of the command when its reply passes through OnEmbedChnReply to
// HandleReply.
HRESULT CWhiteBoardEmbedChnProtocol::SendCmd(ULONGLONG u64Uin, BYTE cCmd) {
    if (!m_spRoomSender) return S_FALSE;
    CJMComPtr<IJMBuffer> spBuffer;
    if (!PackCmd(u64Uin, cCmd, &spBuffer) || !spBuffer) return E_FAIL;
    return m_spRoomSender->SendEmbedCmd(kEmbedCmdType, spBuffer->GetData(), spBuffer->GetSize(), m_spCmdCallback.p());
}

// --- replies ----------------------------------------------------------------------------------

HRESULT CWhiteBoardEmbedChnProtocol::OnEmbedChnReply(LONG eResult, WORD wSubSendCmd, const BYTE* pData, DWORD nLen,
                                                     DWORD dwContext) {
    // A reply without data or with context 0 is dropped here, so HandleReply sees an error code
    // only when bytes came with it.
    if (pData == nullptr || nLen == 0 || dwContext == 0) return S_OK;
    if (wSubSendCmd != kEmbedCmdType) return S_OK;
    PostConfTask(m_taskFactory.NewRunnableMethod(&CWhiteBoardEmbedChnProtocol::HandleReply, eResult, CopyOf(pData, nLen)),
                 0, ConfTaskName(&CWhiteBoardEmbedChnProtocol::HandleReply));
    return S_OK;
}

void CWhiteBoardEmbedChnProtocol::HandleReply(LONG eResult, std::vector<BYTE> data) {
    if (eResult != 0) {
        FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 错误回包");
        return;
    }
    tagWhiteBoardCmd cmd;
    if (!ReadCmd(data.data(), static_cast<DWORD>(data.size()), &cmd)) {
        FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol reply dropped, size=%u", static_cast<DWORD>(data.size()));
        return;
    }
    // Start, show and hide leave the switch by break and go on to the heartbeat below, so a hidden
    // whiteboard keeps beating. The other commands return first.
    switch (cmd.cCmd) {
        case kCmdStart:
            FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 发起 回包");
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardStart, 0u, cmd.u64Uin);
            break;
        case kCmdInterrupt:
            FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 中断 回包");
            // The own whiteboard is gone: its heartbeat must not keep it alive for the watchers.
            JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerHeartBeat);
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardStop, 0u, cmd.u64Uin);
            return;
        case kCmdShow:
        case kCmdHide:
            FOLIO_LOG(kLogLevel, kTag, cmd.cCmd == kCmdShow ? L"WhiteBoardEmbedChnProtocol 显示 回包"
                                                             : L"WhiteBoardEmbedChnProtocol 隐藏 回包");
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardShow, 0u, cmd.u64Uin,
                          cmd.cCmd == kCmdShow ? TRUE : FALSE);
            break;
        case kCmdRequestState:
            FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 请求状态 回包");
            // Raises no sink event and leaves the heartbeat alone, so asking for the state never
            // makes this side look like a sharer.
            return;
        default:
            return;
    }
    // The old interval is erased first, so a start followed by a show leaves one running interval,
    // counted from the later reply.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerHeartBeat);
    JMTimer::SetInterval(kHeartBeatMs, m_spTimer.p(), kTimerHeartBeat);
}

// --- pushes -----------------------------------------------------------------------------------

HRESULT CWhiteBoardEmbedChnProtocol::OnEmbedChnS2CPush(WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD, DWORD) {
    // Data that is missing or empty returns 1; a push of another type and one that was accepted
    // both return 0.
    if (pData == nullptr || nLen == 0) return 1;
    if (wSubSendCmd != kEmbedCmdType) return 0;
    PostConfTask(
        m_taskFactory.NewRunnableMethod(&CWhiteBoardEmbedChnProtocol::HandlePush, wSubSendCmd, CopyOf(pData, nLen)), 0,
        ConfTaskName(&CWhiteBoardEmbedChnProtocol::HandlePush));
    return 0;
}

void CWhiteBoardEmbedChnProtocol::HandlePush(WORD wType, std::vector<BYTE> data) {
    if (wType != kEmbedCmdType) return;
    tagWhiteBoardCmd cmd;
    if (!ReadCmd(data.data(), static_cast<DWORD>(data.size()), &cmd)) {
        FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol push dropped, size=%u", static_cast<DWORD>(data.size()));
        return;
    }
    const bool bOpens = cmd.cCmd == kCmdStart || cmd.cCmd == kCmdShow || cmd.cCmd == kCmdHide;
    // Only a member of the room may open or show a whiteboard here; a stop always passes.
    if (bOpens && !IsRoomMember(cmd.u64Uin)) {
        FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol push of a non-member dropped, cmd=%u",
                  static_cast<DWORD>(cmd.cCmd));
        return;
    }
    // Remembered for OnHeartBeatTimeout, which has no packet at hand to tell whose whiteboard went
    // silent.
    m_dwLastRemoteSharer = static_cast<DWORD>(cmd.u64Uin);
    switch (cmd.cCmd) {
        case kCmdStart:
            FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 收到发起");
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardStart, 1u, cmd.u64Uin);
            break;
        case kCmdInterrupt:
            FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 收到中断");
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardStop, 1u, cmd.u64Uin);
            return;
        case kCmdShow:
        case kCmdHide:
            FOLIO_LOG(kLogLevel, kTag,
                      cmd.cCmd == kCmdShow ? L"WhiteBoardEmbedChnProtocol 收到显示" : L"WhiteBoardEmbedChnProtocol 收到隐藏");
            m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardShow, 1u, cmd.u64Uin,
                          cmd.cCmd == kCmdShow ? TRUE : FALSE);
            break;
        default:
            return;
    }
    // Restarts the one-shot watch. If the push comes at 0 and a beat at half of kWatchMs, the
    // timeout moves to one and a half times kWatchMs.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerWatch);
    JMTimer::SetTimeout(kWatchMs, m_spTimer.p(), kTimerWatch);
}

// Any step that fails counts as "not a member", so while the context or user list is unavailable,
// opening pushes are dropped.
BOOL CWhiteBoardEmbedChnProtocol::IsRoomMember(ULONGLONG u64Uin) const {
    if (!m_spAVLogic) return FALSE;
    CJMComPtr<IAVGContext> spContext;
    CJMComPtr<IAVGUserMgr> spUsers;
    if (FAILED(m_spAVLogic->GetAVContext(&spContext)) || !spContext) return FALSE;
    if (FAILED(spContext->GetUserMgr(&spUsers)) || !spUsers) return FALSE;
    tagAVGUserInfo* pInfo = nullptr;
    if (FAILED(spUsers->GetUserInfo(u64Uin, &pInfo)) || pInfo == nullptr) return FALSE;
    // Only the user's existence matters, so the reference received from GetUserInfo is given back
    // at once.
    pInfo->Release();
    return TRUE;
}

// --- heartbeats -------------------------------------------------------------------------------

HRESULT CWhiteBoardEmbedChnProtocol::OnRecvData(DWORD dwSenderId, DWORD, DWORD, DWORD, const BYTE* pData,
                                                DWORD dwSize) {
    CJMComPtr<IAVGWBoardRoomLogic> spRoomLogic = RoomLogic();
    // Data is accepted only while room logic is kept and only from a sender it can find; sender id
    // 0 is refused before the lookup.
    if (!spRoomLogic || dwSenderId == 0 || spRoomLogic->FindSender(dwSenderId) == 0) return E_FAIL;
    tagWhiteBoardHeartBeat beat;
    if (!ReadHeartBeat(pData, dwSize, &beat)) {
        FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol heartbeat dropped, size=%u", dwSize);
        return S_OK;
    }
    // Marker 0 is refused on its own, so it would not pass even if the expected marker were 0.
    if (beat.Marker() == 0 || beat.Marker() != m_cHeartBeatMarker) return S_OK;
    // The task carries no data, because just the arrival of a beat counts: it restarts the watch.
    PostConfTask(m_taskFactory.NewRunnableMethod(&CWhiteBoardEmbedChnProtocol::RecvHeartBeat), 0,
                 ConfTaskName(&CWhiteBoardEmbedChnProtocol::RecvHeartBeat));
    return S_OK;
}

void CWhiteBoardEmbedChnProtocol::RecvHeartBeat() {
    FOLIO_LOG(kBeatLogLevel, kTag, L"WhiteBoardEmbedChnProtocol::RecvHeartBeat");
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerWatch);
    JMTimer::SetTimeout(kWatchMs, m_spTimer.p(), kTimerWatch);
}

// Runs at each tick of the heartbeat interval. Without room logic, or when packing fails, this
// beat is skipped but the interval goes on, so sending resumes once Attach has supplied room
// logic.
void CWhiteBoardEmbedChnProtocol::SendHeartBeat() {
    const DWORD dwTick = GetTickCount();
    CJMComPtr<IJMBuffer> spBuffer;
    CJMComPtr<IAVGWBoardRoomLogic> spRoomLogic = RoomLogic();
    if (spRoomLogic && PackHeartBeat(dwTick, Util::Contact::GetSelfUin(), m_cHeartBeatMarker, &spBuffer) && spBuffer)
        spRoomLogic->SendData(spBuffer->GetData(), spBuffer->GetSize());
    FOLIO_LOG(kBeatLogLevel, kTag, L"WhiteBoardEmbedChnProtocol::SendHeartBeat");
}

void CWhiteBoardEmbedChnProtocol::OnHeartBeatTimeout() {
    FOLIO_LOG(kLogLevel, kTag, L"WhiteBoardEmbedChnProtocol 心跳超时");
    // 0 means no push has named a sharer yet. Beats alone can start the watch, and then there is
    // no whiteboard to report as stopped.
    if (m_dwLastRemoteSharer != 0)
        m_sinks.Raise(&IWhiteBoardEmbedChnProtocolSink::OnWhiteBoardStop, 1u,
                      static_cast<ULONGLONG>(m_dwLastRemoteSharer));
}

// Both timers arrive through the same adapter, so the id decides between sending a beat and
// reporting the timeout; unknown ids are ignored.
HRESULT CWhiteBoardEmbedChnProtocol::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kTimerHeartBeat) SendHeartBeat();
    else if (dwTimerId == kTimerWatch) OnHeartBeatTimeout();
    return S_OK;
}

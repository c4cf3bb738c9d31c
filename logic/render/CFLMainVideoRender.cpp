/*
 * Shows the members' camera video in the panel's layout. The main panel's creation event starts
 * it; from then on member events give each member with video a window from a fixed pool and bind
 * it to the renderer. Engine threads deliver frames to OnVideoFrame, which notes the frame size
 * under a spin lock and passes the frame to the renderer, while a timer carries the sizes to the
 * layout on the UI side. The session's end, the panel's destruction and the destructor all lead to
 * UnInitRender, which must cut off the engine before it releases the renderer.
 */
#include "logic/render/CFLMainVideoRender.h"

#include <utility>

#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "logic/base/ConfLogicHelpers.h"
#include "quillon/MainLoop.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLVideo";
constexpr int kLogLevel = 2;
constexpr DWORD kLayoutFirstEvent = 0x10065;
// Both ends are included in the listening loop, so six layout events are heard. OnLayoutWinEvt
// acts on just one of them and logs the others.
constexpr DWORD kLayoutLastEvent = 0x1006A;
constexpr INT kVideoStateIdle = 0;
constexpr INT kVideoStateShown = 2;
constexpr DWORD kFrameRotated = 1;

DWORD SelfUin() { return Util::Calyx::GetSelfUin(); }

}  // namespace

CCFLMainVideoRender::CCFLMainVideoRender() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCFLMainVideoRender::OnTimer);
    if (m_spRenderSink) {
        m_spRenderSink->BindOnFirstFrame(&CCFLMainVideoRender::OnFirstFrame);
        m_spRenderSink->BindOnUpdateFrameDropCount(&CCFLMainVideoRender::OnUpdateFrameDropCount);
    }
}

// Pending tasks are revoked first, then rendering stops, and only then do the timer callback and
// the render sink go. UnInitRender still uses m_spTimer to stop its interval, so it has to run
// before that teardown.
CCFLMainVideoRender::~CCFLMainVideoRender() {
    m_taskFactory.RevokeAll();
    UnInitRender();
    m_spTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_spRenderSink.Teardown();
}

HRESULT CCFLMainVideoRender::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded:
        // Both events can arrive for one session. UnInitRender does its work for the first and
        // returns at once for the second.
        case Evt_OnMainPanelDestroy: return UnInitRender();
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnUserUpdate19: return HandleEvt_OnUserUpdate19(pData);
        case Evt_OnUserJoined:
        // Joining and changing share one handler because both are judged by the same thing,
        // whether the member's video is open.
        case Evt_OnUserInfoChange: return HandleEvt_OnUserInfoChange(pData);
        case Evt_OnSplitView: return HandleEvt_OnSplitView(pData);
        default: return S_OK;
    }
}

std::vector<DWORD> CCFLMainVideoRender::ShownUins() const {
    std::vector<DWORD> uins;
    for (const auto& [dwUin, spWnd] : m_mapUinWnd) uins.push_back(dwUin);
    return uins;
}

// The engine and the renderer know the own video as account 0, while windows and events use the
// real account. If the own account is 10001, then 10001 becomes 0 and 10002 stays 10002.
// OnFirstFrame does the reverse.
ULONGLONG CCFLMainVideoRender::RenderUinOf(DWORD dwUin) { return dwUin == SelfUin() ? 0 : dwUin; }

// --- start and teardown ---

HRESULT CCFLMainVideoRender::HandleEvt_OnMainPanelBeCreated() {
    // Makes a repeated creation event harmless: a second renderer, timer or set of listeners is
    // not set up.
    if (m_bRenderInited) return S_OK;
    CJMComPtr<IZKFrame> spPanel;
    if (FAILED(GetMainPanelControl(&spPanel)) || !GetVideoLayoutCtrl(spPanel, &m_spLayout)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMainVideoRender::InitRender, no video layout");
        return E_FAIL;
    }
    if (!Util::Core::CreateObject(com::IidOf<IAVSDKVideoRender>(), com::IidOf<IAVSDKVideoRender>(),
                                  m_pRender.ppv()) ||
        !m_pRender) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMainVideoRender::InitRender, no video render");
        // Drops the layout again, so a failed start leaves nothing held and a later creation event
        // can try from the beginning.
        m_spLayout = nullptr;
        return E_FAIL;
    }
    m_bRenderInited = TRUE;
    m_pRender->SetSink(m_spRenderSink);
    for (DWORD dwEvent = kLayoutFirstEvent; dwEvent <= kLayoutLastEvent; ++dwEvent)
        m_listenerHelper.AddEventListener(m_spLayout, dwEvent, &CCFLMainVideoRender::OnLayoutWinEvt);
    JMTimer::SetInterval(kSizePeriodMs, m_spTimer, kTimerSizes);

    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGUserList> spList;
    CAVGUserRecords records;
    // Member events that came before the panel existed were refused, as their handlers need
    // m_bRenderInited. The current room list makes up for them: members whose video is already
    // open are joined here.
    if (GetRoomLogic(&spRoom) && SUCCEEDED(spRoom->GetUserList(&spList)) && records.ReadFromList(spList)) {
        for (const tagAVGUserInfo* pInfo : records.Records())
            if (pInfo->IsVideoOpened()) UserJoin(static_cast<DWORD>(pInfo->uin));
    }
    return S_OK;
}

HRESULT CCFLMainVideoRender::UnInitRender() {
    if (!m_bRenderInited) return S_OK;
    // Cleared first, so a nested or later call returns at once and the member handlers refuse new
    // work during the teardown.
    m_bRenderInited = FALSE;
    JMTimer::EraseTimerCallback(m_spTimer, kTimerSizes);
    m_taskFactory.RevokeAll();
    if (m_pRender) m_pRender->SetSink(nullptr);
    // After this no engine thread calls in any more.
    StopRender(kStopAll);
    // StopRender returns early when the video logic is no longer there and then detaches nothing.
    // This call makes sure the renderer's bindings are removed in that case too.
    DetachAllVideoFrame();
    // OnVideoFrame reads m_pRender without a lock, so the renderer may be released only after the
    // engine has been stopped above.
    m_pRender = nullptr;
    m_mapUinWnd.clear();
    for (const CJMComPtr<ICFWatchMainVideoCtrl>& spWnd : m_vecFreeWnd) spWnd->Destroy();
    m_vecFreeWnd.clear();
    // Back to 0 so that AllocWindow builds a new pool when a panel is created again in the same
    // session.
    m_nWndCreated = 0;
    m_nRemoteRender = 0;
    {
        // The size map is shared with the engine threads, so even the teardown changes it only
        // under the lock.
        Util::CJMAutoSpinLock lock(m_lockSize);
        m_mapVideoSize.clear();
        m_bSizeChanged = FALSE;
    }
    m_listenerHelper.RemoveAllListeners();
    m_spLayout = nullptr;
    return S_OK;
}

// --- members ---

HRESULT CCFLMainVideoRender::HandleEvt_OnUserInfoChange(IJMData* pData) {
    CAVGUserRecords records;
    if (!m_bRenderInited || !records.ReadFromEvent(pData)) return E_FAIL;
    for (const tagAVGUserInfo* pInfo : records.Records()) {
        const DWORD dwUin = static_cast<DWORD>(pInfo->uin);
        // The same notice may come repeatedly. UserJoin refuses a member already shown and
        // UserQuit one that is not, and their results are ignored here, so only real changes have
        // an effect.
        if (pInfo->IsVideoOpened())
            UserJoin(dwUin);
        else
            UserQuit(dwUin);
    }
    return S_OK;
}

HRESULT CCFLMainVideoRender::HandleEvt_OnUserUpdate19(IJMData* pData) {
    CAVGUserRecords records;
    if (!m_bRenderInited || !records.ReadFromEvent(pData)) return E_FAIL;
    // Here the members are taken out whatever their video state says. Those without a window are
    // passed over by UserQuit.
    for (const tagAVGUserInfo* pInfo : records.Records()) UserQuit(static_cast<DWORD>(pInfo->uin));
    return S_OK;
}

// Gives the member a window and starts the rendering. The join event is raised even when no window
// could be had, for example with the pool used up; its count then covers only the members that do
// have one.
HRESULT CCFLMainVideoRender::UserJoin(DWORD dwUin) {
    if (m_mapUinWnd.count(dwUin) != 0) return E_FAIL;
    // Tested before AllocWindow adds to the map, so the event marks the step from no shown member
    // to the first.
    if (m_mapUinWnd.empty()) RaiseEvent(Evt_OnVideoCountChanged37, nullptr);
    if (SUCCEEDED(AllocWindow(dwUin))) {
        StartRender(dwUin);
        // Video from others has to be requested. The own camera video does not come over the
        // network and needs no request.
        if (dwUin != SelfUin()) InternalRaiseEvt_RequestView(TRUE);
    }
    RaiseUserJoinQuit(TRUE, dwUin);
    LogUserList(L"UserJoin", dwUin);
    return S_OK;
}

HRESULT CCFLMainVideoRender::UserQuit(DWORD dwUin) {
    if (m_mapUinWnd.count(dwUin) == 0) return E_FAIL;
    // Frames are cut off before the window goes back to the pool, so the next member to get it
    // does not inherit this member's binding.
    StopRender(dwUin);
    FreeWindow(dwUin);
    RaiseUserJoinQuit(FALSE, dwUin);
    LogUserList(L"UserQuit", dwUin);
    return S_OK;
}

void CCFLMainVideoRender::RaiseUserJoinQuit(BOOL bJoin, DWORD dwUin) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    LogicArg::Set(spData, LogicArg::bArg0, bJoin);
    LogicArg::Set(spData, LogicArg::dwArg0, dwUin);
    // The number of shown members after the change. With three shown and one leaving, the event
    // carries 2, which is why UserQuit frees the window before raising it.
    LogicArg::Set(spData, LogicArg::nArg0, static_cast<INT>(m_mapUinWnd.size()));
    RaiseEvent(Evt_OnUserJoinQuit, spData);
}

void CCFLMainVideoRender::InternalRaiseEvt_RequestView(BOOL bVideo) {
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalRaiseEvt_RequestView | bVideo=%ld", bVideo);
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetBool("bRequestVideo", bVideo);
    RaiseEvent(Evt_OnRequestView, spData);
}

void CCFLMainVideoRender::LogUserList(LPCWSTR pszWhat, DWORD dwUin) {
    CJMStringW strText;
    strText.Format(L"CCFLMainVideoRender::%s dwUin[%lu].", pszWhat, dwUin);
    strText.AppendFormat(L"UserCnt[%lu]:", static_cast<DWORD>(m_mapUinWnd.size()));
    for (const auto& [dwShown, spWnd] : m_mapUinWnd) strText.AppendFormat(L"%lu,", dwShown);
    FOLIO_AVLOG(kLogLevel, kTag, L"%s", strText.GetString());
}

// --- the window pool ---

HRESULT CCFLMainVideoRender::CreateWindowPool() {
    // Builds the pool in one go when the first window is needed. The windows start idle, hidden
    // and without an account; AllocWindow gives them the account and shows them.
    const DWORD dwSessionUin = GetUin();
    const INT nChatType = GetChatType();
    for (INT i = 0; i < kPoolSize; ++i) {
        CJMComPtr<ICFWatchMainVideoCtrl> spWnd;
        if (!Util::Core::CreateObject(com::IidOf<ICFWatchMainVideoCtrl>(), com::IidOf<ICFWatchMainVideoCtrl>(),
                                      spWnd.ppv()) ||
            !spWnd || FAILED(spWnd->Create(nullptr, nullptr)))
            continue;
        spWnd->SetChatInfo(dwSessionUin, static_cast<DWORD>(nChatType));
        spWnd->SetVideoState(kVideoStateIdle);
        spWnd->SetHidden(TRUE);
        CJMStringW strName;
        strName.Format(L"WatchMainVideoCtrl_%d", i);
        spWnd->SetName(strName.GetString());
        m_vecFreeWnd.push_back(spWnd);
    }
    // Set to the full size even if some windows failed. AllocWindow only asks whether it is
    // non-zero, and so builds the pool at most once until UnInitRender.
    m_nWndCreated = kPoolSize;
    return S_OK;
}

HRESULT CCFLMainVideoRender::AllocWindow(DWORD dwUin) {
    if (dwUin == 0) return E_FAIL;
    if (m_vecFreeWnd.empty()) {
        // An empty free list with a pool already built means that all its windows are in use. The
        // limit is fixed, so the member gets none.
        if (m_nWndCreated != 0) return E_FAIL;
        CreateWindowPool();
        if (m_vecFreeWnd.empty()) return E_FAIL;
    }
    CJMComPtr<ICFWatchMainVideoCtrl> spWnd = m_vecFreeWnd.back();
    // The layout has to accept the window before it leaves the free list. On failure it is still
    // the last free window and nothing needs undoing.
    if (!m_spLayout || FAILED(m_spLayout->AddVideoCtrl(spWnd))) return E_FAIL;
    m_mapUinWnd[dwUin] = spWnd;
    m_vecFreeWnd.pop_back();
    spWnd->SetUin(dwUin);
    spWnd->SetHidden(FALSE);
    return S_OK;
}

HRESULT CCFLMainVideoRender::FreeWindow(DWORD dwUin) {
    auto it = m_mapUinWnd.find(dwUin);
    if (it == m_mapUinWnd.end()) return E_FAIL;
    // A separate reference, because the map entry is erased below while the window is still needed
    // to take it out of the layout.
    CJMComPtr<ICFWatchMainVideoCtrl> spWnd = it->second;
    spWnd->SetHidden(TRUE);
    spWnd->SetUin(0);
    // Put at the end, where AllocWindow takes from, so the window freed last is the first to be
    // used again.
    m_vecFreeWnd.push_back(spWnd);
    m_mapUinWnd.erase(it);
    if (m_spLayout) m_spLayout->DelVideoCtrl(spWnd);
    return S_OK;
}

// --- rendering ---

HRESULT CCFLMainVideoRender::StartRender(DWORD dwUin) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[StartRender]Uin[%lu]", dwUin);
    if (dwUin == 0) return E_INVALIDARG;
    const ULONGLONG u64RenderUin = RenderUinOf(dwUin);
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (GetVideoLogic(&spVideo)) {
        if (u64RenderUin != 0) {
            // Counts only members other than oneself. StopRender needs the count to know when the
            // last of them has gone.
            ++m_nRemoteRender;
            spVideo->StartRecvVideo(dwUin);
        }
        // Makes this object the receiver of the account's frames, which from here on may arrive in
        // OnVideoFrame on engine threads.
        spVideo->SetVideoRender(u64RenderUin, 0, this);
        if (m_pRender) m_pRender->RenderUin(u64RenderUin);
    }
    return AttachOrDetachVideoFrame(TRUE, dwUin);
}

HRESULT CCFLMainVideoRender::StopRender(DWORD dwUin) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[StopRender]Uin[%lu]", dwUin);
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!GetVideoLogic(&spVideo)) return E_FAIL;
    // Used by the teardown: receiving, all frame receivers and all bindings end together.
    // m_nRemoteRender is not touched here, UnInitRender sets it to 0.
    if (dwUin == kStopAll) {
        spVideo->StopRecvVideo(dwUin);
        spVideo->ClearVideoRender();
        return DetachAllVideoFrame();
    }
    const ULONGLONG u64RenderUin = RenderUinOf(dwUin);
    // Receiving stops only with the last remote member. With two of them the first stop takes the
    // count from 2 to 1 and receiving goes on, the second reaches 0 and stops it. The test for
    // more than 0 keeps the count from going negative.
    if (u64RenderUin != 0 && m_nRemoteRender > 0 && --m_nRemoteRender == 0) spVideo->StopRecvVideo(dwUin);
    spVideo->SetVideoRender(u64RenderUin, 0, nullptr);
    return AttachOrDetachVideoFrame(FALSE, dwUin);
}

HRESULT CCFLMainVideoRender::AttachOrDetachVideoFrame(BOOL bAttach, DWORD dwUin) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[AttachOrDetachVideoFrame]Uin[%lu] bAttach[%d]", dwUin, bAttach);
    if (dwUin == 0 || !m_pRender) return E_FAIL;
    const ULONGLONG u64RenderUin = RenderUinOf(dwUin);
    // Detaching works by account alone and looks up no window, so it does not depend on whether
    // the window is still in the map.
    if (!bAttach) {
        m_pRender->UnbindTarget(u64RenderUin);
        m_pRender->RemoveUin(u64RenderUin);
        return S_OK;
    }
    auto it = m_mapUinWnd.find(dwUin);
    if (it == m_mapUinWnd.end()) return E_FAIL;
    const CJMComPtr<ICFWatchMainVideoCtrl> spWnd = it->second;
    CJMComPtr<IZKElement> spTarget;
    if (FAILED(spWnd->GetVideoFrame(&spTarget)) || !spTarget) return E_FAIL;
    std::vector<CJMComPtr<IZKElement>> elements;
    spWnd->GetOverlayElements(&elements);
    // In split view other video controls can lie over this window. They are added to the window's
    // own overlay elements, so the renderer learns of everything above the picture.
    if (m_spLayout && m_spLayout->IsSplitView()) {
        std::vector<CJMComPtr<ICFVideoCtrl>> partners;
        m_spLayout->GetOverlayCtrls(spWnd, &partners);
        for (const CJMComPtr<ICFVideoCtrl>& spPartner : partners) elements.emplace_back(spPartner.p());
    }
    m_pRender->BindTarget(u64RenderUin, spTarget);
    m_pRender->SetupTarget(spTarget);
    // Overlays are added under the account, so they come after BindTarget has tied that account to
    // its target.
    for (const CJMComPtr<IZKElement>& spElement : elements) m_pRender->AddOverlay(u64RenderUin, spElement);
    return S_OK;
}

HRESULT CCFLMainVideoRender::DetachAllVideoFrame() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[DetachAllVideoFrame]");
    return m_pRender ? m_pRender->RemoveAll() : E_FAIL;
}

// --- frames (engine threads) ---

HRESULT CCFLMainVideoRender::OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                          DWORD dwValue1, DWORD dwValue2) {
    if (pFrame == nullptr) return E_POINTER;
    SIZE size{static_cast<LONG>(pFrame->dwWidth), static_cast<LONG>(pFrame->dwHeight)};
    // The layout needs the size as seen on screen. A frame of 640 x 480 with the rotated flag is
    // noted as 480 x 640.
    if ((dwFlags & kFrameRotated) != 0) std::swap(size.cx, size.cy);
    {
        Util::CJMAutoSpinLock lock(m_lockSize);
        // One lookup covers both cases: a first frame inserts its size, and a later one is
        // compared with the size already there. The key is the account as the engine gives it.
        auto [it, bNew] = m_mapVideoSize.try_emplace(static_cast<DWORD>(u64Uin), size);
        if (bNew || it->second.cx != size.cx || it->second.cy != size.cy) {
            it->second = size;
            m_bSizeChanged = TRUE;
        }
    }
    // Outside the lock's block, so the spin lock is held only for the map access and not while the
    // renderer works on the frame.
    return m_pRender ? m_pRender->OnVideoFrame(u64Uin, pFrame, dwFlags, dwValue1, dwValue2) : S_OK;
}

HRESULT CCFLMainVideoRender::OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwValue) {
    return m_pRender ? m_pRender->OnVideoFrameEx(u64Uin, pFrame, dwValue) : S_OK;
}

// --- UI-thread notices ---

HRESULT CCFLMainVideoRender::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerSizes) return S_OK;
    BOOL bChanged = FALSE;
    {
        Util::CJMAutoSpinLock lock(m_lockSize);
        bChanged = m_bSizeChanged;
    }
    if (!bChanged) return S_OK;
    Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
    if (pLoop != nullptr)
        pLoop->PostTask(m_taskFactory.NewRunnableMethod(&CCFLMainVideoRender::UpdateVideoSizes));
    else
        UpdateVideoSizes();
    return S_OK;
}

HRESULT CCFLMainVideoRender::UpdateVideoSizes() {
    // Holds this logic for the duration of the layout call, which may set off events that release
    // it.
    const CJMComPtr<IConfCameraLogic> spSelf(this);
    std::map<DWORD, SIZE> sizes;
    {
        Util::CJMAutoSpinLock lock(m_lockSize);
        // The layout works on a copy, so engine threads can go on noting sizes and the spin lock
        // is not held during a layout pass.
        sizes = m_mapVideoSize;
    }
    return m_spLayout ? m_spLayout->UpdateVideoSizes(&sizes) : E_FAIL;
}

HRESULT CCFLMainVideoRender::OnFirstFrame(ULONGLONG u64Uin) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[Render_OnFirstFrame] Uin[%lu]", static_cast<DWORD>(u64Uin));
    const DWORD dwUin = u64Uin == 0 ? SelfUin() : static_cast<DWORD>(u64Uin);
    auto it = m_mapUinWnd.find(dwUin);
    // The member may have quit between the frame and this notice. Then there is no window left to
    // mark as shown.
    if (it == m_mapUinWnd.end()) return E_FAIL;
    return it->second->SetVideoState(kVideoStateShown);
}

HRESULT CCFLMainVideoRender::OnUpdateFrameDropCount(ULONGLONG ullAbandonedFrameCount, ULONGLONG ullTotalFrameCount) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[Render_OnUpdateFrameDropCount] ullAbandanedFrameCount[%llu], ullTotalFrameCount[%llu]",
                ullAbandonedFrameCount, ullTotalFrameCount);
    CJMComPtr<IConfMainLogic> spMain;
    if (!FindLogic(&spMain)) return E_FAIL;
    return spMain->UpdateFrameDropCount(ullAbandonedFrameCount, ullTotalFrameCount);
}

HRESULT CCFLMainVideoRender::OnLayoutWinEvt(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMainVideoRender::OnLayoutWinEvt nEvent[%d]", static_cast<INT>(dwEventId));
    if (dwEventId != kLayoutMainViewChanged || pParam == nullptr) return S_OK;
    // The view, or the account of its member.
    DWORD dwUin = 0;
    CJMComPtr<IUnknown> spView;
    // The same key holds either the view itself or an account number. The pointer is tried first,
    // and only without one is the value read as a number.
    if (SUCCEEDED(pParam->GetPtr("ul64Arg0", &spView)) && spView) {
        CJMComPtr<ICFVideoCtrl> spCtrl = com::QueryTo<ICFVideoCtrl>(spView.p());
        if (!spCtrl || FAILED(spCtrl->GetUin(&dwUin))) return E_FAIL;
    } else {
        ULONGLONG u64Uin = 0;
        if (FAILED(pParam->GetUInt64("ul64Arg0", &u64Uin))) return E_FAIL;
        dwUin = static_cast<DWORD>(u64Uin);
    }
    // Binding again refreshes the target and the overlays for the new main view. The result is not
    // used, so the request below goes out even if the member has no window.
    AttachOrDetachVideoFrame(TRUE, dwUin);
    InternalRaiseEvt_RequestView(TRUE);
    return S_OK;
}

HRESULT CCFLMainVideoRender::HandleEvt_OnSplitView(IJMData* pData) {
    if (!m_bRenderInited || !m_spLayout) return E_FAIL;
    BOOL bSplit = FALSE;
    // Without a bag, or without a value in it, the layout goes back to the unsplit view.
    if (pData != nullptr) pData->GetBool("splitView", &bSplit);
    m_spLayout->SetSplitView(bSplit);
    // Follows the switch at once, so the new arrangement gets the known frame sizes without
    // waiting for the next timer tick.
    UpdateVideoSizes();
    InternalRaiseEvt_RequestView(TRUE);
    return S_OK;
}

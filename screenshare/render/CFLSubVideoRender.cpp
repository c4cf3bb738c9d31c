/*
 * Follows the share events of a conference and puts the sharer's picture on screen. A new sharer
 * leads to StartRender, which makes the watch control on demand, binds its frame to the renderer
 * and registers this object with the video logic. Frames then run from the engine through
 * OnVideoFrame to the renderer, whose notices come back through the sink and move the control from
 * loading to showing. StopRender undoes these steps and needs the watch control still in place, so
 * it has to run before CloseWatchCtrl. The whiteboard view trades places with the watch control in
 * the layout, and m_bWhiteBoardShown records which was asked for last.
 */
#include "screenshare/render/CFLSubVideoRender.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "IAnnotationObj.h"
#include "base/CoreUtil.h"
#include "base/DataBag.h"
#include "base/FolioLog.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "keelson/ContactUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLSubVideoRender";
constexpr int kLogLevel = 2;

// The main panel is up (the global information's UI mode).
constexpr INT kUIModeMainPanel = 2;
// Parts of the conference window.
constexpr INT kPanelPartSubVideoState = 1;

// The watch control's video states and framework events.
constexpr INT kWatchStateIdle = 0;
constexpr INT kWatchStateLoading = 1;
constexpr INT kWatchStateShowing = 2;
// Both bounds are inclusive: the loop in CreateWatchCtrl listens to 0x1012D, 0x1012E and 0x1012F.
constexpr DWORD kWatchEvtFirst = 0x1012D;
constexpr DWORD kWatchEvtLast = 0x1012F;
// The whiteboard view's framework events, listened to without effect.
constexpr DWORD kWBoardViewEvtFirst = 0x10064;
constexpr DWORD kWBoardViewEvtLast = 0x10069;

// The sub-video state control's states.
constexpr LONG kStateWatchingShare = 4;
constexpr LONG kStateShareEnded = 5;

// The renderer's options switched on for a watched share, and its view modes.
constexpr DWORD kRenderOptionA = 1;
constexpr DWORD kRenderOptionB = 2;
constexpr DWORD kViewModeFitted = 1;
constexpr DWORD kViewModeOneToOne = 2;

// The wrappers' notifications this render sends besides those of IAnnotationObj.h.
constexpr LONG kNotifyFullScreen = 23;

constexpr const char* kKeyMode = "nMode";
constexpr LPCWSTR kAnnotationMenu = L"CFPptShareViewCtrl.xml|CFPPTAnnotationMenu";
constexpr LPCWSTR kEllipsisId = L"IDS_FMT_EndEllipsis";
constexpr int kNameKeep = 6;
constexpr int kNameMax = 7;

constexpr LPCWSTR kReportStopWhileWhiteBoard = L"0X8004D58";
constexpr LPCWSTR kReportFullScreenEnter = L"0X8004D55";
constexpr LPCWSTR kReportFullScreenLeave = L"0X8004D56";
constexpr LPCWSTR kReportFullScreenLeaveType1 = L"0X8004D57";

// Keeps the low 32 bits for the controls that take a DWORD: 0x0000000100002711 gives 0x2711, which
// is 10001. The renderer and the video logic get the full 64-bit number instead.
DWORD LowPart(ULONGLONG u64) { return static_cast<DWORD>(u64 & 0xFFFFFFFFu); }

// A new object made through the host core with the interface id as class id; null when none.
template <class I>
CJMComPtr<I> NewByIid() {
    CJMComPtr<I> sp;
    // A failed call also clears the pointer, so callers need to test nothing but the pointer.
    if (!Util::Core::CreateObject(com::IidOf<I>(), com::IidOf<I>(), sp.ppv())) sp = nullptr;
    return sp;
}

template <class I>
CJMComPtr<IZKElement> ElementOf(I* p) {
    // The cast goes through ICFVideoCtrl, so this works just for controls derived from it, as the
    // watch control and the whiteboard view are.
    return com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(p));
}

}  // namespace

CCFLSubVideoRender::CCFLSubVideoRender() {
    // The slots are bound before the renderer gets the sink, so a notice sent right after SetSink
    // already finds its handler.
    if (m_spRenderSink) {
        m_spRenderSink->BindOnFirstFrame(&CCFLSubVideoRender::OnFirstFrame);
        m_spRenderSink->BindOnFrameSizeChange(&CCFLSubVideoRender::OnFrameSizeChange);
        m_spRenderSink->BindOnPaintSizeChange(&CCFLSubVideoRender::OnPaintSizeChange);
    }
    // When no renderer can be made the pointer stays null and the object lives on: frames are then
    // dropped with S_OK and StopRender answers E_FAIL.
    if (Util::Core::CreateObject(com::IidOf<IAVSDKVideoRender>(), com::IidOf<IAVSDKVideoRender>(),
                                 m_spVideoRender.ppv()) &&
        m_spVideoRender)
        m_spVideoRender->SetSink(m_spRenderSink);
}

CCFLSubVideoRender::~CCFLSubVideoRender() {
    // While a member's sub video is registered the engine holds this object, so no frame can
    // come in any more.
    if (m_spVideoRender) m_spVideoRender->SetSink(nullptr);
    // The renderer has been told to drop the sink by now, so its slots can go. The listeners are
    // removed before the controls are destroyed, which keeps events raised by Destroy away from an
    // object that is itself being destroyed.
    m_spRenderSink.Teardown();
    m_listenerHelper.RemoveAllListeners();
    CloseWatchCtrl();
    m_spAnnotationWrapper = nullptr;
    CloseWhiteBoard();
}

// Event 46 hides the whiteboard before closing it, because the swap back to the watch control
// needs the view that CloseWhiteBoard drops. Event 47 ignores the result of CreateWhiteBoard:
// S_FALSE just means the view exists, and after a failure ShowWhiteBoard returns E_FAIL by itself.
HRESULT CCFLSubVideoRender::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnMainPanelBeCreated: return HandleEvt_MainPanelBeCreated();
        case Evt_OnMainPanelDestroy: return HandleEvt_MainPanelDestroy();
        case Evt_OnShareUinChanged: return HandleEvt_ShareUinChanged(pData);
        case Evt_OnVideoCountChanged37: return HandleEvt_SubVideoRightRequested();
        case Evt_OnWhiteBoardUser45: return CreateWhiteBoard();
        case Evt_OnWhiteBoardUser46:
            ShowWhiteBoard(FALSE);
            CloseWhiteBoard();
            return S_OK;
        case Evt_OnWhiteBoardUser47:
            CreateWhiteBoard();
            return ShowWhiteBoard(LogicArg::Get(pData, LogicArg::bWhiteBoardShow, FALSE));
        case Evt_OnFullScreenEntered:
        case Evt_OnFullScreenExited: return HandleEvt_FullScreen(nEvent, pData);
        default: return S_OK;
    }
}

// --- frames (engine threads) ---

HRESULT CCFLSubVideoRender::OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                         DWORD dwValue1, DWORD dwValue2) {
    // Runs on an engine thread and touches no member but the renderer pointer. Reading any other
    // member here would need a lock that this class does not have.
    return m_spVideoRender ? m_spVideoRender->OnVideoFrame(u64Uin, pFrame, dwFlags, dwValue1, dwValue2) : S_OK;
}

HRESULT CCFLSubVideoRender::OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwValue) {
    return m_spVideoRender ? m_spVideoRender->OnVideoFrameEx(u64Uin, pFrame, dwValue) : S_OK;
}

// --- events ---

HRESULT CCFLSubVideoRender::HandleEvt_MainPanelBeCreated() {
    // StartRender sets the flag when it is called before the main panel is up; this event then
    // makes the control and tries the start again.
    if (!m_bStartPending) return S_OK;
    return CreateWatchCtrl(TRUE);
}

HRESULT CCFLSubVideoRender::HandleEvt_MainPanelDestroy() {
    // Has to come first: once CloseWatchCtrl has cleared the control, StopRender returns early and
    // the member would stay registered with the video logic. The 0 stands for the member being
    // rendered.
    StopRender(0);
    m_listenerHelper.RemoveAllListeners();
    CloseWatchCtrl();
    m_spAnnotationWrapper = nullptr;
    CloseWhiteBoard();
    return S_OK;
}

// Argument 0 is the previous sharer, argument 1 the new one and argument 3 the share type. With 0,
// 20002 and 1 the type becomes 1 and rendering starts; with 20002 and 0 rendering of 20002 stops.
// The user's own share is ignored both ways, and so is a new share of type 0.
HRESULT CCFLSubVideoRender::HandleEvt_ShareUinChanged(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    const ULONGLONG u64New = LogicArg::Get(pData, LogicArg::ul64Arg1, 0);
    if (u64New != 0) {
        if (u64New == u64Self) return S_OK;
        const ULONGLONG u64Type = LogicArg::Get(pData, LogicArg::ul64Arg3, 0);
        if (u64Type == 0) return S_OK;
        m_dwShareType = LowPart(u64Type);
        return StartRender();
    }
    const ULONGLONG u64Previous = LogicArg::Get(pData, LogicArg::ul64Arg0, 0);
    // The type is 0 until a share was announced, and StopRender sets it back to 0, so a second end
    // notice for the same share falls through here.
    if (u64Previous == 0 || u64Previous == u64Self || m_dwShareType == 0) return S_OK;
    return StopRender(u64Previous);
}

HRESULT CCFLSubVideoRender::HandleEvt_SubVideoRightRequested() {
    CJMComPtr<ICFSubVideoStateCtrl> spState = SubVideoStateCtrl();
    return spState ? spState->EndEntering() : E_FAIL;
}

HRESULT CCFLSubVideoRender::HandleEvt_FullScreen(LONG nEvent, IJMData* pData) {
    // The wrapper hears of each full-screen change, while the reports below are sent just when the
    // layout really holds the whiteboard view.
    if (m_spWhiteBoardWrapper) m_spWhiteBoardWrapper->Notify(kNotifyFullScreen, nullptr);
    if (!AreaShowsWhiteBoard()) return S_OK;
    // The default of -1 matches neither branch, so an event without the argument reports nothing.
    // Type 0 reports entering and leaving; type 1 reports leaving alone.
    const INT nEnterType = LogicArg::Get(pData, LogicArg::nEnterType, -1);
    if (nEnterType == 0)
        Util::Core::SendReport(nEvent == Evt_OnFullScreenEntered ? kReportFullScreenEnter : kReportFullScreenLeave);
    else if (nEnterType == 1 && nEvent == Evt_OnFullScreenExited)
        Util::Core::SendReport(kReportFullScreenLeaveType1);
    return S_OK;
}

// --- the watch control ---

HRESULT CCFLSubVideoRender::CreateWatchCtrl(BOOL bStartIfPending) {
    // An existing control is kept, so repeated calls are harmless. StartRender passes FALSE; with
    // TRUE and a start pending, the two methods would call each other.
    if (!m_spWatchCtrl) {
        CJMComPtr<ICFWatchSubVideoCtrl> spCtrl = NewByIid<ICFWatchSubVideoCtrl>();
        if (!spCtrl) {
            FOLIO_AVLOG(kLogLevel, kTag, L"CreateWatchCtrl | no watch control");
            return E_FAIL;
        }
        spCtrl->Create(nullptr, nullptr);
        spCtrl->SetChatInfo(GetUin(), static_cast<DWORD>(GetChatType()));
        m_spWatchCtrl = spCtrl;

        if (CJMComPtr<IPPTAnnotationWrapper> spWrapper = NewByIid<IPPTAnnotationWrapper>()) {
            m_spAnnotationWrapper = spWrapper;
            CJMBSTR bsMenu(kAnnotationMenu);
            spWrapper->Init(ElementOf(spCtrl.p()), RoomEngineLogic(), nullptr, bsMenu);
            // The toolbar starts hidden and is switched to watch mode by StartRender, then hidden
            // again by StopRender.
            spWrapper->Notify(kAnnotationNotify_Mode, BagWithInt(kKeyMode, kAnnotationMode_Hidden));
        }
        CJMComPtr<IZKElement> spElement = ElementOf(spCtrl.p());
        for (DWORD dwEvent = kWatchEvtFirst; dwEvent <= kWatchEvtLast; ++dwEvent)
            m_listenerHelper.AddEventListener(spElement, dwEvent, &CCFLSubVideoRender::OnSubVideoCtrlEvent);
    }
    return bStartIfPending && m_bStartPending ? StartRender() : S_OK;
}

void CCFLSubVideoRender::CloseWatchCtrl() {
    if (!m_spWatchCtrl) return;
    // The member is cleared while a local reference keeps the control alive, so code that runs
    // during Destroy finds no watch control rather than a dying one.
    CJMComPtr<ICFWatchSubVideoCtrl> spCtrl = m_spWatchCtrl;
    m_spWatchCtrl = nullptr;
    m_listenerHelper.RemoveListenersOf(ElementOf(spCtrl.p()));
    spCtrl->Destroy();
}

// --- rendering ---

HRESULT CCFLSubVideoRender::StartRender() {
    // The sharer is read from the user list and not passed in, so a start that was put off takes
    // whoever shares when it finally runs.
    const ULONGLONG u64Sharer = CurrentSharer();
    if (!IsKnownSharer(u64Sharer)) return E_FAIL;
    FOLIO_AVLOG(kLogLevel, kTag, L"StartRender Uin[%I64u]", u64Sharer);
    const tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    // Without the main panel there is no layout to put the control into. S_FALSE tells the caller
    // that the start is waiting and has not failed.
    if (pGlobal == nullptr || pGlobal->nUIMode != kUIModeMainPanel) {
        FOLIO_AVLOG(kLogLevel, kTag, L"BeginShareVideo->Frame Not Created");
        m_bStartPending = TRUE;
        return S_FALSE;
    }
    if (FAILED(CreateWatchCtrl(FALSE))) return E_FAIL;
    // A new share begins with the picture, so a whiteboard still on show first gives its place
    // back to the watch control.
    if (m_bWhiteBoardShown) ShowWhiteBoard(FALSE);
    if (CJMComPtr<ICFVideoLayoutCtrl> spArea = SubVideoArea()) spArea->AddVideoCtrl(m_spWatchCtrl);

    m_spWatchCtrl->SetUin(LowPart(u64Sharer));
    CJMComPtr<IZKElement> spTarget;
    std::vector<CJMComPtr<IZKElement>> overlays;
    // Without a frame element there is nothing to draw into, so the start ends before the renderer
    // or the video logic is given this member.
    if (FAILED(m_spWatchCtrl->GetVideoFrame(&spTarget)) || !spTarget) {
        FOLIO_AVLOG(kLogLevel, kTag, L"StartRender | no render window");
        return E_FAIL;
    }
    m_spWatchCtrl->GetOverlayElements(&overlays);
    // The toolbar's frames join the control's own overlays in one list, and each is then
    // registered with the renderer under the sharer's number.
    if (m_spAnnotationWrapper) m_spAnnotationWrapper->GetFrames(&overlays);
    if (m_spVideoRender) {
        m_spVideoRender->BindSubVideo(u64Sharer, spTarget);
        for (const CJMComPtr<IZKElement>& spOverlay : overlays) m_spVideoRender->AddOverlay(u64Sharer, spOverlay);
        m_spVideoRender->SetRenderOption(u64Sharer, kRenderOptionA, 1);
        m_spVideoRender->SetRenderOption(u64Sharer, kRenderOptionB, 1);
        m_spVideoRender->SetViewMode(u64Sharer, kViewModeFitted);
    }
    // Keeps the control's one-to-one switch in step with the fitted view mode set on the renderer
    // just above.
    m_spWatchCtrl->SetOneToOne(FALSE);
    CJMComPtr<IAVGVideoLogic> spVideo;
    // Registration opens the flow of frames, so it follows the binding; the first frame then finds
    // its target and overlays ready.
    if (GetVideoLogic(&spVideo)) spVideo->SetSubVideoRender(u64Sharer, this);
    // Remembered so that StopRender(0) still finds the right member after the user list has
    // stopped naming a sharer.
    m_u64Rendering = u64Sharer;

    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    if (spInfo) {
        spInfo->SetString("strUserName", ShortUserName(Util::Misc::GetPublicNameEx(LowPart(u64Sharer))).GetString());
        spInfo->SetDWord("dwShareType", m_dwShareType);
    }
    // The control stays in the loading state, with the name and share type from the bag, until
    // OnFirstFrame moves it to showing.
    m_spWatchCtrl->SetVideoState(kWatchStateLoading, spInfo);

    NotifyWrappers(kAnnotationNotify_Mode, BagWithInt(kKeyMode, kAnnotationMode_Watch));
    if (m_spWhiteBoardView) m_spWhiteBoardView->SetMemberUin(LowPart(u64Sharer));
    if (CJMComPtr<ICFSubVideoStateCtrl> spState = SubVideoStateCtrl()) {
        CJMComPtr<IJMData> spState4 = Util::Data::NewData();
        if (spState4) spState4->SetDWord("dwShareType", m_dwShareType);
        spState->SetState(kStateWatchingShare, spState4, FALSE);
    }
    return S_OK;
}

HRESULT CCFLSubVideoRender::StopRender(ULONGLONG u64Uin) {
    // None named: the member being rendered, else the one who shares now.
    if (u64Uin == 0) u64Uin = m_u64Rendering != 0 ? m_u64Rendering : CurrentSharer();
    if (u64Uin == 0) return E_FAIL;
    FOLIO_AVLOG(kLogLevel, kTag, L"StopRender Uin[%I64u]", u64Uin);
    if (!m_spVideoRender || !m_spWatchCtrl) return E_FAIL;

    // The report reads m_bWhiteBoardShown, which the next call clears, so the two cannot trade
    // places.
    if (m_bWhiteBoardShown) Util::Core::SendReport(kReportStopWhileWhiteBoard);
    ShowWhiteBoard(FALSE);
    CJMComPtr<IAVGVideoLogic> spVideo;
    // The flow of frames is cut off at its source before the renderer loses the target it draws
    // them into.
    if (GetVideoLogic(&spVideo)) spVideo->SetSubVideoRender(u64Uin, nullptr);
    m_spVideoRender->UnbindSubVideo(u64Uin);
    // Stopping someone else leaves the record alone: with 20002 rendering, a stop for 30003 keeps
    // 20002.
    if (m_u64Rendering == u64Uin) m_u64Rendering = 0;
    m_spWatchCtrl->SetVideoState(kWatchStateIdle, nullptr);
    m_spWatchCtrl->SetUin(0);

    NotifyWrappers(kAnnotationNotify_Mode, BagWithInt(kKeyMode, kAnnotationMode_Hidden));
    if (m_spWhiteBoardView) m_spWhiteBoardView->SetMemberUin(0);
    if (CJMComPtr<ICFSubVideoStateCtrl> spState = SubVideoStateCtrl())
        spState->SetState(kStateShareEnded, nullptr, FALSE);

    if (CJMComPtr<ICFVideoLayoutCtrl> spArea = SubVideoArea()) spArea->DelVideoCtrl(m_spWatchCtrl);
    m_dwShareType = 0;
    return S_OK;
}

// --- the member's whiteboard ---

HRESULT CCFLSubVideoRender::CreateWhiteBoard() {
    // The view can exist without being shown and before there is a watch control; ShowWhiteBoard
    // needs both.
    if (m_spWhiteBoardView) return S_FALSE;
    CJMComPtr<ICFWhiteBoardViewCtrl> spView = NewByIid<ICFWhiteBoardViewCtrl>();
    if (!spView) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CreateWhiteBoard | no whiteboard view");
        return E_FAIL;
    }
    spView->Create(nullptr, nullptr);
    spView->SetRoomInfo(GetUin(), GetChatType());
    const ULONGLONG u64Sharer = CurrentSharer();
    // With no known sharer yet the view keeps no member for now; StartRender and ShowWhiteBoard
    // set it later.
    if (IsKnownSharer(u64Sharer)) spView->SetMemberUin(LowPart(u64Sharer));
    m_spWhiteBoardView = spView;
    CJMComPtr<IZKElement> spElement = ElementOf(spView.p());

    if (CJMComPtr<IWhiteBoardWrapper> spWrapper = NewByIid<IWhiteBoardWrapper>()) {
        m_spWhiteBoardWrapper = spWrapper;
        spWrapper->Init(spElement, RoomEngineLogic(), nullptr, FALSE);
        spWrapper->Notify(kAnnotationNotify_Mode, BagWithInt(kKeyMode, kAnnotationMode_Watch));
        spWrapper->Notify(kAnnotationNotify_PageRange, PageRangeBag(1, 1));
    }
    for (DWORD dwEvent = kWBoardViewEvtFirst; dwEvent <= kWBoardViewEvtLast; ++dwEvent)
        m_listenerHelper.AddEventListener(spElement, dwEvent, &CCFLSubVideoRender::OnWhiteBoardViewEvent);
    return S_OK;
}

HRESULT CCFLSubVideoRender::ShowWhiteBoard(BOOL bShow) {
    // The two controls replace each other in the layout, so the swap makes no sense unless both
    // exist.
    if (!m_spWhiteBoardView || !m_spWatchCtrl) return E_FAIL;
    const ULONGLONG u64Sharer = CurrentSharer();
    if (IsKnownSharer(u64Sharer)) m_spWhiteBoardView->SetMemberUin(LowPart(u64Sharer));
    m_bWhiteBoardShown = bShow;
    CJMComPtr<ICFVideoLayoutCtrl> spArea = SubVideoArea();
    if (bShow) {
        if (m_spWhiteBoardWrapper) m_spWhiteBoardWrapper->Notify(kAnnotationNotify_FirstFrame, nullptr);
        if (spArea) spArea->ReplaceVideoCtrl(m_spWatchCtrl, m_spWhiteBoardView);
    } else if (spArea) {
        spArea->ReplaceVideoCtrl(m_spWhiteBoardView, m_spWatchCtrl);
    }
    return S_OK;
}

// Leaves the layout alone. A caller that wants the watch control back in place has to call
// ShowWhiteBoard(FALSE) first.
void CCFLSubVideoRender::CloseWhiteBoard() {
    m_bWhiteBoardShown = FALSE;
    if (m_spWhiteBoardView) {
        CJMComPtr<ICFWhiteBoardViewCtrl> spView = m_spWhiteBoardView;
        m_spWhiteBoardView = nullptr;
        m_listenerHelper.RemoveListenersOf(ElementOf(spView.p()));
        spView->DestroyView();
        spView->Destroy();
    }
    m_spWhiteBoardWrapper = nullptr;
}

// --- helpers ---

CJMStringW CCFLSubVideoRender::ShortUserName(const CJMStringW& strName) {
    // "Charles" has seven characters and is returned whole; "Benjamin" has eight and becomes
    // "Benjam" put into the ellipsis text.
    if (strName.GetLength() <= kNameMax) return strName;
    CFmtString fmt;
    fmt.PropertyStr(L"TEXT", strName.Left(kNameKeep).GetString());
    return fmt.DoFormat(LoadPluginString(kEllipsisId).GetString());
}

ULONGLONG CCFLSubVideoRender::CurrentSharer() const {
    CJMComPtr<IConfUserListLogic> spUserList;
    ULONGLONG u64Uin = 0;
    // A missing user list or a failed query also gives 0, which IsKnownSharer rejects.
    if (!GetLogic(&spUserList) || FAILED(spUserList->GetSharer(&u64Uin, nullptr))) return 0;
    return u64Uin;
}

BOOL CCFLSubVideoRender::IsKnownSharer(ULONGLONG u64Uin) {
    const DWORD dwLow = LowPart(u64Uin);
    // False for 0 and for the user's own number. A non-zero upper half is enough to pass: with
    // 10001 as the own number, 10001 fails while 0x0000000100002711 passes although its low half
    // is also 10001.
    return (dwLow != Util::Contact::GetSelfUin() && dwLow != 0) || (u64Uin >> 32) != 0 ? TRUE : FALSE;
}

// Looked up anew on each call because the main panel comes and goes; callers have to expect null.
CJMComPtr<ICFVideoLayoutCtrl> CCFLSubVideoRender::SubVideoArea() const {
    CJMComPtr<IZKFrame> spPanel;
    if (FAILED(GetMainPanelControl(&spPanel))) return nullptr;
    return GetPanelPart<ICFVideoLayoutCtrl>(com::QueryTo<IJMCFMainWinCtrl>(spPanel.p()), kPanelPartVideoLayout);
}

CJMComPtr<ICFSubVideoStateCtrl> CCFLSubVideoRender::SubVideoStateCtrl() const {
    CJMComPtr<IZKFrame> spPanel;
    if (FAILED(GetMainPanelControl(&spPanel))) return nullptr;
    return GetPanelPart<ICFSubVideoStateCtrl>(com::QueryTo<IJMCFMainWinCtrl>(spPanel.p()), kPanelPartSubVideoState);
}

CJMComPtr<IUnknown> CCFLSubVideoRender::RoomEngineLogic() const {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!GetAVLogic(&spAVLogic)) return nullptr;
    CJMComPtr<IAVGWBoardRoomLogic> spRoom = com::QueryTo<IAVGWBoardRoomLogic>(spAVLogic.p());
    return spRoom ? CJMComPtr<IUnknown>(spRoom.p()) : nullptr;
}

BOOL CCFLSubVideoRender::AreaShowsWhiteBoard() const {
    CJMComPtr<ICFVideoLayoutCtrl> spArea = SubVideoArea();
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (!spArea || !m_spWhiteBoardView || FAILED(spArea->GetVideoCtrlList(&views))) return FALSE;
    // COM promises a single IUnknown address per object, while its other interfaces may have
    // different ones. Comparing these identities therefore finds the view whichever interface the
    // layout holds.
    const CJMComPtr<IUnknown> spView = com::QueryTo<IUnknown>(static_cast<ICFVideoCtrl*>(m_spWhiteBoardView.p()));
    for (const CJMComPtr<ICFVideoCtrl>& spHeld : views)
        if (com::QueryTo<IUnknown>(spHeld.p()).p() == spView.p()) return TRUE;
    return FALSE;
}

void CCFLSubVideoRender::NotifyWrappers(LONG nId, IJMData* pData) {
    if (m_spAnnotationWrapper) m_spAnnotationWrapper->Notify(nId, pData);
    if (m_spWhiteBoardWrapper) m_spWhiteBoardWrapper->Notify(nId, pData);
}

// --- framework events and the renderer's notices (UI thread) ---

HRESULT CCFLSubVideoRender::OnSubVideoCtrlEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    FOLIO_AVLOG(kLogLevel, kTag, L"OnSubVideoCtrlEvent nId[%d]", static_cast<INT>(dwEventId));
    // The other two watch events are logged and go no further.
    if (dwEventId != kViewEvt_OneToOne) return S_OK;
    const ULONGLONG u64Sharer = CurrentSharer();
    if (!IsKnownSharer(u64Sharer) || !m_spVideoRender) return S_OK;
    // A missing bag or value leaves FALSE, which selects the fitted view.
    BOOL bOneToOne = FALSE;
    if (pParam != nullptr) pParam->GetBool("strOneToOne", &bOneToOne);
    return m_spVideoRender->SetViewMode(u64Sharer, bOneToOne ? kViewModeOneToOne : kViewModeFitted);
}

HRESULT CCFLSubVideoRender::OnWhiteBoardViewEvent(DWORD, IZKElement*, IJMData*) { return S_OK; }

HRESULT CCFLSubVideoRender::OnFirstFrame(ULONGLONG u64Uin) {
    // The notice counts just while another member shares; the number handed in is used for the log
    // alone.
    if (!m_spWatchCtrl || !IsKnownSharer(CurrentSharer())) return S_OK;
    FOLIO_AVLOG(kLogLevel, kTag, L"Receive First Frame[%I64u] ", u64Uin);
    m_spWatchCtrl->SetVideoState(kWatchStateShowing, nullptr);
    if (m_spAnnotationWrapper) m_spAnnotationWrapper->Notify(kAnnotationNotify_FirstFrame, nullptr);
    return S_OK;
}

// Turns edges into position and size: 10, 20, 650, 380 is sent as X 10, Y 20, width 640 and height
// 360.
HRESULT CCFLSubVideoRender::OnFrameSizeChange(LONG x, LONG y, LONG right, LONG bottom) {
    if (!m_spAnnotationWrapper) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetInt("nWBoardFrameX", x);
        spBag->SetInt("nWBoardFrameY", y);
        spBag->SetInt("nWBoardFrameCX", right - x);
        spBag->SetInt("nWBoardFrameCY", bottom - y);
    }
    return m_spAnnotationWrapper->Notify(kAnnotationNotify_FrameSize, spBag);
}

HRESULT CCFLSubVideoRender::OnPaintSizeChange(ULONGLONG u64Uin, LONG left, LONG top, LONG right, LONG bottom) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[Render_OnPaintSizeChange] Uin[%lu]", LowPart(u64Uin));
    if (!m_spAnnotationWrapper) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        // Here the size alone is passed on: left 5 and right 325 give a width of 320, and the
        // position is dropped.
        spBag->SetInt("nWBoardPaintCX", right - left);
        spBag->SetInt("nWBoardPaintCY", bottom - top);
    }
    return m_spAnnotationWrapper->Notify(kAnnotationNotify_PaintSize, spBag);
}

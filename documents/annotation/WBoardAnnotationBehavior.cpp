/*
 * Ties a shared document or presentation to its annotation toolbar and to a whiteboard that can
 * take its place in the video layout. Start hooks the frame's events, creates the toolbar and
 * connects both to m_vide, which composes annotations into the outgoing picture in DoOverWriter.
 * Frame events drive the laser, the live or frozen picture, the scroll position and the
 * whiteboard. The whiteboard moves through the states none, opening, shown, hidden and closing;
 * hiding keeps its view for reuse, closing destroys it. Apart from the share flag test in
 * DoOverWriter, picture work is confined to the main thread.
 */
#include "documents/annotation/WBoardAnnotationBehavior.h"

#include <cstring>

#include "CFDocViewCtrl.h"
#include "ConfWindowCtrl.h"
#include "IAnnotationObj.h"
#include "IConfSession.h"
#include "ShareViewEvents.h"
#include "base/CoreUtil.h"
#include "base/DataBag.h"
#include "base/FolioLog.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/CscMgr.h"
#include "com/ComObject.h"
#include "documents/annotation/CFFolioSink.h"
#include "hearth/DataUtil.h"
#include "quillon/MainLoop.h"
#include "zk/DPIScale.h"
#include "zk/ZKTexture.h"

namespace {

constexpr wchar_t kLogTag[] = L"Calyx|CWBoardAnnotationBehavior";

// Notifications of the toolbar and the whiteboard wrapper that only this layer sends.
constexpr LONG kNotifyLeaveWhiteBoard = 7;
constexpr LONG kNotifyFullScreen = 23;
constexpr LONG kNotifyWhiteBoardTexture = 25;

constexpr LONG kLogicEvtFullScreenEnter = 59;
constexpr LONG kLogicEvtFullScreenLeave = 60;
constexpr LONG kLogicEvtQueryPage = 65;
constexpr LONG kLogicEvtWhiteBoardSaved = 55;

// The document view's scroll values.
constexpr LONG kDocValueScrollLeft = 8;
constexpr LONG kDocValueScrollTop = 9;

// Events of the whiteboard view.
constexpr DWORD kWBViewEvt_Show = 65637;
constexpr DWORD kWBViewEvt_Saved = 65638;
constexpr DWORD kWBViewEvt_Close = 65639;
constexpr DWORD kWBViewEvt_Mode = 65640;

// The answer to a document-value request; dropped once the layer is gone.
class CGetDocumentValueCallback : public com::CComObjectRootEx, public IGetDocumentValueCallback {
public:
    FOLIO_COM_MAP(CGetDocumentValueCallback, IGetDocumentValueCallback)
    Folio::TWeakRef<CWBoardAnnotationBehavior> spOwner;
    // The answer may arrive after the layer is destroyed, so the owner is held weakly and looked
    // up at each call; E_UNEXPECTED tells the caller that nobody took the value.
    HRESULT STDMETHODCALLTYPE OnGetDocumentValue(LONG nId, LONG nValue, BOOL bForce) override {
        CWBoardAnnotationBehavior* pOwner = spOwner ? spOwner->Get() : nullptr;
        if (pOwner == nullptr) return E_UNEXPECTED;
        pOwner->OnGetDocumentValue(nId, nValue, bForce);
        return S_OK;
    }
};

}  // namespace

CWBoardAnnotationBehavior::CWBoardAnnotationBehavior(CWBoardAnnotationHost* pHost, BOOL bPpt)
    : m_bPpt(bPpt), m_pHost(pHost) {}

// The weak reference is revoked before anything is torn down, so a late document answer finds no
// owner. Listeners go before the whiteboard, so that destroying its view raises no events into
// this half-destroyed object.
CWBoardAnnotationBehavior::~CWBoardAnnotationBehavior() {
    m_pHost = nullptr;
    m_weak.Revoke();
    m_eventHelper.RemoveAllListeners();
    DestroyWhiteBoard();
}

// The order matters: m_vide is attached first because the toolbar is given its texture sink, the
// engine logic is fetched before the toolbar that takes it, and the mode is set once there is a
// toolbar to receive it.
void CWBoardAnnotationBehavior::Start(IZKElement* pFrame, ICFFolioSink* pSink, BSTR bsMenuLayout,
                                      BOOL bSingleWhiteBoard) {
    // (1), (2)
    m_vide.Attach(pFrame, pSink);
    m_spFrame = pFrame;
    m_spSink = pSink;
    // (3)
    if (pFrame != nullptr) {
        // Both ranges include their last id, and all of these events share one handler, which
        // ignores the ids it has no case for.
        for (DWORD dwEvent = kShareViewEvt_First; dwEvent <= kShareViewEvt_Last; ++dwEvent)
            m_eventHelper.AddEventListener(pFrame, dwEvent, &CWBoardAnnotationBehavior::OnFrameEvent);
        for (DWORD dwEvent = kDocViewEvt_Scrolled; dwEvent <= kDocViewEvt_ModeChanging; ++dwEvent)
            m_eventHelper.AddEventListener(pFrame, dwEvent, &CWBoardAnnotationBehavior::OnFrameEvent);
    }
    // (4)
    m_spSDKLogic = nullptr;
    CJMComPtr<IUnknown> spSDK;
    // A sink that is missing or has nothing to give leaves the logic null, and the toolbar is
    // still created.
    if (pSink != nullptr && SUCCEEDED(pSink->OnGetSDKLogic(&spSDK)) && spSDK)
        m_spSDKLogic = com::QueryTo<IAVGWBoardRoomLogic>(spSDK.p()).p();
    // (5)
    m_spToolbar = nullptr;
    if (Util::Core::CreateObject(com::IidOf<IPPTAnnotationWrapper>(), com::IidOf<IPPTAnnotationWrapper>(),
                                 m_spToolbar.ppv()) &&
        m_spToolbar)
        m_spToolbar->Init(pFrame, m_spSDKLogic, m_vide.GetTextureSink(), bsMenuLayout);
    // (6), (7)
    SetMode(kAnnotationMode_Hidden);
    m_bSingleWhiteBoard = bSingleWhiteBoard;
}

// Listeners are removed first so that nothing released below can call back. The whiteboard is
// destroyed without being swapped out of the layout, because the sink that leads to the layout is
// already gone; CloseWhiteBoard is the way that swaps first.
void CWBoardAnnotationBehavior::Stop() {
    m_eventHelper.RemoveAllListeners();
    m_spToolbar = nullptr;
    m_spSink = nullptr;
    m_spFrame = nullptr;
    m_bSingleWhiteBoard = FALSE;
    DestroyWhiteBoard();
}

void CWBoardAnnotationBehavior::SetSink(ICFFolioSink* pSink) {
    // The sink is held in two places, here and in m_vide, and both must change together.
    m_spSink = pSink;
    m_vide.SetSink(pSink);
}

void CWBoardAnnotationBehavior::StopShare() {
    // Cleared before the push stops, so that DoOverWriter, which may run on another thread, turns
    // back at its first test from here on.
    m_bStartShare = FALSE;
    m_vide.StartPush(FALSE);
}

void CWBoardAnnotationBehavior::SetFrameWidth(int cx) {
    // Kept here as well as in m_vide, because the geometry notification after scrolling sends the
    // frame's size along with the offsets.
    m_nFrameWidth = cx;
    m_vide.SetFrameWidth(cx);
}

void CWBoardAnnotationBehavior::SetFrameHeight(int cy) {
    m_nFrameHeight = cy;
    m_vide.SetFrameHeight(cy);
}

void CWBoardAnnotationBehavior::NotifyToolbar(LONG nId, IJMData* pData) {
    if (m_spToolbar) m_spToolbar->Notify(nId, pData);
}

void CWBoardAnnotationBehavior::NotifyWhiteBoard(LONG nId, IJMData* pData) {
    if (m_spWhiteBoardWrapper) m_spWhiteBoardWrapper->Notify(nId, pData);
}

void CWBoardAnnotationBehavior::OnFirstFrame() {
    if (!Ready()) return;
    // Opens the way for RequestDocumentValues, which does nothing until a first frame has come.
    m_bReady = TRUE;
    NotifyToolbar(kAnnotationNotify_FirstFrame, nullptr);
}

void CWBoardAnnotationBehavior::SetPaintSize(int nFrameCX, int nFrameCY, int nPaintCX, int nPaintCY) {
    if (!Ready()) return;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        // The frame's origin is fixed at 0,0; only its size and the paint size vary. m_vide gets
        // the paint size alone.
        spBag->SetInt("nWBoardFrameX", 0);
        spBag->SetInt("nWBoardFrameY", 0);
        spBag->SetInt("nWBoardFrameCX", nFrameCX);
        spBag->SetInt("nWBoardFrameCY", nFrameCY);
        spBag->SetInt("nWBoardPaintCX", nPaintCX);
        spBag->SetInt("nWBoardPaintCY", nPaintCY);
    }
    NotifyToolbar(kAnnotationNotify_PaintSize, spBag);
    m_vide.SetPaintSize(nPaintCX, nPaintCY);
}

// The toolbar hears of the mode first, and m_vide is then told that the texture changed, so that
// it does not go on with the one from the earlier mode.
void CWBoardAnnotationBehavior::SetMode(int nMode) {
    if (!Ready()) return;
    NotifyToolbar(kAnnotationNotify_Mode, BagWithInt("nMode", nMode));
    m_vide.OnTextureChanged();
}

void CWBoardAnnotationBehavior::UpdatePageInfo() {
    if (!Ready()) return;
    NotifyToolbar(kAnnotationNotify_PageRange, PageRangeBag(m_nPageCount, m_nCurPage));
}

void CWBoardAnnotationBehavior::GetAnnotationFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) {
    if (!Ready()) return;
    m_spToolbar->GetFrames(pFrames);
}

// Asks the toolbar or the whiteboard for its texture through a bag, into which the "pTexture"
// answer is written. On TRUE the caller owns one reference to the handle and must release it; on
// FALSE the output, if given, is null.
BOOL CWBoardAnnotationBehavior::GetAnnotationTexture(BOOL bWhiteBoard, HGTEXTURE* phTexture) {
    if (phTexture == nullptr) return FALSE;
    *phTexture = nullptr;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return FALSE;
    spBag->SetBool("bTextureHandle", TRUE);
    if (bWhiteBoard) {
        if (!m_spWhiteBoardWrapper) return FALSE;
        m_spWhiteBoardWrapper->Notify(kNotifyWhiteBoardTexture, spBag);
    } else {
        if (!m_spToolbar) return FALSE;
        m_spToolbar->Notify(kAnnotationNotify_Texture, spBag);
    }
    CJMComPtr<IUnknown> spObject;
    if (FAILED(spBag->GetPtr("pTexture", &spObject)) || !spObject) return FALSE;
    CJMComPtr<IZKTexture> spTexture = com::QueryTo<IZKTexture>(spObject.p());
    // The handle comes from a texture object that is released when this method returns, which is
    // why a reference is added before it is handed out.
    HGTEXTURE hTexture = nullptr;
    if (!spTexture || FAILED(spTexture->GetHandle(&hTexture)) || hTexture == nullptr) return FALSE;
    // The composer keeps a reference of its own.
    if (!Tessel::AddRefTexture(hTexture)) return FALSE;
    *phTexture = hTexture;
    return TRUE;
}

// Replaces the picture in the caller's buffer with the composed one. On every early exit, and when
// composing fails, the buffer keeps the picture it came with.
void CWBoardAnnotationBehavior::DoOverWriter(BYTE* pData, DWORD dwBytes, SIZE size, int nFormat) {
    // (1) Any thread: only the share flag is read here.
    if (!m_bStartShare.load()) {
        FOLIO_AVLOG(3, kLogTag, L"DoOverWriter, bug m_bStartShare==FALSE");
        return;
    }
    // (2) The picture work belongs to the host's main thread.
    DWORD dwMainThread = 0;
    Util::Misc::GetMainAndLogicThreadId(&dwMainThread, nullptr);
    // On another thread, or without a buffer, the call ends here and the picture goes out without
    // annotations.
    if (GetCurrentThreadId() != dwMainThread || pData == nullptr) return;
    // (3), (4)
    m_vide.SetSource(pData, dwBytes, size, nFormat);
    const BYTE* pComposed = nullptr;
    DWORD dwComposed = 0;
    SIZE composedSize{};
    // The sizes must match exactly, because the copy goes back into the caller's buffer: 4000
    // composed bytes for a buffer of 4000 are copied, 3600 or 4400 are not.
    if (m_vide.ComposeFrame(&pComposed, &dwComposed, &composedSize) && pComposed != nullptr && dwComposed == dwBytes)
        std::memcpy(pData, pComposed, dwBytes);
}

// --- frame events ---

HRESULT CWBoardAnnotationBehavior::OnFrameEvent(DWORD dwEventId, IZKElement*, IJMData* pData) {
    // Events that arrive before the layer is ready are dropped, still with S_OK.
    if (!Ready()) return S_OK;
    switch (dwEventId) {
        case kShareViewEvt_OpenWhiteBoard:
            Util::Core::SendReport(m_bFullScreen ? L"0X8004D41" : L"0X8004D3F");
            // Opening counts like shown, so a second request that comes in while the whiteboard is
            // being created does not start another one.
            if (m_nWhiteBoardState == WBState_Opening || m_nWhiteBoardState == WBState_Shown) break;
            // A hidden whiteboard still has its view, so swapping it back in is enough; the
            // remaining states need a full open.
            if (m_nWhiteBoardState == WBState_Hidden) {
                SwitchWhiteBoard(TRUE);
                m_nWhiteBoardState = WBState_Shown;
            } else {
                OpenWhiteBoard();
            }
            break;
        case kShareViewEvt_ToolToggled: OnToolToggled(pData); break;
        case kShareViewEvt_Exit:
            // The whiteboard is closed before the laser state is settled. A bag that names no
            // laser tool turns the laser off, while a null bag leaves it as it is.
            CloseWhiteBoard();
            OnToolToggled(pData);
            break;
        case kShareViewEvt_PptModeChanging:
        case kDocViewEvt_ModeChanging: SetLiveByMode(pData); break;
        // Fetches nothing at once: the offsets arrive through OnGetDocumentValue.
        case kDocViewEvt_Scrolled: RequestDocumentValues(); break;
        case kShareViewEvt_LaserHidden: m_vide.SetLaserHidden(TRUE); break;
        case kShareViewEvt_LaserShown: m_vide.SetLaserHidden(FALSE); break;
        default: break;  // paging and the rest are the owners'
    }
    return S_OK;
}

void CWBoardAnnotationBehavior::OnToolToggled(IJMData* pData) {
    if (pData == nullptr) return;
    // The bag is the one PressTool filled. A press of the pen, for example, gives the pen's tool
    // type and turns the laser off; a press of the laser button gives the laser type with
    // "bPushed" TRUE and turns it on.
    INT nTool = kAnnotationTool_None;
    pData->GetInt("nToolType", &nTool);
    if (nTool != kAnnotationTool_Laser) {
        m_vide.SetLaser(FALSE);
        return;
    }
    BOOL bPushed = FALSE;
    pData->GetBool("bPushed", &bPushed);
    m_vide.SetLaser(bPushed);
    // Over a document the browser takes the pointer while the laser pointer is off.
    if (!m_bPpt)
        if (CJMComPtr<ICFDocViewCtrl> spDoc = com::QueryTo<ICFDocViewCtrl>(m_spFrame.p()))
            spDoc->SetInputFlag(bPushed ? FALSE : TRUE);
}

void CWBoardAnnotationBehavior::SetLiveByMode(IJMData* pData) {
    // A missing bag or mode counts as the full view and therefore makes the picture live.
    INT nMode = kVideoViewFull;
    if (pData != nullptr) pData->GetInt("nMode", &nMode);
    if (nMode != kVideoViewFull) {
        // The snapshot has to be taken before live is switched off, so that there is a frame to
        // show while the view is not full.
        m_vide.SnapshotFrame();
        m_vide.SetLive(FALSE);
    } else {
        m_vide.SetLive(TRUE);
    }
}

// --- the document's scroll position ---

void CWBoardAnnotationBehavior::RequestDocumentValues() {
    // A presentation has no scroll offsets to ask for, and before the first frame the request is
    // skipped.
    if (m_bPpt || !m_bReady) return;
    CJMComPtr<ICFDocViewCtrl> spDoc = com::QueryTo<ICFDocViewCtrl>(m_spFrame.p());
    if (!spDoc) return;
    CJMComPtr<com::CComObjectNoLock<CGetDocumentValueCallback>> spCallback;
    if (FAILED(com::MakeObject(spCallback))) return;
    spCallback->spOwner = m_weak.GetWeakRef();
    // Only the left offset is requested here; its answer triggers the request for the top one. The
    // force flag starts as FALSE, so that unchanged offsets cause no notification.
    spDoc->GetDocumentValue(kDocValueScrollLeft, spCallback, FALSE);
}

// The two offsets arrive one after the other, and the toolbar is told once, after the second. With
// 0 and 100 stored and 40 and 100 answered, the left change makes bChanged TRUE, which goes along
// with the top request; when it comes back as bForce, the geometry is sent with 40 and 100
// although the top is unchanged.
void CWBoardAnnotationBehavior::OnGetDocumentValue(LONG nId, LONG nValue, BOOL bForce) {
    if (nId == kDocValueScrollLeft) {
        const BOOL bChanged = bForce || nValue != m_nScrollLeft;
        m_nScrollLeft = nValue;
        CJMComPtr<ICFDocViewCtrl> spDoc = com::QueryTo<ICFDocViewCtrl>(m_spFrame.p());
        CJMComPtr<com::CComObjectNoLock<CGetDocumentValueCallback>> spCallback;
        if (!spDoc || FAILED(com::MakeObject(spCallback))) return;
        spCallback->spOwner = m_weak.GetWeakRef();
        // Passing bChanged on as the force flag is what keeps a purely horizontal scroll from
        // being lost.
        spDoc->GetDocumentValue(kDocValueScrollTop, spCallback, bChanged);
        return;
    }
    if (nId != kDocValueScrollTop) return;
    const BOOL bChanged = bForce || nValue != m_nScrollTop;
    m_nScrollTop = nValue;
    // Neither offset moved and nothing was forced, so the toolbar already has this geometry.
    if (!bChanged) return;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetInt("SlideWidth", m_nFrameWidth);
        spBag->SetInt("SlideHeight", m_nFrameHeight);
        spBag->SetInt("ScrollTop", m_nScrollTop);
        spBag->SetInt("ScrollLeft", m_nScrollLeft);
    }
    NotifyToolbar(kAnnotationNotify_Geometry, spBag);
    // The page range follows the geometry, so the toolbar has the new offsets when it gets the
    // page.
    UpdatePageInfo();
    FOLIO_AVLOG(3, kLogTag, L"OnGetDocumentValue SlideWidth[%d], SlideHeight[%d], ScrollTop[%d], ScrollLeft[%d]",
                m_nFrameWidth, m_nFrameHeight, m_nScrollTop, m_nScrollLeft);
}

// --- logic events ---

HRESULT CWBoardAnnotationBehavior::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case kLogicEvtFullScreenEnter:
        case kLogicEvtFullScreenLeave: {
            const bool bEnter = nEvent == kLogicEvtFullScreenEnter;
            m_bFullScreen = bEnter ? TRUE : FALSE;
            // Sent before the layout test below, so the whiteboard hears of the change even if it
            // is not the leading view.
            NotifyWhiteBoard(kNotifyFullScreen, nullptr);
            // Stays -1 without an answer, which matches none of the reports. Type 0 is reported on
            // entering and on leaving, type 1 on leaving only.
            INT nEnterType = -1;
            if (pData != nullptr) pData->GetInt("nEnterType", &nEnterType);
            if (!WhiteBoardLeadsLayout()) return S_OK;
            if (bEnter && nEnterType == 0) Util::Core::SendReport(L"0X8004D4F");
            if (!bEnter && nEnterType == 0) Util::Core::SendReport(L"0X8004D50");
            if (!bEnter && nEnterType == 1) Util::Core::SendReport(L"0X8004D51");
            return S_OK;
        }
        case kLogicEvtQueryPage:
            if (pData == nullptr) return E_FAIL;
            // The answer goes back in the caller's own bag, so a null bag is the one case here
            // that fails.
            pData->SetInt("nPPTCurIndex", m_nCurPage);
            return S_OK;
        default: return S_OK;
    }
}

// --- the whiteboard over the share ---

CJMComPtr<ICFVideoLayoutCtrl> CWBoardAnnotationBehavior::VideoLayout() const {
    CJMComPtr<IZKElement> spMainWin;
    // Looked up afresh through the sink on each call, as the main window may be missing or change;
    // each missing step on the way gives null.
    if (!m_spSink || FAILED(m_spSink->OnGetMainWin(&spMainWin)) || !spMainWin) return nullptr;
    CJMComPtr<IJMCFMainWinCtrl> spPanel = com::QueryTo<IJMCFMainWinCtrl>(spMainWin.p());
    return GetPanelPart<ICFVideoLayoutCtrl>(spPanel, kPanelPartVideoLayout);
}

CJMComPtr<ICFVideoCtrl> CWBoardAnnotationBehavior::FrameAsVideoCtrl() const {
    return com::QueryTo<ICFVideoCtrl>(m_spFrame.p());
}

// True when the whiteboard is the first view of the layout. An empty list, a null first entry, or
// no whiteboard or layout gives false.
bool CWBoardAnnotationBehavior::WhiteBoardLeadsLayout() const {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    if (!spLayout || !m_spWhiteBoardView) return false;
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    spLayout->GetVideoCtrlList(&views);
    if (views.empty() || !views.front()) return false;
    // Under COM rules only the IUnknown pointers tell whether two interfaces belong to one object;
    // other interface pointers of the same object may differ.
    return com::QueryTo<IUnknown>(views.front().p()).p() ==
           com::QueryTo<IUnknown>(static_cast<ICFVideoCtrl*>(m_spWhiteBoardView.p())).p();
}

void CWBoardAnnotationBehavior::OpenWhiteBoard() {
    // Set before any work so that an open request raised while the view is created or swapped in
    // is ignored by OnFrameEvent.
    m_nWhiteBoardState = WBState_Opening;
    CreateWhiteBoard();
    SwitchWhiteBoard(TRUE);
    m_nWhiteBoardState = WBState_Shown;
}

void CWBoardAnnotationBehavior::CloseWhiteBoard() {
    // Set ahead of the swap so that SwitchWhiteBoard, which turns shown into hidden, leaves the
    // state alone while closing.
    m_nWhiteBoardState = WBState_Closing;
    // The share's frame takes its place in the layout again before the view is destroyed;
    // otherwise the layout would still hold a destroyed view.
    if (m_bWhiteBoardShown) SwitchWhiteBoard(FALSE);
    DestroyWhiteBoard();
    m_nWhiteBoardState = WBState_None;
}

// Hides the whiteboard but keeps its view and wrapper, so the next open request just swaps it
// back. Afterwards the share's frame is added to or removed from the layout, whether or not a
// whiteboard was showing.
void CWBoardAnnotationBehavior::LeaveWhiteBoard(BOOL bAddFrame, BOOL bReport) {
    if (!Ready()) return;
    if (m_bWhiteBoardShown) {
        // Both notifications go out while the whiteboard is still in the layout, ahead of the
        // swap.
        NotifyWhiteBoard(kAnnotationNotify_Mode, BagWithInt("nMode", kAnnotationMode_Shown));
        NotifyWhiteBoard(kNotifyLeaveWhiteBoard, nullptr);
        SwitchWhiteBoard(FALSE);
        if (bReport) Util::Core::SendReport(L"0X8004D54");
        m_nWhiteBoardState = WBState_Hidden;
    }
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    CJMComPtr<ICFVideoCtrl> spFrame = FrameAsVideoCtrl();
    if (!spLayout || !spFrame) return;
    if (bAddFrame)
        spLayout->AddVideoCtrl(spFrame);
    else
        spLayout->DelVideoCtrl(spFrame);
}

void CWBoardAnnotationBehavior::CreateWhiteBoard() {
    // Makes repeated calls harmless: a second one keeps the existing view, so callers need not
    // check first.
    if (m_spWhiteBoardView) return;
    CJMComPtr<ICFWhiteBoardViewCtrl> spView;
    if (!Util::Core::CreateObject(com::IidOf<ICFWhiteBoardViewCtrl>(), com::IidOf<ICFWhiteBoardViewCtrl>(), spView.ppv()) ||
        !spView || FAILED(spView->Create(nullptr, nullptr))) {
        FOLIO_AVLOG(3, kLogTag, L"CreateWhiteBoard | the whiteboard view FAILED");
        return;
    }
    m_spWhiteBoardView = spView;
    spView->SetSingleWhiteBoard(m_bSingleWhiteBoard);
    DWORD dwUin = 0;
    INT nChatType = 0;
    // Without a room the numbers are not filled in, and the view is left without room info rather
    // than given zeros.
    if (FolioSinkQuery::RoomChat(m_spSink, &dwUin, &nChatType)) spView->SetRoomInfo(dwUin, nChatType);
    spView->SetMemberUin(Util::Calyx::GetSelfUin());

    CJMComPtr<IWhiteBoardWrapper> spWrapper;
    if (Util::Core::CreateObject(com::IidOf<IWhiteBoardWrapper>(), com::IidOf<IWhiteBoardWrapper>(), spWrapper.ppv()) &&
        spWrapper) {
        // Stored before the notifications below, which NotifyWhiteBoard sends through this member.
        // If no wrapper can be created, the view stays and those notifications are dropped.
        m_spWhiteBoardWrapper = spWrapper;
        spWrapper->Init(com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(spView.p())), m_spSDKLogic,
                        m_vide.GetTextureSink(), m_bSingleWhiteBoard);
        NotifyWhiteBoard(kAnnotationNotify_Mode, BagWithInt("nMode", kAnnotationMode_Shown));
        // The whiteboard starts with a range of its own, page 1 of 1, independent of the share's
        // pages.
        NotifyWhiteBoard(kAnnotationNotify_PageRange, PageRangeBag(1, 1));
    }
    CJMComPtr<IZKElement> spViewElement = com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(spView.p()));
    for (DWORD dwEvent = kShareViewEvt_First; dwEvent <= kShareViewEvt_OpenWhiteBoard; ++dwEvent)
        m_eventHelper.AddEventListener(spViewElement, dwEvent, &CWBoardAnnotationBehavior::OnWhiteBoardViewEvent);
}

// Can be called without a whiteboard. It neither swaps the layout nor changes the whiteboard
// state; both are up to the caller.
void CWBoardAnnotationBehavior::DestroyWhiteBoard() {
    m_bWhiteBoardShown = FALSE;
    if (m_spWhiteBoardView) {
        CJMComPtr<IZKElement> spViewElement =
            com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(m_spWhiteBoardView.p()));
        // The view's listeners come off first, so that events raised while it is destroyed do not
        // lead back into CloseWhiteBoard.
        m_eventHelper.RemoveListenersOf(spViewElement);
        m_spWhiteBoardView->DestroyView();
        if (spViewElement) spViewElement->Destroy();
    }
    m_spWhiteBoardWrapper = nullptr;
    m_spWhiteBoardView = nullptr;
}

// Exchanges the share's frame and the whiteboard in the layout, one taking the other's place.
// Without a layout or a view it returns before touching the shown flag, the host or m_vide.
void CWBoardAnnotationBehavior::SwitchWhiteBoard(BOOL bShow) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    CJMComPtr<ICFVideoCtrl> spFrame = FrameAsVideoCtrl();
    if (!spLayout || !m_spWhiteBoardView) return;
    // A reference of its own keeps the view alive through the calls below, even if one of them
    // leads to DestroyWhiteBoard.
    CJMComPtr<ICFWhiteBoardViewCtrl> spView = m_spWhiteBoardView;
    spView->SetMemberUin(Util::Calyx::GetSelfUin());
    m_bWhiteBoardShown = bShow;
    if (bShow) {
        NotifyWhiteBoard(kAnnotationNotify_FirstFrame, nullptr);
        spLayout->ReplaceVideoCtrl(spFrame, spView);
    } else {
        // Only shown becomes hidden here; during CloseWhiteBoard the state is closing and stays
        // so.
        if (m_nWhiteBoardState == WBState_Shown) m_nWhiteBoardState = WBState_Hidden;
        spLayout->ReplaceVideoCtrl(spView, spFrame);
    }
    // The host is told after the exchange, so it finds the new layout in place.
    if (m_pHost != nullptr) m_pHost->OnWhiteBoardShown(bShow);
    // Stays 0 by 0 when hiding, or when the view has no "WhiteBoardFrame" child to measure.
    SIZE size{};
    if (bShow) {
        CDPIScaleIgnoreHelper unscaled;
        CJMComPtr<IZKElement> spArea;
        CJMComPtr<IZKElement> spViewElement = com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(spView.p()));
        if (spViewElement && SUCCEEDED(spViewElement->GetElementByName(L"WhiteBoardFrame", &spArea)) && spArea)
            spArea->GetSize(&size);
    }
    m_vide.SetWhiteBoard(size, bShow);
}

HRESULT CWBoardAnnotationBehavior::OnWhiteBoardViewEvent(DWORD dwEventId, IZKElement*, IJMData* pData) {
    switch (dwEventId) {
        case kWBViewEvt_Show: {
            // An event without the flag means show.
            BOOL bShow = TRUE;
            if (pData != nullptr) pData->GetBool("bWhiteBoardShow", &bShow);
            // Does nothing if the view exists, which is the usual case as the event comes from
            // that view.
            CreateWhiteBoard();
            SwitchWhiteBoard(bShow);
            Util::Core::SendReport(m_bFullScreen ? L"0X8004D53" : L"0X8004D52");
            // Set after the switch, so the state follows the event's flag whatever it was before.
            m_nWhiteBoardState = bShow ? WBState_Shown : WBState_Hidden;
            break;
        }
        case kWBViewEvt_Saved:
            // The view's bag is passed on unchanged to the owner as a logic event; without a sink
            // it is dropped.
            if (m_spSink) m_spSink->OnRaiseLogicEvent(kLogicEvtWhiteBoardSaved, pData);
            break;
        case kWBViewEvt_Close: CloseWhiteBoard(); break;
        // Handled as a mode change of the share itself: leaving the full view freezes the picture,
        // returning to it makes the picture live again.
        case kWBViewEvt_Mode: SetLiveByMode(pData); break;
        default: break;
    }
    return S_OK;
}

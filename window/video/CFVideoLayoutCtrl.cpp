/*
 * Keeps an ordered list of video controls and moves them between the frames of the element tree as
 * the list, the video sizes, the view or the area's size changes. Operations that change the list
 * run DoLayout first and raise their events afterwards, so listeners find the new arrangement in
 * place. DoLayout picks one of two passes by m_bSplitView; each measures elements, hands the
 * numbers to VideoLayoutArith and applies the placements it returns. Input from the controls comes
 * back through OnVideoCtrlEvent, which swaps the main video directly but merely asks for another
 * view by event; the view itself changes in SetSplitView.
 */
#include "window/video/CFVideoLayoutCtrl.h"

#include <algorithm>

#include "ReportExt.h"
#include "WhiteBoardCtrls.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "window/video/VideoLayoutArith.h"
#include "zk/ZKElementLook.h"

namespace {

using namespace VideoLayoutArith;

constexpr LPCWSTR kLayout = L"CFVideoWin.xml|CFVideoWinLayOut";
constexpr LPCWSTR kStateCtrlName = L"CFSubVideoStateCtrl";
constexpr DWORD kMsgDoubleClick = 113;
constexpr DWORD kMsgSizeChanged = 1101;
// The index matters: entry k is the panel that panelShown[k] and panelHorizontal[k] describe, and
// TargetOf maps VSplitListPanel1 to index 0.
constexpr LPCWSTR kSplitPanels[kSplitPanelCount] = {L"VSplitListPanel1", L"VSplitListPanel2", L"VSplitListPanel3",
                                                    L"VSplitListPanel4"};
// What the framework's alignment and flow attributes take.
constexpr LPCWSTR kAlignAttr = L"align";
constexpr LPCWSTR kFlowAttr = L"layout";
// The element value each placed control gets (the framework's drawing layer).
constexpr LPCWSTR kValueAttr = L"value";
// The strip's grey as the background draw takes it (0x00BBGGRR).
constexpr DWORD kStripBackgroundColor = (DWORD{kStripBackgroundGrey} << 16) | (DWORD{kStripBackgroundGrey} << 8) |
                                        DWORD{kStripBackgroundGrey};

void SetHiddenOf(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// An element that does not offer IZKAttributeSupporter is left as it is, without an error.
void SetAttributeOf(IUnknown* pElement, LPCWSTR pszName, LPCWSTR pszValue) {
    if (CJMComPtr<IZKAttributeSupporter> sp = com::QueryTo<IZKAttributeSupporter>(pElement))
        sp->SetAttribute(pszName, pszValue);
}

void SetHorizontal(IZKElement* pElement, BOOL bHorizontal) {
    SetAttributeOf(pElement, kFlowAttr, bHorizontal ? L"horizontal" : L"vertical");
}

// The element's size: where it stands, else the size it was given.
SIZE ExtentOf(IZKElement* pElement) {
    // Stays 0x0 when there is no element, which the layout passes then hand on as the measured
    // extent.
    SIZE size{0, 0};
    if (pElement == nullptr) return size;
    RECT rc{};
    // Both sides must be positive for the rectangle to count: {10, 10, 330, 250} gives 320x240,
    // while an empty rectangle, as before a first arrangement, falls through to GetSize.
    if (SUCCEEDED(pElement->GetRect(&rc)) && rc.right > rc.left && rc.bottom > rc.top)
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    pElement->GetSize(&size);
    return size;
}

SIZE VideoSizeOf(ICFVideoCtrl* pCtrl) {
    SIZE size{0, 0};
    // A failed call may have written part of the size, so it is reset to 0x0 and the arithmetic
    // never gets half a value.
    if (pCtrl == nullptr || FAILED(pCtrl->GetVideoSize(&size))) size = SIZE{0, 0};
    return size;
}

// Type 0 stands for a null control or a failed query. AddVideoCtrl compares these values, so such
// a control ranks lowest and is appended behind whatever is already held.
DWORD VideoTypeOf(ICFVideoCtrl* pCtrl) {
    DWORD dwType = 0;
    if (pCtrl == nullptr || FAILED(pCtrl->GetVideoType(&dwType))) dwType = 0;
    return dwType;
}

DWORD UinOf(ICFVideoCtrl* pCtrl) {
    DWORD dwUin = 0;
    if (pCtrl != nullptr) pCtrl->GetUin(&dwUin);
    return dwUin;
}

// Takes the control out of its present parent, if it has one. The parent may drop its reference
// here, so callers keep one of their own: the layout passes through their list copy, DelVideoCtrl
// and ReplaceVideoCtrl through a local pointer.
void Detach(ICFVideoCtrl* pCtrl) {
    CJMComPtr<IZKElement> spParent;
    if (pCtrl != nullptr && pCtrl->GetParent(&spParent) == S_OK && spParent) spParent->RemoveChild(pCtrl);
}

// Where a placement goes.
IZKElement* TargetOf(ETarget target, IZKElement* pMainViewFrame, IZKElement* pListPanel,
                     const CJMComPtr<IZKElement> (&panels)[kSplitPanelCount]) {
    // Each pass passes null for the targets of the other view, and Place then skips AddChild, so a
    // placement meant for the other view leaves the control without a parent.
    switch (target) {
        case ETarget::MainViewFrame:
            return pMainViewFrame;
        case ETarget::VideoListPanel:
            return pListPanel;
        case ETarget::VSplitListPanel1:
            return panels[0];
        case ETarget::VSplitListPanel2:
            return panels[1];
        case ETarget::VSplitListPanel3:
            return panels[2];
        case ETarget::VSplitListPanel4:
            return panels[3];
    }
    return nullptr;
}

// Adds the control as the next child of the target, centred, at its size.
void Place(ICFVideoCtrl* pCtrl, IZKElement* pTarget, const CPlacement& place) {
    // Children are appended, so the order of the calls is the order on screen within the target.
    // The control must be detached beforehand.
    if (pTarget != nullptr) pTarget->AddChild(pCtrl, 0);
    SetAttributeOf(pCtrl, kAlignAttr, L"CENTER");
    pCtrl->SetSize(place.size.cx, place.size.cy);
    SetAttributeOf(pCtrl, kValueAttr, std::to_wstring(place.nElementValue).c_str());
}

// The main video and every tile is the default view when it is a member video in the main
// place; else a sub video in the main place.
BOOL IsMainPlaceVideo(ICFVideoCtrl* pCtrl) {
    if (CJMComPtr<ICFWatchMainVideoCtrl> spMain = com::QueryTo<ICFWatchMainVideoCtrl>(pCtrl))
        return spMain->GetViewMode() == kViewModeMain ? TRUE : FALSE;
    if (CJMComPtr<ICFWatchSubVideoCtrl> spSub = com::QueryTo<ICFWatchSubVideoCtrl>(pCtrl))
        return spSub->GetViewMode() == kViewModeMain ? TRUE : FALSE;
    return FALSE;
}

// Narrower than IsMainPlaceVideo: a sub video in the main place gives FALSE here, and so does a
// control that is neither kind.
BOOL IsMainMemberVideo(ICFVideoCtrl* pCtrl) {
    CJMComPtr<ICFWatchMainVideoCtrl> spMain = com::QueryTo<ICFWatchMainVideoCtrl>(pCtrl);
    return spMain && spMain->GetViewMode() == kViewModeMain ? TRUE : FALSE;
}

}  // namespace

// Covers an object released without Destroy. After Destroy, UnInit returns at once because m_bInit
// is already FALSE.
CCFVideoLayoutCtrl::~CCFVideoLayoutCtrl() {
    UnInit();
    m_messageHelper.RemoveAllListeners();
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"[CCFVideoLayoutCtrl::Create]Create eror.");
        return E_FAIL;
    }
    // Init looks up children by name and reads the parent, so it has to follow the building of the
    // tree. After a failed build it does not run, and UnInit then has nothing to undo.
    Init();
    return S_OK;
}

void CCFVideoLayoutCtrl::Init() {
    if (m_bInit) return;
    m_bInit = TRUE;
    FOLIO_AVLOG(2, LogTag().c_str(), L"[CCFVideoLayoutCtrl::Init]Init.");
    IZKElement* const pOwn = GetOwnElement();
    // The element has to be registered with the helper before listeners can be added for it.
    if (pOwn != nullptr && SUCCEEDED(m_messageHelper.AddElement(pOwn))) {
        m_messageHelper.AddMessageListener(pOwn, kMsgDoubleClick, &CCFVideoLayoutCtrl::OnMessage);
        m_messageHelper.AddMessageListener(pOwn, kMsgSizeChanged, &CCFVideoLayoutCtrl::OnMessage);
    }
    m_spHideAndShow = GetElementFromChild(L"HideAndShow");
    if (m_spHideAndShow)
        m_listenerHelper.AddParamEventListener(m_spHideAndShow, ZKEvent_Click, &CCFVideoLayoutCtrl::OnHideAndShowClick);
    // InternalLayout overwrites the parent's padding while a whiteboard is in the main place. The
    // original is saved here, before any layout pass, to be put back when another control takes
    // over.
    CJMComPtr<IZKElement> spParent;
    if (pOwn != nullptr && pOwn->GetParent(&spParent) == S_OK && spParent) {
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spParent.p()))
            spLook->GetPadding(&m_savedParentPadding);
    }
}

void CCFVideoLayoutCtrl::UnInit() {
    if (!m_bInit) return;
    FOLIO_AVLOG(3, LogTag().c_str(), L"[CCFVideoLayoutCtrl::UnInit]Begin.");
    // Cleared before the list and listeners go, so a nested or repeated call ends at the check
    // above and a later Init can run again.
    m_bInit = FALSE;
    // Drops the references without detaching the controls from their parents and without raising a
    // list event.
    m_videos.clear();
    m_listenerHelper.RemoveAllListeners();
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::Destroy() {
    // The message listeners are not part of UnInit, so they are removed separately, and both steps
    // come before the element itself is destroyed.
    UnInit();
    m_messageHelper.RemoveAllListeners();
    return TZKCustomControl::Destroy();
}

HRESULT CCFVideoLayoutCtrl::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg == nullptr) return S_OK;
    if (pMsg->dwMsg == kMsgDoubleClick) {
        // Goes through SetLayoutFlag, so every double-click on the area changes the flag and
        // causes one layout pass.
        SetLayoutFlag(m_bLayoutFlag ? FALSE : TRUE);
    } else if (pMsg->dwMsg == kMsgSizeChanged) {
        // Both pointers are taken through the same IZKElement query, so pointers reached through
        // different interfaces are compared in one form. Size messages of other elements cause no
        // layout.
        const CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(GetOwnElement());
        if (pElement != nullptr && com::QueryTo<IZKElement>(pElement).p() == spOwn.p()) DoLayout(FALSE);
    }
    return S_OK;
}

CCFVideoLayoutCtrl::VideoList::iterator CCFVideoLayoutCtrl::Find(ICFVideoCtrl* pCtrl) {
    // A null control matches no entry, so callers can treat null as not held.
    return std::find_if(m_videos.begin(), m_videos.end(),
                        [&](const CJMComPtr<ICFVideoCtrl>& sp) { return pCtrl != nullptr && sp.p() == pCtrl; });
}

CJMComPtr<ICFVideoCtrl> CCFVideoLayoutCtrl::ControlOf(IZKElement* pElement) {
    const CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
    if (!spElement) return nullptr;
    // Prefers the pointer stored in the list, because Find and the comparisons with the front
    // entry go by raw ICFVideoCtrl pointer.
    for (const CJMComPtr<ICFVideoCtrl>& sp : m_videos)
        if (com::QueryTo<IZKElement>(sp.p()).p() == spElement.p()) return sp;
    // May yield a control that is not in the list; SetMainVideoCtrl turns such a control down
    // through Find.
    return com::QueryTo<ICFVideoCtrl>(pElement);
}

void CCFVideoLayoutCtrl::BindVideoCtrl(ICFVideoCtrl* pCtrl) {
    // Both ends are included, so 0x100C9 to 0x100D1 makes nine listeners per control.
    // UnbindVideoCtrl removes them together.
    for (DWORD dwEvent = kVideoEvtFirst; dwEvent <= kVideoEvtLast; ++dwEvent)
        m_listenerHelper.AddEventListener(pCtrl, dwEvent, &CCFVideoLayoutCtrl::OnVideoCtrlEvent);
}

void CCFVideoLayoutCtrl::UnbindVideoCtrl(ICFVideoCtrl* pCtrl) { m_listenerHelper.RemoveListenersOf(pCtrl); }

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) {
    if (pList == nullptr) return E_POINTER;
    *pList = m_videos;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::SetLayoutFlag(BOOL bFlag) {
    // Brought to 0 or 1 so that the comparison works: a caller's 5 equals a stored TRUE and causes
    // no new pass.
    bFlag = bFlag ? TRUE : FALSE;
    if (bFlag != m_bLayoutFlag) {
        m_bLayoutFlag = bFlag;
        DoLayout(FALSE);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::AddVideoCtrl(ICFVideoCtrl* pCtrl) {
    // Null and duplicates are refused; the list holds each control at most once, which Find and
    // the swap rely on.
    if (pCtrl == nullptr || Find(pCtrl) != m_videos.end()) return E_FAIL;
    const DWORD dwType = VideoTypeOf(pCtrl);
    // The newcomer takes the main place only when its type is higher than every type held. With
    // types 1 and 2 in the list, another 2 is appended and a 3 goes to the front. An empty list
    // has nothing to compare, so the first control becomes the main one.
    const bool bAppend = std::any_of(m_videos.begin(), m_videos.end(),
                                     [&](const CJMComPtr<ICFVideoCtrl>& sp) { return VideoTypeOf(sp) >= dwType; });
    if (bAppend)
        m_videos.emplace_back(pCtrl);
    else
        m_videos.insert(m_videos.begin(), CJMComPtr<ICFVideoCtrl>(pCtrl));
    FOLIO_AVLOG(2, LogTag().c_str(), L"[CCFVideoLayoutCtrl|AddVideoCtrl() [%lu] add. %lu user(s) remained",
                static_cast<unsigned long>(UinOf(pCtrl)), static_cast<unsigned long>(m_videos.size()));
    BindVideoCtrl(pCtrl);
    DoLayout(FALSE);
    if (!bAppend) FireVideoCtrlEvent(pCtrl, kViewModeMain);
    // A size of 1 means the list was empty before this call, so the area is shown again and the
    // substitute control hidden.
    if (m_videos.size() == 1) SetEmptyState(FALSE);
    RaiseEvent(kLayoutEvt_ViewsChanged, nullptr);
    // When a second member video joins, the main one is announced again, after the list event,
    // because GetOverlayCtrls now has an overlay to report for it.
    if (IsTwoMemberVideos()) FireVideoCtrlEvent(m_videos.front(), kViewModeMain);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::ReplaceVideoCtrl(ICFVideoCtrl* pOld, ICFVideoCtrl* pNew) {
    auto it = Find(pOld);
    // An old control that is not held counts as success with nothing done, unlike in DelVideoCtrl.
    if (it == m_videos.end()) return S_OK;
    // The new control may be the old one, which is then just detached, bound again and laid out;
    // it may not already hold another position.
    if (pNew == nullptr || (pNew != pOld && Find(pNew) != m_videos.end())) return E_INVALIDARG;
    // The slot is overwritten next, and this reference keeps the old control alive until it is
    // detached and unbound.
    const CJMComPtr<ICFVideoCtrl> spOld = *it;
    *it = pNew;
    const bool bFirst = it == m_videos.begin();
    Detach(spOld);
    UnbindVideoCtrl(spOld);
    BindVideoCtrl(pNew);
    DoLayout(FALSE);
    if (bFirst) FireVideoCtrlEvent(pNew, kViewModeMain);
    RaiseEvent(kLayoutEvt_ViewsChanged, nullptr);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::DelVideoCtrl(ICFVideoCtrl* pCtrl) {
    auto it = Find(pCtrl);
    if (it == m_videos.end()) return E_FAIL;
    // The list's reference goes away below; this one keeps the control valid to the end of the
    // call.
    const CJMComPtr<ICFVideoCtrl> spKeep = *it;
    const DWORD dwUin = UinOf(pCtrl);
    Detach(pCtrl);
    UnbindVideoCtrl(pCtrl);
    const bool bWasFirst = it == m_videos.begin();
    // In the split view, deleting B from A B C D gives A D C, so just one tile moves. In the
    // main-and-list view the order is kept: A C D. The last entry is simply erased, since it has
    // nobody to take its place.
    if (m_bSplitView && m_videos.size() > 1 && it + 1 != m_videos.end()) {
        // The last tile takes the freed place; the others stay where they are.
        *it = m_videos.back();
        m_videos.pop_back();
    } else {
        m_videos.erase(it);
    }
    FOLIO_AVLOG(2, LogTag().c_str(), L"[CCFVideoLayoutCtrl|DelVideoCtrl() [%lu] delete. %lu user(s) remained",
                static_cast<unsigned long>(dwUin), static_cast<unsigned long>(m_videos.size()));
    // With an empty list this does nothing; SetEmptyState below then hides the whole area.
    DoLayout(FALSE);
    if (bWasFirst && !m_videos.empty()) FireVideoCtrlEvent(m_videos.front(), kViewModeMain);
    if (m_videos.empty()) SetEmptyState(TRUE);
    RaiseEvent(kLayoutEvt_ViewsChanged, nullptr);
    // With three member videos and the first one deleted, the new main video is announced twice:
    // once before the list event and once here for the pair.
    if (IsTwoMemberVideos()) FireVideoCtrlEvent(m_videos.front(), kViewModeMain);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::GetMainVideoCtrl(ICFVideoCtrl** ppCtrl) {
    if (ppCtrl == nullptr || m_videos.empty()) return E_FAIL;
    return m_videos.front().CopyTo(ppCtrl);
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::SetMainVideoCtrl(ICFVideoCtrl* pCtrl) {
    // A swap needs a second control, so a single video gives E_FAIL without any event.
    if (m_videos.size() < 2) return E_FAIL;
    // Choosing the video that is already main still raises the view event, though the result is
    // E_FAIL, so the return value alone does not tell whether listeners were called.
    if (pCtrl != nullptr && m_videos.front().p() == pCtrl) {
        FireViewChange(nullptr);
        return E_FAIL;
    }
    auto it = Find(pCtrl);
    if (it == m_videos.end()) return E_FAIL;
    const CJMComPtr<ICFVideoCtrl> spFormer = m_videos.front();
    // Exchanges two positions and does not shift the rest: choosing C in A B C gives C B A.
    std::iter_swap(it, m_videos.begin());
    DoLayout(FALSE);
    // The former main video is announced with 1 before the new one is announced with
    // kViewModeMain.
    FireVideoCtrlEvent(spFormer, 1);
    FireVideoCtrlEvent(pCtrl, kViewModeMain);
    FireViewChange(nullptr);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::UpdateVideoSizes(const std::map<DWORD, SIZE>* pSizes) {
    if (pSizes == nullptr) return E_POINTER;
    bool bChanged = false;
    // Works on a copy, so the walk and its controls survive a change of m_videos made during the
    // calls.
    const VideoList videos = m_videos;
    for (const CJMComPtr<ICFVideoCtrl>& spCtrl : videos) {
        const DWORD dwUin = UinOf(spCtrl);
        auto itSize = pSizes->find(dwUin);
        // The user's own size may be stored under key 0 instead of the user's number. An entry
        // under the number itself takes precedence.
        if (itSize == pSizes->end() && dwUin == Util::Contact::GetSelfUin()) itSize = pSizes->find(0);
        CJMComPtr<ICFWatchMainVideoCtrl> spWatch = com::QueryTo<ICFWatchMainVideoCtrl>(spCtrl.p());
        if (itSize == pSizes->end() || !spWatch) continue;
        const SIZE current = VideoSizeOf(spCtrl);
        // Every matching control receives its size, but one layout pass at the end is enough, and
        // none is run when all sizes were equal already.
        if (current.cx != itSize->second.cx || current.cy != itSize->second.cy) bChanged = true;
        spWatch->SetVideoSize(&itSize->second);
    }
    if (bChanged) DoLayout(FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::GetOverlayCtrls(ICFVideoCtrl* pCtrl,
                                                              std::vector<CJMComPtr<ICFVideoCtrl>>* pList) {
    if (pList == nullptr) return E_FAIL;
    // Of exactly two member videos, the second lies over the first, so just the first has an
    // overlay. The result is appended; the caller's list is not cleared.
    if (IsTwoMemberVideos() && pCtrl != nullptr && m_videos.front().p() == pCtrl) pList->push_back(m_videos[1]);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::NotifyMainVideoCtrl(DWORD dwValueA, DWORD dwValueB) {
    if (!m_videos.empty()) {
        const CJMComPtr<ICFVideoCtrl> spMain = m_videos.front();
        spMain->OnLayoutNotify(dwValueA, dwValueB);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFVideoLayoutCtrl::SetSplitView(BOOL bSplit) {
    m_bSplitView = bSplit ? TRUE : FALSE;
    // Forced even when the view stays the same; the other callers in this class pass FALSE.
    DoLayout(TRUE);
    return S_OK;
}

HRESULT CCFVideoLayoutCtrl::DoLayout(BOOL bForce) {
    return m_bSplitView ? InternalLayoutSplitView(bForce) : InternalLayout(bForce);
}

HRESULT CCFVideoLayoutCtrl::InternalLayout(BOOL bForce) {
    if (m_videos.empty()) return S_OK;
    // Laying out re-parents the controls; none may go while the walk runs.
    const VideoList videos = m_videos;
    IZKElement* const pOwn = GetOwnElement();

    CMainListInput in;
    in.bCollapsed = m_bListCollapsed;
    // Decided by the control in the main place alone; a whiteboard in the strip does not change
    // the padding.
    in.bWhiteboardMain = com::QueryTo<ICFWhiteBoardViewCtrl>(videos.front().p()) ? TRUE : FALSE;
    CJMComPtr<IZKElement> spParent;
    // The padding is set before anything is measured, because it can change the space the view
    // has.
    if (pOwn != nullptr && pOwn->GetParent(&spParent) == S_OK && spParent) {
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spParent.p()))
            spLook->SetPadding(in.bWhiteboardMain ? &kWhiteboardParentPadding : &m_savedParentPadding);
    }
    SetHiddenOf(GetElementFromChild(L"ViewFrame"), FALSE);
    SetHiddenOf(GetElementFromChild(L"VideoSplitListFrame"), TRUE);
    CJMComPtr<IZKElement> spMainFrame = GetElementFromChild(L"MainViewFrame");
    CJMComPtr<IZKElement> spBottom = GetElementFromChild(L"BottomFrame");
    CJMComPtr<IZKElement> spListPanel = GetElementFromChild(L"VideoListPanel");
    CJMComPtr<IZKElement> spScroll = GetElementFromChild(L"VideoScrollView");
    if (!spMainFrame || !spBottom || !spListPanel || !spScroll) return E_FAIL;

    CJMComPtr<IZKElement> spSpace;
    spMainFrame->GetParent(&spSpace);
    // Measures the parent of the main frame, not the frame itself, whose size is set below by this
    // very method and would feed back into the next pass.
    in.view = ExtentOf(spSpace);
    in.nScrollViewWidth = ExtentOf(spScroll).cx;
    in.bForce = bForce;
    for (const CJMComPtr<ICFVideoCtrl>& sp : videos) in.videoSizes.push_back(VideoSizeOf(sp));
    const std::optional<CMainListLayout> layout = LayoutMainAndList(in);
    // No layout means nothing to rearrange, which is a success. The padding and the choice of the
    // visible frame have been applied by then.
    if (!layout) return S_OK;

    // Has three states: without a value the strip keeps its present visibility.
    if (layout->bListShown) {
        SetHiddenOf(spScroll, *layout->bListShown ? FALSE : TRUE);
        SetHiddenOf(spListPanel, *layout->bListShown ? FALSE : TRUE);
    }
    spMainFrame->SetSize(layout->mainViewFrameSize.cx, layout->mainViewFrameSize.cy);
    // This view has no split panels; the empty array merely fills TargetOf's parameter.
    const CJMComPtr<IZKElement> noPanels[kSplitPanelCount];
    for (const CPlacement& place : layout->placements) {
        ICFVideoCtrl* const pCtrl = videos[place.nVideo];
        pCtrl->SetDisplayMode(place.nDisplayMode);
        // The control leaves its old parent before Place adds it to the new one, also when both
        // are the same, so the children end up in placement order.
        Detach(pCtrl);
        spListPanel->SetSize(kVideoListPanelSize.cx, kVideoListPanelSize.cy);
        const SIZE video = in.videoSizes[place.nVideo];
        if (place.eTarget == ETarget::MainViewFrame)
            FOLIO_AVLOG(2, LogTag().c_str(), L"[_InternalLayout] VideoSize[%d, %d] FrameSize[%d, %d]",
                        static_cast<int>(video.cx), static_cast<int>(video.cy), static_cast<int>(place.size.cx),
                        static_cast<int>(place.size.cy));
        else
            FOLIO_AVLOG(2, LogTag().c_str(), L"[_InternalLayout] VideoSize[%lu, %lu] FrameSize[%lu, %lu]",
                        static_cast<unsigned long>(video.cx), static_cast<unsigned long>(video.cy),
                        static_cast<unsigned long>(place.size.cx), static_cast<unsigned long>(place.size.cy));
        Place(pCtrl, TargetOf(place.eTarget, spMainFrame, spListPanel, noPanels), place);
        pCtrl->SetViewMode(place.nViewMode);
    }

    CJMComPtr<IZKBkgDraw> spDraw;
    // A single draw object serves both the area and the horizontal scroll bar, so they share one
    // colour.
    if (CreateBkgDraw(&spDraw) && spDraw) {
        spDraw->SetColor(kStripBackgroundColor);
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(pOwn)) spLook->SetBkgDraw(spDraw);
        CJMComPtr<IZKElement> spBar;
        if (CJMComPtr<IZKScrollView> spView = com::QueryTo<IZKScrollView>(spScroll.p())) spView->GetHScrollBar(&spBar);
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spBar.p())) spLook->SetBkgDraw(spDraw);
    }

    if (layout->strip) {
        spBottom->SetSize(layout->strip->size.cx, layout->strip->size.cy);
        if (CJMComPtr<IZKScrollView> spView = com::QueryTo<IZKScrollView>(spScroll.p()))
            spView->SetScrolling(layout->strip->bScrolling);
        spScroll->SetSize(layout->strip->size.cx, layout->strip->size.cy);
    }
    spBottom->SetHidden(layout->bBottomFrameShown ? FALSE : TRUE);
    if (m_spHideAndShow) {
        m_spHideAndShow->SetHidden(layout->bHideAndShowShown ? FALSE : TRUE);
        if (layout->bHideAndShowShown) {
            SIZE button = ExtentOf(m_spHideAndShow);
            RECT rcBottom{};
            // Read after the bottom frame got its size and visibility, since the button's position
            // is worked out from this rectangle. A position of (100, 50) and a 20x10 button give
            // {100, 50, 120, 60}.
            spBottom->GetRect(&rcBottom);
            const POINT at = HideAndShowPosition(rcBottom, button, m_bListCollapsed);
            const RECT rc{at.x, at.y, at.x + button.cx, at.y + button.cy};
            m_spHideAndShow->SetRect(&rc);
        }
    }
    return S_OK;
}

HRESULT CCFVideoLayoutCtrl::InternalLayoutSplitView(BOOL bForce) {
    if (m_videos.empty()) return S_OK;
    const VideoList videos = m_videos;
    CJMComPtr<IZKElement> spScroll = GetElementFromChild(L"VideoScrollView");
    CSplitInput in;
    in.bForce = bForce;
    in.view = ExtentOf(GetOwnElement());
    for (const CJMComPtr<ICFVideoCtrl>& sp : videos) in.videoSizes.push_back(VideoSizeOf(sp));
    const std::optional<CSplitLayout> layout = LayoutSplitView(in);
    // Unlike in InternalLayout, nothing on screen has been touched at this point.
    if (!layout) return S_OK;
    if (layout->bResetScrollPosition) {
        CJMComPtr<IZKScrollView> spView = com::QueryTo<IZKScrollView>(spScroll.p());
        BOOL bCan = FALSE;
        if (spView && SUCCEEDED(spView->CanScroll(&bCan)) && bCan) {
            POINT pos{};
            spView->GetScrollPos(&pos);
            // Only the vertical position returns to the top; the horizontal one is written back as
            // read.
            pos.y = 0;
            spView->SetScrollPos(&pos);
        }
    }
    SetHiddenOf(GetElementFromChild(L"ViewFrame"), TRUE);
    CJMComPtr<IZKElement> spFrame = GetElementFromChild(L"VideoSplitListFrame");
    if (!spFrame) return E_FAIL;
    spFrame->SetHidden(FALSE);
    CJMComPtr<IZKElement> spListPanel = GetElementFromChild(L"VideoSplitListPanel");
    CJMComPtr<IZKElement> panels[kSplitPanelCount];
    for (int k = 0; k < kSplitPanelCount; ++k) panels[k] = GetElementFromChild(kSplitPanels[k]);
    // All four panels must exist, even if the layout will use fewer, because the loops below go
    // through each without a check.
    if (!spListPanel || std::any_of(std::begin(panels), std::end(panels), [](const auto& sp) { return !sp; }))
        return E_FAIL;
    for (int k = 0; k < kSplitPanelCount; ++k) panels[k]->SetHidden(k == 0 ? FALSE : TRUE);
    // Every control is taken out first, whether or not it gets a placement. One without a
    // placement stays out of the tree in tile mode, and the others are added again in placement
    // order.
    for (size_t i = 0; i < videos.size(); ++i) {
        Detach(videos[i]);
        SetAttributeOf(videos[i], kAlignAttr, L"CENTER");
        videos[i]->SetViewMode(kViewModeTile);
    }
    SetHorizontal(spListPanel, layout->bSplitListHorizontal);
    for (int k = 0; k < kSplitPanelCount; ++k) {
        if (layout->panelHorizontal[k]) SetHorizontal(panels[k], *layout->panelHorizontal[k]);
        panels[k]->SetHidden(layout->panelShown[k] ? FALSE : TRUE);
    }
    for (const CPlacement& place : layout->placements) {
        ICFVideoCtrl* const pCtrl = videos[place.nVideo];
        // Tile mode was set for all above, so only a placement with a different mode needs another
        // call.
        if (place.nViewMode != kViewModeTile) {
            pCtrl->SetViewMode(place.nViewMode);
            const SIZE video = in.videoSizes[place.nVideo];
            FOLIO_AVLOG(2, LogTag().c_str(), L"[_InternalLayoutSplitView] VideoSize[%d, %d] FrameSize[%d, %d]",
                        static_cast<int>(video.cx), static_cast<int>(video.cy), static_cast<int>(place.size.cx),
                        static_cast<int>(place.size.cy));
        }
        Place(pCtrl, TargetOf(place.eTarget, nullptr, nullptr, panels), place);
    }
    return S_OK;
}

// The control travels as ul64Arg0 and the value as ul64Arg1. If the data object cannot be created,
// the event is dropped silently.
void CCFVideoLayoutCtrl::FireVideoCtrlEvent(ICFVideoCtrl* pCtrl, DWORD dwArg) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetPtr("ul64Arg0", pCtrl);
    spBag->SetDWord("ul64Arg1", dwArg);
    RaiseEvent(kLayoutEvt_ViewAdded, spBag);
}

void CCFVideoLayoutCtrl::FireViewChange(const BOOL* pbSplitView) {
    // Null means no particular view is asked for, and the event goes out without data; otherwise
    // splitView carries the wanted view.
    if (pbSplitView == nullptr) {
        RaiseEvent(kLayoutEvt_SplitView, nullptr);
        return;
    }
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetBool("splitView", *pbSplitView);
    RaiseEvent(kLayoutEvt_SplitView, spBag);
}

BOOL CCFVideoLayoutCtrl::IsTwoMemberVideos() {
    return m_videos.size() == 2 && VideoTypeOf(m_videos[0]) == kViewTypeMainVideo &&
                   VideoTypeOf(m_videos[1]) == kViewTypeMainVideo
               ? TRUE
               : FALSE;
}

void CCFVideoLayoutCtrl::SetEmptyState(BOOL bEmpty) {
    IZKElement* const pOwn = GetOwnElement();
    if (pOwn == nullptr) return;
    // This area and its sibling state control trade places: one is hidden exactly when the other
    // is shown, provided the parent has a child of that name.
    pOwn->SetHidden(bEmpty);
    CJMComPtr<IZKElement> spParent;
    if (pOwn->GetParent(&spParent) != S_OK || !spParent) return;
    DWORD dwCount = 0;
    spParent->GetChildCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spChild;
        CJMBSTR bsName;
        // A child that cannot be fetched or named is passed over, so it does not end the search.
        if (FAILED(spParent->GetChild(i, &spChild)) || !spChild || FAILED(spChild->GetName(&bsName))) continue;
        if (bsName.m_str != nullptr && std::wstring(bsName.m_str) == kStateCtrlName) {
            spChild->SetHidden(bEmpty ? FALSE : TRUE);
            return;
        }
    }
}

HRESULT CCFVideoLayoutCtrl::OnVideoCtrlEvent(DWORD dwEventId, IZKElement* pElement, IJMData*) {
    if (pElement == nullptr) return S_OK;
    const CJMComPtr<ICFVideoCtrl> spCtrl = ControlOf(pElement);
    if (!spCtrl) return S_OK;
    if (dwEventId == kViewEvt_DoubleClick) {
        if (m_videos.empty()) return S_OK;
        if (m_bSplitView) {
            // From the split view, the double-clicked tile first becomes the main video, then the
            // main-and-list view is requested. The first tile needs no swap, and skipping it
            // avoids the extra view event SetMainVideoCtrl would raise.
            if (m_videos.front().p() != spCtrl.p()) SetMainVideoCtrl(spCtrl);
            const BOOL bSplit = FALSE;
            FireViewChange(&bSplit);
        } else if (IsMainPlaceVideo(spCtrl)) {
            const BOOL bSplit = TRUE;
            FireViewChange(&bSplit);
        }
    } else if (dwEventId == kViewEvt_Click) {
        // A clicked thumbnail becomes the main video. A sub video already in the main place also
        // passes this test, and SetMainVideoCtrl then raises the view event without swapping, if
        // at least two controls are held.
        if (!m_bSplitView && !IsMainMemberVideo(spCtrl)) SetMainVideoCtrl(spCtrl);
    }
    return S_OK;
}

HRESULT CCFVideoLayoutCtrl::OnHideAndShowClick(IJMData*) {
    if (!m_spHideAndShow) return S_OK;
    if (m_bListCollapsed)
        FOLIO_BROADCAST(IReportExt, OnReport(L"0X8004E62"));
    else
        FOLIO_BROADCAST(IReportExt, OnReport(L"0X8004E61"));
    // The report and the button face go by the state before the click: an open strip gets face 1,
    // a collapsed one face 0. The flag flips afterwards but before DoLayout, which reads the new
    // value.
    m_spHideAndShow->SetFace(m_bListCollapsed ? 0 : 1);
    m_bListCollapsed = m_bListCollapsed ? FALSE : TRUE;
    DoLayout(FALSE);
    return S_OK;
}

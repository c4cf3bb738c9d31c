// Docking the main control into the chat window and back.
#include <algorithm>
#include <memory>
#include <utility>

#include "IChatFrameToSidebarMgr.h"
#include "IConfAdapterLogic.h"
#include "IConfTabPageLogic.h"
#include "IWrapperSidebarLogic.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "calyx/VideoUtil.h"
#include "hearth/DataUtil.h"
#include "tiller/ChatFrameMgr.h"
#include "tiller/ChatMsgCtrl.h"
#include "tiller/ChatSession.h"
#include "tiller/ChatView.h"
#include "vovido/ChatMisc.h"
#include "win/WinUser.h"
#include "win/Window.h"
#include "window/main/CFMainWinCtrl.h"
#include "zk/ZKDpi.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKTextObject.h"

namespace {

// The least width of the chat view while docked. The window's target width is the separate
// constant kDockedMinWidth.
constexpr LONG kDockedMinViewWidth = 822;
// Below this measured level the window is resized in one step instead of sliding.
constexpr int kSlideCpuLevel = 35;
constexpr DWORD kEvtTabChanged = 865;
constexpr DWORD kQuerySidebarSize = 138;
constexpr DWORD kDockSidebar = 1;
constexpr DWORD kDockTop = 2;
constexpr INT kMsgStylePlain = 1;
constexpr INT kMsgStyleBubbles = 2;
constexpr INT kMsgOptionSecond = 2;
constexpr DWORD kDockFill = 4;
constexpr LPCWSTR kForwardBtn = L"ZKTB_ForWardBtn";
constexpr LPCWSTR kBackwardBtn = L"ZKTB_BackWardBtn";
constexpr INT kSessionDiscussion = 1;
// The framework's AddChild position that appends (positions count from 1).
constexpr INT kAppend = 0;
FOLIO_DEFINE_GUID(kClsidTabPages, "{B0ED688A-5740-4E20-9BAC-48D4232A9C26}");

// Accepts a null root and then answers empty, so lookups can be chained and tested once at the
// end.
CJMComPtr<IZKElement> Named(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    if (pRoot != nullptr) ::GetElementByName<IZKElement>(pRoot, pszName, &spElement);
    return spElement;
}

// The dock value is set before the child is added, so it is in place when the parent takes the
// child. Children already present claim their space first, which makes the order of calls part of
// the layout.
void AddDocked(IZKElement* pParent, IZKElement* pChild, DWORD dwDock) {
    if (pParent == nullptr || pChild == nullptr) return;
    SetElementDWordProp(pChild, "dock", dwDock);
    pParent->AddChild(pChild, kAppend);
}

// Does nothing for an element without a parent. The caller must hold its own reference, as the
// parent may give up its one on removal.
void Detach(IZKElement* pChild) {
    CJMComPtr<IZKElement> spParent;
    if (pChild != nullptr && pChild->GetParent(&spParent) == S_OK && spParent) spParent->RemoveChild(pChild);
}

void StyleEl(IZKElement* pElement, LPCWSTR pszStyle) {
    if (CJMComPtr<IZKAttributeSupporter> spAttr = com::QueryTo<IZKAttributeSupporter>(pElement))
        spAttr->SetAttribute(L"style", pszStyle);
}

// An element that is null or has no name gives an empty string, so the comparisons with tab names
// need no extra checks.
CJMStringW NameOf(IZKElement* pElement) {
    CJMBSTR bsName;
    if (pElement != nullptr) pElement->GetName(&bsName);
    return CJMStringW(static_cast<BSTR>(bsName) != nullptr ? static_cast<BSTR>(bsName) : L"");
}

CJMComPtr<IChatFrameToSidebarMgr> ChatMover() {
    CJMComPtr<IChatFrameToSidebarMgr> spMover;
    Util::Core::GetService(com::IidOf<IChatFrameToSidebarMgr>(), spMover.ppv());
    return spMover;
}

}  // namespace

// Reads the chat window's rectangle without DPI scaling. On FALSE the rectangle is not filled, so
// callers start with zeros. *pbPlaced becomes TRUE for a maximised or minimised window, and it is
// written as soon as the window is known.
BOOL CJMCFMainWinCtrl::GetChatWindowRect(RECT* pRect, BOOL* pbPlaced) const {
    // Measuring opens no chat: a conference in its own window would otherwise bring up the
    // chat window, which keeps the ended session from being closed.
    if (!Util::ChatSession::IsChatSessionOpen(m_dwUin, m_nChatType)) return FALSE;
    CJMComPtr<IZKWin> spWin;
    if (FAILED(ConfUtil::GetChatFrameWin(m_dwUin, m_nChatType, &spWin)) || !spWin) return FALSE;
    HWND hWnd = nullptr;
    spWin->GetHWND(&hWnd);
    const BOOL bPlaced = IsZoomed(hWnd) || IsIconic(hWnd);
    if (pbPlaced != nullptr) *pbPlaced = bPlaced;
    if (!bPlaced) {
        spWin->GetRect(pRect);
        Util::ZK::DPI::UnscaleRect(pRect);
        return TRUE;
    }
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacement(hWnd, &placement)) return FALSE;
    *pRect = placement.rcNormalPosition;
    return TRUE;
}

// Moves the chat window's top panel and sidebar into this control, has the chat moved into the
// sidebar, and then widens the window to rcTarget. RestoreChatWindow undoes the steps and relies
// on the sizes saved here.
void CJMCFMainWinCtrl::DockIntoChatWindow(const RECT& rcTarget) {
    RECT rcCurrent{0, 0, 0, 0};
    GetChatWindowRect(&rcCurrent, nullptr);
    // The size before docking, kept because the window is widened below and the old size could not
    // be read back later.
    m_nSavedWidth = rcCurrent.right - rcCurrent.left;
    m_nSavedHeight = rcCurrent.bottom - rcCurrent.top;
    // From here on OnSidebarPreSizeChange refuses the sidebar's size requests, since moving the
    // sidebar would otherwise resize the window in the middle of docking.
    m_bBusy = TRUE;

    CJMComPtr<IZKFrame> spChatFrame;
    ConfUtil::GetChatSessionFrame(m_dwUin, m_nChatType, &spChatFrame);
    CJMComPtr<IZKElement> spTopContainer = Named(spChatFrame, L"TopFrameContainer");
    if (CJMComPtr<IZKElement> spTopPanel = Named(spTopContainer, L"TopPanel")) {
        // An element has one parent at a time, so the panel leaves the chat before it enters this
        // control. spTopPanel keeps it alive in between.
        spTopContainer->RemoveChild(spTopPanel);
        if (CJMComPtr<IZKElement> spTopFrame = Find(L"TopFrame")) spTopFrame->AddChild(spTopPanel, kAppend);
        if (CJMComPtr<IZKElement> spBar = Named(spTopPanel, L"ToolbarContainer")) spBar->SetHidden(TRUE);
    }
    // The sidebar has to be inside this control before the tab control is looked up below, because
    // Find searches only this control's own elements.
    DockSidebar(spChatFrame);

    if (CJMComPtr<IChatFrameToSidebarMgr> spMover = ChatMover())
        spMover->MoveChatFrameToSidebar(tagConfSessionID(m_dwUin, m_nSessionType));

    CJMComPtr<IZKElement> spTabCtrl = Find(L"YKSidebarTabCtrl");
    if (!spTabCtrl) {
        // Nothing more to dock; later size requests must still be heard.
        m_bBusy = FALSE;
        return;
    }
    StyleSidebarTabs(spTabCtrl, TRUE);
    m_listenerHelper.AddEventListener(spTabCtrl, kEvtTabChanged, &CJMCFMainWinCtrl::OnSidebarTabChanged);
    // Bound before the resize, which may start the slide whose end event is handled there.
    if (m_spAnimation) m_spAnimation->BindOnAnimationEvent(&CJMCFMainWinCtrl::OnDockAnimationEvent);
    m_bDocked = TRUE;

    ResizeChatWindow(rcCurrent, rcTarget, TRUE);
    m_bBusy = FALSE;
    // Comes last, when the sidebar with its tabs is in place and m_bBusy has been cleared.
    StartTabPages();
}

// Takes the sidebar out of the chat frame and docks it in MainPanel, then hides or adjusts chat
// parts that do not suit the narrow tab. Whatever is changed for good elsewhere is saved first for
// UndockSidebar. A missing element ends the method at that point, with the earlier steps kept.
void CJMCFMainWinCtrl::DockSidebar(IZKElement* pChatFrame) {
    CJMComPtr<IZKElement> spClientArea;
    ConfUtil::FindClientAreaDockPanel(m_dwUin, m_nChatType, &spClientArea);
    CJMComPtr<IZKElement> spSidebar = Named(pChatFrame, L"YKSidebar");
    if (!spClientArea || !spSidebar) return;
    m_spSidebar = spSidebar;
    // The parent is recorded while the sidebar still has one; UndockSidebar puts it back there.
    spSidebar->GetParent(&m_spSidebarHome);
    if (CJMComPtr<IYKSidebarCtrl> spCtrl = com::QueryTo<IYKSidebarCtrl>(spSidebar.p()); spCtrl && m_spSizeSink) {
        m_spSizeSink->BindOnSidebarPreSizeChange(&CJMCFMainWinCtrl::OnSidebarPreSizeChange);
        // From now on the sidebar asks this control before it changes its size. UndockSidebar and
        // Destroy take the sink away again.
        spCtrl->SetSizeChangeSink(m_spSizeSink.p());
    }
    // The width the sidebar has as docking begins. It is compared with the width at undocking to
    // correct the restored window size.
    spSidebar->GetSize(&m_szSidebarDocked);

    CJMComPtr<IConfAdapterLogic> spAdapter;
    ConfUtil::GetSessionAdapterLogic(m_dwUin, static_cast<DWORD>(m_nSessionType), &spAdapter);
    // Puts the conference's logic around the sidebar's own; UndockSidebar takes the inner one out
    // and gives it back.
    if (spAdapter) spAdapter->WrapSidebarLogic(spSidebar);

    CJMComPtr<IZKElement> spMainPanel = Find(L"MainPanel");
    CJMComPtr<IZKElement> spLeftPanel = Find(L"LeftPanel");
    if (!spMainPanel || !spLeftPanel) return;
    Detach(spSidebar);
    // LeftPanel is taken out and added again after the sidebar. With the fill value it takes what
    // is left, so the sidebar must claim its column first.
    spMainPanel->RemoveChild(spLeftPanel);
    AddDocked(spMainPanel, spSidebar, kDockSidebar);
    AddDocked(spMainPanel, spLeftPanel, kDockFill);

    if (CJMComPtr<IZKElement> spBottom = Named(pChatFrame, L"BottomFrameCtrl")) {
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spBottom.p())) {
            m_spSavedBottomBk = nullptr;
            // The old background is fetched before it is replaced and is held until UndockSidebar
            // sets it again.
            spLook->GetBkgDraw(&m_spSavedBottomBk);
            CJMComPtr<IZKBkgDraw> spDraw;
            if (CreateBkgDraw(&spDraw) && spDraw) {
                spDraw->SetColor(1);
                spLook->SetBkgDraw(spDraw);
            }
        }
    }
    CJMComPtr<IZKElement> spChatArea = Named(pChatFrame, L"ChatAreaDockPanel");
    CJMComPtr<IZKElement> spQuickbar = Named(spChatArea, L"QuickbarFrame");
    if (!spChatArea || !spQuickbar) return;
    if (spAdapter) {
        spAdapter->HideInfoTabBtn(FALSE, spSidebar);
        spAdapter->ShowQuickbarExt(FALSE, spQuickbar);
        spAdapter->ShowRelationPanels(FALSE, spSidebar);
    }
    if (CJMComPtr<IZKElement> spAd = Named(spChatArea, L"BottomAdFrame")) {
        // The previous state is remembered, so that an advertisement frame which was already
        // hidden does not appear after undocking.
        spAd->IsHidden(&m_bSavedAdHidden);
        spAd->SetHidden(TRUE);
    }
    if (CJMComPtr<IZKElement> spClose = Named(spChatArea, L"CloseButton")) spClose->SetHidden(TRUE);
    if (CJMComPtr<IZKElement> spDrop = Named(spChatArea, L"DropMenuButton")) {
        spDrop->GetMargins(&m_rcSavedDropMargin);
        // The change is made on a copy. A right margin of 4 becomes 10 on screen while the member
        // keeps 4, so repeated docking does not add up.
        RECT rc = m_rcSavedDropMargin;
        rc.right += 6;
        spDrop->SetMargins(&rc);
    }
    DockChatMsgView(spChatArea, TRUE);
}

// Switches the view's style and the control's docked flag together. Without the message control
// nothing is changed; without a view the flag is still set.
void CJMCFMainWinCtrl::DockChatMsgView(IZKElement* pChatArea, BOOL bDocked) {
    CJMComPtr<ChatMsgCtrl> spMsgCtrl;
    if (!::GetElementByName<ChatMsgCtrl>(pChatArea, L"ChatMsgCtrl", &spMsgCtrl) || !spMsgCtrl) return;
    CJMComPtr<ChatMsgView> spView;
    spMsgCtrl->GetMsgView(&spView);
    SetChatMsgViewDocked(spView, bDocked);
    spMsgCtrl->SetDockedFlag(bDocked ? 1 : 0);
}

BOOL CJMCFMainWinCtrl::SetChatMsgViewDocked(ChatMsgView* pView, BOOL bDocked) {
    if (pView == nullptr) return FALSE;
    if (bDocked) {
        pView->SetDisplayStyle(kMsgStylePlain);
        pView->SetOption(kMsgOptionSecond, FALSE);
    } else {
        pView->SetOption(kMsgOptionSecond, TRUE);
        // The normal style is not saved at docking but asked again here, so a change of the bubble
        // setting made during the conference takes effect.
        pView->SetDisplayStyle(Util::Misc::IsBubbleMode() ? kMsgStyleBubbles : kMsgStylePlain);
    }
    return TRUE;
}

// Gives the sidebar's tabs their conference or normal style. The chat tab also gets the badge and
// the prompt when docking and loses them when undocking.
void CJMCFMainWinCtrl::StyleSidebarTabs(IZKElement* pTabCtrl, BOOL bDocking) {
    CJMComPtr<TabCtrlElement> spTabs = com::QueryTo<TabCtrlElement>(pTabCtrl);
    if (!spTabs) return;
    DWORD dwCount = 0;
    spTabs->GetItemCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spTab;
        if (FAILED(spTabs->GetItem(i, &spTab)) || !spTab) continue;
        const CJMStringW strName = NameOf(spTab);
        // The two scroll buttons are listed among the items but are no tabs, so they keep their
        // style.
        if (strName == kForwardBtn || strName == kBackwardBtn) continue;
        if (strName == kChatTabName) {
            StyleEl(spTab, bDocking ? L"conf_chatframe_to_sidebar_tabbutton" : L"conf_sidebar_to_chatframe_tabbutton");
            if (bDocking) {
                CJMStringW strBadge = ConfUtil::GetXtmlConferenceDir();
                strBadge += L"CFShare.xml|UnreadMsgCount";
                CJMStringW strPrompt = ConfUtil::GetXtmlConferenceDir();
                strPrompt += L"CFShare.xml|FirstUsePrompt";
                // Old pointers are dropped before new elements are written into the members.
                m_spUnreadBadge = nullptr;
                m_spFirstUsePrompt = nullptr;
                CreateZKElementByXtml(strBadge.GetString(), &m_spUnreadBadge, spTab, nullptr, 0);
                CreateZKElementByXtml(strPrompt.GetString(), &m_spFirstUsePrompt, spTab, nullptr, 0);
                // Messages may have been counted before the badge existed, so the stored state is
                // shown at once.
                RefreshBadge();
            } else {
                // The loop needs the address of each smart pointer itself, which std::addressof
                // gives even where the class overloads &. Emptying the members makes RefreshBadge
                // return early from then on.
                for (CJMComPtr<IZKElement>* pHeld : {std::addressof(m_spUnreadBadge), std::addressof(m_spFirstUsePrompt)}) {
                    if (*pHeld) spTab->RemoveChild(*pHeld);
                    *pHeld = nullptr;
                }
            }
        } else if (com::QueryTo<TabButtonElement>(spTab.p())) {
            StyleEl(spTab, bDocking ? L"conf_chatframe_sidebar_tabbutton" : L"chatframe_sidebar_tabbutton");
        } else {
            StyleEl(spTab, bDocking ? L"conf_chatframe_to_sidebar_tabbutton" : L"conf_sidebar_to_chatframe_tabbutton");
        }
    }
}

// Brings the window to rcTarget in one of three ways: through its placement when maximised or
// minimised, in one step on a slow machine, or by a slide. When docking, the view's minimum is
// raised in step with that; when undocking, RestoreChatWindow has already set it.
void CJMCFMainWinCtrl::ResizeChatWindow(const RECT& rcCurrent, const RECT& rcTarget, BOOL bDocking) {
    CJMComPtr<IZKWin> spWin;
    if (FAILED(ConfUtil::GetChatFrameWin(m_dwUin, m_nChatType, &spWin)) || !spWin) return;
    HWND hWnd = nullptr;
    spWin->GetHWND(&hWnd);
    // Only the width is raised; the height stays at the minimum saved before docking.
    const SIZE szDockedMin{kDockedMinViewWidth, m_szSavedMinView.cy};
    if (IsZoomed(hWnd) || IsIconic(hWnd)) {
        WINDOWPLACEMENT placement;
        if (GetWindowPlacement(hWnd, &placement)) {
            placement.rcNormalPosition = rcTarget;
            SetWindowPlacement(hWnd, &placement);
        }
        if (bDocking) Util::ChatSession::SetChatViewMinSize(m_dwUin, m_nChatType, szDockedMin);
        return;
    }
    const LONG cx = rcTarget.right - rcTarget.left;
    const LONG cy = rcTarget.bottom - rcTarget.top;
    if (Util::Video::GetCPULevel(320, 240) < kSlideCpuLevel) {
        spWin->SetSize(cx, cy);
        if (bDocking) Util::ChatSession::SetChatViewMinSize(m_dwUin, m_nChatType, szDockedMin);
        return;
    }
    // The slide goes on after this call returns, so the wider minimum is not set here. The flag
    // tells OnDockAnimationEvent to set it when the slide ends.
    m_bAnimating = bDocking;
    Util::ZK::SlideFrame(spWin, &rcCurrent, &rcTarget, 10, 0, 0, 0, 1, 1,
                         bDocking && m_spAnimation ? static_cast<IZKAnimationEvent*>(m_spAnimation.p()) : nullptr);
}

HRESULT CJMCFMainWinCtrl::OnDockAnimationEvent(DWORD dwCode) {
    // Undocking clears m_bAnimating, so an end event that arrives after it cannot bring the docked
    // minimum back.
    if (dwCode != ZKAnimation_End || !m_bAnimating) return S_OK;
    Util::ChatSession::SetChatViewMinSize(m_dwUin, m_nChatType, SIZE{kDockedMinViewWidth, m_szSavedMinView.cy});
    m_bAnimating = FALSE;
    return S_OK;
}

// Undoes the docking roughly in reverse: tab pages, tab styles, chat, sidebar, top panel and last
// the window size. In the independent window only the two frames are swapped. E_FAIL means that
// there was no docked tab control and nothing was moved.
HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::RestoreChatWindow() {
    RECT rcCurrent{0, 0, 0, 0};
    BOOL bPlaced = FALSE;
    GetChatWindowRect(&rcCurrent, &bPlaced);
    if (m_nUIMode == 0) {
        if (m_spPlaceHolderFrame) m_spPlaceHolderFrame->SetHidden(TRUE);
        if (m_spTopFrame) m_spTopFrame->SetHidden(FALSE);
        return S_OK;
    }
    m_bBusy = TRUE;
    CJMComPtr<IZKElement> spTabCtrl = Find(L"YKSidebarTabCtrl");
    // The tab control is found only inside a docked sidebar, so this also catches a docking that
    // stopped early and a second call after a successful one.
    if (!spTabCtrl) {
        m_bBusy = FALSE;
        return E_FAIL;
    }
    StopTabPages();
    // Has to happen while the sidebar is still here. It also removes the badge elements, which
    // would otherwise go back to the chat window with the tab.
    StyleSidebarTabs(spTabCtrl, FALSE);
    m_listenerHelper.RemoveEventListener(spTabCtrl, kEvtTabChanged);
    if (CJMComPtr<IChatFrameToSidebarMgr> spMover = ChatMover())
        spMover->RestoreChatFrame(tagConfSessionID(m_dwUin, m_nSessionType));

    CJMComPtr<IZKFrame> spChatFrame;
    ConfUtil::GetChatSessionFrame(m_dwUin, m_nChatType, &spChatFrame);
    // Fills m_szSidebarUndocked, which the size calculation below needs.
    UndockSidebar(spChatFrame);

    CJMComPtr<IZKElement> spTopContainer = Named(spChatFrame, L"TopFrameContainer");
    CJMComPtr<IZKElement> spTopFrame = Find(L"TopFrame");
    CJMComPtr<IZKElement> spTopPanel = Named(spTopFrame, L"TopPanel");
    if (spTopPanel && spTopContainer) {
        spTopFrame->RemoveChild(spTopPanel);
        spTopContainer->AddChild(spTopPanel, 0);
        if (CJMComPtr<IZKElement> spBar = Named(spTopPanel, L"ToolbarContainer")) spBar->SetHidden(FALSE);
    }

    // Corrects for a sidebar that changed its width while docked. With a saved window width of 600
    // and a sidebar that went from 200 to 250, d is 50, so the window gets 650 and the view's
    // minimum grows by 50 as well.
    const LONG d = m_szSidebarUndocked.cx - m_szSidebarDocked.cx;
    RECT rcTarget{rcCurrent.left, rcCurrent.top, rcCurrent.left + m_nSavedWidth + d, rcCurrent.top + m_nSavedHeight};
    SIZE szMin{m_szSavedMinView.cx + d, m_szSavedMinView.cy};
    // A window that holds other chats stays wide enough for the widest of their views.
    SIZE szView{0, 0};
    // The minimum in force is read before the call below overwrites it. With a view minimum of 900
    // and the sidebar widths 200 and 250, a target of 650 grows to 900 - 200 + 250 = 950.
    if (!bPlaced && ChatsInWindow() > 1 && SUCCEEDED(Util::ChatSession::GetChatViewMinSize(m_dwUin, m_nChatType, &szView)) &&
        szView.cx > rcTarget.right - rcTarget.left)
        rcTarget.right = rcTarget.left + szView.cx - m_szSidebarDocked.cx + m_szSidebarUndocked.cx;
    // Set before the resize, so that the wider docked minimum no longer applies when the window is
    // made narrower.
    Util::ChatSession::SetChatViewMinSize(m_dwUin, m_nChatType, szMin);
    ResizeChatWindow(rcCurrent, rcTarget, FALSE);
    m_bAnimating = FALSE;
    m_bDocked = FALSE;
    m_bBusy = FALSE;
    return S_OK;
}

// Any failure counts as 0. The caller tests for more than one chat, so an unknown number is
// treated like a window with a single chat.
DWORD CJMCFMainWinCtrl::ChatsInWindow() const {
    CJMComPtr<ChatFrameMgr> spFrames;
    CJMComPtr<IUnknown> spType;
    DWORD dwCount = 0;
    if (!Util::Core::GetService(com::IidOf<ChatFrameMgr>(), spFrames.ppv()) || !spFrames ||
        FAILED(Util::ChatSession::CreateChatFrameType(m_dwUin, m_nChatType, &spType)) ||
        FAILED(spFrames->GetChatCount(spType, &dwCount)))
        return 0;
    return dwCount;
}

// Returns the sidebar to its former parent and reverses the changes DockSidebar made. It does
// nothing without a held sidebar, so a repeated call is harmless.
void CJMCFMainWinCtrl::UndockSidebar(IZKElement* pChatFrame) {
    CJMComPtr<IZKElement> spChatArea = Named(pChatFrame, L"ChatAreaDockPanel");
    if (!m_spSidebar || !spChatArea) return;
    // This local reference keeps the sidebar alive after the member is cleared and while it has no
    // parent.
    CJMComPtr<IZKElement> spSidebar = m_spSidebar;
    if (CJMComPtr<IYKSidebarCtrl> spCtrl = com::QueryTo<IYKSidebarCtrl>(spSidebar.p())) {
        CJMComPtr<IUnknown> spLogic;
        spCtrl->GetSidebarLogic(&spLogic);
        if (CJMComPtr<IWrapperSidebarLogic> spWrapper = com::QueryTo<IWrapperSidebarLogic>(spLogic.p())) {
            CJMComPtr<IUnknown> spHost;
            // The inner logic is fetched and held before the wrapper lets go of it, then it is set
            // on the sidebar directly. In another order the last reference to it could be lost.
            spWrapper->GetWrappedLogic(&spHost);
            spWrapper->SetWrappedLogic(nullptr);
            spCtrl->SetSidebarLogic(spHost);
        }
    }
    if (CJMComPtr<IYKSidebarCtrl> spCtrl = com::QueryTo<IYKSidebarCtrl>(spSidebar.p()))
        spCtrl->SetSizeChangeSink(nullptr);
    // Measured before the sidebar is removed, while its layout still gives it a real size.
    spSidebar->GetSize(&m_szSidebarUndocked);
    m_spSidebar = nullptr;
    CJMComPtr<IZKElement> spMainPanel = Find(L"MainPanel");
    if (!spMainPanel) return;
    spMainPanel->RemoveChild(spSidebar);
    if (m_spSidebarHome) AddDocked(m_spSidebarHome, spSidebar, kDockSidebar);
    m_spSidebarHome = nullptr;
    // The chat's top container and chat area go in again after the sidebar, so that it takes
    // its column first.
    CJMComPtr<IZKElement> spTopContainer = Named(pChatFrame, L"TopFrameContainer");
    CJMComPtr<IZKElement> spChatAreaFrame = Named(pChatFrame, L"ChatAreaFrame");
    if (spTopContainer && spChatAreaFrame) {
        // Removing and adding moves each part to the end of its parent's children. The top
        // container goes first, so the chat area fills only what remains.
        for (const auto& [spPart, dwDock] : {std::pair{spTopContainer, kDockTop}, std::pair{spChatAreaFrame, kDockFill}}) {
            CJMComPtr<IZKElement> spParent;
            if (spPart->GetParent(&spParent) != S_OK || !spParent) continue;
            spParent->RemoveChild(spPart);
            AddDocked(spParent, spPart, dwDock);
        }
    }

    CJMComPtr<IZKElement> spQuickbar = Named(spChatArea, L"QuickbarFrame");
    if (!spQuickbar) return;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    ConfUtil::GetSessionAdapterLogic(m_dwUin, static_cast<DWORD>(m_nSessionType), &spAdapter);
    if (spAdapter) {
        spAdapter->ShowQuickbarExt(TRUE, spQuickbar);
        spAdapter->ShowRelationPanels(TRUE, spSidebar);
    }
    if (CJMComPtr<IZKElement> spBottom = Named(pChatFrame, L"BottomFrameCtrl"))
        if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spBottom.p()))
            spLook->SetBkgDraw(m_spSavedBottomBk);
    m_spSavedBottomBk = nullptr;
    if (CJMComPtr<IZKElement> spAd = Named(spChatArea, L"BottomAdFrame")) spAd->SetHidden(m_bSavedAdHidden);
    if (CJMComPtr<IZKElement> spClose = Named(spChatArea, L"CloseButton")) spClose->SetHidden(FALSE);
    if (CJMComPtr<IZKElement> spDrop = Named(spChatArea, L"DropMenuButton")) spDrop->SetMargins(&m_rcSavedDropMargin);
    DockChatMsgView(spChatArea, FALSE);
}

// Runs for discussion sessions only, and once at a time. The object is kept only after Init has
// succeeded, so StopTabPages calls Uninit just for pages that were initialised.
void CJMCFMainWinCtrl::StartTabPages() {
    if (m_nSessionType != kSessionDiscussion || m_spTabPages) return;
    CJMComPtr<IConfTabPageLogic> spPages;
    if (!Util::Core::CreateObject(kClsidTabPages, com::IidOf<IConfTabPageLogic>(), spPages.ppv()) || !spPages) return;
    if (FAILED(spPages->Init(m_dwUin, GetOwnElement(), 0))) return;
    spPages->Create();
    m_spTabPages = com::QueryTo<IUnknown>(spPages.p());
}

// Called by both RestoreChatWindow and Destroy; the second call finds the member empty and does
// nothing.
void CJMCFMainWinCtrl::StopTabPages() {
    if (CJMComPtr<IConfTabPageLogic> spPages = com::QueryTo<IConfTabPageLogic>(m_spTabPages.p())) spPages->Uninit();
    m_spTabPages = nullptr;
}

// The sidebar asks here before it changes its size. The window is resized by the difference
// instead, so the conference view keeps its width. *pbFlag is set to FALSE when the request was
// dealt with here or refused as busy; the other exits leave it alone.
HRESULT CJMCFMainWinCtrl::OnSidebarPreSizeChange(IUnknown* pSender, BOOL* pbFlag) {
    CJMComPtr<IYKSidebarSender> spSender = com::QueryTo<IYKSidebarSender>(pSender);
    DWORD dwUin = 0;
    INT nChatType = -1;
    // A request from a sidebar of another chat is left alone; both the number and the chat type
    // have to match.
    if (!spSender || FAILED(spSender->GetChatUin(&dwUin)) || FAILED(spSender->GetChatType(&nChatType)) ||
        dwUin != m_dwUin || nChatType != m_nChatType)
        return S_OK;
    if (m_bBusy) {
        if (pbFlag != nullptr) *pbFlag = FALSE;
        return S_OK;
    }
    CJMComPtr<IYKSidebarNotify> spSidebar = com::QueryTo<IYKSidebarNotify>(m_spSidebar.p());
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spSidebar || !spBag) return S_OK;
    // The bag carries both question and answer: the sidebar overwrites these values in Notify. The
    // presets make an unanswered query read as bShow FALSE, which ends the method below.
    for (LPCSTR key : {"nSideBarSuitWidth", "nSideBarSuitHeight", "nSizeX", "nSizeY"}) spBag->SetInt(key, 0);
    spBag->SetBool("bShow", FALSE);
    spSidebar->Notify(kQuerySidebarSize, spBag);
    BOOL bShow = FALSE;
    spBag->GetBool("bShow", &bShow);
    if (!bShow) return S_OK;
    INT nSuitWidth = 0, nSuitHeight = 0, nSizeX = 0, nSizeY = 0;
    spBag->GetInt("nSideBarSuitWidth", &nSuitWidth);
    spBag->GetInt("nSideBarSuitHeight", &nSuitHeight);
    spBag->GetInt("nSizeX", &nSizeX);
    spBag->GetInt("nSizeY", &nSizeY);

    CJMComPtr<IZKWin> spWin;
    if (FAILED(ConfUtil::GetChatFrameWin(m_dwUin, m_nChatType, &spWin)) || !spWin || !Find(L"LeftPanel")) return S_OK;
    RECT rcCurrent{0, 0, 0, 0};
    GetChatWindowRect(&rcCurrent, nullptr);
    // Replaces the sidebar's present width by the wanted one. A window 900 wide with a sidebar
    // going from 200 to 260 becomes 960.
    const LONG cx = rcCurrent.right - rcCurrent.left - nSizeX + nSuitWidth;
    LONG cy = rcCurrent.bottom - rcCurrent.top;
    // The height can shrink but not grow. At a window height of 600, a sidebar going from 500 to
    // 450 gives 550, while one going to 550 leaves 600.
    if (nSuitHeight < nSizeY) cy -= nSizeY - nSuitHeight;
    HWND hWnd = nullptr;
    spWin->GetHWND(&hWnd);
    if (IsZoomed(hWnd) || IsIconic(hWnd)) {
        WINDOWPLACEMENT placement;
        if (GetWindowPlacement(hWnd, &placement)) {
            placement.rcNormalPosition = RECT{rcCurrent.left, rcCurrent.top, rcCurrent.left + cx, rcCurrent.top + cy};
            SetWindowPlacement(hWnd, &placement);
        }
    } else {
        spWin->SetSize(cx, cy);
    }
    SIZE szMin{0, 0};
    Util::ChatSession::GetChatViewMinSize(m_dwUin, m_nChatType, &szMin);
    // The minimum moves by the same difference as the width, for example from 822 to 882 when the
    // sidebar grows by 60. Without it the user could squeeze the view by the sidebar's extra
    // width.
    szMin.cx += nSuitWidth - nSizeX;
    Util::ChatSession::SetChatViewMinSize(m_dwUin, m_nChatType, szMin);
    if (pbFlag != nullptr) *pbFlag = FALSE;
    return S_OK;
}

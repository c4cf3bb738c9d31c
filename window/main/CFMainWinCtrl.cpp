/*
 * Builds the conference frame from its layout, docks it into the chat window or gives it its own
 * member list, and answers requests for its parts until it is destroyed. Create reads the session
 * identity and calls Initialise, which makes the child controls, registers the listeners and picks
 * the branch by m_nUIMode. Child controls are made on demand and kept in members, while the
 * toolbar is asked from the session anew each time. Error tips wait in one queue that the timer,
 * the close button and new tips advance through ShowOrHideTip. The unread badge and the close
 * confirmation depend on flags set by earlier calls.
 */
#include "window/main/CFMainWinCtrl.h"

#include <algorithm>
#include <cstdio>

#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "IConfSysMgr.h"
#include "IJMConferenceEventExt.h"
#include "ConfLogic.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/Presence.h"
#include "tiller/ChatView.h"
#include "vovido/MessageBox.h"
#include "zk/MsgBoxEx.h"
#include "zk/ZKDrop.h"
#include "zk/ZKElementLook.h"

namespace {

constexpr LPCWSTR kLayout = L"CFShare.xml|CFMainWinCtrl";
constexpr LPCWSTR kMemberListLayout = L"CFShare.xml|CFMemberListFrame";
// The narrowest a chat window is while the control is docked in it.
constexpr LONG kDockedMinWidth = 834;
constexpr DWORD kEvtCloseRequest = 256;
constexpr DWORD kEvtClick = 0x1003;
constexpr DWORD kEvtTipQueueEmpty = 1;
constexpr DWORD kTimerTip = 1;
constexpr DWORD kShareKindScreenOfOwn = 3;
constexpr DWORD kStartTypeDocument = 6;
constexpr INT kChatTypeGroup = 1;
constexpr DWORD kBadgeCap = 99;
constexpr UINT kMbOkCancel = 0x1;
constexpr INT kIdOk = 1;
constexpr INT kIdYes = 6;

// The presentation view is not in the class table yet; its index answers E_FAIL until it is.
FOLIO_DEFINE_GUID(kIidPptViewCtrl, "{2F4B6C1A-9D3E-4E57-8A61-0B7C5D2E9F34}");

// Calls the child's create operation through its own interface.
template <class I>
HRESULT CreatePart(IUnknown* pPart, IZKElement* pParent, IJMData* pData) {
    CJMComPtr<I> spCtrl = com::QueryTo<I>(pPart);
    return spCtrl ? spCtrl->Create(pParent, pData) : E_FAIL;
}

CJMStringW Layout(LPCWSTR pszRef) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += pszRef;
    return strLayout;
}

void HideEl(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// The first descendant (depth first) that answers the chat control's interface.
CJMComPtr<ICFChatFrameCtrl> FindChatCtrl(IZKElement* pRoot) {
    if (pRoot == nullptr) return nullptr;
    DWORD dwCount = 0;
    pRoot->GetChildCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spChild;
        if (FAILED(pRoot->GetChild(i, &spChild)) || !spChild) continue;
        // A child is tested before its own subtree is entered, so the outer of two nested matches
        // wins. The root passed in is not tested itself.
        if (CJMComPtr<ICFChatFrameCtrl> spChat = com::QueryTo<ICFChatFrameCtrl>(spChild.p())) return spChat;
        if (CJMComPtr<ICFChatFrameCtrl> spChat = FindChatCtrl(spChild)) return spChat;
    }
    return nullptr;
}

// Gives the text after the last dot in lower case, so that the drop handler can compare it with
// plain literals: "Talk.PPTX" gives "pptx", and a name without a dot gives an empty string.
std::wstring LowerSuffix(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    // A dot that stands before the last separator belongs to a folder. In "C:\a.b\file" the dot is
    // at 4 and the last backslash at 6, so the file has no suffix.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && slash > dot)) return std::wstring();
    std::wstring suffix = path.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return suffix;
}

}  // namespace

// Binds the timer before any tip can start one; OnTimer is where auto-hidden tips end.
CJMCFMainWinCtrl::CJMCFMainWinCtrl() {
    if (m_spTimerCallback) m_spTimerCallback->BindOnTimer(&CJMCFMainWinCtrl::OnTimer);
}

// The callback object points back at this control, so its timers are erased while it is torn down;
// otherwise a pending tip timer could outlive the control.
CJMCFMainWinCtrl::~CJMCFMainWinCtrl() {
    m_spTimerCallback.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
}

// Needs both dwArg0 and nArg1 in the bag, and fails before any element is made when one is
// missing. The chat type is derived from the session type here, because the docking code addresses
// the chat window by m_dwUin and m_nChatType.
HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::Create(IZKElement* pParent, IJMData* pData) {
    DWORD dwUin = 0;
    INT nSessionType = 0;
    if (pData == nullptr || FAILED(pData->GetDWord("dwArg0", &dwUin)) || FAILED(pData->GetInt("nArg1", &nSessionType)))
        return E_FAIL;
    m_dwUin = dwUin;
    m_nSessionType = nSessionType;
    m_nChatType = ConfUtil::ConfSessionTypeToChatType(static_cast<DWORD>(nSessionType));
    m_bCloseConfirmArmed = FALSE;
    FOLIO_AVLOG(2, LogTag().c_str(), L"Create | m_dwUin=%lu , nTempChatType=%lu", m_dwUin,
                static_cast<DWORD>(m_nChatType));
    if (FAILED(CreateElementByXtml(Layout(kLayout).GetString(), pParent, nullptr))) return E_FAIL;
    // Initialise returns nothing, so a missing part does not fail Create. The control then exists
    // without docking and with the close confirmation still disarmed.
    Initialise(pData);
    return S_OK;
}

// Runs once the layout's elements exist. The order matters: the parts come first, then the saved
// chat view size, and last the docking, which changes that size.
void CJMCFMainWinCtrl::Initialise(IJMData* pData) {
    // Mode 1, the docked one, is the preset; the result of reading nUIMode is not checked.
    INT nUIMode = 1;
    pData->GetInt("nUIMode", &nUIMode);
    m_nUIMode = nUIMode;
    m_bCloseConfirmArmed = FALSE;
    IZKElement* pOwn = GetOwnElement();
    m_listenerHelper.AddEventListener(pOwn, kEvtCloseRequest, &CJMCFMainWinCtrl::OnWindowClose);
    if (SUCCEEDED(m_messageHelper.AddElement(pOwn)))
        m_messageHelper.AddParamMessageListener(pOwn, ZKMsg_DropFile, &CJMCFMainWinCtrl::OnDropFile);

    CJMComPtr<IZKElement> spViewFrame = FindInView(L"ViewFrame");
    CJMComPtr<IUnknown> spSubVideo = Part(m_spSubVideoState, com::IidOf<ICFSubVideoStateCtrl>());
    CJMComPtr<IUnknown> spLayout = Part(m_spVideoLayout, com::IidOf<ICFVideoLayoutCtrl>());
    CJMComPtr<IZKElement> spToolBarFrame = FindInView(L"ToolBar");
    CJMComPtr<IUnknown> spToolbar = SessionToolbar(spToolBarFrame);
    CJMComPtr<IUnknown> spAudio = Part(m_spAudioState, com::IidOf<IJMCFAudioStateCtrl>());
    // Nothing has been docked yet at this point, so leaving here keeps the chat window as it was.
    // The listeners registered above stay in place until Destroy.
    if (!spViewFrame || !spSubVideo || !spLayout || !spToolbar || !spAudio) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Initialise | a part is missing");
        return;
    }
    if (m_nChatType == kChatTypeGroup) {
        const RECT rcNone{0, 0, 0, 0};
        spViewFrame->SetMargins(&rcNone);
    }
    CreatePart<ICFSubVideoStateCtrl>(spSubVideo, spViewFrame, pData);
    CreatePart<ICFVideoLayoutCtrl>(spLayout, spViewFrame, nullptr);

    CJMComPtr<IZKElement> spTopToolbarFrame = Find(L"TopToolbarFrame");
    if (CJMComPtr<IUnknown> spTop = Part(m_spTopToolbar, com::IidOf<IJMCFTopToolbarCtrl>())) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) {
            spBag->SetDWord("dwUin", m_dwUin);
            spBag->SetInt("nChatType", m_nChatType);
            spBag->SetInt("nSessionType", m_nSessionType);
        }
        CreatePart<IJMCFTopToolbarCtrl>(spTop, spTopToolbarFrame, spBag);
    }

    // Starts with an empty queue, so that the first tip is shown at once instead of waiting behind
    // an old one.
    m_tips.clear();
    m_bTipShown = FALSE;
    if (CJMComPtr<IZKElement> spTipFrame = FindInView(L"ErrorTipFrame")) {
        CJMComPtr<IZKElement> spClose;
        if (::GetElementByName<IZKElement>(spTipFrame, L"CloseBtn", &spClose) && spClose)
            m_listenerHelper.AddParamEventListener(spClose, kEvtClick, &CJMCFMainWinCtrl::OnTipCloseClick);
    }
    m_spForbidFrame = FindInView(L"ForbidFrame");
    m_spPlaceHolderFrame = Find(L"PlaceHolderFrame");
    m_spTopFrame = Find(L"TopFrame");

    // Must be read before docking, which replaces the chat view's minimum with a wider one.
    // RestoreChatWindow computes the minimum it puts back from this value.
    Util::ChatSession::GetChatViewMinSize(m_dwUin, m_nChatType, &m_szSavedMinView);
    RECT rcCurrent{0, 0, 0, 0};
    GetChatWindowRect(&rcCurrent, nullptr);
    // Compared signed: a window left of the screen keeps its right edge.
    RECT rcTarget = rcCurrent;
    // Only the right edge can move, and only outwards. A window from 100 to 700 gets the right
    // edge max(934, 700) = 934, while one from 100 to 1200 keeps 1200.
    rcTarget.right = std::max<LONG>(rcCurrent.left + kDockedMinWidth, rcCurrent.right);

    // In its own window the control shows the placeholder in place of the top frame and loads the
    // member list into the right panel. RestoreChatWindow swaps the two frames back.
    if (m_nUIMode == 0) {
        HideEl(m_spPlaceHolderFrame, FALSE);
        HideEl(m_spTopFrame, TRUE);
        CJMComPtr<IZKElement> spRight = Find(L"RightPanel");
        HideEl(spRight, FALSE);
        CJMComPtr<IZKElement> spList;
        if (spRight) CreateZKElementByXtml(Layout(kMemberListLayout).GetString(), &spList, spRight, nullptr, 0);
        if (spList) {
            ::GetElementByName<IZKElement>(spList, L"CFMemberListContainer", &m_spMemberListContainer);
            ::GetElementByName<IZKElement>(spList, L"ListTitle", &m_spListTitle);
        }
        // The panel is hidden after the list has been built, so GetMemberListElements can still
        // hand out the container and title.
        if (IsHostFeatureOn()) HideEl(spRight, TRUE);
    } else {
        DockIntoChatWindow(rcTarget);
    }
    // Armed as the last step, so a close request that arrives during set-up passes without a
    // question.
    m_bCloseConfirmArmed = TRUE;
}

// Looks the panel up once and keeps it; while it has not been found, each call searches again.
// Destroy drops the kept pointer.
CJMComPtr<IZKElement> CJMCFMainWinCtrl::ViewPanel() {
    if (!m_spViewPanel) m_spViewPanel = Find(L"ViewPanel");
    return m_spViewPanel;
}

// Searches below the view panel, or below the whole control when there is no such panel. The
// answer is empty when the name is not found, and callers must test it.
CJMComPtr<IZKElement> CJMCFMainWinCtrl::FindInView(LPCWSTR pszName) {
    CJMComPtr<IZKElement> spRoot = ViewPanel();
    CJMComPtr<IZKElement> spElement;
    ::GetElementByName<IZKElement>(spRoot ? spRoot.p() : GetOwnElement(), pszName, &spElement);
    return spElement;
}

// Creates the part on first use and stores it in the caller's member, so later calls return the
// same object. The one id serves both as the class to create and as the interface to ask for.
// While the member is empty, the next call tries again.
CJMComPtr<IUnknown> CJMCFMainWinCtrl::Part(CJMComPtr<IUnknown>& spHeld, REFIID iid) {
    if (!spHeld) Util::Core::CreateObject(iid, iid, reinterpret_cast<void**>(&spHeld));
    return spHeld;
}

// Walks from the conference service to the session and its toolbar logic, and answers null when
// any link is absent. The toolbar is not kept in a member, so a caller depends on the session
// still existing. Initialise passes the frame as parent; lookups pass null.
CJMComPtr<IUnknown> CJMCFMainWinCtrl::SessionToolbar(IZKElement* pParent) {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spLogic;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->GetSession(m_dwUin, m_nSessionType, &spSession)) || !spSession ||
        FAILED(spSession->GetLogic(com::IidOf<IConfToolbarLogic>(), &spLogic)) || !spLogic)
        return nullptr;
    CJMComPtr<IConfToolbarLogic> spToolbarLogic = com::QueryTo<IConfToolbarLogic>(spLogic.p());
    CJMComPtr<IJMCFToolbar> spToolbar;
    if (!spToolbarLogic || FAILED(spToolbarLogic->GetToolbar(pParent, &spToolbar)) || !spToolbar) return nullptr;
    return com::QueryTo<IUnknown>(spToolbar.p());
}

// Hands out a part or a frame by its index from 1 to 16. On success the caller owns one reference.
// Asking for a control, as index 1 or 7 does, can create it; asking for a frame only searches the
// existing elements.
HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::GetMainWinElement(INT nIndex, IUnknown** ppElement) {
    if (nIndex < 1 || nIndex > 16 || ppElement == nullptr) return E_INVALIDARG;
    CJMComPtr<IUnknown> spAnswer;
    // A frame index is answered through IZKFrame, so an element that exists but is no frame leaves
    // the answer empty and ends in E_FAIL.
    auto frame = [&](CJMComPtr<IZKElement> spElement) {
        if (spElement) spAnswer = CJMComPtr<IUnknown>(com::QueryTo<IZKFrame>(spElement.p()).p());
    };
    switch (nIndex) {
        case 1: spAnswer = Part(m_spSubVideoState, com::IidOf<ICFSubVideoStateCtrl>()); break;
        case 2: spAnswer = SessionToolbar(nullptr); break;
        case 3: frame(FindInView(L"ToolBar")); break;
        case 4: spAnswer = Part(m_spTopToolbar, com::IidOf<IJMCFTopToolbarCtrl>()); break;
        case 5: frame(Find(L"TopToolbarFrame")); break;
        case 6:
            // The chat logic finds its chat control here; without one the answer stays empty.
            if (CJMComPtr<ICFChatFrameCtrl> spChat = FindChatCtrl(GetOwnElement())) {
                *ppElement = static_cast<ICFChatFrameCtrl*>(spChat.Detach());
            }
            // This index succeeds even when no chat control was found, and *ppElement is then left
            // as it came in. The caller has to start with a null pointer.
            return S_OK;
        case 7: spAnswer = Part(m_spVideoLayout, com::IidOf<ICFVideoLayoutCtrl>()); break;
        case 8: frame(FindInView(L"ErrorTipFrame")); break;
        case 9: frame(Find(L"AudioStateCtrlTopFrame")); break;
        case 10: {
            CJMComPtr<IZKElement> spToolbar = com::QueryTo<IZKElement>(SessionToolbar(nullptr).p());
            CJMComPtr<IZKElement> spButton;
            if (spToolbar) ::GetElementByName<IZKElement>(spToolbar, L"GoBackBtn", &spButton);
            // A button, not a frame: answered as the element it is.
            if (spButton) spAnswer = CJMComPtr<IUnknown>(spButton.p());
            break;
        }
        case 11: frame(Find(L"MemberList")); break;
        case 12: spAnswer = Part(m_spPptView, kIidPptViewCtrl); break;
        case 13: frame(Find(L"TopFrame")); break;
        case 14: frame(FindInView(L"ForbidFrame")); break;
        case 15: frame(ViewPanel()); break;
        default: return E_FAIL;
    }
    // *ppElement is not written on failure, so the result code has to be checked before the
    // pointer is used.
    if (!spAnswer) return E_FAIL;
    *ppElement = spAnswer.Detach();
    return S_OK;
}

// Both elements are filled only in the branch for the independent window. In docked mode they stay
// empty and the call answers E_INVALIDARG, the same code as for a null argument.
HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::GetMemberListElements(IZKElement** ppContainer, IZKElement** ppTitle) {
    if (ppContainer == nullptr || ppTitle == nullptr || !m_spMemberListContainer || !m_spListTitle)
        return E_INVALIDARG;
    m_spMemberListContainer.CopyTo(ppContainer);
    m_spListTitle.CopyTo(ppTitle);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::SetViewMode(INT nModeA, INT nModeB) {
    auto valid = [](INT n) { return n == 1 || n == 2; };
    if (!valid(nModeA) || !valid(nModeB)) return E_INVALIDARG;
    return Find(L"VideoWinTopFrame") ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::SetTitleText(BSTR) { return S_OK; }

// --- error tips ---

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::ShowErrorTip(BSTR bsText, BOOL bAutoHide, BOOL bImmediate) {
    const CJMStringW strText(bsText != nullptr ? bsText : L"");
    // Texts are compared over the whole queue, including the tip on screen, which stays at the
    // front until it is hidden.
    const bool bQueued = std::any_of(m_tips.begin(), m_tips.end(),
                                     [&](const ErrorTipItem& item) { return item.strText == strText; });
    if (!bImmediate) {
        // S_FALSE tells the caller that the same text is already showing or waiting and was not
        // added again.
        if (bQueued) return S_FALSE;
        m_tips.push_back({strText, bAutoHide, 5});
        ShowOrHideTip(TRUE);
        return S_OK;
    }
    // With tip A on screen, an immediate tip B makes the queue A, B; hiding A removes it and shows
    // B in the same call. With nothing on screen the front tip is shown directly.
    if (!bQueued) m_tips.push_back({strText, bAutoHide, 5});
    if (m_bTipShown)
        ShowOrHideTip(FALSE);
    else
        ShowOrHideTip(TRUE);
    return S_OK;
}

// Moves the tip queue on. Showing displays the front tip; hiding removes the front tip, stops its
// timer and then goes on to display the next one. So the frame is hidden for good only when the
// queue has run empty.
HRESULT CJMCFMainWinCtrl::ShowOrHideTip(BOOL bShow) {
    // Asking to show while a tip is visible does nothing, which is how a newly queued tip waits
    // its turn.
    if (m_bTipShown == bShow) return S_OK;
    CJMComPtr<IZKElement> spFrame = FindInView(L"ErrorTipFrame");
    if (!spFrame) return E_FAIL;
    if (!bShow) {
        spFrame->SetHidden(TRUE);
        // The shown tip leaves the queue here, not when it is displayed, so that duplicates of it
        // are refused while it is visible.
        if (!m_tips.empty()) m_tips.pop_front();
        m_bTipShown = FALSE;
        JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerTip);
    }
    if (m_tips.empty()) {
        // Raised when nothing is left to show, so a listener can react to the end of the last tip.
        RaiseEvent(kEvtTipQueueEmpty, nullptr);
        return S_OK;
    }
    CJMComPtr<IZKElement> spStatic;
    if (!::GetElementByName<IZKElement>(spFrame, L"ErrorTipStatic", &spStatic) || !spStatic) return E_FAIL;
    m_bTipShown = TRUE;
    const ErrorTipItem& tip = m_tips.front();
    spStatic->SetText(tip.strText.GetString());
    spFrame->SetHidden(FALSE);
    // A tip of 5 seconds sets a timer of 5000 milliseconds. A tip without bAutoHide stays until
    // its close button is clicked or an immediate tip replaces it.
    if (tip.bAutoHide) JMTimer::SetTimeout(tip.nSeconds * 1000, m_spTimerCallback, kTimerTip);
    return S_OK;
}

HRESULT CJMCFMainWinCtrl::OnTipCloseClick(IJMData*) { return ShowOrHideTip(FALSE); }

HRESULT CJMCFMainWinCtrl::OnTimer(DWORD dwTimerId) {
    // Hiding the tip shows the next one.
    if (dwTimerId == kTimerTip) ShowOrHideTip(FALSE);
    return S_OK;
}

// --- badge and prompt ---

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::UpdateUnreadMsgCount(BOOL bReset, DWORD dwAdd) {
    // While the chat tab is selected nothing is counted. The flag starts as TRUE, so messages are
    // ignored until a change to another tab has been reported.
    if (m_bChatTabSelected) return S_FALSE;
    if (bReset) {
        const bool bWasCounted = m_dwUnreadCount != 0;
        m_dwUnreadCount = 0;
        if (bWasCounted) RefreshBadge();
    } else if (dwAdd != 0) {
        m_dwUnreadCount += dwAdd;
        RefreshBadge();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::ShowFirstUsePrompt(BOOL bShow) {
    if (m_bChatTabSelected) return S_FALSE;
    if ((bShow != FALSE) != (m_bFirstUsePrompt != FALSE)) {
        m_bFirstUsePrompt = bShow;
        RefreshBadge();
    }
    return S_OK;
}

// Brings both badge elements in line with the stored count and prompt flag. They exist only while
// the chat tab is docked; without them the state is just kept, and StyleSidebarTabs calls this
// again after creating them.
void CJMCFMainWinCtrl::RefreshBadge() {
    if (!m_spUnreadBadge || !m_spFirstUsePrompt) return;
    wchar_t szCount[16];
    // Only the displayed number is capped: a count of 120 shows 99, while the member keeps 120.
    std::swprintf(szCount, 16, L"%lu", static_cast<unsigned long>(std::min<DWORD>(m_dwUnreadCount, kBadgeCap)));
    m_spUnreadBadge->SetText(szCount);
    // Two digits need more room, so the side padding drops from 4 to 2 once the count reaches 10.
    const RECT rcPadding = m_dwUnreadCount <= 9 ? RECT{4, -2, 4, 0} : RECT{2, -2, 2, 0};
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(m_spUnreadBadge.p()))
        spLook->SetPadding(&rcPadding);
    m_spUnreadBadge->SetHidden(m_dwUnreadCount == 0);
    // The prompt gives way to the number: it shows only when the count is 0 and the prompt has
    // been requested.
    m_spFirstUsePrompt->SetHidden(!(m_dwUnreadCount == 0 && m_bFirstUsePrompt));
}

// Compares the name of the selected tab button with the chat tab's name. A missing bag, button or
// name counts as another tab, so counting is then switched on.
HRESULT CJMCFMainWinCtrl::OnSidebarTabChanged(DWORD, IZKElement*, IJMData* pParam) {
    CJMComPtr<IUnknown> spButton;
    if (pParam != nullptr) pParam->GetPtr("pTabButton", &spButton);
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spButton.p());
    CJMBSTR bsName;
    if (spElement) spElement->GetName(&bsName);
    if (static_cast<BSTR>(bsName) != nullptr && CJMStringW(static_cast<BSTR>(bsName)) == kChatTabName) {
        // Both calls return early once m_bChatTabSelected is TRUE, so they have to clear the
        // prompt and the count before the flag is set.
        ShowFirstUsePrompt(FALSE);
        UpdateUnreadMsgCount(TRUE, 0);
        m_bChatTabSelected = TRUE;
    } else {
        m_bChatTabSelected = FALSE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::SetForbidden(BOOL bForbidden) {
    HideEl(m_spForbidFrame, !bForbidden);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::SetSharerInfo(DWORD dwUinLow, DWORD dwUinHigh, DWORD dwKindLow,
                                                          DWORD dwKindHigh) {
    // The halves are widened before the shift, since a 32-bit value cannot be shifted by 32. High
    // 1 and low 2 give 4294967298. A sharer of 0 means that nobody is sharing.
    m_u64SharerUin = (static_cast<ULONGLONG>(dwUinHigh) << 32) | dwUinLow;
    m_u64ShareKind = (static_cast<ULONGLONG>(dwKindHigh) << 32) | dwKindLow;
    return S_OK;
}

// --- drop and close ---

HRESULT CJMCFMainWinCtrl::OnDropFile(tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    // The message is marked as handled before any check, so a refused drop is not passed on
    // either.
    if (pbHandled != nullptr) *pbHandled = TRUE;
    tagOleDDData* pDrop = nullptr;
    Util::ZK::ExtractOleDDData(pMsg, &pDrop);
    RECT rcView{0, 0, 0, 0};
    CJMComPtr<IZKElement> spViewFrame = FindInView(L"ViewFrame");
    if (spViewFrame) spViewFrame->GetRect(&rcView);
    // The right and bottom edges are outside: with a right edge of 800, x = 799 is accepted and x
    // = 800 is not.
    if (pDrop == nullptr || !spViewFrame || pDrop->ptDrop.x < rcView.left || pDrop->ptDrop.x >= rcView.right ||
        pDrop->ptDrop.y < rcView.top || pDrop->ptDrop.y >= rcView.bottom)
        return S_OK;
    // While someone shares, a drop is refused. The exception is this user's own share of kind 3,
    // which a presentation may replace.
    if (m_u64SharerUin != 0 &&
        !(m_u64SharerUin == Util::Contact::GetSelfUin() && m_u64ShareKind == kShareKindScreenOfOwn)) {
        pDrop->lResult = 0;
        return S_OK;
    }
    if (!pDrop->bHasBlock) {
        pDrop->dwEffect = 0;
        return S_OK;
    }
    if (pDrop->dwFormat != ZKDropFormat_FileList || pDrop->dwKind != ZKDropKind_FileList || pDrop->files.empty())
        return S_OK;
    // Only the first file of a multiple drop is considered.
    const std::wstring path = pDrop->files.front();
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return S_OK;
    CJMComPtr<IConfRoomInfo> spRoom;
    // A failed lookup does not stop the drop; only a room that was found and reports type 0 does.
    if (SUCCEEDED(spService->FindRoomInfo(m_dwUin, m_nSessionType, &spRoom)) && spRoom) {
        DWORD dwType = 0;
        spRoom->get_SessionType(&dwType);
        if (dwType == 0) return S_OK;
    }
    const std::wstring suffix = LowerSuffix(path);
    if (suffix != L"ppt" && suffix != L"pptx") return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetString("strFilePath", path.c_str());
    const INT nButton = Util::Misc::MessageBoxW(static_cast<IJMCFMainWinCtrl*>(this),
                                                LoadPluginString(L"Conference_Change_SharePPT_Tip").GetString(),
                                                LoadPluginString(L"Conference_PptCheck_Prompt").GetString(),
                                                kMbOkCancel);
    pDrop->lResult = 0;
    // The file path travels in the bag; the session is started only after the user has confirmed
    // with OK.
    if (nButton == kIdOk)
        spService->StartSession(tagConfSessionID(m_dwUin, m_nSessionType), kStartTypeDocument, nullptr, spBag, nullptr);
    return S_OK;
}

// Answers the close request through the parameter bag: bCloseChatSession is set in every case, and
// bCancelClose tells the sender whether the user refused.
HRESULT CJMCFMainWinCtrl::OnWindowClose(DWORD, IZKElement*, IJMData* pParam) {
    const BOOL bOnline = Util::Contact::IsOnline(Util::Contact::GetSelfUin());
    if (pParam != nullptr) pParam->SetBool("bCloseChatSession", TRUE);
    if (!bOnline) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"OnWindowClose Self Is Not Online");
        m_bCloseConfirmArmed = FALSE;
    }
    // An unarmed control lets the close pass and does not write bCancelClose. That covers a close
    // while offline and one that arrives before Initialise has finished.
    if (!m_bCloseConfirmArmed) return S_OK;
    m_bCloseConfirmArmed = FALSE;
    BOOL bExitProgram = FALSE;
    if (pParam != nullptr) pParam->GetBool("bExitProgram", &bExitProgram);
    BOOL bCancel = FALSE;
    // When the whole program exits, there is no question and the chat session is not closed from
    // here; the close is simply allowed.
    if (!bExitProgram) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"QueryCanCloseWindow");
        CJMComPtr<IConfSysMgr> spSysMgr;
        BOOL bFlagSet = FALSE;
        if (Util::Core::GetService(com::IidOf<IConfSysMgr>(), spSysMgr.ppv()) && spSysMgr)
            spSysMgr->IsConfFlagSet(Util::Contact::GetSelfUin(), &bFlagSet);
        CJMComPtr<IJMMsgBoxEx> spBox;
        // The question needs both the flag and a box that could be created. If the service is
        // absent, the flag stays FALSE and the other branch runs.
        if (bFlagSet && CreateMsgBoxEx(spBox) && spBox) {
            spBox->Create(GetOwnElement(), 0);
            spBox->SetName(L"MsgBoxEx");
            spBox->SetCheckText(LoadPluginString(L"Folio_SS_MainWinCtrl_MsgBoxClose_CheckText").GetString());
            spBox->SetPromptText(LoadPluginString(L"Conference_MainCtrl_MsgBoxClose_PromptText").GetString());
            spBox->SetTitle(LoadPluginString(L"Conference_MainCtrl_MsgBoxClose_TitleText").GetString());
            spBox->SetStyle(0x44);
            INT nButton = 0;
            CJMComPtr<IJMData> spResult;
            spBox->DoModal(GetOwnElement(), &nButton, &spResult);
            if (nButton == kIdYes) {
                const DWORD dwSessionType = static_cast<DWORD>(m_nSessionType);
                // A yes is only announced here; listeners of the conference event act on it, and
                // the close itself goes on because bCancel stays FALSE.
                FOLIO_BROADCAST(IJMConferenceEventExt,
                                OnConfEvt(m_dwUin, dwSessionType, Conf::emEvt_CloseConfClick, nullptr, nullptr));
            } else {
                bCancel = TRUE;
            }
        } else {
            ConfUtil::CloseChatSessionIfOpen(m_dwUin, m_nChatType, TRUE);
        }
    }
    if (pParam != nullptr) pParam->SetBool("bCancelClose", bCancel);
    return S_OK;
}

// Cuts every way back into this control, timers, listeners, tab pages and the sidebar's sink,
// before the parts are released and the element is destroyed. It does not undock;
// RestoreChatWindow has to run before it for that.
HRESULT STDMETHODCALLTYPE CJMCFMainWinCtrl::Destroy() {
    JMTimer::EraseTimerCallback(m_spTimerCallback);
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
    StopTabPages();
    // A sidebar left docked (undocking failed) no longer asks this control.
    if (CJMComPtr<IYKSidebarCtrl> spSidebar = com::QueryTo<IYKSidebarCtrl>(m_spSidebar.p()))
        spSidebar->SetSizeChangeSink(nullptr);
    m_spSidebar = nullptr;
    m_bCloseConfirmArmed = FALSE;
    m_spViewPanel = nullptr;
    m_spSubVideoState = nullptr;
    m_spTopToolbar = nullptr;
    m_spAudioState = nullptr;
    m_spVideoLayout = nullptr;
    m_spPptView = nullptr;
    return GetOwnElement() != nullptr ? GetOwnElement()->Destroy() : E_FAIL;
}

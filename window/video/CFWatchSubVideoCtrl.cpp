/*
 * Shows content that another member shares, swapping a loading view and the picture in one area.
 * Create loads the layout, caches the children by index, hooks events and loads the cursors.
 * SetVideoState picks the visible content, and like SetViewMode and SetToolPanelHidden it ends in
 * UpdateToolPanel, which weighs mode, state and the hidden flag together. The one-to-one button
 * and SetOneToOne both go through ToggleOneToOne, which raises the event. SetChatInfo has to
 * precede SetUin and SetVideoState, which use the stored chat type.
 */
#include "window/video/CFWatchSubVideoCtrl.h"

#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "base/VideoMemberName.h"
#include "zk/ZKElementLook.h"

namespace {

constexpr LPCWSTR kLayout = L"ConfShareScreen.xml|CFWatchSubVideoCtrl";
constexpr LPCWSTR kVideoFrame = L"VideoFrame";
constexpr LPCWSTR kToolPanel = L"ToolPanel";
constexpr LPCWSTR kOneToOne = L"OneToOne";
constexpr LPCWSTR kUserInfoPanel = L"UserInfoPanel";
constexpr LPCWSTR kUserNameStatic = L"UserNameStatic";
constexpr LPCWSTR kLoadingTip = L"LoadingTip";
constexpr LPCWSTR kLoadingImageDoc = L"LoadingImageDoc";
constexpr LPCWSTR kLoadingImageScreen = L"LoadingImageScreen";
constexpr LPCWSTR kInfoSharing = L"info_sharing";
constexpr LPCWSTR kHandCursorFile = L"Folio\\Screen\\hand.cur";
constexpr LPCWSTR kFistCursorFile = L"Folio\\Screen\\fist.cur";
constexpr LPCWSTR kArrowCursor = L"arrow";
constexpr DWORD kMsgPressed = 105;
constexpr DWORD kMsgReleased = 106;
constexpr DWORD kMsgClick = 109;
constexpr DWORD kMsgDoubleClick = 113;
constexpr DWORD kMsgCursor = 1108;
constexpr INT kViewTile = 1;
constexpr INT kViewThumbnail = 2;
constexpr INT kViewMain = 3;
constexpr INT kStateIdle = 0;
constexpr INT kStateLoading = 1;
constexpr INT kStateShowing = 2;
constexpr INT kChatDiscussion = 3;
constexpr DWORD kShareScreen = 1;
constexpr DWORD kShareDocument = 3;
constexpr DWORD kShareWhiteboard = 4;
// Positions in m_spChildren, filled by child order in Create. Reordering the children in the
// layout means changing these too, and each has to stay below kChildCount.
constexpr int kPicture = 0, kLoadingView = 2, kHostedPanel = 3, kDiscussPanel = 4;

CJMComPtr<IZKElementLook> LookOf(IZKElement* pElement) { return com::QueryTo<IZKElementLook>(pElement); }

void SetAutoShow(IZKElement* pPanel, BOOL bOn) {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(pPanel)) spLook->SetAutoShow(bOn);
}

void HideElement(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// Asks for the service on each use and may return null, which the callers test for.
CJMComPtr<IZKCursorService> CursorService() {
    CJMComPtr<IZKCursorService> spService;
    Util::ZK::GetService(com::IidOf<IZKCursorService>(), com::IidOf<IZKCursorService>(), spService.ppv());
    return spService;
}

// Null means a type without a text of its own; ShowLoading then takes the general text and leaves
// out the sharer's name.
LPCWSTR LoadingTextId(DWORD dwShareType) {
    switch (dwShareType) {
        case kShareWhiteboard: return L"Folio_SingleWBoard_Loading";
        case kShareScreen: return L"Folio_ShareScreen_Loading";
        case kShareDocument: return L"Folio_Loading";
        default: return nullptr;
    }
}

// Documents and unlisted types share the general text, so the result is never null.
LPCWSTR SharingTextId(DWORD dwShareType) {
    switch (dwShareType) {
        case kShareScreen: return L"Conference_Info_Sharing_Screen";
        case kShareWhiteboard: return L"Conference_Info_Sharing_WhiteBoard";
        default: return L"Conference_Info_Sharing";
    }
}

}  // namespace

CCFWatchSubVideoCtrl::CCFWatchSubVideoCtrl() {
    if (m_spAutoShow) m_spAutoShow->BindOnAutoShowPanelEvent(&CCFWatchSubVideoCtrl::OnAutoShowPanelEvent);
}

CCFWatchSubVideoCtrl::~CCFWatchSubVideoCtrl() {
    // The hosted panel holds both this control as its host and the callback; both are cleared
    // before the callback is torn down. Destroy does the same, and repeating it here covers a
    // control that goes away without Destroy.
    if (CJMComPtr<IZKElementLook> spLook = LookOf(m_spChildren[kHostedPanel])) {
        spLook->SetAutoShowHost(nullptr);
        spLook->SetAutoShowCallBack(nullptr);
    }
    m_spAutoShow.Teardown();
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Create | CreateByXtml FAILED");
        return E_FAIL;
    }
    m_spParent = pParent;
    IZKElement* const pOwn = GetOwnElement();
    for (int i = 0; i < kChildCount; ++i) {
        // Cleared first so that no child of an earlier layout stays behind if GetChild writes
        // nothing. A missing child remains null, and later uses check for that.
        m_spChildren[i] = nullptr;
        pOwn->GetChild(static_cast<DWORD>(i), &m_spChildren[i]);
    }
    if (CJMComPtr<IZKElementLook> spLook = LookOf(m_spChildren[kHostedPanel])) {
        // Makes this control the host of the auto-show panel. Whatever is set here has to be
        // undone in both Destroy and the destructor.
        spLook->SetAutoShowHost(pOwn);
        spLook->SetAutoShowCallBack(m_spAutoShow.p());
    }
    m_spToolPanel = GetElementFromChild(kToolPanel);
    m_spOneToOne = GetElementFromChild(kOneToOne);
    // Dropping earlier listeners lets Create run again. A click delivered twice would toggle
    // one-to-one twice and so change nothing.
    m_listenerHelper.RemoveAllListeners();
    if (m_spOneToOne)
        m_listenerHelper.AddParamEventListener(m_spOneToOne, ZKEvent_Click, &CCFWatchSubVideoCtrl::OnOneToOneClick);
    m_messageHelper.RemoveAllListeners();
    if (SUCCEEDED(m_messageHelper.AddElement(pOwn))) {
        for (DWORD dwMsg : {kMsgPressed, kMsgReleased, kMsgClick, kMsgDoubleClick, kMsgCursor})
            m_messageHelper.AddMessageListener(pOwn, dwMsg, &CCFWatchSubVideoCtrl::OnMessage);
    }
    // The picture area asks for its cursor too; only the control's own question is answered.
    if (m_spChildren[kPicture] && SUCCEEDED(m_messageHelper.AddElement(m_spChildren[kPicture])))
        m_messageHelper.AddMessageListener(m_spChildren[kPicture], kMsgCursor, &CCFWatchSubVideoCtrl::OnMessage);
    // Both forms of the cursors are kept: SetCursor on an element takes the file name, while
    // SetSystemCursor takes a loaded handle.
    m_strHandCursor = FS::ConvertToPureFile(ConfUtil::MakeResPath(kHandCursorFile));
    m_strFistCursor = FS::ConvertToPureFile(ConfUtil::MakeResPath(kFistCursorFile));
    if (CJMComPtr<IZKCursorService> spCursors = CursorService()) {
        m_hHandCursor = spCursors->LoadCursorFromFile(m_strHandCursor.GetString());
        m_hFistCursor = spCursors->LoadCursorFromFile(m_strFistCursor.GetString());
    }
    // Applies the starting values: mode 3 gives the video frame no padding, and since nothing is
    // showing yet the tool panel is hidden.
    UpdateToolPanel();
    return S_OK;
}

// The panel's links, the callback's slots and the listeners are all released before the base class
// destroys the element, so no late event reaches this control.
HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::Destroy() {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(m_spChildren[kHostedPanel])) {
        spLook->SetAutoShowHost(nullptr);
        spLook->SetAutoShowCallBack(nullptr);
    }
    if (m_spAutoShow) m_spAutoShow->EmptySlots();
    m_hHandCursor = nullptr;
    m_hFistCursor = nullptr;
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
    return TZKCustomControl::Destroy();
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetDisplayMode(INT) { return S_OK; }

// Setting the current mode again succeeds without work. The range is not checked; a value outside
// 1 to 3 leaves the padding as it was and switches the tool panel off.
HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetViewMode(INT nMode) {
    if (nMode == m_nViewMode) return S_OK;
    m_nViewMode = nMode;
    UpdateToolPanel();
    return S_OK;
}

// Only stores the values. The chat type also decides whether the discussion panel shows, which is
// worked out at the next change of video state.
HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetChatInfo(DWORD dwChatUin, DWORD nChatType) {
    m_dwChatUin = dwChatUin;
    m_nChatType = static_cast<INT>(nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::GetChatInfo(DWORD* pdwUin, DWORD* pdwType) {
    if (pdwUin != nullptr) *pdwUin = m_dwChatUin;
    if (pdwType != nullptr) *pdwType = static_cast<DWORD>(m_nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetUin(DWORD dwUin) {
    m_dwUin = dwUin;
    // As the member video: 0 (the share has ended) only stores the number, the old name stays.
    if (dwUin == 0) return S_OK;
    CJMComPtr<IZKElement> spName = GetElementFromChild(kUserNameStatic);
    if (!spName) return E_FAIL;
    spName->SetText(GetVideoMemberName(m_dwChatUin, m_nChatType, dwUin).GetString());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::GetUin(DWORD* pdwUin) {
    if (pdwUin != nullptr) *pdwUin = m_dwUin;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) {
    if (pElements == nullptr) return E_POINTER;
    // The panels are appended in this order, and one missing from the layout is left out.
    for (LPCWSTR pszName : {kToolPanel, kUserInfoPanel})
        if (CJMComPtr<IZKElement> sp = GetElementFromChild(pszName)) pElements->push_back(sp);
    return S_OK;
}

// The caller takes over the reference that Detach gives up; null comes with E_FAIL.
HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::GetVideoFrame(IZKElement** ppFrame) {
    if (ppFrame == nullptr) return E_POINTER;
    *ppFrame = GetElementFromChild(kVideoFrame).Detach();
    return *ppFrame != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetOneToOne(BOOL bOneToOne) {
    // Compares truth values, since a BOOL may hold any nonzero number: 2 against a stored TRUE
    // counts as equal and does not toggle.
    if ((bOneToOne != FALSE) != (m_bOneToOne != FALSE)) ToggleOneToOne();
    return S_OK;
}

HRESULT CCFWatchSubVideoCtrl::OnOneToOneClick(IJMData*) {
    ToggleOneToOne();
    return S_OK;
}

// The flag flips first, because the button face, the cursor and the event all report the new
// value. The event is raised for calls from SetOneToOne as well; a listener that answers by
// setting the same value stops at the comparison there.
void CCFWatchSubVideoCtrl::ToggleOneToOne() {
    m_bOneToOne = m_bOneToOne ? FALSE : TRUE;
    if (m_spOneToOne) m_spOneToOne->SetFace(m_bOneToOne ? 0 : 1);
    SetPictureCursor(m_bOneToOne != FALSE);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // If no data bag could be made, the event still goes out, with null data.
    if (spBag) spBag->SetBool("strOneToOne", m_bOneToOne);
    RaiseEvent(kViewEvt_OneToOne, spBag);
}

// Uses the hand cursor's file name or the named arrow cursor; without a picture child nothing
// happens.
void CCFWatchSubVideoCtrl::SetPictureCursor(bool bHand) {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(m_spChildren[kPicture]))
        spLook->SetCursor(bHand ? m_strHandCursor.GetString() : kArrowCursor);
}

HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetToolPanelHidden(BOOL bHidden) {
    m_bToolPanelHidden = bHidden;
    UpdateToolPanel();
    return S_OK;
}

// The tool panel is available only when three things hold: the main place, not hidden by the
// caller, and the showing state. In mode 3 with state 2 it is on; with state 1 it is off. Each
// setter of one of these values has to call this afterwards.
void CCFWatchSubVideoCtrl::UpdateToolPanel() {
    bool bOn = false;
    if (m_nViewMode == kViewTile || m_nViewMode == kViewThumbnail) {
        const RECT padding{1, 1, 1, 1};
        if (CJMComPtr<IZKElementLook> spLook = LookOf(GetElementFromChild(kVideoFrame))) spLook->SetPadding(&padding);
    } else if (m_nViewMode == kViewMain) {
        const RECT padding{0, 0, 0, 0};
        if (CJMComPtr<IZKElementLook> spLook = LookOf(GetElementFromChild(kVideoFrame))) spLook->SetPadding(&padding);
        bOn = !m_bToolPanelHidden && m_nVideoState == kStateShowing;
    }
    if (!m_spToolPanel) return;
    SetAutoShow(m_spToolPanel, bOn ? TRUE : FALSE);
    // Only the off case sets the visibility directly; when on, showing the panel is left to
    // auto-show.
    if (!bOn) m_spToolPanel->SetHidden(TRUE);
}

// Child 1, the sharer's name, is not in the list, so it keeps its visibility through state
// changes.
void CCFWatchSubVideoCtrl::HideContent() {
    for (int i : {kPicture, kLoadingView, kHostedPanel, kDiscussPanel}) HideElement(m_spChildren[i], TRUE);
}

// Repeating the current state returns before pInfo is read, so a second loading call does not
// change the loading text. The new state is stored first because UpdateToolPanel reads it at the
// end.
HRESULT STDMETHODCALLTYPE CCFWatchSubVideoCtrl::SetVideoState(INT nState, IJMData* pInfo) {
    if (nState == m_nVideoState) return S_OK;
    m_nVideoState = nState;
    switch (nState) {
        case kStateIdle:
            // Idle hides neither the picture nor the loading view; it removes the background
            // drawing, and the steps after the switch turn off the two panels.
            if (CJMComPtr<IZKElementLook> spLook = LookOf(GetOwnElement())) spLook->SetBkgDraw(nullptr);
            break;
        case kStateShowing:
            HideContent();
            HideElement(m_spChildren[kPicture], FALSE);
            break;
        case kStateLoading:
            HideContent();
            HideElement(m_spChildren[kLoadingView], FALSE);
            ShowLoading(pInfo);
            break;
        default:
            break;
    }
    // After the content is hidden, so that a discussion's panel shows while the video does.
    if (IZKElement* pDiscuss = m_spChildren[kDiscussPanel].p()) {
        const bool bShown = nState == kStateShowing && m_nChatType == kChatDiscussion;
        // Auto-show follows the state alone, while showing the panel right away also needs chat
        // type 3.
        SetAutoShow(pDiscuss, nState == kStateShowing ? TRUE : FALSE);
        pDiscuss->SetHidden(bShown ? FALSE : TRUE);
    }
    UpdateToolPanel();
    return S_OK;
}

// Fills the loading view from the bag. Without a bag it counts as a screen share with an empty
// name.
void CCFWatchSubVideoCtrl::ShowLoading(IJMData* pInfo) {
    DWORD dwShareType = kShareScreen;
    CJMStringW strUserName;
    if (pInfo != nullptr) {
        pInfo->GetDWord("dwShareType", &dwShareType);
        CJMBSTR bsName;
        if (SUCCEEDED(pInfo->GetString("strUserName", &bsName)) && bsName) strUserName = bsName.m_str;
    }
    CJMStringW strText;
    if (LPCWSTR pszId = LoadingTextId(dwShareType)) {
        // A listed type gives the name, a space and the text. Type 2, for example, has no text of
        // its own and gets the general one alone.
        strText = strUserName;
        strText += L" ";
        strText += LoadPluginString(pszId);
    } else {
        strText = LoadPluginString(L"Folio_Other_Loading");
    }
    if (CJMComPtr<IZKElement> spTip = GetElementFromChild(kLoadingTip)) spTip->SetText(strText.GetString());
    // Exactly one of the two images is visible: the document image for type 3, the screen image
    // for every other type, the whiteboard included.
    HideElement(GetElementFromChild(kLoadingImageDoc), dwShareType == kShareDocument ? FALSE : TRUE);
    HideElement(GetElementFromChild(kLoadingImageScreen), dwShareType == kShareDocument ? TRUE : FALSE);
    if (CJMComPtr<StaticElement> spSharing = GetStaticFromChild(kInfoSharing))
        spSharing->SetText(LoadPluginString(SharingTextId(dwShareType)).GetString());
}

HRESULT CCFWatchSubVideoCtrl::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    switch (pMsg->dwMsg) {
        case kMsgPressed:
        case kMsgReleased:
            // The fist shows while the button is down and the hand returns on release, but only at
            // actual size with a picture showing; otherwise the system cursor is left alone.
            if (m_bOneToOne && m_nVideoState == kStateShowing) {
                if (CJMComPtr<IZKCursorService> spCursors = CursorService())
                    spCursors->SetSystemCursor(pMsg->dwMsg == kMsgPressed ? m_hFistCursor : m_hHandCursor);
            }
            break;
        case kMsgClick:
            // In the main place a single click raises nothing, whereas a double-click is reported
            // in every mode.
            if (m_nViewMode != kViewMain) RaiseEvent(kViewEvt_Click, nullptr);
            break;
        case kMsgDoubleClick:
            RaiseEvent(kViewEvt_DoubleClick, nullptr);
            break;
        case kMsgCursor: {
            // Both sides are queried for the same interface before they are compared, since one
            // object can have different pointer values for different interfaces.
            CJMComPtr<IZKElement> spSender = com::QueryTo<IZKElement>(pElement);
            CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(GetOwnElement());
            if (!spSender || spSender != spOwn || !m_spChildren[kPicture]) {
                // A question from the picture area ends here, marked as handled and failed, so it
                // does not set the cursor a second time.
                if (pbHandled != nullptr) *pbHandled = TRUE;
                return E_FAIL;
            }
            // A nonzero dwKeyCode selects the hand, zero the arrow.
            SetPictureCursor(pMsg->dwKeyCode != 0);
            break;
        }
        default:
            break;
    }
    return S_OK;
}

// Bound in the constructor, but the panel's events call for no reaction in this control.
HRESULT CCFWatchSubVideoCtrl::OnAutoShowPanelEvent(DWORD, IJMData*) { return S_OK; }

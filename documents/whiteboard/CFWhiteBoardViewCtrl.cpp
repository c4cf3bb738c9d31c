/*
 * Builds the whiteboard view, listens to its element and toolbar buttons, and shows or hides its
 * panels by view mode, chat type and member. Create registers the listeners and UnbindButtons
 * takes them off again, from DestroyView, the destructor or a repeated Create. User actions leave
 * as raised events; the view does not close itself or change its own mode on a click. SetRoomInfo
 * should come before SetMemberUin, since the member's name is looked up with the room and chat
 * type stored by then.
 */
#include "documents/whiteboard/CFWhiteBoardViewCtrl.h"

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/VideoMemberName.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "zk/ZKLayoutPanel.h"

namespace {

constexpr LPCWSTR kLayout = L"CFWhiteBoardViewCtrl.xml|CFWhiteBoardViewCtrl";
constexpr LPCWSTR kWhiteBoardFrame = L"WhiteBoardFrame";
constexpr LPCWSTR kToolbarPanel = L"ToolbarPanel";
constexpr LPCWSTR kUserInfoPanel = L"UserInfoPanel";
constexpr LPCWSTR kUserNameStatic = L"UserNameStatic";
constexpr LPCWSTR kExitShareBtn = L"ExitShareBtn";
constexpr LPCWSTR kButtons[] = {L"ToolBarBtnText", L"ToolBarBtnDrawpen", L"ToolBarBtnArrow", L"ToolBarBtnRect",
                                L"ToolBarBtnRound", L"ToolBarBtnEraser", L"ToolBarBtnSave", kExitShareBtn};
// The framework's flags: an element's own and the layout's flag of a panel.
constexpr LPCWSTR kFrameFlag = L"frameFlag";
constexpr LPCWSTR kLayoutFlag = L"layoutFlag";
constexpr DWORD kMsgButtonQuery = 1001;
constexpr DWORD kMsgClick = 109;
constexpr INT kViewFull = 3;
constexpr INT kChatDiscussion = 3;

void SetFlag(IZKElement* pElement, LPCWSTR pszFlag, bool bSet) {
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement))
        spAttributes->SetAttribute(pszFlag, bSet ? L"1" : L"0");
}

// Shows or hides a panel with its layout flag.
void ShowPanel(IZKElement* pPanel, bool bShow) {
    if (pPanel == nullptr) return;
    pPanel->SetHidden(bShow ? FALSE : TRUE);
    SetFlag(pPanel, kLayoutFlag, bShow);
}

}  // namespace

CCFWhiteBoardViewCtrl::CCFWhiteBoardViewCtrl() {
    if (m_spMessageListener) m_spMessageListener->BindOnMessage(&CCFWhiteBoardViewCtrl::OnMessage);
}

// UnbindButtons needs m_spMessageListener to remove it from the elements, so the listener is torn
// down after that.
CCFWhiteBoardViewCtrl::~CCFWhiteBoardViewCtrl() {
    UnbindButtons();
    m_spMessageListener.Teardown();
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Create | CreateByXtml FAILED");
        return E_FAIL;
    }
    // Clears what an earlier Create registered, so that m_listened holds only the elements of the
    // current layout.
    UnbindButtons();
    if (CJMComPtr<IZKElement> spExit = GetElementFromChild(kExitShareBtn))
        m_listenerHelper.AddParamEventListener(spExit, ZKEvent_Click, &CCFWhiteBoardViewCtrl::OnExitClick);
    if (!m_spMessageListener) return S_OK;
    CJMComPtr<IZKMessageSupporter> spOwn = com::QueryTo<IZKMessageSupporter>(GetOwnElement());
    // An element enters m_listened only after its registration succeeded, which keeps additions
    // and removals paired.
    if (spOwn && SUCCEEDED(spOwn->AddMessageListener(m_spMessageListener.p()))) m_listened.push_back(spOwn);
    for (LPCWSTR pszName : kButtons) {
        CJMComPtr<IZKElement> spButton = GetElementFromChild(pszName);
        // A layout may lack some of the buttons; those are skipped and the rest still get their
        // listener.
        if (!spButton) continue;
        SetFlag(spButton, kFrameFlag, false);
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spButton.p());
        if (spMessages && SUCCEEDED(spMessages->AddMessageListener(m_spMessageListener.p())))
            m_listened.push_back(spMessages);
    }
    return S_OK;
}

void CCFWhiteBoardViewCtrl::UnbindButtons() {
    m_listenerHelper.RemoveAllListeners();
    // The list is moved to a local and the member emptied before any removal, so a nested call
    // during the loop finds nothing to remove twice. The explicit clear is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<CJMComPtr<IZKMessageSupporter>> listened = std::move(m_listened);
    m_listened.clear();
    for (const CJMComPtr<IZKMessageSupporter>& spMessages : listened)
        if (m_spMessageListener) spMessages->RemoveMessageListener(m_spMessageListener.p());
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::DestroyView() {
    UnbindButtons();
    return S_OK;
}

// Only asks for the whiteboard to be hidden; the view stays as it is until the event's receiver
// acts. If no bag can be made, the event is raised with a null one.
HRESULT CCFWhiteBoardViewCtrl::OnExitClick(IJMData*) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetBool("bWhiteBoardShow", FALSE);
    RaiseEvent(kWBoardViewEvt_Show, spBag);
    return S_OK;
}

HRESULT CCFWhiteBoardViewCtrl::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    // One listener serves the own element and the buttons, so the sender is compared by object
    // identity to tell them apart.
    const bool bOwn = CJMComPtr<IZKElement>(GetOwnElement()).IsEqualObject(pElement);
    if (!bOwn) {
        // A button's question is answered with 0; the rest goes on.
        if (pMsg->dwMsg == kMsgButtonQuery && pbHandled != nullptr) *pbHandled = TRUE;
        return S_OK;
    }
    // A click on the view itself is reported in the small modes but not in the full one.
    if (pMsg->dwMsg == kMsgClick && m_nViewMode != kViewFull) RaiseEvent(kViewEvt_Click, nullptr);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::OnViewModeChanging(INT nMode) {
    // Announces the wanted mode without storing it; the change takes effect when SetViewMode is
    // called.
    if (nMode == m_nViewMode) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("nMode", nMode);
    RaiseEvent(kWBoardViewEvt_ViewModeChanging, spBag);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::SetViewMode(INT nMode) {
    if (nMode == m_nViewMode) return S_OK;
    m_nViewMode = nMode;
    ApplyViewMode();
    return S_OK;
}

bool CCFWhiteBoardViewCtrl::IsOwn() const { return m_dwMemberUin == Util::Calyx::GetSelfUin(); }

// Modes 1 and 2 hide the toolbar, mode 3 shows it for the own whiteboard, and other modes leave
// the panels untouched. Ownership is read at this moment and SetMemberUin does not run this again,
// so the member must be set before the switch to mode 3.
void CCFWhiteBoardViewCtrl::ApplyViewMode() {
    bool bToolbar;
    if (m_nViewMode == 1 || m_nViewMode == 2)
        bToolbar = false;
    else if (m_nViewMode == kViewFull)
        bToolbar = IsOwn();
    else
        return;
    ShowPanel(GetElementFromChild(kToolbarPanel), bToolbar);
    // The frame's flag is the opposite of the toolbar's visibility: in mode 3 the own whiteboard
    // gets "0" here and another member's gets "1".
    if (CJMComPtr<IZKElement> spFrame = GetElementFromChild(kWhiteBoardFrame)) SetFlag(spFrame, kFrameFlag, !bToolbar);
    if (m_nViewMode != kViewFull) return;
    if (CJMComPtr<IZKLayoutPanel> spLayout = com::QueryTo<IZKLayoutPanel>(GetOwnElement())) spLayout->Relayout();
}

void CCFWhiteBoardViewCtrl::UpdateUserPanel() {
    // m_nChatType starts at -1, so the panel stays hidden until SetRoomInfo reports a discussion.
    // Both setters call this, so the panel comes out right in either order.
    ShowPanel(GetElementFromChild(kUserInfoPanel), m_nChatType == kChatDiscussion && !IsOwn());
}

HRESULT CCFWhiteBoardViewCtrl::UpdateMemberName() {
    CJMComPtr<IZKElement> spName = GetElementFromChild(kUserNameStatic);
    if (!spName) return E_FAIL;
    spName->SetText(GetVideoMemberName(m_dwRoomUin, m_nChatType, m_dwMemberUin).GetString());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::SetRoomInfo(DWORD dwRoomUin, INT nChatType) {
    m_dwRoomUin = dwRoomUin;
    m_nChatType = nChatType;
    UpdateUserPanel();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::SetMemberUin(DWORD dwUin) {
    m_dwMemberUin = dwUin;
    UpdateUserPanel();
    // With UIN 0 there is no member to look up, so the name text keeps its last value.
    return dwUin != 0 ? UpdateMemberName() : S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::GetMemberUin(DWORD* pdwUin) {
    if (pdwUin != nullptr) *pdwUin = m_dwMemberUin;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::GetSingleWhiteBoard(BOOL* pbSingle) {
    if (pbSingle == nullptr) return E_FAIL;
    *pbSingle = m_bSingleWhiteBoard;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWhiteBoardViewCtrl::SetSingleWhiteBoard(BOOL bSingle) {
    m_bSingleWhiteBoard = bSingle;
    return S_OK;
}

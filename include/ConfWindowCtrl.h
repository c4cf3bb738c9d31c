// The controls of the conference window and of document sharing as the other subsystems
// reach them: the main panel control, the independent window, the conference toolbar, the
// chat control, the video layout and its video controls, the member-state logic and the
// independent member list's event handler, and the share choice window. Each control's own
// operations follow those of the framework interface of its kind.
#pragma once

#include <map>
#include <vector>

#include "ConfSessionID.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The conference main panel control.
struct IJMCFMainWinCtrl : IZKControl {
    // The framework's create operation: builds the control under pParent from the bag
    // {"dwArg0" account, "nArg1" session type, "bsArg0", "nUIMode"}; E_FAIL without the two first.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // Parts of the panel by index 1 to 16; E_INVALIDARG outside them or for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** ppElement) = 0;
    // The independent window's member-list container and title; E_INVALIDARG in the chat window.
    virtual HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement** ppContainer, IZKElement** ppTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewMode(INT nModeA, INT nModeB) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitleText(BSTR bsText) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreChatWindow() = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR bsText, BOOL bAutoHide, BOOL bImmediate) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL bReset, DWORD dwAdd) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL bShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetForbidden(BOOL bForbidden) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD dwUinLow, DWORD dwUinHigh, DWORD dwKindLow,
                                                    DWORD dwKindHigh) = 0;
};
FOLIO_DECLARE_IID(IJMCFMainWinCtrl, "{7D3BE000-2F42-4333-9865-91B2429A52D9}");

// Parts of the main panel control by index.
constexpr INT kPanelPartChat = 6;
constexpr INT kPanelPartVideoLayout = 7;
constexpr INT kPanelPartViewPanel = 15;

// Part nIndex of the panel as I with a reference; null for a null panel, a missing part or
// one that does not answer I.
template <class I>
CJMComPtr<I> GetPanelPart(IJMCFMainWinCtrl* pPanel, INT nIndex) {
    CJMComPtr<IUnknown> spPart;
    if (pPanel == nullptr || FAILED(pPanel->GetMainWinElement(nIndex, &spPart)) || !spPart) return nullptr;
    return com::QueryTo<I>(spPart.p());
}

// The bar that floats at the top of the shared monitor while the own screen is shared: the
// sharing time, the volume control, the encode mode, the exit button and a member panel, in a
// big and a small mode. It tells its owner (the share frame) everything as framework events on
// itself, with a bag the owner may answer in.
struct ICFTopToolbarWnd : TopWindow {
    // The window's creation under the owner, from {"bIsWaitingFirstUserJoin", "strWaitingWording"};
    // E_FAIL when the layout cannot be built.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // TRUE: the member panel (made once), the big mode and the volume states, then the window
    // shows; FALSE hides it.
    virtual HRESULT STDMETHODCALLTYPE Show(BOOL bShow) override = 0;
    // Places the window at the top of the work area of the monitor holding the rectangle's centre.
    virtual HRESULT STDMETHODCALLTYPE SetShareRect(RECT* prcShare) = 0;
    // The owner's notices: 1 the share clock starts, 2 a volume update ({"dwVolumeCtrlSyncType"}).
    virtual HRESULT STDMETHODCALLTYPE OnNotify(LONG nType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(ICFTopToolbarWnd, "{D481F7BC-0884-42EC-8D6B-14B9410A8D36}");
FOLIO_DEFINE_GUID(CLSID_CFTopToolbarWnd, "{5C37C592-E1B2-44D9-AABB-ACF23E5BBA8E}");
// Its events: the encode mode changed {"strEncodeMode"}, the exit button (no bag), a volume
// event or question {"nEventId", "pEventSupporter", "dwSource" 1, ...} that the owner answers
// in the bag, the member panel was made {"pCtrl", "nType" 1, "bIsWaitingFirstUserJoin",
// "strWaitingWording"}.
constexpr DWORD kTopToolbarWndEvt_EncodeMode = 3;
constexpr DWORD kTopToolbarWndEvt_Exit = 4;
constexpr DWORD kTopToolbarWndEvt_Volume = 7;
constexpr DWORD kTopToolbarWndEvt_PanelCreated = 8;

// The independent conference window (a standard window of the framework).
struct ICFMainWin : IZKPopupWin {
    // The framework's create operation (no parent: a top-level window).
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // The frame that holds the main panel control; E_INVALIDARG without it or for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetMainPanelContainer(IZKElement** ppContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConferenceTitle(BSTR bsName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPresentationTitle(BSTR bsName) = 0;
};
FOLIO_DECLARE_IID(ICFMainWin, "{DCB8CD06-8D50-4B83-BD5C-8EF7E8B94DB2}");

// One bubble tip of the conference toolbar: its anchor (1 and 2 the volume control, 3 the
// camera button), texts, display interval (ms) and report class.
struct CFBubbleTipInfo {
    LONG nPosType = 0;
    LPCWSTR pszText = nullptr;
    LPCWSTR pszLinkText = nullptr;
    LONG nInterval = 0;
    LONG nBubbleTipType = 0;
};

// The conference toolbar control (the bar under the video), built from
// "CFToolbar.xml|CFToolbar"; the toolbar logic looks its buttons up by name. It raises
// ZKEvent_Destroy when it goes away and the bubble events below. Bubble tips queue and show
// one after the other at their anchors.
struct IJMCFToolbar : IZKControl {
    // The control's creation under pParent (may be null); E_FAIL when the layout cannot be built.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetGoBackBtnHidden(BOOL bHidden) = 0;
    // Queues the tip (its texts are copied).
    virtual HRESULT STDMETHODCALLTYPE ShowBubbleTip(CFBubbleTipInfo tip) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveBubbleTip(LONG nPosType) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseBubbleTip() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTipsState(LONG nState) = 0;
};
FOLIO_DECLARE_IID(IJMCFToolbar, "{457A9A1C-5809-491B-B5E2-E7901086E3BD}");
FOLIO_DEFINE_GUID(CLSID_JMCFToolbar, "{EB0E827E-1781-405A-B0FC-678C78E32B53}");
// Framework events of the conference toolbar: a bubble's link was clicked {"nBubbleTipType"},
// a bubble was shown, a bubble closed by itself (both without data).
constexpr DWORD kToolbarEvt_BubbleLink = 0x10065;
constexpr DWORD kToolbarEvt_BubbleShown = 0x10066;
constexpr DWORD kToolbarEvt_BubbleClosed = 0x10067;
// The toolbar's static text that carries the statistics text as its tooltip.
inline constexpr LPCWSTR kToolbarTipsStatic = L"TipsStatic";

// The strip at the top of the main control: the share and invite buttons and the buttons
// other components contribute for the conversation's relation.
struct IJMCFTopToolbarCtrl : IZKControl {
    // The control's creation under pParent from {"dwUin", "nChatType", "nSessionType"}.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // Not implemented (E_NOTIMPL).
    virtual HRESULT STDMETHODCALLTYPE SetTopToolbarState(LONG nState) = 0;
};
FOLIO_DECLARE_IID(IJMCFTopToolbarCtrl, "{C8EF369A-3472-46AA-A352-4DD89647CE73}");
FOLIO_DEFINE_GUID(CLSID_JMCFTopToolbarCtrl, "{9DA68F0F-3047-4B72-B2E0-435100562AE9}");

// The header of a conference held in audio: its image, clock text, base text and "joined"
// button, by index 0 to 3.
struct IJMCFAudioStateCtrl : IZKControl {
    // Builds the layout under pParent; the bag is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // E_INVALIDARG for a null output; another index leaves it untouched; a missing element
    // answers S_OK with null.
    virtual HRESULT STDMETHODCALLTYPE GetAudioStateElement(INT nIndex, IZKFrame** ppElement) = 0;
};
FOLIO_DECLARE_IID(IJMCFAudioStateCtrl, "{328ED1FB-0031-4B04-A4DF-576CF513C3C8}");
FOLIO_DEFINE_GUID(CLSID_JMCFAudioStateCtrl, "{FD7ACD11-A5F2-4E25-8E57-DB66C2A2CA20}");

// The conference chat control.
struct ICFChatFrameCtrl : IZKControl {
    // The framework's create operation: builds the chat from its layout under pParent; the bag
    // is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddMsg(IJMData* pMsgData, DWORD dwShowType) = 0;
    // nIcon -1 for none; nType 0 a plain tip, 1 a tip with time stamp and indent.
    virtual HRESULT STDMETHODCALLTYPE AddTipMsg(INT nIcon, BSTR bsText, INT nType) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddSysFace(INT nFaceIndex) = 0;
    // The input box's message; its failure codes pass through unchanged.
    virtual HRESULT STDMETHODCALLTYPE GetInputMsg(IUnknown** ppMsg) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearInput() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInputFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnPicUploadProgress(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnPicInfo(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollToPos(BOOL bShowEdit, INT nPos) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetQuickbarConfig(IJMData* pConfig) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputEdit(IUnknown** ppEdit) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateInputFont(LONG nValue) = 0;
};
FOLIO_DECLARE_IID(ICFChatFrameCtrl, "{2757D8AC-3F11-47CF-A57B-B3ECA9806D0E}");
FOLIO_DEFINE_GUID(CLSID_CFChatFrameCtrl, "{29D65748-147C-4E92-BDEB-B8D7AE659837}");

// A button of the conference chat box's quick bar; the quick-bar logic makes each by its
// class id and creates it under the quick bar's frame.
struct ICFChatFrameQuickbarBtn : IZKControl {
    // Non-negative once the button has built itself under pParent.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(ICFChatFrameQuickbarBtn, "{5C3A9E17-0B6D-4F42-8D21-7E9F4A6B3C58}");
FOLIO_DEFINE_GUID(CLSID_CFChatFrameQuickbarFaceBtn, "{80E8FB0E-E176-48AA-9F65-3EAD69BEC66B}");
FOLIO_DEFINE_GUID(CLSID_CFChatFrameQuickbarPictureBtn, "{0BEC74EC-AEB6-44E7-8A56-408B44BC0415}");
FOLIO_DEFINE_GUID(CLSID_CFChatFrameQuickbarScrCapBtn, "{DA9224EB-3186-4133-A197-36C5A30093F7}");

// The face button: opens the host's face panel and puts the chosen face into the input edit.
struct ICFChatFrameQuickbarFaceBtn : ICFChatFrameQuickbarBtn {
    // Whether the panel offers the user's own faces (TRUE at first); a null out is ignored.
    virtual HRESULT STDMETHODCALLTYPE GetEnableCustomFace(BOOL* pbEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEnableCustomFace(BOOL bEnable) = 0;
};
FOLIO_DECLARE_IID(ICFChatFrameQuickbarFaceBtn, "{4875E358-8393-482E-94CF-F2C2B867A1FA}");

// The picture button: puts an image file within the picture limits into the input edit.
struct ICFChatFrameQuickbarPictureBtn : ICFChatFrameQuickbarBtn {};
FOLIO_DECLARE_IID(ICFChatFrameQuickbarPictureBtn, "{3C9747B8-9D53-41EE-B166-61522AE01057}");

// The screen-capture button: starts the host's capture; its tooltip names the hot key.
struct ICFChatFrameQuickbarScrCapBtn : ICFChatFrameQuickbarBtn {
    // The tooltip anew, cleared first; then the message goes on to the framework.
    virtual HRESULT STDMETHODCALLTYPE OnTipRefreshMessage(IZKElement* pElement, tagZKMessage* pMsg,
                                                          BOOL* pbHandled) = 0;
    // The tooltip anew without clearing; then the message goes on to the framework.
    virtual HRESULT STDMETHODCALLTYPE OnTipUpdateMessage(IZKElement* pElement, tagZKMessage* pMsg,
                                                         BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(ICFChatFrameQuickbarScrCapBtn, "{52062302-25C4-4A14-B3CA-1FE5760A69D1}");

// A view of the video layout: a member's video or shared content.
struct ICFVideoCtrl : IZKControl {
    // The framework's create operation: builds the view from its layout under pParent (may be
    // null); the bag is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(INT nMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetChatInfo(DWORD dwChatUin, DWORD nChatType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD* pdwUin, DWORD* pdwType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* pSize) = 0;
    // 2 a member's camera video, 3 shared content.
    virtual HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* pdwType) = 0;
    virtual HRESULT STDMETHODCALLTYPE CanFullScreen(BOOL* pbCan) = 0;
    virtual HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnLayoutNotify(DWORD dwValueA, DWORD dwValueB) = 0;
};
FOLIO_DECLARE_IID(ICFVideoCtrl, "{C8C4E743-D71C-43B4-AF9A-EF3556294EAD}");

// A member's camera video in the layout.
struct ICFWatchMainVideoCtrl : ICFVideoCtrl {
    // 0 to 3 (2: the video shows).
    virtual HRESULT STDMETHODCALLTYPE SetVideoState(INT nState) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoState(INT* pnState) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInfoPanelParam(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVideoSize(const SIZE* pSize) = 0;
    virtual INT STDMETHODCALLTYPE GetViewMode() = 0;
};
FOLIO_DECLARE_IID(ICFWatchMainVideoCtrl, "{F8BDEE23-9A80-4501-B37B-83C53D1F9372}");
FOLIO_DEFINE_GUID(CLSID_CFWatchMainVideoCtrl, "{161B0D61-C04D-4920-AE13-EA975AF3F492}");

// Another member's shared content on the receiving side. Video states: 0 idle, 1 loading
// (the info bag gives "strUserName" and "dwShareType": 1 screen, 3 document, 4 whiteboard),
// 2 showing. It raises 0x1012E {"strOneToOne"} when the one-to-one display toggles.
struct ICFWatchSubVideoCtrl : ICFVideoCtrl {
    virtual HRESULT STDMETHODCALLTYPE SetOneToOne(BOOL bOneToOne) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVideoState(INT nState, IJMData* pInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetToolPanelHidden(BOOL bHidden) = 0;
    virtual INT STDMETHODCALLTYPE GetViewMode() = 0;
};
FOLIO_DECLARE_IID(ICFWatchSubVideoCtrl, "{10C6E973-6A10-4509-AE15-F6732556B91E}");
FOLIO_DEFINE_GUID(CLSID_CFWatchSubVideoCtrl, "{A9E9422D-803C-440D-97D7-23C4DBAB629B}");

// Framework events of the video views: a click, a double-click (no bag), the one-to-one
// display toggled.
constexpr DWORD kViewEvt_Click = 0x100CB;
constexpr DWORD kViewEvt_DoubleClick = 0x100CA;
constexpr DWORD kViewEvt_OneToOne = 0x1012E;

// The video layout control: the views in order, position 0 the main place.
struct ICFVideoLayoutCtrl : IZKControl {
    // The framework's create operation: builds the layout under pParent; the bag is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLayoutFlag(BOOL bFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddVideoCtrl(ICFVideoCtrl* pCtrl) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReplaceVideoCtrl(ICFVideoCtrl* pOld, ICFVideoCtrl* pNew) = 0;
    virtual HRESULT STDMETHODCALLTYPE DelVideoCtrl(ICFVideoCtrl* pCtrl) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMainVideoCtrl(ICFVideoCtrl** ppCtrl) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMainVideoCtrl(ICFVideoCtrl* pCtrl) = 0;
    // Frame sizes by member account (the own video under 0).
    virtual HRESULT STDMETHODCALLTYPE UpdateVideoSizes(const std::map<DWORD, SIZE>* pSizes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayCtrls(ICFVideoCtrl* pCtrl,
                                                      std::vector<CJMComPtr<ICFVideoCtrl>>* pList) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyMainVideoCtrl(DWORD dwValueA, DWORD dwValueB) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSplitView(BOOL bSplit) = 0;
    virtual BOOL STDMETHODCALLTYPE IsSplitView() = 0;
};

// Framework events of the video layout: a view took the main place or left it (0x10066,
// {"ul64Arg0" the view as an ICFVideoCtrl pointer, "ul64Arg1" 3 now first, 1 no longer}), the
// list changed (0x10067, no bag), a view change (0x10069: {"splitView"} the view a double-click
// asks for, or no bag after the main video was swapped).
constexpr DWORD kLayoutEvt_ViewAdded = 0x10066;
constexpr DWORD kLayoutEvt_ViewsChanged = 0x10067;
constexpr DWORD kLayoutEvt_SplitView = 0x10069;
// Fired on a view: it leaves its shared content.
constexpr DWORD kViewEvt_LeaveShare = 0x100CC;
// The view kinds GetVideoType answers.
constexpr DWORD kViewTypeMainVideo = 2;
constexpr DWORD kViewTypeShared = 3;
FOLIO_DECLARE_IID(ICFVideoLayoutCtrl, "{6D2A5F20-3E1E-4A69-8371-98B8377CE6DE}");
FOLIO_DEFINE_GUID(CLSID_CFVideoLayoutCtrl, "{21771F28-786D-40EB-9B6A-6D5F3946ACBA}");

// The frame shown in the video area while no video is laid out there: its entering page
// (state 1, idle after 5 s), idle page (2), share page (3 a document with {"strSubTitle"},
// 4 another member's share; {"dwShareType"} 3 a document, else a screen), 5 back to idle.
// The main control makes it under "ViewFrame" from its own creation bag ({"bsArg0"}).
struct ICFSubVideoStateCtrl : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // An unchanged state does nothing unless bForce.
    virtual HRESULT STDMETHODCALLTYPE SetState(LONG nState, IJMData* pData, BOOL bForce) = 0;
    // State 1 becomes 2; any other stays.
    virtual HRESULT STDMETHODCALLTYPE EndEntering() = 0;
    virtual HRESULT STDMETHODCALLTYPE StopEnteringTimer() = 0;
};
FOLIO_DECLARE_IID(ICFSubVideoStateCtrl, "{74291BA2-FCC7-4242-8615-FF2186DA5F70}");
FOLIO_DEFINE_GUID(CLSID_CFSubVideoStateCtrl, "{25020E99-F627-4FB1-9C6A-2B806B304114}");

// The member-state logic of the panels that show the members' states.
struct ICFMemStateLogic : IDispatch {
    // pData is not read; E_FAIL when the panel is attached already.
    virtual HRESULT STDMETHODCALLTYPE AttachInfoPanel(IZKElement* pPanel, LONG nType, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMemberListData(IUnknown* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSessionID(const tagConfSessionID* pcsid) = 0;
};
FOLIO_DECLARE_IID(ICFMemStateLogic, "{A4A5622D-FA0B-4FC4-9928-4A2A68C3CBBC}");
FOLIO_DEFINE_GUID(CLSID_CFMemStateLogic, "{D35F09A0-2D61-47D7-ABE8-9F0FBA837A2A}");
// Framework events of a video info panel: the floating toolbar moved it into its big mode's
// frame, into its small mode's frame; the panel's owner tells it the share clock started.
constexpr DWORD kInfoPanelEvt_ClockStarted = 0x10001;
constexpr DWORD kInfoPanelEvt_BigMode = 0x10002;
constexpr DWORD kInfoPanelEvt_SmallMode = 0x10003;

// The panel of the members' video information (the top tools frame's content).
struct ICFVideoInfoPanel : IZKControl {
    // Builds the panel in the parent frame; the second argument is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(ICFVideoInfoPanel, "{E6029388-BE55-4241-909B-DBE65E902539}");
FOLIO_DEFINE_GUID(CLSID_CFVideoInfoPanel, "{DCB4B34C-E7CF-4B85-A062-8E961D0C3998}");

// The events of the group's member list in the independent conference window.
struct IConfIndMemListEvtHandler : IUnknown {
    // E_FAIL for a null list.
    virtual HRESULT STDMETHODCALLTYPE Init(DWORD dwGroupUin, IZKElement* pMemberList, IUnknown* pTitle) = 0;
    virtual void STDMETHODCALLTYPE SetTitleElement(IUnknown* pTitle) = 0;
};
FOLIO_DECLARE_IID(IConfIndMemListEvtHandler, "{A3B2614D-EA41-4540-A477-890651849B4A}");

// The share choice window of a running conference: the root of
// "ConfShareScreen.xml|Win_ShareChoose", a popup window holding "ShareDocBtn",
// "ShareScreenBtn" and "ShareWBoardBtn".
struct ICFFolioChooseWin : IZKPopupWin {};
FOLIO_DECLARE_IID(ICFFolioChooseWin, "{9DE20B6E-B11F-4C7A-894A-73D78E606B12}");

// A button of the share choice window, that the window's keys can focus and click.
struct ICFFolioChooseButton : IZKButton {};
FOLIO_DECLARE_IID(ICFFolioChooseButton, "{BCC5D225-0AAF-40E8-83A4-BC0762E158BA}");

// The GUI framework's element tree: elements with names, a type, state, a property bag and
// children in order; events by number and window messages; frames, controls and windows.
//
// Every element answers IZKElement, IZKEventSupporter and IZKMessageSupporter; its type
// decides which of the other interfaces it answers:
//
//   frame          IZKFrame
//   control        IZKFrame, IZKControl
//   button         ... IZKControl, IZKButton
//   check button   ... IZKButton, IZKCheckButton
//   tab control    ... IZKControl, TabCtrlElement (its items: the tab buttons among its children)
//   tab button     ... IZKButton, TabButtonElement
//   member list    ... IZKControl, IZKMemberListCtrl
//   combo          ... IZKControl, NetStateCombo
//   volume control ... IZKControl, IVolumeCtrl
//   sidebar        ... IZKControl, IYKSidebarCtrl, IYKSidebarNotify
//   window         ... IZKControl, IZKWin, TopWindow, IYKChatPluginHost
//   popup window   ... IZKWin, IZKPopupWin, TopWindow
//   message view   ... IZKControl and the display edit's (zk/ChatRichEdit.h)
//   input edit     ... IZKControl and the input edit's
//   image          ImageElement
//   static         StaticElement
//   scroll view    ... IZKControl, IZKScrollView
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tessel/Tessel.h"
#include "win/WinTypes.h"

struct IZKWin;
struct IZKEventListener;
struct IZKElementDestroyListener;

// Framework event numbers.
constexpr DWORD ZKEvent_Destroy = 0x1002;      // 4098: the element is being destroyed
constexpr DWORD ZKEvent_Click = 0x1003;        // 4099
constexpr DWORD ZKEvent_CheckChanged = 0x122;  // a check button changed its face; bag {"nFace"}
constexpr DWORD ZKEvent_MenuItem = 102;        // a popup-menu item was chosen
constexpr DWORD ZKEvent_PushChanged = 0x121;   // a push button was pressed or released; bag {"bPushed"}

// Element style flags: a push button stays down (face 2) from one click to the next; each
// click raises ZKEvent_PushChanged after ZKEvent_Click.
constexpr DWORD ZKStyle_PushButton = 0x4;
constexpr INT ZKFace_Down = 2;

struct IZKElement : IDispatch {
    // A new BSTR of the element's name (empty when it has none).
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetName(LPCWSTR pszName) = 0;
    // The layout type ("frame", "button", ...), as a new BSTR.
    virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* pbsType) = 0;
    // The parent with a new reference; S_FALSE and null for an element without one.
    virtual HRESULT STDMETHODCALLTYPE GetParent(IZKElement** ppParent) = 0;
    // The element whose layout built this one (the layout's root), with a new reference;
    // S_FALSE and null for a root or an element made alone.
    virtual HRESULT STDMETHODCALLTYPE GetOwner(IZKElement** ppOwner) = 0;
    // Adds `pChild` at position nPos: 0 appends it, p >= 1 makes it the p-th child (a p past
    // the end appends). E_INVALIDARG when it already has a parent, is destroyed or would
    // become its own ancestor.
    virtual HRESULT STDMETHODCALLTYPE AddChild(IZKElement* pChild, INT nPos) = 0;
    // E_INVALIDARG when `pChild` is not a child of this element.
    virtual HRESULT STDMETHODCALLTYPE RemoveChild(IZKElement* pChild) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildCount(DWORD* pdwCount) = 0;
    // The child at `dwIndex` (from 0) with a new reference; E_INVALIDARG past the end.
    virtual HRESULT STDMETHODCALLTYPE GetChild(DWORD dwIndex, IZKElement** ppChild) = 0;
    // The first descendant of that name (depth first, in child order) with a new reference;
    // E_FAIL and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetElementByName(LPCWSTR pszName, IZKElement** ppElement) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHidden(BOOL bHidden) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsHidden(BOOL* pbHidden) = 0;
    // Visible: neither the element nor an ancestor is hidden.
    virtual HRESULT STDMETHODCALLTYPE IsVisible(BOOL* pbVisible) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEnabled(BOOL bEnabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEnabled(BOOL* pbEnabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetText(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTooltip(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTooltip(BSTR* pbsText) = 0;
    // The face: which of its pictures the element shows (a check button: 0 off, 1 on).
    virtual HRESULT STDMETHODCALLTYPE SetFace(INT nFace) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFace(INT* pnFace) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStyle(DWORD dwStyle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStyle(DWORD* pdwStyle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMargins(const RECT* pMargins) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMargins(RECT* pMargins) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(LONG cx, LONG cy) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRect(const RECT* pRect) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRect(RECT* pRect) = 0;
    // The element's property bag with a new reference; S_FALSE and null when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetPropertyBag(IJMData** ppBag) = 0;
    // The element keeps the bag (null drops it).
    virtual HRESULT STDMETHODCALLTYPE SetPropertyBag(IJMData* pBag) = 0;
    // Destroys the element and its children: each destroyed element first raises event
    // ZKEvent_Destroy and tells each of its destroy listeners once, then leaves its parent.
    // S_FALSE when it was destroyed already.
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsDestroyed(BOOL* pbDestroyed) = 0;
    // Each listener is told at most once.
    virtual HRESULT STDMETHODCALLTYPE AddDestroyListener(IZKElementDestroyListener* pListener) = 0;
    // S_FALSE when the listener was not registered.
    virtual HRESULT STDMETHODCALLTYPE RemoveDestroyListener(IZKElementDestroyListener* pListener) = 0;
};
FOLIO_DECLARE_IID(IZKElement, "{A1767715-E4D9-464D-B62A-57142C58B9EE}");

struct IZKFrame : IZKElement {
    // The window the frame sits in, with a new reference; E_FAIL and null when none.
    virtual HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** ppWin) = 0;
};
FOLIO_DECLARE_IID(IZKFrame, "{A5DFF81A-B003-4967-A286-87EB38041C7C}");

// The frame as the framework's child-frame interface (every frame answers it).
struct IZKChildFrame : IZKFrame {};
FOLIO_DECLARE_IID(IZKChildFrame, "{FCAA4CE1-0CCE-4D72-BC81-E95F3CCB86D9}");

struct IZKControl : IZKFrame {};
FOLIO_DECLARE_IID(IZKControl, "{0BFBD0C8-507B-46DC-BC8C-D68AF3BAF298}");

struct IZKButton : IZKControl {};
FOLIO_DECLARE_IID(IZKButton, "{70551436-19C4-4F25-BFC8-322D86AE1A9C}");

// A click flips its face between 0 and 1 and raises ZKEvent_CheckChanged with {"nFace"}.
struct IZKCheckButton : IZKButton {};
FOLIO_DECLARE_IID(IZKCheckButton, "{5B1E3C70-2A94-4D6B-8E1F-0C7D9A2B4E01}");

struct IZKWin : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE GetHWND(HWND* phWnd) = 0;
    // Shows or hides the window.
    virtual HRESULT STDMETHODCALLTYPE Show(BOOL bShow) = 0;
    // Closes the window: it is destroyed and no longer open.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};
FOLIO_DECLARE_IID(IZKWin, "{5B1E3C70-2A94-4D6B-8E1F-0C7D9A2B4E02}");

// A top-level window of the framework: placed on the screen, raised and shown with a show
// command. Positions are logical pixels: while the framework's DPI scaling runs it scales
// them by the display's factor; CDPIScaleIgnoreHelper (zk/DPIScale.h) suspends that.
struct TopWindow : IZKWin {
    // Moves the window's top-left corner to (x, y), its size unchanged.
    virtual HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) = 0;
    // Puts the window above the other windows without showing or activating it.
    virtual HRESULT STDMETHODCALLTYPE PopUp() = 0;
    // Shows the window with a Windows show command (SW_SHOWNOACTIVATE 4 and SW_SHOWNA 8 do
    // not activate it; SW_HIDE 0 hides it).
    virtual HRESULT STDMETHODCALLTYPE ShowWindow(INT nCmdShow) = 0;
    // Destroys the window; the flag is the framework's (0: at once).
    virtual HRESULT STDMETHODCALLTYPE DestroyWindow(INT nFlag) = 0;
};
FOLIO_DECLARE_IID(TopWindow, "{070D8469-C7A1-489A-ADCD-B234CE528731}");

// A popup window: created by the framework from a layout, or alone and then created by its
// owner; changes between BeginUpdate and EndUpdate show at once at the end.
struct IZKPopupWin : IZKWin {
    // Creates the window under pParent (null: a top-level window); a window the framework built
    // is created already (S_OK).
    virtual HRESULT STDMETHODCALLTYPE CreatePopup(IZKElement* pParent) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
    // Moves the window's top left corner to (x, y), in layout units; the size stays.
    virtual HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) = 0;
    // The window's background picture, a host path (empty: none).
    virtual HRESULT STDMETHODCALLTYPE SetBkImage(LPCWSTR pszPath) = 0;
};
FOLIO_DECLARE_IID(IZKPopupWin, "{4FF1A1C0-C91E-4322-A068-77DA38B1C3D4}");

// The framework's image and static-text elements.
struct ImageElement : IZKElement {
    // The picture the element shows: a host path of an image file (empty: none).
    virtual HRESULT STDMETHODCALLTYPE SetImage(LPCWSTR pszPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImage(BSTR* pbsPath) = 0;
};
FOLIO_DECLARE_IID(ImageElement, "{A280366E-B916-4930-9027-24D7F60134F3}");

struct StaticElement : IZKElement {};
FOLIO_DECLARE_IID(StaticElement, "{CEE5ADED-CDE8-4977-AB89-F83DD988F4B2}");

// A scroll view ("scrollview" in layouts): while scrolling is on its children scroll inside
// it, across and down. Its horizontal scroll bar is an element of its own, outside the tree,
// made with the view. A change of the position sends the view message kZKMsgScrolled (first
// word x, second y).
constexpr DWORD kZKMsgScrolled = 1102;
struct IZKScrollView : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE SetScrolling(BOOL bScrolling) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsScrolling(BOOL* pbScrolling) = 0;
    // Scrolling is on and the children reach past the view's right edge.
    virtual HRESULT STDMETHODCALLTYPE CanScroll(BOOL* pbCan) = 0;
    // How far the content is scrolled; a position is held inside what the content allows
    // (from 0 to how far the children reach past the view's right and bottom edges).
    virtual HRESULT STDMETHODCALLTYPE GetScrollPos(POINT* pPos) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetScrollPos(const POINT* pPos) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHScrollBar(IZKElement** ppBar) = 0;
    // How far one step of the wheel or the arrows moves the content, across and down.
    virtual HRESULT STDMETHODCALLTYPE SetScrollStep(LONG cx, LONG cy) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScrollStep(SIZE* pStep) = 0;
};
FOLIO_DECLARE_IID(IZKScrollView, "{3D6A0C52-7E41-4B8F-9A1D-5C2E8F0B6A93}");

// The host's tab control. Its items are its children, in order.
struct IZKTabPageFactory;

// The tab control: its items are its tab buttons (its children), each with a page in the
// control's page container.
struct TabCtrlElement : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) = 0;
    // The item at `dwIndex` (from 0) with a new reference; E_INVALIDARG past the end.
    virtual HRESULT STDMETHODCALLTYPE GetItem(DWORD dwIndex, IZKElement** ppItem) = 0;
    // Where the pages go, and who makes the page of a new tab.
    virtual HRESULT STDMETHODCALLTYPE SetPageContainer(IZKElement* pContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPageFactory(IZKTabPageFactory* pFactory) = 0;
    // A tab for the button (added as an item when it is none yet): the page given, or else the
    // factory's, goes into the container; raises 0x360 {"pTabButton", "pTabPage"}. E_FAIL
    // when there is no page.
    virtual HRESULT STDMETHODCALLTYPE AddTab(IZKElement* pButton, IZKElement* pPage) = 0;
    // The tab whose button has this name goes, with its page; S_FALSE when there is none.
    virtual HRESULT STDMETHODCALLTYPE RemoveTab(LPCWSTR pszName) = 0;
    // Shows the tab's page and hides the others; raises 0x361 (selection changed), then 0x362,
    // each with {"pTabButton"}.
    virtual HRESULT STDMETHODCALLTYPE SelectTab(IZKElement* pButton) = 0;
    // S_FALSE and null when none is selected.
    virtual HRESULT STDMETHODCALLTYPE GetSelectedTab(IZKElement** ppButton) = 0;
};
FOLIO_DECLARE_IID(TabCtrlElement, "{7E004DA4-85E2-4E73-A502-8C6B1C1FEC83}");

// A tab button of the host's tab control; its name tells the tab.
struct TabButtonElement : IZKButton {
    // The button's look: 0 normal, 3 highlighted.
    virtual HRESULT STDMETHODCALLTYPE SetTabState(INT nState) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTabState(INT* pnState) = 0;
};
FOLIO_DECLARE_IID(TabButtonElement, "{6D8A7D0F-DB2D-431E-B439-0802ECF1AABC}");

// Makes the page of a tab control's new tab under the control's page container.
struct IZKTabPageFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreatePage(IZKElement* pTabButton, IZKElement* pParent, IZKElement** ppPage) = 0;
};
FOLIO_DECLARE_IID(IZKTabPageFactory, "{2B6E8F43-1D5A-4C97-B0E2-9A4F7C3D8E16}");

// The host's network-state combo.
struct NetStateCombo : IZKControl {
    // The account the combo shows the state of, with the host's flag.
    virtual HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin, DWORD dwFlag) = 0;
    // The host's second call (the conference passes 1).
    virtual HRESULT STDMETHODCALLTYPE SetShowMode(DWORD dwMode) = 0;
    // The level shown (the conference passes 0 to 15).
    virtual HRESULT STDMETHODCALLTYPE SetNetLevel(DWORD dwLevel) = 0;
    // The time the conference began (the host's regulated time), and its clock started (TRUE)
    // or stopped.
    virtual HRESULT STDMETHODCALLTYPE SetStartTime(DWORD dwTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartClock(BOOL bStart) = 0;
};
FOLIO_DECLARE_IID(NetStateCombo, "{28A8F6FD-1723-44DB-B300-9372A9240B3F}");

// A chat box's message view ("msgview" in layouts) and input edit ("inputedit") answer the
// rich-edit interfaces of zk/ChatRichEdit.h; the view raises event 678 when a link in it is
// clicked.

// The toolbar's volume control. Devices: 1 the microphone, 0 the speaker; device states 0 on,
// 1 off, 2 no device, 3 not known yet; levels and volumes 0..65535. It raises 0x10001 (asks
// for the volumes), 0x10002 (asks for the states), 0x10003 (a slider moved), 0x10004 (a
// button clicked), 0x10005 to 0x10007, each with a bag. Its button styles and margins are
// attributes ("micStyle", "spkStyle", "micStyle2", "spkStyle2", "margins").
struct IVolumeCtrl : IZKControl {
    // The account whose volume the control shows, with the host's flag.
    virtual HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin, DWORD dwFlag) = 0;
    // Readies the control (the conference passes 1).
    virtual HRESULT STDMETHODCALLTYPE InitCtrl(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDevState(DWORD dwDevice, DWORD dwState) = 0;
    // The live level of a device.
    virtual HRESULT STDMETHODCALLTYPE SetDynamicVolume(DWORD dwDevice, DWORD dwLevel) = 0;
    // A device's volume slider (the conference sets the speaker's).
    virtual HRESULT STDMETHODCALLTYPE SetVolume(DWORD dwDevice, DWORD dwVolume) = 0;
    // The speaker button's two images, as resource ids.
    virtual HRESULT STDMETHODCALLTYPE SetSpkButtonImage(LPCWSTR pszImage, LPCWSTR pszImage2) = 0;
    // A device button's text.
    virtual HRESULT STDMETHODCALLTYPE SetButtonText(DWORD dwDevice, LPCWSTR pszText) = 0;
    // The microphone's energy display.
    virtual HRESULT STDMETHODCALLTYPE SetMicEnergy(DWORD dwEnergy) = 0;
    // The microphone device's state as last set (3 before any).
    virtual HRESULT STDMETHODCALLTYPE GetMicDevState(WORD* pwState) = 0;
};
FOLIO_DECLARE_IID(IVolumeCtrl, "{8D4DF553-4391-49B2-901E-D42115BA37FD}");

// The chat a sidebar's size request comes from.
struct IYKSidebarSender : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChatUin(DWORD* pdwUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChatType(INT* pnChatType) = 0;
};
FOLIO_DECLARE_IID(IYKSidebarSender, "{4322E00D-F41C-4AAE-8A4C-4E024E861C7E}");

// Told before the sidebar changes its size; 0 written to the flag means the owner took care
// of the size and the sidebar leaves it.
struct IYKSidebarSizeChangeSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSidebarPreSizeChange(IUnknown* pSender, BOOL* pbFlag) = 0;
};
FOLIO_DECLARE_IID(IYKSidebarSizeChangeSink, "{29CA596F-7729-4A36-A1D5-3FE007E32E6F}");

// The host's sidebar control of a chat window, driven by a sidebar-logic object
// (zk/SidebarLogic.h) that the control holds.
struct IYKSidebarCtrl : IZKControl {
    // The control's logic with a new reference; S_FALSE and null when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetSidebarLogic(IUnknown** ppLogic) = 0;
    // The control holds the logic from now on (null drops it).
    virtual HRESULT STDMETHODCALLTYPE SetSidebarLogic(IUnknown* pLogic) = 0;
    // The sink told before each size change (held; null drops it).
    virtual HRESULT STDMETHODCALLTYPE SetSizeChangeSink(IYKSidebarSizeChangeSink* pSink) = 0;
};
FOLIO_DECLARE_IID(IYKSidebarCtrl, "{4E7EF566-B8D4-4823-82FE-830D604A4545}");

// A chat window as the holder of the plug-in panels it docks ("DiscussPluginPanel", ...).
struct IYKChatPluginHost : IUnknown {};
FOLIO_DECLARE_IID(IYKChatPluginHost, "{8774A114-B95C-4B0A-9A0D-AE85A618B7EF}");

// The sidebar control's notifications from the items it shows (1012: an item's size wishes,
// with a bag of them or none). Query 138 fills the bag with the size the sidebar would take:
// "nSideBarSuitWidth", "nSideBarSuitHeight", "nSizeX", "nSizeY" and "bShow". The chat frame's
// event handler is the same interface: its second operation asks a handler for its two values.
struct IYKSidebarNotify : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Notify(DWORD dwCode, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEventValues(DWORD* pdwValue1, DWORD* pdwValue2) = 0;
};
using IYKChatFrameEvtHandler = IYKSidebarNotify;
FOLIO_DECLARE_IID(IYKSidebarNotify, "{0D3F5C3C-F02F-44BC-ACB9-56D9DAD16C96}");

// --- events ---

struct IZKEventListener : IUnknown {
    // The parameter is the event's bag, or null.
    virtual HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR pszEventName, IZKElement* pElement, IJMData* pParam) = 0;
};
FOLIO_DECLARE_IID(IZKEventListener, "{78B5F698-78D3-46F0-8834-E70176D03440}");

struct IZKElementDestroyListener : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnZKElementDestroy(IZKElement* pElement) = 0;
};
FOLIO_DECLARE_IID(IZKElementDestroyListener, "{F830282F-3599-42C2-83D6-D3F94849F08B}");

// Events of one element by number. A listener registered for a number hears each event of
// that number once; listeners hear an event in registration order.
struct IZKEventSupporter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddEventListener(DWORD dwEventId, IZKEventListener* pListener) = 0;
    // S_FALSE when the listener was not registered for that number.
    virtual HRESULT STDMETHODCALLTYPE RemoveEventListener(DWORD dwEventId, IZKEventListener* pListener) = 0;
    // Removes the listener from every number and every name; S_FALSE when it had none.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllEventListener(IZKEventListener* pListener) = 0;
    // Raises the event to its listeners (a disabled or destroyed element raises it too).
    virtual HRESULT STDMETHODCALLTYPE FireEvent(DWORD dwEventId, IJMData* pParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddNameEventListener(LPCWSTR pszEventName, IZKEventListener* pListener) = 0;
    virtual HRESULT STDMETHODCALLTYPE FireNameEvent(LPCWSTR pszEventName, IJMData* pParam) = 0;
};
FOLIO_DECLARE_IID(IZKEventSupporter, "{6CCBBC7B-5C0A-49AA-B199-6733FDCD7DD4}");

// --- messages ---

// The framework's message record.
struct tagZKMessage {
    DWORD dwMsg = 0;  // the message number
    DWORD dwWParam = 0;
    DWORD dwLParam = 0;
    DWORD dwTime = 0;
    DWORD dwFlags = 0;
    DWORD dwKeyCode = 0;  // the first parameter: the virtual key of a key message, a point's x
    DWORD dwParam2 = 0;   // the second parameter: a point's y
    DWORD dwParam3 = 0;   // the third: whoever takes a drag clears it
    HGCANVAS hCanvas = nullptr;  // the canvas of a paint message (zk/ZKTexture.h)
};

struct IZKMessageListener : IUnknown {
    // Set *pbHandled to end the message there; the result goes back to the sender.
    virtual HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1,
                                                DWORD dwValue2, BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IZKMessageListener, "{EC31A64F-0B54-4FCA-A0E2-0745503C6078}");

// Messages of one element. Listeners hear a message in registration order until one marks it
// handled; each listener is registered at most once.
struct IZKMessageSupporter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddMessageListener(IZKMessageListener* pListener) = 0;
    // S_FALSE when the listener was not registered.
    virtual HRESULT STDMETHODCALLTYPE RemoveMessageListener(IZKMessageListener* pListener) = 0;
    // The result of the listener that handled it, or S_FALSE when none did; *pbHandled (may
    // be null) tells whether one did.
    virtual HRESULT STDMETHODCALLTYPE SendMessage(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                                  BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IZKMessageSupporter, "{85675A56-F6F5-4D26-8334-888FF31DDE43}");

// Named text attributes of an element that the framework reads when it draws it ("style",
// "margins", the style of a part: "micStyle", ...). Every element answers it.
struct IZKAttributeSupporter : IUnknown {
    // Sets the attribute (an empty value removes it); E_INVALIDARG for a null or empty name.
    virtual HRESULT STDMETHODCALLTYPE SetAttribute(LPCWSTR pszName, LPCWSTR pszValue) = 0;
    // A new BSTR of the attribute; S_FALSE and an empty text when it is not set.
    virtual HRESULT STDMETHODCALLTYPE GetAttribute(LPCWSTR pszName, BSTR* pbsValue) = 0;
};
FOLIO_DECLARE_IID(IZKAttributeSupporter, "{3B0F6E2A-8C41-4D7E-9A25-6E1D0C7B5F48}");

// The host's member-list control. Its destruction is the element's; its parent, the
// element's parent.
struct IZKMemberListCtrl : IZKControl {
    // Puts the list under pParent (a list that has a parent stays where it is); the second
    // value is not read.
    virtual HRESULT STDMETHODCALLTYPE CreateList(IZKElement* pParent, DWORD dwReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetListName(BSTR bsName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModeFlag(DWORD dwFlag) = 0;
    // The object that gives the list its rows.
    virtual HRESULT STDMETHODCALLTYPE SetItemSource(IUnknown* pSource) = 0;
    // The list's data object, which the member-list users attach to; one per list.
    virtual HRESULT STDMETHODCALLTYPE GetAttachData(IUnknown** ppData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetListMode(INT nMode, DWORD dwUin, GUID guidMode) = 0;
    // The list's two counts: all its members, and those in the conference.
    virtual HRESULT STDMETHODCALLTYPE GetMemberCount(DWORD* pdwCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetJoinedCount(DWORD* pdwCount) = 0;
};
FOLIO_DECLARE_IID(IZKMemberListCtrl, "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191}");

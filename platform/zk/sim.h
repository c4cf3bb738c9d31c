// Control surface of the GUI framework for the host and the tests: the folders of the layout
// aliases, element trees and what the user does with them, and the text metric.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMCore.h"
#include "zk/PopupMenuSim.h"
#include "zk/ZKElement.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKTexture.h"

namespace zk::sim {

// --- layouts ---

// The folder that a layout alias (such as "Folioxtml:") names; an empty folder forgets it.
FOLIO_EXPORT void SetXtmlAlias(const std::wstring& alias, const std::string& folder);
// Why each failed creation from a layout failed, in order (each names the layout reference).
FOLIO_EXPORT std::vector<std::wstring> CreationFailures();
FOLIO_EXPORT void ClearCreationFailures();
// The core that makes the layout nodes naming a class id (null: none; such nodes are left out).
FOLIO_EXPORT void InstallLayoutCore(IJMCore* pCore);

// --- elements ---

// New elements, optionally appended to `pParent`: of a layout tag ("frame", "button", ...;
// null for an unknown tag), a static text (an element that is no frame), a frame, a window.
// A window is open from now on until it is closed or destroyed.
FOLIO_EXPORT CJMComPtr<IZKElement> NewTypedElement(const std::wstring& tag, LPCWSTR pszName,
                                                   IZKElement* pParent = nullptr);
FOLIO_EXPORT CJMComPtr<IZKElement> NewElement(LPCWSTR pszName, IZKElement* pParent = nullptr);
FOLIO_EXPORT CJMComPtr<IZKFrame> NewFrame(LPCWSTR pszName, IZKElement* pParent = nullptr);
FOLIO_EXPORT CJMComPtr<IZKWin> NewWin(LPCWSTR pszName);
// A frame's window is the nearest window among the frame and its ancestors.

// The first element of that name: the root itself or a descendant (depth first, in child
// order); or in the open windows, in opening order. Null when there is none.
FOLIO_EXPORT CJMComPtr<IZKElement> FindElement(IZKElement* pRoot, const std::wstring& name);
FOLIO_EXPORT CJMComPtr<IZKElement> FindInOpenWindows(const std::wstring& name);
// The first descendant of the root (depth first, in child order) whose property bag holds
// `key` with the value `value` (a number in decimal, a text as it is); null when none does.
FOLIO_EXPORT CJMComPtr<IZKElement> FindByBagValue(IZKElement* pRoot, const std::string& key,
                                                  const std::wstring& value);
FOLIO_EXPORT std::vector<CJMComPtr<IZKWin>> OpenWindows();

// The user clicks the element: event ZKEvent_Click; a check button then flips its face
// between 0 and 1 and raises ZKEvent_CheckChanged with {"nFace"}; a push button (style
// ZKStyle_PushButton) goes down (face 2) or back up (face 0) and raises ZKEvent_PushChanged
// with {"bPushed"}. A hidden (not visible),
// disabled or destroyed element refuses the click: false, nothing raised.
FOLIO_EXPORT bool Click(IZKElement* pElement);
// The two counts a member list ("memberlist" element) answers; false for another element.
FOLIO_EXPORT bool SetMemberListCounts(IZKElement* pList, DWORD dwMembers, DWORD dwJoined);
// Raises an event or sends a message as the framework would; false for an element of
// another framework. `handled` tells whether a message listener marked the message.
FOLIO_EXPORT bool FireEvent(IZKElement* pElement, DWORD dwEventId, IJMData* pParam = nullptr);
// The element holds the control it stands for from now on, as an element a layout node made
// does: the control goes with the element's tree. False for another element.
FOLIO_EXPORT bool KeepController(IZKElement* pElement, IUnknown* pController);
FOLIO_EXPORT bool SendMessage(IZKElement* pElement, DWORD dwMsg, DWORD dwKeyCode, bool* handled = nullptr);
// The user scrolls a scroll view by nSteps of its scroll step down (negative: up); false for
// an element that is no scroll view.
FOLIO_EXPORT bool ScrollSteps(IZKElement* pView, LONG nSteps);

// What an element shows.
struct ElementState {
    std::wstring name;
    std::wstring type;  // the layout tag
    bool hidden = false;
    bool visible = false;  // neither it nor an ancestor hidden
    bool enabled = false;
    bool destroyed = false;
    INT face = 0;
    std::wstring text;
    std::wstring tooltip;
    std::wstring image;       // an image element's picture
    std::wstring parentName;  // empty without a parent
    std::wstring ownerName;   // the root of the layout that built it; empty without one
};
FOLIO_EXPORT ElementState StateOf(IZKElement* pElement);
// What a member list was given.
struct MemberListState {
    DWORD dwModeFlag = 0;
    CJMComPtr<IUnknown> spItemSource;
    INT nListMode = 0;
    DWORD dwListUin = 0;
    GUID guidListMode{};
};
FOLIO_EXPORT MemberListState MemberListOf(IZKElement* pElement);
// A notification a sidebar control took from one of its items.
struct SidebarNotification {
    std::wstring sidebarName;
    DWORD dwCode = 0;
    CJMComPtr<IJMData> spData;  // null when none came
};
FOLIO_EXPORT std::vector<SidebarNotification> SidebarNotifications();
FOLIO_EXPORT void ClearSidebarNotifications();
// (the sidebar controls record here)
FOLIO_EXPORT void RecordSidebarNotification(SidebarNotification notification);
// The size a sidebar control answers to query 138 from now on (bShow -1: the key is left out).
FOLIO_EXPORT bool SetSidebarSizeWish(IZKElement* pSidebar, INT nSuitWidth, INT nSuitHeight, INT nSizeX, INT nSizeY,
                                     INT bShow);
// The sidebar control asks its size-change sink before resizing, as from the chat (dwUin,
// nChatType); false without a sink. *pbFlag starts at 1 and holds what the sink left.
FOLIO_EXPORT bool RequestSidebarSize(IZKElement* pSidebar, DWORD dwUin, INT nChatType, BOOL* pbFlag);
FOLIO_EXPORT CJMComPtr<IZKElement> ParentOf(IZKElement* pElement);
FOLIO_EXPORT std::vector<CJMComPtr<IZKElement>> ChildrenOf(IZKElement* pElement);
// The listeners registered at the element.
struct ListenerCounts {
    std::size_t events = 0;  // (event number or name, listener) pairs
    std::size_t destroy = 0;
    std::size_t messages = 0;
};
FOLIO_EXPORT ListenerCounts ListenersOf(IZKElement* pElement);

// What a popup window went through: finished update pairs, whether one is open, its top left
// corner (MoveTo) and its background picture.
struct PopupState {
    int updates = 0;
    bool updating = false;
    LONG x = 0;
    LONG y = 0;
    std::wstring bkImage;
};
FOLIO_EXPORT PopupState PopupStateOf(IZKElement* pElement);

// The display scale that Util::ZK::DPI unscales by, in percent (100 at start and after
// ResetElements).
FOLIO_EXPORT void SetDPIScale(int nPercent);
// The calls a combo or volume control took ("SetUin 30001 0", "SetNetLevel 9",
// "SetDevState 1 0"), in order,
// and an element's text attribute (empty when not set).
FOLIO_EXPORT std::vector<std::string> ControlCallsOf(IZKElement* pElement);
FOLIO_EXPORT std::wstring AttributeOf(IZKElement* pElement, const std::wstring& name);

// The tree under the element, one line per element, indented by depth:
//   ChatFrameDockPanel (frame) hidden face=1 text="..."
// (only the states that differ from a fresh element are shown; "invisible" marks an element
// hidden through an ancestor).
FOLIO_EXPORT std::string DumpTree(IZKElement* pRoot);

// What a top window went through (TopWindow): its rectangle, the last show command (-1
// none), whether a show activated it, whether it was raised, and whether its last move ran
// with the DPI scaling suspended.
struct WindowState {
    RECT rect{};
    INT showCommand = -1;
    bool activated = false;
    bool poppedUp = false;
    bool movedUnscaled = false;
};
FOLIO_EXPORT WindowState WindowStateOf(IZKElement* pElement);
// The factor by which the framework scales window positions while its DPI scaling runs.
FOLIO_EXPORT void SetDpiScale(double dScale);

// Closes every open window, forgets the creation failures, sets the display scale back to 100
// and the window positions' factor to 1, shows the arrow, offers the cursor service and forgets
// the member lists' members (zk/MemberListDataSim.h); the aliases stay.
FOLIO_EXPORT void ResetElements();

// --- the look of elements, auto-show panels and cursors ---

// What the element is drawn with (zk/ZKElementLook.h); all empty for another framework's
// element.
struct ElementLook {
    RECT padding{};
    DWORD alignment = 0;
    DWORD textFormat = 0;
    std::wstring cursor;
    bool autoShow = false;
    bool autoShowCallBack = false;
    bool hasAutoShowHost = false;
    std::wstring autoShowHost;  // the host's name
    bool hasBkgDraw = false;
    DWORD bkgColor = 0;
};
FOLIO_EXPORT ElementLook LookOf(IZKElement* pElement);
// The pointer comes over an auto-show panel's host: a panel whose switch is on shows itself
// and tells its callback ZKEvent_AutoShowPanelShown with the bag. False, nothing done, while
// the switch is off.
FOLIO_EXPORT bool ShowAutoShowPanel(IZKElement* pPanel, IJMData* pParam = nullptr);
// The panel tells its callback an event whatever its switch; false without a callback.
FOLIO_EXPORT bool RaiseAutoShowEvent(IZKElement* pPanel, DWORD dwEvent, IJMData* pParam = nullptr);
// The file of the cursor the pointer shows (the cursor service's), empty for the arrow; the
// file a handle was loaded from; back to the arrow.
FOLIO_EXPORT std::wstring CurrentCursorFile();
FOLIO_EXPORT std::wstring CursorFileOf(HCURSOR hCursor);
FOLIO_EXPORT void ResetCursor();
// Takes the cursor service away (Util::ZK::GetService fails) or gives it back.
FOLIO_EXPORT void SetCursorServiceAvailable(bool available);
FOLIO_EXPORT bool CursorServiceAvailable();

// --- pictures and painting ---

// The picture an element shows (zk/ZKTexture.h): its image mode and texture, still the
// element's (null: none).
struct ElementPicture {
    INT imageMode = 0;
    HGTEXTURE texture = nullptr;
};
FOLIO_EXPORT ElementPicture PictureOf(IZKElement* pElement);
// Sends the paint message to the element with a new canvas of its size; the canvas when a
// listener handled it (the caller deletes it), else null.
FOLIO_EXPORT HGCANVAS Paint(IZKElement* pElement);
// Sends a message carrying a point, as the framework sends pointer messages.
FOLIO_EXPORT bool SendPointMessage(IZKElement* pElement, DWORD dwMsg, POINT pt, bool* handled = nullptr);

// --- the text metric ---

// Every character advances by the width of its class; the height is fixed.
// Classes: narrow (ASCII space and punctuation), normal (other characters below U+2E80),
// wide (U+2E80 and above). One character may be given its own width.
struct TextMetric {
    LONG narrow = 4;
    LONG normal = 7;
    LONG wide = 14;
    LONG height = 16;
};
FOLIO_EXPORT void SetTextMetric(const TextMetric& metric);
FOLIO_EXPORT void SetCharWidth(wchar_t ch, LONG width);
// Back to the default metric, every text object available.
FOLIO_EXPORT void ResetText();
// The width the metric gives `pszText`.
FOLIO_EXPORT LONG MeasureWidth(LPCWSTR pszText);
// The height the metric gives a line.
FOLIO_EXPORT LONG TextHeight();

// Makes text-object creation fail, or the object lack its size calculation.
FOLIO_EXPORT void SetTextObjectAvailable(bool available);
FOLIO_EXPORT void SetTextSizeAvailable(bool available);
// How many text objects were created since the last ResetText.
FOLIO_EXPORT int TextObjectsCreated();

}  // namespace zk::sim

// The element of the simulated GUI framework: one class for every element type, answering
// the interfaces of its type (ZKElement.h). Each interface branch is its own base, so an
// element is reached through many base pointers; its canonical IZKElement is the one that
// QueryInterface gives.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "zk/ToolbarObjects.h"
#include "zk/ZKText.h"
#include "zk/ZKElement.h"
#include "zk/ZKSimElementFlags.h"
#include "zk/ZKSimElementLook.h"
#include "zk/ZKSimElementPicture.h"
#include "zk/ZKSimListParts.h"
#include "zk/ZKSimPickerParts.h"
#include "zk/ZKSimTextParts.h"

namespace zk {
class CZKSimEditParts;
}

namespace zk {

enum class ElementType {
    Frame,
    Control,
    Button,
    CheckButton,
    TabControl,
    TabButton,
    MemberList,
    Combo,
    VolumeControl,
    Sidebar,
    Window,
    PopupWindow,
    Image,
    Static,
    MsgView,
    RichText,
    ExtToolbar,
    InputEdit,
    ScrollView,
    InlineEdit,
    ColorPicker,
    WeightPicker,
    ComboList,
    Menu,
};

// The layout tag of a type and back; false for an unknown tag.
const wchar_t* TypeTag(ElementType type);
bool TypeOfTag(const std::wstring& tag, ElementType& type);

class CZKSimElement : public com::CComObjectRootEx,
                      public IZKCheckButton,
                      public TabCtrlElement,
                      public TabButtonElement,
                      public IZKMemberListCtrl,
                      public NetStateCombo,
                      public IVolumeCtrl,
                      public IYKSidebarCtrl,
                      public IYKSidebarNotify,
                      public IYKChatPluginHost,
                      public IZKPopupWin,
                      public TopWindow,
                      public IZKRichText,
                      public IZKExtSourceHost,
                      public ImageElement,
                      public StaticElement,
                      public IZKScrollView,
                      public IZKEventSupporter,
                      public IZKMessageSupporter,
                      public IZKAttributeSupporter,
                      public IZKCalcSizeSupporter,
                      public CZKSimElementLook,
                      public CZKSimElementPicture,
                      public CZKSimElementFlags {
public:
    CZKSimElement(ElementType type, std::wstring name);
    ~CZKSimElement();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv);
    IUnknown* GetUnknown() { return Elem(); }
    // One name for the IUnknown slots of every base; the object wrapper fills them.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override = 0;
    ULONG STDMETHODCALLTYPE AddRef() override = 0;
    ULONG STDMETHODCALLTYPE Release() override = 0;
    // The canonical element interface.
    IZKElement* Elem() { return static_cast<IZKCheckButton*>(this); }
    static CZKSimElement* From(IUnknown* pUnknown);

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IZKElement
    HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) override;
    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR pszName) override;
    HRESULT STDMETHODCALLTYPE GetType(BSTR* pbsType) override;
    HRESULT STDMETHODCALLTYPE GetParent(IZKElement** ppParent) override;
    HRESULT STDMETHODCALLTYPE GetOwner(IZKElement** ppOwner) override;
    HRESULT STDMETHODCALLTYPE AddChild(IZKElement* pChild, INT nPos) override;
    HRESULT STDMETHODCALLTYPE RemoveChild(IZKElement* pChild) override;
    HRESULT STDMETHODCALLTYPE GetChildCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetChild(DWORD dwIndex, IZKElement** ppChild) override;
    HRESULT STDMETHODCALLTYPE GetElementByName(LPCWSTR pszName, IZKElement** ppElement) override;
    HRESULT STDMETHODCALLTYPE SetHidden(BOOL bHidden) override;
    HRESULT STDMETHODCALLTYPE IsHidden(BOOL* pbHidden) override;
    HRESULT STDMETHODCALLTYPE IsVisible(BOOL* pbVisible) override;
    HRESULT STDMETHODCALLTYPE SetEnabled(BOOL bEnabled) override;
    HRESULT STDMETHODCALLTYPE IsEnabled(BOOL* pbEnabled) override;
    HRESULT STDMETHODCALLTYPE SetText(LPCWSTR pszText) override;
    HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE SetTooltip(LPCWSTR pszText) override;
    HRESULT STDMETHODCALLTYPE GetTooltip(BSTR* pbsText) override;
    // ImageElement
    HRESULT STDMETHODCALLTYPE SetImage(LPCWSTR pszPath) override;
    HRESULT STDMETHODCALLTYPE GetImage(BSTR* pbsPath) override;
    HRESULT STDMETHODCALLTYPE SetFace(INT nFace) override;
    HRESULT STDMETHODCALLTYPE GetFace(INT* pnFace) override;
    HRESULT STDMETHODCALLTYPE SetStyle(DWORD dwStyle) override;
    HRESULT STDMETHODCALLTYPE GetStyle(DWORD* pdwStyle) override;
    HRESULT STDMETHODCALLTYPE SetMargins(const RECT* pMargins) override;
    HRESULT STDMETHODCALLTYPE GetMargins(RECT* pMargins) override;
    HRESULT STDMETHODCALLTYPE SetSize(LONG cx, LONG cy) override;
    HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) override;
    HRESULT STDMETHODCALLTYPE SetRect(const RECT* pRect) override;
    HRESULT STDMETHODCALLTYPE GetRect(RECT* pRect) override;
    HRESULT STDMETHODCALLTYPE GetPropertyBag(IJMData** ppBag) override;
    HRESULT STDMETHODCALLTYPE SetPropertyBag(IJMData* pBag) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE IsDestroyed(BOOL* pbDestroyed) override;
    HRESULT STDMETHODCALLTYPE AddDestroyListener(IZKElementDestroyListener* pListener) override;
    HRESULT STDMETHODCALLTYPE RemoveDestroyListener(IZKElementDestroyListener* pListener) override;
    // IZKFrame: the nearest window among the element and its ancestors.
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** ppWin) override;
    // IZKWin
    HRESULT STDMETHODCALLTYPE GetHWND(HWND* phWnd) override;
    HRESULT STDMETHODCALLTYPE Show(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    // IZKPopupWin
    HRESULT STDMETHODCALLTYPE CreatePopup(IZKElement* pParent) override;
    HRESULT STDMETHODCALLTYPE BeginUpdate() override;
    HRESULT STDMETHODCALLTYPE EndUpdate() override;
    // MoveTo: TopWindow's serves both
    HRESULT STDMETHODCALLTYPE SetBkImage(LPCWSTR pszPath) override;
    // TopWindow
    HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE PopUp() override;
    HRESULT STDMETHODCALLTYPE ShowWindow(INT nCmdShow) override;
    HRESULT STDMETHODCALLTYPE DestroyWindow(INT nFlag) override;
    // IVolumeCtrl beyond SetUin (each call recorded)
    HRESULT STDMETHODCALLTYPE InitCtrl(DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE SetDevState(DWORD dwDevice, DWORD dwState) override;
    HRESULT STDMETHODCALLTYPE SetDynamicVolume(DWORD dwDevice, DWORD dwLevel) override;
    HRESULT STDMETHODCALLTYPE SetVolume(DWORD dwDevice, DWORD dwVolume) override;
    HRESULT STDMETHODCALLTYPE SetSpkButtonImage(LPCWSTR pszImage, LPCWSTR pszImage2) override;
    HRESULT STDMETHODCALLTYPE SetButtonText(DWORD dwDevice, LPCWSTR pszText) override;
    HRESULT STDMETHODCALLTYPE SetMicEnergy(DWORD dwEnergy) override;
    HRESULT STDMETHODCALLTYPE GetMicDevState(WORD* pwState) override;
    // TabCtrlElement
    HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetItem(DWORD dwIndex, IZKElement** ppItem) override;
    HRESULT STDMETHODCALLTYPE SetPageContainer(IZKElement* pContainer) override;
    HRESULT STDMETHODCALLTYPE SetPageFactory(IZKTabPageFactory* pFactory) override;
    HRESULT STDMETHODCALLTYPE AddTab(IZKElement* pButton, IZKElement* pPage) override;
    HRESULT STDMETHODCALLTYPE RemoveTab(LPCWSTR pszName) override;
    HRESULT STDMETHODCALLTYPE SelectTab(IZKElement* pButton) override;
    HRESULT STDMETHODCALLTYPE GetSelectedTab(IZKElement** ppButton) override;
    // TabButtonElement
    HRESULT STDMETHODCALLTYPE SetTabState(INT nState) override;
    HRESULT STDMETHODCALLTYPE GetTabState(INT* pnState) override;
    // IZKMemberListCtrl
    HRESULT STDMETHODCALLTYPE GetMemberCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetJoinedCount(DWORD* pdwCount) override;
    void SetMemberCounts(DWORD dwMembers, DWORD dwJoined) {
        m_dwMemberCount = dwMembers;
        m_dwJoinedCount = dwJoined;
    }
    // IYKSidebarCtrl
    HRESULT STDMETHODCALLTYPE GetSidebarLogic(IUnknown** ppLogic) override;
    HRESULT STDMETHODCALLTYPE SetSidebarLogic(IUnknown* pLogic) override;
    HRESULT STDMETHODCALLTYPE SetSizeChangeSink(IYKSidebarSizeChangeSink* pSink) override;
    IYKSidebarSizeChangeSink* SizeChangeSink() const { return m_spSizeSink.p(); }
    void SetSizeWish(IJMData* pWish) { m_spSizeWish = pWish; }
    // IYKSidebarNotify: recorded (sim.h)
    HRESULT STDMETHODCALLTYPE Notify(DWORD dwCode, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetEventValues(DWORD*, DWORD*) override { return E_NOTIMPL; }
    // IZKMemberListCtrl
    HRESULT STDMETHODCALLTYPE CreateList(IZKElement* pParent, DWORD dwReserved) override;
    HRESULT STDMETHODCALLTYPE SetListName(BSTR bsName) override;
    HRESULT STDMETHODCALLTYPE SetModeFlag(DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE SetItemSource(IUnknown* pSource) override;
    HRESULT STDMETHODCALLTYPE GetAttachData(IUnknown** ppData) override;
    HRESULT STDMETHODCALLTYPE SetListMode(INT nMode, DWORD dwUin, GUID guidMode) override;
    // IZKRichText: recorded; the runs' and links' texts are appended to the element's text
    HRESULT STDMETHODCALLTYPE SetRichSetting(INT nSetting, LONG nValue) override;
    HRESULT STDMETHODCALLTYPE SetDefaultFont(IUnknown* pFont) override;
    HRESULT STDMETHODCALLTYPE AppendRun(LPCWSTR pszText, DWORD dwColor, LPCWSTR pszCursor) override;
    HRESULT STDMETHODCALLTYPE AppendLink(LPCWSTR pszNodeType, LPCWSTR pszText, LPCWSTR pszLinkId) override;
    bool HasLink(const std::wstring& id) const;
    // IZKExtSourceHost
    HRESULT STDMETHODCALLTYPE SetExtSource(IUnknown* pSource) override;
    HRESULT STDMETHODCALLTYPE GetExtSource(IUnknown** ppSource) override;
    // IZKScrollView
    HRESULT STDMETHODCALLTYPE SetScrolling(BOOL bScrolling) override;
    HRESULT STDMETHODCALLTYPE IsScrolling(BOOL* pbScrolling) override;
    HRESULT STDMETHODCALLTYPE CanScroll(BOOL* pbCan) override;
    HRESULT STDMETHODCALLTYPE GetScrollPos(POINT* pPos) override;
    HRESULT STDMETHODCALLTYPE SetScrollPos(const POINT* pPos) override;
    HRESULT STDMETHODCALLTYPE GetHScrollBar(IZKElement** ppBar) override;
    HRESULT STDMETHODCALLTYPE SetScrollStep(LONG cx, LONG cy) override;
    HRESULT STDMETHODCALLTYPE GetScrollStep(SIZE* pStep) override;
    // IZKEventSupporter
    HRESULT STDMETHODCALLTYPE AddEventListener(DWORD dwEventId, IZKEventListener* pListener) override;
    HRESULT STDMETHODCALLTYPE RemoveEventListener(DWORD dwEventId, IZKEventListener* pListener) override;
    HRESULT STDMETHODCALLTYPE RemoveAllEventListener(IZKEventListener* pListener) override;
    HRESULT STDMETHODCALLTYPE FireEvent(DWORD dwEventId, IJMData* pParam) override;
    HRESULT STDMETHODCALLTYPE AddNameEventListener(LPCWSTR pszEventName, IZKEventListener* pListener) override;
    HRESULT STDMETHODCALLTYPE FireNameEvent(LPCWSTR pszEventName, IJMData* pParam) override;
    // NetStateCombo and IVolumeCtrl (each call recorded)
    HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin, DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE SetShowMode(DWORD dwMode) override;
    HRESULT STDMETHODCALLTYPE SetNetLevel(DWORD dwLevel) override;
    HRESULT STDMETHODCALLTYPE SetStartTime(DWORD dwTime) override;
    HRESULT STDMETHODCALLTYPE StartClock(BOOL bStart) override;
    // IZKAttributeSupporter
    HRESULT STDMETHODCALLTYPE SetAttribute(LPCWSTR pszName, LPCWSTR pszValue) override;
    HRESULT STDMETHODCALLTYPE GetAttribute(LPCWSTR pszName, BSTR* pbsValue) override;
    // IZKCalcSizeSupporter (of an element that stands for no control): a static text wants
    // its text on one line at the text metric (the width limit does not cut it: a line is as
    // wide as it is), padding included; a horizontal frame the sum of its shown children's
    // own widths (their wishes where they have none) and margins; any other element its own size. Limits other than -1 cut the rest.
    HRESULT STDMETHODCALLTYPE CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) override;
    SIZE WantedSize() const;
    // IZKMessageSupporter
    HRESULT STDMETHODCALLTYPE AddMessageListener(IZKMessageListener* pListener) override;
    HRESULT STDMETHODCALLTYPE RemoveMessageListener(IZKMessageListener* pListener) override;
    HRESULT STDMETHODCALLTYPE SendMessage(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                          BOOL* pbHandled) override;

    // --- inside the framework ---
    ElementType Type() const { return m_type; }
    CZKSimTextParts* TextParts() const { return m_pTextParts.get(); }
    CZKSimListParts* ListParts() const { return m_pListParts.get(); }
    CZKSimPickerParts* PickerParts() const { return m_pPickerParts.get(); }
    bool IsWindow() const { return m_type == ElementType::Window || m_type == ElementType::PopupWindow; }
    bool Destroyed() const { return m_bDestroyed; }
    const std::wstring& Name() const { return m_name; }
    const std::wstring& Text() const { return m_text; }
    const std::wstring& Tooltip() const { return m_tooltip; }
    const std::wstring& Image() const { return m_image; }
    bool HiddenFlag() const { return m_bHidden != FALSE; }
    bool EnabledFlag() const { return m_bEnabled != FALSE; }
    bool VisibleFlag() const;
    INT Face() const { return m_nFace; }
    HWND Hwnd() const { return m_hWnd; }
    int Updates() const { return m_nUpdates; }
    bool Updating() const { return m_nUpdateDepth > 0; }
    const std::wstring& BkImage() const { return m_bkImage; }
    RECT Rect() const { return m_rect; }
    // What the layout pass reads and writes (ZKLayout.h): the rectangle code gave the element
    // (its own place), its size and margins, and the rectangle the pass gives it.
    bool Placed() const { return m_bPlaced; }
    RECT Place() const { return m_place; }
    SIZE OwnSize() const { return m_size; }
    RECT MarginsRect() const { return m_margins; }
    void SetLaidOutRect(const RECT& rc) { m_rect = rc; }
    CZKSimElement* Parent() const { return m_pParent; }
    const std::vector<CJMComPtr<CZKSimElement>>& Children() const { return m_children; }
    CZKSimElement* FindDescendant(const std::wstring& name);
    // Elements built from a layout know the layout's root as their owner (not held).
    void SetOwner(CZKSimElement* pOwner);
    // The control the element stands for: the element answers the control's interfaces it
    // lacks itself. Not held, unless bKeep (a control a layout node made: held until the
    // element is destroyed).
    void SetController(IUnknown* pController, bool bKeep);
    IUnknown* Controller() const { return m_pController; }
    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::map<std::wstring, std::wstring>& Attributes() const { return m_attributes; }
    // The listener counts, for the dumps and the tests.
    std::size_t EventListenerCount() const { return m_eventListeners.size(); }
    std::size_t DestroyListenerCount() const { return m_destroyListeners.size(); }
    std::size_t MessageListenerCount() const { return m_messageListeners.size(); }
    // What a top window went through: the last show command (-1 none), whether a show
    // activated it, whether it was raised, and whether its last move ran with the DPI
    // scaling suspended.
    INT LastShowCommand() const { return m_nShowCmd; }
    bool Activated() const { return m_bActivated; }
    bool PoppedUp() const { return m_bPoppedUp; }
    bool MovedUnscaled() const { return m_bMovedUnscaled; }
    // A member list's settings.
    DWORD ListModeFlag() const { return m_dwListModeFlag; }
    INT ListMode() const { return m_nListMode; }
    DWORD ListUin() const { return m_dwListUin; }
    const GUID& ListModeId() const { return m_guidListMode; }
    IUnknown* ItemSource() const { return m_spItemSource.p(); }
    // The frame operations and, of a rich edit, its operations; null for an element that is no frame.
    CZKSimEditParts* Parts() const { return m_pParts.get(); }
    // A scroll view's switch and position.
    bool ScrollingFlag() const { return m_bScrolling != FALSE; }
    POINT ScrollPos() const { return m_scrollPos; }

private:
    ElementType m_type;
    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_tooltip;
    std::wstring m_image;
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    INT m_nFace = 0;
    DWORD m_dwStyle = 0;
    RECT m_margins{};
    SIZE m_size{};
    RECT m_rect{};   // laid out
    RECT m_place{};  // given by code; the size follows a later SetSize
    bool m_bPlaced = false;
    HWND m_hWnd = nullptr;
    INT m_nShowCmd = -1;
    bool m_bActivated = false;
    bool m_bPoppedUp = false;
    bool m_bMovedUnscaled = false;
    int m_nUpdates = 0;      // finished BeginUpdate/EndUpdate pairs
    int m_nUpdateDepth = 0;
    std::wstring m_bkImage;
    bool m_bDestroyed = false;
    CJMComPtr<IJMData> m_spBag;
    CJMComPtr<IUnknown> m_spSidebarLogic;  // of a sidebar control
    CJMComPtr<IYKSidebarSizeChangeSink> m_spSizeSink;
    CJMComPtr<IJMData> m_spSizeWish;  // what query 138 answers
    CJMComPtr<IUnknown> m_spItemSource;    // of a member list
    CJMComPtr<IUnknown> m_spListData;      // of a member list: what its users attach to
    DWORD m_dwListModeFlag = 0;
    INT m_nListMode = 0;
    DWORD m_dwListUin = 0;
    GUID m_guidListMode{};
    // Of a tab control: the page container, the page factory, each tab's page, the selection.
    CJMComPtr<IZKElement> m_spPageContainer;
    CJMComPtr<IZKTabPageFactory> m_spPageFactory;
    std::vector<std::pair<CJMComPtr<IZKElement>, CJMComPtr<IZKElement>>> m_tabs;
    CJMComPtr<IZKElement> m_spSelectedTab;
    INT m_nTabState = 0;  // of a tab button
    // Of a scroll view: the switch, the position and the scroll bar (made on first request).
    BOOL m_bScrolling = FALSE;
    POINT m_scrollPos{};
    SIZE m_scrollStep{};
    CJMComPtr<IZKElement> m_spHScrollBar;
    LONG ScrollOverhang() const;
    LONG ScrollOverhangDown() const;
    DWORD m_dwMemberCount = 0, m_dwJoinedCount = 0;  // of a member list
    std::vector<std::wstring> m_linkIds;   // of a rich text
    CJMComPtr<IUnknown> m_spExtSource;     // of an extension tool bar
    std::vector<std::string> m_calls;
    WORD m_wMicDevState = 3;  // the volume control's microphone device
    std::map<std::wstring, std::wstring> m_attributes;
    CZKSimElement* m_pParent = nullptr;  // the parent holds its children, not the reverse
    std::vector<CJMComPtr<CZKSimElement>> m_children;
    // Lets the descendants of a layout ask for their owner without holding it.
    std::shared_ptr<CZKSimElement*> m_spSelf;
    std::weak_ptr<CZKSimElement*> m_wpOwner;
    IUnknown* m_pController = nullptr;  // identity; held only through m_spKeptController
    CJMComPtr<IUnknown> m_spKeptController;
    bool m_bAskingController = false;
    std::vector<std::pair<DWORD, CJMComPtr<IZKEventListener>>> m_eventListeners;
    std::vector<std::pair<std::wstring, CJMComPtr<IZKEventListener>>> m_nameListeners;
    std::vector<CJMComPtr<IZKElementDestroyListener>> m_destroyListeners;
    std::vector<CJMComPtr<IZKMessageListener>> m_messageListeners;
    std::unique_ptr<CZKSimEditParts> m_pParts;
    std::unique_ptr<CZKSimTextParts> m_pTextParts;
    std::unique_ptr<CZKSimListParts> m_pListParts;
    std::unique_ptr<CZKSimPickerParts> m_pPickerParts;
};

// A new element of that type with one reference for the caller; a window is open from now
// on until it is closed or destroyed.
CJMComPtr<CZKSimElement> NewSimElement(ElementType type, const std::wstring& name);
// The factor the framework scales window positions by while its DPI scaling runs (1 at
// start), and whether the scaling is suspended now.
double& DpiScaleFactor();
bool DpiScaleSuspended();
int& DpiSuspendDepthOf();
// The open windows in opening order.
std::vector<CJMComPtr<CZKSimElement>> OpenWindows();
// Closes every open window (their elements are destroyed).
void CloseAllWindows();

}  // namespace zk

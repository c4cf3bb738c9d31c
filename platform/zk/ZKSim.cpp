// The control surface over the element trees: creation, finding, the user's clicks, state
// and dumps.
#include <sstream>

#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"
#include "zk/MemberListDataSim.h"

namespace zk::sim {

namespace {

// A null name becomes an empty one. When NewSimElement gives nothing, the result is null and the
// parent is left untouched; otherwise the parent, if given, has the element as a child before the
// caller sees it.
CJMComPtr<IZKElement> Make(ElementType type, LPCWSTR pszName, IZKElement* pParent) {
    CJMComPtr<CZKSimElement> element = NewSimElement(type, pszName != nullptr ? pszName : L"");
    if (!element) return nullptr;
    if (pParent != nullptr) pParent->AddChild(element->Elem(), 0);
    return CJMComPtr<IZKElement>(element->Elem());
}

// Make hands back only IZKElement, so NewFrame and NewWin come through here to get the interface
// they return.
template <class I>
CJMComPtr<I> As(const CJMComPtr<IZKElement>& element) {
    return com::QueryTo<I>(element.p());
}

// The root is tested before its descendants, so it wins when one of them bears the same name. A
// null root finds nothing, which lets callers pass on the result of From unchecked.
CZKSimElement* FindFrom(CZKSimElement* root, const std::wstring& name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    return root->FindDescendant(name);
}

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }

// Writes one line for the element, then its children in order, each level two spaces further in: a
// grandchild of the dumped root has depth 2 and starts after four spaces.
void Dump(CZKSimElement* element, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << Utf8(element->Name()) << " ("
        << Utf8(TypeTag(element->Type())) << ")";
    // Only one of the two words is printed. A hidden element that is also invisible shows just
    // "hidden".
    if (element->HiddenFlag())
        out << " hidden";
    else if (!element->VisibleFlag())
        out << " invisible";
    if (!element->EnabledFlag()) out << " disabled";
    // Face 0 and empty texts are left out, so what a line does show differs from those plain
    // values.
    if (element->Face() != 0) out << " face=" << element->Face();
    if (!element->Text().empty()) out << " text=\"" << Utf8(element->Text()) << "\"";
    if (!element->Image().empty()) out << " image=\"" << Utf8(element->Image()) << "\"";
    out << '\n';
    for (const auto& child : element->Children()) Dump(child.p(), depth + 1, out);
}

}  // namespace

// An unknown tag returns null before an element is made, so the parent gains no child.
CJMComPtr<IZKElement> NewTypedElement(const std::wstring& tag, LPCWSTR pszName, IZKElement* pParent) {
    ElementType type{};
    if (!TypeOfTag(tag, type)) return nullptr;
    return Make(type, pszName, pParent);
}

CJMComPtr<IZKElement> NewElement(LPCWSTR pszName, IZKElement* pParent) {
    return Make(ElementType::Static, pszName, pParent);
}

CJMComPtr<IZKFrame> NewFrame(LPCWSTR pszName, IZKElement* pParent) {
    return As<IZKFrame>(Make(ElementType::Frame, pszName, pParent));
}

// A window is made without a parent and so is the root of its own tree.
CJMComPtr<IZKWin> NewWin(LPCWSTR pszName) { return As<IZKWin>(Make(ElementType::Window, pszName, nullptr)); }

CJMComPtr<IZKElement> FindElement(IZKElement* pRoot, const std::wstring& name) {
    CZKSimElement* found = FindFrom(CZKSimElement::From(pRoot), name);
    return found != nullptr ? CJMComPtr<IZKElement>(found->Elem()) : nullptr;
}

namespace {

// The bag value under `key` as text: a number in decimal, a text as it is; empty when absent.
std::wstring BagValueText(IJMData* pBag, const char* key) {
    // Any result other than S_OK counts as absent, a success code such as S_FALSE included.
    if (pBag == nullptr || pBag->HasField(key) != S_OK) return L"";
    ULONGLONG u64 = 0;
    // The numeric reads come before the text read and the first that succeeds decides the form, so
    // a stored number 42 compares equal to the text L"42".
    if (SUCCEEDED(pBag->GetUInt64(key, &u64))) return std::to_wstring(u64);
    INT n = 0;
    if (SUCCEEDED(pBag->GetInt(key, &n))) return std::to_wstring(n);
    DWORD dw = 0;
    if (SUCCEEDED(pBag->GetDWord(key, &dw))) return std::to_wstring(dw);
    CJMStringW text;
    if (Util::Data::GetJMDataStr(pBag, key, text)) return text.GetString();
    return L"";
}

// Searches depth first below the element; the element itself is not tested. Each child is checked
// before its own subtree, so the first match in dump order is returned. Since BagValueText gives
// empty text for an absent key, an empty value matches the first child that has a bag without that
// key.
CZKSimElement* FindByBag(CZKSimElement* element, const std::string& key, const std::wstring& value) {
    if (element == nullptr) return nullptr;
    for (const CJMComPtr<CZKSimElement>& child : element->Children()) {
        CJMComPtr<IJMData> spBag;
        if (child->GetPropertyBag(&spBag) == S_OK && spBag && BagValueText(spBag, key.c_str()) == value)
            return child.p();
        if (CZKSimElement* found = FindByBag(child.p(), key, value)) return found;
    }
    return nullptr;
}

}  // namespace

CJMComPtr<IZKElement> FindByBagValue(IZKElement* pRoot, const std::string& key, const std::wstring& value) {
    CZKSimElement* found = FindByBag(CZKSimElement::From(pRoot), key, value);
    return found != nullptr ? CJMComPtr<IZKElement>(found->Elem()) : nullptr;
}

// Windows are tried in the order zk::OpenWindows gives them, and the first one holding the name
// ends the search, even if a later window has an element of the same name.
CJMComPtr<IZKElement> FindInOpenWindows(const std::wstring& name) {
    for (const auto& win : zk::OpenWindows())
        if (CZKSimElement* found = FindFrom(win.p(), name)) return CJMComPtr<IZKElement>(found->Elem());
    return nullptr;
}

std::vector<CJMComPtr<IZKWin>> OpenWindows() {
    std::vector<CJMComPtr<IZKWin>> out;
    // The zk:: qualifier is needed: an unqualified call here would find this very function and
    // recurse without end.
    for (const auto& win : zk::OpenWindows()) out.push_back(com::QueryTo<IZKWin>(win->Elem()));
    return out;
}

// The type is tested before the counts are written, so false means that nothing was changed.
bool SetMemberListCounts(IZKElement* pList, DWORD dwMembers, DWORD dwJoined) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pList));
    if (!element || element->Type() != ElementType::MemberList) return false;
    element->SetMemberCounts(dwMembers, dwJoined);
    return true;
}

// Raises the click first, then the change a check button or a push-style element makes. True means
// that the click was raised; it does not tell what the handlers did or whether the later events
// followed.
bool Click(IZKElement* pElement) {
    // The counted pointer keeps the object alive while handlers run, since they may release the
    // last other reference to it. The plain pointers in the reading functions below are enough
    // because they raise no events.
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element || element->Destroyed() || !element->VisibleFlag() || !element->EnabledFlag()) return false;
    element->FireEvent(ZKEvent_Click, nullptr);
    // The click handler may have destroyed the element, so this is asked again before the face is
    // touched.
    if (element->Type() == ElementType::CheckButton && !element->Destroyed()) {
        // Face 0 becomes 1 and any other face becomes 0, so two clicks on an unchecked button
        // raise nFace 1 and then nFace 0.
        const INT nFace = element->Face() == 0 ? 1 : 0;
        // The face is set before the event, so a listener that reads the element sees the same
        // value as in the bag.
        element->SetFace(nFace);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) spBag->SetInt("nFace", nFace);
        element->FireEvent(ZKEvent_CheckChanged, spBag);
    }
    // The style is read after the click event, so a change made by its handler already counts.
    DWORD dwStyle = 0;
    element->GetStyle(&dwStyle);
    if ((dwStyle & ZKStyle_PushButton) != 0 && !element->Destroyed()) {
        // The push state is kept in the face alone: any face but ZKFace_Down counts as released. A
        // released element goes to ZKFace_Down and reports TRUE; the next click puts it at 0 and
        // reports FALSE.
        const BOOL bPushed = element->Face() != ZKFace_Down ? TRUE : FALSE;
        element->SetFace(bPushed ? ZKFace_Down : 0);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) spBag->SetBool("bPushed", bPushed);
        element->FireEvent(ZKEvent_PushChanged, spBag);
    }
    return true;
}

// A null controller is refused, so this cannot be used to take a controller away.
bool KeepController(IZKElement* pElement, IUnknown* pController) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element || pController == nullptr) return false;
    element->SetController(pController, true);
    return true;
}

// Unlike Click, this looks at no flags: the event is raised on a disabled, invisible or destroyed
// element too.
bool FireEvent(IZKElement* pElement, DWORD dwEventId, IJMData* pParam) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element) return false;
    element->FireEvent(dwEventId, pParam);
    return true;
}

// The result tells whether there was an element to send to; *handled tells whether the message was
// taken.
bool SendMessage(IZKElement* pElement, DWORD dwMsg, DWORD dwKeyCode, bool* handled) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    // Cleared before the early return, so the caller reads a defined value even without an
    // element.
    if (handled != nullptr) *handled = false;
    if (!element) return false;
    tagZKMessage msg;
    msg.dwMsg = dwMsg;
    msg.dwKeyCode = dwKeyCode;
    BOOL bHandled = FALSE;
    element->SendMessage(&msg, 0, 0, &bHandled);
    if (handled != nullptr) *handled = bHandled != FALSE;
    return true;
}

// Moves only the vertical position. With a step of 20 and the view at 40, 3 steps give 100 and -1
// gives 20. No limit is applied to the sum here; it goes to SetScrollPos as it is.
bool ScrollSteps(IZKElement* pView, LONG nSteps) {
    CJMComPtr<IZKScrollView> spView = com::QueryTo<IZKScrollView>(pView);
    if (!spView) return false;
    SIZE step{};
    POINT pos{};
    spView->GetScrollStep(&step);
    spView->GetScrollPos(&pos);
    pos.y += nSteps * step.cy;
    spView->SetScrollPos(&pos);
    return true;
}

// A snapshot: later changes to the element do not show in it. A null element gives the default
// state.
ElementState StateOf(IZKElement* pElement) {
    ElementState state;
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr) return state;
    state.name = element->Name();
    state.type = TypeTag(element->Type());
    state.hidden = element->HiddenFlag();
    state.visible = element->VisibleFlag();
    state.enabled = element->EnabledFlag();
    state.destroyed = element->Destroyed();
    state.face = element->Face();
    state.text = element->Text();
    state.tooltip = element->Tooltip();
    state.image = element->Image();
    // A root keeps the default parentName, which is how a caller can tell it from a child.
    if (element->Parent() != nullptr) state.parentName = element->Parent()->Name();
    CJMComPtr<IZKElement> spOwner;
    if (element->GetOwner(&spOwner) == S_OK && spOwner) state.ownerName = CZKSimElement::From(spOwner)->Name();
    return state;
}

namespace {
// Built at first use, so the list is ready whenever the first call comes, even from another
// static's constructor.
std::vector<SidebarNotification>& Notifications() {
    static std::vector<SidebarNotification> notifications;
    return notifications;
}
}  // namespace

// Hands out a copy, so the caller can go through it while further notifications are recorded.
std::vector<SidebarNotification> SidebarNotifications() { return Notifications(); }
void ClearSidebarNotifications() { Notifications().clear(); }
void RecordSidebarNotification(SidebarNotification notification) { Notifications().push_back(std::move(notification)); }

namespace {
// Stands for the chat that asks for a size. RequestSidebarSize fills both fields before the sink
// sees the object; the getters only read them back.
class CSidebarSender : public com::CComObjectRootEx, public IYKSidebarSender {
public:
    FOLIO_COM_MAP(CSidebarSender, IYKSidebarSender)
    DWORD dwUin = 0;
    INT nChatType = 0;
    HRESULT STDMETHODCALLTYPE GetChatUin(DWORD* p) override {
        if (p == nullptr) return E_POINTER;
        *p = dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChatType(INT* p) override {
        if (p == nullptr) return E_POINTER;
        *p = nChatType;
        return S_OK;
    }
};
}  // namespace

bool SetSidebarSizeWish(IZKElement* pSidebar, INT nSuitWidth, INT nSuitHeight, INT nSizeX, INT nSizeY, INT bShow) {
    CZKSimElement* element = CZKSimElement::From(pSidebar);
    if (element == nullptr) return false;
    CJMComPtr<IJMData> spWish = Util::Data::NewData();
    spWish->SetInt("nSideBarSuitWidth", nSuitWidth);
    spWish->SetInt("nSideBarSuitHeight", nSuitHeight);
    spWish->SetInt("nSizeX", nSizeX);
    spWish->SetInt("nSizeY", nSizeY);
    // A negative bShow leaves the field out of the bag, so "no wish" stays distinct from 0, a wish
    // not to show.
    if (bShow >= 0) spWish->SetBool("bShow", bShow);
    // Each call hands over a new bag, so no field of an earlier wish carries over.
    element->SetSizeWish(spWish);
    return true;
}

// Plays the sidebar's side of a size request. False means that there was no element, no registered
// sink or no sender object, and that nothing was called.
bool RequestSidebarSize(IZKElement* pSidebar, DWORD dwUin, INT nChatType, BOOL* pbFlag) {
    CZKSimElement* element = CZKSimElement::From(pSidebar);
    if (element == nullptr || element->SizeChangeSink() == nullptr) return false;
    CJMComPtr<com::CComObjectNoLock<CSidebarSender>> spSender;
    if (FAILED(com::MakeObject(spSender))) return false;
    spSender->dwUin = dwUin;
    spSender->nChatType = nChatType;
    // A reference of its own keeps the sink alive if it is unregistered during the call.
    CJMComPtr<IYKSidebarSizeChangeSink> spSink(element->SizeChangeSink());
    // TRUE is what the caller gets when the sink leaves the flag alone.
    BOOL bFlag = TRUE;
    spSink->OnSidebarPreSizeChange(static_cast<IYKSidebarSender*>(spSender.p()), &bFlag);
    if (pbFlag != nullptr) *pbFlag = bFlag;
    return true;
}

MemberListState MemberListOf(IZKElement* pElement) {
    MemberListState state;
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr) return state;
    state.dwModeFlag = element->ListModeFlag();
    state.spItemSource = element->ItemSource();
    state.nListMode = element->ListMode();
    state.dwListUin = element->ListUin();
    state.guidListMode = element->ListModeId();
    return state;
}

std::vector<std::string> ControlCallsOf(IZKElement* pElement) {
    CZKSimElement* element = CZKSimElement::From(pElement);
    return element != nullptr ? element->Calls() : std::vector<std::string>{};
}

WindowState WindowStateOf(IZKElement* pElement) {
    WindowState state;
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr) return state;
    state.rect = element->Rect();
    state.showCommand = element->LastShowCommand();
    state.activated = element->Activated();
    state.poppedUp = element->PoppedUp();
    state.movedUnscaled = element->MovedUnscaled();
    return state;
}

// Zero, negative and NaN scales all fail the comparison and become 1.0; 1.5 is kept.
void SetDpiScale(double dScale) { DpiScaleFactor() = dScale > 0 ? dScale : 1.0; }

// An empty result means either that the attribute is absent or that its value is empty.
std::wstring AttributeOf(IZKElement* pElement, const std::wstring& name) {
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr) return L"";
    auto it = element->Attributes().find(name);
    return it != element->Attributes().end() ? it->second : L"";
}

CJMComPtr<IZKElement> ParentOf(IZKElement* pElement) {
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr || element->Parent() == nullptr) return nullptr;
    return CJMComPtr<IZKElement>(element->Parent()->Elem());
}

// The result holds a reference to each child, so the caller may change the tree while going
// through it.
std::vector<CJMComPtr<IZKElement>> ChildrenOf(IZKElement* pElement) {
    std::vector<CJMComPtr<IZKElement>> out;
    if (CZKSimElement* element = CZKSimElement::From(pElement))
        for (const auto& child : element->Children()) out.emplace_back(child->Elem());
    return out;
}

ListenerCounts ListenersOf(IZKElement* pElement) {
    ListenerCounts counts;
    if (CZKSimElement* element = CZKSimElement::From(pElement)) {
        counts.events = element->EventListenerCount();
        counts.destroy = element->DestroyListenerCount();
        counts.messages = element->MessageListenerCount();
    }
    return counts;
}

std::string DumpTree(IZKElement* pRoot) {
    std::ostringstream out;
    if (CZKSimElement* root = CZKSimElement::From(pRoot)) Dump(root, 0, out);
    return out.str();
}

// The position is the top-left corner of the element's rectangle.
PopupState PopupStateOf(IZKElement* pElement) {
    PopupState state;
    CZKSimElement* element = CZKSimElement::From(pElement);
    if (element == nullptr) return state;
    state.updates = element->Updates();
    state.updating = element->Updating();
    state.x = element->Rect().left;
    state.y = element->Rect().top;
    state.bkImage = element->BkImage();
    return state;
}

// Puts back the state that outlives a single element. Recorded sidebar notifications are not
// cleared here; ClearSidebarNotifications does that.
void ResetElements() {
    CloseAllWindows();
    ClearCreationFailures();
    // The scale is held in two settings, this factor and the SetDPIScale value, so both are put
    // back together.
    DpiScaleFactor() = 1.0;
    SetDPIScale(100);
    ResetCursor();
    SetCursorServiceAvailable(true);
    ResetMemberData();
}

}  // namespace zk::sim

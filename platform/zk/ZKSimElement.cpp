/*
 * Implements an in-memory UI element whose ElementType decides which COM interfaces it answers, so
 * that one class stands for frames, buttons, lists, edits and windows alike. A parent holds
 * counted references to its children, and a change to the tree, a size, a margin, a place,
 * visibility or a layout attribute ends in Relayout. Many control operations only append a line of
 * text to m_calls, which serves as the element's call log. Events and messages walk copies of the
 * listener lists, so listeners may change the element while they run. Windows are also held by a
 * process-wide list until Destroy, which notifies listeners, destroys the children, leaves the
 * parent and then gives up what the element holds. After Destroy the element refuses new children
 * and listeners.
 */
#include "zk/ZKSimElement.h"
#include "zk/ZKSimMemberListData.h"

#include "zk/ZKSimEditParts.h"

#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKLayout.h"

#include "hearth/StrConv.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "com/ComTypes.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "win/DisplaySim.h"
#include "win/sim.h"
#include "zk/sim.h"

namespace zk {

namespace {

// The framework's window-command message and the commands in its command field.
constexpr DWORD kMsgWinCommand = 930;
// These equal the Win32 system command values SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE; SendMessage
// compares them with the message's dwWParam.
constexpr DWORD kCmdMinimise = 0xF020;
constexpr DWORD kCmdMaximise = 0xF030;
constexpr DWORD kCmdRestore = 0xF120;

// One row serves both directions: TypeTag reads it from type to tag, TypeOfTag from tag to type.
struct TagOfType {
    ElementType type;
    const wchar_t* tag;
};

// A new ElementType needs a row here. Without one, TypeTag gives an empty string for it and
// TypeOfTag can't produce it from a layout.
constexpr TagOfType kTags[] = {
    {ElementType::Frame, L"frame"},
    {ElementType::Control, L"control"},
    {ElementType::Button, L"button"},
    {ElementType::CheckButton, L"checkbutton"},
    {ElementType::TabControl, L"tabcontrol"},
    {ElementType::TabButton, L"tabbutton"},
    {ElementType::MemberList, L"memberlist"},
    {ElementType::Combo, L"combo"},
    {ElementType::VolumeControl, L"volumecontrol"},
    {ElementType::Sidebar, L"sidebar"},
    {ElementType::Window, L"window"},
    {ElementType::PopupWindow, L"popupwindow"},
    {ElementType::Image, L"image"},
    {ElementType::Static, L"static"},
    {ElementType::MsgView, L"msgview"},
    {ElementType::RichText, L"richtext"},
    {ElementType::ExtToolbar, L"exttoolbar"},
    {ElementType::InputEdit, L"inputedit"},
    {ElementType::ScrollView, L"scrollview"},
    {ElementType::InlineEdit, L"inlineedit"},
    {ElementType::ColorPicker, L"colorpicker"},
    {ElementType::WeightPicker, L"weightpicker"},
    {ElementType::ComboList, L"combolist"},
    {ElementType::Menu, L"menu"},
};

// Images and static texts are the two leaf types that answer neither IZKFrame nor the edit parts.
// The other types, windows included, count as frames.
bool IsFrameType(ElementType t) { return t != ElementType::Image && t != ElementType::Static; }
// A plain frame is not a control, but windows, menus and scroll views are, because the test
// excludes just Image, Static and Frame.
bool IsControlType(ElementType t) { return IsFrameType(t) && t != ElementType::Frame; }
bool IsButtonType(ElementType t) {
    return t == ElementType::Button || t == ElementType::CheckButton || t == ElementType::TabButton;
}
bool IsWindowType(ElementType t) { return t == ElementType::Window || t == ElementType::PopupWindow; }

// The windows the framework keeps open, each held until it is closed or destroyed. UI thread only.
struct WindowWorld {
    // These counted references keep a window alive when the code that made it keeps no pointer of
    // its own.
    std::vector<CJMComPtr<CZKSimElement>> open;
};

WindowWorld& Windows() {
    static auto* world = new WindowWorld;  // never destroyed: read until the process ends
    return *world;
}

// Called at the end of Destroy. A window that is not in the list is ignored, so the call may be
// repeated.
void ForgetWindow(CZKSimElement* pWin) {
    auto& open = Windows().open;
    auto it = std::find_if(open.begin(), open.end(), [pWin](const auto& w) { return w.p() == pWin; });
    if (it == open.end()) return;
    CJMComPtr<CZKSimElement> keep = *it;  // released after the list no longer names it
    open.erase(it);
}

// Null is treated as empty text, so the call log can be built from optional arguments without a
// check at each caller.
std::string Utf8Text(LPCWSTR pszText) { return hearth::WideToUtf8(pszText != nullptr ? pszText : L""); }

// The caller owns the new BSTR and frees it with SysFreeString. Empty text gives an allocated
// empty string, not null, and the copy ends at the first embedded null character, since it is made
// from c_str().
HRESULT CopyText(const std::wstring& text, BSTR* pbs) {
    if (pbs == nullptr) return E_POINTER;
    *pbs = SysAllocString(text.c_str());
    return S_OK;
}

}  // namespace

// The result points to a string literal in kTags and must not be freed.
const wchar_t* TypeTag(ElementType type) {
    for (const TagOfType& t : kTags)
        if (t.type == type) return t.tag;
    return L"";
}

// The comparison is exact and case-sensitive: "button" is found, "Button" is not. On failure the
// caller's type is left unchanged.
bool TypeOfTag(const std::wstring& tag, ElementType& type) {
    for (const TagOfType& t : kTags) {
        if (tag == t.tag) {
            type = t.type;
            return true;
        }
    }
    return false;
}

// m_spSelf is a shared cell that contains this element's address. Elements owned by this one keep
// a weak pointer to the cell, not to the element, so ownership never prolongs a life.
CZKSimElement::CZKSimElement(ElementType type, std::wstring name)
    : m_type(type), m_name(std::move(name)), m_spSelf(std::make_shared<CZKSimElement*>(this)) {
    // The two flags say "is a rich edit" and "is the input edit": MsgView gets true and false,
    // InputEdit true and true, and the remaining frame types false and false. The part doesn't
    // hold the element it is given, because the element owns the part and a counted reference
    // would be a cycle.
    if (IsFrameType(type))
        m_pParts = std::make_unique<CZKSimEditParts>(Elem(), type == ElementType::MsgView || type == ElementType::InputEdit,
                                                     type == ElementType::InputEdit);
    // A type may have several parts at once: a Button gets both the frame parts above and these
    // text parts.
    if (type == ElementType::InlineEdit || IsButtonType(type))
        m_pTextParts = std::make_unique<CZKSimTextParts>(Elem(), type == ElementType::InlineEdit, IsButtonType(type));
    if (type == ElementType::MemberList) m_pListParts = std::make_unique<CZKSimListParts>(Elem());
    if (type == ElementType::ColorPicker) m_pPickerParts = std::make_unique<CZKSimPickerParts>(Elem(), PickerKind::Color);
    if (type == ElementType::WeightPicker) m_pPickerParts = std::make_unique<CZKSimPickerParts>(Elem(), PickerKind::Weight);
    if (type == ElementType::ComboList) {
        m_pPickerParts = std::make_unique<CZKSimPickerParts>(Elem(), PickerKind::List);
        m_pPickerParts->m_nIndex = -1;
    }
    if (type == ElementType::Menu) m_pPickerParts = std::make_unique<CZKSimPickerParts>(Elem(), PickerKind::Menu);
    // A window's handle is one of the emulated desktop's, in its z-order and shown with it.
    if (IsWindowType(type)) {
        // The handle comes first because the visibility call needs it. Types that are not windows
        // skip this block.
        m_hWnd = win::sim::AddFrameworkWindow();
        win::sim::SetFrameworkWindowVisible(m_hWnd, true);
    }
}

CZKSimElement::~CZKSimElement() {
    if (m_hWnd != nullptr) win::sim::RemoveFrameworkWindow(m_hWnd);
    *m_spSelf = nullptr;
    // Children may outlive this element when others hold them, so the back pointer has to be
    // cleared here or it would dangle.
    for (auto& child : m_children) {
        child->m_pParent = nullptr;
        // A control a layout node made holds its element: it goes with the tree it was made in.
        if (child->m_spKeptController) {
            // The child's controller pointer is cleared before the reference is given up, so that
            // no query can reach the controller while it is being released. The child itself is
            // still alive at this point, held by m_children.
            child->m_pController = nullptr;
            const CJMComPtr<IUnknown> spKept = std::move(child->m_spKeptController);
        }
    }
}

// Finds the simulated element behind a COM pointer: it asks for IZKElement and then checks the
// real class, so a foreign implementation of IZKElement gives null. The reference from the query
// is dropped on return; the result is not AddRef'd and is valid only while the caller keeps the
// object alive.
CZKSimElement* CZKSimElement::From(IUnknown* pUnknown) {
    if (pUnknown == nullptr) return nullptr;
    CJMComPtr<IZKElement> spElement;
    if (FAILED(pUnknown->QueryInterface(com::IidOf<IZKElement>(), spElement.ppv())) || !spElement) return nullptr;
    return dynamic_cast<CZKSimElement*>(spElement.p());
}

// Tries the element's own interfaces first, then its parts, then the control it stands for. An
// interface that does not fit the element's type is treated as unknown here even though the C++
// class implements it: a Button asked for IZKCheckButton falls through to the later steps.
HRESULT CZKSimElement::InternalQueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    IUnknown* found = nullptr;
    // The frame, control and button interfaces are all taken from this one base, so each query for
    // them arrives at the same subobject.
    IZKCheckButton* pMain = this;
    const ElementType t = m_type;
    // IUnknown must give the same pointer on every query, as COM compares identities by it; here
    // it shares the pointer of IZKElement.
    if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IDispatch>() || riid == com::IidOf<IZKElement>())
        found = Elem();
    else if (riid == com::IidOf<IZKEventSupporter>())
        found = static_cast<IZKEventSupporter*>(this);
    else if (riid == com::IidOf<IZKMessageSupporter>())
        found = static_cast<IZKMessageSupporter*>(this);
    else if (riid == com::IidOf<IZKAttributeSupporter>())
        found = static_cast<IZKAttributeSupporter*>(this);
    else if (riid == com::IidOf<IZKElementLook>())
        found = static_cast<IZKElementLook*>(this);
    else if (riid == com::IidOf<IZKTextureSupporter>())
        found = static_cast<IZKTextureSupporter*>(this);
    else if (riid == com::IidOf<IZKElementFlags>())
        found = static_cast<IZKElementFlags*>(this);
    else if ((riid == com::IidOf<IZKFrame>() || riid == com::IidOf<IZKChildFrame>()) && IsFrameType(t))
        found = static_cast<IZKFrame*>(pMain);
    else if (riid == com::IidOf<IZKControl>() && IsControlType(t))
        found = static_cast<IZKControl*>(pMain);
    else if (riid == com::IidOf<IZKButton>() && IsButtonType(t))
        found = static_cast<IZKButton*>(pMain);
    else if (riid == com::IidOf<IZKCheckButton>() && t == ElementType::CheckButton)
        found = pMain;
    else if (riid == com::IidOf<TabCtrlElement>() && t == ElementType::TabControl)
        found = static_cast<TabCtrlElement*>(this);
    else if (riid == com::IidOf<TabButtonElement>() && t == ElementType::TabButton)
        found = static_cast<TabButtonElement*>(this);
    else if (riid == com::IidOf<IZKMemberListCtrl>() && t == ElementType::MemberList)
        found = static_cast<IZKMemberListCtrl*>(this);
    else if (riid == com::IidOf<NetStateCombo>() && t == ElementType::Combo)
        found = static_cast<NetStateCombo*>(this);
    else if (riid == com::IidOf<IVolumeCtrl>() && t == ElementType::VolumeControl)
        found = static_cast<IVolumeCtrl*>(this);
    else if (riid == com::IidOf<IYKSidebarCtrl>() && t == ElementType::Sidebar)
        found = static_cast<IYKSidebarCtrl*>(this);
    else if (riid == com::IidOf<IYKSidebarNotify>() && t == ElementType::Sidebar)
        found = static_cast<IYKSidebarNotify*>(this);
    else if (riid == com::IidOf<IYKChatPluginHost>() && t == ElementType::Window)
        found = static_cast<IYKChatPluginHost*>(this);
    else if (riid == com::IidOf<IZKWin>() && IsWindowType(t))
        found = static_cast<IZKWin*>(static_cast<IZKPopupWin*>(this));
    else if (riid == com::IidOf<TopWindow>() && IsWindowType(t))
        found = static_cast<TopWindow*>(this);
    else if (riid == com::IidOf<IZKPopupWin>() && t == ElementType::PopupWindow)
        found = static_cast<IZKPopupWin*>(this);
    else if (m_pParts && m_pParts->Find(riid) != nullptr)
        found = m_pParts->Find(riid);
    else if (m_pTextParts && m_pTextParts->Find(riid) != nullptr)
        found = m_pTextParts->Find(riid);
    else if (m_pListParts && m_pListParts->Find(riid) != nullptr)
        found = m_pListParts->Find(riid);
    else if (m_pPickerParts && m_pPickerParts->Find(riid) != nullptr)
        found = m_pPickerParts->Find(riid);
    else if (riid == com::IidOf<IZKSelectableText>() && t == ElementType::Static)
        found = static_cast<StaticElement*>(this);
    else if (riid == com::IidOf<ImageElement>() && t == ElementType::Image)
        found = static_cast<ImageElement*>(this);
    else if (riid == com::IidOf<IZKRichText>() && t == ElementType::RichText)
        found = static_cast<IZKRichText*>(this);
    else if (riid == com::IidOf<IZKExtSourceHost>() && (t == ElementType::ExtToolbar || m_pParts))
        found = static_cast<IZKExtSourceHost*>(this);
    else if (riid == com::IidOf<StaticElement>() && t == ElementType::Static)
        found = static_cast<StaticElement*>(this);
    else if (riid == com::IidOf<IZKScrollView>() && t == ElementType::ScrollView)
        found = static_cast<IZKScrollView*>(this);
    else if (riid == com::IidOf<IZKCalcSizeSupporter>() && m_pController == nullptr)
        found = static_cast<IZKCalcSizeSupporter*>(this);
    // The flag breaks the loop that would arise when the controller, not knowing the interface,
    // asks this element again: the nested query then finds the flag set and gets E_NOINTERFACE. A
    // destroyed element does not ask at all.
    if (found == nullptr) {
        // The control the element stands for answers the rest; its own fallback to this
        // element ends here.
        if (m_pController == nullptr || m_bAskingController || m_bDestroyed) return E_NOINTERFACE;
        m_bAskingController = true;
        const HRESULT hr = m_pController->QueryInterface(riid, ppv);
        m_bAskingController = false;
        // The controller has filled ppv and counted the reference itself, so this path must not
        // reach the AddRef below.
        return hr;
    }
    found->AddRef();
    *ppv = found;
    return S_OK;
}

// --- IZKCalcSizeSupporter ---

SIZE CZKSimElement::WantedSize() const {
    // For a static only the height of this survives: a set height is kept, while zero becomes one
    // line of text.
    SIZE size = m_size;
    if (m_type == ElementType::Static) {
        RECT padding{};
        // GetPadding is a COM method and so not const; the cast lets this const method call it.
        const_cast<CZKSimElement*>(this)->GetPadding(&padding);
        size.cx = sim::MeasureWidth(m_text.c_str()) + padding.left + padding.right;
        if (size.cy == 0) size.cy = sim::TextHeight();
        return size;
    }
    auto it = m_attributes.find(kLayoutAttr);
    // Only the exact value "horizontal" sums up the children. With any other layout, or none, the
    // set size is the answer.
    if (it == m_attributes.end() || it->second != L"horizontal") return size;
    // The set width is thrown away in favour of the sum, so a horizontal container whose children
    // are all hidden wants a width of 0.
    size.cx = 0;
    for (const CJMComPtr<CZKSimElement>& spChild : m_children) {
        if (spChild->HiddenFlag()) continue;
        // A child takes its own size in the row, else what it wants.
        SIZE child = spChild->OwnSize();
        // The two dimensions are filled in separately: a child with its own size 50 x 0 keeps the
        // 50 and takes just the height from WantedSize, which recurses into nested rows.
        if (child.cx == 0 || child.cy == 0) {
            const SIZE wanted = spChild->WantedSize();
            if (child.cx == 0) child.cx = wanted.cx;
            if (child.cy == 0) child.cy = wanted.cy;
        }
        // Horizontal margins add to the width. For example, a child of 50 with margins 5 and 5 and
        // one of 30 without margins give 60 + 30 = 90.
        size.cx += child.cx + spChild->MarginsRect().left + spChild->MarginsRect().right;
        // The tallest child decides the height only if the container has none of its own. Vertical
        // margins are not counted.
        if (m_size.cy == 0 && child.cy > size.cy) size.cy = child.cy;
    }
    return size;
}

// A limit of -1 means unlimited. A wish of 120 x 30 under limits of 100 x 20 becomes 100 x 20 for
// a frame, but 120 x 20 for a static, whose text width is never cut.
HRESULT CZKSimElement::CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) {
    if (pSize == nullptr) return E_POINTER;
    SIZE size = WantedSize();
    if (m_type != ElementType::Static && cxLimit != -1 && size.cx > cxLimit) size.cx = cxLimit;
    if (cyLimit != -1 && size.cy > cyLimit) size.cy = cyLimit;
    *pSize = size;
    return S_OK;
}

// --- IDispatch: no automation ---

HRESULT CZKSimElement::GetTypeInfoCount(UINT* pctinfo) {
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}
HRESULT CZKSimElement::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo != nullptr) *ppTInfo = nullptr;
    return E_NOTIMPL;
}
HRESULT CZKSimElement::GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }
HRESULT CZKSimElement::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return DISP_E_MEMBERNOTFOUND;
}

// --- names, tree ---

HRESULT CZKSimElement::GetName(BSTR* pbsName) { return CopyText(m_name, pbsName); }

HRESULT CZKSimElement::SetName(LPCWSTR pszName) {
    m_name = pszName != nullptr ? pszName : L"";
    return S_OK;
}

HRESULT CZKSimElement::GetType(BSTR* pbsType) { return CopyText(TypeTag(m_type), pbsType); }

// A root gives S_FALSE and a null pointer. S_FALSE passes SUCCEEDED, so callers have to test the
// pointer as well, as AddTab and RemoveTab do.
HRESULT CZKSimElement::GetParent(IZKElement** ppParent) {
    if (ppParent == nullptr) return E_POINTER;
    *ppParent = nullptr;
    if (m_pParent == nullptr) return S_FALSE;
    *ppParent = m_pParent->Elem();
    (*ppParent)->AddRef();
    return S_OK;
}

// With bKeep the element also holds a reference to the controller. If the controller holds the
// element in turn, that is a cycle, which Destroy and the parent's destructor break by releasing
// m_spKeptController.
void CZKSimElement::SetController(IUnknown* pController, bool bKeep) {
    m_pController = pController;
    m_spKeptController = bKeep ? pController : nullptr;
}

// Only a weak pointer to the owner's cell is stored, so an owned element does not keep its owner
// alive.
void CZKSimElement::SetOwner(CZKSimElement* pOwner) {
    if (pOwner == nullptr)
        m_wpOwner.reset();
    else
        m_wpOwner = pOwner->m_spSelf;
}

HRESULT CZKSimElement::GetOwner(IZKElement** ppOwner) {
    if (ppOwner == nullptr) return E_POINTER;
    *ppOwner = nullptr;
    std::shared_ptr<CZKSimElement*> spOwner = m_wpOwner.lock();
    // The lock fails once the cell is gone. The inner null covers a cell that is still held
    // somewhere although the owner's destructor has already cleared it.
    if (!spOwner || *spOwner == nullptr) return S_FALSE;
    *ppOwner = (*spOwner)->Elem();
    (*ppOwner)->AddRef();
    return S_OK;
}

// Position 0 appends, and positions from 1 count from the front. The child must be a simulated
// element without a parent, and neither side may be destroyed; to move a child, remove it first.
HRESULT CZKSimElement::AddChild(IZKElement* pChild, INT nPos) {
    CZKSimElement* child = From(pChild);
    if (child == nullptr || child->m_pParent != nullptr || child->m_bDestroyed || m_bDestroyed || nPos < 0)
        return E_INVALIDARG;
    // Walking up from this element refuses the element itself and any of its ancestors, which
    // would make the tree a loop and the walks over m_pParent endless.
    for (CZKSimElement* p = this; p != nullptr; p = p->m_pParent)
        if (p == child) return E_INVALIDARG;
    child->m_pParent = this;
    // With three children, position 2 gives index 1, before the second child; position 9 gives
    // min(8, 3) = 3, the end.
    const std::size_t at = nPos == 0 ? m_children.size() : std::min<std::size_t>(nPos - 1, m_children.size());
    m_children.emplace(m_children.begin() + static_cast<std::ptrdiff_t>(at), child);
    Relayout(this);
    return S_OK;
}

// Detaches the child without destroying it; it may be added elsewhere afterwards. Only a direct
// child is accepted.
HRESULT CZKSimElement::RemoveChild(IZKElement* pChild) {
    CZKSimElement* child = From(pChild);
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const CJMComPtr<CZKSimElement>& c) { return c.p() == child; });
    if (child == nullptr || it == m_children.end()) return E_INVALIDARG;
    CJMComPtr<CZKSimElement> keep = *it;  // released after the list no longer names it
    m_children.erase(it);
    child->m_pParent = nullptr;
    Relayout(this);
    return S_OK;
}

HRESULT CZKSimElement::GetChildCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    *pdwCount = static_cast<DWORD>(m_children.size());
    return S_OK;
}

HRESULT CZKSimElement::GetChild(DWORD dwIndex, IZKElement** ppChild) {
    if (ppChild == nullptr) return E_POINTER;
    *ppChild = nullptr;
    if (dwIndex >= m_children.size()) return E_INVALIDARG;
    *ppChild = m_children[dwIndex]->Elem();
    (*ppChild)->AddRef();
    return S_OK;
}

// Searches depth first: a child's whole subtree comes before its next sibling, so the first match
// in that order wins when names repeat. The element's own name is not compared.
CZKSimElement* CZKSimElement::FindDescendant(const std::wstring& name) {
    for (auto& child : m_children) {
        if (child->m_name == name) return child.p();
        if (CZKSimElement* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// A name that isn't found gives E_FAIL, unlike the S_FALSE that GetParent and GetOwner use for
// "none".
HRESULT CZKSimElement::GetElementByName(LPCWSTR pszName, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_POINTER;
    *ppElement = nullptr;
    if (pszName == nullptr) return E_INVALIDARG;
    CZKSimElement* found = FindDescendant(pszName);
    if (found == nullptr) return E_FAIL;
    *ppElement = found->Elem();
    (*ppElement)->AddRef();
    return S_OK;
}

// --- state ---

HRESULT CZKSimElement::SetHidden(BOOL bHidden) {
    const BOOL bWas = m_bHidden;
    // The flag is normalised so that the comparison below works: hiding with 5 after hiding with
    // TRUE is no change and causes no relayout.
    m_bHidden = bHidden ? TRUE : FALSE;
    // A window's handle on the emulated desktop has to follow the flag, but not after Destroy has
    // removed it there.
    if (m_hWnd != nullptr && !m_bDestroyed) win::sim::SetFrameworkWindowVisible(m_hWnd, !m_bHidden);
    if (bWas != m_bHidden) Relayout(this);
    return S_OK;
}

HRESULT CZKSimElement::IsHidden(BOOL* pbHidden) {
    if (pbHidden == nullptr) return E_POINTER;
    *pbHidden = m_bHidden;
    return S_OK;
}

// An element is visible only if neither it nor any ancestor is hidden. The desktop's state of a
// window is not consulted.
bool CZKSimElement::VisibleFlag() const {
    for (const CZKSimElement* p = this; p != nullptr; p = p->m_pParent)
        if (p->m_bHidden) return false;
    return true;
}

HRESULT CZKSimElement::IsVisible(BOOL* pbVisible) {
    if (pbVisible == nullptr) return E_POINTER;
    *pbVisible = VisibleFlag() ? TRUE : FALSE;
    return S_OK;
}

// Unlike visibility, the enabled state is the element's own: a disabled parent does not show in
// its children's IsEnabled.
HRESULT CZKSimElement::SetEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled ? TRUE : FALSE;
    return S_OK;
}

HRESULT CZKSimElement::IsEnabled(BOOL* pbEnabled) {
    if (pbEnabled == nullptr) return E_POINTER;
    *pbEnabled = m_bEnabled;
    return S_OK;
}

HRESULT CZKSimElement::SetText(LPCWSTR pszText) {
    m_text = pszText != nullptr ? pszText : L"";
    return S_OK;
}
HRESULT CZKSimElement::GetText(BSTR* pbsText) { return CopyText(m_text, pbsText); }

HRESULT CZKSimElement::SetTooltip(LPCWSTR pszText) {
    m_tooltip = pszText != nullptr ? pszText : L"";
    return S_OK;
}
HRESULT CZKSimElement::GetTooltip(BSTR* pbsText) { return CopyText(m_tooltip, pbsText); }

// Logged as text with the arguments in order, such as "SetRichSetting 3 -1"; the values themselves
// are not stored.
HRESULT CZKSimElement::SetRichSetting(INT nSetting, LONG nValue) {
    m_calls.push_back("SetRichSetting " + std::to_string(nSetting) + " " + std::to_string(nValue));
    return S_OK;
}

HRESULT CZKSimElement::SetDefaultFont(IUnknown* pFont) {
    m_calls.push_back(pFont != nullptr ? "SetDefaultFont" : "SetDefaultFont null");
    return S_OK;
}

// Appends to the element's text and logs the run before doing so. A null cursor or text is logged
// as empty, but its separating space stays.
HRESULT CZKSimElement::AppendRun(LPCWSTR pszText, DWORD dwColor, LPCWSTR pszCursor) {
    const std::wstring text = pszText != nullptr ? pszText : L"";
    // Eight hex digits and the terminator fit easily. A colour of 0xFF is logged as 000000FF.
    char colour[16];
    std::snprintf(colour, sizeof colour, "%08X", static_cast<unsigned>(dwColor));
    m_calls.push_back("AppendRun " + std::string(colour) + " " + Utf8Text(pszCursor) + " " + Utf8Text(text.c_str()));
    m_text += text;
    return S_OK;
}

// The shown text joins m_text just like a plain run, while the id goes to m_linkIds for HasLink. A
// null id is stored as an empty one, so HasLink then answers true for an empty string.
HRESULT CZKSimElement::AppendLink(LPCWSTR pszNodeType, LPCWSTR pszText, LPCWSTR pszLinkId) {
    const std::wstring text = pszText != nullptr ? pszText : L"";
    m_calls.push_back("AppendLink " + Utf8Text(pszNodeType) + " " + Utf8Text(pszLinkId) + " " + Utf8Text(text.c_str()));
    m_linkIds.push_back(pszLinkId != nullptr ? pszLinkId : L"");
    m_text += text;
    return S_OK;
}

bool CZKSimElement::HasLink(const std::wstring& id) const {
    return std::find(m_linkIds.begin(), m_linkIds.end(), id) != m_linkIds.end();
}

HRESULT CZKSimElement::SetExtSource(IUnknown* pSource) {
    m_spExtSource = pSource;
    // The frame parts are told too, since they offer an extension source interface of their own
    // beside GetExtSource.
    if (m_pParts) m_pParts->NoteExtSource(pSource);
    m_calls.push_back(pSource != nullptr ? "SetExtSource" : "SetExtSource null");
    return S_OK;
}

HRESULT CZKSimElement::GetExtSource(IUnknown** ppSource) {
    if (ppSource == nullptr) return E_POINTER;
    *ppSource = nullptr;
    return m_spExtSource ? m_spExtSource.CopyTo(ppSource) : S_FALSE;
}

HRESULT CZKSimElement::SetImage(LPCWSTR pszPath) {
    m_image = pszPath != nullptr ? pszPath : L"";
    return S_OK;
}
HRESULT CZKSimElement::GetImage(BSTR* pbsPath) { return CopyText(m_image, pbsPath); }

// The face is stored as given, with no range check.
HRESULT CZKSimElement::SetFace(INT nFace) {
    m_nFace = nFace;
    return S_OK;
}
HRESULT CZKSimElement::GetFace(INT* pnFace) {
    if (pnFace == nullptr) return E_POINTER;
    *pnFace = m_nFace;
    return S_OK;
}

HRESULT CZKSimElement::SetStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle;
    return S_OK;
}
HRESULT CZKSimElement::GetStyle(DWORD* pdwStyle) {
    if (pdwStyle == nullptr) return E_POINTER;
    *pdwStyle = m_dwStyle;
    return S_OK;
}

HRESULT CZKSimElement::SetMargins(const RECT* pMargins) {
    if (pMargins == nullptr) return E_POINTER;
    m_margins = *pMargins;
    Relayout(this);
    return S_OK;
}
HRESULT CZKSimElement::GetMargins(RECT* pMargins) {
    if (pMargins == nullptr) return E_POINTER;
    *pMargins = m_margins;
    return S_OK;
}

// An element placed by SetRect keeps its top left corner and takes the new extent: placed at 10,20
// to 110,70 and set to 40 x 30, it goes to 10,20 to 50,50.
HRESULT CZKSimElement::SetSize(LONG cx, LONG cy) {
    m_size = SIZE{cx, cy};
    if (m_bPlaced) m_place = RECT{m_place.left, m_place.top, m_place.left + cx, m_place.top + cy};
    Relayout(this);
    return S_OK;
}
HRESULT CZKSimElement::GetSize(SIZE* pSize) {
    if (pSize == nullptr) return E_POINTER;
    *pSize = m_size;
    return S_OK;
}

// Stores the wanted place and marks the element as placed. GetRect reads m_rect instead, so the
// two are separate values with Relayout between them. m_size is not changed.
HRESULT CZKSimElement::SetRect(const RECT* pRect) {
    if (pRect == nullptr) return E_POINTER;
    m_place = *pRect;
    m_bPlaced = true;
    Relayout(this);
    return S_OK;
}
HRESULT CZKSimElement::GetRect(RECT* pRect) {
    if (pRect == nullptr) return E_POINTER;
    *pRect = m_rect;
    return S_OK;
}

// S_FALSE with a null pointer means that no bag was ever set; none is created on demand.
HRESULT CZKSimElement::GetPropertyBag(IJMData** ppBag) {
    if (ppBag == nullptr) return E_POINTER;
    *ppBag = nullptr;
    if (!m_spBag) return S_FALSE;
    return m_spBag.CopyTo(ppBag);
}

HRESULT CZKSimElement::SetPropertyBag(IJMData* pBag) {
    if (m_spBag.p() != pBag) m_spBag = pBag;
    return S_OK;
}

// --- destruction ---

HRESULT CZKSimElement::Destroy() {
    if (m_bDestroyed) return S_FALSE;
    // Set before anything is called out to, so a listener that calls Destroy again gets S_FALSE
    // and one that tries to add children or listeners is refused.
    m_bDestroyed = true;
    CJMComPtr<CZKSimElement> keep(this);  // a listener may drop the last other reference
    FireEvent(ZKEvent_Destroy, nullptr);
    // Taking the list out of the member means each listener is told once, and a listener that
    // removes itself from inside the call merely gets S_FALSE.
    std::vector<CJMComPtr<IZKElementDestroyListener>> listeners = std::move(m_destroyListeners);
    m_destroyListeners.clear();
    for (const auto& spListener : listeners) spListener->OnZKElementDestroy(Elem());
    // Each child's Destroy removes it from m_children through RemoveChild, so the loop needs its
    // own copy.
    const std::vector<CJMComPtr<CZKSimElement>> children = m_children;
    for (const auto& child : children) child->Destroy();
    if (m_pParent != nullptr) m_pParent->RemoveChild(Elem());
    // These are cleared only now because the destroy event above still had to reach them.
    m_eventListeners.clear();
    m_nameListeners.clear();
    m_messageListeners.clear();
    m_spBag = nullptr;
    m_spSidebarLogic = nullptr;
    m_spSizeSink = nullptr;
    m_spItemSource = nullptr;
    m_pController = nullptr;
    // Declared after keep, this local is released before it when the method returns, so the
    // element still exists while the controller goes away.
    const CJMComPtr<IUnknown> spKept = std::move(m_spKeptController);
    ReleaseLook();
    ReleasePicture();
    if (IsWindowType(m_type)) {
        win::sim::RemoveFrameworkWindow(m_hWnd);
        // Drops the reference the window list held. The local keep still protects the element
        // until the return.
        ForgetWindow(this);
    }
    return S_OK;
}

HRESULT CZKSimElement::IsDestroyed(BOOL* pbDestroyed) {
    if (pbDestroyed == nullptr) return E_POINTER;
    *pbDestroyed = m_bDestroyed ? TRUE : FALSE;
    return S_OK;
}

// Adding the same listener twice keeps one entry. After Destroy the notice has already gone out,
// so adding fails instead of waiting for a call that won't come.
HRESULT CZKSimElement::AddDestroyListener(IZKElementDestroyListener* pListener) {
    if (pListener == nullptr) return E_INVALIDARG;
    if (m_bDestroyed) return E_FAIL;
    for (const auto& sp : m_destroyListeners)
        if (sp.p() == pListener) return S_OK;
    m_destroyListeners.emplace_back(pListener);
    return S_OK;
}

HRESULT CZKSimElement::RemoveDestroyListener(IZKElementDestroyListener* pListener) {
    auto it = std::find_if(m_destroyListeners.begin(), m_destroyListeners.end(),
                           [pListener](const auto& sp) { return sp.p() == pListener; });
    if (it == m_destroyListeners.end()) return S_FALSE;
    // Holds the listener past the erase, so that its release, which may run foreign code, happens
    // when the list is consistent again.
    CJMComPtr<IZKElementDestroyListener> keep = *it;
    m_destroyListeners.erase(it);
    return S_OK;
}

// --- windows ---

HRESULT CZKSimElement::GetItemCount(DWORD* pdwCount) { return GetChildCount(pdwCount); }

HRESULT CZKSimElement::GetItem(DWORD dwIndex, IZKElement** ppItem) { return GetChild(dwIndex, ppItem); }

// Set the container before the factory: SetPageFactory creates pages at once and hands this
// container to the factory.
HRESULT CZKSimElement::SetPageContainer(IZKElement* pContainer) {
    m_spPageContainer = pContainer;
    return S_OK;
}

HRESULT CZKSimElement::SetPageFactory(IZKTabPageFactory* pFactory) {
    m_spPageFactory = pFactory;
    // The buttons the layout gave the control become tabs with the factory's pages.
    for (const CJMComPtr<CZKSimElement>& spChild : std::vector<CJMComPtr<CZKSimElement>>(m_children)) {
        if (spChild->Type() != ElementType::TabButton) continue;
        // Buttons that already have a tab are skipped, so setting a factory again does not double
        // them.
        const bool bHasTab = std::any_of(m_tabs.begin(), m_tabs.end(),
                                         [&](const auto& tab) { return tab.first.IsEqualObject(spChild->Elem()); });
        // The null page asks AddTab to have the factory make one. With no factory, or one that
        // makes no page, the button stays a plain child.
        if (!bHasTab) AddTab(spChild->Elem(), nullptr);
    }
    return S_OK;
}

// Pairs a button with a page, using the factory when no page is given. Both are put into the tree
// only if they have no parent yet, so buttons and pages that a layout has already placed stay
// where they are.
HRESULT CZKSimElement::AddTab(IZKElement* pButton, IZKElement* pPage) {
    if (pButton == nullptr) return E_INVALIDARG;
    CJMComPtr<IZKElement> spButton = com::QueryTo<IZKElement>(pButton);
    CJMComPtr<IZKElement> spPage(pPage);
    if (!spPage && m_spPageFactory) m_spPageFactory->CreatePage(spButton, m_spPageContainer, &spPage);
    // Checked before the button is added, so a missing page leaves the tab control's children and
    // tabs as they were.
    if (!spPage) return E_FAIL;
    CJMComPtr<IZKElement> spParent;
    if (FAILED(spButton->GetParent(&spParent)) || !spParent) AddChild(spButton, 0);
    CJMComPtr<IZKElement> spPageParent;
    if (m_spPageContainer && (FAILED(spPage->GetParent(&spPageParent)) || !spPageParent))
        m_spPageContainer->AddChild(spPage, 0);
    m_tabs.emplace_back(spButton, spPage);
    // The event goes out last, when the tab is in m_tabs, so a listener can already select or
    // remove it.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetPtr("pTabButton", spButton);
    spBag->SetPtr("pTabPage", spPage);
    FireEvent(0x360, spBag);
    return S_OK;
}

// Removes the first tab whose button has this name, and returns S_FALSE if there is none. No event
// is fired and no other tab is selected in its place.
HRESULT CZKSimElement::RemoveTab(LPCWSTR pszName) {
    const std::wstring name = pszName != nullptr ? pszName : L"";
    for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
        CJMBSTR bsName;
        it->first->GetName(&bsName);
        if (name != (bsName.m_str != nullptr ? bsName.m_str : L"")) continue;
        // The copy holds button and page after the erase, which invalidates the iterator and drops
        // the list's references.
        const auto tab = *it;
        m_tabs.erase(it);
        if (m_spSelectedTab.IsEqualObject(tab.first)) m_spSelectedTab = nullptr;
        RemoveChild(tab.first);
        CJMComPtr<IZKElement> spPageParent;
        // The page is taken from whatever parent it has, which need not be m_spPageContainer.
        if (SUCCEEDED(tab.second->GetParent(&spPageParent)) && spPageParent) spPageParent->RemoveChild(tab.second);
        return S_OK;
    }
    return S_FALSE;
}

// Shows the page of the given button and hides all others. A button without a tab still becomes
// the selection and fires both events, with every page hidden; S_FALSE is the only sign of it.
HRESULT CZKSimElement::SelectTab(IZKElement* pButton) {
    if (pButton == nullptr) return E_INVALIDARG;
    bool bFound = false;
    for (const auto& [spButton, spPage] : m_tabs) {
        const bool bThis = spButton.IsEqualObject(pButton);
        bFound = bFound || bThis;
        spPage->SetHidden(bThis ? FALSE : TRUE);
    }
    m_spSelectedTab = pButton;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetPtr("pTabButton", pButton);
    // The selection changed (865), then the selected button's own event (866), with one bag.
    FireEvent(0x361, spBag);
    FireEvent(0x362, spBag);
    return bFound ? S_OK : S_FALSE;
}

HRESULT CZKSimElement::GetSelectedTab(IZKElement** ppButton) {
    if (ppButton == nullptr) return E_POINTER;
    *ppButton = nullptr;
    if (!m_spSelectedTab) return S_FALSE;
    return m_spSelectedTab.CopyTo(ppButton);
}

HRESULT CZKSimElement::GetMemberCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    *pdwCount = m_dwMemberCount;
    return S_OK;
}

HRESULT CZKSimElement::GetJoinedCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    *pdwCount = m_dwJoinedCount;
    return S_OK;
}

HRESULT CZKSimElement::SetTabState(INT nState) {
    m_nTabState = nState;
    return S_OK;
}

HRESULT CZKSimElement::GetTabState(INT* pnState) {
    if (pnState == nullptr) return E_POINTER;
    *pnState = m_nTabState;
    return S_OK;
}

HRESULT CZKSimElement::GetSidebarLogic(IUnknown** ppLogic) {
    if (ppLogic == nullptr) return E_POINTER;
    *ppLogic = nullptr;
    if (!m_spSidebarLogic) return S_FALSE;
    return m_spSidebarLogic.CopyTo(ppLogic);
}

HRESULT CZKSimElement::SetSidebarLogic(IUnknown* pLogic) {
    m_spSidebarLogic = pLogic;
    return S_OK;
}

HRESULT CZKSimElement::SetSizeChangeSink(IYKSidebarSizeChangeSink* pSink) {
    m_spSizeSink = pSink;
    return S_OK;
}

// Answers the size query from m_spSizeWish and records any other code as a sidebar notification.
// The query itself is not recorded.
HRESULT CZKSimElement::Notify(DWORD dwCode, IJMData* pData) {
    if (m_bDestroyed) return E_FAIL;
    constexpr DWORD kQuerySuitSize = 138;
    if (dwCode == kQuerySuitSize) {
        if (pData != nullptr && m_spSizeWish) {
            for (LPCSTR key : {"nSideBarSuitWidth", "nSideBarSuitHeight", "nSizeX", "nSizeY"}) {
                INT n = 0;
                // Keys missing from the wish leave the caller's own values in pData untouched.
                if (SUCCEEDED(m_spSizeWish->GetInt(key, &n))) pData->SetInt(key, n);
            }
            BOOL bShow = FALSE;
            if (SUCCEEDED(m_spSizeWish->GetBool("bShow", &bShow))) pData->SetBool("bShow", bShow);
        }
        return S_OK;
    }
    sim::RecordSidebarNotification({m_name, dwCode, CJMComPtr<IJMData>(pData)});
    return S_OK;
}

// --- member lists ---

HRESULT CZKSimElement::CreateList(IZKElement* pParent, DWORD) {
    if (m_bDestroyed) return E_FAIL;
    if (m_pParent != nullptr || pParent == nullptr) return S_OK;
    return pParent->AddChild(Elem(), 0);
}

HRESULT CZKSimElement::SetListName(BSTR bsName) { return SetName(bsName != nullptr ? bsName : L""); }

HRESULT CZKSimElement::SetModeFlag(DWORD dwFlag) {
    m_dwListModeFlag = dwFlag;
    return S_OK;
}

HRESULT CZKSimElement::SetItemSource(IUnknown* pSource) {
    m_spItemSource = pSource;
    return S_OK;
}

HRESULT CZKSimElement::GetAttachData(IUnknown** ppData) {
    if (ppData == nullptr) return E_POINTER;
    *ppData = nullptr;
    if (m_bDestroyed) return E_FAIL;
    // Created at the first request and then kept, so later calls return the same object.
    if (!m_spListData) m_spListData = com::NewUnknownNoLock<CZKSimMemberListData>();
    if (!m_spListData) return E_OUTOFMEMORY;
    *ppData = m_spListData.p();
    (*ppData)->AddRef();
    return S_OK;
}

HRESULT CZKSimElement::SetListMode(INT nMode, DWORD dwUin, GUID guidMode) {
    m_nListMode = nMode;
    m_dwListUin = dwUin;
    m_guidListMode = guidMode;
    return S_OK;
}

// The search starts with the element itself, so a window is its own owner window. Outside any
// window the result is E_FAIL.
HRESULT CZKSimElement::GetOwnerWin(IZKWin** ppWin) {
    if (ppWin == nullptr) return E_POINTER;
    *ppWin = nullptr;
    for (CZKSimElement* p = this; p != nullptr; p = p->m_pParent) {
        if (IsWindowType(p->m_type)) {
            *ppWin = static_cast<IZKPopupWin*>(p);
            (*ppWin)->AddRef();
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT CZKSimElement::GetHWND(HWND* phWnd) {
    if (phWnd == nullptr) return E_POINTER;
    *phWnd = m_hWnd;
    return S_OK;
}

HRESULT CZKSimElement::Show(BOOL bShow) { return SetHidden(bShow ? FALSE : TRUE); }

// Closing is the same as destroying; the list of open windows drops the element in the process.
HRESULT CZKSimElement::Close() {
    if (m_bDestroyed) return S_FALSE;
    return Destroy();
}

HRESULT CZKSimElement::CreatePopup(IZKElement*) { return m_bDestroyed ? E_FAIL : S_OK; }

// Updates may nest. Begin, Begin, End, End raises m_nUpdates by one, at the last End, and an End
// without a Begin returns S_FALSE and changes nothing.
HRESULT CZKSimElement::BeginUpdate() {
    ++m_nUpdateDepth;
    return S_OK;
}

HRESULT CZKSimElement::EndUpdate() {
    if (m_nUpdateDepth == 0) return S_FALSE;
    if (--m_nUpdateDepth == 0) ++m_nUpdates;
    return S_OK;
}

HRESULT CZKSimElement::SetBkImage(LPCWSTR pszPath) {
    m_bkImage = pszPath != nullptr ? pszPath : L"";
    return S_OK;
}

// --- IVolumeCtrl ---


HRESULT CZKSimElement::SetUin(DWORD dwUin, DWORD dwFlag) {
    m_calls.push_back("SetUin " + std::to_string(dwUin) + " " + std::to_string(dwFlag));
    return S_OK;
}
HRESULT CZKSimElement::InitCtrl(DWORD dwFlag) {
    m_calls.push_back("InitCtrl " + std::to_string(dwFlag));
    return S_OK;
}
HRESULT CZKSimElement::SetDevState(DWORD dwDevice, DWORD dwState) {
    m_calls.push_back("SetDevState " + std::to_string(dwDevice) + " " + std::to_string(dwState));
    // Device 1 is the one GetMicDevState reports. Only the low 16 bits are kept, so 0x10002 reads
    // back as 2; the log has the full number.
    if (dwDevice == 1) m_wMicDevState = static_cast<WORD>(dwState);
    return S_OK;
}
HRESULT CZKSimElement::SetDynamicVolume(DWORD dwDevice, DWORD dwLevel) {
    m_calls.push_back("SetDynamicVolume " + std::to_string(dwDevice) + " " + std::to_string(dwLevel));
    return S_OK;
}
HRESULT CZKSimElement::SetVolume(DWORD dwDevice, DWORD dwVolume) {
    m_calls.push_back("SetVolume " + std::to_string(dwDevice) + " " + std::to_string(dwVolume));
    return S_OK;
}
HRESULT CZKSimElement::SetSpkButtonImage(LPCWSTR pszImage, LPCWSTR pszImage2) {
    m_calls.push_back("SetSpkButtonImage " + Utf8Text(pszImage) + " " + Utf8Text(pszImage2));
    return S_OK;
}
HRESULT CZKSimElement::SetButtonText(DWORD dwDevice, LPCWSTR pszText) {
    m_calls.push_back("SetButtonText " + std::to_string(dwDevice) + " \"" + Utf8Text(pszText) + "\"");
    return S_OK;
}
HRESULT CZKSimElement::SetMicEnergy(DWORD dwEnergy) {
    m_calls.push_back("SetMicEnergy " + std::to_string(dwEnergy));
    return S_OK;
}
HRESULT CZKSimElement::GetMicDevState(WORD* pwState) {
    if (pwState == nullptr) return E_POINTER;
    *pwState = m_wMicDevState;
    return S_OK;
}

// Moves the element without resizing it. The position is scaled by the DPI factor unless scaling
// is suspended, while the extent is taken over as it stands.
HRESULT CZKSimElement::MoveTo(LONG x, LONG y) {
    if (m_bDestroyed) return E_FAIL;
    const bool bUnscaled = DpiScaleSuspended();
    const double dScale = bUnscaled ? 1.0 : DpiScaleFactor();
    // The laid-out extent is preferred; the set size steps in when the element has no width or
    // height yet, each dimension on its own.
    const LONG cx = m_rect.right - m_rect.left > 0 ? m_rect.right - m_rect.left : m_size.cx;
    const LONG cy = m_rect.bottom - m_rect.top > 0 ? m_rect.bottom - m_rect.top : m_size.cy;
    // The cast cuts towards zero: at a factor of 1.5, 101 becomes 151 and -101 becomes -151.
    const LONG left = static_cast<LONG>(x * dScale);
    const LONG top = static_cast<LONG>(y * dScale);
    m_bMovedUnscaled = bUnscaled;
    const RECT rc{left, top, left + cx, top + cy};
    return SetRect(&rc);
}

HRESULT CZKSimElement::PopUp() {
    if (m_bDestroyed) return E_FAIL;
    m_bPoppedUp = true;
    return S_OK;
}

// Any command except hide makes the window visible, minimising ones included, and the raw command
// stays in m_nShowCmd.
HRESULT CZKSimElement::ShowWindow(INT nCmdShow) {
    if (m_bDestroyed) return E_FAIL;
    constexpr INT kHide = 0, kShowNoActivate = 4, kShowNA = 8;
    m_nShowCmd = nCmdShow;
    // The two no-activate commands show the window without marking it as activated. The mark is
    // only ever set here, so hiding the window later does not clear it.
    if (nCmdShow != kHide && nCmdShow != kShowNoActivate && nCmdShow != kShowNA) m_bActivated = true;
    return SetHidden(nCmdShow == kHide ? TRUE : FALSE);
}

HRESULT CZKSimElement::DestroyWindow(INT) { return Close(); }

HRESULT CZKSimElement::SetShowMode(DWORD dwMode) {
    m_calls.push_back("SetShowMode " + std::to_string(dwMode));
    return S_OK;
}

HRESULT CZKSimElement::SetNetLevel(DWORD dwLevel) {
    m_calls.push_back("SetNetLevel " + std::to_string(dwLevel));
    return S_OK;
}

HRESULT CZKSimElement::SetStartTime(DWORD dwTime) {
    m_calls.push_back("SetStartTime " + std::to_string(dwTime));
    return S_OK;
}

HRESULT CZKSimElement::StartClock(BOOL bStart) {
    m_calls.push_back("StartClock " + std::to_string(bStart));
    return S_OK;
}

// How far the visible children reach past the right edge. Starting at the left edge makes an empty
// view come out at 0: with a view from 0 to 100, a child ending at 140 gives 40 and one ending at
// 80 gives 0.
LONG CZKSimElement::ScrollOverhang() const {
    LONG right = m_rect.left;
    for (const auto& child : m_children)
        if (!child->HiddenFlag()) right = std::max(right, child->Rect().right);
    return std::max<LONG>(0, right - m_rect.right);
}

LONG CZKSimElement::ScrollOverhangDown() const {
    LONG bottom = m_rect.top;
    for (const auto& child : m_children)
        if (!child->HiddenFlag()) bottom = std::max(bottom, child->Rect().bottom);
    return std::max<LONG>(0, bottom - m_rect.bottom);
}

HRESULT CZKSimElement::SetScrolling(BOOL bScrolling) {
    m_bScrolling = bScrolling != FALSE ? TRUE : FALSE;
    // Switching off returns to the origin directly, without the scrolled message that SetScrollPos
    // sends.
    if (!m_bScrolling) m_scrollPos = POINT{0, 0};
    return S_OK;
}

HRESULT CZKSimElement::SetScrollStep(LONG cx, LONG cy) {
    m_scrollStep = SIZE{std::max<LONG>(0, cx), std::max<LONG>(0, cy)};
    return S_OK;
}

HRESULT CZKSimElement::GetScrollStep(SIZE* pStep) {
    if (pStep == nullptr) return E_POINTER;
    *pStep = m_scrollStep;
    return S_OK;
}

HRESULT CZKSimElement::IsScrolling(BOOL* pbScrolling) {
    if (pbScrolling == nullptr) return E_POINTER;
    *pbScrolling = m_bScrolling;
    return S_OK;
}

// Looks at the horizontal overhang alone; content that only overflows downwards gives FALSE here
// although SetScrollPos can still move it.
HRESULT CZKSimElement::CanScroll(BOOL* pbCan) {
    if (pbCan == nullptr) return E_POINTER;
    *pbCan = m_bScrolling && ScrollOverhang() > 0 ? TRUE : FALSE;
    return S_OK;
}

HRESULT CZKSimElement::GetScrollPos(POINT* pPos) {
    if (pPos == nullptr) return E_POINTER;
    *pPos = m_scrollPos;
    return S_OK;
}

// Clamps the position to the current overhang, or to 0,0 while scrolling is off. With an overhang
// of 40, asking for 70 gives 40, and asking for 70 again changes nothing and sends no message.
HRESULT CZKSimElement::SetScrollPos(const POINT* pPos) {
    if (pPos == nullptr) return E_POINTER;
    const LONG overhang = m_bScrolling ? ScrollOverhang() : 0;
    const LONG overhangDown = m_bScrolling ? ScrollOverhangDown() : 0;
    const POINT before = m_scrollPos;
    m_scrollPos = POINT{std::clamp<LONG>(pPos->x, 0, overhang), std::clamp<LONG>(pPos->y, 0, overhangDown)};
    if (m_scrollPos.x != before.x || m_scrollPos.y != before.y) {
        tagZKMessage msg;
        msg.dwMsg = kZKMsgScrolled;
        msg.dwWParam = static_cast<DWORD>(m_scrollPos.x);
        msg.dwLParam = static_cast<DWORD>(m_scrollPos.y);
        BOOL bHandled = FALSE;
        // m_scrollPos already has its new value here, so a listener reads the right position and
        // may set another; the reference keeps the element alive if the listener drops it.
        CJMComPtr<CZKSimElement> keep(this);
        SendMessage(&msg, msg.dwWParam, msg.dwLParam, &bHandled);
    }
    return S_OK;
}

// The bar is made on the first call and the same one is returned afterwards. It is not added to
// m_children, so it takes no part in child counts or name searches.
HRESULT CZKSimElement::GetHScrollBar(IZKElement** ppBar) {
    if (ppBar == nullptr) return E_POINTER;
    *ppBar = nullptr;
    if (!m_spHScrollBar) {
        CJMComPtr<CZKSimElement> spBar = NewSimElement(ElementType::Frame, m_name + L"_HScrollBar");
        if (!spBar) return E_FAIL;
        m_spHScrollBar = spBar->Elem();
    }
    return m_spHScrollBar.CopyTo(ppBar);
}

// A null or empty value removes the attribute, so a stored attribute is never empty.
HRESULT CZKSimElement::SetAttribute(LPCWSTR pszName, LPCWSTR pszValue) {
    if (pszName == nullptr || *pszName == L'\0') return E_INVALIDARG;
    if (pszValue == nullptr || *pszValue == L'\0')
        m_attributes.erase(pszName);
    else
        m_attributes[pszName] = pszValue;
    // Other attributes cannot move anything, so only layout and alignment names pay for a
    // relayout.
    if (IsLayoutAttribute(pszName) || std::wstring(pszName) == kAlignAttr) Relayout(this);
    return S_OK;
}

// A missing attribute gives S_FALSE with an empty string, which the caller still has to free; only
// the result code tells that it was missing.
HRESULT CZKSimElement::GetAttribute(LPCWSTR pszName, BSTR* pbsValue) {
    if (pbsValue == nullptr) return E_POINTER;
    *pbsValue = nullptr;
    if (pszName == nullptr) return E_INVALIDARG;
    auto it = m_attributes.find(pszName);
    *pbsValue = SysAllocString(it != m_attributes.end() ? it->second.c_str() : L"");
    return it != m_attributes.end() ? S_OK : S_FALSE;
}

// --- events ---

HRESULT CZKSimElement::AddEventListener(DWORD dwEventId, IZKEventListener* pListener) {
    if (pListener == nullptr) return E_INVALIDARG;
    if (m_bDestroyed) return E_FAIL;
    for (const auto& [id, sp] : m_eventListeners)
        if (id == dwEventId && sp.p() == pListener) return S_OK;
    m_eventListeners.emplace_back(dwEventId, pListener);
    return S_OK;
}

HRESULT CZKSimElement::RemoveEventListener(DWORD dwEventId, IZKEventListener* pListener) {
    auto it = std::find_if(m_eventListeners.begin(), m_eventListeners.end(), [&](const auto& entry) {
        return entry.first == dwEventId && entry.second.p() == pListener;
    });
    if (it == m_eventListeners.end()) return S_FALSE;
    CJMComPtr<IZKEventListener> keep = it->second;
    m_eventListeners.erase(it);
    return S_OK;
}

namespace {

// Moves every entry of the listener out of the list into `gone`; true when there was one.
template <class Key>
bool TakeListener(std::vector<std::pair<Key, CJMComPtr<IZKEventListener>>>& list, IZKEventListener* pListener,
                  std::vector<CJMComPtr<IZKEventListener>>& gone) {
    // The vector may already contain entries from an earlier call, so growth, not emptiness, tells
    // whether this list had the listener.
    const std::size_t before = gone.size();
    std::erase_if(list, [&](auto& entry) {
        if (entry.second.p() != pListener) return false;
        // Copying the reference out before the entry goes means that erase_if never releases the
        // last one, so no listener's destructor can run in the middle of the erase.
        gone.push_back(entry.second);
        return true;
    });
    return gone.size() != before;
}

}  // namespace

HRESULT CZKSimElement::RemoveAllEventListener(IZKEventListener* pListener) {
    std::vector<CJMComPtr<IZKEventListener>> gone;  // released once the lists are consistent
    // Both results are stored before they are combined; a short-circuit between the calls would
    // leave the named entries in place.
    const bool byNumber = TakeListener(m_eventListeners, pListener, gone);
    const bool byName = TakeListener(m_nameListeners, pListener, gone);
    return byNumber || byName ? S_OK : S_FALSE;
}

// Calls the listeners of this id in the order they were added. One that is removed during the walk
// is still called, one that is added is not, and their results are ignored. S_FALSE means nobody
// was listening.
HRESULT CZKSimElement::FireEvent(DWORD dwEventId, IJMData* pParam) {
    // The walk holds the element and each listener: a listener may remove any of them.
    CJMComPtr<CZKSimElement> keep(this);
    std::vector<CJMComPtr<IZKEventListener>> listeners;
    for (const auto& [id, sp] : m_eventListeners)
        if (id == dwEventId) listeners.push_back(sp);
    for (const auto& sp : listeners) sp->OnZKEvent(dwEventId, Elem(), pParam);
    return listeners.empty() ? S_FALSE : S_OK;
}

// Unlike the numbered form, this does not look for duplicates: a listener added twice for one name
// is called twice.
HRESULT CZKSimElement::AddNameEventListener(LPCWSTR pszEventName, IZKEventListener* pListener) {
    if (pszEventName == nullptr || pListener == nullptr) return E_INVALIDARG;
    if (m_bDestroyed) return E_FAIL;
    m_nameListeners.emplace_back(pszEventName, pListener);
    return S_OK;
}

HRESULT CZKSimElement::FireNameEvent(LPCWSTR pszEventName, IJMData* pParam) {
    if (pszEventName == nullptr) return E_INVALIDARG;
    CJMComPtr<CZKSimElement> keep(this);
    std::vector<CJMComPtr<IZKEventListener>> listeners;
    for (const auto& [name, sp] : m_nameListeners)
        if (name == pszEventName) listeners.push_back(sp);
    for (const auto& sp : listeners) sp->OnZKNameEvent(pszEventName, Elem(), pParam);
    return listeners.empty() ? S_FALSE : S_OK;
}

// --- messages ---

HRESULT CZKSimElement::AddMessageListener(IZKMessageListener* pListener) {
    if (pListener == nullptr) return E_INVALIDARG;
    if (m_bDestroyed) return E_FAIL;
    for (const auto& sp : m_messageListeners)
        if (sp.p() == pListener) return S_OK;
    m_messageListeners.emplace_back(pListener);
    return S_OK;
}

HRESULT CZKSimElement::RemoveMessageListener(IZKMessageListener* pListener) {
    auto it = std::find_if(m_messageListeners.begin(), m_messageListeners.end(),
                           [pListener](const auto& sp) { return sp.p() == pListener; });
    if (it == m_messageListeners.end()) return S_FALSE;
    CJMComPtr<IZKMessageListener> keep = *it;
    m_messageListeners.erase(it);
    return S_OK;
}

// Offers the message to the listeners in order until one sets its handled flag; that listener's
// result is returned and the rest are not asked.
HRESULT CZKSimElement::SendMessage(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled) {
    if (pbHandled != nullptr) *pbHandled = FALSE;
    if (pMsg == nullptr) return E_POINTER;
    CJMComPtr<CZKSimElement> keep(this);
    const std::vector<CJMComPtr<IZKMessageListener>> listeners = m_messageListeners;
    for (const auto& sp : listeners) {
        // Reset for every listener, so a listener that never touches the flag counts as not having
        // handled the message.
        BOOL bHandled = FALSE;
        const HRESULT hr = sp->OnMessage(Elem(), pMsg, dwValue1, dwValue2, &bHandled);
        if (bHandled) {
            if (pbHandled != nullptr) *pbHandled = TRUE;
            return hr;
        }
    }
    // A window carries out the window commands nobody took: maximise, minimise, restore.
    if (pMsg->dwMsg == kMsgWinCommand && IsWindowType(m_type) && m_hWnd != nullptr) {
        switch (pMsg->dwWParam) {
            case kCmdMaximise: win::sim::SetWindowZoomed(m_hWnd, true, m_rect); break;
            case kCmdMinimise: win::sim::SetWindowMinimised(m_hWnd, true); break;
            case kCmdRestore:
                // A restore undoes both states, since the window may have been maximised and then
                // minimised.
                win::sim::SetWindowZoomed(m_hWnd, false, m_rect);
                win::sim::SetWindowMinimised(m_hWnd, false);
                break;
            default: break;
        }
    }
    // Reached also after the window has carried out a command, so pbHandled stays FALSE and tells
    // only about listeners.
    return S_FALSE;
}

// --- the framework's world ---

CJMComPtr<CZKSimElement> NewSimElement(ElementType type, const std::wstring& name) {
    CJMComPtr<com::CComObjectNoLock<CZKSimElement>> element;
    if (FAILED(com::MakeObject(element, type, name))) return nullptr;
    CJMComPtr<CZKSimElement> out(element.p());
    if (IsWindowType(type)) Windows().open.push_back(out);
    return out;
}

// Returned by reference, so callers can change the factor. It is 1.0 until then, and MoveTo reads
// it at the time of the move.
double& DpiScaleFactor() {
    static double s_dScale = 1.0;
    return s_dScale;
}

static int& DpiSuspendDepth() {
    static int s_nDepth = 0;
    return s_nDepth;
}

bool DpiScaleSuspended() { return DpiSuspendDepth() > 0; }
int& DpiSuspendDepthOf() { return DpiSuspendDepth(); }

// Returns a copy with its own references, which stays valid while windows close but also keeps
// them alive.
std::vector<CJMComPtr<CZKSimElement>> OpenWindows() { return Windows().open; }

void CloseAllWindows() {
    // Closing a window erases it from the open list, so the loop must not run over that list
    // itself.
    const std::vector<CJMComPtr<CZKSimElement>> open = Windows().open;
    for (const auto& win : open) win->Close();
    Windows().open.clear();
}

}  // namespace zk

namespace Util::ZK {

// Suspensions are counted: scaling comes back when each one has been matched by a resume, and a
// surplus resume is ignored.
void SuspendDPIScale() { ++zk::DpiSuspendDepthOf(); }
void ResumeDPIScale() {
    if (zk::DpiSuspendDepthOf() > 0) --zk::DpiSuspendDepthOf();
}
// Switches scaling back on at once, whatever the depth, and returns the old depth for
// RestoreDPIScale. At depth 2 this returns 2 and leaves 0; restoring 2 suspends it again, needing
// two resumes.
int ResetDPIScale() { return std::exchange(zk::DpiSuspendDepthOf(), 0); }
// A negative depth is stored as 0, which keeps the counter from going below "not suspended".
void RestoreDPIScale(int nDepth) { zk::DpiSuspendDepthOf() = nDepth > 0 ? nDepth : 0; }

bool DPI::IsScaleIgnore() { return zk::DpiScaleSuspended(); }

}  // namespace Util::ZK

/*
 * Holds the state behind a simulated colour picker, weight picker, list or menu, and lets a caller
 * play the user's part on it. Program code reaches the setters and getters through the one
 * interface that Find grants for the part's kind; these store or return state and fire no event
 * themselves. The functions in zk::sim start from an element, get its part through PartsOf, and
 * either copy the state out or change it and then fire the event on the element. A menu choice
 * works only between ShowMenu and CloseMenu.
 */
#include "zk/ZKSimPickerParts.h"

#include "hearth/DataUtil.h"
#include "zk/PickersSim.h"
#include "zk/ZKSimElement.h"

namespace zk {

// The class has all four interfaces as bases, so the kind alone decides which one is visible: a
// Weight part asked for IZKColorPicker gives null. The cast names one base because a direct
// conversion to IUnknown would be ambiguous. No reference is added here.
IUnknown* CZKSimPickerParts::Find(REFIID riid) {
    switch (m_kind) {
        case PickerKind::Color:
            return riid == com::IidOf<IZKColorPicker>() ? static_cast<IZKColorPicker*>(this) : nullptr;
        case PickerKind::Weight:
            return riid == com::IidOf<IZKWeightPicker>() ? static_cast<IZKWeightPicker*>(this) : nullptr;
        case PickerKind::List:
            return riid == com::IidOf<IZKComboList>() ? static_cast<IZKComboList*>(this) : nullptr;
        case PickerKind::Menu:
            return riid == com::IidOf<IZKMenu>() ? static_cast<IZKMenu*>(this) : nullptr;
    }
    return nullptr;
}

HRESULT CZKSimPickerParts::SetColor(DWORD dwColor) {
    m_dwColor = dwColor;
    return S_OK;
}

HRESULT CZKSimPickerParts::GetColor(DWORD* pdwColor) {
    if (pdwColor == nullptr) return E_POINTER;
    *pdwColor = m_dwColor;
    return S_OK;
}

HRESULT CZKSimPickerParts::Refresh() {
    ++m_nRefreshes;
    return S_OK;
}

HRESULT CZKSimPickerParts::SetCurSel(INT nIndex) {
    // A list is bounded by its present item count, other kinds by kWeightEntries, so a weight
    // index runs from 0 to 4. A list with three items takes 0 to 2.
    const INT nCount = m_kind == PickerKind::List ? static_cast<INT>(m_items.size()) : kWeightEntries;
    // Only a list can have no selection, written as -1. For a weight picker -1 fails the range
    // test below and the old index stays.
    const bool bNone = m_kind == PickerKind::List && nIndex == -1;
    if (!bNone && (nIndex < 0 || nIndex >= nCount)) return E_INVALIDARG;
    m_nIndex = nIndex;
    return S_OK;
}

HRESULT CZKSimPickerParts::GetCurSel(INT* pnIndex) {
    if (pnIndex == nullptr) return E_POINTER;
    *pnIndex = m_nIndex;
    return S_OK;
}

HRESULT CZKSimPickerParts::AddItem(LPCWSTR pszText, INT* pnIndex) {
    // A null text still adds an entry, an empty one, so the index handed back stays valid.
    m_items.emplace_back(pszText != nullptr ? pszText : L"");
    if (pnIndex != nullptr) *pnIndex = static_cast<INT>(m_items.size()) - 1;
    return S_OK;
}

HRESULT CZKSimPickerParts::RemoveAllItems() {
    m_items.clear();
    // The old index would refer to a removed item, so the selection goes back to none.
    m_nIndex = -1;
    return S_OK;
}

HRESULT CZKSimPickerParts::GetItemCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    *pdwCount = static_cast<DWORD>(m_items.size());
    return S_OK;
}

HRESULT CZKSimPickerParts::GetItemText(INT nIndex, BSTR* pbsText) {
    if (pbsText == nullptr) return E_POINTER;
    *pbsText = nullptr;
    // The out pointer is already null here, so a bad index leaves the caller no string to free.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_items.size()) return E_INVALIDARG;
    *pbsText = SysAllocString(m_items[static_cast<std::size_t>(nIndex)].c_str());
    return S_OK;
}

HRESULT CZKSimPickerParts::SetItemFont(LPCWSTR pszFace, float fSize, INT nWeight) {
    m_fontFace = pszFace != nullptr ? pszFace : L"";
    m_fFontSize = fSize;
    m_nFontWeight = nWeight;
    return S_OK;
}

HRESULT CZKSimPickerParts::SetMenuOption(INT nOption) {
    m_nMenuOption = nOption;
    return S_OK;
}

HRESULT CZKSimPickerParts::GetMenuOption(INT* pnOption) {
    if (pnOption == nullptr) return E_POINTER;
    *pnOption = m_nMenuOption;
    return S_OK;
}

HRESULT CZKSimPickerParts::EnableItem(LPCWSTR pszName, BOOL bEnable) {
    CJMComPtr<IZKElement> spItem;
    // The name is looked up from the owning element. A lookup that fails gives E_FAIL, whatever
    // code the lookup itself returned.
    if (pszName == nullptr || FAILED(m_pOuter->GetElementByName(pszName, &spItem)) || !spItem) return E_FAIL;
    return spItem->SetEnabled(bEnable);
}

// Showing a menu that is already open moves it and counts as one more show.
HRESULT CZKSimPickerParts::ShowMenu(LONG x, LONG y) {
    m_bShown = true;
    m_pt = POINT{x, y};
    ++m_nShows;
    return S_OK;
}

HRESULT CZKSimPickerParts::CloseMenu() {
    // Closing a closed menu is no failure: S_FALSE still passes SUCCEEDED.
    if (!m_bShown) return S_FALSE;
    m_bShown = false;
    return S_OK;
}

HRESULT CZKSimPickerParts::IsMenuShown(BOOL* pbShown) {
    if (pbShown == nullptr) return E_POINTER;
    *pbShown = m_bShown ? TRUE : FALSE;
    return S_OK;
}

}  // namespace zk

namespace zk::sim {

namespace {

// The element (held) and its parts when it is of that kind.
struct Picked {
    CJMComPtr<CZKSimElement> element;
    // Borrowed from the element, which owns it; valid only while the pointer above holds that
    // element.
    CZKSimPickerParts* parts = nullptr;
};

// Leaves parts null unless the element's kind is in the list. The element may be set even then, so
// callers test parts and not element.
Picked PartsOf(IZKElement* pElement, std::initializer_list<PickerKind> kinds) {
    Picked out;
    out.element = CZKSimElement::From(pElement);
    if (!out.element || out.element->PickerParts() == nullptr) return out;
    for (PickerKind kind : kinds)
        if (out.element->PickerParts()->Kind() == kind) out.parts = out.element->PickerParts();
    return out;
}

// The event is fired even if no bag could be made; the handler then gets a null bag.
void RaiseIndex(CZKSimElement* pElement, DWORD dwEvent, INT nIndex) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("nIndex", nIndex);
    pElement->FireEvent(dwEvent, spBag);
}

}  // namespace

bool PickColor(IZKElement* pPicker, DWORD dwColor) {
    Picked p = PartsOf(pPicker, {PickerKind::Color});
    if (p.parts == nullptr) return false;
    // The colour is stored before the event, so a handler that calls GetColor reads the new one.
    p.parts->SetColor(dwColor);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetDWord("dwColor", dwColor);
    p.element->FireEvent(ZKEvent_ValueChanged, spBag);
    return true;
}

bool PickWeight(IZKElement* pPicker, INT nIndex) {
    Picked p = PartsOf(pPicker, {PickerKind::Weight});
    // SetCurSel does the range check, so an index such as 5 returns false with no event and no
    // change.
    if (p.parts == nullptr || FAILED(p.parts->SetCurSel(nIndex))) return false;
    RaiseIndex(p.element, ZKEvent_ValueChanged, nIndex);
    return true;
}

bool SelectListItem(IZKElement* pList, INT nIndex) {
    Picked p = PartsOf(pList, {PickerKind::List});
    // SetCurSel would take -1 as clearing the selection, but a user's pick must name an item, so
    // negatives are refused first.
    if (p.parts == nullptr || nIndex < 0 || FAILED(p.parts->SetCurSel(nIndex))) return false;
    RaiseIndex(p.element, ZKEvent_SelChanged, nIndex);
    return true;
}

PickerState PickerStateOf(IZKElement* pPicker) {
    PickerState state;
    Picked p = PartsOf(pPicker, {PickerKind::Color, PickerKind::Weight});
    if (p.parts == nullptr) return state;
    state.bPicker = true;
    state.dwColor = p.parts->m_dwColor;
    state.nIndex = p.parts->m_nIndex;
    state.nRefreshes = p.parts->m_nRefreshes;
    return state;
}

ComboListState ComboListStateOf(IZKElement* pList) {
    ComboListState state;
    Picked p = PartsOf(pList, {PickerKind::List});
    if (p.parts == nullptr) return state;
    state.bList = true;
    state.items = p.parts->m_items;
    state.nCurSel = p.parts->m_nIndex;
    state.fontFace = p.parts->m_fontFace;
    state.fFontSize = p.parts->m_fFontSize;
    state.nFontWeight = p.parts->m_nFontWeight;
    return state;
}

MenuState MenuStateOf(IZKElement* pMenu) {
    MenuState state;
    Picked p = PartsOf(pMenu, {PickerKind::Menu});
    if (p.parts == nullptr) return state;
    state.bMenu = true;
    state.bShown = p.parts->m_bShown;
    state.pt = p.parts->m_pt;
    state.nShows = p.parts->m_nShows;
    state.nOption = p.parts->m_nMenuOption;
    for (const CJMComPtr<CZKSimElement>& spItem : p.element->Children())
        state.items.emplace_back(spItem->Name(), spItem->EnabledFlag());
    return state;
}

bool ChooseMenuItem(IZKElement* pMenu, const std::wstring& name) {
    Picked p = PartsOf(pMenu, {PickerKind::Menu});
    // A menu that is not shown cannot be chosen from, whatever items it has.
    if (p.parts == nullptr || !p.parts->m_bShown) return false;
    CJMComPtr<CZKSimElement> spItem(p.element->FindDescendant(name));
    if (!spItem || !spItem->EnabledFlag()) return false;
    // Closed before the event, so a handler sees the menu as not shown and may show it again
    // without this call undoing that. A disabled or unknown item has already returned above and
    // leaves the menu open.
    p.parts->CloseMenu();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        // The bag gets a plain pointer; spItem keeps the element alive until the event has been
        // handled.
        spBag->SetPtr("frame", spItem->Elem());
        spBag->SetString("name", name.c_str());
    }
    p.element->FireEvent(ZKEvent_Click, spBag);
    return true;
}

}  // namespace zk::sim

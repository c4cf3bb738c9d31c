// Control surface of the pickers, lists and layout menus (zk/ZKPickers.h): the user's choices
// and what each element holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// The user chooses a colour, a weight entry or a list item: the value is set, then the
// element raises its event. False (nothing raised) for an element of another kind, or an
// index outside the entries or items.
FOLIO_EXPORT bool PickColor(IZKElement* pPicker, DWORD dwColor);
FOLIO_EXPORT bool PickWeight(IZKElement* pPicker, INT nIndex);
FOLIO_EXPORT bool SelectListItem(IZKElement* pList, INT nIndex);

struct PickerState {
    bool bPicker = false;  // the element is a colour or weight picker
    DWORD dwColor = 0;
    INT nIndex = 0;
    int nRefreshes = 0;
};
FOLIO_EXPORT PickerState PickerStateOf(IZKElement* pPicker);

struct ComboListState {
    bool bList = false;
    std::vector<std::wstring> items;
    INT nCurSel = -1;
    std::wstring fontFace;
    float fFontSize = 0;
    INT nFontWeight = 0;
};
FOLIO_EXPORT ComboListState ComboListStateOf(IZKElement* pList);

struct MenuState {
    bool bMenu = false;
    bool bShown = false;
    POINT pt{};                                         // where it opened last
    int nShows = 0;                                     // how often it opened
    INT nOption = 1;
    std::vector<std::pair<std::wstring, bool>> items;  // name, enabled
};
FOLIO_EXPORT MenuState MenuStateOf(IZKElement* pMenu);

// The user clicks the item of that name in the open menu: the menu closes, then raises
// ZKEvent_Click {"frame", "name"}. False, nothing raised, when the menu is not open, or the
// item is missing or disabled.
FOLIO_EXPORT bool ChooseMenuItem(IZKElement* pMenu, const std::wstring& name);

}  // namespace zk::sim

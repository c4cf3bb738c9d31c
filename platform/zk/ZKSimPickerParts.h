// The picker, list and menu operations of a simulated element (zk/ZKPickers.h). The part
// answers with the element's identity; each element answers the one interface of its kind.
#pragma once

#include <string>
#include <vector>

#include "zk/ZKPickers.h"

namespace zk {

enum class PickerKind { Color, Weight, List, Menu };

// Owned and deleted by its element through this type, never used as a base.
class CZKSimPickerParts final : public IZKColorPicker, public IZKWeightPicker, public IZKComboList, public IZKMenu {
public:
    static constexpr INT kWeightEntries = 5;

    CZKSimPickerParts(IZKElement* pOuter, PickerKind kind) : m_pOuter(pOuter), m_kind(kind) {}

    IUnknown* Find(REFIID riid);
    PickerKind Kind() const { return m_kind; }

    // One IUnknown for all four bases: the element's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return m_pOuter->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOuter->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOuter->Release(); }

    // IZKColorPicker
    HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) override;
    HRESULT STDMETHODCALLTYPE GetColor(DWORD* pdwColor) override;
    // IZKColorPicker and IZKWeightPicker
    HRESULT STDMETHODCALLTYPE Refresh() override;
    // IZKWeightPicker and IZKComboList
    HRESULT STDMETHODCALLTYPE SetCurSel(INT nIndex) override;
    HRESULT STDMETHODCALLTYPE GetCurSel(INT* pnIndex) override;
    // IZKComboList
    HRESULT STDMETHODCALLTYPE AddItem(LPCWSTR pszText, INT* pnIndex) override;
    HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
    HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetItemText(INT nIndex, BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE SetItemFont(LPCWSTR pszFace, float fSize, INT nWeight) override;
    // IZKMenu
    HRESULT STDMETHODCALLTYPE SetMenuOption(INT nOption) override;
    HRESULT STDMETHODCALLTYPE GetMenuOption(INT* pnOption) override;
    HRESULT STDMETHODCALLTYPE EnableItem(LPCWSTR pszName, BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE ShowMenu(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE CloseMenu() override;
    HRESULT STDMETHODCALLTYPE IsMenuShown(BOOL* pbShown) override;

    DWORD m_dwColor = 0xFF000000;
    INT m_nIndex = 1;  // the weight entry, or the list's selection
    int m_nRefreshes = 0;
    std::vector<std::wstring> m_items;
    std::wstring m_fontFace;
    float m_fFontSize = 0;
    INT m_nFontWeight = 0;
    INT m_nMenuOption = 1;
    bool m_bShown = false;
    POINT m_pt{};
    int m_nShows = 0;

private:
    IZKElement* m_pOuter;
    PickerKind m_kind;
};

}  // namespace zk

// The host's popup menu: its items are framework buttons it holds in order; an open menu waits
// for the user (zk/PopupMenuSim.h).
#include "zk/PopupMenu.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/PopupMenuSim.h"
#include "zk/sim.h"

namespace {

class CPopupMenu;

struct MenuWorld {
    std::mutex mu;
    std::vector<zk::sim::PopupMenuShown> shown;
    // The open menus, in opening order; each is held while it is open.
    std::vector<CJMComPtr<CPopupMenu>> open;
    unsigned generation = 0;
    int discarded = 0;
};

MenuWorld& World() {
    static auto* world = new MenuWorld;
    return *world;
}

std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IZKElement::*pfnGet)(BSTR*), IZKElement* pElement) {
    CJMBSTR bs;
    (pElement->*pfnGet)(&bs);
    return bs.m_str != nullptr ? std::wstring(bs.m_str) : std::wstring();
}

class CPopupMenu : public com::CComObjectRootEx, public PopupMenu {
public:
    FOLIO_COM_MAP(CPopupMenu, PopupMenu)

    HRESULT STDMETHODCALLTYPE CreateItem(IZKElement** ppItem) override {
        if (ppItem == nullptr) return E_POINTER;
        *ppItem = nullptr;
        CJMComPtr<IZKElement> spItem = zk::sim::NewTypedElement(L"button", L"");
        if (!spItem) return E_OUTOFMEMORY;
        m_made.push_back(spItem);
        *ppItem = spItem.Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AppendItem(IZKElement* pItem) override {
        CJMComPtr<IZKElement> spItem = com::QueryTo<IZKElement>(pItem);
        const auto made = std::find_if(m_made.begin(), m_made.end(), [&](const auto& sp) { return sp.p() == spItem.p(); });
        if (!spItem || made == m_made.end()) return E_INVALIDARG;
        if (std::any_of(m_items.begin(), m_items.end(), [&](const auto& sp) { return sp.p() == spItem.p(); }))
            return E_INVALIDARG;
        m_items.push_back(spItem);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONG x, LONG y, INT nDirection) override {
        MenuWorld& world = World();
        std::lock_guard<std::mutex> guard(world.mu);
        if (m_bOpen) return S_FALSE;
        zk::sim::PopupMenuShown shown;
        shown.pt = POINT{x, y};
        shown.nDirection = nDirection;
        for (const CJMComPtr<IZKElement>& spItem : m_items) {
            BOOL bEnabled = TRUE;
            spItem->IsEnabled(&bEnabled);
            shown.items.push_back({TextOf(&IZKElement::GetName, spItem), TextOf(&IZKElement::GetText, spItem),
                                   bEnabled != FALSE});
        }
        m_bOpen = true;
        m_index = world.shown.size();
        m_generation = world.generation;
        world.shown.push_back(std::move(shown));
        world.open.push_back(CJMComPtr<CPopupMenu>(this));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CloseMenu() override {
        CJMComPtr<CPopupMenu> spHeld;  // let go after the lock
        MenuWorld& world = World();
        std::lock_guard<std::mutex> guard(world.mu);
        if (!m_bOpen) return S_FALSE;
        m_bOpen = false;
        if (m_generation == world.generation && m_index < world.shown.size()) world.shown[m_index].bOpen = false;
        auto it = std::find_if(world.open.begin(), world.open.end(), [&](const auto& sp) { return sp.p() == this; });
        if (it != world.open.end()) {
            spHeld = std::move(*it);
            world.open.erase(it);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        *pdwCount = static_cast<DWORD>(m_items.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Discard() override {
        if (m_bOpen) return S_FALSE;
        m_items.clear();
        m_made.clear();
        std::lock_guard<std::mutex> guard(World().mu);
        ++World().discarded;
        return S_OK;
    }

    // The item of that name, enabled; null when there is none.
    CJMComPtr<IZKElement> EnabledItem(const std::wstring& name) const {
        for (const CJMComPtr<IZKElement>& spItem : m_items) {
            BOOL bEnabled = TRUE;
            spItem->IsEnabled(&bEnabled);
            if (TextOf(&IZKElement::GetName, spItem) == name) return bEnabled ? spItem : nullptr;
        }
        return nullptr;
    }

private:
    std::vector<CJMComPtr<IZKElement>> m_made;
    std::vector<CJMComPtr<IZKElement>> m_items;
    bool m_bOpen = false;
    std::size_t m_index = 0;
    unsigned m_generation = 0;
};

}  // namespace

namespace Util::Misc::SlideToolbar {

HRESULT TrackPopupMenuForBtn(PopupMenu* pMenu, IZKElement* pButton, INT nDirection) {
    if (pMenu == nullptr || pButton == nullptr) return E_INVALIDARG;
    RECT rc{};
    pButton->GetRect(&rc);
    return pMenu->TrackPopupMenu(rc.left, rc.bottom, nDirection);
}

}  // namespace Util::Misc::SlideToolbar

namespace zk::sim {

HRESULT CreatePopupMenu(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CPopupMenu>> spMenu;
    const HRESULT hr = com::MakeObject(spMenu);
    if (FAILED(hr)) return hr;
    return spMenu->QueryInterface(riid, ppv);
}

std::vector<PopupMenuShown> PopupMenus() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().shown;
}

int OpenPopupMenuCount() {
    std::lock_guard<std::mutex> guard(World().mu);
    return static_cast<int>(World().open.size());
}

void ClearPopupMenus() {
    std::vector<CJMComPtr<CPopupMenu>> open;
    {
        std::lock_guard<std::mutex> guard(World().mu);
        World().shown.clear();
        ++World().generation;
        open = World().open;
    }
    for (const CJMComPtr<CPopupMenu>& spMenu : open) spMenu->CloseMenu();
}

bool ChoosePopupMenuItem(const std::wstring& name) {
    CJMComPtr<CPopupMenu> spMenu;
    CJMComPtr<IZKElement> spItem;
    {
        std::lock_guard<std::mutex> guard(World().mu);
        for (auto it = World().open.rbegin(); it != World().open.rend() && !spItem; ++it) {
            spItem = (*it)->EnabledItem(name);
            if (spItem) spMenu = *it;
        }
    }
    if (!spItem) return false;
    // The chosen item's name and the item itself.
    CJMComPtr<IJMData> spParam = Util::Data::NewData();
    if (spParam) {
        spParam->SetString("name", TextOf(&IZKElement::GetName, spItem).c_str());
        spParam->SetPtr("frame", spItem.p());
    }
    FireEvent(spItem, ZKEvent_MenuItem, spParam);
    spMenu->CloseMenu();
    return true;
}

int DiscardedPopupMenuCount() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().discarded;
}

}  // namespace zk::sim

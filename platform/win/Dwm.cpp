/*
 * Keeps a table of thumbnail registrations in one mutex-guarded object. The register, update and
 * unregister calls change the table, while the sim functions switch the presence flag, read copies
 * back or reset it. A handle is a plain number looked up by search, so an unregistered one yields
 * E_INVALIDARG and is not followed as a pointer.
 */
#include <algorithm>
#include <mutex>

#include "win/DwmSim.h"
#include "com/ComTypes.h"
#include "win/WinUser.h"

namespace {

struct Dwm {
    std::mutex mu;
    bool present = true;
    std::vector<win::sim::DwmThumbnail> thumbnails;
    // ResetDwm leaves this alone, so a handle kept from before a reset does not match a thumbnail
    // registered after it.
    ULONG_PTR next = 0x00500000;
    int registrations = 0;
};

Dwm& TheDwm() {
    static auto* dwm = new Dwm;
    return *dwm;
}

}  // namespace

namespace win::detail {

bool DwmPresent() {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.present;
}

HRESULT DwmRegisterThumbnail(HWND hwndDestination, HWND hwndSource, HTHUMBNAIL* phThumbnail) {
    if (phThumbnail == nullptr || hwndDestination == nullptr || !IsWindow(hwndSource)) return E_INVALIDARG;
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    const HTHUMBNAIL h = reinterpret_cast<HTHUMBNAIL>(d.next);
    d.next += 4;
    ++d.registrations;
    d.thumbnails.push_back({h, hwndDestination, hwndSource, DWM_THUMBNAIL_PROPERTIES{}, 0});
    *phThumbnail = h;
    return S_OK;
}

HRESULT DwmUnregisterThumbnail(HTHUMBNAIL hThumbnail) {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    // Handles are unique, so at most one entry goes; unregistering the same handle twice gives
    // E_INVALIDARG the second time.
    const auto gone = std::erase_if(d.thumbnails, [&](const auto& t) { return t.hThumbnail == hThumbnail; });
    return gone > 0 ? S_OK : E_INVALIDARG;
}

HRESULT DwmUpdateThumbnailProperties(HTHUMBNAIL hThumbnail, const DWM_THUMBNAIL_PROPERTIES* pProperties) {
    if (pProperties == nullptr) return E_INVALIDARG;
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = std::find_if(d.thumbnails.begin(), d.thumbnails.end(),
                           [&](const auto& t) { return t.hThumbnail == hThumbnail; });
    if (it == d.thumbnails.end()) return E_INVALIDARG;
    DWM_THUMBNAIL_PROPERTIES& p = it->properties;
    const DWORD f = pProperties->dwFlags;
    // Flags add up over updates while the copies below look at this call's flags alone: opacity
    // first and visibility later leave 0x4 | 0x8 = 0xC, with the earlier opacity kept.
    p.dwFlags |= f;
    if (f & DWM_TNP_RECTDESTINATION) p.rcDestination = pProperties->rcDestination;
    if (f & DWM_TNP_RECTSOURCE) p.rcSource = pProperties->rcSource;
    if (f & DWM_TNP_OPACITY) p.opacity = pProperties->opacity;
    if (f & DWM_TNP_VISIBLE) p.fVisible = pProperties->fVisible;
    if (f & DWM_TNP_SOURCECLIENTAREAONLY) p.fSourceClientAreaOnly = pProperties->fSourceClientAreaOnly;
    ++it->nUpdates;
    return S_OK;
}

}  // namespace win::detail

namespace win::sim {

void SetDwmPresent(bool present) {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    d.present = present;
}

std::vector<DwmThumbnail> DwmThumbnails() {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.thumbnails;
}

int DwmRegistrations() {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.registrations;
}

void ResetDwm() {
    Dwm& d = TheDwm();
    std::lock_guard<std::mutex> lock(d.mu);
    d.present = true;
    d.thumbnails.clear();
    d.registrations = 0;
}

}  // namespace win::sim

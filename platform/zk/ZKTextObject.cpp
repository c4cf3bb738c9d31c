/*
 * Creates the framework's objects by class id and measures text with a fixed table of widths. The
 * metric, the per-character widths, the availability switches and the creation count live in one
 * process-wide TextWorld under a single lock. CreateObject and CZKTextObject read it, and the
 * functions in zk::sim set it, so a change applies to text objects that already exist as well. The
 * lock is not recursive: code that holds it must not call MeasureWidth or another function that
 * takes it.
 */
#include "zk/ZKTextObject.h"

#include <map>
#include <mutex>

#include "tessel/Tessel.h"
#include "zk/MemListNodeSim.h"
#include "zk/ToolbarObjects.h"
#include "zk/ZKObject.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"

namespace zk {

HRESULT CreateBubbleTip(REFIID riid, void** ppv);

namespace {

// The lock guards every other field; take it before reading or writing any of them.
struct TextWorld {
    std::mutex lock;
    sim::TextMetric metric;
    // Widths set for single characters; they win over the character's class.
    std::map<wchar_t, LONG> own;
    bool objectAvailable = true;
    bool sizeAvailable = true;
    int created = 0;
};

TextWorld& World() {
    static auto* world = new TextWorld;  // never destroyed: read until the process ends
    return *world;
}

// Space and ASCII punctuation. The gaps between the ranges are the digits and letters, so L'.' is
// narrow and L'7' is not.
bool IsNarrow(wchar_t ch) {
    return ch == L' ' || (ch >= L'!' && ch <= L'/') || (ch >= L':' && ch <= L'@') || (ch >= L'[' && ch <= L'`') ||
           (ch >= L'{' && ch <= L'~');
}

}  // namespace

HRESULT CZKTextObject::InternalQueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    IUnknown* found = nullptr;
    if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IZKFontString>()) {
        // IUnknown is answered through the same base as in GetUnknown, so the object's identity is
        // one pointer.
        found = static_cast<IZKFontString*>(this);
    } else if (riid == com::IidOf<IZKCalcSizeSupporter>()) {
        std::lock_guard<std::mutex> guard(World().lock);
        // The switch is read at query time only; a size interface handed out earlier goes on
        // working.
        if (World().sizeAvailable) found = static_cast<IZKCalcSizeSupporter*>(this);
    } else if (riid == com::IidOf<IZKCanvasDraw>()) {
        found = static_cast<IZKCanvasDraw*>(this);
    }
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *ppv = found;
    return S_OK;
}

HRESULT CZKTextObject::SetText(LPCWSTR pszText) {
    m_text = pszText != nullptr ? pszText : L"";
    return S_OK;
}

HRESULT CZKTextObject::GetText(BSTR* pbsText) {
    if (pbsText == nullptr) return E_POINTER;
    *pbsText = SysAllocString(m_text.c_str());
    return S_OK;
}

HRESULT CZKTextObject::CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) {
    if (pSize == nullptr) return E_POINTER;
    // Measured before the lock is taken below, because MeasureWidth takes the same lock and would
    // otherwise block on itself.
    LONG cx = sim::MeasureWidth(m_text.c_str());
    LONG cy;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        cy = World().metric.height;
    }
    // A limit only cuts, it never widens: a width of 50 gives 30 with limit 30, and 50 with limit
    // 80 or -1.
    if (cxLimit != -1 && cx > cxLimit) cx = cxLimit;
    if (cyLimit != -1 && cy > cyLimit) cy = cyLimit;
    pSize->cx = cx;
    pSize->cy = cy;
    return S_OK;
}

HRESULT CZKTextObject::Draw(HGCANVAS hCanvas, const RECT* pRect) {
    SIZE size{};
    // The canvas size itself is not used; asking for it is how an invalid canvas is found.
    if (pRect == nullptr || !Tessel::GetCanvasSize(hCanvas, &size)) return E_INVALIDARG;
    sim::RecordCanvasDraw(hCanvas, L"text " + m_text, *pRect, sim::kColorText);
    return S_OK;
}

}  // namespace zk

namespace Util::ZK {

HRESULT CreateObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // An empty control, popup window or image: the class id is the interface's id.
    if (clsid == com::IidOf<IZKControl>() || clsid == com::IidOf<IZKPopupWin>() ||
        clsid == com::IidOf<ImageElement>()) {
        const zk::ElementType type = clsid == com::IidOf<IZKControl>()    ? zk::ElementType::Control
                                     : clsid == com::IidOf<IZKPopupWin>() ? zk::ElementType::PopupWindow
                                                                          : zk::ElementType::Image;
        CJMComPtr<zk::CZKSimElement> element = zk::NewSimElement(type, L"");
        if (!element) return E_OUTOFMEMORY;
        // The caller gets its own reference from the query; the local one is dropped on return, so
        // a refused interface leaves no element behind.
        return element->QueryInterface(riid, ppv);
    }
    if (clsid == CLSID_ZKStandardWin) {
        CJMComPtr<zk::CZKSimElement> element = zk::NewSimElement(zk::ElementType::Window, L"");
        if (!element) return E_OUTOFMEMORY;
        // The class id is also accepted as an interface id and then stands for TopWindow.
        return element->QueryInterface(riid == CLSID_ZKStandardWin ? com::IidOf<TopWindow>() : riid, ppv);
    }
    if (clsid == com::IidOf<IZKBkgDraw>()) return zk::CreateBkgDrawObject(riid, ppv);
    if (clsid == com::IidOf<IZKBubbleTip>()) return zk::CreateBubbleTip(riid, ppv);
    if (!(clsid == com::IidOf<IZKFontString>())) return REGDB_E_CLASSNOTREG;
    {
        std::lock_guard<std::mutex> guard(zk::World().lock);
        // The switch affects text objects only, as the other classes have returned by now. A
        // request refused here is not counted.
        if (!zk::World().objectAvailable) return E_FAIL;
        ++zk::World().created;
    }
    CJMComPtr<com::CComObjectNoLock<zk::CZKTextObject>> text;
    const HRESULT hr = com::MakeObject(text);
    if (FAILED(hr)) return hr;
    return text->QueryInterface(riid, ppv);
}

}  // namespace Util::ZK

namespace zk::sim {

void SetTextMetric(const TextMetric& metric) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().metric = metric;
}

void SetCharWidth(wchar_t ch, LONG width) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().own[ch] = width;
}

// Puts every field back to its starting value, the creation count included.
void ResetText() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().metric = TextMetric{};
    World().own.clear();
    World().objectAvailable = true;
    World().sizeAvailable = true;
    World().created = 0;
}

LONG TextHeight() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().metric.height;
}

// Adds one width per wchar_t: its own if set, else narrow, else wide from 0x2E80 up, else normal.
// With normal 7 and narrow 4, "Hi!" is 7 + 7 + 4 = 18. Null and empty texts measure 0.
LONG MeasureWidth(LPCWSTR pszText) {
    std::lock_guard<std::mutex> guard(World().lock);
    const TextWorld& w = World();
    LONG width = 0;
    for (const wchar_t* c = pszText; c != nullptr && *c != L'\0'; ++c) {
        if (auto it = w.own.find(*c); it != w.own.end())
            width += it->second;
        else if (IsNarrow(*c))
            width += w.metric.narrow;
        else if (static_cast<unsigned long>(*c) >= 0x2E80ul)
            width += w.metric.wide;
        else
            width += w.metric.normal;
    }
    return width;
}

void SetTextObjectAvailable(bool available) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().objectAvailable = available;
}

void SetTextSizeAvailable(bool available) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().sizeAvailable = available;
}

int TextObjectsCreated() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().created;
}

}  // namespace zk::sim

#include "zk/ZKPaint.h"

#include <map>
#include <mutex>

#include "com/ComPtr.h"
#include "zk/ZKPaintSim.h"

namespace {

struct Repaints {
    std::mutex lock;
    std::map<const IZKElement*, std::vector<RECT>> asked;
};

Repaints& TheRepaints() {
    static auto* repaints = new Repaints;  // read until the process ends
    return *repaints;
}

const IZKElement* Key(IZKElement* pElement) {
    CJMComPtr<IZKElement> spCanonical = com::QueryTo<IZKElement>(pElement);
    return spCanonical ? spCanonical.p() : pElement;
}

}  // namespace

namespace Util::ZK {

HRESULT InvalidateElement(IZKElement* pElement, const RECT* pRect) {
    if (pElement == nullptr) return E_INVALIDARG;
    RECT rc{0, 0, 0, 0};
    if (pRect != nullptr)
        rc = *pRect;
    else
        pElement->GetRect(&rc);
    Repaints& r = TheRepaints();
    std::lock_guard<std::mutex> guard(r.lock);
    r.asked[Key(pElement)].push_back(rc);
    return S_OK;
}

}  // namespace Util::ZK

namespace zk::sim {

std::vector<RECT> InvalidatedRects(IZKElement* pElement) {
    Repaints& r = TheRepaints();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.asked.find(Key(pElement));
    return it != r.asked.end() ? it->second : std::vector<RECT>{};
}

void ClearInvalidated() {
    Repaints& r = TheRepaints();
    std::lock_guard<std::mutex> guard(r.lock);
    r.asked.clear();
}

}  // namespace zk::sim

#include "zk/ZKLayout.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "com/ComPtr.h"
#include "zk/ZKSimElement.h"

namespace zk {

namespace {

enum class Flow { None, Horizontal, Vertical };

constexpr int kMaxMessageDepth = 8;
int g_nPassDepth = 0;  // UI thread only

std::wstring AttributeText(const CZKSimElement& element, const wchar_t* name) {
    const auto& attributes = element.Attributes();
    auto it = attributes.find(name);
    return it != attributes.end() ? it->second : std::wstring();
}

Flow FlowOf(const CZKSimElement& element) {
    const std::wstring layout = AttributeText(element, kLayoutAttr);
    if (layout == L"horizontal") return Flow::Horizontal;
    if (layout == L"vertical") return Flow::Vertical;
    return Flow::None;
}

int DockOf(const CZKSimElement& element) {
    const std::wstring dock = AttributeText(element, kDockAttr);
    return dock == L"1" ? 1 : dock == L"2" ? 2 : dock == L"4" ? 4 : 0;
}

LONG Width(const RECT& rc) { return rc.right - rc.left; }
LONG Height(const RECT& rc) { return rc.bottom - rc.top; }

SIZE Measure(const CZKSimElement& element);

// The room the shown children of a flow take, margins included.
SIZE FlowContent(const CZKSimElement& element, Flow flow) {
    SIZE total{};
    for (const auto& child : element.Children()) {
        if (child->HiddenFlag()) continue;
        const SIZE own = Measure(*child);
        const RECT m = child->MarginsRect();
        const LONG cx = own.cx + m.left + m.right;
        const LONG cy = own.cy + m.top + m.bottom;
        if (flow == Flow::Horizontal) {
            total.cx += cx;
            total.cy = std::max(total.cy, cy);
        } else {
            total.cx = std::max(total.cx, cx);
            total.cy += cy;
        }
    }
    return total;
}

// The element's own size: the rectangle code gave it, else its size; a flow without one is
// as large as its children.
SIZE Measure(const CZKSimElement& element) {
    SIZE own = element.OwnSize();
    if (element.Placed()) own = SIZE{Width(element.Place()), Height(element.Place())};
    const Flow flow = FlowOf(element);
    if (flow != Flow::None && (own.cx <= 0 || own.cy <= 0)) {
        const SIZE content = FlowContent(element, flow);
        if (own.cx <= 0) own.cx = content.cx;
        if (own.cy <= 0) own.cy = content.cy;
    }
    own.cx = std::max<LONG>(own.cx, 0);
    own.cy = std::max<LONG>(own.cy, 0);
    return own;
}

bool Has(const std::wstring& text, const wchar_t* word) { return text.find(word) != std::wstring::npos; }

// Start, centre or end of one axis, from the alignment words.
LONG AlignAxis(LONG from, LONG to, LONG before, LONG after, LONG extent, bool start, bool end, bool centre) {
    if (end && !start) return to - after - extent;
    if (centre && !start) return from + (to - from - extent) / 2;
    return from + before;
}

RECT OwnPlace(const CZKSimElement& child, const RECT& area) {
    const SIZE own = Measure(child);
    const RECT m = child.MarginsRect();
    std::wstring align = AlignmentOf(child);
    for (wchar_t& c : align) c = static_cast<wchar_t>(std::towupper(c));
    if (!align.empty()) {
        const bool both = Has(align, L"CENTER") && !Has(align, L"HCENTER") && !Has(align, L"VCENTER");
        const LONG left = AlignAxis(area.left, area.right, m.left, m.right, own.cx, Has(align, L"LEFT"),
                                    Has(align, L"RIGHT"), both || Has(align, L"HCENTER"));
        const LONG top = AlignAxis(area.top, area.bottom, m.top, m.bottom, own.cy, Has(align, L"TOP"),
                                   Has(align, L"BOTTOM"), both || Has(align, L"VCENTER"));
        return RECT{left, top, left + own.cx, top + own.cy};
    }
    if (child.Placed()) return child.Place();
    const LONG left = area.left + m.left, top = area.top + m.top;
    return RECT{left, top, left + own.cx, top + own.cy};
}

// The box minus the margins.
RECT Inside(const RECT& box, const RECT& m) {
    RECT rc{box.left + m.left, box.top + m.top, box.right - m.right, box.bottom - m.bottom};
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    return rc;
}

class CPass {
public:
    std::vector<CJMComPtr<CZKSimElement>> resized;

    void Place(CZKSimElement& element, const RECT& rc) {
        const RECT before = element.Rect();
        element.SetLaidOutRect(rc);
        if (Width(before) != Width(rc) || Height(before) != Height(rc)) resized.emplace_back(&element);
        // A window's children stand in the window, whatever its place on the screen.
        const RECT area = element.IsWindow() ? RECT{0, 0, Width(rc), Height(rc)} : rc;
        const Flow flow = FlowOf(element);
        if (flow == Flow::None)
            PlaceOwn(element, area);
        else
            PlaceFlow(element, area, flow);
    }

private:
    void PlaceOwn(CZKSimElement& parent, const RECT& area) {
        RECT left = area;  // what the docked children have not taken
        for (const auto& spChild : parent.Children()) {
            CZKSimElement& child = *spChild;
            const int dock = child.IsWindow() ? 0 : DockOf(child);
            if (dock == 0) {
                Place(child, child.IsWindow() ? RootPlace(child) : OwnPlace(child, area));
                continue;
            }
            if (child.HiddenFlag()) {
                Place(child, child.Rect());  // takes no room; its subtree stays where it was
                continue;
            }
            const SIZE own = Measure(child);
            const RECT m = child.MarginsRect();
            RECT box = left;
            if (dock == 1) {
                box.right = std::min(left.right, left.left + own.cx + m.left + m.right);
                left.left = box.right;
            } else if (dock == 2) {
                box.bottom = std::min(left.bottom, left.top + own.cy + m.top + m.bottom);
                left.top = box.bottom;
            } else {
                left.left = left.right;
                left.top = left.bottom;
            }
            Place(child, Inside(box, m));
        }
    }

    void PlaceFlow(CZKSimElement& parent, const RECT& area, Flow flow) {
        LONG at = flow == Flow::Horizontal ? area.left : area.top;
        for (const auto& spChild : parent.Children()) {
            CZKSimElement& child = *spChild;
            if (child.HiddenFlag()) {
                Place(child, child.Rect());
                continue;
            }
            const SIZE own = Measure(child);
            const RECT m = child.MarginsRect();
            RECT rc{};
            if (flow == Flow::Horizontal) {
                rc.left = at + m.left;
                rc.right = rc.left + own.cx;
                rc.top = area.top + m.top;
                rc.bottom = own.cy > 0 ? rc.top + own.cy : std::max(rc.top, area.bottom - m.bottom);
                at = rc.right + m.right;
            } else {
                rc.top = at + m.top;
                rc.bottom = rc.top + own.cy;
                rc.left = area.left + m.left;
                rc.right = own.cx > 0 ? rc.left + own.cx : std::max(rc.left, area.right - m.right);
                at = rc.bottom + m.bottom;
            }
            Place(child, rc);
        }
    }

public:
    static RECT RootPlace(const CZKSimElement& element) {
        if (element.Placed()) return element.Place();
        const SIZE own = Measure(element);
        return RECT{0, 0, own.cx, own.cy};
    }
};

}  // namespace

bool IsLayoutAttribute(const std::wstring& name) {
    return name == kLayoutAttr || name == kDockAttr || name == kFillAttr;
}

bool IsValidLayoutAttribute(const std::wstring& name, const std::wstring& value) {
    unsigned rgb = 0;
    if (name == kLayoutAttr) return value == L"none" || value == L"horizontal" || value == L"vertical";
    if (name == kDockAttr) return value == L"1" || value == L"2" || value == L"4";
    if (name == kFillAttr) return ParseFillColour(value, rgb);
    if (name == kAlignAttr)
        return !value.empty() && std::all_of(value.begin(), value.end(), [](wchar_t c) { return c >= L'A' && c <= L'Z'; });
    return false;
}

bool ParseFillColour(const std::wstring& value, unsigned& rgb) {
    if (value.size() != 7 || value[0] != L'#') return false;
    unsigned out = 0;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const wchar_t c = value[i];
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<unsigned>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        else
            return false;
        out = out * 16 + digit;
    }
    rgb = out;
    return true;
}

std::wstring AlignmentOf(const CZKSimElement& element) { return AttributeText(element, kAlignAttr); }

void Relayout(CZKSimElement* pChanged) {
    if (pChanged == nullptr || pChanged->Destroyed()) return;
    CZKSimElement* root = pChanged;
    while (root->Parent() != nullptr) root = root->Parent();
    CJMComPtr<CZKSimElement> keep(root);
    CPass pass;
    pass.Place(*root, CPass::RootPlace(*root));
    if (g_nPassDepth >= kMaxMessageDepth) return;
    ++g_nPassDepth;
    for (const auto& element : pass.resized) {
        if (element->Destroyed()) continue;
        const RECT rc = element->Rect();
        tagZKMessage msg;
        msg.dwMsg = kMsgSizeChanged;
        msg.dwWParam = static_cast<DWORD>(Width(rc));
        msg.dwLParam = static_cast<DWORD>(Height(rc));
        BOOL bHandled = FALSE;
        element->SendMessage(&msg, msg.dwWParam, msg.dwLParam, &bHandled);
    }
    --g_nPassDepth;
}

}  // namespace zk

/*
 * Turns a layout reference into an element tree: the part before the last bar is resolved through
 * the alias table to an XML file, the part after it picks a named element there, and a builder
 * walks that node recursively. Plain tags become new elements, while nodes with a class id become
 * controls made by a core object. Errors are added as text to a process-wide record, which the
 * host reads and clears through the functions in zk::sim. That record, the aliases and the
 * installed core share one mutex, held only for short accesses and not while a tree is built.
 */
#include "zk/ZKXtml.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "hearth/StrConv.h"
#include "zk/ZKLayout.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"

namespace zk {

namespace {

// The one lock covers the three other members. It is not recursive, so code holding it must not
// call Record, which takes it again and would deadlock.
struct XtmlWorld {
    std::mutex lock;
    std::map<std::wstring, std::string> aliases;  // alias -> folder
    std::vector<std::wstring> failures;
    CJMComPtr<IJMCore> spCore;  // makes the nodes that name a class id
};

XtmlWorld& World() {
    static auto* world = new XtmlWorld;  // never destroyed: read until the process ends
    return *world;
}

void Record(const std::wstring& text) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().failures.push_back(text);
}

std::wstring Wide(const char* text) { return hearth::Utf8ToWide(text != nullptr ? text : ""); }

// "1"/"true" or "0"/"false"; false for anything else.
bool ReadBool(const pugi::xml_attribute& a, BOOL& out) {
    // Matching is exact and case-sensitive. On false, `out` keeps its value, and the caller goes
    // on to test the attribute as a general layout attribute.
    const std::string v = a.value();
    if (v == "1" || v == "true") {
        out = TRUE;
        return true;
    }
    if (v == "0" || v == "false") {
        out = FALSE;
        return true;
    }
    return false;
}

// Base 0 lets the prefix choose the radix: "16", "0x10" and "020" all give 16. The range spans
// signed and unsigned 32-bit values, so a flag word such as "0xFFFFFFFF" is accepted and becomes
// -1 in a 32-bit LONG.
bool ReadLong(const pugi::xml_attribute& a, LONG& out) {
    const std::string v = a.value();
    if (v.empty()) return false;
    std::size_t used = 0;
    try {
        const long long n = std::stoll(v, &used, 0);
        // `used` is where parsing stopped, so trailing text is refused: "12px" stops at 2 of 4
        // characters. Text without a number, or one too large for long long, throws and ends in
        // the catch below.
        if (used != v.size() || n < INT32_MIN || n > UINT32_MAX) return false;
        out = static_cast<LONG>(n);
        return true;
    } catch (...) {
        return false;
    }
}

// One layout file's build: the first error ends it with a record naming the layout.
class CBuilder {
public:
    // The core is fixed here for the whole build. Installing another one meanwhile affects later
    // builders only, and this one's reference keeps its core alive.
    CBuilder(std::wstring layout, IJMCore* pCore) : m_layout(std::move(layout)), m_spCore(pCore) {
        if (!m_spCore) {
            std::lock_guard<std::mutex> guard(World().lock);
            m_spCore = World().spCore;
        }
    }

    // Returns false so that a caller can record the reason and give up in one statement. Outcomes
    // that merely leave a node out call Record directly instead.
    bool Fail(const std::wstring& why) {
        Record(m_layout + L": " + why);
        return false;
    }

    // The node's attributes onto the element.
    bool ApplyAttributes(const pugi::xml_node& node, CZKSimElement* pElement, bool bKeepName) {
        // Attributes are applied in document order. A known key whose value does not parse drops
        // through the chain to the general layout check, and only a refusal there ends the build.
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string key = a.name();
            BOOL b = FALSE;
            LONG n = 0;
            if (key == "classid") {
                // read by BuildChildren
            } else if (key == "name") {
                if (!bKeepName) pElement->SetName(Wide(a.value()).c_str());
            } else if (key == "hidden" && ReadBool(a, b)) {
                pElement->SetHidden(b);
            } else if (key == "enabled" && ReadBool(a, b)) {
                pElement->SetEnabled(b);
            } else if (key == "text") {
                pElement->SetText(Wide(a.value()).c_str());
            } else if (key == "tooltip") {
                pElement->SetTooltip(Wide(a.value()).c_str());
            } else if (key == "face" && ReadLong(a, n)) {
                pElement->SetFace(n);
            } else if (key == "style" && ReadLong(a, n)) {
                // The cast back to DWORD restores the bits: "0x80000000" is negative as a LONG and
                // 0x80000000 again here.
                pElement->SetStyle(static_cast<DWORD>(n));
            } else if (key == "width" && ReadLong(a, n)) {
                // Width and height arrive as separate attributes, so each reads the current size
                // and replaces its own half. From 0 x 0, width="100" gives 100 x 0, and a
                // following height="20" gives 100 x 20.
                SIZE size{};
                pElement->GetSize(&size);
                pElement->SetSize(n, size.cy);
            } else if (key == "height" && ReadLong(a, n)) {
                SIZE size{};
                pElement->GetSize(&size);
                pElement->SetSize(size.cx, n);
            } else if (IsValidLayoutAttribute(Wide(a.name()), Wide(a.value()))) {
                pElement->SetAttribute(Wide(a.name()).c_str(), Wide(a.value()).c_str());
            } else {
                return Fail(L"bad attribute " + Wide(a.name()) + L"=\"" + Wide(a.value()) + L"\" of <" +
                            Wide(node.name()) + L">");
            }
        }
        return true;
    }

    // A new element for the node and its subtree.
    CJMComPtr<CZKSimElement> Build(const pugi::xml_node& node, CZKSimElement* pOwner) {
        ElementType type{};
        if (!TypeOfTag(Wide(node.name()), type)) {
            Fail(L"unknown tag <" + Wide(node.name()) + L">");
            return nullptr;
        }
        CJMComPtr<CZKSimElement> element = NewSimElement(type, L"");
        if (!element) {
            Fail(L"out of memory");
            return nullptr;
        }
        // The layout's root has no owner; its descendants built from plain tags get that root,
        // however deep they lie. A null pOwner therefore marks the root, and the call below passes
        // the new element on as owner.
        if (pOwner != nullptr) element->SetOwner(pOwner);
        if (!ApplyAttributes(node, element, false) || !BuildChildren(node, element, pOwner != nullptr ? pOwner : element.p())) {
            // Children built before the error already hang under this element, so it is destroyed
            // explicitly rather than just released.
            element->Destroy();
            return nullptr;
        }
        return element;
    }

    // Appends children to pParent in document order, skipping comments and text. On false, the
    // children added so far remain under pParent, and the caller has to dispose of them. Parent
    // and owner are separate because a build into an existing element collects children under a
    // staging frame while the target owns them.
    bool BuildChildren(const pugi::xml_node& node, CZKSimElement* pParent, CZKSimElement* pOwner) {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (child.attribute("classid")) {
                if (!BuildClassNode(child, pParent)) return false;
                continue;
            }
            CJMComPtr<CZKSimElement> built = Build(child, pOwner);
            if (!built) return false;
            pParent->AddChild(built->Elem(), 0);
        }
        return true;
    }

    // A layout root naming a class id: the control is made as a class node is, under a
    // staging frame, and the node's children are built into its element, which then goes under
    // pParent. Null when it cannot be made (recorded).
    CJMComPtr<CZKSimElement> BuildClassRoot(const pugi::xml_node& node, IZKElement* pParent) {
        // CreateUnder needs a parent to add to, and pParent may be null or should not see a
        // half-built control, hence the temporary frame.
        CJMComPtr<CZKSimElement> staging = NewSimElement(ElementType::Frame, L"");
        if (!staging) return nullptr;
        bool bOk = true;
        CJMComPtr<CZKSimElement> built = MakeClassControl(node, staging, bOk);
        if (built && !(bOk && BuildChildren(node, built, built))) built = nullptr;
        // The finished element must leave the frame before the frame is destroyed. A failed one
        // stays inside when Destroy runs.
        if (built) staging->RemoveChild(built->Elem());
        staging->Destroy();
        if (!built) return nullptr;
        if (pParent != nullptr) pParent->AddChild(built->Elem(), 0);
        return built;
    }

private:
    // A node naming a class id: the core makes the control and creates it under the parent
    // (no data); the element it adds there takes the node's attributes and keeps the control.
    // A class the core cannot make, or whose creation fails, leaves the node out (recorded).
    bool BuildClassNode(const pugi::xml_node& node, CZKSimElement* pParent) {
        // A node left out keeps bOk true, so its siblings are still built. Only a malformed class
        // id or a bad attribute stops the build. The node's own child nodes are not visited here;
        // BuildClassRoot does that for a root.
        bool bOk = true;
        MakeClassControl(node, pParent, bOk);
        return bOk;
    }

    // The element the node's control added under pParent; null when none was made. bOk turns
    // false on an error that ends the build.
    CJMComPtr<CZKSimElement> MakeClassControl(const pugi::xml_node& node, CZKSimElement* pParent, bool& bOk) {
        // There are three outcomes: an element with bOk true, null with bOk true (left out), and
        // bOk false, where an element may still be returned and already sits under pParent.
        const std::wstring id = Wide(node.attribute("classid").value());
        CLSID clsid = GUID_NULL;
        if (!com::ParseGuid(std::string(node.attribute("classid").value()), clsid)) {
            bOk = Fail(L"bad attribute classid=\"" + id + L"\" of <" + Wide(node.name()) + L">");
            return nullptr;
        }
        CJMComPtr<IZKCreatable> spControl;
        // The core is asked for IZKCreatable directly, so a class that lacks this interface is
        // treated like an unknown class.
        if (!m_spCore || FAILED(m_spCore->CreateObject(clsid, com::IidOf<IZKCreatable>(), spControl.ppv())) || !spControl) {
            Record(m_layout + L": no class " + id + L" for <" + Wide(node.name()) + L">, left out");
            return nullptr;
        }
        // CreateUnder returns only a status, so the new element is found by comparing the child
        // list before and after: [A] becoming [A, B] yields B. If several were added, the last one
        // is taken.
        const std::vector<CJMComPtr<CZKSimElement>> before = pParent->Children();
        CJMComPtr<CZKSimElement> pBuilt;
        if (SUCCEEDED(spControl->CreateUnder(pParent->Elem())))
            for (const CJMComPtr<CZKSimElement>& child : pParent->Children())
                if (std::find(before.begin(), before.end(), child) == before.end()) pBuilt = child;
        if (!pBuilt) {
            Record(m_layout + L": class " + id + L" for <" + Wide(node.name()) + L"> not created, left out");
            return nullptr;
        }
        // `true` makes the element hold the control. This has to happen before spControl goes out
        // of scope and gives up its reference.
        pBuilt->SetController(spControl, true);
        bOk = ApplyAttributes(node, pBuilt, false);
        return pBuilt;
    }

    std::wstring m_layout;
    CJMComPtr<IJMCore> m_spCore;
};

// The file of a reference's path part; empty after recording why there is none.
std::string ResolveFile(const std::wstring& layout, const std::wstring& path) {
    // The longest matching alias wins. With "Res:" and "Res:Skin:" set, "Res:Skin:a\b.xml" uses
    // the folder of the second; if that is "ui", the result is "ui/a/b.xml". An empty alias can
    // never match, as its length must exceed 0.
    std::wstring alias;
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        for (const auto& [a, f] : World().aliases) {
            if (path.compare(0, a.size(), a) == 0 && a.size() > alias.size()) {
                alias = a;
                folder = f;
            }
        }
    }
    // Reached with the lock released by the block above, as Record needs it.
    if (alias.empty()) {
        Record(layout + L": no folder for the alias of \"" + path + L"\"");
        return {};
    }
    std::string rest = hearth::WideToUtf8(path.substr(alias.size()).c_str());
    for (char& c : rest)
        if (c == '\\') c = '/';
    return folder + "/" + rest;
}

}  // namespace

}  // namespace zk

namespace Util::ZK {

HRESULT RawCreateZKElementByXtml(LPCWSTR pszLayout, IZKElement** ppElement, IZKElement* pParent, IJMCore* pCore, INT) {
    using namespace zk;
    if (ppElement == nullptr) return E_POINTER;
    const std::wstring layout = pszLayout != nullptr ? pszLayout : L"";
    // The last bar separates the root name, so a path may itself contain bars but a root name
    // cannot.
    const std::size_t bar = layout.rfind(L'|');
    if (bar == std::wstring::npos) {
        Record(layout + L": no \"|\" before a root name");
        return E_INVALIDARG;
    }
    const std::wstring rootName = layout.substr(bar + 1);
    const std::string file = ResolveFile(layout, layout.substr(0, bar));
    // ResolveFile has already recorded the reason.
    if (file.empty()) return E_FAIL;

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        Record(layout + L": cannot read " + hearth::Utf8ToWide(file) + L" (" + hearth::Utf8ToWide(parsed.description()) +
               L")");
        return E_FAIL;
    }
    pugi::xml_node root;
    // Only direct children of the document element are candidates, and the first match wins. A
    // missing name attribute reads as empty, so a reference ending in "|" finds the first unnamed
    // element.
    for (const pugi::xml_node& node : doc.document_element().children()) {
        if (node.type() == pugi::node_element && hearth::Utf8ToWide(node.attribute("name").value()) == rootName) {
            root = node;
            break;
        }
    }
    if (!root) {
        Record(layout + L": no root \"" + rootName + L"\" in " + hearth::Utf8ToWide(file));
        return E_FAIL;
    }

    CBuilder builder(layout, pCore);
    if (*ppElement != nullptr) {
        // Into the existing element: its own type stays, and its name unless it has none;
        // without a parent it goes under pParent.
        CZKSimElement* target = CZKSimElement::From(*ppElement);
        if (target == nullptr) return E_INVALIDARG;
        ElementType type{};
        // The tag only has to be a known one; it is not compared with the target's type.
        if (!TypeOfTag(hearth::Utf8ToWide(root.name()), type)) {
            builder.Fail(L"unknown tag <" + hearth::Utf8ToWide(root.name()) + L">");
            return E_FAIL;
        }
        // Children are collected under a staging frame, so an error among them leaves the target's
        // child list as it was.
        CJMComPtr<CZKSimElement> staging = NewSimElement(ElementType::Frame, L"");
        if (!staging || !builder.ApplyAttributes(root, target, !target->Name().empty()) ||
            !builder.BuildChildren(root, staging, target)) {
            if (staging) staging->Destroy();
            return E_FAIL;
        }
        // A copy of the list is needed because RemoveChild changes the frame's own one during the
        // loop. Its references also keep each child alive between the two parents.
        const std::vector<CJMComPtr<CZKSimElement>> built = staging->Children();
        for (const auto& child : built) {
            staging->RemoveChild(child->Elem());
            target->AddChild(child->Elem(), 0);
        }
        // A target that already has a parent stays where it is.
        if (pParent != nullptr && target->Parent() == nullptr) pParent->AddChild(target->Elem(), 0);
        return S_OK;
    }
    // Tested before Build, which goes by the tag alone. Unlike a child node, a class root that
    // cannot be made fails the whole call, since nothing would remain to hand out.
    if (root.attribute("classid")) {
        CJMComPtr<CZKSimElement> control = builder.BuildClassRoot(root, pParent);
        if (!control) return E_FAIL;
        *ppElement = control->Elem();
        (*ppElement)->AddRef();
        return S_OK;
    }
    // The null owner makes this element the layout's root. The AddRef below counts the caller's
    // reference, separate from the local pointer's, which ends on return.
    CJMComPtr<CZKSimElement> element = builder.Build(root, nullptr);
    if (!element) return E_FAIL;
    if (pParent != nullptr) pParent->AddChild(element->Elem(), 0);
    *ppElement = element->Elem();
    (*ppElement)->AddRef();
    return S_OK;
}

// Setting the controller already in place returns S_FALSE and changes nothing. Going on would pass
// `false` and end the hold that a layout node's control has through its element.
HRESULT SetElementController(IZKElement* pElement, IUnknown* pController) {
    zk::CZKSimElement* pSim = zk::CZKSimElement::From(pElement);
    if (pSim == nullptr || pController == nullptr) return E_INVALIDARG;
    // A control a layout node made stays held by its element.
    if (pSim->Controller() == pController) return S_FALSE;
    pSim->SetController(pController, false);
    return S_OK;
}

// Only the current controller can clear the link. If B has replaced A, a late call from A gets
// S_FALSE and B stays.
HRESULT ForgetElementController(IZKElement* pElement, IUnknown* pController) {
    zk::CZKSimElement* pSim = zk::CZKSimElement::From(pElement);
    if (pSim == nullptr) return E_INVALIDARG;
    if (pController == nullptr || pSim->Controller() != pController) return S_FALSE;
    pSim->SetController(nullptr, false);
    return S_OK;
}

}  // namespace Util::ZK

namespace zk::sim {

// The swap leaves the previous core in `incoming`, which is released after the inner block has
// unlocked. Code run by that release can then use this lock without deadlocking.
void InstallLayoutCore(IJMCore* pCore) {
    CJMComPtr<IJMCore> incoming(pCore);
    {
        std::lock_guard<std::mutex> guard(World().lock);
        incoming.Swap(World().spCore);
    }
}

// The alias is matched as a literal prefix, so it includes its colon. Setting it again replaces
// the folder for later references.
void SetXtmlAlias(const std::wstring& alias, const std::string& folder) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (folder.empty())
        World().aliases.erase(alias);
    else
        World().aliases[alias] = folder;
}

// Returns a copy, so the caller reads it without the lock, and later records or a clear do not
// alter it.
std::vector<std::wstring> CreationFailures() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().failures;
}

void ClearCreationFailures() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().failures.clear();
}

}  // namespace zk::sim

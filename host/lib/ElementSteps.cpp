/*
 * Turns the JSON fields of a scenario step into a description and a run function. A parser checks
 * the fields and returns false when one is wrong; the lambda it stores does the work later and
 * reports through StepResult. The lambdas capture names and scope by value, because the parser's
 * locals are gone by then. Elements are looked up inside the lambda, so a step sees windows that
 * earlier steps opened. User actions and dumps also go to the timeline.
 */
#include "ElementSteps.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Timeline.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "tiller/sim.h"
#include "win/Keyboard.h"
#include "zk/ToolbarObjectsSim.h"
#include "zk/ZKFocus.h"
#include "zk/sim.h"

namespace host {

namespace {

// Upper bound for a uin read as 64 bits, so the later cast to DWORD loses nothing.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;

// The first element of that name under an element named `within` (depth first, in child
// order): a window can hold several frames of one name (a chat's own quick bar and the
// conference chat's), and only one of them holds what a step looks for.
CJMComPtr<IZKElement> FindWithin(IZKElement* pRoot, const std::wstring& within, const std::wstring& name) {
    if (pRoot == nullptr) return nullptr;
    CJMBSTR bsName;
    pRoot->GetName(&bsName);
    // An unnamed element can leave a null string here; it matches nothing, but its children are
    // still searched below. An element does not count as its own content, so a hit on pRoot is
    // passed over.
    if (bsName.m_str != nullptr && within == bsName.m_str)
        if (CJMComPtr<IZKElement> spFound = zk::sim::FindElement(pRoot, name); spFound && spFound.p() != pRoot)
            return spFound;
    // Reached also when this element has the right name but lacks the target: with two frames
    // "bar" and the button in the second, the first yields null and the search goes on to the
    // second.
    for (const CJMComPtr<IZKElement>& spChild : zk::sim::ChildrenOf(pRoot))
        if (CJMComPtr<IZKElement> spFound = FindWithin(spChild, within, name)) return spFound;
    return nullptr;
}

// Where an element is looked for: the open windows or one chat's window, and there under the
// elements named "within" (when given), the first that holds it.
struct Scope {
    // Empty means the open windows at large; ReadScope sets it together with nChatType, which has
    // no meaning without it.
    std::optional<DWORD> dwUin;
    INT nChatType = 0;
    std::wstring within;

    // Text appended to step descriptions, empty when nothing narrows the search. For within "bar",
    // uin 10001 and chat type 1 it gives: within "bar" in chat 10001 (chat type 1).
    std::string Describe() const {
        return (within.empty() ? "" : " within \"" + hearth::WideToUtf8(within) + "\"") +
               (dwUin ? " in chat " + std::to_string(*dwUin) + " (chat type " + std::to_string(nChatType) + ")" : "");
    }
    // Null means not found. When a container is named and none holds the element, the search does
    // not fall back to the whole window.
    CJMComPtr<IZKElement> Find(const std::wstring& name) const {
        if (!within.empty()) {
            for (const CJMComPtr<IZKElement>& spRoot : Roots())
                if (CJMComPtr<IZKElement> spFound = FindWithin(spRoot, within, name)) return spFound;
            return nullptr;
        }
        return FindTop(name);
    }

private:
    std::vector<CJMComPtr<IZKElement>> Roots() const {
        std::vector<CJMComPtr<IZKElement>> roots;
        if (!dwUin) {
            for (const CJMComPtr<IZKWin>& spWin : zk::sim::OpenWindows()) roots.emplace_back(spWin.p());
        } else if (CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(*dwUin, nChatType)) {
            roots.emplace_back(spWin.p());
        }
        return roots;
    }
    CJMComPtr<IZKElement> FindTop(const std::wstring& name) const {
        if (!dwUin) return zk::sim::FindInOpenWindows(name);
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(*dwUin, nChatType);
        return spWin ? zk::sim::FindElement(spWin, name) : nullptr;
    }
};

// Reads the optional place fields the steps share. Callers ignore the results of their earlier
// reads and count on the Ok test in here, so this call has to come after them.
bool ReadScope(CJsonObject& fields, Scope& scope) {
    std::uint64_t uin = 0, chatType = 0;
    fields.UInt("uin", uin, kMaxDWord, false);
    fields.UInt("chatType", chatType, 3, false);
    std::string within;
    fields.String("within", within, false);
    if (!fields.Ok()) return false;
    if (fields.Has("within") && within.empty()) return fields.Fail("within", "must not be empty");
    scope.within = hearth::Utf8ToWide(within);
    if (fields.Has("uin") != fields.Has("chatType")) return fields.Fail("", "\"uin\" and \"chatType\" go together");
    if (fields.Has("uin")) {
        if (uin == 0) return fields.Fail("uin", "must not be 0");
        scope.dwUin = static_cast<DWORD>(uin);
        scope.nChatType = static_cast<INT>(chatType);
    }
    return true;
}

// An optional name may be missing or empty and then leaves an empty string, which
// ParseDumpElements reads as no name given.
bool ReadName(CJsonObject& fields, std::wstring& name, bool required) {
    std::string text;
    if (!fields.String("name", text, required)) return false;
    if (required && text.empty()) return fields.Fail("name", "must not be empty");
    name = hearth::Utf8ToWide(text);
    return true;
}

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }

std::string Yes(bool b) { return b ? "yes" : "no"; }

bool ParseOpenChat(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    const DWORD dwUin = static_cast<DWORD>(uin);
    const INT nChatType = static_cast<INT>(chatType);
    step.description = "open chat " + std::to_string(dwUin) + " (chat type " + std::to_string(nChatType) + ")";
    step.run = [dwUin, nChatType](StepContext& ctx) {
        StepResult r;
        // SetChatOpen decides whether the step passes. The window fetched next supplies the handle
        // for the timeline; without a window that entry is left out and the result stays the same.
        r.passed = tiller::sim::SetChatOpen(dwUin, nChatType, true);
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(dwUin, nChatType);
        r.message = r.passed ? "chat window open" : "the chat window could not be built";
        if (spWin) {
            HWND hWnd = nullptr;
            spWin->GetHWND(&hWnd);
            std::ostringstream text;
            // std::hex stays in force for what follows it, so the uin is written before it and
            // comes out decimal while the handle comes out hexadecimal.
            text << "chat window " << dwUin << " open, window 0x" << std::hex << reinterpret_cast<std::uintptr_t>(hWnd);
            ctx.timeline.Add("window", text.str());
        }
        return r;
    };
    return true;
}

bool ParseClick(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name;
    Scope scope;
    bool refused = false;
    ReadName(fields, name, true);
    fields.Bool("refused", refused, false);
    if (!ReadScope(fields, scope)) return false;
    // Three cases are kept apart: no "refused" field, true, and false. The step counts as an
    // expectation when the field is given, whichever value it has.
    std::optional<bool> expectRefused;
    if (fields.Has("refused")) expectRefused = refused;
    step.expectation = expectRefused.has_value();
    step.description = "click \"" + Utf8(name) + "\"" + scope.Describe() +
                       (expectRefused ? (*expectRefused ? ", expecting a refusal" : ", expecting it taken") : "");
    step.run = [name, scope, expectRefused](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IZKElement> spElement = scope.Find(name);
        // A missing element fails the step even when a refusal is expected: a refusal needs an
        // element that was there to be clicked.
        if (!spElement) {
            r.passed = false;
            r.message = "no element \"" + Utf8(name) + "\"";
            return r;
        }
        const bool taken = zk::sim::Click(spElement);
        // With refused true, a click that is not taken passes (false != true); with refused false
        // it fails (false != false). Without the field the click has to be taken.
        r.passed = expectRefused ? taken != *expectRefused : taken;
        r.message = taken ? "clicked" : "refused (hidden, disabled or destroyed)";
        ctx.timeline.Add("user", "click \"" + Utf8(name) + "\": " + r.message);
        return r;
    };
    return true;
}

// The user presses a key while the named window has the keyboard ("shift" held with it).
bool ParseWindowKey(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name;
    Scope scope;
    std::uint64_t key = 0;
    bool shift = false;
    ReadName(fields, name, true);
    fields.UInt("key", key, 0xFF, true);
    fields.Bool("shift", shift, false);
    if (!ReadScope(fields, scope)) return false;
    step.description = std::string("key ") + (shift ? "Shift+" : "") + std::to_string(key) + " in \"" + Utf8(name) + "\"";
    step.run = [name, scope, key, shift](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IZKElement> spWin = scope.Find(name);
        if (!spWin) {
            r.passed = false;
            r.message = "no element \"" + Utf8(name) + "\"";
            return r;
        }
        // Shift is set before the press so that a handler asking for the key state finds it, and
        // is set to up when not wanted.
        win::sim::SetKeyDown(0x10, shift);
        const BOOL bHandled = zk::sim::PressKey(spWin, static_cast<DWORD>(key));
        // Released before the step ends, or a held Shift would carry over into later steps.
        win::sim::ReleaseAllKeys();
        // Either outcome leaves r.passed as StepResult sets it up; the message alone tells them
        // apart.
        r.message = bHandled ? "handled" : "passed on";
        ctx.timeline.Add("user", "key " + std::to_string(key) + " in \"" + Utf8(name) + "\": " + r.message);
        return r;
    };
    return true;
}

// Checks the state of one element, or its absence. Fields the step leaves out are not compared. An
// image "on.png" matches a path ending in "skin/on.png"; an empty image or tooltip matches
// whatever is there.
bool ParseExpectElement(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name;
    Scope scope;
    bool exists = true, hidden = false, visible = false, enabled = false;
    std::uint64_t face = 0;
    std::string text, parent, image, tooltip;
    ReadName(fields, name, true);
    fields.Bool("exists", exists, false);
    fields.Bool("hidden", hidden, false);
    fields.Bool("visible", visible, false);
    fields.Bool("enabled", enabled, false);
    fields.UInt("face", face, 0x7FFFFFFF, false);
    fields.String("text", text, false);
    fields.String("parent", parent, false);
    fields.String("image", image, false);
    fields.String("tooltip", tooltip, false);
    std::vector<std::pair<std::string, std::string>> where;
    fields.TextMap("where", where, false);
    if (!ReadScope(fields, scope)) return false;
    // "where" {"key", "value"}: the element checked is the first under the named one whose
    // property bag holds that value.
    std::string whereKey;
    std::wstring whereValue;
    if (fields.Has("where")) {
        for (const auto& [field, value] : where) {
            if (field == "key")
                whereKey = value;
            else if (field == "value")
                whereValue = hearth::Utf8ToWide(value);
            else
                return fields.Fail("where", "takes \"key\" and \"value\" only");
        }
        if (whereKey.empty() || where.size() != 2) return fields.Fail("where", "needs \"key\" and \"value\"");
    }
    // An unset member means that the step says nothing about it, which a plain false or 0 could
    // not express.
    struct Wanted {
        std::optional<bool> hidden, visible, enabled;
        std::optional<INT> face;
        std::optional<std::wstring> text, parent, image, tooltip;
    } want;
    if (fields.Has("hidden")) want.hidden = hidden;
    if (fields.Has("visible")) want.visible = visible;
    if (fields.Has("enabled")) want.enabled = enabled;
    if (fields.Has("face")) want.face = static_cast<INT>(face);
    if (fields.Has("text")) want.text = hearth::Utf8ToWide(text);
    if (fields.Has("parent")) want.parent = hearth::Utf8ToWide(parent);
    if (fields.Has("image")) want.image = hearth::Utf8ToWide(image);
    if (fields.Has("tooltip")) want.tooltip = hearth::Utf8ToWide(tooltip);
    // Contradictory steps are refused at parse time, because the run function returns before the
    // state checks when the element is expected absent.
    if (!exists && (want.hidden || want.visible || want.enabled || want.face || want.text || want.parent || want.image ||
                    want.tooltip))
        return fields.Fail("exists", "an element expected absent has no state to expect");
    step.expectation = true;
    step.description = std::string(exists ? "expect element \"" : "expect no element \"") + Utf8(name) + "\"" +
                       (whereKey.empty() ? "" : " holding " + whereKey + " " + Utf8(whereValue)) + scope.Describe();
    step.run = [name, scope, exists, want, whereKey, whereValue](StepContext&) {
        StepResult r;
        CJMComPtr<IZKElement> spElement = scope.Find(name);
        // From here the element under test is the one holding the value, not the named one. If
        // none holds it the pointer becomes null and counts as not found, so "exists" false passes
        // even though the named container is there.
        if (spElement && !whereKey.empty()) spElement = zk::sim::FindByBagValue(spElement, whereKey, whereValue);
        if (!spElement) {
            r.passed = !exists;
            r.message = "not found";
            return r;
        }
        if (!exists) {
            r.passed = false;
            r.message = "found";
            return r;
        }
        const zk::sim::ElementState s = zk::sim::StateOf(spElement);
        std::string wrong;
        // Gathers the mismatches instead of stopping at the first. If hidden was wanted true but
        // is false, and face was wanted 2 but is 1, the message becomes: hidden is no, face is 1.
        auto check = [&](const char* what, bool ok, const std::string& actual) {
            if (!ok) wrong += std::string(wrong.empty() ? "" : ", ") + what + " is " + actual;
        };
        if (want.hidden) check("hidden", s.hidden == *want.hidden, Yes(s.hidden));
        if (want.visible) check("visible", s.visible == *want.visible, Yes(s.visible));
        if (want.enabled) check("enabled", s.enabled == *want.enabled, Yes(s.enabled));
        if (want.face) check("face", s.face == *want.face, std::to_string(s.face));
        if (want.text) check("text", s.text == *want.text, "\"" + Utf8(s.text) + "\"");
        if (want.parent) check("parent", s.parentName == *want.parent, "\"" + Utf8(s.parentName) + "\"");
        // An image is matched by the end of its path: the resource folder lies before it.
        if (want.image)
            check("image", s.image.size() >= want.image->size() &&
                               s.image.compare(s.image.size() - want.image->size(), want.image->size(), *want.image) == 0,
                  "\"" + Utf8(s.image) + "\"");
        // A tooltip is matched by its beginning: long texts stand for themselves by their first line.
        if (want.tooltip)
            check("tooltip", s.tooltip.compare(0, want.tooltip->size(), *want.tooltip) == 0,
                  "\"" + Utf8(s.tooltip.substr(0, s.tooltip.find(L'\r'))) + "\"");
        r.passed = wrong.empty();
        r.message = wrong.empty() ? Utf8(s.type) + ", hidden " + Yes(s.hidden) + ", visible " + Yes(s.visible) +
                                        ", enabled " + Yes(s.enabled) + ", parent \"" + Utf8(s.parentName) + "\""
                                  : wrong;
        return r;
    };
    return true;
}

bool ParseClickLink(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name;
    std::string link;
    Scope scope;
    ReadName(fields, name, true);
    fields.String("link", link, true);
    if (!ReadScope(fields, scope)) return false;
    const std::wstring linkId = hearth::Utf8ToWide(link);
    step.description = "click link \"" + link + "\" of \"" + Utf8(name) + "\"" + scope.Describe();
    step.run = [name, scope, linkId, link](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IZKElement> spElement = scope.Find(name);
        r.passed = spElement && zk::sim::ClickLink(spElement, linkId);
        // Tells a missing element from a missing link. The timeline entry is written in both
        // cases, whereas ParseClick writes none for a missing element.
        r.message = r.passed ? "clicked" : !spElement ? "no element \"" + Utf8(name) + "\"" : "no such link";
        ctx.timeline.Add("user", "click link \"" + link + "\": " + r.message);
        return r;
    };
    return true;
}

bool ParseDumpElements(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name;
    Scope scope;
    ReadName(fields, name, false);
    if (!ReadScope(fields, scope)) return false;
    step.description = name.empty() ? "dump the open windows" : "dump the elements under \"" + Utf8(name) + "\"" +
                                                                    scope.Describe();
    step.run = [name, scope](StepContext& ctx) {
        StepResult r;
        // Roots come from the named element, else the given chat's window, else the open windows.
        // A lookup that finds nothing adds no root, and an empty list fails the step.
        std::vector<CJMComPtr<IZKElement>> roots;
        if (!name.empty()) {
            if (CJMComPtr<IZKElement> spRoot = scope.Find(name)) roots.push_back(spRoot);
        } else if (scope.dwUin) {
            if (CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(*scope.dwUin, scope.nChatType))
                roots.emplace_back(spWin.p());
        } else {
            for (const CJMComPtr<IZKWin>& spWin : zk::sim::OpenWindows()) roots.emplace_back(spWin.p());
        }
        if (roots.empty()) {
            r.passed = false;
            r.message = name.empty() ? "no window" : "no element \"" + Utf8(name) + "\"";
            return r;
        }
        // Counted after a line was read, so an empty dump gives 0. The message takes one line of
        // the dump as one element.
        std::size_t lines = 0;
        for (const CJMComPtr<IZKElement>& spRoot : roots) {
            std::istringstream tree(zk::sim::DumpTree(spRoot));
            for (std::string line; std::getline(tree, line); ++lines) ctx.timeline.Add("elements", line);
        }
        r.message = std::to_string(lines) + " element(s)";
        return r;
    };
    return true;
}

}  // namespace

void AddElementSteps(CStepKinds& kinds) {
    kinds.Add("open chat", ParseOpenChat);
    kinds.Add("click", ParseClick);
    kinds.Add("window key", ParseWindowKey);
    kinds.Add("click link", ParseClickLink);
    kinds.Add("expect element", ParseExpectElement);
    kinds.Add("dump elements", ParseDumpElements);
}

}  // namespace host

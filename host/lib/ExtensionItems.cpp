/*
 * Shows extension items in the host: a refresh record reaches the installed asker, listeners
 * registered at its point are asked for properties and a control, and the outcome is told through
 * the core. Controls are kept in one process-wide store keyed by item, uin and chat type, so a
 * repeated refresh replaces the earlier control. StopAskingItems has to run to destroy what is
 * still shown.
 */
#include "ExtensionItems.h"
#include "MemberRows.h"

#include <map>
#include <tuple>

#include "DataText.h"
#include "HostCore.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "tiller/sim.h"
#include "zk/ElementExt.h"
#include "zk/sim.h"

namespace host {

namespace {

using ItemKey = std::tuple<GUID, DWORD, INT>;

struct ShownItems {
    std::map<ItemKey, CJMComPtr<IZKElement>> controls;
    std::map<ItemKey, CJMComPtr<IZKElement>> tabs;  // a sidebar item's tab button
    CJMComPtr<IZKFrame> spHolder;  // the parent of items of chats that are not open
};

// Because the store outlives static destruction, its elements are let go by StopAskingItems and
// not at exit.
ShownItems& Shown() {
    static auto* shown = new ShownItems;  // never destroyed: the host's own state
    return *shown;
}

// Entries are moved out and erased before Destroy runs, so a call back into this store finds no
// stale entry and no iterator is held across Destroy. An unknown key does nothing.
void DropControl(const ItemKey& key) {
    if (auto tab = Shown().tabs.find(key); tab != Shown().tabs.end()) {
        const CJMComPtr<IZKElement> spTab = std::move(tab->second);
        Shown().tabs.erase(tab);
        if (spTab) spTab->Destroy();
    }
    auto it = Shown().controls.find(key);
    if (it == Shown().controls.end()) return;
    const CJMComPtr<IZKElement> spControl = std::move(it->second);
    Shown().controls.erase(it);
    if (spControl) spControl->Destroy();
}

// The chat's sidebar when the chat is open, else the host's holder.
CJMComPtr<IZKElement> ParentFor(DWORD dwUin, INT nChatType) {
    // An open chat whose frame has no sidebar also falls through to the shared holder, made on
    // first use.
    if (CJMComPtr<IZKFrame> spFrame = tiller::sim::ChatFrame(dwUin, nChatType))
        if (CJMComPtr<IZKElement> spSidebar = zk::sim::FindElement(spFrame, L"YKSidebar")) return spSidebar;
    if (!Shown().spHolder) Shown().spHolder = zk::sim::NewFrame(L"HostItemHolder");
    return CJMComPtr<IZKElement>(Shown().spHolder.p());
}

void AskItemFor(CHostCore& core, const UpdateItemRecord& record);

// A refresh without data is one of every chat's item: each open chat is asked with its bag.
void AskItem(CHostCore& core, const UpdateItemRecord& record) {
    if (record.data) {
        AskItemFor(core, record);
        return;
    }
    for (const auto& [dwUin, nChatType] : tiller::sim::OpenChats()) {
        // A fresh bag per chat, filled with the same two field names that AskItemFor reads back to
        // form its key.
        UpdateItemRecord chatRecord = record;
        chatRecord.data = Util::Data::NewData();
        if (!chatRecord.data) return;
        chatRecord.data->SetDWord("dwUin", dwUin);
        chatRecord.data->SetInt("nChatFrameType", nChatType);
        AskItemFor(core, chatRecord);
    }
}

void AskItemFor(CHostCore& core, const UpdateItemRecord& record) {
    DWORD dwUin = 0;
    INT nChatType = -1;
    record.data->GetDWord("dwUin", &dwUin);
    record.data->GetInt("nChatFrameType", &nChatType);
    const ItemKey key{record.item, dwUin, nChatType};
    const std::string where = "item " + core.Describe(record.item) + " of chat " + std::to_string(dwUin) +
                              " (chat type " + std::to_string(nChatType) + ")";
    CJMBSTR bsTarget(record.target.c_str());
    // The first listener to answer S_OK with a property bag settles the item, and the rest are not
    // asked. Other success codes, such as S_FALSE, count as declining.
    for (const RegistrationInfo& registration : core.Registrations(record.point)) {
        CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(registration.listener.p());
        if (!spExt) continue;
        CJMComPtr<IJMData> spProperties;
        const HRESULT hr = spExt->GetProperties(record.item, bsTarget, record.data, &spProperties);
        if (hr != S_OK || !spProperties) continue;
        // The old control goes before the new one is requested. If GetControl then fails, nothing
        // is shown for this key, but the properties are still told.
        DropControl(key);
        std::string text = where + ": properties " + DescribeData(spProperties);
        CJMComPtr<IZKControl> spControl;
        const CJMComPtr<IZKElement> spParent = ParentFor(dwUin, nChatType);
        const HRESULT hrControl = spExt->GetControl(record.item, bsTarget, record.data, spParent, &spControl);
        if (SUCCEEDED(hrControl) && spControl) {
            CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spControl.p());
            Shown().controls[key] = spElement;
            // A page of a chat's sidebar gets its tab button, named by the item.
            if (CJMComPtr<IZKElement> spTabs = zk::sim::FindElement(spParent, L"YKSidebarTabCtrl"))
                Shown().tabs[key] = zk::sim::NewTypedElement(L"tabbutton", hearth::Utf8ToWide(GuidText(record.item)).c_str(), spTabs);
            text += "; control " + hearth::WideToUtf8(zk::sim::StateOf(spElement).name) + ":";
            for (const std::string& child : NamedChildren(spElement)) text += " " + child;
        } else {
            text += "; no control (" + HresultText(hrControl) + ")";
        }
        core.Tell("item", text);
        return;
    }
    // No listener answered: a control shown before is taken away, and an item that was not shown
    // passes silently.
    if (Shown().controls.count(key) != 0) {
        DropControl(key);
        core.Tell("item", where + ": hidden");
    }
}

}  // namespace

void AskItemsAtRefresh(CHostCore& core) {
    // Member row pushes are tried first, and a record taken there does not reach AskItem. The
    // lambda refers to core, so core has to live until StopAskingItems.
    core.SetItemAsker([&core](const UpdateItemRecord& record) {
        if (!TakeMemberRowPush(core, record)) AskItem(core, record);
    });
}

void StopAskingItems(CHostCore& core) {
    // The asker is removed first so that no refresh through it adds items during teardown. The
    // holder is let go after the controls, since it may be their parent.
    core.SetItemAsker(nullptr);
    auto tabs = std::move(Shown().tabs);
    Shown().tabs.clear();
    for (auto& [key, spTab] : tabs)
        if (spTab) spTab->Destroy();
    auto controls = std::move(Shown().controls);
    Shown().controls.clear();
    for (auto& [key, spControl] : controls)
        if (spControl) spControl->Destroy();
    Shown().spHolder = nullptr;
    ForgetMemberRows();
}

CJMComPtr<IZKElement> ShownItemControl(REFGUID item, DWORD dwUin, INT nChatType) {
    auto it = Shown().controls.find(ItemKey{item, dwUin, nChatType});
    return it != Shown().controls.end() ? it->second : nullptr;
}

// Walks depth first, leaving out pElement itself. An unnamed child adds no entry, but its
// descendants are still listed. A child named ok with text Send gives: ok "Send".
std::vector<std::string> NamedChildren(IZKElement* pElement) {
    std::vector<std::string> names;
    for (const CJMComPtr<IZKElement>& spChild : zk::sim::ChildrenOf(pElement)) {
        const zk::sim::ElementState state = zk::sim::StateOf(spChild);
        if (!state.name.empty()) {
            std::string entry = hearth::WideToUtf8(state.name);
            if (!state.text.empty()) entry += " \"" + hearth::WideToUtf8(state.text) + "\"";
            names.push_back(entry);
        }
        for (std::string& grandChild : NamedChildren(spChild)) names.push_back(std::move(grandChild));
    }
    return names;
}

}  // namespace host

/*
 * Keeps the sets of accounts, groups and discussions a run knows, and checks a scenario's steps
 * against them. CollectWorldUses walks the scenario once and sorts what it finds into uses, which
 * must exist, and declarations, which make something exist. CheckWorldUses then looks the uses up
 * in a world and stops at the first one missing. Declarations are gathered apart from the uses, so
 * a caller has to Merge them into the world before the check, and a step may then name a group
 * that a later step adds.
 */
#include "HostWorld.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxUin = 0xFFFFFFFFull;

// Accepts 1 to 4294967295 and otherwise leaves out untouched, so 0, a negative number, text or a
// missing field is no uin.
bool UinOf(const Json::Value& value, std::uint32_t& out) {
    if (!value.isUInt64() || value.asUInt64() == 0 || value.asUInt64() > kMaxUin) return false;
    out = static_cast<std::uint32_t>(value.asUInt64());
    return true;
}

const char* KindName(WorldKind kind) {
    switch (kind) {
        case WorldKind::Account: return "account";
        case WorldKind::Group: return "group";
        case WorldKind::Discussion: return "discussion";
    }
    return "";
}

}  // namespace

HostWorld HostWorld::Standing() {
    HostWorld world;
    world.accounts = {10001, 10002, 20002, 20003, 20004, 20005};
    world.groups = {30001, 30002, 30003};
    world.discussions = {40001, 40002, 40003, 40004};
    return world;
}

bool HostWorld::Holds(WorldKind kind, std::uint32_t uin) const {
    switch (kind) {
        case WorldKind::Account: return accounts.count(uin) != 0;
        case WorldKind::Group: return groups.count(uin) != 0;
        case WorldKind::Discussion: return discussions.count(uin) != 0;
    }
    return false;
}

void HostWorld::Add(WorldKind kind, std::uint32_t uin) {
    switch (kind) {
        case WorldKind::Account: accounts.insert(uin); break;
        case WorldKind::Group: groups.insert(uin); break;
        case WorldKind::Discussion: discussions.insert(uin); break;
    }
}

// A union: a uin that both worlds hold stays in once, and other is not changed.
void HostWorld::Merge(const HostWorld& other) {
    accounts.insert(other.accounts.begin(), other.accounts.end());
    groups.insert(other.groups.begin(), other.groups.end());
    discussions.insert(other.discussions.begin(), other.discussions.end());
}

void CollectWorldUses(const Json::Value& root, std::vector<WorldUse>& uses, HostWorld& declared) {
    if (!root.isObject()) return;
    std::uint32_t uin = 0;
    if (root.isMember("self") && UinOf(root["self"], uin)) declared.Add(WorldKind::Account, uin);
    const Json::Value& steps = root["steps"];
    if (!steps.isArray()) return;
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
        const Json::Value& step = steps[i];
        if (!step.isObject()) continue;
        const std::string at = "steps[" + std::to_string(i) + "].";
        const std::string kind = step["kind"].isString() ? step["kind"].asString() : "";
        // A step of this kind without a usable uin declares nothing and falls through to the
        // checks for uses below.
        if (kind == "group" && UinOf(step["uin"], uin)) {
            declared.Add(WorldKind::Group, uin);
            continue;
        }
        if (kind == "discussion" && UinOf(step["uin"], uin)) {
            declared.Add(WorldKind::Discussion, uin);
            // uin is reused for the members, which is why the discussion itself is declared first.
            // Without a "members" field the loop has nothing to walk.
            for (const Json::Value& member : step["members"])
                if (UinOf(member, uin)) declared.Add(WorldKind::Account, uin);
            continue;
        }
        // A session names its chat by account (type 2), group (3) or discussion (1).
        if (step.isMember("sessionType") && step["sessionType"].isUInt() && UinOf(step["uin"], uin)) {
            switch (step["sessionType"].asUInt()) {
                case 1: uses.push_back({WorldKind::Discussion, uin, at + "uin"}); break;
                case 2: uses.push_back({WorldKind::Account, uin, at + "uin"}); break;
                case 3: uses.push_back({WorldKind::Group, uin, at + "uin"}); break;
                default: break;
            }
        }
        // Checked besides the session type, so one step can record two uses, such as steps[3].uin
        // and steps[3].group.
        if (step.isMember("group") && UinOf(step["group"], uin)) uses.push_back({WorldKind::Group, uin, at + "group"});
        if (step.isMember("discussion") && UinOf(step["discussion"], uin))
            uses.push_back({WorldKind::Discussion, uin, at + "discussion"});
    }
}

bool CheckWorldUses(const std::vector<WorldUse>& uses, const HostWorld& world, const std::string& path,
                    std::string& error) {
    for (const WorldUse& use : uses) {
        if (world.Holds(use.kind, use.uin)) continue;
        error = path + ": " + use.field + ": " + KindName(use.kind) + " " + std::to_string(use.uin) +
                " is not in the host's world";
        // The hint quotes KindName as a step kind, which fits "group" and "discussion" but not an
        // account.
        if (use.kind != WorldKind::Account) error += std::string(" (a \"") + KindName(use.kind) + "\" step adds one)";
        return false;
    }
    return true;
}

}  // namespace host

// The accounts, groups and discussions the simulated host and its servers hold, and the check
// that a scenario uses no other.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

namespace host {

enum class WorldKind { Account, Group, Discussion };

// One account, group or discussion a step names.
struct WorldUse {
    WorldKind kind;
    std::uint32_t uin;
    std::string field;  // "steps[3].uin"
};

struct HostWorld {
    std::set<std::uint32_t> accounts, groups, discussions;

    // What every run holds: the own account 10001, its buddies, three groups, four discussions.
    static HostWorld Standing();
    bool Holds(WorldKind kind, std::uint32_t uin) const;
    void Add(WorldKind kind, std::uint32_t uin);
    void Merge(const HostWorld& other);
};

// What the steps of a scenario name, and what they add to the world (a "group" or
// "discussion" step, a discussion's members, the scenario's own account).
void CollectWorldUses(const Json::Value& root, std::vector<WorldUse>& uses, HostWorld& declared);

// False with "<path>: steps[3].uin: group 99999 is not in the host's world" for the first
// use the world (with what the scenario adds) does not hold.
bool CheckWorldUses(const std::vector<WorldUse>& uses, const HostWorld& world, const std::string& path,
                    std::string& error);

}  // namespace host

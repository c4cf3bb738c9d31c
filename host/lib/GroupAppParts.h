// The host's parts around a group chat's application box that the plug-in calls: the group
// session pre-check service, the application launcher, and listeners of the unread-badge and group-video main-user
// broadcasts. Each records what reached it; tests and the scenario steps read the records.
#pragma once

#include <memory>
#include <vector>

#include "com/ComPtr.h"
#include "com/ComTypes.h"

namespace host {

class CHostCore;
class CTimeline;

struct PreCheckCall {
    DWORD dwValue = 0;
    DWORD dwGroupUin = 0;
    BOOL bAudio = FALSE;
};

struct UnreadUpdate {
    ULONGLONG ul64GroupCode = 0;
    ULONGLONG ul64AppId = 0;
    ULONGLONG ul64Count = 0;
    ULONGLONG ul64Value1 = 0;
    ULONGLONG ul64Value2 = 0;
    bool operator==(const UnreadUpdate&) const = default;
};

struct LauncherStart {
    DWORD dwAppId = 0;
    DWORD dwValue = 0;
    DWORD dwGroupUin = 0;
    DWORD dwTime = 0;
    int nPyxMode = -1;  // "uint8_pyx_mode" as a byte; -1 when the bag has none of that type
    bool operator==(const LauncherStart&) const = default;
};

class CGroupAppParts {
public:
    // Registers the pre-check service, the launcher and both listeners at the core.
    // The timeline (may be null) tells of each launch and badge.
    explicit CGroupAppParts(CHostCore& core, CTimeline* pTimeline = nullptr);
    // Unregisters them.
    ~CGroupAppParts();
    CGroupAppParts(const CGroupAppParts&) = delete;
    CGroupAppParts& operator=(const CGroupAppParts&) = delete;

    // What the pre-check writes into *pbContinue (TRUE until set).
    void SetPreCheckAnswer(BOOL bContinue);
    const std::vector<PreCheckCall>& PreChecks() const;
    const std::vector<UnreadUpdate>& UnreadUpdates() const;
    void ClearUnreadUpdates();
    // What the main-user listener writes into the flag (FALSE until set), and the groups asked.
    void SetMainUser(BOOL bHas);
    const std::vector<DWORD>& MainUserQueries() const;
    // The launcher's starts.
    const std::vector<LauncherStart>& LauncherStarts() const;

private:
    struct Objects;
    CHostCore& m_core;
    std::unique_ptr<Objects> m_pObjects;
};

}  // namespace host

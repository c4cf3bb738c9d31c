/*
 * Answers each rating query with one settable level, whatever size is asked, and logs the sizes in
 * call order, duplicates included, until the log is cleared. One mutex guards both level and log,
 * so calls may come from different threads.
 */
#include "calyx/VideoUtil.h"

#include <mutex>

#include "calyx/VideoSim.h"

namespace {

struct Rating {
    std::mutex lock;
    int level = 40;
    std::vector<std::pair<int, int>> queries;
};

Rating& TheRating() {
    // Never deleted, so calls made during static destruction still find it.
    static auto* rating = new Rating;
    return *rating;
}

}  // namespace

namespace Util::Video {

int GetCPULevel(int nWidth, int nHeight) {
    Rating& r = TheRating();
    std::lock_guard<std::mutex> guard(r.lock);
    r.queries.emplace_back(nWidth, nHeight);
    return r.level;
}

}  // namespace Util::Video

namespace calyx::sim {

void SetCPULevel(int nLevel) {
    Rating& r = TheRating();
    std::lock_guard<std::mutex> guard(r.lock);
    r.level = nLevel;
}

std::vector<std::pair<int, int>> CPULevelQueries() {
    Rating& r = TheRating();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.queries;
}

void ClearCPULevelQueries() {
    Rating& r = TheRating();
    std::lock_guard<std::mutex> guard(r.lock);
    r.queries.clear();
}

}  // namespace calyx::sim

// At most one pending command job per key: the map owns its jobs, and a job leaves it only by
// being deleted. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <utility>

template <class Key, class Job>
class CAVGKey2CsJobMgrT {
public:
    CAVGKey2CsJobMgrT() = default;
    virtual ~CAVGKey2CsJobMgrT() = default;
    CAVGKey2CsJobMgrT(const CAVGKey2CsJobMgrT&) = delete;
    CAVGKey2CsJobMgrT& operator=(const CAVGKey2CsJobMgrT&) = delete;

    // Stores the job under the key; a job already there is replaced (and deleted).
    void AddJob(const Key& key, std::unique_ptr<Job> pJob) { m_jobs[key] = std::move(pJob); }
    // The job stored under the key, or null.
    Job* FindJob(const Key& key) const {
        auto it = m_jobs.find(key);
        return it != m_jobs.end() ? it->second.get() : nullptr;
    }
    // Deletes the key's job, when there is one.
    void RemoveJob(const Key& key) {
        auto it = m_jobs.find(key);
        if (it == m_jobs.end()) return;
        std::unique_ptr<Job> pGone = std::move(it->second);
        m_jobs.erase(it);
    }
    // Deletes every job.
    void RemoveAll() { m_jobs.clear(); }
    bool IsEmpty() const { return m_jobs.empty(); }

private:
    std::map<Key, std::unique_ptr<Job>> m_jobs;
};

/*
 * Runs picture tasks on a worker thread and reports each finished one to a sink through the main
 * thread's message loop. AddTask queues, Start launches the thread, and Notify wakes it for tasks
 * added later. The queue and sink sit in a shared block that the thread and its posted completions
 * keep alive beyond the worker object. A process-wide count of pending tasks lets a caller wait
 * until the completions have been posted. Where both locks are needed, the shared block's is taken
 * before that of the count.
 */
#include "tiller/PicPreprocess.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "com/ComObject.h"
#include "quillon/MainLoop.h"
#include "tiller/PicPreprocessSim.h"

namespace {

std::atomic<bool> g_bRefusesPacks{false};
std::atomic<bool> g_bStartFails{false};
std::atomic<std::size_t> g_nTasksDone{0};

// Tasks of running workers not yet handed to the loop, for WaitPicWorkersIdle.
struct Busy {
    std::mutex lock;
    std::condition_variable idle;
    // Must return to 0 for the wait to end, so every TaskQueued needs exactly one TaskHandedOn,
    // from the thread or from the destructor.
    std::size_t nPending = 0;  // tasks queued and not yet handed to the loop
};
Busy& Workers() {
    static auto* busy = new Busy;  // never destroyed: read until the process ends
    return *busy;
}
void TaskQueued() {
    std::lock_guard<std::mutex> guard(Workers().lock);
    ++Workers().nPending;
}
void TaskHandedOn() {
    std::lock_guard<std::mutex> guard(Workers().lock);
    --Workers().nPending;
    Workers().idle.notify_all();
}

struct Task {
    CJMComPtr<IJMMsgPack> spPack;
    CJMComPtr<IJMData> spData;
};

// What the worker's thread and the completions it posts share; it outlives the object.
struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool bStop = false;
    bool bRunning = false;  // tasks queued while it is set count as pending
    CJMComPtr<IPreprocessPicSink> spSink;  // read on the UI thread only
};

class CPreprocessPicThread : public com::CComObjectRootEx, public IPreprocessPicThread {
public:
    FOLIO_COM_MAP(CPreprocessPicThread, IPreprocessPicThread)

    ~CPreprocessPicThread() {
        {
            std::lock_guard<std::mutex> guard(m_spShared->lock);
            m_spShared->bStop = true;
            // Tasks still queued will not run, so they are taken off the count here; otherwise
            // WaitPicWorkersIdle would block for good. A task the thread has already popped is no
            // longer in the queue and counts itself off.
            if (m_spShared->bRunning)
                for (std::size_t i = 0; i < m_spShared->tasks.size(); ++i) TaskHandedOn();
            m_spShared->tasks.clear();
        }
        m_spShared->wake.notify_all();
        // Destroying a std::thread that is still joinable ends the process, so the thread is
        // joined first; it finishes its current task and then sees bStop.
        if (m_thread.joinable()) m_thread.join();
    }

    HRESULT STDMETHODCALLTYPE SetSink(IPreprocessPicSink* pSink) override {
        m_spShared->spSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveSink(IPreprocessPicSink* pSink) override {
        // A sink that has since been replaced by another cannot remove its successor.
        if (m_spShared->spSink.p() == pSink) m_spShared->spSink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CheckPack(IJMMsgPack* pMsgPack, DWORD, DWORD, DWORD, DWORD) override {
        return pMsgPack != nullptr && !g_bRefusesPacks.load() ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE AddTask(IJMMsgPack* pMsgPack, IJMData* pData) override {
        if (pMsgPack == nullptr) return E_INVALIDARG;
        std::lock_guard<std::mutex> guard(m_spShared->lock);
        // Counted before the lock is released, so the thread cannot pop the task and lower the
        // count first. This does not wake the thread; that is left to Notify.
        if (m_spShared->bRunning) TaskQueued();
        m_spShared->tasks.push_back({pMsgPack, pData});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify() override {
        if (!m_thread.joinable()) return E_FAIL;
        m_spShared->wake.notify_all();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Start() override {
        if (m_thread.joinable()) return S_FALSE;
        if (g_bStartFails.load()) return E_FAIL;
        {
            std::lock_guard<std::mutex> guard(m_spShared->lock);
            m_spShared->bRunning = true;
            // Tasks added before Start were not counted, so they are now: with two waiting, the
            // count rises by 2. This happens before the thread exists and can count them off.
            for (std::size_t i = 0; i < m_spShared->tasks.size(); ++i) TaskQueued();
        }
        m_thread = std::thread(&Run, m_spShared);
        return S_OK;
    }

private:
    static void Run(std::shared_ptr<Shared> spShared) {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> guard(spShared->lock);
                // The condition is checked before sleeping, so tasks queued before the thread
                // began, or while it was busy, are picked up without a wake-up.
                spShared->wake.wait(guard, [&] { return spShared->bStop || !spShared->tasks.empty(); });
                // Stopping wins over remaining tasks.
                if (spShared->bStop) return;
                task = std::move(spShared->tasks.front());
                spShared->tasks.pop_front();
            }
            // Preparing a picture leaves its mark in the task's bag, on this thread.
            if (task.spData) task.spData->SetBool("bPicPreprocessed", TRUE);
            ++g_nTasksDone;
            Quillon::MessageLoop* pLoop = Util::Misc::GetMainThreadLoop();
            if (pLoop != nullptr) {
                pLoop->PostTask([spShared, task = std::move(task)]() {
                    // The sink is read when the completion runs, so one removed in the meantime is
                    // not called. The local reference keeps it alive if it removes itself during
                    // the call.
                    CJMComPtr<IPreprocessPicSink> spSink = spShared->spSink;
                    if (spSink) spSink->OnPicPreprocessed(task.spPack, task.spData);
                });
            }
            // Comes after PostTask so that an idle count means the completions are already in the
            // loop. It also runs when there is no loop and the completion is dropped.
            TaskHandedOn();
        }
    }

    std::shared_ptr<Shared> m_spShared = std::make_shared<Shared>();
    std::thread m_thread;
};

}  // namespace

namespace tiller::sim {

CJMComPtr<IUnknown> NewPreprocessPicThread() {
    CJMComPtr<com::CComObjectNoLock<CPreprocessPicThread>> spWorker;
    if (FAILED(com::MakeObject(spWorker))) return nullptr;
    return spWorker->GetUnknown();
}

void SetPicWorkerRefusesPacks(bool refuses) { g_bRefusesPacks.store(refuses); }
void SetPicWorkerStartFails(bool fails) { g_bStartFails.store(fails); }

// May be called on the UI thread, as the count falls on posting, not on running, a completion. A
// task added to a sleeping worker needs its Notify first, or this keeps waiting.
void WaitPicWorkersIdle() {
    std::unique_lock<std::mutex> guard(Workers().lock);
    Workers().idle.wait(guard, [] { return Workers().nPending == 0; });
}

std::size_t PicTasksDone() { return g_nTasksDone.load(); }

// Leaves the pending count alone, because live workers still have to lower it.
void ResetPicWorkers() {
    g_bRefusesPacks.store(false);
    g_bStartFails.store(false);
    g_nTasksDone.store(0);
}

}  // namespace tiller::sim

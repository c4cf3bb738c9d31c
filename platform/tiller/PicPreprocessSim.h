// Control surface of the picture-preprocessing worker.
#pragma once

#include <cstddef>

#include "com/ComPtr.h"
#include "com/Export.h"

namespace tiller::sim {

// A new worker object (what the host hands out for its class id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewPreprocessPicThread();
// Scripted refusals: CheckPack refuses every pack; Start cannot start the thread.
FOLIO_EXPORT void SetPicWorkerRefusesPacks(bool refuses);
FOLIO_EXPORT void SetPicWorkerStartFails(bool fails);
// Blocks until every worker has finished its queued tasks and posted their completions to
// the UI loop (which the caller then runs).
FOLIO_EXPORT void WaitPicWorkersIdle();
// Tasks the workers have finished since the last reset.
FOLIO_EXPORT std::size_t PicTasksDone();
FOLIO_EXPORT void ResetPicWorkers();

}  // namespace tiller::sim

/*
 * Answers questions about the process's UI loop by asking MessageLoop::Current afresh on each
 * call, so the answers follow the loop's life; without a loop they are FALSE, null or zero ids.
 */
#include "quillon/MainLoop.h"

namespace Util::Misc {

BOOL IsInitAsyncMsgLoop() { return Quillon::MessageLoop::Current() != nullptr ? TRUE : FALSE; }

Quillon::MessageLoop* GetMainThreadLoop() { return Quillon::MessageLoop::Current(); }

BOOL GetMainAndLogicThreadId(DWORD* pdwMainThreadId, DWORD* pdwLogicThreadId) {
    Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
    const DWORD dwId = pLoop != nullptr ? pLoop->LoopThreadId() : 0;
    if (pdwMainThreadId != nullptr) *pdwMainThreadId = dwId;
    if (pdwLogicThreadId != nullptr) *pdwLogicThreadId = dwId;
    return pLoop != nullptr ? TRUE : FALSE;
}

}  // namespace Util::Misc

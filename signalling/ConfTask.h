// Timed steps of the start and join flows: a task of the UI loop that runs inside the host's
// task log, as the jobs' results do.
#pragma once

#include "com/ComTypes.h"
#include "quillon/MessageLoop.h"

// Posts `task` to the UI loop, `dwDelayMs` from now when not 0; without a loop it runs at once.
// `pMethod` names the task in the task log ("%p").
void PostConfTask(Quillon::Task task, DWORD dwDelayMs, const void* pMethod);

// The code address of a member function, as a task's name.
template <class Method>
const void* ConfTaskName(Method pfn) {
    static_assert(sizeof(Method) >= sizeof(void*));
    const void* p = nullptr;
    __builtin_memcpy(&p, &pfn, sizeof(p));
    return p;
}

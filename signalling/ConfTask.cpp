#include "signalling/ConfTask.h"

#include <utility>

#include "hearth/JMString.h"
#include "keelson/TaskLog.h"
#include "quillon/MainLoop.h"

void PostConfTask(Quillon::Task task, DWORD dwDelayMs, const void* pMethod) {
    CJMStringW strName;
    strName.Format(L"%p", pMethod);
    Quillon::Task run = [task = std::move(task), strName] {
        Util::Misc::LogTaskStart(strName);
        task();
        Util::Misc::LogTaskEnd(strName);
    };
    Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
    if (pLoop == nullptr)
        run();
    else if (dwDelayMs != 0)
        pLoop->PostDelayedTask(std::move(run), dwDelayMs);
    else
        pLoop->PostTask(std::move(run));
}

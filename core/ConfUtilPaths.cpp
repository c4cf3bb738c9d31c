#include "ConfUtil.h"
#include "core/CoreUtil.h"

namespace ConfUtil {

CJMStringW GetUserTempDir() { return CJMStringW(L"UserSysWinTemp:") + CoreGetPluginName() + L"\\"; }

}  // namespace ConfUtil

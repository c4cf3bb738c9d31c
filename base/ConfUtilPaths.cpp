#include "base/ConfUtil.h"
#include "base/CoreUtil.h"

namespace ConfUtil {

CJMStringW GetUserTempDir() { return CJMStringW(L"UserSysWinTemp:") + CoreGetPluginName() + L"\\"; }

}  // namespace ConfUtil

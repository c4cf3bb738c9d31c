/*
 * Joins a fixed prefix, the plug-in name and a closing backslash.
 */
#include "ConfUtil.h"
#include "CoreUtil.h"

namespace ConfUtil {

CJMStringW GetUserTempDir() { return CJMStringW(L"UserSysWinTemp:") + CoreGetPluginName() + L"\\"; }

}  // namespace ConfUtil

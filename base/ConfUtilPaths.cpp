/*
 * Builds path prefixes around the plugin name; each ends in a separator, so a name can be appended
 * directly.
 */
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"

namespace ConfUtil {

CJMStringW GetXtmlRoot() { return CoreGetPluginName() + L"xtml:"; }

CJMStringW GetXtmlConferenceDir() { return GetXtmlRoot() + L"Conference\\"; }

CJMStringW GetUserTempDir() { return CJMStringW(L"UserSysWinTemp:") + CoreGetPluginName() + L"\\"; }

}  // namespace ConfUtil

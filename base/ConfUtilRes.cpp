/*
 * Builds the plugin's conference resource prefix, ending in a backslash for appending.
 */
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"

namespace ConfUtil {

CJMStringW GetResConferenceDir() { return CoreGetPluginName() + L"res:" + L"Conference\\"; }

}  // namespace ConfUtil

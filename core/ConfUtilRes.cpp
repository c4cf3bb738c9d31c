/*
 * Puts the plug-in name before the resource prefix; ends in a backslash.
 */
#include "ConfUtil.h"
#include "CoreUtil.h"

namespace ConfUtil {

CJMStringW GetResConferenceDir() { return CoreGetPluginName() + L"res:" + L"Conference\\"; }

}  // namespace ConfUtil

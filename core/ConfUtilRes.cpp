#include "ConfUtil.h"
#include "core/CoreUtil.h"

namespace ConfUtil {

CJMStringW GetResConferenceDir() { return CoreGetPluginName() + L"res:" + L"Conference\\"; }

}  // namespace ConfUtil

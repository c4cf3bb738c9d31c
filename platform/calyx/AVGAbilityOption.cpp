/*
 * Sets two values of an ability option and leaves its other fields alone.
 */
#include "calyx/AVGAbilityOption.h"

namespace AVGNetwork::API {

BOOL FillAVGAbilityOption(tagAVGAbilityOption* pOption) {
    if (pOption == nullptr) return FALSE;
    pOption->dwValue1 = 1;
    pOption->videoLimit.dwValue = 16;
    return TRUE;
}

}  // namespace AVGNetwork::API

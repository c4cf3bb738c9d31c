#include "base/LoginKey.h"

#include "base/CoreUtil.h"
#include "keelson/LoginKeyService.h"

BOOL GetLoginKeyService(CJMComPtr<IJMData>& spLoginInfo) {
    return Util::Core::GetService(SID_LoginKeyService, spLoginInfo.ppv());
}

/*
 * Forwards one query to the message-settings service and returns its HRESULT unchanged; a null
 * `pValue` is refused with E_POINTER before the service is looked up.
 */
#include "signalling/SysSetting.h"

#include "base/CoreUtil.h"
#include "keelson/MsgSettingServices.h"

HRESULT GetSysSettingValue(DWORD nSettingId, DWORD nSubId, DWORD* pValue) {
    if (pValue == nullptr) return E_POINTER;
    CJMComPtr<IMsgSettingService> spService;
    if (!Util::Core::GetService(com::IidOf<IMsgSettingService>(), spService.ppv()) || !spService) return E_FAIL;
    return spService->QuerySetting(nSettingId, nSubId, pValue);
}

#include "signalling/PushAppType.h"

#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "base/CoreUtil.h"

BOOL IsAppTypeAutoRefused(DWORD dwAppType) {
    if (dwAppType < 1 || dwAppType > 3) return FALSE;
    return QueryAutoRefuseSetting(dwAppType + 4) != 0 ? TRUE : FALSE;
}

CJMComPtr<IConfRoomInfo> GetPushRoomInfo(const tagConfSessionID& sessionID) {
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return {};
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    BOOL bCreated = FALSE;
    if (FAILED(spService->GetRoomInfo(sessionID.dwUin, static_cast<LONG>(sessionID.dwType), &spRoomInfo, &bCreated)))
        return {};
    return spRoomInfo;
}

#include "signalling/ConfRoomDestroyPushExtEntry.h"

#include "ConfSessionID.h"
#include "IConfService.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/TimeUtil.h"
#include "signalling/RoomDestroySignal.h"
#include "tiller/ChatSession.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfRoomDestroyPushExtEntry";

}  // namespace

CConfRoomDestroyPushExtEntry::CConfRoomDestroyPushExtEntry() {
    m_spRoomDestroy->BindOnRecvData(&CConfRoomDestroyPushExtEntry::OnRecvData);
}

CConfRoomDestroyPushExtEntry::~CConfRoomDestroyPushExtEntry() { m_spRoomDestroy.Teardown(); }

HRESULT CConfRoomDestroyPushExtEntry::GetExtension(REFIID, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<IAVGRoomDestroyPushExt*>(m_spRoomDestroy.p());
    (*out)->AddRef();
    return S_OK;
}

HRESULT CConfRoomDestroyPushExtEntry::OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) {
    tagRoomDestroySignal signal;
    if (!ReadRoomDestroySignal(pData, signal)) return E_INVALIDARG;
    const DWORD dwRoomID = signal.dwRoomID, dwCloseTime = signal.dwCloseTime;
    FOLIO_AVLOG(2, kTag,
                L"OnRecvData, dwVideoMode[%lu], dwAuthType[%lu], u64Uin[%I64u], dwRoomID[%lu], dwCreateTime[%lu], "
                L"dwCloseTime[%lu], dwReserve[%lu]",
                dwVideoMode, dwAuthType, signal.u64Uin, dwRoomID, signal.dwCreateTime, dwCloseTime, signal.dwReserve);

    const tagConfSessionID sessionID = signal.SessionID(dwVideoMode, dwAuthType);
    const int nChatType = sessionID.GetChatType();
    if (!Util::ChatSession::IsChatSessionOpen(sessionID.dwUin, nChatType)) {
        FOLIO_AVLOG(2, kTag, L"OnRecvData, chat not open, dwUin[%lu], nChatType[%d]", sessionID.dwUin, nChatType);
        return S_OK;
    }
    // Unsigned: a close time in the future gives a huge age and is dropped too.
    const DWORD dwNow = static_cast<DWORD>(Util::Time::GetRegulatedTime() & 0xFFFFFFFFu);
    const DWORD dwAge = dwNow - dwCloseTime;
    if (dwAge > kMaxAgeSeconds) {
        FOLIO_AVLOG(2, kTag, L"OnRecvData, too old, dwAge[%lu]s, limit[%lu]s", dwAge, kMaxAgeSeconds);
        return S_OK;
    }
    if (nChatType == kChatBuddy) {
        CJMComPtr<IConfService> spService;
        if (GetConfService(spService) && spService) spService->WriteRoomDestroyTips(sessionID, dwRoomID);
    }
    FOLIO_AVLOG(2, kTag, L"OnRecvData, done, dwUin[%lu], nChatType[%d]", sessionID.dwUin, nChatType);
    return S_OK;
}

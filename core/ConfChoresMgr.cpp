/*
 * Keeps one status record per buddy in a map held in memory, stamped with the regulated time when
 * it is stored and optionally checked against that time when it is read. Storing replaces the
 * buddy's earlier record, and reading leaves the record in place. The room query does not use the
 * map: it goes through the conference service to the chat's room record.
 */
#include "core/ConfChoresMgr.h"

#include "ConfSessionID.h"
#include "base/FolioLog.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "base/CoreUtil.h"
#include "hearth/TimeUtil.h"

namespace {

constexpr LPCWSTR kTag = L"ConfChoresMgr";
constexpr LPCWSTR kTimeTag = L"Calyx";

// Keeps the low 32 bits, the width of dwSaveTime, so that stored and current times compare in the
// same form.
DWORD RegulatedSeconds() { return static_cast<DWORD>(Util::Time::GetRegulatedTime() & 0xFFFFFFFFu); }

}  // namespace

// Answers no point: S_OK, and the out value stays as the caller set it.
HRESULT STDMETHODCALLTYPE CConfChoresMgr::GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) { return S_OK; }

// Another chat type is turned away with S_FALSE, a success code, before pStatus is looked at;
// nothing is stored.
HRESULT STDMETHODCALLTYPE CConfChoresMgr::SetLastConfStatus(DWORD dwUin, int nChatType,
                                                            const tagLastConfStatus* pStatus) {
    if (nChatType != kChatBuddy) return S_FALSE;
    if (pStatus == nullptr) return E_INVALIDARG;
    FOLIO_LOG(2, kTag, L"SetLastConfStatus, dwUin[%lu], bAudio[%d], bVideo[%d], dwSaveTime[%lu]", dwUin,
              pStatus->bAudio, pStatus->bVideo, pStatus->dwSaveTime);
    tagLastConfStatus& stored = m_mapLastConfStatus[dwUin];
    stored = *pStatus;
    // Set after the copy, so the caller's own valid and dwSaveTime never reach the map.
    stored.valid = 1;
    stored.dwSaveTime = RegulatedSeconds();
    return S_OK;
}

// pStatus is written only on success. Here another chat type is a failure, unlike in
// SetLastConfStatus.
HRESULT STDMETHODCALLTYPE CConfChoresMgr::GetLastConfStatus(DWORD dwUin, int nChatType, tagLastConfStatus* pStatus,
                                                            BOOL bCheckTimeValid) {
    if (nChatType != kChatBuddy) return E_FAIL;
    if (pStatus == nullptr) return E_INVALIDARG;
    auto it = m_mapLastConfStatus.find(dwUin);
    if (it == m_mapLastConfStatus.end()) {
        FOLIO_LOG(2, kTag, L"GetLastConfStatus Get Failed");
        return E_FAIL;
    }
    const tagLastConfStatus& stored = it->second;
    if (bCheckTimeValid && stored.dwSaveTime != 0) {
        const DWORD dwNow = RegulatedSeconds();
        // Widened to 64 bits so the sum cannot wrap. A record saved at 1000 still counts at 1015
        // and fails at 1016; it stays in the map and can be read without the check.
        if (static_cast<ULONGLONG>(dwNow) > static_cast<ULONGLONG>(stored.dwSaveTime) + kValidSeconds) {
            FOLIO_AVLOG(2, kTimeTag, L"GetLastConfStatus Check Time CurTime[%u] SaveTime[%u]", dwNow,
                        stored.dwSaveTime);
            return E_FAIL;
        }
    }
    *pStatus = stored;
    FOLIO_LOG(2, kTag,
              L"GetLastConfStatus, dwUin[%lu], valid[%lu], bAudio[%d], bVideo[%d], bScreenShare[%d], bFolio[%d], "
              L"strFilePath[%s], nPPTIndex[%d], hChooseMonitor[%lu], dwSaveTime[%lu]",
              dwUin, stored.valid, stored.bAudio, stored.bVideo, stored.bScreenShare, stored.bFolio,
              stored.FilePath(), stored.nPPTIndex,
              stored.hChooseMonitor, stored.dwSaveTime);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfChoresMgr::GetRoomAppType(DWORD dwUin, int nChatType, DWORD* pAppType,
                                                         DWORD* pShareType) {
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(spService->FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) || !spRoomInfo)
        return E_FAIL;
    // The getters' results are not tested, so these presets stand for a value that a getter does
    // not write. Either output pointer may be null.
    DWORD dwAppType = 0;
    DWORD dwShareType = 1;
    spRoomInfo->get_AppType(&dwAppType);
    spRoomInfo->get_ShareType(&dwShareType);
    if (pAppType != nullptr) *pAppType = dwAppType;
    if (pShareType != nullptr) *pShareType = dwShareType;
    return S_OK;
}

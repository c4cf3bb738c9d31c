/*
 * Turns request-view events into calls on the engine's room. HandleEvt_OnRequestView keeps the
 * newest event data and the member's video type and starts a timer; OnTimer then reads that data
 * and runs RequestView, RequestSubView or both, depending on the fields present. RequestView works
 * from the state at that moment: the layout, the room's user list and the stored types are read
 * afresh. The type map is guarded by m_lockMap and emptied when the session ends.
 */
#include "logic/requestview/CFLRequestView.h"

#include <algorithm>

#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "base/FolioLog.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "logic/base/ConfLogicHelpers.h"
#include "tiller/SystemInfo.h"
#include "win/WinReg.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLRequestView";
constexpr int kLogLevel = 2;

// A member with no stored type counts as 2; a member of type 3 gets no record in the list at all.
constexpr INT kVideoTypeDefault = 2;
constexpr INT kVideoTypeLeftOut = 3;
constexpr WORD kBigHeight = 360;
constexpr WORD kBigWidth = 480;
constexpr WORD kSmallHeight = 192;
constexpr WORD kSmallWidth = 256;
constexpr BYTE kRequestSrcType = 3;
constexpr DWORD kSplitBigMaxVideos = 4;

constexpr LPCWSTR kProcessorKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr LPCWSTR kProcessorNameValue = L"ProcessorNameString";
constexpr DWORD kProcessorNameBytes = 260;

tagAVGRequestViewInfo RequestRecord(ULONGLONG u64Uin, bool bBig) {
    tagAVGRequestViewInfo info;
    info.u64Uin = u64Uin;
    info.wHeight = bBig ? kBigHeight : kSmallHeight;
    info.wWidth = bBig ? kBigWidth : kSmallWidth;
    info.cSrcType = kRequestSrcType;
    return info;
}

}  // namespace

CJMStringW ReadProcessorName() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProcessorKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return CJMStringW();
    // Room for a terminator behind the bytes the registry may fill.
    wchar_t szName[kProcessorNameBytes / sizeof(wchar_t) + 1] = {};
    DWORD dwType = REG_NONE;
    DWORD cbData = kProcessorNameBytes;
    const LSTATUS status =
        RegQueryValueExW(hKey, kProcessorNameValue, nullptr, &dwType, reinterpret_cast<BYTE*>(szName), &cbData);
    RegCloseKey(hKey);
    if (status != ERROR_SUCCESS || dwType != REG_SZ) return CJMStringW();
    // Registry strings need not end in a terminator, so one is written behind the bytes read: at
    // most 260 bytes give index 130, the last of the 131 elements. A longer value fails the query
    // and has already returned an empty name.
    szName[std::min(cbData, kProcessorNameBytes) / sizeof(wchar_t)] = L'\0';
    return CJMStringW(szName);
}

BOOL IsBigViewAllowed(const CJMStringW& strProcessorName, DWORD dwCores) {
    if (dwCores == 0) return TRUE;
    CJMStringW strLower = strProcessorName;
    strLower.MakeLower();
    // An empty name, as from a failed registry read, matches nothing and so needs 2 cores. With 4
    // cores, a name holding "amd" gives FALSE and another name TRUE.
    const DWORD dwNeeded = strLower.Find(L"amd") >= 0 ? 5 : 2;
    return dwCores >= dwNeeded ? TRUE : FALSE;
}

CCFLRequestView::CCFLRequestView() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCFLRequestView::OnTimer);
}

CCFLRequestView::~CCFLRequestView() {
    m_spTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
}

HRESULT CCFLRequestView::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnRequestView: return HandleEvt_OnRequestView(pData);
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        default: return S_OK;
    }
}

HRESULT CCFLRequestView::HandleEvt_OnRequestView(IJMData* pData) {
    // Stored before the duplicate check, so a timer already running works with the newest data
    // even when this event is ignored below.
    m_pLastReqData = pData;
    ULONGLONG u64Uin = 0;
    INT emVideoType = 0;
    if (pData != nullptr) {
        pData->GetUInt64("dwUin", &u64Uin);
        pData->GetInt("emVideoType", &emVideoType);
    }
    if (u64Uin != 0) {
        FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnRequestView | dwUin = %lu, videoType = %d",
                    static_cast<DWORD>(u64Uin), emVideoType);
        Util::CJMAutoSpinLock lock(m_lockMap);
        auto it = m_mapVideoType.find(u64Uin);
        // A type already stored for the member starts no timer. An event without an account skips
        // this check and goes straight to the timer.
        if (it != m_mapVideoType.end() && it->second == emVideoType) {
            FOLIO_AVLOG(kLogLevel, kTag,
                        L"HandleEvt_OnRequestView | Ignore ChannelControlChange because view resolution has been "
                        L"updated | dwUin = %lu, videoType = %d",
                        static_cast<DWORD>(u64Uin), emVideoType);
            return S_OK;
        }
        m_mapVideoType[u64Uin] = emVideoType;
    }
    JMTimer::SetTimeout(kRequestDelayMs, m_spTimer, kTimerRequest);
    return S_OK;
}

HRESULT CCFLRequestView::HandleEvt_OnSessionEnded() {
    Util::CJMAutoSpinLock lock(m_lockMap);
    // Without this, a member asked for with the same type in the next session would count as
    // already updated and start no request.
    m_mapVideoType.clear();
    return S_OK;
}

HRESULT CCFLRequestView::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerRequest) return S_OK;
    // The local reference keeps the data alive during the calls below even if a new event replaces
    // the member. An event without data also started the timer and ends here.
    CJMComPtr<IJMData> spData = m_pLastReqData;
    if (!spData) return E_INVALIDARG;
    // A missing field is not the same as FALSE: it sends nothing for that kind of video, while
    // FALSE still sends a request.
    if (Util::Data::HasField(spData, "bRequestVideo")) {
        BOOL bRequestVideo = FALSE;
        spData->GetBool("bRequestVideo", &bRequestVideo);
        RequestView(bRequestVideo);
    }
    if (Util::Data::HasField(spData, "bRequestSubVideo")) {
        BOOL bRequestSubVideo = FALSE;
        spData->GetBool("bRequestSubVideo", &bRequestSubVideo);
        FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnRequestView | bRequestSubVideo = %ld", bRequestSubVideo);
        RequestSubView(bRequestSubVideo);
    }
    return S_OK;
}

HRESULT CCFLRequestView::RequestView(BOOL bRequestVideo) {
    std::vector<tagAVGRequestViewInfo> records;
    if (bRequestVideo && !BuildRequestList(&records)) records.clear();
    CJMComPtr<IAVGRoomLogic> spRoom;
    if (!GetRoomLogic(&spRoom)) return S_OK;
    // An empty list is sent, not skipped. It results when bRequestVideo is FALSE, when the layout
    // or user list cannot be read, or when no other member's video is wanted.
    if (records.empty())
        spRoom->RequestViewList(nullptr, 0, kAVGViewMainVideo, 0);
    else
        spRoom->RequestViewList(records.data(), static_cast<DWORD>(records.size()), kAVGViewMainVideo, 0);
    return S_OK;
}

HRESULT CCFLRequestView::RequestSubView(BOOL bRequestSubVideo) {
    CJMComPtr<IAVGRoomLogic> spRoom;
    if (!GetRoomLogic(&spRoom)) return S_OK;
    // On and off differ by the view kind alone; the list is empty in both cases.
    spRoom->RequestViewList(nullptr, 0, bRequestSubVideo ? kAVGViewSubVideoOn : kAVGViewSubVideoOff, 0);
    return S_OK;
}

INT CCFLRequestView::VideoTypeOf(ULONGLONG u64Uin) {
    Util::CJMAutoSpinLock lock(m_lockMap);
    auto it = m_mapVideoType.find(u64Uin);
    return it != m_mapVideoType.end() ? it->second : kVideoTypeDefault;
}

BOOL CCFLRequestView::BuildRequestList(std::vector<tagAVGRequestViewInfo>* pList) {
    CJMComPtr<IZKFrame> spPanel;
    CJMComPtr<ICFVideoLayoutCtrl> spLayout;
    if (FAILED(GetMainPanelControl(&spPanel)) || !GetVideoLayoutCtrl(spPanel, &spLayout)) return FALSE;
    DWORD dwFirstViewUin = 0;
    CJMComPtr<ICFVideoCtrl> spFirstView;
    // The account stays 0 without a main video control. Account 0 is skipped below, so outside
    // split view every record is then small.
    if (SUCCEEDED(spLayout->GetMainVideoCtrl(&spFirstView)) && spFirstView) spFirstView->GetUin(&dwFirstViewUin);
    const BOOL bSplitView = spLayout->IsSplitView();

    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGUserList> spList;
    CAVGUserRecords records;
    if (!GetRoomLogic(&spRoom) || FAILED(spRoom->GetUserList(&spList)) || !records.ReadFromList(spList) ||
        records.Records().empty())
        return FALSE;

    DWORD dwVideoCount = 0;
    // The own video is counted although it gets no record: four other videos plus the own one make
    // 5, which is over kSplitBigMaxVideos.
    for (const tagAVGUserInfo* pInfo : records.Records())
        if (pInfo->IsVideoOpened()) ++dwVideoCount;
    const BOOL bBigAllowed = IsBigViewAllowed(ReadProcessorName(), Util::Misc::GetCPUCores());

    const ULONGLONG u64Self = Util::Calyx::GetSelfUin();
    for (const tagAVGUserInfo* pInfo : records.Records()) {
        if (pInfo->uin == 0 || pInfo->uin == u64Self || !pInfo->IsVideoOpened()) continue;
        const INT nVideoType = VideoTypeOf(pInfo->uin);
        if (nVideoType == kVideoTypeLeftOut) continue;
        // Outside split view just the member in the first view is big. In split view on a capable
        // machine, type 2 is big whatever the count, while a type such as 1 is big with 4 videos
        // open and small with 5.
        bool bBig = false;
        if (!bSplitView)
            bBig = pInfo->uin == dwFirstViewUin;
        else
            bBig = bBigAllowed && (nVideoType == kVideoTypeDefault || dwVideoCount <= kSplitBigMaxVideos);
        pList->push_back(RequestRecord(pInfo->uin, bBig));
    }
    return TRUE;
}

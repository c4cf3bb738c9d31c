/*
 * Shows a small window in the top right corner of the screen that names up to two members who are
 * speaking in a group or discussion conference. OnEvent drives it: a session start builds and
 * shows the window, and user events refresh its text from the engine's speaker list. Session end,
 * session state 0, an update whose records are all offline, or a click on the close button take it
 * down. The window and its text element are held together, and a refresh does nothing while either
 * is missing, so only another session start brings a closed window back.
 */
#include "logic/activespeaker/CFLActiveSpeaker.h"

#include "ConfLogicEvents.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "calyx/AVGUserInfoList.h"
#include "keelson/DataReport.h"
#include "logic/base/ConfLogicHelpers.h"
#include "win/WinUser.h"
#include "zk/DPIScale.h"

namespace {

constexpr LPCWSTR kTag = L"ActiveSpeaker";
constexpr int kLogLevel = 2;

constexpr LPCWSTR kWndLayout = L"CFActiveSpeakerWnd.xml|CFActiveSpeakerWnd";
constexpr LPCWSTR kSpeakerTextName = L"ActiveSpeakerText";
constexpr LPCWSTR kCloseBtnName = L"CloseBtn";
constexpr LPCWSTR kTextSpeaker = L"Conference_ActiveSpeaker";
constexpr LPCWSTR kTextNoOne = L"Conference_ActiveSpeaker_NoOne";
constexpr LPCWSTR kTextEllipsis = L"AV_Ellipsis";
constexpr LPCWSTR kNameSeparator = L"\uFF1B";  // fullwidth semicolon

constexpr DWORD kCloseReportId = 0x800B08C;
constexpr INT kShowNoActivate = 8;  // SW_SHOWNA
constexpr DWORD kSpeakersShown = 2;

}  // namespace

CCFLActiveSpeaker::CCFLActiveSpeaker() = default;

CCFLActiveSpeaker::~CCFLActiveSpeaker() {
    // The listeners call into this object, so they go before the window and its elements do.
    m_listenerHelper.RemoveAllListeners();
    if (m_pWnd) m_pWnd->DestroyWindow(0);
    m_pWnd = nullptr;
    m_pSpeakerText = nullptr;
}

HRESULT CCFLActiveSpeaker::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStateChanged: return HandleEvt_OnSessionStateChange(pData);
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted();
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnUserUpdate19:
        case Evt_OnUserJoined:
        case Evt_OnUserInfoChange:
        case Evt_OnUserAudioStateChange: return HandleEvt_OnUserUpdate(pData);
        default: return S_OK;
    }
}

// A name of exactly kMaxNameLength characters stays whole. One character more and it is cut to
// that length with the ellipsis added on top, so the result can be longer than the limit.
CJMStringW CCFLActiveSpeaker::ShortName(const CJMStringW& strName, const CJMStringW& strEllipsis) {
    // Wide text holds one code point per character, so a cut by characters splits none.
    const std::size_t nLength = static_cast<std::size_t>(strName.GetLength());
    if (nLength <= kMaxNameLength) return strName;
    CJMStringW strShort = strName.Left(static_cast<int>(kMaxNameLength));
    strShort += strEllipsis;
    return strShort;
}

HRESULT CCFLActiveSpeaker::HandleEvt_OnSessionStarted() {
    const INT nChatType = GetChatType();
    if (nChatType != kChatGroup && nChatType != kChatDiscuss) return S_OK;
    // A repeated start reuses the existing window, which also keeps the close button from being
    // hooked twice.
    if (!m_pWnd) {
        const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kWndLayout;
        CreateZKElementByXtml<TopWindow>(strLayout.GetString(), &m_pWnd, nullptr, nullptr);
        FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::HandleEvt_OnSessionStarted Create Wnd, chatType[%d] m_pWnd[%p]",
                  nChatType, m_pWnd.p());
        if (!m_pWnd) {
            FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::HandleEvt_OnSessionStarted Create Wnd Failed");
            return E_FAIL;
        }
        CJMComPtr<IZKElement> spCloseBtn;
        if (GetElementByName<IZKElement>(m_pWnd, kCloseBtnName, &spCloseBtn))
            m_listenerHelper.AddParamEventListener(spCloseBtn, ZKEvent_Click, &CCFLActiveSpeaker::OnClickCloseButton);
    }
    // GetElementByName leaves its output untouched on failure, so clearing it first makes the
    // check below speak for this lookup and not an earlier one.
    m_pSpeakerText = nullptr;
    GetElementByName<StaticElement>(m_pWnd, kSpeakerTextName, &m_pSpeakerText);
    if (!m_pSpeakerText) return E_FAIL;
    // Text and position are set while the window is still to be shown, so it does not appear blank
    // or jump.
    UpdateSpeakerText();
    PlaceWindow();
    m_pWnd->PopUp();
    m_pWnd->ShowWindow(kShowNoActivate);
    return S_OK;
}

// SPI_GETWORKAREA gives the primary monitor without the taskbar. With a right edge of 1920 and a
// window 300 wide, the left edge lands at 1620 less kRightMargin. If the query fails, the window
// stays where it is.
void CCFLActiveSpeaker::PlaceWindow() {
    CDPIScaleIgnoreHelper dpiIgnore;
    RECT rcWork{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0)) return;
    SIZE size{};
    m_pWnd->GetSize(&size);
    m_pWnd->MoveTo(rcWork.right - size.cx - kRightMargin, rcWork.top + kTopMargin);
}

HRESULT CCFLActiveSpeaker::HandleEvt_OnUserUpdate(IJMData* pData) {
    CAVGUserRecords records;
    if (!records.ReadFromEvent(pData)) {
        UpdateSpeakerText();
        return S_OK;
    }
    const int nCount = static_cast<int>(records.Records().size());
    int nQuit = 0;
    for (const tagAVGUserInfo* pInfo : records.Records())
        if (pInfo->IsOffline()) ++nQuit;
    FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::HandleEvt_OnUserUpdate UserInfoSize[%d] QuitCnt[%d]", nCount, nQuit);
    // Counts only the records this event carries, not the whole room: 3 offline of 3 closes the
    // window, 2 of 3 just refreshes the text.
    if (nQuit == nCount) return DestroyWnd();
    UpdateSpeakerText();
    return S_OK;
}

// The output is emptied first, so a missing engine object reads as nobody speaking.
void CCFLActiveSpeaker::GetActiveSpeakers(std::vector<ULONGLONG>& speakers) const {
    speakers.clear();
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!GetAVLogic(&spAVLogic)) return;
    CJMComPtr<IJMArray> spList;
    CJMComPtr<IAVGSession> spAVSession;
    CJMComPtr<IAVGRoomLogic> spRoom;
    DWORD dwCount = 0;
    if (FAILED(spAVLogic->GetSpeakerList(0, &spList)) || !spList || FAILED(spList->GetCount(&dwCount)) ||
        FAILED(spAVLogic->GetAVGSession(&spAVSession)) || !spAVSession ||
        FAILED(spAVSession->GetRoomLogic(&spRoom, FALSE)) || !spRoom)
        return;
    // The limit applies to list entries looked at, not to names found: with A muted, then B and C,
    // the result is B alone.
    for (DWORD i = 0; i < dwCount && i < kSpeakersShown; ++i) {
        ULONGLONG u64Uin = 0;
        if (FAILED(spList->GetUInt64(i, &u64Uin))) continue;
        tagAVGUserInfo* pInfo = nullptr;
        if (!spRoom->GetUserInfo(u64Uin, &pInfo) || pInfo == nullptr) continue;
        const bool bMicOff = pInfo->IsMicOff() != 0;
        // The flag is read before this reference is given up, as the record may not outlive it.
        pInfo->Release();
        if (!bMicOff) speakers.push_back(u64Uin);
    }
}

void CCFLActiveSpeaker::UpdateSpeakerText() {
    if (!m_pWnd || !m_pSpeakerText) return;
    std::vector<ULONGLONG> speakers;
    GetActiveSpeakers(speakers);
    if (speakers.empty()) {
        m_pSpeakerText->SetText(LoadPluginString(kTextNoOne).GetString());
        return;
    }
    const DWORD dwUin = GetUin();
    const INT nChatType = GetChatType();
    // 0 is GetUin's failure value; the names cannot be looked up without the account, so the old
    // text stays.
    if (dwUin == 0) return;
    const CJMStringW strEllipsis = LoadPluginString(kTextEllipsis);
    // Names are fetched anew on each refresh, so a changed name shows up and departed speakers
    // leave no entry.
    m_mapNames.clear();
    for (ULONGLONG u64Speaker : speakers) {
        CJMStringW strName;
        ConfUtil::GetMemberShowName(strName, nChatType, dwUin, static_cast<DWORD>(u64Speaker));
        m_mapNames[u64Speaker] = ShortName(strName, strEllipsis);
    }
    CJMStringW strText = LoadPluginString(kTextSpeaker);
    // Walks the speaker list and not the map, which keeps the engine's order. Each name is
    // followed by the separator, the last one too.
    for (ULONGLONG u64Speaker : speakers) {
        strText += m_mapNames[u64Speaker];
        strText += kNameSeparator;
    }
    m_pSpeakerText->SetText(strText.GetString());
}

// Harmless without a window, so the several paths that close it need not check first.
HRESULT CCFLActiveSpeaker::DestroyWnd() {
    m_listenerHelper.RemoveAllListeners();
    if (m_pWnd) m_pWnd->DestroyWindow(0);
    m_pWnd = nullptr;
    m_pSpeakerText = nullptr;
    return S_OK;
}

HRESULT CCFLActiveSpeaker::HandleEvt_OnSessionStateChange(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    DWORD dwStateNew = 0;
    // The read must succeed as well, because the variable starts at 0, the very state that closes
    // the window.
    if (FAILED(pData->GetDWord(LogicArg::dwArg1.pszName, &dwStateNew)) || dwStateNew != 0) return S_OK;
    FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::HandleEvt_OnSessionStateChange m_pWnd[%p] dwStateNew[%u]", m_pWnd.p(),
              dwStateNew);
    return DestroyWnd();
}

HRESULT CCFLActiveSpeaker::HandleEvt_OnSessionEnded() {
    FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::HandleEvt_OnSessionEnded m_pWnd[%p]", m_pWnd.p());
    return DestroyWnd();
}

HRESULT CCFLActiveSpeaker::OnClickCloseButton(IJMData*) {
    FOLIO_LOG(kLogLevel, kTag, L"CFLActiveSpeaker::OnClickCloseButton");
    Util::DataReport2::DataReport(kCloseReportId, 0, 0, nullptr, nullptr, 0);
    return DestroyWnd();
}

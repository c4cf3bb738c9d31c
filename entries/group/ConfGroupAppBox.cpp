// The group entry's application box: the audio, video, classroom and share items, the audio
// and course menus with their clicks, the open course, the course-record page and the audio
// guide tip.
#include <string>
#include <cwctype>
#include <string_view>

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IAVGSessionExtEvt.h"
#include "IConfEntryServiceMgr.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/NewRegistryData.h"
#include "base/ZKHelpers.h"
#include "entries/group/ConfGroupEntry.h"
#include "entries/group/GroupStartTips.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupInfo.h"
#include "keelson/UserSign.h"
#include "keelson/GroupVideoService.h"
#include "signalling/MultiAVReport.h"
#include "tiller/ChatSession.h"
#include "vovido/GroupChatExt.h"
#include "vovido/MessageBox.h"
#include "vovido/UrlWindow.h"
#include "win/Foreground.h"
#include "win/Window.h"
#include "win/Cursor.h"
#include "zk/PopupMenu.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfGroupEntry";

constexpr DWORD kEvtHover = 0x1001;
// Two event numbers open a menu, and IsMenuEvent treats them alike.
constexpr DWORD kEvtOpenMenu1 = 0x1007;
constexpr DWORD kEvtOpenMenu2 = 0x1009;
constexpr DWORD kReportFlag = 3;

constexpr DWORD kReportAudioMenuOpened = 0x8009128;
constexpr DWORD kReportAudioStarted = 0x800912A;
constexpr DWORD kReportVideoStarted = 0x800912B;
constexpr DWORD kReportScreenStarted = 0x800912C;
constexpr DWORD kReportWBoardStarted = 0x8009134;
// The "chosen" reports are sent before the conference is started and the "started" ones after the
// StartConf call, without looking at its result. If the entry service is missing, only the first
// kind goes out.
constexpr DWORD kReportScreenChosen = 0x80090B3;
constexpr DWORD kReportWBoardChosen = 0x80090B4;
constexpr DWORD kReportScreenFromEntry = 0x800A4B6;
constexpr DWORD kReportClassroomMainUser = 0x800ABC6;
constexpr DWORD kReportOpenCourseMainUser = 0x800ABFC;
constexpr DWORD kReportCourseRecord = 0x800ABFD;
constexpr DWORD kReportGroupSessionInTheWay = 0x800AB82;
constexpr LPCWSTR kReportAppBoxRun = L"0X800649C";

constexpr DWORD kLauncherOpenCourse = 23;
constexpr DWORD kLauncherTime = 10000;
constexpr BYTE kPyxModeOpenCourse = 2;
constexpr DWORD kGroupVideoOpenCourse = 2;

constexpr LPCWSTR kFrameTip = L"AV_Frame_Tip";
// These names are also the keys of the click handling: OpenMenu sets them on the items,
// ReadMenuItem reads them back and the handlers compare them. A new row needs a matching branch or
// table entry in its handler.
constexpr LPCWSTR kMenuAudio = L"MENU_ID_Audio";
constexpr LPCWSTR kMenuVideo = L"MENU_ID_Video";
constexpr LPCWSTR kMenuScreenFull = L"MENU_ID_SCREEN_FULL";
constexpr LPCWSTR kMenuWBoard = L"MENU_ID_WBOARD_SHAREL";
constexpr LPCWSTR kMenuOpenCourse = L"MENU_ID_OpenCourse";
constexpr LPCWSTR kMenuCourseRecord = L"MENU_ID_CourseRecord";

// A menu row; a null identifier is the separator.
struct MenuRow {
    LPCWSTR pszId;
    LPCWSTR pszTextId;
};
constexpr MenuRow kAudioMenu[] = {
    {kMenuAudio, L"Group_Audio"},
    {nullptr, nullptr},
    {kMenuScreenFull, L"Group_SCREEN_FULL"},
    {kMenuWBoard, L"Group_WBOARD_SHARE"},
};
constexpr MenuRow kCourseMenu[] = {
    {kMenuOpenCourse, L"Group_OpenCourse"},
    {kMenuCourseRecord, L"Group_CourseRecord"},
};

// Puts the common flag on every report of this file. Most callers pass a group code as the first
// value.
void Report(DWORD dwReportId, DWORD dwValue1, DWORD dwValue2 = 0, LPCWSTR pszText1 = nullptr) {
    Util::DataReport2::DataReport(dwReportId, dwValue1, dwValue2, pszText1, nullptr, kReportFlag);
}

bool IsMenuEvent(DWORD dwEventId) { return dwEventId == kEvtOpenMenu1 || dwEventId == kEvtOpenMenu2; }

void ShowBoxOverChatFrame(DWORD dwGroupUin, LPCWSTR pszTextId, UINT uType) {
    CJMComPtr<IZKWin> spWin;
    // spWin stays null when no chat window is found for the group, and the box is then opened with
    // a null parent.
    ConfUtil::GetChatFrameWin(dwGroupUin, kChatGroup, &spWin);
    Util::Misc::MessageBoxW(spWin, LoadPluginString(pszTextId).GetString(), LoadPluginString(kFrameTip).GetString(),
                            uType);
}

// A menu item's name and the group it carries.
void ReadMenuItem(IZKElement* pItem, std::wstring& strName, DWORD& dwGroupUin) {
    CJMBSTR bsName;
    if (pItem != nullptr) pItem->GetName(&bsName);
    // An empty BSTR may be a null pointer, and a std::wstring must not be built from null.
    strName = bsName.m_str != nullptr ? bsName.m_str : L"";
    // Cleared first, so an item without the property yields group 0 and not the caller's old
    // value.
    dwGroupUin = 0;
    GetElementDWordProp(pItem, "dwGroupUin", &dwGroupUin);
}

CJMComPtr<IConfEntryGroupDataReportMgr> GroupAppObject() {
    CJMComPtr<IConfEntryServiceMgr> spServiceMgr;
    CJMComPtr<IConfEntryGroupDataReportMgr> spApp;
    if (GetConfEntryServiceMgr(spServiceMgr) && spServiceMgr) spServiceMgr->GetGroupDataReportMgr(&spApp);
    return spApp;
}

BOOL IsAnyGroupSessionRunning() {
    // Listeners answer through this variable. It starts as FALSE, so silence means that no session
    // is running.
    BOOL bRunning = FALSE;
    FOLIO_BROADCAST(IAVGSessionExtEvt, OnIsAnyGroupSessionRunning(&bRunning));
    return bRunning;
}

}  // namespace

// --- the items ---------------------------------------------------------------------------

HRESULT CConfGroupEntry::OnRunPluginApp(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD dwGroupUin) {
    // The report is optional: without the service the conference is still started.
    if (CJMComPtr<IConfEntryGroupDataReportMgr> spApp = GroupAppObject()) spApp->ReportPluginAppOpen(dwGroupUin, 1);
    return StartGroupConf(dwGroupUin, ESTART_AUDIO, nullptr);
}

// An unknown application id leaves *pbHandled untouched and still returns S_OK, so the caller must
// read the flag and not the result to learn whether the item was taken.
HRESULT CConfGroupEntry::OnRunApp(DWORD dwGroupUin, DWORD dwAppId, IJMData* pRequest, BOOL* pbHandled) {
    switch (dwAppId) {
        case kAppShareVideoId:
        case kAppShareDocId:
        case kAppShareScreenId: {
            if (pbHandled != nullptr) *pbHandled = TRUE;
            // Video and document sharing have their own start types; the remaining case label, the
            // screen item, falls to the last branch.
            const INT eStartType = dwAppId == kAppShareVideoId ? ESTART_VIDEO
                                   : dwAppId == kAppShareDocId ? ESTART_DOC_SHARE
                                                               : ESTART_SCREEN_SHARE;
            StartConf(dwGroupUin, eStartType, nullptr);
            break;
        }
        case kAppAudioId:
        case kAppVideoAllId: RunAudioOrVideoApp(dwGroupUin, dwAppId, pRequest, pbHandled); break;
        case kAppClassroomId: RunClassroomApp(dwGroupUin, pRequest, pbHandled); break;
        default: break;
    }
    return S_OK;
}

// A refused start is reported twice to the caller: *pbHandled becomes FALSE and the request gets
// "Ret" = 1. Otherwise audio joins a running conference or offers the menu, and video starts
// directly.
void CConfGroupEntry::RunAudioOrVideoApp(DWORD dwGroupUin, DWORD dwAppId, IJMData* pRequest, BOOL* pbHandled) {
    Util::Core::SendReport(kReportAppBoxRun);
    INT nReason = 0;
    if (!CanStart(dwGroupUin, &nReason)) {
        WriteGroupRefusalTip(dwGroupUin, nReason,
                             {{5, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt"},
                              {4, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt1"},
                              {6, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3"}});
        if (pbHandled != nullptr) *pbHandled = FALSE;
        if (pRequest != nullptr) pRequest->SetInt("Ret", 1);
        return;
    }
    if (pbHandled != nullptr) *pbHandled = TRUE;
    DWORD dwAppType = 0, dwShareType = 0;
    ConfUtil::GetRoomAppAndShareType(dwGroupUin, kSessionGroup, &dwAppType, &dwShareType);

    if (dwAppId == kAppAudioId) {
        // A non-zero application type means the group already has a conference. The user then
        // joins it at once, since a menu of things to start would make no sense.
        if (dwAppType != 0) {
            CJMComPtr<IJMData> spOptions = Util::Data::NewData();
            if (spOptions) spOptions->SetBool("bInvited", TRUE);
            StartConf(dwGroupUin, ESTART_AUDIO, spOptions);
            return;
        }
        CJMComPtr<IUnknown> spSource;
        if (pRequest != nullptr) pRequest->GetPtr("pEventSource", &spSource);
        // The source arrives as a plain IUnknown and is queried in two steps. If either step gives
        // null, OpenMenu falls back to the mouse position.
        CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(spSource.p());
        ShowAudioMenu(dwGroupUin, com::QueryTo<IZKElement>(spSupporter.p()));
        return;
    }
    // The ban blocks opening a new conference, not joining a running one. With type 0 and a banned
    // user both tests fail, and the message box below explains why.
    if (dwAppType != 0 || !IsSelfBanned(dwGroupUin)) {
        CJMComPtr<IConfGroupEntry> spEntry;
        if (Util::Core::GetService(&spEntry) && spEntry) spEntry->StartConf(dwGroupUin, ESTART_VIDEO, nullptr);
        Report(kReportVideoStarted, Util::Group::GetCodeByUin(dwGroupUin));
        MultiAVReport::ReportStep(1, 1, 0, 2, 0, nullptr, nullptr);
        return;
    }
    CJMComPtr<IZKFrame> spView;
    Util::ChatSession::GetChatSessionViewFrame(dwGroupUin, kChatGroup, &spView);
    Util::Misc::MessageBoxW(spView, LoadPluginString(L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt4").GetString(),
                            LoadPluginString(kFrameTip).GetString(), MB_ICONINFORMATION);
}

// With the course switch on, the item only opens a menu, and the checks wait until a row is
// clicked. With it off, the checks run here and the course starts directly.
void CConfGroupEntry::RunClassroomApp(DWORD dwGroupUin, IJMData* pRequest, BOOL* pbHandled) {
    const DWORD dwGroupCode = Util::Group::GetCodeByUin(dwGroupUin);
    // Assumed handled from the start; the two refusals below take it back to FALSE.
    if (pbHandled != nullptr) *pbHandled = TRUE;
    CJMComPtr<IUnknown> spSource;
    if (pRequest != nullptr) pRequest->GetPtr("pEventSource", &spSource);

    if (m_bOpenCourseSwitch) {
        ReportMainUser(dwGroupUin, dwGroupCode);
        ShowCourseMenu(dwGroupUin, com::QueryTo<IZKElement>(spSource.p()));
        return;
    }
    INT nReason = 0;
    if (!CanStart(dwGroupUin, &nReason)) {
        WriteGroupRefusalTip(dwGroupUin, nReason,
                             {{5, L"Conference_GroupConf_AppBox_ClassRoom_Prompt"},
                              {6, L"Conference_GroupConf_AppBox_ClassRoom_Prompt3"}});
        if (pbHandled != nullptr) *pbHandled = FALSE;
        if (pRequest != nullptr) pRequest->SetInt("Ret", 1);
        return;
    }
    // Must come after CanStart, because this call shows its own message box when it returns TRUE
    // and a refused user should get one explanation.
    if (IsMutedForOpenCourse(dwGroupUin)) {
        if (pbHandled != nullptr) *pbHandled = FALSE;
        if (pRequest != nullptr) pRequest->SetInt("Ret", 1);
        return;
    }
    ReportMainUser(dwGroupUin, dwGroupCode);
    // FALSE keeps the group's video state as it is, while the course menu passes TRUE.
    StartOpenCourse(dwGroupUin, dwGroupCode, FALSE);
}

HRESULT CConfGroupEntry::OnRunAppEvent(DWORD dwGroupUin, DWORD dwAppId, DWORD dwEventId, IZKElement* pSource,
                                       DWORD dwValue) {
    if (dwAppId == kAppAudioId && IsMenuEvent(dwEventId) && dwValue == 0) {
        INT nReason = 0;
        // Unlike a click on the item, a menu event refused here writes no tip and only returns
        // E_FAIL.
        if (!CanStart(dwGroupUin, &nReason)) return E_FAIL;
        DWORD dwAppType = 0, dwShareType = 0;
        ConfUtil::GetRoomAppAndShareType(dwGroupUin, kSessionGroup, &dwAppType, &dwShareType);
        // With a conference running there is nothing to choose, so no menu opens.
        if (dwAppType != 0) return S_OK;
        // Closed before the menu opens, so that the tip does not stay beside it.
        CloseAudioGuideTip();
        ShowAudioMenu(dwGroupUin, pSource);
        Report(kReportAudioMenuOpened, Util::Group::GetCodeByUin(dwGroupUin));
        return S_OK;
    }
    if (dwAppId == kAppAudioId && dwEventId == kEvtHover) {
        CJMComPtr<IZKFrame> spAnchor = com::QueryTo<IZKFrame>(pSource);
        // A source that is not a frame leaves the earlier anchor in place.
        if (spAnchor && spAnchor != m_pTipAnchor) m_pTipAnchor = spAnchor;
        // Timer 3 is kTimerShowTip, defined with the tip code further down. The tip is therefore
        // tried half a second after the hover event.
        if (m_spTimer) JMTimer::SetTimeout(500, m_spTimer, 3);
        return S_OK;
    }
    if (dwAppId == kAppClassroomId && m_bOpenCourseSwitch && IsMenuEvent(dwEventId)) {
        ReportMainUser(dwGroupUin, Util::Group::GetCodeByUin(dwGroupUin));
        ShowCourseMenu(dwGroupUin, pSource);
    }
    return S_OK;
}

BOOL CConfGroupEntry::ReportMainUser(DWORD dwGroupUin, DWORD dwGroupCode) {
    BOOL bMainUser = FALSE;
    FOLIO_BROADCAST(IGVideoMainUserExt, OnGVideoHadMainUser(dwGroupUin, &bMainUser));
    // The answer is sent as 1 for yes and 2 for no, so a reported 0 cannot be mistaken for "no".
    Report(kReportClassroomMainUser, dwGroupCode, bMainUser ? 1 : 2);
    return bMainUser;
}

// TRUE means that the user is covered by the group-wide mute, that no main user was reported, and
// that the message box has been shown. Because of the box, call it only when a course is about to
// start, not as a plain query.
BOOL CConfGroupEntry::IsMutedForOpenCourse(DWORD dwGroupUin) {
    if (!IsAllBanningForSelf(dwGroupUin)) return FALSE;
    BOOL bMainUser = FALSE;
    FOLIO_BROADCAST(IGVideoMainUserExt, OnGVideoHadMainUser(dwGroupUin, &bMainUser));
    if (bMainUser) return FALSE;
    ShowBoxOverChatFrame(dwGroupUin, L"Conference_GroupConf_AppBox_ClassRoom_Prompt5", 0);
    return TRUE;
}

void CConfGroupEntry::StartOpenCourse(DWORD dwGroupUin, DWORD dwGroupCode, BOOL bSetStateTwo) {
    // Tested before any state is changed, so a blocked start leaves the group's video state alone.
    if (IsAnyGroupSessionRunning()) {
        Report(kReportGroupSessionInTheWay, 0);
        const HWND hParent = Util::ChatSession::GetChatSessionMainHWnd(dwGroupCode, kChatGroup);
        Util::Misc::MessageBoxByHwnd(hParent, LoadPluginString(L"GroupVideoAppDisabled").GetString(),
                                     LoadPluginString(L"GroupVideoAppDisabledTitle").GetString(), 0);
        return;
    }
    CJMComPtr<IGroupVideoService> spGroupVideo;
    if (GetGroupVideoService(spGroupVideo) && spGroupVideo) {
        DWORD dwState = 0;
        spGroupVideo->GetState(dwGroupCode, &dwState);
        // With bSetStateTwo the state becomes 2. Without it the value just read is written back: a
        // state of 1 stays 1, and 0 is written if GetState filled nothing.
        spGroupVideo->SetState(dwGroupCode, bSetStateTwo ? kGroupVideoOpenCourse : dwState);
    }
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    // Carries the course mode to the launcher. If no data object could be made, the launch goes on
    // with null data.
    if (spData) spData->SetByte("uint8_pyx_mode", kPyxModeOpenCourse);
    CJMComPtr<AppLauncher> spLauncher;
    if (Util::Core::GetService(&spLauncher) && spLauncher)
        spLauncher->StartApp(kLauncherOpenCourse, 0, dwGroupUin, kLauncherTime, spData);
}

// --- the menus ---------------------------------------------------------------------------

namespace {

// Builds the menu of the rows and opens it under the source (or at the pointer); false when
// no menu could be made.
template <class T, std::size_t N>
void OpenMenu(const MenuRow (&rows)[N], DWORD dwGroupUin, IZKElement* pSource, CZKEventListenerHelper<T>& helper,
              typename CZKEventListenerHelper<T>::FullHandler pfnClick) {
    // N is deduced from the table and T from the helper, so one body serves both menus and the
    // compiler ties the handler to the class that owns the helper.
    CJMComPtr<PopupMenu> spMenu;
    if (!Util::Core::CreateObject(&spMenu) || !spMenu) return;
    std::size_t nItems = 0;
    for (const MenuRow& row : rows) {
        CJMComPtr<IZKElement> spItem;
        // A failed item ends the building, but the rows added so far are still shown.
        if (FAILED(spMenu->CreateItem(&spItem)) || !spItem) break;
        if (row.pszId == nullptr) {
            // Separators get neither a name nor a listener, so they cannot reach the click
            // handler.
            spItem->SetText(L"-");
            spMenu->AppendItem(spItem);
            ++nItems;
            continue;
        }
        spItem->SetName(row.pszId);
        spItem->SetText(LoadPluginString(row.pszTextId).GetString());
        spItem->SetEnabled(TRUE);
        // The click handler receives nothing but the item, so the group has to travel on it.
        // ReadMenuItem reads the same property back.
        SetElementDWordProp(spItem, "dwGroupUin", dwGroupUin);
        spMenu->AppendItem(spItem);
        ++nItems;
        helper.AddEventListener(spItem, ZKEvent_MenuItem, pfnClick);
    }
    if (nItems == 0) return;  // the menu goes with its last reference
    // A source that is a frame anchors the menu to the button. A null or different source leads to
    // the mouse position below, which GetCursorPos gives in screen coordinates.
    if (CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(pSource)) {
        Util::Misc::SlideToolbar::TrackPopupMenuForBtn(spMenu, spFrame, kPopupMenuBelowRight);
        return;
    }
    POINT pt{};
    GetCursorPos(&pt);
    spMenu->TrackPopupMenu(pt.x, pt.y, kPopupMenuBelowRight);
}

}  // namespace

// The items' listeners are kept by m_eventHelper, a member, because the click arrives after this
// call has returned.
void CConfGroupEntry::ShowAudioMenu(DWORD dwGroupUin, IZKElement* pSource) {
    OpenMenu(kAudioMenu, dwGroupUin, pSource, m_eventHelper, &CConfGroupEntry::OnAudioMenuClick);
}

void CConfGroupEntry::ShowCourseMenu(DWORD dwGroupUin, IZKElement* pSource) {
    OpenMenu(kCourseMenu, dwGroupUin, pSource, m_eventHelper, &CConfGroupEntry::OnCourseMenuClick);
}

// The group's state may change while the menu is open, so CanStart is asked again at the click.
// The name and group are filled in before the check, and thus also when FALSE is returned. The two
// tips are used for reasons 5 and 6.
BOOL CConfGroupEntry::ReadStartableMenuItem(IZKElement* pItem, LPCWSTR pszMutedTip, LPCWSTR pszMutedAdminTip,
                                             std::wstring& strName, DWORD& dwGroupUin) {
    ReadMenuItem(pItem, strName, dwGroupUin);
    INT nReason = 0;
    if (CanStart(dwGroupUin, &nReason)) return TRUE;
    WriteGroupRefusalTip(dwGroupUin, nReason, {{5, pszMutedTip}, {6, pszMutedAdminTip}});
    return FALSE;
}

// Runs the checks first, then looks up the row by the item's name, sends the "chosen" report,
// starts the conference and sends the "started" report. S_OK is returned on every path, since a
// refusal has already been shown to the user.
HRESULT CConfGroupEntry::OnAudioMenuClick(DWORD, IZKElement* pItem, IJMData*) {
    std::wstring strName;
    DWORD dwGroupUin = 0;
    if (!ReadStartableMenuItem(pItem, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt",
                               L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3", strName, dwGroupUin))
        return S_OK;
    const DWORD dwGroupCode = Util::Group::GetCodeByUin(dwGroupUin);
    // Applies to every row of this menu, so the test stands before the row is looked up.
    if (IsAllBanningForSelf(dwGroupUin)) {
        ShowBoxOverChatFrame(dwGroupUin, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt1", 0);
        return S_OK;
    }
    // Ties an item's name to its start type, to the report sent after starting and to the flag
    // passed on to ReportStep, which is TRUE for plain audio only.
    struct ClickRow {
        LPCWSTR pszId;
        INT eStartType;
        DWORD dwReportAfter;
        BOOL bAudioStep;
    };
    static constexpr ClickRow kRows[] = {
        {kMenuAudio, ESTART_AUDIO, kReportAudioStarted, TRUE},
        {kMenuVideo, ESTART_VIDEO, kReportVideoStarted, FALSE},
        {kMenuScreenFull, ESTART_SCREEN_SHARE, kReportScreenStarted, FALSE},
        {kMenuWBoard, ESTART_WHITEBOARD, kReportWBoardStarted, FALSE},
    };
    const ClickRow* pRow = nullptr;
    for (const ClickRow& row : kRows)
        if (strName == row.pszId) pRow = &row;
    // A name outside the table does nothing and sends no report.
    if (pRow == nullptr) return S_OK;

    if (pRow->eStartType == ESTART_SCREEN_SHARE) {
        Report(kReportScreenFromEntry, Util::Contact::GetSelfUin(), 0, L"CConfGroupEntry");
        Report(kReportScreenChosen, dwGroupCode);
    } else if (pRow->eStartType == ESTART_WHITEBOARD) {
        Report(kReportWBoardChosen, dwGroupCode);
    }
    CJMComPtr<IConfGroupEntry> spEntry;
    if (!Util::Core::GetService(&spEntry) || !spEntry) return S_OK;
    spEntry->StartConf(dwGroupUin, pRow->eStartType, nullptr);
    Report(pRow->dwReportAfter, dwGroupCode);
    MultiAVReport::ReportStep(1, 1, pRow->bAudioStep, 2, 0, nullptr, nullptr);
    return S_OK;
}

// Both rows pass the CanStart check, the record page included. Opening a course then also needs
// the mute check, which shows its own box.
HRESULT CConfGroupEntry::OnCourseMenuClick(DWORD, IZKElement* pItem, IJMData*) {
    std::wstring strName;
    DWORD dwGroupUin = 0;
    if (!ReadStartableMenuItem(pItem, L"Conference_GroupConf_AppBox_ClassRoom_Prompt",
                               L"Conference_GroupConf_AppBox_ClassRoom_Prompt3", strName, dwGroupUin))
        return S_OK;
    const DWORD dwGroupCode = Util::Group::GetCodeByUin(dwGroupUin);
    if (strName == kMenuOpenCourse) {
        if (IsMutedForOpenCourse(dwGroupUin)) return S_OK;
        BOOL bMainUser = FALSE;
        FOLIO_BROADCAST(IGVideoMainUserExt, OnGVideoHadMainUser(dwGroupUin, &bMainUser));
        Report(kReportOpenCourseMainUser, dwGroupCode, bMainUser ? 1 : 2);
        // TRUE sets the group's video state to 2, unlike the direct start from RunClassroomApp.
        StartOpenCourse(dwGroupUin, dwGroupCode, TRUE);
        return S_OK;
    }
    if (strName == kMenuCourseRecord) {
        Report(kReportCourseRecord, dwGroupCode);
        OpenCourseRecord(dwGroupUin, dwGroupCode);
    }
    return S_OK;
}

// --- the course-record page ----------------------------------------------------------------

namespace {

constexpr LPCWSTR kCourseRecordUrlId = L"URL_CourseRecord";
constexpr INT kUrlModifyLevel = 15;
constexpr INT kCourseRecordWidth = 796;
constexpr INT kCourseRecordHeight = 566;
constexpr INT kCourseRecordShowCmd = 5;
constexpr INT kShowCmdShow = 5;
constexpr INT kShowCmdRestore = 9;
constexpr DWORD kUrlWindowClosed = 257;

// The page carries the user's signature: only an https address may have it.
bool IsHttpsUrl(const CJMStringW& strUrl) {
    constexpr std::wstring_view kScheme = L"https://";
    const std::wstring_view url(strUrl.GetString());
    if (url.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::towlower(static_cast<wint_t>(url[i])) != static_cast<wint_t>(kScheme[i])) return false;
    return true;
}

}  // namespace

// Keeps one page window per group code: a second request brings the open window forward and builds
// no new address.
void CConfGroupEntry::OpenCourseRecord(DWORD dwGroupUin, DWORD dwGroupCode) {
    if (auto it = m_mapCourseRecordWnd.find(dwGroupCode); it != m_mapCourseRecordWnd.end()) {
        HWND hWnd = nullptr;
        it->second->GetHWND(&hWnd);
        it->second->Show(TRUE);
        ShowWindow(hWnd, kShowCmdShow);
        // Showing alone would leave a minimized window minimized. Restoring brings it back before
        // it is moved to the foreground.
        ShowWindow(hWnd, kShowCmdRestore);
        SetForegroundWindow(hWnd);
        return;
    }
    // The properties fill the placeholders of the address text loaded from the string table. KEY
    // is the user's signature, fetched anew for each window.
    CFmtString fmt;
    fmt.PropertyDWord(L"GROUPCODE", dwGroupCode, L"%lu");
    fmt.PropertyDWord(L"LANG", JMI18N::GetLCID(), L"%lu");
    fmt.PropertyDWord(L"UIN", Util::Contact::GetSelfUin(), L"%lu");
    fmt.PropertyStr(L"KEY", Util::Misc::Get32ByteValueAddedSign().GetString());
    const CJMStringW strUrl = fmt.DoFormat(LoadPluginString(kCourseRecordUrlId).GetString());
    // Checked on the finished address, after the placeholders are filled and before anything is
    // opened.
    if (!IsHttpsUrl(strUrl)) {
        // The log names the string id and not the address, because the address contains the
        // signature.
        FOLIO_AVLOG(2, kTag, L"OpenCourseRecord | not opened: the page of %s is not https", kCourseRecordUrlId);
        return;
    }
    const CJMStringW strTitle = LoadPluginString(L"Group_CourseRecord") + L"\u2014" +
                                Util::Group::GetGroupName(dwGroupUin, 0);
    CJMComPtr<IZKWin> spWnd;
    Util::URL::OpenUrlWithWnd(strUrl.GetString(), kUrlModifyLevel, L"0", kCourseRecordWidth, kCourseRecordHeight,
                              strTitle.GetString(), &spWnd, 0, L"", kCourseRecordShowCmd, nullptr);
    // Without a window there is nothing to track, and a null entry in the map would be
    // dereferenced on the next request.
    if (!spWnd) return;
    m_mapCourseRecordWnd[dwGroupCode] = spWnd;
    // The close event removes the map entry. Without it, the next request would try to raise a
    // window that is already closed.
    m_eventHelper.AddEventListener(spWnd, kUrlWindowClosed, &CConfGroupEntry::OnCourseRecordWndEvent);
}

HRESULT CConfGroupEntry::OnCourseRecordWndEvent(DWORD, IZKElement* pWnd, IJMData*) {
    // The event gives the window and not the group code, so the map is searched by value. Both
    // sides are compared as IZKElement pointers.
    for (auto it = m_mapCourseRecordWnd.begin(); it != m_mapCourseRecordWnd.end(); ++it) {
        if (com::QueryTo<IZKElement>(it->second.p()) != pWnd) continue;
        m_mapCourseRecordWnd.erase(it);
        // The erase has invalidated the iterator, so the loop must not advance it.
        break;
    }
    return S_OK;
}

// --- the audio guide tip -------------------------------------------------------------------

namespace {

// The three ids share one timer object, and OnTimer tells them apart. OnRunAppEvent starts the
// show timer with the plain number 3, so the two must stay equal.
constexpr DWORD kTimerCloseTip = 1;
constexpr DWORD kTimerMoveTip = 2;
constexpr DWORD kTimerShowTip = 3;
constexpr DWORD kCloseTipMs = 3000;
constexpr DWORD kMoveTipMs = 100;
constexpr LPCWSTR kAudioConfig = L"Audio_Config";
constexpr DWORD kRegistryType = 1;
// Distances from the anchor's left edge: the tip is 77 + 110 = 187 wide.
constexpr LONG kTipLeft = 77;
constexpr LONG kTipRight = 110;
constexpr LONG kTipHeight = 37;

void SetElementTextProp(IZKElement* pElement, LPCSTR pszKey, LPCWSTR pszText) {
    CJMComPtr<IJMData> spBag;
    pElement->GetPropertyBag(&spBag);
    // An existing property bag is extended, so the element's other properties survive. A new one
    // is made only when there is none.
    if (!spBag) spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetString(pszKey, pszText);
    pElement->SetPropertyBag(spBag);
}

// A null element counts as standing at 0.
LONG LeftEdge(IZKElement* pElement) {
    RECT rc{};
    if (pElement != nullptr) pElement->GetRect(&rc);
    return rc.left;
}

}  // namespace

HRESULT CConfGroupEntry::OnTimer(DWORD dwTimerId) {
    switch (dwTimerId) {
        case kTimerShowTip: ShowAudioGuideTip(); break;
        case kTimerMoveTip: UpdateAudioGuideTipPos(); break;
        case kTimerCloseTip: CloseAudioGuideTip(); break;
        default: break;
    }
    return S_OK;
}

// A configuration that is missing or has no count means the tip has not been shown yet.
BOOL CConfGroupEntry::NeedShowAudioGuideTip() {
    CJMComPtr<IJMData> spConfig;
    if (!GetNewRegistryData(kAudioConfig, kRegistryType, &spConfig) || !spConfig) return TRUE;
    DWORD dwCount = 0;
    spConfig->GetDWord("dwTipShowCount", &dwCount);
    return dwCount == 0 ? TRUE : FALSE;
}

void CConfGroupEntry::MarkAudioGuideTipShown() {
    CJMComPtr<IJMData> spConfig;
    // Works on the stored configuration where there is one, so its other values are written back
    // unchanged.
    if (!GetNewRegistryData(kAudioConfig, kRegistryType, &spConfig) || !spConfig) spConfig = Util::Data::NewData();
    if (!spConfig) return;
    spConfig->SetDWord("dwTipShowCount", 1);
    SetNewRegistryData(kAudioConfig, kRegistryType, spConfig);
}

// Climbs from the anchor through its parents to the panel named ChatFrameDockPanel and looks up
// the client area from there. The climb ends with null at the top of the tree, so an anchor
// outside such a panel gives a null result, which both callers test.
CJMComPtr<IZKFrame> CConfGroupEntry::GetClientAreaFrame() {
    CJMComPtr<IZKElement> spAt = com::QueryTo<IZKElement>(m_pTipAnchor.p());
    while (spAt) {
        CJMBSTR bsName;
        spAt->GetName(&bsName);
        if (bsName.m_str != nullptr && std::wstring_view(bsName.m_str) == L"ChatFrameDockPanel") break;
        CJMComPtr<IZKElement> spParent;
        spAt->GetParent(&spParent);
        spAt = spParent;
    }
    CJMComPtr<IZKFrame> spClientArea;
    if (spAt) GetElementByName<IZKFrame>(spAt, L"ClientAreaFrame", &spClientArea);
    return spClientArea;
}

void CConfGroupEntry::ShowAudioGuideTip() {
    // The hover handler sets the anchor before it starts the timer. A tip already counted in the
    // configuration ends here.
    if (!m_pTipAnchor || !NeedShowAudioGuideTip()) return;
    // Recorded before the tip is built, so further hovering does not bring it up again.
    MarkAudioGuideTipShown();
    if (!m_pGuideTip) {
        CJMComPtr<ImageElement> spImage;
        Util::ZK::CreateObject(&spImage);
        m_pGuideTip = com::QueryTo<IZKElement>(spImage.p());
    }
    if (!m_pGuideTip) return;
    CJMComPtr<IZKFrame> spClientArea = GetClientAreaFrame();
    if (!spClientArea) return;
    // The tip becomes a child of the client area, which is why its position is later computed
    // relative to that frame.
    spClientArea->AddChild(m_pGuideTip, 0);
    m_pGuideTip->SetName(L"GuidePicImageStatic");
    if (CJMComPtr<ImageElement> spImage = com::QueryTo<ImageElement>(m_pGuideTip.p()))
        spImage->SetImage((ConfUtil::GetResConferenceDir() + L"Tips\\audio_guidetips.png").GetString());
    SetElementTextProp(m_pGuideTip, "anchor", L"BOTTOMLEFT");
    m_pGuideTip->SetHidden(FALSE);
    // Placed once immediately, because the interval timer would otherwise leave it unplaced for
    // the first 100 ms.
    UpdateAudioGuideTipPos();
    if (m_spTimer) {
        JMTimer::SetTimeout(kCloseTipMs, m_spTimer, kTimerCloseTip);
        // The tip follows its anchor every 100 ms, for example while the window is resized, until
        // the 3000 ms timer closes it.
        JMTimer::SetInterval(kMoveTipMs, m_spTimer, kTimerMoveTip);
    }
}

void CConfGroupEntry::UpdateAudioGuideTipPos() {
    if (!m_pGuideTip) return;
    CJMComPtr<IZKFrame> spClientArea = GetClientAreaFrame();
    if (!spClientArea) return;
    // Both edges are read with GetRect, and their difference turns the anchor's position into an
    // offset inside the client area. Anchor 500 and client area 200 give dx = 300, so the tip
    // spans 300 - 77 = 223 to 300 + 110 = 410, and 0 to 37 in height.
    const LONG dx = LeftEdge(m_pTipAnchor) - LeftEdge(spClientArea);
    const RECT rc{dx - kTipLeft, 0, dx + kTipRight, kTipHeight};
    m_pGuideTip->SetRect(&rc);
}

void CConfGroupEntry::CloseAudioGuideTip() {
    // Callers need not know whether a tip is open: both the close timer and the opening of the
    // audio menu come here.
    if (!m_pGuideTip) return;
    if (m_spTimer) {
        // The tip may be closed before its time is up, so both timers are removed. A close timer
        // left running could end a later tip too early.
        JMTimer::EraseTimerCallback(m_spTimer, kTimerMoveTip);
        JMTimer::EraseTimerCallback(m_spTimer, kTimerCloseTip);
    }
    // The member is emptied first, so a nested call returns at the test above, and the local
    // reference keeps the element alive until the end.
    const CJMComPtr<IZKElement> spTip = std::move(m_pGuideTip);
    spTip->SetHidden(TRUE);
    CJMComPtr<IZKElement> spParent;
    // Taken out of its parent before Destroy, so the client area does not keep a destroyed child.
    if (SUCCEEDED(spTip->GetParent(&spParent)) && spParent) spParent->RemoveChild(spTip);
    spTip->Destroy();
}

/*
 * Answers two independent checks and shows the refusal, keeping no state between calls. Both
 * checks lean towards letting a start through: a missing service or a failed process snapshot
 * counts as nothing in the way. ShowStartRefusedBox takes a string id, such as the one
 * GroupVideoRefusalText returns, and loads the text itself.
 */
#include "core/ConfStartRefusal.h"

#include "ConfStartType.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "hearth/JMString.h"
#include "keelson/DataReport.h"
#include "keelson/GroupVideoService.h"
#include "vovido/MessageBox.h"
#include "win/ToolHelp.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kIdGVideoTitle = L"Conference_GVideo_Active_Warning_Title";
constexpr LPCWSTR kIdGVideoOpenCourseContent = L"Conference_GVideoOpenCourse_Active_Warning_Content";
constexpr DWORD kGroupVideoActive = 1;
constexpr DWORD kGroupVideoOpenCourse = 2;
constexpr DWORD kReportGroupVideoInTheWay = 0x800AB83;
constexpr DWORD kReportChannel = 3;

}  // namespace

namespace ConfStartRefusal {

LPCWSTR GroupVideoRefusalText(DWORD dwGroupUin, DWORD* pdwState) {
    CJMComPtr<IGroupVideoService> spGroupVideo;
    // On this path *pdwState is not written, so a caller that reads it must preset it.
    if (!GetGroupVideoService(spGroupVideo) || !spGroupVideo) return nullptr;
    DWORD dwState = 0;
    spGroupVideo->GetState(dwGroupUin, &dwState);
    if (pdwState != nullptr) *pdwState = dwState;
    if (dwState == kGroupVideoActive) return kIdGVideoContent;
    if (dwState == kGroupVideoOpenCourse) return kIdGVideoOpenCourseContent;
    return nullptr;
}

BOOL IsSiblingAppRunning() {
    HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE) return FALSE;
    BOOL bRunning = FALSE;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize holds the structure's size beforehand.
    entry.dwSize = sizeof(entry);
    // bRunning is tested before each further step, so the walk ends at the first match.
    for (BOOL bMore = Process32FirstW(hSnapshot, &entry); bMore && !bRunning; bMore = Process32NextW(hSnapshot, &entry))
        bRunning = CJMStringW(entry.szExeFile).CompareNoCase(kSiblingAppExe) == 0 ? TRUE : FALSE;
    CloseHandle(hSnapshot);
    return bRunning;
}

// The title is the same for every refusal; only the content id varies.
void ShowStartRefusedBox(DWORD dwUin, int nChatType, DWORD eStartType, LPCWSTR pszContentId) {
    Util::DataReport2::DataReport(kReportGroupVideoInTheWay, eStartType == ESTART_AUDIO ? 3 : 4, 0, nullptr,
                                  nullptr, kReportChannel);
    CJMComPtr<IZKWin> spWin;
    ConfUtil::GetChatFrameWin(dwUin, nChatType, &spWin);
    Util::Misc::MessageBoxW(spWin, LoadPluginString(pszContentId).GetString(),
                            LoadPluginString(kIdGVideoTitle).GetString(), MB_OK);
}

}  // namespace ConfStartRefusal

// The refusals of a conference start in a group that both the group entry and the conference
// service make: the group's own video or open course runs, or the sibling application runs.
// Each is told with the same usage report and message box over the chat.
#pragma once

#include "ConfSessionID.h"
#include "win/WinTypes.h"

namespace ConfStartRefusal {

// The executable of the sibling application that keeps conferences from starting.
constexpr wchar_t kSiblingAppExe[] = L"Pyxapp.exe";
// The text of the refusal for the sibling application (and for the group's own video).
constexpr wchar_t kIdGVideoContent[] = L"Conference_GVideo_Active_Warning_Content";

// The group-video state (1 the group's video, 2 its open course) into *pdwState and the text
// that refuses a start for it; null (no refusal) for any other state or without the service.
LPCWSTR GroupVideoRefusalText(DWORD dwGroupUin, DWORD* pdwState);
// TRUE when a process of the sibling application runs (its executable name, any case).
BOOL IsSiblingAppRunning();
// The usage report 0x800AB83 (value 3 for an audio start, else 4) and the box with the text
// over the chat's window.
void ShowStartRefusedBox(DWORD dwUin, int nChatType, DWORD eStartType, LPCWSTR pszContentId);

}  // namespace ConfStartRefusal

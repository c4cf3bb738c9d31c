// Control surface of the presentation program's automation server: whether it is installed,
// its version text, the presentations it can open and those open in it, scripted failures of
// its calls, and what it was asked to do.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "com/ComTypes.h"
#include "win/WinTypes.h"

namespace office::sim {

struct Presentation {
    float fSlideWidth = 720;   // points
    float fSlideHeight = 540;  // points
    INT nSlideSizeType = 1;    // what the page set-up tells as its kind
    int nSlides = 1;
};

// Registers the server's class (all contexts but in-process) or takes it away.
FOLIO_EXPORT void SetInstalled(bool bInstalled);
// The application's Version text ("16.0" when not set).
FOLIO_EXPORT void SetVersion(const std::wstring& version);
// A presentation file the program can open, by the path it is given.
FOLIO_EXPORT void AddPresentationFile(const std::wstring& path, Presentation presentation);
// The presentations open in the program (what Count and Item see), in order.
FOLIO_EXPORT void SetOpenPresentations(int nCount);
// The next call of that name ("Create", "Run", "Version", "Presentations", "Open", "Export",
// "Count", "Item", "Save") fails with the code; the error record carries the description
// (may be empty) and the system's text for the code is the message.
FOLIO_EXPORT void FailNextCall(const std::wstring& call, HRESULT hr, const std::wstring& description,
                               const std::wstring& message);
// Every call made, as "Open <path> ReadOnly=1 Untitled=0 WithWindow=0", "Export <path> <filter>
// <w>x<h>", "Close", "Count", "Item 2", "Save 2", in order.
FOLIO_EXPORT std::vector<std::wstring> Calls();
// The thread of each of those calls.
FOLIO_EXPORT std::vector<DWORD> CallThreads();
FOLIO_EXPORT void ClearCalls();
// Application objects alive now.
FOLIO_EXPORT int LiveApplications();
// The word processor and the spreadsheet program (office/DocApps.h), beside the presentation
// program: their calls go into Calls() as "Word Create 1", "Get Version", "Put Visible=0",
// "Get Documents", "Open <path> ConfirmConversions=missing ReadOnly=1", "SaveAs <path>
// FileFormat=8", "Close SaveChanges=0", "Quit" (Excel's likewise), and FailNextCall takes
// their names ("Create", "Version", a property's name, "Documents", "Workbooks", "Open",
// "SaveAs", "Close", "Quit").
enum class DocApp { kWord, kExcel };
// Registers (local server) or takes away the class at that place of the program's three ids:
// 0 the suite's own, 1 and 2 a compatible product's.
FOLIO_EXPORT void SetDocAppInstalled(DocApp app, int nClass, bool bInstalled);
// The program's Version text ("16.0" when not set).
FOLIO_EXPORT void SetDocAppVersion(DocApp app, const std::wstring& version);
// SaveAs to that path first waits so long (real time), then writes its page.
FOLIO_EXPORT void SetSaveAsDelay(const std::wstring& outputPath, DWORD dwMs);
// The settings of the last application object made: what AutomationSecurity and
// FileValidation hold now (1 and 0 at start).
FOLIO_EXPORT LONG LastAutomationSecurity();
FOLIO_EXPORT LONG LastFileValidation();
// Not installed, no files, nothing open, no failures, no calls.
FOLIO_EXPORT void Reset();

}  // namespace office::sim

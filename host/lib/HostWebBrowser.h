// The host's embedded web browser control ({AD413F7A-...}, zk/WebBrowserCtrl.h), offered as the
// host's own framework object. Each browser records what it was made and set up with; a
// navigation asks its listeners first (66537, which may cancel it) and completes after the
// load delay on the UI loop (66540); a completed file "renders" as a picture made from the
// file's bytes, stretched over the browser, so a print of the frames above it depends on the
// document. Document values 8 and 9 (the scroll position) are answered on the loop's next turn.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

namespace host {

class CHostCore;

void OfferHostWebBrowser(CHostCore& core);

namespace browser {

// What one browser went through.
struct BrowserRecord {
    CJMComPtr<IJMData> spSettings;   // the creation bag
    std::wstring parentName;
    std::vector<std::string> setup;  // "text1 web", "text2 webkit", "call", "id {...}", "value 1"
    std::vector<std::wstring> navigations;  // every address asked for, in order
    std::vector<std::wstring> cancelled;    // those a listener cancelled
    std::vector<std::wstring> completed;    // loads that completed
    int refreshes = 0;
    bool destroyed = false;
    BOOL bInput = FALSE;
    std::vector<DWORD> messages;           // framework messages dispatched to it
    std::vector<LONG> valueRequests;
};

// The browsers made since the last Reset, oldest first (destroyed ones too).
std::vector<BrowserRecord> Browsers();
// How long a load takes before 66540 (50 ms at first).
void SetLoadDelay(DWORD dwMs);
// The scroll position the pages answer (8 left, 9 top).
void SetScrollPosition(LONG nLeft, LONG nTop);
// The newest live browser's page moves itself (a link, a script): 66537 first; true when the
// navigation went on.
bool NavigatePage(const std::wstring& address);
// The newest live browser's page scrolls to the position: 66551 {"type" 1}.
bool ScrollPage(LONG nLeft, LONG nTop);
void Reset();

}  // namespace browser

}  // namespace host

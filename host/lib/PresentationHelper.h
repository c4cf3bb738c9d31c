// The presentation helper program "OrbExternal.exe", simulated on the UI loop.
//
// `CPresentationHelpers` registers the program under "<plug-in>:bin\OrbExternal.exe" (in its
// real file-system form, as the plug-in names it), so CreateProcessW starts a helper process.
// Each helper looks at the shared block "Conference_SharePpt" (include/PptShareBlock.h) every
// turn (50 ms unless scripted): it resets the plug-in's poll counter, takes a new command
// (clearing its code) and, once the plug-in has taken its last message, writes the next one
// (fields first, the code last). A block it did not find made by the plug-in ends it at once.
//
// What it does with the commands:
//   at start      code 1 with the script's init result (300)
//   2 open        through the presentation program's automation (office/PowerPoint.h): opens the
//                 file read-only, exports every slide as "Slide<n>.JPG" into the cache folder
//                 the command names, at 4/3 pixels per point; then the show runs in a window of
//                 its own process, of the slide's size, centred on the primary monitor, and
//                 the screen shows it in the current slide's colour (SlideColour). Code 3 with
//                 the script's show result (300 capturable, 301 pictures), the show window,
//                 slide 1, the count and the size; no program: 305, the file not opened: 304,
//                 the export failed: 306, each with the failure's code as the error value
//   3, 4          the slide before or after (none past either end): code 4 or 5 with 300 (0
//                 without a show), then code 7 with the slide when it moved
//   6 go to       a slide within the show: code 7 with it
//   1 stop        the window goes, the block is let go and the process ends
// Scripted (ShowState, Activate, NotCapturable, OfficeError): codes 8, 9, 10 and 13 with the
// show window; Gone ends the process from outside (its windows go, nothing resets the counter
// any more), as does any TerminateProcess of it.
//
// Steps: "presentation helper" {"initResult", "showResult", "turnMs"} scripts the helpers
// started from then on and the running one; "helper event" {"event": "show state" (with
// "value"), "activate", "not capturable", "office error" (with "text"), "gone"} acts on the
// running helper; "expect helper" {"running", "slide", "slides", "lastCommand", "started"}
// checks it ("lastCommand": "open", "previous", "next", "go to 3", "stop").
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "quillon/MessageLoop.h"
#include "win/WinTypes.h"

namespace host {

class CTimeline;
class CStepKinds;

struct PresentationHelperScript {
    DWORD dwInitResult = 300;
    DWORD dwShowResult = 300;  // 300: the show window can be captured; 301: slide pictures
    DWORD dwTurnMs = 50;
};

class CPresentationHelper {
public:
    CPresentationHelper(DWORD dwProcessId, const PresentationHelperScript& script, CTimeline* pTimeline);
    ~CPresentationHelper();
    CPresentationHelper(const CPresentationHelper&) = delete;
    CPresentationHelper& operator=(const CPresentationHelper&) = delete;

    // The colour the screen shows a slide in.
    static DWORD SlideColour(int nSlide);

    DWORD ProcessId() const { return m_dwProcessId; }
    bool IsRunning() const { return m_bRunning; }
    HWND ShowWindow() const { return m_hShow; }
    int Slide() const { return m_nSlide; }
    int SlideCount() const { return m_nCount; }
    // What it was told, in order: "open <path> into <folder> attribute <n>", "previous",
    // "next", "go to <n>", "stop", "unknown <code>".
    const std::vector<std::string>& Commands() const { return m_commands; }
    PresentationHelperScript& Script() { return m_script; }

    void ShowState(DWORD dwValue);
    void Activate();
    void NotCapturable();
    void OfficeError(const std::wstring& text);
    // The process is ended from outside.
    void Gone();
    // One look at the block; the helper's timer calls it.
    void Turn();

private:
    struct Message {
        explicit Message(DWORD code, DWORD result = 0, DWORD value = 0)
            : dwCode(code), dwResult(result), dwValue(value) {}
        DWORD dwCode = 0;
        DWORD dwResult = 0;
        DWORD dwValue = 0;
        bool bWindow = false;
        DWORD dwSlide = 0;
        DWORD dwCount = 0;
        DWORD dwWidth = 0;
        DWORD dwHeight = 0;
        std::wstring text;
    };
    bool MapBlock();
    void Handle(const unsigned char* pCommand);
    void Open(const std::wstring& path, const std::wstring& folder);
    void MoveTo(int nSlide);
    void Paint();
    void Queue(Message message);
    void WriteNext();
    // Stops turning and lets go of the block and the window; the process ends with the code.
    void End(const char* why, bool bTerminate, UINT uExitCode);
    void Note(const std::string& text) const;

    DWORD m_dwProcessId;
    PresentationHelperScript m_script;
    CTimeline* m_pTimeline;
    Quillon::TimerId m_timer = 0;
    bool m_bRunning = true;
    bool m_bMapped = false;
    HANDLE m_hMapping = nullptr;
    unsigned char* m_pView = nullptr;
    HWND m_hShow = nullptr;
    int m_nSlide = 0;
    int m_nCount = 0;
    DWORD m_dwWidth = 0;
    DWORD m_dwHeight = 0;
    std::deque<Message> m_outbox;
    std::vector<std::string> m_commands;
};

class CPresentationHelpers {
public:
    // Registers the program for as long as this lives.
    CPresentationHelpers(const std::wstring& pluginName, CTimeline* pTimeline);
    ~CPresentationHelpers();
    CPresentationHelpers(const CPresentationHelpers&) = delete;
    CPresentationHelpers& operator=(const CPresentationHelpers&) = delete;

    // The one that lives, or null.
    static CPresentationHelpers* Current();
    // Where the plug-in looks for the program.
    static std::wstring ProgramPath(const std::wstring& pluginName);

    // For the helpers started from now on.
    PresentationHelperScript& Script() { return m_script; }
    // The last one started while it runs; null otherwise.
    CPresentationHelper* Running();
    std::size_t Started() const { return m_helpers.size(); }
    CPresentationHelper* Last() { return m_helpers.empty() ? nullptr : m_helpers.back().get(); }

private:
    std::wstring m_path;
    CTimeline* m_pTimeline;
    PresentationHelperScript m_script;
    std::vector<std::unique_ptr<CPresentationHelper>> m_helpers;
};

void AddPresentationHelperSteps(CStepKinds& kinds);

}  // namespace host

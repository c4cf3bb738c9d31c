/*
 * Plays a modal file dialog without drawing one: DoModal records what the dialog was opened with,
 * takes the next queued choice and answers with it. Records and choices live in one process-wide
 * state behind a mutex, which the vovido::sim functions fill, read and clear. The lock is not held
 * while the message loop and the choice's handler run, so these may open further dialogs or call
 * the sim functions. A choice must be queued before DoModal starts, because it is taken on entry.
 */
#include "vovido/FileDialog.h"

#include <deque>
#include <mutex>
#include <utility>

#include "quillon/MessageLoop.h"
#include "vovido/FileDialogSim.h"

namespace {

using vovido::sim::FileDialogChoice;
using vovido::sim::FileDialogShown;

struct Dialogs {
    std::mutex lock;
    std::vector<FileDialogShown> shown;
    std::deque<FileDialogChoice> choices;
    unsigned generation = 0;  // moves on every clear, so a dialog open across it is not written back
};

// Created on first use and never deleted, so it can still be used while other statics are
// destroyed at exit.
Dialogs& TheDialogs() {
    static auto* dialogs = new Dialogs;
    return *dialogs;
}

void RunNestedLoop() {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    // Due tasks run only on the loop's own thread; elsewhere the dialog answers without running
    // them.
    if (loop != nullptr && loop->IsLoopThread()) loop->RunUntilIdle();
}

std::wstring Text(const CJMStringW& s) { return s.str(); }
CJMStringW Held(LPCWSTR p) { return p != nullptr ? CJMStringW(p) : CJMStringW(); }

}  // namespace

CJMFileDialog::CJMFileDialog(BOOL bOpenFileDialog, LPCWSTR pszDefExt, LPCWSTR pszFileName, LPCWSTR pszInitialDir,
                             DWORD dwFlags, LPCWSTR pszFilter, HWND hParent, int nMode,
                             IJMFileDialogCallback* pCallback)
    : m_bOpen(bOpenFileDialog),
      m_strDefExt(Held(pszDefExt)),
      m_strFileName(Held(pszFileName)),
      m_strInitialDir(Held(pszInitialDir)),
      m_dwFlags(dwFlags),
      m_strFilter(Held(pszFilter)),
      m_hParent(hParent),
      m_nMode(nMode),
      m_bHasCallback(pCallback != nullptr) {}

INT CJMFileDialog::DoModal() {
    Dialogs& d = TheDialogs();
    FileDialogShown shown;
    shown.bOpenFileDialog = m_bOpen != FALSE;
    shown.defExt = Text(m_strDefExt);
    shown.fileName = Text(m_strFileName);
    shown.initialDir = Text(m_strInitialDir);
    shown.dwFlags = m_dwFlags;
    shown.filter = Text(m_strFilter);
    shown.hParent = m_hParent;
    shown.nMode = m_nMode;
    shown.bHasCallback = m_bHasCallback;

    FileDialogChoice choice;
    std::size_t index = 0;
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> guard(d.lock);
        // Taken under the same lock as the push, so the index is this record's own; dialogs opened
        // from the nested loop append behind it.
        index = d.shown.size();
        generation = d.generation;
        d.shown.push_back(shown);
        // With an empty queue the default choice stands: result 2 and no path. Taking the choice
        // before the nested loop leaves the next one to a dialog opened inside it.
        if (!d.choices.empty()) {
            choice = std::move(d.choices.front());
            d.choices.pop_front();
        }
    }
    RunNestedLoop();
    if (choice.whileOpen) choice.whileOpen();
    RunNestedLoop();

    // Replaced on each run, so a cancel after an earlier choice empties the path again.
    m_strPath = choice.nResult == 1 ? CJMStringW(choice.path) : CJMStringW();
    std::lock_guard<std::mutex> guard(d.lock);
    // If the handler clears the list and another dialog is then recorded, that one may also have
    // index 0, but in generation 1 instead of 0; the comparison keeps this result off its record.
    if (generation == d.generation && index < d.shown.size()) {
        d.shown[index].bOpen = false;
        d.shown[index].nResult = choice.nResult;
    }
    return choice.nResult;
}

CJMStringW CJMFileDialog::GetPathName() const { return m_strPath; }

namespace vovido::sim {

void QueueFileDialogChoice(FileDialogChoice choice) {
    Dialogs& d = TheDialogs();
    std::lock_guard<std::mutex> guard(d.lock);
    d.choices.push_back(std::move(choice));
}

std::vector<FileDialogShown> FileDialogs() {
    Dialogs& d = TheDialogs();
    std::lock_guard<std::mutex> guard(d.lock);
    return d.shown;
}

void ClearFileDialogs() {
    Dialogs& d = TheDialogs();
    std::lock_guard<std::mutex> guard(d.lock);
    d.shown.clear();
    d.choices.clear();
    ++d.generation;
}

}  // namespace vovido::sim

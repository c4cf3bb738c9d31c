// Control surface of the extended message box: the host's class that makes the boxes, the
// boxes shown, and the user who answers them. While a box is open the stand-in runs the UI
// loop's due tasks, calls the answer's handler (a test's code runs while the box is open),
// runs the due tasks again and closes the box with the answer, unless the plug-in closed it
// meanwhile (then the box ends with Cancel and the check box as it was set).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"

namespace zk::sim {

struct MsgBoxExShown {
    const IUnknown* pParent = nullptr;  // identity only; not held
    std::wstring parentName;            // the parent element's name, empty without one
    std::wstring name;
    std::wstring title;
    std::wstring prompt;
    std::wstring checkText;
    std::wstring okText;
    std::wstring cancelText;
    bool bCheckBoxVisible = false;
    bool bCheckBoxChecked = false;  // as the plug-in set it before the box opened
    DWORD dwStyle = 0;
    bool bOpen = true;
    bool bClosedByPlugin = false;  // Close() came while the box was open
    INT nButton = 0;               // once closed
    bool bChecked = false;         // once closed: the check box as the user left it
};

// How the user answers one box: the button (1 OK, 2 Cancel, ...) and the check box; the
// handler, when set, runs while the box is open.
struct MsgBoxExAnswer {
    INT nButton = 2;
    bool bChecked = false;
    std::function<void()> whileOpen;
};
// Answers for the next boxes, in order; a box without one is cancelled, its check box as set.
FOLIO_EXPORT void QueueMsgBoxExAnswer(MsgBoxExAnswer answer);
// Forgets the answers no box took yet.
FOLIO_EXPORT void DropMsgBoxExAnswers();

// Every box opened since the last clear, in opening order (a box opened inside another's
// handler comes after it).
FOLIO_EXPORT std::vector<MsgBoxExShown> MsgBoxesEx();
FOLIO_EXPORT int OpenMsgBoxExCount();
// Forgets the boxes and the queued answers.
FOLIO_EXPORT void ClearMsgBoxesEx();

// The host's class of the box (register it as the object factory of IJMMsgBoxEx's id).
FOLIO_EXPORT HRESULT CreateMsgBoxEx(REFIID riid, void** ppv);

}  // namespace zk::sim

// Control surface of the message box: the boxes shown, and the user who answers them. While
// a box is open the stand-in runs the UI loop's due tasks, calls the handler (a test's code
// runs while the box is open), runs the due tasks again and closes the box with the answer.
// A box handed out to the plug-in that is answered MSGBOX_STAYS_OPEN stays open until the
// plug-in closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

namespace vovido::sim {

struct MessageBoxShown {
    const IUnknown* pParent = nullptr;  // identity only; not held
    HWND hOwner = nullptr;              // a box shown over a window handle
    std::wstring text;
    std::wstring caption;
    UINT uType = 0;
    bool bOpen = true;
    INT nAnswer = 0;               // once closed, or MSGBOX_STAYS_OPEN
    bool bHandedOut = false;       // the plug-in got the box
    bool bClosedByPlugin = false;  // it closed the box that stayed open
    std::wstring checkText;        // a box with a check box: its text
    bool bChecked = false;         // and its state when closed
};

// Runs while the box is open; returns the button to press, or 0 to leave it to the queued
// answers and then to the default (the first button of the box: OK, Abort, Yes or Retry).
using MessageBoxHandler = std::function<INT(const MessageBoxShown&)>;
FOLIO_EXPORT void SetMessageBoxHandler(MessageBoxHandler handler);
// Answers for the next boxes, in order.
FOLIO_EXPORT void QueueMessageBoxAnswer(INT nButton);
// Forgets the answers no box took yet.
FOLIO_EXPORT void DropMessageBoxAnswers();
// The user ticks (or leaves) the check box of the next box that has one.
FOLIO_EXPORT void QueueMessageBoxCheck(bool bChecked);

// Every box since the last clear, in opening order (a box opened inside another's handler
// comes after it); the queued answers are forgotten too.
FOLIO_EXPORT std::vector<MessageBoxShown> MessageBoxes();
FOLIO_EXPORT void ClearMessageBoxes();
FOLIO_EXPORT int OpenMessageBoxCount();

}  // namespace vovido::sim

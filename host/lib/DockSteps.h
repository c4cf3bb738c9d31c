// Scenario steps of the conference docked into a chat window: "chat window place" (where the
// chat window stands), "expect chat window" (its rectangle and the chat view's minimum size),
// "sidebar tab" (the user picks a tab of the chat window's sidebar), "sidebar resize" (the
// sidebar asks to change its size), "chat messages come" (messages of the chat reach the
// host's chat-session listeners) and "drop files" (files dropped on the conference's view).
#pragma once

namespace host {

class CStepKinds;

void AddDockSteps(CStepKinds& kinds);

}  // namespace host

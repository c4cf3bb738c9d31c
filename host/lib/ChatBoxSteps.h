// Steps of the conference chat box and tab pages: "discussion page" (the discussion's history
// page exists at the page manager), "member list counts" (the panel's discussion member list
// answers these counts and tells its listeners) and "paint chat sidebar" (the chat sidebar's
// tab that holds a chat is drawn; the lines painted over it go to the timeline).
#pragma once

namespace host {

class CStepKinds;

void AddChatBoxSteps(CStepKinds& kinds);

}  // namespace host

// The host's annotation object {4E94AAB1-...} (IAnnotationObj.h) over the whiteboard canvas's
// strokes (WhiteBoardCanvas.h): in mode 4 the drawing pen draws and the eraser clears with the
// mouse on the drawing surface (105 down, 101 move, 106 up), undo (8) and clear (9) take
// strokes back, notification 5 renders them with cairo into the texture handed out as
// "pTexture"; the laser pointer (16) is a tool that draws nothing. Notifications 2 ("nMode")
// and 3 ("bOperationValid") are answered; every notification and message is recorded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class CHostCore;

void OfferAnnotationObject(CHostCore& core);

// What every annotation object heard, in order: "Init", "Notify 16 {bEnableLaserPen=true}",
// "Message 109".
std::vector<std::string> AnnotationObjectCalls();
void ClearAnnotationObjectCalls();
// The strokes of the last annotation object made (0 when none lives).
std::size_t AnnotationObjectStrokes();
int LiveAnnotationObjects();

}  // namespace host

// The host's annotation object {4E94AAB1-...} (IAnnotationObj.h): the drawing pen records
// strokes from the drawing surface's mouse messages (105 down, 101 move, 106 up, the point
// in the message's key code and second parameter), the eraser removes the strokes it
// touches, undo (8) and clear (9) take them back; notification 5 draws them with cairo into
// a texture handed out as "pTexture". Notifications 2 ("nMode") and 3 ("bOperationValid")
// are answered; every notification and message it hears is recorded.
#pragma once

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

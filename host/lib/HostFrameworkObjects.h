// Objects of the host's own framework that the plug-in creates by class id: the member-list
// control and its item source (PanelStandInsMemberList.cpp), the object the conference
// toolbar's end button is given, the whiteboard canvas (WhiteBoardCanvas.h), the annotation
// object (AnnotationObject.h) and the embedded web browser (HostWebBrowser.h). They are the
// host's, whatever the plug-in's build holds.
#pragma once

#include <cstddef>

namespace host {

class CHostCore;

void OfferHostFrameworkObjects(CHostCore& core);
// The member-list control and its item source; called by OfferHostFrameworkObjects.
void OfferHostMemberListObjects(CHostCore& core);

// How many end-button objects exist now.
std::size_t LiveEndButtonObjects();

}  // namespace host

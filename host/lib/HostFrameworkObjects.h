// Objects of the host's own framework that the plug-in creates by class id: the member-list
// control and its item source (HostMemberList.cpp), the object the conference toolbar's end
// button is given, the whiteboard canvas (WhiteBoardCanvas.h), the annotation object
// (AnnotationObject.h) and the embedded web browser (HostWebBrowser.h). They are the host's,
// whatever the plug-in's build holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class CHostCore;

void OfferHostFrameworkObjects(CHostCore& core);
// The member-list control and its item source; called by OfferHostFrameworkObjects.
void OfferHostMemberListObjects(CHostCore& core);

// The calls the host objects took, in order ("MemberList.CreateList under ...", ...); tests'
// fakes of plug-in windows add theirs to the same record.
std::vector<std::string> HostObjectCalls();
void ClearHostObjectCalls();
void AddHostObjectCall(std::string call);

// How many end-button objects exist now.
std::size_t LiveEndButtonObjects();

}  // namespace host

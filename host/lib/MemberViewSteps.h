// What another member of the room is shown of the own shares, drawn with --snapshots:
//   "member screen view" {"member"; "width", "height", "file"}: the member, in the room, is
//       relayed the own shared screen: the room has received pictures of it (the last of that
//       size when given), drawn into "file" (default "<member>-screen-view") as the member's
//       sub-video tile shows it.
//   "member share view" {"member"; "width", "height", "file", "differsFrom", "minChanged"}: the
//       member, in the room, is relayed the last picture the share stream took (a document,
//       presentation or whiteboard share), of that size when given; with "differsFrom" (the
//       "file" of an earlier such step) at least "minChanged" (default 1) of its pixels differ
//       from that picture's, and the size is the same. The picture goes into "file" (default
//       "<member>-share-view") as the member's sub-video tile shows it.
//   "member page view" {"member", "ability", "page"; "file"}: the member, in the room, is shown
//       the page of a downloaded page file that the named ability handed out (DocShareServices.h),
//       drawn into "file" (default "<member>-page-<page>").
#pragma once

namespace host {

class CStepKinds;

void AddMemberViewSteps(CStepKinds& kinds);

}  // namespace host

// Scenario steps around the own document and presentation shares (the documents themselves
// are "picture file" steps of format "none"):
//   "expect share stream" {"calls", "minFrames", "width", "height", "since"}: the share
//     stream's calls of the engine's video logic hold "calls" in that order (others between
//     them pass), and at least "minFrames" frames came through its frame input, the last of
//     that size when given; "since" counts only what came after the last "mark share stream";
//   "mark share stream": remembers how far the calls and frames have got;
//   "expect real-time report" {"id", "values"}: the last real-time report of that id holds
//     each of "values" (key: number) as a number of any width.
#pragma once

namespace host {

class CStepKinds;

void AddFolioShareSteps(CStepKinds& kinds);

}  // namespace host

// Scenario steps of links handed to the host and of what they meet:
//   "own account"         "uin": the account that is logged in
//   "link ticket"         "ticket", "discussion"; "knownAfterMs" (default 0): when the host's
//                         discussion manager knows the joined discussion, or "neverKnown": true
//                         (only once added); "name": the discussion's name
//   "conference link"     "command", "subCommand", "params" (an object of texts): the link, as
//                         the host hands it to every ICVPExt listener
//   "room app info"       "uin", "sessionType", "appType", "roomId" (optional), "members":
//                         the servers' application information saved into the conference
//                         service's room record, as a conference-list push does
//   "expect web request"  "path", "query" (optional, a part of the query), "count" (exact) or
//                         "atLeast" (default 1): the requests the web service received
//   "interview request"   "params" (an object of texts, with "subcmd"): the request the host
//                         hands the interview entry
//   "expect step reports" "steps": names of the session step report ("op_name") that were sent
//                         in this order, others between them allowed; "never" (optional): names
//                         that were not sent
#pragma once

namespace host {

class CStepKinds;

void AddLinkSteps(CStepKinds& kinds);

}  // namespace host

// Control surface of the discussion manager's joins, renames and the remark manager, for the
// host and the tests. Answers come as tasks of the UI loop (at once without a loop).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/sim.h"

namespace keelson::sim {

// What joining by a signature gives.
struct DiscussJoin {
    DWORD dwDiscussUin = 0;
    LONG nResult = -2;        // not -2: the join fails with `failPrompt`
    std::wstring failPrompt;
    DWORD answerMs = 0;       // from the call to its answer
    // From the answer until the manager knows the discussion; none: only once it is added
    // through the manager's second interface.
    std::optional<DWORD> knownAfterMs = 0;
    DiscussInfo info;         // what the manager then knows of it
    std::vector<DWORD> members;
};
// The join of `sig` from now on; a signature without one fails ("unknown signature").
FOLIO_EXPORT void SetDiscussJoin(const std::wstring& sig, const DiscussJoin& join);

// The member list of a discussion, in order (none until set).
FOLIO_EXPORT void SetDiscussMembers(DWORD dwDiscussUin, const std::vector<DWORD>& members);

// A call into the discussion services, in order: "join" (text: the signature), "add" (value:
// the flag), "rename" (text: the name), "confState" / "confAttr" (value), "memberName" (member,
// text), "modifyMemberName" (member, text), "quit" (value: "bNoPreexitDiscuss"), "addMembers"
// (text: the accounts, comma-separated; value: the flag), "prepare" (value: the flag),
// "refresh", "endInterview" (value: the flag), "prepareNames" (text: the source; value), "queryNames" (member: the account).
struct DiscussCall {
    std::wstring kind;
    DWORD dwDiscussUin = 0;
    DWORD dwMemberUin = 0;
    std::wstring text;
    INT nValue = 0;
    friend bool operator==(const DiscussCall&, const DiscussCall&) = default;
};
FOLIO_EXPORT std::vector<DiscussCall> DiscussCalls();
FOLIO_EXPORT void ClearDiscussCalls();

// How renames and the remark manager's server change answer (success by default).
FOLIO_EXPORT void SetRenameAnswer(LONG nResult, const std::wstring& failPrompt);
FOLIO_EXPORT void SetRemarkAnswer(BYTE cResult);
// How a discussion's AddMembers answers (-2, success, by default); on success the members
// join its member list.
FOLIO_EXPORT void SetAddMembersAnswer(LONG nResult);
// AddDiscuss of the second interface fails while set.
FOLIO_EXPORT void SetAddRefused(bool refused);
// The result AddDiscuss's later answer carries (-2 by default).
FOLIO_EXPORT void SetAddAnswer(LONG nResult);
// How a discussion's refresh answers (-2 by default); while refused the call itself fails.
FOLIO_EXPORT void SetRefreshAnswer(LONG nResult);
FOLIO_EXPORT void SetRefreshRefused(bool refused);
// How the manager's preparation of an unavailable discussion answers (-2 by default: the
// discussion is available from then on).
FOLIO_EXPORT void SetPrepareAnswer(LONG nResult);

// The remark manager: a ready service object for the host core.
FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussRemarkMgr();

}  // namespace keelson::sim

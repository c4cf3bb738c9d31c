// The host's and the tests' side of the member list's rows (zk/MemberListRows.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// The members whose rows the list holds; false for an element that is no member list.
FOLIO_EXPORT bool SetMemberListNodes(IZKElement* pList, const std::vector<DWORD>& accounts);
// The row operations called on the list, in order ("refresh 0", "update 30002", "partial
// 30002", "find 30002", "resetSort", "clearCache", "begin", "end"); empty for another element.
FOLIO_EXPORT std::vector<std::string> MemberListRowCalls(IZKElement* pList);
FOLIO_EXPORT void ClearMemberListRowCalls(IZKElement* pList);
// Told of each row operation as it is called (the call as above); an empty function tells nobody.
using MemberListRowObserver = std::function<void(const std::string& call)>;
FOLIO_EXPORT void SetMemberListRowObserver(MemberListRowObserver observer);

}  // namespace zk::sim

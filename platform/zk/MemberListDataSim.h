// Control surface of the member lists' data objects: the members they know and the queries
// they took.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "com/Export.h"
#include "zk/MemberListData.h"

namespace zk::sim {

// What every member list's data object answers for (account, kind): the name and the avatar
// file. The same account and kind again replace the entry.
FOLIO_EXPORT void SetMemberData(ULONGLONG u64Uin, DWORD dwKind, const std::wstring& name, const std::wstring& head);
// A query a data object took: the session account and the key's 24 bytes as they came.
struct MemberDataQuery {
    DWORD dwSessionUin = 0;
    std::array<BYTE, sizeof(tagZKMemberKey)> key{};
};
FOLIO_EXPORT std::vector<MemberDataQuery> MemberDataQueries();
// Forgets the members and the queries.
FOLIO_EXPORT void ResetMemberData();

}  // namespace zk::sim

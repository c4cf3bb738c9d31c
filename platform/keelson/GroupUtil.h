// Groups and discussions the own account belongs to.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Group {

// TRUE when the group with this number exists in the own contact data.
FOLIO_EXPORT BOOL IsGroupExist(DWORD dwGroupUin);
// TRUE when the discussion with this number exists in the own contact data.
FOLIO_EXPORT BOOL IsDiscussExist(DWORD dwDiscussUin);
// The name a member shows in a group or a discussion (its card name); empty when it has none.
FOLIO_EXPORT CJMStringW GetGroupMemShowName(DWORD dwGroupUin, DWORD dwMemberUin);
FOLIO_EXPORT CJMStringW GetDiscussMemShowName(DWORD dwDiscussUin, DWORD dwMemberUin);
// The own account's role in a group of the group manager: 1 creator, 2 administrator,
// 3 member; 0 when it is no member.
FOLIO_EXPORT DWORD GetSelfRole(DWORD dwGroupUin);
// TRUE when the account is a member of the group of the group manager; the two forms differ
// only in the order of their arguments.
FOLIO_EXPORT BOOL IsGroupMember(DWORD dwUin, DWORD dwGroupUin);
FOLIO_EXPORT BOOL IsUinExistInGroupMemberList(DWORD dwGroupUin, DWORD dwUin);
// TRUE when the own account only visits this public group (it is no member of it).
FOLIO_EXPORT BOOL IsVisitorInPublicGroup(DWORD dwGroupUin);

}  // namespace Util::Group

// Names and sizes of groups and discussions, and the group object with its message settings.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMString.h"

namespace Util::Group {

// The group's name; `nFlag` 0 gives the name itself. Empty when unknown.
FOLIO_EXPORT CJMStringW GetGroupName(DWORD dwGroupUin, int nFlag);
FOLIO_EXPORT CJMStringW GetDiscussName(DWORD dwDiscussUin);
// How many members the group has; 0 when unknown.
FOLIO_EXPORT DWORD GetGroupMemCount(DWORD dwGroupUin);
// The group object of a group the host knows (Util::Group::IsGroupExist), with a new reference.
FOLIO_EXPORT BOOL GetGroupObject(DWORD dwGroupUin, IUnknown** ppGroup);

// The own message settings in a group.
class FOLIO_EXPORT CMsgPrevent {
public:
    explicit CMsgPrevent(IUnknown* pGroup) : m_pGroup(pGroup) {}
    // How the own account receives the group's messages (the host's numbers); 0 for no group.
    int GetSelfConfigTypeEx() const;

private:
    IUnknown* m_pGroup;
};

}  // namespace Util::Group

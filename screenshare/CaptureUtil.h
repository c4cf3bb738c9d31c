// The monitor queries (base/MonitorUtil.h) and the member-list lookup of the panels.
#pragma once

#include "base/MonitorUtil.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

// The named child of the element as a member-list control, with one reference; FALSE and
// null when there is none.
BOOL FindChildMemberList(IZKElement* pParent, LPCWSTR pszName, IZKMemberListCtrl** ppList);

// The host's and the tests' side of the member list's host services (keelson/GroupMemberList.h).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/GroupMemberList.h"

namespace keelson::sim {

// Ready service objects for the host core.
FOLIO_EXPORT CJMComPtr<IUnknown> NewContactEvtFilterService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupReportService();
// The host's class of the group-member menu (register it as the object factory of its id).
FOLIO_EXPORT HRESULT CreateGroupMemMenuHelper(REFIID riid, void** ppv);

// Whether a listener registered with this match data hears the kind (no match data: all).
FOLIO_EXPORT bool ContactFilterTakes(IJMData* pFilter, DWORD dwKind);

// A group statistics report sent: "0x8002D37 code=123 value=1".
FOLIO_EXPORT std::vector<std::string> GroupStatReports();
// The menu helpers' calls in order ("SetSourceFrameType 2", "SetFrame given",
// "SetSendMsgReportId <id>", "TrackPopupMenu 0,10,20", ...).
FOLIO_EXPORT std::vector<std::string> GroupMemMenuCalls();
// How many menu helpers were made.
FOLIO_EXPORT int GroupMemMenuHelpersMade();
FOLIO_EXPORT void ResetGroupMemberList();

}  // namespace keelson::sim

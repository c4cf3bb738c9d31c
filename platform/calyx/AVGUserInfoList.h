// IAVGUserInfoList: the members an engine user event is about (joined, changed or left), as
// the engine puts it into the event's bag.
#pragma once

#include "calyx/AVGUserList.h"

struct IAVGUserInfoList : IAVGUserList {};
FOLIO_DECLARE_IID(IAVGUserInfoList, "{5D689DD6-B5B2-47F3-BBCF-C09A09DC3639}");

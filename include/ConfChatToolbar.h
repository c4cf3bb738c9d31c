// The conference items of the buddy and discussion chat toolbars: the host's extension points
// and the ids of the items the plug-in offers there.
#pragma once

#include "com/Unknown.h"

FOLIO_DEFINE_GUID(EXT_BuddyChatToolbar, "{9D20D179-705F-4BDD-8067-2D6427B53490}");
// The buddy chat's share item, then its two other items.
FOLIO_DEFINE_GUID(ITEM_BuddyConfToolbar1, "{E2A2BE5A-ED5F-4B2E-BC4A-54A90073783B}");
FOLIO_DEFINE_GUID(ITEM_BuddyConfToolbar2, "{943306B1-0122-43D8-AE45-99C92A6AE35A}");
FOLIO_DEFINE_GUID(ITEM_BuddyConfToolbar3, "{FAF61A7E-5D50-4F8B-A320-BF682016A8FA}");
FOLIO_DEFINE_GUID(EXT_DiscussChatToolbar, "{73096E19-2142-4DD5-97DF-7C3F62578E2A}");
// The discussion chat's audio item, another item, and its share item.
FOLIO_DEFINE_GUID(ITEM_DiscussConfToolbar1, "{1BC3F4F6-05A0-48A1-90E8-7B5469297476}");
FOLIO_DEFINE_GUID(ITEM_DiscussConfToolbar2, "{C94B4E0B-ECD3-473D-AFEE-E5D7241C2740}");
FOLIO_DEFINE_GUID(ITEM_DiscussConfToolbar3, "{EA6AF8BD-E52D-4E62-BF64-07EFE1446B72}");

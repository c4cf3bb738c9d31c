// Typed extension matches: a listener registered with the match of a type is asked only for
// that type; one registered without match data is asked for every type.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace Util::Extension {

// The match of `guidType` ({"guidType"}), with one reference; E_POINTER for a null output.
FOLIO_EXPORT HRESULT CreateTypedExtensionAgentMatch(REFGUID guidType, IJMData** ppMatch);
// TRUE when a listener registered with `pListenerMatch` passes `pMatch`.
FOLIO_EXPORT BOOL IsTypedMatchPassed(IJMData* pListenerMatch, IJMData* pMatch);

}  // namespace Util::Extension

// How PostMessageW reaches the UI loop: the loop, which lives above this library, installs a
// poster while it runs. Not for the plug-in.
#pragma once

#include <functional>

#include "com/Export.h"

namespace win {

// Queues the call on the UI loop's thread; false when there is no loop to take it.
using MessagePoster = std::function<bool(std::function<void()>)>;
// Any thread; null takes it away.
FOLIO_EXPORT void SetMessagePoster(MessagePoster poster);

}  // namespace win

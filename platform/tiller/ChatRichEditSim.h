// Control surface of the chat input box: the pictures put into it and the host's answer.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace tiller::sim {

struct ImageIntoEdit {
    ULONGLONG u64ChatUin;
    INT nChatType;
    std::wstring fileName;
};

// Every call since the last reset, in order.
FOLIO_EXPORT std::vector<ImageIntoEdit> ImagesIntoEdit();
// The answer of later calls (TRUE until set).
FOLIO_EXPORT void SetImageIntoEditAnswer(BOOL bAnswer);
FOLIO_EXPORT void ResetImagesIntoEdit();

}  // namespace tiller::sim

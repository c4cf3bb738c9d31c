// Control surface of the address opener: every address opened.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

struct OpenedUrl {
    std::wstring url;
    INT nModifyLevel = 0;
    std::wstring from;
};
FOLIO_EXPORT std::vector<OpenedUrl> OpenedUrls();
FOLIO_EXPORT void ClearOpenedUrls();

}  // namespace keelson::sim

// The host's file status: size and kind of a file named by a host path.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace FS {

struct FileStatus {
    ULONGLONG u64Size = 0;
    BOOL bDirectory = FALSE;
    ULONGLONG u64ModifyTime = 0;  // seconds since 1970-01-01 UTC
};

// The status of the file (a host path; its alias is resolved first); FALSE, with the output
// untouched, when it cannot be read.
FOLIO_EXPORT BOOL GetStatus(const CJMStringW& path, FileStatus* pStatus);

}  // namespace FS

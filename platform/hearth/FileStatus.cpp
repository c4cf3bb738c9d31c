#include "hearth/FileStatus.h"

#include <sys/stat.h>

#include "hearth/FileUtil.h"
#include "hearth/StrConv.h"

namespace FS {

BOOL GetStatus(const CJMStringW& path, FileStatus* pStatus) {
    if (pStatus == nullptr || path.IsEmpty()) return FALSE;
    const std::string native = hearth::WideToUtf8(ConvertToPureFile(path).GetString());
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return FALSE;
    pStatus->u64Size = static_cast<ULONGLONG>(st.st_size);
    pStatus->bDirectory = S_ISDIR(st.st_mode) ? TRUE : FALSE;
    pStatus->u64ModifyTime = static_cast<ULONGLONG>(st.st_mtime);
    return TRUE;
}

}  // namespace FS

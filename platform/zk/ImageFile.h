// The image library's abstract file, which its readers take their bytes through, and its
// format detection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/ComTypes.h"
#include "com/Export.h"

class CxFile {
public:
    virtual ~CxFile() = default;
    virtual bool Close() = 0;
    virtual std::size_t Read(void* pBuffer, std::size_t size, std::size_t count) = 0;
    virtual std::size_t Write(const void* pBuffer, std::size_t size, std::size_t count) = 0;
    virtual bool Seek(std::int32_t offset, int origin) = 0;
    virtual std::int32_t Tell() = 0;
    virtual std::int32_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual long Error() = 0;
    virtual bool PutC(unsigned char c) = 0;
    virtual long GetC() = 0;
};

namespace CxImageHelper {

// The format of the image in the file by its first bytes (kImageFormat* of zk/HostObjects.h),
// read from the start; the position is back at the start afterwards.
FOLIO_EXPORT DWORD FindFormat(CxFile* pFile);

}  // namespace CxImageHelper

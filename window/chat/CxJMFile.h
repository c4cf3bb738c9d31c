// The image library's file over a host file object, so its readers can read host paths.
#pragma once

#include "hearth/JMFile.h"
#include "zk/ImageFile.h"

class CxJMFile : public CxFile {
public:
    // Opens at once unless the path is null or empty.
    CxJMFile(LPCWSTR pszPath, DWORD dwMode);
    ~CxJMFile() override;
    CxJMFile(const CxJMFile&) = delete;
    CxJMFile& operator=(const CxJMFile&) = delete;

    // Fails when a file is open already; a plain path of the machine is taken under "OSRoot:".
    bool Open(LPCWSTR pszPath, DWORD dwMode);
    const CJMStringW& Path() const { return m_strPath; }

    bool Close() override;
    // Whole items only: a short read that ends inside an item answers 0.
    std::size_t Read(void* pBuffer, std::size_t size, std::size_t count) override;
    std::size_t Write(const void* pBuffer, std::size_t size, std::size_t count) override;
    bool Seek(std::int32_t offset, int origin) override;
    std::int32_t Tell() override;
    // -1 without a file.
    std::int32_t Size() override;
    bool Flush() override { return false; }
    bool Eof() override { return false; }
    long Error() override { return 0; }
    bool PutC(unsigned char c) override;
    // The byte (0 to 255), or -1 when nothing was read.
    long GetC() override;

private:
    // Lends the caller's memory to the host buffer for one call.
    bool Lend(BYTE* pData, std::size_t cb);

    CJMComPtr<IJMFile> m_spFile;
    CJMComPtr<IJMBuffer> m_spBuffer;
    CJMStringW m_strPath;
};

/*
 * Carries the image library's file calls over to a host file object. Reads and writes pass through
 * one host buffer that borrows the caller's memory: Lend attaches it, the host call runs, and
 * Detach gives it back. Without an open file, calls answer with a failure value or 0 instead of
 * touching the null pointer.
 */
#include "window/chat/CxJMFile.h"

#include <limits>

#include "hearth/DataUtil.h"

CxJMFile::CxJMFile(LPCWSTR pszPath, DWORD dwMode) {
    if (pszPath != nullptr && *pszPath != L'\0') Open(pszPath, dwMode);
}

CxJMFile::~CxJMFile() { Close(); }

bool CxJMFile::Open(LPCWSTR pszPath, DWORD dwMode) {
    if (m_spFile || pszPath == nullptr) return false;
    m_strPath = CJMStringW(pszPath);
    // A plain C:\\a.png becomes OSRoot:C:\\a.png; a path the host file system already knows is
    // kept as it is.
    if (!FS::IsFileSystemFile(m_strPath)) m_strPath = CJMStringW(L"OSRoot:") + m_strPath;
    m_spFile = FS::CreateFileW(m_strPath, dwMode);
    return static_cast<bool>(m_spFile);
}

bool CxJMFile::Close() {
    m_spFile = nullptr;
    m_strPath = CJMStringW();
    return true;
}

bool CxJMFile::Lend(BYTE* pData, std::size_t cb) {
    // The host buffer takes a DWORD length, so a larger block is refused rather than cut short.
    if (cb > std::numeric_limits<DWORD>::max()) return false;
    if (!m_spBuffer && !Util::Data::CreateJMBuffer(&m_spBuffer)) return false;
    return SUCCEEDED(m_spBuffer->Attach(pData, static_cast<DWORD>(cb)));
}

std::size_t CxJMFile::Read(void* pBuffer, std::size_t size, std::size_t count) {
    if (!m_spFile || pBuffer == nullptr || size == 0 || count == 0) return 0;
    // Dividing first avoids an overflowing product: with a 32-bit size_t, 65536 items of 65536
    // bytes would wrap to 0.
    if (count > std::numeric_limits<std::size_t>::max() / size) return 0;
    const std::size_t cb = size * count;
    if (!Lend(static_cast<BYTE*>(pBuffer), cb)) return 0;
    DWORD dwRead = 0;
    const HRESULT hr = m_spFile->Read(m_spBuffer, &dwRead);
    // Detached before the result is checked, so a failed read does not leave the caller's memory
    // in the buffer either.
    m_spBuffer->Detach();
    if (FAILED(hr)) return 0;
    const std::size_t got = dwRead < cb ? dwRead : cb;
    // With items of 4 bytes, 8 bytes read give 2, while 10 give 0.
    return got % size == 0 ? got / size : 0;
}

std::size_t CxJMFile::Write(const void* pBuffer, std::size_t size, std::size_t count) {
    if (!m_spFile || pBuffer == nullptr) return 0;
    // The test for 0 comes first because it guards the division.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return 0;
    const std::size_t cb = size * count;
    // The buffer only lends the memory; the write does not change it.
    if (!Lend(const_cast<BYTE*>(static_cast<const BYTE*>(pBuffer)), cb)) return 0;
    DWORD dwWritten = 0;
    const HRESULT hr = m_spFile->Write(m_spBuffer, &dwWritten);
    m_spBuffer->Detach();
    return SUCCEEDED(hr) ? cb : 0;
}

bool CxJMFile::Seek(std::int32_t offset, int origin) {
    if (!m_spFile) return false;
    INT nResult = -1;
    return SUCCEEDED(m_spFile->Seek(offset, origin, &nResult)) && nResult == 0;
}

std::int32_t CxJMFile::Tell() { return m_spFile ? static_cast<std::int32_t>(m_spFile->Tell()) : 0; }

std::int32_t CxJMFile::Size() { return m_spFile ? static_cast<std::int32_t>(m_spFile->Size()) : -1; }

bool CxJMFile::PutC(unsigned char c) { return Write(&c, 1, 1) == 1; }

long CxJMFile::GetC() {
    unsigned char c = 0;
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be mistaken for -1.
    return Read(&c, 1, 1) == 1 ? static_cast<long>(c) : -1;
}

#include "documents/pagefile/TlvByteBuffer.h"

#include <new>

#include "documents/export/DocTempFiles.h"
#include "hearth/FileUtil.h"
#include "win/FileApi.h"
#include "win/ToolHelp.h"

BOOL CTlvByteBuffer::Allocate(DWORD dwSize) {
    if (dwSize == 0) return FALSE;
    Free();
    if (dwSize > kMaxHeapSize) {
        const CJMStringW strName = Folio::DocExport::GetTempDocFileName();
        if (strName.IsEmpty() || !CreateMappedFile(strName, dwSize)) {
            if (!strName.IsEmpty()) DeleteFileW(strName.GetString());
            return FALSE;
        }
        m_bOwned = TRUE;
        return TRUE;
    }
    BYTE* pData = new (std::nothrow) BYTE[dwSize]();
    if (pData == nullptr) return FALSE;
    m_pData = pData;
    m_dwSize = dwSize;
    m_bOwned = TRUE;
    return TRUE;
}

BOOL CTlvByteBuffer::MapOpenFile(HANDLE hFile, DWORD dwSize, HANDLE* phMapping, BYTE** ppView) {
    const HANDLE hMapping = CreateFileMappingW(hFile, nullptr, PAGE_READWRITE, 0, dwSize, nullptr);
    if (hMapping == nullptr) return FALSE;
    auto* pView = static_cast<BYTE*>(MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, dwSize));
    if (pView == nullptr) {
        CloseHandle(hMapping);
        return FALSE;
    }
    *phMapping = hMapping;
    *ppView = pView;
    return TRUE;
}

BOOL CTlvByteBuffer::CreateMappedFile(const CJMStringW& strPath, DWORD dwSize) {
    if (strPath.IsEmpty()) return FALSE;
    Free();
    const CJMStringW strFile = FS::ConvertToPureFile(strPath);
    const HANDLE hFile = CreateFileW(strFile.GetString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return FALSE;
    HANDLE hMapping = nullptr;
    BYTE* pView = nullptr;
    if (SetFilePointer(hFile, static_cast<LONG>(dwSize), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !SetEndOfFile(hFile) || !MapOpenFile(hFile, dwSize, &hMapping, &pView)) {
        CloseHandle(hFile);
        return FALSE;
    }
    m_strPath = strPath;
    m_hFile = hFile;
    m_hMapping = hMapping;
    m_pData = pView;
    m_dwSize = dwSize;
    m_bOwned = FALSE;
    return TRUE;
}

BOOL CTlvByteBuffer::MapFile(const CJMStringW& strPath) {
    if (strPath.IsEmpty()) return FALSE;
    const CJMStringW strFile = FS::ConvertToPureFile(strPath);
    const HANDLE hFile = CreateFileW(strFile.GetString(), GENERIC_ALL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return FALSE;
    DWORD dwHigh = 0;
    const DWORD dwSize = GetFileSize(hFile, &dwHigh);
    HANDLE hMapping = nullptr;
    BYTE* pView = nullptr;
    if ((dwSize == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) || dwHigh != 0 ||
        !MapOpenFile(hFile, 0, &hMapping, &pView)) {
        CloseHandle(hFile);
        return FALSE;
    }
    Free();
    m_strPath = strPath;
    m_hFile = hFile;
    m_hMapping = hMapping;
    m_pData = pView;
    m_dwSize = dwSize;
    m_bOwned = FALSE;
    return TRUE;
}

void CTlvByteBuffer::Attach(BYTE* pData, DWORD dwSize, BOOL bOwned) {
    if (pData == nullptr || dwSize == 0) return;
    Free();
    m_pData = pData;
    m_dwSize = dwSize;
    m_bOwned = bOwned;
}

void CTlvByteBuffer::Free() {
    if (m_hMapping != nullptr) {
        if (m_pData != nullptr) UnmapViewOfFile(m_pData);
        CloseHandle(m_hMapping);
    } else if (m_bOwned && m_pData != nullptr) {
        delete[] m_pData;
    }
    m_pData = nullptr;
    m_dwSize = 0;
    m_hMapping = nullptr;
    if (m_hFile != nullptr) {
        CloseHandle(m_hFile);
        m_hFile = nullptr;
    }
    if (m_bOwned && !m_strPath.IsEmpty()) DeleteFileW(FS::ConvertToPureFile(m_strPath).GetString());
    m_strPath = CJMStringW();
    m_bOwned = TRUE;
}

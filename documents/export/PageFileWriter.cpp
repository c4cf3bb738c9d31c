// The pack job: a folder of page pictures into one page file, and the page list it packs.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <memory>
#include <new>

#include "base/ConfUtilFiles.h"
#include "base/FolioLog.h"
#include "documents/export/DocExporter.h"
#include "documents/pagefile/PageFileFormat.h"
#include "documents/pagefile/TlvByteBuffer.h"
#include "hearth/Compress.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "win/FileApi.h"
#include "win/ToolHelp.h"

using namespace CommonShare::Tlv::Doc;

namespace Folio::DocExport {

namespace {

constexpr LPCWSTR kLogTag = L"Folio";
constexpr LPCWSTR kPackCommonDoc = L"PackCommonDoc";

// The page number of a picture's name: the run of digits before its trailing non-digits.
DWORD PageNumberOf(const std::wstring& strFileName) {
    std::wstring strName = strFileName;
    if (const std::size_t dot = strName.rfind(L'.'); dot != std::wstring::npos) strName.resize(dot);
    std::size_t end = strName.size();
    while (end > 0 && !std::iswdigit(strName[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && std::iswdigit(strName[begin - 1])) --begin;
    if (begin == end) return 0;
    const unsigned long long value = std::wcstoull(strName.substr(begin, end - begin).c_str(), nullptr, 10);
    return static_cast<DWORD>(std::min<unsigned long long>(value, std::numeric_limits<DWORD>::max()));
}

// Writes all of it; FALSE on a failed or short write.
BOOL WriteAll(HANDLE hFile, const BYTE* pData, DWORD dwSize) {
    DWORD dwWritten = 0;
    return WriteFile(hFile, pData, dwSize, &dwWritten, nullptr) && dwWritten == dwSize ? TRUE : FALSE;
}

}  // namespace

void GetPageFileList(const CJMStringW& strFolder, std::vector<CJMStringW>* pFiles) {
    pFiles->clear();
    CJMStringW strDir = strFolder;
    if (strDir.IsEmpty() || strDir.str().back() != L'\\') strDir += L"\\";
    const CJMStringW strPattern = FS::ConvertToPureFile(strDir + L"*.jpg");
    std::vector<std::pair<DWORD, CJMStringW>> pages;
    WIN32_FIND_DATAW data{};
    const HANDLE hFind = FindFirstFileW(strPattern.GetString(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        pages.emplace_back(PageNumberOf(data.cFileName), strDir + data.cFileName);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& page : pages) pFiles->push_back(std::move(page.second));
}

BOOL CompressPage(const CJMStringW& strImage, CTlvByteBuffer* pBuffer, DWORD* pdwImageSize) {
    if (pBuffer == nullptr) return FALSE;
    CTlvByteBuffer image;  // emptied when it goes
    if (!image.MapFile(strImage) || image.GetBufferSize() == 0) return FALSE;
    const ULONG ulBound = Util::Compress::CompressBound(image.GetBufferSize());
    if (ulBound > std::numeric_limits<DWORD>::max() - kRecordHeaderSize) return FALSE;
    if (!pBuffer->Allocate(ulBound + kRecordHeaderSize)) return FALSE;
    WriteRecordHeader(pBuffer->GetData(), kTagPage, ulBound);
    ULONG ulCompressed = ulBound;
    if (Util::Compress::Compress(pBuffer->GetData() + kRecordHeaderSize, &ulCompressed, image.GetData(),
                                 image.GetBufferSize()) != 0) {
        pBuffer->Free();
        return FALSE;
    }
    WriteU32(pBuffer->GetData() + 4, ulCompressed);
    if (pdwImageSize != nullptr) *pdwImageSize = image.GetBufferSize();
    return TRUE;
}

void PackCommonDoc(DWORD dwJobId, const CJMStringW& strFolder, const CJMStringW& strOutFile, IDocExportSink* pSink,
                   IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | lpstrDocExportedDir = %s, lpstrOutFile = %s", kPackCommonDoc, strFolder, strOutFile);
    HRESULT hr = E_FAIL;
    std::vector<CJMStringW> vectorFiles;
    GetPageFileList(strFolder, &vectorFiles);
    const CJMStringW strFile = FS::ConvertToPureFile(strOutFile);
    [&] {
        if (vectorFiles.empty()) {
            FOLIO_LOG(2, kLogTag, L"%s | %s", kPackCommonDoc, L"vectorFiles.size() == 0");
            return;
        }
        // No reader takes more pages.
        if (vectorFiles.size() > kMaxPageCount) {
            FOLIO_LOG(2, kLogTag, L"%s | %s", kPackCommonDoc, L"vectorFiles.size() > 10000");
            return;
        }
        const auto n = static_cast<DWORD>(vectorFiles.size());
        DeleteFileW(strFile.GetString());
        const HANDLE hFile = CreateFileW(strFile.GetString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE) {
            FOLIO_LOG(2, kLogTag, L"%s | %s", kPackCommonDoc, L"INVALID_HANDLE_VALUE == hFile");
            return;
        }
        auto abandon = [&](LPCWSTR pszLog) {
            if (pszLog != nullptr) FOLIO_LOG(2, kLogTag, L"%s | %s", kPackCommonDoc, pszLog);
            CloseHandle(hFile);
            DeleteFileW(strFile.GetString());
        };
        const DWORD dwIndexSize = kIndexEntrySize * n;
        std::unique_ptr<BYTE[]> pIndex(new (std::nothrow) BYTE[dwIndexSize]());
        if (pIndex == nullptr) return abandon(nullptr);
        for (DWORD i = 0; i < n; ++i) WriteIndexEntry(pIndex.get() + kIndexEntrySize * i, PageIndexEntry{});
        BYTE header[kPageIndexOffset] = {};
        WriteRecordHeader(header, kTagPageCount, 4);
        WriteU32(header + kRecordHeaderSize, n);
        WriteRecordHeader(header + kPageCountRecordSize, kTagDocAttributes, 8);
        WriteU64(header + kPageCountRecordSize + kRecordHeaderSize, kDocAttributes);
        BYTE docId[kDocIdRecordSize] = {};
        WriteRecordHeader(docId, kTagPage, kDocIdValueSize);
        if (!WriteAll(hFile, header, sizeof header) || !WriteAll(hFile, pIndex.get(), dwIndexSize) ||
            !WriteAll(hFile, docId, sizeof docId))
            return abandon(L"WriteFile() failed");

        DWORD dwOffset = FirstPageOffset(n);
        for (DWORD i = 0; i < n; ++i) {
            CTlvByteBuffer bb;
            DWORD dwImageSize = 0;
            PageIndexEntry entry{dwOffset, kRecordHeaderSize, kRecordHeaderSize, 0};
            BOOL bWritten = FALSE;
            if (CompressPage(vectorFiles[i], &bb, &dwImageSize)) {
                const DWORD dwRecord = kRecordHeaderSize + ReadU32(bb.GetData() + 4);
                entry.dwLength = entry.dwValidLength = dwRecord;
                entry.dwUnzipLength = dwImageSize;
                bWritten = WriteAll(hFile, bb.GetData(), dwRecord);
            } else {
                BYTE empty[kRecordHeaderSize] = {};
                WriteRecordHeader(empty, kTagPage, 0);
                bWritten = WriteAll(hFile, empty, sizeof empty);
            }
            if (!bWritten) return abandon(L"WriteFile() failed");
            WriteIndexEntry(pIndex.get() + kIndexEntrySize * i, entry);
            dwOffset += entry.dwLength;
        }

        if (SetFilePointer(hFile, static_cast<LONG>(kPageIndexOffset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
            return abandon(L"INVALID_SET_FILE_POINTER == SetFilePointer( hFile, (LONG)nPageIndexTablePos, NULL, "
                           L"FILE_BEGIN )");
        if (!WriteAll(hFile, pIndex.get(), dwIndexSize)) return abandon(L"WriteFile() failed");
        if (SetFilePointer(hFile, static_cast<LONG>(DocIdOffset(n)), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
            return abandon(L"INVALID_SET_FILE_POINTER == SetFilePointer( hFile, (LONG)nDocIdPos, NULL, FILE_BEGIN");
        std::copy(kDocKindId.begin(), kDocKindId.end(), docId + kRecordHeaderSize);
        std::copy(kCompletionMarker.begin(), kCompletionMarker.end(), docId + kRecordHeaderSize + kDocKindId.size());
        if (!WriteAll(hFile, docId, sizeof docId)) return abandon(L"WriteFile() failed");

        if (pData != nullptr) {
            DWORD dwHigh = 0;
            const DWORD dwSize = GetFileSize(hFile, &dwHigh);
            if (dwSize != INVALID_FILE_SIZE || GetLastError() == ERROR_SUCCESS) pData->SetDWord("dwFileSize", dwSize);
            pData->SetDWord("dwPageCount", n);
        }
        CloseHandle(hFile);
        hr = S_OK;
    }();
    if (pSink != nullptr) {
        CJMBSTR bsFolder(strFolder.GetString());
        CJMBSTR bsOutFile(strOutFile.GetString());
        pSink->OnComplete(dwJobId, bsFolder.m_str, bsOutFile.m_str, Folio::PptShare::Hr2Dw(hr), pData);
    }
}

}  // namespace Folio::DocExport

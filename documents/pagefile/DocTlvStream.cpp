#include "documents/pagefile/DocTlvStream.h"

#include <algorithm>
#include <cstring>

#include "base/ConfUtilFiles.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "documents/export/DocTempFiles.h"
#include "hearth/Compress.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "win/FileApi.h"
#include "win/ToolHelp.h"
#include "zk/HostObjects.h"

using namespace CommonShare::Tlv::Doc;

namespace {

constexpr LPCWSTR kLogTag = L"Folio";
constexpr LPCWSTR kGetPageData = L"CDocTlvStream::GetPageData";

}  // namespace

CDocTlvStream::~CDocTlvStream() { CDocTlvStream::Close(); }

HRESULT CDocTlvStream::InternalQuery(REFIID riid, void** ppv) {
    if (ppv != nullptr && riid == com::IidOf<IDocTlv>()) {
        *ppv = static_cast<IDocTlv*>(this);
        AddRef();
        return S_OK;
    }
    return CTlvStream::InternalQuery(riid, ppv);
}

HRESULT CDocTlvStream::Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) {
    HRESULT hr = CTlvStream::Open(pszPath, dwFlags, pData);
    if (SUCCEEDED(hr)) {
        BOOL bDone = FALSE;
        if (FAILED(LoadHeader()) || FAILED(IsDocComplete(&bDone)) || !bDone) hr = E_FAIL;
    }
    if (FAILED(hr)) {
        Close();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CDocTlvStream::Close() {
    ClearHeader();
    m_mapPageCache.clear();
    return CTlvStream::Close();
}

void CDocTlvStream::ClearHeader() {
    m_DocHeader.pPageIndexTable.reset();
    std::memset(m_DocHeader.pageCount, 0, sizeof m_DocHeader.pageCount);
    std::memset(m_DocHeader.docAttributes, 0, sizeof m_DocHeader.docAttributes);
    std::memset(m_DocHeader.docId, 0, sizeof m_DocHeader.docId);
}

DWORD CDocTlvStream::PageCount() const { return ReadU32(m_DocHeader.pageCount + kRecordHeaderSize); }

bool CDocTlvStream::IsComplete() const {
    return std::equal(kCompletionMarker.begin(), kCompletionMarker.end(),
                      m_DocHeader.docId + kRecordHeaderSize + kDocKindId.size());
}

BOOL CDocTlvStream::ReadExactly(BYTE* pDest, DWORD dwSize) {
    DWORD dwDone = 0;
    return SUCCEEDED(Read(pDest, dwSize, dwSize, &dwDone)) && dwDone == dwSize ? TRUE : FALSE;
}

HRESULT CDocTlvStream::LoadHeader() {
    ClearHeader();
    if (FAILED(Seek(0))) return E_FAIL;
    auto fail = [this] {
        ClearHeader();
        return E_FAIL;
    };
    if (!ReadExactly(m_DocHeader.pageCount, kPageCountRecordSize)) return fail();
    const DWORD n = PageCount();
    if (n < 1 || n > kMaxPageCount) return fail();
    const DWORD dwIndexSize = kIndexEntrySize * n;
    m_DocHeader.pPageIndexTable.reset(new (std::nothrow) BYTE[dwIndexSize]());
    if (m_DocHeader.pPageIndexTable == nullptr) return fail();
    if (!ReadExactly(m_DocHeader.docAttributes, kDocAttributesRecordSize) ||
        !ReadExactly(m_DocHeader.pPageIndexTable.get(), dwIndexSize) ||
        !ReadExactly(m_DocHeader.docId, kDocIdRecordSize))
        return fail();
    return S_OK;
}

HRESULT CDocTlvStream::IsDocComplete(BOOL* pbDone) {
    if (pbDone == nullptr) return E_FAIL;
    if (IsComplete()) *pbDone = TRUE;
    return S_OK;
}

HRESULT CDocTlvStream::GetTotalPageCount(DWORD* pdwCount) {
    if (pdwCount == nullptr || !IsComplete()) return E_FAIL;
    *pdwCount = PageCount();
    return S_OK;
}

HRESULT CDocTlvStream::IsPageValid(DWORD dwIndex, BOOL* pbValid) {
    if (pbValid == nullptr) return E_FAIL;
    *pbValid = FALSE;
    if (!IsComplete()) return E_FAIL;
    if (dwIndex >= PageCount() || m_DocHeader.pPageIndexTable == nullptr) return S_OK;
    const PageIndexEntry entry = ReadIndexEntry(m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * dwIndex);
    // The index comes from outside: the record must hold its own header and lie inside the data.
    const ULONGLONG u64End = static_cast<ULONGLONG>(entry.dwPosition) + entry.dwLength;
    *pbValid = entry.dwLength == entry.dwValidLength && entry.dwLength >= kRecordHeaderSize &&
                       u64End <= m_bbBuffer.GetBufferSize() && entry.dwUnzipLength <= MAX_VALID_UNZIP_PAGESIZE
                   ? TRUE
                   : FALSE;
    return S_OK;
}

void CDocTlvStream::MarkPageBad(DWORD dwIndex) {
    BYTE* pEntry = m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * dwIndex;
    WriteU32(pEntry + 16, 0);
    const DWORD dwAt = kPageIndexOffset + kIndexEntrySize * dwIndex;
    if (static_cast<ULONGLONG>(dwAt) + kIndexEntrySize <= m_bbBuffer.GetBufferSize())
        std::memcpy(m_bbBuffer.GetData() + dwAt, pEntry, kIndexEntrySize);
}

CJMStringW CDocTlvStream::WritePageFile(DWORD dwIndex, const BYTE* pData, DWORD dwSize) {
    CJMStringW strOwn = m_bbBuffer.GetPath();
    ConfUtil::ToOsRootPath(strOwn);
    CJMStringW strName;
    strName.Format(L"%s\\%s-%I32u.%s", Folio::DocExport::GetTempDocFolderPath().GetString(),
                   Util::FS::GetFileName(strOwn).GetString(), dwIndex, L"jpg");
    // One separator between the parts, whichever the folder ended with.
    strName.Replace(L'\\', L'/');
    while (strName.Replace(L"//", L"/") > 0) {
    }
    DeleteFileW(strName.GetString());
    const HANDLE hFile =
        CreateFileW(strName.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return CJMStringW();
    DWORD dwWritten = 0;
    const BOOL bWritten = WriteFile(hFile, pData, dwSize, &dwWritten, nullptr);
    CloseHandle(hFile);
    if (!bWritten || dwWritten != dwSize) {
        DeleteFileW(strName.GetString());
        return CJMStringW();
    }
    return strName;
}

HRESULT CDocTlvStream::GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath) {
    if (ppImage == nullptr) return E_FAIL;
    auto fail = [](LPCWSTR pszText) {
        FOLIO_LOG(2, kLogTag, L"%s | %s", kGetPageData, pszText);
        return E_FAIL;
    };
    BOOL bValid = FALSE;
    if (FAILED(IsPageValid(dwIndex, &bValid)) || !bValid) {
        FOLIO_LOG(2, kLogTag, L"%s | IsPageValid(%I32u) failed", kGetPageData, dwIndex);
        return E_FAIL;
    }
    if (auto it = m_mapPageCache.find(dwIndex); it != m_mapPageCache.end()) {
        *ppImage = it->second.first.p();
        (*ppImage)->AddRef();
        if (pbsPath != nullptr) *pbsPath = SysAllocString(it->second.second.GetString());
        return S_OK;
    }
    const PageIndexEntry entry = ReadIndexEntry(m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * dwIndex);
    CTlvByteBuffer bb;
    if (!bb.Allocate(entry.dwUnzipLength)) return fail(L"bb.Allocate() failed");
    const BYTE* pRecord = m_bbBuffer.GetData() + entry.dwPosition;
    const DWORD nLength = ReadU32(pRecord + 4);
    if (nLength > MAX_VALID_UNZIP_PAGESIZE) {
        MarkPageBad(dwIndex);
        return fail(L"CommonShare::Tlv::Doc::MAX_VALID_UNZIP_PAGESIZE < pPageData->nLength");
    }
    // The record must stay inside its index entry.
    if (kRecordHeaderSize + nLength > entry.dwLength) return fail(L"dwLength < 8 + pPageData->nLength");
    ULONG ulUnzipped = bb.GetBufferSize();
    if (Util::Compress::Uncompress(bb.GetData(), &ulUnzipped, pRecord + kRecordHeaderSize, nLength) != 0 ||
        ulUnzipped != entry.dwUnzipLength) {
        MarkPageBad(dwIndex);
        return fail(L"uncompress() failed");
    }
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || FAILED(spBuffer->SetData(bb.GetData(), ulUnzipped)))
        return fail(L"CreateJMBuffer() failed");
    CJMComPtr<ImageObj> spImage;
    if (!Util::Core::CreateObject(&spImage)) return fail(L"CreateObject(ImageObj) failed");
    if (FAILED(spImage->LoadFromBuffer(spBuffer))) return fail(L"LoadFromBuffer() failed");
    CJMStringW strPath;
    if (pbsPath != nullptr) {
        strPath = WritePageFile(dwIndex, bb.GetData(), ulUnzipped);
        if (strPath.IsEmpty()) return fail(L"WriteFile() failed");
        *pbsPath = SysAllocString(strPath.GetString());
    }
    CJMComPtr<IUnknown> spUnknown = com::QueryTo<IUnknown>(spImage.p());
    m_mapPageCache[dwIndex] = {spUnknown, strPath};
    if (m_mapPageCache.size() > kPageCacheSize) m_mapPageCache.erase(m_mapPageCache.begin());
    *ppImage = spUnknown.p();
    spUnknown->AddRef();
    return S_OK;
}

std::vector<DWORD> CDocTlvStream::CachedPages() const {
    std::vector<DWORD> pages;
    for (const auto& [index, page] : m_mapPageCache) pages.push_back(index);
    return pages;
}

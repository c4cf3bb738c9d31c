#include "documents/pagefile/HttpDocTlvStream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/FolioLog.h"
#include "base/LoginKey.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "win/FileApi.h"
#include "zk/HostObjects.h"

using namespace CommonShare::Tlv::Doc;
using CommonShare::Tlv::Doc::Http::IHttpDocTlv;

namespace {

constexpr LPCWSTR kLogTag = L"Folio";
constexpr DWORD kTimerStall = 1;
constexpr DWORD kNoPosition = 0xFFFFFFFF;
constexpr DWORD kEventMask = kHttpEventConnected | kHttpEventProgress | kHttpEventComplete | kHttpEventError;

}  // namespace

CHttpDocTlvStream::CHttpDocTlvStream() {
    m_spTimer->BindOnTimer(&CHttpDocTlvStream::OnTimer);
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvStream::CHttpDocTlvStream");
}

CHttpDocTlvStream::~CHttpDocTlvStream() {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvStream::~CHttpDocTlvStream");
    CHttpDocTlvStream::Close();
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
}

HRESULT CHttpDocTlvStream::InternalQuery(REFIID riid, void** ppv) {
    if (ppv != nullptr && riid == com::IidOf<IHttpDocTlv>()) {
        *ppv = static_cast<IHttpDocTlv*>(this);
        AddRef();
        return S_OK;
    }
    return CDocTlvStream::InternalQuery(riid, ppv);
}

bool CHttpDocTlvStream::IndexEntry(int nPage, PageIndexEntry& entry) const {
    if (nPage < 0 || m_DocHeader.pPageIndexTable == nullptr || static_cast<DWORD>(nPage) >= PageCount()) return false;
    entry = ReadIndexEntry(m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * static_cast<DWORD>(nPage));
    return true;
}

void CHttpDocTlvStream::StoreIndexEntry(int nPage, const PageIndexEntry& entry) {
    WriteIndexEntry(m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * static_cast<DWORD>(nPage), entry);
}

DWORD CHttpDocTlvStream::PagePercent(int nPage) const {
    PageIndexEntry entry;
    if (!IndexEntry(nPage, entry)) return 0;
    if (entry.dwLength == 0) return 100;
    return static_cast<DWORD>(static_cast<ULONGLONG>(entry.dwValidLength) * 100 / entry.dwLength);
}

CJMComPtr<IUnknown> CHttpDocTlvStream::DecodePage(int nPage) {
    CJMComPtr<IUnknown> spImage;
    if (nPage >= 0) CDocTlvStream::GetPageData(static_cast<DWORD>(nPage), &spImage, nullptr);
    return spImage;
}

void CHttpDocTlvStream::CaculateDownloadPosition(int& nPage, DWORD& dwBegin, DWORD& dwEnd) {
    if (m_DocHeader.pPageIndexTable == nullptr || !IsComplete()) {
        nPage = kPageHeader;
        dwBegin = 0;
        dwEnd = kNoPosition;
    } else {
        BOOL bComplete = FALSE;
        if (SUCCEEDED(IsDownloadComplete(&bComplete)) && bComplete) {
            FOLIO_LOG(2, kLogTag, L"%s | IsDocComplete", L"CHttpDocTlvStream::CaculateDownloadPosition");
            nPage = kPageNothing;
            dwBegin = dwEnd = kNoPosition;
            return;
        }
        const int nAsked = nPage;
        nPage = kPageNothing;
        dwBegin = dwEnd = kNoPosition;
        const int nCount = static_cast<int>(PageCount());
        auto incomplete = [this](int i) {
            PageIndexEntry entry;
            return IndexEntry(i, entry) && entry.dwValidLength != entry.dwLength;
        };
        int nTaken = -1;
        if (nAsked < 0) {
            for (int i = 0; i < nCount && nTaken < 0; ++i)
                if (incomplete(i)) nTaken = i;
        } else if (incomplete(nAsked)) {
            nTaken = nAsked;
        }
        if (nTaken >= 0) {
            PageIndexEntry entry;
            IndexEntry(nTaken, entry);
            nPage = nTaken;
            dwBegin = static_cast<DWORD>(std::min<ULONGLONG>(static_cast<ULONGLONG>(entry.dwPosition) + entry.dwValidLength,
                                                             kNoPosition - 1));
            for (int i = nTaken; i < nCount && incomplete(i); ++i) {
                IndexEntry(i, entry);
                dwEnd = static_cast<DWORD>(
                    std::min<ULONGLONG>(static_cast<ULONGLONG>(entry.dwPosition) + entry.dwLength, kNoPosition - 1));
            }
            // An index out of order from outside never makes a range that ends before it starts.
            if (dwEnd < dwBegin) dwEnd = dwBegin;
        }
    }
    if (dwBegin != kNoPosition && dwEnd - dwBegin > kMaxRangeBytes - 1) dwEnd = dwBegin + (kMaxRangeBytes - 1);
    FOLIO_LOG(2, kLogTag, L"%s | nBegin = %I32u, nEnd = %I32u", L"CHttpDocTlvStream::CaculateDownloadPosition", dwBegin,
              dwEnd);
}

BOOL CHttpDocTlvStream::ConfigDownloader(CHttpClient* pClient, int& nPage) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvStream::ConfigDownloader");
    if (pClient == nullptr) return FALSE;
    CJMComPtr<IJMData> spLogin;
    CJMComPtr<IJMBuffer> spKey;
    if (GetLoginKeyService(spLogin) && SUCCEEDED(spLogin->GetBuffer("bufGatepass2SKey", &spKey)) && spKey) {
        std::string strKey(reinterpret_cast<const char*>(spKey->GetData()), spKey->GetSize());
        strKey = strKey.substr(0, strKey.find('\0'));
        CJMStringW strCookie;
        strCookie.Format(L"skey=%s; ", hearth::Utf8ToWide(strKey).c_str());
        strCookie.AppendFormat(L"uin=o%010lu; ", Util::Contact::GetSelfUin());
        strCookie += m_strCookie;
        // A cookie that would break its header line is not sent at all.
        pClient->SetRequestHeader(L"Cookie", strCookie.GetString());
        pClient->SetWithCookie(FALSE);
    }
    DWORD dwBegin = kNoPosition;
    DWORD dwEnd = kNoPosition;
    CaculateDownloadPosition(nPage, dwBegin, dwEnd);
    if (nPage == kPageNothing || dwBegin == kNoPosition) {
        pClient->ClearRequestHeaders();
        return FALSE;
    }
    CJMStringW strRange;
    if (dwEnd != kNoPosition && (m_dwInitializeSize == 0 || dwEnd < m_dwInitializeSize))
        strRange.Format(L"bytes=%I32u-%I32u\r\n", dwBegin, dwEnd);
    else
        strRange.Format(L"bytes=%I32u-\r\n", dwBegin);
    pClient->SetRequestHeader(L"Range", strRange.GetString());
    CJMComPtr<IJMData> spCustom;
    if (Util::Data::CreateJMData(&spCustom)) {
        spCustom->SetDWord("dwSize", dwEnd - dwBegin);
        pClient->SetCustomData(spCustom);
    }
    pClient->SetAutoResume(FALSE);
    pClient->SetUIInterface(this);
    pClient->SetEventMask(kEventMask);
    return TRUE;
}

void CHttpDocTlvStream::ResetDownload() {
    m_dwCurrentDownloadSize = 0;
    m_nCurrentDownloader = 0;
    m_nNextDownloader = -1;
    m_nRequestedPage = -1;
    m_nNextPage = -1;
    m_nGetPageRetries = 0;
    m_nState = 2;
}

void CHttpDocTlvStream::DeleteDownloader(int nSlot) {
    if ((nSlot != 0 && nSlot != 1) || m_pDownloaders[nSlot] == nullptr) return;
    CHttpClient* pClient = m_pDownloaders[nSlot];
    m_pDownloaders[nSlot] = nullptr;
    pClient->SetUIInterface(nullptr);
    pClient->Cancel();
    pClient->ClearRequestHeaders();
    delete pClient;
}

HRESULT CHttpDocTlvStream::Download(BOOL bDownload, BOOL /*bReserved*/) {
    if (!bDownload) {
        FOLIO_LOG(2, kLogTag, L"%s | bDownload = FALSE", L"CHttpDocTlvStream::Download");
        if (m_nCurrentDownloader > 1) return E_FAIL;
        DeleteDownloader(m_nCurrentDownloader);
        JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStall);
        ResetDownload();
        return E_FAIL;
    }
    FOLIO_LOG(2, kLogTag, L"%s | bDownload = TRUE", L"CHttpDocTlvStream::Download");
    const bool bNoSlots = m_nCurrentDownloader == -1 && m_nNextDownloader == -1;
    if (m_strUrl.IsEmpty()) {
        if (bNoSlots) ResetDownload();
        NotifyCallback(kDocDownloadNoAddress, 0, 0);
        return E_FAIL;
    }
    const int nSlot = m_nNextDownloader != -1 ? m_nNextDownloader : m_nCurrentDownloader;
    int nPage = m_nNextPage != -1 ? m_nNextPage : m_nCurrentDownloadingPage;
    if (nSlot > 1 || nSlot < 0) {
        if (bNoSlots) ResetDownload();
        return E_FAIL;
    }
    DeleteDownloader(nSlot);
    m_pDownloaders[nSlot] = new CHttpClient;
    if (!ConfigDownloader(m_pDownloaders[nSlot], nPage)) {
        if (bNoSlots) ResetDownload();
        return E_FAIL;
    }
    if (m_nNextPage != -1)
        m_nNextPage = nPage;
    else
        m_nCurrentDownloadingPage = nPage;
    if (m_pDownloaders[nSlot]->DownloadToBuffer(m_strUrl.GetString(), 0) != HttpStart_Started) {
        if (bNoSlots) ResetDownload();
        m_pDownloaders[nSlot]->ClearRequestHeaders();
        NotifyCallback(kDocDownloadNotStarted, 0, 0);
        return E_FAIL;
    }
    m_dwRequestStart = GetTickCount();
    m_nState = 1;
    return S_OK;
}

void CHttpDocTlvStream::SelectDownloader() {
    if (m_nNextDownloader == 0 || m_nNextDownloader == 1) DeleteDownloader(m_nNextDownloader);
    m_nNextDownloader = (m_nCurrentDownloader + 1) % 2;
}

HRESULT CHttpDocTlvStream::DownloadNext(BOOL bForPage) {
    DWORD dwBegin = kNoPosition;
    DWORD dwEnd = kNoPosition;
    CaculateDownloadPosition(bForPage ? m_nNextPage : m_nCurrentDownloadingPage, dwBegin, dwEnd);
    return Download(TRUE, FALSE);
}

HRESULT CHttpDocTlvStream::IsDownloading(BOOL* pbDownloading) {
    if (pbDownloading == nullptr) return E_FAIL;
    *pbDownloading = m_nState == 1 ? TRUE : FALSE;
    return S_OK;
}

HRESULT CHttpDocTlvStream::IsDownloadComplete(BOOL* pbComplete) {
    if (pbComplete == nullptr) return E_FAIL;
    BOOL bMarker = FALSE;
    if (FAILED(IsDocComplete(&bMarker))) return E_FAIL;
    if (!bMarker || m_DocHeader.pPageIndexTable == nullptr) {
        *pbComplete = FALSE;
        return S_OK;
    }
    *pbComplete = TRUE;
    for (DWORD i = 0; i < PageCount(); ++i) {
        const PageIndexEntry entry = ReadIndexEntry(m_DocHeader.pPageIndexTable.get() + kIndexEntrySize * i);
        if (entry.dwLength != entry.dwValidLength) *pbComplete = FALSE;
    }
    return S_OK;
}

HRESULT CHttpDocTlvStream::Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) {
    HRESULT hr = CDocTlvStream::Open(pszPath, dwFlags, pData);
    m_spDocData = pData;
    if (pData != nullptr) {
        pData->GetDWord("dwInitializeSize", &m_dwInitializeSize);
        CJMBSTR bsCookie;
        if (SUCCEEDED(pData->GetString("strCookie", &bsCookie)) && bsCookie.m_str != nullptr)
            m_strCookie = bsCookie.m_str;
        CJMBSTR bsUrl;
        if (SUCCEEDED(pData->GetString("strUrl", &bsUrl)) && bsUrl.m_str != nullptr) m_strUrl = bsUrl.m_str;
        CJMComPtr<IUnknown> spSink;
        if (SUCCEEDED(pData->GetPtr("pDocDownloadSink", &spSink)) && spSink) m_spDocSink = com::QueryTo<IDocDownloadSink>(spSink.p());
    }
    const CJMStringW strPath(pszPath == nullptr ? L"" : pszPath);
    if (FAILED(hr)) {
        // Without an expected size the new file would have one byte and never fill.
        if (m_dwInitializeSize == 0 || strPath.IsEmpty() || !m_bbBuffer.CreateMappedFile(strPath, m_dwInitializeSize + 1)) {
            if (SUCCEEDED(hr)) hr = E_FAIL;
            Close();
            FOLIO_LOG(2, kLogTag, L"%s | hrRet = %x, bstrFilePath = %s", L"CHttpDocTlvStream::Open", E_FAIL,
                      strPath.GetString());
            return E_FAIL;
        }
        m_nState = 1;
        m_nCurrentDownloadingPage = kPageHeader;
    } else {
        BOOL bComplete = FALSE;
        if (SUCCEEDED(IsDownloadComplete(&bComplete)) && bComplete) {
            m_nState = 3;
            m_nCurrentDownloadingPage = kPageNothing;
            FOLIO_LOG(2, kLogTag, L"%s | hrRet = %x, bstrFilePath = %s", L"CHttpDocTlvStream::Open", S_OK,
                      strPath.GetString());
            return S_OK;
        }
        m_nState = 1;
        if (m_dwInitializeSize == 0) m_dwInitializeSize = m_bbBuffer.GetBufferSize();
        if (m_bbBuffer.GetBufferSize() != m_dwInitializeSize) {
            m_bbBuffer.Free();
            DeleteFileW(strPath.GetString());
            ClearHeader();
            if (!m_bbBuffer.CreateMappedFile(strPath, m_dwInitializeSize + 1)) {
                m_nState = 0;
                Close();
                return E_FAIL;
            }
            m_nCurrentDownloadingPage = kPageHeader;
        } else if (IsComplete()) {
            m_nCurrentDownloadingPage = kPageResume;
            DWORD dwBegin = kNoPosition;
            DWORD dwEnd = kNoPosition;
            CaculateDownloadPosition(m_nCurrentDownloadingPage, dwBegin, dwEnd);
        } else {
            m_nCurrentDownloadingPage = kPageHeader;
        }
    }
    hr = S_OK;
    if (m_nState == 1) {
        m_nState = 0;
        m_nCurrentDownloader = 0;
        hr = Download(TRUE, FALSE);
        if (FAILED(hr)) {
            m_nState = 0;
            Close();
        }
    }
    FOLIO_LOG(2, kLogTag, L"%s | hrRet = %x, bstrFilePath = %s", L"CHttpDocTlvStream::Open", hr, strPath.GetString());
    return hr;
}

HRESULT CHttpDocTlvStream::Close() {
    DeleteDownloader(0);
    DeleteDownloader(1);
    JMTimer::EraseTimerCallback(m_spTimer.p());
    m_spDocSink.Release();
    m_spDocData.Release();
    m_spPageSink.Release();
    m_spPageData.Release();
    m_dwCurrentDownloadSize = 0;
    m_nCurrentDownloadingPage = -1;
    m_nCurrentDownloader = -1;
    m_nNextDownloader = -1;
    m_nRequestedPage = -1;
    m_nNextPage = -1;
    m_strUrl.Empty();
    m_strCookie.Empty();
    m_dwInitializeSize = 0;
    m_nState = 0;
    m_nGetPageRetries = 0;
    return CDocTlvStream::Close();
}

BOOL CHttpDocTlvStream::Save(DWORD dwLimit) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvStream::Save");
    CHttpClient* pClient = Downloader(m_nCurrentDownloader);
    if (pClient == nullptr || m_nCurrentDownloadingPage == -1 || m_bbBuffer.GetData() == nullptr) return FALSE;
    std::vector<BYTE> received;
    if (!pClient->GetDownloadedBuffer(received) || received.empty()) return FALSE;
    return SaveReceived(received, dwLimit);
}

BOOL CHttpDocTlvStream::SaveReceived(const std::vector<BYTE>& received, DWORD dwLimit) {
    if (m_nCurrentDownloadingPage == -1 || m_bbBuffer.GetData() == nullptr || received.empty()) return FALSE;
    DWORD nBufferSize = static_cast<DWORD>(std::min<std::size_t>(received.size(), kNoPosition - 1));
    if (dwLimit != 0 && dwLimit != kNoPosition) nBufferSize = std::min(nBufferSize, dwLimit);
    const DWORD dwLocalSize = m_bbBuffer.GetBufferSize();
    BYTE* pLocal = m_bbBuffer.GetData();
    if (nBufferSize <= m_dwCurrentDownloadSize || m_dwCurrentDownloadSize >= dwLocalSize) return FALSE;
    FOLIO_LOG(2, kLogTag, L"%s | m_nCurrentDownloadingPage = %d, m_dwCurrentDownloadSize = %I32u, nBufferSize = %I32u",
              L"CHttpDocTlvStream::Save", m_nCurrentDownloadingPage, m_dwCurrentDownloadSize, nBufferSize);

    if (m_nCurrentDownloadingPage < 0) {
        // The header phase's range starts at 0: the bytes go to the same offsets.
        const DWORD dwBytesToCopy = std::min(nBufferSize, dwLocalSize) - m_dwCurrentDownloadSize;
        std::memcpy(pLocal + m_dwCurrentDownloadSize, received.data() + m_dwCurrentDownloadSize, dwBytesToCopy);
        m_dwCurrentDownloadSize += dwBytesToCopy;
        FOLIO_LOG(2, kLogTag,
                  L"%s | m_nCurrentDownloadingPage = %d, m_dwCurrentDownloadSize = %I32u, nBufferSize = %I32u, "
                  L"m_bbBuffer.GetBufferSize() = %I32u, dwBytesToCopy = %I32u",
                  L"CHttpDocTlvStream::Save", m_nCurrentDownloadingPage, m_dwCurrentDownloadSize, nBufferSize,
                  dwLocalSize, dwBytesToCopy);
        const DWORD dwHave = m_dwCurrentDownloadSize;
        ULONGLONG u64HeaderEnd = kNoPosition;
        if (dwHave >= kPageCountRecordSize) {
            const DWORD dwCount = ReadU32(pLocal + kRecordHeaderSize);
            if (dwCount <= kMaxPageCount) u64HeaderEnd = FirstPageOffset(dwCount);
        }
        bool bHeaderCompleted = false;
        if (u64HeaderEnd != kNoPosition && dwHave >= u64HeaderEnd && !IsComplete()) {
            bHeaderCompleted = SUCCEEDED(LoadHeader()) && IsComplete();
        }
        if (m_DocHeader.pPageIndexTable != nullptr && u64HeaderEnd != kNoPosition && dwHave >= u64HeaderEnd) {
            ULONGLONG u64Left = dwHave - u64HeaderEnd;
            const DWORD n = PageCount();
            for (DWORD i = 0; i < n; ++i) {
                PageIndexEntry entry;
                IndexEntry(static_cast<int>(i), entry);
                entry.dwValidLength = static_cast<DWORD>(std::min<ULONGLONG>(entry.dwLength, u64Left));
                u64Left -= entry.dwValidLength;
                StoreIndexEntry(static_cast<int>(i), entry);
            }
            if (static_cast<ULONGLONG>(kPageIndexOffset) + kIndexEntrySize * static_cast<ULONGLONG>(n) <= dwLocalSize)
                std::memcpy(pLocal + kPageIndexOffset, m_DocHeader.pPageIndexTable.get(), kIndexEntrySize * n);
            FOLIO_LOG(2, kLogTag,
                      L"%s | m_nCurrentDownloadingPage = %d, m_dwCurrentDownloadSize = %I32u, nBufferSize = %I32u, "
                      L"m_bbBuffer.GetBufferSize() = %I32u, m_DocHeader.PageCount.dwTotalCount = %I32u",
                      L"CHttpDocTlvStream::Save", m_nCurrentDownloadingPage, m_dwCurrentDownloadSize, nBufferSize,
                      dwLocalSize, n);
        }
        if (bHeaderCompleted && m_nRequestedPage != -1) {
            // A page asked before the count was known and beyond the last is page 0.
            const int nPage = static_cast<DWORD>(m_nRequestedPage) < PageCount() ? m_nRequestedPage : 0;
            Download(FALSE, FALSE);
            m_nNextPage = m_nRequestedPage = nPage;
            SelectDownloader();
            DownloadNext(TRUE);
            return TRUE;
        }
        return FALSE;
    }

    if (m_DocHeader.pPageIndexTable == nullptr) return FALSE;
    for (int i = m_nCurrentDownloadingPage; i < static_cast<int>(PageCount()); ++i) {
        PageIndexEntry entry;
        IndexEntry(i, entry);
        const ULONGLONG u64EntryAt = kPageIndexOffset + kIndexEntrySize * static_cast<ULONGLONG>(i);
        if (entry.dwValidLength == entry.dwLength || u64EntryAt + kIndexEntrySize > dwLocalSize ||
            entry.dwPosition >= dwLocalSize)
            break;
        if (static_cast<ULONGLONG>(entry.dwPosition) + entry.dwValidLength >= dwLocalSize) entry.dwValidLength = 0;
        const ULONGLONG u64At = static_cast<ULONGLONG>(entry.dwPosition) + entry.dwValidLength;
        DWORD dwSizeToCopy = std::min(nBufferSize - m_dwCurrentDownloadSize,
                                      entry.dwLength > entry.dwValidLength ? entry.dwLength - entry.dwValidLength : 0);
        // Every copy stays inside the local data.
        dwSizeToCopy = static_cast<DWORD>(std::min<ULONGLONG>(dwSizeToCopy, dwLocalSize - u64At));
        std::memcpy(pLocal + u64At, received.data() + m_dwCurrentDownloadSize, dwSizeToCopy);
        m_dwCurrentDownloadSize += dwSizeToCopy;
        entry.dwValidLength += dwSizeToCopy;
        FOLIO_LOG(2, kLogTag,
                  L"%s | i = %d, m_nCurrentDownloadingPage = %d, m_dwCurrentDownloadSize = %I32u, nBufferSize = %I32u, "
                  L"m_bbBuffer.GetBufferSize() = %I32u, dwSizeToCopy = %I32u",
                  L"CHttpDocTlvStream::Save", i, m_nCurrentDownloadingPage, m_dwCurrentDownloadSize, nBufferSize,
                  dwLocalSize, dwSizeToCopy);
        StoreIndexEntry(i, entry);
        WriteIndexEntry(pLocal + u64EntryAt, entry);
        FOLIO_LOG(2, kLogTag, L"%s | i = %d, nPageIndexPos = %d", L"CHttpDocTlvStream::Save", i,
                  static_cast<int>(u64EntryAt));
        if (m_dwCurrentDownloadSize >= nBufferSize || u64At + dwSizeToCopy >= dwLocalSize || dwSizeToCopy == 0) break;
    }
    return FALSE;
}

int CHttpDocTlvStream::SlotOf(CHttpClient* pClient) const {
    for (int i = 0; i < 2; ++i)
        if (pClient != nullptr && m_pDownloaders[i] == pClient) return i;
    return -1;
}

bool CHttpDocTlvStream::TakeOver(int nSlot) {
    if (nSlot < 0) return false;
    if (nSlot == m_nCurrentDownloader) return true;
    if (nSlot != m_nNextDownloader) return false;
    const int nPage = m_nRequestedPage;
    Download(FALSE, FALSE);
    m_nCurrentDownloader = m_nNextDownloader = nSlot;
    m_nCurrentDownloadingPage = m_nRequestedPage = m_nNextPage = nPage;
    m_nState = 1;
    return true;
}

void CHttpDocTlvStream::SetStallTimer() {
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStall);
    JMTimer::SetTimeout(kStallMs, m_spTimer.p(), kTimerStall);
}

HRESULT CHttpDocTlvStream::OnConnected(CHttpClient* pClient) {
    FOLIO_LOG(2, kLogTag, L"%s | nDownloaderIndex = %d", L"CHttpDocTlvStream::OnConnected", SlotOf(pClient));
    SetStallTimer();
    if (m_nNextDownloader != -1 && m_nCurrentDownloader != -1 && m_nNextDownloader != m_nCurrentDownloader) {
        TakeOver(m_nNextDownloader);
        SetStallTimer();
    }
    return S_OK;
}

HRESULT CHttpDocTlvStream::OnProgress(CHttpClient* pClient, DWORD dwProgress, DWORD dwProgressMax) {
    const int nSlot = SlotOf(pClient);
    FOLIO_LOG(2, kLogTag, L"%s | nDownloaderIndex = %d", L"CHttpDocTlvStream::OnProgress", nSlot);
    FOLIO_LOG(2, kLogTag, L"%s | dwProgress = %I32u, dwProgressMax = %I32u", L"CHttpDocTlvStream::OnProgress", dwProgress,
              dwProgressMax);
    if (!TakeOver(nSlot)) return S_OK;
    SetStallTimer();
    DWORD dwSize = m_dwInitializeSize;
    CJMComPtr<IJMData> spCustom;
    if (pClient->GetCustomData(&spCustom)) spCustom->GetDWord("dwSize", &dwSize);
    if (dwSize != 0 && dwProgress >= dwSize) {
        if (spCustom) spCustom->SetBool("bRequestComplete", TRUE);
        FinishRequest(0, dwProgress, dwProgress, dwSize);
    }
    return S_OK;
}

void CHttpDocTlvStream::FinishRequest(DWORD dwCode, DWORD dwSaveLimit, DWORD dwProgress, DWORD dwProgressMax) {
    // A header completed by this request may have turned the fetch to a requested page.
    const bool bTurned = dwCode == 0 && Save(dwSaveLimit);
    // The page request stays until it is answered.
    const int nRequested = m_nRequestedPage;
    if (!bTurned) Download(FALSE, FALSE);
    m_nRequestedPage = nRequested;
    const int nNext = m_nNextDownloader;
    NotifyCallback(dwCode, dwProgress, dwProgressMax);
    // Answering the page request must not orphan the client the turn just started.
    if (bTurned && m_nNextDownloader == -1 && Downloader(nNext) != nullptr) m_nNextDownloader = nNext;
    // A failed answer is not asked again at once: the stream stays stopped, as after an error.
    if (dwCode == 0 && !bTurned) DownloadNext(FALSE);
}

HRESULT CHttpDocTlvStream::OnDownloadComplete(CHttpClient* pClient, DWORD dwErrorCode) {
    const int nSlot = SlotOf(pClient);
    FOLIO_LOG(2, kLogTag, L"%s | nDownloaderIndex = %d", L"CHttpDocTlvStream::OnDownloadComplete", nSlot);
    FOLIO_LOG(2, kLogTag, L"%s | dwErrorCode = %I32u", L"CHttpDocTlvStream::OnDownloadComplete", dwErrorCode);
    if (!TakeOver(nSlot)) return S_OK;
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStall);
    DWORD dwSize = m_dwInitializeSize;
    BOOL bRequestComplete = FALSE;
    CJMComPtr<IJMData> spCustom;
    if (pClient->GetCustomData(&spCustom)) {
        spCustom->GetDWord("dwSize", &dwSize);
        spCustom->GetBool("bRequestComplete", &bRequestComplete);
    }
    FinishRequest(bRequestComplete ? 0 : dwErrorCode, dwSize, dwSize, dwSize);
    return S_OK;
}

HRESULT CHttpDocTlvStream::OnError(CHttpClient* pClient, DWORD dwCode) {
    FOLIO_LOG(2, kLogTag, L"%s | nDownloaderIndex = %d", L"CHttpDocTlvStream::OnError", SlotOf(pClient));
    FOLIO_LOG(2, kLogTag, L"%s | dwCode = %I32u", L"CHttpDocTlvStream::OnError", dwCode);
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStall);
    Download(FALSE, FALSE);
    NotifyCallback(dwCode, 0, 0);
    return S_OK;
}

HRESULT CHttpDocTlvStream::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerStall) return S_OK;
    CJMComPtr<IDocDownloadSink> spSink = m_spPageSink;
    CJMComPtr<IJMData> spData = m_spPageData;
    const int nPage = m_nRequestedPage;
    Download(FALSE, FALSE);
    if (nPage != -1) {
        CJMComPtr<IUnknown> spImage;
        GetPageData(static_cast<DWORD>(nPage), &spImage, nullptr, spSink, spData);
        if (spImage) {
            m_spPageSink = spSink;
            m_spPageData = spData;
            m_nRequestedPage = nPage;
            NotifyCallback(0, 0, 0);
            return S_OK;
        }
    }
    if (FAILED(Download(TRUE, FALSE))) NotifyCallback(kDocDownloadRestartFailed, 0, 0);
    return S_OK;
}

HRESULT CHttpDocTlvStream::GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath, IDocDownloadSink* pSink,
                                       IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvStream::GetPageData");
    if (ppImage == nullptr) return E_FAIL;
    // Before the header is in the count is not known: a page asked then stays that page.
    DWORD dwCount = 0;
    const bool bCountKnown = SUCCEEDED(GetTotalPageCount(&dwCount));
    if (bCountKnown ? dwIndex >= dwCount : dwIndex >= kMaxPageCount) {
        FOLIO_LOG(2, kLogTag, L"%s | nPageIndex >= nPageCount, Set to 0 | nPageIndex = %I32u, nPageCount = %I32u",
                  L"CHttpDocTlvStream::GetPageData", dwIndex, dwCount);
        dwIndex = 0;
    }
    const HRESULT hr = CDocTlvStream::GetPageData(dwIndex, ppImage, pbsPath);
    if (*ppImage != nullptr) {
        if (pData != nullptr) pData->SetDWord("dwDownloadTime", 0);
        return hr;
    }
    const int nPage = static_cast<int>(std::min<DWORD>(dwIndex, kMaxPageCount));
    if (nPage == m_nRequestedPage) return S_FALSE;
    m_spPageSink = pSink;
    m_spPageData = pData;
    m_nGetPageRetries = 0;
    m_nRequestedPage = m_nNextPage = nPage;
    if (IsComplete()) {
        SelectDownloader();
        DownloadNext(TRUE);
    } else if (m_pDownloaders[0] == nullptr && m_pDownloaders[1] == nullptr) {
        SelectDownloader();
        DownloadNext(TRUE);
    }
    return S_FALSE;
}

void CHttpDocTlvStream::NotifyCallback(DWORD dwErrorCode, DWORD dwProgress, DWORD dwProgressMax) {
    FOLIO_LOG(2, kLogTag, L"%s | dwErrorCode = %I32u", L"CHttpDocTlvStream::NotifyCallback", dwErrorCode);
    const DWORD dwTime = GetTickCount() - m_dwRequestStart;
    if (m_spDocData) m_spDocData->SetDWord("dwDownloadTime", dwTime);
    if (m_spPageData) m_spPageData->SetDWord("dwDownloadTime", dwTime);

    if (m_spDocSink && m_spDocSink.p() != m_spPageSink.p()) {
        CJMComPtr<IDocDownloadSink> spSink = m_spDocSink;
        const int nPage = m_nCurrentDownloadingPage < 0 ? kPageResume : m_nCurrentDownloadingPage;
        if (m_spDocData) m_spDocData->SetDWord("dwPageNum", static_cast<DWORD>(nPage));
        if (dwErrorCode != 0) {
            spSink->OnDocDownloadComplete(nPage, dwErrorCode, m_spDocData);
        } else if (nPage < 0) {
            if (dwProgressMax != 0 && dwProgress >= dwProgressMax)
                spSink->OnDocDownloadComplete(kPageResume, 0, m_spDocData);
            else
                spSink->OnDocDownloadProgress(
                    kPageResume,
                    static_cast<DWORD>(static_cast<ULONGLONG>(dwProgress) * 100 /
                                       (dwProgressMax == 0 ? 0xFFFFFFFFull : dwProgressMax)),
                    m_spDocData);
        } else {
            const DWORD dwPercent = PagePercent(nPage);
            if (dwPercent >= 100) {
                if (CJMComPtr<IUnknown> spImage = DecodePage(nPage)) {
                    if (!m_spDocData) Util::Data::CreateJMData(&m_spDocData);
                    if (m_spDocData) m_spDocData->SetPtr("pTexture", spImage);
                    spSink->OnDocDownloadComplete(nPage, 0, m_spDocData);
                }
            } else {
                spSink->OnDocDownloadProgress(nPage, dwPercent, m_spDocData);
            }
        }
        return;
    }
    if (!m_spPageSink || m_nRequestedPage == -1 || m_DocHeader.pPageIndexTable == nullptr) return;
    const int nPage = m_nRequestedPage;
    if (m_spPageData) m_spPageData->SetDWord("dwPageNum", static_cast<DWORD>(nPage));
    if (dwErrorCode != 0) {
        CJMComPtr<IDocDownloadSink> spSink = std::move(m_spPageSink);
        m_nRequestedPage = -1;
        spSink->OnDocDownloadComplete(nPage, dwErrorCode, m_spPageData);
        return;
    }
    const DWORD dwPercent = PagePercent(nPage);
    if (dwPercent < 100) {
        m_spPageSink->OnDocDownloadProgress(nPage, dwPercent, m_spPageData);
        return;
    }
    CJMComPtr<IDocDownloadSink> spSink = std::move(m_spPageSink);
    CJMComPtr<IJMData> spData = std::move(m_spPageData);
    m_nNextDownloader = m_nRequestedPage = m_nNextPage = -1;
    CJMComPtr<IUnknown> spImage;
    const int nRetries = m_nGetPageRetries;
    if (nRetries < kMaxGetPageRetries) {
        FOLIO_LOG(2, kLogTag, L"%s | m_nGetPageRetries = %d", L"CHttpDocTlvStream::NotifyCallback", nRetries);
        GetPageData(static_cast<DWORD>(nPage), &spImage, nullptr, spSink, spData);
        m_nGetPageRetries = nRetries;
    } else {
        spImage = DecodePage(nPage);
    }
    if (!spImage && m_nGetPageRetries < kMaxGetPageRetries) {
        ++m_nGetPageRetries;
        return;
    }
    m_nGetPageRetries = 0;
    if (spImage && spData) spData->SetPtr("pTexture", spImage);
    spSink->OnDocDownloadComplete(nPage, 0, spData);
}

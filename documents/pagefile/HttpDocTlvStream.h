// A page file fetched over HTTP in byte ranges straight into a local mapped file of the final
// size: the header first, then the pages in order, jumping to a page asked for. The progress
// of every page stays in the local file's own index, so a later open resumes.
#pragma once

#include <vector>

#include "FolioAbility.h"
#include "base/JMTimerCallback.h"
#include "documents/pagefile/DocTlvStream.h"
#include "hearth/HttpClient.h"

namespace CommonShare::Tlv::Doc::Http {

struct IHttpDocTlv : IUnknown {
    virtual ~IHttpDocTlv() = default;
    // TRUE starts the next request, FALSE stops; the second argument is not read.
    virtual HRESULT STDMETHODCALLTYPE Download(BOOL bDownload, BOOL bReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsDownloading(BOOL* pbDownloading) = 0;
    // The page now (S_OK), or later through the sink (S_FALSE).
    virtual HRESULT STDMETHODCALLTYPE GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath,
                                                  IDocDownloadSink* pSink, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsDownloadComplete(BOOL* pbComplete) = 0;
};

}  // namespace CommonShare::Tlv::Doc::Http

FOLIO_DECLARE_IID(CommonShare::Tlv::Doc::Http::IHttpDocTlv, "{D616BE73-5C0D-4D86-B188-8EE6B43FE857}");

class CHttpDocTlvStream : public CommonShare::Tlv::Doc::Http::IHttpDocTlv,
                          public CDocTlvStream,
                          public CJMHttpDownloadSink {
public:
    // At most this many bytes a request.
    static constexpr DWORD kMaxRangeBytes = 0x40000;
    static constexpr DWORD kStallMs = 15000;
    static constexpr int kMaxGetPageRetries = 10;
    // Phases of m_nCurrentDownloadingPage besides page indexes.
    static constexpr int kPageHeader = -5;
    static constexpr int kPageResume = -2;
    static constexpr int kPageNothing = -3;

    CHttpDocTlvStream();
    ~CHttpDocTlvStream() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return InternalQuery(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CDispathing::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CDispathing::Release(); }

    // The bag's "dwInitializeSize" (0: the local file's size), "strUrl", "strCookie" and
    // "pDocDownloadSink"; starts fetching unless the local file is complete.
    HRESULT STDMETHODCALLTYPE Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Close() override;

    HRESULT STDMETHODCALLTYPE Download(BOOL bDownload, BOOL bReserved) override;
    HRESULT STDMETHODCALLTYPE IsDownloading(BOOL* pbDownloading) override;
    HRESULT STDMETHODCALLTYPE GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath) override {
        return CDocTlvStream::GetPageData(dwIndex, ppImage, pbsPath);
    }
    HRESULT STDMETHODCALLTYPE GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath, IDocDownloadSink* pSink,
                                          IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE IsDownloadComplete(BOOL* pbComplete) override;

    // Stores the received bytes of the finished request, at most `dwLimit` of them (0 or
    // 0xFFFFFFFF: all); public for the tests that feed it bytes of their own. TRUE when the
    // header it completed turned the fetch to the requested page.
    BOOL Save(DWORD dwLimit);
    // The same with the received bytes given, for the page at the phase's start (a page index
    // or kPageHeader); a caller outside the stream lends the local data with SetData first.
    BOOL SaveReceived(int nPage, const std::vector<BYTE>& received, DWORD dwLimit) {
        m_nCurrentDownloadingPage = nPage;
        m_dwCurrentDownloadSize = 0;
        return SaveReceived(received, dwLimit);
    }

    int CurrentDownloadingPage() const { return m_nCurrentDownloadingPage; }
    int State() const { return m_nState; }
    // The client of a slot (0 or 1), null when none.
    CHttpClient* Downloader(int nSlot) const { return nSlot == 0 || nSlot == 1 ? m_pDownloaders[nSlot] : nullptr; }

protected:
    HRESULT InternalQuery(REFIID riid, void** ppv) override;

    HRESULT OnConnected(CHttpClient* pClient) override;
    HRESULT OnProgress(CHttpClient* pClient, DWORD dwProgress, DWORD dwProgressMax) override;
    HRESULT OnDownloadComplete(CHttpClient* pClient, DWORD dwErrorCode) override;
    HRESULT OnError(CHttpClient* pClient, DWORD dwCode) override;
    HRESULT OnTimer(DWORD dwTimerId);

private:
    BOOL SaveReceived(const std::vector<BYTE>& received, DWORD dwLimit);
    void CaculateDownloadPosition(int& nPage, DWORD& dwBegin, DWORD& dwEnd);
    BOOL ConfigDownloader(CHttpClient* pClient, int& nPage);
    void ResetDownload();
    void DeleteDownloader(int nSlot);
    void SelectDownloader();
    HRESULT DownloadNext(BOOL bForPage);
    // The end of a request: saves what came (code 0), stops, tells the sinks, goes on.
    void FinishRequest(DWORD dwCode, DWORD dwSaveLimit, DWORD dwProgress, DWORD dwProgressMax);
    void NotifyCallback(DWORD dwErrorCode, DWORD dwProgress, DWORD dwProgressMax);
    int SlotOf(CHttpClient* pClient) const;
    // The take-over rule: FALSE for a call that is to be ignored.
    bool TakeOver(int nSlot);
    void SetStallTimer();
    // A copy of the page's index entry; FALSE without one.
    bool IndexEntry(int nPage, CommonShare::Tlv::Doc::PageIndexEntry& entry) const;
    void StoreIndexEntry(int nPage, const CommonShare::Tlv::Doc::PageIndexEntry& entry);
    DWORD PagePercent(int nPage) const;
    // The page decoded, or null.
    CJMComPtr<IUnknown> DecodePage(int nPage);

    CHttpClient* m_pDownloaders[2] = {nullptr, nullptr};
    CJMComPtr<IDocDownloadSink> m_spDocSink;
    CJMComPtr<IJMData> m_spDocData;
    CJMComPtr<IDocDownloadSink> m_spPageSink;
    CJMComPtr<IJMData> m_spPageData;
    int m_nCurrentDownloadingPage = -1;
    int m_nCurrentDownloader = -1;
    int m_nNextDownloader = -1;
    int m_nRequestedPage = -1;
    int m_nNextPage = -1;
    int m_nGetPageRetries = 0;
    DWORD m_dwRequestStart = 0;
    CJMTimerCallbackPtr<CHttpDocTlvStream> m_spTimer{this};
    CJMStringW m_strUrl;
    CJMStringW m_strCookie;
    DWORD m_dwInitializeSize = 0;
    int m_nState = 0;
    DWORD m_dwCurrentDownloadSize = 0;
};

// The page-file reader: checks the header, tells which pages are present and decodes one
// page into a host image object, keeping the last 25 decoded pages.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "documents/pagefile/PageFileFormat.h"
#include "documents/pagefile/TlvStream.h"

class CDocTlvStream : public CommonShare::Tlv::Doc::IDocTlv, public CTlvStream {
public:
    static constexpr std::size_t kPageCacheSize = 25;

    CDocTlvStream() = default;
    ~CDocTlvStream() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return InternalQuery(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CDispathing::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CDispathing::Release(); }

    HRESULT STDMETHODCALLTYPE Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Close() override;

    HRESULT STDMETHODCALLTYPE LoadHeader() override;
    HRESULT STDMETHODCALLTYPE IsDocComplete(BOOL* pbDone) override;
    HRESULT STDMETHODCALLTYPE IsPageValid(DWORD dwIndex, BOOL* pbValid) override;
    HRESULT STDMETHODCALLTYPE GetTotalPageCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath) override;

    // The pages held decoded, by index.
    std::vector<DWORD> CachedPages() const;

protected:
    HRESULT InternalQuery(REFIID riid, void** ppv) override;

    struct DocHeader {
        BYTE pageCount[CommonShare::Tlv::Doc::kPageCountRecordSize] = {};
        BYTE docAttributes[CommonShare::Tlv::Doc::kDocAttributesRecordSize] = {};
        std::unique_ptr<BYTE[]> pPageIndexTable;
        BYTE docId[CommonShare::Tlv::Doc::kDocIdRecordSize] = {};
    };

    DWORD PageCount() const;
    // The completion marker is in the header copy.
    bool IsComplete() const;

    void ClearHeader();

    DocHeader m_DocHeader;

private:
    BOOL ReadExactly(BYTE* pDest, DWORD dwSize);
    // Sets the entry's valid length to 0 in the copy and in the data.
    void MarkPageBad(DWORD dwIndex);
    // Writes the page image to its file in the temporary folder; the file name, or empty.
    CJMStringW WritePageFile(DWORD dwIndex, const BYTE* pData, DWORD dwSize);

    std::map<DWORD, std::pair<CJMComPtr<IUnknown>, CJMStringW>> m_mapPageCache;
};

#include "documents/pagefile/TlvStream.h"

#include <algorithm>
#include <cstring>

CTlvStream::~CTlvStream() { CTlvStream::Close(); }

HRESULT CTlvStream::InternalQuery(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_NOTIMPL;
    *ppv = nullptr;
    if (riid == com::IidOf<CommonShare::Tlv::ITlv>()) {
        *ppv = static_cast<CommonShare::Tlv::ITlv*>(this);
    } else if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IDispatch>()) {
        *ppv = static_cast<IDispatch*>(static_cast<CDispathing*>(this));
    } else {
        return E_NOTIMPL;
    }
    AddRef();
    return S_OK;
}

HRESULT CTlvStream::Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) {
    if (pszPath == nullptr || *pszPath == L'\0') return E_FAIL;
    Close();
    const CJMStringW strPath(pszPath);
    if (m_bbBuffer.MapFile(strPath)) return S_OK;
    if ((dwFlags & 0x3) == 0) return E_FAIL;
    DWORD dwSize = 0;
    if (pData != nullptr) pData->GetDWord("dwInitializeSize", &dwSize);
    return m_bbBuffer.CreateMappedFile(strPath, dwSize) ? S_OK : E_FAIL;
}

HRESULT CTlvStream::SetData(BYTE* pData, DWORD dwSize) {
    if (pData == nullptr || dwSize == 0) return E_FAIL;
    Close();
    m_bbBuffer.Attach(pData, dwSize, FALSE);
    return S_OK;
}

HRESULT CTlvStream::Close() {
    m_bbBuffer.Free();
    m_dwPosition = 0;
    return S_OK;
}

DWORD CTlvStream::TransferSize(const void* pMemory, DWORD dwMemorySize, DWORD dwCount) const {
    if (pMemory == nullptr || dwMemorySize == 0 || dwCount == 0) return 0;
    if (m_bbBuffer.GetData() == nullptr || m_dwPosition >= m_bbBuffer.GetBufferSize()) return 0;
    return std::min({dwMemorySize, dwCount, m_bbBuffer.GetBufferSize() - m_dwPosition});
}

HRESULT CTlvStream::Read(BYTE* pDest, DWORD dwDestSize, DWORD dwCount, DWORD* pdwDone) {
    const DWORD n = TransferSize(pDest, dwDestSize, dwCount);
    if (n == 0) return E_FAIL;
    std::memcpy(pDest, m_bbBuffer.GetData() + m_dwPosition, n);
    m_dwPosition += n;
    if (pdwDone != nullptr) *pdwDone = n;
    return S_OK;
}

HRESULT CTlvStream::Write(const BYTE* pSource, DWORD dwSourceSize, DWORD dwCount, DWORD* pdwDone) {
    const DWORD n = TransferSize(pSource, dwSourceSize, dwCount);
    if (n == 0) return E_FAIL;
    std::memcpy(m_bbBuffer.GetData() + m_dwPosition, pSource, n);
    m_dwPosition += n;
    if (pdwDone != nullptr) *pdwDone = n;
    return S_OK;
}

HRESULT CTlvStream::IsEnd(BOOL* pbEnd) {
    if (pbEnd == nullptr || m_bbBuffer.GetData() == nullptr) return E_FAIL;
    *pbEnd = m_dwPosition >= m_bbBuffer.GetBufferSize() ? TRUE : FALSE;
    return S_OK;
}

HRESULT CTlvStream::Seek(DWORD dwPosition) {
    if (m_bbBuffer.GetData() == nullptr || dwPosition >= m_bbBuffer.GetBufferSize()) return E_FAIL;
    m_dwPosition = dwPosition;
    return S_OK;
}

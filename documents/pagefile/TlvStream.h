// A reference-counted stream over one byte buffer with a cursor. Made with new (one reference
// after construction); the last Release deletes it.
#pragma once

#include <atomic>

#include "com/ComObject.h"
#include "documents/pagefile/Tlv.h"
#include "documents/pagefile/TlvByteBuffer.h"

// The automation face of the streams; it keeps the reference count. Its dispatch methods
// serve no caller of the plug-in.
class CDispathing : public com::IDispatchImpl<IDispatch> {
public:
    virtual ~CDispathing() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return InternalQuery(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_dwRef.fetch_add(1) + 1; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = m_dwRef.fetch_sub(1) - 1;
        if (n == 0) delete this;
        return n;
    }

protected:
    virtual HRESULT InternalQuery(REFIID riid, void** ppv) = 0;

private:
    std::atomic<ULONG> m_dwRef{1};
};

class CTlvStream : public CDispathing, public CommonShare::Tlv::ITlv {
public:
    CTlvStream() = default;
    ~CTlvStream() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return InternalQuery(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CDispathing::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CDispathing::Release(); }

    HRESULT STDMETHODCALLTYPE Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetData(BYTE* pData, DWORD dwSize) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE Read(BYTE* pDest, DWORD dwDestSize, DWORD dwCount, DWORD* pdwDone) override;
    HRESULT STDMETHODCALLTYPE Write(const BYTE* pSource, DWORD dwSourceSize, DWORD dwCount, DWORD* pdwDone) override;
    HRESULT STDMETHODCALLTYPE IsEnd(BOOL* pbEnd) override;
    HRESULT STDMETHODCALLTYPE Seek(DWORD dwPosition) override;

    const CTlvByteBuffer& Buffer() const { return m_bbBuffer; }

protected:
    HRESULT InternalQuery(REFIID riid, void** ppv) override;
    // The bytes a transfer at the position may move; 0 when it must fail.
    DWORD TransferSize(const void* pMemory, DWORD dwMemorySize, DWORD dwCount) const;

    DWORD m_dwPosition = 0;
    CTlvByteBuffer m_bbBuffer;
};

// The byte buffer behind Util::Data::CreateJMBuffer.
//
// Holds its own storage, or lends outside memory between Attach and Detach: while lent,
// GetData is the lent memory and writes go there. A Resize within the lent size keeps
// lending; SetData, Append or a Resize beyond it copy into owned storage and stop
// lending. Detach always leaves empty owned storage. Bytes added by a Resize are zero.
// Not locked: one owner at a time, as with the memory GetData hands out.
#pragma once

#include <vector>

#include "com/ComObject.h"
#include "hearth/JMData.h"

class CJMBufferImpl : public com::CComObjectRootEx, public IJMBuffer {
public:
    FOLIO_COM_MAP(CJMBufferImpl, IJMBuffer)

    // A new empty buffer with one reference.
    static HRESULT Create(IJMBuffer** out);

    // Null while empty.
    BYTE* STDMETHODCALLTYPE GetData() override;
    DWORD STDMETHODCALLTYPE GetSize() override;
    // E_POINTER for null data with a non-zero size; E_INVALIDARG past 4 GiB in all.
    HRESULT STDMETHODCALLTYPE SetData(const BYTE* data, DWORD size) override;
    HRESULT STDMETHODCALLTYPE Append(const BYTE* data, DWORD size) override;
    HRESULT STDMETHODCALLTYPE Resize(DWORD size) override;
    HRESULT STDMETHODCALLTYPE Attach(BYTE* data, DWORD size) override;
    HRESULT STDMETHODCALLTYPE Detach() override;

private:
    bool Lent() const { return m_lent != nullptr; }

    std::vector<BYTE> m_owned;
    BYTE* m_lent = nullptr;
    DWORD m_lentSize = 0;  // the size given to Attach
    DWORD m_size = 0;      // the visible size while lent
};

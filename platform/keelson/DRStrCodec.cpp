/*
 * Turns chosen fields of a data bag into one line of text. DRCodecStr sets up the run and calls
 * the derived codec's field list, which calls CodeDRStrField once per field to append to the
 * shared text. That state lives in the object, so one codec handles one bag at a time. The object
 * counts its own references and deletes itself at zero.
 */
#include "keelson/DRStrCodec.h"

#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"

CDRStrCodecBase::CDRStrCodecBase() = default;
CDRStrCodecBase::~CDRStrCodecBase() = default;

HRESULT STDMETHODCALLTYPE CDRStrCodecBase::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != com::IidOf<IUnknown>() && riid != com::IidOf<IDRStrCodec>()) return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IDRStrCodec*>(this);
    return S_OK;
}

ULONG STDMETHODCALLTYPE CDRStrCodecBase::AddRef() { return m_cRef.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG STDMETHODCALLTYPE CDRStrCodecBase::Release() {
    // Acquire-release ordering makes other threads' earlier work on the object visible to the
    // thread that deletes it. The count is kept in n because members are gone after the delete.
    const ULONG n = m_cRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0) delete this;
    return n;
}

HRESULT STDMETHODCALLTYPE CDRStrCodecBase::DRCodecStr(IJMData* pData, BSTR* pbsText) {
    if (pbsText == nullptr) return E_POINTER;
    *pbsText = nullptr;
    if (pData == nullptr) return E_INVALIDARG;
    // A set bag pointer means a run is in progress; a nested call from the field list is refused
    // before it can wipe the text built so far.
    if (m_pData != nullptr) return E_UNEXPECTED;
    // Borrowed without a reference, so the caller must keep the bag alive during the call.
    m_pData = pData;
    m_text.clear();
    m_bFirst = true;
    const HRESULT hr = CodeDRStrFieldList();
    // Reset before the result is checked; otherwise one failed run would make later calls return
    // E_UNEXPECTED.
    m_pData = nullptr;
    if (FAILED(hr)) return hr;
    *pbsText = SysAllocString(m_text.c_str());
    return *pbsText != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CDRStrCodecBase::CodeDRStrField(LPCSTR pszName) {
    if (m_pData == nullptr) return E_UNEXPECTED;
    if (pszName == nullptr) return E_INVALIDARG;
    // The separator goes in before the type lookup, so a missing field keeps its place: 5, a
    // missing field and "x" give "5||x". A flag is used because m_text is still empty after an
    // empty first field.
    if (!m_bFirst) m_text += L'|';
    m_bFirst = false;
    INT type = 0;
    if (FAILED(m_pData->GetFieldType(pszName, &type))) return S_OK;
    CJMStringW part;
    switch (type) {
        case JMDT_Bool:
        case JMDT_Int: {
            INT v = 0;
            // A Bool is read into an INT and printed as a number, not as a word.
            if (type == JMDT_Bool) m_pData->GetBool(pszName, &v);
            else m_pData->GetInt(pszName, &v);
            part.Format(L"%d", v);
            break;
        }
        case JMDT_Byte: {
            BYTE v = 0;
            m_pData->GetByte(pszName, &v);
            // Widened to DWORD to match the unsigned argument that %u reads.
            part.Format(L"%u", static_cast<DWORD>(v));
            break;
        }
        case JMDT_Word: {
            WORD v = 0;
            m_pData->GetWord(pszName, &v);
            part.Format(L"%u", static_cast<DWORD>(v));
            break;
        }
        case JMDT_DWord: {
            DWORD v = 0;
            m_pData->GetDWord(pszName, &v);
            part.Format(L"%u", v);
            break;
        }
        case JMDT_UInt64: {
            ULONGLONG v = 0;
            m_pData->GetUInt64(pszName, &v);
            part.Format(L"%I64u", v);
            break;
        }
        case JMDT_Int64: {
            LONGLONG v = 0;
            m_pData->GetInt64(pszName, &v);
            part.Format(L"%I64d", v);
            break;
        }
        case JMDT_String: {
            CJMBSTR bs;
            m_pData->GetString(pszName, &bs);
            if (bs.m_str != nullptr) part = bs.m_str;
            break;
        }
        default: break;  // other kinds have no text
    }
    m_text += part.str();
    return S_OK;
}

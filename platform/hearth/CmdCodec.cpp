#include "hearth/CmdCodec.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "hearth/CmdCodecSim.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"

namespace {

int WidthOf(JM_DATA_TYPE type) {
    switch (type) {
        case JM_DATA_TYPE_BYTE:
        case JM_DATA_TYPE_CHAR: return 1;
        case JM_DATA_TYPE_WORD: return 2;
        case JM_DATA_TYPE_DWORD:
        case JM_DATA_TYPE_INT: return 4;
        case JM_DATA_TYPE_UINT64: return 8;
    }
    return 0;
}

int WidthOf(CMDFIELDTYPE kind) {
    switch (kind) {
        case CMDFIELDTYPE_LENHEAD_BYTE: return 1;
        case CMDFIELDTYPE_LENHEAD_WORD: return 2;
        case CMDFIELDTYPE_LENHEAD_DWORD: return 4;
    }
    return 0;
}

void PutBigEndian(std::string& out, ULONGLONG value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The longest text or buffer a length head of width bytes can count.
ULONGLONG MaxLengthOf(int width) { return (ULONGLONG{1} << (8 * width)) - 1; }

ULONGLONG GetBigEndian(const BYTE* bytes, int width) {
    ULONGLONG value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes[i];
    return value;
}

ULONGLONG ReadNumber(IJMData* pData, LPCSTR pszName, JM_DATA_TYPE type) {
    switch (type) {
        case JM_DATA_TYPE_BYTE:
        case JM_DATA_TYPE_CHAR: {
            BYTE v = 0;
            pData->GetByte(pszName, &v);
            return v;
        }
        case JM_DATA_TYPE_INT: {
            INT v = 0;
            pData->GetInt(pszName, &v);
            return static_cast<DWORD>(v);
        }
        case JM_DATA_TYPE_WORD: {
            WORD v = 0;
            pData->GetWord(pszName, &v);
            return v;
        }
        case JM_DATA_TYPE_DWORD: {
            DWORD v = 0;
            pData->GetDWord(pszName, &v);
            return v;
        }
        case JM_DATA_TYPE_UINT64: {
            ULONGLONG v = 0;
            pData->GetUInt64(pszName, &v);
            return v;
        }
    }
    return 0;
}

HRESULT WriteNumber(IJMData* pData, LPCSTR pszName, JM_DATA_TYPE type, ULONGLONG value) {
    switch (type) {
        case JM_DATA_TYPE_BYTE:
        case JM_DATA_TYPE_CHAR: return pData->SetByte(pszName, static_cast<BYTE>(value));
        case JM_DATA_TYPE_INT: return pData->SetInt(pszName, static_cast<INT>(static_cast<DWORD>(value)));
        case JM_DATA_TYPE_WORD: return pData->SetWord(pszName, static_cast<WORD>(value));
        case JM_DATA_TYPE_DWORD: return pData->SetDWord(pszName, static_cast<DWORD>(value));
        case JM_DATA_TYPE_UINT64: return pData->SetUInt64(pszName, value);
    }
    return E_INVALIDARG;
}

// UTF-16 code units, big-endian, of a wide text (a code point past the 16-bit plane as a pair).
std::string Utf16BigEndian(const std::wstring& text) {
    std::string out;
    for (wchar_t ch : text) {
        auto c = static_cast<std::uint32_t>(ch);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            PutBigEndian(out, 0xD800 + (c >> 10), 2);
            PutBigEndian(out, 0xDC00 + (c & 0x3FF), 2);
        } else {
            PutBigEndian(out, c, 2);
        }
    }
    return out;
}

// The reverse; an odd last byte is dropped and an unpaired surrogate becomes U+FFFD.
std::wstring WideOfUtf16BigEndian(std::string_view bytes) {
    std::wstring out;
    const auto* p = reinterpret_cast<const BYTE*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const auto u = static_cast<std::uint32_t>(GetBigEndian(p + 2 * i, 2));
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const auto low = static_cast<std::uint32_t>(GetBigEndian(p + 2 * (i + 1), 2));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
        }
        out.push_back(u >= 0xD800 && u <= 0xDFFF ? L'\xFFFD' : static_cast<wchar_t>(u));
    }
    return out;
}

}  // namespace

CCmdCodecBase::CCmdCodecBase() = default;
CCmdCodecBase::~CCmdCodecBase() = default;
CCmdCodecBase::CCmdCodecBase(const CCmdCodecBase&) : ICmdCodec() {}
CCmdCodecBase& CCmdCodecBase::operator=(const CCmdCodecBase&) { return *this; }

HRESULT STDMETHODCALLTYPE CCmdCodecBase::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != com::IidOf<IUnknown>() && riid != com::IidOf<ICmdCodec>()) return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<ICmdCodec*>(this);
    return S_OK;
}

ULONG STDMETHODCALLTYPE CCmdCodecBase::AddRef() { return m_cRef.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG STDMETHODCALLTYPE CCmdCodecBase::Release() {
    const ULONG n = m_cRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0) delete this;
    return n;
}

HRESULT CCmdCodecBase::Begin(Mode mode, IJMData* pData) {
    if (m_mode != Mode::Idle) return E_UNEXPECTED;  // a list calling back into its own codec
    m_mode = mode;
    m_spData = pData;
    m_bytes.clear();
    m_readPos = 0;
    m_hrRun = S_OK;
    m_bUnicode = false;
    m_fields.clear();
    return S_OK;
}

HRESULT CCmdCodecBase::Fail(HRESULT hr) {
    if (SUCCEEDED(m_hrRun)) m_hrRun = hr;
    return hr;
}

bool CCmdCodecBase::Take(std::size_t count, const BYTE** ppBytes) {
    if (m_bytes.size() - m_readPos < count) return false;
    *ppBytes = reinterpret_cast<const BYTE*>(m_bytes.data()) + m_readPos;
    m_readPos += count;
    return true;
}

HRESULT CCmdCodecBase::BeginField(LPCSTR pszName, bool bString, INT type, int width) {
    if (m_mode == Mode::Idle) return E_UNEXPECTED;
    if (FAILED(m_hrRun)) return m_hrRun;
    if (pszName == nullptr) return Fail(E_INVALIDARG);
    m_fields.push_back(CmdCodecField{pszName, bString, type});
    return width == 0 ? Fail(E_INVALIDARG) : S_OK;
}

bool CCmdCodecBase::TakeLengthHeaded(int width, const BYTE** ppBytes, ULONGLONG* pLength) {
    const BYTE* pHead = nullptr;
    if (!Take(static_cast<std::size_t>(width), &pHead)) return false;
    *pLength = GetBigEndian(pHead, width);
    return Take(static_cast<std::size_t>(*pLength), ppBytes);
}

HRESULT STDMETHODCALLTYPE CCmdCodecBase::CodeJMData(IJMData* pData, IJMBuffer** ppBuffer) {
    if (ppBuffer == nullptr) return E_POINTER;
    *ppBuffer = nullptr;
    if (pData == nullptr) return E_INVALIDARG;
    HRESULT hr = Begin(Mode::Encode, pData);
    if (FAILED(hr)) return hr;
    hr = CodeEncodeFieldList();
    if (SUCCEEDED(hr)) hr = m_hrRun;
    CJMComPtr<IJMBuffer> spBuffer;
    if (SUCCEEDED(hr) && (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer)) hr = E_OUTOFMEMORY;
    if (SUCCEEDED(hr) && m_bytes.size() > std::numeric_limits<DWORD>::max()) hr = E_OUTOFMEMORY;
    if (SUCCEEDED(hr))
        hr = spBuffer->SetData(reinterpret_cast<const BYTE*>(m_bytes.data()), static_cast<DWORD>(m_bytes.size()));
    m_mode = Mode::Idle;
    m_spData = nullptr;
    if (FAILED(hr)) return hr;
    *ppBuffer = spBuffer.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCmdCodecBase::DecodeBuffer(IJMBuffer* pBuffer, IJMData** ppData) {
    if (ppData == nullptr) return E_POINTER;
    *ppData = nullptr;
    if (pBuffer == nullptr) return E_INVALIDARG;
    CJMComPtr<IJMData> spData;
    if (!Util::Data::CreateJMData(&spData) || !spData) return E_OUTOFMEMORY;
    HRESULT hr = Begin(Mode::Decode, spData);
    if (FAILED(hr)) return hr;
    const BYTE* pBytes = pBuffer->GetData();
    const DWORD dwSize = pBuffer->GetSize();
    if (pBytes != nullptr && dwSize != 0) m_bytes.assign(reinterpret_cast<const char*>(pBytes), dwSize);
    hr = CodeDecodeFieldList();
    if (SUCCEEDED(hr)) hr = m_hrRun;
    m_mode = Mode::Idle;
    m_spData = nullptr;
    m_bytes.clear();
    if (FAILED(hr)) return hr;
    *ppData = spData.Detach();
    return S_OK;
}

HRESULT CCmdCodecBase::CodeNumber(LPCSTR pszName, JM_DATA_TYPE type) {
    const int width = WidthOf(type);
    const HRESULT hrField = BeginField(pszName, false, type, width);
    if (hrField != S_OK) return hrField;
    if (m_mode == Mode::Encode) {
        PutBigEndian(m_bytes, ReadNumber(m_spData, pszName, type), width);
        return S_OK;
    }
    const BYTE* pBytes = nullptr;
    if (!Take(static_cast<std::size_t>(width), &pBytes)) return Fail(E_FAIL);
    const HRESULT hr = WriteNumber(m_spData, pszName, type, GetBigEndian(pBytes, width));
    return FAILED(hr) ? Fail(hr) : S_OK;
}

HRESULT CCmdCodecBase::CodeStringLenHead(LPCSTR pszName, CMDFIELDTYPE kind) {
    const int width = WidthOf(kind);
    const HRESULT hrField = BeginField(pszName, true, kind, width);
    if (hrField != S_OK) return hrField;
    if (m_mode == Mode::Encode) {
        CJMBSTR bsText;
        m_spData->GetString(pszName, &bsText);
        const std::wstring wide = bsText.m_str != nullptr ? bsText.m_str : L"";
        const std::string text = m_bUnicode ? Utf16BigEndian(wide) : hearth::WideToUtf8(wide);
        // A text longer than its head can tell is refused rather than cut.
        if (text.size() > MaxLengthOf(width)) return Fail(E_INVALIDARG);
        PutBigEndian(m_bytes, text.size(), width);
        m_bytes += text;
        return S_OK;
    }
    const BYTE* pText = nullptr;
    ULONGLONG length = 0;
    if (!TakeLengthHeaded(width, &pText, &length)) return Fail(E_FAIL);
    const std::string_view bytes(reinterpret_cast<const char*>(pText), length);
    const std::wstring text = m_bUnicode ? WideOfUtf16BigEndian(bytes) : hearth::Utf8ToWide(bytes);
    const HRESULT hr = m_spData->SetString(pszName, text.c_str());
    return FAILED(hr) ? Fail(hr) : S_OK;
}

HRESULT CCmdCodecBase::CodeBufferLenHead(LPCSTR pszName, CMDFIELDTYPE kind) {
    const int width = WidthOf(kind);
    const HRESULT hrField = BeginField(pszName, true, kind, width);
    if (hrField != S_OK) return hrField;
    if (m_mode == Mode::Encode) {
        CJMComPtr<IJMBuffer> spBuffer;
        m_spData->GetBuffer(pszName, &spBuffer);
        const BYTE* pBytes = spBuffer ? spBuffer->GetData() : nullptr;
        const DWORD dwSize = pBytes != nullptr ? spBuffer->GetSize() : 0;
        if (dwSize > MaxLengthOf(width)) return Fail(E_INVALIDARG);
        PutBigEndian(m_bytes, dwSize, width);
        if (dwSize != 0) m_bytes.append(reinterpret_cast<const char*>(pBytes), dwSize);
        return S_OK;
    }
    const BYTE* pBytes = nullptr;
    ULONGLONG length = 0;
    if (!TakeLengthHeaded(width, &pBytes, &length)) return Fail(E_FAIL);
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer) return Fail(E_OUTOFMEMORY);
    if (length != 0) spBuffer->SetData(pBytes, static_cast<DWORD>(length));
    const HRESULT hr = m_spData->SetBuffer(pszName, spBuffer);
    return FAILED(hr) ? Fail(hr) : S_OK;
}

void CCmdCodecBase::EnableUnicodeString(BOOL bUnicode) { m_bUnicode = bUnicode != FALSE; }

DWORD CCmdCodecBase::GetLeftBytes(const BYTE** ppBytes) const {
    if (ppBytes != nullptr) *ppBytes = nullptr;
    if (m_mode != Mode::Decode || m_readPos >= m_bytes.size()) return 0;
    if (ppBytes != nullptr) *ppBytes = reinterpret_cast<const BYTE*>(m_bytes.data()) + m_readPos;
    return static_cast<DWORD>(m_bytes.size() - m_readPos);
}

HRESULT CCmdCodecBase::SkipBytes(DWORD count) {
    if (m_mode != Mode::Decode) return E_UNEXPECTED;
    if (FAILED(m_hrRun)) return m_hrRun;
    const BYTE* pBytes = nullptr;
    return Take(count, &pBytes) ? S_OK : Fail(E_FAIL);
}

namespace hearth::sim {

class CCmdCodecAccess {
public:
    static std::vector<CmdCodecField> Fields(ICmdCodec* pCodec) {
        auto* pBase = dynamic_cast<CCmdCodecBase*>(pCodec);
        return pBase != nullptr ? pBase->m_fields : std::vector<CmdCodecField>{};
    }
};

std::vector<CmdCodecField> CodedFields(ICmdCodec* pCodec) { return CCmdCodecAccess::Fields(pCodec); }

}  // namespace hearth::sim

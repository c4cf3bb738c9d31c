#include "hearth/JMCommPack.h"

#include <limits>

#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"

CJMCommPack::CJMCommPack() = default;
CJMCommPack::~CJMCommPack() = default;

void CJMCommPack::AddNumber(ULONGLONG value, int width, BOOL bNetOrder) {
    for (int i = 0; i < width; ++i) {
        const int shift = bNetOrder ? 8 * (width - 1 - i) : 8 * i;
        m_out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void CJMCommPack::AddByte(BYTE value) { AddNumber(value, 1, TRUE); }
void CJMCommPack::AddWord(WORD value, BOOL bNetOrder) { AddNumber(value, 2, bNetOrder); }
void CJMCommPack::AddDWord(DWORD value, BOOL bNetOrder) { AddNumber(value, 4, bNetOrder); }
void CJMCommPack::AddUInt64(ULONGLONG value, BOOL bNetOrder) { AddNumber(value, 8, bNetOrder); }

void CJMCommPack::AddBuffer(const BYTE* pData, DWORD dwSize) {
    if (pData != nullptr && dwSize != 0) m_out.append(reinterpret_cast<const char*>(pData), dwSize);
}

void CJMCommPack::AddString(LPCWSTR pszText) {
    if (pszText != nullptr) m_out += hearth::WideToUtf8(pszText);
}

BOOL CJMCommPack::GetBufferOut(IJMBuffer** ppBuffer) const {
    if (ppBuffer == nullptr) return FALSE;
    *ppBuffer = nullptr;
    if (m_out.size() > std::numeric_limits<DWORD>::max()) return FALSE;
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer) return FALSE;
    if (!m_out.empty() &&
        FAILED(spBuffer->SetData(reinterpret_cast<const BYTE*>(m_out.data()), static_cast<DWORD>(m_out.size()))))
        return FALSE;
    *ppBuffer = spBuffer.Detach();
    return TRUE;
}

DWORD CJMCommPack::GetOutSize() const {
    return m_out.size() > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max()
                                                             : static_cast<DWORD>(m_out.size());
}

BOOL CJMCommPack::SetBufferIn(const BYTE* pData, DWORD dwSize, BOOL bCopy) {
    m_inCopy.clear();
    m_pIn = nullptr;
    m_dwInSize = 0;
    m_dwReadPos = 0;
    if (pData == nullptr) return dwSize == 0 ? TRUE : FALSE;
    if (bCopy) {
        m_inCopy.assign(reinterpret_cast<const char*>(pData), dwSize);
        m_pIn = reinterpret_cast<const BYTE*>(m_inCopy.data());
    } else {
        m_pIn = pData;
    }
    m_dwInSize = dwSize;
    return TRUE;
}

DWORD CJMCommPack::GetLeftSize() const { return m_dwInSize - m_dwReadPos; }

BOOL CJMCommPack::GetNumber(ULONGLONG* pValue, int width, BOOL bNetOrder, BOOL bMove) {
    if (pValue == nullptr || GetLeftSize() < static_cast<DWORD>(width)) return FALSE;
    const BYTE* p = m_pIn + m_dwReadPos;
    ULONGLONG value = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = bNetOrder ? 8 * (width - 1 - i) : 8 * i;
        value |= static_cast<ULONGLONG>(p[i]) << shift;
    }
    *pValue = value;
    if (bMove) m_dwReadPos += static_cast<DWORD>(width);
    return TRUE;
}

BOOL CJMCommPack::GetByte(BYTE* pValue, BOOL bMove) {
    ULONGLONG v = 0;
    if (pValue == nullptr || !GetNumber(&v, 1, TRUE, bMove)) return FALSE;
    *pValue = static_cast<BYTE>(v);
    return TRUE;
}

BOOL CJMCommPack::GetWord(WORD* pValue, BOOL bNetOrder, BOOL bMove) {
    ULONGLONG v = 0;
    if (pValue == nullptr || !GetNumber(&v, 2, bNetOrder, bMove)) return FALSE;
    *pValue = static_cast<WORD>(v);
    return TRUE;
}

BOOL CJMCommPack::GetDWord(DWORD* pValue, BOOL bNetOrder, BOOL bMove) {
    ULONGLONG v = 0;
    if (pValue == nullptr || !GetNumber(&v, 4, bNetOrder, bMove)) return FALSE;
    *pValue = static_cast<DWORD>(v);
    return TRUE;
}

BOOL CJMCommPack::GetUInt64(ULONGLONG* pValue, BOOL bNetOrder, BOOL bMove) {
    return GetNumber(pValue, 8, bNetOrder, bMove);
}

BOOL CJMCommPack::GetString(CJMStringW* pText, DWORD dwLength) {
    if (pText == nullptr || GetLeftSize() < dwLength) return FALSE;
    const char* p = reinterpret_cast<const char*>(m_pIn) + m_dwReadPos;
    *pText = CJMStringW(hearth::Utf8ToWide(std::string_view(p, dwLength)));
    m_dwReadPos += dwLength;
    return TRUE;
}

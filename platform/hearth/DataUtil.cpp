#include "hearth/DataUtil.h"

#include <atomic>

#include "hearth/JMArrayImpl.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMBufferImpl.h"
#include "hearth/JMDataImpl.h"

namespace Util::Data {

namespace {

template <class T, class Create>
BOOL CreateWith(T** out, Create create) {
    if (out == nullptr) return FALSE;
    *out = nullptr;
    return SUCCEEDED(create(out)) && *out != nullptr ? TRUE : FALSE;
}

// Reads a value of one type through `get` and stores it through `set`.
template <class T, class Get, class Set>
HRESULT CopyAs(IJMData* from, IJMData* to, LPCSTR key, LPCSTR newKey, Get get, Set set) {
    T value{};
    const HRESULT hr = (from->*get)(key, &value);
    if (FAILED(hr)) return hr;
    return (to->*set)(newKey, value);
}

template <class I, class Get, class Set>
HRESULT CopyObject(IJMData* from, IJMData* to, LPCSTR key, LPCSTR newKey, Get get, Set set) {
    CJMComPtr<I> value;
    const HRESULT hr = (from->*get)(key, &value);
    if (FAILED(hr)) return hr;
    return (to->*set)(newKey, value);
}

HRESULT CopyField(IJMData* from, IJMData* to, LPCSTR key, LPCSTR newKey, INT type) {
    switch (type) {
        case JMDT_Bool: return CopyAs<BOOL>(from, to, key, newKey, &IJMData::GetBool, &IJMData::SetBool);
        case JMDT_Byte: return CopyAs<BYTE>(from, to, key, newKey, &IJMData::GetByte, &IJMData::SetByte);
        case JMDT_Word: return CopyAs<WORD>(from, to, key, newKey, &IJMData::GetWord, &IJMData::SetWord);
        case JMDT_DWord: return CopyAs<DWORD>(from, to, key, newKey, &IJMData::GetDWord, &IJMData::SetDWord);
        case JMDT_Int: return CopyAs<INT>(from, to, key, newKey, &IJMData::GetInt, &IJMData::SetInt);
        case JMDT_UInt64:
            return CopyAs<ULONGLONG>(from, to, key, newKey, &IJMData::GetUInt64, &IJMData::SetUInt64);
        case JMDT_Int64: return CopyAs<LONGLONG>(from, to, key, newKey, &IJMData::GetInt64, &IJMData::SetInt64);
        case JMDT_GUID: return CopyAs<GUID>(from, to, key, newKey, &IJMData::GetGUID, &IJMData::SetGUID);
        case JMDT_Double: return CopyAs<double>(from, to, key, newKey, &IJMData::GetDouble, &IJMData::SetDouble);
        case JMDT_String: {
            CJMBSTR value;
            const HRESULT hr = from->GetString(key, &value);
            if (FAILED(hr)) return hr;
            // A BSTR may hold NULs; the bag's setter takes plain text.
            return to->SetString(newKey, value.m_str != nullptr ? value.m_str : L"");
        }
        case JMDT_Buffer:
            return CopyObject<IJMBuffer>(from, to, key, newKey, &IJMData::GetBuffer, &IJMData::SetBuffer);
        case JMDT_Ptr: return CopyObject<IUnknown>(from, to, key, newKey, &IJMData::GetPtr, &IJMData::SetPtr);
        case JMDT_Data: return CopyObject<IJMData>(from, to, key, newKey, &IJMData::GetData, &IJMData::SetData);
        case JMDT_Array:
            return CopyObject<IJMArray>(from, to, key, newKey, &IJMData::GetArray, &IJMData::SetArray);
        default: return E_FAIL;
    }
}

constexpr EJMDataType kAllTypes[] = {JMDT_Bool,   JMDT_Byte,   JMDT_Word, JMDT_DWord,  JMDT_Int,
                                     JMDT_UInt64, JMDT_Int64,  JMDT_String, JMDT_Buffer, JMDT_Ptr,
                                     JMDT_GUID,   JMDT_Data,   JMDT_Array, JMDT_Double};

}  // namespace

BOOL CreateJMData(IJMData** out) { return CreateWith(out, &CJMDataImpl::Create); }
BOOL CreateJMArray(IJMArray** out) { return CreateWith(out, &CJMArrayImpl::Create); }
BOOL CreateJMBuffer(IJMBuffer** out) { return CreateWith(out, &CJMBufferImpl::Create); }

namespace {
std::atomic<bool> g_bNewDataFails{false};
}  // namespace

CJMComPtr<IJMData> NewData() {
    CJMComPtr<IJMData> data;
    if (g_bNewDataFails.load(std::memory_order_relaxed)) return data;
    CJMDataImpl::Create(&data);
    return data;
}

BOOL HasField(IJMData* data, LPCSTR key) {
    if (data == nullptr || key == nullptr) return FALSE;
    return data->HasField(key) == S_OK ? TRUE : FALSE;
}

BOOL GetJMDataStr(IJMData* data, LPCSTR key, CJMStringW& out) {
    if (data == nullptr || key == nullptr) return FALSE;
    CJMBSTR value;
    if (FAILED(data->GetString(key, &value))) return FALSE;
    out = CJMStringW(value.m_str, static_cast<int>(value.Length()));
    return TRUE;
}

BOOL CopyJMDataField(IJMData* from, IJMData* to, LPCSTR key, LPCSTR newKey) {
    if (from == nullptr || to == nullptr || key == nullptr) return FALSE;
    if (newKey == nullptr) newKey = key;
    // The type test works on any bag, not only ours.
    for (const EJMDataType type : kAllTypes) {
        if (from->IsFieldType(key, type) == S_OK)
            return SUCCEEDED(CopyField(from, to, key, newKey, type)) ? TRUE : FALSE;
    }
    return FALSE;
}

}  // namespace Util::Data

namespace hearth::sim {

void SetNewDataFails(bool bFails) { Util::Data::g_bNewDataFails.store(bFails, std::memory_order_relaxed); }

}  // namespace hearth::sim

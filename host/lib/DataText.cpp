/*
 * Turns property bags, GUIDs and result codes into short text for the timeline. Describe walks a
 * bag's fields by index and hands each key to DescribeField, which reads the value by its stored
 * type and returns to Describe for a nested bag. The depth passed along ends that recursion, and
 * the field limit bounds the length of each level.
 */
#include "DataText.h"

#include <cstdio>

#include "hearth/StrConv.h"

namespace host {

namespace {

// The outermost bag has depth 0, so bags at depths 0 to 3 are written out and one at depth 4
// becomes "{...}".
constexpr int kMaxDepth = 4;
constexpr DWORD kMaxFields = 64;

// Takes ownership: the string is freed here, so a caller must not use it afterwards. The length
// comes from SysStringLen, so embedded zeros are kept; null gives an empty text.
std::string FromBstr(BSTR text) {
    std::string out = text == nullptr ? std::string() : hearth::WideToUtf8(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
}

std::string Describe(IJMData* data, int depth);

std::string DescribeField(IJMData* data, const char* key, int depth) {
    // Stays JMDT_None if the call below leaves it unwritten, which ends in the "?" of the default
    // case.
    INT type = JMDT_None;
    data->GetFieldType(key, &type);
    switch (type) {
        case JMDT_Bool: {
            BOOL v = FALSE;
            data->GetBool(key, &v);
            return v ? "true" : "false";
        }
        case JMDT_Byte: {
            BYTE v = 0;
            data->GetByte(key, &v);
            return std::to_string(v);
        }
        case JMDT_Word: {
            WORD v = 0;
            data->GetWord(key, &v);
            return std::to_string(v);
        }
        case JMDT_DWord: {
            DWORD v = 0;
            data->GetDWord(key, &v);
            return std::to_string(v);
        }
        case JMDT_Int: {
            INT v = 0;
            data->GetInt(key, &v);
            return std::to_string(v);
        }
        case JMDT_UInt64: {
            ULONGLONG v = 0;
            data->GetUInt64(key, &v);
            return std::to_string(v);
        }
        case JMDT_Int64: {
            LONGLONG v = 0;
            data->GetInt64(key, &v);
            return std::to_string(v);
        }
        case JMDT_String: {
            BSTR v = nullptr;
            data->GetString(key, &v);
            return "\"" + FromBstr(v) + "\"";
        }
        case JMDT_Double: {
            double v = 0;
            data->GetDouble(key, &v);
            return std::to_string(v);
        }
        case JMDT_GUID: {
            GUID v = GUID_NULL;
            data->GetGUID(key, &v);
            return GuidText(v);
        }
        case JMDT_Data: {
            CJMComPtr<IJMData> child;
            data->GetData(key, &child);
            return Describe(child, depth + 1);
        }
        case JMDT_Array: {
            CJMComPtr<IJMArray> array;
            data->GetArray(key, &array);
            DWORD count = 0;
            if (array) array->GetCount(&count);
            return "[" + std::to_string(count) + " items]";
        }
        case JMDT_Buffer: {
            CJMComPtr<IJMBuffer> buffer;
            data->GetBuffer(key, &buffer);
            return "<" + std::to_string(buffer ? buffer->GetSize() : 0) + " bytes>";
        }
        case JMDT_Ptr: return "<object>";
        default: return "?";
    }
}

std::string Describe(IJMData* data, int depth) {
    if (data == nullptr) return "null";
    if (depth >= kMaxDepth) return "{...}";
    DWORD count = 0;
    if (FAILED(data->GetFieldCount(&count))) return "{?}";
    std::string out = "{";
    for (DWORD i = 0; i < count && i < kMaxFields; ++i) {
        BSTR name = nullptr;
        if (FAILED(data->GetFieldName(i, &name)) || name == nullptr) continue;
        const std::string key = FromBstr(name);
        if (out.size() > 1) out += ", ";
        out += key + "=" + DescribeField(data, key.c_str(), depth);
    }
    // A bag of 70 fields shows its first 64 and then this mark.
    if (count > kMaxFields) out += ", ...";
    return out + "}";
}

}  // namespace

std::string DescribeData(IJMData* data) { return Describe(data, 0); }

std::string GuidText(const GUID& guid) { return com::FormatGuidA(guid); }

std::string HresultText(HRESULT hr) {
    char buf[16];
    // Eight digits with the prefix and the ending zero take 11 of the 16 characters.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    return buf;
}

}  // namespace host

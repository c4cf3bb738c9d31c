// A server configuration file: any text, turned into a bag and walked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hearth/StrConv.h"
#include "hearth/XmlConvert.h"

namespace {

// Visits every array and bag below `pData`.
void Walk(IJMData* pData, int depth) {
    DWORD dwFields = 0;
    // The root bag is depth 0, so bags down to depth 64 are read and one at 65 returns at once.
    // This bounds the recursion, and with it the stack, on deeply nested input.
    if (pData == nullptr || depth > 64 || FAILED(pData->GetFieldCount(&dwFields))) return;
    for (DWORD i = 0; i < dwFields; ++i) {
        BSTR bsName = nullptr;
        if (FAILED(pData->GetFieldName(i, &bsName)) || bsName == nullptr) continue;
        const std::string name = hearth::WideToUtf8(bsName);
        // The name was copied into `name` above, so the string is released here, before any
        // `continue` below could leak it.
        SysFreeString(bsName);
        CJMComPtr<IJMArray> spArray;
        DWORD dwCount = 0;
        // Each field is tried as an array; one that is not is skipped.
        if (FAILED(pData->GetArray(name.c_str(), &spArray)) || !spArray || FAILED(spArray->GetCount(&dwCount))) continue;
        for (DWORD j = 0; j < dwCount; ++j) {
            CJMComPtr<IJMData> spItem;
            if (SUCCEEDED(spArray->GetData(j, &spItem))) Walk(spItem, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = hearth::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    CJMComPtr<IJMData> spConf;
    if (Util::Convert::ConvertXMLStrToJMData(CJMStringW(text), &spConf)) Walk(spConf, 0);
    return 0;
}

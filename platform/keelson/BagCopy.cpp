#include "keelson/BagCopy.h"

#include <string>

#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"

namespace keelson {

CJMComPtr<IJMData> CopyBag(IJMData* from) {
    if (from == nullptr) return nullptr;
    CJMComPtr<IJMData> to = Util::Data::NewData();
    if (!to) return nullptr;
    DWORD count = 0;
    if (FAILED(from->GetFieldCount(&count))) return to;
    for (DWORD i = 0; i < count; ++i) {
        CJMBSTR name;
        if (FAILED(from->GetFieldName(i, &name)) || name.m_str == nullptr) continue;
        const std::string key = hearth::WideToUtf8(std::wstring(name.m_str, name.Length()));
        Util::Data::CopyJMDataField(from, to, key.c_str(), nullptr);
    }
    return to;
}

}  // namespace keelson

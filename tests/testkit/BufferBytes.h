// A buffer's bytes as a string and back, for the codec tests.
#pragma once

#include <string>

#include "hearth/DataUtil.h"
#include "hearth/JMData.h"

namespace folio::test {

// Empty for a null buffer or one without data.
inline std::string BytesOf(IJMBuffer* pBuffer) {
    if (pBuffer == nullptr || pBuffer->GetData() == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(pBuffer->GetData()), pBuffer->GetSize());
}

inline CJMComPtr<IJMBuffer> BufferOf(const std::string& bytes) {
    CJMComPtr<IJMBuffer> spBuffer;
    Util::Data::CreateJMBuffer(&spBuffer);
    spBuffer->SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    return spBuffer;
}

}  // namespace folio::test

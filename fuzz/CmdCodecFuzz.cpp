// Bytes of a record decoded by the command codec base, with every number type and head kind
// in the list; what decodes encodes again, and after one pass the bytes are a fixed point.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "hearth/CmdCodec.h"
#include "hearth/DataUtil.h"

namespace {

class CEveryKindCodec final : public CCmdCodecBase {
protected:
    HRESULT CodeEncodeFieldList() override { return CodeList(); }
    HRESULT CodeDecodeFieldList() override { return CodeList(); }

private:
    HRESULT CodeList() {
        HRESULT hr = CodeNumber("c", JM_DATA_TYPE_BYTE);
        if (SUCCEEDED(hr)) hr = CodeStringLenHead("s2", CMDFIELDTYPE_LENHEAD_WORD);
        if (SUCCEEDED(hr)) hr = CodeNumber("w", JM_DATA_TYPE_WORD);
        if (SUCCEEDED(hr)) hr = CodeStringLenHead("s4", CMDFIELDTYPE_LENHEAD_DWORD);
        if (SUCCEEDED(hr)) hr = CodeNumber("dw", JM_DATA_TYPE_DWORD);
        if (SUCCEEDED(hr)) hr = CodeNumber("ddw", JM_DATA_TYPE_UINT64);
        return hr;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CJMComPtr<ICmdCodec> spCodec(new (std::nothrow) CEveryKindCodec());
    CJMComPtr<IJMBuffer> spIn;
    if (!spCodec || !Util::Data::CreateJMBuffer(&spIn)) return 0;
    spIn->SetData(data, static_cast<DWORD>(size));
    CJMComPtr<IJMData> spRecord;
    if (FAILED(spCodec->DecodeBuffer(spIn, &spRecord))) return 0;
    CJMComPtr<IJMBuffer> spOnce;
    const HRESULT hr = spCodec->CodeJMData(spRecord, &spOnce);
    if (hr == E_INVALIDARG) return 0;  // replaced bytes grew a text past what its head can tell
    if (FAILED(hr) || !spOnce) __builtin_trap();
    const std::string once(reinterpret_cast<const char*>(spOnce->GetData()), spOnce->GetSize());
    CJMComPtr<IJMData> spAgain;
    CJMComPtr<IJMBuffer> spTwice;
    if (FAILED(spCodec->DecodeBuffer(spOnce, &spAgain)) || FAILED(spCodec->CodeJMData(spAgain, &spTwice)))
        __builtin_trap();
    // Ill-formed UTF-8 is replaced on the first pass only.
    if (std::string(reinterpret_cast<const char*>(spTwice->GetData()), spTwice->GetSize()) != once) __builtin_trap();
    return 0;
}

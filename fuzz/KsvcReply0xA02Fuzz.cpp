// The reply bag of the ksvc account look-up, built from the input: its array present or not
// (or of another type), its elements (bags with or without an identifier, or other items) and
// the identifier texts, error codes among them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hearth/DataUtil.h"
#include "signalling/KsvcReply0xA02.h"

namespace {

class CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_pos++]; }
    std::wstring Text() {
        static const wchar_t* const kTexts[] = {L"@TLS#NOT_FOUND", L"@tls#error", L"86-", L"-", L""};
        const std::uint8_t head = Byte();
        if (head < 16) return kTexts[head % 5];
        std::wstring text;
        for (std::uint8_t n = head % 24; n > 0 && !Empty(); --n) text += static_cast<wchar_t>(Byte());
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CReader in(data, size);
    const std::uint8_t shape = in.Byte();
    CJMComPtr<IJMData> spReply = (shape & 0x80) != 0 ? nullptr : Util::Data::NewData();
    if (spReply && (shape & 0x40) != 0) {
        spReply->SetString("rpt_tinyid2useracc_info", in.Text().c_str());
    } else if (spReply && (shape & 0x20) == 0) {
        CJMComPtr<IJMArray> spInfos;
        spReply->NewArray("rpt_tinyid2useracc_info", &spInfos);
        for (std::uint8_t n = shape & 0x07; n > 0 && spInfos; --n) {
            const std::uint8_t kind = in.Byte();
            if (kind % 3 == 0) {
                spInfos->AddString(in.Text().c_str());
                continue;
            }
            CJMComPtr<IJMData> spInfo = Util::Data::NewData();
            if (kind % 3 == 1) spInfo->SetString("str_useracc_identifier", in.Text().c_str());
            if (kind % 3 == 2) spInfo->SetDWord("str_useracc_identifier", kind);
            spInfos->AddData(spInfo);
        }
    }

    CJMStringW strIdentifier, strLog;
    const BOOL bParsed = ksvc_0xa02::ParseRspBody(spReply, strIdentifier, strLog);
    // Parsed exactly when an identifier came, and an error code is never one.
    if ((bParsed != FALSE) == strIdentifier.IsEmpty()) __builtin_trap();
    if (strIdentifier.CompareNoCase(L"@TLS#NOT_FOUND") == 0 || strIdentifier.CompareNoCase(L"@TLS#ERROR") == 0)
        __builtin_trap();
    return 0;
}

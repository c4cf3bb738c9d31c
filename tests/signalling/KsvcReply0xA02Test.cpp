// The reply of the ksvc account look-up: exactly one element with an identifier that is no
// error code of the back end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hearth/DataUtil.h"
#include "signalling/KsvcReply0xA02.h"

namespace {

CJMComPtr<IJMData> Reply(std::optional<std::wstring> identifier, DWORD count = 1, bool elementIsBag = true) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spInfos;
    spReply->NewArray("rpt_tinyid2useracc_info", &spInfos);
    for (DWORD i = 0; i < count; ++i) {
        if (!elementIsBag) {
            spInfos->AddString(identifier ? identifier->c_str() : L"");
            continue;
        }
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        if (identifier) spInfo->SetString("str_useracc_identifier", identifier->c_str());
        spInfos->AddData(spInfo);
    }
    return spReply;
}

TEST(KsvcReply0xA02Test, IdentifierOrWhyThereIsNone) {
    CJMComPtr<IJMData> wrongType = Util::Data::NewData();
    wrongType->SetString("rpt_tinyid2useracc_info", L"86-1");
    const struct {
        const char* name;
        CJMComPtr<IJMData> reply;
        BOOL parsed;
        std::wstring identifier;
        std::wstring log;
    } cases[] = {
        {"identifier", Reply(L"86-13812345678"), TRUE, L"86-13812345678", L""},
        {"not found", Reply(L"@TLS#NOT_FOUND"), FALSE, L"", L"@TLS#NOT_FOUND"},
        {"error, lower case", Reply(L"@tls#Error"), FALSE, L"", L"@tls#Error"},
        {"an error code with more", Reply(L"@TLS#ERROR2"), TRUE, L"@TLS#ERROR2", L""},
        {"empty identifier", Reply(L""), FALSE, L"", L""},
        {"no identifier", Reply(std::nullopt), FALSE, L"", L"str_useracc_identifier missing"},
        {"two elements", Reply(L"86-1", 2), FALSE, L"", L"rpt_tinyid2useracc_info holds 2 element(s)"},
        {"no element", Reply(L"86-1", 0), FALSE, L"", L"rpt_tinyid2useracc_info holds 0 element(s)"},
        {"element is no bag", Reply(L"86-1", 1, false), FALSE, L"", L"rpt_tinyid2useracc_info element missing"},
        {"array of another type", wrongType, FALSE, L"", L"rpt_tinyid2useracc_info missing"},
        {"no body", nullptr, FALSE, L"", L"rpt_tinyid2useracc_info missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJMStringW identifier = L"stale", log = L"stale";
        EXPECT_EQ(ksvc_0xa02::ParseRspBody(c.reply, identifier, log), c.parsed);
        EXPECT_EQ(identifier, c.identifier.c_str());
        EXPECT_EQ(log, c.log.c_str());
    }
}

}  // namespace

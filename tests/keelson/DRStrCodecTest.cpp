/*
 * Turns chosen fields of a data bag into one line of text, parted by bars. A small codec passes
 * its list of names one by one to the base class, which builds the string that DRCodecStr hands
 * out.
 */
#include "keelson/DRStrCodec.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"

namespace {

class CListTextCodec final : public CDRStrCodecBase {
public:
    explicit CListTextCodec(std::vector<const char*> names) : m_names(std::move(names)) {}

protected:
    // The first failing field ends the list and its error is returned.
    HRESULT CodeDRStrFieldList() override {
        for (const char* name : m_names) {
            const HRESULT hr = CodeDRStrField(name);
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }

private:
    std::vector<const char*> m_names;
};

std::wstring TextOf(std::vector<const char*> names, IJMData* pData, HRESULT* phr = nullptr) {
    CJMComPtr<IDRStrCodec> spCodec(new (std::nothrow) CListTextCodec(std::move(names)));
    CJMBSTR bsText;
    const HRESULT hr = spCodec->DRCodecStr(pData, &bsText);
    if (phr != nullptr) *phr = hr;
    // A null string gets a text of its own, so that it differs from the empty result of an empty
    // list.
    return bsText.m_str != nullptr ? bsText.m_str : L"<null>";
}

TEST(DRStrCodecTest, TheListedValuesInListOrder) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetByte("c", 200);
    spData->SetWord("w", 65535);
    spData->SetDWord("dw", 4000000000u);
    spData->SetInt("n", -5);
    spData->SetUInt64("ddw", 0xFFFFFFFFFFFFFFFFULL);
    spData->SetInt64("n64", -7);
    spData->SetString("str", L"PC");
    spData->SetBool("b", TRUE);
    // A name the bag lacks keeps its empty place, as in "-7||1", so later values do not move up.
    EXPECT_EQ(TextOf({"str", "c", "w", "dw", "n", "ddw", "n64", "missing", "b"}, spData),
              L"PC|200|65535|4000000000|-5|18446744073709551615|-7||1");
    EXPECT_EQ(TextOf({}, spData), L"");
}

TEST(DRStrCodecTest, BadArguments) {
    HRESULT hr = S_OK;
    EXPECT_EQ(TextOf({"c"}, nullptr, &hr), L"<null>");
    EXPECT_EQ(hr, E_INVALIDARG);
    CJMComPtr<IDRStrCodec> spCodec(new (std::nothrow) CListTextCodec({}));
    EXPECT_EQ(spCodec->DRCodecStr(Util::Data::NewData(), nullptr), E_POINTER);
}

}  // namespace

/*
 * Converts XML strings to trees of IJMData bags and compares what comes out with what the text
 * held. Convert runs the conversion, and Item, CountOf and Text walk the result: attributes are
 * read as strings, child elements through arrays keyed by element name. The three readers accept a
 * null bag and give null, 0 or an empty string, so lookups can be nested without a check at each
 * step.
 */
#include <gtest/gtest.h>

#include <string>

#include "hearth/DataUtil.h"
#include "hearth/XmlConvert.h"

namespace {

CJMComPtr<IJMData> Convert(const wchar_t* pszXml) {
    CJMComPtr<IJMData> spData;
    if (!Util::Convert::ConvertXMLStrToJMData(CJMStringW(pszXml), &spData)) return nullptr;
    return spData;
}

CJMComPtr<IJMData> Item(IJMData* pData, LPCSTR pszArray, DWORD dwIndex) {
    CJMComPtr<IJMArray> spArray;
    CJMComPtr<IJMData> spItem;
    if (pData == nullptr || FAILED(pData->GetArray(pszArray, &spArray)) || !spArray) return nullptr;
    spArray->GetData(dwIndex, &spItem);
    return spItem;
}

DWORD CountOf(IJMData* pData, LPCSTR pszArray) {
    CJMComPtr<IJMArray> spArray;
    DWORD dwCount = 0;
    if (pData != nullptr && SUCCEEDED(pData->GetArray(pszArray, &spArray)) && spArray) spArray->GetCount(&dwCount);
    return dwCount;
}

std::wstring Text(IJMData* pData, LPCSTR pszKey) {
    CJMStringW strText;
    if (pData != nullptr) Util::Data::GetJMDataStr(pData, pszKey, strText);
    return strText.GetString();
}

TEST(XmlConvert, ElementsOfOneNameFormAnArrayOfBagsOfTheirAttributes) {
    CJMComPtr<IJMData> spConf = Convert(
        L"<?xml version=\"1.0\"?><Config Version=\"3\"><UinFlag Uin=\"1\" Flag=\"2\"/>text<GroupConf "
        L"ShowTipsMemCount=\"20\"><Sub A=\"x\"/></GroupConf><UinFlag Uin=\"5\" Flag=\"6\"/></Config>");
    ASSERT_TRUE(spConf);
    EXPECT_EQ(Text(spConf, "Version"), L"3");
    EXPECT_EQ(CountOf(spConf, "UinFlag"), 2u);
    EXPECT_EQ(Text(Item(spConf, "UinFlag", 0), "Uin"), L"1");
    EXPECT_EQ(Text(Item(spConf, "UinFlag", 1), "Flag"), L"6") << "in document order";
    CJMComPtr<IJMData> spGroup = Item(spConf, "GroupConf", 0);
    EXPECT_EQ(Text(spGroup, "ShowTipsMemCount"), L"20");
    EXPECT_EQ(Text(Item(spGroup, "Sub", 0), "A"), L"x");
    DWORD dwFields = 0;
    spConf->GetFieldCount(&dwFields);
    // The three fields are Version, UinFlag and GroupConf; both UinFlag elements share one array
    // and so count once.
    EXPECT_EQ(dwFields, 3u) << "the text between elements is not kept";
}

TEST(XmlConvert, WideTextAndEntities) {
    CJMComPtr<IJMData> spConf = Convert(L"<a name=\"\u4f1a\u8bae &amp; more\"/>");
    ASSERT_TRUE(spConf);
    EXPECT_EQ(Text(spConf, "name"), L"\u4f1a\u8bae & more");
}

TEST(XmlConvert, RefusesWhatIsNoXml) {
    // In turn: empty input, text without markup, a wrongly nested end tag, an unclosed attribute
    // value, and two root elements.
    for (const wchar_t* pszBad : {L"", L"no xml", L"<a><b></a>", L"<a x=\"1></a>", L"<a/><b/>"}) {
        CJMComPtr<IJMData> spData;
        EXPECT_FALSE(Util::Convert::ConvertXMLStrToJMData(CJMStringW(pszBad), &spData)) << pszBad;
        EXPECT_FALSE(spData);
    }
    EXPECT_FALSE(Util::Convert::ConvertXMLStrToJMData(CJMStringW(L"<a/>"), nullptr));
}

TEST(XmlConvert, LeavesOutElementsBelowTheDepthBound) {
    std::wstring xml;
    // Each element's n is its own depth, with the root at 0. The deepest is kMaxXmlDepth + 4, so
    // the last four levels must be missing while the conversion still succeeds.
    const int levels = Util::Convert::kMaxXmlDepth + 5;
    for (int i = 0; i < levels; ++i) xml += L"<e n=\"" + std::to_wstring(i) + L"\">";
    for (int i = 0; i < levels; ++i) xml += L"</e>";
    CJMComPtr<IJMData> spBag = Convert(xml.c_str());
    ASSERT_TRUE(spBag);
    int depth = 0;
    while (CJMComPtr<IJMData> spNext = Item(spBag, "e", 0)) {
        spBag = spNext;
        ++depth;
    }
    EXPECT_EQ(depth, Util::Convert::kMaxXmlDepth);
    EXPECT_EQ(Text(spBag, "n"), std::to_wstring(Util::Convert::kMaxXmlDepth));
}

}  // namespace

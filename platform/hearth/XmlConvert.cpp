#include "hearth/XmlConvert.h"

#include <pugixml.hpp>

#include <string>

#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"

namespace {

void FillBag(const pugi::xml_node& element, IJMData* pBag, int depth) {
    for (const pugi::xml_attribute& attr : element.attributes())
        pBag->SetString(attr.name(), hearth::Utf8ToWide(attr.value()).c_str());
    if (depth >= Util::Convert::kMaxXmlDepth) return;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        CJMComPtr<IJMArray> spArray;
        if (FAILED(pBag->GetArray(child.name(), &spArray)) || !spArray) {
            spArray = nullptr;
            if (FAILED(pBag->NewArray(child.name(), &spArray)) || !spArray) continue;
        }
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        if (!spItem) continue;
        FillBag(child, spItem, depth + 1);
        spArray->AddData(spItem);
    }
}

}  // namespace

namespace Util::Convert {

BOOL ConvertXMLStrToJMData(const CJMStringW& strXml, IJMData** ppData) {
    if (ppData == nullptr) return FALSE;
    *ppData = nullptr;
    const std::string utf8 = hearth::WideToUtf8(std::wstring_view(strXml.GetString(), strXml.GetLength()));
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8)) return FALSE;
    pugi::xml_node root;
    for (const pugi::xml_node& node : doc.children()) {
        if (node.type() != pugi::node_element) continue;
        if (root) return FALSE;  // a second root: no document
        root = node;
    }
    if (!root) return FALSE;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return FALSE;
    FillBag(root, spBag, 0);
    *ppData = spBag.Detach();
    return TRUE;
}

}  // namespace Util::Convert

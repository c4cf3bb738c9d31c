#include "signalling/JsonReport.h"

#include <memory>
#include <sstream>

#include "keelson/DataReport.h"

namespace {

const Json::StreamWriterBuilder& CompactBuilder() {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["commentStyle"] = "None";
        b["enableYAMLCompatibility"] = false;
        b["dropNullPlaceholders"] = false;
        b["precision"] = 16;
        b["precisionType"] = "significant";
        b["emitUTF8"] = true;
        return b;
    }();
    return builder;
}

}  // namespace

CJMStringW WriteJsonReportText(const Json::Value& root) {
    std::ostringstream out;
    const std::unique_ptr<Json::StreamWriter> writer(CompactBuilder().newStreamWriter());
    writer->write(root, &out);
    return CJMStringW::FromUtf8(out.str().c_str());
}

CJMStringW SendJsonDataReport(DWORD dwReportId, DWORD dwVersion, const Json::Value& root) {
    CJMStringW text = WriteJsonReportText(root);
    Util::DataReport2::DataReport(dwReportId, dwVersion, 0, text, nullptr, 0);
    return text;
}

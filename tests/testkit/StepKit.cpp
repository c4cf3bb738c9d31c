#include "testkit/StepKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "JsonObject.h"

namespace folio::testkit {

host::ScenarioStep ParseStep(const host::CStepKinds& kinds, const std::string& json, std::string& error) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(reader->parse(json.data(), json.data() + json.size(), &root, &errors)) << errors;
    error.clear();
    host::CJsonObject fields(root, "s.json: steps[0]", error);
    host::ScenarioStep step;
    std::string kind;
    fields.String("kind", kind, true);
    const host::StepParser* parser = kinds.Find(kind);
    EXPECT_NE(parser, nullptr) << kind;
    if (parser != nullptr && (*parser)(fields, step)) fields.Finish();
    return step;
}

host::StepResult RunStep(const host::CStepKinds& kinds, const std::string& json, host::StepContext& context) {
    std::string error;
    host::ScenarioStep step = ParseStep(kinds, json, error);
    EXPECT_EQ(error, "") << json;
    return step.run ? step.run(context) : host::StepResult{false, "not read", 0};
}

std::string StepError(const host::CStepKinds& kinds, const std::string& json) {
    std::string error;
    ParseStep(kinds, json, error);
    return error;
}

calyx::sim::CsRequest Request(const char* pszJob, const char* pszOp, DWORD dwUin) {
    calyx::sim::CsRequest request;
    request.job = pszJob;
    request.op = pszOp;
    request.dwUin = dwUin;
    return request;
}

}  // namespace folio::testkit

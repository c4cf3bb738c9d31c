// Strict reading of one JSON object of a host input file: typed fields, clear errors with
// the file and the field's path, and no field left unread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "com/ComTypes.h"

namespace host {

// Reads a whole JSON file (bounded in size; comments allowed, repeated keys and trailing text
// not) into `root`, whose top level must be an object; false with `error` naming the file.
bool ReadJsonFile(const std::string& path, Json::Value& root, std::string& error);

class CJsonObject {
public:
    // `where` names the object in messages: "scenario.json: steps[2]". The first error is kept
    // in `error`; every later read then fails at once.
    CJsonObject(const Json::Value& value, std::string where, std::string& error);

    bool Ok() const { return m_error.empty(); }
    const std::string& Where() const { return m_where; }
    bool Has(const char* name) const;

    // Each reads one field; a missing optional field leaves `out` as it is and succeeds.
    bool String(const char* name, std::string& out, bool required);
    bool Guid(const char* name, GUID& out, bool required);
    bool UInt(const char* name, std::uint64_t& out, std::uint64_t max, bool required);
    bool Int(const char* name, std::int64_t& out, std::int64_t min, std::int64_t max, bool required);
    bool Bool(const char* name, bool& out, bool required);
    // A field holding an array; `out` is null when the optional field is missing.
    bool Array(const char* name, const Json::Value*& out, bool required);
    // A field holding an object whose every member is a text, as (name, text) pairs.
    bool TextMap(const char* name, std::vector<std::pair<std::string, std::string>>& out, bool required);

    // Fails on any field that no read asked for.
    bool Finish();
    // Records an error about a field (for checks that span fields).
    bool Fail(const std::string& field, const std::string& message);

    // "where.name" as used in messages.
    std::string PathOf(const std::string& name) const;

private:
    const Json::Value* Field(const char* name, bool required);

    const Json::Value& m_value;
    std::string m_where;
    std::string& m_error;
    std::set<std::string> m_read;
};

// Reads `text` as a GUID; the message names `path`.
bool ParseGuidField(const std::string& text, const std::string& path, GUID& out, std::string& error);

}  // namespace host
